#pragma once
// The words around a tool run: the print question, and the message for a failed run, one
// table for start failures (DOS errors) and one for the tool's own exit codes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace atrel {

struct CodeMessage {
    uint16_t code;
    std::string_view text;
};

// A start refused with the DOS error; "Unable to Locate file " is followed by the program.
inline constexpr CodeMessage DosErrorMessages[] = {
    {2, "Unable to Locate file "},
    {3, "Path Not Found"},
    {5, "Access Denied to File"},
    {8, "Not Enough Memory"},
};

// A tool that ran and ended with this exit word (matched as a whole word).
// clang-format off
inline constexpr CodeMessage ExitWordMessages[] = {
    {2, "Incomplete command line"},
    {3, "Input file not found"},
    {4, "Not enough memory"},
    {5, "Output file write error"},
    {6, "Out of near memory"},
    {7, "Font file not found"},
    {8, "Graphic screen not supported"},
};
// clang-format on

inline constexpr std::string_view AbnormalExit = "Abnormal Exit";

// The printers as the print question names them, by the Printer option.
inline constexpr std::string_view PrinterLabels[] = {"Laser Jet", "Dot Matrix", "Color"};

struct ToolMessage {
    std::string text;
    uint16_t helpContext = 0;  // 5 for a refused start, 4 for a failed tool

    friend bool operator==(const ToolMessage&, const ToolMessage&) = default;
};

// The message for a run's outcome, none for a success. A start refused (dosError not 0)
// takes the DOS error table; a tool that ran takes the exit word table. Success is an exit
// word whose low byte is 0, unless the high byte says the tool died by a signal
// (0x0100 | signal); Learn (106) is never reported once it ran.
std::optional<ToolMessage> ToolResultMessage(uint16_t command, uint16_t dosError, uint16_t exitWord,
                                             std::string_view programName);

// The print question's format ("%s" stands for the file) for a Printer option value.
std::string PrintQuestion(uint16_t printer);

}  // namespace atrel
