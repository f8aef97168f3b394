#pragma once
// The Output Options dialog (command 204): the display adapter the viewer uses, the printer
// and the port it is connected to. Its data record is the three consecutive fields of
// ShellOptions from Display to OutputPort.

#include <cstdint>

#include "framework/dialogs/dialog.h"
#include "program/shell_options.h"

namespace atrel {

class RadioButtons;

class OutputOptionsDialog : public Dialog {
  public:
    // 48 by 17, titled "Output Options", context 5400, centred; the Display group has the
    // focus.
    OutputOptionsDialog();

    RadioButtons* DisplayGroup() const { return display_; }
    RadioButtons* PrinterGroup() const { return printer_; }
    RadioButtons* OutputPortGroup() const { return port_; }

    static DataRecord ToRecord(const ShellOptions& options);
    static void FromRecord(const DataRecord& record, ShellOptions& options);

  private:
    RadioButtons* display_ = nullptr;
    RadioButtons* printer_ = nullptr;
    RadioButtons* port_ = nullptr;
};

// Runs the dialog on the desktop over the program's options record; the fields change unless
// it ends with Cancel. Answers the closing command.
uint16_t RunOutputOptionsDialog();

}  // namespace atrel
