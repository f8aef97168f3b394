// Reading t.exe's words. Options come before the file names; the scheme is --scheme, else
// ATREL_SCHEME, else the default, and a name that is neither scheme refuses the run rather
// than guess (the schemes read the same letters differently).

#include "programs/t/command_line.h"

#include <vector>

#include "programs/t/source_encoding.h"

namespace t_exe {
namespace {

// Held without the "=", so one constant serves both spellings: compared whole for "--scheme iso",
// and with "=" added for "--scheme=iso". A word such as "--schemes" matches neither and ends as an
// unknown option.
constexpr std::string_view kSchemeOption = "--scheme";
constexpr std::string_view kEncodingOption = "--input-encoding";

// Starts from a fresh CommandLine, so no option read before the problem reaches the caller; quiet
// alone is carried over.
CommandLine Refuse(std::string problem, bool quiet) {
    CommandLine line;
    line.action = Action::Refuse;
    line.problem = std::move(problem);
    line.invocation.quiet = quiet;
    return line;
}

// `where` is "--scheme" or "ATREL_SCHEME", so the message tells which of the two held the bad
// name.
std::string UnknownScheme(std::string_view where, std::string_view name) {
    return std::string(where) + ": unknown scheme \"" + std::string(name) +
           "\" (default, iso or informal)";
}

constexpr std::string_view kInformal = "informal";

// Sets the run's scheme from its name; false when the name is no scheme.
bool SetScheme(std::string_view name, Invocation& run) {
    // Informal is the default scheme plus a flag, so it is caught here before SchemeFromName is
    // asked.
    if (name == kInformal) {
        run.scheme = romanise::Scheme::Default;
        run.informal = true;
        return true;
    }
    const auto scheme = romanise::SchemeFromName(name);
    // Returns before anything is written, so a refused name leaves `run` as it was.
    if (!scheme) return false;
    run.scheme = *scheme;
    run.informal = false;
    return true;
}

}  // namespace

// The first word is already taken as an option or as SOURCE, so `args` must not hold the program's
// own name.
CommandLine ReadCommandLine(std::span<const std::string_view> args, const char* scheme_setting) {
    CommandLine line;
    Invocation& run = line.invocation;
    std::vector<std::string_view> files;
    std::string_view scheme_name;
    bool scheme_given = false;
    // A problem is kept rather than returned at once: whether P was given is known only after the
    // last word, and a later --help or --version still wins over it.
    std::string problem;
    bool options_done = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" does not start with "--", so it counts as a file name. The first file name
        // closes the options for good.
        if (options_done || !arg.starts_with("--")) {
            options_done = true;
            files.push_back(arg);
            continue;
        }
        // The "--" itself is dropped; after it, even a name that starts with "--" is a file.
        if (arg == "--") {
            options_done = true;
        } else if (arg == "--help") {
            line.action = Action::Help;
            return line;
        } else if (arg == "--version") {
            line.action = Action::Version;
            return line;
        } else if (arg == "--reverse") {
            run.reverse = true;
        } else if (arg == "--suggest") {
            run.suggest = true;
        } else if (arg == kSchemeOption) {
            if (i + 1 >= args.size()) {
                problem = "--scheme needs a name (default, iso or informal)";
            } else {
                // The next word is taken whatever it looks like: "--scheme --reverse" makes
                // "--reverse" the name. When the option is repeated, the last name counts.
                scheme_name = args[++i];
                scheme_given = true;
            }
        } else if (arg.starts_with(std::string(kSchemeOption) + "=")) {
            scheme_name = arg.substr(kSchemeOption.size() + 1);
            // Kept apart from the name, so that "--scheme=" counts as given and does not fall back
            // to ATREL_SCHEME.
            scheme_given = true;
        } else if (arg == kEncodingOption || arg.starts_with(std::string(kEncodingOption) + "=")) {
            // Stays empty both when no word follows and for "--input-encoding=", which lets one
            // message serve both.
            std::string_view name;
            if (arg != kEncodingOption) {
                name = arg.substr(kEncodingOption.size() + 1);
            } else if (i + 1 < args.size()) {
                name = args[++i];
            }
            const auto encoding = InputEncodingFromName(name);
            if (encoding) {
                run.input_encoding = *encoding;
            } else if (problem.empty()) {
                problem = name.empty() ? "--input-encoding needs a name (cp437 or utf-8)"
                                       : "unknown input encoding \"" + std::string(name) +
                                             "\" (cp437 or utf-8)";
            }
        } else if (problem.empty()) {
            problem = "unknown option " + std::string(arg);
        }
    }
    // P counts only as the third file word: "a b p" is quiet, while in "P b" it is the SOURCE.
    const bool quiet = files.size() == 3 && (files[2] == "P" || files[2] == "p");
    if (!problem.empty()) return Refuse(problem, quiet);
    if (files.size() < 2)
        return Refuse("incomplete command line: SOURCE and DEST are needed", quiet);
    if (files.size() > 3 || (files.size() == 3 && !quiet)) {
        // Names the first word too many: "c" in "a b c", but "d" in "a b P d", as the third place
        // may be P's. For "a b --reverse" the hint about the order is added.
        const std::string_view extra = files.size() > 3 ? files[3] : files[2];
        return Refuse("incomplete command line: unexpected word " + std::string(extra) +
                          (extra.starts_with("--") ? " (options come before the file names)" : ""),
                      quiet);
    }
    // Names are checked only here, so a bad ATREL_SCHEME does no harm when --scheme is given. An
    // empty variable counts as unset, and with neither, the scheme Invocation starts with stays.
    if (scheme_given) {
        if (!SetScheme(scheme_name, run)) return Refuse(UnknownScheme("--scheme", scheme_name), quiet);
    } else if (scheme_setting != nullptr && *scheme_setting != '\0') {
        if (!SetScheme(scheme_setting, run))
            return Refuse(UnknownScheme("ATREL_SCHEME", scheme_setting), quiet);
    }
    run.source = files[0];
    run.dest = files[1];
    run.quiet = quiet;
    line.action = Action::Run;
    return line;
}

