// The input line: caret, selection and horizontal scroll over a byte string of bounded
// length. Invariants: caret, selection ends and anchor lie within [0, size]; the selection
// is empty or selStart < selEnd; the caret cell is always inside the shown columns.

#include "framework/dialogs/input_line.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/core/screen_buffer.h"
#include "framework/dialogs/error_box.h"
#include "framework/dialogs/file_names.h"

namespace atrel {

namespace {
constexpr uint16_t ShiftBits = 0x0003;  // right and left Shift
}  // namespace

InputLine::InputLine(const Rect& bounds, size_t capacity, std::unique_ptr<Validator> validator)
    : View(bounds), capacity_(capacity), validator_(std::move(validator)) {
    options |= opt::Selectable | opt::FirstClick;
    eventMask |= evt::Paste;
    SetCursorVisible(true);
    ScrollToCaret();
}

// Cuts to the capacity but does not ask the validator; IsValid does that later. In a focused line
// the whole new text is selected, so the next character typed replaces it.
void InputLine::SetText(std::string text) {
    if (text.size() > capacity_) text.resize(capacity_);
    text_ = std::move(text);
    SelectAll(Focused());
}

ControlValue InputLine::Value() const {
    if (fileNames_) return RealPath(text_);
    return text_;
}

void InputLine::SetValue(const ControlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        SetText(fileNames_ ? ShownName(*text) : *text);
}

// With `on` the caret goes to the end, otherwise to the start. A 50-byte text in 33 visible
// columns therefore scrolls to first_ = 17 when selected, and back to 0 when not.
void InputLine::SelectAll(bool on) {
    anchor_ = 0;
    selStart_ = 0;
    selEnd_ = on ? text_.size() : 0;
    caret_ = selEnd_;
    first_ = 0;
    Changed();
}

void InputLine::SetCaret(size_t caret, size_t selStart, size_t selEnd) {
    const size_t n = text_.size();
    caret_ = std::min(caret, n);
    selStart_ = std::min(selStart, n);
    selEnd_ = std::min(selEnd, n);
    // An empty or reversed range becomes 0, 0, the one form used for no selection.
    if (selStart_ >= selEnd_) selStart_ = selEnd_ = 0;
    // The anchor is the end away from the caret, so a later Shift move goes on stretching the same
    // selection.
    anchor_ = caret_ == selEnd_ ? selStart_ : selEnd_;
    Changed();
}

int InputLine::VisibleWidth() const {
    // The two outer columns are kept for the scroll arrows.
    return std::max(1, Size().x - 2);
}

void InputLine::ScrollToCaret() {
    const size_t visible = static_cast<size_t>(VisibleWidth());
    const size_t n = text_.size();
    // Show as much text as fits: never leave blank cells at the right while text is hidden
    // at the left. The caret may stand just after the last visible cell (on the right-arrow
    // column), so a text exactly as wide as the field is shown whole.
    first_ = std::min(first_, n > visible ? n - visible : 0);
    if (caret_ < first_) first_ = caret_;
    // With 40 bytes, 33 visible columns and the caret at 40, first_ becomes 7.
    if (caret_ > first_ + visible) first_ = caret_ - visible;
}

// Every change to text, caret or selection ends here. Scrolling must come first: the cursor column
// is caret_ - first_, an unsigned difference that would wrap if first_ were still past the caret.
void InputLine::Changed() {
    ScrollToCaret();
    PlaceCursor(1 + static_cast<int>(caret_ - first_), 0);
    Invalidate();
}

// Column 1 shows byte first_, so with first_ = 7 a click in column 5 gives 11. Columns left of the
// text give first_, those past its end the text's size.
size_t InputLine::PositionAt(int localX) const {
    return std::min(text_.size(), first_ + static_cast<size_t>(std::max(0, localX - 1)));
}

void InputLine::MoveCaret(size_t to, bool extend) {
    to = std::min(to, text_.size());
    if (extend) {
        // The anchor is set only when a selection begins. From caret 5, two Shift+Left steps keep
        // the anchor at 5 and select 4 to 5, then 3 to 5; moving back to 5 leaves none.
        if (!HasSelection()) anchor_ = caret_;
        caret_ = to;
        selStart_ = std::min(anchor_, to);
        selEnd_ = std::max(anchor_, to);
        if (selStart_ == selEnd_) selStart_ = selEnd_ = 0;
    } else {
        caret_ = to;
        selStart_ = selEnd_ = 0;
    }
    Changed();
}

// Call it only with a selection: without one selStart_ is 0 and the caret would jump to the start.
// The caller must call Changed afterwards.
void InputLine::DeleteSelection() {
    text_.erase(selStart_, selEnd_ - selStart_);
    caret_ = selStart_;
    selStart_ = selEnd_ = 0;
}

void InputLine::TypeChar(uint8_t c) {
    // Asked before the selection is deleted, so a refused character leaves the line as it was.
    if (validator_ && !validator_->AcceptsChar(c)) return;
    const bool replacing = HasSelection();
    if (replacing) DeleteSelection();
    // A character that replaced a selection is inserted even in overwrite mode, or it would also
    // eat the byte after the selection. At the end of the text there is no byte to overwrite.
    if (insert_ || replacing || caret_ >= text_.size()) {
        if (text_.size() >= capacity_) {
            Changed();
            return;
        }
        text_.insert(caret_, 1, static_cast<char>(c));
    } else {
        text_[caret_] = static_cast<char>(c);
    }
    ++caret_;
    Changed();
}

// False means the key was not used; OnEvent then leaves the event unconsumed.
bool InputLine::HandleKey(uint16_t keyCode, uint16_t shiftState) {
    const bool extend = (shiftState & ShiftBits) != 0;
    switch (keyCode) {
        case key::Left:
            MoveCaret(caret_ > 0 ? caret_ - 1 : 0, extend);
            return true;
        case key::Right:
            MoveCaret(caret_ + 1, extend);
            return true;
        case key::Home:
            MoveCaret(0, extend);
            return true;
        case key::End:
            MoveCaret(text_.size(), extend);
            return true;
        case key::Backspace:
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret_ > 0) {
                text_.erase(--caret_, 1);
            }
            Changed();
            return true;
        case key::Del:
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret_ < text_.size()) {
                text_.erase(caret_, 1);
            }
            Changed();
            return true;
        case key::Ins:
            insert_ = !insert_;
            SetBlockCursor(!insert_);
            Invalidate();
            return true;
        // Answered here so that it cannot reach the character test below and be typed.
        case key::CtrlBackspace:
            return false;
        default:
            break;
    }
    // Unsigned, so that code page letters from 0x80 up count as printable rather than as negative
    // values.
    auto c = static_cast<uint8_t>(key::CharOf(keyCode));
    if (c < 0x20) return false;
    TypeChar(c);
    return true;
}

