#pragma once
// The standard file dialog. It lists one directory (at first the current one) by a
// wildcard matched the DOS way, without regard to case: the matching files, then "../"
// (except at the root), then the subdirectories, in two columns. Below the list an
// information pane shows the directory and wildcard and the focused entry's size and date.
// The name line (255 bytes, with a history list) is the dialog's one data field.
//
// Layout, 56 by 19: the label given (e.g. "~N~ame") at (2,2), the name line at (3,3)-(38,4)
// and its history button at (38,3)-(41,4); "~F~iles" at (2,5) ("F~i~les" when the name's
// label already uses F); the list at (3,6)-(41,14) over its scroll bar (3,14)-(41,15); the
// buttons 11 columns wide at x 43 from row 3 (every third row, every second when there are
// more than four); the information pane at (1,16)-(55,18).
//
// Buttons, chosen by option bits, in this order: OpenButton "~O~pen" (cmd::FileOpen),
// OkButton "O~K~" (cmd::Ok), ReplaceButton "~R~eplace" (cmd::FileReplace), ClearButton
// "~C~lear" (cmd::FileClear), always "Cancel" (cmd::Cancel), then HelpButton "Help"
// (cmd::Help, which never ends the dialog). The first of Open, OK and Replace present is the
// default; with none of them an OK button is added. So 0x12 gives Open, Cancel and Help.
//
// Choosing (Open, OK, Replace; Enter presses the default; a double click on an entry does
// the same): the name line's text, blanks trimmed, is taken relative to the listed
// directory. A text with a wildcard lists its directory by that wildcard; a directory is
// listed by the current wildcard; either way the dialog stays open. Otherwise the full name
// (FullPath, at most 255 bytes) replaces the text and the dialog ends; the caller reads it
// from the data record. A directory that does not exist gives "Invalid directory", a full
// name over 255 bytes "File name too long", both in the framework's error box. Clear ends
// the dialog at once. Moving through the list puts the focused entry into the name line (a
// directory as "dir/" followed by the wildcard). The initial data may be a wildcard (with or
// without a directory): the dialog then lists by it when it starts.
//
// The help context is 0 unless the caller sets one.

#include <cstdint>
#include <string>

#include "framework/dialogs/dialog.h"

namespace atrel {

class FileInfoPane;
class FileList;
class InputLine;

class FileDialog : public Dialog {
  public:
    static constexpr uint16_t OkButton = 0x01;
    static constexpr uint16_t OpenButton = 0x02;
    static constexpr uint16_t ReplaceButton = 0x04;
    static constexpr uint16_t ClearButton = 0x08;
    static constexpr uint16_t HelpButton = 0x10;

    static constexpr int Width = 56;
    static constexpr int Height = 19;

    FileDialog(std::string wildcard, std::string title, std::string inputLabel, uint16_t optionBits,
               uint8_t historyList);

    // The directory listed, ending with '/'.
    const std::string& Directory() const { return directory_; }
    const std::string& Wildcard() const { return wildcard_; }
    InputLine* NameLine() const { return nameLine_; }
    FileList* Files() const { return files_; }
    FileInfoPane* InfoPane() const { return infoPane_; }
    // The command of the default button.
    uint16_t DefaultCommand() const { return defaultCommand_; }

    // Lists `directory` (an existing one, ending with '/') by `wildcard`.
    void ListDirectory(std::string directory, std::string wildcard);

    void OnEvent(Event& e) override;
    bool IsValid(uint16_t command) override;
    // Takes a wildcard in the name line as the listing's, then runs the dialog.
    uint16_t RunLoop() override;

  private:
    void AddButtons(uint16_t optionBits);
    // The name line's text as a wildcard to list by: true when it was one (and is now
    // listed, or refused, with "Invalid directory" when `report` is set).
    bool TakeWildcard(const std::string& text, bool report);
    // Checks the name line for an ending command: false keeps the dialog open.
    bool AcceptName();
    void FollowFocusedEntry();

    std::string directory_;
    std::string wildcard_;
    InputLine* nameLine_ = nullptr;
    FileList* files_ = nullptr;
    FileInfoPane* infoPane_ = nullptr;
    uint16_t defaultCommand_ = cmd::Ok;
};

}  // namespace atrel
