// Bytes the real program sends to a terminal per user action, measured the way a user over a
// slow link pays for them: build/atrel runs in a pseudo-terminal opened here, its output goes
// through libvterm (which also answers the start-up queries as a terminal would), and every
// action is counted from the key sent until the output has been quiet for a while. Actions
// start right after a clock tick, so the clock's own second never lands in a figure.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

class PtySession {
  public:
    PtySession(int cols, int rows, const std::string& file)
        : PtySession(cols, rows, std::vector<std::string>{ProgramUnderTest(), file}) {}
    // Any program: argv[0] is its path ("" entries are left out).
    PtySession(int cols, int rows, const std::vector<std::string>& command) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        vterm_output_set_callback(vt_, &PtySession::Answer, this);
        vterm_screen_reset(vterm_obtain_screen(vt_), 1);
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        pid_ = forkpty(&master_, nullptr, nullptr, &ws);
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            unsetenv("TMUX");
            unsetenv("NO_COLOR");
            std::vector<char*> argv;
            for (const std::string& word : command)
                if (!word.empty()) argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~PtySession() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        vterm_free(vt_);
    }

    // Reads until nothing has come for `quietMs`; returns the bytes read.
    size_t Settle(int quietMs, int capMs = 5000) {
        size_t total = 0;
        int64_t end = NowMs() + capMs;
        for (;;) {
            size_t n = ReadFor(quietMs);
            total += n;
            if (n == 0 || NowMs() > end) return total;
        }
    }
    // Waits for the next burst of output (the clock's second) and lets it finish.
    void AwaitTick() {
        ReadFor(1500, true);
        Settle(40);
    }
    // Sends `keys` and counts what the program writes in answer.
    size_t Action(const std::string& keys) {
        AwaitTick();
        Send(keys);
        return Settle(150);
    }
    void Send(const std::string& keys) {
        if (write(master_, keys.data(), keys.size()) < 0) return;
    }
    bool Alive() const { return pid_ > 0 && master_ >= 0; }

    // ATREL_BENCH_BINARY measures another build (an older one, to compare).
    static std::string ProgramUnderTest() {
        const char* binary = std::getenv("ATREL_BENCH_BINARY");
        return binary == nullptr || *binary == '\0' ? ATREL_BINARY : binary;
    }

  private:
    // ATREL_BENCH_NO_MARGINS set: the terminal says it has no left/right margins, as tmux,
    // VTE and kitty do (libvterm, like xterm, has them).
    static void Answer(const char* s, size_t len, void* user) {
        auto* self = static_cast<PtySession*>(user);
        std::string reply(s, len);
        const std::string margins = "\x1b[?69;2$y";
        if (std::getenv("ATREL_BENCH_NO_MARGINS") != nullptr)
            for (size_t at; (at = reply.find(margins)) != std::string::npos;)
                reply.replace(at, margins.size(), "\x1b[?69;0$y");
        if (write(self->master_, reply.data(), reply.size()) < 0) return;
    }
    // One poll-and-read round of at most `ms`; with `first` it returns after the first read.
    size_t ReadFor(int ms, bool first = false) {
        size_t total = 0;
        int64_t end = NowMs() + ms;
        for (;;) {
            int left = static_cast<int>(end - NowMs());
            if (left <= 0) return total;
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, left) <= 0) return total;
            char buf[65536];
            ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return total;
            vterm_input_write(vt_, buf, static_cast<size_t>(n));
            if (std::getenv("ATREL_BENCH_SHOW") != nullptr) Show(buf, static_cast<size_t>(n));
            // ATREL_BENCH_RAW=FILE: the bytes as written, to play them into another terminal.
            if (const char* raw = std::getenv("ATREL_BENCH_RAW"); raw != nullptr && *raw != '\0')
                std::ofstream(raw, std::ios::binary | std::ios::app).write(buf, n);
            total += static_cast<size_t>(n);
            if (first) return total;
        }
    }

    // ATREL_BENCH_SHOW set: every byte written, escapes made readable, on stderr.
    static void Show(const char* s, size_t n) {
        std::string text;
        for (size_t i = 0; i < n; ++i) {
            auto b = static_cast<unsigned char>(s[i]);
            if (b == 0x1b)
                text += "\\e";
            else if (b < 0x20)
                text += "^" + std::string(1, static_cast<char>(b + 64));
            else
                text.push_back(static_cast<char>(b));
        }
        fprintf(stderr, "[%zu] %s\n", n, text.c_str());
    }

    VTerm* vt_ = nullptr;
    int master_ = -1;
    pid_t pid_ = -1;
};

