#pragma once
// EditorView: the text-editing view of every editor window, the clipboard's included.
//
// The text of one file lives in a single gap buffer of at most 65,520 bytes. Text offsets run
// from 0 to TextLength; the text byte at offset p lies at buffer place p when p < CaretOffset
// and at p + GapLength otherwise, so the gap always sits at the caret. The last UndoDeleted
// bytes of the gap, directly before the text after the caret, hold deleted text kept for the
// one-level undo; UndoInserted counts the bytes typed before the caret since that record
// began.
//
// Lines end at CR (13); an LF directly after a CR belongs to that line break and caret
// movement takes CR LF as one character. A lone LF and every other byte are ordinary
// characters shown as their code page 437 glyphs. A tab advances to the next multiple of 8
// columns. The view scrolls sideways over at least 256 columns, and over the whole of the
// caret's line when that is wider, so the caret can be followed to the end of any line.
//
// Invariants kept by every operation:
//   0 <= SelectionStart <= SelectionEnd <= TextLength, CaretOffset is one of the two ends;
//   GapLength == Capacity - TextLength, UndoDeleted <= GapLength;
//   CaretPosition.y is the number of CR bytes before the caret and CaretPosition.x the
//   caret's display column; TextExtent == (256, CR count + 1);
//   AnchorOffset is the start of line AnchorLine.
//
// The fields keep the names the editor's documentation gives them and are public so that
// the file editor, the window and the tests can read them; only the operations below and
// the editor classes derived from this one change them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/geometry.h"
#include "framework/core/screen_buffer.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/view.h"

namespace atrel {

class ScrollBar;
class PositionDisplay;
class EditorView;

// The largest buffer: text and undo bytes together never exceed it.
inline constexpr uint16_t MaxBufferSize = 0xFFF0;
// A growing buffer's size is a multiple of this (or MaxBufferSize).
inline constexpr uint16_t BufferGrain = 4096;
// The columns the view always scrolls over (TextExtent.x); a wider caret line widens them.
inline constexpr int MaxLineWidth = 256;

// PendingRedraw bits.
inline constexpr uint8_t redrawCaret = 1;
inline constexpr uint8_t redrawLine = 2;
inline constexpr uint8_t redrawAll = 4;

// MoveCaret modes.
inline constexpr uint8_t extendSelection = 1;
inline constexpr uint8_t wholeLines = 2;

// The editor serving as clipboard, or nullptr. Set by the application.
extern EditorView* ClipboardLink;

// The bytes an insertion copies. Another editor's buffer is reached through that editor at
// the moment of copying, because enlarging one movable block may move every other one.
class TextSource {
  public:
    explicit TextSource(const uint8_t* bytes) : bytes_(bytes) {}
    explicit TextSource(const EditorView& editor) : editor_(&editor) {}
    const uint8_t* Address() const;

  private:
    const uint8_t* bytes_ = nullptr;
    const EditorView* editor_ = nullptr;
};

// Where the buffer comes from. A fixed buffer is taken once, of the capacity given, from the
// general budget (refused when it would eat into the safety reserve). A growing buffer is a
// movable block of buffer memory: it starts at 4,096 bytes and is resized by SetCapacity
// (a file editor is made with BufferKind::Growing and capacity 0). The kind is fixed at
// construction because the constructor and destructor allocate and release the buffer,
// where a derived class's overrides cannot be reached.
enum class BufferKind { Fixed, Growing };

struct ColourPair {
    uint8_t normal;
    uint8_t selected;
};

class EditorView : public View {
  public:
    // capacity: the fixed buffer's size, or the starting Capacity of a growing one (at most
    // 4,096: the block it starts with).
    EditorView(const Rect& bounds, ScrollBar* horizontalBar, ScrollBar* verticalBar,
               PositionDisplay* indicator, uint16_t capacity, BufferKind kind = BufferKind::Fixed);
    // An empty editor without a buffer, for an object stream to fill (editor_stream.cpp).
    EditorView(StreamLoad, BufferKind kind);
    ~EditorView() override;

