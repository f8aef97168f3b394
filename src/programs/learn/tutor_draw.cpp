// The tutorial's screens. Invariant: every screen keeps to the first 80 columns and 24 rows
// (a larger terminal only gains margin), the title bar on the first row and the keys on the
// last; a terminal smaller than that gets a one-line request to enlarge it.

#include <algorithm>
#include <string>
#include <vector>

#include "programs/learn/answer_view.h"
#include "programs/learn/lesson_tables.h"
#include "programs/learn/lessons.h"
#include "programs/learn/tutor.h"
#include "programs/learn/word_list.h"

namespace atrel::learn {

namespace {

// Text starts at column 2 and wraps at 80 - 2 * 2 = 76, so it keeps an equal margin on both sides
// of the 80 columns, however wide the terminal is.
constexpr int kTextColumn = 2;
constexpr int kTextWidth = kMinWidth - 2 * kTextColumn;

// Returns the row after the last line drawn, so the caller can place the next block below it.
// `bottom` is exclusive: lines that would reach it are dropped without a sign.
int DrawText(Frame& f, int row, int bottom, std::string_view text) {
    for (const std::string& line : WrapText(text, kTextWidth)) {
        if (row >= bottom) break;
        f.Put(row++, kTextColumn, line);
    }
    return row;
}

// The heading takes a row of its own, so with a single row left it appears without any example.
// The fixed columns give the keys 18 columns (4 to 21) and the Tamil 14 (22 to 35) before the next
// field begins.
int DrawExamples(Frame& f, int row, int bottom, std::span<const Example> examples) {
    if (examples.empty() || row >= bottom) return row;
    f.Put(row, 4, "you type", Style::Dim);
    f.Put(row, 22, "you get", Style::Dim);
    ++row;
    for (const Example& e : examples) {
        if (row >= bottom) break;
        f.Put(row, 4, e.keys, Style::Key);
        f.Put(row, 22, e.tamil, Style::Tamil);
        f.Put(row, 36, e.meaning);
        ++row;
    }
    return row;
}

std::string Score(long right, long tried) {
    return std::to_string(right) + " of " + std::to_string(tried) + " right";
}

}  // namespace

// The size test comes before the switch because the screens below use fixed rows and columns and
// don't test the size again.
void Tutor::Draw(Frame& f) const {
    // Cleared on every draw; DrawQuestion alone sets it again, while an answer is being typed.
    // Without this a reused frame would keep the cursor of an earlier screen.
    f.cursorRow = -1;
    if (f.width < kMinWidth || f.height < kMinHeight) {
        // Wrapped, so a narrow terminal still shows the whole request and its way out.
        std::string text = "Atrel Learn needs at least 80 columns and 24 lines (this is " +
                           std::to_string(f.width) + "x" + std::to_string(f.height) +
                           "). Esc leaves.";
        // A reported width of 0 still gives WrapText a width of at least 1.
        std::vector<std::string> lines = WrapText(text, std::max(1, f.width));
        for (int r = 0; r < f.height && r < static_cast<int>(lines.size()); ++r)
            LineWriter(f, r, 0).Add(lines[static_cast<size_t>(r)]);
        return;
    }
    switch (mode_) {
        case Mode::Contents:
            DrawContents(f);
            break;
        case Mode::Page:
            DrawPage(f);
            break;
        case Mode::Check:
        case Mode::Practice:
            DrawQuestion(f);
            break;
        case Mode::Done:
            DrawDone(f);
            break;
    }
    // Row 22 is kept for the notice: pages and answers get 22 as their exclusive bottom and so end
    // at row 21 at the latest. On a taller terminal the notice stays here while the key bar moves
    // down with the last row.
    if (!notice_.empty()) f.Put(kMinHeight - 2, kTextColumn, notice_, Style::Wrong);
}

// Empty `title`, `tamil` or `where` is left out together with its spacing. The title row is
// written through one LineWriter, so its column afterwards tells where `where` may start.
void Tutor::DrawBars(Frame& f, std::string_view title, std::string_view tamil,
                     std::string_view where, std::string_view keys) const {
    f.Fill(0, Style::Bar);
    LineWriter top(f, 0, 1);
    top.Add("Atrel Learn", Style::Bar);
    if (!title.empty()) top.Add("  ", Style::Bar).Add(title, Style::Bar);
    if (!tamil.empty()) top.Add("  ", Style::Bar).Add(tamil, Style::Bar);
    // Right-aligned with one column free at the edge: at width 80 an 11-column "page 1 of 3"
    // starts at 80 - 1 - 11 = 68. When the title reaches further than that, `where` follows it
    // after a gap of two columns instead of covering it.
    if (!where.empty())
        f.Put(0, std::max(top.Column() + 2, f.width - 1 - TextColumns(where)), where, Style::Bar);
    const int last = f.height - 1;
    f.Fill(last, Style::Bar);
    f.Put(last, 1, keys, Style::Bar);
}

void Tutor::DrawContents(Frame& f) const {
    DrawBars(f, "Typing Tamil in romanised form", "", "",
             "Up/Down choose   Enter open   1-7 go to   Esc leave");
    // The introduction may fill rows 2 to 5, so the list below starts at row 7 at the latest.
    int row = DrawText(f, 2, 6,
                       "These lessons teach the default romanisation of Atrel: the keys to type "
                       "on an ordinary keyboard for each Tamil letter. Take them in order; each "
                       "ends with a short check. Then practise on real words.");
    ++row;
    std::span<const Lesson> lessons = Lessons();
    // The bound is inclusive on purpose: the extra turn, with i equal to the number of lessons,
    // draws the practice line. HandleKey and OpenEntry number the entries the same way, so the
    // marker and the digit keys agree with what is drawn.
    for (int i = 0; i <= static_cast<int>(lessons.size()); ++i, ++row) {
        bool chosen = i == entry_;
        std::string number = std::to_string(i + 1);
        if (chosen) f.Put(row, 2, ">", Style::Selected);
        f.Put(row, 4, number, chosen ? Style::Selected : Style::Plain);
        if (i < static_cast<int>(lessons.size())) {
            const Lesson& l = lessons[static_cast<size_t>(i)];
            std::string title(l.title);
            // Padding gives the highlight of the chosen line one width, columns 7 to 42, for every
            // title up to 36 bytes. The max matters because resize would otherwise cut a longer
            // title.
            title.resize(std::max<size_t>(title.size(), 36), ' ');
            f.Put(row, 7, title, chosen ? Style::Selected : Style::Plain);
            f.Put(row, 45, l.tamilTitle, Style::Tamil);
            // LessonDone counts lessons from 1 while `i` counts from 0.
            if (progress_.LessonDone(i + 1)) f.Put(row, 70, "done", Style::Right);
        } else {
            std::string title = "Practice: type real words";
            title.resize(36, ' ');
            f.Put(row, 7, title, chosen ? Style::Selected : Style::Plain);
            // Before the first scored word there is no score to show, rather than "0 of 0 right".
            if (progress_.practiceTried > 0)
                f.Put(row, 45, Score(progress_.practiceRight, progress_.practiceTried));
        }
    }
    row += 1;
    if (!place_.empty())
        LineWriter(f, row, kTextColumn)
            .Add("Your progress is kept in ", Style::Dim)
            .Add(place_, Style::Dim);
    else
        f.Put(row, kTextColumn, "Your progress is not kept: there is no home directory.",
              Style::Dim);
}

// Relies on HandleKey keeping `page_` within the lesson's pages; the index isn't checked here.
// Text, table and examples are stacked, each starting one row below the one before, so a longer
// text or table leaves fewer rows for examples.
void Tutor::DrawPage(Frame& f) const {
    const Lesson& l = Lessons()[static_cast<size_t>(lesson_)];
    const Page& p = l.pages[static_cast<size_t>(page_)];
    std::string title = "Lesson " + std::to_string(lesson_ + 1) + ": " + std::string(l.title);
    std::string where =
        "page " + std::to_string(page_ + 1) + " of " + std::to_string(l.pages.size());
    // Has to match HandleKey, where going on from the last page opens the check.
    bool last = page_ + 1 == static_cast<int>(l.pages.size());
    DrawBars(f, title, l.tamilTitle, where,
             last ? "Enter the check   PgUp back   Home contents   Esc leave"
                  : "Enter next page   PgUp back   Home contents   Esc leave");
    const int bottom = kMinHeight - 2;
    f.Put(2, kTextColumn, p.heading, Style::Heading);
    int row = DrawText(f, 4, bottom, p.text);
    if (p.table != Table::None) row = DrawTable(f, row + 1, p);
    DrawExamples(f, row + 1, bottom, p.examples);
}

// Serves both the check and practice. Each mode fills only its own strings, and those left empty
// are skipped further down, so the drawing part needs few tests of the mode.
void Tutor::DrawQuestion(Frame& f) const {
    const bool check = mode_ == Mode::Check;
    std::string title, where, hint, meaning;
    std::string_view tamil;
    if (check) {
        const Lesson& l = Lessons()[static_cast<size_t>(lesson_)];
        title = "Lesson " + std::to_string(lesson_ + 1) + ": check";
        tamil = l.tamilTitle;
        where = std::to_string(item_ + 1) + " of " + std::to_string(l.check.size());
        hint = l.check[static_cast<size_t>(item_)].hint;
    } else {
        title = "Practice";
        where = "this time " + Score(sessionRight_, sessionTried_);
        // `word_` is -1 until a practice word has been chosen; Target gives an empty text in that
        // case too.
        if (word_ >= 0) meaning = Words()[static_cast<size_t>(word_)].meaning;
    }
    std::string keys;
    if (!answer_)
        keys = "Type the keys, then Enter   Backspace erase   Home contents   Esc leave";
    else if (answer_->right || !check)
        keys = "Enter next   Home contents   Esc leave";
    else
        keys = "Enter try again   Home contents   Esc leave";
    DrawBars(f, title, tamil, where, keys);

    f.Put(2, kTextColumn,
          check ? "Type the keys for this letter or word, then press Enter."
                : "Type this word in romanised Tamil, then press Enter.",
          Style::Heading);
    f.Put(4, 6, Target(), Style::Tamil);
    // Meaning and hint can share this place because the meaning is set only in practice and the
    // hint only in the check.
    if (!meaning.empty()) f.Put(4, 30, meaning);
    if (!hint.empty()) f.Put(4, 30, hint, Style::Dim);
    if (!check && wordAgain_) f.Put(5, 30, "(once more: you missed it before)", Style::Dim);
    LineWriter input(f, 6, 6);
    input.Add("Your keys: ", Style::Dim).Add(input_, Style::Key);
    // The cursor is shown only while keys are awaited. The label ends at column 17 and
    // HandleAnswerKey stops at 40 characters, so the cursor gets no further than column 57. Once
    // answered, the result takes rows 8 to 21 and the typed keys stay visible above it.
    if (!answer_) {
        f.cursorRow = 6;
        f.cursorColumn = input.Column();
    } else {
        DrawAnswer(f, 8, kMinHeight - 2, *answer_);
    }
}

void Tutor::DrawDone(Frame& f) const {
    const Lesson& l = Lessons()[static_cast<size_t>(lesson_)];
    // Enter opens entry `lesson_` + 1, which after the last lesson is the practice entry, so the
    // key bar has to name that instead.
    bool last = lesson_ + 1 == static_cast<int>(Lessons().size());
    DrawBars(f, "Lesson " + std::to_string(lesson_ + 1) + " done", l.tamilTitle, "",
             last ? "Enter practice   Home contents   Esc leave"
                  : "Enter next lesson   Home contents   Esc leave");
    LineWriter(f, 2, kTextColumn)
        .Add("Well done: lesson " + std::to_string(lesson_ + 1) + ", " + std::string(l.title) + ",",
             Style::Right)
        .Add(" is done.", Style::Right);
    // Counts this run of the check alone: HandleKey sets `firstTries_` to 0 each time the check is
    // entered from the pages.
    f.Put(4, kTextColumn,
          std::to_string(firstTries_) + " of " + std::to_string(l.check.size()) +
              " right at the first try.");
    if (!last) {
        // In range only because `last` is false. With `lesson_` at 2, lesson 3 has just been done,
        // and index 3 is announced as lesson 4.
        const Lesson& next = Lessons()[static_cast<size_t>(lesson_ + 1)];
        LineWriter(f, 6, kTextColumn)
            .Add("Next: lesson " + std::to_string(lesson_ + 2) + ", " + std::string(next.title) +
                 "  ")
            .Add(next.tamilTitle, Style::Tamil);
    } else {
        // Holds even if earlier lessons were skipped, since OpenLessonLevel goes by the highest
        // lesson done.
        f.Put(6, kTextColumn,
              "That was the last lesson. Practice has words from every lesson now.");
    }
}

}  // namespace atrel::learn
