// The status-line definitions as data: the editor and desktop keys, the three modifier sets
// shown while Shift, Alt or Ctrl is held, the option dialogs and their controls, and the
// menus and utilities. The first definition whose range holds the context wins.

#include "app/status_definitions.h"

#include "framework/core/keys.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {
// Code page 437: a vertical line and the four arrows.
#define BAR "\xB3"
#define ARROWS "\x18\x19\x1A\x1B"

std::vector<StatusItem> OptionDialogItems() {
    return {
        {"", key::F1, cmShowHelp},
        {"[Tab] Next Field " BAR, 0, 0},
        {"~[Esc]~ Cancel " BAR, key::Esc, cmButtonCancel},
        {"[Enter] Select Highlighted", 0, 0},
    };
}
}  // namespace

std::vector<StatusDefinition> ShellStatusDefinitions() {
    return {
        {0,
         899,
         {
             {"~Alt-X~ Exit " BAR, key::AltX, cmExitProgram},
             {"~F1~ Help", key::F1, cmShowHelp},
             {"~F2~ Save", key::F2, cmSaveFile},
             {"~F3~ Open", key::F3, cmOpenFile},
             {"~F8~ View", key::F8, cmViewFile},
             {"~F10~  Menu", key::F10, cmOpenMenu},
             {"", key::F5, cmZoomWindow},
         }},
        {hcShiftHeld,
         hcShiftHeld,
         {
             {"", key::F1, cmShowHelp},
             {"~[Shift]~ " BAR, 0, 0},
             {"~<Del>~ Cut", key::ShiftDel, cmCutBlock},
             {"~<Ins>~ Paste ", key::ShiftIns, cmPasteBlock},
             {BAR ARROWS " :Block" BAR, 0, 0},
             {"~F6~  Prev. Window", key::ShiftF6, cmPrevWindow},
         }},
        {hcAltHeld,
         hcAltHeld,
         {
             {"", key::F1, cmShowHelp},
             {"", key::AltF10, cmLocalMenu},
             {"~[Alt]~ " BAR, 0, 0},
             {"~X~ Exit", key::AltX, cmExitProgram},
             {" ~F3~ Close", key::AltF3, cmCloseWindow},
             {BAR " ~S~earch", key::AltS, cmFindText},
             {"~R~eplace", key::AltR, cmReplaceText},
             {"a~G~ain " BAR, key::AltG, cmRepeatSearch},
         }},
        {hcCtrlHeld,
         hcCtrlHeld,
         {
             {"", key::F1, cmShowHelp},
             {"~[Ctrl]~ ", 0, 0},
             {"~<Ins>~ Copy ", key::CtrlIns, cmCopyBlock},
             {BAR " ~F7~  Print", key::CtrlF7, cmPrintFile},
             {"~F8~ Learn", key::CtrlF8, cmLearn},
         }},
        {hcEditorOptionsDialog, hcEditorOptionsDialog, OptionDialogItems()},
        {hcDirectoriesDialog, hcDirectoriesDialog, OptionDialogItems()},
        {hcStartUpDialog, hcStartUpDialog, OptionDialogItems()},
        {hcOutputDialog, hcOutputDialog, OptionDialogItems()},
        {4096,
         8192,
         {
             {"", key::F1, cmShowHelp},
             {"[Tab] Next", 0, 0},
         }},
        {8193,
         65535,
         {
             {"~F1~ Help", key::F1, cmShowHelp},
             {ARROWS ": Move", 0, 0},
         }},
    };
}

#undef BAR
#undef ARROWS

}  // namespace atrel
