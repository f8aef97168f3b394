#pragma once
// The Find dialog: the text to find (with history list 10) and the case and whole-word
// options. Its data is a FindRequest; the check boxes carry the whole options word, so the
// bits the dialog does not show come back unchanged.

#include <cstdint>

#include "editor/editor_search.h"
#include "framework/dialogs/dialog.h"

namespace atrel {

class InputLine;
class CheckBoxes;

inline constexpr uint8_t FindTextHistory = 10;
inline constexpr uint8_t ReplaceTextHistory = 11;

class FindDialog : public Dialog {
  public:
    // 38 by 12, titled "Find", centred where it is run; the text line has the focus.
    FindDialog();

    InputLine* TextLine() const { return textLine_; }
    CheckBoxes* Options() const { return options_; }

    static DataRecord ToRecord(const FindRequest& request);
    static void FromRecord(const DataRecord& record, FindRequest& request);

  private:
    InputLine* textLine_ = nullptr;
    CheckBoxes* options_ = nullptr;
};

// Runs the dialog on the desktop with `request` as its data; the request is updated unless
// it ends with Cancel. Answers the closing command.
uint16_t RunFindDialog(FindRequest& request);

}  // namespace atrel
