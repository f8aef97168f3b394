// The file editor: loading a file into the buffer in its line-end convention, saving through
// the safe writer with the backup the options ask for, the questions before a file changed
// on disk or another existing file is replaced, Save As, and the question before a modified
// text is closed. Invariant: IsModified is cleared only by a save that replaced the file
// completely and by loading; the user's No holds only for the close that asked, and a
// failed or declined save leaves both the text and the file as they were.

#include "editor/file_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <span>

#include "editor/editor_dialog_hook.h"
#include "framework/core/commands.h"
#include "framework/views/group.h"
#include "platform/directories.h"
#include "platform/paths.h"
#include "platform/safe_file_writer.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel {

std::string BackupNameFor(std::string_view path, std::string_view backupExtension) {
    PathParts parts = SplitPath(path);
    std::string extension =
        backupExtension.empty() ? std::string("bak") : std::string(backupExtension);
    return parts.directory + parts.base + "." + extension;
}

std::string SaveAsMask(std::string_view defaultExtension) {
    if (defaultExtension.empty()) return "*.txt";
    return "*." + std::string(defaultExtension);
}

FileEditor::FileEditor(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
                       PositionDisplay* indicator, std::string_view fileName)
    : EditorView(bounds, horizontalBar, verticalBar, indicator, 0, BufferKind::Growing) {
    if (fileName.empty()) return;
    FilePath = FullPath(fileName);
    if (BufferValid) BufferValid = LoadFromFile();
}

namespace {

// Opens a regular file for reading; -1 for anything else (a directory, a pipe, a device),
// which the editor reports like a file it cannot open. A pipe must not block the open.
int OpenRegularFile(const std::string& path, off_t& size) {
    // A name left relative by an unknown current directory names no known file.
    if (!FitsPathCapacity(path) || !path.starts_with('/')) return -1;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return -1;
    }
    size = info.st_size;
    return fd;
}

// Reads exactly `count` bytes; false on an error or an early end.
bool ReadAll(int fd, uint8_t* into, size_t count) {
    while (count > 0) {
        ssize_t got = read(fd, into, count);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        count -= static_cast<size_t>(got);
    }
    return true;
}

