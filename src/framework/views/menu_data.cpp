// Menu data: the builders, the lookups the bar and the boxes share (item keys, hot letters,
// title Alt keys, moving over entries) and the geometry of boxes. All of it is pure apart
// from reading the enabled-command set, so the same answers hold with or without views.

#include <algorithm>
#include <cctype>

#include "framework/core/command_set.h"
#include "framework/core/keys.h"
#include "framework/core/screen_buffer.h"
#include "framework/views/menu.h"

namespace atrel {

// An entry built with command 0 can be highlighted but not chosen, since IsChoosable and
// FindEnabledCommandByKey both refuse it. keyText is stored as given and is not checked against
// keyCode, so the caller keeps the two in step.
MenuItem MenuCommand(std::string text, std::string keyText, uint16_t keyCode, uint16_t command,
                     uint16_t helpContext) {
    MenuItem item;
    item.kind = MenuItem::Kind::Command;
    item.text = std::move(text);
    item.keyText = std::move(keyText);
    item.keyCode = keyCode;
    item.command = command;
    item.helpContext = helpContext;
    return item;
}

MenuItem MenuSubmenu(std::string text, uint16_t helpContext, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Submenu;
    item.text = std::move(text);
    item.helpContext = helpContext;
    // The entries move into a shared Menu, so copies of this item refer to one submenu rather than
    // to copies of it.
    item.submenu = std::make_shared<Menu>(Menu{std::move(items)});
    return item;
}

MenuItem MenuSeparator() {
    return MenuItem{};
}

// Separators count, and a submenu entry counts once itself besides its contents: a command, a
// separator and a submenu of two commands give 5.
size_t CountMenuItems(const Menu& menu) {
    size_t n = 0;
    for (const MenuItem& item : menu.items) {
        ++n;
        if (item.kind == MenuItem::Kind::Submenu && item.submenu)
            n += CountMenuItems(*item.submenu);
    }
    return n;
}

uint16_t FindEnabledCommandByKey(const Menu& menu, uint16_t keyCode) {
    // Without this test, code 0 would match commands that have no key.
    if (keyCode == 0) return 0;
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItem::Kind::Command) {
            if (item.keyCode == keyCode && item.command != 0 && IsCommandEnabled(item.command))
                return item.command;
        } else if (item.kind == MenuItem::Kind::Submenu && item.submenu) {
            // A 0 from the submenu only means no enabled match there, so the search goes on with
            // the entries after it. The first enabled match in depth-first order wins.
            if (uint16_t c = FindEnabledCommandByKey(*item.submenu, keyCode)) return c;
        }
    }
    return 0;
}

int FindHotLetter(const Menu& menu, char letter) {
    if (letter == 0) return -1;
    // toupper is undefined for negative values, which a plain char above 127 may have, hence the
    // cast.
    char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        if (item.kind == MenuItem::Kind::Separator) continue;
        char hot = HotLetter(item.text);
        if (hot != 0 && hot == wanted) return static_cast<int>(i);
    }
    return -1;
}

uint16_t AltKeyOfTitle(std::string_view text) {
    char hot = HotLetter(text);
    // Where char is signed, hot would be negative here and could not equal 240 without the cast.
    if (static_cast<unsigned char>(hot) == 240) return key::AltSpace;
    if (std::isalnum(static_cast<unsigned char>(hot))) return key::AltCodeOf(hot);
    return 0;
}

// A submenu is choosable even when all its commands are disabled, so it can still be opened and
// looked at.
bool IsChoosable(const MenuItem& item) {
    switch (item.kind) {
        case MenuItem::Kind::Command:
            return item.command != 0 && IsCommandEnabled(item.command);
        case MenuItem::Kind::Submenu:
            return item.submenu != nullptr;
        case MenuItem::Kind::Separator:
            return false;
    }
    return false;
}

int NextEntry(const Menu& menu, int from, int step) {
    int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    int i = from;
    // A negative start stands just outside the list, so the first step lands on entry 0 going down
    // or on n - 1 going up.
    if (i < 0) i = step > 0 ? -1 : n;
    for (int tries = 0; tries < n; ++tries) {
        // The second + n keeps the remainder from being negative: with 5 entries, going up from 0
        // gives (-1 % 5 + 5) % 5 = 4. Disabled commands are not skipped, only separators.
        i = ((i + step) % n + n) % n;
        if (menu.items[static_cast<size_t>(i)].kind != MenuItem::Kind::Separator) return i;
    }
    return -1;
}

Point MenuBoxSize(const Menu& menu) {
    int content = 0;
    for (const MenuItem& item : menu.items) {
        int w = 0;
        if (item.kind == MenuItem::Kind::Command) {
            w = TildeWidth(item.text);
            // Two blanks at least part the text from the key: a text 4 wide with a 2-character key
            // needs 8 columns, which makes a box 12 wide.
            if (!item.keyText.empty()) w += 2 + static_cast<int>(item.keyText.size());
        } else if (item.kind == MenuItem::Kind::Submenu) {
            w = TildeWidth(item.text) + 2;
        }
        content = std::max(content, w);
    }
    // Frame, blank, content, blank, frame.
    return {content + 4, static_cast<int>(menu.items.size()) + 2};
}

Rect KeepOnScreen(Rect box, const Rect& screen) {
    int dx = 0;
    int dy = 0;
    if (box.b.x > screen.b.x) dx = screen.b.x - box.b.x;
    // The left edge is tested after the right one, so it wins when the box is wider than the
    // screen: on columns 0 to 80, a box at 0 to 100 gets -20 first and then 0.
    if (box.a.x + dx < screen.a.x) dx = screen.a.x - box.a.x;
    if (box.b.y > screen.b.y) dy = screen.b.y - box.b.y;
    if (box.a.y + dy < screen.a.y) dy = screen.a.y - box.a.y;
    return box.Moved(dx, dy);
}

Rect PlaceBoxUnder(Point size, int titleX, int top, const Rect& screen) {
    int x = std::max(screen.a.x, titleX - 1);
    return KeepOnScreen(Rect(x, top, x + size.x, top + size.y), screen);
}

Rect PlaceBoxBeside(Point size, const Rect& parent, int itemY, const Rect& screen) {
    // One row up for the frame, which puts the new box's first entry level with the parent's
    // entry.
    int top = itemY - 1;
    int x = parent.b.x;
    // The left side is taken only if the box fits there whole; otherwise KeepOnScreen pushes it
    // back over the parent.
    if (x + size.x > screen.b.x && parent.a.x - size.x >= screen.a.x) x = parent.a.x - size.x;
    return KeepOnScreen(Rect(x, top, x + size.x, top + size.y), screen);
}

Rect FitMenuBoxHeight(const Rect& box, const Rect& screen) {
    if (box.Height() <= screen.Height() - 2) return box;
    return Rect(box.a.x, screen.a.y + 1, box.b.x, screen.b.y - 1);
}

Rect FitBoxIn(Point size, const Rect& area, const Rect& screen) {
    // A box too wide for the area ends at the area's right edge instead: 15 columns for an area
    // from 10 to 20 start at 5.
    int x = size.x <= area.Width() ? area.a.x : area.b.x - size.x;
    int y = size.y <= area.Height() ? area.a.y : area.b.y - size.y;
    return KeepOnScreen(Rect(x, y, x + size.x, y + size.y), screen);
}

}  // namespace atrel
