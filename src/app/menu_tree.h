#pragma once
// The program's menus: the menu bar's tree and the editor's local pop-up menu.

#include "framework/views/menu.h"

namespace atrel {

Menu ShellMenuTree();
Menu LocalMenu();

}  // namespace atrel
