#pragma once
// A transliterated text laid out on pages: Pango layouts of runs of whole paragraphs, or of
// pieces of a paragraph too long for one (one layout of a long text would cost time
// quadratic in its length: Pango counts characters from the layout's start for every line it
// draws, and it gives up wrapping a paragraph of a few hundred kilobytes), wrapped to the
// page's text width and cut into pages between lines. Every line stands one line pitch
// below the one before it, the pitch of the body font, whatever fonts a line falls back to
// (a letter the Tamil font lacks comes from another font with other ascent and descent).
// Drawing a page into any Cairo context
// (a PDF page, an image for the terminal) gives the same lines at the same places, because
// the layout is made with unhinted metrics at 72 units per inch: one unit is one point.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;
typedef struct _PangoFontDescription PangoFontDescription;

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
    // Told now and then how many bytes of the text are laid out, and the text's size; false
    // stops the layout there.
    using Progress = std::function<bool(size_t done, size_t total)>;

    // `utf8` must be valid UTF-8 (CleanText gives that); `title` goes in every footer.
    PageLayout(std::string_view utf8, std::string title, const PageSetup& setup = {},
               const Progress& progress = {});
    ~PageLayout();
    PageLayout(const PageLayout&) = delete;
    PageLayout& operator=(const PageLayout&) = delete;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // False when the progress callback stopped the layout before the text's end.
    bool Complete() const { return complete_; }
    // The distance between two baselines, in points.
    double LinePitch() const;
    const PageSetup& Setup() const { return setup_; }
    const std::string& Title() const { return title_; }

    // Draws page `index` (0-based) in page coordinates (points, origin top left) onto `cr`,
    // white paper included. The caller scales `cr` for other resolutions.
    void DrawPage(cairo_t* cr, int index, Ink ink) const;

  private:
    struct Line {
        PangoLayoutLine* line;  // owned by one of layouts_
        int x;                  // logical left, Pango units
    };
    struct Page {
        size_t firstLine;
        size_t endLine;
    };

    void MeasurePitch(PangoFontDescription* font);
    // Lays out utf8[start, end) and keeps its lines; where `end` is inside a paragraph, all
    // but the last line, which may have been cut short. Returns where the next piece begins.
    size_t LayOut(std::string_view utf8, size_t start, size_t end, bool insideParagraph,
                  PangoFontDescription* font, int width);
    void Paginate(int area);
    void DrawFooter(cairo_t* cr, int index, Ink ink) const;

    PageSetup setup_;
    std::string title_;
    PangoContext* context_ = nullptr;
    std::vector<PangoLayout*> layouts_;
    std::vector<Line> lines_;
    std::vector<Page> pages_;
    int pitch_ = 1;   // Pango units
    int ascent_ = 0;  // from a line's top to its baseline, Pango units
    bool complete_ = true;
};

}  // namespace atrel::typeset
