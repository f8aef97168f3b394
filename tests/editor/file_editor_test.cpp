// The file editor against real files in a scratch directory: loading (sizes, missing and
// unreadable files), saving (bytes kept as they are, backups, every failure of the safe
// writer leaving the file on disk untouched), Save As, the close question and the commands.

#include "editor/file_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor_text.h"
#include "framework/core/command_set.h"
#include "framework/core/commands.h"
#include "framework/memory/memory_budget.h"
#include "platform/safe_file_writer.h"
#include "platform/scratch_directory.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel::testing {
namespace {

using ::testing::ElementsAre;

// Drives real FileEditor objects and compares three things after each step: the bytes on disk, the
// editor's own state and the requests that reached the hook. The shell options, the backup switch,
// the save fault hook and ClipboardLink are global, so whatever a test changes there has to be put
// back. A test queues its replies in hook.answers, sets hook.next to 0 when replies were used
// before, and only then makes the editor ask. Tables run all their rows on one fixture, so they
// clear the recorded requests and names between rows.
class FileEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The copy has to be taken before the first option is changed, or TearDown would restore
        // the test's own settings.
        saved_ = ShellOptionsRecord();
        ShellOptionsRecord().DefaultExtension = "txt";
        ShellOptionsRecord().BackupExtension = "bak";
        SetBackups(false);
        hook.onRequest = [this](EditorRequest request, void* data) {
            if (data == nullptr) return;
            // The cast below holds only for requests whose data points to a string, so a request
            // that carries one must be added here before its name can be recorded.
            if (request == reqReadError || request == reqWriteError || request == reqCreateError ||
                request == reqSaveChanged || request == reqSaveAsName) {
                std::string* name = static_cast<std::string*>(data);
                // Recorded before the answer is written over it: names keeps what the editor
                // offered, such as the mask, and not what the user chose.
                names.push_back(*name);
                // The editor reads the chosen name back through the same pointer. With saveAsName
                // empty the offered text stays as it is.
                if (request == reqSaveAsName && !saveAsName.empty()) *name = saveAsName;
            }
        };
    }
    void TearDown() override {
        // A fault hook left in place would also fail the saves of the next test, and it may refer
        // to locals of a test that has ended.
        SetSaveFaultHook({});
        ShellOptionsRecord() = saved_;
        // Comes after the record is restored, so that the backup switch follows the restored
        // options and not those of the test.
        SetMakeBackups();
    }

    static void SetBackups(bool on) {
        ShellOptionsRecord().BackupFiles = on ? BackupYes : BackupNo;
        SetMakeBackups();
    }

    std::unique_ptr<FileEditor> Open(const std::string& name) {
        return std::make_unique<FileEditor>(Rect(0, 0, 20, 5), nullptr, nullptr, nullptr, name);
    }
    // An editor of `path` with `text` typed in front of what it loaded.
    std::unique_ptr<FileEditor> Edited(const std::string& path, const std::string& text) {
        auto editor = Open(path);
        editor->InsertAtCaret(text, false);
        // Without a real edit here, a later check that a save clears IsModified, or that a failure
        // keeps it, would prove nothing.
        EXPECT_TRUE(editor->IsModified);
        return editor;
    }

    ScratchDirectory dir;
    HookRecorder hook;
    std::vector<std::string> names;  // the names the requests carried
    std::string saveAsName;          // what the Save As answer writes back

  private:
    ShellOptions saved_;
};

// --- loading ---

TEST_F(FileEditorTest, LoadsTheBytesAsTheyAre) {
    // The mix of CR LF and a lone LF matters: a file with bare LF throughout is held with CR LF,
    // and Text() would then differ from the bytes on disk. The last two bytes check that neither a
    // control character nor a byte above 127 ends or alters the text.
    const std::string bytes = "one\r\ntwo\nthree\r\n\x1A\xB0";
    std::string path = dir.WriteFile("Letter.Txt", bytes);
    auto editor = Open(path);
    EXPECT_TRUE(editor->BufferValid);
    EXPECT_EQ(editor->Text(), bytes);
    EXPECT_EQ(editor->FilePath, path) << "the case is kept";
    EXPECT_FALSE(editor->IsModified);
    EXPECT_TRUE(hook.requests.empty());
    EXPECT_TRUE(editor->IsValid(cmd::Valid));
}

