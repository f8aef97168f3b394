#pragma once
// The small arrow beside an input line that opens the line's history list. A click on it,
// or Down while the line has the focus, opens the pop-up (HistoryWindow) over the line;
// the entry chosen there replaces the line's text. When the dialog ends with anything but
// Cancel it broadcasts cmd::RecordHistory, and the button then records the line's text
// (when not empty) into its list of the shared store.
//
// Drawn as three cells: a half block on each side in the history sides colour and a down
// arrow between them in the history arrow colour.

#include <cstdint>
#include <string_view>

#include "framework/views/view.h"

namespace atrel {

class InputLine;

class HistoryButton : public View {
  public:
    // `link` is a sibling in the same dialog; it must outlive the button.
    HistoryButton(const Rect& bounds, InputLine* link, uint8_t list);

    InputLine* Link() const { return link_; }
    uint8_t List() const { return list_; }

    // Focuses the line and runs the pop-up over it in the owner; true when an entry was
    // chosen and put into the line.
    bool OpenList();
    // Where the pop-up goes, in the owner's coordinates: around the line and seven rows
    // below it, kept inside the owner's rows 1 to height-2.
    Rect PopupBounds() const;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;

    static constexpr uint8_t SideLeftGlyph = 0xDE;   // ▐
    static constexpr uint8_t ArrowGlyph = 0x19;      // ↓
    static constexpr uint8_t SideRightGlyph = 0xDD;  // ▌

  private:
    InputLine* link_;
    uint8_t list_;
};

}  // namespace atrel
