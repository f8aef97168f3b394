#pragma once
// The informal model file, written by the build's generator and read by the reader: a magic
// line, then sections of little-endian numbers in a fixed order (the layout below). Reading
// checks every length against the bytes that are there, so a damaged file is refused, never
// read past its end.
//
// Layout: "ATRELINF" u32 version
//   pairs:      u32 n, n x (u8 latin length, latin, u8 unit count, units)
//   pair model: an n-gram section over pair ids (0 is the word's start and end)
//   unit model: an n-gram section over units (0 is the word's start and end)
//   word list:  u32 nodes, nodes x u32 first edge (and one more, the end), nodes x u8 flags,
//               u32 edges, edges x u8 unit, edges x u32 target node; node 0 is the root
// An n-gram section: u32 order, then for each order k = 1 ... order: u32 n, n x (u64 key,
// f32 log probability, f32 log back-off), a key being the k ids, 16 bits each, context first.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace romanise::detail {

inline constexpr std::string_view kModelMagic = "ATRELINF";
inline constexpr uint32_t kModelVersion = 1;

// Word-list flags of a node where a word ends.
inline constexpr uint8_t kWordEnds = 1;
inline constexpr uint8_t kFromTesseract = 2;
inline constexpr uint8_t kFromAspell = 4;
inline constexpr uint8_t kFromLexicon = 8;  // a word of the romanisation lexicon's train split

class ByteWriter {
  public:
    void Bytes(std::string_view bytes) { out_.append(bytes); }
    template <typename T>
    void Number(T value) {
        char buffer[sizeof(T)];
        std::memcpy(buffer, &value, sizeof(T));  // the machines we build on are little-endian
        out_.append(buffer, sizeof(T));
    }
    const std::string& Result() const { return out_; }

  private:
    std::string out_;
};

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool Bytes(size_t count, std::string_view& out) {
        if (!ok_ || bytes_.size() - pos_ < count) return ok_ = false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }
    template <typename T>
    bool Number(T& value) {
        std::string_view raw;
        if (!Bytes(sizeof(T), raw)) return false;
        std::memcpy(&value, raw.data(), sizeof(T));
        return true;
    }
    // Whether `count` items of `size` bytes each can still be there.
    bool Fits(uint64_t count, size_t size) {
        if (ok_ && count <= (bytes_.size() - pos_) / size) return true;
        return ok_ = false;
    }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace romanise::detail