void InputLine::HandleMouse(Event& e) {
    // Must come before the caret is placed: gaining the focus selects the whole text through
    // SetStateFlag, which would undo the click's position.
    if (!Focused()) Select();
    Point p = ToLocal(e.mouse.where);
    const int width = Size().x;
    const size_t visible = static_cast<size_t>(VisibleWidth());
    if (e.mouse.doubleClick) {
        SelectAll(true);
        return;
    }
    if (p.x == 0 && first_ > 0) {
        do {
            if (first_ > 0) --first_;
            // The caret goes along to the first visible byte; left behind, it would make
            // ScrollToCaret pull the view back.
            MoveCaret(first_, false);
        } while (WaitMouse(e, evt::MouseAuto));
        return;
    }
    if (p.x == width - 1 && text_.size() > first_ + visible) {
        do {
            if (text_.size() > first_ + visible) ++first_;
            MoveCaret(first_ + visible - 1, false);
        } while (WaitMouse(e, evt::MouseAuto));
        return;
    }
    const size_t anchor = PositionAt(p.x);
    MoveCaret(anchor, false);
    while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
        p = ToLocal(e.mouse.where);
        if (p.x < 1 && first_ > 0) --first_;
        // The >= lets a drag reach the end of the text. With 40 bytes, 33 visible and first_ = 7,
        // first_ becomes 8 and the last text column gives position 40; ScrollToCaret then brings
        // first_ back to 7.
        if (p.x >= width - 1 && text_.size() >= first_ + visible) ++first_;
        size_t at = PositionAt(std::max(1, std::min(p.x, width - 2)));
        // With the selection cleared, MoveCaret takes its anchor from caret_, so each step selects
        // from the point first pressed.
        caret_ = anchor;
        selStart_ = selEnd_ = 0;
        MoveCaret(at, true);
    }
}

