#pragma once
// The shell application's side of the tool runner and the DOS shell: the desktop's focused
// editor window, reopening files in numbered windows, the program's message boxes, and the
// terminal hand-over through the application.

#include "tools/tool_host.h"

namespace atrel {

class EditorWindow;
class OptionsApp;

class ShellToolHost : public ToolHost {
  public:
    explicit ShellToolHost(OptionsApp& app) : app_(app) {}

    bool HasFocusedEditor() override;
    bool SaveFocusedEditor() override;
    bool FocusedEditorModified() override;
    std::string FocusedEditorFile() override;
    bool CloseFocusedEditor() override;
    void ReopenFile(const std::string& path) override;

    uint16_t ShowMessage(const std::string& format, const std::vector<std::string>& arguments,
                         uint16_t options, uint16_t helpContext) override;
    void ShowInfo(const std::string& title, const std::string& line1, const std::string& line2,
                  const std::string& line3) override;
    void ShowNotice(const std::string& text) override;

    std::string ExeDirectory() override;
    void HandOver(bool leaveScreen) override;
    void TakeBack() override;
    ChildTerminal Terminal() override;
    int ShellOutputFd() override;
    std::vector<std::span<const uint8_t>> SwapImageParts() override;

  private:
    // The desktop's current window when it is an editor window.
    EditorWindow* FocusedEditor() const;

    OptionsApp& app_;
};

}  // namespace atrel
