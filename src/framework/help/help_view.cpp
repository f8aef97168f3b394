// The help text view: drawing the laid-out topic, scrolling and choosing cross-references.
// Invariant: the scroll position stays within the layout (0 .. lines - height, 0 .. widest -
// width) and the selection is -1 or an index into the topic's references; the bars always
// show the scroll position, set from here without announcing anything.

#include "framework/help/help_view.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

namespace {

// These numbers index the view's own palette, which PaletteMap turns into the window's entries 6,
// 7 and 8, so they must stay in step with the order of that string.
constexpr uint8_t NormalEntry = 1;
constexpr uint8_t RefEntry = 2;
constexpr uint8_t SelectedEntry = 3;

}  // namespace

// The bars are kept as plain pointers, may be null and are not deleted here. The event mask names
// the same four kinds of event that OnEvent handles.
HelpView::HelpView(const Rect& bounds, ScrollBar* horizontal, ScrollBar* vertical)
    : View(bounds), horizontal_(horizontal), vertical_(vertical) {
    options |= opt::Selectable | opt::FirstClick;
    growMode = grow::HiX | grow::HiY;
    eventMask = evt::MouseDown | evt::MouseWheel | evt::KeyDown | evt::Broadcast;
}

// The layout has to be rebuilt before LineOf is asked, since it answers from the lines of the new
// topic. A first reference further down than the first page stays unselected, so the topic opens
// at its top with nothing chosen out of sight.
void HelpView::SetTopic(HelpTopic topic) {
    topic_ = std::move(topic);
    Relayout();
    int first = -1;
    if (!topic_.crossRefs.empty() && layout_.LineOf(topic_.crossRefs[0].offset) < Size().y)
        first = 0;
    Place(first, {0, 0});
}

void HelpView::SetTopic(HelpTopic topic, int selected, Point scroll) {
    topic_ = std::move(topic);
    Relayout();
    Place(selected, scroll);
}

// Takes any selection and position, even ones remembered from another width: a selection out of
// range becomes -1 and ScrollTo clamps the position. The topic and its layout must already be in
// place.
void HelpView::Place(int selected, Point scroll) {
    const int refs = static_cast<int>(topic_.crossRefs.size());
    selected_ = selected >= 0 && selected < refs ? selected : -1;
    // No clamped position is negative, so this value makes ScrollTo see a change and refresh the
    // bars, whose ranges may differ for the new topic even at the same position.
    scroll_ = {-1, -1};
    ScrollTo(scroll.x, scroll.y);
    Invalidate();
}

std::optional<uint16_t> HelpView::SelectedTarget() const {
    if (selected_ < 0) return std::nullopt;
    return topic_.crossRefs[static_cast<size_t>(selected_)].target;
}

// --- layout and scrolling ---

void HelpView::Relayout() {
    // Only the width matters for wrapping. The old scroll position may lie outside the new layout
    // until the caller goes through Place or ScrollTo.
    layout_ = LayOutHelpTopic(topic_, Size().x);
}

// The last top line that still fills the view: 30 lines in 10 rows give 20, and a topic shorter
// than the view gives 0.
int HelpView::MaxLine() const {
    return std::max(0, static_cast<int>(layout_.lines.size()) - Size().y);
}

int HelpView::MaxColumn() const {
    return std::max(0, layout_.widest - Size().x);
}

// All changes of position end here, which is what keeps the scroll position within the layout. The
// early return spares the bars and the screen when nothing moves.
void HelpView::ScrollTo(int column, int line) {
    Point target{std::clamp(column, 0, MaxColumn()), std::clamp(line, 0, MaxLine())};
    if (target == scroll_) return;
    scroll_ = target;
    UpdateBars();
    Invalidate();
}