    // --- fields ---
    ScrollBar* HorizontalBar = nullptr;
    ScrollBar* VerticalBar = nullptr;
    PositionDisplay* IndicatorView = nullptr;
    uint16_t Capacity = 0;
    uint16_t TextLength = 0;
    uint16_t GapLength = 0;
    uint16_t SelectionStart = 0;
    uint16_t SelectionEnd = 0;
    uint16_t CaretOffset = 0;
    Point CaretPosition;                // x column, y line
    Point ScrollOffset;                 // x column, y line of the top-left cell
    Point TextExtent{MaxLineWidth, 1};  // x always 256, y the line count
    int AnchorLine = 0;
    uint16_t AnchorOffset = 0;
    uint16_t UndoDeleted = 0;
    uint16_t UndoInserted = 0;
    bool BufferValid = false;
    bool UndoEnabled = true;
    bool IsModified = false;
    bool BlockMarking = false;
    bool OverwriteMode = false;
    bool AutoIndentMode = false;
    uint8_t LockDepth = 0;
    uint8_t PendingRedraw = 0;
    uint16_t PrefixTable = 0;

    // The buffer's current address (nullptr when there is none). It may change whenever any
    // movable block is resized: never keep it across an allocation.
    uint8_t* TextBuffer();
    const uint8_t* TextBuffer() const;
    BufferKind Kind() const { return kind_; }

    // --- the editor's own virtual operations ---
    // Turns a key-down into a command, swallows a prefix key, or leaves it (editor_keys.cpp).
    virtual void TranslateKey(Event& e);
    virtual void ReleaseBuffer();
    // True when a buffer was obtained.
    virtual bool AllocateBuffer();
    // The other editor's selection replaces this one's selection.
    virtual bool InsertFromEditor(EditorView& other);
    // Makes room for n bytes of text and undo; false (nothing changed) when it cannot.
    virtual bool SetCapacity(uint32_t n);
    virtual void UpdateEditCommands();

    // The size a growing buffer takes for n bytes: 4,096 for 0, 65,520 above 61,440,
    // otherwise n rounded up to a multiple of 4,096.
    static uint16_t RoundedCapacity(uint32_t n);

    // --- primitives on text offsets (editor_buffer.cpp) ---
    uint16_t BufferPlace(uint16_t p) const { return p < CaretOffset ? p : p + GapLength; }
    uint8_t CharAt(uint16_t p) const;  // 0 at or past TextLength
    uint16_t NextCharOffset(uint16_t p) const;
    uint16_t PrevCharOffset(uint16_t p) const;
    // p, or the CR before it when p falls between the CR and LF of one line break.
    uint16_t CharBoundaryAtOrBefore(uint16_t p) const;
    uint16_t LineStartOf(uint16_t p) const;
    uint16_t LineEndOf(uint16_t p) const;
    uint16_t NextLineOffset(uint16_t p) const;
    uint16_t PrevLineOffset(uint16_t p) const;
    uint16_t NextWordOffset(uint16_t p) const;
    uint16_t PrevWordOffset(uint16_t p) const;
    int ColumnOf(uint16_t a, uint16_t b) const;
    // The column where the line through p ends, counting on from `column` at p.
    int LineEndColumn(uint16_t p, int column) const;
    // The columns the view scrolls over: TextExtent.x (256), or the caret's line and the
    // cell after its end when that is wider.
    int HorizontalExtent() const;
    uint16_t OffsetOfColumn(uint16_t p, int column) const;
    uint16_t MoveByLines(uint16_t p, int n) const;
    static uint16_t CountLineBreaks(const uint8_t* bytes, size_t count);
    // CR bytes in the text from offset a to b.
    uint16_t LineBreaksBetween(uint16_t a, uint16_t b) const;
    // The text without the gap, and a part of it.
    std::string Text() const;
    std::string TextBetween(uint16_t a, uint16_t b) const;

    // Adopts n bytes of text placed at the end of the buffer; everything else starts afresh.
    void SetTextLength(uint16_t n);

    // --- scrolling and updates (editor_drawing.cpp) ---
    void ScrollToCell(int column, int line);
    void TrackCaret(bool centre);
    bool CaretLineVisible() const;
    void LockUpdates();
    void UnlockUpdates();
    void RequestRedraw(uint8_t set);
    void ApplyUpdates();

    // --- drawing (editor_drawing.cpp) ---
    void DrawRows(Canvas& canvas, int row, int count, uint16_t lineOffset);
    // Formats columns firstColumn to firstColumn + count - 1 of the line at lineOffset into
    // cells[0 .. count-1].
    void FormatRow(Cell* cells, uint16_t lineOffset, int firstColumn, int count,
                   ColourPair colours) const;

