// ShellDialogHook: one answer per editor request, as a table of messages plus the dialogs.
// Invariant: every request gets an answer; a request without its data (a null pointer)
// shows its box with an empty name rather than failing.

#include "app/shell_dialog_hook.h"

#include <string>

#include "app/find_dialog.h"
#include "app/message_box.h"
#include "app/replace_dialog.h"
#include "editor/editor_search.h"
#include "editor/file_editor.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/file_names.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "platform/directories.h"
#include "platform/file_mask.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel {

namespace {

constexpr uint16_t ErrorBox = mbError | mbOkButton;
constexpr uint16_t QuestionBox = mbInformation | mbYesButton | mbNoButton | mbCancelButton;
// Before a file is replaced: Yes replaces it, No (or Esc) leaves it alone.
constexpr uint16_t OverwriteBox = mbConfirm | mbYesButton | mbNoButton;

constexpr uint8_t SaveAsHistory = 101;

struct Message {
    EditorRequest request;
    const char* text;
    uint16_t options;
};

// The requests answered with a message box; %s is the file name the request carries.
constexpr Message kMessages[] = {
    {reqNoMemory, "Not enough memory for this operation.", ErrorBox},
    {reqReadError, "Error reading file %s.", ErrorBox},
    {reqWriteError, "Error writing file %s.", ErrorBox},
    {reqCreateError, "Error creating file %s.", ErrorBox},
    {reqSaveChanged, "%s has been modified. Save?", QuestionBox},
    {reqSaveUntitled, "Save untitled file?", QuestionBox},
    {reqNotFound, "Search string not found.", ErrorBox},
    {reqChangedOnDisk, "%s has changed on disk. Overwrite?", OverwriteBox},
    {reqOverwriteExisting, "%s already exists. Overwrite?", OverwriteBox},
};

MessageArguments NameArgument(const void* data) {
    const auto* name = static_cast<const std::string*>(data);
    // The file system's bytes, shown in code page 437.
    return {name != nullptr ? ShownName(*name) : std::string()};
}

uint16_t AskSaveAsName(std::string* name) {
    if (name == nullptr) return cmButtonCancel;
    // The dialog lists by the mask it is given as its data.
    std::string wildcard = HasWildCards(*name) ? SplitPath(*name).base + SplitPath(*name).extension
                                               : std::string("*.txt");
    auto* dialog =
        new FileDialog(wildcard, "Save file as", "~N~ame", FileDialog::OkButton, SaveAsHistory);
    DataRecord record = {*name};
    // A full file name (the one chosen before the user declined to replace it) comes back
    // to be changed: its directory is listed by the editor's mask, and the line holds the
    // name as it stands there.
    const std::string directory = DirectoryOf(*name);
    if (!HasWildCards(*name) && name->starts_with('/') && FileExists(directory + "nul")) {
        dialog->ListDirectory(directory, SaveAsMask(ShellOptionsRecord().DefaultExtension));
        record = {name->substr(directory.size())};
    }
    uint16_t result = RunDialog(dialog, &record);
    if (result != cmButtonCancel && !record.empty()) {
        if (const auto* chosen = std::get_if<std::string>(&record[0])) *name = *chosen;
    }
    return result;
}

uint16_t AskConfirmReplace(const Point* caret) {
    Desktop* desktop = Application::Current()->DesktopView();
    Point where = caret != nullptr ? *caret : Point{0, 0};
    Rect bounds = ReplaceQuestionRect(where, desktop->Size(), desktop->ToGlobal({0, 0}).y);
    return MessageBoxInRect(bounds, "Replace this occurence?", {}, QuestionBox);
}

}  // namespace

Rect ReplaceQuestionRect(Point caret, Point desktopSize, int desktopTop) {
    Rect bounds(0, 1, 40, 8);
    bounds = bounds.Moved((desktopSize.x - 40) / 2, 0);
    // The screen row of desktop row 9, the second row under the box.
    int guard = desktopTop + bounds.b.y + 1;
    if (caret.y <= guard) bounds = bounds.Moved(0, desktopSize.y - bounds.b.y - 2);
    return bounds;
}

uint16_t ShellDialogHook(EditorRequest request, void* data) {
    for (const Message& m : kMessages) {
        if (m.request != request) continue;
        bool named = request == reqReadError || request == reqWriteError ||
                     request == reqCreateError || request == reqSaveChanged ||
                     request == reqChangedOnDisk || request == reqOverwriteExisting;
        return ShellMessageBox(m.text, named ? NameArgument(data) : MessageArguments{}, m.options);
    }
    switch (request) {
        case reqSaveAsName:
            return AskSaveAsName(static_cast<std::string*>(data));
        case reqFindDialog:
            if (data == nullptr) return cmButtonCancel;
            return RunFindDialog(*static_cast<FindRequest*>(data));
        case reqReplaceDialog:
            if (data == nullptr) return cmButtonCancel;
            return RunReplaceDialog(*static_cast<ReplaceRequest*>(data));
        case reqConfirmReplace:
            return AskConfirmReplace(static_cast<const Point*>(data));
        default:
            return cmButtonCancel;
    }
}

}  // namespace atrel
