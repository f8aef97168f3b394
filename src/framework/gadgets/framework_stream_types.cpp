// The framework's registrations: which class each of its stream type numbers stands for and
// how an empty one is made for loading. Invariant: every class listed here has a Store and
// Load of its own or shares its base's, and its factory builds none of its subviews.

#include "framework/gadgets/framework_stream_types.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/gadgets/ascii_chart_window.h"
#include "framework/gadgets/calculator_window.h"
#include "framework/gadgets/calendar_window.h"
#include "framework/streams/object_stream.h"
#include "framework/streams/stream_types.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"

namespace atrel {

namespace {

// clang-format off
const StreamRegistration kRegistrations[] = {
    // Views and controls.
    {stream_type::Group, typeid(Group), []() -> View* { return new Group(Rect()); }},
    {stream_type::Frame, typeid(Frame), []() -> View* { return new Frame(Rect()); }},
    {stream_type::ScrollBar, typeid(ScrollBar), []() -> View* { return new ScrollBar(Rect()); }},
    {stream_type::Window, typeid(Window), []() -> View* { return new Window(StreamLoad{}); }},
    {stream_type::Dialog, typeid(Dialog), []() -> View* { return new Dialog(StreamLoad{}); }},
    {stream_type::Button, typeid(Button),
     []() -> View* { return new Button(Rect(), std::string(), 0); }},
    // Utility windows.
    {stream_type::CalendarWindow, typeid(CalendarWindow),
     []() -> View* { return new CalendarWindow(StreamLoad{}); }},
    {stream_type::CalendarView, typeid(CalendarView),
     []() -> View* { return new CalendarView(Rect()); }},
    {stream_type::AsciiChartWindow, typeid(AsciiChartWindow),
     []() -> View* { return new AsciiChartWindow(StreamLoad{}); }},
    {stream_type::AsciiTable, typeid(AsciiTable), []() -> View* { return new AsciiTable(Rect()); }},
    {stream_type::AsciiReport, typeid(AsciiReport),
     []() -> View* { return new AsciiReport(Rect()); }},
    {stream_type::CalculatorWindow, typeid(CalculatorWindow),
     []() -> View* { return new CalculatorWindow(StreamLoad{}); }},
    {stream_type::CalculatorDisplay, typeid(CalculatorDisplay),
     []() -> View* { return new CalculatorDisplay(Rect()); }},
};
// clang-format on

}  // namespace

bool RegisterFrameworkStreamTypes() {
    return RegisterStreamTypes(kRegistrations);
}

}  // namespace atrel
