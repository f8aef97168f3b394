#pragma once
// A tool host without an application: it records what the runner asks of it, answers the
// message boxes from a queue, and can stand for a focused editor window holding a file.
// Also small executable scripts that record their words, directory and PROMPT.

#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <string>
#include <vector>

#include "program/commands.h"
#include "tools/tool_host.h"

namespace atrel::testing {

struct ShownMessage {
    std::string format;
    std::vector<std::string> arguments;
    uint16_t options = 0;
    uint16_t helpContext = 0;
};

class FakeToolHost : public ToolHost {
  public:
    // The focused editor window, when there is one.
    bool hasEditor = false;
    std::string editorFile;    // FilePath after the save
    bool modified = true;      // its text has unsaved changes
    bool saveWrites = true;    // the save writes the file (else it is declined or fails)
    bool keepsWindow = false;  // the close is refused
    bool editorClosed = false;
    std::string exeDirectory;
    std::deque<uint16_t> answers;  // commands the message boxes end with (Ok when empty)

    // What happened, in order.
    std::vector<std::string> calls;
    std::vector<ShownMessage> messages;
    std::vector<std::string> reopened;
    std::vector<std::string> infoTitles;
    std::vector<std::string> notices;  // status-line notices, in order
    int outputFd = -1;
    ChildTerminal terminal;
    std::vector<std::span<const uint8_t>> parts;

    bool HasFocusedEditor() override { return hasEditor && !editorClosed; }
    bool SaveFocusedEditor() override {
        calls.push_back("save");
        if (saveWrites) modified = false;
        return saveWrites && !editorFile.empty();
    }
    bool FocusedEditorModified() override { return modified; }
    std::string FocusedEditorFile() override { return editorFile; }
    bool CloseFocusedEditor() override {
        calls.push_back("close");
        editorClosed = !keepsWindow;
        return editorClosed;
    }
    void ReopenFile(const std::string& path) override {
        calls.push_back("reopen");
        reopened.push_back(path);
    }
    uint16_t ShowMessage(const std::string& format, const std::vector<std::string>& arguments,
                         uint16_t options, uint16_t helpContext) override {
        calls.push_back("message");
        messages.push_back({format, arguments, options, helpContext});
        if (answers.empty()) return cmButtonOk;
        uint16_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowInfo(const std::string& title, const std::string& line1, const std::string& line2,
                  const std::string& line3) override {
        calls.push_back("info");
        infoTitles.push_back(title + "|" + line1 + "|" + line2 + "|" + line3);
    }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    std::string ExeDirectory() override { return exeDirectory; }
    void HandOver(bool leaveScreen) override {
        calls.push_back(leaveScreen ? "hand over, screen left" : "hand over, screen kept");
    }
    void TakeBack() override { calls.push_back("take back"); }
    ChildTerminal Terminal() override { return terminal; }
    int ShellOutputFd() override { return outputFd; }
    std::vector<std::span<const uint8_t>> SwapImageParts() override { return parts; }
};

// Writes an executable shell script that records each argument on a line of `record` (in
// brackets), then "cwd=" and the working directory, then "PROMPT=" and PROMPT, and exits
// with `exitCode` (a number, or "kill" to die by SIGKILL).
inline void WriteRecordingScript(const std::string& path, const std::string& record,
                                 const std::string& exitCode, const std::string& extra = {}) {
    std::ofstream out(path, std::ios::trunc);
    out << "#!/bin/sh\n"
        << "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; printf 'cwd=%s\\n' \"$(pwd)\"; "
        << "printf 'PROMPT=%s\\n' \"$PROMPT\"; } > '" << record << "'\n"
        << extra << "\n"
        << (exitCode == "kill" ? std::string("kill -9 $$\n") : "exit " + exitCode + "\n");
    out.close();
    chmod(path.c_str(), 0755);
}

}  // namespace atrel::testing
