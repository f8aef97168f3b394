#pragma once
// The terminal as the application sees it: a screen to present, input to read, a size, and a
// way to hand the terminal to a child process and take it back. The real terminal driver and
// the headless driver used by tests both implement this interface.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/core/geometry.h"
#include "framework/core/screen_buffer.h"
#include "platform/child_process.h"

namespace atrel {

// One decoded input item, before the framework turns it into events. Mouse items carry the
// raw button state; double clicks and repeats are synthesised above the driver.
struct InputEvent {
    enum class Kind {
        Key,          // keyCode, modifiers
        MouseButton,  // a press or release: buttons = all buttons held after it
        MouseMove,    // buttons = buttons held
        MouseWheel,   // wheel = -1 up, +1 down
        Resize,       // the terminal changed size; read Size()
        Checkpoint,   // headless only: run `checkpoint` with the screen drawn
        Signal,       // SIGTERM, SIGHUP or SIGINT arrived: `signal` holds it
        Paste,        // a whole bracketed paste: `text`, UTF-8 as the terminal sent it
        Text,         // typed characters that have no key code: `text`, UTF-8
    };
    Kind kind = Kind::Key;
    uint16_t keyCode = 0;
    uint16_t modifiers = 0;  // shift-word bits 0-3 known with this key or mouse report
    Point where;
    uint8_t buttons = 0;  // 1 left, 2 right, 4 middle (as the terminal reports them)
    int wheel = 0;
    int signal = 0;
    std::string text;
    std::function<void()> checkpoint;
};

class Driver {
  public:
    virtual ~Driver() = default;

    virtual Point Size() const = 0;
    // Colours the terminal offers (2, 8, 16, 256...).
    virtual int ColourCount() const = 0;

    // Sends the cells (and cursor) that differ from what the terminal shows, in one write.
    virtual void Present(const ScreenBuffer& screen) = 0;
    // Forget what the terminal shows; the next Present sends every cell.
    virtual void Invalidate() = 0;

    // Waits up to `timeoutMs` (-1: without limit) for input; false when none arrived. It also
    // answers false early when the live modifiers changed (a kitty modifier key), so the
    // caller's idle reads LiveModifiers. The headless driver never waits: with nothing
    // scripted it fails the test.
    virtual bool Read(int timeoutMs, InputEvent& out) = 0;

    // Modifier bits (shift word bits 0-3) held right now when the terminal can tell (Linux
    // console query, kitty key events); false when it cannot.
    virtual bool LiveModifiers(uint16_t& bits) = 0;
    // How often LiveModifiers should be polled, in ms (0: it needs no polling).
    virtual int ModifierPollInterval() const { return 0; }

    // Hands the terminal to a child: input modes off, colours reset, cursor shown, cooked
    // mode with keyboard signals held off (the child's run turns them on once its group is
    // in front, see HandedTerminal). With `leaveScreen` the alternate screen is left and the
    // screen cleared too.
    virtual void Suspend(bool leaveScreen) = 0;
    // Takes the terminal back: what the child left switched on reset, every mode on again,
    // size re-read, input typed meanwhile discarded, everything redrawn at the next Present.
    virtual void Resume() = 0;

    // Gives the terminal back for good (the program ends, or a termination signal came):
    // like Suspend, but the shell's own screen comes back as it was, not cleared.
    virtual void Close() { Suspend(true); }

    // Asks the terminal for `rows` rows; true when it resized within `waitMs`. Size() then
    // gives the new size; no Resize item follows for it.
    virtual bool RequestRows(int rows, int waitMs) = 0;

    // Bytes written to the terminal so far (for measurements).
    virtual uint64_t BytesWritten() const = 0;

    // The terminal as a child process is given it (platform's RunChildProcess), while
    // suspended; no descriptor when there is no real terminal.
    virtual ChildTerminal HandedTerminal() const { return {}; }
};

}  // namespace atrel
