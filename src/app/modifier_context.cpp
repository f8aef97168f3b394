// Modifier contexts of the desktop, read from the shift-state word. The desktop's own context
// changes only here; a context other than 0 and 900-902 set by someone else is left alone.

#include "app/modifier_context.h"

#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/status_line.h"
#include "platform/shift_state.h"
#include "program/help_contexts.h"

namespace atrel {

void SetModifierContext(Application& app) {
    uint16_t word = shift::ReadWord();
    uint16_t context = hcNoContext;
    if (word & shift::Alt)
        context = hcAltHeld;
    else if (word & shift::Ctrl)
        context = hcCtrlHeld;
    else if (word & (shift::LeftShift | shift::RightShift))
        context = hcShiftHeld;
    Desktop* desktop = app.DesktopView();
    if (desktop->helpContext == context) return;
    desktop->helpContext = context;
    if (StatusLine* status = app.StatusLineView()) status->Update();
}

void RefreshModifierContext(Application& app) {
    uint16_t own = app.DesktopView()->helpContext;
    if (own == hcNoContext || own == hcShiftHeld || own == hcAltHeld || own == hcCtrlHeld)
        SetModifierContext(app);
}

}  // namespace atrel
