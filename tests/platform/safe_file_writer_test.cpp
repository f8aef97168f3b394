// Safe saving: every refused step (forced through the failure seam, since tests run as
// root) leaves the target byte for byte as it was; backups never stop a save.

#include "platform/safe_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scratch_directory.h"

namespace atrel {
namespace {

// The span only points into the text. A temporary string made in the argument list lives until the
// whole call expression ends, so passing a literal straight into a save works; keeping the span in
// a variable would not.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The structure starts zeroed, so a file that cannot be examined gives mode 0 and fails the
// comparison. The mask drops the file type and keeps the permission bits with set-id and sticky.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class SafeFileWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        target_ = scratch_.WriteFile("LETTER.TXT", "old contents\r\n");
        // The mode is set explicitly because the one given at creation depends on the umask of
        // whoever runs the tests.
        chmod(target_.c_str(), 0640);
    }
    // The hook is shared by the whole process. Clearing it here, which also happens after a failed
    // assertion, keeps one test's forced errors out of the next.
    void TearDown() override { SetSaveFaultHook({}); }

    // Makes exactly the steps named fail with the given errno.
    static void FailAt(std::vector<SaveStep> steps, int error) {
        // The hook returns 0 to let a step go ahead, or the errno that the step shall report. The
        // list is captured by copy because the hook outlives this call.
        SetSaveFaultHook([steps, error](SaveStep step) {
            return std::find(steps.begin(), steps.end(), step) != steps.end() ? error : 0;
        });
    }

    testing::ScratchDirectory scratch_;
    std::string target_;
};

TEST_F(SafeFileWriter, ReplacesTheTargetAndKeepsItsMode) {
    SaveResult result = WriteFileSafely(target_, BytesOf("new text"));
    ASSERT_TRUE(result.Ok()) << result.status.errorText;
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
    EXPECT_EQ(ModeOf(target_), 0640u);
    // The target as the only entry shows that the temporary file is gone after a good save too.
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"LETTER.TXT"});
}

TEST_F(SafeFileWriter, ANewFileGetsTheDefaultModeLessTheUmask) {
    mode_t previous = umask(027);
    SaveResult result = WriteFileSafely(scratch_ / "NEW.TXT", BytesOf("x"));
    // The umask belongs to the process, so it is put back before any assertion can leave the test.
    // The expected mode is 0666 less 027, which is 0640.
    umask(previous);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(ModeOf(scratch_ / "NEW.TXT"), 0640u);
}

TEST_F(SafeFileWriter, EveryFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
    struct Case {
        SaveStep step;
        SaveError kind;
    };
    // Steps up to the creation of the temporary file report Create, the later ones Write. Even
    // ReplaceTarget, the last step, must leave the old contents, mode and directory listing. The
    // passes can share one target because none of them may change it.
    const Case cases[] = {
        {SaveStep::OpenTarget, SaveError::Create},   {SaveStep::CreateTemp, SaveError::Create},
        {SaveStep::WriteData, SaveError::Write},     {SaveStep::SetMode, SaveError::Write},
        {SaveStep::SyncData, SaveError::Write},      {SaveStep::CloseTemp, SaveError::Write},
        {SaveStep::ReplaceTarget, SaveError::Write},
    };
    for (const Case& c : cases) {
        FailAt({c.step}, ENOSPC);
        SaveResult result = WriteFileSafely(target_, BytesOf("new text that never lands"));
        SCOPED_TRACE(static_cast<int>(c.step));
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.status.errorNumber, ENOSPC);
        EXPECT_FALSE(result.status.errorText.empty());
        EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "old contents\r\n");
        EXPECT_EQ(ModeOf(target_), 0640u);
        EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"LETTER.TXT"});
    }
}

