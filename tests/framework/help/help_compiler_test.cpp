// The help compiler on small sources: paragraphs, verbatim lines and empty lines, contexts by
// number and by name, cross-references shown as their target's title or their own words,
// escapes, code page 437, and one table of the mistakes it reports with their lines.

#include "framework/help/help_compiler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/help/help_file.h"

namespace atrel::testing {
namespace {

using ::testing::HasSubstr;

// Topics are numbered in source order: Open is 0, Keys 1, Index 2. Open refers to Keys before Keys
// is defined, so the compiler has to cope with a title it has not read yet.
constexpr const char* Source = R"(; A small help source.
.context hcOpen 0xFF02
.topic Open hcOpen 31
.title Open a file

Opens a file in a new
editor window; see [[Keys]]
and [[Keys|the key list]].

 F3	Open
 Alt+F3	Close

.topic Keys
.title Editing keys
Arrows move the caret (↑↓→←). \[[not a link]] and \\ stay.
\.starts with a full stop
.topic Index 0
.index
[[Open]]
)";

TEST(HelpCompiler, BuildsTopicsParagraphsAndReferences) {
    HelpCompileResult r = CompileHelpSource(Source);
    // The text after << is evaluated when the check fails, so front() is not called on the empty
    // list of a good compile.
    ASSERT_TRUE(r.Ok()) << r.errors.front();
    const HelpDocument& d = r.document;
    ASSERT_EQ(d.topics.size(), 3u);
    EXPECT_EQ(d.indexTopic, 2);
    // The pairs keep the order of the source and are not sorted here: the named context 0xFF02 and
    // the plain number 31 both lead to topic 0, then context 0 leads to topic 2.
    EXPECT_EQ(d.contexts,
              (std::vector<std::pair<uint16_t, uint16_t>>{{0xFF02, 0}, {31, 0}, {0, 2}}));

    const HelpTopic& open = d.topics[0];
    EXPECT_EQ(open.title, "Open a file");
    // The leading empty line is dropped, the lines of a paragraph flow together, an empty
    // line stays, verbatim lines keep their blanks with tabs laid out to columns of eight.
    ASSERT_EQ(open.paragraphs.size(), 4u);
    EXPECT_TRUE(open.paragraphs[0].wraps);
    EXPECT_EQ(open.paragraphs[0].text,
              "Opens a file in a new editor window; see Editing keys and the key list.");
    EXPECT_EQ(open.paragraphs[1], (HelpParagraph{false, ""}));
    // " F3" fills three columns, so the tab becomes five blanks up to column 8; " Alt+F3" fills
    // seven, so its tab becomes one.
    EXPECT_EQ(open.paragraphs[2], (HelpParagraph{false, " F3     Open"}));
    EXPECT_EQ(open.paragraphs[3], (HelpParagraph{false, " Alt+F3 Close"}));
    ASSERT_EQ(open.crossRefs.size(), 2u);
    const std::string text = open.Text();
    // Offsets count from the start of the topic's whole text, not of a paragraph, and in bytes of
    // the converted text.
    EXPECT_EQ(text.substr(open.crossRefs[0].offset, open.crossRefs[0].length), "Editing keys");
    EXPECT_EQ(text.substr(open.crossRefs[1].offset, open.crossRefs[1].length), "the key list");
    EXPECT_EQ(open.crossRefs[0].target, 1);

    const HelpTopic& keys = d.topics[1];
    // Each arrow takes three bytes in the UTF-8 source but one byte here. The backslash before
    // "[[", before another backslash and before a leading full stop is gone, and the character
    // after it has lost its special meaning.
    EXPECT_EQ(keys.paragraphs[0].text,
              "Arrows move the caret (\x18\x19\x1A\x1B). [[not a link]] and \\ stay. .starts "
              "with a full stop");
    EXPECT_TRUE(keys.crossRefs.empty());
    // The reference shows the title "Open a file", which is 11 characters long, from offset 0 and
    // leads to topic 0.
    EXPECT_EQ(d.topics[2].crossRefs, (std::vector<HelpCrossRef>{{0, 11, 0}}));
}

TEST(HelpCompiler, ItsFileReadsBack) {
    std::vector<std::string> errors;
    std::string bytes = BuildHelpFile(Source, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    auto file = HelpFile::FromBytes(bytes);
    ASSERT_TRUE(file->Valid());
    EXPECT_EQ(file->ReadTopic(*file->TopicFor(0xFF02))->title, "Open a file");
    EXPECT_EQ(file->IndexTopic(), 2);
}

TEST(HelpCompiler, ReportsMistakesWithTheirLines) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Lines count from 1, with empty ones included, and a clash is reported where the second
    // definition stands. A topic without text is reported at its own .topic line instead. 70000 is
    // refused as a context because it does not fit in 16 bits.
    const Case cases[] = {
        {"\nText first\n.topic A\nx\n", "line 2: text before the first .topic"},
        {".topic A\nx\n.topic A\ny\n", "line 3: the topic A is defined twice"},
        {".topic A 5\nx\n.topic B 5\ny\n", "line 3: help context 5 already belongs to A"},
        {".topic A 70000\nx\n", "line 1: \"70000\" is neither a number nor a defined context"},
        {".topic A hcMissing\nx\n", "\"hcMissing\" is neither"},
        {".context hcA 0x1G\n.topic A\nx\n", "line 1: \"0x1G\" is not a number"},
        {".context hcA 1\n.context hcA 2\n.topic A\nx\n", "line 2: the context name hcA"},
        {".topic A\nsee [[B]]\n", "line 2: cross-reference to the unknown topic B"},
        {".topic A\nsee [[B\n.topic B\ny\n", "line 2: a cross-reference \"[[\" is not closed"},
        {".topic A\nsee [[B|]]\n.topic B\ny\n", "shows no text"},
        {".topic A\nsee [[two words]]\n", "needs a topic name"},
        {".topic A\n.index\nx\n.topic B\n.index\ny\n", "line 5: the index is already A"},
        {".topic A\n.title\nx\n", "line 2: .title needs a text"},
        {".topic A\n.colour red\nx\n", "line 2: unknown directive \".colour\""},
        {".topic A\n.topic B\ny\n", "line 1: the topic A has no text"},
        {".topic\n", "line 1: .topic needs a topic name"},
        {".topic A\nEuro \xE2\x82\xAC\n", "line 2: character U+20AC has no place in code page 437"},
        {".topic A\nbad \xC3\n", "line 2: the text is not UTF-8"},
        {"; nothing\n", "the source has no topic"},
    };
    for (const Case& c : cases) {
        HelpCompileResult r = CompileHelpSource(c.source);
        ASSERT_FALSE(r.Ok()) << c.source;
        std::string all;
        for (const std::string& e : r.errors) all += e + "\n";
        // The errors are joined because a source may give more than one; the expected text has to
        // appear somewhere among them.
        EXPECT_THAT(all, HasSubstr(c.error)) << c.source;
        std::vector<std::string> errors;
        // A source with mistakes must give no bytes at all, not a file made of the topics that did
        // compile.
        EXPECT_TRUE(BuildHelpFile(c.source, errors).empty()) << c.source;
        EXPECT_FALSE(errors.empty());
    }
}

TEST(HelpCompiler, TopicLongerThanTheFormatAllowsIsRefused) {
    std::string source = ".topic Long\n";
    // The leading blank makes each line verbatim, so nothing is merged: 700 lines of 100
    // characters are at least 70,000, above the limit of 65,535.
    for (int i = 0; i < 700; ++i) source += " " + std::string(99, 'x') + "\n";
    HelpCompileResult r = CompileHelpSource(source);
    ASSERT_FALSE(r.Ok());
    EXPECT_THAT(r.errors.back(), HasSubstr("longer than 65535"));
}

}  // namespace
}  // namespace atrel::testing
