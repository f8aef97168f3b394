// The standard file dialog: building it from option bits, listing a directory by a
// wildcard, and deciding what the name line means when the user chooses. Invariant: the
// dialog ends with Open, OK or Replace only with the full name of a file in an existing
// directory, at most 255 bytes, in its name line; every other text re-lists or is refused.

#include "framework/dialogs/file_dialog.h"

#include "framework/core/commands.h"
#include "framework/core/screen_buffer.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/directory_entries.h"
#include "framework/dialogs/error_box.h"
#include "framework/dialogs/file_info_pane.h"
#include "framework/dialogs/file_names.h"
#include "framework/dialogs/file_list.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/views/scroll_bar.h"
#include "platform/directories.h"
#include "platform/file_mask.h"
#include "platform/paths.h"

namespace atrel {

namespace {

constexpr int ButtonX = 43;
constexpr int ButtonWidth = 11;
constexpr int FirstButtonRow = 3;

struct ButtonSpec {
    uint16_t bit;  // 0: always present
    const char* text;
    uint16_t command;
};

// In the order they stand in the dialog.
constexpr ButtonSpec Buttons[] = {
    {FileDialog::OpenButton, "~O~pen", cmd::FileOpen},
    {FileDialog::OkButton, "O~K~", cmd::Ok},
    {FileDialog::ReplaceButton, "~R~eplace", cmd::FileReplace},
    {FileDialog::ClearButton, "~C~lear", cmd::FileClear},
    {0, "Cancel", cmd::Cancel},
    {FileDialog::HelpButton, "Help", cmd::Help},
};

bool IsChoosing(uint16_t command) {
    return command == cmd::Ok || command == cmd::FileOpen || command == cmd::FileReplace;
}

}  // namespace

FileDialog::FileDialog(std::string wildcard, std::string title, std::string inputLabel,
                       uint16_t optionBits, uint8_t historyList)
    : Dialog(Rect(0, 0, Width, Height), std::move(title)), wildcard_(std::move(wildcard)) {
    options |= opt::Centered;
    const std::string current = CurrentDirectory();
    // An unknown current directory lists nothing rather than the root.
    directory_ = current.empty() ? std::string() : WithFinalSlash(current);

    nameLine_ = new InputLine(Rect(3, 3, 38, 4), PathCapacity);
    nameLine_->SetHoldsFileNames(true);
    Add(nameLine_);
    Add(new Label(Rect(2, 2, 3 + TildeWidth(inputLabel) + 1, 3), inputLabel, nameLine_));
    Add(new HistoryButton(Rect(38, 3, 41, 4), nameLine_, historyList));

    auto* bar = new ScrollBar(Rect(3, 14, 41, 15));
    Add(bar);
    files_ = new FileList(Rect(3, 6, 41, 14), bar);
    Add(files_);
    const std::string filesLabel = HotLetter(inputLabel) == 'F' ? "F~i~les" : "~F~iles";
    Add(new Label(Rect(2, 5, 3 + TildeWidth(filesLabel) + 1, 6), filesLabel, files_));
    files_->onFocusChanged = [this] { FollowFocusedEntry(); };

    AddButtons(optionBits);

    infoPane_ = new FileInfoPane(Rect(1, 16, Width - 1, 18));
    Add(infoPane_);

    FocusFirstControl();
    nameLine_->SetText(ShownName(wildcard_));
    ListDirectory(directory_, wildcard_);
}

void FileDialog::AddButtons(uint16_t optionBits) {
    if ((optionBits & (OpenButton | OkButton | ReplaceButton)) == 0) optionBits |= OkButton;
    int count = 0;
    for (const ButtonSpec& spec : Buttons)
        if (spec.bit == 0 || (optionBits & spec.bit) != 0) ++count;
    const int step = count > 4 ? 2 : 3;
    int row = FirstButtonRow;
    bool defaultTaken = false;
    for (const ButtonSpec& spec : Buttons) {
        if (spec.bit != 0 && (optionBits & spec.bit) == 0) continue;
        const bool isDefault = !defaultTaken && IsChoosing(spec.command);
        if (isDefault) {
            defaultTaken = true;
            defaultCommand_ = spec.command;
        }
        Add(new Button(Rect(ButtonX, row, ButtonX + ButtonWidth, row + 2), spec.text, spec.command,
                       isDefault));
        if (spec.command != cmd::Cancel && spec.command != cmd::Help) AddEndCommand(spec.command);
        row += step;
    }
}

void FileDialog::ListDirectory(std::string directory, std::string wildcard) {
    directory_ = std::move(directory);
    wildcard_ = std::move(wildcard);
    infoPane_->SetDirectory(directory_ + wildcard_);
    files_->SetEntries(ReadFileEntries(directory_, wildcard_));
}

void FileDialog::FollowFocusedEntry() {
    const FileEntry* entry = files_->FocusedEntry();
    infoPane_->SetEntry(entry);
    // Only the user's moves in the list change the name line, not listings made for it.
    if (entry == nullptr || !files_->Has(state::Selected)) return;
    nameLine_->SetText(ShownName(entry->directory ? entry->name + "/" + wildcard_ : entry->name));
}

bool FileDialog::TakeWildcard(const std::string& shown, bool report) {
    if (!HasWildCards(shown)) return false;
    const std::string full = FullPathFrom(RealPath(shown, directory_), directory_);
    const std::string directory = DirectoryOf(full);
    if (HasWildCards(directory) || !DirectoryExists(directory)) {
        if (report) ShowErrorBox("Invalid directory");
        return true;
    }
    ListDirectory(directory, full.substr(directory.size()));
    if (!files_->Has(state::Selected)) nameLine_->SetText(ShownName(wildcard_));
    return true;
}

bool FileDialog::AcceptName() {
    const std::string shown = TrimBlanks(nameLine_->Text());
    if (shown.empty()) {
        ListDirectory(directory_, wildcard_);
        return false;
    }
    if (TakeWildcard(shown, true)) return false;
    // The line shows code page 437; the file system has the name's UTF-8 bytes.
    const std::string text = RealPath(shown, directory_);
    const std::string full = FullPathFrom(text, directory_);
    if (DirectoryExists(full)) {
        ListDirectory(WithFinalSlash(full), wildcard_);
        if (!files_->Has(state::Selected)) nameLine_->SetText(ShownName(wildcard_));
        return false;
    }
    // A relative name in an unknown directory goes back as typed; the caller then fails to
    // create or read it with its own message.
    const bool unknownPlace = !full.starts_with('/');
    if (full.ends_with('/') || (!unknownPlace && !DirectoryExists(DirectoryOf(full)))) {
        ShowErrorBox("Invalid directory");
        return false;
    }
    if (!FitsPathCapacity(full)) {
        ShowErrorBox("File name too long");
        return false;
    }
    // Shown again from the real name, which is remembered, so the line's value is exact.
    nameLine_->SetText(ShownName(full));
    return true;
}

bool FileDialog::IsValid(uint16_t command) {
    if (!Dialog::IsValid(command)) return false;
    if (!Has(state::Modal) || !IsChoosing(command)) return true;
    return AcceptName();
}

uint16_t FileDialog::RunLoop() {
    // The caller's data is in place now; a wildcard there that cannot be listed is left in
    // the line without a message, since the user has not typed it.
    TakeWildcard(TrimBlanks(nameLine_->Text()), false);
    return Dialog::RunLoop();
}

void FileDialog::OnEvent(Event& e) {
    Dialog::OnEvent(e);
    if (e.what == evt::Broadcast && e.command == cmd::ListItemSelected && e.info == files_) {
        Consume(e);
        PostEvent(Event::MakeCommand(defaultCommand_, this));
    }
}

}  // namespace atrel
