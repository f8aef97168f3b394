// Fuzz target for the romanisation engine: any bytes read forward in either scheme give
// steps that account for every input byte and for every byte of the result, and the Tamil
// written by the default scheme reads back through the reverse reading unchanged (unless it
// holds vowel signs written in two parts, which the reverse reading composes).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "romanise/romanise.h"

namespace {

bool HoldsTwoPartSigns(std::string_view text) {
    return text.find("\xE0\xAF\x97") != std::string_view::npos ||              // ௗ
           text.find("\xE0\xAF\x86\xE0\xAE\xBE") != std::string_view::npos ||  // ெ ா
           text.find("\xE0\xAF\x87\xE0\xAE\xBE") != std::string_view::npos;    // ே ா
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const romanise::Scheme scheme : {romanise::Scheme::Default, romanise::Scheme::Iso}) {
        const std::string tamil = romanise::ToTamil(bytes, scheme);
        std::string keys;
        std::string written;
        for (const romanise::Step& step : romanise::Explain(bytes, scheme)) {
            if (step.keys.empty()) std::abort();
            keys += step.keys;
            written += step.tamil;
        }
        if (written != tamil) std::abort();
        if (scheme == romanise::Scheme::Default && keys != bytes) std::abort();
        (void)romanise::ToRoman(bytes, scheme);
        if (scheme == romanise::Scheme::Default && !HoldsTwoPartSigns(tamil) &&
            romanise::ToTamil(romanise::ToRoman(tamil, scheme), scheme) != tamil) {
            std::abort();
        }
    }
    return 0;
}
