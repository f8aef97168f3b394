#pragma once
// How the editor speaks to the user: every message and question goes through the routine in
// EditorDialogHook, which the application replaces at start-up. The editor never builds a
// dialog itself.
//
// The data each request carries (void* data):
//   reqNoMemory, reqNotFound, reqSaveUntitled   none (nullptr)
//   reqReadError, reqWriteError, reqCreateError, reqSaveChanged, reqChangedOnDisk,
//   reqOverwriteExisting                        const std::string*: the file name
//   reqSaveAsName                               std::string*: FilePath, read and written
//   reqFindDialog                               FindRequest*, read and written
//   reqReplaceDialog                            ReplaceRequest*, read and written
//   reqConfirmReplace                           const Point*: the caret's screen position
// The answer is a command: cmButtonOk, cmButtonCancel, cmButtonYes or cmButtonNo.

#include <cstdint>
#include <functional>

namespace atrel {

enum EditorRequest : uint16_t {
    reqNoMemory = 0,
    reqReadError = 1,
    reqWriteError = 2,
    reqCreateError = 3,
    reqSaveChanged = 4,
    reqSaveUntitled = 5,
    reqSaveAsName = 6,
    reqFindDialog = 7,
    reqNotFound = 8,
    reqReplaceDialog = 9,
    reqConfirmReplace = 10,
    reqChangedOnDisk = 11,
    reqOverwriteExisting = 12,
};

using DialogHookFunction = std::function<uint16_t(EditorRequest request, void* data)>;

// Shows nothing and answers cmButtonCancel to every request.
uint16_t DefaultDialogHook(EditorRequest request, void* data);

// The routine the editor asks; DefaultDialogHook until the application installs its own.
extern DialogHookFunction EditorDialogHook;

// Asks EditorDialogHook, or answers like DefaultDialogHook when it has been emptied.
uint16_t AskDialogHook(EditorRequest request, void* data = nullptr);

}  // namespace atrel
