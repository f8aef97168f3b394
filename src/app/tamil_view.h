#pragma once
// The Tamil view: a window that shows, row for row, the Tamil of the lines the focused editor
// shows (from its top line, or lower where the view is shorter and the caret's line would
// not be in it), in ATREL_SCHEME's scheme, with the words whose strict reading the word list
// lacks in the window's selected-text colour. A row starts at the first word the editor shows
// of its line, so the view follows an editor scrolled sideways; the caret's row starts early
// or late enough for the caret's word to be in sight. It follows the topmost visible editor
// window of the desktop (the focused one, or the one just behind the view when the view has
// the focus) at every idle pass, so typing, scrolling and switching windows show at once.
//
// Tamil goes into Tamil cells, one column per code point and each word at its own column
// (the renderer's rule), so a terminal that draws the signs narrower leaves blanks inside the
// window and nothing outside it moves. Without a UTF-8 locale the view says so in one line.

#include <string>
#include <vector>

#include "app/tamil_reading.h"
#include "framework/views/window.h"

namespace atrel {

class Desktop;
class EditorView;

// Stored type numbers of the two classes (see framework/streams/stream_types.h).
inline constexpr uint16_t TamilViewWindowStreamType = 10050;
inline constexpr uint16_t TamilViewStreamType = 10051;

class TamilView : public View {
  public:
    explicit TamilView(const Rect& bounds);
    explicit TamilView(StreamLoad) : TamilView(Rect()) {}

    // Reads the editor's shown lines again (nullptr: no editor to follow) and repaints when
    // anything the view shows changed. True when it changed.
    bool Follow(const EditorView* editor);
    const EditorView* Followed() const { return followed_; }
    // The number of the followed editor's window as last read (0: none or unnumbered); the
    // title uses it, never the editor itself, which may be gone by the next paint.
    int FollowedNumber() const { return followedNumber_; }
    // The reading's name for the title: "", "ISO", "informal", or "strict" where the informal
    // scheme was asked for and its model is missing.
    std::string SchemeLabel() const;

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;
    void SetBounds(const Rect& bounds) override;

  private:
    // One piece of a row: a Tamil cluster, or one code page 437 byte.
    struct Piece {
        std::string text;
        bool tamil = false;
        bool marked = false;  // part of a word the word list lacks
        int columns = 1;
    };
    // A word of a row (a run without blanks or tabs): where the editor shows its romanised
    // letters (columns, the end excluded), its first piece and its Tamil's columns from the
    // row's start.
    struct Word {
        int romanStart, romanEnd;
        size_t piece;
        int tamilStart, tamilEnd;
    };
    struct Row {
        std::vector<Piece> pieces;
        std::vector<Word> words;
        size_t start = 0;  // the first piece drawn
    };
    void Read(size_t row, const std::string& line);
    static void FindWords(const std::string& line, Row& row);
    // The piece row r starts at, so that it shows the Tamil of the words the editor shows
    // (scrolled to column `scrolled`) and, on the caret's row, the caret's word.
    size_t StartOf(const Row& row, int scrolled, int caretColumn) const;

    TamilReading reading_;
    const EditorView* followed_ = nullptr;
    int followedNumber_ = 0;
    std::vector<std::string> lines_;
    std::vector<Row> rows_;
    bool utf8_;
};

class TamilViewWindow : public Window {
  public:
    explicit TamilViewWindow(const Rect& bounds);
    explicit TamilViewWindow(StreamLoad);

    TamilView* Pane() const { return view_; }
    std::string Title(int maxWidth) override;
    // Gives the editor windows that made room for the view their bounds back (those still
    // where the view put them: one the user has moved or sized since keeps its place), then
    // closes as any window does.
    void Close() override;

    // An editor window made room for the view: its number, its bounds before and after.
    struct MadeRoom {
        int number;
        Rect before;
        Rect after;
    };
    std::vector<MadeRoom> madeRoom;

    // The window's part, then the view as a subview reference.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  private:
    TamilView* view_;
};

// The Tamil view window on the desktop, or nullptr.
TamilViewWindow* FindTamilViewWindow(const Desktop& desktop);
// The editor the view follows: the topmost visible editor window's.
const EditorView* EditorToFollow(const Desktop& desktop);
// Opens the view (in the lower part of the desktop, the focus staying where it was) or,
// when it is open, closes it.
void ToggleTamilView(Desktop& desktop);
// `area` without the rows of the Tamil view when it is open across the desktop's bottom and
// leaves room above it; `area` itself otherwise.
Rect AreaAboveTamilView(const Desktop& desktop, Rect area);
// The idle step: the open view follows its editor, kept in front of the editor windows.
void FollowWithTamilView(Desktop& desktop);
bool RegisterTamilViewStreamTypes();

}  // namespace atrel
