// Atrel.CFG: the defaults' exact bytes, all-or-nothing reading, damaged values, round trip.

#include "program/shell_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/safe_file_writer.h"
#include "platform/scoped_variable.h"
#include "platform/scratch_directory.h"

namespace atrel {

// Failures show the record as its file would hold it.
void PrintTo(const ShellOptions& options, std::ostream* out) {
    std::vector<uint8_t> bytes = EncodeOptions(options);
    *out << '"';
    for (uint8_t b : bytes) {
        // Length bytes and other unprintable ones come out in hex, so a length of 3 shows as \x3.
        // The cast to int makes the stream print a number instead of a character, and std::dec
        // undoes std::hex, which would otherwise stay in force for later output.
        if (b >= 0x20 && b < 0x7F) {
            *out << static_cast<char>(b);
        } else {
            *out << "\\x" << std::hex << static_cast<int>(b) << std::dec;
        }
    }
    *out << '"';
}

namespace {

// The fourteen items of a configuration file, as text.
using Items = std::vector<std::string>;

// Each item is one length byte followed by its text, so "txt" becomes the bytes 03 74 78 74, and
// an empty item is a single zero byte. One byte can count only to 255, so items must not be longer
// than that. Built without EncodeOptions, it gives the tests an independent view of the format.
std::string FileOf(const Items& items) {
    std::string bytes;
    for (const std::string& item : items) {
        bytes += static_cast<char>(item.size());
        bytes += item;
    }
    return bytes;
}

// The order is that of the file, and tests replace items by index: 0 and 2 are the default and
// backup extensions, 4 to 6 the program, working and startup directories, 11 the display.
Items DefaultItems() {
    // clang-format off
    return {"txt", "tam", "bak", "0", "/e/tools/", "/e/tools/temp/", "/e/tools/text/",
            "1", "0", "0", "1", "5", "0", "0"};
    // clang-format on
}

class ShellOptionsTest : public ::testing::Test {
  protected:
    // The record is shared by the whole program, so each test overwrites whatever the previous one
    // left in it.
    void SetUp() override { ShellOptionsRecord() = Sentinel(); }
    // A record that differs from the defaults, with "old" for "txt" and display 3 for 5. It lets a
    // test tell a record left alone from one reset to its defaults.
    static ShellOptions Sentinel() {
        ShellOptions s;
        s.DefaultExtension = "old";
        s.Display = 3;
        return s;
    }
    std::string Write(const std::string& bytes) { return scratch_.WriteFile("Atrel.CFG", bytes); }
    testing::ScratchDirectory scratch_;
    // No user cache folder to fall back on: the working directory is "temp/" of the
    // program's directory, which the examples here use, whether it exists or not.
    testing::ScopedVariable noCache_{"XDG_CACHE_HOME", std::nullopt};
    testing::ScopedVariable noHome_{"HOME", std::nullopt};
};

TEST_F(ShellOptionsTest, TheWorkingDirectoryIsTempBesideTheProgramElseTheUserCache) {
    testing::ScopedVariable cache("XDG_CACHE_HOME", scratch_ / "cache");
    const std::string exe = scratch_.MakeDirectory("bin") + "/";
    // bin/temp does not exist yet, so the cache folder is chosen. Asking for the defaults also
    // creates that folder, open to its owner only.
    EXPECT_EQ(DefaultOptions(exe).WorkingDirectory, scratch_ / "cache/atrel/");
    EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "cache/atrel"));
    EXPECT_EQ(std::filesystem::status(scratch_ / "cache/atrel").permissions(),
              std::filesystem::perms::owner_all);
    scratch_.MakeDirectory("bin/temp");
    EXPECT_EQ(DefaultOptions(exe).WorkingDirectory, exe + "temp/");
}

TEST_F(ShellOptionsTest, TheDefaultsGiveThe68ByteFile) {
    // clang-format off
    std::string expected = std::string("\x03" "txt" "\x03" "tam" "\x03" "bak" "\x01" "0")
                         + "\x09" "/e/tools/" "\x0E" "/e/tools/temp/" "\x0E" "/e/tools/text/"
                         + "\x01" "1" "\x01" "0" "\x01" "0" "\x01" "1"
                         + "\x01" "5" "\x01" "0" "\x01" "0";
    // clang-format on
    ASSERT_EQ(expected.size(), 68u);
    // The 68 bytes are 14 length bytes and 54 of text: 10 in the first four items, 37 in the three
    // directories and 7 in the single digits at the end.
    SetDefaultOptions("/e/tools/");
    const ShellOptions& o = ShellOptionsRecord();
    EXPECT_EQ(o.WorkingDirectory, "/e/tools/temp/");
    EXPECT_EQ(o.StartupDirectory, "/e/tools/text/");
    WriteOptions(scratch_ / "Atrel.CFG");
    EXPECT_EQ(scratch_.ReadFile("Atrel.CFG"), expected);
    // Ties the helpers to the literal bytes, so that the tests which start from DefaultItems start
    // from a correct file.
    EXPECT_EQ(FileOf(DefaultItems()), expected);
}

