// The Editor Options dialog and its closing rules. Invariant: the data record follows the
// controls' insertion order (three extensions, then the backup choice), which is also the
// order of the fields in ShellOptions.

#include "options/editor_options_dialog.h"

#include <array>
#include <string>

#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"
#include "options/option_dialog_controls.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {
// Builds the dialog's controls, carries ShellOptions values through a DataRecord and tidies the
// extensions afterwards. RunEditorOptionsDialog copies the options into a record, lets the dialog
// work on that copy, writes it back through FromRecord unless Cancel ended it, then normalises the
// live options. ExtensionFields serves both FromRecord, as the map from index to field, and
// NormaliseExtensions, as the list of defaults.
InputLine* AddExtensionLine(Dialog& dialog, int row, const char* label, uint16_t context) {
    auto* line =
        new InputLine(Rect(30, row, 35, row + 1), ExtensionCapacity, MakeExtensionFilter());
    line->helpContext = context;
    dialog.Add(line);
    dialog.Add(new Label(Rect(2, row, 29, row + 1), label, line));
    return line;
}

// The extension fields with the default each takes when left empty.
struct ExtensionField {
    std::string ShellOptions::*field;
    const char* fallback;
};
// An entry's position is its index in the record, so moving one here also means changing ToRecord
// and the order of the constructor's AddExtensionLine calls.
constexpr std::array<ExtensionField, 3> ExtensionFields{{
    {&ShellOptions::DefaultExtension, "txt"},
    {&ShellOptions::TransliterationExtension, "tam"},
    {&ShellOptions::BackupExtension, "bak"},
}};
}  // namespace

EditorOptionsDialog::EditorOptionsDialog() : Dialog(Rect(0, 0, 40, 14), "Editor Options") {
    options |= opt::Centered;
    helpContext = hcEditorOptionsDialog;

    defaultLine_ = AddExtensionLine(*this, 2, "~D~efault Extension", hcDefaultExtension);
    transliterationLine_ =
        AddExtensionLine(*this, 4, "~T~ransliteration Extension", hcTransliterationExtension);
    backupLine_ = AddExtensionLine(*this, 6, "~B~ackup Extension", hcBackupExtension);

    backupFiles_ = new RadioButtons(Rect(17, 8, 35, 9), {"Yes", "No"});
    backupFiles_->helpContext = hcBackupYes;  // "No" reports hcBackupNo
    Add(backupFiles_);
    Add(new Label(Rect(2, 8, 16, 9), "Backup ~F~ile", backupFiles_));

    AddOptionButtons(*this, Rect(3, 11, 11, 13), Rect(14, 11, 24, 13), Rect(27, 11, 36, 13));
    FocusFirstControl();
}

DataRecord EditorOptionsDialog::ToRecord(const ShellOptions& options) {
    return {options.DefaultExtension, options.TransliterationExtension, options.BackupExtension,
            options.BackupFiles};
}

// A record of fewer than four slots changes nothing at all; in a long enough one, a slot holding
// another type leaves just its own field as it was.
void EditorOptionsDialog::FromRecord(const DataRecord& record, ShellOptions& options) {
    if (record.size() < 4) return;
    for (size_t i = 0; i < ExtensionFields.size(); ++i)
        if (const auto* text = std::get_if<std::string>(&record[i]))
            options.*ExtensionFields[i].field = *text;
    if (const auto* choice = std::get_if<uint16_t>(&record[3])) options.BackupFiles = *choice;
}

void NormaliseExtensions(ShellOptions& options) {
    for (const ExtensionField& f : ExtensionFields) {
        std::string& extension = options.*f.field;
        if (extension.empty()) extension = f.fallback;
        // Plain ASCII arithmetic, independent of the locale: 'T' is 84, and 84 - 65 + 97 gives
        // 116, 't'. Digits and punctuation stay as typed, so "C1$" becomes "c1$".
        for (char& c : extension)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}

uint16_t RunEditorOptionsDialog() {
    ShellOptions& options = ShellOptionsRecord();
    DataRecord record = EditorOptionsDialog::ToRecord(options);
    const uint16_t result = RunDialog(new EditorOptionsDialog(), &record);
    if (result != cmButtonCancel) EditorOptionsDialog::FromRecord(record, options);
    NormaliseExtensions(options);
    // Takes no argument, so it has to follow FromRecord to work from the new backup choice.
    SetMakeBackups();
    return result;
}

}  // namespace atrel
