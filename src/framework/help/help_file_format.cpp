// Encoding and decoding of the help file's header and topic records. The decoder trusts no
// byte: every length is checked against what is left, so damaged input gives "no topic",
// never a read outside the record.

#include "framework/help/help_file_format.h"

#include <algorithm>

namespace atrel {

// Converts between a HelpDocument and the bytes of a help file, with numbers stored low byte
// first. EncodeHelpFile checks the whole document before it writes a byte, then lays down the
// header, the topic records, the directory and the context table in that order. DecodeHelpHeader
// and DecodeHelpTopic each take one part of the file and read it through a ByteReader, whose
// failure flag lets them read on and test for damage later. CheckTopic and DecodeHelpTopic hold
// cross-references to the same rules, so a change to one needs the same change in the other.
std::string HelpTopic::Text() const {
    std::string all;
    for (const HelpParagraph& p : paragraphs) all += p.text;
    return all;
}

namespace {

class ByteWriter {
  public:
    void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v & 0xFF));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v & 0xFFFF));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void Bytes(std::string_view s) { out_.append(s); }
    // Overwrites four bytes that must have been written before; it does not lengthen the output.
    void PatchU32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    size_t Size() const { return out_.size(); }
    // Moves the bytes out, so it has to be the last call on the writer.
    std::string Take() { return std::move(out_); }

  private:
    std::string out_;
};

// Reads little-endian numbers from a byte run; once a read would pass the end, it fails for
// good and every value reads as 0.
class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    uint8_t U8() {
        if (!Have(1)) return 0;
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    // The two bytes are read in separate statements because their order matters, and C++ does not
    // fix the order of operands within one expression.
    uint16_t U16() {
        uint16_t lo = U8();
        uint16_t hi = U8();
        // If only the low byte was there, the result is 0 rather than half a number.
        return failed_ ? 0 : static_cast<uint16_t>(lo | (hi << 8));
    }
    uint32_t U32() {
        uint32_t lo = U16();
        uint32_t hi = U16();
        return failed_ ? 0 : lo | (hi << 16);
    }
    std::string Bytes(size_t count) {
        if (!Have(count)) return {};
        std::string s(bytes_.substr(at_, count));
        at_ += count;
        return s;
    }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    bool Have(size_t count) {
        // at_ never passes the size, so the subtraction cannot wrap; at_ + count > size could, for
        // a huge count.
        if (failed_ || bytes_.size() - at_ < count) {
            failed_ = true;
            return false;
        }
        return true;
    }
    // Only a view: the bytes must outlive the reader.
    std::string_view bytes_;
    size_t at_ = 0;
    bool failed_ = false;
};

bool CheckTopic(const HelpTopic& topic, size_t topicCount, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "topic \"" + topic.title + "\": " + why;
        return false;
    };
    if (topic.title.size() > 0xFF) return fail("title longer than 255 bytes");
    if (topic.paragraphs.size() > 0xFFFF) return fail("too many paragraphs");
    if (topic.crossRefs.size() > 0xFFFF) return fail("too many cross-references");
    size_t text = 0;
    for (const HelpParagraph& p : topic.paragraphs) text += p.text.size();
    // Besides the total, this makes sure that each paragraph's length fits the 16 bits WriteTopic
    // gives it.
    if (text > HelpMaxTopicText) return fail("text longer than 65535 bytes");
    size_t end = 0;
    for (const HelpCrossRef& r : topic.crossRefs) {
        if (r.length == 0) return fail("empty cross-reference");
        // `end` is where the previous reference stopped. After one at offset 4 with length 5, end
        // is 9: the next may start at 9 but not at 8.
        if (r.offset < end) return fail("cross-references overlap or are out of order");
        end = static_cast<size_t>(r.offset) + r.length;
        if (end > text) return fail("cross-reference outside the text");
        if (r.target >= topicCount) return fail("cross-reference to a missing topic");
    }
    return true;
}

// Narrows sizes without a check, so the topic must have passed CheckTopic first.
void WriteTopic(ByteWriter& w, const HelpTopic& topic) {
    w.U8(static_cast<uint8_t>(topic.title.size()));
    w.Bytes(topic.title);
    w.U16(static_cast<uint16_t>(topic.paragraphs.size()));
    for (const HelpParagraph& p : topic.paragraphs) {
        w.U8(p.wraps ? 1 : 0);
        w.U16(static_cast<uint16_t>(p.text.size()));
        w.Bytes(p.text);
    }
    w.U16(static_cast<uint16_t>(topic.crossRefs.size()));
    for (const HelpCrossRef& r : topic.crossRefs) {
        w.U16(r.offset);
        w.U16(r.length);
        w.U16(r.target);
    }
}

}  // namespace