TEST_F(SafeFileWriter, RefusesWhatCannotBeCreated) {
    struct Case {
        std::string target;
        int error;
    };
    scratch_.MakeDirectory("dir");
    // The third path is 256 bytes long in all: the scratch path has 23, so the name gets 233
    // letters. Linux file systems commonly accept a name of that length, so it is the length of
    // the whole path that is refused.
    const Case cases[] = {
        {scratch_ / "dir", EISDIR},
        {scratch_ / "missing/NEW.TXT", ENOENT},
        {scratch_ / std::string(256 - scratch_.Path().size(), 'n'), ENAMETOOLONG},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        SaveResult result = WriteFileSafely(c.target, BytesOf("x"));
        EXPECT_EQ(result.kind, SaveError::Create) << c.target;
        EXPECT_EQ(result.status.errorNumber, c.error) << c.target;
    }
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "dir"}));
}

TEST_F(SafeFileWriter, WritesThroughASymbolicLinkIntoTheRealFile) {
    std::string link = scratch_ / "link.txt";
    // The link's text is relative and is resolved from the directory that holds the link, not from
    // the current one.
    ASSERT_EQ(symlink("LETTER.TXT", link.c_str()), 0);
    ASSERT_TRUE(WriteFileSafely(link, BytesOf("via link")).Ok());
    struct stat info {};
    // lstat looks at the link itself. Renaming a new file over the link's name would have turned
    // it into a plain file and left LETTER.TXT with the old text.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "via link");
}

TEST_F(SafeFileWriter, KeepsThePreviousContentsAsTheBackup) {
    scratch_.WriteFile("LETTER.bak", "older backup");
    ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new text"), scratch_ / "LETTER.bak").Ok());
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
    EXPECT_EQ(scratch_.ReadFile("LETTER.bak"), "old contents\r\n");
    // The listing is sorted by byte value, so "TXT" comes before "bak".
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "LETTER.bak"}));
}

TEST_F(SafeFileWriter, BackupFailuresAreDiscardedAndTheSaveGoesOn) {
    struct Case {
        std::vector<SaveStep> failing;
        const char* backupAfter;
    };
    // With the link refused, the copy still saves the old contents. With both refused, or with the
    // final rename refused, the older backup must survive untouched. The listing below also shows
    // that no half-made backup stays behind under another name.
    const Case cases[] = {
        {{SaveStep::BackupLink}, "old contents\r\n"},  // falls back to a copy
        {{SaveStep::BackupLink, SaveStep::BackupCopy}, "older backup"},
        {{SaveStep::BackupRename}, "older backup"},
    };
    for (const Case& c : cases) {
        // Each pass saves successfully and changes both files, so they are written anew. The hook
        // of the pass before may still be set, but these writes go through a plain stream and do
        // not meet it.
        scratch_.WriteFile("LETTER.TXT", "old contents\r\n");
        scratch_.WriteFile("LETTER.bak", "older backup");
        FailAt(c.failing, EPERM);
        SaveResult result = WriteFileSafely(target_, BytesOf("new text"), scratch_ / "LETTER.bak");
        SCOPED_TRACE(static_cast<int>(c.failing.front()));
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
        EXPECT_EQ(scratch_.ReadFile("LETTER.bak"), c.backupAfter);
        EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "LETTER.bak"}));
    }
}

TEST_F(SafeFileWriter, ABackupNameEqualToTheTargetDoesNothing) {
    // The backup name is relative, so it means the target only while the scratch directory is the
    // current one. The two names differ as text yet denote one file.
    scratch_.Enter();
    ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new text"), "./LETTER.TXT").Ok());
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"LETTER.TXT"});
}

TEST_F(SafeFileWriter, ANewFileHasNoBackup) {
    // There are no previous contents to keep, so the backup name is not created at all.
    ASSERT_TRUE(WriteFileSafely(scratch_ / "NEW.TXT", BytesOf("x"), scratch_ / "NEW.bak").Ok());
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "NEW.TXT"}));
}

TEST_F(SafeFileWriter, CheckTargetWritableAcceptsMissingFilesAndRefusesDevices) {
    EXPECT_TRUE(CheckTargetWritable(scratch_ / "NEW.TXT").Ok());
    EXPECT_TRUE(CheckTargetWritable(target_).Ok());
    // The device accepts writes, but a save works by replacing the target, which would put a
    // regular file where the device was.
    EXPECT_EQ(CheckTargetWritable("/dev/null").kind, SaveError::Create);
}

}  // namespace
}  // namespace atrel
