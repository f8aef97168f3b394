#pragma once
// The text of a help topic inside the help window: it scrolls with the cursor keys, the two
// scroll bars and the mouse wheel, and lets the user pick one of the topic's
// cross-references with Tab and Shift+Tab or a click. Following the selected reference is
// the window's business (Enter), except for a double click on a reference, which the view
// reports through `follow`.
//
// Keys: Up, Down, PgUp, PgDn, Home and Ctrl+PgUp (top), End and Ctrl+PgDn (bottom), Left and
// Right (sideways), Tab and Shift+Tab (next and previous reference, wrapping round).
// Palette: 1 normal text, 2 cross-reference, 3 selected cross-reference, mapped onto entries
// 6, 7 and 8 of the window's palette.

#include <cstdint>
#include <functional>
#include <optional>

#include "framework/help/help_layout.h"
#include "framework/help/help_topic.h"
#include "framework/views/view.h"

namespace atrel {

class ScrollBar;

class HelpView : public View {
  public:
    // Either bar may be nullptr.
    HelpView(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical);

    // Shows a topic from its start with its first reference selected when that one is on
    // the first page; `selected` (an index into the references, -1 none) and `scroll`
    // (column, line) restore a place instead.
    void SetTopic(HelpTopic topic);
    void SetTopic(HelpTopic topic, int selected, Point scroll);

    const HelpTopic& Topic() const { return topic_; }
    const HelpLayout& Layout() const { return layout_; }
    int Selected() const { return selected_; }
    Point Scroll() const { return scroll_; }
    // The topic the selected reference leads to.
    std::optional<uint16_t> SelectedTarget() const;
    // Selects the next (or previous) reference and scrolls it into view.
    void SelectNextRef(bool forwards);
    void SelectRef(int index);
    void ScrollTo(int column, int line);

    // A double click on a reference: called with its target topic.
    std::function<void(uint16_t)> follow;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetBounds(const Rect& bounds) override;
    std::string_view PaletteMap() const override { return "\x06\x07\x08"; }

  private:
    // The reference covering a text offset, or -1.
    int RefAt(size_t offset) const;
    // The reference shown at a local point, or -1.
    int RefAtPoint(Point local) const;
    void Relayout();
    void Place(int selected, Point scroll);
    void UpdateBars();
    void ShowSelected();
    bool HandleKey(uint16_t keyCode);
    int MaxLine() const;
    int MaxColumn() const;

    ScrollBar* horizontal_;
    ScrollBar* vertical_;
    HelpTopic topic_;
    HelpLayout layout_;
    int selected_ = -1;
    Point scroll_;
};

}  // namespace atrel
