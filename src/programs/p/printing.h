#pragma once
// Where a printed PDF goes: beside the file (Disk File) or to a CUPS queue through `lp`.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "programs/p/command_line.h"

namespace atrel::p {

// FILE with its extension replaced by `pdf` (added when it has none). Never FILE itself:
// a FILE already named *.pdf gets FILE.pdf, so the input is not overwritten.
std::string DiskFileTarget(std::string_view file);

// The CUPS queue for a port: the value of its variable when set and not empty; lpt1 without
// one is the default destination (an empty queue name); other ports without one have none.
using EnvironmentLookup = std::function<const char*(const char*)>;
std::optional<std::string> QueueForPort(Port port, const EnvironmentLookup& lookup);

struct SubmitResult {
    bool ok = false;
    std::string message;  // why not: lp's own words, or why lp could not be started
    std::string output;   // what lp wrote on standard output (its request id)
};

// Submits the PDF to `queue` (empty: the default destination) with `lp` found in PATH,
// started without a shell, titled `title`; `colour` false asks for monochrome.
SubmitResult SubmitToLp(std::span<const uint8_t> pdf, const std::string& queue,
                        const std::string& title, bool colour);

}  // namespace atrel::p
