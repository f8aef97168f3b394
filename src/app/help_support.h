#pragma once
// Context help and the meaning of the right and middle mouse buttons. Every event the program
// reads passes ApplyHelpAndMouseRules right after the framework has read it (and the status
// line has turned its keys into commands), at whatever modal depth it is read, so F1, the
// Help buttons and a right click open help inside dialogs and open menus alike.

#include <string>

#include "framework/core/event.h"

namespace atrel {

// True while the help window (or the box saying that there is no help file) is shown; it
// keeps a second help window from opening over the first.
extern bool HelpShowing;

// The help file's name as found: "AtrelEnv.HLP" when it is in the current directory, else
// the program's directory followed by it when it is there, else the installed data folder's
// (InstalledDataDirectory) when it is there, else empty.
std::string LocateHelpFile();

// Opens the help window on the topic for the current help context and runs it modally over
// the whole application; "Could not open help file." when there is no help file to open.
void ShowContextHelp();

// The event reader's rules, applied to an event just read:
//   - a press of the middle button alone over an editor window focused on the desktop
//     becomes cmLocalMenu on screen rows 1 to H-2 and is dropped on any other row; with
//     another window focused it stays as it is;
//   - a press of the right button alone becomes cmCloseWindow while help is shown, and
//     cmShowHelp otherwise;
//   - cmShowHelp while no help is shown opens help, and the event is then used up.
void ApplyHelpAndMouseRules(Event& e);

}  // namespace atrel
