// Joins tokenizer and mapper and keeps the decoded items in arrival order. Invariant: items
// leave in the order their bytes arrived; a timed-out Esc comes out before the bytes after it.

#include "framework/terminal/input_decoder.h"

namespace atrel {

void InputDecoder::SetOptions(const Options& options) {
    tokenizer_.SetTimeouts(options.timeouts);
    mapper_.SetOptions({options.underTmux, options.linuxConsole});
}

void InputDecoder::Feed(std::string_view bytes, int64_t nowMs) {
    tokenizer_.Feed(bytes, nowMs, tokens_);
    MapAll();
}

void InputDecoder::Expire(int64_t nowMs) {
    tokenizer_.Expire(nowMs, tokens_);
    MapAll();
}

void InputDecoder::MapAll() {
    for (const Token& t : tokens_) mapper_.Map(t, mapped_);
    tokens_.clear();
    for (InputEvent& e : mapped_) queue_.push_back(std::move(e));
    mapped_.clear();
}

bool InputDecoder::Next(InputEvent& out) {
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void InputDecoder::Reset() {
    tokenizer_.Reset();
    mapper_.Reset();
    queue_.clear();
}

}  // namespace atrel