void InputLine::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what == evt::MouseDown) {
        HandleMouse(e);
        Consume(e);
    } else if (e.what == evt::KeyDown && Focused()) {
        if (HandleKey(e.keyCode, e.shiftState)) Consume(e);
    } else if (e.what == evt::Paste && Focused()) {
        const TextInput& input = e.Text();
        Consume(e);  // which makes the event's payload the taker: the text was read first
        // A file name holds code page 437 letters only: one it cannot hold would become
        // another name, so it is refused whole, with a word of why.
        if (fileNames_) {
            const std::string& typed = input.utf8;
            const std::string letter =
                LetterOutsideCodePage(std::string_view(typed).substr(0, typed.find_first_of("\r\n")));
            if (!letter.empty()) {
                // Typing goes on where it was once the box is gone, not over a selection.
                const size_t caret = caret_, start = selStart_, end = selEnd_;
                ShowErrorBox("File names typed here take the letters of code page 437 only, and " +
                             letter + " is not one of them. Pick such a file from the list.");
                // A focus change while the box is up goes through SelectAll, which overwrites all
                // three values.
                SetCaret(caret, start, end);
                return;
            }
        }
        InsertPaste(input.bytes);
    }
}

// A one-row field takes the paste's first line, inserted whatever Ins says; each character
// still passes the validator.
void InputLine::InsertPaste(std::string_view text) {
    const bool wasInsert = insert_;
    insert_ = true;
    for (char c : text.substr(0, text.find('\r'))) {
        // Control bytes are skipped. The first character accepted replaces any selection, and once
        // the line is full the rest is dropped.
        if (static_cast<uint8_t>(c) >= 32) TypeChar(static_cast<uint8_t>(c));
    }
    insert_ = wasInsert;
}

void InputLine::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(1);
    const uint8_t selected = Attribute(2);
    const uint8_t arrows = Attribute(3);
    const int width = Size().x;
    const size_t visible = static_cast<size_t>(VisibleWidth());
    canvas.Fill(Extent(), ' ', normal);
    // The selection is kept but not drawn while another view has the focus.
    const bool showSelection = Focused() && HasSelection();
    for (size_t k = 0; k < visible && first_ + k < text_.size(); ++k) {
        size_t i = first_ + k;
        bool inSelection = showSelection && i >= selStart_ && i < selEnd_;
        canvas.Put(1 + static_cast<int>(k), 0, static_cast<uint8_t>(text_[i]),
                   inSelection ? selected : normal);
    }
    if (first_ > 0) canvas.Put(0, 0, LeftArrow, arrows);
    if (text_.size() > first_ + visible) canvas.Put(width - 1, 0, RightArrow, arrows);
}

void InputLine::SetStateFlag(uint16_t flag, bool on) {
    const bool was = Focused();
    View::SetStateFlag(flag, on);
    // Acts only on a real change of focus; setting the flag again would otherwise throw away the
    // caret and selection.
    if ((flag & state::Focused) != 0 && Focused() != was) SelectAll(Focused());
}

bool InputLine::IsValid(uint16_t command) {
    // Cancel must pass whatever the text, or a bad entry would hold the user in the dialog.
    if (command == cmd::Valid || command == cmd::Cancel) return true;
    if (!validator_ || validator_->AcceptsText(text_)) return true;
    // Focuses the line before the report, so the user comes back to the text that was refused.
    if (Owner() != nullptr) Select();
    validator_->ReportError();
    return false;
}

std::string_view InputLine::PaletteMap() const {
    using namespace palette;
    // The order is the numbering Paint uses: Attribute(1) is normal text, 2 selected text, 3 the
    // arrows.
    static constexpr char map[] = {dlg::InputNormal, dlg::InputSelected, dlg::InputArrows};
    return {map, sizeof map};
}

}  // namespace atrel
