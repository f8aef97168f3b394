// The Replace dialog's controls and its data record. Invariant: the record has the
// controls' order (text to find, new text, options), so Dialog's transfer and ToRecord agree.

#include "app/replace_dialog.h"

#include "app/find_dialog.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "program/commands.h"

namespace atrel {

// Lays out the form for a search-and-replace request and carries the request into and out of it.
// RunReplaceDialog packs the request with ToRecord, lets RunDialog exchange the record with the
// controls, and unpacks it with FromRecord. A new control that carries data therefore needs a
// field at the matching position in both record functions.
ReplaceDialog::ReplaceDialog() : Dialog(Rect(0, 0, 40, 16), "Replace") {
    options |= opt::Centered;

    textLine_ = new InputLine(Rect(3, 3, 34, 4), MaxSearchText);
    Add(textLine_);
    Add(new Label(Rect(2, 2, 15, 3), "~T~ext to find", textLine_));
    Add(new HistoryButton(Rect(34, 3, 37, 4), textLine_, FindTextHistory));

    newTextLine_ = new InputLine(Rect(3, 6, 34, 7), MaxSearchText);
    Add(newTextLine_);
    Add(new Label(Rect(2, 5, 12, 6), "~N~ew text", newTextLine_));
    Add(new HistoryButton(Rect(34, 6, 37, 7), newTextLine_, ReplaceTextHistory));

    options_ = new CheckBoxes(Rect(3, 8, 37, 12), {"~C~ase sensitive", "~W~hole words only",
                                                   "~P~rompt on replace", "~R~eplace all"});
    Add(options_);

    Add(new Button(Rect(17, 13, 27, 15), "O~K~", cmButtonOk, true));
    Add(new Button(Rect(28, 13, 38, 15), "Cancel", cmButtonCancel));

    FocusFirstControl();
}

DataRecord ReplaceDialog::ToRecord(const ReplaceRequest& request) {
    return {request.findText, request.replaceText, request.options};
}

void ReplaceDialog::FromRecord(const DataRecord& record, ReplaceRequest& request) {
    // A short record changes nothing. Past this test each field stands alone: one holding an
    // unexpected type leaves the request's old value in place.
    if (record.size() < 3) return;
    if (const auto* text = std::get_if<std::string>(&record[0])) request.findText = *text;
    if (const auto* text = std::get_if<std::string>(&record[1])) request.replaceText = *text;
    if (const auto* bits = std::get_if<uint16_t>(&record[2])) request.options = *bits;
}

uint16_t RunReplaceDialog(ReplaceRequest& request) {
    DataRecord record = ReplaceDialog::ToRecord(request);
    uint16_t result = RunDialog(new ReplaceDialog(), &record);
    // The dialog edits only the record, so skipping this step is all that Cancel needs to keep the
    // caller's request intact.
    if (result != cmButtonCancel) ReplaceDialog::FromRecord(record, request);
    return result;
}

}  // namespace atrel