TEST_F(ShellOptionsTest, ReadingTakesAllFourteenItemsOrNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
    };
    Items thirteen = DefaultItems();
    thirteen.pop_back();
    Items fifteen = DefaultItems();
    fifteen.push_back("extra");
    // The cut file loses only its 68th byte: the last item still announces one byte of text, but
    // none follows. Items after the fourteenth do not disturb the read.
    const Case cases[] = {
        {"thirteen items", FileOf(thirteen), false},
        {"a cut last item", FileOf(DefaultItems()).substr(0, 67), false},
        {"empty file", "", false},
        {"fifteen items", FileOf(fifteen), true},
        {"fourteen items", FileOf(DefaultItems()), true},
    };
    for (const Case& c : cases) {
        ShellOptionsRecord() = Sentinel();
        EXPECT_EQ(ReadOptions(Write(c.bytes)), c.read) << c.what;
        if (c.read) {
            EXPECT_EQ(ShellOptionsRecord(), DefaultOptions("/e/tools/")) << c.what;
        } else {
            EXPECT_EQ(ShellOptionsRecord(), Sentinel()) << c.what;  // nothing partial
        }
    }
    ShellOptionsRecord() = Sentinel();
    EXPECT_FALSE(ReadOptions(scratch_ / "missing.CFG"));
    EXPECT_EQ(ShellOptionsRecord(), Sentinel());
}

TEST_F(ShellOptionsTest, DamagedValuesReadAsZeroOrTheFieldsDefault) {
    struct Case {
        size_t item;  // 0-based position in the file
        std::string text;
        // A pointer to member lets each row name the field in which its item ends up, so one loop
        // can check them all.
        uint16_t ShellOptions::*field;
        uint16_t value;
    };
    // Text that is not a number gives 0, whatever the field's default is, while a number out of
    // range gives the default. 70000 does not even fit in 16 bits: cut to them it would be 4464,
    // so it has to be judged before it is narrowed.
    const Case cases[] = {
        {11, "x7", &ShellOptions::Display, 0},  // not a number: 0, and the read succeeds
        {11, "", &ShellOptions::Display, 0},
        {11, "  4", &ShellOptions::Display, 4},  // leading blanks are skipped
        {11, "4 ", &ShellOptions::Display, 0},
        {11, "9", &ShellOptions::Display, DisplayAuto},  // out of range: the default
        {13, "7", &ShellOptions::OutputPort, PortLpt1},
        {12, "70000", &ShellOptions::Printer, PrinterHpLaser},
        {3, "-1", &ShellOptions::BackupFiles, BackupYes},
        {10, "2", &ShellOptions::TransliteratedFileMode, FileModeTemporary},
        {7, "+0", &ShellOptions::LanguageMode, LanguageRoman},
        {13, "4", &ShellOptions::OutputPort, PortCom2},
    };
    for (const Case& c : cases) {
        Items items = DefaultItems();
        items[c.item] = c.text;
        // One damaged value must not reject the file; the other thirteen items are still good.
        ASSERT_TRUE(ReadOptions(Write(FileOf(items)))) << c.text;
        EXPECT_EQ(ShellOptionsRecord().*c.field, c.value) << "item " << c.item << " " << c.text;
    }
}

TEST_F(ShellOptionsTest, ExtensionsAreCutToThreeBytesAndMayBeEmpty) {
    Items items = DefaultItems();
    // An empty extension is a value of its own and is not replaced by the default "txt".
    items[0] = "";
    items[2] = "back";
    ASSERT_TRUE(ReadOptions(Write(FileOf(items))));
    EXPECT_EQ(ShellOptionsRecord().DefaultExtension, "");
    EXPECT_EQ(ShellOptionsRecord().BackupExtension, "bac");
}

