// The lesson texts. Invariant: every example and check item is something the default scheme
// can type, and every example's Tamil is what its keys give; the lessons build on each
// other, so a page only uses keys that this lesson or an earlier one has taught.

#include "programs/learn/lessons.h"

#include <array>

namespace atrel::learn {

namespace {

// Code elsewhere goes by position in this array. The size is spelled out, so a letter too many
// fails to compile, but a letter too few would compile and leave an empty view at the end.
constexpr std::array<std::string_view, 12> kVowels = {"அ", "ஆ", "இ", "ஈ", "உ", "ஊ",
                                                      "எ", "ஏ", "ஐ", "ஒ", "ஓ", "ஔ"};
// The order also fixes the grid pages of lesson 3, which pick their rows by index: 0 is க, 6 is த,
// 12 is ல, 17 is ன. Moving a letter here changes which page shows it. The letters are stored
// without the pulli.
constexpr std::array<std::string_view, 18> kConsonants = {
    "க", "ங", "ச", "ஞ", "ட", "ண", "த", "ந", "ப", "ம", "ய", "ர", "ல", "வ", "ழ", "ள", "ற", "ன"};
// An entry is a string, not a character: க்ஷ is க, pulli and ஷ, and ஸ்ரீ is ஸ, pulli, ர and the
// sign of ii. Code that takes one code point per letter would cut both. The aytham is kept apart,
// as kAytham.
constexpr std::array<std::string_view, 6> kGrantha = {"ஜ", "ஷ", "ஸ", "ஹ", "க்ஷ", "ஸ்ரீ"};

// 1. Vowels
constexpr std::array<Example, 3> kVowelExamples = {{
    {"ii", "ஈ", "a fly"},
    {"oo", "ஓ", "oh!"},
    {"aaRu", "ஆறு", "river; six (lesson 3 shows how)"},
}};
// Fields are set by position: heading, text, table, gridFirst, gridCount, examples. The examples
// are spans over the arrays above, so an array must be declared before the page that uses it.
constexpr std::array<Page, 2> kVowelPages = {{
    {"The twelve vowels",
     "Tamil has twelve vowels. Ten come in pairs, short and long: a and aa, i and ii, u and "
     "uu, e and ee, o and oo. The long one is the short key typed twice, or its capital: A "
     "is the same as aa, I as ii, U as uu, E as ee and O as oo. The last two, ai and au, "
     "are two keys each.",
     Table::Vowels,
     0,
     0,
     {}},
    {"Vowels in a word",
     "You type a vowel the same way wherever it stands. At the start of a word, or after "
     "another vowel, it is written as a letter of its own, as in the table. After a "
     "consonant it becomes a sign on that consonant instead (lesson 3).\nShort and long "
     "vowels make different words, so double the key wherever the vowel is long.",
     Table::None, 0, 0, kVowelExamples},
}};
// The tutor asks the items in this order and moves on only after a right answer. A check needs at
// least one item: Tutor::Target reads item 0 without looking at the size.
constexpr std::array<CheckItem, 6> kVowelCheck = {{
    {"ஆ", "the long a"},
    {"இ", "the short i"},
    {"ஊ", "the long u"},
    {"ஏ", "the long e"},
    {"ஐ", ""},
    {"ஔ", ""},
}};

// 2. Consonants
constexpr std::array<Example, 6> kConsonantExamples = {{
    {"vaal", "வால்", "tail"},
    {"vaaL", "வாள்", "sword"},
    {"vaazh", "வாழ்", "live!"},
    {"puli", "புலி", "tiger"},
    {"puLi", "புளி", "tamarind"},
    {"kaN", "கண்", "eye"},
}};
// The tables follow the engine's key table, but this prose does not. A change to the keys named
// here (g for க, b for ப, d for ட) has to be made in the text by hand.
constexpr std::array<Page, 2> kConsonantPages = {{
    {"Eighteen consonants",
     "Tamil has eighteen consonants. A consonant with no vowel after it is written with a "
     "dot above, the pulli: k gives க். Where the table shows more than one key, the first "
     "is the exact one; the others are accepted because people type them (g for க, b for "
     "ப, d for ட). Only n, ng and nj can mean another letter, by where they stand (lesson 5); "
     "n^, ng^ and ny never do.",
     Table::Consonants,
     0,
     0,
     {}},
    {"Letters that sound alike",
     "Several consonants sound alike to English ears, and each has its own key: t is ட "
     "and th is த; l is ல, L is ள and zh is ழ; r is ர and R is ற; N is ண and n is ன "
     "(lesson 5 tells more about n). Where two keys differ only in case, the capital is "
     "the harder sound.\nCapitals matter: L is not l. A capital that is not a key is "
     "copied as it stands.",
     Table::None, 0, 0, kConsonantExamples},
}};
// Each item carries the pulli, so the answer is the consonant key alone: t for ட். Without the
// pulli the item would be ட, which is typed ta, and vowels on consonants come only in lesson 3.
constexpr std::array<CheckItem, 6> kConsonantCheck = {{
    {"ட்", "a hard t, the tongue curled back"},
    {"த்", "a soft t, the tongue on the teeth"},
    {"ண்", "an n with the tongue curled back"},
    {"ழ்", "the l sound special to Tamil"},
    {"ள்", "an l with the tongue curled back"},
    {"ற்", "the strong, trilled r"},
}};

// 3. Consonant and vowel
constexpr std::array<Example, 6> kSyllableExamples = {{
    {"malai", "மலை", "mountain"},
    {"viidu", "வீடு", "house"},
    {"puu", "பூ", "flower"},
    {"kodi", "கொடி", "flag"},
    {"yaanai", "யானை", "elephant"},
    {"kuthirai", "குதிரை", "horse"},
}};
// Shared by the three grid pages below, so an edit here changes all of them.
constexpr std::string_view kGridText =
    "Each row is one consonant with the twelve vowels, each letter with its keys below it as "
    "you type them inside a word (lesson 5 shows where n, ng and nj read otherwise).";
// The three grid pages cover the eighteen consonants with no gap or overlap: rows 0 to 5, 6 to 11
// and 12 to 17. The headings name the first and last letter of each range by hand, so they must
// change along with gridFirst, gridCount or the order of kConsonants.
constexpr std::array<Page, 4> kSyllablePages = {{
    {"A consonant and its vowel",
     "A consonant followed by a vowel makes one letter: the consonant with the vowel's sign. "
     "Type the consonant, then the vowel: k then i gives கி, m then aa gives மா. The short a "
     "belongs to the bare letter and has no sign: ka gives க, but k alone gives க் with the "
     "pulli.\nSome signs stand before the consonant (கெ கே கை) or on both sides (கொ கோ "
     "கௌ), but you always type the consonant first: ke, kee, kai, ko, koo, kau.",
     Table::None, 0, 0, kSyllableExamples},
    {"The grid: க to ண", kGridText, Table::Grid, 0, 6, {}},
    {"The grid: த to ர", kGridText, Table::Grid, 6, 6, {}},
    {"The grid: ல to ன", kGridText, Table::Grid, 12, 6, {}},
}};
// In தை the sign is drawn before the consonant but stored after it, which is also the typing
// order: th, then ai.
constexpr std::array<CheckItem, 6> kSyllableCheck = {{
    {"கி", ""},
    {"மா", ""},
    {"தை", ""},
    {"பொ", ""},
    {"ழு", ""},
    {"ளோ", ""},
}};

// 4. Words
constexpr std::array<Example, 6> kClusterExamples = {{
    {"ammaa", "அம்மா", "mother"},
    {"appaa", "அப்பா", "father"},
    {"paLLi", "பள்ளி", "school"},
    {"puththakam", "புத்தகம்", "book"},
    {"vaNakkam", "வணக்கம்", "hello"},
    {"thamizh", "தமிழ்", "Tamil"},
}};
// The first two belong together: in kai the longest key after k is ai, giving கை, while in ka_i
// the _ ends the key a, so i stands alone as இ.
constexpr std::array<Example, 5> kSeparatorExamples = {{
    {"kai", "கை", "hand"},
    {"ka_i", "கஇ", "two letters, kept apart by _"},
    {"{Atrel}", "Atrel", "copied as it stands"},
    {"vaa {please}", "வா please", "come, please"},
    {"paadam 2", "பாடம் 2", "lesson 2"},
}};
constexpr std::array<Page, 2> kWordPages = {{
    {"Consonants in a row",
     "Inside a word consonants often meet with no vowel between them. Type them one after "
     "the other, each with its own key: the first is written with the pulli, the next takes "
     "the vowel that follows. kk gives க்க, so a double letter is the key typed twice; a "
     "double th is thth.",
     Table::None, 0, 0, kClusterExamples},
    {"The separator and braces",
     "Keys are read longest first, so ai is ஐ and not அ and இ. Where you mean two letters, "
     "put _ between them: it writes nothing and keeps the keys apart.\nText in braces is "
     "copied unchanged, for English words, names and addresses. Digits, blanks and "
     "punctuation are always copied as they are.",
     Table::None, 0, 0, kSeparatorExamples},
}};
// No item needs the plain n, whose reading depends on rules taught in lesson 5; the ண in வணக்கம்
// is N. Answers must be printable ASCII and fit the tutor's 40 characters; "vaa {please}" takes
// 12.
constexpr std::array<CheckItem, 7> kWordCheck = {{
    {"அம்மா", "mother"},
    {"பள்ளி", "school"},
    {"புத்தகம்", "book"},
    {"வணக்கம்", "hello"},
    {"தமிழ்", "Tamil"},
    {"கஇ", "two letters, not one"},
    {"வா please", "come, please: the English word as it stands"},
}};

// 5. The letter n
constexpr std::array<Example, 5> kNExamples = {{
    {"naan", "நான்", "I: n at the start of a word is ந"},
    {"panthu", "பந்து", "ball: n before th or dh is ந"},
    {"vandi", "வண்டி", "cart: n before t, d, T, D is ண"},
    {"endru", "என்று", "that: in ndr the d is silent"},
    {"avan", "அவன்", "he: everywhere else n is ன"},
}};
// In naangu, ng stands before a vowel inside the word and is read as the pair ங்க. With k instead
// of g there is no ng to match, so n stays ன and k gives க.
constexpr std::array<Example, 5> kNgExamples = {{
    {"thangam", "தங்கம்", "gold"},
    {"manjaL", "மஞ்சள்", "yellow"},
    {"njaayiRu", "ஞாயிறு", "Sunday: nj at the start of a word"},
    {"naanku", "நான்கு", "four: naangu would give நாங்கு"},
    {"n^aan", "நான்", "I, with the exact key n^"},
}};
// The two _ examples switch off different rules. In _naa the n no longer counts as the start of a
// word; in an_tha it no longer sees the th, which would have made it ந as in panthu.
constexpr std::array<Page, 2> kNPages = {{
    {"Three letters n",
     "Tamil has three n letters, ந, ன and ண. N is always ண and n^ (or n- or w) always ந: "
     "no rule changes them. The plain n is read by where it stands, so that most words come "
     "out right when you type n as it sounds; at the start of a word it is always ந. Where "
     "a rule would read it otherwise, a _ beside the n keeps it ன: _naa gives னா, an_tha "
     "gives அன்த.",
     Table::None, 0, 0, kNExamples},
    {"ng and nj",
     "Inside a word and before a vowel, ng and nj are the pairs ங்க and ஞ்ச, as the words are "
     "spoken. At the start of a word they are the single letters ங and ஞ. Where a word has "
     "the single letter inside it, use the exact keys ng^ and ny; no rule ever changes an "
     "exact key, and none looks across _.",
     Table::None, 0, 0, kNgExamples},
}};
// The words go through the rules one by one: நான் has ந at the start and ன at the end, பந்து has n
// before th, வண்டி n before d, அவன் the plain case, then ng and nj as pairs.
constexpr std::array<CheckItem, 6> kNCheck = {{
    {"நான்", "I"},
    {"பந்து", "ball"},
    {"வண்டி", "cart"},
    {"அவன்", "he"},
    {"தங்கம்", "gold"},
    {"மஞ்சள்", "yellow"},
}};

// 6. The aytham and the grantha letters
constexpr std::array<Example, 2> kAythamExamples = {{
    {"aqthu", "அஃது", "that"},
    {"eqku", "எஃகு", "steel"},
}};
constexpr std::array<Example, 5> kGranthaExamples = {{
    {"raajaa", "ராஜா", "king"},
    {"visham", "விஷம்", "poison"},
    {"paS", "பஸ்", "bus: pas would give பச்"},
    {"hoottal", "ஹோட்டல்", "hotel"},
    {"lakshmi", "லக்ஷ்மி", "Lakshmi, a name"},
}};
constexpr std::array<Page, 2> kGranthaPages = {{
    {"The aytham",
     "ஃ, the aytham, is a letter of its own, neither vowel nor consonant. It is rare, and "
     "stands between a short vowel and a consonant. Type q or H for it.",
     Table::None, 0, 0, kAythamExamples},
    {"Grantha letters",
     "Six letters came from Sanskrit and are used in loan words and names. They take the "
     "vowel signs like any consonant. Mind the capital S: s is ச, S is ஸ.",
     Table::Grantha, 0, 0, kGranthaExamples},
}};
// ஷ் is the consonant alone, typed sh, while ஸ and ஹ hold the short a and need it typed: Sa and
// ha. S by itself would give ஸ் and be another letter form.
constexpr std::array<CheckItem, 6> kGranthaCheck = {{
    {"ஃ", "the aytham"},
    {"ஜா", ""},
    {"ஷ்", ""},
    {"ஸ", ""},
    {"ஹ", ""},
    {"ஸ்ரீ", "a title of respect"},
}};

// Position is identity: entry i is lesson i + 1, bit i of Progress::lessonsDone and the number
// written to the progress file. Reordering would credit learners with the wrong lessons, and
// dropping one makes a saved number above the new count fail to parse, so that progress starts
// afresh. The texts and Tutor::OpenLessonLevel also name lessons by number. The bit mask and
// FormatProgress stop at 32 lessons.
constexpr std::array<Lesson, 6> kLessons = {{
    {"Vowels", "உயிர் எழுத்துகள்", kVowelPages, kVowelCheck},
    {"Consonants", "மெய் எழுத்துகள்", kConsonantPages, kConsonantCheck},
    {"Consonant and vowel", "உயிர்மெய் எழுத்துகள்", kSyllablePages, kSyllableCheck},
    {"Words: clusters, _ and braces", "சொற்கள்", kWordPages, kWordCheck},
    {"The letter n: context rules", "ந ன ண", kNPages, kNCheck},
    {"The aytham and grantha letters", "ஃ ஜ ஷ ஸ ஹ", kGranthaPages, kGranthaCheck},
}};

}  // namespace

// The span and the strings in it refer to constant static data, so they stay valid for the whole
// run and callers own nothing. Its size is the lesson count that the progress file is checked
// against.
std::span<const Lesson> Lessons() {
    return kLessons;
}
// The first letter, அ, is the one vowel without a sign, so SignOf gives an empty string for it.
std::span<const std::string_view> VowelLetters() {
    return kVowels;
}
// These are bare letters, each read with a short a. For the consonant alone, kPulli has to be
// added: க becomes க்.
std::span<const std::string_view> ConsonantLetters() {
    return kConsonants;
}
// Leaves out the aytham, although Table::Grantha shows it too; that letter comes from kAytham.
std::span<const std::string_view> GranthaLetters() {
    return kGrantha;
}

}  // namespace atrel::learn
