#pragma once
// The application: the root group that owns the desktop, menu bar and status line, reads
// events (pending slot first, then the terminal), runs idle work, executes modal views at
// any depth, and paints the screen before it waits. There is one application at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "framework/core/command_set.h"
#include "framework/core/screen_buffer.h"
#include "framework/terminal/driver.h"
#include "framework/views/group.h"

namespace atrel {

class Desktop;
class MenuBar;
class StatusLine;
class InputSynthesizer;

// The screen mode word: low byte 3 colour, 2 black and white, 7 monochrome; 0x100 while the
// screen has more than 25 rows.
namespace mode {
inline constexpr uint16_t Colour = 0x0003;
inline constexpr uint16_t BlackWhite = 0x0002;
inline constexpr uint16_t Mono = 0x0007;
inline constexpr uint16_t Font8x8 = 0x0100;
}  // namespace mode

class Application : public Group {
public:
    // The driver must outlive the application. The constructor sizes the screen from the
    // driver (at least 80x25), then builds desktop, status line and menu bar through the
    // virtual builders; derived classes call Initialise() from their constructor.
    explicit Application(Driver& driver);
    ~Application() override;

    // Builds desktop, status line and menu bar through the Build* hooks. Called by the most
    // derived constructor (virtual calls do not reach it from this constructor).
    void Initialise();

    static Application* Current();

    // --- the event loop ---
    // Delivers the next event: the pending slot, then input; paints before waiting; runs
    // OnIdle when a wait ends without input. The status line turns its keys and clicks into
    // commands here. Every modal loop reads through this.
    virtual void NextEvent(Event& e);
    // Puts an event into the pending-event slot (one slot; a second post replaces the first).
    virtual void PostEvent(const Event& e);
    virtual void OnIdle();
    // Runs the application until cmd::Quit is accepted.
    void Run();

    // Runs `view` modally over `over` (the desktop when nullptr): inserts, executes, detaches.
    uint16_t RunModalView(View* view, Group* over = nullptr);
    // Insertion check: returns the view, or destroys it and returns nullptr (out of memory:
    // after OutOfMemory(); not valid for cmd::Valid: silently).
    View* ValidView(View* view);
    virtual void OutOfMemory();

    // --- building (called once by Initialise) ---
    virtual Desktop* BuildDesktop(const Rect& extent);
    virtual MenuBar* BuildMenuBar(const Rect& extent);
    virtual StatusLine* BuildStatusLine(const Rect& extent);

    Desktop* DesktopView() const { return desktop_; }
    MenuBar* MenuBarView() const { return menuBar_; }
    StatusLine* StatusLineView() const { return statusLine_; }

    // --- palettes and screen mode ---
    // The application palette for the current mode (attributes, entry 1 first).
    virtual std::string_view ApplicationPalette() const;
    uint16_t ScreenMode() const { return screenMode_; }
    // Changes mode bits (colour variant; rows via the driver): false when the terminal would
    // not resize. Everything is laid out again and redrawn.
    bool SetScreenMode(uint16_t mode);

    // --- screen ---
    ScreenBuffer& Screen() { return screen_; }
    Driver& TerminalDriver() { return driver_; }
    // Paints the whole tree now and presents it (normally done before each wait).
    void Redraw();
    void MarkDirty() { dirty_ = true; }
    // Hands the terminal to a child process and takes it back.
    void SuspendForChild(bool leaveScreen);
    void ResumeAfterChild();

    // Mouse settings (reverse buttons swaps left and right; double-click delay in ticks of
    // 55 ms).
    bool reverseButtons = false;
    int doubleClickTicks = 8;

    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override { return {}; }
    uint16_t CurrentHelpContext() const override;

protected:
    // Lays the application out for a new screen size (resize, mode change).
    virtual void ApplyScreenSize(Point size);

private:
    Driver& driver_;
    ScreenBuffer screen_;
    std::unique_ptr<InputSynthesizer> input_;
    std::optional<Event> pending_;
    Desktop* desktop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    uint16_t screenMode_ = mode::Colour;
    bool dirty_ = true;
};

}  // namespace atrel
