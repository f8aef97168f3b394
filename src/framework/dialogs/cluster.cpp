// Clusters: column layout, the cursor and its key and mouse moves, per-item enabling and the
// per-item help context. Invariant: the cursor is always a valid index, and keys and clicks
// never move it onto (or press) a disabled item.

#include "framework/dialogs/cluster.h"

#include <algorithm>

#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/core/screen_buffer.h"
#include "framework/dialogs/label.h"

namespace atrel {

// A cluster keeps its items, an enabled flag for each, a cursor and a raw 16-bit value, and leaves
// marking and pressing to the derived class. ItemColumn defines the layout, and painting, hit
// testing and cursor placement all rely on it. OnEvent turns arrow keys into Step and MoveCursor,
// while Space, hot letters and clicks end in PressItem. UpdateSelectable must run after each
// change to the enabled flags, as here, because it keeps the Selectable option and the Disabled
// state in line with them.
Cluster::Cluster(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)), enabled_(items_.size(), true) {
    options |= opt::Selectable | opt::FirstClick | opt::PostProcess;
    SetCursorVisible(true);
    UpdateSelectable();
    PlaceCursorOnItem();
}

int Cluster::Rows() const {
    // At least one row is reported even for a view of no height, because the layout code divides
    // by this number.
    return std::max(1, Size().y);
}

// Unlike MoveCursor, this accepts a disabled item and does not call CursorMoved, so derived
// classes get no notice of the change. An index out of range is ignored.
void Cluster::SetCursor(int index) {
    if (index < 0 || index >= ItemCount()) return;
    cursor_ = index;
    PlaceCursorOnItem();
    Invalidate();
}

bool Cluster::ItemEnabled(int index) const {
    return index >= 0 && index < ItemCount() && enabled_[static_cast<size_t>(index)];
}

void Cluster::SetItemEnabled(int index, bool enabled) {
    if (index < 0 || index >= ItemCount()) return;
    enabled_[static_cast<size_t>(index)] = enabled;
    UpdateSelectable();
    Invalidate();
}

void Cluster::SetAllEnabled(bool enabled) {
    std::fill(enabled_.begin(), enabled_.end(), enabled);
    UpdateSelectable();
    Invalidate();
}

void Cluster::UpdateSelectable() {
    bool any = std::find(enabled_.begin(), enabled_.end(), true) != enabled_.end();
    if (any)
        options |= opt::Selectable;
    else
        options &= static_cast<uint16_t>(~opt::Selectable);
    // Disabled should be the opposite of any, so equal values mean the flag is out of date. A
    // cluster without items counts as having none enabled.
    if (any == Has(state::Disabled)) SetStateFlag(state::Disabled, !any);
}

void Cluster::SetRawValue(uint16_t value) {
    value_ = value;
    Invalidate();
}

// Adds up the full columns before the item, each as wide as its widest text plus the marker and
// one blank. With 2 rows and texts 3, 5 and 4 wide, item 2 starts at 5 + 5 + 1 = 11. Tildes do not
// count towards the width.
int Cluster::ItemColumn(int index) const {
    const int rows = Rows();
    int x = 0;
    for (int first = 0; first + rows <= index; first += rows) {
        int widest = 0;
        for (int i = first; i < first + rows && i < ItemCount(); ++i)
            widest = std::max(widest, TildeWidth(ItemText(i)));
        x += MarkerWidth + widest + 1;
    }
    return x;
}

int Cluster::ItemAt(Point local) const {
    const int rows = Rows();
    if (local.y < 0 || local.y >= rows || local.x < 0 || local.x >= Size().x) return -1;
    int column = 0;
    // Advances while the next column exists and starts at or left of the point. If the second
    // column starts at 11, x = 10 still belongs to the first, so the blank between columns counts
    // as part of the left one.
    while ((column + 1) * rows < ItemCount() && ItemColumn((column + 1) * rows) <= local.x)
        ++column;
    int index = column * rows + local.y;
    // The last column may be short, so a point below its final item gives -1.
    return index < ItemCount() ? index : -1;
}

std::vector<int> Cluster::RowMajorOrder() const {
    const int rows = Rows();
    // Rounds up to include a partly filled last column: 3 items in 2 rows make 2 columns, and the
    // order returned is 0, 2, 1.
    const int columns = (ItemCount() + rows - 1) / rows;
    std::vector<int> order;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (c * rows + r < ItemCount()) order.push_back(c * rows + r);
    return order;
}

int Cluster::Step(const std::vector<int>& order, int from, int delta) const {
    const int n = static_cast<int>(order.size());
    auto at = std::find(order.begin(), order.end(), from);
    if (n == 0 || at == order.end()) return from;
    int pos = static_cast<int>(at - order.begin());
    for (int k = 1; k < n; ++k) {
        // Adding n before the second remainder handles steps below zero, where % gives a negative
        // result: from position 0 of 3 with delta -1, -1 + 3 gives 2. Since k stops short of n,
        // each other item is tried once.
        int candidate = order[static_cast<size_t>(((pos + delta * k) % n + n) % n)];
        if (ItemEnabled(candidate)) return candidate;
    }
    return from;
}

