// Headless terminal: scripted input, remembered screens. Invariant: Read delivers the script
// in order and never blocks; a Resize item changes Size() before the item is read, as a real
// terminal's size changes before the application hears of it.

#include "framework/terminal/headless_driver.h"

#include <stdexcept>

#include "framework/core/keys.h"
#include "framework/terminal/key_tables.h"

namespace atrel {

// Plays the terminal's part from a script: the Push functions append items to queue_, and each
// Read takes one from the front and turns it into an event or, for an idle item, into a false
// answer. Present keeps the screen for later inspection and also renders it into sink_, adding the
// size of that output to bytes_. SetSize changes size_ and the renderer's terminal size together,
// and both RequestRows and a scripted resize go through it. The script has to be queued before the
// reads that use it, because an empty queue calls onEmpty_, which throws unless it was replaced.
HeadlessDriver::HeadlessDriver(Point size) : size_(size) {
    // Measured as an xterm-compatible terminal would receive it.
    RenderOptions options;
    options.EnableEconomies();
    renderer_.SetOptions(options);
    renderer_.SetTerminalSize(size_);
    onEmpty_ = [] { throw std::logic_error("headless input queue is empty"); };
}

void HeadlessDriver::Present(const ScreenBuffer& screen) {
    shown_ = screen;
    ++presents_;
    // Emptied before rendering, so the size added to bytes_ below is this frame's output alone.
    sink_.clear();
    renderer_.Render(screen, sink_);
    bytes_ += sink_.size();
}

void HeadlessDriver::Invalidate() {
    ++invalidations_;
    renderer_.Invalidate();
}

bool HeadlessDriver::Read(int timeoutMs, InputEvent& out) {
    // Noted before the queue is looked at, so LastReadTimeoutMs is right even when the handler
    // throws.
    lastTimeout_ = timeoutMs;
    if (queue_.empty()) {
        // The answer stays false even if the handler queues new items; those wait for the next
        // Read. An empty handler is allowed and gives a plain false.
        if (onEmpty_) onEmpty_();
        return false;
    }
    Item item = std::move(queue_.front());
    queue_.pop_front();
    // The idle item is used up, and `out` keeps its old content.
    if (item.idle) return false;
    // Resizes must be scripted with PushResize: Push leaves newSize default-constructed, and that
    // would be the size set here.
    if (item.event.kind == InputEvent::Kind::Resize) SetSize(item.newSize);
    out = std::move(item.event);
    return true;
}

bool HeadlessDriver::LiveModifiers(uint16_t& bits) {
    if (!live_) return false;
    bits = *live_;
    return true;
}

void HeadlessDriver::Suspend(bool leaveScreen) {
    suspended_ = true;
    leftScreen_ = leaveScreen;
    ++suspends_;
}

void HeadlessDriver::Resume() {
    suspended_ = false;
    ++resumes_;
    // Goes straight to the renderer, so InvalidateCount does not include resumes.
    renderer_.Invalidate();
}

bool HeadlessDriver::RequestRows(int rows, int) {
    // Keeps the width and takes effect at once, so the wait argument is ignored. No Resize event
    // is queued.
    SetSize({size_.x, rows});
    return true;
}

void HeadlessDriver::SetSize(Point size) {
    size_ = size;
    renderer_.SetTerminalSize(size);
}

HeadlessDriver& HeadlessDriver::Push(InputEvent e) {
    Item item;
    item.event = std::move(e);
    queue_.push_back(std::move(item));
    return *this;
}

HeadlessDriver& HeadlessDriver::PushKey(uint16_t code, uint16_t modifiers) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.keyCode = code;
    e.modifiers = modifiers;
    return Push(e);
}

HeadlessDriver& HeadlessDriver::PushPaste(std::string_view text) {
    InputEvent e;
    e.kind = InputEvent::Kind::Paste;
    e.text = std::string(text);
    return Push(std::move(e));
}

HeadlessDriver& HeadlessDriver::PushText(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        // CR and LF are each a key by themselves, so a CR LF pair scripts two Enter keys.
        if (b == '\r' || b == '\n') {
            PushKey(key::Enter);
            ++i;
            continue;
        }
        if (b == '\t') {
            PushKey(key::Tab);
            ++i;
            continue;
        }
        // UTF-8 when it is valid, otherwise the byte itself.
        size_t n = b >= 0xF5 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC
        // starts as 2, becomes 0x82, then 0x20AC.
        char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
        // The length test comes first, so the loop never reads past the end; a sequence cut off by
        // the end of the text counts as invalid.
        bool valid = n > 1 && i + n <= text.size();
        for (size_t k = 1; valid && k < n; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (b >= 0x80 && !valid) {
            PushKey(b);  // a code page 437 byte
            // Steps over one byte only, so the bytes after a broken lead byte are looked at
            // afresh: E9 followed by 'a' gives key 0xE9, then 'a'.
            ++i;
            continue;
        }
        // An ASCII byte for which TextCode gives 0 is skipped, since neither branch below queues
        // it.
        uint16_t code = b < 0x80 ? keytab::TextCode(b) : keytab::TextCode(cp);
        if (code != 0) {
            PushKey(code);
        } else if (b >= 0x80) {  // no key code: text, as the terminal driver makes it
            InputEvent e;
            e.kind = InputEvent::Kind::Text;
            e.text = std::string(text.substr(i, n));
            Push(std::move(e));
        }
        i += n;
    }
    return *this;
}

HeadlessDriver& HeadlessDriver::PushMouse(InputEvent::Kind kind, int x, int y, int buttons,
                                          uint16_t modifiers) {
    InputEvent e;
    e.kind = kind;
    e.where = {x, y};
    e.modifiers = modifiers;
    if (kind == InputEvent::Kind::MouseWheel)
        e.wheel = buttons;
    else
        e.buttons = static_cast<uint8_t>(buttons);
    return Push(e);
}

HeadlessDriver& HeadlessDriver::PushCheckpoint(std::function<void()> fn) {
    InputEvent e;
    e.kind = InputEvent::Kind::Checkpoint;
    // Read only hands the function over; whoever reads the event has to call it.
    e.checkpoint = std::move(fn);
    return Push(std::move(e));
}

HeadlessDriver& HeadlessDriver::PushResize(int width, int height) {
    // Builds the item itself because Push takes only an event and could not carry newSize.
    Item item;
    item.event.kind = InputEvent::Kind::Resize;
    item.newSize = {width, height};
    queue_.push_back(std::move(item));
    return *this;
}

HeadlessDriver& HeadlessDriver::PushIdle() {
    Item item;
    item.idle = true;
    queue_.push_back(std::move(item));
    return *this;
}

HeadlessDriver& HeadlessDriver::PushSignal(int signal) {
    InputEvent e;
    e.kind = InputEvent::Kind::Signal;
    e.signal = signal;
    return Push(e);
}

}  // namespace atrel
