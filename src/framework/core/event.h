#pragma once
// Events as the views see them. `what` is a bit set so that views can filter by mask; a
// handled event is cleared to Nothing (View::Consume) and records who took it in `info`.

#include <cstdint>
#include <string>

#include "framework/core/geometry.h"

namespace atrel {

namespace evt {
inline constexpr uint16_t Nothing = 0x0000;
inline constexpr uint16_t MouseDown = 0x0001;
inline constexpr uint16_t MouseUp = 0x0002;
inline constexpr uint16_t MouseMove = 0x0004;
inline constexpr uint16_t MouseAuto = 0x0008;  // repeats while a button is held
inline constexpr uint16_t MouseWheel = 0x0010;
inline constexpr uint16_t KeyDown = 0x0020;
// A bracketed paste, or typed text that has no key code: the whole text in one event
// (Event::PasteText, Event::Text). Only views that ask for it in their eventMask see it; the
// others never turn it into keys.
inline constexpr uint16_t Paste = 0x0040;
inline constexpr uint16_t Command = 0x0100;
inline constexpr uint16_t Broadcast = 0x0200;

inline constexpr uint16_t Mouse = MouseDown | MouseUp | MouseMove | MouseAuto | MouseWheel;
inline constexpr uint16_t Keyboard = KeyDown;
inline constexpr uint16_t Message = Command | Broadcast;
// Events routed to the view under the mouse rather than along the focus chain.
inline constexpr uint16_t Positional = Mouse;
// Events routed along the focus chain (pre-process, focused, post-process views).
inline constexpr uint16_t Focused = Keyboard | Paste | Command;
}  // namespace evt

// Mouse buttons as the views see them (after reverse-buttons has been applied).
namespace mb {
inline constexpr uint8_t Left = 1;
inline constexpr uint8_t Right = 2;
inline constexpr uint8_t Middle = 4;
}  // namespace mb

// Lines one notch of the mouse wheel scrolls, in every view that scrolls.
inline constexpr int WheelLines = 3;

struct MouseData {
    Point where;          // global (screen) position
    uint8_t buttons = 0;  // buttons held (for MouseUp: the button released)
    bool doubleClick = false;
    int wheel = 0;  // MouseWheel: notches, negative up, positive down (each WheelLines)
};

// The text of an evt::Paste event: the UTF-8 the terminal sent, and the bytes the program
// holds for it (code page 437, each line break CR LF), made by the application's text
// converter. `typed` tells text typed (an input method, a keyboard of another script) from
// a bracketed paste.
struct TextInput {
    std::string bytes;
    std::string utf8;
    bool typed = false;
};

struct Event {
    uint16_t what = evt::Nothing;
    uint16_t keyCode = 0;     // KeyDown: scan code high, character low
    uint16_t shiftState = 0;  // shift-state word when the event was read
    MouseData mouse;
    uint16_t command = 0;  // Command and Broadcast
    void* info = nullptr;  // Command and Broadcast payload; after Consume: the taker
    long infoLong = 0;     // numeric payload (window number of cmSelectWindowNumber...)

    void Clear() { what = evt::Nothing; }
    // Paste: code page 437 bytes, each line break CR LF, and the rest of the text (Text).
    // Owned by whoever made the event; it lives until the next paste is read.
    const std::string& PasteText() const { return Text().bytes; }
    const TextInput& Text() const { return *static_cast<const TextInput*>(info); }
    static Event MakeCommand(uint16_t command, void* info = nullptr) {
        Event e;
        e.what = evt::Command;
        e.command = command;
        e.info = info;
        return e;
    }
    static Event MakeBroadcast(uint16_t command, void* info = nullptr) {
        Event e;
        e.what = evt::Broadcast;
        e.command = command;
        e.info = info;
        return e;
    }
    static Event MakeKey(uint16_t code) {
        Event e;
        e.what = evt::KeyDown;
        e.keyCode = code;
        return e;
    }
};

}  // namespace atrel
