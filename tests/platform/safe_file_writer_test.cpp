// Safe saving: every refused step (forced through the failure seam, since tests run as
// root) leaves the target byte for byte as it was; backups never stop a save; a file with
// several names, or whose group a new file cannot take, is written in place and keeps its
// names, owner and group, also for a real user who is not root.

#include "platform/safe_file_writer.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/ending_signals.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

// Gives a view of the string's bytes without copying them, so the string must outlive the span. A
// literal makes a temporary string that lives until the end of the full expression: long enough
// for a span passed straight to WriteFileSafely, but not for one kept in a variable.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The mask keeps the set-group-ID bit along with the permissions, which the 02664 check of the
// group test depends on.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that has a
// result. After a failure the caller gets the zeroed structure, and the test is already marked as
// failed.
struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info;
}

class SafeFileWriter : public ::testing::Test {
  protected:
    // The mode is set with chmod, which the umask does not touch, so the tests can count on
    // exactly 0640.
    void SetUp() override {
        target_ = scratch_.WriteFile("LETTER.TXT", "old contents\r\n");
        chmod(target_.c_str(), 0640);
    }
    // The hook is not part of the fixture and would stay set for the next test. Clearing it here
    // also covers a test that an ASSERT has left early.
    void TearDown() override { SetSaveFaultHook({}); }

    // Makes exactly the steps named fail with the given errno.
    static void FailAt(std::vector<SaveStep> steps, int error) {
        // The lambda holds its own copies of the steps and the error, because it is called after
        // FailAt has returned. A result of 0 lets the step go on; another value becomes the errno
        // that the save reports.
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
    // The whole directory is listed, so a temporary file left behind would show up here as well.
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"LETTER.TXT"});
}

TEST_F(SafeFileWriter, ANewFileGetsTheDefaultModeLessTheUmask) {
    // 0666 without the bits of 027 is 0640. The umask belongs to the whole process, so it is put
    // back before an ASSERT can leave the test.
    mode_t previous = umask(027);
    SaveResult result = WriteFileSafely(scratch_ / "NEW.TXT", BytesOf("x"));
    umask(previous);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(ModeOf(scratch_ / "NEW.TXT"), 0640u);
}

TEST_F(SafeFileWriter, EveryFailureLeavesTheTargetAsItWasAndNoTemporaryFile) {
    struct Case {
        SaveStep step;
        SaveError kind;
    };
    // The kind tells how far the save got. Create means that the target or the temporary file
    // could not be opened, so another place may still be tried; from WriteData up to the final
    // replacement it is Write.
    const Case cases[] = {
        {SaveStep::OpenTarget, SaveError::Create},   {SaveStep::CreateTemp, SaveError::Create},
        {SaveStep::WriteData, SaveError::Write},     {SaveStep::SetMode, SaveError::Write},
        {SaveStep::SyncData, SaveError::Write},      {SaveStep::CloseTemp, SaveError::Write},
        {SaveStep::ReplaceTarget, SaveError::Write},
    };
    // The target is not written afresh between cases, so each one also depends on the case before
    // having left the contents and mode alone.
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
    // The long name brings the whole path to 256 bytes, one more than fits: with a scratch path of
    // 20 bytes, 236 letters are added. The last component alone stays short enough for a file
    // name, so the total length is what gets refused.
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
    // None of the refused saves may leave anything behind. The expected names stand in byte order,
    // capitals before small letters, here and in the other lists.
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "dir"}));
}

TEST_F(SafeFileWriter, WritesThroughASymbolicLinkIntoTheRealFile) {
    std::string link = scratch_ / "link.txt";
    // The link's text is relative and is resolved from the folder that holds the link, so the
    // current directory does not matter.
    ASSERT_EQ(symlink("LETTER.TXT", link.c_str()), 0);
    ASSERT_TRUE(WriteFileSafely(link, BytesOf("via link")).Ok());
    struct stat info {};
    // lstat examines the link itself. stat would follow it and report the regular file, whether or
    // not the link had survived.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "via link");
}

TEST_F(SafeFileWriter, KeepsThePreviousContentsAsTheBackup) {
    scratch_.WriteFile("LETTER.bak", "older backup");
    ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new text"), scratch_ / "LETTER.bak").Ok());
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
    EXPECT_EQ(scratch_.ReadFile("LETTER.bak"), "old contents\r\n");
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "LETTER.bak"}));
}

