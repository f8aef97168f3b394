// The swapping launcher: the swap size, where the area goes (expanded memory first, then
// the swap file under the free-space rule), the bytes that go out and come back, the end
// codes of a failed restore, and the swap file's permissions and removal.

#include "tools/swap_exec.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "framework/memory/memory_budget.h"
#include "platform/environment_block.h"
#include "platform/scratch_directory.h"
#include "platform/stand_in_settings.h"
#include "tools/expanded_memory.h"
#include "tools/fake_tool_host.h"

namespace atrel {
namespace {

using testing::ScratchDirectory;

// Exercises the life of a swap area: PrepareSwap picks and reserves a place, SwapOut writes the
// image, SwapIn checks what comes back, and ReleaseSwap gives the place up. RunSwapped puts the
// out and in steps around a child process and needs an area prepared for an image of the same
// size. These calls share the SwapExec() state, which the fixture resets before each test. Bytes
// and FileBytes turn an image and a swap file into plain vectors so the two can be compared.
std::vector<uint8_t> Bytes(const SwapImage& image) {
    std::vector<uint8_t> out(static_cast<size_t>(image.Size()));
    image.CopyOut(0, out);
    return out;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The two parts carry different byte patterns, so a wrong order shows up in a comparison. With no
// expanded memory by default, areas go to a file unless a test sets some pages.
class SwapExecTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetStandInSettings(StandInSettings{});  // no expanded memory
        SwapExec() = SwapExecState{};
        // The cast wraps at 256: index 0 gives 1, index 36 gives 253, and index 37 gives 260,
        // stored as 4.
        for (size_t i = 0; i < text_.size(); ++i) text_[i] = static_cast<uint8_t>(i * 7 + 1);
        for (size_t i = 0; i < other_.size(); ++i) other_[i] = static_cast<uint8_t>(255 - i);
    }
    void TearDown() override {
        // Release comes first, while the settings that supplied any expanded memory still apply.
        ReleaseSwap();
        SetFreeSpaceProbe({});
        SetStandInSettings(StandInSettings{});
    }
    void UseEms(uint16_t pages) {
        StandInSettings settings;
        settings.emsPages = pages;
        SetStandInSettings(settings);
    }
    // The parts total 40100 bytes: a larger size takes in the record that follows them, a smaller
    // one cuts the parts.
    SwapImage Image(int64_t size) { return SwapImage({text_, other_}, size); }

    ScratchDirectory scratch_;
    std::vector<uint8_t> text_ = std::vector<uint8_t>(40000);
    std::vector<uint8_t> other_ = std::vector<uint8_t>(100);
};

TEST_F(SwapExecTest, SwapSizeIsBufferMemoryPlusGeneralBudgetInUse) {
    // Compared as a difference, so memory already in use when the test starts doesn't matter.
    int64_t before = CurrentSwapSize();
    memory::BufferBlock block;
    ASSERT_TRUE(block.Allocate(10000));
    ASSERT_TRUE(memory::ChargeGeneral(300));
    EXPECT_EQ(CurrentSwapSize(), before + 10300);
    memory::RefundGeneral(300);
    block.Free();
    EXPECT_EQ(CurrentSwapSize(), before);
}

TEST_F(SwapExecTest, ImageIsThePartsThenTheRecordCutAtItsSize) {
    std::vector<uint8_t> whole = Bytes(Image(50000));
    ASSERT_EQ(whole.size(), 50000u);
    EXPECT_TRUE(std::equal(text_.begin(), text_.end(), whole.begin()));
    EXPECT_TRUE(std::equal(other_.begin(), other_.end(), whole.begin() + 40000));
    // text_ fills offsets 0 to 39999 and other_ 40000 to 40099, so the record starts at 40100,
    // here with its first 17 characters.
    std::string record(whole.begin() + 40100, whole.begin() + 40117);
    EXPECT_EQ(record, "Atrel swap record");
    // A piece read from the middle is the same as the whole.
    std::vector<uint8_t> piece(300);
    // Offsets 39950 to 40249 take 50 bytes of text_, all 100 of other_ and 150 of the record, so
    // one read crosses both joins.
    Image(50000).CopyOut(39950, piece);
    EXPECT_TRUE(std::equal(piece.begin(), piece.end(), whole.begin() + 39950));
    // A size below the parts cuts them.
    std::vector<uint8_t> cut = Bytes(Image(1000));
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), text_.begin()));
}

