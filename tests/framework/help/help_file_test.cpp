// The help file format: a document survives encoding and reading back, every kind of damage
// is recognised (a wrong file has no topics, a damaged record is "no topic"), and the reader
// never reads outside the file, whatever it is given.

#include "framework/help/help_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/help/help_file_format.h"

namespace atrel::testing {
namespace {

// Two topics that refer to each other. Offsets count from 0 in the topic's text: in "See the
// second topic." the reference starts at 8 and is 12 long, and in "Back to the first." it starts
// at 12 and is 5 long. The contexts are out of order here, so a correct table shows that the
// encoder sorted them. Other tests rely on these exact values when they damage the document or its
// bytes.
HelpDocument SampleDocument() {
    HelpDocument d;
    HelpTopic first;
    first.title = "First";
    first.paragraphs = {{true, "See the second topic."}, {false, ""}, {false, "  Key   Use"}};
    first.crossRefs = {{8, 12, 1}};  // "second topic"
    HelpTopic second;
    second.title = "Second \x18\x19";  // code page 437 arrows survive as bytes
    second.paragraphs = {{true, "Back to the first."}};
    second.crossRefs = {{12, 5, 0}};
    d.topics = {first, second};
    d.contexts = {{0xFF02, 1}, {0, 0}, {5001, 0}};
    d.indexTopic = 1;
    return d;
}

// Encodes a document that is expected to be good. EXPECT is used because ASSERT needs a function
// returning void; on failure the test is marked failed and carries on with an empty string.
std::string Encoded(const HelpDocument& d) {
    std::string error;
    auto bytes = EncodeHelpFile(d, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes.value_or("");
}

// Overwrites two bytes in place, low byte first: 0xFF02 is stored as 02 FF. The string does not
// grow, so both positions must already exist.
void PutWord(std::string& b, size_t at, uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Stores the low word first, which keeps all four bytes in little-endian order: 0xFFFFFFF0 becomes
// F0 FF FF FF.
void PutLong(std::string& b, size_t at, uint32_t v) {
    PutWord(b, at, static_cast<uint16_t>(v & 0xFFFF));
    PutWord(b, at + 2, static_cast<uint16_t>(v >> 16));
}

// Starts at the highest byte and shifts it up as the lower ones follow. The cast to uint8_t
// matters where char is signed: without it a byte such as 0xF0 would be widened with ones and
// spoil the bytes above it.
uint32_t GetLong(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Lookups use context numbers, reads use topic numbers. A number that is not there, context 5002
// or topic 2, gives nullopt and not a neighbouring entry.
TEST(HelpFileFormat, DocumentRoundTripsThroughTheFile) {
    const HelpDocument d = SampleDocument();
    auto file = HelpFile::FromBytes(Encoded(d));
    ASSERT_TRUE(file->Valid());
    EXPECT_EQ(file->TopicCount(), 2);
    EXPECT_EQ(file->TopicFor(0), 0);
    EXPECT_EQ(file->TopicFor(5001), 0);
    EXPECT_EQ(file->TopicFor(0xFF02), 1);
    EXPECT_EQ(file->TopicFor(5002), std::nullopt);
    EXPECT_EQ(file->IndexTopic(), 1);
    EXPECT_EQ(file->ReadTopic(0), d.topics[0]);
    EXPECT_EQ(file->ReadTopic(1), d.topics[1]);
    EXPECT_EQ(file->ReadTopic(2), std::nullopt);
}

TEST(HelpFileFormat, HeaderIsLittleEndianWithSignatureAndVersion) {
    const std::string b = Encoded(SampleDocument());
    // The length is given explicitly and takes in the closing 0x1A: 15 characters of text and that
    // byte make 16.
    EXPECT_EQ(b.substr(0, 16), std::string("Atrel Help File\x1A", 16));
    EXPECT_EQ(static_cast<uint8_t>(b[16]), 1);  // version 1, low byte first
    EXPECT_EQ(static_cast<uint8_t>(b[17]), 0);
    EXPECT_EQ(static_cast<uint8_t>(b[18]), 2);  // two topics
    EXPECT_EQ(static_cast<uint8_t>(b[20]), 3);  // three contexts
    EXPECT_EQ(static_cast<uint8_t>(b[22]), 1);  // index topic 1
    // The context table comes last, sorted: 0, 5001, FF02.
    const uint32_t table = GetLong(b, 28);
    // Three entries of four bytes, a context number and a topic number, make the 12 bytes that end
    // the file. The third entry starts at table + 8 and holds FF02, low byte first.
    EXPECT_EQ(b.size(), table + 12);
    EXPECT_EQ(static_cast<uint8_t>(b[table + 8]), 0x02);
    EXPECT_EQ(static_cast<uint8_t>(b[table + 9]), 0xFF);
}

TEST(HelpFileFormat, EncoderRefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* name;
        std::function<void(HelpDocument&)> spoil;
        const char* why;
    };
    // Each case breaks one rule of the sample and names a fragment of the expected message. The
    // reference {9, 2} lies inside the existing one, which covers 8 to 19. Context 0 is already
    // taken, and with two topics the numbers 5, 7 and 9 name none.
    const Case cases[] = {
        {"reference past the text", [](HelpDocument& d) { d.topics[0].crossRefs[0].length = 99; },
         "outside the text"},
        {"reference to a missing topic",
         [](HelpDocument& d) { d.topics[0].crossRefs[0].target = 7; }, "missing topic"},
        {"overlapping references",
         [](HelpDocument& d) {
             d.topics[0].crossRefs.push_back({9, 2, 1});
         },
         "overlap"},
        {"context twice",
         [](HelpDocument& d) {
             d.contexts.push_back({0, 1});
         },
         "twice"},
        {"context without topic",
         [](HelpDocument& d) {
             d.contexts.push_back({7, 9});
         },
         "no topic"},
        {"index missing", [](HelpDocument& d) { d.indexTopic = 5; }, "index"},
        {"text too long",
         [](HelpDocument& d) { d.topics[1].paragraphs[0].text.assign(70000, 'x'); }, "65535"},
        {"title too long", [](HelpDocument& d) { d.topics[1].title.assign(300, 't'); }, "title"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case keeps one case's damage out of the next.
        HelpDocument d = SampleDocument();
        c.spoil(d);
        std::string error;
        EXPECT_FALSE(EncodeHelpFile(d, error).has_value()) << c.name;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    }
}

TEST(HelpFileFormat, DamagedFilesAreRecognised) {
    const std::string good = Encoded(SampleDocument());
    // The header holds the directory's position at byte 24 and the context table's at 28. A
    // directory entry is a position followed by a length, four bytes each, so the first long of
    // the directory is where topic 0's record begins.
    const uint32_t directory = GetLong(good, 24);
    const uint32_t contexts = GetLong(good, 28);
    const uint32_t firstTopic = GetLong(good, directory);
    // Damage to the header, the directory or the context table makes the whole file invalid.
    // Damage inside one record costs that topic alone, and the other must still be readable.
    enum class Expect { Invalid, FirstTopicMissing };
    struct Case {
        const char* name;
        std::function<void(std::string&)> spoil;
        Expect expect;
    };
    // A record's length has to match its contents exactly, so one byte less and one byte more both
    // lose the topic. The order case turns the first context, 0, into 0xFFFF, which then stands
    // before 5001.
    const Case cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }, Expect::Invalid},
        {"plain text", [](std::string& b) { b = std::string(200, 'a'); }, Expect::Invalid},
        {"wrong signature", [](std::string& b) { b[0] = 'a'; }, Expect::Invalid},
        {"other version", [](std::string& b) { PutWord(b, 16, 2); }, Expect::Invalid},
        {"cut inside the header", [](std::string& b) { b.resize(20); }, Expect::Invalid},
        {"cut before the context table", [&](std::string& b) { b.resize(contexts + 5); },
         Expect::Invalid},
        {"directory outside the file", [](std::string& b) { PutLong(b, 24, 0xFFFFFFF0u); },
         Expect::Invalid},
        {"topic count beyond the directory", [](std::string& b) { PutWord(b, 18, 0xFFFE); },
         Expect::Invalid},
        {"topic record outside the file",
         [&](std::string& b) { PutLong(b, directory + 4, 0x7FFFFFFF); }, Expect::Invalid},
        {"context naming a missing topic", [&](std::string& b) { PutWord(b, contexts + 2, 9); },
         Expect::Invalid},
        {"context table out of order", [&](std::string& b) { PutWord(b, contexts, 0xFFFF); },
         Expect::Invalid},
        {"index topic missing", [](std::string& b) { PutWord(b, 22, 40); }, Expect::Invalid},
        {"title length past the record",
         [&](std::string& b) { b[firstTopic] = static_cast<char>(0xFF); },
         Expect::FirstTopicMissing},
        {"record shorter than its contents",
         [&](std::string& b) { PutLong(b, directory + 4, GetLong(b, directory + 4) - 1); },
         Expect::FirstTopicMissing},
        {"record longer than its contents",
         [&](std::string& b) { PutLong(b, directory + 4, GetLong(b, directory + 4) + 1); },
         Expect::FirstTopicMissing},
        {"reference target out of range",
         [&](std::string& b) {
             // The first topic's only reference ends its record: offset, length, target.
             uint32_t end = GetLong(b, directory) + GetLong(b, directory + 4);
             // With two topics the valid targets are 0 and 1, so 2 is the first value out of
             // range.
             PutWord(b, end - 2, 2);
         },
         Expect::FirstTopicMissing},
        {"reference past the text",
         [&](std::string& b) {
             uint32_t end = GetLong(b, directory) + GetLong(b, directory + 4);
             // The length is the word before the target, hence end - 4; 500 reaches far past the
             // sample's short text.
             PutWord(b, end - 4, 500);
         },
         Expect::FirstTopicMissing},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        c.spoil(bytes);
        auto file = HelpFile::FromBytes(bytes);
        // An invalid file is still an object that can be asked: it answers as a file without
        // topics, so callers need no separate path for it.
        if (c.expect == Expect::Invalid) {
            EXPECT_FALSE(file->Valid()) << c.name;
            EXPECT_EQ(file->TopicCount(), 0) << c.name;
            EXPECT_EQ(file->TopicFor(0), std::nullopt) << c.name;
            EXPECT_EQ(file->ReadTopic(0), std::nullopt) << c.name;
        } else {
            EXPECT_TRUE(file->Valid()) << c.name;
            EXPECT_EQ(file->ReadTopic(0), std::nullopt) << c.name;
            EXPECT_TRUE(file->ReadTopic(1).has_value()) << c.name;
        }
    }
}

// There are no expectations on the results: the test passes if the reads return at all. A run
// under a memory checker makes reads outside the bytes visible too.
TEST(HelpFileFormat, EveryTruncationAndByteFlipIsSurvived) {
    // Whatever the damage, reading never fails loudly: each topic is there or reported absent.
    const std::string good = Encoded(SampleDocument());
    auto readAll = [](const std::string& bytes) {
        auto file = HelpFile::FromBytes(bytes);
        // Two of the four numbers lie past the sample's topics, so the refusal of a missing topic
        // is tried on damaged data as well.
        for (uint16_t t = 0; t < 4; ++t) (void)file->ReadTopic(t);
        (void)file->TopicFor(0);
        (void)file->IndexTopic();
    };
    for (size_t n = 0; n < good.size(); ++n) readAll(good.substr(0, n));
    for (size_t i = 0; i < good.size(); ++i) {
        std::string b = good;
        // Inverts all eight bits of one byte. The operands are widened to int, so the result is
        // cast back.
        b[i] = static_cast<char>(b[i] ^ 0xFF);
        readAll(b);
    }
}

TEST(HelpFileFormat, OpeningFromDisk) {
    // mkdtemp writes the generated name over the X characters, so this must be a writable array
    // and not a pointer to a literal.
    char dir[] = "/tmp/atrel-help-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string base = std::string(dir) + "/";
    {
        // The stream is a temporary that is closed at the end of the statement, so the whole file
        // is on disk before it is opened below.
        std::ofstream(base + "good.hlp", std::ios::binary) << Encoded(SampleDocument());
        std::ofstream(base + "text.hlp") << "not a help file\n";
    }
    auto good = HelpFile::Open(base + "good.hlp");
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->Valid());
    EXPECT_EQ(good->ReadTopic(1)->title, "Second \x18\x19");

    // Null means that nothing could be opened; a file that opens but has the wrong contents gives
    // an object that is not valid. The window can then tell the reader that the file is damaged.
    auto text = HelpFile::Open(base + "text.hlp");
    ASSERT_NE(text, nullptr) << "a file that opens is a help file without topics";
    EXPECT_FALSE(text->Valid());

    EXPECT_EQ(HelpFile::Open(base + "missing.hlp"), nullptr);
    EXPECT_EQ(HelpFile::Open(base), nullptr) << "a directory";
    // A plain blocking open of a FIFO for reading waits until someone opens it for writing. Nobody
    // does here, so such an open would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((base + "fifo.hlp").c_str(), 0600), 0);
    EXPECT_EQ(HelpFile::Open(base + "fifo.hlp"), nullptr) << "a FIFO, without waiting for a writer";
    EXPECT_EQ(HelpFile::Open(""), nullptr);
    EXPECT_EQ(HelpFile::Open(base + std::string(300, 'x')), nullptr) << "over the path capacity";

    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace atrel::testing
