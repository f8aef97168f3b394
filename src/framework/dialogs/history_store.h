#pragma once
// The input histories: one 1024-byte store shared by every input line of the program, in the
// layout the desktop file keeps. The used part of the store is a single 0 byte followed by
// the entries, the most recent first; each entry is a 0 byte, the one-byte number of its
// list and its text as a length-prefixed string (at most 255 bytes). An empty store is the
// single 0 byte.
//
// Lists are known only by number, so dialogs that use the same number share one list (10,
// 11, 100 and 101 are shared across the program). Adding a text removes an equal entry of
// the same list first, so the text moves to the front; when the store is full the oldest
// entries of any list fall out until the new one fits. Empty texts are never recorded.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace atrel {

class InputFileStream;
class OutputFileStream;

inline constexpr size_t HistoryStoreSize = 1024;
inline constexpr size_t HistoryEntryCapacity = 255;

class HistoryStore {
  public:
    HistoryStore() { Clear(); }

    // Records `text` (cut to 255 bytes) as the most recent entry of `list`.
    void Add(uint8_t list, std::string_view text);
    // The number of entries of `list`.
    int Count(uint8_t list) const;
    // Entry `index` of `list`, 0 being the most recent; empty when there is none.
    std::string Entry(uint8_t list, int index) const;
    // Empties every list.
    void Clear();

    // The used part of the store, as the desktop file writes it (at least the one 0 byte).
    std::vector<uint8_t> Bytes() const;
    size_t UsedBytes() const { return used_; }
    // Replaces the whole store with bytes in the same layout. No bytes at all is a valid
    // empty store. More than HistoryStoreSize bytes is refused: false, store unchanged.
    // Bytes that break the layout part-way give false too, with the well-formed entries
    // before the fault kept (empty entries are dropped).
    bool Load(std::span<const uint8_t> bytes);

    // The store's section of the desktop file: a 16-bit byte count, then the used bytes.
    void Write(OutputFileStream& out) const;
    // Reads that section. A count above HistoryStoreSize reads nothing more and answers
    // false with the store unchanged; a stream already in error reads a count of 0, which
    // empties the store.
    bool Read(InputFileStream& in);

  private:
    // Offset of the entry after the one at `at`.
    size_t NextEntry(size_t at) const { return at + 3 + bytes_[at + 2]; }
    void RemoveEntry(size_t at);

    std::array<uint8_t, HistoryStoreSize> bytes_{};
    size_t used_ = 1;
};

// The program's one store, used by the history buttons of every dialog.
HistoryStore& SharedHistory();

}  // namespace atrel
