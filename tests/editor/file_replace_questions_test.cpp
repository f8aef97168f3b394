// The questions before the editor replaces a file: a file changed on disk since it was
// loaded or saved (size or modification time), and Save As onto another existing file,
// whose No goes back to the dialog in the chosen directory.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/file_editor.h"
#include "editor_text.h"
#include "framework/core/commands.h"
#include "platform/scratch_directory.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

// Runs real FileEditor objects on scratch files while scripted answers stand in for the user. Each
// test loads a file through Edited, which leaves an unsaved insertion, then sets hook.answers and
// calls a save command. The handler installed in SetUp sees the requests the editor makes, logs
// the names they carry in names and plays the Save As dialog by writing back entries of
// saveAsNames. Answers, the two cursors next and nextName, and names outlive a single save, so the
// loops reset those they use before each one.
class FileReplaceQuestionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The options record outlives the test, so TearDown puts this copy back. SetMakeBackups is
        // called after each change of the record, here and there.
        saved_ = ShellOptionsRecord();
        ShellOptionsRecord().DefaultExtension = "txt";
        ShellOptionsRecord().BackupFiles = BackupNo;
        SetMakeBackups();
        hook.onRequest = [this](EditorRequest request, void* data) {
            auto* name = static_cast<std::string*>(data);
            // Requests that carry no name leave no entry, so names can be shorter than
            // hook.requests.
            if (name == nullptr) return;
            // Recorded before the answer overwrites it, so names holds what the editor proposed
            // and not what was chosen.
            names.push_back(*name);
            // Once the list is used up the proposed name stays. With one chosen name and two
            // dialogs, the second finds nextName at 1, not below size 1, and writes nothing.
            if (request == reqSaveAsName && nextName < saveAsNames.size())
                *name = saveAsNames[nextName++];
        };
    }
    void TearDown() override {
        ShellOptionsRecord() = saved_;
        SetMakeBackups();
    }
    std::unique_ptr<FileEditor> Edited(const std::string& path) {
        auto editor =
            std::make_unique<FileEditor>(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, path);
        // The text goes in at offset 0, so "original" becomes "mine original", and the editor has
        // something to save.
        editor->InsertAtCaret("mine ", false);
        return editor;
    }
    // Gives the file a modification time an hour before its present one.
    void Backdate(const std::string& path) {
        struct stat info {};
        ASSERT_EQ(stat(path.c_str(), &info), 0);
        timespec times[2] = {info.st_atim, info.st_mtim};
        // Only the modification time moves. The size stays the same, so the time alone must reveal
        // the change, and an older time has to count as much as a newer one.
        times[1].tv_sec -= 3600;
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    ScratchDirectory dir;
    HookRecorder hook;
    std::vector<std::string> names;        // the names the requests carried
    std::vector<std::string> saveAsNames;  // what the Save As answers write back
    size_t nextName = 0;

  private:
    ShellOptions saved_;
};

TEST_F(FileReplaceQuestionsTest, ASaveAsksBeforeReplacingAFileChangedOnDisk) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        // Rows that expect no question still carry No, so one raised by mistake would also block
        // the expected write.
        uint16_t answer;
        bool asked;
        bool written;
    } cases[] = {
        {"unchanged", [](const std::string&) {}, cmButtonNo, false, true},
        {"other size, Yes", [&](const std::string&) { dir.WriteFile("t.txt", "theirs, longer"); },
         cmButtonYes, true, true},
        {"other size, No", [&](const std::string&) { dir.WriteFile("t.txt", "theirs, longer"); },
         cmButtonNo, true, false},
        {"same size, older time", [&](const std::string& path) { Backdate(path); }, cmButtonNo,
         true, false},
        {"Esc is No", [&](const std::string&) { dir.WriteFile("t.txt", "x"); }, cmButtonCancel,
         true, false},
        {"removed meanwhile", [](const std::string& path) { std::remove(path.c_str()); },
         cmButtonNo, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.WriteFile("t.txt", "original");
        auto editor = Edited(path);
        // The change must come after the editor has loaded the file, or there would be no
        // difference to notice.
        c.change(path);
        // Read after the change: a refused save must leave the other writer's text, such as
        // "theirs, longer", and not "original".
        const std::string before = dir.ReadFile("t.txt");
        hook.requests.clear();
        names.clear();
        hook.answers = {c.answer};
        hook.next = 0;
        EXPECT_EQ(editor->SaveCommand(), c.written);
        if (c.asked) {
            EXPECT_THAT(hook.requests, ElementsAre(reqChangedOnDisk));
            EXPECT_THAT(names, ElementsAre(path));
        } else {
            EXPECT_TRUE(hook.requests.empty());
        }
        EXPECT_EQ(dir.ReadFile("t.txt"), c.written ? "mine original" : before);
        EXPECT_EQ(editor->IsModified, !c.written);

        // After a save, the file as written is the one compared with.
        if (c.written) {
            hook.requests.clear();
            editor->InsertAtCaret("more ", false);
            // The first save left 13 bytes ("mine original") where 8 were loaded, so comparing
            // with the loaded size would raise a question here.
            EXPECT_TRUE(editor->SaveToFile());
            EXPECT_TRUE(hook.requests.empty());
        }
    }
}

