#pragma once
// The program's own information boxes: the copyright box (menu and exit) and the start-up box.

namespace atrel {

void ShowCopyrightInfo();
void ShowStartupInfo();

}  // namespace atrel
