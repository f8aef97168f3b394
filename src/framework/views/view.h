#pragma once
// The view protocol, written down once.
//
// Bounds. A view's bounds are in its owner's coordinates; only the owner (Group::Add, layout
// in SetBounds, grow modes, dragging) changes them. Local coordinates start at (0,0).
//
// Drawing. Drawing is retained: a view that changed calls Invalidate(), and before the
// application next waits for input it repaints the whole tree, back to front, into the screen
// buffer; the terminal driver sends only the cells that changed. Paint(canvas) draws the
// whole view in local coordinates; the canvas is clipped to the part of the view that lies
// inside every owner, so a view may write anywhere without checking. Paint never fails.
//
// Events. The application reads an event and hands it to its own OnEvent; a Group routes it:
// positional (mouse) events to the topmost visible child under the mouse; focused events
// (keys, commands) to the pre-process children, then the current (focused) child, then the
// post-process children; broadcasts to every child, hidden ones included. Disabled views get
// no positional or focused events, and a view gets only the kinds in its eventMask. A view
// that handles an event calls Consume(e), which clears it; routing stops once an event is
// cleared. Routing never filters commands by the enabled set: only menus, the status line
// and buttons consult it. A derived OnEvent calls its base first: View::OnEvent selects a
// selectable view on a mouse-down inside it and, unless it has opt::FirstClick, takes that
// click. A modal loop hands every event it reads to its modal view; what that view leaves
// unhandled is dropped, so nothing reaches the views behind it.
//
// Focus. Each group has at most one current child. A view is Selected when it is its
// owner's current child (or was, while a modal view runs over it), and Focused when it and
// every owner up to the application are current. A view that gains or loses the focus
// broadcasts cmd::ReceivedFocus / cmd::ReleasedFocus (info = the view) to its owner.
// Destroying or hiding the current child moves the focus to the topmost visible selectable
// one left.
//
// State. Visible, Focused (in the focus chain), Selected (current within its owner), Active
// (its window is the active one), Exposed (shown, with every owner up to the application
// shown), Disabled, Modal, Dragging. State that comes from a view's place in the tree arises
// when it is inserted and is never stored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/event.h"
#include "framework/core/geometry.h"
#include "framework/core/screen_buffer.h"

namespace atrel {

class Group;
class ObjectReader;
class ObjectWriter;

namespace state {
inline constexpr uint16_t Visible = 0x0001;
inline constexpr uint16_t CursorVisible = 0x0002;
inline constexpr uint16_t BlockCursor = 0x0004;
inline constexpr uint16_t Shadow = 0x0008;
inline constexpr uint16_t Active = 0x0010;
inline constexpr uint16_t Selected = 0x0020;
inline constexpr uint16_t Focused = 0x0040;
inline constexpr uint16_t Dragging = 0x0080;
inline constexpr uint16_t Disabled = 0x0100;
inline constexpr uint16_t Modal = 0x0200;
inline constexpr uint16_t Exposed = 0x0800;
}  // namespace state

namespace opt {
inline constexpr uint16_t Selectable = 0x0001;
inline constexpr uint16_t TopSelect = 0x0002;   // selecting it brings it to the front
inline constexpr uint16_t FirstClick = 0x0004;  // the click that selects it is also handled
inline constexpr uint16_t Framed = 0x0008;
inline constexpr uint16_t PreProcess = 0x0010;
inline constexpr uint16_t PostProcess = 0x0020;
inline constexpr uint16_t Tileable = 0x0200;
inline constexpr uint16_t CenterX = 0x0400;
inline constexpr uint16_t CenterY = 0x0800;
inline constexpr uint16_t Centered = CenterX | CenterY;
inline constexpr uint16_t Validate = 0x1000;  // asks IsValid before losing the focus
}  // namespace opt

// How a view follows a change of its owner's size.
namespace grow {
inline constexpr uint8_t LoX = 0x01;
inline constexpr uint8_t LoY = 0x02;
inline constexpr uint8_t HiX = 0x04;
inline constexpr uint8_t HiY = 0x08;
inline constexpr uint8_t All = 0x0F;
inline constexpr uint8_t Relative = 0x10;  // keep proportions (windows on the desktop)
}  // namespace grow

// Tag of the constructors that make an empty view for an object stream to fill: no
// subviews, no buffers, nothing loaded.
struct StreamLoad {
    explicit StreamLoad() = default;
};

class View {
  public:
    explicit View(const Rect& bounds);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- geometry ---
    Rect Bounds() const { return {origin_, origin_ + size_}; }
    Rect Extent() const { return {{0, 0}, size_}; }
    Point Origin() const { return origin_; }
    Point Size() const { return size_; }
    // Changes the bounds (in the owner's coordinates); a Group also lays out its children.
    virtual void SetBounds(const Rect& bounds);
    // The bounds this view takes when its owner's size changes by `delta`; unchanged for a
    // view whose grow mode follows no edge.
    Rect GrownBounds(Point delta) const;
    virtual void MinMaxSize(Point& min, Point& max) const;
    // Where the view belongs with room enough. When an owner too small for it moved it in or
    // cut it (FitTo), that is where it stood before, centred again in the owner where it
    // has opt::CenterX / CenterY; once anything else moves it, its bounds as they are.
    Rect NaturalBounds() const;
    // Takes `fit`, the natural bounds made to fit the owner; the natural ones are kept for
    // the next fit, so the view takes them again as soon as the owner has room.
    void FitTo(const Rect& fit);
    void MoveTo(int x, int y);
    void ResizeTo(int width, int height);
    Point ToGlobal(Point local) const;
    Point ToLocal(Point global) const;
    bool ContainsGlobal(Point global) const;

