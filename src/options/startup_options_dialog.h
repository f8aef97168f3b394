#pragma once
// The Start Up Options dialog (command 203, "Initial Codes"): the language mode, phonetic
// check and scheme are shown greyed and cannot be changed (nothing acts on them); only the
// transliterated-file mode can. Its data record is the four consecutive fields of
// ShellOptions from LanguageMode to TransliteratedFileMode; the greyed groups pass theirs
// through unchanged.

#include <cstdint>

#include "framework/dialogs/dialog.h"
#include "program/shell_options.h"

namespace atrel {

class RadioButtons;

class StartUpOptionsDialog : public Dialog {
  public:
    // 48 by 12, titled "Start Up Options", context 5300, centred; the Transliterated File
    // group, the only one that can take the focus, has it.
    StartUpOptionsDialog();

    RadioButtons* LanguageModeGroup() const { return languageMode_; }
    RadioButtons* PhoneticCheckGroup() const { return phoneticCheck_; }
    RadioButtons* SchemeGroup() const { return scheme_; }
    RadioButtons* TransliteratedFileGroup() const { return fileMode_; }

    static DataRecord ToRecord(const ShellOptions& options);
    static void FromRecord(const DataRecord& record, ShellOptions& options);

  private:
    RadioButtons* languageMode_ = nullptr;
    RadioButtons* phoneticCheck_ = nullptr;
    RadioButtons* scheme_ = nullptr;
    RadioButtons* fileMode_ = nullptr;
};

// Runs the dialog on the desktop over the program's options record; the fields change unless
// it ends with Cancel. Answers the closing command.
uint16_t RunStartUpOptionsDialog();

}  // namespace atrel
