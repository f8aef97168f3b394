// How t.exe reads SOURCE's bytes: UTF-8 where they are plainly UTF-8, code page 437 (as the
// editor writes) otherwise, either one when --input-encoding says so; a text fed in pieces
// reads as the whole would; and --reverse then forward gives back every text exactly, over
// the Tamil translations Debian ships.

#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "programs/t/source_encoding.h"
#include "programs/t/transliterator.h"

namespace t_exe {
namespace {

// What t.exe writes for `text` read a piece at a time, as it reads a file.
std::string ConvertInPieces(std::string_view text, const Invocation& run) {
    std::string out;
    PieceConverter converter(run);
    for (size_t at = 0; at < text.size(); at += 65536) converter.Feed(text.substr(at, 65536), out);
    converter.Finish(out);
    return out;
}

Invocation Reading(romanise::Scheme scheme, bool reverse = false,
                   InputEncoding encoding = InputEncoding::Detect) {
    Invocation run;
    run.scheme = scheme;
    run.reverse = reverse;
    run.input_encoding = encoding;
    return run;
}

TEST(InputEncoding, TheRule) {
    using romanise::Scheme;
    struct Case {
        const char* what;
        Invocation run;
        std::string source;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"ASCII", Reading(Scheme::Default), "n^aan\r\n", "நான்\r\n"},
        {"code page 437, not UTF-8", Reading(Scheme::Default), "caf\x82 \x94\xCD\xCD", "சfé ö══"},
        {"UTF-8 with characters above ASCII, Tamil copied as it is", Reading(Scheme::Default),
         "n^aan — “{Atrel}” © é ௧௨ தமிழ் ஶ\n", "நான் — “Atrel” © é ௧௨ தமிழ் ஶ\n"},
        {"one byte that is not UTF-8 makes all of it code page 437", Reading(Scheme::Default),
         "é\n\x82", "├⌐\né"},
        {"a UTF-8 byte order mark", Reading(Scheme::Default), "\xEF\xBB\xBFka é",
         "\xEF\xBB\xBFக é"},
        {"code page 437 forced", Reading(Scheme::Default, false, InputEncoding::Cp437), "ka é",
         "க ├⌐"},
        {"UTF-8 forced: a stray byte is U+FFFD",
         Reading(Scheme::Default, false, InputEncoding::Utf8), "ka\x82", "க\uFFFD"},
        {"ISO reads UTF-8", Reading(Scheme::Iso), "nāṉ \x82", "நான் \uFFFD"},
        {"ISO forced to code page 437", Reading(Scheme::Iso, false, InputEncoding::Cp437), "ka\x82",
         "கé"},
        {"reverse reads UTF-8", Reading(Scheme::Default, true), "நான் \x82", "n^aan \uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Convert(c.source, c.run), c.expected);
    }
}

// Fed a piece at a time (as t.exe reads), with a megabyte of ASCII before the first byte above
// 127 and the deciding byte at the very end, the text reads as a whole.
TEST(InputEncoding, PiecesReadAsTheWholeText) {
    std::string ascii;
    while (ascii.size() < (1 << 20)) ascii += "n^aan {Atrel} ingE vandhEn\r\n";
    const Invocation run = Reading(romanise::Scheme::Default);
    for (const std::string& tail : {std::string("é “1”\n\x82"), std::string("é “1”\nka")}) {
        const std::string text = ascii + tail + ascii + "end";
        const std::string whole = Convert(text, run);
        EXPECT_TRUE(ConvertInPieces(text, run) == whole);
        const bool cp437 = tail.back() != 'a';
        EXPECT_NE(whole.find(cp437 ? "├⌐ ΓÇ£1ΓÇ¥" : "é “1”"), std::string::npos) << tail;
    }
}

// The Tamil translations of the installed Debian packages (iso-codes at least): the texts of
// each message catalogue (.mo) in /usr/share/locale/ta.
std::vector<std::string> TamilTranslations() {
    const std::string directory = "/usr/share/locale/ta/LC_MESSAGES/";
    std::vector<std::string> texts;
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return texts;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.ends_with(".mo")) continue;
        std::ifstream in(directory + name, std::ios::binary);
        const std::string mo((std::istreambuf_iterator<char>(in)), {});
        const auto word = [&](size_t at) {
            uint32_t value = 0;
            if (at + 4 <= mo.size()) std::memcpy(&value, mo.data() + at, 4);
            return size_t{value};
        };
        if (word(0) != 0x950412DE) continue;  // a little-endian catalogue, as Debian builds
        const size_t count = word(8);
        const size_t table = word(16);  // the translations' lengths and offsets
        for (size_t i = 0; i < count; ++i) {
            const size_t length = word(table + 8 * i);
            const size_t offset = word(table + 8 * i + 4);
            if (offset + length > mo.size()) break;
            // Plural forms are separated by NUL bytes.
            std::string_view text(mo.data() + offset, length);
            for (size_t end; !text.empty(); text.remove_prefix(std::min(end + 1, text.size()))) {
                end = std::min(text.find('\0'), text.size());
                texts.emplace_back(text.substr(0, end));
            }
        }
    }
    closedir(dir);
    return texts;
}

TEST(InputEncoding, ReverseThenForwardGivesBackEveryTranslation) {
    const std::vector<std::string> texts = TamilTranslations();
    ASSERT_GE(texts.size(), 7000u) << "no Tamil translations in /usr/share/locale/ta (iso-codes)";
    for (const romanise::Scheme scheme : {romanise::Scheme::Default, romanise::Scheme::Iso}) {
        SCOPED_TRACE(scheme == romanise::Scheme::Iso ? "iso" : "default");
        size_t failures = 0;
        std::string all;
        for (const std::string& text : texts) {
            const std::string romanised = Convert(text, Reading(scheme, true));
            const std::string back = Convert(romanised, Reading(scheme));
            if (back != text && ++failures <= 10)
                ADD_FAILURE() << text << "\n -> " << romanised << "\n -> " << back;
            all += text + "\n";
        }
        EXPECT_EQ(failures, 0u) << "of " << texts.size();
        // All of them as one file, read a piece at a time.
        const std::string romanised = ConvertInPieces(all, Reading(scheme, true));
        EXPECT_TRUE(ConvertInPieces(romanised, Reading(scheme)) == all);
    }
}

}  // namespace
}  // namespace t_exe
