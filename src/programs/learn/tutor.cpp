// The tutorial's key handling. Invariants: Esc (and Ctrl+C) leaves from every screen; a lesson
// counts as done once every item of its check has been typed right; a practice word is scored once,
// at its first answer, and a missed word comes back a few words later without a score.

#include "programs/learn/tutor.h"

#include <algorithm>

#include "framework/core/keys.h"
#include "programs/learn/lessons.h"
#include "programs/learn/word_list.h"

namespace atrel::learn {

namespace {

constexpr int kAgainAfter = 3;
constexpr size_t kMaxInput = 40;

int LessonCount() {
    return static_cast<int>(Lessons().size());
}

char TypedChar(uint16_t code) {
    auto c = static_cast<unsigned char>(code & 0xFF);
    return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '\0';
}

bool IsNext(uint16_t code) {
    return code == key::Enter || code == key::PgDn || code == key::Right || code == key::Space;
}
bool IsBack(uint16_t code) {
    return code == key::PgUp || code == key::Left || code == key::Backspace;
}

}  // namespace

Tutor::Tutor(Progress progress) : progress_(progress) {
    // Start where the learner left off: the first lesson not done, else practice.
    entry_ = LessonCount();
    for (int i = 0; i < LessonCount(); ++i)
        if (!progress_.LessonDone(i + 1)) {
            entry_ = i;
            break;
        }
}

bool Tutor::TakeProgressChange() {
    bool c = changed_;
    changed_ = false;
    return c;
}

bool Tutor::HandleKey(uint16_t code) {
    // Esc leaves, and so does Ctrl+C (a key in raw mode), as it does in p.exe.
    if (code == key::Esc || (code & 0xFF) == 3) return false;
    if (code == key::Home && mode_ != Mode::Contents) {
        mode_ = Mode::Contents;
        return true;
    }
    switch (mode_) {
        case Mode::Contents: {
            const int entries = LessonCount() + 1;
            char c = TypedChar(code);
            if (code == key::Up)
                entry_ = (entry_ + entries - 1) % entries;
            else if (code == key::Down)
                entry_ = (entry_ + 1) % entries;
            else if (code == key::Enter)
                OpenEntry(entry_);
            else if (c >= '1' && c < '1' + entries)
                OpenEntry(c - '1');
            break;
        }
        case Mode::Page: {
            int pages = static_cast<int>(Lessons()[static_cast<size_t>(lesson_)].pages.size());
            if (IsNext(code)) {
                if (++page_ >= pages) {
                    page_ = pages - 1;
                    mode_ = Mode::Check;
                    item_ = 0;
                    firstTries_ = 0;
                    missed_ = false;
                    input_.clear();
                    answer_.reset();
                }
            } else if (IsBack(code) && page_ > 0) {
                --page_;
            }
            break;
        }
        case Mode::Check:
            if (!HandleAnswerKey(code) && input_.empty() && !answer_ &&
                (code == key::PgUp || code == key::Left))
                mode_ = Mode::Page;  // back to the lesson's last page
            break;
        case Mode::Done:
            if (code == key::Enter) OpenEntry(lesson_ + 1);
            break;
        case Mode::Practice:
            HandleAnswerKey(code);
            break;
    }
    return true;
}

void Tutor::HandlePaste(std::string_view text) {
    if (mode_ != Mode::Check && mode_ != Mode::Practice) return;
    for (char c : text)
        if (TypedChar(static_cast<unsigned char>(c)) != '\0')
            HandleAnswerKey(static_cast<unsigned char>(c));
}

void Tutor::OpenEntry(int entry) {
    entry_ = entry;
    if (entry < LessonCount())
        OpenLesson(entry);
    else
        StartPractice();
}

void Tutor::OpenLesson(int lesson) {
    lesson_ = lesson;
    page_ = 0;
    mode_ = Mode::Page;
}

int Tutor::OpenLessonLevel() const {
    // The plain syllables (lesson 3) are always open; later words wait for their lesson.
    int level = 3;
    for (int n = 1; n <= LessonCount(); ++n)
        if (progress_.LessonDone(n)) level = std::max(level, n);
    return level;
}

void Tutor::StartPractice() {
    mode_ = Mode::Practice;
    // Go on with the word shown last time unless it is not open (yet) or there is none.
    if (word_ < 0 || Words()[static_cast<size_t>(word_)].lesson > OpenLessonLevel())
        NextPracticeWord();
    input_.clear();
    answer_.reset();
}

void Tutor::NextPracticeWord() {
    input_.clear();
    answer_.reset();
    missed_ = false;
    auto due =
        std::find_if(again_.begin(), again_.end(), [](const Again& a) { return a.after <= 0; });
    if (due != again_.end()) {
        word_ = due->word;
        wordAgain_ = true;
        again_.erase(due);
        return;
    }
    // The kept place names the word on the screen until it is answered: a learner who
    // leaves before answering gets the same word at the next start.
    const std::vector<int> open = OpenWords();
    if (open.empty()) return;
    word_ = open[static_cast<size_t>(progress_.nextWord % static_cast<long>(open.size()))];
    wordAgain_ = false;
    for (Again& a : again_) --a.after;
}

std::vector<int> Tutor::OpenWords() const {
    std::vector<int> open;
    const int level = OpenLessonLevel();
    for (size_t i = 0; i < Words().size(); ++i)
        if (Words()[i].lesson <= level) open.push_back(static_cast<int>(i));
    return open;
}

std::string_view Tutor::Target() const {
    if (mode_ == Mode::Check)
        return Lessons()[static_cast<size_t>(lesson_)].check[static_cast<size_t>(item_)].tamil;
    if (word_ >= 0) return Words()[static_cast<size_t>(word_)].tamil;
    return {};
}

bool Tutor::HandleAnswerKey(uint16_t code) {
    if (code == key::Enter) {
        if (answer_)
            AfterAnswer();
        else if (HasAnswer(input_))
            Answer();
        return true;
    }
    if (code == key::Backspace) {
        if (answer_ && !answer_->right) answer_.reset();
        if (!answer_ && !input_.empty()) {
            input_.pop_back();
            return true;
        }
        return false;
    }
    char c = TypedChar(code);
    if (c == '\0') return false;
    if (answer_) {
        if (answer_->right) return true;  // Enter goes on; typing waits for it
        answer_.reset();                  // typing after a miss starts the next try
        input_.clear();
    }
    if (input_.size() < kMaxInput) input_ += c;
    return true;
}

void Tutor::Answer() {
    answer_ = CheckAnswer(Target(), input_);
    bool first = !missed_;
    if (!answer_->right) missed_ = true;
    if (mode_ == Mode::Check) {
        if (answer_->right && first) ++firstTries_;
        return;
    }
    if (!first || wordAgain_) return;
    const long open = static_cast<long>(OpenWords().size());
    progress_.nextWord = open == 0 ? 0 : (progress_.nextWord + 1) % open;
    ++progress_.practiceTried;
    ++sessionTried_;
    if (answer_->right) {
        ++progress_.practiceRight;
        ++sessionRight_;
    } else {
        again_.push_back({word_, kAgainAfter});
    }
    changed_ = true;
}

void Tutor::AfterAnswer() {
    bool right = answer_->right;
    if (mode_ == Mode::Practice) {
        NextPracticeWord();
        return;
    }
    input_.clear();
    answer_.reset();
    if (!right) return;  // the same item again
    missed_ = false;
    const Lesson& lesson = Lessons()[static_cast<size_t>(lesson_)];
    if (++item_ < static_cast<int>(lesson.check.size())) return;
    mode_ = Mode::Done;
    if (!progress_.LessonDone(lesson_ + 1)) {
        progress_.MarkDone(lesson_ + 1);
        changed_ = true;
    }
}

}  // namespace atrel::learn
