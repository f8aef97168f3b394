// The group: ownership and z-order of children, event routing, focus and its state
// propagation, layout by grow modes, painting back to front with shadows, and the modal loop.
// Invariant: current_ is null or a child; a child is Focused exactly when this group is
// Focused and the child is current_.

#include "framework/views/group.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/application.h"

namespace atrel {

Group::Group(const Rect& bounds) : View(bounds) {
    eventMask = 0xFFFF;
    ChargeMemory(memory::GroupCost - memory::ViewCost);
}

// The group owns its children and deletes them. The list is emptied first, so IsChild and Detach
// find nothing while destructors run, and each child loses its owner before it is deleted.
Group::~Group() {
    std::vector<View*> doomed;
    doomed.swap(children_);
    current_ = nullptr;
    for (View* v : doomed) {
        v->AttachTo(nullptr);
        delete v;
    }
}

bool Group::IsChild(const View* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// --- membership ---

void Group::Insert(View* view, size_t index) {
    if (view == nullptr) return;
    // A view has one owner at a time, so it leaves its old group before it enters this one.
    if (view->Owner() != nullptr) view->Owner()->Detach(view);
    Rect b = view->Bounds();
    // Moved takes a shift, hence the subtraction of the present position: a view 40 wide at x = 5
    // in a group 80 wide shifts by 20 - 5 = 15 and lands at 20.
    if (view->options & opt::CenterX) b = b.Moved((Size().x - b.Width()) / 2 - b.a.x, 0);
    if (view->options & opt::CenterY) b = b.Moved(0, (Size().y - b.Height()) / 2 - b.a.y);
    if (b != view->Bounds()) view->SetBounds(b);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->AttachTo(this);
    // The newcomer takes over the group's states, since SetStateFlag passes on only changes made
    // while a view is already a child.
    view->SetStateFlag(state::Active, Has(state::Active));
    view->SetStateFlag(state::Exposed, view->Visible() && Exposed());
    if (view->Visible() && (view->options & opt::Selectable) && !view->Has(state::Disabled))
        SetCurrent(view);
    Invalidate();
}

void Group::Add(View* view) {
    Insert(view, 0);
}

// The view lands directly in front of `before`, or front-most when `before` is not a child.
void Group::AddBefore(View* view, View* before) {
    auto it = std::find(children_.begin(), children_.end(), before);
    size_t index = it == children_.end() ? 0 : static_cast<size_t>(it - children_.begin());
    Insert(view, index);
}

void Group::Detach(View* view) {
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return;
    bool wasCurrent = current_ == view;
    // Focus is given up while the view is still a child. The state calls may change children_, so
    // its place is looked up again before erasing.
    if (wasCurrent) ChangeCurrent(nullptr, SelectMode::Normal);
    it = std::find(children_.begin(), children_.end(), view);
    if (it != children_.end()) children_.erase(it);
    view->AttachTo(nullptr);
    view->SetStateFlag(state::Exposed, false);
    view->SetStateFlag(state::Active, false);
    // The successor is chosen only after the erase; earlier, ResetCurrent could pick the departing
    // view again.
    if (wasCurrent) ResetCurrent();
    Invalidate();
}

void Group::BringToFront(View* view) {
    if (children_.empty() || children_.front() == view) return;
    MoveInFrontOf(view, children_.front());
}

// Changes z-order only; current_ stays as it is. The target is looked up after the erase, which
// shifts positions: in {A, B, C, D}, moving A in front of D gives {B, C, A, D}.
void Group::MoveInFrontOf(View* view, View* target) {
    if (view == target) return;
    auto it = std::find(children_.begin(), children_.end(), view);
    if (it == children_.end()) return;
    children_.erase(it);
    auto at = std::find(children_.begin(), children_.end(), target);
    children_.insert(at, view);  // end() when target is null or gone: the very back
    Invalidate();
}

// The callback may add or remove children: it runs over a copy, skips those that have left and
// does not reach those added meanwhile.
void Group::ForEachChild(const std::function<void(View*)>& fn) const {
    std::vector<View*> snapshot = children_;
    for (View* v : snapshot)
        if (IsChild(v)) fn(v);
}

View* Group::FindChild(const std::function<bool(View*)>& pred) const {
    for (View* v : children_)
        if (pred(v)) return v;
    return nullptr;
}

// --- focus ---

void Group::ChangeCurrent(View* view, SelectMode mode) {
    // Enter leaves the old view Selected and Leave does not select the new one again, so a modal
    // view can borrow current_ and hand it back without Selected changing on the view beneath.
    if (current_ == view) return;
    View* old = current_;
    if (old != nullptr && Focused()) old->SetStateFlag(state::Focused, false);
    if (old != nullptr && mode != SelectMode::Enter) old->SetStateFlag(state::Selected, false);
    current_ = view;
    if (view != nullptr && mode != SelectMode::Leave) view->SetStateFlag(state::Selected, true);
    // The Selected call above may itself have moved current_, so Focused goes to the view only if
    // it is still current.
    if (view != nullptr && Focused() && current_ == view) view->SetStateFlag(state::Focused, true);
}

void Group::SetCurrent(View* view) {
    if (view != nullptr && !IsChild(view)) return;
    ChangeCurrent(view, SelectMode::Normal);
}

void Group::ResetCurrent() {
    View* pick = FindChild([](View* v) {
        return v->Visible() && (v->options & opt::Selectable) && !v->Has(state::Disabled);
    });
    SetCurrent(pick);
}

bool Group::CanReleaseFocus() {
    if (current_ == nullptr || !(current_->options & opt::Validate)) return true;
    return current_->IsValid(cmd::ReleasedFocus);
}

// Index 0 is the front, so forwards means falling indexes. With {C, B, A} and A current, forwards
// gives B, then C, then wraps to A. With no current view, the start lies just outside the list, so
// the first step reaches A forwards or C backwards.
bool Group::FocusNext(bool forwards) {
    if (children_.empty()) return false;
    auto eligible = [](View* v) {
        return v->Visible() && (v->options & opt::Selectable) && !v->Has(state::Disabled);
    };
    // Insertion order runs from the back of children_ to the front.
    const int n = static_cast<int>(children_.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (children_[static_cast<size_t>(i)] == current_) start = i;
    int step = forwards ? -1 : 1;
    if (start < 0) start = forwards ? n : -1;
    for (int k = 1; k <= n; ++k) {
        // The second modulo is needed because % keeps the sign of a negative dividend: -1 % 3 is
        // -1, which becomes 2.
        int i = ((start + step * k) % n + n) % n;
        View* v = children_[static_cast<size_t>(i)];
        if (v == current_) return false;
        if (!eligible(v)) continue;
        if (!CanReleaseFocus()) return false;
        SetCurrent(v);
        return true;
    }
    return false;
}

uint16_t Group::CurrentHelpContext() const {
    uint16_t inner = current_ != nullptr ? current_->CurrentHelpContext() : 0;
    return inner != 0 ? inner : helpContext;
}

// --- state ---

void Group::SetStateFlag(uint16_t flag, bool on) {
    // Read before the base call overwrites the flag; a repeated value is not passed down again.
    bool changed = Has(flag) != on;
    View::SetStateFlag(flag, on);
    if (!changed) return;
    switch (flag) {
        case state::Active:
        case state::Dragging:
            ForEachChild([&](View* v) { v->SetStateFlag(flag, on); });
            break;
        case state::Focused:
            if (current_ != nullptr) current_->SetStateFlag(state::Focused, on);
            break;
        case state::Exposed:
            ForEachChild([&](View* v) { v->SetStateFlag(state::Exposed, on && v->Visible()); });
            break;
        default:
            break;
    }
}

// --- layout ---

void Group::SetBounds(const Rect& bounds) {
    // Taken before View::SetBounds replaces the old size. A pure move gives a zero delta and
    // leaves the children's bounds alone.
    Point delta = bounds.Size() - Size();
    View::SetBounds(bounds);
    if (delta == Point{0, 0}) return;
    ForEachChild([&](View* v) { v->SetBounds(v->GrownBounds(delta)); });
}

bool Group::IsValid(uint16_t command) {
    bool valid = true;
    ForEachChild([&](View* v) {
        if (valid && !v->IsValid(command)) valid = false;
    });
    // A refusal stops further questions. If the command would have closed something, every child
    // is then told that the close was abandoned, including those that had already agreed.
    const bool closing = command != cmd::Valid && command != cmd::ReleasedFocus;
    if (!valid && closing) CloseAbandoned();
    return valid;
}

void Group::CloseAbandoned() {
    ForEachChild([](View* v) { v->CloseAbandoned(); });
}

// --- events ---

void Group::OnEvent(Event& e) {
    View::OnEvent(e);
    if (e.what == evt::Nothing) return;

    auto deliver = [&](View* v) {
        // An earlier handler may have removed or deleted this view, so membership is tested before
        // the pointer is used.
        if (!IsChild(v) || !(v->eventMask & e.what)) return;
        if ((e.what & (evt::Positional | evt::Focused)) && v->Has(state::Disabled)) return;
        v->OnEvent(e);
    };

    if (e.what & evt::Positional) {
        if (!ContainsGlobal(e.mouse.where)) return;  // outside: dropped
        // Only the front-most visible child under the pointer is tried; if it is disabled or masks
        // the event out, nothing behind it gets the event.
        View* target =
            FindChild([&](View* v) { return v->Visible() && v->ContainsGlobal(e.mouse.where); });
        if (target != nullptr) deliver(target);
        return;
    }
    if (e.what & evt::Focused) {
        std::vector<View*> snapshot = children_;
        // Fixed for all three passes, so a pre-processing child that changes current_ does not
        // redirect this event.
        View* focus = current_;
        for (View* v : snapshot) {
            if (e.what == evt::Nothing) return;
            if (v != focus && (v->options & opt::PreProcess)) deliver(v);
        }
        if (e.what == evt::Nothing) return;
        if (focus != nullptr) deliver(focus);
        for (View* v : snapshot) {
            if (e.what == evt::Nothing) return;
            if (v != focus && (v->options & opt::PostProcess)) deliver(v);
        }
        return;
    }
    if (e.what & evt::Broadcast) {
        std::vector<View*> snapshot = children_;
        for (View* v : snapshot) {
            if (e.what == evt::Nothing) return;
            deliver(v);
        }
    }
}

// --- painting ---

void Group::Paint(Canvas& canvas) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->Visible()) PaintChild(*it, canvas);
}

void Group::PaintChild(View* child, Canvas& canvas) {
    Rect b = child->Bounds();
    Canvas sub = canvas.Sub(b, child);
    child->Paint(sub);
    if (!child->Has(state::Shadow)) return;
    // The shadow lies outside the child's bounds, so it is drawn in group coordinates. For
    // (10,5)-(30,15) it covers columns 30 and 31 in rows 6 to 15, and row 15 from column 12 to 29.
    Canvas shade = canvas.Sub(Extent(), child);
    for (int y = b.a.y + 1; y <= b.b.y; ++y) {
        shade.Shade(b.b.x, y);
        shade.Shade(b.b.x + 1, y);
    }
    for (int x = b.a.x + 2; x < b.b.x; ++x) shade.Shade(x, b.b.y);
}

// --- modality ---

uint16_t Group::RunLoop() {
    Application* app = Application::Current();
    if (app == nullptr) return cmd::Cancel;
    bool wasModal = Has(state::Modal);
    // Loops can nest on one group: the outer loop's result is put back afterwards, so ending the
    // inner loop does not end the outer.
    bool savedEnding = ending_;
    uint16_t savedEnd = endState_;
    state_ |= state::Modal;
    ending_ = false;
    endState_ = 0;
    while (!ending_) {
        Event e;
        app->NextEvent(e);
        if (e.what != evt::Nothing) OnEvent(e);
    }
    uint16_t result = endState_;
    ending_ = savedEnding;
    endState_ = savedEnd;
    if (!wasModal) state_ &= static_cast<uint16_t>(~state::Modal);
    return result;
}

// Only records the result; RunLoop returns it once the current event has been handled.
void Group::FinishModal(uint16_t command) {
    if (Has(state::Modal)) {
        endState_ = command;
        ending_ = true;
        return;
    }
    View::FinishModal(command);
}

uint16_t Group::RunModal(View* view) {
    if (view == nullptr) return cmd::Cancel;
    View* saved = current_;
    // A view that is already a child runs in place and stays. Any other is added for the run and
    // detached afterwards, not deleted, so it remains the caller's.
    bool inserted = view->Owner() != this;
    if (inserted) {
        Add(view);
        // A dialog built for a larger screen opens where its title and first rows show, and
        // goes where it belongs once the screen has room (FitTo).
        view->FitTo(MovedInside(view->NaturalBounds(), Extent()));
    }
    if (current_ != view) ChangeCurrent(view, SelectMode::Enter);
    bool wasModal = view->Has(state::Modal);
    view->SetStateFlag(state::Modal, true);
    uint16_t result = view->RunLoop();
    // The view may have left the group during its loop, so it is touched only if it is still a
    // child.
    if (IsChild(view) && !wasModal) view->SetStateFlag(state::Modal, false);
    if (inserted) {
        Detach(view);
    }
    if (saved != nullptr && IsChild(saved) && current_ != saved) {
        // Still current means the view stayed in the group, so Leave undoes Enter. After a Detach,
        // ResetCurrent may have picked another child, and a normal change restores the saved one.
        if (current_ == view)
            ChangeCurrent(saved, SelectMode::Leave);
        else
            SetCurrent(saved);
    }
    return result;
}

}  // namespace atrel
