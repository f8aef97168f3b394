// The Tamil view window and its view. Invariant: the view's rows are always the Tamil of the
// lines it last read from its editor, each row drawn whole and cleared to its end, Tamil
// only through Tamil cells; it never keeps a pointer it has not just found on the desktop.

#include "app/tamil_view.h"

#include <algorithm>
#include <cstdlib>

#include "editor/editor_view.h"
#include "editor/file_editor.h"
#include "editor/editor_window.h"
#include "framework/core/palette.h"
#include "framework/streams/object_stream.h"
#include "framework/terminal/cp437.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {

constexpr char32_t kTamilFirst = 0x0B80, kTamilLast = 0x0BFF;

TamilScheme SchemeOfEnvironment() {
    const char* name = std::getenv("ATREL_SCHEME");
    return TamilSchemeFromName(name == nullptr ? "" : name);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

constexpr char kNeedsUtf8[] = "The Tamil view needs a UTF-8 locale (such as LANG=C.UTF-8)";

}  // namespace

TamilView::TamilView(const Rect& bounds)
    : View(bounds), reading_(SchemeOfEnvironment()), utf8_(Utf8Locale()) {
    growMode = grow::HiX | grow::HiY;
}

std::string_view TamilView::PaletteMap() const {
    // The window's normal and selected text.
    static constexpr char map[] = {6, 7};
    return {map, sizeof map};
}

void TamilView::SetBounds(const Rect& bounds) {
    View::SetBounds(bounds);
    // A taller view shows more of the editor's lines: read them at the next idle pass.
    lines_.clear();
    rows_.clear();
    Invalidate();
}

void TamilView::Read(size_t row, const std::string& line) {
    std::vector<Piece>& pieces = rows_[row].pieces;
    pieces.clear();
    const std::string tamil = reading_.Line(line);
    const std::string strict =
        reading_.Scheme() == TamilScheme::Informal ? reading_.StrictLine(line) : tamil;
    // Words (runs of Tamil) in the shown and the strict reading pair up in order.
    std::vector<bool> unknown;
    {
        std::string word;
        auto finish = [&] {
            if (!word.empty()) unknown.push_back(!TamilReading::IsWord(word));
            word.clear();
        };
        for (size_t i = 0; i < strict.size();) {
            const size_t start = i;
            const char32_t c = NextCodePoint(strict, i);
            if (c >= kTamilFirst && c <= kTamilLast)
                word.append(strict, start, i - start);
            else
                finish();
        }
        finish();
    }
    const bool haveList = TamilReading::HaveWordList();
    size_t wordIndex = 0;
    bool inWord = false;
    for (size_t i = 0; i < tamil.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(tamil, i);
        const bool isTamil = c >= kTamilFirst && c <= kTamilLast;
        if (!isTamil) {
            if (inWord) ++wordIndex;
            inWord = false;
            if (c == '\t') {
                pieces.push_back({" ", false, false});
                continue;
            }
            const int b = c < 0x80 ? static_cast<int>(c) : cp437::FromUnicode(c);
            pieces.push_back({std::string(1, static_cast<char>(b >= 0x20 ? b : '?')), false, false});
            continue;
        }
        inWord = true;
        const bool marked = haveList && wordIndex < unknown.size() && unknown[wordIndex];
        // A cluster: a letter and the signs after it, at most four code points.
        i = TamilClusterEnd(tamil, start);
        std::string cluster(tamil, start, i - start);
        const int columns = std::max(1, TamilColumns(cluster));
        pieces.push_back({std::move(cluster), true, marked, columns});
    }
    FindWords(line, rows_[row]);
}

// The words of the romanised line and of its Tamil pair up in order: the readings keep blanks
// and tabs as they are. Should they not (a reading that joined or split words), a romanised
// word past the Tamil ones goes with the last Tamil word.
void TamilView::FindWords(const std::string& line, Row& row) {
    row.words.clear();
    std::vector<Word> tamil;
    int x = 0;
    for (size_t p = 0; p < row.pieces.size(); ++p) {
        const Piece& piece = row.pieces[p];
        const bool blank = !piece.tamil && piece.text[0] == ' ';
        if (!blank && (p == 0 || (!row.pieces[p - 1].tamil && row.pieces[p - 1].text[0] == ' ')))
            tamil.push_back({0, 0, p, x, x});
        x += piece.columns;
        if (!blank) tamil.back().tamilEnd = x;
    }
    if (tamil.empty()) return;
    int column = 0;
    for (size_t i = 0; i < line.size();) {
        if (IsBlank(line[i])) {
            column = line[i] == '\t' ? (column / 8 + 1) * 8 : column + 1;
            ++i;
            continue;
        }
        Word word = tamil[std::min(row.words.size(), tamil.size() - 1)];
        word.romanStart = column;
        for (; i < line.size() && !IsBlank(line[i]); ++i) ++column;
        word.romanEnd = column;
        row.words.push_back(word);
    }
}

