// The disk-file dialog of commands 104 and 105. Its one data field starts as "*.TAM", so it
// lists by that mask, and comes back as the picked file's full name.

#include "tools/disk_file_dialog.h"

#include <string>
#include <variant>

#include "framework/dialogs/file_dialog.h"
#include "program/commands.h"

namespace atrel {

bool SelectDiskFile(uint16_t command, ToolRun& run) {
    run.SourceFile = "*.TAM";
    run.Verb = (command & 0xFF) == cmViewDiskFile ? "View" : "Print";
    auto* dialog = new FileDialog("*.tam", "Select a File to " + run.Verb, "~N~ame",
                                  FileDialog::OpenButton | FileDialog::HelpButton, DiskFileHistory);
    DataRecord record{run.SourceFile};
    if (RunDialog(dialog, &record) == cmd::Cancel) return false;
    if (!record.empty()) {
        if (const auto* name = std::get_if<std::string>(&record[0])) run.SourceFile = *name;
    }
    run.Arguments = run.SourceFile;
    BuildToolCommandLine(command, run);
    run.ProgramName = "p.exe";
    return true;
}

}  // namespace atrel
