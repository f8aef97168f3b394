// Buffered reading with a sticky error. Invariant: once error_ is set it stays set, and no
// byte read after that moment reaches the caller (they all come back as zero).

#include "framework/streams/input_file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/paths.h"

namespace atrel {

InputFileStream::InputFileStream(std::string_view path) {
    if (path.empty()) {
        SetError(Status::FromErrno(ENOENT));
        return;
    }
    if (!FitsPathCapacity(path)) {
        SetError(Status::FromErrno(ENAMETOOLONG));
        return;
    }
    std::string name(path);
    // Non-blocking, so that a FIFO cannot hold the program waiting for a writer; anything
    // but a regular file (a FIFO, a device, a directory) is a file the program cannot read.
    fd_ = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        SetError(Status::LastError());
        return;
    }
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd_);
        fd_ = -1;
        SetError(Status::FromErrno(S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    }
}

InputFileStream::~InputFileStream() {
    Close();
}

void InputFileStream::SetError(Status status) {
    if (error_.Ok()) error_ = std::move(status);
}

bool InputFileStream::Refill() {
    if (fd_ < 0) return false;
    for (;;) {
        ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SetError(Status::LastError());
            return false;
        }
        if (got == 0) {
            SetError(Status::FromErrno(ENODATA));  // read past the end of the file
            return false;
        }
        position_ = 0;
        end_ = static_cast<size_t>(got);
        return true;
    }
}

void InputFileStream::Read(void* destination, size_t count) {
    if (count == 0) return;
    auto* out = static_cast<uint8_t*>(destination);
    size_t done = 0;
    while (done < count && !Failed()) {
        if (position_ == end_ && !Refill()) break;
        size_t chunk = std::min(count - done, end_ - position_);
        std::memcpy(out + done, buffer_.data() + position_, chunk);
        position_ += chunk;
        done += chunk;
    }
    if (Failed()) std::memset(out, 0, count);
}

uint8_t InputFileStream::ReadByte() {
    uint8_t byte = 0;
    Read(&byte, 1);
    return byte;
}

uint16_t InputFileStream::ReadWord() {
    uint8_t bytes[2] = {0, 0};
    Read(bytes, 2);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::string InputFileStream::ReadString() {
    size_t length = ReadByte();
    std::string text(length, '\0');
    Read(text.data(), length);
    if (Failed()) text.clear();
    return text;
}

void InputFileStream::MarkFormatError() {
    SetError(Status::FromErrno(EINVAL));
}

void InputFileStream::Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

}  // namespace atrel