size_t TamilView::StartOf(const Row& row, int scrolled, int caretColumn) const {
    const std::vector<Word>& words = row.words;
    // The first word the editor shows, whole or in part.
    size_t first = 0;
    while (first < words.size() && words[first].romanEnd <= scrolled) ++first;
    // The caret's word: the one it stands in or just after.
    if (caretColumn >= 0) {
        size_t caret = words.size();
        for (size_t w = 0; w < words.size() && words[w].romanStart <= caretColumn; ++w) caret = w;
        if (caret < words.size()) {
            first = std::min(first, caret);
            const int width = Size().x;
            auto from = [&](size_t w) { return w == 0 && scrolled == 0 ? 0 : words[w].tamilStart; };
            while (first < caret && words[caret].tamilEnd - from(first) > width) ++first;
        }
    }
    if (first >= words.size()) return words.empty() && scrolled == 0 ? 0 : row.pieces.size();
    return first == 0 && scrolled == 0 ? 0 : words[first].piece;
}

bool TamilView::Follow(const EditorView* editor) {
    std::vector<std::string> lines;
    const int rows = Size().y;
    int scrolled = 0, caretRow = -1, caretColumn = -1;
    if (editor != nullptr && rows > 0) {
        // The editor's top line first; a view shorter than the editor starts lower when that
        // keeps the caret's line in it.
        const int first = std::max(editor->ScrollOffset.y, editor->CaretPosition.y - rows + 1);
        scrolled = editor->ScrollOffset.x;
        caretRow = editor->CaretPosition.y - first;
        caretColumn = editor->CaretPosition.x;
        uint16_t p = editor->MoveByLines(editor->AnchorOffset, first - editor->AnchorLine);
        for (int r = 0; r < rows; ++r) {
            const uint16_t end = editor->LineEndOf(p);
            lines.push_back(editor->TextBetween(p, end));
            const uint16_t next = editor->NextLineOffset(p);
            if (next == p || next > editor->TextLength || end >= editor->TextLength) break;
            p = next;
        }
    }
    auto* window = editor == nullptr ? nullptr : dynamic_cast<const EditorWindow*>(editor->Owner());
    const int number = window != nullptr ? window->Number() : 0;
    if (number != followedNumber_) {
        followedNumber_ = number;
        if (Owner() != nullptr) Owner()->Invalidate();  // the title names the window
    }
    bool changed = editor != followed_ || lines != lines_ || rows_.size() != lines.size();
    if (changed) {
        followed_ = editor;
        rows_.resize(lines.size());
        for (size_t r = 0; r < lines.size(); ++r)
            if (r >= lines_.size() || lines_[r] != lines[r] || rows_[r].pieces.empty())
                Read(r, lines[r]);
        lines_ = std::move(lines);
    }
    // Where each row starts follows the editor's sideways scroll and its caret.
    for (size_t r = 0; r < rows_.size(); ++r) {
        const bool atCaret = static_cast<int>(r) == caretRow;
        const size_t start = StartOf(rows_[r], scrolled, atCaret ? caretColumn : -1);
        if (start != rows_[r].start) {
            rows_[r].start = start;
            changed = true;
        }
    }
    if (!changed) return false;
    Invalidate();
    return true;
}

void TamilView::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(1);
    const uint8_t marked = Attribute(2);
    canvas.Fill(Extent(), ' ', normal);
    if (!utf8_) {
        canvas.Text(0, 0, std::string_view(kNeedsUtf8).substr(0, static_cast<size_t>(Size().x)),
                    normal);
        return;
    }
    const int width = Size().x;
    for (size_t r = 0; r < rows_.size() && static_cast<int>(r) < Size().y; ++r) {
        int x = 0;
        const std::vector<Piece>& pieces = rows_[r].pieces;
        for (size_t p = rows_[r].start; p < pieces.size(); ++p) {
            const Piece& piece = pieces[p];
            const uint8_t attr = piece.marked ? marked : normal;
            if (!piece.tamil) {
                if (x >= width) break;
                canvas.Put(x++, static_cast<int>(r), static_cast<uint8_t>(piece.text[0]), attr);
                continue;
            }
            if (x + piece.columns > width) break;  // a cluster is shown whole or not at all
            x += canvas.PutTamil(x, static_cast<int>(r), piece.text, attr);
        }
    }
}

std::string TamilView::SchemeLabel() const {
    switch (reading_.Scheme()) {
        case TamilScheme::Iso:
            return "ISO";
        case TamilScheme::Informal:
            return TamilReading::InformalAvailable() ? "informal" : "strict";
        case TamilScheme::Default:
            break;
    }
    return {};
}

TamilViewWindow::TamilViewWindow(const Rect& bounds) : Window(bounds, "Tamil", 0) {
    colours = WindowColours::Cyan;
    helpContext = hcTamilView;
    view_ = new TamilView(Interior());
    Add(view_);
}

