// The footer's shortening. Invariant: the footer returned never takes more columns than it
// was given on any terminal (counted by SafeColumns), and it is the first form of the table
// that fits, so a wider terminal never shows less than a narrower one.

#include "programs/p/pager_footer.h"

#include <array>

#include "programs/p/text_pager.h"

namespace atrel::p {

namespace {

enum class PageForm { None, Words, Figures };  // "Page 3 of 12", "3/12"
enum class KeyForm { Full, Shorter, Shortest };

struct Form {
    bool title;
    PageForm page;
    KeyForm keys;
    std::string_view gap;  // between the parts
};

// From the widest to the narrowest; the first that fits is shown.
constexpr std::array<Form, 7> kForms = {{
    {true, PageForm::Words, KeyForm::Full, "   "},
    {false, PageForm::Words, KeyForm::Full, "   "},
    {false, PageForm::Words, KeyForm::Shorter, "  "},
    {false, PageForm::Figures, KeyForm::Shorter, "  "},
    {false, PageForm::Figures, KeyForm::Shortest, "  "},
    {false, PageForm::Figures, KeyForm::Shortest, " "},
    {false, PageForm::None, KeyForm::Shortest, ""},
}};

std::string_view KeysIn(const FooterKeys& keys, KeyForm form) {
    switch (form) {
        case KeyForm::Full:
            return keys.full;
        case KeyForm::Shorter:
            return keys.shorter;
        case KeyForm::Shortest:
            return keys.shortest;
    }
    return keys.shortest;
}

std::string PageIn(PageForm form, int page, int pages) {
    switch (form) {
        case PageForm::None:
            return {};
        case PageForm::Words:
            return "Page " + std::to_string(page) + " of " + std::to_string(pages);
        case PageForm::Figures:
            return std::to_string(page) + "/" + std::to_string(pages);
    }
    return {};
}

std::string Compose(const Form& form, std::string_view title, const std::string& page,
                    std::string_view keys) {
    std::string out = " ";
    if (form.title && !title.empty()) out += std::string(title) + std::string(form.gap);
    if (!page.empty()) out += page + std::string(form.gap);
    out += keys;
    return out;
}

}  // namespace

std::string PagerFooter(std::string_view title, int page, int pages, const FooterKeys& keys,
                        int columns) {
    const Form& widest = kForms.front();
    const std::string full =
        Compose(widest, title, PageIn(widest.page, page, pages), KeysIn(keys, widest.keys));
    if (SafeColumns(full) <= columns) return full;
    // A long title is cut to the room the rest leaves, while that room is worth showing.
    const std::string rest = Compose({false, widest.page, widest.keys, widest.gap}, {},
                                     PageIn(widest.page, page, pages), KeysIn(keys, widest.keys));
    constexpr int kShortestTitle = 8;
    const int room = columns - SafeColumns(rest) - static_cast<int>(widest.gap.size());
    if (!title.empty() && room >= kShortestTitle) {
        std::string cut = FitToColumns(title, room - 3) + "...";
        return " " + cut + std::string(widest.gap) + rest.substr(1);
    }
    for (const Form& form : kForms) {
        std::string text =
            Compose(form, title, PageIn(form.page, page, pages), KeysIn(keys, form.keys));
        if (SafeColumns(text) <= columns) return text;
    }
    return FitToColumns(Compose(kForms.back(), {}, {}, keys.shortest), columns);
}

}  // namespace atrel::p
