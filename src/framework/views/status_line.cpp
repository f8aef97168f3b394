// The status line: picks its definition from the application's current help context,
// draws the visible items and the hint, and turns keys and clicks of the active definition
// into commands. A command is only ever given for an item whose command is enabled at the
// moment of the key or the release.

#include "framework/views/status_line.h"

#include <algorithm>
#include <utility>

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/palette.h"
#include "framework/views/application.h"

namespace atrel {

namespace {
// Indices count from 1, as View::Attribute reads entry i - 1 of the map that PaletteMap returns.
constexpr uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelectedDisabled = 5,
                  kShortcutSelected = 6;
constexpr uint8_t kHintBar = 179;
}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDefinition> definitions)
    : View(bounds), definitions_(std::move(definitions)) {
    // Top and bottom both follow the owner's height, so the line stays one row high at the bottom
    // while its right edge follows the width: when an owner of 80 by 25 grows to 100 by 30, row 24
    // becomes row 29 and the width goes from 80 to 100.
    growMode = grow::LoY | grow::HiX | grow::HiY;
    eventMask = evt::MouseDown | evt::Keyboard | evt::Broadcast;
}

std::string StatusLine::Hint(uint16_t) {
    return {};
}

bool StatusLine::Pick() {
    Application* app = Application::Current();
    uint16_t context = app != nullptr ? app->CurrentHelpContext() : 0;
    const StatusDefinition* found = nullptr;
    // The first match wins and both ends of a range are inclusive, so a narrow range must stand
    // before a wider one that also holds its contexts.
    for (const StatusDefinition& d : definitions_) {
        if (context >= d.minContext && context <= d.maxContext) {
            found = &d;
            break;
        }
    }
    // The context counts even when the definition stays the same, because the hint depends on it.
    bool changed = context != context_ || found != active_;
    context_ = context;
    // Points into definitions_, so changing that vector later would need a new Pick before active_
    // is used again.
    active_ = found;
    return changed;
}

void StatusLine::Update() {
    if (Pick()) Invalidate();
}

uint16_t StatusLine::LiveCommand(const StatusItem& item) {
    if (item.command == 0 || !IsCommandEnabled(item.command)) return 0;
    return item.command;
}

// Must walk the items exactly as Paint lays them out, or clicks would hit the wrong one. With a
// first item 7 columns wide, columns 1 to 7 give its index, the blank at 8 gives -1 and the next
// item starts at 9.
int StatusLine::ItemAt(int x) const {
    if (active_ == nullptr) return -1;
    int left = 1;
    for (size_t i = 0; i < active_->items.size(); ++i) {
        const StatusItem& item = active_->items[i];
        if (item.text.empty()) continue;
        int right = left + TildeWidth(item.text);
        if (right > Size().x) return -1;  // not drawn: it does not fit whole
        if (x >= left && x < right) return static_cast<int>(i);
        left = right + 1;
    }
    return -1;
}

// Sums every item with a text without comparing against the row's width, so the result can lie
// beyond the row.
int StatusLine::ItemsEnd() const {
    int x = 1;
    if (active_ == nullptr) return x;
    for (const StatusItem& item : active_->items)
        if (!item.text.empty()) x += TildeWidth(item.text) + 1;
    return x;
}

void StatusLine::SetHintEnd(int column) {
    if (column == hintEnd_) return;
    hintEnd_ = column;
    Invalidate();
}

void StatusLine::SetNotice(std::string text) {
    if (text == notice_) return;
    notice_ = std::move(text);
    Invalidate();
}

void StatusLine::Translate(Event& e) {
    // A notice is read by then: the next key or click brings the items back (and acts).
    if (!notice_.empty() && (e.what == evt::KeyDown || e.what == evt::MouseDown))
        SetNotice({});
    // While TrackClick reads events, the application's reader calls back into here for each new
    // press or key; the flag keeps that from starting a second tracking loop or converting a key.
    if (!Visible() || tracking_) return;
    if (e.what == evt::KeyDown) {
        if (e.keyCode == 0) return;
        Pick();
        if (active_ == nullptr) return;
        for (const StatusItem& item : active_->items) {
            if (item.keyCode != e.keyCode) continue;
            // A disabled item does not end the search, so a later item with the same key can still
            // give its command. If none does, the key is left unchanged.
            if (uint16_t command = LiveCommand(item)) {
                e.what = evt::Command;
                e.command = command;
                e.info = nullptr;
                return;
            }
        }
        return;
    }
    if (e.what == evt::MouseDown && ContainsGlobal(e.mouse.where)) {
        Pick();
        TrackClick(e);
    }
}

