// Dialogs: the modal ending rules, the keys every dialog shares, the data-record transfer and
// the gray/blue/cyan dialog palettes (application entries 32-63, 64-95, 96-127). A modal
// dialog ends only through TryToEnd, which asks the controls first for every command but
// Cancel, so no path ends it with text a validator refuses.

#include "framework/dialogs/dialog.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/views/application.h"
#include "framework/views/frame.h"

namespace atrel {

Dialog::Dialog(const Rect& bounds, std::string title)
    : Window(bounds, std::move(title), 0), endCommands_{cmd::Ok, cmd::Cancel, cmd::Yes, cmd::No} {
    colours = WindowColours::Gray;
    flags = wf::Move | wf::Close;
    growMode = 0;
}

void Dialog::AddEndCommand(uint16_t command) {
    if (command == cmd::Help || EndsOn(command)) return;
    endCommands_.push_back(command);
}

bool Dialog::EndsOn(uint16_t command) const {
    return std::find(endCommands_.begin(), endCommands_.end(), command) != endCommands_.end();
}

std::vector<View*> Dialog::Controls() const {
    // Children are kept front to back and each insertion goes to the front.
    std::vector<View*> order(Children().rbegin(), Children().rend());
    order.erase(std::remove(order.begin(), order.end(), static_cast<View*>(FrameView())),
                order.end());
    return order;
}

void Dialog::FocusFirstControl() {
    for (View* v : Controls()) {
        if ((v->options & opt::Selectable) != 0 && v->Visible() && !v->Has(state::Disabled)) {
            v->Select();
            return;
        }
    }
}

void Dialog::SetData(const DataRecord& record) {
    size_t next = 0;
    for (View* v : Controls()) {
        auto* data = dynamic_cast<DataControl*>(v);
        if (data == nullptr) continue;
        if (next == record.size()) break;
        data->SetValue(record[next++]);
    }
}

DataRecord Dialog::GetData() const {
    DataRecord record;
    for (View* v : Controls())
        if (const auto* data = dynamic_cast<const DataControl*>(v)) record.push_back(data->Value());
    return record;
}

bool Dialog::IsValid(uint16_t command) {
    return command == cmd::Cancel || Window::IsValid(command);
}

uint16_t Dialog::RunLoop() {
    // Buttons follow the enabled set through the idle broadcast, which goes out only when
    // the set differs from the one last announced; a change made and undone while this
    // dialog was being built would never reach them.
    Event sync = Event::MakeBroadcast(cmd::CommandSetChanged);
    Window::OnEvent(sync);
    return Window::RunLoop();
}

void Dialog::TryToEnd(uint16_t command) {
    if (command != cmd::Cancel) {
        if (!IsValid(command)) return;
        Event record = Event::MakeBroadcast(cmd::RecordHistory, this);
        Window::OnEvent(record);
    }
    FinishModal(command);
}

void Dialog::OnEvent(Event& e) {
    // A modeless dialog may be gone once its event is handled (closed and destroyed); a
    // modal one lives until its run has ended, so it can follow a focus any event moved.
    const bool modal = Has(state::Modal);
    HandleEvent(e);
    if (modal) KeepFocusInView();
}

void Dialog::KeepFocusInView() {
    Group* owner = Owner();
    View* focus = Current();
    if (owner == nullptr || focus == nullptr || focus == FrameView()) return;
    const Rect area = owner->Extent();
    const Rect bounds = Bounds();
    if (bounds.Width() <= area.Width() && bounds.Height() <= area.Height()) return;
    const Rect control = focus->Bounds().Moved(bounds.a.x, bounds.a.y);
    // The least move that shows the control, its top left first, and never one that leaves
    // less of the dialog on the screen than there is room for.
    auto shift = [](int lo, int hi, int areaLo, int areaHi, int at, int size) {
        int d = 0;
        if (hi > areaHi) d = areaHi - hi;
        if (lo + d < areaLo) d = areaLo - lo;
        const int least = std::min(areaLo, areaHi - size), most = std::max(areaLo, areaHi - size);
        return std::clamp(at + d, least, most) - at;
    };
    const int dx = shift(control.a.x, control.b.x, area.a.x, area.b.x, bounds.a.x, bounds.Width());
    const int dy = shift(control.a.y, control.b.y, area.a.y, area.b.y, bounds.a.y, bounds.Height());
    // Moved for want of room: it goes back where it belongs once the screen has it.
    if (dx != 0 || dy != 0) FitTo(bounds.Moved(dx, dy));
}

void Dialog::HandleEvent(Event& e) {
    const bool modal = Has(state::Modal);
    if (modal && e.what == evt::Command && e.command == cmd::Close &&
        (e.info == nullptr || e.info == this)) {
        TryToEnd(cmd::Cancel);
        Consume(e);
        return;
    }
    Window::OnEvent(e);
    if (e.what == evt::KeyDown) {
        switch (e.keyCode) {
            case key::Esc:
                if (!modal) return;
                e = Event::MakeCommand(cmd::Cancel);
                break;
            case key::Enter: {
                Consume(e);
                Event press = Event::MakeBroadcast(cmd::Default, this);
                Window::OnEvent(press);
                return;
            }
            case key::Tab:
            case key::ShiftTab:
                FocusNext(e.keyCode == key::Tab);
                KeepFocusInView();
                Consume(e);
                return;
            default:
                return;
        }
    }
    if (e.what == evt::Command && modal && EndsOn(e.command)) {
        const uint16_t command = e.command;
        Consume(e);
        TryToEnd(command);
    }
}

std::string_view Dialog::PaletteMap() const {
    switch (colours) {
        case WindowColours::Blue:
            return palette::DialogMap(palette::BlueDialogSet);
        case WindowColours::Cyan:
            return palette::DialogMap(palette::CyanDialogSet);
        case WindowColours::Gray:
            break;
    }
    return palette::DialogMap(palette::GrayDialogSet);
}

uint16_t RunDialog(Dialog* dialog, DataRecord* record, Group* over) {
    Application* app = Application::Current();
    if (app == nullptr || dialog == nullptr) {
        DestroyView(dialog);
        return cmd::Cancel;
    }
    if (app->ValidView(dialog) == nullptr) return cmd::Cancel;
    if (record != nullptr) dialog->SetData(*record);
    uint16_t result = app->RunModalView(dialog, over);
    if (record != nullptr && result != cmd::Cancel) *record = dialog->GetData();
    DestroyView(dialog);
    return result;
}

}  // namespace atrel