std::optional<std::string> EncodeHelpFile(const HelpDocument& document, std::string& error) {
    const size_t topicCount = document.topics.size();
    if (topicCount > HelpMaxTopics) {
        error = "too many topics";
        return std::nullopt;
    }
    for (const HelpTopic& topic : document.topics)
        if (!CheckTopic(topic, topicCount, error)) return std::nullopt;
    if (document.indexTopic != HelpDocument::NoTopic && document.indexTopic >= topicCount) {
        error = "the index topic does not exist";
        return std::nullopt;
    }
    auto contexts = document.contexts;
    // Sorted on a copy, as the document is const. The order is what HelpFile::Load demands, and it
    // puts equal contexts side by side, so comparing neighbours finds every duplicate.
    std::sort(contexts.begin(), contexts.end());
    for (size_t i = 0; i < contexts.size(); ++i) {
        if (contexts[i].second >= topicCount) {
            error = "help context " + std::to_string(contexts[i].first) + " has no topic";
            return std::nullopt;
        }
        if (i > 0 && contexts[i].first == contexts[i - 1].first) {
            error = "help context " + std::to_string(contexts[i].first) + " is given twice";
            return std::nullopt;
        }
    }
    if (contexts.size() > 0xFFFF) {
        error = "too many help contexts";
        return std::nullopt;
    }

    ByteWriter w;
    w.Bytes(HelpSignature);
    w.U16(HelpFormatVersion);
    w.U16(static_cast<uint16_t>(topicCount));
    w.U16(static_cast<uint16_t>(contexts.size()));
    w.U16(document.indexTopic);
    // The places of the directory and the context table depend on the size of the topic records,
    // so zeros hold the room until PatchU32 fills in the offsets below.
    const size_t directoryAt = w.Size();
    w.U32(0);
    w.U32(0);

    std::vector<std::pair<uint32_t, uint32_t>> places;
    for (const HelpTopic& topic : document.topics) {
        size_t start = w.Size();
        WriteTopic(w, topic);
        // The writer holds the file from its first byte, so its size before a record is that
        // record's offset in the file.
        places.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(w.Size() - start));
    }
    w.PatchU32(directoryAt, static_cast<uint32_t>(w.Size()));
    for (const auto& [offset, length] : places) {
        w.U32(offset);
        w.U32(length);
    }
    w.PatchU32(directoryAt + 4, static_cast<uint32_t>(w.Size()));
    for (const auto& [context, topic] : contexts) {
        w.U16(context);
        w.U16(topic);
    }
    return w.Take();
}

std::optional<HelpFileHeader> DecodeHelpHeader(std::string_view bytes) {
    if (bytes.size() < HelpHeaderSize || bytes.substr(0, HelpSignature.size()) != HelpSignature)
        return std::nullopt;
    // Limited to the header, so fields cannot be read from whatever follows it.
    ByteReader r(bytes.substr(HelpSignature.size(), HelpHeaderSize - HelpSignature.size()));
    HelpFileHeader h;
    h.version = r.U16();
    h.topicCount = r.U16();
    h.contextCount = r.U16();
    h.indexTopic = r.U16();
    h.directoryOffset = r.U32();
    h.contextTableOffset = r.U32();
    if (r.Failed() || h.version != HelpFormatVersion) return std::nullopt;
    return h;
}

std::optional<HelpTopic> DecodeHelpTopic(std::string_view record, uint16_t topicCount) {
    ByteReader r(record);
    HelpTopic topic;
    topic.title = r.Bytes(r.U8());
    const uint16_t paragraphs = r.U16();
    size_t text = 0;
    // Stopping at the first failure matters: otherwise a damaged count could add up to 65535 empty
    // paragraphs before the record is refused.
    for (uint16_t i = 0; i < paragraphs && !r.Failed(); ++i) {
        HelpParagraph p;
        // Only the lowest bit counts; the others are ignored.
        p.wraps = (r.U8() & 1) != 0;
        p.text = r.Bytes(r.U16());
        text += p.text.size();
        topic.paragraphs.push_back(std::move(p));
    }
    const uint16_t refs = r.U16();
    size_t end = 0;
    for (uint16_t i = 0; i < refs && !r.Failed(); ++i) {
        HelpCrossRef ref;
        ref.offset = r.U16();
        ref.length = r.U16();
        ref.target = r.U16();
        // A read past the end gives a length of 0, so a cut-off reference is refused here already.
        if (ref.length == 0 || ref.offset < end || ref.target >= topicCount) return std::nullopt;
        end = static_cast<size_t>(ref.offset) + ref.length;
        if (end > text) return std::nullopt;
        topic.crossRefs.push_back(ref);
    }
    // The record must be used up exactly: bytes left over count as damage just as missing ones do.
    if (r.Failed() || !r.AtEnd() || text > HelpMaxTopicText) return std::nullopt;
    return topic;
}

}  // namespace atrel
