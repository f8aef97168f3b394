// Clicks and drags on input lines and clusters, through the application's mouse handling.

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_test_app.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/radio_buttons.h"

namespace atrel {
namespace {

using dlgtest::DialogAppTest;

// A 60-by-10 dialog centred on the desktop at screen (10,7): an input line whose text
// starts at screen column 13 of row 9, and display radio buttons from screen (12,11).
class DialogMouse : public DialogAppTest {
  protected:
    DialogMouse() {
        dialog->options |= opt::Centered;
        dialog->Add(line);
        dialog->Add(radio);
        dialog->FocusFirstControl();
        line->SetText("hello world");
    }
    ~DialogMouse() override { DestroyView(dialog); }
    uint16_t Run() {
        driver.Key(key::Esc);
        return app.RunModalView(dialog);
    }
    uint16_t RadioValue() const { return std::get<uint16_t>(radio->Value()); }

    Dialog* dialog = new Dialog(Rect(0, 0, 60, 10), "Mouse");
    InputLine* line = new InputLine(Rect(2, 2, 22, 3), 40);
    RadioButtons* radio =
        new RadioButtons(Rect(2, 4, 44, 6), {"~V~GA", "~E~GA", "HGA", "CGA", "LCD", "~A~uto"});
};

TEST_F(DialogMouse, ClickPlacesTheCaretAndDragSelects) {
    driver
        .Key(key::Tab)  // focus on the radio buttons, so the click brings it back
        .Click({19, 9})
        .Checkpoint([&] {
            EXPECT_TRUE(line->Focused());
            EXPECT_EQ(line->Caret(), 6u);
            EXPECT_EQ(line->SelectionStart(), line->SelectionEnd());
        })
        .Buttons({13, 9}, 1)
        .Move({16, 9}, 1)
        .Move({18, 9}, 1)
        .Buttons({18, 9}, 0)
        .Checkpoint([&] {
            EXPECT_EQ(line->SelectionStart(), 0u);
            EXPECT_EQ(line->SelectionEnd(), 5u);
            EXPECT_EQ(line->Caret(), 5u);
        })
        .Click({20, 9})
        .Click({20, 9})  // the second click of a double click selects everything
        .Checkpoint([&] {
            EXPECT_EQ(line->SelectionStart(), 0u);
            EXPECT_EQ(line->SelectionEnd(), 11u);
        });
    EXPECT_EQ(Run(), cmd::Cancel);
}

TEST_F(DialogMouse, ClickChoosesTheRadioButtonReleasedOn) {
    radio->SetItemEnabled(3, false);
    driver
        .Click({26, 11})  // HGA
        .Checkpoint([&] {
            EXPECT_TRUE(radio->Focused());
            EXPECT_EQ(RadioValue(), 2);
        })
        .Click({26, 12})  // CGA is disabled
        .Checkpoint([&] { EXPECT_EQ(RadioValue(), 2); })
        .Buttons({12, 11}, 1)  // pressed on VGA, released on EGA: nothing chosen
        .Move({12, 12}, 1)
        .Buttons({12, 12}, 0)
        .Checkpoint([&] { EXPECT_EQ(RadioValue(), 2); })
        .Click({12, 12})
        .Checkpoint([&] { EXPECT_EQ(RadioValue(), 1); });
    EXPECT_EQ(Run(), cmd::Cancel);
}

}  // namespace
}  // namespace atrel
