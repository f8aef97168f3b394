// The gap buffer's primitives: bytes, characters, lines, words and columns on text offsets,
// and the move of the gap itself. Only these translate a text offset into a buffer place;
// a text range [a, b) lies in at most two pieces, before the gap and after it.
// Invariant: every primitive answers an offset within 0..TextLength for any input.

#include <algorithm>
#include <cstring>

#include "editor/editor_view.h"
#include "editor/word_char_set.h"

namespace atrel {

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t Tab = 9;

// The column after one more byte, counted as ColumnOf counts.
constexpr int Advance(int column, uint8_t byte) {
    return (byte == Tab ? (column | 7) : column) + 1;
}

}  // namespace

// Calls fn(bytes, count, offset) for the pieces of the text range [a, b) in text order.
template <typename Fn>
static void ForEachPiece(const EditorView& view, uint16_t a, uint16_t b, Fn fn) {
    const uint8_t* buffer = view.TextBuffer();
    if (buffer == nullptr || a >= b) return;
    if (a < view.CaretOffset) {
        uint16_t end = std::min(b, view.CaretOffset);
        if (!fn(buffer + a, static_cast<size_t>(end - a), a)) return;
        a = end;
    }
    if (a < b) fn(buffer + a + view.GapLength, static_cast<size_t>(b - a), a);
}

uint8_t EditorView::CharAt(uint16_t p) const {
    if (p >= TextLength) return 0;
    return TextBuffer()[BufferPlace(p)];
}

uint16_t EditorView::NextCharOffset(uint16_t p) const {
    if (p >= TextLength) return TextLength;
    if (CharAt(p) == CR && p + 1 < TextLength && CharAt(p + 1) == LF) return p + 2;
    return p + 1;
}

uint16_t EditorView::PrevCharOffset(uint16_t p) const {
    p = std::min(p, TextLength);
    if (p <= 1) return 0;
    if (CharAt(p - 2) == CR && CharAt(p - 1) == LF) return p - 2;
    return p - 1;
}

uint16_t EditorView::CharBoundaryAtOrBefore(uint16_t p) const {
    p = std::min(p, TextLength);
    if (p > 0 && CharAt(p - 1) == CR && CharAt(p) == LF) return p - 1;
    return p;
}

uint16_t EditorView::LineStartOf(uint16_t p) const {
    p = std::min(p, TextLength);
    const uint8_t* buffer = TextBuffer();
    if (buffer == nullptr || p == 0) return 0;
    long found = -1;
    if (p > CaretOffset) {
        const uint8_t* after = buffer + CaretOffset + GapLength;
        auto* hit = static_cast<const uint8_t*>(memrchr(after, CR, p - CaretOffset));
        if (hit != nullptr) found = CaretOffset + (hit - after);
    }
    if (found < 0) {
        size_t n = std::min(p, CaretOffset);
        if (n != 0) {
            auto* hit = static_cast<const uint8_t*>(memrchr(buffer, CR, n));
            if (hit != nullptr) found = hit - buffer;
        }
    }
    if (found < 0) return 0;
    auto start = static_cast<uint16_t>(found + 1);
    if (start < TextLength && CharAt(start) == LF) ++start;
    return start;
}

uint16_t EditorView::LineEndOf(uint16_t p) const {
    p = std::min(p, TextLength);
    long found = -1;
    ForEachPiece(*this, p, TextLength, [&](const uint8_t* bytes, size_t n, uint16_t at) {
        auto* hit = static_cast<const uint8_t*>(std::memchr(bytes, CR, n));
        if (hit == nullptr) return true;
        found = at + (hit - bytes);
        return false;
    });
    return found < 0 ? TextLength : static_cast<uint16_t>(found);
}

uint16_t EditorView::NextLineOffset(uint16_t p) const {
    return NextCharOffset(LineEndOf(p));
}

uint16_t EditorView::PrevLineOffset(uint16_t p) const {
    return LineStartOf(PrevCharOffset(p));
}

uint16_t EditorView::NextWordOffset(uint16_t p) const {
    p = std::min(p, TextLength);
    while (p < TextLength && IsWordChar(CharAt(p))) p = NextCharOffset(p);
    while (p < TextLength && !IsWordChar(CharAt(p))) p = NextCharOffset(p);
    return p;
}

uint16_t EditorView::PrevWordOffset(uint16_t p) const {
    p = std::min(p, TextLength);
    while (p > 0 && !IsWordChar(CharAt(p - 1))) p = PrevCharOffset(p);
    while (p > 0 && IsWordChar(CharAt(p - 1))) p = PrevCharOffset(p);
    return p;
}

