// Learn.exe's terminal: the tools' session with Learn's screen strings, frames drawn as
// differences from the last one shown. Invariant: `shown_` is what the terminal shows, or
// empty when that is unknown (at the start, after a resize, a stop or an outside reset),
// so the next frame is then drawn whole.

#include "programs/learn/learn_terminal.h"

#include <utility>

#include "framework/terminal/pasted_text.h"
#include "framework/terminal/terminal_profile.h"
#include "romanise/romanise.h"

namespace atrel::learn {

namespace {

// Autowrap off: a Tamil line a terminal draws wider than expected is cut, never wrapped.
// Bracketed paste on: a paste arrives as one, so its line breaks never check an answer.
constexpr std::string_view kEnterBytes = "\x1b[?1049h\x1b[?7l\x1b[?2004h\x1b[H\x1b[2J";
constexpr std::string_view kLeaveBytes = "\x1b[0m\x1b[?25h\x1b[?2004l\x1b[?7h\x1b[?1049l";

}  // namespace

std::unique_ptr<LearnTerminal> LearnTerminal::Open(std::string& error) {
    TerminalProfile profile = ProfileFromEnvironment();
    ToolSession::Setup setup{std::string(kEnterBytes), std::string(kLeaveBytes),
                             ToolSession::DecoderOptionsFor(profile)};
    std::unique_ptr<ToolSession> session = ToolSession::Open(std::move(setup), error);
    if (!session) return nullptr;
    std::unique_ptr<LearnTerminal> t(new LearnTerminal(std::move(session)));
    t->colour_ = profile.Colours() != ColourMode::Mono;
    return t;
}

LearnTerminal::LearnTerminal(std::unique_ptr<ToolSession> session) : session_(std::move(session)) {}

LearnTerminal::~LearnTerminal() {
    Close();
}

void LearnTerminal::Show(const Frame& frame) {
    RenderOptions options;
    options.colour = colour_;
    session_->Write(RenderFrame(shown_.get(), frame, options));
    shown_ = std::make_unique<Frame>(frame);
}

LearnTerminal::Event LearnTerminal::Next() {
    for (;;) {
        InputEvent in;
        session_->Read(-1, in);
        Event e;
        switch (in.kind) {
            case InputEvent::Kind::Signal:
                e.kind = Event::Kind::Signal;
                e.signal = in.signal;
                return e;
            case InputEvent::Kind::Resize:
                shown_.reset();  // the terminal may have moved or dropped what it showed
                e.kind = Event::Kind::Resize;
                return e;
            case InputEvent::Kind::Key:
                if (in.keyCode == 0) break;
                e.key = in.keyCode;
                return e;
            case InputEvent::Kind::Paste:
            case InputEvent::Kind::Text:
                // Pasted or typed Tamil is the answer's romanised spelling.
                e.kind = Event::Kind::Paste;
                e.text = atrel::PastedText(romanise::RomaniseTamilIn(in.text));
                return e;
            default:
                break;
        }
    }
}

void LearnTerminal::Close() {
    session_->Close();
}

}  // namespace atrel::learn
