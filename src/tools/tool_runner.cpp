// RunTool and its steps. Invariants: the environment handles no event between handing the
// terminal over and taking it back; the directory that was current before the program was
// looked for is current again before anything is reported; a file whose window was closed
// for the run is opened again on every way out after the close.

#include "tools/tool_runner.h"

#include <sys/stat.h>

#include "framework/core/event.h"
#include "framework/views/window.h"
#include "platform/directories.h"
#include "platform/environment_block.h"
#include "platform/paths.h"
#include "program/commands.h"
#include "program/shell_options.h"
#include "tools/disk_file_dialog.h"
#include "tools/progress_window.h"
#include "tools/tool_host.h"
#include "tools/tool_messages.h"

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
    for (std::string_view directory : {exeDirectory, programDirectory}) {
        std::string candidate(directory);
        candidate += programName;
        if (FileExists(candidate)) return std::string(directory);
    }
    return std::nullopt;
}

uint16_t ConfirmPrint(ToolHost& host, const std::string& fileName, uint16_t printer) {
    return host.ShowMessage(PrintQuestion(printer), {fileName}, ConfirmOptions, 0);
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
        progress = ShowProgressWindow("Transliterate", "Transliterating File", run.SourceFile);
    else if (Prints(code))
        progress = ShowProgressWindow("Print", "Printing File", run.TransliteratedFile);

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

    run.SavedDirectory = CurrentDirectory();
    std::optional<std::string> directory =
        FindToolDirectory(host.ExeDirectory(), options.ProgramDirectory, run.ProgramName);
    if (!directory) {
        ReportToolResult(host, command, run, 2, 0);
        reopen();
        return;
    }
    // The tool's directory is current now, so the bare name is the program: a relative
    // directory joined to it would be looked for a second time from inside itself. Only
    // when the change was refused does the name keep its directory.
    const std::string from = ChangeDirectory(*directory).Ok() ? std::string() : *directory;

    ChildResult result = HandOverToTool(command, run, from, host);
    (void)ChangeDirectory(run.SavedDirectory);
    // The program is ending: the box and the window would only delay the save of the rest.
    if (result.interrupted) return;
    ReportToolResult(host, command, run, result.started ? 0 : result.dosError, result.exitWord);
    if (code == cmTransliterate && result.started && result.exitWord == 0)
        host.ShowNotice("Tamil text in " + PlaceOfOutput(run.TransliteratedFile, *directory));
    reopen();
}

}  // namespace atrel