TEST_F(SafeFileWriter, BackupFailuresAreDiscardedAndTheSaveGoesOn) {
    struct Case {
        std::vector<SaveStep> failing;
        const char* backupAfter;
    };
    // The rows follow the steps of making a backup. A refused link alone costs nothing; with the
    // copy refused too, or the final rename, the older backup stays. Entries then shows that no
    // half-made backup remains either.
    const Case cases[] = {
        {{SaveStep::BackupLink}, "old contents\r\n"},  // falls back to a copy
        {{SaveStep::BackupLink, SaveStep::BackupCopy}, "older backup"},
        {{SaveStep::BackupRename}, "older backup"},
    };
    for (const Case& c : cases) {
        // A successful save changes the target and may change the backup, so both are put back
        // before each case.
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
    // From inside the scratch directory "./LETTER.TXT" names the target, although the two strings
    // differ. Comparing the names as text would not be enough to notice it.
    scratch_.Enter();
    ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new text"), "./LETTER.TXT").Ok());
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new text");
    EXPECT_EQ(scratch_.Entries(), std::vector<std::string>{"LETTER.TXT"});
}

TEST_F(SafeFileWriter, ANewFileHasNoBackup) {
    // There are no previous contents to keep, so not even an empty NEW.bak may appear.
    ASSERT_TRUE(WriteFileSafely(scratch_ / "NEW.TXT", BytesOf("x"), scratch_ / "NEW.bak").Ok());
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "NEW.TXT"}));
}

TEST_F(SafeFileWriter, CheckTargetWritableAcceptsMissingFilesAndRefusesDevices) {
    EXPECT_TRUE(CheckTargetWritable(scratch_ / "NEW.TXT").Ok());
    EXPECT_TRUE(CheckTargetWritable(target_).Ok());
    // Everyone may normally write to /dev/null, so the refusal comes from what it is and not from
    // missing rights.
    EXPECT_EQ(CheckTargetWritable("/dev/null").kind, SaveError::Create);
}

TEST_F(SafeFileWriter, AFileWithSeveralNamesIsWrittenInPlaceAfterItsBackup) {
    std::string other = scratch_ / "OTHER.TXT";
    ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
    // Replacing the file by a rename would give LETTER.TXT a new inode and leave OTHER.TXT with
    // the old text. An unchanged inode and a link count of 2 show that the file itself was
    // overwritten.
    const ino_t inode = StatOf(target_).st_ino;
    for (const char* backup : {"", "LETTER.bak"}) {
        SCOPED_TRACE(backup);
        std::string backupName = *backup != 0 ? scratch_ / backup : std::string();
        // This must write into the existing file. A helper that replaced it would separate the two
        // names before the save is even tried.
        scratch_.WriteFile("LETTER.TXT", "old contents\r\n");
        ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new"), backupName).Ok());
        EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new");
        EXPECT_EQ(scratch_.ReadFile("OTHER.TXT"), "new") << "the other name sees the save";
        EXPECT_EQ(StatOf(target_).st_ino, inode);
        EXPECT_EQ(StatOf(target_).st_nlink, 2u);
        EXPECT_EQ(ModeOf(target_), 0640u);
        if (!backupName.empty()) {
            EXPECT_EQ(scratch_.ReadFile(backup), "old contents\r\n");
            // A backup made as a hard link would be the same file and would be overwritten
            // together with the target, so here it has to be a real copy.
            EXPECT_NE(StatOf(backupName).st_ino, inode);
        }
    }
    EXPECT_EQ(scratch_.Entries(),
              (std::vector<std::string>{"LETTER.TXT", "LETTER.bak", "OTHER.TXT"}));
}

TEST_F(SafeFileWriter, AFailedWriteInPlacePutsTheOldContentsBack) {
    std::string other = scratch_ / "OTHER.TXT";
    ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
    struct Case {
        std::vector<SaveStep> failing;
        bool linksKept;  // false: the contents came back by a rename of the copy
    };
    // After a failed overwrite the old contents are first written back into the same file, which
    // keeps both names together. Only when RestoreTarget is refused as well does the copy take the
    // target's name: the text is right again, but OTHER.TXT has become a separate file.
    const Case cases[] = {
        {{SaveStep::WriteData}, true},
        {{SaveStep::SyncData}, true},
        {{SaveStep::WriteData, SaveStep::RestoreTarget}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failing.back()));
        FailAt(c.failing, ENOSPC);
        SaveResult result = WriteFileSafely(target_, BytesOf("new text that never lands"));
        EXPECT_EQ(result.kind, SaveError::Write);
        EXPECT_EQ(result.status.errorNumber, ENOSPC);
        EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "old contents\r\n");
        EXPECT_EQ(StatOf(target_).st_ino == StatOf(other).st_ino, c.linksKept);
        EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "OTHER.TXT"}));
        // Back to two names of one file for the next case.
        unlink(other.c_str());
        ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
    }
}

