// The single view: geometry, palette lookup through the owners, state changes and the focus
// broadcasts, selection by click, mouse tracking and the help and cursor of the focus chain.
// Invariant: Exposed is set exactly when the view and every owner up to the application are
// visible; a change of Visible or of an owner's exposure re-derives it at once.

#include "framework/views/view.h"

#include <algorithm>
#include <climits>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/memory/memory_budget.h"
#include "framework/views/application.h"
#include "framework/views/group.h"

namespace atrel {

View::View(const Rect& bounds) : origin_(bounds.a), size_(bounds.Size()) {
    ChargeMemory(memory::ViewCost);
}

View::~View() {
    if (owner_ != nullptr) owner_->Detach(this);
    memory::RefundGeneral(charged_);
}

void View::ChargeMemory(size_t bytes) {
    if (memory::ChargeGeneral(bytes)) charged_ += bytes;
}

void DestroyView(View* view) {
    if (view == nullptr) return;
    if (Group* owner = view->Owner()) owner->Detach(view);
    delete view;
}

// --- geometry ---

void View::SetBounds(const Rect& bounds) {
    origin_ = bounds.a;
    size_ = {std::max(0, bounds.Width()), std::max(0, bounds.Height())};
    Invalidate();
}

Rect View::GrownBounds(Point delta) const {
    Rect r = Bounds();
    // A view that follows no edge (a dialog) keeps its bounds: clamping it to a shrunken
    // owner would squeeze its fixed layout and never give the size back when the owner grows.
    if (owner_ == nullptr || (growMode & grow::All) == 0) return r;
    Point s = owner_->Size();
    auto grow = [&](int& v, int size, int d) {
        if ((growMode & grow::Relative) && size - d != 0)
            v = (v * size + ((size - d) >> 1)) / (size - d);
        else
            v += d;
    };
    if (growMode & grow::LoX) grow(r.a.x, s.x, delta.x);
    if (growMode & grow::HiX) grow(r.b.x, s.x, delta.x);
    if (growMode & grow::LoY) grow(r.a.y, s.y, delta.y);
    if (growMode & grow::HiY) grow(r.b.y, s.y, delta.y);
    Point min, max;
    MinMaxSize(min, max);
    r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
    r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
    return r;
}

void View::MinMaxSize(Point& min, Point& max) const {
    min = {0, 0};
    max = owner_ != nullptr ? owner_->Size() : Point{INT_MAX / 2, INT_MAX / 2};
}

Rect View::NaturalBounds() const {
    if (!fitted_ || Bounds() != fittedBounds_) return Bounds();
    Rect r = natural_;
    if (owner_ != nullptr) {
        // Centred in the owner it had then; centred in the owner as it is now.
        Point s = owner_->Size();
        if (options & opt::CenterX) r = r.Moved((s.x - r.Width()) / 2 - r.a.x, 0);
        if (options & opt::CenterY) r = r.Moved(0, (s.y - r.Height()) / 2 - r.a.y);
    }
    return r;
}

void View::FitTo(const Rect& fit) {
    const Rect natural = NaturalBounds();
    if (fit != Bounds()) SetBounds(fit);
    fitted_ = Bounds() != natural;
    natural_ = natural;
    fittedBounds_ = Bounds();
}

void View::MoveTo(int x, int y) {
    SetBounds(Rect({x, y}, Point{x, y} + size_));
}

void View::ResizeTo(int width, int height) {
    SetBounds(Rect(origin_, origin_ + Point{width, height}));
}

Point View::ToGlobal(Point local) const {
    Point p = local;
    for (const View* v = this; v != nullptr; v = v->owner_) p = p + v->origin_;
    return p;
}

Point View::ToLocal(Point global) const {
    Point g = ToGlobal({0, 0});
    return global - g;
}

bool View::ContainsGlobal(Point global) const {
    return Extent().Contains(ToLocal(global));
}

// --- drawing ---

void View::Invalidate() {
    if (Application* app = Application::Current()) app->MarkDirty();
}

uint8_t View::Attribute(uint8_t index) const {
    int i = index;
    const View* v = this;
    for (;;) {
        std::string_view map = v->PaletteMap();
        if (!map.empty()) {
            if (i < 1 || i > static_cast<int>(map.size())) return palette::ErrorAttribute;
            i = static_cast<uint8_t>(map[static_cast<size_t>(i - 1)]);
        }
        if (v->owner_ == nullptr) break;
        v = v->owner_;
    }
    // A tree without an application (a view drawn on its own) uses the standard colours.
    auto* app = dynamic_cast<const Application*>(v);
    std::string_view pal =
        app != nullptr ? app->ApplicationPalette() : palette::Standard(palette::Variant::Colour);
    if (i < 1 || i > static_cast<int>(pal.size())) return palette::ErrorAttribute;
    return static_cast<uint8_t>(pal[static_cast<size_t>(i - 1)]);
}

// --- events ---

void View::OnEvent(Event& e) {
    if (e.what != evt::MouseDown) return;
    if (!(options & opt::Selectable) || Has(state::Selected) || Has(state::Disabled)) return;
    if (!ContainsGlobal(e.mouse.where)) return;
    Select();
    if (!(options & opt::FirstClick)) Consume(e);
}

bool View::WaitMouse(Event& e, uint16_t mask) {
    Application* app = Application::Current();
    if (app == nullptr) return false;
    // A terminal can lose a release (a press outside the window, a focus change): a key
    // then ends the drag instead of being swallowed until the next click.
    Point last = e.mouse.where;
    for (;;) {
        app->NextEvent(e);
        if (e.what & mask) return true;
        if (e.what == evt::MouseUp) return false;
        if (e.what & evt::Mouse) last = e.mouse.where;
        if (e.what == evt::KeyDown) {
            const bool cancel = e.keyCode == key::Esc;
            if (!cancel) app->PostEvent(e);  // handled once the drag has ended
            const uint16_t shiftState = e.shiftState;
            e = Event();
            e.shiftState = shiftState;
            e.mouse.where = last;
            e.what = cancel ? evt::Nothing : evt::MouseUp;
            return false;
        }
    }
}

void View::PostEvent(const Event& e) {
    if (Application* app = Application::Current()) app->PostEvent(e);
}

// --- state ---

void View::SetStateFlag(uint16_t flag, bool on) {
    uint16_t before = state_;
    state_ = on ? static_cast<uint16_t>(state_ | flag) : static_cast<uint16_t>(state_ & ~flag);
    if (state_ == before) return;
    Invalidate();
    switch (flag) {
        case state::Visible:
            if (owner_ == nullptr) break;
            SetStateFlag(state::Exposed, on && owner_->Exposed());
            if (!on && owner_->Current() == this)
                owner_->ResetCurrent();
            else if (on && owner_->Current() == nullptr && (options & opt::Selectable))
                owner_->ResetCurrent();
            break;
        case state::Focused:
            if (owner_ != nullptr) {
                Event b = Event::MakeBroadcast(on ? cmd::ReceivedFocus : cmd::ReleasedFocus, this);
                owner_->OnEvent(b);
            }
            break;
        default:
            break;
    }
}

bool View::Exposed() const {
    return Has(state::Exposed);
}

// --- focus ---

void View::Select() {
    if (!(options & opt::Selectable) || Has(state::Disabled) || owner_ == nullptr) return;
    if (owner_->Current() != this && !owner_->CanReleaseFocus()) return;
    if (options & opt::TopSelect) owner_->BringToFront(this);
    owner_->SetCurrent(this);
}

uint16_t View::CurrentHelpContext() const {
    return helpContext;
}

void View::PlaceCursor(int x, int y) {
    if (cursor_ == Point{x, y}) return;
    cursor_ = {x, y};
    Invalidate();
}

// --- validity and modality ---

bool View::IsValid(uint16_t) {
    return true;
}

uint16_t View::RunLoop() {
    return cmd::Cancel;
}

void View::FinishModal(uint16_t command) {
    if (owner_ != nullptr) owner_->FinishModal(command);
}

// --- tree ---

View* View::NextSibling() const {
    if (owner_ == nullptr) return nullptr;
    const auto& c = owner_->Children();
    auto it = std::find(c.begin(), c.end(), this);
    if (it == c.end() || it + 1 == c.end()) return nullptr;
    return *(it + 1);
}

View* View::PrevSibling() const {
    if (owner_ == nullptr) return nullptr;
    const auto& c = owner_->Children();
    auto it = std::find(c.begin(), c.end(), this);
    if (it == c.end() || it == c.begin()) return nullptr;
    return *(it - 1);
}

}  // namespace atrel
