#pragma once
// The shell's side of the desktop file: the stream registrations made at start-up, the
// saved desktop loaded at start-up, and commands 1010, 207 and 1011, all acting on ShellApp
// through ShellDesktopHost.

#include <string>
#include <vector>

#include "options/desktop_file.h"

namespace atrel {

class ShellApp;

class ShellDesktopHost : public DesktopHost {
  public:
    explicit ShellDesktopHost(ShellApp& app) : app_(app) {}

    Application& App() override;
    // The palette of the screen mode now in force.
    std::string& Palette() override;
    void ToggleVideo() override;
    void ShowError(const std::string& format, const std::vector<std::string>& arguments) override;

  private:
    ShellApp& app_;
};

// Registers every class a desktop file may hold: the framework's views, controls and
// utility windows, then the editor's five classes.
void RegisterStreamTypes();

// The program's own desktop file to read: Atrel.DSK beside the executable, else in the XDG
// configuration folder (see OwnFileToRead).
std::string ProgramDesktopFile(const ShellApp& app);
// Start-up: loads the program's own desktop file when there is one.
void LoadProgramDesktop(ShellApp& app);

// Command 1010: saves the program's own desktop file where the next start reads it (see
// SaveOwnFile); a save that fails everywhere is reported.
void SaveProgramDesktop(ShellApp& app);
// Commands 207 and 1011: the file dialogs, then the save or the load.
void AskSaveDesktopAs(ShellApp& app);
void AskOpenDesktop(ShellApp& app);

}  // namespace atrel
