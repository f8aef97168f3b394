// The input-encoding rule and the decoders behind it. Invariant: whatever the bytes, the text
// handed on is UTF-8, and a text fed in pieces is read in the encoding its whole would be.

#include "programs/t/source_encoding.h"

#include <cstdint>

#include "framework/terminal/cp437.h"

namespace t_exe {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence that opens `s` (not empty), 0 when there is none.
size_t SequenceLength(std::string_view s) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = at(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    uint8_t low = 0x80;
    uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    }
    return length;
}

// The length of the well-formed UTF-8 that opens `bytes`.
size_t WellFormedPrefix(std::string_view bytes) {
    size_t good = 0;
    while (good < bytes.size()) {
        if (static_cast<uint8_t>(bytes[good]) < 0x80) {
            ++good;
            continue;
        }
        const size_t length = SequenceLength(bytes.substr(good));
        if (length == 0) break;
        good += length;
    }
    return good;
}

// UTF-8 input as it stands when it is well formed; otherwise each byte that starts no
// character becomes U+FFFD.
std::string_view FromUtf8(std::string_view input, std::string& storage) {
    size_t good = WellFormedPrefix(input);
    if (good == input.size()) return input;
    storage.assign(input.substr(0, good));
    for (size_t at = good; at < input.size();) {
        const size_t length = SequenceLength(input.substr(at));
        if (length == 0) {
            storage += kReplacement;
            ++at;
        } else {
            storage.append(input.substr(at, length));
            at += length;
        }
    }
    return storage;
}

// The editor writes code page 437: bytes above 127 become the characters they show.
std::string_view FromCodePage437(std::string_view bytes, std::string& storage) {
    if (SourceDecoder::IsAscii(bytes)) return bytes;
    storage.clear();
    storage.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            storage += c;
        } else {
            storage.append(atrel::cp437::Utf8Of(byte));
        }
    }
    return storage;
}

}  // namespace

std::optional<InputEncoding> InputEncodingFromName(std::string_view name) {
    if (name == "cp437") return InputEncoding::Cp437;
    if (name == "utf-8" || name == "utf8") return InputEncoding::Utf8;
    return std::nullopt;
}

InputEncoding EncodingToRead(const Invocation& run) {
    if (run.input_encoding != InputEncoding::Detect) return run.input_encoding;
    if (run.reverse || run.scheme == romanise::Scheme::Iso) return InputEncoding::Utf8;
    return InputEncoding::Detect;
}

bool ReadsAsUtf8(std::string_view bytes) {
    return !SourceDecoder::IsAscii(bytes) && SourceDecoder::IsWellFormedUtf8(bytes);
}

std::string_view DecodeAs(InputEncoding encoding, std::string_view bytes, std::string& storage) {
    if (encoding == InputEncoding::Detect)
        encoding = ReadsAsUtf8(bytes) ? InputEncoding::Utf8 : InputEncoding::Cp437;
    return encoding == InputEncoding::Utf8 ? FromUtf8(bytes, storage)
                                           : FromCodePage437(bytes, storage);
}

bool SourceDecoder::IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<uint8_t>(c) >= 0x80) return false;
    }
    return true;
}

bool SourceDecoder::IsWellFormedUtf8(std::string_view bytes) {
    return WellFormedPrefix(bytes) == bytes.size();
}

}  // namespace t_exe
