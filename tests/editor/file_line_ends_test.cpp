// Line ends of the files the editor loads and saves: a bare-LF file is edited as lines and
// saved with LF again, CR LF and mixed files keep every byte, the backup is the file as it
// was, and the size limit counts the text as it is held.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "editor/file_editor.h"
#include "editor/line_ends.h"
#include "editor_text.h"
#include "platform/scratch_directory.h"
#include "program/shell_options.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

class FileLineEndsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = ShellOptionsRecord();
        ShellOptionsRecord().BackupExtension = "bak";
        ShellOptionsRecord().BackupFiles = BackupYes;
        SetMakeBackups();
    }
    void TearDown() override {
        ShellOptionsRecord() = saved_;
        SetMakeBackups();
    }
    std::unique_ptr<FileEditor> Open(const std::string& path) {
        return std::make_unique<FileEditor>(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, path);
    }

    ScratchDirectory dir;
    HookRecorder hook;

  private:
    ShellOptions saved_;
};

TEST_F(FileLineEndsTest, LoadEditSaveAndBackupByConvention) {
    struct Case {
        const char* name;
        std::string file;
        LineEnds ends;
        std::string held;
        std::string saved;  // after "new" and a line break are typed at the start
    } cases[] = {
        {"bare LF", "one\ntwo\n", LineEnds::BareLf, "one\r\ntwo\r\n", "new\none\ntwo\n"},
        {"CR LF", "one\r\ntwo\r\n", LineEnds::AsStored, "one\r\ntwo\r\n", "new\r\none\r\ntwo\r\n"},
        {"mixed: the lone LF is a character", "one\r\ntwo\nend", LineEnds::AsStored,
         "one\r\ntwo\nend", "new\r\none\r\ntwo\nend"},
        {"no line break", "one", LineEnds::AsStored, "one", "new\r\none"},
        {"bare LF with a lone CR", "a\rb\nc", LineEnds::BareLf, "a\rb\r\nc", "new\na\rb\nc"},
        {"empty", "", LineEnds::AsStored, "", "new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.WriteFile("text.txt", c.file);
        std::remove((dir / "text.bak").c_str());

        // Unedited, a save writes the very bytes that were read.
        auto editor = Open(path);
        ASSERT_TRUE(editor->BufferValid);
        EXPECT_EQ(editor->FileLineEnds, c.ends);
        EXPECT_EQ(editor->Text(), c.held);
        EXPECT_EQ(editor->FileBytes(), c.file);
        EXPECT_TRUE(editor->SaveToFile());
        EXPECT_EQ(dir.ReadFile("text.txt"), c.file);

        editor = Open(path);
        editor->InsertAtCaret("new\r\n", false);
        EXPECT_TRUE(editor->SaveToFile());
        EXPECT_EQ(dir.ReadFile("text.txt"), c.saved);
        EXPECT_EQ(dir.ReadFile("text.bak"), c.file) << "the backup is the file as it was";

        // The saved file reads back as the text that was saved.
        auto again = Open(path);
        EXPECT_EQ(again->Text(), editor->Text());
        EXPECT_EQ(again->FileLineEnds, c.ends);
    }
    EXPECT_TRUE(hook.requests.empty());
}

TEST(LineEnds, ABareLfFileIsNeverWrittenWithACrLfPair) {
    struct Case {
        const char* name;
        std::string held;
        std::string file;
    } cases[] = {
        {"a line break right after a lone CR", "a\r\r\nb\r\nc\r\n", "a\n\nb\nc\n"},
        {"several lone CRs before it", "a\r\r\r\nb", "a\n\n\nb"},
        {"a lone CR before other text stays", "a\rb\r\n\r", "a\rb\n\r"},
        {"a lone CR at the very end stays", "a\r\nb\r", "a\nb\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = FileBytesOf(c.held, LineEnds::BareLf);
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(DetectLineEnds(file), LineEnds::BareLf);
        EXPECT_EQ(FileBytesOf(c.held, LineEnds::AsStored), c.held);
    }
}

TEST_F(FileLineEndsTest, EnterAfterALoneCrKeepsAnLfFileAnLfFile) {
    std::string path = dir.WriteFile("lone.txt", "a\rb\nc\n");
    auto editor = Open(path);
    ASSERT_EQ(editor->FileLineEnds, LineEnds::BareLf);
    editor->MoveCaret(2, 0);  // the start of line "b", right after the lone CR
    editor->BreakLine();
    ASSERT_EQ(editor->Text(), "a\r\r\nb\r\nc\r\n");
    ASSERT_TRUE(editor->SaveToFile());
    EXPECT_EQ(dir.ReadFile("lone.txt"), "a\n\nb\nc\n");

    auto again = Open(path);
    EXPECT_EQ(again->FileLineEnds, LineEnds::BareLf);
    EXPECT_EQ(again->TextExtent.y, editor->TextExtent.y) << "the same lines as before the save";
}

TEST_F(FileLineEndsTest, ABareLfFileIsEditedAsLines) {
    auto editor = Open(dir.WriteFile("lines.txt", "alpha\nbeta\ngamma"));
    EXPECT_EQ(editor->TextExtent.y, 3);
    editor->MoveCaret(editor->NextLineOffset(0), 0);
    EXPECT_EQ(editor->CaretPosition.y, 1);
    EXPECT_EQ(editor->CharAt(editor->CaretOffset), 'b');
}

TEST_F(FileLineEndsTest, TheSizeLimitCountsTheHeldText) {
    struct Case {
        size_t lineBreaks;
        bool loads;
    } cases[] = {{10, true}, {11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineBreaks);
        hook.requests.clear();
        // MaxFileSize - 10 bytes on disk; each LF is held as two bytes.
        std::string file(MaxFileSize - 10 - c.lineBreaks, 'x');
        file += std::string(c.lineBreaks, '\n');
        auto editor = Open(dir.WriteFile("big.txt", file));
        EXPECT_EQ(editor->BufferValid, c.loads);
        if (c.loads) {
            EXPECT_EQ(editor->TextLength, MaxFileSize);
            EXPECT_TRUE(hook.requests.empty());
        } else {
            EXPECT_EQ(editor->TextLength, 0);
            EXPECT_THAT(hook.requests, ElementsAre(reqNoMemory));
        }
    }
}

TEST_F(FileLineEndsTest, AnUntitledTextIsSavedAsHeld) {
    auto editor = Open("");
    editor->InsertAtCaret("a\r\nb\nc", false);
    EXPECT_EQ(editor->FileBytes(), "a\r\nb\nc");
}

}  // namespace
}  // namespace atrel::testing
