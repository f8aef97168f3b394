// The menu bar's tree and the local pop-up menu, as data. Texts keep their blanks: they line
// the key texts up in the boxes.

#include "app/menu_tree.h"

#include "program/commands.h"
#include "program/help_contexts.h"

namespace atrel {

Menu ShellMenuTree() {
    Menu menu;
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
        MenuSubmenu("~F~ile", hcFileMenu,
                    {
                        MenuCommand("~N~ew", "", 0, cmNewFile, hcNewFile),
                        MenuCommand("~O~pen...", "F3", 0x3D00, cmOpenFile, hcOpenFile),
                        MenuCommand("~R~etrieve...", "", 0, cmRetrieve, hcRetrieve),
                        MenuSeparator(),
                        MenuCommand("~S~ave", "F2", 0x3C00, cmSaveFile, hcSaveFile),
                        MenuCommand("S~a~ve as...", "Alt-F2", 0x6900, cmSaveFileAs, hcSaveFileAs),
                        MenuSeparator(),
                        MenuCommand("C~l~ose", "Alt-F3", 0x6A00, cmCloseWindow, hcCloseWindow),
                        MenuCommand("Clos~e~ all", "Ctrl-F3", 0x6000, cmCloseAllWindows, hcCloseAllWindows),
                        MenuSeparator(),
                        MenuCommand("~C~hange dir...", "", 0, cmChangeDirectory, hcChangeDirectory),
                        MenuCommand("~D~OS shell", "", 0, cmRunDosShell, hcRunDosShell),
                        MenuCommand("E~x~it", "Alt+X", 0x2D00, cmExitProgram, hcExitProgram),
                    }),
        MenuSubmenu("~E~dit", hcEditMenu,
                    {
                        MenuCommand("~U~ndo", "Alt-BkSpace", 0x0800, cmUndoEdit, hcUndoEdit),
                        MenuSeparator(),
                        MenuCommand("Cu~t~", "Shift+Del", 0x0700, cmCutBlock, hcCutBlock),
                        MenuCommand("~C~opy", "Ctrl+Ins", 0x0400, cmCopyBlock, hcCopyBlock),
                        MenuCommand("~P~aste", "Shift+Ins", 0x0500, cmPasteBlock, hcPasteBlock),
                        MenuCommand("C~l~ear", "Ctrl+Del", 0x0600, cmClearBlock, hcClearBlock),
                        MenuSeparator(),
                        MenuCommand("~S~earch...    ", "Alt-S", 0x1F00, cmFindText, hcSearch),
                        MenuCommand("~R~eplace...   ", "Alt-R", 0x1300, cmReplaceText, hcReplace),
                        MenuCommand("Search a~G~ain ", "Alt-G", 0x2200, cmRepeatSearch, hcSearchAgain),
                        MenuSeparator(),
                        MenuCommand("S~h~ow Clipboard", "", 0, cmShowClipboard, hcShowClipboard),
                    }),
        MenuSubmenu("~A~trel", hcAtrelMenu,
                    {
                        MenuCommand("~T~ransliterate File", "F7", 0x4100, cmTransliterate, hcTransliterate),
                        MenuSeparator(),
                        MenuCommand("~V~iew File  ", "F8", 0x4200, cmViewFile, hcViewFile),
                        MenuCommand("~P~rint File ", "Ctrl-F7", 0x6400, cmPrintFile, hcPrintFile),
                        MenuSubmenu("~D~isk File", hcDiskFileMenu,
                                    {
                                        MenuCommand("~V~iew a Disk File...", "", 0, cmViewDiskFile, hcViewDiskFile),
                                        MenuCommand("~P~rint a Disk File...", "", 0, cmPrintDiskFile, hcPrintDiskFile),
                                    }),
                        MenuSeparator(),
                        MenuCommand("~L~earn Atrel", "Ctrl-F8", 0x6500, cmLearn, hcLearn),
                    }),
        MenuSubmenu("~W~indow", hcWindowMenu,
                    {
                        MenuCommand("~T~ile", "", 0, cmTileWindows, hcTileWindows),
                        MenuCommand("~C~ascade", "", 0, cmCascadeWindows, hcCascadeWindows),
                        MenuSeparator(),
                        MenuCommand("~S~ize/Move", "Ctrl+F5", 0x6200, cmSizeMove, hcSizeMove),
                        MenuCommand("~Z~oom", "F5", 0x3F00, cmZoomWindow, hcZoomWindow),
                        MenuCommand("~N~ext", "F6", 0x4000, cmNextWindow, hcNextWindow),
                        MenuCommand("~P~revious", "Shift+F6", 0x5900, cmPrevWindow, hcPrevWindow),
                    }),
        MenuSubmenu("~O~ptions", hcOptionsMenu,
                    {
                        MenuCommand("~M~ouse...", "Alt-M", 0x3200, cmMouseOptions, hcMouseOptions),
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
                        MenuCommand("~C~olors...", "Alt-C", 0x2E00, cmColors, hcColors),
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

Menu LocalMenu() {
    Menu menu;
    menu.items = {
        MenuCommand("Cu~t~", "Shift+Del", 0x0700, cmCutBlock, hcCutBlock),
        MenuCommand("~C~opy", "Ctrl+Ins", 0x0400, cmCopyBlock, hcCopyBlock),
        MenuCommand("~P~aste", "Shift+Ins", 0x0500, cmPasteBlock, hcPasteBlock),
        MenuCommand("C~l~ear", "Ctrl+Del", 0x0600, cmClearBlock, hcClearBlock),
        MenuSeparator(),
        MenuCommand("~S~earch...    ", "Alt-S", 0x1F00, cmFindText, hcSearch),
        MenuCommand("~R~eplace...   ", "Alt-R", 0x1300, cmReplaceText, hcReplace),
        MenuCommand("Search a~G~ain ", "Alt-G", 0x2200, cmRepeatSearch, hcSearchAgain),
        MenuSeparator(),
        MenuCommand("~T~ransliterate File", "F7", 0x4100, cmTransliterate, hcTransliterate),
        // No trailing blanks here, unlike the menu bar's item.
        MenuCommand("~V~iew File", "F8", 0x4200, cmViewFile, hcViewFile),
    };
    return menu;
}

}  // namespace atrel
