// Move detection for the renderer. Invariant: a move is only proposed when, applied to what the
// terminal shows, it leaves more non-blank cells already right than sending them would, by a
// margin that pays for the controls; the model functions do to the cells exactly what the terminal
// does.

#include "framework/terminal/screen_moves.h"

#include <algorithm>

namespace atrel {

namespace {

// What a cell already right is worth: blanks are cheap to make again (an erase covers a
// run of them), so only the rest count, and runs of blanks never make a move look good.
int Saved(const ShownCell& shown, Cell next) {
    return next.ch != ' ' && shown.Shows(next) ? 1 : 0;
}

int RowMatches(const ShownCell* shown, const ScreenBuffer& frame, int y, int width) {
    int n = 0;
    for (int x = 0; x < width; ++x) n += Saved(shown[x], frame.At(x, y));
    return n;
}

}  // namespace

bool FindRowScroll(const std::vector<ShownCell>& shown, const ScreenBuffer& frame, int width,
                   int height, int minimumGain, RowScroll& out) {
    auto row = [&](int y) { return &shown[static_cast<size_t>(y) * static_cast<size_t>(width)]; };
    std::vector<int> stay(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        stay[static_cast<size_t>(y)] = RowMatches(row(y), frame, y, width);
    int bestGain = minimumGain - 1;
    bool found = false;
    for (int d = -(height - 1); d <= height - 1; ++d) {
        if (d == 0) continue;
        const int lo = std::max(0, -d), hi = std::min(height, height - d);
        // The best band of rows [start, y] for this distance (maximum subarray).
        int run = 0, start = lo;
        for (int y = lo; y < hi; ++y) {
            int moved = RowMatches(row(y + d), frame, y, width);
            int letters = 0;
            for (int x = 0; x < width; ++x) letters += frame.At(x, y).ch != ' ' ? 1 : 0;
            // A row that really moved matches in most of its letters.
            int gain = moved * 3 >= letters * 2 ? moved - stay[static_cast<size_t>(y)] : -width;
            if (run <= 0) {
                run = 0;
                start = y;
            }
            run += gain;
            if (run <= bestGain) continue;
            // The rows the scroll leaves blank lose what they showed.
            int lost = 0;
            int v0 = d > 0 ? y + 1 : start + d, v1 = d > 0 ? y + d : start - 1;
            for (int v = v0; v <= v1; ++v) lost += stay[static_cast<size_t>(v)];
            if (run - lost <= bestGain) continue;
            bestGain = run - lost;
            found = true;
            out.amount = d;
            out.top = d > 0 ? start : start + d;
            out.bottom = d > 0 ? y + d + 1 : y + 1;
        }
    }
    return found;
}

bool FindRowShift(const ShownCell* shown, const Cell* next, int width, int maxAmount,
                  int minimumGain, RowShift& out) {
    int l = 0;
    while (l < width && shown[l].Shows(next[l])) ++l;
    int r = width;
    while (r > l && shown[r - 1].Shows(next[r - 1])) --r;
    if (r - l < 4) return false;
    int stay = 0, letters = 0;
    for (int c = l; c < r; ++c) {
        stay += Saved(shown[c], next[c]);
        letters += next[c].ch != ' ' ? 1 : 0;
    }
    // Text that really moved matches nearly everywhere; chance matches of common letters
    // between unrelated texts must not pass for a move.
    int bestGain = std::max(minimumGain, letters * 2 / 3) - 1;
    bool found = false;
    for (int k = 1; k <= maxAmount && 2 * k <= r - l; ++k) {
        int right = 0, left = 0;
        for (int c = l + k; c < r; ++c) right += Saved(shown[c - k], next[c]);
        for (int c = l; c < r - k; ++c) left += Saved(shown[c + k], next[c]);
        if (right - stay > bestGain) {
            bestGain = right - stay;
            out = {l, r, k};
            found = true;
        }
        if (left - stay > bestGain) {
            bestGain = left - stay;
            out = {l, r, -k};
            found = true;
        }
    }
    return found;
}

void DeleteCells(ShownCell* row, int width, int x, int n, ShownCell fill) {
    n = std::min(n, width - x);
    std::copy(row + x + n, row + width, row + x);
    std::fill(row + width - n, row + width, fill);
}

void InsertCells(ShownCell* row, int width, int x, int n, ShownCell fill) {
    n = std::min(n, width - x);
    std::copy_backward(row + x, row + width - n, row + width);
    std::fill(row + x, row + x + n, fill);
}

void ScrollRows(std::vector<ShownCell>& shown, int width, const RowScroll& s, int columns) {
    auto at = [&](int y) { return shown.begin() + static_cast<std::ptrdiff_t>(y) * width; };
    auto copyRow = [&](int from, int to) { std::copy(at(from), at(from) + columns, at(to)); };
    auto clearRow = [&](int y) { std::fill(at(y), at(y) + columns, ShownCell{}); };
    int n = std::abs(s.amount);
    if (n >= s.bottom - s.top) {
        for (int y = s.top; y < s.bottom; ++y) clearRow(y);
        return;
    }
    if (s.amount > 0) {
        for (int y = s.top; y + n < s.bottom; ++y) copyRow(y + n, y);
        for (int y = s.bottom - n; y < s.bottom; ++y) clearRow(y);
    } else {
        for (int y = s.bottom - 1; y - n >= s.top; --y) copyRow(y - n, y);
        for (int y = s.top; y < s.top + n; ++y) clearRow(y);
    }
}

}  // namespace atrel