    // --- editing (editor_editing.cpp) ---
    bool ReplaceSelection(const TextSource& source, uint16_t offset, uint16_t length,
                          bool allowUndo, bool selectInserted);
    bool InsertAtCaret(const uint8_t* bytes, uint16_t length, bool selectInserted);
    bool InsertAtCaret(std::string_view bytes, bool selectInserted);
    bool DeleteSelection();
    void DeleteSpan(uint16_t start, uint16_t end, bool selectionFirst);
    void BreakLine();
    // A typed character (tab or 32-255), in insert or overwrite mode.
    void TypeCharacter(uint8_t ch, bool centre);
    // A bracketed paste (code page 437, CR LF line breaks): inserted in place of the
    // selection exactly as it came, whatever auto-indent and overwrite say, as an undo step
    // of its own. A paste too large for the buffer is refused whole with one message.
    void InsertPaste(std::string_view text, bool centre);
    // Text typed that has no key code (editor_typed_text.cpp). Tamil from an input method or
    // a Tamil keyboard comes one letter or sign at a time: the Tamil typed in a row is
    // spelled again as a whole, strictly, in place of its spelling so far, so that a sign
    // after its letter gives the syllable (க then ா is kaa). It is typed as its letters would
    // be: over the text in overwrite mode, in the undo record of the typing at the caret.
    void TypeText(const TextInput& text, bool centre);
    // A paste's bytes, with a separator where Tamil at its start or end was spelled next to
    // a key of the text around the selection, which would join it.
    std::string KeptApart(const TextInput& text) const;
    // Puts bytes back directly after the caret, which stays: out of the undo record when
    // they are its last bytes (a forward deletion given back, the record going on), else
    // inserted anew, which ends the record.
    void RestoreAfterCaret(std::string_view bytes);
    void UndoLastEdit();
    void ToggleOverwrite();
    bool CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();

    // --- selection (editor_selection.cpp) ---
    void SetSelection(uint16_t start, uint16_t end, bool caretAtStart);
    void MoveCaret(uint16_t p, uint8_t mode);
    bool SelectionPresent() const { return SelectionStart != SelectionEnd; }
    void StartBlockMarking();
    void HideBlock();
    uint16_t MouseOffset(Point screen);

    // --- commands (editor_commands.cpp) ---
    // Runs one of the editing commands (20-24, 500-522); false for any other command.
    bool RunEditCommand(uint16_t command, uint8_t mode);
    void SetCommandState(uint16_t command, bool enable);

    // --- search and replace (editor_search.cpp) ---
    void FindCommand();
    void ReplaceCommand();
    void SearchAndReplace();
    bool SearchForward(std::string_view text, uint16_t searchOptions);

    // --- the view ---
    void SetBounds(const Rect& bounds) override;
    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;
    void OnEvent(Event& e) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    bool IsValid(uint16_t command) override;
    // The view's part, the three companions as sibling references, Capacity and
    // UndoEnabled. Loading then takes a buffer (reqNoMemory when there is none), holds the
    // updates until the editor is first exposed and starts in insert mode with an empty
    // text; the text itself belongs to the derived editors' forms.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  protected:
    // The three buffer operations of the kind this editor was made with; the virtual ones
    // above call them, and so can a derived editor that overrides those.
    bool AllocateOwnBuffer();
    void ReleaseOwnBuffer();
    bool SetOwnCapacity(uint32_t n);

    // The mouse press of the event handler: places the caret, extends by dragging.
    void TrackMouse(Event& e, uint8_t mode);
    // Copies the bars' values into the scroll offset (the scroll-bar-changed broadcast).
    void FollowScrollBars();
    // Whether either Shift key is held now.
    static bool ShiftHeld();

  private:
    int ViewWidth() const { return Size().x; }
    int ViewHeight() const { return Size().y; }
    // Moves the gap (and the caret) to text offset target, keeping the caret line.
    void MoveGapTo(uint16_t target);
    // Empties the selection where the caret stands (after a refused insertion).
    void CollapseSelection();

    // The Tamil typed last in a row, the place of its spelling and the length of the text
    // once it was put in: the next typed Tamil continues it only while nothing else changed.
    std::string typedTamil_;
    std::string typedSpelling_;  // what stands for it in the text, separators included
    std::string typedOver_;      // what the run typed over in overwrite mode, in order
    bool typedOverwrites_ = false;  // the run began in overwrite mode, with no selection
    uint16_t typedStart_ = 0;
    uint16_t typedEnd_ = 0;
    uint16_t typedLength_ = 0;

    BufferKind kind_;
    memory::BufferBlock block_;   // growing buffer
    std::vector<uint8_t> fixed_;  // fixed buffer
    size_t charged_ = 0;          // general budget charged for the fixed buffer
};

}  // namespace atrel