void HelpView::UpdateBars() {
    // A page is one less than the visible size, so a line or column of the old page stays in
    // sight; the lower limit of 1 serves a view of one row or column.
    if (vertical_ != nullptr)
        vertical_->SetParams(scroll_.y, 0, MaxLine(), std::max(1, Size().y - 1), 1);
    if (horizontal_ != nullptr)
        horizontal_->SetParams(scroll_.x, 0, MaxColumn(), std::max(1, Size().x - 1), 1);
}

void HelpView::SetBounds(const Rect& bounds) {
    // Keep the text that stood at the top in view when the width changes the wrapping.
    size_t topOffset = 0;
    // With no lines there is nothing to index, and offset 0 stands for the top.
    if (!layout_.lines.empty() && scroll_.y >= 0)
        topOffset = layout_.lines[static_cast<size_t>(scroll_.y)].start;
    // The new size must be set before Relayout, which wraps to Size().x. The offset taken above
    // stays meaningful because offsets do not depend on the width: if the top line began at offset
    // 120, the line now holding 120 becomes the top.
    View::SetBounds(bounds);
    Relayout();
    Point wanted{scroll_.x, layout_.LineOf(topOffset)};
    scroll_ = {-1, -1};
    ScrollTo(wanted.x, wanted.y);
}

// --- cross-references ---

int HelpView::RefAt(size_t offset) const {
    const auto& refs = topic_.crossRefs;
    // Finds the first reference starting after the offset; the one before it is the only
    // candidate, which holds because references are in order and do not overlap. With one at
    // offset 10 of length 5, offset 14 hits it and 15 does not.
    auto it = std::upper_bound(refs.begin(), refs.end(), offset,
                               [](size_t o, const HelpCrossRef& r) { return o < r.offset; });
    if (it == refs.begin()) return -1;
    --it;
    if (offset >= static_cast<size_t>(it->offset) + it->length) return -1;
    return static_cast<int>(it - refs.begin());
}

int HelpView::RefAtPoint(Point local) const {
    if (!Extent().Contains(local)) return -1;
    const int line = scroll_.y + local.y;
    if (line >= static_cast<int>(layout_.lines.size())) return -1;
    const HelpLine& l = layout_.lines[static_cast<size_t>(line)];
    const int column = scroll_.x + local.x;
    // The space to the right of a line's end belongs to no text, so a click there must not reach
    // the text of the next line.
    if (column >= static_cast<int>(l.length)) return -1;
    return RefAt(l.start + static_cast<size_t>(column));
}

// An index out of range leaves the present selection alone, unlike Place, which clears it.
void HelpView::SelectRef(int index) {
    const int refs = static_cast<int>(topic_.crossRefs.size());
    if (index < 0 || index >= refs) return;
    selected_ = index;
    ShowSelected();
    Invalidate();
}

void HelpView::SelectNextRef(bool forwards) {
    const int refs = static_cast<int>(topic_.crossRefs.size());
    if (refs == 0) return;
    int next;
    if (selected_ < 0)
        next = forwards ? 0 : refs - 1;
    else
        next = (selected_ + (forwards ? 1 : refs - 1)) % refs;
    SelectRef(next);
}

// Scrolls as little as needed to show the start of the selected reference.
void HelpView::ShowSelected() {
    if (selected_ < 0) return;
    const HelpCrossRef& ref = topic_.crossRefs[static_cast<size_t>(selected_)];
    const int line = layout_.LineOf(ref.offset);
    const HelpLine& l = layout_.lines[static_cast<size_t>(line)];
    // The subtraction is unsigned, so the minimum keeps it from wrapping round should the line
    // start after the reference.
    const int column = static_cast<int>(ref.offset - std::min<size_t>(ref.offset, l.start));
    // Only the part on the reference's first line counts: the rest wraps onto the next.
    const int length = std::min(static_cast<int>(ref.length), static_cast<int>(l.length) - column);
    Point to = scroll_;
    if (line < to.y) to.y = line;
    if (line >= to.y + Size().y) to.y = line - Size().y + 1;
    if (column < to.x) to.x = column;
    // The end is brought into view only as far as the start stays visible. In a view 20 wide, a
    // reference at column 25 of length 10 scrolls to 15; one of length 30 scrolls to 25, its
    // start.
    if (column + length > to.x + Size().x) to.x = std::min(column, column + length - Size().x);
    ScrollTo(to.x, to.y);
}

