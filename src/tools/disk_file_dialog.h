#pragma once
// Picking a transliterated file from disk for View a Disk File (104) and Print a Disk File
// (105), with the standard file dialog.

#include <cstdint>

#include "tools/tool_command_line.h"

namespace atrel {

// The history list the dialog shares with the Open dialog.
inline constexpr uint8_t DiskFileHistory = 100;

// Shows "Select a File to View" (104) or "Select a File to Print" (105), listing "*.tam".
// On acceptance SourceFile holds the picked file's full name, the command line is built
// from it and ProgramName is "p.exe": true. Cancel changes nothing else and gives false.
bool SelectDiskFile(uint16_t command, ToolRun& run);

}  // namespace atrel