TEST_F(FileReplaceQuestionsTest, SaveAsOntoAnotherExistingFile) {
    std::string own = dir.WriteFile("own.txt", "own");
    std::string other = dir.WriteFile("other.txt", "other");
    struct Case {
        const char* name;
        std::vector<std::string> chosen;  // one name per time the dialog is shown
        std::vector<uint16_t> answers;
        std::vector<EditorRequest> requests;
        // FilePath changes only when the save goes through: after No and then Cancel it is still
        // own.
        std::string ownAfter, otherAfter, path;
    } cases[] = {
        {"Yes replaces it",
         {other},
         {cmButtonOk, cmButtonYes},
         {reqSaveAsName, reqOverwriteExisting},
         "own",
         "mine own",
         other},
        {"No returns to the dialog; Cancel there keeps everything",
         {other},
         {cmButtonOk, cmButtonNo, cmButtonCancel},
         {reqSaveAsName, reqOverwriteExisting, reqSaveAsName},
         "own",
         "other",
         own},
        {"No, then a new name",
         {other, dir / "new.txt"},
         {cmButtonOk, cmButtonNo, cmButtonOk},
         {reqSaveAsName, reqOverwriteExisting, reqSaveAsName},
         "own",
         "other",
         dir / "new.txt"},
        {"the window's own file is not asked about",
         {own},
         {cmButtonOk},
         {reqSaveAsName},
         "mine own",
         "other",
         own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.WriteFile("own.txt", "own");
        dir.WriteFile("other.txt", "other");
        // If new.txt existed, choosing it would bring a second reqOverwriteExisting that the row
        // does not list.
        std::remove((dir / "new.txt").c_str());
        auto editor = Edited(own);
        hook.requests.clear();
        hook.answers = c.answers;
        hook.next = 0;
        saveAsNames = c.chosen;
        nextName = 0;
        names.clear();
        editor->SaveAsCommand();
        EXPECT_EQ(hook.requests, c.requests);
        EXPECT_EQ(dir.ReadFile("own.txt"), c.ownAfter);
        EXPECT_EQ(dir.ReadFile("other.txt"), c.otherAfter);
        EXPECT_EQ(editor->FilePath, c.path);
        // The dialog starts in the file's directory, and after a No on the chosen name, so
        // it can be changed rather than typed again.
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names[0], dir / "*.txt");
        // Three requests occur only in the rows answered No. Every request there carries a name,
        // so names[1] belongs to the question and names[2] is what the second dialog proposes.
        if (c.requests.size() == 3) {
            EXPECT_EQ(names[1], other) << "the question names the file";
            EXPECT_EQ(names[2], other);
        }
    }
}

TEST_F(FileReplaceQuestionsTest, SaveAsStartsInTheDirectoryOfTheFile) {
    dir.MakeDirectory("sub");
    // The first file lies in sub, below the directory entered here, so its mask has to come from
    // the file's own path.
    dir.Enter();
    struct Case {
        std::string file;
        std::string mask;
    } cases[] = {
        {dir.WriteFile("sub/a.txt", "a"), dir / "sub/*.txt"},
        {"", "*.txt"},  // untitled: the current directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto editor = Edited(c.file);
        names.clear();
        // Cancel ends the command at the first dialog, leaving the starting mask as the only
        // recorded name.
        hook.answers = {cmButtonCancel};
        hook.next = 0;
        EXPECT_FALSE(editor->SaveAsCommand());
        EXPECT_THAT(names, ElementsAre(c.mask));
    }
}

}  // namespace
}  // namespace atrel::testing
