// The Output Options dialog. Invariant: the data record follows the controls' insertion order
// (display, printer, port), the order of the fields in ShellOptions. The choice texts carry
// trailing blanks so that the columns of a group line up; they are part of the texts.

#include "options/output_options_dialog.h"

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
// `context` is the first choice's; each further choice reports the next number.
RadioButtons* AddGroup(Dialog& dialog, const Rect& bounds, std::vector<std::string> items,
                       uint16_t context, const Rect& labelBounds, const char* label) {
    auto* group = new RadioButtons(bounds, std::move(items));
    group->helpContext = context;
    dialog.Add(group);
    dialog.Add(new Label(labelBounds, label, group));
    return group;
}

constexpr std::array<uint16_t ShellOptions::*, 3> OutputFields{
    &ShellOptions::Display,
    &ShellOptions::Printer,
    &ShellOptions::OutputPort,
};
}  // namespace

OutputOptionsDialog::OutputOptionsDialog() : Dialog(Rect(0, 0, 48, 17), "Output Options") {
    options |= opt::Centered;
    helpContext = hcOutputDialog;

    display_ =
        AddGroup(*this, Rect(3, 3, 45, 5),
                 {"~V~GA    ", "~E~GA     ", "HGA      ", "CGA      ", "LCD    ", "~A~uto   "},
                 hcDisplayVga, Rect(2, 2, 22, 3), "~D~isplay");
    printer_ = AddGroup(*this, Rect(3, 7, 45, 8), {"~H~P Laser", "DotMatrix", "Color"},
                        hcPrinterLaser, Rect(2, 6, 30, 7), "~P~rinter");
    port_ = AddGroup(*this, Rect(3, 10, 45, 13),
                     {"LPT~1~           ", "LPT2           ", "Disk ~F~ile       ",
                      "COM1           ", "COM2           "},
                     hcPortLpt1, Rect(2, 9, 30, 10), "Output Po~r~t");

    AddOptionButtons(*this, Rect(4, 14, 12, 16), Rect(17, 14, 27, 16), Rect(32, 14, 42, 16));
    FocusFirstControl();
}

DataRecord OutputOptionsDialog::ToRecord(const ShellOptions& options) {
    DataRecord record;
    for (auto field : OutputFields) record.emplace_back(options.*field);
    return record;
}

void OutputOptionsDialog::FromRecord(const DataRecord& record, ShellOptions& options) {
    if (record.size() < OutputFields.size()) return;
    for (size_t i = 0; i < OutputFields.size(); ++i)
        if (const auto* choice = std::get_if<uint16_t>(&record[i]))
            options.*OutputFields[i] = *choice;
}

uint16_t RunOutputOptionsDialog() {
    ShellOptions& options = ShellOptionsRecord();
    DataRecord record = OutputOptionsDialog::ToRecord(options);
    const uint16_t result = RunDialog(new OutputOptionsDialog(), &record);
    if (result != cmButtonCancel) OutputOptionsDialog::FromRecord(record, options);
    return result;
}

}  // namespace atrel
