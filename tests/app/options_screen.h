#pragma once
// What the option-dialog screen tests share: opening a dialog from the Options menu (Alt+O,
// then the item's hot letter), the options record set before a dialog opens, dialog pictures
// compared as readable text, and the status line.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history_store.h"
#include "program/shell_options.h"
#include "support/shell_harness.h"

namespace atrel::testing {

class OptionsScreen : public ShellHarness {
  protected:
    void SetUp() override {
        ShellHarness::SetUp();
        SharedHistory().Clear();
    }

    // Starts the program and closes the start-up box.
    void StartProgram() {
        Start();
        Keys({key::Enter});
    }
    // Opens the dialog of the Options item with hot letter `letter` ('e', 'd', 'i', 'o').
    void Open(char letter) {
        Script().PushKey(key::AltO, shift::Alt);
        Script().PushText(std::string(1, letter));
    }
    // Changes the options record at this point of the script.
    void SetOptions(std::function<void(ShellOptions&)> change) {
        Check([change] { change(ShellOptionsRecord()); });
    }
    void Finish() {
        QuitScript();
        Run();
    }
    ShellOptions& Options() { return ShellOptionsRecord(); }

    // The innermost modal view of the focus chain at a checkpoint.
    View* ModalView() {
        View* v = App().FocusedView();
        while (v != nullptr && !v->Has(state::Modal)) v = v->Owner();
        return v;
    }
    // Presses Enter where the focus is and checks that it pressed Help, not OK or Cancel: the
    // dialog stays open, the Help button is the one answering Enter, and whatever context help
    // brought up over the dialog (its window, or the error box without a help file) is closed
    // again so the script goes on in the dialog.
    void EnterPressesHelp() {
        auto dialog = std::make_shared<View*>(nullptr);
        Check([this, dialog] {
            *dialog = ModalView();
            auto* d = dynamic_cast<Dialog*>(*dialog);
            ASSERT_NE(d, nullptr);
            Button* help = nullptr;
            for (View* v : d->Controls())
                if (auto* b = dynamic_cast<Button*>(v); b != nullptr && b->ShowsAsDefault())
                    help = b;
            ASSERT_NE(help, nullptr) << "a default button answers Enter";
            EXPECT_EQ(help->Text(), "~H~elp");
            EXPECT_EQ(help->Command(), cmd::Help);
        });
        Keys({key::Enter});
        Check([this, dialog] {
            View* over = ModalView();
            if (over != *dialog && over != nullptr) over->FinishModal(cmd::Cancel);
        });
        Script().PushIdle();  // lets the ended modal loop return
        Check([this, dialog] { EXPECT_EQ(ModalView(), *dialog) << "the dialog stays open"; });
    }

    // Row y from column x, `width` cells, with the code page 437 glyphs of dialogs turned
    // into plain characters: frames | = + -, the radio bullet *, input arrows < >, the
    // history button [v], button shadows _ and ^.
    std::string Readable(int x, int y, int width) const {
        static constexpr struct {
            uint8_t glyph;
            char shown;
        } glyphs[] = {
            {0xBA, '|'}, {0xB3, '|'}, {0xCD, '='}, {0xC4, '-'}, {0xC9, '+'}, {0xBB, '+'},
            {0xC8, '+'}, {0xBC, '+'}, {0xFE, '#'}, {0x07, '*'}, {0x11, '<'}, {0x10, '>'},
            {0xDE, '['}, {0xDD, ']'}, {0x19, 'v'}, {0xDC, '_'}, {0xDF, '^'},
        };
        std::string row = Row(y).substr(static_cast<size_t>(x), static_cast<size_t>(width));
        for (char& c : row) {
            for (const auto& g : glyphs) {
                if (static_cast<uint8_t>(c) != g.glyph) continue;
                c = g.shown;
                break;
            }
        }
        return row;
    }
    // Compares the picture with the screen from (x, y) on, one row per entry.
    void ExpectPicture(int x, int y, const std::vector<std::string>& picture) {
        for (size_t i = 0; i < picture.size(); ++i) {
            const int row = y + static_cast<int>(i);
            EXPECT_EQ(Readable(x, row, static_cast<int>(picture[i].size())), picture[i])
                << "screen row " << row;
        }
    }
    // The status line as text, vertical bars as '|', without the free-memory figure at its
    // right end and without trailing blanks.
    std::string Status() const {
        std::string text = Readable(0, 24, 68);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};

}  // namespace atrel::testing
