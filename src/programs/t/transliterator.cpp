// A run of t.exe from SOURCE's bytes to DEST's. Nothing reaches DEST until the whole text is
// converted, and then only through the safe writer (a temporary file beside DEST renamed
// over it), so a failed run leaves no half file and an existing DEST as it was.

#include "programs/t/transliterator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <span>

#include "framework/terminal/cp437.h"
#include "platform/safe_file_writer.h"
#include "programs/t/suggest.h"

namespace t_exe {
namespace {

constexpr std::string_view kStdio = "-";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string NameOf(const std::string& path, std::string_view stdio_name) {
    return path == kStdio ? std::string(stdio_name) : path;
}

std::string Problem(const std::string& file, std::string_view cause) {
    return "t.exe: " + file + ": " + std::string(cause);
}

// Reads everything from `fd`; returns 0 or the errno that stopped it.
int ReadAll(int fd, std::string& out) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        out.append(buffer, static_cast<size_t>(got));
    }
}

int ReadSource(const std::string& source, std::string& out) {
    if (source == kStdio) return ReadAll(STDIN_FILENO, out);
    const int fd = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int error = fstat(fd, &info) != 0 ? errno : 0;
    if (error == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
    if (error == 0) {
        if (S_ISREG(info.st_mode)) out.reserve(static_cast<size_t>(info.st_size));
        error = ReadAll(fd, out);
    }
    close(fd);
    return error;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(static_cast<size_t>(put));
    }
    return 0;
}

// The editor writes code page 437: bytes above 127 become the characters they show.
std::string FromCodePage437(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            text.append(atrel::cp437::Utf8Of(byte));
        }
    }
    return text;
}

bool AllAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string ReadableText(std::string_view input, const Invocation& run, std::string& mark) {
    const bool reads_utf8 = run.reverse || run.scheme == romanise::Scheme::Iso;
    mark.clear();
    // A UTF-8 file's byte order mark says how the file is written, not what it says.
    if (reads_utf8 && input.starts_with(kByteOrderMark)) {
        mark = kByteOrderMark;
        input.remove_prefix(kByteOrderMark.size());
    }
    if (reads_utf8 || AllAscii(input)) return std::string(input);
    return FromCodePage437(input);
}

std::string Convert(std::string_view input, const Invocation& run) {
    std::string out;
    const std::string text = ReadableText(input, run, out);
    out += run.reverse ? romanise::ToRoman(text, run.scheme) : romanise::ToTamil(text, run.scheme);
    return out;
}

Outcome Transliterate(const Invocation& run) {
    Outcome outcome;
    const std::string source_name = NameOf(run.source, "standard input");
    const std::string dest_name = NameOf(run.dest, "standard output");
    try {
        std::string input;
        if (const int error = ReadSource(run.source, input)) {
            outcome.exit_code = error == ENOMEM ? kNotEnoughMemory : kInputNotFound;
            outcome.problem = Problem(source_name, std::strerror(error));
            return outcome;
        }
        const std::string output = Convert(input, run);
        if (run.suggest && !run.quiet) {
            std::string mark;
            outcome.notes = Suggest(ReadableText(input, run, mark), run);
        }
        if (run.dest == kStdio) {
            if (const int error = WriteAll(STDOUT_FILENO, output)) {
                outcome.exit_code = kOutputWriteError;
                outcome.problem = Problem(dest_name, std::strerror(error));
            }
            return outcome;
        }
        const auto bytes =
            std::span(reinterpret_cast<const uint8_t*>(output.data()), output.size());
        const atrel::SaveResult saved = atrel::WriteFileSafely(run.dest, bytes);
        if (!saved.Ok()) {
            outcome.exit_code = kOutputWriteError;
            outcome.problem = Problem(dest_name, saved.status.errorText);
        }
    } catch (const std::bad_alloc&) {
        outcome.exit_code = kNotEnoughMemory;
        outcome.problem = Problem(source_name, "not enough memory");
    }
    return outcome;
}

}  // namespace t_exe
