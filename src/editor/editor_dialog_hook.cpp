// The editor's dialog hook variable and its default answer.
// Invariant: asking the hook never fails; an empty hook answers as the default one does.

#include "editor/editor_dialog_hook.h"

#include "program/commands.h"

namespace atrel {

uint16_t DefaultDialogHook(EditorRequest, void*) {
    return cmButtonCancel;
}

DialogHookFunction EditorDialogHook = DefaultDialogHook;

uint16_t AskDialogHook(EditorRequest request, void* data) {
    if (!EditorDialogHook) return DefaultDialogHook(request, data);
    return EditorDialogHook(request, data);
}

}  // namespace atrel
