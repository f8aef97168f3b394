#pragma once
// What the four option dialogs share: the OK, Cancel and Help buttons each of them ends with
// (Help is the default button, so Enter in a field or a group asks for help), and the
// character filters of the extension and directory fields.

#include <memory>
#include <string_view>

#include "framework/core/geometry.h"
#include "framework/dialogs/validator.h"

namespace atrel {

class Dialog;

// Letters, digits and the six characters ! " # $ % & (21 to 26 hex).
extern const std::string_view ExtensionCharacters;
// Every byte but the control characters (0-31 and 127).
extern const std::string_view PathCharacters;

std::unique_ptr<Validator> MakeExtensionFilter();
std::unique_ptr<Validator> MakePathFilter();

// Adds "O~K~" (Ok), "~C~ancel" (Cancel) and the default "~H~elp" (Help), in that order.
void AddOptionButtons(Dialog& dialog, const Rect& ok, const Rect& cancel, const Rect& help);

}  // namespace atrel