TamilViewWindow::TamilViewWindow(StreamLoad) : Window(StreamLoad{}), view_(nullptr) {}

std::string TamilViewWindow::Title(int maxWidth) {
    std::string title = "Tamil";
    if (view_ != nullptr && !view_->SchemeLabel().empty()) title += " (" + view_->SchemeLabel() + ")";
    const int number = view_ == nullptr ? 0 : view_->FollowedNumber();
    if (number > 0) title += " of " + std::to_string(number);
    if (static_cast<int>(title.size()) > maxWidth) title.resize(static_cast<size_t>(std::max(0, maxWidth)));
    return title;
}

void TamilViewWindow::Close() {
    if (auto* desktop = dynamic_cast<Desktop*>(Owner())) {
        for (const MadeRoom& room : madeRoom)
            for (View* child : desktop->Children()) {
                auto* editor = dynamic_cast<EditorWindow*>(child);
                if (editor != nullptr && editor->Number() == room.number &&
                    editor->Bounds() == room.after && !editor->IsZoomed())
                    editor->SetBounds(room.before);
            }
    }
    madeRoom.clear();
    Window::Close();  // may destroy this window: nothing may follow
}

void TamilViewWindow::Store(ObjectWriter& out) const {
    Window::Store(out);
    out.WriteSubviewRef(*this, view_);
}

void TamilViewWindow::Load(ObjectReader& in) {
    Window::Load(in);
    view_ = in.ReadSubviewRef<TamilView>(*this);
    if (view_ == nullptr) in.Reject();
}

TamilViewWindow* FindTamilViewWindow(const Desktop& desktop) {
    for (View* child : desktop.Children())
        if (auto* window = dynamic_cast<TamilViewWindow*>(child)) return window;
    return nullptr;
}

const EditorView* EditorToFollow(const Desktop& desktop) {
    for (View* child : desktop.Children()) {
        auto* window = dynamic_cast<EditorWindow*>(child);
        if (window != nullptr && window->Visible() && window->EditorPane != nullptr)
            return window->EditorPane;
    }
    return nullptr;
}

void ToggleTamilView(Desktop& desktop) {
    if (TamilViewWindow* open = FindTamilViewWindow(desktop)) {
        open->Close();
        return;
    }
    View* focused = desktop.Current();
    const Rect area = desktop.Extent();
    const int height = std::max(Window::MinHeight, area.Height() / 3);
    auto* window = new TamilViewWindow(Rect(area.a.x, area.b.y - height, area.b.x, area.b.y));
    Application* app = Application::Current();
    View* valid = app == nullptr ? window : app->ValidView(window);
    if (valid == nullptr) return;
    // The editor windows make room above it where they can, so the lines typed stay in sight.
    const int top = area.b.y - height;
    for (View* child : desktop.Children()) {
        auto* editor = dynamic_cast<EditorWindow*>(child);
        if (editor == nullptr || !editor->Visible()) continue;
        const Rect before = editor->Bounds();
        Rect r = before;
        if (r.b.y > top && top - r.a.y >= Window::MinHeight) {
            r.b.y = top;
            editor->SetBounds(r);
            window->madeRoom.push_back({editor->Number(), before, editor->Bounds()});
        }
    }
    desktop.Add(valid);
    window->Pane()->Follow(EditorToFollow(desktop));
    // Typing goes on where it was: the view is looked at, not typed into.
    if (focused != nullptr && focused->Visible()) focused->Select();
    FollowWithTamilView(desktop);
}

Rect AreaAboveTamilView(const Desktop& desktop, Rect area) {
    const TamilViewWindow* window = FindTamilViewWindow(desktop);
    if (window == nullptr || !window->Visible()) return area;
    const Rect view = window->Bounds();
    if (view.b.y >= area.b.y && view.a.y - area.a.y >= Window::MinHeight) area.b.y = view.a.y;
    return area;
}

void FollowWithTamilView(Desktop& desktop) {
    TamilViewWindow* window = FindTamilViewWindow(desktop);
    if (window == nullptr || window->Pane() == nullptr) return;
    // The view stays in front of the editor windows (never of a dialog): an editor brought to
    // the front by the focus would otherwise hide it.
    const auto& children = desktop.Children();
    for (View* child : children) {
        if (child == window) break;
        if (dynamic_cast<EditorWindow*>(child) != nullptr && child->Visible()) {
            desktop.MoveInFrontOf(window, child);
            window->Invalidate();
            break;
        }
    }
    window->Pane()->Follow(EditorToFollow(desktop));
}

bool RegisterTamilViewStreamTypes() {
    static const StreamRegistration registrations[] = {
        {TamilViewWindowStreamType, typeid(TamilViewWindow),
         []() -> View* { return new TamilViewWindow(StreamLoad{}); }},
        {TamilViewStreamType, typeid(TamilView),
         []() -> View* { return new TamilView(StreamLoad{}); }},
    };
    return RegisterStreamTypes(registrations);
}

}  // namespace atrel
