// Context help: finding the help file, opening the help window on the current context, and
// the event reader's button rules. Invariant: HelpShowing is true exactly while
// ShowContextHelp runs, however it is left.

#include "app/help_support.h"

#include <memory>

#include "app/message_box.h"
#include "editor/editor_window.h"
#include "framework/help/help_file.h"
#include "framework/help/help_window.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/install_layout.h"
#include "platform/paths.h"
#include "program/commands.h"

namespace atrel {

bool HelpShowing = false;

namespace {

constexpr const char* HelpFileName = "AtrelEnv.HLP";

// Clears HelpShowing and takes the help window down even when the modal run is left by an
// exception, so the next request finds a clean slate.
class HelpSession {
  public:
    HelpSession() { HelpShowing = true; }
    ~HelpSession() {
        if (window_ != nullptr) DestroyView(window_);
        HelpShowing = false;
    }
    HelpSession(const HelpSession&) = delete;
    HelpSession& operator=(const HelpSession&) = delete;
    void Own(View* window) { window_ = window; }

  private:
    View* window_ = nullptr;
};

bool FocusedWindowIsEditor(Application& app) {
    Desktop* desktop = app.DesktopView();
    return desktop != nullptr && dynamic_cast<EditorWindow*>(desktop->Current()) != nullptr;
}

}  // namespace

std::string LocateHelpFile() {
    if (FileExists(HelpFileName)) return HelpFileName;
    // The program's own directory, from the path it was started with.
    std::string directory = DirectoryOf(ProgramPath());
    if (directory.empty()) return {};
    if (directory.back() == '/') directory.pop_back();
    std::string beside = directory + "/" + HelpFileName;
    if (FileExists(beside)) return beside;
    // An installed program keeps it with its other read-only data.
    const std::string data = InstalledDataDirectory(directory + "/");
    if (!data.empty() && FileExists(data + HelpFileName)) return data + HelpFileName;
    return {};
}

void ShowContextHelp() {
    Application* app = Application::Current();
    if (app == nullptr) return;
    HelpSession session;
    const uint16_t context = app->CurrentHelpContext();
    std::unique_ptr<HelpFile> file = HelpFile::Open(LocateHelpFile());
    if (file == nullptr) {
        ShellMessageBox("Could not open help file.", {}, mbError | mbOkButton);
        return;
    }
    auto* window = new HelpWindow(HelpWindow::DefaultBounds(app->Size()), std::move(file), context);
    View* valid = app->ValidView(window);
    if (valid == nullptr) return;
    session.Own(valid);
    app->RunModalView(valid, app);
}

void ApplyHelpAndMouseRules(Event& e) {
    Application* app = Application::Current();
    if (app == nullptr) return;
    if (e.what == evt::MouseDown) {
        if (e.mouse.buttons == mb::Middle) {
            if (FocusedWindowIsEditor(*app)) {
                const int row = e.mouse.where.y;
                if (row >= 1 && row <= app->Size().y - 2)
                    e = Event::MakeCommand(cmLocalMenu);
                else
                    e.Clear();
            }
        } else if (e.mouse.buttons == mb::Right) {
            e = Event::MakeCommand(HelpShowing ? cmCloseWindow : cmShowHelp);
        }
    }
    if (e.what == evt::Command && e.command == cmShowHelp && !HelpShowing) {
        ShowContextHelp();
        e.Clear();
    }
}

}  // namespace atrel
