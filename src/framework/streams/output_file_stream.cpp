// The gathering output stream. Nothing touches the disk before Commit, and Commit is one
// safe write of every byte gathered, so the file on disk is always a whole old or new one.

#include "framework/streams/output_file_stream.h"

namespace atrel {

void OutputFileStream::Write(const void* source, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(source);
    bytes_.insert(bytes_.end(), bytes, bytes + count);
}

void OutputFileStream::WriteWord(uint16_t word) {
    bytes_.push_back(static_cast<uint8_t>(word & 0xFF));
    bytes_.push_back(static_cast<uint8_t>(word >> 8));
}

void OutputFileStream::WriteString(std::string_view text) {
    if (text.size() > 255) text = text.substr(0, 255);
    WriteByte(static_cast<uint8_t>(text.size()));
    Write(text.data(), text.size());
}

SaveResult OutputFileStream::Commit(std::string_view backupName) const {
    return WriteFileSafely(path_, bytes_, backupName);
}

}  // namespace atrel
