#pragma once
// Numbers of the editor windows: which number a new window gets, how numbers come back when
// windows close, how many editor windows exist (the hidden clipboard window included), and
// the limit the New, Open and Retrieve commands respect. Number 0 means no number.

#include <cstdint>
#include <vector>

#include "framework/core/command_set.h"

namespace atrel {

// Numbers given back and not yet reused; the most recently given back is at the back.
std::vector<uint16_t>& FreeWindowNumbers();
// The highest number handed out and not given back.
int16_t& HighestWindowNumber();
// Editor windows in existence, the clipboard window included.
int16_t& EditorWindowCount();

// The tool commands that act on the focused window's file: 101, 102 and 103.
const CommandSet& CurrentFileCommands();

// Empties the bookkeeping: no free numbers, highest 0, no editor windows.
void ResetWindowNumbering();

// The number for a window about to be opened: the last one given back, else the next.
uint16_t TakeWindowNumber();
// Gives a number back without touching the count (a window that failed to open).
void GiveBackNumber(uint16_t number);
// A numbered editor window has closed: its number comes back and the count drops; when only
// the clipboard window is left, numbering starts again at 1 and CurrentFileCommands are
// disabled.
void ReleaseWindowNumber(uint16_t number);
// An editor window has been inserted into the desktop.
void CountEditorWindow();
// True while the highest number in use is 9 or more.
bool WindowLimitReached();

}  // namespace atrel
