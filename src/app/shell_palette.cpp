// Appends the help window's entries to the framework palette. The colour variant is told by
// the base palette's identity, so each of the three variants is built once and kept.

#include "app/shell_palette.h"

#include <map>

#include "framework/core/palette.h"

namespace atrel {

std::string_view ShellPalette(std::string_view base) {
    static std::map<const char*, std::string> built;
    auto it = built.find(base.data());
    if (it == built.end()) {
        bool colour = base == palette::Standard(palette::Variant::Colour);
        std::string full(base);
        full.append(colour ? kHelpColours : kHelpMonochrome, 8);
        it = built.emplace(base.data(), std::move(full)).first;
    }
    return it->second;
}

}  // namespace atrel
