// The option dialogs without the running program: the closing rules of the Editor Options and
// Directories dialogs as tables, the two character filters over every byte, and each dialog's
// data record travelling through its controls in the order of ShellOptions.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/dialogs/input_line.h"
#include "framework/dialogs/radio_buttons.h"
#include "options/directories_dialog.h"
#include "options/editor_options_dialog.h"
#include "options/option_dialog_controls.h"
#include "options/output_options_dialog.h"
#include "options/startup_options_dialog.h"
#include "program/help_contexts.h"

namespace atrel {
namespace {

// Each position has its own default: an empty first, second or third extension becomes txt, tam or
// bak. Whatever is not empty is only lower-cased, so "BK!" becomes "bk!" while digits and
// punctuation such as "$" or "%" stay as they are.
TEST(OptionDialogRules, ExtensionsTakeTheirDefaultsWhenEmptyThenLowerCase) {
    struct Case {
        const char* in[3];
        const char* out[3];
    } cases[] = {
        {{"", "", ""}, {"txt", "tam", "bak"}},
        {{"DOC", "Tm1", "BK!"}, {"doc", "tm1", "bk!"}},
        {{"", "TAM", "b$k"}, {"txt", "tam", "b$k"}},
        {{"txt", "", "OLD"}, {"txt", "tam", "old"}},
        {{"A&Z", "%#\"", ""}, {"a&z", "%#\"", "bak"}},
    };
    for (const Case& c : cases) {
        ShellOptions o;
        o.DefaultExtension = c.in[0];
        o.TransliterationExtension = c.in[1];
        o.BackupExtension = c.in[2];
        // The capital K makes the last check sensitive: if the lower-casing reached the directory
        // fields, "/Keep/" would come back as "/keep/".
        o.ProgramDirectory = "/Keep/";
        NormaliseExtensions(o);
        EXPECT_EQ(o.DefaultExtension, c.out[0]) << c.in[0];
        EXPECT_EQ(o.TransliterationExtension, c.out[1]) << c.in[1];
        EXPECT_EQ(o.BackupExtension, c.out[2]) << c.in[2];
        EXPECT_EQ(o.ProgramDirectory, "/Keep/") << "directories are not touched";
    }
}

// The longest stored value is 255 bytes including its closing slash. "/" with 253 letters makes
// 254 bytes and still fits with the slash; with 254 letters it would need 256 and is refused. A
// relative name is joined to the current directory first and "." and ".." are resolved, so
// "../up/./x" in "/cur/sub" gives "/cur/up/x/".
TEST(OptionDialogRules, DirectoriesAreStoredAbsoluteWithASlashUnlessEmpty) {
    // The length is chosen for the last row: 251 bytes, a separator and "ddd" make 255, which
    // leaves no room for the closing slash. The short input is refused because of its joined
    // length.
    const std::string cur = "/" + std::string(250, 'c');  // 251 bytes
    struct Case {
        std::string in, current;
        std::optional<std::string> out;
    } cases[] = {
        {"", "/cur", ""},
        {"/", "/cur", "/"},
        {"/home/Work", "/cur", "/home/Work/"},  // case is kept
        {"/home/Work/", "/cur", "/home/Work/"},
        {"relative", "/cur", "/cur/relative/"},
        {"../up/./x", "/cur/sub", "/cur/up/x/"},
        {"E:", "/cur", "/cur/E:/"},
        {"relative", "", "relative/"},  // the current directory unknown
        {"/" + std::string(253, 'd'), "/cur", "/" + std::string(253, 'd') + "/"},
        // Never a different value: what would not fit with its '/' is refused.
        {"/" + std::string(254, 'd'), "/cur", std::nullopt},
        {"ddd", cur, std::nullopt},
    };
    // The result is compared as an optional, so a refusal (nullopt) stays distinct from an
    // accepted empty directory (an empty string).
    for (const Case& c : cases)
        EXPECT_EQ(NormalisedDirectory(c.in, c.current), c.out) << c.in << " in " << c.current;

    // Closing the dialog applies it to the three fields and keeps a value that cannot take
    // its slash (one from elsewhere; OK refuses it) as it is.
    ShellOptions o;
    o.ProgramDirectory = "/opt/atrel";
    // 255 bytes without a closing slash: adding one would give 256, so the field must keep its
    // exact text, neither cut short nor emptied.
    o.WorkingDirectory = "/" + std::string(254, 'w');
    o.StartupDirectory = "";
    // Upper case on purpose: the value would change if closing this dialog also ran the extension
    // rule.
    o.DefaultExtension = "TXT";
    NormaliseDirectories(o);
    EXPECT_EQ(o.ProgramDirectory, "/opt/atrel/");
    EXPECT_EQ(o.WorkingDirectory, "/" + std::string(254, 'w'));
    EXPECT_EQ(o.StartupDirectory, "");
    EXPECT_EQ(o.DefaultExtension, "TXT") << "extensions are not touched";
}

TEST(OptionDialogRules, FiltersAcceptExactlyTheirCharacters) {
    auto extension = MakeExtensionFilter();
    auto path = MakePathFilter();
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int c = 0; c < 256; ++c) {
        // The ranges are spelled out instead of calling isalnum, so the expectation does not
        // depend on the locale.
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const bool extra = c >= 0x21 && c <= 0x26;  // ! " # $ % &
        // Control means 0x00 to 0x1F and 0x7F only. Bytes from 0x80 up therefore count as
        // acceptable in a path, which is what lets multi-byte UTF-8 letters through one byte at a
        // time.
        const bool control = c < 0x20 || c == 0x7F;
        const auto u = static_cast<uint8_t>(c);
        EXPECT_EQ(extension->AcceptsChar(u), alnum || extra) << "extension, byte " << c;
        EXPECT_EQ(path->AcceptsChar(u), !control) << "path, byte " << c;
    }
    for (char c : {' ', '~', '\\', '*', '?', '-', '_'})
        EXPECT_FALSE(extension->AcceptsChar(static_cast<uint8_t>(c))) << c;
    // Directories as they are found here: blanks, '+', '~', '@', UTF-8 letters.
    EXPECT_TRUE(path->AcceptsText("/home/my docs/c++/~user@host/first_last/atrel-1.0/"));
    // Every escaped byte here is 0x80 or above, so none is taken for a control character.
    EXPECT_TRUE(
        path->AcceptsText("/home/\xE0\xAE\xA4\xE0\xAE\xAE\xE0\xAE\xBF\xE0\xAE\xB4\xE0\xAF\x8D/"));
    // One refused character refuses the whole text, here the tab; in the next check it is the dot,
    // 0x2E, which lies outside 0x21 to 0x26.
    EXPECT_FALSE(path->AcceptsText("/home/tab\there/"));
    EXPECT_FALSE(extension->AcceptsText("t.x"));
}

// A record that differs from the defaults in every field, with out-of-range values in the
// number fields a dialog must pass through untouched.
ShellOptions Unusual() {
    ShellOptions o;
    o.DefaultExtension = "DOC";
    o.TransliterationExtension = "t1";
    // Left empty to show that making a record applies no defaults: the editor record below must
    // carry an empty string here, not "bak".
    o.BackupExtension = "";
    o.BackupFiles = 1;
    o.ProgramDirectory = "/opt/Atrel/";
    o.WorkingDirectory = "/var/tmp/atrel";
    o.StartupDirectory = "";
    o.LanguageMode = 0;
    o.PhoneticCheck = 1;
    o.Scheme = 7;
    o.TransliteratedFileMode = 0;
    o.Display = 3;
    o.Printer = 2;
    o.OutputPort = 9;
    return o;
}

// The record goes into the controls and comes back field for field, and back into a fresh
// ShellOptions it changes exactly the dialog's own fields.
template <typename D>
void ExpectRecordRoundTrip(const char* name) {
    // Both results start from a default ShellOptions and go through the same FromRecord, one with
    // the record as made and one with the record read back from the controls. A difference can
    // then come only from the controls. Whether FromRecord itself fills the right fields is
    // checked separately below.
    const ShellOptions source = Unusual();
    auto dialog = std::make_unique<D>();
    const DataRecord record = D::ToRecord(source);
    dialog->SetData(record);
    EXPECT_EQ(dialog->GetData(), record) << name;
    ShellOptions target;
    D::FromRecord(dialog->GetData(), target);
    ShellOptions expected;
    D::FromRecord(record, expected);
    EXPECT_EQ(target, expected) << name;
}

TEST(OptionDialogRecords, EachDialogCarriesItsFieldsInRecordOrder) {
    ExpectRecordRoundTrip<EditorOptionsDialog>("editor");
    ExpectRecordRoundTrip<DirectoriesDialog>("directories");
    ExpectRecordRoundTrip<StartUpOptionsDialog>("start up");
    ExpectRecordRoundTrip<OutputOptionsDialog>("output");

    // A round trip would still pass if ToRecord and FromRecord swapped two fields in the same way,
    // so the order is also pinned against literal records.
    const ShellOptions o = Unusual();
    EXPECT_EQ(EditorOptionsDialog::ToRecord(o),
              (DataRecord{std::string("DOC"), std::string("t1"), std::string(), uint16_t{1}}));
    EXPECT_EQ(
        DirectoriesDialog::ToRecord(o),
        (DataRecord{std::string("/opt/Atrel/"), std::string("/var/tmp/atrel"), std::string()}));
    EXPECT_EQ(StartUpOptionsDialog::ToRecord(o),
              (DataRecord{uint16_t{0}, uint16_t{1}, uint16_t{7}, uint16_t{0}}));
    EXPECT_EQ(OutputOptionsDialog::ToRecord(o),
              (DataRecord{uint16_t{3}, uint16_t{2}, uint16_t{9}}));
}

TEST(OptionDialogRecords, FromRecordTouchesOnlyTheDialogsFields) {
    ShellOptions before = Unusual();
    ShellOptions o = before;
    // Each of the fourteen values written by these four calls differs from the one in Unusual(),
    // so a field that is skipped or written to the wrong place shows up in the comparison.
    EditorOptionsDialog::FromRecord(
        {std::string("a"), std::string("b"), std::string("c"), uint16_t{0}}, o);
    DirectoriesDialog::FromRecord({std::string("/p/"), std::string("/w/"), std::string("/s/")}, o);
    StartUpOptionsDialog::FromRecord({uint16_t{1}, uint16_t{0}, uint16_t{1}, uint16_t{1}}, o);
    OutputOptionsDialog::FromRecord({uint16_t{5}, uint16_t{0}, uint16_t{2}}, o);
    // The values are the four records laid end to end: three extensions and the backup flag, three
    // directories, four start-up codes, three output codes. Reordering the fields of ShellOptions
    // means reordering this list.
    ShellOptions expected{"a", "b", "c", 0, "/p/", "/w/", "/s/", 1, 0, 1, 1, 5, 0, 2};
    EXPECT_EQ(o, expected);

    // A short record (a dialog that could not be shown gives none back) changes nothing.
    o = before;
    // The record is dropped as a whole, not applied as far as it goes: "x" must not reach
    // DefaultExtension, which stays "DOC".
    EditorOptionsDialog::FromRecord({std::string("x")}, o);
    DirectoriesDialog::FromRecord({}, o);
    StartUpOptionsDialog::FromRecord({uint16_t{1}}, o);
    OutputOptionsDialog::FromRecord({uint16_t{1}, uint16_t{1}}, o);
    EXPECT_EQ(o, before);
}

TEST(OptionDialogControls, FieldsHoldTheirCapacityAndGroupsReportOneContextPerChoice) {
    EditorOptionsDialog editor;
    for (InputLine* line : {editor.DefaultExtensionLine(), editor.TransliterationExtensionLine(),
                            editor.BackupExtensionLine()})
        EXPECT_EQ(line->Capacity(), 3u);
    EXPECT_TRUE(editor.DefaultExtensionLine()->Has(state::Selected)) << "the initial focus";

    DirectoriesDialog directories;
    for (InputLine* line : {directories.ProgramDirectoryLine(), directories.WorkingDirectoryLine(),
                            directories.StartupDirectoryLine()}) {
        // The same 255 bytes as the limit for a stored directory, so the longest normalised value
        // still fits the field when the dialog is opened again.
        EXPECT_EQ(line->Capacity(), 255u);
        EXPECT_EQ(line->Size().x, 40);
    }

    // Pairs a group with the help context of its first choice. The contexts of the other choices
    // must follow it without gaps, in the order of the buttons: the third button answers first +
    // 2.
    struct GroupCase {
        RadioButtons* group;
        uint16_t first;
    };
    OutputOptionsDialog output;
    for (GroupCase g : {GroupCase{editor.BackupFilesGroup(), hcBackupYes},
                        GroupCase{output.DisplayGroup(), hcDisplayVga},
                        GroupCase{output.PrinterGroup(), hcPrinterLaser},
                        GroupCase{output.OutputPortGroup(), hcPortLpt1}}) {
        for (int i = 0; i < g.group->ItemCount(); ++i) {
            g.group->SetCursor(i);
            EXPECT_EQ(g.group->CurrentHelpContext(), g.first + i);
        }
    }
}

TEST(OptionDialogControls, StartUpInitialCodesAreGreyedAndOnlyTheFileModeTakesTheFocus) {
    StartUpOptionsDialog dialog;
    for (RadioButtons* group :
         {dialog.LanguageModeGroup(), dialog.PhoneticCheckGroup(), dialog.SchemeGroup()}) {
        EXPECT_TRUE(group->Has(state::Disabled));
        // A group that is only disabled could still be marked as a focus target, so the Selectable
        // bit is checked apart from the Disabled state.
        EXPECT_EQ(group->options & opt::Selectable, 0);
        for (int i = 0; i < group->ItemCount(); ++i) EXPECT_FALSE(group->ItemEnabled(i));
        EXPECT_EQ(group->CurrentHelpContext(), 0) << "no context of its own";
    }
    RadioButtons* mode = dialog.TransliteratedFileGroup();
    EXPECT_TRUE(mode->Has(state::Selected)) << "the initial focus";
    EXPECT_TRUE(mode->ItemEnabled(0) && mode->ItemEnabled(1));
    // Even with the file mode group focused, the dialog answers with its own context.
    EXPECT_EQ(dialog.CurrentHelpContext(), hcStartUpDialog);
}

}  // namespace
}  // namespace atrel
