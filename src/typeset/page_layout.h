#pragma once
// A transliterated text laid out on pages: Pango layouts of runs of whole paragraphs (one
// layout of a long text would cost time quadratic in its length: Pango counts characters
// from the layout's start for every line it draws), wrapped to the page's text width and
// cut into pages between lines. Drawing a page into any Cairo context
// (a PDF page, an image for the terminal) gives the same lines at the same places, because
// the layout is made with unhinted metrics at 72 units per inch: one unit is one point.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace atrel::typeset {

// Sizes in points. A4 by default.
struct PageSetup {
    double width = 595.28;
    double height = 841.89;
    double margin = 56.69;    // 2 cm on every side
    double footerGap = 18.0;  // between the last text line and the footer's baseline area
    double fontSize = 12.0;
    double footerFontSize = 9.0;
};

// How colours reach the page: `Colour` as designed, `Grey` each colour as its luminance.
enum class Ink { Colour, Grey };

class PageLayout {
  public:
    // `utf8` must be valid UTF-8 (CleanText gives that); `title` goes in every footer.
    PageLayout(std::string_view utf8, std::string title, const PageSetup& setup = {});
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    const PageSetup& Setup() const { return setup_; }
    const std::string& Title() const { return title_; }

    // Draws page `index` (0-based) in page coordinates (points, origin top left) onto `cr`,
    // white paper included. The caller scales `cr` for other resolutions.
    void DrawPage(cairo_t* cr, int index, Ink ink) const;

  private:
    struct Line {
        PangoLayoutLine* line;  // owned by one of layouts_
        int x;                  // logical left, Pango units
        int64_t baseline;       // from the top of the first layout, Pango units (a long
                                // text passes what an int holds)
    };
    struct Page {
        size_t firstLine;
        size_t endLine;
        int64_t top;  // layout y (Pango units) that stands at the top margin
    };

    void Paginate(int area);
    void DrawFooter(cairo_t* cr, int index, Ink ink) const;

    PageSetup setup_;
    std::string title_;
    PangoContext* context_ = nullptr;
    std::vector<PangoLayout*> layouts_;
    std::vector<Line> lines_;
    std::vector<Page> pages_;
};

}  // namespace atrel::typeset
