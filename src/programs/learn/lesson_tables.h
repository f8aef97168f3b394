#pragma once
// The letter tables of the lessons, drawn from the engine's own key table and reverse
// reading, so that what a lesson shows is exactly what the transliterator reads.

#include <string>
#include <string_view>

#include "programs/learn/frame.h"
#include "programs/learn/lessons.h"

namespace atrel::learn {

// The keys of a letter (an independent vowel, a bare consonant, a grantha letter or the
// aytham), the exact one first, joined with ", "; empty when the scheme has none.
std::string KeysOf(std::string_view letter);
// The sign a vowel takes after a consonant; empty for a.
std::string SignOf(std::string_view vowel);

// The keys of a consonant with its vowel sign as typed inside a word, where words use them
// most: the strict spelling that follows another letter ("naa" for னா, where the reading
// of the letter on its own would need "_naa").
std::string InWordKeys(std::string_view letter);

// Draws the table at `top`; returns the first row below it.
int DrawTable(Frame& frame, int top, const Page& page);

}  // namespace atrel::learn
