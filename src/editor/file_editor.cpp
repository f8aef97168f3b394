// The file editor: loading a file into the buffer, saving through the safe writer with the
// backup the options ask for, Save As, and the question before a modified text is closed.
// Invariant: IsModified is cleared only by a save that replaced the file completely and by
// loading; the user's No holds only for the close that asked, and a failed save leaves both
// the text and the file as they were.

#include "editor/file_editor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>

#include "editor/editor_dialog_hook.h"
#include "framework/core/commands.h"
#include "framework/views/group.h"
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

}  // namespace

bool FileEditor::LoadFromFile() {
    bool result = false;
    uint16_t length = 0;
    off_t size = 0;
    int fd = OpenRegularFile(FilePath, size);
    if (fd < 0) {
        AskDialogHook(reqReadError, &FilePath);
    } else {
        if (size > static_cast<off_t>(MaxFileSize) || !SetCapacity(static_cast<uint32_t>(size))) {
            AskDialogHook(reqNoMemory);
        } else {
            auto n = static_cast<uint16_t>(size);
            // The buffer's address is taken only now: SetCapacity may have moved it.
            uint8_t* end = TextBuffer() + Capacity;
            if (!ReadAll(fd, end - n, n)) {
                AskDialogHook(reqReadError, &FilePath);
            } else {
                result = true;
                length = n;
            }
        }
        close(fd);
    }
    SetTextLength(length);
    return result;
}

bool FileEditor::SaveToFile() {
    // A name left relative by an unknown current directory has no place to be written.
    if (!FilePath.starts_with('/')) {
        AskDialogHook(reqCreateError, &FilePath);
        return false;
    }
    std::string backup;
    if (MakeBackups()) {
        backup = BackupNameFor(FilePath, ShellOptionsRecord().BackupExtension);
        // Keeping the old text under the target's own name would keep nothing.
        if (FullPath(backup) == FullPath(FilePath)) backup.clear();
    }
    std::string text = Text();
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    SaveResult saved = WriteFileSafely(FilePath, bytes, backup);
    switch (saved.kind) {
        case SaveError::None:
            IsModified = false;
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
    std::string name = SaveAsMask(ShellOptionsRecord().DefaultExtension);
    if (AskDialogHook(reqSaveAsName, &name) == cmButtonCancel) return false;
    FilePath = FullPath(name);
    if (Owner() != nullptr) {
        Event refresh = Event::MakeBroadcast(cmRefreshTitle, this);
        Owner()->OnEvent(refresh);
    }
    bool result = SaveToFile();
    // Saving the clipboard writes its text to a file; the clipboard itself stays untitled.
    if (ClipboardLink == this) FilePath.clear();
    return result;
}

bool FileEditor::CanClose(uint16_t command) {
    if (command == cmd::Valid) return BufferValid;
    if (!IsModified || DiscardAgreed) return true;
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
