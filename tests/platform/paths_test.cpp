// Splitting names, lexical full paths and DOS-style mask matching, as tables of names.

#include "platform/paths.h"

#include <gtest/gtest.h>

#include "platform/file_mask.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

TEST(SplitPath, SplitsAtLastSlashAndLastDotThatDoesNotStartTheName) {
    struct Case {
        const char* name;
        const char* directory;
        const char* base;
        const char* extension;
    };
    // The dot rule looks only at the name after the last slash. In "..x" the last dot is the
    // second character, so it does start an extension and leaves "." as the base. In "name." the
    // extension is the dot alone, not empty, which keeps the two cases apart.
    const Case cases[] = {
        {"/docs/LETTER.TXT", "/docs/", "LETTER", ".TXT"},
        {"LETTER.TXT", "", "LETTER", ".TXT"},
        {"/docs/README", "/docs/", "README", ""},
        {"/docs/a.b.txt", "/docs/", "a.b", ".txt"},        // last dot, no 8.3 cutting
        {"/home/u/.profile", "/home/u/", ".profile", ""},  // a leading dot starts no extension
        {"/home/u/..x", "/home/u/", ".", ".x"},
        {"/a.dir/name", "/a.dir/", "name", ""},  // dots of directories do not count
        {"name.", "", "name", "."},
        {"/", "/", "", ""},
        {"/docs/", "/docs/", "", ""},
        {"averyveryverylongbasename.text", "", "averyveryverylongbasename", ".text"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        PathParts parts = SplitPath(c.name);
        EXPECT_EQ(parts.directory, c.directory) << c.name;
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
        // Splitting loses nothing: the three parts joined give back the name, empty parts
        // included.
        EXPECT_EQ(parts.directory + parts.base + parts.extension, c.name);
    }
}

TEST(FullPath, IsMadeLexicallyFromTheCurrentDirectory) {
    struct Case {
        const char* name;
        const char* current;
        const char* full;
    };
    // A final slash on the name is kept, as "text/" shows, but ".." yields "/e" without one.
    // Repeated slashes and "." parts vanish. With the current directory unknown a relative name
    // stays relative, while an absolute one is still tidied.
    const Case cases[] = {
        {"LETTER.TXT", "/docs", "/docs/LETTER.TXT"},
        {"./a/../b.txt", "/docs", "/docs/b.txt"},
        {"../../../x", "/docs", "/x"},  // never above the root
        {"/abs//double/./x", "/docs", "/abs/double/x"},
        {"text/", "/e/tools", "/e/tools/text/"},
        {"..", "/e/tools", "/e"},
        {"/", "/docs", "/"},
        {"x", "/", "/x"},
        {"a.txt", "", "a.txt"},  // an unknown directory never turns into the root
        {"/abs/./b", "", "/abs/b"},
        {"Mixed/Case.TXT", "/Home", "/Home/Mixed/Case.TXT"},  // case is never changed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FullPathFrom(c.name, c.current), c.full) << c.name << " in " << c.current;
    }
}

TEST(FullPath, DoesNotResolveSymbolicLinks) {
    testing::ScratchDirectory scratch;
    scratch.MakeDirectory("real");
    std::string link = scratch / "link";
    ASSERT_EQ(symlink((scratch / "real").c_str(), link.c_str()), 0);
    scratch.Enter();
    // The base is taken from FullPath itself, since the scratch directory's own path ends in '/'
    // and would double the slash below.
    std::string current = FullPath(".");
    EXPECT_EQ(FullPath("link/../f"), current + "/f");
    // Following the link would give "/real/f" here, so this line shows that the link's own name is
    // kept.
    EXPECT_EQ(FullPath("link/f"), current + "/link/f");
}

TEST(MatchesMask, MatchesTheDosWayWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"A.TAM", "*.tam", true},
        {"letter.txt", "*.*", true},
        {"README", "*.*", true},  // no extension: the mask's "*" matches the empty one
        {".profile", "*.*", true},
        {"a.txt", "*.tam", false},
        {"a.tamx", "*.tam", false},
        {"a.txt", "*", false},  // a mask without a dot wants no extension
        {"README", "*", true},
        {"LETTER.TXT", "let*.t?t", true},
        {"A", "????????", true},  // '?' past the end matches nothing
        {"ABC.T", "A?C.???", true},
        {"ABC.T", "A?D.???", false},
        {"a.b.tam", "*.tam", true},
        {"a.b.tam", "a.b.*", true},
        {"x.dsk", "*.DSK", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
    }
}

TEST(MatchesMask, StaysFastWithManyStars) {
    // The name holds no 'b', so the mask must fail, but only its last part shows it. A matcher
    // that tried every way of sharing 200 letters among 60 stars would practically never finish.
    // There is no time limit here; such a matcher would show itself by hanging.
    std::string name(200, 'a');
    std::string mask;
    for (int i = 0; i < 60; ++i) mask += "*a";
    mask += "*b";
    EXPECT_FALSE(MatchesMask(name, mask));
}

}  // namespace
}  // namespace atrel
