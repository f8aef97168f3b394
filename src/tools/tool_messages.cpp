// Turning a tool run's outcome into its message. Only the two tables speak; every code
// outside them is "Abnormal Exit", and a death by signal never counts as success, whatever
// its low byte.

#include "tools/tool_messages.h"

#include <iterator>
#include <span>

#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {

constexpr uint16_t SignalDeath = 0x0100;

std::string_view Lookup(std::span<const CodeMessage> table, uint16_t code) {
    for (const CodeMessage& entry : table)
        if (entry.code == code) return entry.text;
    return AbnormalExit;
}

}  // namespace

std::optional<ToolMessage> ToolResultMessage(uint16_t command, uint16_t dosError, uint16_t exitWord,
                                             std::string_view programName) {
    if (dosError != 0) {
        std::string text(Lookup(DosErrorMessages, dosError));
        if (dosError == 2) text += programName;
        return ToolMessage{std::move(text), hcToolDosError};
    }
    if ((command & 0xFF) == cmLearn) return std::nullopt;
    bool signalled = (exitWord & 0xFF00) == SignalDeath;
    if ((exitWord & 0xFF) == 0 && !signalled) return std::nullopt;
    return ToolMessage{std::string(Lookup(ExitWordMessages, exitWord)), hcToolExitCode};
}

std::string PrintQuestion(uint16_t printer) {
    std::string_view label = PrinterLabels[printer < std::size(PrinterLabels) ? printer : 0];
    std::string text = "Print  %s on ";
    text += label;
    text += " Printer ?";
    return text;
}

}  // namespace atrel
