// The Directories dialog and its closing rules. Invariant: the data record follows the
// controls' insertion order (program, working, start-up directory), the order of the fields in
// ShellOptions; the fields hold whole paths (PathCapacity bytes), never cut, and what OK
// stores (absolute, with its final '/') is what the user confirmed.

#include "options/directories_dialog.h"

#include <array>
#include <string>

#include "framework/dialogs/error_box.h"
#include "framework/dialogs/file_names.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "options/option_dialog_controls.h"
#include "platform/directories.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {
InputLine* AddDirectoryLine(Dialog& dialog, int row, const char* label, uint16_t context,
                            uint8_t history) {
    auto* line = new InputLine(Rect(21, row, 61, row + 1), PathCapacity, MakePathFilter());
    line->SetHoldsFileNames(true);
    line->helpContext = context;
    dialog.Add(line);
    dialog.Add(new Label(Rect(2, row, 20, row + 1), label, line));
    dialog.Add(new HistoryButton(Rect(61, row, 64, row + 1), line, history));
    return line;
}

constexpr std::array<std::string ShellOptions::*, 3> DirectoryFields{
    &ShellOptions::ProgramDirectory,
    &ShellOptions::WorkingDirectory,
    &ShellOptions::StartupDirectory,
};
}  // namespace

DirectoriesDialog::DirectoriesDialog() : Dialog(Rect(0, 0, 66, 11), "Directories") {
    options |= opt::Centered;
    helpContext = hcDirectoriesDialog;

    programLine_ = AddDirectoryLine(*this, 2, "~A~trel Directory", hcProgramDirectory,
                                    ProgramDirectoryHistory);
    workingLine_ = AddDirectoryLine(*this, 4, "~W~orking Directory", hcWorkingDirectory,
                                    WorkingDirectoryHistory);
    startupLine_ = AddDirectoryLine(*this, 6, "~S~tartup Directory", hcStartupDirectory,
                                    StartupDirectoryHistory);

    AddOptionButtons(*this, Rect(6, 8, 16, 10), Rect(28, 8, 39, 10), Rect(50, 8, 60, 10));
    FocusFirstControl();
}

DataRecord DirectoriesDialog::ToRecord(const ShellOptions& options) {
    return {options.ProgramDirectory, options.WorkingDirectory, options.StartupDirectory};
}

void DirectoriesDialog::FromRecord(const DataRecord& record, ShellOptions& options) {
    if (record.size() < DirectoryFields.size()) return;
    for (size_t i = 0; i < DirectoryFields.size(); ++i)
        if (const auto* text = std::get_if<std::string>(&record[i]))
            options.*DirectoryFields[i] = *text;
}

std::optional<std::string> NormalisedDirectory(std::string_view directory,
                                               std::string_view currentDirectory) {
    std::optional<std::string> full = AbsoluteDirectory(directory, currentDirectory);
    if (!full || full->empty() || full->ends_with('/')) return full;
    *full += '/';
    if (!FitsPathCapacity(*full)) return std::nullopt;
    return full;
}

void NormaliseDirectories(ShellOptions& options) {
    const std::string current = CurrentDirectory();
    for (auto field : DirectoryFields) {
        std::string& directory = options.*field;
        // One that no longer fits was refused on OK; from elsewhere it is kept as it is.
        if (auto normalised = NormalisedDirectory(directory, current)) directory = *normalised;
    }
}

bool DirectoriesDialog::IsValid(uint16_t command) {
    if (!Dialog::IsValid(command)) return false;
    if (command != cmButtonOk) return true;
    // What OK stores is the absolute form with its final '/': refuse it here, with the
    // field in front of the user, rather than store something else.
    const std::string current = CurrentDirectory();
    for (InputLine* line : {programLine_, workingLine_, startupLine_}) {
        if (NormalisedDirectory(RealPath(line->Text()), current)) continue;
        line->Select();
        ShowErrorBox(DirectoryTooLongMessage);
        return false;
    }
    return true;
}

uint16_t RunDirectoriesDialog() {
    ShellOptions& options = ShellOptionsRecord();
    DataRecord record = DirectoriesDialog::ToRecord(options);
    const uint16_t result = RunDialog(new DirectoriesDialog(), &record);
    if (result != cmButtonCancel) DirectoriesDialog::FromRecord(record, options);
    NormaliseDirectories(options);
    // An empty start-up directory passes the test in the current directory and changes
    // nothing; a refused change is ignored, as every directory change of the program is.
    if (FileExists(options.StartupDirectory + "nul"))
        (void)ChangeDirectory(options.StartupDirectory);
    return result;
}

}  // namespace atrel
