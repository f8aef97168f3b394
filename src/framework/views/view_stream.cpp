// Stored forms of the basic views: the view's own fields, a group's subviews, a scroll bar's
// range and a window's frame, title and number. Invariant: what Load accepts is a view that
// can be inserted and drawn as it stands (sizes within reason, a window with its frame);
// anything else fails the stream.

#include "framework/streams/object_stream.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/view.h"
#include "framework/views/window.h"

namespace atrel {

namespace {

// The state bits a view keeps of its own; the rest comes from its place in the tree.
constexpr uint16_t StoredState =
    state::Visible | state::CursorVisible | state::BlockCursor | state::Shadow | state::Disabled;

// No screen is larger; a bigger view in a stream is damage.
constexpr int MaxStoredSize = 4096;

}  // namespace

// --- View ---

void View::Store(ObjectWriter& out) const {
    out.WritePoint(origin_);
    out.WritePoint(size_);
    out.WritePoint(cursor_);
    out.WriteByte(growMode);
    out.WriteWord(options);
    out.WriteWord(eventMask);
    out.WriteWord(state_ & StoredState);
    out.WriteWord(helpContext);
}

void View::Load(ObjectReader& in) {
    origin_ = in.ReadPoint();
    Point size = in.ReadPoint();
    if (size.x < 0 || size.y < 0 || size.x > MaxStoredSize || size.y > MaxStoredSize) {
        in.Reject();
        size = {0, 0};
    }
    size_ = size;
    cursor_ = in.ReadPoint();
    growMode = in.ReadByte();
    options = in.ReadWord();
    eventMask = in.ReadWord();
    state_ = in.ReadWord() & StoredState;
    helpContext = in.ReadWord();
}

// --- Group ---

void Group::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteWord(static_cast<uint16_t>(children_.size()));
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) out.WriteObject(*it);
    out.WriteSubviewRef(*this, current_);
}

void Group::Load(ObjectReader& in) {
    View::Load(in);
    const uint16_t count = in.ReadWord();
    in.BeginSubviews();
    for (uint16_t i = 0; i < count && !in.Failed(); ++i) {
        View* view = in.ReadObject();
        if (view == nullptr) {
            in.Reject();  // a stored group holds no empty places
            break;
        }
        Add(view);
    }
    in.EndSubviews(*this);
    View* current = in.ReadSubviewRef<View>(*this);
    if (current != nullptr && current->Visible() && (current->options & opt::Selectable) &&
        !current->Has(state::Disabled))
        SetCurrent(current);
}

// --- ScrollBar ---

void ScrollBar::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteInt(value_);
    out.WriteInt(minimum_);
    out.WriteInt(maximum_);
    out.WriteInt(pageStep_);
    out.WriteInt(arrowStep_);
    out.WriteBool(keyboard);
}

void ScrollBar::Load(ObjectReader& in) {
    View::Load(in);
    const int value = in.ReadInt();
    const int minimum = in.ReadInt();
    const int maximum = in.ReadInt();
    const int pageStep = in.ReadInt();
    const int arrowStep = in.ReadInt();
    keyboard = in.ReadBool();
    SetParams(value, minimum, maximum, pageStep, arrowStep);
}

// --- Window ---

Window::Window(StreamLoad) : Group(Rect()), number_(0) {}

void Window::Store(ObjectWriter& out) const {
    Group::Store(out);
    out.WriteString(title_);
    out.WriteInt(number_);
    out.WriteByte(flags);
    out.WriteByte(static_cast<uint8_t>(colours));
    out.WriteRect(zoomRect_);
    out.WriteSubviewRef(*this, frame_);
}

void Window::Load(ObjectReader& in) {
    Group::Load(in);
    title_ = in.ReadString();
    number_ = in.ReadInt();
    flags = in.ReadByte();
    const uint8_t set = in.ReadByte();
    zoomRect_ = in.ReadRect();
    frame_ = in.ReadSubviewRef<Frame>(*this);
    if (number_ < 0 || set > static_cast<uint8_t>(WindowColours::Gray) || frame_ == nullptr) {
        in.Reject();
        return;
    }
    colours = static_cast<WindowColours>(set);
}

}  // namespace atrel
