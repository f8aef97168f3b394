#pragma once
// The headless driver for tests: a fixed-size terminal with a scripted input queue. Present
// keeps the screen it was given so tests read rows and attributes; the real diff renderer
// runs against a memory sink so BytesWritten measures what a terminal would receive. Read
// never waits: an empty queue calls the failure handler (by default it throws).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/terminal/driver.h"
#include "framework/terminal/screen_renderer.h"

namespace atrel {

class HeadlessDriver : public Driver {
  public:
    explicit HeadlessDriver(Point size = {80, 25});

    // --- Driver ---
    Point Size() const override { return size_; }
    int ColourCount() const override { return colourCount_; }
    void Present(const ScreenBuffer& screen) override;
    void Invalidate() override;
    bool Read(int timeoutMs, InputEvent& out) override;
    bool LiveModifiers(uint16_t& bits) override;
    int ModifierPollInterval() const override { return pollInterval_; }
    void Suspend(bool leaveScreen) override;
    void Resume() override;
    void Close() override { closed_ = true; }
    // Always resizes.
    bool RequestRows(int rows, int waitMs) override;
    uint64_t BytesWritten() const override { return bytes_; }

    // --- the script (each call returns the driver, so calls chain) ---
    HeadlessDriver& Push(InputEvent e);
    HeadlessDriver& PushKey(uint16_t code, uint16_t modifiers = 0);
    // Each character as a typed key (UTF-8 mapped to code page 437; a byte that is not
    // UTF-8 is taken as a code page 437 byte; CR or LF is Enter, TAB is Tab); a character
    // without a key code (Tamil) as a text item of its own, as the terminal driver makes it.
    HeadlessDriver& PushText(std::string_view text);
    // A bracketed paste of `text`, given as the terminal sends it: UTF-8.
    HeadlessDriver& PushPaste(std::string_view text);
    // kind: MouseButton (buttons = all held after it), MouseMove, MouseWheel (buttons is the
    // wheel: 1 down, -1 up).
    HeadlessDriver& PushMouse(InputEvent::Kind kind, int x, int y, int buttons,
                              uint16_t modifiers = 0);
    // Runs `fn` where the application reads its next event, with the screen drawn.
    HeadlessDriver& PushCheckpoint(std::function<void()> fn);
    // The terminal becomes w x h, then a Resize item is read.
    HeadlessDriver& PushResize(int width, int height);
    // One wait that ends without input (the application runs idle).
    HeadlessDriver& PushIdle();
    HeadlessDriver& PushSignal(int signal);
    size_t Pending() const { return queue_.size(); }
    void ClearScript() { queue_.clear(); }
    // Called by Read when the queue is empty; Read then answers false.
    void SetEmptyQueueHandler(std::function<void()> handler) { onEmpty_ = std::move(handler); }

    // --- what was presented ---
    const ScreenBuffer& Screen() const { return shown_; }
    std::string RowText(int y) const { return shown_.RowText(y); }
    std::string RowUtf8(int y) const { return shown_.RowUtf8(y); }
    const ScreenBuffer& Shown() const { return shown_; }
    std::vector<uint8_t> RowAttributes(int y) const { return shown_.RowAttributes(y); }
    CursorState Cursor() const { return shown_.cursor; }
    int PresentCount() const { return presents_; }
    const FrameStats& LastFrame() const { return renderer_.LastFrame(); }

    // --- settings and observations ---
    void SetSize(Point size);
    void SetColourCount(int colours) { colourCount_ = colours; }
    // Live modifiers the terminal reports (std::nullopt: it cannot tell).
    void SetLiveModifiers(std::optional<uint16_t> bits, int pollIntervalMs = 0) {
        live_ = bits;
        pollInterval_ = pollIntervalMs;
    }
    bool Suspended() const { return suspended_; }
    bool Closed() const { return closed_; }
    bool LeftScreen() const { return leftScreen_; }
    int SuspendCount() const { return suspends_; }
    int ResumeCount() const { return resumes_; }
    int InvalidateCount() const { return invalidations_; }
    int LastReadTimeoutMs() const { return lastTimeout_; }

  private:
    struct Item {
        InputEvent event;
        bool idle = false;
        Point newSize;
    };

    Point size_;
    int colourCount_ = 16;
    std::deque<Item> queue_;
    std::function<void()> onEmpty_;
    ScreenBuffer shown_;
    ScreenRenderer renderer_;
    std::string sink_;
    uint64_t bytes_ = 0;
    int presents_ = 0;
    std::optional<uint16_t> live_;
    int pollInterval_ = 0;
    bool suspended_ = false;
    bool closed_ = false;
    bool leftScreen_ = false;
    int suspends_ = 0;
    int resumes_ = 0;
    int invalidations_ = 0;
    int lastTimeout_ = 0;
};

}  // namespace atrel
