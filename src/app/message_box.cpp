// The message boxes: one builder (RunMessageBox) behind the three entry points, and the
// four-line information box. Texts are centred with character 3; buttons stand in one row,
// centred as a group, with the focus on the first one.

#include "app/message_box.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/message_format.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/application.h"
#include "framework/views/desktop.h"

namespace atrel {

namespace {

// Builds modal boxes, runs them and hands back the command that ended them. ShellMessageBox goes
// through HelpMessageBox, which works out a centred rectangle, while MessageBoxInRect takes its
// caller's; both paths meet in RunMessageBox, where one options word picks the title, the owning
// group and the buttons. The information boxes skip that builder and have a fixed layout run by
// RunDialog. Showing a box needs a current Application, because the group it runs in is asked from
// there.
constexpr const char* kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
    uint16_t bit;
    const char* text;
    uint16_t command;
};
// Table order is the order on screen, so it also settles which button gets the focus: with Yes, No
// and Cancel chosen, that is Yes.
constexpr ButtonKind kButtons[] = {
    {mbYesButton, "~Y~es", 12},       {mbNoButton, "~N~o", 13},    {mbOkButton, "O~K~", 10},
    {mbCancelButton, "~C~ancel", 11}, {mbHelpButton, "~H~elp", 9},
};

constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 2;

// HelpMessageBox measures this group and RunMessageBox runs the box in it. Both must pass the same
// options, or the rectangle would be in another group's coordinates.
Group* AreaFor(uint16_t options) {
    Application* app = Application::Current();
    if (options & mbInApplication) return app;
    return app->DesktopView();
}

FormatArgs ToFormatArgs(const MessageArguments& arguments) {
    FormatArgs args;
    for (const std::string& a : arguments) args.emplace_back(a);
    return args;
}

}  // namespace

// An 80x23 area gives a shift of (20, 7), so the box covers columns 20-59 and rows 7-15.
Rect CentredMessageBoxRect(Point size) {
    Rect r(0, 0, 40, 9);
    return r.Moved((size.x - 40) / 2, (size.y - 9) / 2);
}

// Each button takes 10 columns plus a gap of 2, and the last gap is dropped. Two buttons in a
// width of 40 make a total of 22 and start at columns 9 and 21; three make 34 and start at 3, 15
// and 27, which is the most that width holds.
std::vector<int> MessageBoxButtonColumns(int width, int count) {
    int total = -2 + count * (kButtonWidth + 2);
    std::vector<int> columns;
    int x = (width - total) >> 1;
    for (int i = 0; i < count; ++i, x += kButtonWidth + 2) columns.push_back(x);
    return columns;
}

uint16_t RunMessageBox(const Rect& bounds, const std::string& message,
                       const MessageArguments& arguments, uint16_t options, uint16_t helpContext) {
    auto* dialog = new Dialog(bounds, kTitles[options & 0x3]);
    dialog->helpContext = helpContext;
    int width = bounds.Width();
    int height = bounds.Height();

    std::string text = "\x03" + FormatMessage(message, ToFormatArgs(arguments));
    // The text stops at row height - 3, exactly where the buttons begin, so the two never overlap.
    dialog->Add(new StaticText(Rect(3, 2, width - 2, height - 3), text));

    std::vector<const ButtonKind*> chosen;
    for (const ButtonKind& kind : kButtons)
        if (options & kind.bit) chosen.push_back(&kind);
    std::vector<int> columns = MessageBoxButtonColumns(width, static_cast<int>(chosen.size()));
    for (size_t i = 0; i < chosen.size(); ++i) {
        Rect r(columns[i], height - 3, columns[i] + kButtonWidth, height - 3 + kButtonHeight);
        dialog->Add(new Button(r, chosen[i]->text, chosen[i]->command));
        dialog->AddEndCommand(chosen[i]->command);
    }
    dialog->FocusFirstControl();
    // Not validated: the out-of-memory response itself is a message box, and it must still
    // appear when memory is low.
    uint16_t result = Application::Current()->RunModalView(dialog, AreaFor(options));
    // The result is already in a local, so the dialog can go; RunMessageBox made it and destroys
    // it itself.
    DestroyView(dialog);
    return result;
}

uint16_t ShellMessageBox(const std::string& message, const MessageArguments& arguments,
                         uint16_t options) {
    return HelpMessageBox(message, arguments, options, 0);
}

uint16_t MessageBoxInRect(const Rect& bounds, const std::string& message,
                          const MessageArguments& arguments, uint16_t options) {
    return RunMessageBox(bounds, message, arguments, options, 0);
}

uint16_t HelpMessageBox(const std::string& message, const MessageArguments& arguments,
                        uint16_t options, uint16_t helpContext) {
    Rect bounds = CentredMessageBoxRect(AreaFor(options)->Size());
    return RunMessageBox(bounds, message, arguments, options, helpContext);
}

void ShowInfoBox(const std::string& title, const std::string& line1, const std::string& line2,
                 const std::string& line3) {
    ShowInfoBoxWithContext(title, line1, line2, line3, 0);
}

void ShowInfoBoxWithContext(const std::string& title, const std::string& line1,
                            const std::string& line2, const std::string& line3,
                            uint16_t helpContext) {
    Group* desktop = Application::Current()->DesktopView();
    Point area = desktop->Size();
    Rect bounds(0, 0, 40, 11);
    bounds = bounds.Moved((area.x - 40) / 2, (area.y - 11) / 2);
    auto* dialog = new Dialog(bounds, title);
    dialog->helpContext = helpContext;
    // Blank rows alternate with the lines, which puts them on rows 1, 3 and 5 of the six-row text
    // area. A line that wrapped would push the last one out. Character 3 is repeated because each
    // line is centred separately.
    std::string text = "\r\x03" + line1 + "\r\r\x03" + line2 + "\r\r\x03" + line3;
    dialog->Add(new StaticText(Rect(1, 1, 39, 7), text));
    dialog->Add(new Button(Rect(15, 8, 25, 10), "O~K", 10, true));
    dialog->FocusFirstControl();
    RunDialog(dialog, nullptr, desktop);
}

}  // namespace atrel
