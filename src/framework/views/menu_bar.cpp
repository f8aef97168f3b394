// The menu bar: draws the titles, pre-processes keys while closed (item keys become their
// commands when enabled, Alt+hot letter opens a title), activates on cmd::Menu and on a
// click, and charges its items against the general budget for as long as it lives.
// While a session runs, `session_` points at it and the bar only draws.

#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/core/palette.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/application.h"
#include "framework/views/menu.h"
#include "framework/views/menu_session.h"

namespace atrel {

namespace {
constexpr uint8_t kNormal = 1, kDisabled = 2, kShortcut = 3, kSelected = 4, kSelectedDisabled = 5,
                  kShortcutSelected = 6;

// Clears the bar's session pointer however Activate is left.
struct SessionScope {
    MenuSession*& slot;
    SessionScope(MenuSession*& s, MenuSession* session) : slot(s) { slot = session; }
    ~SessionScope() { slot = nullptr; }
};
}  // namespace

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) {
    options |= opt::PreProcess;
    growMode = grow::HiX;
    eventMask = evt::Mouse | evt::Keyboard | evt::Command | evt::Broadcast;
    size_t cost = CountMenuItems(menu_) * memory::MenuItemCost;
    if (memory::ChargeGeneral(cost)) charged_ = cost;
}

MenuBar::~MenuBar() {
    memory::RefundGeneral(charged_);
}

bool MenuBar::Compact() const {
    int x = 1;
    for (const MenuItem& item : menu_.items) x += TildeWidth(item.text) + 2;
    return x > Size().x;
}

int MenuBar::TitleTextX(int index) const {
    // Roomy: from column 1, a blank, the title, a blank for each. Compact: from column 0,
    // one blank between titles, shared by the highlights of both neighbours.
    const bool compact = Compact();
    int x = compact ? 0 : 2;
    for (int i = 0; i < index && i < static_cast<int>(menu_.items.size()); ++i)
        x += TildeWidth(menu_.items[static_cast<size_t>(i)].text) + (compact ? 1 : 2);
    return x;
}

Rect MenuBar::TitleRect(int index) const {
    int x = TitleTextX(index) - 1;
    int w = index >= 0 && index < static_cast<int>(menu_.items.size())
                ? TildeWidth(menu_.items[static_cast<size_t>(index)].text) + 2
                : 0;
    return Rect(x, 0, x + w, 1);
}

int MenuBar::TitlesEnd() const {
    if (menu_.items.empty()) return 0;
    return TitleRect(static_cast<int>(menu_.items.size()) - 1).b.x;
}

int MenuBar::TitleAt(int x) const {
    if (x < 0 || x >= Size().x || x < TitleTextX(0) - 1) return -1;
    for (size_t i = 0; i < menu_.items.size(); ++i) {
        // The blank after a title belongs to it; in the compact layout that is also the
        // blank before the next one.
        int right = TitleTextX(static_cast<int>(i)) + TildeWidth(menu_.items[i].text) + 1;
        if (x < right)
            return menu_.items[i].kind == MenuItem::Kind::Separator ? -1 : static_cast<int>(i);
    }
    return -1;
}

void MenuBar::SetHighlight(int index, bool active) {
    if (index == highlighted_ && active == active_) return;
    highlighted_ = index;
    active_ = active;
    Invalidate();
}

void MenuBar::Paint(Canvas& canvas) {
    canvas.Fill(Extent(), ' ', Attribute(kNormal));
    auto paintTitle = [&](size_t i) {
        const MenuItem& item = menu_.items[i];
        bool highlighted = active_ && static_cast<int>(i) == highlighted_;
        bool disabled = item.kind == MenuItem::Kind::Command &&
                        (item.command == 0 || !IsCommandEnabled(item.command));
        uint8_t attr, hot;
        if (disabled) {
            attr = hot = Attribute(highlighted ? kSelectedDisabled : kDisabled);
        } else {
            attr = Attribute(highlighted ? kSelected : kNormal);
            hot = Attribute(highlighted ? kShortcutSelected : kShortcut);
        }
        Rect r = TitleRect(static_cast<int>(i));
        canvas.Put(r.a.x, 0, ' ', attr);
        int w = canvas.TildeText(r.a.x + 1, 0, item.text, attr, hot);
        canvas.Put(r.a.x + 1 + w, 0, ' ', attr);
    };
    for (size_t i = 0; i < menu_.items.size(); ++i) {
        if (menu_.items[i].kind == MenuItem::Kind::Separator) continue;
        if (active_ && static_cast<int>(i) == highlighted_) continue;
        paintTitle(i);
    }
    // Last, so that its blanks show over the neighbours' in the compact layout.
    if (active_ && highlighted_ >= 0 && highlighted_ < static_cast<int>(menu_.items.size()) &&
        menu_.items[static_cast<size_t>(highlighted_)].kind != MenuItem::Kind::Separator)
        paintTitle(static_cast<size_t>(highlighted_));
}

uint16_t MenuBar::Activate(int index, bool openSubmenu) {
    return ActivateWith(index, openSubmenu, false);
}

uint16_t MenuBar::ActivateWith(int index, bool openSubmenu, bool pressed) {
    if (session_ != nullptr || Owner() == nullptr || Application::Current() == nullptr) return 0;
    uint16_t command = 0;
    {
        MenuSession session(*Owner(), this, menu_);
        SessionScope scope(session_, &session);
        command = session.RunBar(index, openSubmenu && index >= 0, pressed);
    }
    if (command != 0) PostEvent(Event::MakeCommand(command));
    return command;
}

uint16_t MenuBar::RunLoop() {
    return session_ != nullptr ? session_->Loop() : 0;
}

void MenuBar::FinishModal(uint16_t command) {
    if (session_ != nullptr) {
        session_->Finish(command);
    } else {
        View::FinishModal(command);
    }
}

void MenuBar::OnEvent(Event& e) {
    View::OnEvent(e);
    if (session_ != nullptr || e.what == evt::Nothing) return;
    switch (e.what) {
        case evt::KeyDown: {
            if (e.keyCode == 0) return;
            for (size_t i = 0; i < menu_.items.size(); ++i) {
                const MenuItem& item = menu_.items[i];
                if (item.kind != MenuItem::Kind::Separator &&
                    AltKeyOfTitle(item.text) == e.keyCode) {
                    Consume(e);
                    ActivateWith(static_cast<int>(i), true, false);
                    return;
                }
            }
            // A disabled command's key is left alone for the focused view.
            if (uint16_t command = FindEnabledCommandByKey(menu_, e.keyCode)) {
                Consume(e);
                PostEvent(Event::MakeCommand(command));
            }
            return;
        }
        case evt::Command:
            if (e.command == cmd::Menu) {
                Consume(e);
                ActivateWith(-1, false, false);
            }
            return;
        case evt::MouseDown: {
            int title = TitleAt(ToLocal(e.mouse.where).x);
            Consume(e);
            if (title >= 0) ActivateWith(title, true, true);
            return;
        }
        case evt::Broadcast:
            if (e.command == cmd::CommandSetChanged) Invalidate();
            return;
        default:
            return;
    }
}

uint16_t MenuBar::CurrentHelpContext() const {
    if (session_ != nullptr) return session_->HelpContext();
    return View::CurrentHelpContext();
}

std::string_view MenuBar::PaletteMap() const {
    return palette::MenuMap();
}

}  // namespace atrel
