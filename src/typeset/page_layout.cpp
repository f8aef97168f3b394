// Layout and pagination of a whole text with Pango, and the drawing of one page. Invariants:
// every line of the layout is on exactly one page, pages keep the lines in order, no line
// reaches below the text area unless it alone is taller than the area, and there is always
// at least one page (an empty text gives one blank page with its footer).

#include "typeset/page_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "typeset/tamil_fonts.h"
#include "typeset/text_source.h"

namespace atrel::typeset {

namespace {

struct Rgb {
    double r, g, b;
};

// The footer's rule and text are the page's only colour.
constexpr Rgb kBodyInk{0.0, 0.0, 0.0};
constexpr Rgb kFooterInk{0.05, 0.22, 0.55};

// Size of the runs of paragraphs laid out together.
constexpr size_t kChunkBytes = 8192;

void SetInk(cairo_t* cr, Rgb c, Ink ink) {
    if (ink == Ink::Grey) {
        const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
        cairo_set_source_rgb(cr, y, y, y);
    } else {
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    }
}

PangoFontDescription* Font(double points) {
    PangoFontDescription* font = pango_font_description_from_string(BodyFamilies());
    pango_font_description_set_size(font, static_cast<int>(std::lround(points * PANGO_SCALE)));
    return font;
}

}  // namespace

PageLayout::PageLayout(std::string_view utf8, std::string title, const PageSetup& setup)
    : setup_(setup), title_(CleanText(title)) {
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    context_ = pango_font_map_create_context(fontMap);
    pango_cairo_context_set_resolution(context_, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
    pango_context_set_language(context_, pango_language_from_string("ta"));

    PangoFontDescription* font = Font(setup_.fontSize);
    const double textWidth = std::max(1.0, setup_.width - 2 * setup_.margin);
    // Runs of paragraphs of about kChunkBytes each; the line end between two runs is the
    // paragraph break Pango would have made there itself.
    size_t start = 0;
    while (true) {
        size_t cut = std::string_view::npos;
        if (utf8.size() - start > kChunkBytes) cut = utf8.find('\n', start + kChunkBytes);
        const std::string_view chunk = utf8.substr(
            start, cut == std::string_view::npos ? std::string_view::npos : cut - start);
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_font_description(layout, font);
        pango_layout_set_width(layout, static_cast<int>(textWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, chunk.data(), static_cast<int>(chunk.size()));
        layouts_.push_back(layout);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    pango_font_description_free(font);

    const double footerRoom = setup_.footerGap + setup_.footerFontSize * 1.5;
    Paginate(static_cast<int>(std::max(1.0, setup_.height - 2 * setup_.margin - footerRoom) *
                              PANGO_SCALE));
}

PageLayout::~PageLayout() {
    for (PangoLayout* layout : layouts_) g_object_unref(layout);
    if (context_ != nullptr) g_object_unref(context_);
}

void PageLayout::Paginate(int area) {
    Page page{0, 0, 0};
    bool pageHasLines = false;
    int64_t offset = 0;  // top of the current layout below the first one's, Pango units
    for (PangoLayout* layout : layouts_) {
        PangoLayoutIter* it = pango_layout_get_iter(layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(it, nullptr, &logical);
            const size_t index = lines_.size();
            lines_.push_back({line, logical.x, offset + pango_layout_iter_get_baseline(it)});
            const int64_t top = offset + logical.y;
            if (pageHasLines && top + logical.height - page.top > area) {
                page.endLine = index;
                pages_.push_back(page);
                page = {index, index, top};
            }
            pageHasLines = true;
        } while (pango_layout_iter_next_line(it));
        pango_layout_iter_free(it);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        offset += height;
    }
    page.endLine = lines_.size();
    pages_.push_back(page);
}

void PageLayout::DrawPage(cairo_t* cr, int index, Ink ink) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, setup_.width, setup_.height);
    cairo_fill(cr);
    if (index < 0 || index >= PageCount()) {
        cairo_restore(cr);
        return;
    }
    const Page& page = pages_[static_cast<size_t>(index)];
    SetInk(cr, kBodyInk, ink);
    for (size_t i = page.firstLine; i < page.endLine; ++i) {
        const Line& line = lines_[i];
        cairo_move_to(cr, setup_.margin + static_cast<double>(line.x) / PANGO_SCALE,
                      setup_.margin + static_cast<double>(line.baseline - page.top) / PANGO_SCALE);
        pango_cairo_show_layout_line(cr, line.line);
    }
    DrawFooter(cr, index, ink);
    cairo_restore(cr);
}

void PageLayout::DrawFooter(cairo_t* cr, int index, Ink ink) const {
    const double left = setup_.margin;
    const double right = setup_.width - setup_.margin;
    const double ruleY = setup_.height - setup_.margin - setup_.footerFontSize * 1.5;
    SetInk(cr, kFooterInk, ink);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, left, ruleY);
    cairo_line_to(cr, right, ruleY);
    cairo_stroke(cr);

    PangoLayout* footer = pango_layout_new(context_);
    PangoFontDescription* font = Font(setup_.footerFontSize);
    pango_layout_set_font_description(footer, font);
    pango_font_description_free(font);
    const double width = right - left;
    const std::string number =
        "Page " + std::to_string(index + 1) + " of " + std::to_string(PageCount());

    // The page number on the right, the title in what is left of the line.
    pango_layout_set_text(footer, number.data(), static_cast<int>(number.size()));
    int numberWidth = 0, height = 0;
    pango_layout_get_size(footer, &numberWidth, &height);
    const double y = ruleY + setup_.footerFontSize * 0.3;
    const double numberLeft = right - static_cast<double>(numberWidth) / PANGO_SCALE;
    cairo_move_to(cr, numberLeft, y);
    pango_cairo_show_layout(cr, footer);

    const double titleWidth = width - static_cast<double>(numberWidth) / PANGO_SCALE - 12.0;
    if (titleWidth > 0) {
        pango_layout_set_width(footer, static_cast<int>(titleWidth * PANGO_SCALE));
        pango_layout_set_ellipsize(footer, PANGO_ELLIPSIZE_MIDDLE);
        pango_layout_set_text(footer, title_.data(), static_cast<int>(title_.size()));
        cairo_move_to(cr, left, y);
        pango_cairo_show_layout(cr, footer);
    }
    g_object_unref(footer);
}

}  // namespace atrel::typeset
