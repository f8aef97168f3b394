#pragma once
// An open help file. Opening reads the header, the topic directory and the context table and
// checks that they describe the file; topics are read from the file when they are asked for,
// so the file stays open for as long as this object lives. A file that opens but is not a
// help file of ours (another signature or version, a directory pointing outside the file) is
// still an open HelpFile, one that has no topics: the help window then shows its notice that
// no help is available.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/help/help_topic.h"

namespace atrel {

class HelpFile {
  public:
    // Opens the file read-only; nullptr when it cannot be opened (missing, unreadable, a
    // directory, an empty name or one over the path capacity).
    static std::unique_ptr<HelpFile> Open(std::string_view path);
    // A help file held in memory (tests, fuzzing).
    static std::unique_ptr<HelpFile> FromBytes(std::string bytes);
    ~HelpFile();
    HelpFile(const HelpFile&) = delete;
    HelpFile& operator=(const HelpFile&) = delete;

    // True when the header, directory and context table are sound.
    bool Valid() const { return valid_; }
    uint16_t TopicCount() const { return static_cast<uint16_t>(directory_.size()); }
    // The topic number for a help context, if the file has one.
    std::optional<uint16_t> TopicFor(uint16_t context) const;
    // Reads and decodes a topic; empty when the number is out of range or its record is
    // damaged or cannot be read.
    std::optional<HelpTopic> ReadTopic(uint16_t number) const;
    // The topic that lists the others, if the file names one.
    std::optional<uint16_t> IndexTopic() const;

  private:
    HelpFile(int fd, std::string bytes);
    void Load();
    // `count` bytes at `offset`, or empty when they are not all there.
    std::optional<std::string> ReadAt(uint64_t offset, size_t count) const;
    uint64_t FileSize() const;

    int fd_ = -1;
    std::string bytes_;  // the whole file when it is held in memory (fd_ < 0)
    bool valid_ = false;
    uint16_t indexTopic_ = HelpDocument::NoTopic;
    std::vector<std::pair<uint32_t, uint32_t>> directory_;  // offset, length
    std::vector<std::pair<uint16_t, uint16_t>> contexts_;   // context, topic; sorted
};

}  // namespace atrel
