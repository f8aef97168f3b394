#pragma once
// A full-screen terminal session for the Tamil tools (Learn.exe, p.exe's viewer): raw mode
// with the tool's own enter and leave strings (the alternate screen, autowrap off...), the
// signal handling with an emergency restore armed for crashes, input decoded into keys and
// mouse reports, resizes, stops and continues, termination and hang-up turned into events,
// and the terminal given back as it was on every way out.

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/geometry.h"
#include "framework/terminal/driver.h"
#include "framework/terminal/input_decoder.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

class ToolSession {
  public:
    struct Setup {
        std::string enter;  // written on entering and again after a stop or an outside reset
        std::string leave;  // written on leaving; also what the emergency restore writes
        InputDecoder::Options decoder;
    };
    // Decoder options for the terminal the environment describes (tmux, the Linux console,
    // its Esc timeout).
    static InputDecoder::Options DecoderOptionsFor(const TerminalProfile& profile);

    // Takes over the terminal (standard input, or /dev/tty when output is redirected).
    // nullptr with `error` set to a one-line reason when there is none to take.
    static std::unique_ptr<ToolSession> Open(Setup setup, std::string& error);
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    // Columns and rows; the pixel size where the terminal tells it (0 by 0 otherwise).
    Point Size() const { return size_; }
    Point PixelSize() const { return pixels_; }

    // The next key, mouse report, Resize (also after a stop and continue: redraw whole) or
    // Signal (a termination signal; SIGHUP when the terminal went away). Waits at most
    // `timeoutMs` (-1: for ever); false when nothing came in time.
    bool Read(int timeoutMs, InputEvent& out);
    // Bytes as they arrive, bypassing the decoder, for a tool's own probe of the terminal;
    // false when nothing came within `timeoutMs` or the terminal went away.
    bool ReadRaw(int timeoutMs, std::string& bytes);
    // Bytes read raw that are input after all (keys typed during a probe).
    void Feed(std::string_view bytes);

    void Write(std::string_view bytes);
    // Replaces the leave string (a tool that put images up removes them on the way out).
    void SetLeave(std::string leave);
    // True once the terminal went away (read end or error).
    bool HungUp() const { return hungUp_; }

    // Gives the terminal back as it was (idempotent; the destructor does it too).
    void Close();

  private:
    ToolSession(int in, int out, bool ownsFd, Setup setup);
    bool Start(std::string& error);
    void Enter();
    void Leave();
    void ArmEmergency(bool active);
    void ReadSize();
    // One wait for input or a signal of at most `waitMs`; feeds the decoder.
    void Pump(int waitMs);
    void HandleSignals();
    void StopSelf();

    int in_;
    int out_;
    bool ownsFd_;
    Setup setup_;
    int pipe_ = -1;
    termios saved_{};
    termios raw_{};
    InputDecoder decoder_;
    Point size_{80, 24};
    Point pixels_{0, 0};
    uint64_t bytesWritten_ = 0;
    bool active_ = false;
    bool closed_ = false;
    bool hungUp_ = false;
    bool writeFailed_ = false;
    bool resized_ = false;
    int signal_ = 0;
};

}  // namespace atrel
