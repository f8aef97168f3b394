// The progress window of a tool run. It is made like any modeless window on the desktop
// (validated on insertion, so low memory leaves it out) and closed with the close command
// once the tool has ended; the runner never touches it after that.

#include "tools/progress_window.h"

#include "framework/dialogs/static_text.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "framework/views/window.h"

namespace atrel {

Window* ShowProgressWindow(const std::string& title, const std::string& caption,
                           const std::string& fileName) {
    Application* app = Application::Current();
    // Without an application (the runner driven on its own) there is no desktop to show it.
    if (app == nullptr || app->DesktopView() == nullptr) return nullptr;
    auto* window = new Window(Rect(10, 2, 56, 12), "Atrel " + title, 0);
    window->flags &= static_cast<uint8_t>(~(wf::Grow | wf::Zoom));
    window->options |= opt::Centered;
    window->colours = WindowColours::Cyan;

    // Character 3 centres a line; the caption stands on the window's third line and the
    // file's name two lines below it.
    auto* text = new StaticText(Rect(12, 2, 54, 6), "\x03" + caption + "\r\r\x03" + fileName);
    text->options |= opt::CenterX;
    window->Add(text);
    auto* wait = new StaticText(Rect(25, 7, 41, 8), "\x03Please Wait...");
    wait->options |= opt::CenterX;
    window->Add(wait);

    View* valid = app->ValidView(window);
    if (valid == nullptr) return nullptr;
    app->DesktopView()->Add(valid);
    return window;
}

}  // namespace atrel
