// Reading p.exe's words. Invariant: a command is View or Print only when every word was
// understood; anything missing or unknown gives Incomplete with the reason, never a guess.

#include "programs/p/command_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace atrel::p {

namespace {

// Spelled in lower case, as in the tables below, because the typed word is lowered before it is
// compared.
constexpr std::array<std::string_view, 5> kDisplays = {"vga", "ega", "hga", "cga", "tga"};

struct PrinterRow {
    std::string_view word;
    Printer printer;
};
constexpr std::array<PrinterRow, 3> kPrinters = {{
    {"hplaser", Printer::HpLaser},
    {"epson", Printer::Epson},
    {"color", Printer::Colour},
}};

struct PortRow {
    std::string_view word;
    Port port;
    const char* variable;
};
// Read in both directions: from word to port when parsing, from port to word or variable in the
// lookups at the end. DiskFile has no row, since it is what remains when no port word is given.
constexpr std::array<PortRow, 4> kPorts = {{
    {"lpt1", Port::Lpt1, "ATREL_LPT1"},
    {"lpt2", Port::Lpt2, "ATREL_LPT2"},
    {"com1", Port::Com1, "ATREL_COM1"},
    {"com2", Port::Com2, "ATREL_COM2"},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can have where char is signed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

Command Only(Action action) {
    Command c;
    c.action = action;
    return c;
}

// The action needs no setting here because a new Command starts as Incomplete.
Command Incomplete(std::string problem) {
    Command c;
    c.problem = std::move(problem);
    return c;
}

}  // namespace

// Each failure returns a fresh Command, so a partly filled `c` never reaches the caller.
Command ParseCommandLine(const std::vector<std::string>& args) {
    // Tested before the word count, since these options stand alone; they are recognised only as
    // the first word.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return Only(Action::Help);
    if (!args.empty() && args[0] == "--version") return Only(Action::Version);
    if (args.size() < 2) return Incomplete("a file and a display or printer word are needed");

    Command c;
    c.file = args[0];
    if (c.file.empty()) return Incomplete("the file name is empty");
    const std::string second = Lower(args[1]);
    if (std::find(kDisplays.begin(), kDisplays.end(), second) != kDisplays.end()) {
        if (args.size() > 2) return Incomplete("unexpected word after the display: " + args[2]);
        c.action = Action::View;
        c.display = second;
        return c;
    }
    const auto printer = std::find_if(kPrinters.begin(), kPrinters.end(),
                                      [&](const PrinterRow& r) { return r.word == second; });
    if (printer == kPrinters.end()) return Incomplete("unknown display or printer: " + args[1]);
    c.action = Action::Print;
    c.printer = printer->printer;

    // `next` moves on only past a word that was recognised, so whatever it still points at in the
    // end is an error. FILE EPSON LPT2 P takes it from 2 to 4, the number of words, and gives a
    // print command. The order is fixed: in FILE epson p lpt1 the "p" is taken as the quiet word
    // and "lpt1" is then refused.
    size_t next = 2;
    if (next < args.size()) {
        const std::string word = Lower(args[next]);
        const auto port = std::find_if(kPorts.begin(), kPorts.end(),
                                       [&](const PortRow& r) { return r.word == word; });
        if (port != kPorts.end()) {
            c.port = port->port;
            ++next;
        }
    }
    if (next < args.size() && Lower(args[next]) == "p") {
        c.quiet = true;
        ++next;
    }
    if (next < args.size()) return Incomplete("unknown port: " + args[next]);
    return c;
}

// Returning data() as a C string works because every word in the table comes from a string literal
// and so ends in a null character.
const char* PortWord(Port port) {
    for (const PortRow& r : kPorts) {
        if (r.port == port) return r.word.data();
    }
    return "";
}

// DiskFile gives an empty string, not a null pointer.
const char* PortQueueVariable(Port port) {
    for (const PortRow& r : kPorts) {
        if (r.port == port) return r.variable;
    }
    return "";
}

// The words are written out by hand here, so a new row in the tables above needs a change in this
// text too.
const char* Usage() {
    return "Usage: p.exe FILE DISPLAY            view FILE (DISPLAY: vga ega hga cga tga)\n"
           "       p.exe FILE PRINTER [PORT] [P] print FILE (PRINTER: hplaser epson color;\n"
           "                                     PORT: lpt1 lpt2 com1 com2; none: FILE.pdf)\n"
           "FILE is UTF-8 Tamil text. Ports print through CUPS: the queue is named by\n"
           "ATREL_LPT1, ATREL_LPT2, ATREL_COM1 or ATREL_COM2; lpt1 without one is the\n"
           "default printer. P: report through the exit code only.\n"
           "Viewing keys: PgDn PgUp, arrows, Home End, Esc or q to leave.\n";
}

}  // namespace atrel::p
