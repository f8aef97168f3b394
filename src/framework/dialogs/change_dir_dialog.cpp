// The change-directory dialog: the tree follows Chdir, Revert and double clicks without
// touching the process; only OK changes the current directory, and only to a directory that
// exists, so a refused OK leaves the process where it was.

#include "framework/dialogs/change_dir_dialog.h"

#include "framework/core/commands.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/directory_entries.h"
#include "framework/dialogs/directory_tree.h"
#include "framework/dialogs/file_names.h"
#include "framework/dialogs/error_box.h"
#include "framework/dialogs/history_button.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/label.h"
#include "framework/views/scroll_bar.h"
#include "platform/directories.h"
#include "platform/paths.h"

namespace atrel {

namespace {

// Three things are kept in step here: the path in shown_, the tree and the input line. Button
// commands and double clicks in the tree reach OnEvent and go through ShowDirectory, which after
// construction is alone in changing shown_; moving through the tree rewrites just the line, by way
// of FollowFocusedItem. OK takes another path: IsValid resolves the line against shown_ and then
// changes the process's directory.
constexpr int ButtonX = 38;
constexpr int ButtonWidth = 10;
constexpr const char* InvalidDirectory = "Invalid directory";

std::string CurrentDirectoryWithSlash() {
    const std::string current = CurrentDirectory();
    // An empty result becomes "/", so that relative names still have a base to be resolved
    // against.
    return current.empty() ? std::string("/") : WithFinalSlash(current);
}

}  // namespace

ChangeDirDialog::ChangeDirDialog(bool helpButton, uint8_t historyList)
    : Dialog(Rect(0, 0, Width, Height), "Change Directory"), shown_(CurrentDirectoryWithSlash()) {
    options |= opt::Centered;
    line_ = new InputLine(Rect(3, 3, 35, 4), PathCapacity);
    line_->SetHoldsFileNames(true);
    Add(line_);
    Add(new Label(Rect(2, 2, 20, 3), "Directory ~n~ame", line_));
    Add(new HistoryButton(Rect(35, 3, 38, 4), line_, historyList));

    auto* bar = new ScrollBar(Rect(35, 6, 36, 16));
    Add(bar);
    tree_ = new DirectoryTree(Rect(3, 6, 35, 16), bar);
    Add(tree_);
    Add(new Label(Rect(2, 5, 20, 6), "Directory ~t~ree", tree_));

    // Captured by reference, so each button lands three rows below the last: two rows of button,
    // one left blank.
    int row = 3;
    auto addButton = [&](const char* text, uint16_t command, bool isDefault) {
        Add(new Button(Rect(ButtonX, row, ButtonX + ButtonWidth, row + 2), text, command,
                       isDefault));
        row += 3;
    };
    addButton("O~K~", cmd::Ok, true);
    addButton("~C~hdir", cmd::ChangeDir, false);
    addButton("~R~evert", cmd::RevertDir, false);
    addButton("Cancel", cmd::Cancel, false);
    if (helpButton) addButton("Help", cmd::Help, false);

    FocusFirstControl();
    tree_->onFocusChanged = [this] { FollowFocusedItem(); };
    tree_->ShowDirectory(shown_);
    // Set directly, because FollowFocusedItem writes nothing while the tree is not selected.
    line_->SetText(ShownName(shown_));
}

std::string ChangeDirDialog::LineDirectory() const {
    // The line shows code page 437; the directory has the file system's bytes.
    return WithFinalSlash(FullPathFrom(RealPath(TrimBlanks(line_->Text()), shown_), shown_));
}

bool ChangeDirDialog::ShowDirectory(std::string_view path) {
    // Resolved against the old shown_ and held in a local, so a refusal leaves shown_, the tree
    // and the line as they were. With shown_ at "/home/", "docs" becomes "/home/docs/".
    const std::string directory = WithFinalSlash(FullPathFrom(TrimBlanks(path), shown_));
    if (!DirectoryExists(directory)) {
        ShowErrorBox(InvalidDirectory);
        return false;
    }
    shown_ = directory;
    tree_->ShowDirectory(shown_);
    line_->SetText(ShownName(shown_));
    return true;
}

void ChangeDirDialog::FollowFocusedItem() {
    // Only the user's moves in the tree change the line.
    if (!tree_->Has(state::Selected) || tree_->ItemCount() == 0) return;
    line_->SetText(ShownName(tree_->PathOf(tree_->FocusedItem())));
}

void ChangeDirDialog::OnEvent(Event& e) {
    Dialog::OnEvent(e);
    if (e.what == evt::Command) {
        if (e.command == cmd::ChangeDir) {
            Consume(e);
            ShowDirectory(RealPath(TrimBlanks(line_->Text()), shown_));
        } else if (e.command == cmd::RevertDir) {
            Consume(e);
            // No RealPath here, unlike the typed text above: this path comes from the file system,
            // not from the code page 437 line.
            ShowDirectory(CurrentDirectoryWithSlash());
        }
    } else if (e.what == evt::Broadcast && e.command == cmd::ListItemSelected && e.info == tree_) {
        Consume(e);
        ShowDirectory(tree_->PathOf(tree_->FocusedItem()));
    }
}

// For OK in a modal run this is more than a question: by the time it returns true the process's
// directory has changed.
bool ChangeDirDialog::IsValid(uint16_t command) {
    if (!Dialog::IsValid(command)) return false;
    if (command != cmd::Ok || !Has(state::Modal)) return true;
    const std::string directory = LineDirectory();
    // The change is tried only on an existing directory; one that exists but cannot be entered is
    // refused the same way.
    if (!DirectoryExists(directory) || !ChangeDirectory(directory).Ok()) {
        ShowErrorBox(InvalidDirectory);
        return false;
    }
    line_->SetText(ShownName(directory));
    return true;
}

}  // namespace atrel
