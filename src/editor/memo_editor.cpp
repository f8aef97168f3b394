// The memo editor's data block and its two differences from the plain editor: Tab belongs
// to the dialog, and the colours are the dialog's. Invariant: Value() is always exactly
// DataSize() bytes, whatever the text.

#include "editor/memo_editor.h"

#include <algorithm>
#include <cstring>

#include "framework/core/keys.h"

namespace atrel {

MemoEditor::MemoEditor(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
                       PositionDisplay* indicator, uint16_t capacity)
    : EditorView(bounds, horizontalBar, verticalBar, indicator, capacity, BufferKind::Fixed) {}

std::string MemoEditor::EncodeData(std::string_view text, uint16_t capacity) {
    size_t length = std::min<size_t>(text.size(), capacity);
    std::string data(static_cast<size_t>(capacity) + 2, '\0');
    data[0] = static_cast<char>(length & 0xFF);
    data[1] = static_cast<char>(length >> 8);
    std::memcpy(data.data() + 2, text.data(), length);
    return data;
}

ControlValue MemoEditor::Value() const {
    return EncodeData(Text(), Capacity);
}

void MemoEditor::SetValue(const ControlValue& value) {
    const auto* data = std::get_if<std::string>(&value);
    if (data == nullptr || data->size() < 2 || TextBuffer() == nullptr) return;
    size_t length = static_cast<uint8_t>((*data)[0]) | static_cast<uint8_t>((*data)[1]) << 8;
    length = std::min({length, static_cast<size_t>(Capacity), data->size() - 2});
    auto n = static_cast<uint16_t>(length);
    std::memcpy(TextBuffer() + Capacity - n, data->data() + 2, n);
    SetTextLength(n);
}

void MemoEditor::OnEvent(Event& e) {
    if (e.what == evt::KeyDown && e.keyCode == key::Tab) return;
    EditorView::OnEvent(e);
}

std::string_view MemoEditor::PaletteMap() const {
    return "\x1A\x1B";
}

}  // namespace atrel
