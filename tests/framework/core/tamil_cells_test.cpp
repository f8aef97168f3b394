// Tamil clusters in the cell grid: one column per code point, written only whole inside the
// clip, and never left broken when something is written over part of one.

#include <gtest/gtest.h>

#include "framework/core/screen_buffer.h"

namespace atrel {
namespace {

// Cases draw through a canvas one column narrower than the screen, so column 7 lies outside the
// clip and keeps its '.' from the fill.
TEST(TamilCellsTest, ClustersTakeAColumnPerCodePointAndStayWhole) {
    struct Case {
        const char* what;
        void (*draw)(Canvas&);
        const char* row;  // RowUtf8 of the 8-cell row
    };
    const Case cases[] = {
        {"clusters side by side", [](Canvas& c) {
             int x = c.PutTamil(1, 0, "த", 0x07);
             x += c.PutTamil(1 + x, 0, "மி", 0x07);
             // The calls return 1 and 2 columns for one and two code points, so this cluster
             // starts at 1 + 3 = 4 and covers columns 4 and 5.
             c.PutTamil(1 + x, 0, "ழ்", 0x07);
         }, ".தமிழ்."},
        {"cut by the clip: blanks", [](Canvas& c) { c.PutTamil(5, 0, "ஸ்ரீ", 0x07); }, ".....  "},
        {"a letter over a tail blanks the head",
         [](Canvas& c) {
             c.PutTamil(2, 0, "கொ", 0x07);
             c.Put(3, 0, 'x', 0x07);
         },
         ".. x..."},
        {"a short cluster over a long one's head",
         [](Canvas& c) {
             c.PutTamil(1, 0, "க்ஷ", 0x07);
             c.PutTamil(1, 0, "க", 0x07);
         },
         ".க  ..."},
        {"a cluster over another's tail", [](Canvas& c) {
             c.PutTamil(1, 0, "கா", 0x07);
             c.PutTamil(2, 0, "ம", 0x07);
         }, ". ம...."},
        {"not a cluster: nothing written", [](Canvas& c) {
             EXPECT_EQ(c.PutTamil(1, 0, "ab", 0x07), 0);
             // A run of several clusters is refused as a whole; its first letter is not written
             // either.
             EXPECT_EQ(c.PutTamil(1, 0, "கககககா", 0x07), 0);
         }, "......."},
    };
    for (const Case& k : cases) {
        ScreenBuffer screen(8, 1);
        Canvas all(screen, {0, 0}, screen.Extent(), nullptr);
        all.Fill({0, 0, 8, 1}, '.', 0x07);
        Canvas clipped(screen, {0, 0}, {0, 0, 7, 1}, nullptr);
        k.draw(clipped);
        std::string row = screen.RowUtf8(0);
        // RowUtf8 ends with the one-byte '.' of column 7, so cutting one byte drops exactly that
        // cell.
        EXPECT_EQ(row.substr(0, row.size() - 1), k.row) << k.what;
        EXPECT_FALSE(screen.HasBrokenClusters()) << k.what;
    }
}

TEST(TamilCellsTest, DirectWritesThatBreakAClusterAreMendedToBlanks) {
    ScreenBuffer screen(6, 1);
    Canvas canvas(screen, {0, 0}, screen.Extent(), nullptr);
    canvas.PutTamil(0, 0, "கொ", 0x1E);
    canvas.PutTamil(2, 0, "ழ்", 0x1E);
    // At() bypasses the canvas, so the head in column 2 stays behind without its tail until
    // MendClusters runs.
    screen.At(3, 0) = Cell{'z', 0x1E};
    EXPECT_TRUE(screen.HasBrokenClusters());
    screen.MendClusters();
    EXPECT_EQ(screen.RowUtf8(0), "கொ z  ");
    // Mending replaces the character of the orphaned head but keeps its attribute; the 'z' and the
    // whole cluster before it are untouched.
    EXPECT_EQ(screen.At(2, 0).attr, 0x1E);
}

}  // namespace
}  // namespace atrel
