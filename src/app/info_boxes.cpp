// Texts of the copyright and start-up boxes. Both use the four-line information box; the
// copyright box carries its own help context.

#include "app/info_boxes.h"

#include "app/message_box.h"
#include "program/help_contexts.h"

namespace atrel {

void ShowCopyrightInfo() {
    ShowInfoBoxWithContext("Copyright", "Atrel Integrated Environment",
                           "Copyright (c) the Atrel developers", "Romanised Tamil, written freely",
                           hcCopyrightBox);
}

void ShowStartupInfo() {
    ShowInfoBox("", "Welcome to Atrel", "Write Tamil in Roman letters,",
                "then transliterate it with F7");
}

}  // namespace atrel
