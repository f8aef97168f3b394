#pragma once
// Editing tests read as text with the caret and the selection marked: "ab|c" has the caret
// before c; "a[bc|]d" selects bc with the caret at its end, "a[|bc]d" with the caret at its
// start. Control bytes are written as C escapes ("\r\n", "\t"). These helpers load such a
// text into an editor and describe an editor back in the same notation.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_dialog_hook.h"
#include "editor/editor_view.h"
#include "platform/shift_state.h"

namespace atrel::testing {

struct MarkedText {
    std::string text;
    uint16_t selectionStart = 0;
    uint16_t selectionEnd = 0;
    bool caretAtStart = true;
};

inline MarkedText ParseMarked(const std::string& marked) {
    MarkedText m;
    int caret = -1, open = -1, close = -1;
    for (char c : marked) {
        auto here = static_cast<int>(m.text.size());
        if (c == '|')
            caret = here;
        else if (c == '[')
            open = here;
        else if (c == ']')
            close = here;
        else
            m.text.push_back(c);
    }
    if (caret < 0) caret = open >= 0 && close < 0 ? open : (open >= 0 ? close : 0);
    if (open < 0) open = close = caret;
    m.selectionStart = static_cast<uint16_t>(open);
    m.selectionEnd = static_cast<uint16_t>(close);
    m.caretAtStart = caret == open;
    return m;
}

// Puts bytes into the editor as a loaded file: at the end of the buffer, then adopted.
inline void LoadText(EditorView& editor, const std::string& text) {
    auto n = static_cast<uint16_t>(text.size());
    ASSERT_TRUE(editor.SetCapacity(n));
    if (n != 0) std::memcpy(editor.TextBuffer() + editor.Capacity - n, text.data(), n);
    editor.SetTextLength(n);
}

inline void LoadMarked(EditorView& editor, const std::string& marked) {
    MarkedText m = ParseMarked(marked);
    LoadText(editor, m.text);
    editor.SetSelection(m.selectionStart, m.selectionEnd, m.caretAtStart);
}

inline std::string Describe(const EditorView& editor) {
    std::string text = editor.Text();
    uint16_t s = editor.SelectionStart, e = editor.SelectionEnd, c = editor.CaretOffset;
    std::string out;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (s != e && i == s) out += '[';
        if (i == c) out += '|';
        if (s != e && i == e) out += ']';
        if (i < text.size()) out += text[i];
    }
    // A caret outside its selection (it does not happen, but must show if it does).
    if (s != e && c != s && c != e) out += " (caret " + std::to_string(c) + ")";
    return out;
}

// An editor with a growing buffer, not inserted anywhere, of the given size.
inline std::unique_ptr<EditorView> MakeEditor(int width = 20, int height = 5) {
    return std::make_unique<EditorView>(Rect(0, 0, width, height), nullptr, nullptr, nullptr, 0,
                                        BufferKind::Growing);
}

inline void Press(EditorView& editor, uint16_t keyCode) {
    Event e = Event::MakeKey(keyCode);
    editor.OnEvent(e);
}

inline void Command(EditorView& editor, uint16_t command) {
    Event e = Event::MakeCommand(command);
    editor.OnEvent(e);
}

// A dialog hook for one test: records the requests and answers from a list (then Cancel).
class HookRecorder {
  public:
    HookRecorder() {
        EditorDialogHook = [this](EditorRequest request, void* data) {
            requests.push_back(request);
            if (onRequest) onRequest(request, data);
            if (next < answers.size()) return answers[next++];
            return static_cast<uint16_t>(11);
        };
    }
    ~HookRecorder() { EditorDialogHook = DefaultDialogHook; }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;

    std::vector<EditorRequest> requests;
    std::vector<uint16_t> answers;
    size_t next = 0;
    std::function<void(EditorRequest, void*)> onRequest;
};

// Holds the Shift keys for the life of the object.
class ShiftHeld {
  public:
    ShiftHeld() { shift::SetLiveModifiers(shift::LeftShift); }
    ~ShiftHeld() { shift::SetLiveModifiers(0); }
};

}  // namespace atrel::testing
