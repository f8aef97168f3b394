#pragma once
// The status line: definitions by help-context range, each a list of items (tilde text, key,
// command). The first definition whose range holds the current help context is shown; an
// item's key becomes its command while the definition is active, a click on a visible item
// likewise; items whose command is disabled are greyed and do nothing. After the visible
// items comes a vertical bar and the hint for the context, cut at the end of the line.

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
    // (in place). Called by the application's event reader.
    void Translate(Event& e);
    const StatusDefinition* ActiveDefinition() const { return active_; }

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;

private:
    std::vector<StatusDefinition> definitions_;
    const StatusDefinition* active_ = nullptr;
    uint16_t context_ = 0;
};

}  // namespace atrel
