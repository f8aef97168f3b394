#pragma once
// The framework's own error box: a small modal box titled "Error" with the message centred
// and an OK button, run over the desktop of the current application. It is independent of
// the program's message boxes, so framework dialogs can report their own errors.

#include <string_view>

namespace atrel {

inline constexpr int ErrorBoxWidth = 40;
inline constexpr int ErrorBoxHeight = 9;

// Shows the box and waits until it is closed (OK, Enter, Esc or the close icon). Without a
// running application there is nobody to show it to, and it returns at once.
void ShowErrorBox(std::string_view message);

}  // namespace atrel
