// The word-choice list: a small modal window of Tamil candidates drawn in Tamil cells, each
// with its number and its strict spelling. Invariant: the editor's text changes only when a
// candidate is chosen, and then by exactly one replacement that one undo takes back.

#include "app/word_choices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "app/message_box.h"
#include "app/tamil_reading.h"
#include "app/tamil_view.h"
#include "editor/editor_view.h"
#include "editor/file_editor.h"
#include "editor/editor_window.h"
#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {

// Offers Tamil candidates for the romanised word at the caret and writes the picked one back as
// romanised text. OfferWordChoices finds the editor, takes the word's span from WordAt, asks
// TamilReading for candidates and runs a modal window holding a ChoiceList. The list only records
// a row and ends the modal loop; ReplaceWithChoice then edits the text. The limit of nine keeps
// every row reachable by one digit key.
constexpr size_t kMostChoices = 9;

// The unsigned parameter matters: std::isalpha is undefined for negative values, which a plain
// char above 127 could give. Digits and punctuation other than these two end a word.
bool IsWordByte(uint8_t b) {
    return std::isalpha(b) || b == '^' || b == '_';
}

// The candidates, one a row: "1 " then the Tamil, then its strict spelling.
class ChoiceList : public View {
  public:
    ChoiceList(const Rect& bounds, std::vector<TamilCandidate> choices)
        : View(bounds), choices_(std::move(choices)) {
        options |= opt::Selectable;
        eventMask |= evt::KeyDown | evt::MouseDown;
    }
    int Chosen() const { return chosen_; }

    std::string_view PaletteMap() const override {
        static constexpr char map[] = {6, 7};
        return {map, sizeof map};
    }

    void Paint(Canvas& canvas) override {
        const uint8_t normal = Attribute(1), selected = Attribute(2);
        for (int r = 0; r < Size().y; ++r) {
            const bool here = r == current_;
            const uint8_t attr = here ? selected : normal;
            canvas.Fill(Rect(0, r, Size().x, r + 1), ' ', attr);
            if (r >= static_cast<int>(choices_.size())) continue;
            const TamilCandidate& c = choices_[static_cast<size_t>(r)];
            canvas.Put(1, r, static_cast<uint8_t>('1' + r), attr);
            int x = 3;
            // Cluster by cluster: a letter with the signs after it.
            const std::string& t = c.tamil;
            for (size_t i = 0; i < t.size();) {
                const size_t j = TamilClusterEnd(t, i);
                // Advances at least one column even if the cluster took none, so the next cluster
                // is never drawn over it.
                x += std::max(1, canvas.PutTamil(x, r, std::string_view(t).substr(i, j - i), attr));
                i = j;
            }
            const std::string strict = TamilReading::StrictSpelling(c.tamil);
            // Spellings line up at mid-width; Tamil that runs past it pushes its own spelling
            // right, with two columns between them.
            canvas.Text(std::max(x + 2, Size().x / 2), r, strict, attr);
        }
    }

    void OnEvent(Event& e) override {
        View::OnEvent(e);
        if (e.what == evt::KeyDown) {
            const uint16_t code = e.keyCode;
            const int count = static_cast<int>(choices_.size());
            const char ch = static_cast<char>(code & 0xFF);
            if (code == key::Up) {
                // Adding count first keeps the dividend from going negative: with 5 rows, Up from
                // row 0 gives (0 + 4) % 5 = 4, the last row. The modulo needs a non-empty list,
                // which OfferWordChoices ensures before building one.
                current_ = (current_ + count - 1) % count;
            } else if (code == key::Down) {
                current_ = (current_ + 1) % count;
            } else if (code == key::Enter) {
                Choose(current_);
            } else if (code == key::Esc) {
                Owner()->FinishModal(cmd::Cancel);
            } else if (ch >= '1' && ch < '1' + count) {
                Choose(ch - '1');
            } else {
                // Other keys are left unconsumed.
                return;
            }
            Invalidate();
            Consume(e);
        } else if (e.what == evt::MouseDown) {
            const int row = ToLocal(e.mouse.where).y;
            if (row >= 0 && row < static_cast<int>(choices_.size())) Choose(row);
            Consume(e);
        }
    }

