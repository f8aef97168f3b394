// The answer's explanation. Invariant: the verdict and the keys meant come first and are
// never cut; the step-by-step reading fills the rows that are left, and says so when it
// runs out of them. Tamil always stands in cells of its own.

#include "programs/learn/answer_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace atrel::learn {

namespace {

constexpr int kIndent = 4;

// Vowel signs, the pulli and the au length mark belong to the letter before them.
bool IsSignAt(std::string_view text, size_t at) {
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xE0) return false;
    unsigned cp = ((static_cast<unsigned char>(text[at]) & 0x0Fu) << 12) |
                  ((static_cast<unsigned char>(text[at + 1]) & 0x3Fu) << 6) |
                  (static_cast<unsigned char>(text[at + 2]) & 0x3Fu);
    return (cp >= 0x0BBE && cp <= 0x0BCD) || cp == 0x0BD7;
}

// `text` cut to `columns` with "..." at its end, between two letters, never inside one.
std::string Shortened(std::string_view text, int columns) {
    if (TextColumns(text) <= columns) return std::string(text);
    size_t cut = 0;
    int used = 0;
    for (size_t i = 0; i < text.size() && used < columns - 3; ++used) {
        do ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80);
        if (!IsSignAt(text, i)) cut = i;
    }
    return std::string(text.substr(0, cut)) + "...";
}

// Writes a sentence in pieces along the rows from `row`, starting a new, further indented
// row where a piece would run past the right edge, so a long answer or word is never cut.
class Flow {
  public:
    Flow(Frame& f, int& row) : f_(f), row_(row) { writer_.emplace(f, row_++, kIndent); }
    // `lead` (blanks and words) goes with `text`: both on this row or both on the next,
    // where the lead loses its leading blanks.
    Flow& Add(std::string_view lead, std::string_view text = {}, Style style = Style::Plain) {
        const int room = f_.width - kIndent - 2;
        std::string piece = Shortened(text, room);
        int need = TextColumns(lead) + TextColumns(piece);
        if (writer_->Column() > kIndent && writer_->Column() + need > f_.width) {
            writer_.emplace(f_, row_++, kIndent + 2);
            while (!lead.empty() && lead.front() == ' ') lead.remove_prefix(1);
        }
        if (!lead.empty()) writer_->Add(lead);
        if (!piece.empty()) writer_->Add(piece, style);
        return *this;
    }

  private:
    Frame& f_;
    int& row_;
    std::optional<LineWriter> writer_;  // a LineWriter holds a reference: re-made per row
};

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
        Flow(f, row)
            .Add("", "Not yet:", Style::Wrong)
            .Add("  ", c.typed, Style::Key)
            .Add("  gives  ", c.given, Style::Tamil)
            .Add("   instead of  ", c.target, Style::Tamil);
        // Where the whole answer is one step off, the line below says it all.
        bool whole = c.gaveKeys == c.typed && c.meantKeys == c.exact;
        if (!c.gaveKeys.empty() && !c.meantKeys.empty() && !whole) {
            Flow(f, row)
                .Add("Here  ", c.gaveKeys, Style::Key)
                .Add("  gave  ", c.gaveTamil, Style::Tamil)
                .Add("   where the word has  ", c.meantTamil, Style::Tamil)
                .Add("   so type  ", c.meantKeys, Style::Key);
        } else if (!c.gaveKeys.empty() && c.meantKeys.empty()) {
            Flow(f, row)
                .Add("Then  ", c.gaveKeys, Style::Key)
                .Add("  adds  ", c.gaveTamil, Style::Tamil)
                .Add("   which the word does not have.");
        } else if (c.gaveKeys.empty() && !c.meantKeys.empty()) {
            Flow(f, row)
                .Add("The word goes on with  ", c.meantTamil, Style::Tamil)
                .Add("   so type  ", c.meantKeys, Style::Key)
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
