/*
 * Checks the history store, which keeps the texts of numbered lists in one limited byte sequence,
 * newest entry first. The tests fill a store with Add, read it through Count and Entry, and
 * compare its raw form through Bytes. The same bytes then go back in through Load, or travel as a
 * counted section through Write and Read, so the layout spelled out in the literals is what saved
 * data depends on. Refused input is tested together with what the store holds afterwards, because
 * that differs with the kind of fault.
 */
#include "framework/dialogs/history_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/streams/input_file_stream.h"
#include "framework/streams/output_file_stream.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

std::vector<std::string> EntriesOf(const HistoryStore& store, uint8_t list) {
    std::vector<std::string> out;
    for (int i = 0; i < store.Count(list); ++i) out.push_back(store.Entry(list, i));
    return out;
}

using Strings = std::vector<std::string>;

TEST(HistoryStore, AddingKeepsTheMostRecentFirstAndMovesEqualEntriesToTheFront) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint8_t, std::string>> adds;
        Strings list10;
        Strings list11;
    };
    const Case cases[] = {
        {"most recent first", {{10, "a"}, {10, "b"}, {10, "c"}}, {"c", "b", "a"}, {}},
        {"an equal entry moves to the front", {{10, "a"}, {10, "b"}, {10, "a"}}, {"a", "b"}, {}},
        {"equal texts of other lists stay",
         {{10, "x"}, {11, "x"}, {10, "y"}, {11, "x"}},
         {"y", "x"},
         {"x"}},
        {"case matters", {{10, "Doc"}, {10, "doc"}}, {"doc", "Doc"}, {}},
        {"empty texts are not recorded", {{10, "a"}, {10, ""}}, {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryStore store;
        for (const auto& [list, text] : c.adds) store.Add(list, text);
        EXPECT_EQ(EntriesOf(store, 10), c.list10);
        EXPECT_EQ(EntriesOf(store, 11), c.list11);
    }
}

TEST(HistoryStore, StoredBytesFollowTheDesktopLayout) {
    HistoryStore store;
    EXPECT_EQ(store.Bytes(), std::vector<uint8_t>{0});
    store.Add(10, "ab");
    store.Add(101, "c");
    // Each entry is a 0, the list number, the length and the text, newest first across the lists:
    // 1 + (3 + 1) + (3 + 2) = 10 bytes.
    EXPECT_EQ(store.Bytes(), (std::vector<uint8_t>{0, 0, 101, 1, 'c', 0, 10, 2, 'a', 'b'}));
    store.Clear();
    EXPECT_EQ(store.Bytes(), std::vector<uint8_t>{0});
    EXPECT_EQ(store.Count(10), 0);
    EXPECT_EQ(store.Entry(10, 0), "");
}

TEST(HistoryStore, FullStoreDropsTheOldestEntriesOfAnyList) {
    HistoryStore store;
    const std::string longest(255, 'x');
    // Three 255-byte entries take 1 + 3 * 258 = 775 bytes; a fourth does not fit.
    store.Add(1, longest + "cut");  // cut to 255 bytes
    store.Add(2, std::string(255, 'y'));
    store.Add(1, std::string(255, 'z'));
    EXPECT_EQ(store.UsedBytes(), 775u);
    // Indexes count within one list: the "z" text is 0 and this one is 1, though list 2's entry
    // was added between them.
    EXPECT_EQ(store.Entry(1, 1), longest);
    store.Add(3, std::string(255, 'w'));
    EXPECT_EQ(store.Count(1), 1);  // the oldest, list 1's "xxx...", fell out
    EXPECT_EQ(store.Entry(1, 0), std::string(255, 'z'));
    EXPECT_EQ(store.Count(2), 1);
    EXPECT_EQ(store.Count(3), 1);
    EXPECT_EQ(store.UsedBytes(), 775u);

    // Many small entries: the store never grows past its size and keeps the newest.
    for (int i = 0; i < 400; ++i) store.Add(7, "entry " + std::to_string(i));
    EXPECT_LE(store.UsedBytes(), HistoryStoreSize);
    EXPECT_EQ(store.Entry(7, 0), "entry 399");
    EXPECT_EQ(store.Count(1) + store.Count(2) + store.Count(3), 0);
    const int kept = store.Count(7);
    // Entries are dropped from the old end without gaps, so the oldest survivor follows from the
    // count: with 80 kept, index 79 would be "entry 320".
    EXPECT_EQ(store.Entry(7, kept - 1), "entry " + std::to_string(400 - kept));
    // 12 is the cost of one more such entry: 3 bytes of head and the 9 characters of a text like
    // "entry 399".
    EXPECT_GT(store.UsedBytes() + 12, HistoryStoreSize);  // no room left for another one
}

TEST(HistoryStore, LoadingReplacesTheStore) {
    HistoryStore saved;
    saved.Add(100, "/home/ann/letter.txt");
    saved.Add(10, "find me");
    saved.Add(100, std::string(255, 'p'));

    HistoryStore loaded;
    loaded.Add(11, "old");
    ASSERT_TRUE(loaded.Load(saved.Bytes()));
    EXPECT_EQ(loaded.Bytes(), saved.Bytes());
    EXPECT_EQ(EntriesOf(loaded, 100), (Strings{std::string(255, 'p'), "/home/ann/letter.txt"}));
    EXPECT_EQ(loaded.Count(11), 0);

    // No bytes at all, or just the leading 0, is a valid empty store.
    EXPECT_TRUE(loaded.Load({}));
    EXPECT_EQ(loaded.Bytes(), std::vector<uint8_t>{0});
    // Filled again first, so that the empty result below comes from loading the single 0 and not
    // from the step before.
    ASSERT_TRUE(loaded.Load(saved.Bytes()));
    EXPECT_TRUE(loaded.Load(std::vector<uint8_t>{0}));
    EXPECT_EQ(loaded.Count(100), 0);
}

TEST(HistoryStore, BadBytesAreRefused) {
    HistoryStore store;
    store.Add(10, "kept");
    const std::vector<uint8_t> before = store.Bytes();
    // More than the store holds: refused, nothing changed.
    EXPECT_FALSE(store.Load(std::vector<uint8_t>(HistoryStoreSize + 1, 0)));
    EXPECT_EQ(store.Bytes(), before);

    // A broken entry: the well-formed entries before it are kept.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Strings list10;
    };
    const Case cases[] = {
        {"no leading 0", {1, 0, 10, 1, 'a'}, {}},
        {"text runs past the end", {0, 0, 10, 1, 'a', 0, 10, 5, 'b'}, {"a"}},
        {"entry without its 0 byte", {0, 0, 10, 1, 'a', 7, 10, 1, 'b'}, {"a"}},
        {"cut inside an entry head", {0, 0, 10, 1, 'a', 0, 10}, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // False does not mean untouched here: unlike the oversized input, a broken entry leaves
        // the store with the entries read so far, and "kept" is gone. In the second row the last
        // head promises 5 bytes but 1 follows, so loading stops after "a".
        EXPECT_FALSE(store.Load(c.bytes));
        EXPECT_EQ(EntriesOf(store, 10), c.list10);
    }
    // Empty entries are dropped rather than offered as blank lines.
    EXPECT_TRUE(store.Load(std::vector<uint8_t>{0, 0, 10, 0, 0, 10, 1, 'z'}));
    EXPECT_EQ(EntriesOf(store, 10), Strings{"z"});
    // The store is rebuilt without the empty entry, so three bytes fewer come out than went in.
    EXPECT_EQ(store.Bytes(), (std::vector<uint8_t>{0, 0, 10, 1, 'z'}));
}

TEST(HistoryStore, DesktopSectionRoundTripsThroughTheStreams) {
    testing::ScratchDirectory scratch;
    HistoryStore saved;
    saved.Add(101, "/tmp/a.txt");
    saved.Add(10, "word");
    OutputFileStream out(scratch / "histories");
    saved.Write(out);
    out.WriteByte(0x55);  // what follows the section
    ASSERT_TRUE(out.Commit().Ok());
    // The used bytes are 1 + (3 + 10) + (3 + 4) = 21, so the file holds the 2-byte count, low byte
    // first, those 21 and the marker: 24.
    ASSERT_EQ(out.Bytes().size(), 2 + saved.UsedBytes() + 1);
    EXPECT_EQ(out.Bytes()[0], saved.UsedBytes());
    EXPECT_EQ(out.Bytes()[1], 0);

    HistoryStore loaded;
    InputFileStream in(scratch / "histories");
    EXPECT_TRUE(loaded.Read(in));
    EXPECT_EQ(loaded.Bytes(), saved.Bytes());
    // Getting the marker back shows that Read took exactly the counted bytes and left the stream
    // at what follows.
    EXPECT_EQ(in.ReadByte(), 0x55);
    EXPECT_FALSE(in.Failed());

    // A count above the store's size: refused, the store unchanged.
    scratch.WriteFile("too-big", std::string("\x01\x04", 2) + std::string(1025, '\0'));
    InputFileStream big(scratch / "too-big");
    // The count bytes 01 04 read low byte first as 1025.
    EXPECT_FALSE(loaded.Read(big));
    EXPECT_EQ(loaded.Bytes(), saved.Bytes());

    // A stream that has run out reads the count as 0: every list is emptied.
    InputFileStream empty(scratch / "missing");
    EXPECT_TRUE(loaded.Read(empty));
    EXPECT_EQ(loaded.Bytes(), std::vector<uint8_t>{0});
}

}  // namespace
}  // namespace atrel