// The scheme and encoding names also stand in the messages above, so a new one must be added in
// both places.
std::string_view HelpText() {
    return "Usage: t.exe [OPTION]... SOURCE DEST [P]\n"
           "Transliterate romanised Tamil in SOURCE into Tamil script in DEST (UTF-8).\n"
           "SOURCE and DEST may be - for standard input and standard output.\n"
           "\n"
           "  --scheme NAME  default (plain ASCII keys), iso (ISO 15919) or informal\n"
           "                 (Tamil as people type it with no scheme: vanakkam, tamizh;\n"
           "                 each word its likeliest Tamil word); without it the\n"
           "                 environment variable ATREL_SCHEME, else default\n"
           "  --reverse      read Tamil script and write its strict romanisation\n"
           "  --input-encoding cp437|utf-8\n"
           "                 read SOURCE in that encoding (see below)\n"
           "  --suggest      name on standard error the words whose reading is not in\n"
           "                 the Tamil word list, with the listed words they likely\n"
           "                 meant (DEST is written as always)\n"
           "  --help         show this text\n"
           "  --version      show the version\n"
           "  P              report through the exit code only (as Atrel starts it)\n"
           "\n"
           "In the default and informal schemes SOURCE is read as UTF-8 when it is\n"
           "well-formed UTF-8 holding a character above ASCII (Tamil in it is copied as\n"
           "it is), and as code page 437, as Atrel's editor writes it, otherwise; iso and\n"
           "--reverse read UTF-8. Line ends are kept as they are. The informal scheme\n"
           "reads its model, informal.model, from beside t.exe or <prefix>/share/atrel/.\n"
           "Text in {braces} is copied without the braces; _ keeps two keys apart.\n"
           "\n"
           "Exit codes: 0 done, 2 incomplete command line, 3 input file not found,\n"
           "4 not enough memory, 5 output file write error.\n";
}

std::string_view VersionText() {
    return "t.exe (Atrel) 1.0\n";
}

}  // namespace t_exe
