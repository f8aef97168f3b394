#pragma once
// The application: the root group that owns the desktop, menu bar and status line, reads
// events (pending slot first, then the terminal), runs idle work, executes modal views at
// any depth, and paints the screen before it waits. There is one application at a time.
//
// Reading an event (NextEvent), in this order:
//   1. the pending-event slot, else input from the driver through the input synthesiser
//      (double clicks, mouse repeat). Before every wait the screen is painted; a wait lasts
//      no longer than the next timer: NextTimerMs(), the synthesiser's deadline and the
//      driver's modifier poll interval. Terminal resizes are applied here (never delivered),
//      checkpoints of the headless driver run here with the screen drawn, termination
//      signals go to OnTerminationSignal.
//   2. a key or mouse event: buttons swapped when reverseButtons is set; the modifiers
//      decoded with it enter the shift word (inferred bits) and, when that changed the word,
//      OnModifiersChanged() runs; e.shiftState is the word then.
//   3. a key or mouse-down is offered to the status line's Translate.
//   Idle passes: when nothing waits after an event has been delivered, and whenever a wait
//   ends without input, the reader clears the inferred modifiers, polls the live ones, runs
//   OnIdle() and delivers an event of kind Nothing, so every loop comes round again. So the
//   modifiers of an event last exactly while it is handled, and what it changed (command
//   set, help context) shows before the next wait.

#include <cstdint>
#include <functional>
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
    // driver (see ScreenSizeFor) and detects the screen mode; the most derived constructor then
    // calls Initialise(), which builds desktop, status line and menu bar through the virtual
    // builders.
    explicit Application(Driver& driver);
    ~Application() override;

    // Builds desktop, status line and menu bar through the Build* hooks (each given the
    // application's extent; the desktop gets the rows between the bar and the line) and
    // gives them the grow modes that keep them at the top, bottom and between on a resize.
    // Called by the most derived constructor (virtual calls do not reach it from this one).
    void Initialise();

    static Application* Current();

    // --- the event loop ---
    // Delivers the next event: the pending slot, then input; paints before waiting; runs
    // OnIdle when a wait ends without input. The status line turns its keys and clicks into
    // commands here. Every modal loop reads through this.
    virtual void NextEvent(Event& e);
    // Puts an event into the pending-event slot (one slot; a second post replaces the first).
    virtual void PostEvent(const Event& e);
    // Idle work: the status line re-reads the help context; the cmd::CommandSetChanged
    // broadcast goes out when the enabled set changed since the last one.
    virtual void OnIdle();
    // Milliseconds until the program's own next timer (the clock's next second), -1: none.
    virtual int NextTimerMs();
    // An event brought new modifier bits into the shift word (before the status line sees
    // the event). The default lets the status line pick its definition again; a program
    // that derives a help context from the modifiers sets it first, then calls this.
    virtual void OnModifiersChanged();
    // SIGTERM, SIGHUP or SIGINT arrived: restores the terminal and ends the process with
    // 128 + signal.
    virtual void OnTerminationSignal(int signal);
    // Runs the application until cmd::Quit is accepted.
    void Run();

    // Runs `view` modally over `over` (the desktop when nullptr) in that owner's
    // coordinates: inserts, executes, detaches (see Group::RunModal); the view is not
    // validated or destroyed here. Returns the command that ended it.
    uint16_t RunModalView(View* view, Group* over = nullptr);
    // Insertion check: returns the view, or destroys it and returns nullptr (safety reserve
    // used up: destroyed, then OutOfMemory(); not valid for cmd::Valid: destroyed silently).
    View* ValidView(View* view);
    // The out-of-memory response. The framework has no words of its own for it: a program
    // overrides this with its message box.
    virtual void OutOfMemory();

    // --- building (called once by Initialise) ---
    virtual Desktop* BuildDesktop(const Rect& extent);
    // The part of the desktop Tile and Cascade arrange the windows in: all of it, unless the
    // program keeps a part for windows of its own.
    virtual Rect ArrangeArea() const;
    virtual MenuBar* BuildMenuBar(const Rect& extent);
    virtual StatusLine* BuildStatusLine(const Rect& extent);

    Desktop* DesktopView() const { return desktop_; }
    MenuBar* MenuBarView() const { return menuBar_; }
    StatusLine* StatusLineView() const { return statusLine_; }

    // --- palettes and screen mode ---
    // The application palette for the current mode (attributes, entry 1 first).
    virtual std::string_view ApplicationPalette() const;
    uint16_t ScreenMode() const { return screenMode_; }
    // Changes mode bits (colour variant; rows via the driver): mode::Font8x8 asks the
    // terminal for `tallRows` rows, otherwise for 25. False, with nothing changed, when the
    // terminal would not resize. Everything is laid out again and redrawn.
    bool SetScreenMode(uint16_t mode, int tallRows = 50);
    // The mode word the terminal and settings give: 7 for the adapter settings mono,
    // hercules and egamono; else 2 when NO_COLOR is set and not empty or the terminal has
    // fewer than 8 colours; else 3; plus 0x100 when the screen has more than 25 rows.
    static uint16_t DetectScreenMode(const Driver& driver);
    // The screen for a terminal size: the terminal's own, at least MinimumSize. A terminal
    // below that shows TooSmallNotice on its first row instead of the application (which
    // keeps running, laid out at MinimumSize).
    static Point ScreenSizeFor(Point terminal);
    static constexpr Point MinimumSize{40, 12};
    static constexpr std::string_view TooSmallNotice = "Atrel needs 40x12 or more";
    bool TerminalTooSmall() const;

    // --- screen ---
    ScreenBuffer& Screen() { return screen_; }
    Driver& ScreenDriver() { return driver_; }
    // Paints the whole tree now and presents it (normally done before each wait).
    void Redraw();
    // The innermost view of the focus chain.
    View* FocusedView() const;
    // The screen position of the text cursor: the focused view's cursor point made global,
    // shown or not.
    Point TextCursorPosition() const;
    void MarkDirty() { dirty_ = true; }
    // Hands the terminal to a child process and takes it back.
    void SuspendForChild(bool leaveScreen);
    void ResumeAfterChild();

    // Mouse settings (reverse buttons swaps left and right; double-click delay in ticks of
    // 55 ms).
    bool reverseButtons = false;
    int doubleClickTicks = 8;

    // How pasted and typed text (UTF-8) becomes the bytes the views hold; PastedText's code
    // page 437 conversion until the program sets its own.
    void SetTextConverter(std::function<std::string(std::string_view)> convert);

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
    void ReadInput(Event& e);
    void RunIdlePass();
    void PrepareInputEvent(Event& e);
    int WaitTimeoutMs();
    void PollLiveModifiers();
    void PlaceTerminalCursor();

    uint16_t screenMode_ = mode::Colour;
    bool dirty_ = true;
    uint16_t liveModifiers_ = 0;
    bool idleDone_ = false;  // an idle pass ran since the last event was delivered
};

}  // namespace atrel
