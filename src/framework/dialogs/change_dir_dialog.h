#pragma once
// The standard change-directory dialog, titled "Change Directory". A directory line (255
// bytes, with a history list) and a tree (DirectoryTree) of the directory shown: at first
// the current one. Moving through the tree puts the focused directory into the line.
//
// Buttons: "O~K~" (default) makes the line's directory the current directory and ends the
// dialog; "~C~hdir" (cmd::ChangeDir) shows the line's directory in the tree without making
// it current, as does a double click on a directory in the tree; "~R~evert" (cmd::RevertDir)
// shows the current directory again; "Cancel"; "Help" (cmd::Help, when asked for) never
// ends it. A relative name is taken from the directory shown. A directory that does not
// exist or cannot be entered shows "Invalid directory" in the framework's error box and
// the dialog stays open. The caller sets the help context.
//
// Layout, 50 by 18: "Directory ~n~ame" at (2,2), the line at (3,3)-(35,4) and its history
// button at (35,3)-(38,4); "Directory ~t~ree" at (2,5), the tree at (3,6)-(35,16) with its
// scroll bar at (35,6)-(36,16); the buttons 10 columns wide at x 38, rows 3, 6, 9, 12, 15.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog.h"

namespace atrel {

class DirectoryTree;
class InputLine;

class ChangeDirDialog : public Dialog {
  public:
    static constexpr int Width = 50;
    static constexpr int Height = 18;

    ChangeDirDialog(bool helpButton, uint8_t historyList);

    // The directory the tree shows, ending with '/'.
    const std::string& ShownDirectory() const { return shown_; }
    InputLine* DirectoryLine() const { return line_; }
    DirectoryTree* Tree() const { return tree_; }

    // Shows `path` (relative to the directory shown) in the tree and the line; false, after
    // "Invalid directory", when it is not an existing directory.
    bool ShowDirectory(std::string_view path);

    void OnEvent(Event& e) override;
    // For OK: makes the line's directory current, or refuses with "Invalid directory".
    bool IsValid(uint16_t command) override;

  private:
    // The line's text as a full directory path ending with '/'.
    std::string LineDirectory() const;
    void FollowFocusedItem();

    std::string shown_;
    InputLine* line_ = nullptr;
    DirectoryTree* tree_ = nullptr;
};

}  // namespace atrel
