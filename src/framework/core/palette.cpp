// The framework's application palette in its three variants and the maps that windows,
// dialogs and menus use to reach it. Every table has exactly the size its header names, so an
// index inside a map always lands inside the application palette.

#include "framework/core/palette.h"

#include <array>

namespace atrel::palette {

namespace {

using Table = std::array<uint8_t, StandardSize>;

// One dialog set, in the order of palette::dlg.
using DialogSet = std::array<uint8_t, dlg::Size>;

// Light gray bars with black text and red hot letters, a green highlight, blue editor
// windows, gray dialogs, cyan utilities.
constexpr std::array<uint8_t, 31> kColourBase = {
    0x71,                                            // 1 desktop
    0x70, 0x78, 0x74, 0x20, 0x28, 0x24,              // 2-7 menus
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x1E,  // 8-15 blue window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3E,  // 16-23 cyan window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x70,  // 24-31 gray window
};
constexpr DialogSet kColourGrayDialog = {
    0x70, 0x7F, 0x7A, 0x13, 0x13,        // frame passive, active, icons; scroll bar page, icons
    0x70, 0x70, 0x7F, 0x7E,              // static text; label normal, highlighted, shortcut
    0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,  // buttons: normal, default, selected, disabled,
                                         // shortcut, shadow
    0x30, 0x3F, 0x3E,                    // cluster normal, selected, shortcut
    0x1F, 0x2F, 0x1A,                    // input normal, selected, arrows
    0x20, 0x72, 0x31, 0x31,              // history arrow, sides, bar page, bar icons
    0x30, 0x2F, 0x3E, 0x31,              // list normal, focused, selected, divider
    0x13, 0x38, 0x70,                    // information pane, cluster disabled, reserved
};
constexpr DialogSet kColourBlueDialog = {
    0x17, 0x1F, 0x1A, 0x71, 0x71, 0x1E, 0x17, 0x1F, 0x1E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x10, 0x30,
    0x3F, 0x3E, 0x70, 0x2F, 0x7A, 0x20, 0x12, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x17,
};
constexpr DialogSet kColourCyanDialog = {
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x30, 0x3F, 0x3E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x30, 0x70,
    0x7F, 0x7E, 0x1F, 0x2F, 0x1A, 0x20, 0x32, 0x31, 0x71, 0x71, 0x2F, 0x7E, 0x71, 0x13, 0x78, 0x37,
};

// Black and white: light gray, white and black only.
constexpr std::array<uint8_t, 31> kBlackWhiteBase = {
    0x70, 0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x70,
};
constexpr DialogSet kBlackWhiteDialog = {
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x70, 0x70,
    0x7F, 0x7F, 0x07, 0x0F, 0x07, 0x07, 0x70, 0x70, 0x07, 0x70, 0x0F, 0x7F, 0x70, 0x07, 0x78, 0x70,
};

// Monochrome: normal, bright, reverse and underline (attribute 0x01).
constexpr std::array<uint8_t, 31> kMonoBase = {
    0x70, 0x70, 0x70, 0x7F, 0x07, 0x07, 0x0F, 0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x07,
    0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x07, 0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x70,
};
constexpr DialogSet kMonoDialog = {
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F, 0x7F, 0x07, 0x0F, 0x0F, 0x70, 0x0F, 0x70, 0x07,
    0x0F, 0x0F, 0x07, 0x70, 0x07, 0x0F, 0x70, 0x70, 0x07, 0x07, 0x70, 0x0F, 0x07, 0x07, 0x07, 0x70,
};

constexpr Table Assemble(const std::array<uint8_t, 31>& base, const DialogSet& gray,
                         const DialogSet& blue, const DialogSet& cyan) {
    Table t{};
    size_t n = 0;
    for (uint8_t v : base) t[n++] = v;
    for (uint8_t v : gray) t[n++] = v;
    for (uint8_t v : blue) t[n++] = v;
    for (uint8_t v : cyan) t[n++] = v;
    return t;
}

constexpr Table kColour =
    Assemble(kColourBase, kColourGrayDialog, kColourBlueDialog, kColourCyanDialog);
constexpr Table kBlackWhite =
    Assemble(kBlackWhiteBase, kBlackWhiteDialog, kBlackWhiteDialog, kBlackWhiteDialog);
constexpr Table kMono = Assemble(kMonoBase, kMonoDialog, kMonoDialog, kMonoDialog);

template <size_t N>
constexpr std::array<char, N> Sequence(int first) {
    std::array<char, N> s{};
    for (size_t i = 0; i < N; ++i) s[i] = static_cast<char>(first + static_cast<int>(i));
    return s;
}

constexpr auto kWindowMaps =
    std::array{Sequence<win::Size>(app::BlueWindow), Sequence<win::Size>(app::CyanWindow),
               Sequence<win::Size>(app::GrayWindow)};
constexpr auto kDialogMaps =
    std::array{Sequence<dlg::Size>(app::GrayDialog), Sequence<dlg::Size>(app::BlueDialog),
               Sequence<dlg::Size>(app::CyanDialog)};
constexpr auto kMenuMap = Sequence<6>(app::MenuNormal);

std::string_view View(const Table& t) {
    return {reinterpret_cast<const char*>(t.data()), t.size()};
}

}  // namespace

Variant VariantForMode(uint16_t mode) {
    switch (mode & 0xFF) {
        case 7:
            return Variant::Mono;
        case 2:
            return Variant::BlackWhite;
        default:
            return Variant::Colour;
    }
}

std::string_view Standard(Variant variant) {
    switch (variant) {
        case Variant::BlackWhite:
            return View(kBlackWhite);
        case Variant::Mono:
            return View(kMono);
        case Variant::Colour:
            break;
    }
    return View(kColour);
}

std::string_view WindowMap(int set) {
    if (set < 0 || set > 2) set = BlueSet;
    const auto& m = kWindowMaps[static_cast<size_t>(set)];
    return {m.data(), m.size()};
}

std::string_view DialogMap(int set) {
    if (set < 0 || set > 2) set = GrayDialogSet;
    const auto& m = kDialogMaps[static_cast<size_t>(set)];
    return {m.data(), m.size()};
}

std::string_view MenuMap() {
    return {kMenuMap.data(), kMenuMap.size()};
}

}  // namespace atrel::palette
