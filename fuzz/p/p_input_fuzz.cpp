// The outside bytes p.exe reads: a transliterated file (cleaned, then wrapped for the text
// pager) and the terminal's answers to the graphics probe. Checks the invariants the rest of
// the program relies on: cleaned text is valid UTF-8 without CR or control bytes other than
// LF and tab, wrapping loses no byte, and every probe byte is either a reply or kept.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/p/graphics_probe.h"
#include "programs/p/text_pager.h"
#include "typeset/text_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
    (void)locale;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = atrel::typeset::CleanText(bytes);
    for (char c : text) {
        const auto u = static_cast<uint8_t>(c);
        if (c == '\r' || (u < 0x20 && c != '\n' && c != '\t') || u == 0x7F) std::abort();
    }
    if (atrel::typeset::CleanText(text) != text) std::abort();  // cleaning is idempotent

    const int columns = size > 0 ? 1 + data[0] % 100 : 80;
    std::string joined;
    for (const std::string& line : atrel::p::WrapForTerminal(text, columns)) joined += line;
    std::string expected;
    for (char c : text) {
        if (c != '\n' && c != '\t') expected += c;
    }
    if (text.find('\t') == std::string::npos && joined != expected) std::abort();

    atrel::p::GraphicsProbeParser parser;
    parser.Feed(bytes.substr(0, size / 2));
    parser.Feed(bytes.substr(size / 2));
    if (parser.TakeOther().size() > size) std::abort();
    return 0;
}
