// Emergency copies of unsaved texts. Invariants: a copy is created with O_EXCL, so no file
// that exists is ever written, and owner-only, as the swap file is; a copy that could not be
// written completely is removed again, so every file left behind holds a whole text. The
// places tried run from the file's own directory to /tmp, each at most once.

#include "editor/emergency_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "platform/directories.h"
#include "platform/paths.h"
#include "platform/safe_file_writer.h"

namespace atrel {

namespace {

constexpr int kMaxNumber = 9999;  // names tried before a directory is given up

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Creates `name` afresh and writes the bytes: 0 when done, else the errno (EEXIST: the name
// is taken, try the next).
int WriteNewFile(const std::string& name, std::string_view bytes) {
    if (!FitsPathCapacity(name)) return ENAMETOOLONG;
    int fd = CreatePrivateFile(name);
    if (fd < 0) return -fd;
    int error = 0;
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) error = errno != 0 ? errno : EIO;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error != 0) unlink(name.c_str());
    return error;
}

// The first free name of `stem` + ".save", `stem` + ".1.save"... (untitled texts always carry
// a number); the name written, or empty with `error` set.
std::string WriteUnderFreeName(const std::string& stem, bool numbered, std::string_view bytes,
                               int& error) {
    for (int n = numbered ? 1 : 0; n <= kMaxNumber; ++n) {
        std::string name = stem;
        if (n != 0) name.append(".").append(std::to_string(n));
        name.append(".save");
        error = WriteNewFile(name, bytes);
        if (error == 0) return name;
        if (error != EEXIST) return {};
    }
    return {};
}

std::string WithSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory.push_back('/');
    return directory;
}

// The directories a copy may go to when its file's own takes none: the launch directory,
// then the user's home, then /tmp, each once (an unknown one is left out).
std::vector<std::string> FallbackDirectories(const std::string& launchDirectory) {
    std::vector<std::string> directories;
    auto add = [&](std::string directory) {
        directory = WithSlash(std::move(directory));
        if (directory.empty()) return;
        for (const std::string& known : directories)
            if (FullPath(known) == FullPath(directory)) return;
        directories.push_back(std::move(directory));
    };
    add(launchDirectory.empty() ? CurrentDirectory() : launchDirectory);
    if (const char* home = std::getenv("HOME")) add(home);
    add("/tmp/");
    return directories;
}

}  // namespace

std::vector<UnsavedText> CollectUnsavedTexts(Desktop& desktop) {
    std::vector<UnsavedText> texts;
    for (View* view : desktop.Children()) {
        auto* window = dynamic_cast<EditorWindow*>(view);
        if (window == nullptr || window->EditorPane == nullptr) continue;
        const FileEditor& editor = *window->EditorPane;
        if (editor.IsModified) texts.push_back({editor.FilePath, editor.FileBytes()});
    }
    return texts;
}

std::vector<EmergencyCopy> WriteEmergencyCopies(const std::vector<UnsavedText>& texts,
                                                const std::string& launchDirectory,
                                                const std::function<void()>& progress) {
    const std::vector<std::string> fallbacks = FallbackDirectories(launchDirectory);
    std::vector<EmergencyCopy> copies;
    for (const UnsavedText& text : texts) {
        EmergencyCopy copy{text.filePath, {}, {}};
        int error = 0;
        bool untitled = text.filePath.empty();
        std::string name = "Untitled";
        if (!untitled) {
            copy.savedAs = WriteUnderFreeName(text.filePath, false, text.bytes, error);
            PathParts parts = SplitPath(text.filePath);
            name = parts.base + parts.extension;
            // The file's own directory has been tried; it is not tried again as a fallback.
            std::string own = WithSlash(parts.directory.empty() ? CurrentDirectory()
                                                                : parts.directory);
            for (size_t i = 0; copy.savedAs.empty() && i < fallbacks.size(); ++i) {
                if (FullPath(fallbacks[i]) == FullPath(own)) continue;
                copy.savedAs = WriteUnderFreeName(fallbacks[i] + name, false, text.bytes, error);
            }
        } else {
            for (size_t i = 0; copy.savedAs.empty() && i < fallbacks.size(); ++i)
                copy.savedAs = WriteUnderFreeName(fallbacks[i] + name, true, text.bytes, error);
        }
        if (copy.savedAs.empty()) copy.error = std::strerror(error != 0 ? error : EEXIST);
        copies.push_back(std::move(copy));
        if (progress) progress();
    }
    return copies;
}

std::string EmergencyCopyLine(const EmergencyCopy& copy) {
    std::string what = copy.filePath.empty() ? "an untitled window" : copy.filePath;
    if (copy.savedAs.empty())
        return "atrel: the unsaved text of " + what + " could not be saved: " + copy.error;
    return "atrel: the unsaved text of " + what + " is saved in " + copy.savedAs;
}

}  // namespace atrel
