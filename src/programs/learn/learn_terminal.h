#pragma once
// The terminal as Learn.exe uses it: raw mode and the alternate screen with autowrap off
// (a Tamil line a terminal draws wider than expected is cut, never wrapped), frames written
// as UTF-8, keys decoded by the framework's input decoder, and resizes, stops and the
// termination signals turned into events. The terminal is restored on every way out,
// crashes included.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/terminal/tool_session.h"
#include "programs/learn/frame.h"

namespace atrel::learn {

class LearnTerminal {
  public:
    // Takes over the terminal; nullptr with `error` set when there is none to take.
    static std::unique_ptr<LearnTerminal> Open(std::string& error);
    ~LearnTerminal();
    LearnTerminal(const LearnTerminal&) = delete;
    LearnTerminal& operator=(const LearnTerminal&) = delete;

    struct Event {
        enum class Kind { Key, Paste, Resize, Signal } kind = Kind::Key;
        uint16_t key = 0;
        int signal = 0;
        std::string text;  // Paste: code page 437, line breaks CR LF
    };
    // Waits for the next key, paste, resize or termination signal.
    Event Next();

    int Width() const { return session_->Size().x; }
    int Height() const { return session_->Size().y; }
    // Shows the frame, writing only the rows that changed since the last one.
    void Show(const Frame& frame);
    // Gives the terminal back as it was (idempotent; the destructor does it too).
    void Close();

  private:
    explicit LearnTerminal(std::unique_ptr<ToolSession> session);

    std::unique_ptr<ToolSession> session_;
    bool colour_ = true;
    std::unique_ptr<Frame> shown_;
};

}  // namespace atrel::learn
