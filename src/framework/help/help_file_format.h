#pragma once
// The help file format (AtrelEnv.HLP). All numbers are little-endian.
//
//   header, 32 bytes:
//     0   16 bytes  signature "Atrel Help File" and the byte 1A hex
//     16  u16       format version (HelpFormatVersion)
//     18  u16       topic count N
//     20  u16       context count M
//     22  u16       index topic number, FFFF hex for none
//     24  u32       offset of the topic directory: N entries {u32 offset, u32 length}
//     28  u32       offset of the context table: M entries {u16 context, u16 topic},
//                   in rising context order, each context once
//   topic record (at its directory offset, exactly its directory length):
//     u8 title length, the title
//     u16 paragraph count, then per paragraph: u8 flags (bit 0: wraps), u16 length, the text
//     u16 cross-reference count, then per reference: u16 offset, u16 length, u16 target
//         topic; references lie inside the topic's text, in rising order, none overlapping
//
// A topic's text (its paragraphs one after another) is at most 65535 bytes long, so that
// cross-reference offsets fit 16 bits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/help/help_topic.h"

namespace atrel {

inline constexpr std::string_view HelpSignature{"Atrel Help File\x1A", 16};
inline constexpr uint16_t HelpFormatVersion = 1;
inline constexpr size_t HelpHeaderSize = 32;
inline constexpr size_t HelpDirectoryEntrySize = 8;
inline constexpr size_t HelpContextEntrySize = 4;
inline constexpr size_t HelpMaxTopicText = 0xFFFF;
inline constexpr size_t HelpMaxTopics = 0xFFFE;  // FFFF means "no topic"
// No sound topic record comes near this; a directory entry above it marks a damaged file.
inline constexpr uint32_t HelpMaxRecord = 1u << 20;

struct HelpFileHeader {
    uint16_t version = 0;
    uint16_t topicCount = 0;
    uint16_t contextCount = 0;
    uint16_t indexTopic = HelpDocument::NoTopic;
    uint32_t directoryOffset = 0;
    uint32_t contextTableOffset = 0;
};

// The file's bytes for a document, or the reason it cannot be stored (a limit of the format
// or a reference to a topic that does not exist) in `error`.
std::optional<std::string> EncodeHelpFile(const HelpDocument& document, std::string& error);

// Reads the header from the file's first bytes. Empty when the signature or the version is
// not ours or the bytes are too short.
std::optional<HelpFileHeader> DecodeHelpHeader(std::string_view bytes);

// Decodes one topic record. Empty when the record is damaged: too short or too long for its
// contents, a cross-reference outside the text or out of order, or a target that is not
// below `topicCount`.
std::optional<HelpTopic> DecodeHelpTopic(std::string_view record, uint16_t topicCount);

}  // namespace atrel
