#pragma once
// The status line: definitions by help-context range, each a list of items (tilde text, key,
// command). The first definition whose range holds the current help context is shown; an
// item's key becomes its command while the definition is active, a click on a visible item
// likewise; items whose command is disabled are greyed and do nothing. After the visible
// items comes a vertical bar and the hint for the context, cut at the end of the line.
//
// Layout, one row: the visible items (those with a text) start at column 1, each one's text
// followed by one blank, as many as fit whole (a narrow terminal drops the rest, whose keys
// still work); when the hint is not empty, character 179 and a blank follow, then
// the hint, cut at the end of the row (or before the column SetHintEnd gives, which leaves
// room for a display at the right end). So a line reads " ~F1~ Help ~F2~ Save │ hint".
// Colours (own palette, mapped to application entries 2-7 like the menus): 1 normal,
// 2 disabled, 3 highlighted part, 4-6 the same while the mouse is pressed over the item.
//
// The current help context is Application::Current()->CurrentHelpContext() (an open menu's
// highlighted entry while a menu runs). The definition is picked again from it whenever the
// line converts a key or a click and whenever it paints; Update() picks it at idle and asks
// for a repaint when the context changed. Items with command 0 never convert and are never
// greyed.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/views/view.h"

namespace atrel {

struct StatusItem {
    std::string text;  // empty: an invisible item that only gives its key
    uint16_t keyCode = 0;
    uint16_t command = 0;
};

struct StatusDefinition {
    uint16_t minContext = 0;
    uint16_t maxContext = 0xFFFF;
    std::vector<StatusItem> items;
};

class StatusLine : public View {
  public:
    StatusLine(const Rect& bounds, std::vector<StatusDefinition> definitions);

    // The hint for a help context; empty by default.
    virtual std::string Hint(uint16_t helpContext);
    // Re-reads the current help context and picks the definition (called at idle).
    void Update();
    // Turns a key of the active definition, or a click on a visible item, into its command
    // (in place). Called by the application's event reader for every key and mouse-down.
    // A mouse-down on the line is tracked until the button is released (events read
    // meanwhile are dropped); released over an enabled visible item it becomes that item's
    // command, otherwise it is cleared. Any button counts.
    void Translate(Event& e);
    const StatusDefinition* ActiveDefinition() const { return active_; }
    // The help context the line last picked its definition for.
    uint16_t Context() const { return context_; }
    // The index (in the active definition) of the visible item drawn at local column `x`,
    // or -1.
    int ItemAt(int x) const;
    // The local column after the active definition's visible items and the blank after
    // the last one: where the bar before the hint goes.
    int ItemsEnd() const;
    // The hint stops before local column `column`; 0 lets it run to the end of the row.
    void SetHintEnd(int column);
    // A notice shown across the row in place of the items and the hint (its keys still
    // work) until the next key or click; empty takes it away. Too long a notice keeps its
    // end, where a file's name is.
    void SetNotice(std::string text);
    const std::string& Notice() const { return notice_; }

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;

  private:
    // Reads the current help context and picks the first definition holding it; true when
    // the context or the definition changed.
    bool Pick();
    // The command an item gives now: its command when not 0 and enabled, else 0.
    static uint16_t LiveCommand(const StatusItem& item);
    void TrackClick(Event& e);

    std::vector<StatusDefinition> definitions_;
    const StatusDefinition* active_ = nullptr;
    uint16_t context_ = 0;
    int hintEnd_ = 0;
    std::string notice_;
    int pressed_ = -1;  // the item under a held button while a click is tracked
    bool tracking_ = false;
};

}  // namespace atrel
