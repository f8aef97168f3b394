// The viewer's terminal session and its key loop. Invariants: from the moment raw mode is
// set until RunViewer returns, a prebuilt restore string is armed for crashes and every
// return path writes it and puts the saved terminal settings back; replies to our probe
// never reach the key decoder; each screen is drawn whole, so a resize or a stop and
// continue only needs a redraw.

#include "programs/p/viewer.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/terminal/input_decoder.h"
#include "framework/terminal/terminal_signals.h"
#include "programs/p/graphics_probe.h"
#include "programs/p/image_encoders.h"
#include "programs/p/text_pager.h"
#include "programs/p/viewer_moves.h"
#include "typeset/page_image.h"
#include "typeset/text_source.h"

namespace atrel::p {

namespace {

namespace signals = terminal_signals;

constexpr int kProbeTimeoutMs = 300;
constexpr int kMaxImagePixels = 4096;
// Autowrap off: a row that the terminal draws wider than we counted is cut at the edge
// instead of spilling into the next row.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[2J\x1b[?1049l";

enum class Mode { Kitty, Sixel, Text };

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

bool Utf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset != nullptr &&
           (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only printable ASCII where the terminal may not take UTF-8.
std::string AsciiOnly(std::string_view s) {
    std::string out;
    for (char c : s) out += (c >= 0x20 && c < 0x7F) ? c : '?';
    return out;
}

class Session {
  public:
    Session(const typeset::PageLayout& layout, const std::string& text, const std::string& title)
        : layout_(layout), text_(text), title_(typeset::CleanText(title)) {}

    int Run();

  private:
    bool Enter();
    void Leave();
    void Probe();
    void ReadSize();
    void Draw();
    bool HandleKey(uint16_t key);  // false: leave
    void Rewrap();
    std::string Status(int page, int pages) const;
    // The screen's space for a page image, in pixels: all rows but the status row. A page
    // never needs more than a 4096-pixel square, whatever a terminal claims to have.
    int ImageWidth() const { return std::min(kMaxImagePixels, columns_ * cellWidth_); }
    int ImageHeight() const {
        return std::min(kMaxImagePixels, std::max(1, rows_ - 1) * cellHeight_);
    }

    const typeset::PageLayout& layout_;
    const std::string& text_;
    std::string title_;  // cleaned: a file name's control bytes never reach the terminal
    bool utf8_ = false;
    termios saved_{};
    bool entered_ = false;
    int signalFd_ = -1;
    Mode mode_ = Mode::Text;
    GraphicsProbeParser probe_;
    InputDecoder decoder_;

    int columns_ = 80, rows_ = 24;
    int cellWidth_ = 0, cellHeight_ = 0;  // pixels, for images
    ImagePosition image_;                 // image mode
    std::vector<std::string> lines_;      // text mode
    PagerPosition position_;
};

bool Session::Enter() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
    signalFd_ = signals::Install();
    termios raw = saved_;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    signals::SetEmergency(STDOUT_FILENO, STDIN_FILENO, saved_, kLeave, true);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        signals::SetEmergency(STDOUT_FILENO, STDIN_FILENO, saved_, kLeave, false);
        return false;
    }
    entered_ = true;
    WriteAll(STDOUT_FILENO, kEnter);
    return true;
}

void Session::Leave() {
    if (!entered_) return;
    entered_ = false;
    std::string bytes;
    if (mode_ == Mode::Kitty) bytes += KittyDeleteAll();
    bytes += kLeave;
    WriteAll(STDOUT_FILENO, bytes);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    signals::SetEmergency(STDOUT_FILENO, STDIN_FILENO, saved_, kLeave, false);
}

void Session::Probe() {
    WriteAll(STDOUT_FILENO, GraphicsProbeBytes());
    const int64_t deadline = NowMs() + kProbeTimeoutMs;
    while (!probe_.Replies().done) {
        const int64_t left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[1024];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        probe_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
    const GraphicsReplies& r = probe_.Replies();
    mode_ = r.kitty ? Mode::Kitty : r.sixel ? Mode::Sixel : Mode::Text;

    ReadSize();  // takes the cell from the descriptor's pixel size where it has one
    const bool measured = cellWidth_ > 0 && cellHeight_ > 0;
    if (!measured && r.cellWidthPx > 0 && r.cellHeightPx > 0) {
        cellWidth_ = r.cellWidthPx;
        cellHeight_ = r.cellHeightPx;
    } else if (!measured && r.windowWidthPx > 0 && r.windowHeightPx > 0) {
        cellWidth_ = r.windowWidthPx / columns_;
        cellHeight_ = r.windowHeightPx / rows_;
    }
    if (cellWidth_ <= 0 || cellHeight_ <= 0) {  // nothing said: a common cell size
        cellWidth_ = 10;
        cellHeight_ = 20;
    }
}

void Session::ReadSize() {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        columns_ = ws.ws_col;
        rows_ = ws.ws_row;
        // Where the terminal tells its pixels, a resize may also change the cell (a font
        // size change); otherwise the cell measured at the start stays.
        if (ws.ws_xpixel > 0 && ws.ws_ypixel > 0) {
            cellWidth_ = ws.ws_xpixel / ws.ws_col;
            cellHeight_ = ws.ws_ypixel / ws.ws_row;
        }
    }
    decoder_.SetScreenSize({columns_, rows_});
}

void Session::Rewrap() {
    const int page = position_.Page();
    lines_ = WrapForTerminal(text_, columns_);
    position_.lines = lines_.size();
    position_.body = static_cast<size_t>(std::max(1, rows_ - 1));
    position_.top = std::min(static_cast<size_t>(page - 1) * position_.body, position_.LastTop());
}

std::string Session::Status(int page, int pages) const {
    const std::string title = utf8_ ? title_ : AsciiOnly(title_);
    const char* keys = mode_ == Mode::Text ? "   PgDn PgUp Home End   Esc leaves"
                       : image_.zoomed     ? "   PgDn PgUp arrows   z whole page   Esc leaves"
                                           : "   PgDn PgUp Home End   z zoom   Esc leaves";
    return " " + title + "   Page " + std::to_string(page) + " of " + std::to_string(pages) + keys;
}

void Session::Draw() {
    if (mode_ == Mode::Text) {
        WriteAll(STDOUT_FILENO, PagerFrame(lines_, position_.top, rows_, columns_,
                                           Status(position_.Page(), position_.Pages())));
        return;
    }
    const typeset::RgbImage image =
        image_.zoomed
            ? typeset::RenderPageBand(layout_, image_.page, ImageWidth(), image_.top, ImageHeight())
            : typeset::RenderPageImage(layout_, image_.page, ImageWidth(), ImageHeight());
    std::string out = mode_ == Mode::Kitty ? KittyDeleteAll() : std::string();
    out += "\x1b[0m\x1b[2J\x1b[1;1H";
    out += mode_ == Mode::Kitty ? EncodeKitty(image)
                                : EncodeSixel(image, probe_.Replies().colourRegisters);
    out += "\x1b[" + std::to_string(rows_) + ";1H\x1b[7m";
    const std::vector<std::string> status =
        WrapForTerminal(Status(image_.page + 1, layout_.PageCount()), std::max(1, columns_ - 1));
    if (!status.empty()) out += status.front();
    out += "\x1b[K\x1b[0m";
    WriteAll(STDOUT_FILENO, out);
}

bool Session::HandleKey(uint16_t key) {
    const Move move = MoveForKey(key);
    if (move == Move::Leave) return false;
    const bool changed =
        mode_ == Mode::Text
            ? ApplyMove(position_, move)
            : image_.Apply(move, layout_.PageCount(),
                           typeset::PageHeightAtWidth(layout_, ImageWidth()), ImageHeight());
    if (changed) Draw();
    return true;
}

int Session::Run() {
    utf8_ = Utf8Locale();
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return 8;
    if (!Enter()) return 8;
    Probe();
    if (mode_ == Mode::Text && !utf8_) {
        Leave();
        return 8;
    }
    InputDecoder::Options options;
    options.underTmux = std::getenv("TMUX") != nullptr;
    decoder_.SetOptions(options);
    ReadSize();
    if (mode_ == Mode::Text) Rewrap();
    Draw();
    decoder_.Feed(probe_.TakeOther(), NowMs());

    int exitCode = 0;
    bool running = true;
    while (running) {
        InputEvent event;
        while (running && decoder_.Next(event)) {
            if (event.kind == InputEvent::Kind::Key) running = HandleKey(event.keyCode);
        }
        if (!running) break;
        const int64_t deadline = decoder_.Deadline();
        const int timeout =
            deadline < 0 ? -1 : static_cast<int>(std::max<int64_t>(0, deadline - NowMs()));
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signalFd_, POLLIN, 0}};
        const int ready = poll(fds, signalFd_ >= 0 ? 2 : 1, timeout);
        if (ready < 0 && errno != EINTR) break;
        if (fds[1].revents & POLLIN) {
            signals::DrainPipe();
            if (const int sig = signals::TakeTermination(); sig != 0) {
                exitCode = 128 + sig;
                break;
            }
            if (signals::TakeStop()) {
                Leave();
                signals::StopProcessGroup();
                signals::TakeContinue();
                if (!Enter()) break;
                ReadSize();
                if (mode_ == Mode::Text) Rewrap();
                Draw();
            }
            if (signals::TakeResize()) {
                ReadSize();
                if (mode_ == Mode::Text) Rewrap();
                Draw();
            }
            signals::TakeContinue();
        }
        if (fds[0].revents & (POLLHUP | POLLERR)) break;
        if (fds[0].revents & POLLIN) {
            char buffer[1024];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) break;
            if (n > 0) decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), NowMs());
        } else if (deadline >= 0) {
            decoder_.Expire(NowMs());
        }
    }
    Leave();
    return exitCode;
}

}  // namespace

int RunViewer(const typeset::PageLayout& layout, const std::string& text,
              const std::string& title) {
    Session session(layout, text, title);
    return session.Run();
}

}  // namespace atrel::p
