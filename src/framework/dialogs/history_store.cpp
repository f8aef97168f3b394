// The history store over its stored bytes. Invariant: bytes_[0 .. used_) is always a
// well-formed used part (the leading 0 byte, then whole entries, most recent first) and
// used_ never exceeds HistoryStoreSize, so Bytes() can be written out at any moment.

#include "framework/dialogs/history_store.h"

#include <algorithm>
#include <cstring>

#include "framework/streams/input_file_stream.h"
#include "framework/streams/output_file_stream.h"

namespace atrel {

// All lists live in one packed byte array that is walked from offset 1 by entry lengths. Add drops
// an equal entry, evicts from the end until the new one fits and inserts it at the front, so Count
// and Entry meet the newest entries first. Write and Read move the used bytes to and from a
// stream, and Read passes them through Load, which checks the layout before accepting each entry.
void HistoryStore::Clear() {
    bytes_.fill(0);
    used_ = 1;
}

void HistoryStore::RemoveEntry(size_t at) {
    const size_t next = NextEntry(at);
    std::memmove(&bytes_[at], &bytes_[next], used_ - next);
    used_ -= next - at;
}

void HistoryStore::Add(uint8_t list, std::string_view text) {
    if (text.empty()) return;
    // Cut before the comparison below, so a text of 300 bytes matches its stored form of 255.
    text = text.substr(0, HistoryEntryCapacity);
    for (size_t at = 1; at < used_;) {
        const std::string_view stored(reinterpret_cast<const char*>(&bytes_[at + 3]),
                                      bytes_[at + 2]);
        // After a removal the next entry has slid down to the same offset, so `at` advances only
        // when nothing was removed.
        if (bytes_[at + 1] == list && stored == text)
            RemoveEntry(at);
        else
            at = NextEntry(at);
    }
    // Three header bytes come before the text: "abc" takes 6.
    const size_t size = 3 + text.size();
    // The oldest entries are at the end of the used part.
    while (used_ + size > HistoryStoreSize) {
        // Entries link only forwards, so the last one is found by walking from the start. Cutting
        // used_ back to its offset drops it. The loop ends because the largest entry, 258 bytes,
        // fits after the leading 0 byte.
        size_t last = 1;
        for (size_t at = 1; at < used_; at = NextEntry(at)) last = at;
        used_ = last;
    }
    // Opens a gap right after the leading 0 byte; the ranges may overlap, hence memmove. With
    // used_ at 7 and a new entry of 5 bytes, the 6 old bytes move from offset 1 to 6.
    std::memmove(&bytes_[1 + size], &bytes_[1], used_ - 1);
    bytes_[1] = 0;
    bytes_[2] = list;
    bytes_[3] = static_cast<uint8_t>(text.size());
    std::memcpy(&bytes_[4], text.data(), text.size());
    used_ += size;
}

int HistoryStore::Count(uint8_t list) const {
    int count = 0;
    for (size_t at = 1; at < used_; at = NextEntry(at))
        if (bytes_[at + 1] == list) ++count;
    return count;
}

std::string HistoryStore::Entry(uint8_t list, int index) const {
    if (index < 0) return {};
    for (size_t at = 1; at < used_; at = NextEntry(at)) {
        if (bytes_[at + 1] != list) continue;
        // The index counts down only on entries of this list, as other lists are mixed in between.
        if (index-- == 0) return {reinterpret_cast<const char*>(&bytes_[at + 3]), bytes_[at + 2]};
    }
    return {};
}

std::vector<uint8_t> HistoryStore::Bytes() const {
    return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(used_)};
}

bool HistoryStore::Load(std::span<const uint8_t> bytes) {
    if (bytes.size() > HistoryStoreSize) return false;
    // Comes after the size check, so an oversized input leaves the store as it was.
    Clear();
    if (bytes.empty()) return true;
    if (bytes[0] != 0) return false;
    for (size_t at = 1; at < bytes.size();) {
        // The list number and length bytes must exist before the length is read.
        if (bytes[at] != 0 || at + 3 > bytes.size()) return false;
        const size_t length = bytes[at + 2];
        if (at + 3 + length > bytes.size()) return false;
        if (length > 0) {
            // Dropped empty entries let used_ fall behind `at` but never pass it, so the copy fits
            // within the size checked above.
            std::memcpy(&bytes_[used_], &bytes[at], 3 + length);
            used_ += 3 + length;
        }
        at += 3 + length;
    }
    return true;
}

void HistoryStore::Write(OutputFileStream& out) const {
    out.WriteWord(static_cast<uint16_t>(used_));
    out.Write(bytes_.data(), used_);
}

bool HistoryStore::Read(InputFileStream& in) {
    const uint16_t count = in.ReadWord();
    if (count > HistoryStoreSize) return false;
    std::vector<uint8_t> bytes(count);
    in.Read(bytes.data(), bytes.size());
    return Load(bytes);
}

HistoryStore& SharedHistory() {
    static HistoryStore store;
    return store;
}

}  // namespace atrel
