// The Find dialog's controls and its data record. Invariant: the record has the controls'
// order, text first and options second, so Dialog's transfer and ToRecord agree.

#include "app/find_dialog.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "program/commands.h"

namespace atrel {

// Asks for a search text and two search options, and carries them between the caller's FindRequest
// and the controls. RunFindDialog packs the request into a DataRecord, lends it to RunDialog with
// a new dialog, then unpacks it. The text line is created first because the label and history
// button are given its pointer.
FindDialog::FindDialog() : Dialog(Rect(0, 0, 38, 12), "Find") {
    options |= opt::Centered;

    textLine_ = new InputLine(Rect(3, 3, 32, 4), MaxSearchText);
    Add(textLine_);
    Add(new Label(Rect(2, 2, 15, 3), "~T~ext to find", textLine_));
    Add(new HistoryButton(Rect(32, 3, 35, 4), textLine_, FindTextHistory));

    options_ = new CheckBoxes(Rect(3, 5, 35, 7), {"~C~ase sensitive", "~W~hole words only"});
    Add(options_);

    Add(new Button(Rect(14, 9, 24, 11), "O~K~", cmButtonOk, true));
    Add(new Button(Rect(26, 9, 36, 11), "Cancel", cmButtonCancel));

    FocusFirstControl();
}

DataRecord FindDialog::ToRecord(const FindRequest& request) {
    return {request.findText, request.options};
}

void FindDialog::FromRecord(const DataRecord& record, FindRequest& request) {
    // A record with fewer than two entries changes nothing; after that, an entry of another type
    // leaves just its own field as it was.
    if (record.size() < 2) return;
    if (const auto* text = std::get_if<std::string>(&record[0])) request.findText = *text;
    if (const auto* bits = std::get_if<uint16_t>(&record[1])) request.options = *bits;
}

uint16_t RunFindDialog(FindRequest& request) {
    DataRecord record = FindDialog::ToRecord(request);
    uint16_t result = RunDialog(new FindDialog(), &record);
    // Cancel skips the unpacking, so the request keeps its old values.
    if (result != cmButtonCancel) FindDialog::FromRecord(record, request);
    return result;
}

}  // namespace atrel
