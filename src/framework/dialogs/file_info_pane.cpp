// The information pane: two rows of text composed from the listed directory and the focused
// entry. Each row is composed to the pane's exact width, so painting only copies it.

#include "framework/dialogs/file_info_pane.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "framework/core/palette.h"
#include "framework/dialogs/file_names.h"

namespace atrel {

namespace {

constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// A minimum, not a limit: a size of 11 digits or more widens the right-hand part of the row, and
// the name gives up the room.
constexpr int SizeWidth = 10;
constexpr int DateWidth = 19;  // "Mar  5, 2024  14:07"

// Cuts or pads at the right to `width` bytes; a negative width gives an empty string, where a
// plain cast would ask for a huge one.
std::string Fitted(std::string text, int width) {
    text.resize(static_cast<size_t>(std::max(0, width)), ' ');
    return text;
}

}  // namespace

FileInfoPane::FileInfoPane(const Rect& bounds) : View(bounds) {}

void FileInfoPane::SetDirectory(std::string directoryAndMask) {
    directory_ = std::move(directoryAndMask);
    Invalidate();
}

// Keeps a copy, so the pane does not depend on the caller's entry staying alive when the list is
// refilled.
void FileInfoPane::SetEntry(const FileEntry* entry) {
    if (entry != nullptr)
        entry_ = *entry;
    else
        entry_.reset();
    Invalidate();
}

std::string FileInfoPane::DateText(std::time_t when) {
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return std::string(DateWidth, ' ');
    char text[40];
    // The remainders hold each number to its digits, so the columns stay aligned and the text fits
    // the buffer.
    std::snprintf(text, sizeof text, "%s %2d, %4d  %02d:%02d", MonthNames[local.tm_mon % 12],
                  local.tm_mday % 100, (local.tm_year + 1900) % 10000, local.tm_hour % 100,
                  local.tm_min % 100);
    return text;
}

std::string FileInfoPane::FirstRow() const {
    const int width = Size().x;
    const int room = width - 2;
    std::string path = ShownName(directory_);
    // At a width of 54 the room is 52, so a 60-byte path becomes "..." and its last 49 bytes. With
    // a room of 3 or less Fitted just cuts the end.
    if (static_cast<int>(path.size()) > room && room > 3)
        path = "..." + path.substr(path.size() - static_cast<size_t>(room - 3));
    return Fitted(" " + path, width);
}

std::string FileInfoPane::SecondRow() const {
    const int width = Size().x;
    if (!entry_) return std::string(static_cast<size_t>(std::max(0, width)), ' ');
    char size[24];
    if (entry_->directory)
        std::snprintf(size, sizeof size, "%*s", SizeWidth, "<DIR>");
    else
        std::snprintf(size, sizeof size, "%*lld", SizeWidth, static_cast<long long>(entry_->size));
    const std::string right = std::string(size) + "  " + DateText(entry_->modified) + " ";
    // At a width of 54 the right part takes 10 + 2 + 19 + 1 = 32 cells, which leaves 54 - 1 - 32 -
    // 1 = 20 for the name.
    const int nameRoom = width - 1 - static_cast<int>(right.size()) - 1;
    std::string name = ShownName(entry_->directory ? entry_->name + "/" : entry_->name);
    name = Fitted(name, nameRoom);
    return Fitted(" " + name + " " + right, width);
}

void FileInfoPane::Paint(Canvas& canvas) {
    const uint8_t attr = Attribute(1);
    canvas.Fill(Extent(), ' ', attr);
    canvas.Text(0, 0, FirstRow(), attr);
    canvas.Text(0, 1, SecondRow(), attr);
}

std::string_view FileInfoPane::PaletteMap() const {
    // Static because the returned view points into it after the call.
    static constexpr char map[] = {palette::dlg::InformationPane};
    return {map, sizeof map};
}

}  // namespace atrel
