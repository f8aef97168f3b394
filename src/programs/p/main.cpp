// p.exe: views a transliterated (UTF-8 Tamil) file in the terminal or prints it to PDF, on
// a CUPS queue or beside the file. Invariant: every failure ends with the environment's exit
// code for it, and with one line on stderr unless P was given; nothing half-written is left.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/terminal/terminal_io.h"
#include "platform/ending_signals.h"
#include "platform/safe_file_writer.h"
#include "programs/p/command_line.h"
#include "programs/p/printing.h"
#include "programs/p/progress_pace.h"
#include "programs/p/viewer.h"
#include "typeset/page_layout.h"
#include "typeset/pdf_output.h"
#include "typeset/tamil_fonts.h"
#include "typeset/text_source.h"

namespace {

using namespace atrel::p;
namespace typeset = atrel::typeset;

bool quiet = false;

// About 9,000 pages; far beyond any file the environment writes (65,520 bytes).
constexpr size_t kMaxInputBytes = size_t{32} << 20;

int Fail(int code, const std::string& subject, const std::string& text,
         const std::string& detail = {}) {
    if (!quiet) {
        std::cerr << "p.exe: " << (subject.empty() ? "" : subject + ": ") << text;
        if (!detail.empty()) std::cerr << " (" << detail << ")";
        std::cerr << "\n";
    }
    return code;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

enum class ReadOutcome { Read, Unreadable, TooLarge };

// The whole file, up to kMaxInputBytes: anything larger is refused before it can exhaust
// memory. Only a regular file is read: a device, a pipe or a FIFO (which would block until a
// writer came) is unreadable, and nothing is ever written beside it.
ReadOutcome ReadFile(const std::string& path, std::string& out, std::string& error,
                     struct stat& st) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return ReadOutcome::Unreadable;
    }
    ReadOutcome outcome = ReadOutcome::Read;
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        outcome = ReadOutcome::Unreadable;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        outcome = ReadOutcome::Unreadable;
    }
    char buffer[65536];
    while (outcome == ReadOutcome::Read) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            outcome = ReadOutcome::Unreadable;
        } else {
            out.append(buffer, static_cast<size_t>(n));
            if (out.size() > kMaxInputBytes) outcome = ReadOutcome::TooLarge;
        }
    }
    close(fd);
    return outcome;
}

// How far a print has come, on stderr where that is a terminal and P was not given (the
// environment shows its own progress window): a line rewritten in place once the work takes
// longer than half a second, and cleared when it is done.
class PrintProgress {
  public:
    explicit PrintProgress(std::string name)
        : name_(std::move(name)), on_(!quiet && isatty(STDERR_FILENO) == 1) {}
    ~PrintProgress() { Done(); }
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;

    void Report(const std::string& what) {
        if (on_ && pace_.Due(atrel::terminal_io::NowMs()))
            std::cerr << "\rp.exe: " << name_ << ": " << what << "\x1b[K" << std::flush;
    }
    // Clears the line, so that a message after it stands on a line of its own.
    void Done() {
        if (on_ && pace_.Shown()) std::cerr << "\r\x1b[K" << std::flush;
        on_ = false;
    }

  private:
    std::string name_;
    bool on_;
    ProgressPace pace_{atrel::terminal_io::NowMs()};
};