// A relative directory would name another place once a tool runs in its own directory.
TEST_F(ShellOptionsTest, RelativeDirectoriesAreReadAsAbsoluteOnes) {
    Items items = DefaultItems();
    items[4] = "bin/";
    items[5] = "../out/";
    items[6] = "";
    const std::string file = Write(FileOf(items));
    // The directory is changed after the file is written, because relative items are resolved when
    // they are read. From here/, "../out/" climbs to the scratch directory and gives out/. Neither
    // that folder nor here/bin/ exists, and the read does not need them.
    ASSERT_EQ(chdir(scratch_.MakeDirectory("here").c_str()), 0);
    ASSERT_TRUE(ReadOptions(file));
    EXPECT_EQ(ShellOptionsRecord().ProgramDirectory, scratch_ / "here/bin/");
    EXPECT_EQ(ShellOptionsRecord().WorkingDirectory, scratch_ / "out/");
    EXPECT_EQ(ShellOptionsRecord().StartupDirectory, "") << "empty stays empty";
}

// The last two rows sit on the limit of 255 bytes. The current directory has 252, the joining '/'
// makes 253, and "d/" fills it to exactly 255; "dd/" would need 256, so there is no result.
TEST(AbsoluteDirectory, IsMadeAgainstTheGivenDirectoryAndMustFit) {
    struct Case {
        std::string directory, current;
        std::optional<std::string> want;
    } cases[] = {
        {"", "/cur", ""},
        {"bin/", "/cur", "/cur/bin/"},
        {"bin", "/cur", "/cur/bin"},  // its final '/' as it stands
        {"/abs/./x/", "/cur", "/abs/x/"},
        {"bin/", "", "bin/"},  // the current directory unknown: left as it is
        {"d/", "/" + std::string(251, 'c'), "/" + std::string(251, 'c') + "/d/"},
        {"dd/", "/" + std::string(251, 'c'), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AbsoluteDirectory(c.directory, c.current), c.want) << c.directory;
}

TEST_F(ShellOptionsTest, SavingAndReadingBackReproducesEveryField) {
    ShellOptions o;
    o.DefaultExtension = "doc";
    o.TransliterationExtension = "";
    o.BackupExtension = "old";
    o.BackupFiles = BackupNo;
    o.ProgramDirectory = "/opt/atrel/";
    o.WorkingDirectory = "";
    o.StartupDirectory = "/" + std::string(253, 's') + "/";  // 255 bytes: the capacity
    o.LanguageMode = LanguageRoman;
    o.PhoneticCheck = PhoneticCheckNo;
    o.Scheme = SchemeOld;
    o.TransliteratedFileMode = FileModePermanent;
    o.Display = DisplayLcd;
    o.Printer = PrinterColor;
    o.OutputPort = PortCom1;
    ShellOptionsRecord() = o;
    WriteOptions(scratch_ / "Atrel.CFG");
    // Wiping the record in between means that the values compared below can only have come from
    // the file.
    ShellOptionsRecord() = Sentinel();
    ASSERT_TRUE(ReadOptions(scratch_ / "Atrel.CFG"));
    EXPECT_EQ(ShellOptionsRecord(), o);
}

TEST_F(ShellOptionsTest, AFailedSaveLeavesTheOldFileAndSaysNothing) {
    std::string old = FileOf(DefaultItems());
    Write(old);
    ShellOptionsRecord().DefaultExtension = "new";
    // SyncData comes after the new bytes have been written, so the old file has to survive a save
    // that was nearly complete.
    SetSaveFaultHook([](SaveStep step) { return step == SaveStep::SyncData ? EIO : 0; });
    WriteOptions(scratch_ / "Atrel.CFG");
    // This fixture does not clear the hook itself, and one left behind would make later saves in
    // the same process fail.
    SetSaveFaultHook({});
    EXPECT_EQ(scratch_.ReadFile("Atrel.CFG"), old);
    // The record keeps the unsaved change, so the failure does not take the user's setting back.
    EXPECT_EQ(ShellOptionsRecord().DefaultExtension, "new");
}

TEST_F(ShellOptionsTest, MakeBackupsFollowsBackupFiles) {
    ShellOptionsRecord().BackupFiles = BackupNo;
    // Changing BackupFiles is not enough: this call carries the field over to what MakeBackups
    // reports, so it follows each change.
    SetMakeBackups();
    EXPECT_FALSE(MakeBackups());
    ShellOptionsRecord().BackupFiles = BackupYes;
    SetMakeBackups();
    EXPECT_TRUE(MakeBackups());
}

}  // namespace
}  // namespace atrel
