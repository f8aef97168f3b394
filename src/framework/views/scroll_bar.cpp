// The scroll bar: its parts, its drawing and the user's ways of changing its value.
// Invariant: Minimum() <= Value() <= Maximum() at all times; only a change the user makes is
// announced to the owner, never one made by the program.

#include "framework/views/scroll_bar.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/views/group.h"

namespace atrel {

namespace {

// Code page 437 glyphs: back arrow, forward arrow, page area, thumb.
struct Glyphs {
    uint8_t back, forward, page, thumb;
};
constexpr Glyphs VerticalGlyphs{0x1E, 0x1F, 0xB1, 0xFE};
constexpr Glyphs HorizontalGlyphs{0x11, 0x10, 0xB1, 0xFE};

constexpr uint8_t PageEntry = 1;
constexpr uint8_t ArrowEntry = 2;
constexpr uint8_t ThumbEntry = 3;

}  // namespace

ScrollBar::ScrollBar(const Rect& bounds) : View(bounds) {
    // A vertical bar sits on its window's right edge, a horizontal one on the bottom edge.
    growMode = Vertical() ? static_cast<uint8_t>(grow::LoX | grow::HiX | grow::HiY)
                          : static_cast<uint8_t>(grow::LoY | grow::HiX | grow::HiY);
    eventMask = evt::Mouse | evt::Keyboard;
}

std::string_view ScrollBar::PaletteMap() const {
    return "\x04\x05\x05";
}

// --- value and range ---

void ScrollBar::SetParams(int value, int minimum, int maximum, int pageStep, int arrowStep) {
    // An inverted range collapses onto its minimum, because std::clamp needs ordered bounds: value
    // 5 with range 10 to 3 becomes value 10 with range 10 to 10.
    if (maximum < minimum) maximum = minimum;
    value = std::clamp(value, minimum, maximum);
    if (value == value_ && minimum == minimum_ && maximum == maximum_ && pageStep == pageStep_ &&
        arrowStep == arrowStep_)
        return;
    // Compared before the fields are overwritten. The steps do not show in the drawing, so
    // changing them alone causes no repaint.
    bool looksDifferent = value != value_ || minimum != minimum_ || maximum != maximum_;
    value_ = value;
    minimum_ = minimum;
    maximum_ = maximum;
    pageStep_ = pageStep;
    arrowStep_ = arrowStep;
    if (looksDifferent) Invalidate();
}

void ScrollBar::SetValue(int value) {
    SetParams(value, minimum_, maximum_, pageStep_, arrowStep_);
}

void ScrollBar::SetRange(int minimum, int maximum) {
    // Narrowing the range may move the value without telling the owner: value 50 in a new range of
    // 0 to 20 becomes 20.
    SetParams(value_, minimum, maximum, pageStep_, arrowStep_);
}

void ScrollBar::SetSteps(int pageStep, int arrowStep) {
    SetParams(value_, minimum_, maximum_, pageStep, arrowStep);
}

void ScrollBar::ChangeByUser(int value) {
    int before = value_;
    SetValue(value);
    // Compared after SetValue has clamped, so stepping on at either end of the range announces
    // nothing.
    if (value_ != before) Announce(cmd::ScrollBarChanged);
}

void ScrollBar::Announce(uint16_t command) {
    if (Owner() == nullptr) return;
    Event b = Event::MakeBroadcast(command, this);
    // The owner is called directly, so it has handled the broadcast before Announce returns and
    // may itself have changed the bar.
    Owner()->OnEvent(b);
}

// --- geometry ---

int ScrollBar::ThumbPosition() const {
    // The first and last cells are the arrows; the thumb moves over the cells between them.
    int track = Length() - 2;
    if (track < 1) return -1;
    long range = static_cast<long>(maximum_) - minimum_;
    // With a single possible value the thumb rests on the first track cell, which also avoids
    // dividing by 0.
    if (range <= 0) return 1;
    long offset = static_cast<long>(value_) - minimum_;
    // Half the range is added to round to the nearest cell. For length 12 and range 0 to 100,
    // value 50 gives (50 * 9 + 50) / 100 = 5, so cell 6; values 0 and 100 give the end cells 1 and
    // 10.
    return 1 + static_cast<int>((offset * (track - 1) + range / 2) / range);
}

int ScrollBar::ValueAtPosition(int position) const {
    int track = Length() - 2;
    long range = static_cast<long>(maximum_) - minimum_;
    // A track of one cell would make span 0 below.
    if (track <= 1 || range <= 0) return minimum_;
    position = std::clamp(position, 1, track);
    long span = track - 1;
    // Rounds like ThumbPosition, in the other direction. With length 12 and range 0 to 100, cell 6
    // gives (5 * 100 + 4) / 9 = 56, which ThumbPosition puts back on cell 6; the end cells give
    // exactly 0 and 100.
    return minimum_ + static_cast<int>(((position - 1) * range + span / 2) / span);
}

ScrollBar::Part ScrollBar::PartAt(Point local) const {
    if (!Extent().Contains(local)) return Part::None;
    int at = Along(local);
    int length = Length();
    // Arrows are judged before the thumb, in the order Paint draws them, so what is clicked agrees
    // with what is seen.
    if (at == 0) return Part::ArrowBack;
    if (at == length - 1) return Part::ArrowForward;
    int thumb = ThumbPosition();
    if (thumb < 0) return Part::None;
    if (at < thumb) return Part::PageBack;
    if (at > thumb) return Part::PageForward;
    return Part::Thumb;
}

int ScrollBar::StepFor(Part part) const {
    switch (part) {
        case Part::ArrowBack:
            return -arrowStep_;
        case Part::ArrowForward:
            return arrowStep_;
        case Part::PageBack:
            return -pageStep_;
        case Part::PageForward:
            return pageStep_;
        default:
            return 0;
    }
}

// --- drawing ---

void ScrollBar::Paint(Canvas& canvas) {
    const Glyphs& g = Vertical() ? VerticalGlyphs : HorizontalGlyphs;
    uint8_t page = Attribute(PageEntry);
    uint8_t arrow = Attribute(ArrowEntry);
    uint8_t thumbAttr = Attribute(ThumbEntry);
    int length = Length();
    int thumb = ThumbPosition();
    for (int i = 0; i < length; ++i) {
        uint8_t ch = g.page;
        uint8_t attr = page;
        // The arrows take the end cells first. On a bar too short for a thumb, ThumbPosition is -1
        // and matches no cell.
        if (i == 0) {
            ch = g.back;
            attr = arrow;
        } else if (i == length - 1) {
            ch = g.forward;
            attr = arrow;
        } else if (i == thumb) {
            ch = g.thumb;
            attr = thumbAttr;
        }
        if (Vertical())
            canvas.Put(0, i, ch, attr);
        else
            canvas.Put(i, 0, ch, attr);
    }
}

// --- the user ---

void ScrollBar::OnEvent(Event& e) {
    View::OnEvent(e);
    switch (e.what) {
        case evt::MouseDown: {
            // Sent before the value changes, and also when the press ends up changing nothing.
            Announce(cmd::ScrollBarClicked);
            Part part = PartAt(ToLocal(e.mouse.where));
            if (part == Part::Thumb)
                TrackThumb(e);
            else if (part != Part::None)
                TrackStep(e, part);
            // Only after tracking, since the tracking loops go on using e for the events they wait
            // for.
            Consume(e);
            break;
        }
        case evt::MouseWheel:
            if (e.mouse.wheel != 0) {
                // A turn of the wheel at the end of the range is still consumed, though the value
                // stays put and nothing is announced.
                ChangeByUser(value_ + e.mouse.wheel * WheelLines * arrowStep_);
                Consume(e);
            }
            break;
        case evt::KeyDown:
            if (keyboard && Visible() && HandleKey(e.keyCode)) Consume(e);
            break;
        default:
            break;
    }
}

void ScrollBar::TrackThumb(Event& e) {
    // Starting from the thumb's own cell keeps a plain click from changing the value: with length
    // 12 and range 0 to 100, value 50 lies on cell 6, which would read back as 56.
    int last = ThumbPosition();
    do {
        int position = Along(ToLocal(e.mouse.where));
        // A mouse dragged past either end holds the thumb at the end cell. The inner max keeps the
        // bounds ordered when there is no track.
        position = std::clamp(position, 1, std::max(1, Length() - 2));
        if (position != last) {
            last = position;
            ChangeByUser(ValueAtPosition(position));
        }
    } while (WaitMouse(e, evt::MouseMove | evt::MouseAuto));
}

// Steps once on the press and again at every repeat while the mouse stays on the same part;
// a page area shrinks as the thumb comes towards the mouse, so the part is asked afresh.
void ScrollBar::TrackStep(Event& e, Part part) {
    ChangeByUser(value_ + StepFor(part));
    while (WaitMouse(e, evt::MouseMove | evt::MouseAuto)) {
        // Moves are passed over so that the pace comes from the repeat events alone, not from how
        // much the mouse is shaken.
        if (e.what != evt::MouseAuto) continue;
        // Paging stops once the thumb reaches the mouse, because the cell then counts as the
        // thumb, or as the other page area if the thumb jumped past it.
        if (PartAt(ToLocal(e.mouse.where)) == part) ChangeByUser(value_ + StepFor(part));
    }
}

// Returns true for each key that belongs to the bar's direction, even if the value is already at
// its limit, and false for the rest, which leaves them unconsumed for other views.
bool ScrollBar::HandleKey(uint16_t keyCode) {
    int target = value_;
    if (Vertical()) {
        switch (keyCode) {
            case key::Up:
                target -= arrowStep_;
                break;
            case key::Down:
                target += arrowStep_;
                break;
            case key::PgUp:
                target -= pageStep_;
                break;
            case key::PgDn:
                target += pageStep_;
                break;
            case key::CtrlPgUp:
                target = minimum_;
                break;
            case key::CtrlPgDn:
                target = maximum_;
                break;
            default:
                return false;
        }
    } else {
        switch (keyCode) {
            case key::Left:
                target -= arrowStep_;
                break;
            case key::Right:
                target += arrowStep_;
                break;
            case key::CtrlLeft:
                target -= pageStep_;
                break;
            case key::CtrlRight:
                target += pageStep_;
                break;
            case key::Home:
                target = minimum_;
                break;
            case key::End:
                target = maximum_;
                break;
            default:
                return false;
        }
    }
    // The target may lie outside the range, as at value 3 with a page step of 10 going up; the
    // clamp in SetParams brings it back.
    ChangeByUser(target);
    return true;
}

}  // namespace atrel
