#pragma once
// The desktop's modifier context: while Shift, Alt or Ctrl is held, the desktop's own help
// context becomes 900, 901 or 902, so the status line shows the keys of that modifier
// wherever no focused view has a context of its own.

namespace atrel {

class Application;

// Sets the desktop's context from the shift-state word: Alt wins over Ctrl, Ctrl over Shift.
void SetModifierContext(Application& app);
// On every idle pass: SetModifierContext, unless the desktop's context is some other value.
void RefreshModifierContext(Application& app);

}  // namespace atrel