int EditorView::ColumnOf(uint16_t a, uint16_t b) const {
    int column = 0;
    ForEachPiece(*this, a, std::min(b, TextLength), [&](const uint8_t* bytes, size_t n, uint16_t) {
        for (size_t i = 0; i < n; ++i) column = Advance(column, bytes[i]);
        return true;
    });
    return column;
}

int EditorView::LineEndColumn(uint16_t p, int column) const {
    ForEachPiece(*this, std::min(p, TextLength), TextLength,
                 [&](const uint8_t* bytes, size_t n, uint16_t) {
                     for (size_t i = 0; i < n; ++i) {
                         if (bytes[i] == CR) return false;
                         column = Advance(column, bytes[i]);
                     }
                     return true;
                 });
    return column;
}

int EditorView::HorizontalExtent() const {
    // From the caret on, so typing at a line's end costs nothing more.
    return std::max(TextExtent.x, LineEndColumn(CaretOffset, CaretPosition.x) + 1);
}

uint16_t EditorView::OffsetOfColumn(uint16_t p, int column) const {
    p = std::min(p, TextLength);
    int count = 0;
    while (count < column && p < TextLength) {
        uint8_t byte = CharAt(p);
        if (byte == CR) break;
        count = Advance(count, byte);
        ++p;
    }
    // Only a tab takes more than one column: a target inside its span lands on the tab.
    if (count > column) --p;
    return p;
}

uint16_t EditorView::MoveByLines(uint16_t p, int n) const {
    uint16_t start = LineStartOf(p);
    int column = ColumnOf(start, p);
    uint16_t previous = start;
    for (int i = 0, steps = n < 0 ? -n : n; i < steps; ++i) {
        previous = start;
        start = n < 0 ? PrevLineOffset(start) : NextLineOffset(start);
        if (start == previous) break;  // further steps cannot move either
    }
    if (n == 0) return p;
    return start != previous ? OffsetOfColumn(start, column) : start;
}

// Counting CR bytes runs on every caret move over the bytes crossed, so it works on 16
// bytes at a time: each lane of the accumulator counts up to 255 matches before the lanes
// are added up.
uint16_t EditorView::CountLineBreaks(const uint8_t* bytes, size_t count) {
    if (bytes == nullptr) return 0;
    size_t total = 0;
    size_t i = 0;
#if defined(__GNUC__)
    typedef uint8_t Lanes __attribute__((vector_size(16)));
    const Lanes cr = {CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR, CR};
    while (i + sizeof(Lanes) <= count) {
        Lanes sum = {};
        for (int k = 0; k < 255 && i + sizeof(Lanes) <= count; ++k, i += sizeof(Lanes)) {
            Lanes chunk;
            std::memcpy(&chunk, bytes + i, sizeof chunk);
            sum -= reinterpret_cast<Lanes>(chunk == cr);  // a match is all ones: -1
        }
        for (size_t lane = 0; lane < sizeof(Lanes); ++lane) total += sum[lane];
    }
#endif
    total += static_cast<size_t>(std::count(bytes + i, bytes + count, CR));
    return static_cast<uint16_t>(total);
}

uint16_t EditorView::LineBreaksBetween(uint16_t a, uint16_t b) const {
    uint16_t lines = 0;
    ForEachPiece(*this, a, std::min(b, TextLength), [&](const uint8_t* bytes, size_t n, uint16_t) {
        lines = static_cast<uint16_t>(lines + CountLineBreaks(bytes, n));
        return true;
    });
    return lines;
}

std::string EditorView::TextBetween(uint16_t a, uint16_t b) const {
    std::string text;
    ForEachPiece(*this, a, std::min(b, TextLength), [&](const uint8_t* bytes, size_t n, uint16_t) {
        text.append(reinterpret_cast<const char*>(bytes), n);
        return true;
    });
    return text;
}

std::string EditorView::Text() const {
    return TextBetween(0, TextLength);
}

void EditorView::MoveGapTo(uint16_t target) {
    target = std::min(target, TextLength);
    uint8_t* buffer = TextBuffer();
    if (buffer == nullptr || target == CaretOffset) return;
    if (target > CaretOffset) {
        size_t n = target - CaretOffset;
        const uint8_t* from = buffer + CaretOffset + GapLength;
        CaretPosition.y += CountLineBreaks(from, n);
        std::memmove(buffer + CaretOffset, from, n);
    } else {
        size_t n = CaretOffset - target;
        CaretPosition.y -= CountLineBreaks(buffer + target, n);
        std::memmove(buffer + target + GapLength, buffer + target, n);
    }
    CaretOffset = target;
}

}  // namespace atrel
