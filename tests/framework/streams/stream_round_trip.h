#pragma once
// Object-stream tests: a view stored as a record, the record's bytes, and a view read back
// from those bytes through a real file, as a desktop file is read.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/streams/input_file_stream.h"
#include "framework/streams/object_stream.h"
#include "framework/streams/output_file_stream.h"
#include "platform/scratch_directory.h"

namespace atrel::testing {

// The record of `view`; `failed` tells whether the writer met an unregistered class.
inline std::string StoreRecord(const View* view, bool* failed = nullptr) {
    OutputFileStream out("unused");
    ObjectWriter writer(out);
    writer.WriteObject(view);
    if (failed != nullptr) *failed = writer.Failed();
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

struct LoadResult {
    std::unique_ptr<View> view;
    bool failed = false;  // the stream was in error afterwards
    size_t unread = 0;    // bytes left after the record
};

// Reads one record from `bytes`.
inline LoadResult LoadRecord(const std::string& bytes) {
    ScratchDirectory scratch;
    std::string path = scratch.WriteFile("record", bytes);
    InputFileStream in(path);
    ObjectReader reader(in);
    LoadResult result;
    result.view.reset(reader.ReadObject());
    result.failed = in.Failed();
    while (!in.Failed()) {
        in.ReadByte();
        if (!in.Failed()) ++result.unread;
    }
    return result;
}

// Stores `view` and reads it back as a T; fails the test when that does not work out.
template <typename T>
std::unique_ptr<T> RoundTrip(const View& view) {
    bool writeFailed = false;
    LoadResult loaded = LoadRecord(StoreRecord(&view, &writeFailed));
    EXPECT_FALSE(writeFailed);
    EXPECT_FALSE(loaded.failed);
    EXPECT_EQ(loaded.unread, 0u) << "the record was not read to its end";
    T* typed = dynamic_cast<T*>(loaded.view.get());
    EXPECT_NE(typed, nullptr);
    if (typed == nullptr) return nullptr;
    loaded.view.release();
    return std::unique_ptr<T>(typed);
}

// Word `word` at byte offset `at` of a record, little-endian.
inline uint16_t WordAt(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                                 static_cast<uint8_t>(bytes[at + 1]) << 8);
}
inline void SetWordAt(std::string& bytes, size_t at, uint16_t word) {
    bytes[at] = static_cast<char>(word & 0xFF);
    bytes[at + 1] = static_cast<char>(word >> 8);
}

}  // namespace atrel::testing
