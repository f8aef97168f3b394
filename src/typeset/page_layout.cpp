// Layout and pagination of a whole text with Pango, and the drawing of one page. Invariants:
// every line of the layout is on exactly one page, pages keep the lines in order, lines stand
// one pitch apart and a page holds as many as fit in the text area (at least one), and there
// is always at least one page (an empty text gives one blank page with its footer).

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

// The line that sets the pitch: Tamil (a vowel sign above, one below) and Latin letters.
constexpr const char* kPitchSample = "\u0BB8\u0BCD\u0BB0\u0BC0 \u0B95\u0BC2 Atrel";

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

PageLayout::PageLayout(std::string_view utf8, std::string title, const PageSetup& setup,
                       const Progress& progress)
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
    MeasurePitch(font);
    const int width =
        static_cast<int>(std::max(1.0, setup_.width - 2 * setup_.margin) * PANGO_SCALE);
    // Runs of whole paragraphs of about kChunkBytes each (the line end between two runs is
    // the paragraph break Pango would have made there itself); a paragraph that alone runs
    // past twice that is laid out piece by piece, each piece starting where a line of the
    // one before it started, so it wraps as one layout of it would.
    size_t start = 0;
    do {
        size_t end = utf8.size();
        bool inside = false;
        if (utf8.size() - start > kChunkBytes) {
            const size_t soon = utf8.find('\n', start + kChunkBytes);
            const size_t before = utf8.rfind('\n', start + kChunkBytes);
            if (soon != std::string_view::npos && soon - start <= 2 * kChunkBytes) {
                end = soon;
            } else if (soon == std::string_view::npos && utf8.size() - start <= 2 * kChunkBytes) {
                end = utf8.size();
            } else if (before != std::string_view::npos && before >= start) {
                end = before;  // the paragraphs before the long one
            } else {
                end = start + kChunkBytes;
                while ((static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
                inside = true;
            }
        }
        start = LayOut(utf8, start, end, inside, font, width);
        if (progress && !progress(std::min(start, utf8.size()), utf8.size())) {
            complete_ = start >= utf8.size();
            break;
        }
    } while (start <= utf8.size() &&
             !(start == utf8.size() && !utf8.empty() && utf8.back() != '\n'));
    pango_font_description_free(font);

    const double footerRoom = setup_.footerGap + setup_.footerFontSize * 1.5;
    Paginate(static_cast<int>(std::max(1.0, setup_.height - 2 * setup_.margin - footerRoom) *
                              PANGO_SCALE));
}

PageLayout::~PageLayout() {
    for (PangoLayout* layout : layouts_) g_object_unref(layout);
    if (context_ != nullptr) g_object_unref(context_);
}

double PageLayout::LinePitch() const {
    return static_cast<double>(pitch_) / PANGO_SCALE;
}

void PageLayout::MeasurePitch(PangoFontDescription* font) {
    // A line of Tamil and Latin letters in the body font: the pitch every line is set at.
    PangoLayout* sample = pango_layout_new(context_);
    pango_layout_set_font_description(sample, font);
    pango_layout_set_text(sample, kPitchSample, -1);
    PangoLayoutIter* it = pango_layout_get_iter(sample);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    pitch_ = std::max(1, logical.height);
    ascent_ = pango_layout_iter_get_baseline(it) - logical.y;
    pango_layout_iter_free(it);
    g_object_unref(sample);
}

size_t PageLayout::LayOut(std::string_view utf8, size_t start, size_t end, bool insideParagraph,
                          PangoFontDescription* font, int width) {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, width);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, utf8.data() + start, static_cast<int>(end - start));
    layouts_.push_back(layout);

    const size_t first = lines_.size();
    int lastStart = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(it, nullptr, &logical);
        lines_.push_back({line, logical.x});
        lastStart = line->start_index;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    if (!insideParagraph) return end + 1;
    // The last line stops where the piece was cut, not where the paragraph would break it:
    // the next piece starts with it again. A piece of one line (no break in it at all) is
    // kept whole, so the text always moves on.
    if (lines_.size() - first > 1 && lastStart > 0) {
        lines_.pop_back();
        return start + static_cast<size_t>(lastStart);
    }
    return end;
}

void PageLayout::Paginate(int area) {
    const size_t perPage = static_cast<size_t>(std::max(1, area / pitch_));
    for (size_t first = 0; first < lines_.size(); first += perPage)
        pages_.push_back({first, std::min(lines_.size(), first + perPage)});
    if (pages_.empty()) pages_.push_back({0, 0});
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
        const int64_t baseline = static_cast<int64_t>(i - page.firstLine) * pitch_ + ascent_;
        cairo_move_to(cr, setup_.margin + static_cast<double>(line.x) / PANGO_SCALE,
                      setup_.margin + static_cast<double>(baseline) / PANGO_SCALE);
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
