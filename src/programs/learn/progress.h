#pragma once
// What the tutorial remembers of a learner between runs: the lessons done, the practice
// score and where practice goes on. Kept per user in $XDG_STATE_HOME/atrel/learn (by
// default ~/.local/state/atrel/learn) as a few lines of text; a missing or damaged file is
// a fresh start, never an error.

#include <functional>
#include <string>
#include <string_view>

#include "platform/safe_file_writer.h"

namespace atrel::learn {

struct Progress {
    unsigned lessonsDone = 0;  // bit n-1 for lesson n
    long practiceRight = 0;    // words right at the first try
    long practiceTried = 0;    // words asked
    long nextWord = 0;         // where practice goes on

    bool LessonDone(int lesson) const { return (lessonsDone >> (lesson - 1)) & 1u; }
    void MarkDone(int lesson) { lessonsDone |= 1u << (lesson - 1); }
    bool operator==(const Progress&) const = default;
};

std::string FormatProgress(const Progress& p);
// False (and `out` left alone) when the text is not a progress file of ours.
bool ParseProgress(std::string_view text, int lessonCount, Progress& out);

// The progress file's path from the environment (`get` answers "" for an unset variable);
// empty when neither XDG_STATE_HOME (an absolute path) nor HOME gives a place.
std::string ProgressPath(const std::function<std::string(const char*)>& get);

// A fresh start when the file is missing, unreadable or damaged.
Progress LoadProgress(const std::string& path, int lessonCount);
// Creates the directories as needed (owner only) and writes the file safely.
SaveResult SaveProgress(const std::string& path, const Progress& p);

}  // namespace atrel::learn
