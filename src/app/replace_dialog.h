#pragma once
// The Replace dialog: the text to find (history list 10), the new text (history list 11)
// and four options. Its data is a ReplaceRequest; the check boxes carry the whole options
// word, so soReplacing and any other bit the dialog does not show come back unchanged.

#include <cstdint>

#include "editor/editor_search.h"
#include "framework/dialogs/dialog.h"

namespace atrel {

class InputLine;
class CheckBoxes;

class ReplaceDialog : public Dialog {
  public:
    // 40 by 16, titled "Replace", centred where it is run; the first line has the focus.
    ReplaceDialog();

    InputLine* TextLine() const { return textLine_; }
    InputLine* NewTextLine() const { return newTextLine_; }
    CheckBoxes* Options() const { return options_; }

    static DataRecord ToRecord(const ReplaceRequest& request);
    static void FromRecord(const DataRecord& record, ReplaceRequest& request);

  private:
    InputLine* textLine_ = nullptr;
    InputLine* newTextLine_ = nullptr;
    CheckBoxes* options_ = nullptr;
};

// Runs the dialog on the desktop with `request` as its data; the request is updated unless
// it ends with Cancel. Answers the closing command.
uint16_t RunReplaceDialog(ReplaceRequest& request);

}  // namespace atrel
