#pragma once
// The emergency save when the program is ended from outside (SIGHUP, SIGTERM, SIGINT): the
// text of every modified editor goes to a new file beside its own, NAME.save (an untitled
// one to Untitled.N.save in the launch directory), never over a file that exists: NAME.1.save,
// NAME.2.save... follow. Where that directory takes no file, $HOME and then /tmp do. The
// originals are never touched.

#include <functional>
#include <string>
#include <vector>

namespace atrel {

class Desktop;

struct UnsavedText {
    std::string filePath;  // empty: untitled
    std::string bytes;     // as a save of the file would write them
};

struct EmergencyCopy {
    std::string filePath;  // the editor's file, empty for an untitled one
    std::string savedAs;   // the file written; empty when none could be
    std::string error;     // why not, when savedAs is empty
};

// Every modified editor's text on the desktop, in the desktop's order.
std::vector<UnsavedText> CollectUnsavedTexts(Desktop& desktop);

// Writes each text to its emergency file. A file whose own directory takes no new file (or
// whose name would grow past a path's capacity) is written under its own name to the first
// of `launchDirectory`, $HOME and /tmp that takes it; an untitled text starts at
// `launchDirectory`. `progress` runs after each file, so a watchdog knows the work goes on.
std::vector<EmergencyCopy> WriteEmergencyCopies(const std::vector<UnsavedText>& texts,
                                                const std::string& launchDirectory,
                                                const std::function<void()>& progress = {});

// The line printed for a copy on standard error after the terminal is restored.
std::string EmergencyCopyLine(const EmergencyCopy& copy);

}  // namespace atrel