TEST_F(SafeFileWriter, WithoutRoomForACopyAFileWithSeveralNamesIsStillSaved) {
    std::string other = scratch_ / "OTHER.TXT";
    ASSERT_EQ(link(target_.c_str(), other.c_str()), 0);
    // Without a copy of the old text a failed overwrite could not be undone, so the save puts a
    // new file in the target's place instead. The price is the link: OTHER.TXT keeps the old text.
    FailAt({SaveStep::SafetyCopy}, ENOSPC);
    ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new")).Ok());
    EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new");
    EXPECT_EQ(scratch_.ReadFile("OTHER.TXT"), "old contents\r\n");
    EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "OTHER.TXT"}));
}

// A program with the emergency cleanup installed (t.exe, p.exe) ended by SIGTERM in the middle
// of writing a file with two names in place: the copy of the old text goes with it while it
// is made; once the overwrite began, the signal waits until the new text is whole.
TEST(SafeFileWriterSignals, ASignalDuringAWriteInPlaceLeavesAWholeTextAndNoCopy) {
    const std::string text(1 << 20, 'x');
    struct Case {
        SaveStep step;
        bool newText;
    };
    for (const Case& c : {Case{SaveStep::SafetyCopy, false}, Case{SaveStep::SyncData, true}}) {
        SCOPED_TRACE(static_cast<int>(c.step));
        testing::ScratchDirectory dir;
        const std::string target = dir.WriteFile("out.tam", "old contents");
        ASSERT_EQ(link(target.c_str(), (dir / "other.tam").c_str()), 0);
        const pid_t child = fork();
        // The cleanup and the hook are set in the child only, so the test process keeps its own
        // signal handling. _exit ends the child without running the test program's exit handlers
        // or flushing its copied output buffers.
        if (child == 0) {
            ending_signals::InstallCleanup();
            SetSaveFaultHook([&](SaveStep step) {
                // During SyncData the signal is held back, so raise returns and the 0 lets the
                // save finish before the signal takes effect.
                if (step == c.step) raise(SIGTERM);
                return 0;
            });
            WriteFileSafely(target, BytesOf(text));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A signal that was merely swallowed would let the child reach _exit(0), which fails this
        // check.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"other.tam", "out.tam"}));
        EXPECT_EQ(dir.ReadFile("out.tam"), c.newText ? text : "old contents");
        EXPECT_EQ(StatOf(target).st_ino, StatOf(dir / "other.tam").st_ino);
    }
}

// The group as a user who is not root meets it, through the seam: the owner cannot be
// given; the group can when the user belongs to it.
TEST_F(SafeFileWriter, KeepsTheGroupWhereTheOwnerCannotBeKept) {
    // chown takes plain numbers, so no group with this number has to exist on the host.
    constexpr gid_t group = 4321;
    struct Case {
        std::vector<SaveStep> refused;
        bool inPlace;
    };
    // With only the owner refused, a new file can still be given the group and replace the target.
    // With the group refused too, a new file would lose it, so the old file is overwritten in
    // place.
    const Case cases[] = {
        {{SaveStep::KeepOwner}, false},
        {{SaveStep::KeepOwner, SaveStep::KeepGroup}, true},
    };
    // Setting up a file of another group is root's; the refusals themselves come from the seam.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file a group it does not have";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inPlace);
        scratch_.WriteFile("LETTER.TXT", "old contents\r\n");
        ASSERT_EQ(chown(target_.c_str(), 0, group), 0);
        // The mode is set after the owner and group, because chown may clear the set-user-ID and
        // set-group-ID bits.
        chmod(target_.c_str(), 02664);
        // Read again for each case, since the first one leaves a new file with another inode
        // behind.
        const ino_t inode = StatOf(target_).st_ino;
        FailAt(c.refused, EPERM);
        ASSERT_TRUE(WriteFileSafely(target_, BytesOf("new"), scratch_ / "LETTER.bak").Ok());
        EXPECT_EQ(scratch_.ReadFile("LETTER.TXT"), "new");
        EXPECT_EQ(scratch_.ReadFile("LETTER.bak"), "old contents\r\n");
        EXPECT_EQ(StatOf(target_).st_gid, group);
        EXPECT_EQ(ModeOf(target_), 02664u);
        EXPECT_EQ(StatOf(target_).st_ino == inode, c.inPlace);
        EXPECT_EQ(scratch_.Entries(), (std::vector<std::string>{"LETTER.TXT", "LETTER.bak"}));
    }
}

