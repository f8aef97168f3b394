// Frames and their rendering. Invariants: a rendered row always starts with a cursor move to
// its first column and an erase of the whole line in the row's fill style, so whatever a
// terminal did with the widths of the previous contents, none of it survives; every cell,
// and every piece of a cell that follows Tamil, starts with a move to its own column; each
// style is written whole (reset included), so a cell's style never leaks into the next.

#include "programs/learn/frame.h"

#include <algorithm>

namespace atrel::learn {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::string_view Sgr(Style style, bool colour) {
    if (!colour) {
        switch (style) {
            case Style::Bar:
            case Style::Selected:
                return "\x1b[0;7m";
            case Style::Heading:
            case Style::Key:
            case Style::Right:
                return "\x1b[0;1m";
            case Style::Wrong:
                return "\x1b[0;1;4m";
            case Style::Plain:
            case Style::Tamil:
            case Style::Dim:
                return "\x1b[0m";
        }
        return "\x1b[0m";
    }
    switch (style) {
        case Style::Plain:
            return "\x1b[0m";
        case Style::Bar:
            return "\x1b[0;30;47m";
        case Style::Heading:
            return "\x1b[0;1;34m";
        case Style::Tamil:
            return "\x1b[0;1m";
        case Style::Key:
            return "\x1b[0;1;36m";
        case Style::Selected:
            return "\x1b[0;30;46m";
        case Style::Right:
            return "\x1b[0;1;32m";
        case Style::Wrong:
            return "\x1b[0;1;31m";
        case Style::Dim:
            return "\x1b[0;2m";
    }
    return "\x1b[0m";
}

void MoveTo(std::string& out, int row, int column) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

void MoveToColumn(std::string& out, int column) {
    out += "\x1b[";
    if (column > 0) out += std::to_string(column + 1);
    out += 'G';
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The end of the piece of `text` that starts at `from`: a piece runs on until text that
// is not ASCII is followed by ASCII again, where a terminal's count of the letters before
// can no longer be trusted. Blanks between two Tamil words keep the phrase in one piece, so
// the words stay one blank apart whatever the terminal counts.
size_t PieceEnd(std::string_view text, size_t from) {
    auto ascii = [&](size_t i) { return static_cast<unsigned char>(text[i]) < 0x80; };
    bool other = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (!ascii(i)) {
            other = true;
            continue;
        }
        if (!other) continue;
        size_t next = i;
        while (next < text.size() && text[next] == ' ') ++next;
        if (next == text.size() || ascii(next)) return i;
        i = next - 1;
    }
    return text.size();
}

void RenderRow(std::string& out, int index, const Row& row, int width, bool colour) {
    // The row is cleared whole first, then each piece is written at its own column. The
    // cursor's column is trusted only after ASCII; after anything else (Tamil, which
    // terminals count differently) the next piece moves there itself.
    MoveTo(out, index, 0);
    std::string_view attributes = Sgr(row.fill, colour);
    out += attributes;
    out += "\x1b[K";
    int cursor = 0;
    bool known = true;
    for (const Cell& cell : row.cells) {
        std::string_view text = cell.text;
        int column = cell.column;
        for (size_t at = 0; at < text.size() && column < width;) {
            const size_t end = PieceEnd(text, at);
            const std::string_view piece = text.substr(at, end - at);
            if (!known || cursor != column) MoveToColumn(out, column);
            if (std::string_view style = Sgr(cell.style, colour); style != attributes) {
                out += style;
                attributes = style;
            }
            out += piece;
            known = IsAscii(piece);
            column += TextColumns(piece);
            cursor = column;
            at = end;
        }
    }
    out += "\x1b[0m";
}

}  // namespace

Frame::Frame(int w, int h) : width(std::max(w, 0)), height(std::max(h, 0)), rows(height) {}

void Frame::Put(int row, int column, std::string_view text, Style style) {
    if (row < 0 || row >= height || column < 0 || column >= width || text.empty()) return;
    std::vector<Cell>& cells = rows[static_cast<size_t>(row)].cells;
    auto at = std::upper_bound(cells.begin(), cells.end(), column,
                               [](int c, const Cell& cell) { return c < cell.column; });
    cells.insert(at, Cell{column, std::string(text), style});
}

void Frame::Fill(int row, Style style) {
    if (row >= 0 && row < height) rows[static_cast<size_t>(row)].fill = style;
}

std::string Frame::Text(int row) const {
    std::string out;
    int at = 0;
    if (row < 0 || row >= height) return out;
    for (const Cell& cell : rows[static_cast<size_t>(row)].cells) {
        if (cell.column > at) {
            out.append(static_cast<size_t>(cell.column - at), ' ');
            at = cell.column;
        }
        out += cell.text;
        at += TextColumns(cell.text);
    }
    return out;
}

LineWriter& LineWriter::Add(std::string_view text, Style style) {
    frame_.Put(row_, column_, text, style);
    column_ += TextColumns(text);
    return *this;
}

int TextColumns(std::string_view utf8) {
    int n = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::vector<std::string> WrapText(std::string_view text, int width) {
    std::vector<std::string> lines;
    width = std::max(width, 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view para = text.substr(start, end == text.npos ? text.npos : end - start);
        std::string line;
        int lineColumns = 0;
        size_t i = 0;
        while (i < para.size()) {
            while (i < para.size() && para[i] == ' ') ++i;
            size_t j = para.find(' ', i);
            if (j == para.npos) j = para.size();
            if (j == i) break;
            std::string_view word = para.substr(i, j - i);
            int wordColumns = TextColumns(word);
            if (!line.empty() && lineColumns + 1 + wordColumns > width) {
                lines.push_back(std::move(line));
                line.clear();
                lineColumns = 0;
            }
            if (!line.empty()) {
                line += ' ';
                ++lineColumns;
            }
            line += word;
            lineColumns += wordColumns;
            i = j;
        }
        lines.push_back(std::move(line));
        if (end == text.npos) break;
        start = end + 1;
    }
    return lines;
}

std::string RenderFrame(const Frame* shown, const Frame& next, const RenderOptions& options) {
    std::string out;
    bool all = !shown || shown->width != next.width || shown->height != next.height;
    out += "\x1b[?25l";
    for (int r = 0; r < next.height; ++r) {
        const Row& row = next.rows[static_cast<size_t>(r)];
        if (all || !(shown->rows[static_cast<size_t>(r)] == row))
            RenderRow(out, r, row, next.width, options.colour);
    }
    if (next.cursorRow >= 0 && next.cursorRow < next.height) {
        MoveTo(out, next.cursorRow, std::clamp(next.cursorColumn, 0, next.width - 1));
        out += "\x1b[?25h";
    }
    return out;
}

}  // namespace atrel::learn
