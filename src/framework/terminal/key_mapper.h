#pragma once
// Second stage of input decoding: tokens to input items. Key sequences of every terminal
// family become 16-bit PC key codes with the modifiers decoded with them (shift-word bits);
// mouse reports become raw button states; a bracketed paste becomes one item; query replies are
// recorded, never turned into keys; kitty modifier-key events keep a live modifier state. Pure and
// table-driven.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/geometry.h"
#include "framework/terminal/driver.h"
#include "framework/terminal/key_tokenizer.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

class KeyMapper {
  public:
    struct Options {
        bool underTmux = false;     // 0x0A is the keypad Enter (tmux turns SS3 M into it)
        bool linuxConsole = false;  // sampled modifiers complete the console's plain keys
    };

    void SetOptions(Options o) { options_ = o; }
    // Mouse positions are clamped to this size.
    void SetScreenSize(Point size) { size_ = size; }
    // Console only: the modifiers held when the bytes being mapped arrived.
    void SetSampledModifiers(uint16_t bits) { sampled_ = bits; }
    // While queries are outstanding CSI row ; column R is a cursor report, not Shift+F3.
    void SetRepliesExpected(bool on) { repliesExpected_ = on; }

    void Map(const Token& token, std::vector<InputEvent>& out);

    const TerminalReplies& Replies() const { return replies_; }
    // Modifiers held according to kitty modifier-key events (shift-word bits 0-3).
    uint16_t KittyModifiers() const;
    // True once after the kitty modifier state changed.
    bool TakeModifierChange();
    // Forgets held buttons, modifier keys and paste state.
    void Reset();

  private:
    void MapControl(char32_t byte, std::vector<InputEvent>& out);
    void MapAltKey(char32_t cp, std::vector<InputEvent>& out);
    void MapCsi(const Token& t, std::vector<InputEvent>& out);
    void MapSs3(const Token& t, std::vector<InputEvent>& out);
    void MapReply(const Token& t);
    void MapCodePointKey(int key, int shifted, int mods, int event, const std::vector<int>& text,
                         std::vector<InputEvent>& out);
    void MapMouse(int cb, int x, int y, bool release, bool legacy, std::vector<InputEvent>& out);
    void KittyModifierKey(int key, int event);
    void Reconcile(uint16_t heldBits);
    void FocusOut(std::vector<InputEvent>& out);

    Options options_;
    Point size_{80, 25};
    uint16_t sampled_ = 0;
    TerminalReplies replies_;
    uint8_t sides_ = 0;  // kitty modifier keys held, one bit per key (see key_mapper.cpp)
    bool modifierChanged_ = false;
    uint8_t held_ = 0;  // mouse buttons held (1 left, 2 right, 4 middle)
    Point lastMouse_;
    bool pasting_ = false;
    std::string paste_;  // the paste's UTF-8 so far, converted and delivered at its end marker
    bool repliesExpected_ = false;
};

}  // namespace atrel