    // --- drawing ---
    virtual void Paint(Canvas& canvas) = 0;
    void Invalidate();  // the screen needs repainting
    // The attribute for entry `index` of this view's palette, mapped up through the owners.
    uint8_t Attribute(uint8_t index) const;
    // This view's palette: entry i (1-based) is an index into the owner's palette. An empty
    // palette passes indexes through unchanged.
    virtual std::string_view PaletteMap() const { return {}; }

    // --- events ---
    virtual void OnEvent(Event& e);
    void Consume(Event& e) {
        e.what = evt::Nothing;
        e.info = this;
    }
    // The events this view wants (evt masks); the owner does not route others to it.
    uint16_t eventMask = evt::Mouse | evt::Keyboard | evt::Command | evt::Broadcast;
    // Tracks the mouse modally: reads events through the application until one in `mask`
    // arrives (returns true) or the button is released (MouseUp always ends it: false
    // unless MouseUp is in the mask). A key also ends it: `e` becomes a release at the last
    // mouse position and the key is handled afterwards, except Esc, which cancels the drag
    // and leaves `e` empty (DragCancelled).
    bool WaitMouse(Event& e, uint16_t mask);
    static bool DragCancelled(const Event& e) { return e.what == evt::Nothing; }
    void PostEvent(const Event& e);  // into the application's pending-event slot

    // --- state ---
    uint16_t State() const { return state_; }
    bool Has(uint16_t stateFlag) const { return (state_ & stateFlag) == stateFlag; }
    virtual void SetStateFlag(uint16_t flag, bool on);
    bool Visible() const { return Has(state::Visible); }
    void Show() { SetStateFlag(state::Visible, true); }
    void Hide() { SetStateFlag(state::Visible, false); }
    bool Exposed() const;

    uint16_t options = 0;
    uint8_t growMode = 0;
    uint16_t helpContext = 0;

    // --- focus ---
    // Makes this view the current one of its owner (and brings it to the front when it has
    // TopSelect). Does nothing unless it is selectable and enabled, or when the current view
    // has opt::Validate and refuses IsValid(cmd::ReleasedFocus).
    void Select();
    bool Focused() const { return Has(state::Focused); }
    // The help context of the focus chain from this view inward: the innermost that is not 0.
    virtual uint16_t CurrentHelpContext() const;

    // --- cursor (local coordinates) ---
    void PlaceCursor(int x, int y);
    Point CursorPoint() const { return cursor_; }
    void SetCursorVisible(bool on) { SetStateFlag(state::CursorVisible, on); }
    void SetBlockCursor(bool on) { SetStateFlag(state::BlockCursor, on); }

    // --- validity and modality ---
    // May the view end / close / be inserted for this command (cmd::Valid = insertion)?
    virtual bool IsValid(uint16_t command);
    // A close, close-all or quit that asked IsValid was refused elsewhere and does not happen:
    // the view forgets any answer it gave for it (a discarded text is kept after all).
    virtual void CloseAbandoned() {}
    // Runs this view as a modal loop until FinishModal; returns the ending command. A plain
    // view returns cmd::Cancel at once; groups run the event loop. Run it through
    // Group::RunModal or Application::RunModalView, which make it the focus for the run.
    virtual uint16_t RunLoop();
    // Ends the innermost modal loop this view belongs to (the view itself when it is modal,
    // else its nearest modal owner) with `command`.
    virtual void FinishModal(uint16_t command);

    // --- tree ---
    Group* Owner() const { return owner_; }
    // The group's next view in z-order (towards the back), or nullptr.
    View* NextSibling() const;
    View* PrevSibling() const;

    // Called by Group::Add and Group::Detach.
    void AttachTo(Group* owner) { owner_ = owner; }

    // --- streams (framework/streams/object_stream.h) ---
    // Writes the view's fields; a derived class writes its base's part first, then its own.
    // State that comes from the view's place in the tree is not written.
    virtual void Store(ObjectWriter& out) const;
    // Reads what Store wrote, in the same order, into a view made by its stream factory
    // (which builds no subviews); a derived class reads its base's part first.
    virtual void Load(ObjectReader& in);

  protected:
    // Charges `bytes` more of the general-object budget for this view; whatever was charged
    // is refunded when the view is destroyed (a charge the budget refused is not).
    void ChargeMemory(size_t bytes);

    uint16_t state_ = state::Visible;

  private:
    size_t charged_ = 0;
    Point origin_;
    Point size_;
    // Set by FitTo while the view stands where a fit put it rather than where it belongs.
    bool fitted_ = false;
    Rect natural_, fittedBounds_;
    Point cursor_;
    Group* owner_ = nullptr;
};

// Destroys a view: detaches it from its owner first.
void DestroyView(View* view);

}  // namespace atrel
