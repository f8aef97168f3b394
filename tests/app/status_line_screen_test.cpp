// The status line of the running program: the modifier definitions while Shift, Alt or Ctrl
// is held over the empty desktop, and the hints that follow a menu's highlight.

#include <gmock/gmock.h>

#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class StatusLineScreen : public ShellHarness {};

TEST_F(StatusLineScreen, HeldModifiersSwitchTheDefinition) {
    // Each row pairs the modifiers held with the start of the line they must give. The mixed rows
    // fix the precedence: Alt with Ctrl shows the Alt line, and Ctrl with right Shift shows the
    // Ctrl line. The last row, with nothing held, must bring the normal line back.
    struct Case {
        uint16_t held;
        const char* starts;
    } cases[] = {
        {shift::Alt, " [Alt] \xB3 X Exit  F3 Close \xB3 Search Replace aGain \xB3"},
        {shift::Alt | shift::Ctrl, " [Alt] \xB3"},
        {shift::Ctrl, " [Ctrl]  <Ins> Copy  \xB3 F7  Print F8 Learn"},
        {shift::LeftShift, " [Shift] \xB3 <Del> Cut <Ins> Paste  \xB3\x18\x19\x1A\x1B :Block\xB3"},
        {shift::RightShift | shift::Ctrl, " [Ctrl] "},
        {0, " Alt-X Exit \xB3 F1 Help"},
    };
    Start();
    Keys({key::Enter});
    for (const Case& c : cases) {
        // The lambda runs later, during Run, so it takes its own copy of c. Setting and reading
        // are separate checkpoints with an idle between them, which gives the status line a turn
        // to change.
        Check([&, c] { Script().SetLiveModifiers(c.held, 30); });
        Script().PushIdle();
        Check([&, c] { EXPECT_THAT(Row(24), StartsWith(c.starts)) << c.held; });
    }
    // Queued as a checkpoint too, so that the override ends after the last case has been read and
    // before the quit keys.
    Check([&] { Script().SetLiveModifiers(std::nullopt); });
    QuitScript();
    Run();
}

TEST_F(StatusLineScreen, HintsFollowTheMenuHighlight) {
    Start();
    Keys({key::Enter, key::F10});
    Check([&] {
        EXPECT_THAT(Row(24), StartsWith(" F1 Help \x18\x19\x1A\x1B: Move"));
        EXPECT_THAT(Row(24), HasSubstr("\xB3 Information and some Utilities"));
    });
    // Right moves from the first title to File; the two Downs below then step to its New and Open
    // items, with the hint changing at each move.
    Keys({key::Right});
    Check([&] { EXPECT_THAT(Row(24), HasSubstr("This menu contains file and DOS features")); });
    Keys({key::Down});
    Check([&] { EXPECT_THAT(Row(24), HasSubstr("\xB3 Create a new file for editing")); });
    Keys({key::Down});
    Check([&] { EXPECT_THAT(Row(24), HasSubstr("\xB3 Open a file for editing")); });
    Keys({key::Esc, key::Esc});
    Script().PushKey(key::AltO, shift::Alt);
    Keys({key::Down});
    Check([&] {
        EXPECT_THAT(Row(24), HasSubstr("File Extensions & Backup Option")) << ScreenText();
    });
    Keys({key::Esc, key::Esc});
    Check([&] { EXPECT_THAT(Row(24), StartsWith(" Alt-X Exit")); });
    QuitScript();
    Run();
}

TEST_F(StatusLineScreen, DisabledItemsAreGreyedAndTheirKeysDoNothing) {
    Start();
    Keys({key::Enter});
    Check([&] {
        std::string row = Row(24);
        size_t save = row.find("F2 Save");
        size_t help = row.find("F1 Help");
        // Without this check a missing label would leave npos as the column for AttrAt.
        ASSERT_NE(save, std::string::npos);
        // F2 (Save) starts disabled and is drawn unlike the enabled F1.
        EXPECT_NE(AttrAt(static_cast<int>(save) + 3, 24), AttrAt(static_cast<int>(help) + 3, 24));
    });
    Keys({key::F7, key::F2, key::CtrlF7});
    // A dialog or menu opened by one of these keys would have brought its own status line.
    Check([&] { EXPECT_THAT(Row(24), StartsWith(" Alt-X Exit")); });
    QuitScript();
    Run();
}

}  // namespace
}  // namespace atrel::testing
