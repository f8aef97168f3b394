// Shown names and their file-system bytes. Invariant: RealPath(ShownName(n)) == n for every
// name shown in this run (the remembered components make the stand-ins exact), and both
// directions leave ASCII bytes alone, so plain names cost nothing and never change.

#include "framework/dialogs/file_names.h"

#include <dirent.h>

#include <cstdio>
#include <map>
#include <vector>

#include "framework/terminal/cp437.h"

namespace atrel {

namespace {

// Shown components that needed a stand-in, with the real component last shown so. Bounded:
// a run that lists very many such names forgets the oldest half, which the directory search
// then still finds.
constexpr size_t RememberedLimit = 4096;

std::map<std::string, std::string>& Remembered() {
    static std::map<std::string, std::string> remembered;
    return remembered;
}

// The next character of UTF-8 `s` at `at` (advancing it), or -1 for a byte that does not
// start a well-formed character (one byte is then taken).
long NextCharacter(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t first = byte(at);
    if (first < 0x80) {
        ++at;
        return first;
    }
    int length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (first > 0xF4 || length == 0 || at + static_cast<size_t>(length) > s.size()) {
        ++at;
        return -1;
    }
    long cp = first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return -1;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    const long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return -1;
    }
    at += static_cast<size_t>(length);
    return cp;
}

// One component shown; `lossy` tells whether a stand-in took the place of something.
std::string ShowComponent(std::string_view name, bool& lossy) {
    std::string shown;
    for (size_t at = 0; at < name.size();) {
        const long cp = NextCharacter(name, at);
        if (cp >= 0 && cp < 0x80) {
            shown.push_back(static_cast<char>(cp));
            continue;
        }
        // A letter of the upper half only: the glyphs on the lower bytes would come back as
        // those bytes, another name.
        const int byte = cp < 0 ? -1 : cp437::FromUnicode(static_cast<char32_t>(cp));
        if (byte >= 0x80) {
            shown.push_back(static_cast<char>(byte));
            // A real inverted question mark looks like the stand-in: remembered alike.
            if (static_cast<char>(byte) == NameStandIn) lossy = true;
        } else {
            shown.push_back(NameStandIn);
            lossy = true;
        }
    }
    return shown;
}

std::string Utf8OfShown(std::string_view shown) {
    std::string bytes;
    for (char c : shown) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80)
            bytes.push_back(c);
        else
            bytes += cp437::Utf8Of(b);
    }
    return bytes;
}

void Remember(const std::string& shown, std::string_view real) {
    auto& remembered = Remembered();
    if (remembered.size() >= RememberedLimit) remembered.clear();
    remembered[shown] = std::string(real);
}

// The real component for a shown one that holds a stand-in.
std::string FindComponent(const std::string& shown, const std::string& directory) {
    if (auto it = Remembered().find(shown); it != Remembered().end()) return it->second;
    std::vector<std::string> matches;
    if (DIR* dir = opendir(directory.empty() ? "." : directory.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            bool lossy = false;
            if (ShowComponent(entry->d_name, lossy) == shown) matches.emplace_back(entry->d_name);
        }
        closedir(dir);
    }
    if (matches.size() == 1) return matches.front();
    return Utf8OfShown(shown);
}

template <typename Step>
void ForEachComponent(std::string_view path, Step step) {
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const bool last = slash == std::string_view::npos;
        step(path.substr(start, last ? std::string_view::npos : slash - start), last);
        if (last) return;
        start = slash + 1;
    }
}

}  // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    ForEachComponent(name, [&](std::string_view component, bool last) {
        bool lossy = false;
        std::string part = ShowComponent(component, lossy);
        if (lossy) Remember(part, component);
        shown += part;
        if (!last) shown += '/';
    });
    return shown;
}

std::string RealPath(std::string_view shown, std::string_view base) {
    std::string real;
    // The directory the next component is looked for in.
    std::string directory = shown.starts_with('/') ? std::string() : std::string(base);
    if (!directory.empty() && !directory.ends_with('/')) directory += '/';
    ForEachComponent(shown, [&](std::string_view component, bool last) {
        const std::string part = std::string(component);
        const std::string bytes = part.find(NameStandIn) == std::string::npos
                                      ? Utf8OfShown(part)
                                      : FindComponent(part, directory);
        real += bytes;
        directory += bytes;
        if (!last) {
            real += '/';
            directory += '/';
        }
    });
    return real;
}

std::string LetterOutsideCodePage(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        const long cp = NextCharacter(text, at);
        if (cp >= 0 && cp < 0x80) continue;
        if (cp >= 0 && cp437::FromUnicode(static_cast<char32_t>(cp)) >= 0x80) continue;
        if (cp < 0) return "the byte " + std::to_string(static_cast<uint8_t>(text[start]));
        char name[24];
        std::snprintf(name, sizeof name, "U+%04lX", static_cast<unsigned long>(cp));
        return name;
    }
    return {};
}

}  // namespace atrel
