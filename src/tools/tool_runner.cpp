// RunTool and its steps. Invariants: the environment handles no event between handing the
// terminal over and taking it back; the directory that was current before the program was
// looked for is current again before anything is reported; a file whose window was closed
// for the run is opened again on every way out after the close; View and Print never hand
// p.exe a transliterated file that is not known to be made from the text as it is now.

#include "tools/tool_runner.h"

#include <sys/stat.h>

#include "framework/core/event.h"
#include "framework/dialogs/file_names.h"
#include "framework/views/window.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/install_layout.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/shell_options.h"
#include "tools/disk_file_dialog.h"
#include "tools/progress_window.h"
#include "tools/tool_host.h"
#include "tools/tool_messages.h"
#include "tools/transliteration_record.h"

namespace atrel {

namespace {

constexpr uint16_t ConfirmOptions = 0x0303;  // confirmation with Yes and No
constexpr uint16_t ReportOptions = 0x1401;   // error with OK and Help

bool WorksOnFocusedFile(uint8_t code) {
    return code == cmTransliterate || code == cmViewFile || code == cmPrintFile;
}

bool Prints(uint8_t code) {
    return code == cmPrintFile || code == cmPrintDiskFile;
}

// True when a regular file (a symbolic link followed) stands at `path`.
bool RegularFileExists(const std::string& path) {
    struct stat info {};
    return FitsPathCapacity(path) && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The first steps of RunTool: the record filled for the command, or false to stop.
bool PrepareRun(uint16_t command, ToolRun& run, ToolHost& host) {
    uint8_t code = static_cast<uint8_t>(command & 0xFF);
    if (code == cmLearn) {
        run.Arguments = DisplayArgument();
        run.ProgramName = "Learn.exe";
        return true;
    }
    if (code == cmViewDiskFile || code == cmPrintDiskFile) return SelectDiskFile(command, run);
    if (!WorksOnFocusedFile(code) || !host.HasFocusedEditor()) return false;

    // An unchanged text whose file is there is not written again: a save would replace the
    // backup copy, the only older version, with the text itself.
    const std::string file = host.FocusedEditorFile();
    bool saved = true;
    if (file.empty() || host.FocusedEditorModified() || !RegularFileExists(file))
        saved = host.SaveFocusedEditor();
    run.SourceFile = host.FocusedEditorFile();
    if (run.SourceFile.empty()) {
        host.ShowInfo("Error !", "You must save", "the File to access", "this Option");
        return false;
    }
    // A save the user declined or that failed (the editor has said why) ends the command
    // here, with the window and its text as they are: closing it would ask to discard the
    // text, and the tool would work on another version of the file.
    if (!saved) return false;
    BuildToolCommandLine(command, run);
    // A window the user kept open (its save failed and the question was cancelled) must not
    // be opened a second time after the run: the command ends here.
    return host.CloseFocusedEditor();
}

// Where the tool put its output: a bare name is in the tool's directory, where it ran.
std::string PlaceOfOutput(const std::string& name, const std::string& toolDirectory) {
    if (name.starts_with('/')) return name;
    return FullPathFrom(name, FullPath(toolDirectory));
}

}  // namespace

std::optional<std::string> FindToolDirectory(std::string_view exeDirectory,
                                             std::string_view programDirectory,
                                             std::string_view programName) {
    // An installed program keeps its tools in a folder of their own, after its own folder.
    const std::string installed = InstalledToolDirectory(exeDirectory);
    for (std::string_view directory : {exeDirectory, std::string_view(installed), programDirectory}) {
        if (directory.empty()) continue;
        std::string candidate(directory);
        candidate += programName;
        if (FileExists(candidate)) return std::string(directory);
    }
    return std::nullopt;
}

uint16_t ConfirmPrint(ToolHost& host, const std::string& fileName, uint16_t printer) {
    return host.ShowMessage(PrintQuestion(printer), {ShownName(fileName)}, ConfirmOptions, 0);
}

void ReportToolResult(ToolHost& host, uint16_t command, const ToolRun& run, uint16_t dosError,
                      uint16_t exitWord) {
    std::optional<ToolMessage> message =
        ToolResultMessage(command, dosError, exitWord, run.ProgramName);
    // The text goes in as an argument, so nothing in a name is read as a placeholder.
    if (message) host.ShowMessage("%s", {message->text}, ReportOptions, message->helpContext);
}

ChildResult HandOverToTool(uint16_t command, const ToolRun& run, const std::string& directory,
                           ToolHost& host) {
    uint8_t code = static_cast<uint8_t>(command & 0xFF);
    Window* progress = nullptr;
    bool keepScreen = code == cmTransliterate || Prints(code);
    if (code == cmTransliterate)
        progress =
            ShowProgressWindow("Transliterate", "Transliterating File", ShownName(run.SourceFile));
    else if (Prints(code))
        progress = ShowProgressWindow("Print", "Printing File", ShownName(run.TransliteratedFile));

    host.HandOver(!keepScreen);
    ChildEnvironment environment;
    ChildResult result =
        RunChildProcess(directory + run.ProgramName, ToolArgumentWords(command, run),
                        environment.Variables(), "", host.Terminal());
    if (progress != nullptr) {
        Event close = Event::MakeCommand(cmd::Close, progress);
        progress->OnEvent(close);
    }
    host.TakeBack();
    return result;
}

namespace {

// One program run from the directory it was found in.
struct ProgramRun {
    bool found = false;     // false: neither directory holds it, and that was reported
    std::string directory;  // where it was found
    ChildResult result;
};

uint16_t DosErrorOf(const ChildResult& result) {
    return result.started ? 0 : result.dosError;
}

bool Succeeded(uint16_t command, const ToolRun& run, const ChildResult& result) {
    return !ToolResultMessage(command, DosErrorOf(result), result.exitWord, run.ProgramName);
}

std::optional<std::string> FindProgram(const ToolRun& run, ToolHost& host) {
    return FindToolDirectory(host.ExeDirectory(), ShellOptionsRecord().ProgramDirectory,
                             run.ProgramName);
}

// Finds the program, runs it from its directory and makes the previous directory current
// again; a program found nowhere is reported.
ProgramRun RunProgram(uint16_t command, ToolRun& run, ToolHost& host) {
    ProgramRun ran;
    run.SavedDirectory = CurrentDirectory();
    std::optional<std::string> directory = FindProgram(run, host);
    if (!directory) {
        ReportToolResult(host, command, run, 2, 0);
        return ran;
    }
    ran.found = true;
    ran.directory = *directory;
    // The tool's directory is current now, so the bare name is the program: a relative
    // directory joined to it would be looked for a second time from inside itself. Only
    // when the change was refused does the name keep its directory.
    const std::string from = ChangeDirectory(*directory).Ok() ? std::string() : *directory;
    ran.result = HandOverToTool(command, run, from, host);
    (void)ChangeDirectory(run.SavedDirectory);
    return ran;
}

// Runs t.exe for the run's source with the Transliterate command line and records what it
// made, for View and Print to know whether the output is still that source's.
ProgramRun RunTransliterator(ToolRun& run, ToolHost& host) {
    std::optional<FileIdentity> source = IdentifyFile(run.SourceFile);
    ProgramRun ran = RunProgram(cmTransliterate, run, host);
    if (!ran.found || ran.result.interrupted) return ran;
    const std::string output = PlaceOfOutput(run.TransliteratedFile, ran.directory);
    if (source && Succeeded(cmTransliterate, run, ran.result))
        Transliterations().Remember(output, run.SourceFile, *source);
    else
        Transliterations().Forget(output);
    return ran;
}

enum class Freshness { Current, Stop, Ending };

// Before View and Print of the focused file: its transliterated file is made again unless
// it is what t.exe last made from the file as it is now (see TransliterationRecord). A
// missing or failing t.exe is reported and stops the command: viewing or printing an old
// or foreign text would pass for the file's own.
Freshness BringTransliterationUpToDate(const ToolRun& run, ToolHost& host) {
    std::optional<std::string> viewer = FindProgram(run, host);
    // A missing viewer is reported by its own run, before anything else happens.
    if (!viewer || Transliterations().IsCurrent(PlaceOfOutput(run.TransliteratedFile, *viewer),
                                                run.SourceFile))
        return Freshness::Current;
    ToolRun transliterate;
    transliterate.SourceFile = run.SourceFile;
    BuildToolCommandLine(cmTransliterate, transliterate);
    ProgramRun ran = RunTransliterator(transliterate, host);
    if (!ran.found) return Freshness::Stop;
    if (ran.result.interrupted) return Freshness::Ending;
    if (Succeeded(cmTransliterate, transliterate, ran.result)) return Freshness::Current;
    ReportToolResult(host, cmTransliterate, transliterate, DosErrorOf(ran.result),
                     ran.result.exitWord);
    return Freshness::Stop;
}

}  // namespace

void RunTool(uint16_t command, ToolHost& host) {
    uint8_t code = static_cast<uint8_t>(command & 0xFF);
    ToolRun run;
    if (!PrepareRun(command, run, host)) return;
    auto reopen = [&] {
        if (WorksOnFocusedFile(code)) host.ReopenFile(run.SourceFile);
    };

    const ShellOptions& options = ShellOptionsRecord();
    if (Prints(code) && options.OutputPort != PortDiskFile &&
        ConfirmPrint(host, run.SourceFile, options.Printer) != cmButtonYes) {
        if (code == cmPrintFile) reopen();
        return;
    }

    if (code == cmViewFile || code == cmPrintFile) {
        Freshness freshness = BringTransliterationUpToDate(run, host);
        if (freshness == Freshness::Ending) return;
        if (freshness == Freshness::Stop) {
            reopen();
            return;
        }
    }

    ProgramRun ran = code == cmTransliterate ? RunTransliterator(run, host)
                                             : RunProgram(command, run, host);
    if (!ran.found) {
        reopen();
        return;
    }
    // The program is ending: the box and the window would only delay the save of the rest.
    if (ran.result.interrupted) return;
    ReportToolResult(host, command, run, DosErrorOf(ran.result), ran.result.exitWord);
    if (code == cmTransliterate && ran.result.started && ran.result.exitWord == 0)
        host.ShowNotice("Tamil text in " +
                        ShownName(PlaceOfOutput(run.TransliteratedFile, ran.directory)));
    reopen();
}

}  // namespace atrel
