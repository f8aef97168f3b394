// The menu bar's tree and the local pop-up menu, as data. Texts keep their blanks: they line
// the key texts up in the boxes.

#include "app/menu_tree.h"

#include "framework/core/keys.h"
#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

namespace {

// Builds the bar's tree and the local pop-up as plain values, afresh on every call, so a caller
// may change its copy without touching another's. The commands common to the Edit menu and the
// pop-up come from one helper, and this joining function splices that list between the items
// peculiar to each menu, because a braced list cannot take in another vector's elements.
// ShellApp::BuildMenuBar hands the bar's tree to the MenuBar, and nothing here runs a command: an
// item only carries its command number, which ShellApp::OnEvent or a view acts on later.
std::vector<MenuItem> Join(std::vector<MenuItem> a, std::vector<MenuItem> b,
                           std::vector<MenuItem> c) {
    // The first list is this function's own copy, so it can grow in place while the caller's
    // vector stays as it was. An empty first list is fine: the result then begins with the second.
    a.insert(a.end(), b.begin(), b.end());
    // The end is asked for again because the insertion above may have moved the storage, which
    // would leave an iterator saved earlier dangling.
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// The block and search commands, shared by the Edit menu and the local menu.
std::vector<MenuItem> BlockAndSearchItems() {
    // Eight entries: four block commands, a separator and three search commands. There is no
    // separator at either end, so each menu that uses the list adds its own where it needs one.
    // The key text and the key code are separate arguments and nothing ties them together, so a
    // changed shortcut has to be changed in both. An edit here shows in both menus.
    return {
        MenuCommand("Cu~t~", "Shift+Del", key::ShiftDel, cmCutBlock, hcCutBlock),
        MenuCommand("~C~opy", "Ctrl+Ins", key::CtrlIns, cmCopyBlock, hcCopyBlock),
        MenuCommand("~P~aste", "Shift+Ins", key::ShiftIns, cmPasteBlock, hcPasteBlock),
        MenuCommand("C~l~ear", "Ctrl+Del", key::CtrlDel, cmClearBlock, hcClearBlock),
        MenuSeparator(),
        MenuCommand("~S~earch...    ", "Alt-S", key::AltS, cmFindText, hcSearch),
        MenuCommand("~R~eplace...   ", "Alt-R", key::AltR, cmReplaceText, hcReplace),
        MenuCommand("Search a~G~ain ", "Alt-G", key::AltG, cmRepeatSearch, hcSearchAgain),
    };
}

}  // namespace

// The order of the submenus is their order along the bar, and the width of their titles matters
// outside this function: ShellApp hides the clock when the titles end too far to the right, so a
// longer or an added title can cost the clock its place on a narrow screen.
Menu ShellMenuTree() {
    Menu menu;
    // Tildes enclose an item's shortcut letter, and within each box of the bar these letters
    // differ; keep that when adding an item. An item without a shortcut key passes an empty key
    // text and the code 0. In the first title the closing tilde also ends the hex escape: a digit
    // or a letter from A to F directly after it would be read as part of the number. The Edit box
    // is joined from 2, 8 and 2 items, which makes 12.
    menu.items = {
        MenuSubmenu("~\xF0~", hcInfoMenu,
                    {
                        MenuCommand("About ~S~hell", "", 0, cmAboutShell, hcAboutShell),
                        MenuCommand("~C~opyright", "", 0, cmCopyrightBox, hcCopyright),
                        MenuSeparator(),
                        MenuCommand("Cale~n~dar", "", 0, cmCalendar, hcCalendar),
                        MenuCommand("C~a~lculator", "", 0, cmCalculator, hcCalculator),
                        MenuCommand("Ascii Char~t~", "", 0, cmAsciiChart, hcAsciiChart),
                    }),
        MenuSubmenu(
            "~F~ile", hcFileMenu,
            {
                MenuCommand("~N~ew", "", 0, cmNewFile, hcNewFile),
                MenuCommand("~O~pen...", "F3", key::F3, cmOpenFile, hcOpenFile),
                MenuCommand("~R~etrieve...", "", 0, cmRetrieve, hcRetrieve),
                MenuSeparator(),
                MenuCommand("~S~ave", "F2", key::F2, cmSaveFile, hcSaveFile),
                MenuCommand("S~a~ve as...", "Alt-F2", key::AltF2, cmSaveFileAs, hcSaveFileAs),
                MenuSeparator(),
                MenuCommand("C~l~ose", "Alt-F3", key::AltF3, cmCloseWindow, hcCloseWindow),
                MenuCommand("Clos~e~ all", "Ctrl-F3", key::CtrlF3, cmCloseAllWindows,
                            hcCloseAllWindows),
                MenuSeparator(),
                MenuCommand("~C~hange dir...", "", 0, cmChangeDirectory, hcChangeDirectory),
                MenuCommand("~D~OS shell", "", 0, cmRunDosShell, hcRunDosShell),
                MenuCommand("E~x~it", "Alt+X", key::AltX, cmExitProgram, hcExitProgram),
            }),
        MenuSubmenu(
            "~E~dit", hcEditMenu,
            Join({MenuCommand("~U~ndo", "Alt-BkSpace", key::AltBackspace, cmUndoEdit, hcUndoEdit),
                  MenuSeparator()},
                 BlockAndSearchItems(),
                 {MenuSeparator(),
                  MenuCommand("S~h~ow Clipboard", "", 0, cmShowClipboard, hcShowClipboard)})),
        MenuSubmenu(
            "~A~trel", hcAtrelMenu,
            {
                MenuCommand("~T~ransliterate File", "F7", key::F7, cmTransliterate,
                            hcTransliterate),
                MenuSeparator(),
                MenuCommand("~V~iew File  ", "F8", key::F8, cmViewFile, hcViewFile),
                MenuCommand("~P~rint File ", "Ctrl-F7", key::CtrlF7, cmPrintFile, hcPrintFile),
                MenuSubmenu(
                    "~D~isk File", hcDiskFileMenu,
                    {
                        MenuCommand("~V~iew a Disk File...", "", 0, cmViewDiskFile, hcViewDiskFile),
                        MenuCommand("~P~rint a Disk File...", "", 0, cmPrintDiskFile,
                                    hcPrintDiskFile),
                    }),
                MenuSeparator(),
                MenuCommand("~L~earn Atrel", "Ctrl-F8", key::CtrlF8, cmLearn, hcLearn),
            }),
        MenuSubmenu(
            "~W~indow", hcWindowMenu,
            {
                MenuCommand("~T~ile", "", 0, cmTileWindows, hcTileWindows),
                MenuCommand("~C~ascade", "", 0, cmCascadeWindows, hcCascadeWindows),
                MenuSeparator(),
                MenuCommand("~S~ize/Move", "Ctrl+F5", key::CtrlF5, cmSizeMove, hcSizeMove),
                MenuCommand("~Z~oom", "F5", key::F5, cmZoomWindow, hcZoomWindow),
                MenuCommand("~N~ext", "F6", key::F6, cmNextWindow, hcNextWindow),
                MenuCommand("~P~revious", "Shift+F6", key::ShiftF6, cmPrevWindow, hcPrevWindow),
                MenuSeparator(),
                MenuCommand("Tamil ~v~iew", "Shift+F8", key::ShiftF8, cmTamilView, hcTamilView),
            }),
        MenuSubmenu(
            "~O~ptions", hcOptionsMenu,
            {
                MenuCommand("~M~ouse...", "Alt-M", key::AltM, cmMouseOptions, hcMouseOptions),
                MenuSeparator(),
                MenuCommand("~E~ditor...", "", 0, cmEditorOptions, hcEditorOptions),
                MenuCommand("~D~irectories...", "", 0, cmDirectories, hcDirectories),
                MenuCommand("~I~nitial Codes...", "", 0, cmInitialCodes, hcInitialCodes),
                MenuCommand("~O~utput Options...", "", 0, cmOutputOptions, hcOutputOptions),
                MenuSeparator(),
                MenuCommand("~S~ave Options   to Atrel.CFG", "", 0, cmSaveOptions, hcSaveOptions),
            }),
        MenuSubmenu("~D~esktop", hcDesktopMenu,
                    {
                        MenuCommand("~C~olors...", "Alt-C", key::AltC, cmColors, hcColors),
                        MenuCommand("~T~oggle Video", "", 0, cmToggleVideo, hcToggleVideo),
                        MenuSeparator(),
                        MenuCommand("~S~ave to   Atrel.DSK", "", 0, cmSaveDesktop, hcSaveDesktop),
                        MenuSeparator(),
                        MenuCommand("Save ~A~s...", "", 0, cmSaveDesktopAs, hcSaveDesktopAs),
                        MenuCommand("~O~pen Desktop...", "", 0, cmOpenDesktop, hcOpenDesktop),
                    }),
    };
    return menu;
}

// The pop-up offers the word choices, which the bar's tree does not contain. Their key still works
// without the pop-up, since ShellApp::OnEvent answers Shift+F7 itself.
Menu LocalMenu() {
    Menu menu;
    // Nothing precedes the shared items, so the first list is empty and the result has 0 + 8 + 4 =
    // 12 entries. The last list opens with the separator that the shared items leave out.
    menu.items = Join(
        {}, BlockAndSearchItems(),
        {
            MenuSeparator(),
            MenuCommand("~T~ransliterate File", "F7", key::F7, cmTransliterate, hcTransliterate),
            // No trailing blanks here, unlike the menu bar's item.
            MenuCommand("~V~iew File", "F8", key::F8, cmViewFile, hcViewFile),
            MenuCommand("~W~ord choices", "Shift+F7", key::ShiftF7, cmWordChoices, hcWordChoices),
        });
    return menu;
}

}  // namespace atrel