int Print(const Command& command, const std::string& text) {
    const typeset::Ink ink =
        command.printer == Printer::Colour ? typeset::Ink::Colour : typeset::Ink::Grey;
    PrintProgress progress(BaseName(command.file));
    const typeset::PageLayout layout(
        text, BaseName(command.file), {}, [&](size_t done, size_t total) {
            progress.Report("laying out the pages, " + Percent(done, total));
            return true;
        });
    const typeset::PdfResult pdf = typeset::RenderPdf(layout, ink, [&](int done, int pages) {
        progress.Report("page " + std::to_string(done) + " of " + std::to_string(pages));
    });
    progress.Done();
    if (!pdf.Ok()) return Fail(kExitWriteError, command.file, "Output file write error", pdf.error);

    if (command.port == Port::DiskFile) {
        const std::string target = DiskFileTarget(command.file);
        const atrel::SaveResult saved =
            atrel::WriteFileSafely(target, pdf.bytes, {}, atrel::PathLimit::Host);
        if (!saved.Ok()) {
            return Fail(kExitWriteError, target, "Output file write error", saved.status.errorText);
        }
        return kExitDone;
    }
    const auto queue =
        QueueForPort(command.port, [](const char* name) { return std::getenv(name); });
    if (!queue) {
        return Fail(kExitWriteError, command.file, "Output file write error",
                    std::string("no printer queue for ") + PortWord(command.port) + ": set " +
                        PortQueueVariable(command.port));
    }
    const SubmitResult submitted =
        SubmitToLp(pdf.bytes, *queue, BaseName(command.file), command.printer == Printer::Colour);
    if (!submitted.ok) {
        return Fail(kExitWriteError, command.file, "Output file write error", submitted.message);
    }
    if (!quiet && !submitted.output.empty()) std::cout << submitted.output << "\n";
    return kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
    // A signal that ends the run while the PDF is being written takes the temporary file
    // beside it along; the viewer's terminal session installs its own handlers over these.
    atrel::ending_signals::InstallCleanup();
    // A PDF past the file-size limit (ulimit -f) is a write error, not a death by SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    const Command command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
        case Action::Help:
            std::cout << Usage();
            return kExitDone;
        case Action::Version:
            std::cout << "p.exe (Atrel) 1.0\n";
            return kExitDone;
        case Action::Incomplete:
            // A trailing P still asks for silence, even on a command line we cannot read.
            quiet = argc > 1 &&
                    (std::string(argv[argc - 1]) == "P" || std::string(argv[argc - 1]) == "p");
            if (!quiet)
                std::cerr << "p.exe: Incomplete command line: " << command.problem << "\n"
                          << Usage();
            return kExitIncomplete;
        case Action::View:
        case Action::Print:
            break;
    }
    quiet = command.quiet;

    std::string bytes, error;
    struct stat input {};
    switch (ReadFile(command.file, bytes, error, input)) {
        case ReadOutcome::Unreadable:
            return Fail(kExitNoInput, command.file, "Input file not found", error);
        case ReadOutcome::TooLarge:
            return Fail(kExitNoMemory, command.file, "Not enough memory",
                        "larger than " + std::to_string(kMaxInputBytes >> 20) + " MiB");
        case ReadOutcome::Read:
            break;
    }
    // The PDF beside the file must not be the file itself under another name (a link to
    // it): writing it would replace the text being printed.
    if (command.action == Action::Print && command.port == Port::DiskFile) {
        const std::string target = DiskFileTarget(command.file);
        struct stat output {};
        if (stat(target.c_str(), &output) == 0 && output.st_dev == input.st_dev &&
            output.st_ino == input.st_ino) {
            return Fail(kExitWriteError, target, "Output file write error",
                        "it is the input file " + command.file);
        }
    }
    if (!typeset::HasTamilFont())
        return Fail(kExitNoFont, "", "Font file not found", "no Tamil font");

    // Viewing needs a terminal on both sides; say so before the costly layout, rather than
    // blame the terminal or the locale afterwards.
    if (command.action == Action::View && (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))) {
        return Fail(kExitNoGraphics, "", "Graphic screen not supported",
                    "standard input and output must be a terminal to view");
    }
    const std::string text = typeset::CleanText(bytes);
    bytes.clear();
    bytes.shrink_to_fit();
    if (command.action == Action::Print) return Print(command, text);

    const int code = RunViewer(text, BaseName(command.file));
    if (code == kExitNoGraphics) {
        return Fail(kExitNoGraphics, "", "Graphic screen not supported",
                    "the terminal shows no images and the locale is not UTF-8");
    }
    return code;
}
