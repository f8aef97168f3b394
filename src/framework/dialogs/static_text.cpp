// Static text: the row layout (breaks, centring, word wrap, cut) as a pure function, and the
// view that paints its rows. Every row the layout returns fits the width it was given; a
// word too long for a row is broken after a '/' where it has one, else at the width.

#include "framework/dialogs/static_text.h"

#include <algorithm>

#include "framework/core/palette.h"

namespace atrel {

namespace {

std::string Centred(std::string_view row, int width) {
    size_t end = row.find_last_not_of(' ');
    row = end == std::string_view::npos ? std::string_view{} : row.substr(0, end + 1);
    int pad = std::max(0, (width - static_cast<int>(row.size())) / 2);
    return std::string(static_cast<size_t>(pad), ' ') + std::string(row);
}

}  // namespace

std::vector<std::string> LayOutStaticText(std::string_view text, int width, int height) {
    std::vector<std::string> rows;
    if (width <= 0 || height <= 0) return rows;
    const size_t w = static_cast<size_t>(width);
    size_t i = 0;
    bool centre = false;
    bool lineStart = true;
    while (i < text.size() && static_cast<int>(rows.size()) < height) {
        if (lineStart) {
            centre = text[i] == CentreMarkChar;
            if (centre) ++i;
            lineStart = false;
        }
        size_t lineEnd = text.find(LineBreakChar, i);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();

        std::string_view row;
        if (lineEnd - i <= w) {
            row = text.substr(i, lineEnd - i);
            i = lineEnd;
        } else {
            // Break after the last blank that keeps the row within the width; a blank just
            // past the width counts, so a word that ends exactly at the edge stays whole.
            size_t blank = text.rfind(' ', i + w);
            if (blank != std::string_view::npos && blank > i) {
                row = text.substr(i, blank - i);
                size_t last = row.find_last_not_of(' ');
                row = row.substr(0, last == std::string_view::npos ? 0 : last + 1);
                i = blank;
            } else if (size_t slash = text.find_last_of('/', i + w - 1);
                       slash != std::string_view::npos && slash > i) {
                // A word longer than the row, such as a path, breaks after its last '/'
                // that fits, so no name inside it is split.
                row = text.substr(i, slash + 1 - i);
                i = slash + 1;
            } else {
                row = text.substr(i, w);
                i += w;
            }
            while (i < lineEnd && text[i] == ' ') ++i;
        }
        rows.push_back(centre ? Centred(row, width) : std::string(row));

        if (i >= lineEnd) {
            if (lineEnd >= text.size()) break;
            i = lineEnd + 1;
            lineStart = true;
        }
    }
    return rows;
}

StaticText::StaticText(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {}

void StaticText::SetText(std::string text) {
    text_ = std::move(text);
    Invalidate();
}

void StaticText::Paint(Canvas& canvas) {
    uint8_t attr = Attribute(1);
    canvas.Fill(Extent(), ' ', attr);
    std::vector<std::string> rows = LayOutStaticText(Text(), Size().x, Size().y);
    for (size_t y = 0; y < rows.size(); ++y) canvas.Text(0, static_cast<int>(y), rows[y], attr);
}

std::string_view StaticText::PaletteMap() const {
    static constexpr char map[] = {palette::dlg::StaticText};
    return {map, sizeof map};
}

}  // namespace atrel
