// Building the tools' command lines from the run record and the options. The argument
// string is the tools' fixed interface and is built byte for byte as they expect it; option
// values outside their choices are read as the field's default, so no table is indexed out
// of range.

#include "tools/tool_command_line.h"

#include <iterator>

#include "platform/adapter.h"
#include "platform/directories.h"
#include "platform/own_files.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/shell_options.h"

namespace atrel {

namespace {

// `choices` is a count, so a value equal to it already falls back. The default is not checked and
// must itself be a valid index.
uint16_t ValueOrDefault(uint16_t value, size_t choices, uint16_t defaultValue) {
    return value < choices ? value : defaultValue;
}

std::string_view PrinterWord() {
    const ShellOptions& options = ShellOptionsRecord();
    return PrinterNames[ValueOrDefault(options.Printer, std::size(PrinterNames), PrinterHpLaser)];
}

std::string_view PortWord() {
    const ShellOptions& options = ShellOptionsRecord();
    return PortNames[ValueOrDefault(options.OutputPort, std::size(PortNames), PortLpt1)];
}

// The default covers viewing and printing, from an open file or from disk alike.
const char* ProgramFor(uint8_t command) {
    switch (command) {
        case cmTransliterate:
            return "t.exe";
        case cmLearn:
            return "Learn.exe";
        default:
            return "p.exe";
    }
}

void AddWord(std::vector<std::string>& words, std::string_view word) {
    if (!word.empty()) words.emplace_back(word);
}

}  // namespace

// The result is an index into DisplayNames, so the numbers here must keep to that table's order.
size_t DetectDisplay() {
    switch (AdapterDetectionCode()) {
        case AdapterVga:
            return 0;
        case AdapterEga:
        case AdapterEga64:
            return 1;
        case AdapterHercules:
            return 2;
        case AdapterCga:
            return 3;
        case AdapterEgaMono:
            return 4;
        default:
            return 0;  // no table entry: the tools are told "vga"
    }
}

std::string DisplayArgument() {
    // DisplayAuto is itself a valid choice, hence the + 1. It never reaches the table, because
    // detection replaces it with a real index.
    uint16_t display = ValueOrDefault(ShellOptionsRecord().Display, DisplayAuto + 1, DisplayAuto);
    size_t index = display == DisplayAuto ? DetectDisplay() : display;
    return std::string(DisplayNames[index]);
}

// The leading blank comes on top of the one BuildToolCommandLine adds, so two blanks stand between
// the file's name and the printer in the argument string.
std::string PrinterArgument() {
    std::string argument = " ";
    argument += PrinterWord();
    argument += ' ';
    argument += PortWord();
    return argument;
}

std::string TransliteratedFileName(std::string_view name) {
    const ShellOptions& options = ShellOptionsRecord();
    PathParts parts = SplitPath(name);

    std::string extension = options.TransliterationExtension;
    if (extension.empty()) extension = "tam";
    uint16_t mode = ValueOrDefault(options.TransliteratedFileMode, 2, FileModeTemporary);
    std::string base = mode == FileModeTemporary ? std::string("Temp") : parts.base;
    std::string directory =
        options.WorkingDirectory.empty() ? parts.directory : options.WorkingDirectory;

    std::string fileName = base + "." + extension;
    std::string full = directory + fileName;
    if (FileExists(directory + "nul") && FitsPathCapacity(full)) return full;
    // A bare name would land in the tool's own folder, which an installed program does not
    // let the user write: the user's cache folder takes the file instead.
    const std::string cache = XdgCacheDirectory();
    full = cache + fileName;
    if (!cache.empty() && FitsPathCapacity(full) && EnsurePrivateDirectory(cache)) return full;
    return fileName;
}

// Works in two steps: the first switch settles the program and the file, the second writes the
// argument string from them. Only the low byte of the command counts, and an unknown one leaves
// the run record untouched.
void BuildToolCommandLine(uint16_t command, ToolRun& run) {
    uint8_t code = static_cast<uint8_t>(command & 0xFF);
    std::string arguments;
    switch (code) {
        case cmTransliterate:
        case cmViewFile:
        case cmPrintFile:
            run.ProgramName = ProgramFor(code);
            run.TransliteratedFile = TransliteratedFileName(run.SourceFile);
            break;
        case cmViewDiskFile:
        case cmPrintDiskFile:
            // For the disk commands Arguments holds the file's name on entry and is overwritten
            // with the finished line below, so a second call needs the name put back first.
            // ProgramName is left as the caller set it.
            run.TransliteratedFile = run.Arguments;
            break;
        case cmLearn:
            run.ProgramName = ProgramFor(code);
            break;
        default:
            return;
    }

    switch (code) {
        case cmTransliterate:
            arguments = run.SourceFile + " " + run.TransliteratedFile + " P";
            break;
        case cmViewFile:
        case cmViewDiskFile:
            arguments = run.TransliteratedFile + " " + DisplayArgument();
            break;
        case cmPrintFile:
            arguments = run.TransliteratedFile + " " + PrinterArgument();
            break;
        case cmPrintDiskFile:
            arguments = run.TransliteratedFile + " " + PrinterArgument() + " P";
            break;
        case cmLearn:
            arguments = DisplayArgument();
            break;
    }
    // An overlong line is cut without notice, which can cost it its last words; ToolArgumentWords
    // builds from the fields and is not affected.
    if (arguments.size() > ArgumentsCapacity) arguments.resize(ArgumentsCapacity);
    run.Arguments = std::move(arguments);
}

// Gives the same arguments as separate words, program name first, so a file name with blanks in it
// stays one word. It reads the fields that BuildToolCommandLine fills, which therefore has to run
// before it.
std::vector<std::string> ToolArgumentWords(uint16_t command, const ToolRun& run) {
    uint8_t code = static_cast<uint8_t>(command & 0xFF);
    std::vector<std::string> words;
    words.push_back(run.ProgramName.empty() ? std::string(ProgramFor(code)) : run.ProgramName);
    switch (code) {
        case cmTransliterate:
            // AddWord drops empty words, so if a name is missing the later words move up one
            // place.
            AddWord(words, run.SourceFile);
            AddWord(words, run.TransliteratedFile);
            AddWord(words, "P");
            break;
        case cmViewFile:
        case cmViewDiskFile:
            AddWord(words, run.TransliteratedFile);
            AddWord(words, DisplayArgument());
            break;
        case cmPrintFile:
        case cmPrintDiskFile:
            AddWord(words, run.TransliteratedFile);
            AddWord(words, PrinterWord());
            AddWord(words, PortWord());
            if (code == cmPrintDiskFile) AddWord(words, "P");
            break;
        case cmLearn:
            AddWord(words, DisplayArgument());
            break;
        default:
            break;
    }
    return words;
}

}  // namespace atrel
