#pragma once
// The application object: owns the desktop and its windows, the menu bar, the status line,
// the clock and the free-memory display, and dispatches every command the focused window
// does not take.

#include <string>
#include <vector>

#include "options/options_app.h"

namespace atrel {

class ClockView;
class MemoryView;

class ShellApp : public OptionsApp {
  public:
    // `arguments` are the command line's file names, in order.
    ShellApp(Driver& driver, std::vector<std::string> arguments);
    ~ShellApp() override;

    // Puts a command into the pending-event slot, so it is the next event delivered.
    void PostCommand(uint16_t command);

    void NextEvent(Event& e) override;
    std::string_view ApplicationPalette() const override;
    void OnEvent(Event& e) override;
    void OnIdle() override;
    // Above the Tamil view while it is open along the desktop's bottom.
    Rect ArrangeArea() const override;
    MenuBar* BuildMenuBar(const Rect& extent) override;
    StatusLine* BuildStatusLine(const Rect& extent) override;
    void OutOfMemory() override;
    // The DOS shell (command 36): the command interpreter runs with the terminal handed over.
    void DosShell();
    // SIGHUP, SIGTERM or SIGINT came (app/shell_termination.cpp): every modified text is
    // saved to its emergency file, the swap file removed, a child's group hung up, the
    // terminal restored, a line per text printed on standard error, and the process ends
    // with 128 + the signal.
    void OnTerminationSignal(int signal) override;

    ClockView* TimeDisplay = nullptr;
    MemoryView* MemoryDisplay = nullptr;

  protected:
    void OnModifiersChanged() override;
    int NextTimerMs() override;
    void ApplyScreenSize(Point size) override;

  private:
    void CreateDisplays();
    // The clock shows only while the menu bar's titles end before it, the free-memory count
    // only while the status line's items do (the hint is then cut before the count), so
    // neither ever covers a title or a key.
    void ShowDisplaysWhereRoom();
    void CreateClipboard();
    void LoadOptions();
    // Command 205: Atrel.CFG where the next start reads it; a failed save is reported.
    void SaveOptionsFile();
    // Enables Tile and Cascade exactly while a visible tileable window is on the desktop.
    void UpdateArrangeCommands();
};

// The commands disabled once at start-up.
extern const CommandSet StartupDisabledCommands;

}  // namespace atrel
