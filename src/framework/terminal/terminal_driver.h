#pragma once
// The real terminal: raw mode on a tty, the alternate screen and input modes, a start-up
// probe of what the terminal supports, the diff renderer's frames written in one go, input
// decoded into key and mouse items, and the terminal restored on every way out (normal end,
// termination signals, crashes, std::terminate, exit).

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>

#include "framework/terminal/driver.h"
#include "framework/terminal/input_decoder.h"
#include "framework/terminal/screen_renderer.h"
#include "framework/terminal/terminal_modes.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

class TerminalDriver : public Driver {
  public:
    // Takes over the terminal. Fails (nullptr, `error` set to a one-line reason without the
    // program name) when standard input is not a terminal or the terminal cannot be set up.
    static std::unique_ptr<TerminalDriver> Open(std::string& error);
    ~TerminalDriver() override;
    TerminalDriver(const TerminalDriver&) = delete;
    TerminalDriver& operator=(const TerminalDriver&) = delete;

    Point Size() const override { return size_; }
    int ColourCount() const override { return profile_.colourCount; }
    void Present(const ScreenBuffer& screen) override;
    void Invalidate() override { renderer_.Invalidate(); }
    bool Read(int timeoutMs, InputEvent& out) override;
    bool LiveModifiers(uint16_t& bits) override;
    int ModifierPollInterval() const override;
    void Suspend(bool leaveScreen) override;
    void Resume() override;
    bool RequestRows(int rows, int waitMs) override;
    uint64_t BytesWritten() const override { return bytesWritten_; }
    ChildTerminal HandedTerminal() const override;

    // Idempotent; the destructor does it too. After a termination signal: Close(), then
    // exit with 128 + the signal.
    void Close() override;
    const TerminalProfile& Profile() const { return profile_; }

  private:
    TerminalDriver(int in, int out, bool ownsFd);
    bool Start(std::string& error);
    void Probe(int capMs);
    bool WaitForReplies(int primaryBefore, int capMs);
    void EnterModes();
    void UpdateEmergency(bool active);
    // Writes the leaving bytes, drops input still in flight, sets `settings`.
    void Leave(const std::string& bytes, const termios& settings);
    // What ends a suspension for good: the child's leftovers reset, our kept screen left.
    std::string GiveUpWhileSuspendedBytes() const;
    void Write(std::string_view bytes);
    // One wait for input or a signal of at most `waitMs`; feeds the decoder.
    void Pump(int waitMs);
    void HandleSignals();
    void StopSelf();
    void ReadSize();
    void SampleConsoleModifiers();
    bool ConsoleShiftState(uint16_t& bits);
    bool NextQueued(InputEvent& out);

    int in_;
    int out_;
    bool ownsFd_;
    int pipe_ = -1;
    termios saved_{};
    termios raw_{};
    termios held_{};  // saved_ without ISIG
    TerminalProfile profile_;
    TerminalModes modes_;
    InputDecoder decoder_;
    ScreenRenderer renderer_;
    std::string frame_;
    Point size_{80, 25};
    uint64_t bytesWritten_ = 0;
    bool started_ = false;
    bool closed_ = false;
    bool suspended_ = false;
    bool leftScreen_ = false;
    bool hungUp_ = false;
    bool writeFailed_ = false;
    bool repliesPending_ = false;  // a probe answer may still arrive
    int64_t repliesUntilMs_ = 0;
    int primaryWanted_ = 0;
    bool resizePending_ = false;
    int signalPending_ = 0;
    int consoleVt_ = 0;  // our virtual terminal number on the Linux console
};

}  // namespace atrel