void StatusLine::TrackClick(Event& e) {
    Point where = e.mouse.where;
    // ItemAt looks only at the column, so the containment test is what rejects a pointer on
    // another row.
    auto itemUnder = [this](Point global) {
        return ContainsGlobal(global) ? ItemAt(ToLocal(global).x) : -1;
    };
    Application* app = Application::Current();
    if (app != nullptr) {
        tracking_ = true;
        pressed_ = itemUnder(where);
        Invalidate();
        try {
            for (;;) {
                Event m;
                app->NextEvent(m);
                if (m.what == evt::MouseUp) {
                    where = m.mouse.where;
                    break;
                }
                if (m.what == evt::MouseMove || m.what == evt::MouseAuto) {
                    int under = itemUnder(m.mouse.where);
                    if (under != pressed_) {
                        pressed_ = under;
                        Invalidate();
                    }
                }
            }
        } catch (...) {
            // The flag must be cleared before the exception leaves, or Translate would ignore
            // every later key and click.
            tracking_ = false;
            pressed_ = -1;
            throw;
        }
        tracking_ = false;
        pressed_ = -1;
        Invalidate();
    }
    // Asked again at the release point, so pressing one item and releasing over another gives the
    // second one's command, and the index fits active_ even if Pick ran during tracking.
    int index = itemUnder(where);
    uint16_t command = 0;
    if (index >= 0 && active_ != nullptr)
        command = LiveCommand(active_->items[static_cast<size_t>(index)]);
    if (command != 0) {
        e.what = evt::Command;
        e.command = command;
        e.info = nullptr;
    } else {
        e.what = evt::Nothing;
        e.info = this;
    }
}

void StatusLine::Paint(Canvas& canvas) {
    Pick();
    int width = Size().x;
    uint8_t normal = Attribute(kNormal);
    canvas.Fill(Extent(), ' ', normal);
    const int end = hintEnd_ > 0 ? std::min(hintEnd_, width) : width;
    if (!notice_.empty()) {
        // Leaves one blank column at each side. With end at 20 the room is 18, so a notice of 30
        // characters is shown as three dots and its last 15.
        const int room = end - 2;
        if (room <= 0) return;
        std::string shown = notice_;
        if (shown.size() > static_cast<size_t>(room)) {
            shown = room > 3 ? "..." + shown.substr(shown.size() - static_cast<size_t>(room - 3))
                             : shown.substr(shown.size() - static_cast<size_t>(room));
        }
        canvas.Text(1, 0, shown, normal);
        return;
    }
    int x = 1;
    if (active_ != nullptr) {
        for (size_t i = 0; i < active_->items.size(); ++i) {
            const StatusItem& item = active_->items[i];
            if (item.text.empty()) continue;
            // An item is shown whole or not at all: half a label would name no action.
            if (x + TildeWidth(item.text) > width) {
                // Since end is never greater than width, this also drops the bar and the hint.
                x = width;
                break;
            }
            bool pressed = static_cast<int>(i) == pressed_;
            bool disabled = item.command != 0 && !IsCommandEnabled(item.command);
            uint8_t attr, hot;
            if (disabled) {
                attr = hot = Attribute(pressed ? kSelectedDisabled : kDisabled);
            } else {
                attr = Attribute(pressed ? kSelected : kNormal);
                hot = Attribute(pressed ? kShortcutSelected : kShortcut);
            }
            x += canvas.TildeText(x, 0, item.text, attr, hot) + 1;
        }
    }
    if (x >= end) return;
    std::string hint = Hint(context_);
    if (hint.empty()) return;
    canvas.Put(x, 0, kHintBar, normal);
    // With x at 20 and end at 40 the bar stands at 20 and the hint gets at most 18 characters,
    // columns 22 to 39.
    if (x + 2 < end)
        hint.resize(std::min(hint.size(), static_cast<size_t>(end - x - 2)));
    else
        hint.clear();
    canvas.Text(x + 2, 0, hint, normal);
}

void StatusLine::OnEvent(Event& e) {
    if (e.what == evt::MouseDown) {
        // Normally the application's event reader has translated the click already; one
        // routed here (a synthesised event) is handled the same way and posted.
        Event copy = e;
        Translate(copy);
        Consume(e);
        if (copy.what == evt::Command) PostEvent(copy);
        return;
    }
    // Enabling or disabling a command changes which items are greyed.
    if (e.what == evt::Broadcast && e.command == cmd::CommandSetChanged) Invalidate();
}

std::string_view StatusLine::PaletteMap() const {
    return palette::MenuMap();
}

}  // namespace atrel
