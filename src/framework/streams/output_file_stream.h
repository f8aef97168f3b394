#pragma once
// Writing a file in the program's stored formats: little-endian numbers and strings with one
// length byte. The bytes are gathered in memory and reach the disk only on Commit, which
// goes through the safe writer, so a failed save never leaves a damaged file behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/safe_file_writer.h"

namespace atrel {

class OutputFileStream {
  public:
    explicit OutputFileStream(std::string path) : path_(std::move(path)) {}

    void Write(const void* source, size_t count);
    void WriteByte(uint8_t byte) { bytes_.push_back(byte); }
    void WriteWord(uint16_t word);
    // One length byte, then the text; a text over 255 bytes keeps its first 255.
    void WriteString(std::string_view text);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    const std::string& Path() const { return path_; }

    // Writes everything gathered to the path the safe way, keeping the previous contents
    // under `backupName` when one is given (see WriteFileSafely).
    SaveResult Commit(std::string_view backupName = {}) const;

  private:
    std::string path_;
    std::vector<uint8_t> bytes_;
};

}  // namespace atrel
