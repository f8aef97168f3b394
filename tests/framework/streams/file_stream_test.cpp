// The buffered input stream's sticky error and the output stream that commits safely.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "framework/streams/input_file_stream.h"
#include "framework/streams/output_file_stream.h"
#include "platform/scratch_directory.h"

namespace atrel {
namespace {

// The file holds 1020 + 2 + 6 + 3000 = 4028 bytes. The string's length byte sits at 1022 and its
// 'h' at 1023, so the refill falls between 'h' and 'e'.
TEST(InputFileStream, ReadsWordsAndStringsAcrossBufferRefills) {
    testing::ScratchDirectory scratch;
    std::string bytes(1020, 'x');
    bytes += std::string("\x34\x12", 2);   // a word at 1020
    bytes += std::string("\x05hello", 6);  // a string across the 1024 boundary
    std::string tail(3000, '\0');
    // Because 7 is odd, the pattern repeats after 256 bytes and no sooner, so data shifted by a
    // smaller distance fails the comparison.
    for (size_t i = 0; i < tail.size(); ++i) tail[i] = static_cast<char>(i * 7);
    bytes += tail;
    std::string path = scratch.WriteFile("data", bytes);

    InputFileStream in(path);
    ASSERT_TRUE(in.IsOpen());
    std::string skipped(1020, '\0');
    in.Read(skipped.data(), skipped.size());
    EXPECT_EQ(in.ReadWord(), 0x1234);
    EXPECT_EQ(in.ReadString(), "hello");
    std::string rest(3000, '\0');
    in.Read(rest.data(), rest.size());
    EXPECT_EQ(rest, tail);
    // The reads above use up exactly 4028 bytes. Reaching the end is no error; asking for a byte
    // past it is.
    EXPECT_FALSE(in.Failed());
}

TEST(InputFileStream, AfterAnErrorEveryReadYieldsZeroBytes) {
    testing::ScratchDirectory scratch;
    // The literal is split because a hex escape takes in as many hex digits as follow it, and a,
    // b, c, d and e are hex digits. The length 7 is 1 + 3 + 1 + 2.
    std::string path = scratch.WriteFile("short", std::string("\x03"
                                                              "abc"
                                                              "\x05"
                                                              "de",
                                                              7));
    InputFileStream in(path);
    EXPECT_EQ(in.ReadString(), "abc");
    EXPECT_EQ(in.ReadString(), "");  // its five bytes run past the end
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(in.Error().errorNumber, ENODATA);
    EXPECT_EQ(in.ReadWord(), 0);
    EXPECT_EQ(in.ReadByte(), 0);
    // Filled with 'q' first, so the zeros compared below can only have been written by Read.
    char bytes[4] = {'q', 'q', 'q', 'q'};
    in.Read(bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, 4), std::string(4, '\0'));
}

TEST(InputFileStream, AFileThatCannotBeOpenedIsInErrorFromTheStart) {
    testing::ScratchDirectory scratch;
    scratch.WriteFile("f",
                      "\x01"
                      "a");
    // A FIFO without a writer would block an ordinary open for good.
    ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
    // A name of 300 characters exceeds the usual limit of 255. The last three paths exist but are
    // a FIFO, a directory and a device, not regular files.
    for (const std::string& path :
         {scratch / "missing", std::string(), scratch / std::string(300, 'f'), scratch / "fifo",
          scratch.Path(), std::string("/dev/zero")}) {
        InputFileStream in(path);
        EXPECT_FALSE(in.IsOpen()) << path;
        EXPECT_TRUE(in.Failed());
        EXPECT_EQ(in.ReadString(), "");
    }
}

TEST(OutputFileStream, WritesTheStoredFormatsAndCommitsSafely) {
    testing::ScratchDirectory scratch;
    std::string path = scratch.WriteFile("out", "previous");
    OutputFileStream out(path);
    out.WriteWord(0x1234);
    out.WriteString("abc");
    out.WriteString(std::string(300, 'z'));  // one length byte: 255 bytes kept
    out.WriteByte(0x1A);
    std::string expected = std::string(
                               "\x34\x12\x03"
                               "abc"
                               "\xFF",
                               7) +
                           std::string(255, 'z') + "\x1A";
    EXPECT_EQ(std::string(out.Bytes().begin(), out.Bytes().end()), expected);
    EXPECT_EQ(scratch.ReadFile("out"), "previous");  // nothing reaches the disk before Commit

    // The hook is asked before a save step and returns an errno to fail it with, or 0 to let it go
    // on.
    SetSaveFaultHook([](SaveStep step) { return step == SaveStep::WriteData ? ENOSPC : 0; });
    EXPECT_EQ(out.Commit().kind, SaveError::Write);
    // The hook outlives this stream, so it has to be cleared before the next Commit and before
    // other tests save.
    SetSaveFaultHook({});
    EXPECT_EQ(scratch.ReadFile("out"), "previous");

    // The failed Commit kept the collected bytes, so the same stream can be committed again
    // without rewriting them.
    ASSERT_TRUE(out.Commit().Ok());
    EXPECT_EQ(scratch.ReadFile("out"), expected);
}

}  // namespace
}  // namespace atrel