// --- drawing ---

void HelpView::Paint(Canvas& canvas) {
    const uint8_t normal = Attribute(NormalEntry);
    const uint8_t ref = Attribute(RefEntry);
    const uint8_t selected = Attribute(SelectedEntry);
    canvas.Fill(Extent(), ' ', normal);
    // Line starts are offsets into the joined text, so the paragraphs are joined once per paint
    // and indexed from there.
    const std::string text = topic_.Text();
    for (int row = 0; row < Size().y; ++row) {
        const size_t line = static_cast<size_t>(scroll_.y + row);
        if (line >= layout_.lines.size()) break;
        const HelpLine& l = layout_.lines[line];
        for (int x = 0; x < Size().x; ++x) {
            const size_t column = static_cast<size_t>(scroll_.x + x);
            if (column >= l.length) break;
            const size_t offset = l.start + column;
            const int r = RefAt(offset);
            const uint8_t attr = r < 0 ? normal : r == selected_ ? selected : ref;
            canvas.Put(x, row, static_cast<uint8_t>(text[offset]), attr);
        }
    }
}

// --- events ---

bool HelpView::HandleKey(uint16_t keyCode) {
    // The return value tells whether the key belongs to the view, not whether anything moved: Up
    // on the first line is still consumed.
    const int page = std::max(1, Size().y - 1);
    switch (keyCode) {
        case key::Up:
            ScrollTo(scroll_.x, scroll_.y - 1);
            return true;
        case key::Down:
            ScrollTo(scroll_.x, scroll_.y + 1);
            return true;
        case key::PgUp:
            ScrollTo(scroll_.x, scroll_.y - page);
            return true;
        case key::PgDn:
            ScrollTo(scroll_.x, scroll_.y + page);
            return true;
        case key::Home:
        case key::CtrlPgUp:
            ScrollTo(0, 0);
            return true;
        case key::End:
        case key::CtrlPgDn:
            ScrollTo(0, MaxLine());
            return true;
        case key::Left:
            ScrollTo(scroll_.x - 1, scroll_.y);
            return true;
        case key::Right:
            ScrollTo(scroll_.x + 1, scroll_.y);
            return true;
        case key::Tab:
            SelectNextRef(true);
            return true;
        case key::ShiftTab:
            SelectNextRef(false);
            return true;
        default:
            return false;
    }
}

void HelpView::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown: {
            // The hit and the double click are read before the event is consumed. A click that
            // misses every reference is consumed too.
            const int r = RefAtPoint(ToLocal(e.mouse.where));
            const bool twice = e.mouse.doubleClick;
            Consume(e);
            if (r < 0) break;
            SelectRef(r);
            // The call may replace the topic, as the help window's handler does, so nothing after
            // it may use r or the references.
            if (twice && follow) follow(topic_.crossRefs[static_cast<size_t>(r)].target);
            break;
        }
        case evt::MouseWheel:
            if (e.mouse.wheel != 0) {
                ScrollTo(scroll_.x, scroll_.y + e.mouse.wheel * WheelLines);
                Consume(e);
            }
            break;
        case evt::KeyDown:
            if (HandleKey(e.keyCode)) Consume(e);
            break;
        case evt::Broadcast:
            // Other scroll bars may broadcast the same command, so the sender is checked. ScrollTo
            // then sets the bars to the position they already show.
            if (e.command == cmd::ScrollBarChanged && e.info != nullptr &&
                (e.info == vertical_ || e.info == horizontal_)) {
                ScrollTo(horizontal_ != nullptr ? horizontal_->Value() : scroll_.x,
                         vertical_ != nullptr ? vertical_->Value() : scroll_.y);
                Consume(e);
            }
            break;
        default:
            break;
    }
}

}  // namespace atrel
