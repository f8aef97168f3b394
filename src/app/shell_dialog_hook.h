#pragma once
// The application's answers to the editor's requests: error boxes, the save questions, the
// Save file as dialog, the Find and Replace dialogs, the not-found report and the question
// before each replacement, placed so that it does not hide the text it asks about.

#include <cstdint>

#include "editor/editor_dialog_hook.h"
#include "framework/core/geometry.h"

namespace atrel {

// The value of EditorDialogHook while the program runs. `data` is what the request carries
// (editor_dialog_hook.h); the answer is the command that closed the box or dialog.
uint16_t ShellDialogHook(EditorRequest request, void* data);

// Where the replace question stands, in the coordinates of a desktop of `desktopSize` whose
// row 0 is screen row `desktopTop`, for a caret at screen position `caret`: 40 by 7 from
// desktop row 1, centred; moved down to rows height-9 .. height-3 unless the caret is below
// desktop row 9.
Rect ReplaceQuestionRect(Point caret, Point desktopSize, int desktopTop);

}  // namespace atrel