  private:
    // The row is stored before the modal loop ends, because the caller reads it through Chosen()
    // once RunModal returns.
    void Choose(int row) {
        chosen_ = row;
        Owner()->FinishModal(cmd::Ok);
    }

    std::vector<TamilCandidate> choices_;
    int current_ = 0;
    // Stays -1 until a row is picked, so Esc leaves no choice behind.
    int chosen_ = -1;
};

EditorView* EditorForChoices(Desktop& desktop) {
    if (auto* window = dynamic_cast<EditorWindow*>(desktop.Current())) return window->EditorPane;
    if (dynamic_cast<TamilViewWindow*>(desktop.Current()) != nullptr)
        return const_cast<EditorView*>(EditorToFollow(desktop));
    return nullptr;
}

}  // namespace

// Grows both ways from the offset, so a caret just after a word still finds it: in "naan vandhen",
// offset 4 gives 0 to 4. With no word byte on either side, start equals end. An offset past the
// text is clamped to its end.
WordSpan WordAt(const EditorView& editor, uint16_t offset) {
    uint16_t start = std::min(offset, editor.TextLength), end = start;
    while (start > 0 && IsWordByte(editor.CharAt(static_cast<uint16_t>(start - 1)))) --start;
    while (end < editor.TextLength && IsWordByte(editor.CharAt(end))) ++end;
    return {start, end};
}

bool ReplaceWithChoice(EditorView& editor, WordSpan span, const std::string& tamil) {
    const std::string spelling = TamilReading::StrictSpelling(tamil);
    editor.SetSelection(span.start, span.end, false);
    const uint16_t before = editor.TextLength;
    editor.InsertPaste(spelling, false);
    // Success is judged by the text length, which a spelling as long as the old word leaves
    // unchanged; that case therefore counts as done.
    return editor.TextLength != before || spelling.size() == static_cast<size_t>(span.end - span.start);
}

void OfferWordChoices(Desktop& desktop) {
    EditorView* editor = EditorForChoices(desktop);
    if (editor == nullptr) return;
    const WordSpan span = WordAt(*editor, editor->CaretOffset);
    if (span.start == span.end) {
        ShellMessageBox("There is no romanised word at the cursor.", {}, mbInformation | mbOkButton);
        return;
    }
    const char* scheme = std::getenv("ATREL_SCHEME");
    const TamilReading reading(TamilSchemeFromName(scheme == nullptr ? "" : scheme));
    std::vector<TamilCandidate> choices =
        reading.Candidates(editor->TextBetween(span.start, span.end), kMostChoices);
    if (choices.empty()) return;
    // Beside the caret, below it where there is room, inside the desktop.
    const Application* app = Application::Current();
    const Point caret = app != nullptr ? app->TextCursorPosition() : Point{2, 2};
    const Point origin = desktop.ToLocal(caret);
    const int width = 40, height = static_cast<int>(choices.size()) + 2;
    Rect bounds(origin.x, origin.y + 1, origin.x + width, origin.y + 1 + height);
    // With 5 choices the height is 7. An origin at row 20 of a 24-row desktop gives rows 21 to 28,
    // so the box moves up 8 to 13 to 20, ending just above the caret's row.
    if (bounds.b.y > desktop.Size().y) bounds = bounds.Moved(0, -height - 1);
    bounds = MovedInside(bounds, desktop.Extent());
    auto* box = new Window(bounds, "Tamil words", 0);
    box->colours = WindowColours::Cyan;
    box->flags = wf::Move | wf::Close;
    box->helpContext = hcWordChoices;
    // The list takes over the candidates and goes with the box, so a copy is kept for the
    // replacement.
    const std::vector<TamilCandidate> kept = choices;
    auto* list = new ChoiceList(box->Interior(), std::move(choices));
    box->Add(list);
    const uint16_t result = desktop.RunModal(box);
    // Must be read before DestroyView, which takes the list down with its window.
    const int chosen = list->Chosen();
    DestroyView(box);
    if (result != cmd::Ok || chosen < 0 || chosen >= static_cast<int>(kept.size())) return;
    ReplaceWithChoice(*editor, span, kept[static_cast<size_t>(chosen)].tamil);
}

}  // namespace atrel
