#pragma once
// The Editor Options dialog (command 201): the default, transliteration and backup
// extensions and whether saving makes a backup copy. Its data record is the four
// consecutive fields of ShellOptions from DefaultExtension to BackupFiles.

#include <cstdint>

#include "framework/dialogs/dialog.h"
#include "program/shell_options.h"

namespace atrel {

class InputLine;
class RadioButtons;

class EditorOptionsDialog : public Dialog {
  public:
    // 40 by 14, titled "Editor Options", context 5100, centred; the first field has the focus.
    EditorOptionsDialog();

    InputLine* DefaultExtensionLine() const { return defaultLine_; }
    InputLine* TransliterationExtensionLine() const { return transliterationLine_; }
    InputLine* BackupExtensionLine() const { return backupLine_; }
    RadioButtons* BackupFilesGroup() const { return backupFiles_; }

    static DataRecord ToRecord(const ShellOptions& options);
    static void FromRecord(const DataRecord& record, ShellOptions& options);

  private:
    InputLine* defaultLine_ = nullptr;
    InputLine* transliterationLine_ = nullptr;
    InputLine* backupLine_ = nullptr;
    RadioButtons* backupFiles_ = nullptr;
};

// What closing the dialog does to the extensions, however it closed: an empty one takes its
// default ("txt", "tam", "bak"), then A-Z become a-z in all three.
void NormaliseExtensions(ShellOptions& options);

// Runs the dialog on the desktop over the program's options record: the fields change unless
// it ends with Cancel; then, whichever way it ended (or when it could not be shown), the
// extensions are normalised and MakeBackups follows BackupFiles. Answers the closing command.
uint16_t RunEditorOptionsDialog();

}  // namespace atrel
