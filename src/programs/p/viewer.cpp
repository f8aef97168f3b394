// The viewer's terminal session and its key loop. Invariants: from the moment raw mode is
// set until RunViewer returns, a prebuilt restore string is armed for crashes and every
// return path writes it and puts the saved terminal settings back; replies to our probe
// never reach the key decoder; each screen is drawn whole, so a resize or a stop and
// continue only needs a redraw.

#include "programs/p/viewer.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/terminal/terminal_io.h"
#include "framework/terminal/terminal_signals.h"
#include "framework/terminal/tool_session.h"
#include "programs/p/graphics_probe.h"
#include "programs/p/image_encoders.h"
#include "programs/p/pager_footer.h"
#include "programs/p/progress_pace.h"
#include "programs/p/text_pager.h"
#include "programs/p/viewer_moves.h"
#include "typeset/page_image.h"
#include "typeset/page_layout.h"
#include "typeset/text_source.h"

namespace atrel::p {

namespace {

constexpr int kProbeTimeoutMs = 300;
constexpr int kMaxImagePixels = 4096;
// Autowrap off: a row that the terminal draws wider than we counted is cut at the edge
// instead of spilling into the next row.
constexpr std::string_view kEnter = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[2J";
constexpr std::string_view kLeave = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[2J\x1b[?1049l";

enum class Mode { Kitty, Sixel, Text };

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
    Session(const std::string& text, const std::string& title)
        : text_(text), title_(typeset::CleanText(title)) {}

    int Run();

  private:
    bool Enter();
    // Reads replies until the attributes reply or the timeout; true when it came.
    bool AwaitReplies();
    void Probe();
    void ReadSize();
    void Draw();
    bool HandleKey(uint16_t key);  // false: leave
    void Rewrap();
    // Lays the pages out for the image modes, with progress on the status row once that takes
    // a while; Esc, q, Ctrl+C or a termination signal (`exitCode` 128 + n) stop it: false.
    bool LayOutPages(int& exitCode);
    // Gives the terminal back and returns `exitCode` (128 + n after the termination signal
    // n), or ends the viewer by that signal where it is not answered with an exit code.
    int EndViewing(int exitCode);
    void ShowProgress(size_t done, size_t total);
    std::string Status(int page, int pages) const;
    // The screen's space for a page image, in pixels: all rows but the status row. A page
    // never needs more than a 4096-pixel square, whatever a terminal claims to have.
    int ImageWidth() const { return std::min(kMaxImagePixels, columns_ * cellWidth_); }
    int ImageHeight() const {
        return std::min(kMaxImagePixels, std::max(1, rows_ - 1) * cellHeight_);
    }

    std::unique_ptr<typeset::PageLayout> layout_;  // image modes only: the pager needs none
    const std::string& text_;
    std::string title_;  // cleaned: a file name's control bytes never reach the terminal
    bool utf8_ = false;
    std::unique_ptr<ToolSession> session_;
    Mode mode_ = Mode::Text;
    GraphicsProbeParser probe_;

    int columns_ = 80, rows_ = 24;
    int cellWidth_ = 0, cellHeight_ = 0;  // pixels, for images
    ImagePosition image_;                 // image mode
    std::vector<std::string> lines_;      // text mode
    std::vector<size_t> starts_;          // where each of lines_ begins in text_
    PagerPosition position_;
};

bool Session::Enter() {
    ToolSession::Setup setup{std::string(kEnter), std::string(kLeave), {}};
    setup.decoder.underTmux = std::getenv("TMUX") != nullptr;
    std::string error;
    session_ = ToolSession::Open(std::move(setup), error);
    return session_ != nullptr;
}

bool Session::AwaitReplies() {
    const int64_t deadline = terminal_io::NowMs() + kProbeTimeoutMs;
    std::string bytes;
    while (!probe_.Replies().done && !session_->HungUp()) {
        const int64_t left = deadline - terminal_io::NowMs();
        if (left <= 0) break;
        if (session_->ReadRaw(static_cast<int>(left), bytes)) probe_.Feed(bytes);
    }
    return probe_.Replies().done;
}

void Session::Probe() {
    const auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
    // The kitty query only once the terminal has said who it is, and is no multiplexer; a
    // terminal that answers nothing at all is not asked again.
    bool kitty = KittyQueryAllowed(lookup, {});
    bool answers = true;
    if (kitty) {
        session_->Write(TerminalNameQuery());
        answers = AwaitReplies();
        kitty = answers && KittyQueryAllowed(lookup, probe_.Replies().terminalName);
        probe_.NextRound();
    }
    if (answers) {
        session_->Write(GraphicsProbeBytes(kitty));
        AwaitReplies();
    }
    const GraphicsReplies& r = probe_.Replies();
    mode_ = r.kitty ? Mode::Kitty : r.sixel ? Mode::Sixel : Mode::Text;
    // Images put up are removed again on every way out, the emergency one included.
    if (mode_ == Mode::Kitty) session_->SetLeave(KittyDeleteAll() + std::string(kLeave));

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
    const Point size = session_->Size();
    const Point pixels = session_->PixelSize();
    columns_ = size.x;
    rows_ = size.y;
    // Where the terminal tells its pixels, a resize may also change the cell (a font size
    // change); otherwise the cell measured at the start stays.
    if (pixels.x > 0 && pixels.y > 0) {
        cellWidth_ = pixels.x / size.x;
        cellHeight_ = pixels.y / size.y;
    }
}

void Session::Rewrap() {
    // The line at the top stays on the screen: the new top is the line that now holds its
    // text, or the last screen's first line where that is further back.
    const size_t offset = position_.top < starts_.size() ? starts_[position_.top] : 0;
    lines_ = WrapForTerminal(text_, columns_, &starts_);
    position_.lines = lines_.size();
    position_.body = static_cast<size_t>(std::max(1, rows_ - 1));
    position_.top = std::min(LineAt(starts_, offset), position_.LastTop());
}

bool Session::LayOutPages(int& exitCode) {
    ProgressPace pace(terminal_io::NowMs());
    bool stop = false;
    const auto progress = [&](size_t done, size_t total) {
        InputEvent event;
        while (!stop && session_->Read(0, event)) {
            if (event.kind == InputEvent::Kind::Signal) {
                if (!(event.signal == SIGHUP && session_->HungUp())) exitCode = 128 + event.signal;
                stop = true;
            } else if (event.kind == InputEvent::Kind::Resize) {
                ReadSize();
                session_->Write("\x1b[0m\x1b[2J");
            } else if (event.kind == InputEvent::Kind::Key &&
                       MoveForKey(event.keyCode) == Move::Leave) {
                stop = true;  // other keys wait for pages to act on: they are dropped
            }
        }
        if (!stop && pace.Due(terminal_io::NowMs())) ShowProgress(done, total);
        return !stop;
    };
    layout_ = std::make_unique<typeset::PageLayout>(text_, title_, typeset::PageSetup{}, progress);
    return !stop;
}

void Session::ShowProgress(size_t done, size_t total) {
    const std::string title = utf8_ ? title_ : AsciiOnly(title_);
    const std::string line =
        " Laying out the pages of " + title + ": " + Percent(done, total) + "   Esc stops";
    session_->Write("\x1b[" + std::to_string(rows_) + ";1H\x1b[K\x1b[7m" +
                    FitToColumns(line, columns_) + "\x1b[0m");
}

std::string Session::Status(int page, int pages) const {
    const std::string title = utf8_ ? title_ : AsciiOnly(title_);
    const FooterKeys& keys = mode_ == Mode::Text ? kPagerKeys
                             : image_.zoomed     ? kZoomedKeys
                                                 : kImageKeys;
    return PagerFooter(title, page, pages, keys, columns_);
}

void Session::Draw() {
    if (mode_ == Mode::Text) {
        session_->Write(PagerFrame(lines_, position_.top, rows_, columns_,
                                   Status(position_.Page(), position_.Pages())));
        return;
    }
    const typeset::RgbImage image =
        image_.zoomed
            ? typeset::RenderPageBand(*layout_, image_.page, ImageWidth(), image_.top,
                                      ImageHeight())
            : typeset::RenderPageImage(*layout_, image_.page, ImageWidth(), ImageHeight());
    std::string out = mode_ == Mode::Kitty ? KittyDeleteAll() : std::string();
    out += "\x1b[0m\x1b[2J\x1b[1;1H";
    out += mode_ == Mode::Kitty ? EncodeKitty(image)
                                : EncodeSixel(image, probe_.Replies().colourRegisters);
    out += "\x1b[" + std::to_string(rows_) + ";1H\x1b[K\x1b[7m";
    out += Status(image_.page + 1, layout_->PageCount());
    out += "\x1b[0m";
    session_->Write(out);
}

bool Session::HandleKey(uint16_t key) {
    const Move move = MoveForKey(key);
    if (move == Move::Leave) return false;
    const bool changed =
        mode_ == Mode::Text
            ? ApplyMove(position_, move)
            : image_.Apply(move, layout_->PageCount(),
                           typeset::PageHeightAtWidth(*layout_, ImageWidth()), ImageHeight());
    if (changed) Draw();
    return true;
}

int Session::Run() {
    utf8_ = Utf8Locale();
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return 8;
    if (!Enter()) return 8;
    Probe();
    if (mode_ == Mode::Text && !utf8_) {
        session_->Close();
        return 8;
    }
    ReadSize();
    session_->Feed(probe_.TakeOther());
    int exitCode = 0;
    if (mode_ == Mode::Text) {
        Rewrap();
    } else if (!LayOutPages(exitCode)) {
        return EndViewing(exitCode);
    }
    Draw();

    for (;;) {
        InputEvent event;
        session_->Read(-1, event);
        if (event.kind == InputEvent::Kind::Signal) {
            // The terminal gone is the end of viewing, not a failure.
            if (!(event.signal == SIGHUP && session_->HungUp())) exitCode = 128 + event.signal;
            break;
        }
        if (event.kind == InputEvent::Kind::Resize) {
            ReadSize();
            if (mode_ == Mode::Text) Rewrap();
            Draw();
        } else if (event.kind == InputEvent::Kind::Key && !HandleKey(event.keyCode)) {
            break;
        }
    }
    return EndViewing(exitCode);
}

int Session::EndViewing(int exitCode) {
    session_->Close();
    // With the terminal given back, a signal that is no plain request to end (SIGUSR1,
    // SIGXCPU...) ends the viewer as it would have uncaught.
    const int sig = exitCode - 128;
    if (sig > 0 && !terminal_signals::AnsweredWithExitCode(sig))
        terminal_signals::EndAfterTermination(sig);
    return exitCode;
}

}  // namespace

int RunViewer(const std::string& text, const std::string& title) {
    Session session(text, title);
    return session.Run();
}

}  // namespace atrel::p