// A 40000-byte area needs three 16384-byte pages, since two hold only 32768; so 3 free pages
// suffice and 2 fall back to the file. For the file, free space must be strictly greater than the
// size, and an unknown value (-1) counts as not enough.
TEST_F(SwapExecTest, WhereTheAreaGoes) {
    struct Case {
        const char* name;
        std::optional<uint16_t> emsPages;
        bool preferEms;
        int64_t freeSpace;
        bool prepared;
        bool inEms;
    } cases[] = {
        {"expanded memory with room", 4, true, 1 << 30, true, true},
        {"expanded memory preferred even with a file possible", 3, true, 1 << 30, true, true},
        {"too few pages: the file", 2, true, 1 << 30, true, false},
        {"present with no free pages: the file", 0, true, 1 << 30, true, false},
        {"expanded memory not preferred: the file", 4, false, 1 << 30, true, false},
        {"no expanded memory: the file", std::nullopt, true, 1 << 30, true, false},
        {"free space one more than the size", std::nullopt, true, 40001, true, false},
        {"free space equal to the size is not enough", std::nullopt, true, 40000, false, false},
        {"free space unknown", std::nullopt, true, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInSettings settings;
        settings.emsPages = c.emsPages;
        SetStandInSettings(settings);
        // The reset comes before PreferEms is set, because it would overwrite the case's value.
        SwapExec() = SwapExecState{};
        SwapExec().PreferEms = c.preferEms;
        SetFreeSpaceProbe([&](const std::string&) { return c.freeSpace; });
        std::string name = scratch_ / "Atrel.swp";
        EXPECT_EQ(PrepareSwap(40000, name), c.prepared);
        EXPECT_EQ(SwapExec().SwapInEms, c.inEms);
        EXPECT_EQ(SwapExec().SwapOnDisk, c.prepared && !c.inEms);
        EXPECT_EQ(access(name.c_str(), F_OK) == 0, c.prepared && !c.inEms);
        if (c.inEms) {
            EXPECT_EQ(ems::FreePages(), *c.emsPages - 3u);  // 40000 bytes: 3 pages
        }
        ReleaseSwap();
        EXPECT_NE(access(name.c_str(), F_OK), 0) << "the swap file is removed on release";
        // emsPages is empty when there is no expanded memory, and must not be dereferenced then.
        if (c.emsPages) {
            EXPECT_EQ(ems::FreePages(), *c.emsPages);
        }
    }
}

// With no expanded memory a usable file name is required, so an empty name, a missing directory
// and a name beyond the usual 255-byte limit are refused, as are sizes of zero or less.
TEST_F(SwapExecTest, RefusalsOfPrepareSwap) {
    std::string name = scratch_ / "Atrel.swp";
    EXPECT_FALSE(PrepareSwap(0, name));
    EXPECT_FALSE(PrepareSwap(-5, name));
    EXPECT_FALSE(PrepareSwap(100, ""));
    EXPECT_FALSE(PrepareSwap(100, scratch_ / "missing/Atrel.swp"));
    EXPECT_FALSE(PrepareSwap(100, std::string(300, 'a')));
    // Success here also shows that the refusals above left no area held.
    ASSERT_TRUE(PrepareSwap(100, name));
    EXPECT_FALSE(PrepareSwap(100, scratch_ / "second.swp")) << "an area is already held";
}

TEST_F(SwapExecTest, SwapFileIsFreshAndOwnerOnly) {
    // Whatever stood under the name is replaced, never written through.
    std::string target = scratch_.WriteFile("precious.txt", "keep me");
    std::string name = scratch_ / "Atrel.swp";
    // Opening the swap name in place would follow this link and overwrite precious.txt.
    ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
    ASSERT_TRUE(PrepareSwap(40100, name));
    struct stat info {};
    // lstat looks at the name itself; stat would follow a link and describe its target.
    ASSERT_EQ(lstat(name.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SwapExec().SwapFilePath, name);
    ASSERT_TRUE(SwapOut(Image(40100)));
    EXPECT_EQ(scratch_.ReadFile("precious.txt"), "keep me");
}

TEST_F(SwapExecTest, FileRoundTripAndEveryFailureEndsWith254) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        int code;
    } cases[] = {
        {"untouched", [](const std::string&) {}, 0},
        {"one byte changed",
         [](const std::string& path) {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 40005 is other_[5], which holds 250, so 0x7f is sure to differ.
             f.seekp(40005);
             f.put('\x7f');
         },
         SwapFileRestoreFailed},
        {"cut short", [](const std::string& path) { (void)truncate(path.c_str(), 70000); },
         SwapFileRestoreFailed},
        {"grown", [](const std::string& path) { std::ofstream(path, std::ios::app) << "x"; },
         SwapFileRestoreFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwapImage image = Image(70001);  // three chunks, the last a part chunk
        std::string name = scratch_ / "Atrel.swp";
        ASSERT_TRUE(PrepareSwap(image.Size(), name));
        ASSERT_TRUE(SwapOut(image));
        // The file holds the image and nothing else. A length one byte off, 70000 or 70002 instead
        // of 70001, is therefore enough to fail the restore.
        EXPECT_EQ(FileBytes(name), Bytes(image));
        c.damage(name);
        EXPECT_EQ(SwapIn(), c.code);
        // PrepareSwap refuses a second area, so each case must give its own back.
        ReleaseSwap();
    }
}

TEST_F(SwapExecTest, ExpandedMemoryRoundTripAndFailureEndsWith253) {
    UseEms(10);
    SwapImage image = Image(40100);
    // An empty name is accepted here because expanded memory is tried first, and ten pages cover
    // the three needed.
    ASSERT_TRUE(PrepareSwap(image.Size(), ""));
    ASSERT_TRUE(SwapExec().SwapInEms);
    ASSERT_TRUE(SwapOut(image));
    // Pages count from 0, so page 2 is the last one used and holds the final 40100 - 32768 = 7332
    // bytes.
    uint8_t* page2 = ems::MapPage(SwapExec().EmsHandle, 2);
    ASSERT_NE(page2, nullptr);
    std::vector<uint8_t> whole = Bytes(image);
    EXPECT_TRUE(std::equal(page2, page2 + (40100 - 2 * ems::PageSize), whole.begin() + 2 * 16384));
    EXPECT_EQ(SwapIn(), 0);
    // Flips image byte 32768 + 10 after a restore from the same pages has succeeded, so the
    // failure that follows comes from this byte alone.
    page2[10] ^= 0xFF;
    EXPECT_EQ(SwapIn(), ExpandedMemoryRestoreFailed);
    // The live buffers were only read.
    for (size_t i = 0; i < text_.size(); ++i) ASSERT_EQ(text_[i], static_cast<uint8_t>(i * 7 + 1));
}

// RunSwapped returns 1 when no matching area is held, 2 when the program can't be found and 0 when
// it ran. One prepared area serves all the runs here.
TEST_F(SwapExecTest, RunSwappedStatuses) {
    const char* envp[] = {"PATH=/usr/bin:/bin", nullptr};
    BuildEnvironmentBlock(envp, "/opt/atrel/atrel");
    std::string record = scratch_ / "record.txt";
    std::string shell = scratch_ / "shell.sh";
    testing::WriteRecordingScript(shell, record, "7");

    SwapImage image = Image(40100);
    EXPECT_EQ(RunSwapped(shell, "", image), 1) << "no area held";
    ASSERT_TRUE(PrepareSwap(image.Size(), scratch_ / "Atrel.swp"));
    EXPECT_EQ(RunSwapped(shell, "", Image(40000)), 1) << "not the prepared image";
    // The script exits with 7, yet the status is 0. The tail is split into words, and its outer
    // spaces add no empty arguments.
    EXPECT_EQ(RunSwapped(shell, "  one two  ", image), 0) << "ran, whatever its exit code";
    EXPECT_EQ(scratch_.ReadFile("record.txt").substr(0, 12), "[one]\n[two]\n");
    EXPECT_EQ(RunSwapped(scratch_ / "missing", "", image), 2);
    EXPECT_EQ(RunSwapped("", "", image), 2);
    // The command tail holds 126 characters.
    std::string longTail = std::string(120, 'a') + " bcdefghij";
    // The tail is 130 characters long; keeping 126 leaves the 120 a's, the space and bcdef, and
    // drops ghij.
    EXPECT_EQ(RunSwapped(shell, longTail, image), 0);
    // The two lines take 123 and 8 characters with brackets and newlines, 131 in all.
    EXPECT_EQ(scratch_.ReadFile("record.txt").substr(0, 131),
              "[" + std::string(120, 'a') + "]\n[bcdef]\n");
}

TEST_F(SwapExecTest, ChildThatDamagesTheSwapFileFailsTheCheckAndNothingEnds) {
    const char* envp[] = {"PATH=/usr/bin:/bin", nullptr};
    BuildEnvironmentBlock(envp, "/opt/atrel/atrel");
    std::string swap = scratch_ / "Atrel.swp";
    std::string shell = scratch_ / "shell.sh";
    // The child overwrites three bytes at offset 100, and conv=notrunc keeps the length, so only a
    // check of the contents can notice.
    testing::WriteRecordingScript(
        shell, scratch_ / "record.txt", "0",
        "printf 'XYZ' | dd of='" + swap + "' bs=1 seek=100 conv=notrunc 2>/dev/null");
    SwapImage image = Image(40100);
    ASSERT_TRUE(PrepareSwap(image.Size(), swap));
    // The child did run, so the status stays 0; the damage shows in FailedRestoreCheck instead.
    EXPECT_EQ(RunSwapped(shell, "", image), 0);
    EXPECT_EQ(SwapExec().FailedRestoreCheck, SwapFileRestoreFailed);
    // The next run that reads back intact clears the note.
    testing::WriteRecordingScript(shell, scratch_ / "record.txt", "0");
    // Passing needs the image to be written out afresh, as the file still holds the bytes damaged
    // in the first run.
    EXPECT_EQ(RunSwapped(shell, "", image), 0);
    EXPECT_EQ(SwapExec().FailedRestoreCheck, 0);
}

// The name alone doesn't prove ownership: ReleaseSwap has to leave a file that has since taken the
// swap file's place.
TEST_F(SwapExecTest, ReleaseRemovesOnlyTheFileItMade) {
    std::string name = scratch_ / "Atrel.swp";
    ASSERT_TRUE(PrepareSwap(100, name));
    // Someone put another file under the name: it stays.
    ASSERT_EQ(unlink(name.c_str()), 0);
    scratch_.WriteFile("Atrel.swp", "not ours");
    ReleaseSwap();
    EXPECT_EQ(scratch_.ReadFile("Atrel.swp"), "not ours");
    // The area counts as released even though a file remains under its name.
    EXPECT_FALSE(SwapExec().SwapOnDisk);
}

}  // namespace
}  // namespace atrel
