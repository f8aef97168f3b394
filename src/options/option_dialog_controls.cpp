// The buttons and filters every option dialog shares. The character sets are written out in
// full so that what a field accepts can be read here at a glance. Directories also take '-'
// and '_', which ordinary directory names here hold (often the program's own directory);
// blanks stay out, since the tools' argument strings are split at blanks.

#include "options/option_dialog_controls.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/filter_validator.h"
#include "program/commands.h"

namespace atrel {

namespace {
constexpr char Extension[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789"
    "!\"#$%&";
constexpr char Path[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz"
    "0123456789"
    "!\"#$%&"
    ".:/-_";
}  // namespace

const std::string_view ExtensionCharacters = Extension;
const std::string_view PathCharacters = Path;

std::unique_ptr<Validator> MakeExtensionFilter() {
    return std::make_unique<FilterValidator>(ExtensionCharacters);
}

std::unique_ptr<Validator> MakePathFilter() {
    return std::make_unique<FilterValidator>(PathCharacters);
}

void AddOptionButtons(Dialog& dialog, const Rect& ok, const Rect& cancel, const Rect& help) {
    dialog.Add(new Button(ok, "O~K~", cmButtonOk));
    dialog.Add(new Button(cancel, "~C~ancel", cmButtonCancel));
    dialog.Add(new Button(help, "~H~elp", cmShowHelp, true));
}

}  // namespace atrel
