// The mouse dialog and its speed bar. Invariant: while the dialog runs the application's
// double-click delay always equals the bar's value once the user has moved it, and a run
// ended with Cancel leaves the delay exactly as it found it.

#include "framework/dialogs/mouse_dialog.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/check_boxes.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/application.h"

namespace atrel {

namespace {
constexpr uint8_t kTrackGlyph = 0xB1;
constexpr int kPageStep = 5;

// Swaps the two halves of a colour attribute, so text and background colours change places: 0x1F
// becomes 0xF1.
uint8_t Inverted(uint8_t attr) {
    return static_cast<uint8_t>((attr & 0x0F) << 4 | attr >> 4);
}
}  // namespace

// --- speed bar ---

MouseSpeedBar::MouseSpeedBar(const Rect& bounds, int ticks) : ScrollBar(bounds) {
    options |= opt::Selectable | opt::FirstClick;
    growMode = 0;
    keyboard = true;
    // The bar's value is the delay in ticks itself, so it passes to and from the application
    // without conversion.
    SetParams(ticks, Fastest, Slowest, kPageStep, 1);
    SetCursorVisible(true);
    FollowThumb();
}

void MouseSpeedBar::FollowThumb() {
    // A negative thumb position is raised to column 0, which keeps the cursor inside the bar.
    PlaceCursor(std::max(0, ThumbPosition()), 0);
}

void MouseSpeedBar::Paint(Canvas& canvas) {
    ScrollBar::Paint(canvas);
    if (!recognised_) return;
    const uint8_t attr = Inverted(Attribute(1));
    const int thumb = ThumbPosition();
    // Repaints only the track over what the base class drew: the end columns hold the arrows and
    // the thumb's column is skipped. A bar 27 wide gets columns 1 to 25, less the thumb.
    for (int x = 1; x < Size().x - 1; ++x)
        if (x != thumb) canvas.Put(x, 0, kTrackGlyph, attr);
}

void MouseSpeedBar::OnEvent(Event& e) {
    if (e.what == evt::MouseDown) {
        const Part part = PartAt(ToLocal(e.mouse.where));
        // Track clicks are taken before the base class sees them, since it would page the bar and
        // change the speed being tested. Single ones are consumed too, but only a double click
        // flips the colours.
        if (part == Part::PageBack || part == Part::PageForward) {
            if (!Focused()) Select();
            if (e.mouse.doubleClick) {
                recognised_ = !recognised_;
                Invalidate();
            }
            Consume(e);
            return;
        }
    }
    ScrollBar::OnEvent(e);
    FollowThumb();
}

// --- dialog ---

MouseDialog::MouseDialog() : Dialog(Rect(0, 0, Width, Height), "Mouse options") {
    options |= opt::Centered;
    if (const Application* app = Application::Current()) initialTicks_ = app->doubleClickTicks;
    speedBar_ = new MouseSpeedBar(Rect(3, 3, 30, 4), initialTicks_);
    Add(speedBar_);
    Add(new Label(Rect(2, 2, 24, 3), "~M~ouse double click", speedBar_));
    Add(new StaticText(Rect(3, 4, 30, 5), Scale));
    reverse_ = new CheckBoxes(Rect(2, 6, 30, 7), {"~R~everse mouse buttons"});
    Add(reverse_);
    Add(new Button(Rect(6, 8, 16, 10), "O~K~", cmd::Ok, true));
    Add(new Button(Rect(18, 8, 28, 10), "Cancel", cmd::Cancel));
    FocusFirstControl();
}

void MouseDialog::OnEvent(Event& e) {
    Dialog::OnEvent(e);
    if (e.what == evt::Broadcast && e.command == cmd::ScrollBarChanged && e.info == speedBar_) {
        speedBar_->FollowThumb();
        if (Application* app = Application::Current()) app->doubleClickTicks = speedBar_->Value();
    }
}

uint16_t MouseDialog::RunLoop() {
    const uint16_t result = Dialog::RunLoop();
    // The bar's moves went straight to the application during the run, so Cancel has to undo them:
    // 8 at the start and 12 after a move goes back to 8. Other results keep the last value.
    if (result == cmd::Cancel) {
        if (Application* app = Application::Current()) app->doubleClickTicks = initialTicks_;
    }
    return result;
}

}  // namespace atrel
