#pragma once
// Which fonts the pages are set in. fontconfig decides; we only ask whether it knows any font
// that covers Tamil, since without one every Tamil letter would be a box.

#include <string>

namespace atrel::typeset {

// True when fontconfig lists at least one font whose languages include Tamil.
bool HasTamilFont();

// The Pango font family list for body text: the Tamil families we know first, then generic
// fall-backs (fontconfig fills in Latin and anything else from its own list).
const char* BodyFamilies();

}  // namespace atrel::typeset
