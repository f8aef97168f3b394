#pragma once
// The input decoder: the tokenizer and the key mapper joined, with a queue of decoded items.
// Fed the bytes read from the terminal and the time they arrived, told when time passes;
// it never reads or looks at a clock, so tests drive it with plain numbers.

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "framework/terminal/driver.h"
#include "framework/terminal/key_mapper.h"
#include "framework/terminal/key_tokenizer.h"
#include "framework/terminal/terminal_profile.h"

namespace atrel {

class InputDecoder {
  public:
    struct Options {
        bool underTmux = false;
        bool linuxConsole = false;
        KeyTokenizer::Timeouts timeouts;
    };

    InputDecoder() = default;
    explicit InputDecoder(const Options& options) { SetOptions(options); }
    void SetOptions(const Options& options);

    void Feed(std::string_view bytes, int64_t nowMs);
    // Resolves what waited for more bytes once its deadline has passed (a lone Esc...).
    void Expire(int64_t nowMs);
    // When Expire has work to do, or -1.
    int64_t Deadline() const { return tokenizer_.Deadline(); }

    bool Next(InputEvent& out);
    // The item Next would give, or nullptr.
    const InputEvent* Peek() const { return queue_.empty() ? nullptr : &queue_.front(); }
    bool HasEvents() const { return !queue_.empty(); }

    // While queries are outstanding Esc P opens a reply string instead of being Alt+P, and
    // CSI row ; column R is a cursor report.
    void SetRepliesExpected(bool on) {
        tokenizer_.SetRepliesExpected(on);
        mapper_.SetRepliesExpected(on);
    }
    const TerminalReplies& Replies() const { return mapper_.Replies(); }

    void SetScreenSize(Point size) { mapper_.SetScreenSize(size); }
    void SetSampledModifiers(uint16_t bits) { mapper_.SetSampledModifiers(bits); }
    uint16_t KittyModifiers() const { return mapper_.KittyModifiers(); }
    bool TakeModifierChange() { return mapper_.TakeModifierChange(); }

    // Forgets pending bytes, queued items, held buttons and modifier keys.
    void Reset();

  private:
    void MapAll();

    KeyTokenizer tokenizer_;
    KeyMapper mapper_;
    std::vector<Token> tokens_;
    std::vector<InputEvent> mapped_;
    std::deque<InputEvent> queue_;
};

}  // namespace atrel
