// Reading help files. Invariant: once Load has accepted the file, every directory entry lies
// inside the file and every context names an existing topic, so a later read can fail only
// because the record itself is damaged or the file changed underneath; either gives no topic.

#include "framework/help/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "framework/help/help_file_format.h"
#include "platform/paths.h"

namespace atrel {

namespace {

// Gives access to a help file through one ReadAt, whether the bytes lie in memory or behind a
// descriptor. Open and FromBytes build the object and run Load once, which checks the tables and
// keeps them; from then on nothing in the object changes. A lookup goes from a context through
// TopicFor to a topic number, and with that to ReadTopic, which fetches the record and hands it to
// DecodeHelpTopic. If Load turns the file down, the tables stay empty, so the same calls simply
// find nothing.
uint16_t Word(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Low word first: the bytes 78 56 34 12 give 0x12345678. Neither helper checks the length, so
// callers must have all the bytes at hand.
uint32_t Long(std::string_view b, size_t at) {
    return Word(b, at) | (static_cast<uint32_t>(Word(b, at + 2)) << 16);
}

}  // namespace

std::unique_ptr<HelpFile> HelpFile::Open(std::string_view path) {
    if (path.empty() || !FitsPathCapacity(path)) return nullptr;
    std::string name(path);
    // Non-blocking: a FIFO in the help file's place must not hold the program waiting.
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    // Asks about the open descriptor and not the path, so the file checked is the one that will be
    // read. A directory can be opened read-only too, hence the test for a regular file.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    std::unique_ptr<HelpFile> file(new HelpFile(fd, {}));
    file->Load();
    return file;
}

std::unique_ptr<HelpFile> HelpFile::FromBytes(std::string bytes) {
    // A descriptor of -1 is the mark by which FileSize, ReadAt and the destructor know that the
    // bytes are in memory.
    std::unique_ptr<HelpFile> file(new HelpFile(-1, std::move(bytes)));
    file->Load();
    return file;
}

HelpFile::HelpFile(int fd, std::string bytes) : fd_(fd), bytes_(std::move(bytes)) {}

HelpFile::~HelpFile() {
    if (fd_ >= 0) close(fd_);
}

uint64_t HelpFile::FileSize() const {
    if (fd_ < 0) return bytes_.size();
    struct stat st {};
    if (fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

std::optional<std::string> HelpFile::ReadAt(uint64_t offset, size_t count) const {
    if (fd_ < 0) {
        // The first test keeps the unsigned subtraction in the second from wrapping. With 10
        // bytes, offset 8 and count 4, only 2 are left and the read is refused.
        if (offset > bytes_.size() || bytes_.size() - offset < count) return std::nullopt;
        return bytes_.substr(static_cast<size_t>(offset), count);
    }
    std::string out(count, '\0');
    size_t done = 0;
    while (done < count) {
        ssize_t got =
            pread(fd_, out.data() + done, count - done, static_cast<off_t>(offset + done));
        // pread may be interrupted or deliver only part, so the loop goes on until all is there. A
        // result of 0 means the file ends early, and then the partial data is dropped.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<size_t>(got);
    }
    return out;
}

void HelpFile::Load() {
    const uint64_t size = FileSize();
    auto head = ReadAt(0, HelpHeaderSize);
    if (!head) return;
    auto header = DecodeHelpHeader(*head);
    if (!header) return;

    // Worked out in 64 bits, as are the sums below, so that a large offset plus a length cannot
    // wrap round to a small number and pass the check.
    const uint64_t directoryBytes = uint64_t{header->topicCount} * HelpDirectoryEntrySize;
    const uint64_t contextBytes = uint64_t{header->contextCount} * HelpContextEntrySize;
    if (header->directoryOffset + directoryBytes > size ||
        header->contextTableOffset + contextBytes > size)
        return;
    if (header->indexTopic != HelpDocument::NoTopic && header->indexTopic >= header->topicCount)
        return;
    auto directory = ReadAt(header->directoryOffset, static_cast<size_t>(directoryBytes));
    auto contexts = ReadAt(header->contextTableOffset, static_cast<size_t>(contextBytes));
    if (!directory || !contexts) return;

    std::vector<std::pair<uint32_t, uint32_t>> places;
    for (size_t i = 0; i < header->topicCount; ++i) {
        uint32_t offset = Long(*directory, i * HelpDirectoryEntrySize);
        uint32_t length = Long(*directory, i * HelpDirectoryEntrySize + 4);
        if (uint64_t{offset} + length > size || length > HelpMaxRecord) return;
        places.emplace_back(offset, length);
    }
    std::vector<std::pair<uint16_t, uint16_t>> table;
    for (size_t i = 0; i < header->contextCount; ++i) {
        uint16_t context = Word(*contexts, i * HelpContextEntrySize);
        uint16_t topic = Word(*contexts, i * HelpContextEntrySize + 2);
        if (topic >= header->topicCount) return;
        // Strictly rising order also rules out duplicates, and TopicFor's binary search relies on
        // it.
        if (!table.empty() && context <= table.back().first) return;  // the table is sorted
        table.emplace_back(context, topic);
    }
    // Members are set only here, after the last check, so a file refused halfway leaves no partial
    // tables behind.
    directory_ = std::move(places);
    contexts_ = std::move(table);
    indexTopic_ = header->indexTopic;
    valid_ = true;
}

std::optional<uint16_t> HelpFile::TopicFor(uint16_t context) const {
    auto it = std::lower_bound(contexts_.begin(), contexts_.end(), context,
                               [](const auto& entry, uint16_t c) { return entry.first < c; });
    // lower_bound stops at the first context not below the one asked for. With 10 and 20 in the
    // table, asking for 15 lands on 20, so equality must be tested.
    if (it == contexts_.end() || it->first != context) return std::nullopt;
    return it->second;
}

std::optional<HelpTopic> HelpFile::ReadTopic(uint16_t number) const {
    if (number >= directory_.size()) return std::nullopt;
    const auto& [offset, length] = directory_[number];
    auto record = ReadAt(offset, length);
    if (!record) return std::nullopt;
    // The topic count goes along so that the decoder can refuse references to topics the file does
    // not have.
    return DecodeHelpTopic(*record, TopicCount());
}

std::optional<uint16_t> HelpFile::IndexTopic() const {
    if (indexTopic_ == HelpDocument::NoTopic) return std::nullopt;
    return indexTopic_;
}

}  // namespace atrel
