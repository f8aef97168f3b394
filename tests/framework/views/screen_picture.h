#pragma once
// Screen pictures for the view tests: rows of a screen buffer as UTF-8 text (so box lines
// read as box lines), attributes as runs "1F@0 1A@3" (attribute from column), and a matcher
// that reports only the rows that differ.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/screen_buffer.h"
#include "framework/terminal/cp437.h"
#include "framework/views/view.h"

namespace atrel::testing {

inline std::string RowText(const ScreenBuffer& s, int y, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = s.Width();
    std::string out;
    for (int x = x0; x < x1; ++x) out += cp437::Utf8Of(s.At(x, y).ch);
    return out;
}

inline std::string AttrRuns(const ScreenBuffer& s, int y, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = s.Width();
    std::string out;
    int last = -1;
    for (int x = x0; x < x1; ++x) {
        int a = s.At(x, y).attr;
        if (a == last) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%02X@%d", out.empty() ? "" : " ", a, x - x0);
        out += buf;
        last = a;
    }
    return out;
}

// Compares the rows of `area` with `rows` (UTF-8, one string per row).
inline ::testing::AssertionResult ShowsRows(const ScreenBuffer& s, Rect area,
                                            const std::vector<std::string>& rows) {
    std::string diff;
    for (int i = 0; i < area.Height(); ++i) {
        std::string got = RowText(s, area.a.y + i, area.a.x, area.b.x);
        std::string want = i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : "";
        if (got != want)
            diff +=
                "row " + std::to_string(i) + ":\n  want \"" + want + "\"\n  got  \"" + got + "\"\n";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff;
}

// Paints one view on its own into a buffer of exactly its size.
inline ScreenBuffer Render(View& view) {
    ScreenBuffer buf(view.Size().x, view.Size().y);
    Canvas canvas(buf, {0, 0}, buf.Extent(), &view);
    view.Paint(canvas);
    return buf;
}

}  // namespace atrel::testing
