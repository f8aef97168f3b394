#pragma once
// The desktop file: the screen mode, the window-number counters, every window on the
// desktop as an object record (front-most first), the palette, the colour dialog's last
// selection and the input histories, in that order. SaveDesktop writes one, LoadDesktop
// reads one back over the running program.
//
// Saving goes through the safe writer: the file on disk is replaced only by a complete new
// one, so a save that fails for any reason leaves the old file as it was. Loading changes
// the program step by step and undoes nothing when a later step fails; afterwards the
// window numbering always describes the editor windows present.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/safe_file_writer.h"

namespace atrel {

class Application;

// The program's own desktop file in its directory.
inline constexpr char DesktopFileName[] = "Atrel.DSK";
// The 18 characters of the signature and the byte 1A hex after them.
inline constexpr char DesktopSignature[] = "Atrel Desktop File\x1A";
inline constexpr size_t DesktopSignatureSize = 19;

// What the desktop file needs of the application it acts on.
class DesktopHost {
  public:
    virtual ~DesktopHost() = default;
    // The application: its desktop, its screen mode and its out-of-memory response.
    virtual Application& App() = 0;
    // The application palette now in use, changed in place by a load.
    virtual std::string& Palette() = 0;
    // Switches between 25 lines and 43/50 lines once (command 206).
    virtual void ToggleVideo() = 0;
    // An error message box with an OK button; %s in `format` takes the arguments.
    virtual void ShowError(const std::string& format,
                           const std::vector<std::string>& arguments) = 0;
};

// Writes the desktop file `fileName`. False only when the name is empty; every other case,
// failure included, gives true. Low memory: nothing is written and nothing said. A file
// that cannot be created or written: "Could not create " and the name, and the old file
// stays.
bool SaveDesktop(DesktopHost& host, std::string_view fileName);

// The write itself, reporting nothing: the outcome of the save (the program's own desktop
// file tries a second place when the first refuses the file).
SaveResult WriteDesktopFile(DesktopHost& host, std::string_view fileName);
// The message SaveDesktop shows for a failed save of `fileName`.
void ReportDesktopSaveFailure(DesktopHost& host, std::string_view fileName);

// Reads the desktop file `fileName` over the program. True only when it was read to the end
// of its histories without error. The messages: the out-of-memory response when memory is
// low; "Could not open desktop file " with the name when it cannot be opened; "Error:
// Invalid Desktop file." for a wrong signature (nothing changed then); "Error reading
// desktop file" for any fault after the signature (the steps done so far stay done). When
// the user keeps a modified window open, the load stops there without a word.
bool LoadDesktop(DesktopHost& host, std::string_view fileName);

// Command 207: the "Save a Desktop file" dialog, then SaveDesktop on the name chosen.
void SaveDesktopAs(DesktopHost& host);
// Command 1011: the "Open a Desktop file" dialog, then LoadDesktop on the name chosen.
void OpenDesktop(DesktopHost& host);

// The history list of the two desktop file dialogs.
inline constexpr uint8_t DesktopFileHistory = 102;

}  // namespace atrel
