// The Tamil font check through fontconfig. It reads the configuration fontconfig would use
// for Pango (so FONTCONFIG_FILE and friends apply to both alike) and never caches an answer.

#include "typeset/tamil_fonts.h"

#include <fontconfig/fontconfig.h>

namespace atrel::typeset {

bool HasTamilFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return false;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("ta"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    const bool found = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcLangSetDestroy(languages);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

const char* BodyFamilies() {
    return "Noto Sans Tamil, Lohit Tamil, Noto Sans, DejaVu Sans, Sans";
}

}  // namespace atrel::typeset
