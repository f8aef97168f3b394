// The buttons and filters every option dialog shares. The extension characters are written
// out in full so that what a field accepts can be read here at a glance. A directory field
// takes every byte a path here can hold but the control characters: blanks, '+', '~', '@'
// and the bytes of non-ASCII names are all found in ordinary directories, the program's
// own among them, and the tools receive each directory as one word.

#include "options/option_dialog_controls.h"

#include <string>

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

// Bytes 32-126 and 128-255: everything but the control characters 0-31 and 127.
std::string PathBytes() {
    std::string bytes;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F) bytes += static_cast<char>(c);
    return bytes;
}
}  // namespace

const std::string_view ExtensionCharacters = Extension;
const std::string_view PathCharacters = [] {
    static const std::string bytes = PathBytes();
    return std::string_view(bytes);
}();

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
