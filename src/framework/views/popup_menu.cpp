// Pop-up menus: a menu box run modally over the whole application at a given screen
// rectangle. The pop-up's items are charged against the general budget while it is shown
// and refunded when it closes; the chosen command is returned, not posted.

#include "framework/memory/memory_budget.h"
#include "framework/views/application.h"
#include "framework/views/menu.h"
#include "framework/views/menu_session.h"

namespace atrel {

namespace {
// The pop-up's share of the general budget, held while it is open.
class PopupCharge {
  public:
    explicit PopupCharge(const Menu& menu) {
        size_t cost = CountMenuItems(menu) * memory::MenuItemCost;
        if (memory::ChargeGeneral(cost)) charged_ = cost;
    }
    ~PopupCharge() { memory::RefundGeneral(charged_); }
    PopupCharge(const PopupCharge&) = delete;
    PopupCharge& operator=(const PopupCharge&) = delete;

  private:
    size_t charged_ = 0;
};
}  // namespace

uint16_t RunPopupMenu(const Rect& bounds, const Menu& menu) {
    Application* app = Application::Current();
    if (app == nullptr) return 0;
    PopupCharge charge(menu);
    MenuSession session(*app, nullptr, menu);
    return session.RunPopup(bounds);
}

}  // namespace atrel
