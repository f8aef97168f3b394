#pragma once
// The tutorial as a state machine: keys in, a frame out. Contents, lesson pages, the check
// at the end of each lesson, and practice on the word list. It knows nothing of terminals
// or files: the caller feeds it keys, draws its frames and saves the progress it reports.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/learn/answer_check.h"
#include "programs/learn/frame.h"
#include "programs/learn/progress.h"

namespace atrel::learn {

inline constexpr int kMinWidth = 80;
inline constexpr int kMinHeight = 24;

class Tutor {
  public:
    explicit Tutor(Progress progress);

    // Handles one key (a PC key code); false when the learner leaves (Esc).
    bool HandleKey(uint16_t code);
    // A paste (code page 437, CR LF line breaks): on an answer it types its printable ASCII
    // characters as keys, dropping line breaks so a pasted line is not answered unseen;
    // elsewhere it does nothing, so a pasted blank never turns a page.
    void HandlePaste(std::string_view text);
    void Draw(Frame& frame) const;

    const Progress& CurrentProgress() const { return progress_; }
    // True once after every change of the progress: the caller saves it then.
    bool TakeProgressChange();
    // A line shown above the key bar (a progress file that cannot be written...).
    void SetNotice(std::string notice) { notice_ = std::move(notice); }
    // Where the progress is kept, for the contents page.
    void SetProgressPlace(std::string place) { place_ = std::move(place); }

  private:
    enum class Mode { Contents, Page, Check, Done, Practice };

    void OpenEntry(int entry);
    void OpenLesson(int lesson);
    void StartPractice();
    void NextPracticeWord();
    int OpenLessonLevel() const;
    // Indexes into Words() of the words the lessons done so far open, in the list's order.
    std::vector<int> OpenWords() const;
    // Typing and Enter in the check and in practice; false when the key is not theirs.
    bool HandleAnswerKey(uint16_t code);
    void Answer();
    void AfterAnswer();

    void DrawContents(Frame& f) const;
    void DrawPage(Frame& f) const;
    void DrawQuestion(Frame& f) const;
    void DrawDone(Frame& f) const;
    void DrawBars(Frame& f, std::string_view title, std::string_view tamil, std::string_view where,
                  std::string_view keys) const;
    std::string_view Target() const;

    Progress progress_;
    bool changed_ = false;
    std::string notice_;
    std::string place_;

    Mode mode_ = Mode::Contents;
    int entry_ = 0;   // the chosen line of the contents: a lesson, or practice after them
    int lesson_ = 0;  // 0-based
    int page_ = 0;
    int item_ = 0;
    int firstTries_ = 0;   // check items right at the first try
    bool missed_ = false;  // the current item or word was answered wrong once
    std::string input_;
    std::optional<AnswerCheck> answer_;

    int word_ = -1;           // index into Words()
    bool wordAgain_ = false;  // the word comes back after a miss and is not scored again
    struct Again {
        int word;
        int after;  // words to ask before this one comes back
    };
    std::vector<Again> again_;
    int sessionRight_ = 0;
    int sessionTried_ = 0;
};

}  // namespace atrel::learn
