#pragma once
// The Directories dialog (command 202): the program, working and start-up directories. Its
// data record is the three consecutive directory fields of ShellOptions. The history lists
// are shared by number with the rest of the program: list 10 is also the Find dialog's text
// history and list 11 the Replace dialog's new-text history.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog.h"
#include "program/shell_options.h"

namespace atrel {

class InputLine;

inline constexpr uint8_t ProgramDirectoryHistory = 10;
inline constexpr uint8_t WorkingDirectoryHistory = 11;
inline constexpr uint8_t StartupDirectoryHistory = 11;

class DirectoriesDialog : public Dialog {
  public:
    // 66 by 11, titled "Directories", context 5200, centred; the first field has the focus.
    DirectoriesDialog();

    InputLine* ProgramDirectoryLine() const { return programLine_; }
    InputLine* WorkingDirectoryLine() const { return workingLine_; }
    InputLine* StartupDirectoryLine() const { return startupLine_; }

    // OK is refused, with a message, while a field would not fit once made absolute and
    // given its final '/'.
    bool IsValid(uint16_t command) override;

    static DataRecord ToRecord(const ShellOptions& options);
    static void FromRecord(const DataRecord& record, ShellOptions& options);

  private:
    InputLine* programLine_ = nullptr;
    InputLine* workingLine_ = nullptr;
    InputLine* startupLine_ = nullptr;
};

inline constexpr char DirectoryTooLongMessage[] = "Directory name too long";

// A directory as closing the dialog stores it: made absolute against `currentDirectory`
// and, when not empty, ending with '/'; nullopt when that would not fit in PathCapacity.
// Case is kept, since it names another directory.
std::optional<std::string> NormalisedDirectory(std::string_view directory,
                                               std::string_view currentDirectory);

// What closing the dialog does to the directories, however it closed: each is normalised
// against the current directory (one that would not fit is kept as it is).
void NormaliseDirectories(ShellOptions& options);

// Runs the dialog on the desktop over the program's options record: the fields change unless
// it ends with Cancel; then, whichever way it ended (or when it could not be shown), the
// directories are normalised and the start-up directory becomes current when it exists.
// Answers the closing command.
uint16_t RunDirectoriesDialog();

}  // namespace atrel