TEST_F(FileEditorTest, SizeLimit) {
    struct Case {
        size_t size;
        bool loads;
    } cases[] = {{0, true}, {MaxFileSize, true}, {MaxFileSize + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        hook.requests.clear();
        // The text has no line breaks, so its size on disk is also its size in memory and the
        // limit is met exactly.
        std::string path = dir.WriteFile("big.txt", std::string(c.size, 'x'));
        auto editor = Open(path);
        EXPECT_EQ(editor->BufferValid, c.loads);
        EXPECT_EQ(editor->TextLength, c.loads ? c.size : 0u);
        if (c.loads) {
            EXPECT_TRUE(hook.requests.empty());
        } else {
            // A file that is too large is reported as lack of memory, not as a read error, and the
            // editor stays empty and invalid.
            EXPECT_THAT(hook.requests, ElementsAre(reqNoMemory));
        }
        EXPECT_EQ(editor->IsValid(cmd::Valid), c.loads);
    }
}

TEST_F(FileEditorTest, NoRoomForTheFile) {
    std::string path = dir.WriteFile("mid.txt", std::string(20000, 'm'));
    // Leaves 8192 bytes above what is in use now, too few for the 20000 of the file. The limit is
    // set after the file is written and just before the editor is made, so that only the loading
    // meets it.
    memory::SetBufferBudget(memory::BufferInUse() + 8192);
    auto editor = Open(path);
    // The budget is global, so it goes back to its default before anything is checked and the
    // following tests have room again.
    memory::SetBufferBudget(memory::DefaultBufferBudget);
    EXPECT_FALSE(editor->BufferValid);
    EXPECT_EQ(editor->TextLength, 0);
    EXPECT_THAT(hook.requests, ElementsAre(reqNoMemory));
}

TEST_F(FileEditorTest, UnreadableNamesReportTheFullPath) {
    dir.MakeDirectory("folder");
    // Relative names are resolved against the current directory, so the expected full names hold
    // only once the scratch directory is the current one.
    dir.Enter();
    // The editor is opened with "given" and must report "reported". The directory "sub" is never
    // made, so "./sub/../Gone.txt" can become Gone.txt only by working on the text of the path.
    struct Case {
        const char* name;
        std::string given;
        std::string reported;
    } cases[] = {
        {"missing file, relative name", "Missing.TXT", dir / "Missing.TXT"},
        {"dot segments resolved", "./sub/../Gone.txt", dir / "Gone.txt"},
        {"a directory", "folder", dir / "folder"},
        {"longer than a path may be", std::string(300, 'n'), dir / std::string(300, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook.requests.clear();
        names.clear();
        auto editor = Open(c.given);
        EXPECT_FALSE(editor->BufferValid);
        EXPECT_EQ(editor->TextLength, 0);
        EXPECT_THAT(hook.requests, ElementsAre(reqReadError));
        EXPECT_THAT(names, ElementsAre(c.reported));
    }
}

TEST_F(FileEditorTest, UntitledStartsEmptyWithoutAsking) {
    // An empty name is not a missing file: nothing is read, so the editor is valid and no
    // reqReadError is raised.
    auto editor = Open("");
    EXPECT_TRUE(editor->BufferValid);
    EXPECT_TRUE(editor->FilePath.empty());
    EXPECT_TRUE(hook.requests.empty());
}

// --- saving ---

TEST_F(FileEditorTest, SaveWritesTheTextAndClearsTheModifiedState) {
    std::string path = dir.WriteFile("a.txt", "b\r\nc\n");
    auto editor = Edited(path, "a");
    EXPECT_TRUE(editor->SaveToFile());
    EXPECT_EQ(dir.ReadFile("a.txt"), "ab\r\nc\n");
    EXPECT_FALSE(editor->IsModified);
    EXPECT_THAT(dir.Entries(), ElementsAre("a.txt")) << "no backup, no temporary file";

    // A new file is created; the caret in the middle does not split the text.
    auto fresh = Open("");
    fresh->InsertAtCaret("new\r\ntext", false);
    fresh->MoveCaret(3, 0);
    // Setting the path by hand turns the untitled editor into a titled one, so SaveCommand writes
    // straight to it and does not ask for a name.
    fresh->FilePath = dir / "new.txt";
    EXPECT_TRUE(fresh->SaveCommand());
    EXPECT_EQ(dir.ReadFile("new.txt"), "new\r\ntext");
}

TEST_F(FileEditorTest, FailedSavesLeaveTheFileAsItWas) {
    // A failure to open the target or to create the temporary file is reported as reqCreateError;
    // a failure at any later step in the table is reported as reqWriteError.
    struct Case {
        SaveStep step;
        EditorRequest expected;
    } cases[] = {
        {SaveStep::OpenTarget, reqCreateError},   {SaveStep::CreateTemp, reqCreateError},
        {SaveStep::WriteData, reqWriteError},     {SaveStep::SetMode, reqWriteError},
        {SaveStep::SyncData, reqWriteError},      {SaveStep::CloseTemp, reqWriteError},
        {SaveStep::ReplaceTarget, reqWriteError},
    };
    // With backups on, the backup steps run as well, which shows that a save failing after them
    // still leaves the file as it was.
    SetBackups(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        std::string path = dir.WriteFile("keep.txt", "old\r\ncontents");
        auto editor = Edited(path, "new ");
        hook.requests.clear();
        names.clear();
        // A nonzero result becomes the error of that step, and 0 lets the step run. Only the step
        // of this row fails, so the ones before it do their real work on disk.
        SetSaveFaultHook([&](SaveStep step) { return step == c.step ? ENOSPC : 0; });
        EXPECT_FALSE(editor->SaveToFile());
        // Taken out at once: the hook refers to the row of this round and would otherwise still be
        // active in the next one.
        SetSaveFaultHook({});
        EXPECT_THAT(hook.requests, ElementsAre(c.expected));
        EXPECT_THAT(names, ElementsAre(path));
        EXPECT_TRUE(editor->IsModified);
        EXPECT_EQ(dir.ReadFile("keep.txt"), "old\r\ncontents");
        // No temporary file is left; a backup made before the last step keeps the old text.
        for (const std::string& name : dir.Entries()) {
            // Whether a backup exists depends on how far the save got, so both outcomes are
            // accepted, but any third name would be a leftover.
            EXPECT_TRUE(name == "keep.txt" || name == "keep.bak") << name;
            if (name == "keep.bak") {
                EXPECT_EQ(dir.ReadFile(name), "old\r\ncontents");
            }
        }
        // A backup from this round must not be mistaken for one made in the next. The result is
        // ignored because there may be none to remove.
        std::remove((dir / "keep.bak").c_str());
    }
}

TEST_F(FileEditorTest, Backups) {
    // In the row with two files of one base, LETTER.DOC and LETTER.TXT both map to LETTER.bak.
    // Saving LETTER.DOC therefore puts "doc" there and the "txt" kept from the other file is lost.
    struct Case {
        const char* name;
        bool backups;
        std::string extension;  // BackupExtension
        std::vector<std::pair<std::string, std::string>> before;
        std::string saved;  // the file saved, with "new" as its text
        // Lists the whole directory, so an unexpected file fails the row. The comparison depends
        // on order, and capitals sort before small letters: LETTER.TXT stands before LETTER.bak.
        std::vector<std::pair<std::string, std::string>> after;
    } cases[] = {
        {"the backup takes the old text under the backup extension",
         true,
         "bak",
         {{"LETTER.TXT", "old"}},
         "LETTER.TXT",
         {{"LETTER.TXT", "new"}, {"LETTER.bak", "old"}}},
        {"an older backup is replaced",
         true,
         "bak",
         {{"LETTER.TXT", "old"}, {"LETTER.bak", "older"}},
         "LETTER.TXT",
         {{"LETTER.TXT", "new"}, {"LETTER.bak", "old"}}},
        {"an empty extension means bak",
         true,
         "",
         {{"notes.tam", "old"}},
         "notes.tam",
         {{"notes.bak", "old"}, {"notes.tam", "new"}}},
        {"files of one base share the backup",
         true,
         "bak",
         {{"LETTER.DOC", "doc"}, {"LETTER.TXT", "txt"}, {"LETTER.bak", "txt"}},
         "LETTER.DOC",
         {{"LETTER.DOC", "new"}, {"LETTER.TXT", "txt"}, {"LETTER.bak", "doc"}}},
        {"a file with the backup's own name keeps no backup",
         true,
         "bak",
         {{"old.bak", "old"}},
         "old.bak",
         {{"old.bak", "new"}}},
        {"no backups: nothing else is touched",
         false,
         "bak",
         {{"LETTER.TXT", "old"}, {"LETTER.bak", "older"}},
         "LETTER.TXT",
         {{"LETTER.TXT", "new"}, {"LETTER.bak", "older"}}},
        {"a new file has nothing to back up", true, "bak", {}, "fresh.txt", {{"fresh.txt", "new"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory of its own for each row, since files left by an earlier row would show up in
        // the listing.
        ScratchDirectory scratch;
        for (const auto& [name, text] : c.before) scratch.WriteFile(name, text);
        SetBackups(c.backups);
        ShellOptionsRecord().BackupExtension = c.extension;
        // Opened untitled and given its path afterwards, so the old file is never loaded and the
        // text saved is exactly "new", also for the row where no file exists yet.
        auto editor = Open("");
        editor->InsertAtCaret("new", false);
        editor->FilePath = scratch / c.saved;
        EXPECT_TRUE(editor->SaveToFile());
        std::vector<std::pair<std::string, std::string>> after;
        for (const std::string& name : scratch.Entries())
            after.emplace_back(name, scratch.ReadFile(name));
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(FileEditorTest, BackupFailuresDoNotStopTheSave) {
    SetBackups(true);
    for (SaveStep failing : {SaveStep::BackupLink, SaveStep::BackupRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        ScratchDirectory scratch;
        std::string path = scratch.WriteFile("a.txt", "old");
        auto editor = Edited(path, "new ");
        hook.requests.clear();
        // A failed link falls back to a copy; failing both leaves no backup.
        SetSaveFaultHook([&](SaveStep step) {
            // With BackupLink chosen, the link and the copy both fail and no backup can be made.
            // With BackupRename chosen, only the rename fails, after the link has gone through.
            bool fails = step == failing ||
                         (failing == SaveStep::BackupLink && step == SaveStep::BackupCopy);
            return fails ? EIO : 0;
        });
        EXPECT_TRUE(editor->SaveToFile());
        SetSaveFaultHook({});
        // A lost backup is silent: no request is raised, and the save counts as complete.
        EXPECT_TRUE(hook.requests.empty());
        EXPECT_FALSE(editor->IsModified);
        EXPECT_EQ(scratch.ReadFile("a.txt"), "new old");
        // In the rename round this also proves that the link made before the failure is removed
        // again.
        EXPECT_THAT(scratch.Entries(), ElementsAre("a.txt"));
    }
}

TEST_F(FileEditorTest, BackupNames) {
    // The text after the last dot of the file name is replaced, and the backup extension keeps the
    // case it is given in.
    EXPECT_EQ(BackupNameFor("/text/LETTER.TXT", "bak"), "/text/LETTER.bak");
    EXPECT_EQ(BackupNameFor("/text/LETTER", "BAK"), "/text/LETTER.BAK");
    // A dot at the start of a name does not begin an extension, so the backup extension is
    // appended; the empty one counts as "bak".
    EXPECT_EQ(BackupNameFor("/text/.profile", ""), "/text/.profile.bak");
    // Dots in directory names are not looked at, and only the last one in the file name counts:
    // c.d.e gives c.d.bak.
    EXPECT_EQ(BackupNameFor("/a.b/c.d.e", "bak"), "/a.b/c.d.bak");
    EXPECT_EQ(SaveAsMask("tam"), "*.tam");
    EXPECT_EQ(SaveAsMask(""), "*.txt");
}

// --- Save As ---

TEST_F(FileEditorTest, SaveAsAsksWithTheMaskAndTakesTheFullName) {
    dir.Enter();
    for (std::string extension : {"tam", ""}) {
        SCOPED_TRACE(extension);
        ShellOptionsRecord().DefaultExtension = extension;
        names.clear();
        hook.requests.clear();
        hook.answers = {cmButtonOk};
        // hook.next is the position in hook.answers. The round before used up its one answer, so
        // the position has to go back to the start.
        hook.next = 0;
        saveAsName = "sub/../Chosen.TXT";
        auto editor = Open("");
        editor->InsertAtCaret("text", false);
        EXPECT_TRUE(editor->SaveCommand()) << "untitled: Save goes through Save As";
        EXPECT_THAT(hook.requests, ElementsAre(reqSaveAsName));
        EXPECT_THAT(names, ElementsAre(extension.empty() ? "*.txt" : "*." + extension));
        EXPECT_EQ(editor->FilePath, dir / "Chosen.TXT");
        EXPECT_EQ(dir.ReadFile("Chosen.TXT"), "text");
        // If it stayed, choosing the name again would raise the overwrite question, for which no
        // answer is queued.
        std::remove((dir / "Chosen.TXT").c_str());  // the next round's name is free again
    }
}

TEST_F(FileEditorTest, CancelledSaveAsKeepsTheName) {
    std::string path = dir.WriteFile("kept.txt", "old");
    auto titled = Edited(path, "x");
    hook.answers = {cmButtonCancel};
    EXPECT_FALSE(titled->SaveAsCommand());
    EXPECT_EQ(titled->FilePath, path);
    EXPECT_TRUE(titled->IsModified);
    EXPECT_EQ(dir.ReadFile("kept.txt"), "old");

    auto untitled = Edited("", "x");
    hook.answers = {cmButtonCancel};
    // The first Save As already used an answer, so the new one would not be read without this.
    hook.next = 0;
    EXPECT_FALSE(untitled->SaveCommand());
    EXPECT_TRUE(untitled->FilePath.empty());
}

TEST_F(FileEditorTest, FailedSaveAsKeepsTheName) {
    // Both a titled and an untitled editor are tried. Nothing exists under the chosen name, so no
    // overwrite question comes between the dialog and the error.
    std::string path = dir.WriteFile("kept.txt", "old");
    // A name in a directory that does not exist cannot be created.
    saveAsName = dir / "missing/new.txt";
    for (const std::string& start : {path, std::string()}) {
        SCOPED_TRACE(start);
        auto editor = Edited(start, "x");
        hook.answers = {cmButtonOk};
        hook.next = 0;
        hook.requests.clear();
        EXPECT_FALSE(editor->SaveAsCommand());
        EXPECT_THAT(hook.requests, ElementsAre(reqSaveAsName, reqCreateError));
        // The chosen name becomes the editor's path only when the save succeeds; otherwise the
        // next Save would go to a place that cannot be written.
        EXPECT_EQ(editor->FilePath, start);
        EXPECT_TRUE(editor->IsModified);
    }
    EXPECT_EQ(dir.ReadFile("kept.txt"), "old");
}

TEST_F(FileEditorTest, TheClipboardStaysUntitledAfterSaveAs) {
    auto clipboard = Open("");
    // Linked before the text goes in, because an editor counts as the clipboard only through this
    // pointer, and its edits then leave IsModified false.
    ClipboardLink = clipboard.get();
    clipboard->InsertAtCaret("clip", true);
    EXPECT_FALSE(clipboard->IsModified) << "the clipboard is never modified";
    hook.answers = {cmButtonOk};
    saveAsName = dir / "clip.txt";
    EXPECT_TRUE(clipboard->SaveAsCommand());
    EXPECT_EQ(dir.ReadFile("clip.txt"), "clip");
    EXPECT_TRUE(clipboard->FilePath.empty());
    // The link does not own the editor, which is destroyed at the end of this test, so it must be
    // cleared first.
    ClipboardLink = nullptr;
}

// --- the close question ---

TEST_F(FileEditorTest, CloseQuestion) {
    // The answers are used in order across questions: in the untitled row, Yes goes to
    // reqSaveUntitled and Cancel to the name dialog that follows. An answer other than Yes or
    // Cancel closes the window without saving.
    struct Case {
        const char* name;
        bool titled;
        bool modified;
        std::vector<uint16_t> answers;
        bool failSave;
        bool closes;
        std::vector<EditorRequest> requests;
        bool modifiedAfter;
    } cases[] = {
        {"not modified: no question", true, false, {}, false, true, {}, false},
        // The text goes with the window; until it has gone it is still the user's edit.
        {"No agrees to close", true, true, {cmButtonNo}, false, true, {reqSaveChanged}, true},
        {"Cancel keeps it open",
         true,
         true,
         {cmButtonCancel},
         false,
         false,
         {reqSaveChanged},
         true},
        {"Yes saves", true, true, {cmButtonYes}, false, true, {reqSaveChanged}, false},
        {"Yes with a failing save keeps it open",
         true,
         true,
         {cmButtonYes},
         true,
         false,
         {reqSaveChanged, reqCreateError},
         true},
        {"untitled: Yes asks for a name, Cancel there keeps it open",
         false,
         true,
         {cmButtonYes, cmButtonCancel},
         false,
         false,
         {reqSaveUntitled, reqSaveAsName},
         true},
        {"any other answer closes", true, true, {cmButtonOk}, false, true, {reqSaveChanged}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.titled ? dir.WriteFile("q.txt", "old") : std::string();
        auto editor = Open(path);
        if (c.modified) editor->InsertAtCaret("new ", false);
        hook.requests.clear();
        names.clear();
        hook.answers = c.answers;
        hook.next = 0;
        // Every step fails here, so the first one decides the report, which is why the row expects
        // reqCreateError.
        if (c.failSave) SetSaveFaultHook([](SaveStep) { return EACCES; });
        EXPECT_EQ(editor->IsValid(cmd::Close), c.closes);
        SetSaveFaultHook({});
        EXPECT_EQ(hook.requests, c.requests);
        EXPECT_EQ(editor->IsModified, c.modifiedAfter);
        // The fixture records no name for reqSaveUntitled, and a row without a question records
        // none at all, so front() is read only for titled rows that asked.
        if (c.titled && !c.requests.empty()) {
            EXPECT_EQ(names.front(), path);
        }
        if (c.titled) {
            // The text reaches the disk only when Yes is the sole answer and the save works: Yes
            // gives "new old", while No leaves "old".
            bool saved = c.answers == std::vector<uint16_t>{cmButtonYes} && !c.failSave;
            EXPECT_EQ(dir.ReadFile("q.txt"), saved ? "new old" : "old");
        }
    }
}

// --- commands ---

TEST_F(FileEditorTest, SaveCommandsAreHandledAndEnabledWhileActive) {
    std::string path = dir.WriteFile("c.txt", "");
    auto editor = Edited(path, "typed");
    Event save = Event::MakeCommand(cmSaveFile);
    editor->OnEvent(save);
    EXPECT_EQ(save.what, evt::Nothing) << "consumed";
    EXPECT_EQ(dir.ReadFile("c.txt"), "typed");

    // hook.next needs no reset here: the editor has a path, so the save above asked nothing and
    // used no answer.
    hook.answers = {cmButtonCancel};
    Event saveAs = Event::MakeCommand(cmSaveFileAs);
    editor->OnEvent(saveAs);
    EXPECT_EQ(saveAs.what, evt::Nothing);
    EXPECT_EQ(hook.requests.back(), reqSaveAsName);

    Event other = Event::MakeCommand(cmNewFile);
    editor->OnEvent(other);
    EXPECT_EQ(other.what, evt::Command) << "other commands are left alone";

    const uint16_t fileCommands[] = {cmSaveFile, cmSaveFileAs, cmCloseAllWindows};
    // Disabled first, so that finding them enabled afterwards can only come from the editor
    // becoming active.
    for (uint16_t c : fileCommands) DisableCommand(c);
    editor->SetStateFlag(state::Active, true);
    for (uint16_t c : fileCommands) EXPECT_TRUE(IsCommandEnabled(c)) << c;
    editor->SetStateFlag(state::Active, false);
    for (uint16_t c : fileCommands) EXPECT_FALSE(IsCommandEnabled(c)) << c;
}

}  // namespace
}  // namespace atrel::testing