// Lines of varied words (a fixed pseudo-random sequence), so neighbouring rows share no
// columns by accident; line 10 is exactly 70 characters long.
std::string SampleText() {
    static const char* const kWords[] = {"vanakkam", "tamil",  "ezhuthu", "kavithai", "oru",
                                         "naan",     "paadam", "inRu",    "maalai",   "puththakam",
                                         "kaaRRu",   "nilaa",  "vaanam",  "thaNNeer", "aRivu"};
    std::string path = "/tmp/atrel-pty-bench.txt";
    std::ofstream out(path, std::ios::binary);
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 1; i <= 300; ++i) {
        std::string line;
        size_t width = i == 10 ? 70 : 20 + next() % 50;
        while (line.size() < width) line += std::string(kWords[next() % 15]) + " ";
        line.resize(width);
        if (i == 10) line.back() = '.';
        out << line << "\r\n";
    }
    return path;
}

const std::string kDown = "\x1b[B", kRight = "\x1b[C", kPgDn = "\x1b[6~", kEnter = "\r";

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

void TerminalBytesPerAction(benchmark::State& state) {
    std::string text = SampleText();
    for (auto _ : state) {
        {
            PtySession s(80, 25, "");
            state.counters["startup_bytes"] = static_cast<double>(s.Settle(400));
            state.counters["startup_box_close_bytes"] = static_cast<double>(s.Action(kEnter));
            state.counters["menu_open_bytes"] =
                static_cast<double>(s.Action("\x1b"
                                             "f"));
            state.counters["menu_move_bytes"] = static_cast<double>(s.Action(kDown));
            s.Action("\x1b");
        }
        PtySession s(80, 25, text);
        s.Settle(400);
        s.Action(kEnter);
        // The middle of the 70-character line 10; the first character typed also marks the
        // file modified, so the figure is the mean of the four after it.
        s.Send(Repeat(kDown, 9) + Repeat(kRight, 35));
        s.Settle(200);
        s.Action("x");
        double typed = 0;
        for (const char* c : {"y", "z", "w", "v"}) typed += static_cast<double>(s.Action(c));
        state.counters["typed_char_bytes"] = typed / 4;
        // To the last text row of the window, then one-line scrolls: the mean of six, since
        // what a scroll costs depends on the length of the line it brings in.
        s.Send(Repeat(kDown, 11));
        s.Settle(200);
        double scrolled = 0;
        for (int i = 0; i < 6; ++i) scrolled += static_cast<double>(s.Action(kDown));
        state.counters["line_scroll_bytes"] = scrolled / 6;
        s.Action(kPgDn);
        state.counters["page_down_bytes"] = static_cast<double>(s.Action(kPgDn));
    }
}
BENCHMARK(TerminalBytesPerAction)->Iterations(1)->Unit(benchmark::kSecond);

// The first frame: everything written from the start until the output rests (queries, modes
// and the whole first screen with the start-up box), against Debian's ne editor started the
// same way with no file, at 80x25 and 160x50. ne draws no menus, frame or box, so the ratio
// is a tight bar.
void FirstFrameBytes(benchmark::State& state) {
    const char* const ne = "/usr/bin/ne";
    for (auto _ : state) {
        for (auto [cols, rows] : {std::pair{160, 50}, std::pair{80, 25}}) {
            const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
            double atrel = static_cast<double>(PtySession(cols, rows, "").Settle(400));
            state.counters["atrel_" + size] = atrel;
            if (access(ne, X_OK) != 0) continue;
            double other = static_cast<double>(PtySession(cols, rows, std::vector<std::string>{ne}).Settle(400));
            state.counters["ne_" + size] = other;
            state.counters["ratio_" + size] = other > 0 ? atrel / other : 0;
        }
    }
}
BENCHMARK(FirstFrameBytes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
