#pragma once
// The viewer's footer row: the file's title, the page number and the keys, shortened step by
// step as the terminal narrows so that the keys stay longest, then the page number, and the
// title goes first.

#include <string>
#include <string_view>

namespace atrel::p {

// The keys a footer names, in three lengths: the full sentence, the keys alone, the few that
// matter most.
struct FooterKeys {
    std::string_view full;
    std::string_view shorter;
    std::string_view shortest;
};

inline constexpr FooterKeys kPagerKeys{"PgDn PgUp Home End   Esc leaves", "PgDn PgUp Home End  Esc",
                                       "PgDn PgUp Esc"};
inline constexpr FooterKeys kImageKeys{"PgDn PgUp Home End   z zoom   Esc leaves",
                                       "PgDn PgUp Home End  z  Esc", "PgDn PgUp z Esc"};
inline constexpr FooterKeys kZoomedKeys{"PgDn PgUp arrows   z whole page   Esc leaves",
                                        "PgDn PgUp arrows  z  Esc", "arrows z Esc"};

// The longest footer that fits in `columns` (as counted by SafeColumns), never wider.
std::string PagerFooter(std::string_view title, int page, int pages, const FooterKeys& keys,
                        int columns);

}  // namespace atrel::p
