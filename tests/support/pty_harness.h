#pragma once
// The terminal side of code that takes over a terminal, run in a child process: a
// pseudo-terminal set up as a shell leaves it (cooked, 80 by 25), the child with it as its
// standard input and output and a clean terminal environment, a report pipe for the child's
// findings and a go pipe for the test to let it on. Header-only, so any layer's tests use it.

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace atrel::support {

inline int64_t Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The terminal side of a driver running in a child process.
class PtyHarness {
  public:
    explicit PtyHarness(const std::function<void(PtyHarness&)>& child) {
        int slave = -1;
        termios t{};
        cfmakeraw(&t);
        t.c_lflag |= ICANON | ECHO | ISIG;  // a cooked terminal, as a shell leaves it
        winsize size{25, 80, 0, 0};
        if (openpty(&master_, &slave, nullptr, &t, &size) != 0) return;
        int up[2], down[2];
        if (pipe(up) != 0 || pipe(down) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(master_);
            close(up[0]);
            close(down[1]);
            report_ = up[1];
            control_ = down[0];
            dup2(slave, 0);
            dup2(slave, 1);
            close(slave);
            setenv("TERM", "xterm-256color", 1);
            for (const char* v : {"TMUX", "SSH_CONNECTION", "SSH_TTY", "NO_COLOR", "ATREL_ESCDELAY",
                                  "ATREL_KITTY", "COLORTERM"})
                unsetenv(v);
            child(*this);
            _exit(0);
        }
        close(slave);
        close(up[1]);
        close(down[0]);
        reports_ = up[0];
        control_ = down[1];
    }
    ~PtyHarness() {
        if (pid_ > 0) {
            int status = 0;
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        if (master_ >= 0) close(master_);
    }

    // --- child side ---
    void Report(const std::string& line) {
        std::string l = line + "\n";
        ssize_t ignored = write(report_, l.data(), l.size());
        (void)ignored;
    }
    void WaitForGo() {
        char c;
        ssize_t ignored = read(control_, &c, 1);
        (void)ignored;
    }

    // --- terminal side ---
    void Send(const std::string& bytes) {
        ssize_t ignored = write(master_, bytes.data(), bytes.size());
        (void)ignored;
    }
    // Lets the child go on past WaitForGo.
    void Go() {
        ssize_t ignored = write(control_, "g", 1);
        (void)ignored;
    }
    // Sends `sig` to the child.
    void Signal(int sig) { kill(pid_, sig); }
    // The terminal's size changes, as a window resize does (the signal is the test's to send).
    void Resize(unsigned short rows, unsigned short columns, unsigned short xPixels = 0,
                unsigned short yPixels = 0) {
        winsize size{rows, columns, xPixels, yPixels};
        ioctl(master_, TIOCSWINSZ, &size);
    }
    // The settings the child left on the terminal.
    termios Settings() const {
        termios t{};
        tcgetattr(master_, &t);
        return t;
    }
    // The terminal goes away: the child's reads end.
    void HangUp() {
        close(master_);
        master_ = -1;
    }
    // Everything the driver wrote so far.
    const std::string& Output() const { return output_; }
    // Waits until the driver's output contains `needle` after position `from`.
    bool WaitForOutput(const std::string& needle, size_t from = 0, int ms = 30000) {
        int64_t end = Now() + ms;
        while (output_.find(needle, from) == std::string::npos) {
            if (!Pump(static_cast<int>(end - Now()))) return false;
        }
        return true;
    }
    // The child's next report line.
    std::string NextReport(int ms = 30000) {
        int64_t end = Now() + ms;
        for (;;) {
            size_t nl = reportBuffer_.find('\n');
            if (nl != std::string::npos) {
                std::string line = reportBuffer_.substr(0, nl);
                reportBuffer_.erase(0, nl + 1);
                return line;
            }
            if (!Pump(static_cast<int>(end - Now()))) return "(no report)";
        }
    }
    // Waits until the child has stopped (a job-control stop), reading its output meanwhile.
    bool Stopped() {
        int status = 0;
        int64_t end = Now() + 30000;
        while (Now() < end) {
            if (waitpid(pid_, &status, WNOHANG | WUNTRACED) == pid_) return WIFSTOPPED(status);
            Pump(20);
        }
        return false;
    }
    bool Finished() {
        int status = 0;
        int64_t end = Now() + 30000;
        while (Now() < end) {
            Pump(50);
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
        }
        return false;
    }

  private:
    bool Pump(int ms) {
        if (ms <= 0) return false;
        pollfd fds[2] = {{master_, POLLIN, 0}, {reports_, POLLIN, 0}};
        if (poll(fds, 2, ms) <= 0) return false;
        char buf[4096];
        if (fds[0].revents & POLLIN) {
            ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) output_.append(buf, static_cast<size_t>(n));
        }
        if (fds[1].revents & POLLIN) {
            ssize_t n = read(reports_, buf, sizeof buf);
            if (n > 0) reportBuffer_.append(buf, static_cast<size_t>(n));
        }
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    int reports_ = -1, report_ = -1, control_ = -1;
    std::string output_, reportBuffer_;
};

}  // namespace atrel::support
