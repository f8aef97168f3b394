// The Start Up Options dialog. Invariant: the data record follows the controls' insertion
// order (language mode, phonetic check, scheme, transliterated file), the order of the fields
// in ShellOptions; the three greyed groups have every item disabled, so no key, letter or
// click can change what they pass back.

#include "options/startup_options_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "framework/dialogs/label.h"
#include "framework/dialogs/radio_buttons.h"
#include "options/option_dialog_controls.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {
// Shows four radio groups and passes their choices to and from ShellOptions as a DataRecord of
// numbers. RunStartUpOptionsDialog fills the record from the program's options, runs the dialog on
// that copy and writes it back unless Cancel ended it. StartUpFields drives both conversions, so
// they agree on the order; the constructor's AddGroup calls have to keep to the same order by
// hand.
RadioButtons* AddGroup(Dialog& dialog, const Rect& bounds, std::vector<std::string> items,
                       const Rect& labelBounds, const char* label, bool enabled) {
    auto* group = new RadioButtons(bounds, std::move(items));
    group->SetAllEnabled(enabled);
    dialog.Add(group);
    dialog.Add(new Label(labelBounds, label, group));
    return group;
}

// A field added here lengthens the record, so the constructor then needs a matching group at the
// same position.
constexpr std::array<uint16_t ShellOptions::*, 4> StartUpFields{
    &ShellOptions::LanguageMode,
    &ShellOptions::PhoneticCheck,
    &ShellOptions::Scheme,
    &ShellOptions::TransliteratedFileMode,
};
}  // namespace

StartUpOptionsDialog::StartUpOptionsDialog() : Dialog(Rect(0, 0, 48, 12), "Start Up Options") {
    options |= opt::Centered;
    helpContext = hcStartUpDialog;

    // Passing false greys a group, but it is still added and keeps its slot in the record; leaving
    // the three out would shift fileMode_ from slot 3 to slot 0.
    languageMode_ = AddGroup(*this, Rect(3, 2, 18, 4), {"Roman", "Tamil"}, Rect(2, 1, 18, 2),
                             "~L~anguage Mode", false);
    phoneticCheck_ = AddGroup(*this, Rect(26, 2, 45, 4), {"Yes", "No"}, Rect(25, 1, 45, 2),
                              "Phonetic ~C~heck", false);
    scheme_ =
        AddGroup(*this, Rect(3, 6, 18, 8), {"New", "Old"}, Rect(2, 5, 23, 6), "~S~cheme", false);
    fileMode_ = AddGroup(*this, Rect(26, 6, 45, 8), {"Permanent", "Temporary"}, Rect(25, 5, 45, 6),
                         "~T~ransliterated File", true);

    AddOptionButtons(*this, Rect(4, 9, 12, 11), Rect(17, 9, 27, 11), Rect(32, 9, 42, 11));
    FocusFirstControl();
}

// Fields of 1, 0, 0 and 1 give the record {1, 0, 0, 1}, each slot a uint16_t, the type FromRecord
// looks for.
DataRecord StartUpOptionsDialog::ToRecord(const ShellOptions& options) {
    DataRecord record;
    for (auto field : StartUpFields) record.emplace_back(options.*field);
    return record;
}

void StartUpOptionsDialog::FromRecord(const DataRecord& record, ShellOptions& options) {
    // Checked before the first write, so a short record cannot leave the options half updated.
    if (record.size() < StartUpFields.size()) return;
    for (size_t i = 0; i < StartUpFields.size(); ++i)
        if (const auto* choice = std::get_if<uint16_t>(&record[i]))
            options.*StartUpFields[i] = *choice;
}

uint16_t RunStartUpOptionsDialog() {
    ShellOptions& options = ShellOptionsRecord();
    DataRecord record = StartUpOptionsDialog::ToRecord(options);
    const uint16_t result = RunDialog(new StartUpOptionsDialog(), &record);
    if (result != cmButtonCancel) StartUpOptionsDialog::FromRecord(record, options);
    return result;
}

}  // namespace atrel
