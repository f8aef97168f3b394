// Fuzz target for the terminal input decoder: arbitrary bytes, cut into deliveries at
// arbitrary points and with arbitrary gaps of time, must never crash, hang or leave items
// that break the decoder's promises (mouse positions on the screen, known kinds only, pastes
// of text with CR LF line breaks).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/terminal/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    atrel::InputDecoder::Options options;
    options.underTmux = data[0] & 1;
    options.linuxConsole = data[0] & 2;
    atrel::InputDecoder decoder(options);
    decoder.SetRepliesExpected(data[0] & 4);
    decoder.SetScreenSize({80, 25});
    int64_t now = 0;
    size_t i = 1;
    while (i < size) {
        // Each delivery: one control byte (length and the time before it), then the bytes.
        uint8_t control = data[i++];
        size_t n = std::min<size_t>(control & 0x1F, size - i);
        now += (control >> 5) * 20;
        decoder.Expire(now);
        decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now);
        i += n;
        atrel::InputEvent e;
        while (decoder.Next(e)) {
            bool mouse = e.kind == atrel::InputEvent::Kind::MouseButton ||
                         e.kind == atrel::InputEvent::Kind::MouseMove ||
                         e.kind == atrel::InputEvent::Kind::MouseWheel;
            if (mouse && (e.where.x < 0 || e.where.x >= 80 || e.where.y < 0 || e.where.y >= 25))
                std::abort();
            bool paste = e.kind == atrel::InputEvent::Kind::Paste;
            if (!mouse && !paste && e.kind != atrel::InputEvent::Kind::Key) std::abort();
            // A paste holds text, tabs and CR LF pairs, never another control byte.
            for (size_t k = 0; paste && k < e.text.size(); ++k) {
                auto b = static_cast<uint8_t>(e.text[k]);
                if (b == '\r' && k + 1 < e.text.size() && e.text[k + 1] == '\n') {
                    ++k;
                    continue;
                }
                if (b < 0x20 && b != '\t') std::abort();
            }
            if (e.kind == atrel::InputEvent::Kind::Key && e.keyCode == 0) std::abort();
        }
    }
    decoder.Expire(now + 10'000);
    return 0;
}
