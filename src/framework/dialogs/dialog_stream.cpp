// Stored forms of the dialog and its push button. Invariant: a loaded button starts
// unpressed and without a borrowed default role; both arise again from the focus.

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/streams/object_stream.h"

namespace atrel {

Dialog::Dialog(StreamLoad) : Window(StreamLoad{}) {}

void Dialog::Store(ObjectWriter& out) const {
    Window::Store(out);
    out.WriteByte(static_cast<uint8_t>(endCommands_.size()));
    for (uint16_t command : endCommands_) out.WriteWord(command);
}

void Dialog::Load(ObjectReader& in) {
    Window::Load(in);
    endCommands_.clear();
    const uint8_t count = in.ReadByte();
    for (uint8_t i = 0; i < count; ++i) {
        const uint16_t command = in.ReadWord();
        if (command != cmd::Help && !EndsOn(command)) endCommands_.push_back(command);
    }
}

void Button::Store(ObjectWriter& out) const {
    View::Store(out);
    out.WriteString(text_);
    out.WriteWord(command_);
    out.WriteBool(isDefault_);
}

void Button::Load(ObjectReader& in) {
    View::Load(in);
    text_ = in.ReadString();
    command_ = in.ReadWord();
    isDefault_ = in.ReadBool();
    pressed_ = false;
    grabbedBy_ = nullptr;
}

}  // namespace atrel
