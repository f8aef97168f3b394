#pragma once
// Reading a file through a 1024-byte buffer, with the error state of the program's stored
// formats: a file that cannot be opened, a read error or reading past the end puts the
// stream in error, and from then on every read yields zero bytes (numbers read as 0,
// strings as empty). Numbers are little-endian; strings have one length byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace atrel {

inline constexpr size_t StreamBufferSize = 1024;

class InputFileStream {
  public:
    // Opens the file for reading; a path over the path capacity cannot be opened.
    explicit InputFileStream(std::string_view path);
    ~InputFileStream();
    InputFileStream(const InputFileStream&) = delete;
    InputFileStream& operator=(const InputFileStream&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // True once anything has gone wrong, the failed open included.
    bool Failed() const { return !error_.Ok(); }
    const Status& Error() const { return error_; }

    // Fills `count` bytes; all of them zero when the stream is or becomes in error.
    void Read(void* destination, size_t count);
    uint8_t ReadByte();
    uint16_t ReadWord();
    // One length byte, then that many bytes.
    std::string ReadString();

    // The bytes read do not form a sound record: puts the stream in error (EINVAL) as a
    // failed read would, so everything read from now on is zero.
    void MarkFormatError();

    void Close();

  private:
    bool Refill();
    void SetError(Status status);

    int fd_ = -1;
    std::array<uint8_t, StreamBufferSize> buffer_{};
    size_t position_ = 0;
    size_t end_ = 0;
    Status error_;
};

}  // namespace atrel
