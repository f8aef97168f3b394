// The answer's explanation. Invariant: the verdict and the keys meant come first and are
// never cut; the step-by-step reading fills the rows that are left, and says so when it
// runs out of them. Tamil always stands in cells of its own.

#include "programs/learn/answer_view.h"

namespace atrel::learn {

namespace {

constexpr int kIndent = 4;

}  // namespace

int DrawAnswer(Frame& f, int top, int bottom, const AnswerCheck& c) {
    int row = top;
    auto line = [&]() { return LineWriter(f, row++, kIndent); };
    if (c.right) {
        line()
            .Add("Right!", Style::Right)
            .Add("  ")
            .Add(c.typed, Style::Key)
            .Add("  gives  ")
            .Add(c.target, Style::Tamil);
        if (c.typed != c.exact)
            line()
                .Add("The exact keys are  ")
                .Add(c.exact, Style::Key)
                .Add(" ; yours give the same.");
    } else {
        line()
            .Add("Not yet:", Style::Wrong)
            .Add("  ")
            .Add(c.typed, Style::Key)
            .Add("  gives  ")
            .Add(c.given, Style::Tamil)
            .Add("   instead of  ")
            .Add(c.target, Style::Tamil);
        // Where the whole answer is one step off, the line below says it all.
        bool whole = c.gaveKeys == c.typed && c.meantKeys == c.exact;
        if (!c.gaveKeys.empty() && !c.meantKeys.empty() && !whole) {
            line()
                .Add("Here  ")
                .Add(c.gaveKeys, Style::Key)
                .Add("  gave  ")
                .Add(c.gaveTamil, Style::Tamil)
                .Add("   where the word has  ")
                .Add(c.meantTamil, Style::Tamil)
                .Add("   so type  ")
                .Add(c.meantKeys, Style::Key);
        } else if (!c.gaveKeys.empty() && c.meantKeys.empty()) {
            line()
                .Add("Then  ")
                .Add(c.gaveKeys, Style::Key)
                .Add("  adds  ")
                .Add(c.gaveTamil, Style::Tamil)
                .Add("   which the word does not have.");
        } else if (c.gaveKeys.empty() && !c.meantKeys.empty()) {
            line()
                .Add("The word goes on with  ")
                .Add(c.meantTamil, Style::Tamil)
                .Add("   so type  ")
                .Add(c.meantKeys, Style::Key)
                .Add("  as well.");
        }
        line().Add("Type it as  ").Add(c.exact, Style::Key);
    }
    if (c.steps.empty() || row + 2 > bottom) return row;
    ++row;
    LineWriter(f, row++, kIndent).Add("Your keys step by step:", Style::Dim);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        if (row == bottom - 1 && i + 1 < c.steps.size()) {
            LineWriter(f, row++, kIndent + 2).Add("...", Style::Dim);
            break;
        }
        const romanise::Step& s = c.steps[i];
        f.Put(row, kIndent + 2, s.keys, Style::Key);
        f.Put(row, kIndent + 12, s.tamil, Style::Tamil);
        f.Put(row, kIndent + 22, romanise::DescribeReason(s.reason), Style::Dim);
        ++row;
    }
    return row;
}

}  // namespace atrel::learn
