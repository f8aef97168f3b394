#pragma once
// The terminal as Learn.exe uses it: raw mode and the alternate screen with autowrap off
// (a Tamil line a terminal draws wider than expected is cut, never wrapped), frames written
// as UTF-8, keys decoded by the framework's input decoder, and resizes, stops and the
// termination signals turned into events. The terminal is restored on every way out,
// crashes included.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/terminal/input_decoder.h"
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
        enum class Kind { Key, Resize, Signal } kind = Kind::Key;
        uint16_t key = 0;
        int signal = 0;
    };
    // Waits for the next key, resize or termination signal.
    Event Next();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Shows the frame, writing only the rows that changed since the last one.
    void Show(const Frame& frame);
    // Gives the terminal back as it was (idempotent; the destructor does it too).
    void Close();

  private:
    LearnTerminal(int in, int out, bool ownsFd);
    bool Start(std::string& error);
    void Enter();
    void Leave();
    void Write(std::string_view bytes);
    void ReadSize();
    void Pump(int waitMs);
    void Stop();

    int in_;
    int out_;
    bool ownsFd_;
    int pipe_ = -1;
    termios saved_{};
    termios raw_{};
    bool colour_ = true;
    bool active_ = false;
    bool closed_ = false;
    bool hungUp_ = false;
    bool writeFailed_ = false;
    bool resized_ = false;
    int signal_ = 0;
    int width_ = 80;
    int height_ = 24;
    InputDecoder decoder_;
    std::unique_ptr<Frame> shown_;
};

}  // namespace atrel::learn