void Cluster::MoveCursor(int to) {
    // CursorMoved runs only for a real move, so a key that finds no other enabled item does not
    // trigger the derived class's reaction.
    if (to == cursor_ || !ItemEnabled(to)) return;
    cursor_ = to;
    PlaceCursorOnItem();
    CursorMoved(to);
    Invalidate();
}

void Cluster::PlaceCursorOnItem() {
    // The offset of 2 puts the screen cursor on the mark cell of the item's frame.
    PlaceCursor(ItemColumn(cursor_) + 2, cursor_ % Rows());
}

void Cluster::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(1);
    const uint8_t selected = Attribute(2);
    const uint8_t shortcut = Attribute(3);
    const uint8_t disabled = Attribute(4);
    canvas.Fill(Extent(), ' ', normal);
    std::string_view frame = MarkerFrame();
    for (int i = 0; i < ItemCount(); ++i) {
        const int x = ItemColumn(i);
        const int y = i % Rows();
        const bool enabled = ItemEnabled(i);
        // Disabled wins over selected, so a disabled item under the cursor is still drawn greyed.
        uint8_t attr = !enabled ? disabled : (Focused() && i == cursor_) ? selected : normal;
        for (int k = 0; k < MarkerWidth && k < static_cast<int>(frame.size()); ++k)
            canvas.Put(x + k, y, static_cast<uint8_t>(frame[static_cast<size_t>(k)]), attr);
        // The mark overwrites cell 2 of the frame, so it must be drawn after it.
        if (Marked(i)) canvas.Put(x + 2, y, static_cast<uint8_t>(MarkChar()), attr);
        canvas.TildeText(x + MarkerWidth, y, ItemText(i), attr, enabled ? shortcut : disabled);
    }
}

void Cluster::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what == evt::MouseDown) {
        if ((options & opt::Selectable) == 0) {
            Consume(e);
            return;
        }
        if (!Focused()) Select();
        int item = ItemAt(ToLocal(e.mouse.where));
        // ItemAt gives -1 outside the items, and ItemEnabled is false for it, so clicks on empty
        // space stop here too, though the cluster has already asked for the focus.
        if (!ItemEnabled(item)) {
            Consume(e);
            return;
        }
        SetCursor(item);
        // The empty body just waits for the drag to end; nothing is redrawn on the way.
        while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
        }
        // The item is pressed only if the button is released on the one it went down on; sliding
        // off cancels the press but leaves the cursor moved.
        if (e.what == evt::MouseUp && ItemAt(ToLocal(e.mouse.where)) == item) PressItem(item);
        Invalidate();
        Consume(e);
        return;
    }
    if (e.what != evt::KeyDown) return;

    if (Focused()) {
        std::vector<int> inOrder(items_.size());
        for (int i = 0; i < ItemCount(); ++i) inOrder[static_cast<size_t>(i)] = i;
        switch (e.keyCode) {
            case key::Up:
                MoveCursor(Step(inOrder, cursor_, -1));
                Consume(e);
                return;
            case key::Down:
                MoveCursor(Step(inOrder, cursor_, 1));
                Consume(e);
                return;
            case key::Left:
                MoveCursor(Step(RowMajorOrder(), cursor_, -1));
                Consume(e);
                return;
            case key::Right:
                MoveCursor(Step(RowMajorOrder(), cursor_, 1));
                Consume(e);
                return;
            default:
                break;
        }
        if (key::CharOf(e.keyCode) == ' ') {
            // The item under the cursor may have been disabled after the cursor got there, so it
            // is tested again.
            if (ItemEnabled(cursor_)) PressItem(cursor_);
            Invalidate();
            Consume(e);
            return;
        }
    }
    // The first enabled match wins, so of two items sharing a hot letter the later one is reached
    // only while the earlier is disabled.
    for (int i = 0; i < ItemCount(); ++i) {
        if (!ItemEnabled(i) || !IsHotKey(ItemText(i), e.keyCode, true)) continue;
        if (!Focused()) Select();
        // This follows Select because gaining the focus can itself move the cursor to the first
        // enabled item; the hot item must have the last word.
        SetCursor(i);
        PressItem(i);
        Invalidate();
        Consume(e);
        return;
    }
}

void Cluster::SetStateFlag(uint16_t flag, bool on) {
    View::SetStateFlag(flag, on);
    if ((flag & state::Focused) == 0) return;
    // Gaining the focus moves the cursor off a disabled item to the first enabled one. SetCursor
    // is used, so CursorMoved is not called and simply arriving does not trigger a selection.
    if (on && !ItemEnabled(cursor_)) {
        for (int i = 0; i < ItemCount(); ++i)
            if (ItemEnabled(i)) {
                SetCursor(i);
                break;
            }
    }
    Invalidate();
}

uint16_t Cluster::CurrentHelpContext() const {
    // A base of 0 stays 0; adding the cursor would turn it into a small, unrelated context number.
    if (helpContext == 0) return 0;
    return static_cast<uint16_t>(helpContext + cursor_);
}

std::string_view Cluster::PaletteMap() const {
    using namespace palette;
    // Paint reads these by position: Attribute(1) normal, 2 selected, 3 shortcut, 4 disabled.
    static constexpr char map[] = {dlg::ClusterNormal, dlg::ClusterSelected, dlg::ClusterShortcut,
                                   dlg::ClusterDisabled};
    return {map, sizeof map};
}

}  // namespace atrel
