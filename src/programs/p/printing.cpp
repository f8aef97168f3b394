// Disk File names, port queues and the `lp` submission. Invariants: lp gets an argument
// vector (no shell, so nothing in a file name or queue can become a command); the PDF's
// temporary file is removed whatever happens; lp's refusal is reported in its own words.

#include "programs/p/printing.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// Names the PDF written beside a file, finds the queue for a port and hands a PDF to `lp`. A
// submission looks up `lp` in PATH, writes the bytes to a temporary file, runs `lp` on it to its
// end and turns the outcome into a SubmitResult. The steps depend on that order: the file must be
// complete and closed before `lp` starts, and may go only once `lp` has ended. No state is kept
// between calls.
extern char** environ;

namespace atrel::p {

namespace {

// The executable `name` in PATH, or empty.
std::string FindInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = (path != nullptr && *path != '\0') ? path : "/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        // By the PATH convention an empty entry, as in `/bin::/usr/bin`, means the current
        // directory.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        struct stat st {};
        // Directories usually pass the X_OK test too, so the regular file test is needed to skip a
        // directory named like the program.
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

// A write may take only part of the bytes, so the loop goes on from `done`. A result of zero
// counts as failure, or the loop could spin forever.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// Runs `argv` with stdin from /dev/null and stdout and stderr captured separately.
struct Captured {
    // An errno value, 0 when the program was started. Only then does `status`, the raw waitpid
    // value, mean anything.
    int spawnError = 0;
    int status = 0;
    std::string out, err;
};

// Blocks until the program has closed both outputs and ended. `argv[0]` must be the program's
// path, since posix_spawn does not search PATH.
Captured Run(const std::vector<std::string>& argv) {
    Captured c;
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the program; the copies made by dup2 as
    // descriptors 1 and 2 lack the flag and stay open.
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        c.spawnError = errno;
        return c;
    }
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        c.spawnError = errno;
        close(outPipe[0]);
        close(outPipe[1]);
        return c;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    std::vector<char*> args;
    // The pointers refer to the strings in `argv`, which outlive the spawn call; the list must end
    // with a null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    c.spawnError = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must be closed before reading: while one is open, read would never
    // report the end of the output.
    close(outPipe[1]);
    close(errPipe[1]);
    if (c.spawnError == 0) {
        // lp says little; read stdout to its end, then stderr (neither fills a pipe).
        for (auto [fd, text] : {std::pair{outPipe[0], &c.out}, std::pair{errPipe[0], &c.err}}) {
            char buffer[4096];
            while (true) {
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                text->append(buffer, static_cast<size_t>(n));
            }
        }
        // Collects the exit status and leaves no zombie; a signal that interrupts the wait only
        // restarts it.
        while (waitpid(pid, &c.status, 0) < 0 && errno == EINTR) {
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    return c;
}

}  // namespace

std::string DiskFileTarget(std::string_view file) {
    const size_t slash = file.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = file.rfind('.');
    std::string target;
    // The dot must lie inside the name and not begin it: `a.txt` gives `a.pdf`, but `dir.x/name`
    // gives `dir.x/name.pdf` and `.profile` gives `.profile.pdf`.
    if (dot != std::string_view::npos && dot > nameStart) {
        target = std::string(file.substr(0, dot)) + ".pdf";
    } else {
        target = std::string(file) + ".pdf";
    }
    if (target == file) target += ".pdf";
    return target;
}

std::optional<std::string> QueueForPort(Port port, const EnvironmentLookup& lookup) {
    const char* value = lookup(PortQueueVariable(port));
    if (value != nullptr && *value != '\0') return std::string(value);
    // An empty string and nullopt differ: the first makes SubmitToLp leave out `-d`, the second
    // tells the caller that there is nowhere to print.
    if (port == Port::Lpt1) return std::string();
    return std::nullopt;
}

SubmitResult SubmitToLp(std::span<const uint8_t> pdf, const std::string& queue,
                        const std::string& title, bool colour) {
    SubmitResult result;
    const std::string lp = FindInPath("lp");
    if (lp.empty()) {
        result.message = "lp: command not found (the CUPS client is not installed)";
        return result;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string path =
        std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/atrel-print-XXXXXX.pdf";
    // The 4 is the length of `.pdf`, which follows the six X's. The call writes the chosen name
    // into `path`, so later steps use the real file name.
    const int fd = mkostemps(path.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        result.message = "cannot create a temporary file: " + std::string(std::strerror(errno));
        return result;
    }
    const bool written = WriteAll(fd, pdf);
    // Close even after a failed write, and check the result, since some file systems report a
    // write error only here.
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        result.message = "cannot write a temporary file: " + std::string(std::strerror(errno));
        unlink(path.c_str());
        return result;
    }

    std::vector<std::string> argv = {lp};
    if (!queue.empty()) argv.insert(argv.end(), {"-d", queue});
    argv.insert(argv.end(),
                {"-t", title, "-o",
                 colour ? "print-color-mode=color" : "print-color-mode=monochrome", path});
    const Captured run = Run(argv);
    // Run has waited for `lp` to end, so the file is no longer needed; removing it earlier could
    // leave `lp` with nothing to open.
    unlink(path.c_str());
    result.output = Trim(run.out);
    // Test this first: if `lp` never started, `status` is still 0, which would read as a normal
    // exit with code 0.
    if (run.spawnError != 0) {
        result.message = "cannot start " + lp + ": " + std::strerror(run.spawnError);
    } else if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
        result.message = Trim(run.err);
        if (result.message.empty()) {
            result.message =
                WIFEXITED(run.status)
                    ? "lp ended with exit code " + std::to_string(WEXITSTATUS(run.status))
                    : "lp was ended by signal " + std::to_string(WTERMSIG(run.status));
        }
    } else {
        result.ok = true;
    }
    return result;
}

}  // namespace atrel::p
