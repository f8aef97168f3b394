#pragma once
// Pictures for the control tests: paint one view into a grid of its own size, compare the
// rows with quoted text (differences listed cell by cell) and read attributes as runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/core/palette.h"
#include "framework/core/screen_buffer.h"
#include "framework/views/view.h"

namespace atrel::dlgtest {

// Paints `view` alone, its top-left corner at (0,0) of a buffer as large as the view.
inline ScreenBuffer PaintAlone(View& view) {
    ScreenBuffer screen(view.Size().x, view.Size().y);
    Canvas canvas(screen, {0, 0}, screen.Extent(), &view);
    view.Paint(canvas);
    return screen;
}

inline std::vector<std::string> Rows(const ScreenBuffer& screen) {
    std::vector<std::string> rows;
    for (int y = 0; y < screen.Height(); ++y) rows.push_back(screen.RowText(y));
    return rows;
}

inline std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// Compares every row; on a mismatch lists only the differing cells.
inline ::testing::AssertionResult HasRows(const ScreenBuffer& screen,
                                          const std::vector<std::string>& want) {
    std::string diff;
    if (static_cast<int>(want.size()) != screen.Height())
        diff += "rows: got " + std::to_string(screen.Height()) + ", want " +
                std::to_string(want.size()) + "\n";
    for (int y = 0; y < screen.Height() && y < static_cast<int>(want.size()); ++y) {
        std::string got = screen.RowText(y);
        const std::string& w = want[static_cast<size_t>(y)];
        if (got == w) continue;
        if (got.size() != w.size())
            diff += "row " + std::to_string(y) + ": width " + std::to_string(got.size()) +
                    ", want " + std::to_string(w.size()) + "\n";
        for (size_t x = 0; x < got.size() && x < w.size(); ++x)
            if (got[x] != w[x])
                diff += "row " + std::to_string(y) + " col " + std::to_string(x) + ": got " +
                        Quoted(std::string(1, got[x])) + ", want " + Quoted(std::string(1, w[x])) +
                        "\n";
        diff += "  got  " + Quoted(got) + "\n  want " + Quoted(w) + "\n";
    }
    if (diff.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n" << diff;
}

// The attributes of row y as runs: "70@0 74@3 70@4" (hex attribute, first column).
inline std::string Runs(const ScreenBuffer& screen, int y, int from = 0, int to = -1) {
    if (to < 0) to = screen.Width();
    std::string out;
    int last = -1;
    for (int x = from; x < to; ++x) {
        int attr = screen.At(x, y).attr;
        if (attr == last) continue;
        char run[16];
        std::snprintf(run, sizeof run, "%s%02X@%d", out.empty() ? "" : " ", attr, x);
        out += run;
        last = attr;
    }
    return out;
}

// The colour attribute of an entry of the gray dialog set.
inline uint8_t Gray(uint8_t dialogEntry) {
    std::string_view pal = palette::Standard(palette::Variant::Colour);
    return static_cast<uint8_t>(
        pal[static_cast<size_t>(palette::app::GrayDialog + dialogEntry - 2)]);
}

inline std::string Hex(uint8_t attr) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", attr);
    return text;
}

}  // namespace atrel::dlgtest
