#pragma once
// The program's message boxes: a titled modal box with a formatted, centred message and up to
// five buttons (the Help button opens context help without closing the box), and the simpler
// four-line information box with one OK button.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/geometry.h"

namespace atrel {

// Bits 0-1 choose the title.
inline constexpr uint16_t mbWarning = 0x0000;
inline constexpr uint16_t mbError = 0x0001;
inline constexpr uint16_t mbInformation = 0x0002;
inline constexpr uint16_t mbConfirm = 0x0003;
inline constexpr uint16_t mbInApplication = 0x0080;
inline constexpr uint16_t mbYesButton = 0x0100;
inline constexpr uint16_t mbNoButton = 0x0200;
inline constexpr uint16_t mbOkButton = 0x0400;
inline constexpr uint16_t mbCancelButton = 0x0800;
inline constexpr uint16_t mbHelpButton = 0x1000;

using MessageArguments = std::vector<std::string>;

// A 40x9 box centred on the desktop (or the application with mbInApplication), context 0.
uint16_t ShellMessageBox(const std::string& message, const MessageArguments& arguments,
                         uint16_t options);
// The box in a given rectangle (desktop coordinates, or application ones with
// mbInApplication), context 0.
uint16_t MessageBoxInRect(const Rect& bounds, const std::string& message,
                          const MessageArguments& arguments, uint16_t options);
// Like ShellMessageBox, with the given help context.
uint16_t HelpMessageBox(const std::string& message, const MessageArguments& arguments,
                        uint16_t options, uint16_t helpContext);
// Builds and runs the box; returns the command of the button that ended it, 11 for Esc or
// the close icon.
uint16_t RunMessageBox(const Rect& bounds, const std::string& message,
                       const MessageArguments& arguments, uint16_t options, uint16_t helpContext);

// A 40x11 box with a title, three centred lines and an OK button.
void ShowInfoBox(const std::string& title, const std::string& line1, const std::string& line2,
                 const std::string& line3);
// The same box with a help context of its own (0 for ShowInfoBox).
void ShowInfoBoxWithContext(const std::string& title, const std::string& line1,
                            const std::string& line2, const std::string& line3,
                            uint16_t helpContext);

// Geometry shared with the tests: the centred rectangle of a 40x9 box in an area of `size`,
// and the first column of each button of a row of `count` buttons in a box `width` wide.
Rect CentredMessageBoxRect(Point size);
std::vector<int> MessageBoxButtonColumns(int width, int count);

}  // namespace atrel
