#pragma once
// A dialog: a gray, unnumbered window that can be moved and closed (never resized or
// zoomed), holding controls. Run modally, it ends on Ok, Cancel, Yes and No (and on any
// command added with AddEndCommand), never on Help. Before it ends with anything but Cancel
// it asks every control IsValid(command); a refusal keeps it open. Esc means Cancel, Enter
// broadcasts cmd::Default so the default button acts, the close command ends it with
// Cancel, Tab and Shift+Tab move the focus through the controls.
//
// Data: SetData copies a record into the data controls in insertion order, GetData reads
// them back in the same order; RunDialog does the whole round trip.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/commands.h"
#include "framework/dialogs/data_control.h"
#include "framework/views/window.h"

namespace atrel {

class Dialog : public Window {
  public:
    Dialog(const Rect& bounds, std::string title);
    // An empty dialog for an object stream to fill (see Window).
    explicit Dialog(StreamLoad);

    // Makes `command` end the modal dialog too (cmd::Help never does).
    void AddEndCommand(uint16_t command);
    bool EndsOn(uint16_t command) const;

    // The subviews in the order they were inserted.
    std::vector<View*> Controls() const;
    // Focuses the first control, in insertion order, that can take the focus.
    void FocusFirstControl();

    // Copies values into the data controls in insertion order; extra values are ignored and
    // controls beyond the end of the record keep theirs.
    void SetData(const DataRecord& record);
    DataRecord GetData() const;

    void OnEvent(Event& e) override;
    bool IsValid(uint16_t command) override;
    // Brings the controls up to date with the enabled commands, then runs the modal loop.
    uint16_t RunLoop() override;
    std::string_view PaletteMap() const override;
    // The window's part, then the commands that end it.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  private:
    void HandleEvent(Event& e);
    // A dialog larger than its owner (a small terminal) moves so that its focused control
    // shows: Tab then brings every control into view. One that fits never moves.
    void KeepFocusInView();

    // Ends the modal run with `command` when the controls agree (always for Cancel).
    void TryToEnd(uint16_t command);

    std::vector<uint16_t> endCommands_;
};

// Runs `dialog` modally over `over` (the desktop when nullptr): it is validated first (an
// invalid one has been destroyed and gives cmd::Cancel), filled from `record` when given,
// and `record` is read back unless it ended with Cancel. The dialog is destroyed afterwards.
uint16_t RunDialog(Dialog* dialog, DataRecord* record = nullptr, Group* over = nullptr);

}  // namespace atrel