// Runs `save` in a child process as user `uid` with primary group `gid` and the extra
// groups given; its exit code, or -1 when the host cannot make such a process (not root).
int RunAsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<int()>& save) {
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        // The order matters: setgroups and setgid need root's rights, and setuid gives them up for
        // good, so it comes last. setgroups also drops the extra groups inherited from root, which
        // could otherwise let the user do more than intended.
        if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0)
            _exit(100);
        _exit(save());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    // Exit code 100 is reserved for a failed change of user, so `save` must return something else,
    // within the 0 to 255 an exit code can hold.
    return WEXITSTATUS(status) == 100 ? -1 : WEXITSTATUS(status);
}

TEST_F(SafeFileWriter, AUserWhoIsNotRootKeepsTheFilesGroupAndNames) {
    constexpr uid_t user = 65534;
    constexpr gid_t ownGroup = 65534, memberOf = 4321, foreign = 4322;
    if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
    // A user who is not root needs write permission on the folder itself to create temporary files
    // and backups there and to rename them.
    ASSERT_EQ(chmod(scratch_.Path().c_str(), 0777), 0);
    // A shared file of root's the user may write as a member of its group; one of a group
    // the user is not in, writable by all; and the user's own file with a second name.
    std::string shared = scratch_.WriteFile("shared.txt", "old");
    ASSERT_EQ(chown(shared.c_str(), 0, memberOf), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0664), 0);
    std::string open = scratch_.WriteFile("open.txt", "old");
    ASSERT_EQ(chown(open.c_str(), 0, foreign), 0);
    ASSERT_EQ(chmod(open.c_str(), 0666), 0);
    std::string own = scratch_.WriteFile("own.txt", "old");
    ASSERT_EQ(chown(own.c_str(), user, ownGroup), 0);
    std::string second = scratch_ / "second.txt";
    ASSERT_EQ(link(own.c_str(), second.c_str()), 0);
    const ino_t openInode = StatOf(open).st_ino;

    // This runs in the child, where a failed gtest check would not reach the parent. Failures are
    // therefore counted and returned as the exit code, at most 3 here.
    int code = RunAsUser(user, ownGroup, {memberOf}, [&] {
        int failures = 0;
        for (const std::string& path : {shared, open, own})
            if (!WriteFileSafely(path, BytesOf("new"), path + ".bak").Ok()) ++failures;
        return failures;
    });
    if (code < 0) GTEST_SKIP() << "this host cannot run a process as another user";
    ASSERT_EQ(code, 0) << "saves that failed";

    EXPECT_EQ(scratch_.ReadFile("shared.txt"), "new");
    // Only the group and mode are checked for this file: the user may pass on a group he belongs
    // to, but cannot give a new file to root.
    EXPECT_EQ(StatOf(shared).st_gid, memberOf);
    EXPECT_EQ(ModeOf(shared), 0664u);
    EXPECT_EQ(scratch_.ReadFile("open.txt"), "new");
    EXPECT_EQ(StatOf(open).st_gid, foreign);
    EXPECT_EQ(StatOf(open).st_uid, 0u) << "written in place, so root still owns it";
    EXPECT_EQ(StatOf(open).st_ino, openInode);
    EXPECT_EQ(scratch_.ReadFile("second.txt"), "new");
    // The user owns this file, so neither owner nor group stands in the way of a new one; the
    // second name is what calls for writing in place.
    EXPECT_EQ(StatOf(own).st_ino, StatOf(second).st_ino);
    for (const char* backup : {"shared.txt.bak", "open.txt.bak", "own.txt.bak"})
        EXPECT_EQ(scratch_.ReadFile(backup), "old") << backup;
    EXPECT_EQ(scratch_.Entries(),
              (std::vector<std::string>{"LETTER.TXT", "open.txt", "open.txt.bak", "own.txt",
                                        "own.txt.bak", "second.txt", "shared.txt",
                                        "shared.txt.bak"}));
}

}  // namespace
}  // namespace atrel
