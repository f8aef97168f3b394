// The framework's error box: built, centred on the desktop, run modally, destroyed. Its
// layout matches the program's 40-by-9 message boxes: text in rows 2-5, OK on row 6.

#include "framework/dialogs/error_box.h"

#include <string>

#include "framework/core/commands.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/application.h"

namespace atrel {

void ShowErrorBox(std::string_view message) {
    Application* app = Application::Current();
    if (app == nullptr) return;
    auto* box = new Dialog(Rect(0, 0, ErrorBoxWidth, ErrorBoxHeight), "Error");
    box->options |= opt::Centered;
    // The text is centred: the mark, then the message, built in one string.
    std::string text;
    text.reserve(message.size() + 1);
    text.push_back(CentreMarkChar);
    text.append(message);
    box->Add(new StaticText(Rect(3, 2, ErrorBoxWidth - 2, ErrorBoxHeight - 3), std::move(text)));
    auto* ok = new Button(Rect(15, 6, 25, 8), "O~K~", cmd::Ok, true);
    box->Add(ok);
    ok->Select();
    app->RunModalView(box);
    DestroyView(box);
}

}  // namespace atrel