// Size and modification time of `path` (a symbolic link followed); false when it is gone.
bool StampOf(const std::string& path, int64_t& size, int64_t& modifiedNs) {
    struct stat info {};
    if (!FitsPathCapacity(path) || stat(path.c_str(), &info) != 0) return false;
    size = info.st_size;
    modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// True when something other than a directory stands at `path`.
bool NonDirectoryExists(const std::string& path) {
    struct stat info {};
    return FitsPathCapacity(path) && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

void FileEditor::TakeDiskStamp() {
    stamp_.known = StampOf(FilePath, stamp_.size, stamp_.modifiedNs);
}

bool FileEditor::ChangedOnDisk() const {
    if (!stamp_.known) return false;
    int64_t size = 0, modifiedNs = 0;
    if (!StampOf(FilePath, size, modifiedNs)) return false;
    return size != stamp_.size || modifiedNs != stamp_.modifiedNs;
}

std::string FileEditor::FileBytes() const {
    return FileBytesOf(Text(), FileLineEnds);
}

bool FileEditor::LoadFromFile() {
    bool result = false;
    std::string held;
    FileLineEnds = LineEnds::AsStored;
    stamp_.known = false;
    off_t size = 0;
    int fd = OpenRegularFile(FilePath, size);
    if (fd < 0) {
        AskDialogHook(reqReadError, &FilePath);
    } else if (size > static_cast<off_t>(MaxFileSize)) {
        AskDialogHook(reqNoMemory);
        close(fd);
    } else {
        std::string file(static_cast<size_t>(size), '\0');
        bool complete = ReadAll(fd, reinterpret_cast<uint8_t*>(file.data()), file.size());
        close(fd);
        LineEnds ends = DetectLineEnds(file);
        // The limit counts the text as it is held, line breaks widened.
        size_t length = HeldLength(file, ends);
        if (!complete) {
            AskDialogHook(reqReadError, &FilePath);
        } else if (length > MaxFileSize || !SetCapacity(static_cast<uint32_t>(length))) {
            AskDialogHook(reqNoMemory);
        } else {
            held = HeldText(file, ends);
            FileLineEnds = ends;
            result = true;
        }
    }
    auto n = static_cast<uint16_t>(held.size());
    // The buffer's address is taken only now: SetCapacity may have moved it.
    if (n != 0) std::memcpy(TextBuffer() + Capacity - n, held.data(), n);
    SetTextLength(n);
    if (result) TakeDiskStamp();
    return result;
}

bool FileEditor::SaveToFile() {
    // A name left relative by an unknown current directory has no place to be written.
    if (!FilePath.starts_with('/')) {
        AskDialogHook(reqCreateError, &FilePath);
        return false;
    }
    if (ChangedOnDisk() && AskDialogHook(reqChangedOnDisk, &FilePath) != cmButtonYes) return false;
    std::string backup;
    if (MakeBackups()) {
        backup = BackupNameFor(FilePath, ShellOptionsRecord().BackupExtension);
        // Keeping the old text under the target's own name would keep nothing.
        if (FullPath(backup) == FullPath(FilePath)) backup.clear();
    }
    std::string bytesToWrite = FileBytes();
    auto bytes =
        std::span(reinterpret_cast<const uint8_t*>(bytesToWrite.data()), bytesToWrite.size());
    SaveResult saved = WriteFileSafely(FilePath, bytes, backup);
    switch (saved.kind) {
        case SaveError::None:
            IsModified = false;
            TakeDiskStamp();
            RequestRedraw(redrawCaret);  // the indicator's modified mark goes
            return true;
        case SaveError::Create:
            AskDialogHook(reqCreateError, &FilePath);
            return false;
        case SaveError::Write:
            AskDialogHook(reqWriteError, &FilePath);
            return false;
    }
    return false;
}

bool FileEditor::SaveCommand() {
    return FilePath.empty() ? SaveAsCommand() : SaveToFile();
}

bool FileEditor::SaveAsCommand() {
    const std::string mask = SaveAsMask(ShellOptionsRecord().DefaultExtension);
    // The dialog starts where the editor's file is.
    std::string start = mask;
    if (!FilePath.empty() && FileExists(DirectoryOf(FilePath) + "nul"))
        start = DirectoryOf(FilePath) + mask;
    std::string chosen;
    for (;;) {
        std::string name = start;
        if (AskDialogHook(reqSaveAsName, &name) == cmButtonCancel) return false;
        chosen = FullPath(name);
        if (chosen == FilePath || !NonDirectoryExists(chosen)) break;
        if (AskDialogHook(reqOverwriteExisting, &chosen) == cmButtonYes) break;
        // Back to the dialog with the name the user chose, to be changed rather than typed
        // again.
        start = chosen;
    }
    const std::string previousPath = FilePath;
    const auto previousStamp = stamp_;
    auto refreshTitle = [this] {
        if (Owner() == nullptr) return;
        Event refresh = Event::MakeBroadcast(cmRefreshTitle, this);
        Owner()->OnEvent(refresh);
    };
    if (chosen != FilePath) {
        // The user has just agreed to replace whatever stands under the new name.
        FilePath = chosen;
        stamp_.known = false;
    }
    refreshTitle();
    bool result = SaveToFile();
    if (!result && FilePath != previousPath) {
        // Nothing was written under the new name: the window goes on naming the file its
        // text came from (or stays untitled), so F2 and the close question do not aim at a
        // name that cannot be written.
        FilePath = previousPath;
        stamp_ = previousStamp;
        refreshTitle();
    }
    // Saving the clipboard writes its text to a file; the clipboard itself stays untitled.
    if (ClipboardLink == this) {
        FilePath.clear();
        stamp_.known = false;
    }
    return result;
}

bool FileEditor::CanClose(uint16_t command) {
    if (command == cmd::Valid) return BufferValid;
    if (!IsModified || DiscardAgreed) return true;
    if (Owner() != nullptr) Owner()->Select();
    uint16_t answer = FilePath.empty() ? AskDialogHook(reqSaveUntitled)
                                       : AskDialogHook(reqSaveChanged, &FilePath);
    switch (answer) {
        case cmButtonYes:
            return SaveCommand();
        case cmButtonNo:
            // IsModified stays: the window may yet stay open when another refuses the close.
            DiscardAgreed = true;
            return true;
        case cmButtonCancel:
            return false;
        default:
            return true;
    }
}

bool FileEditor::IsValid(uint16_t command) {
    return CanClose(command);
}

void FileEditor::OnEvent(Event& e) {
    EditorView::OnEvent(e);
    if (e.what != evt::Command) return;
    switch (e.command) {
        case cmSaveFile:
            SaveCommand();
            Consume(e);
            break;
        case cmSaveFileAs:
            SaveAsCommand();
            Consume(e);
            break;
        default:
            break;
    }
}

void FileEditor::UpdateEditCommands() {
    EditorView::UpdateEditCommands();
    SetCommandState(cmSaveFile, true);
    SetCommandState(cmSaveFileAs, true);
    SetCommandState(cmCloseAllWindows, true);
}

}  // namespace atrel
