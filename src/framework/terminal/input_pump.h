#pragma once
// The input loop the environment's driver and the tools' session share: one wait for
// terminal input or a noted signal, cut short at the decoder's next deadline (a lone Esc, a
// partial sequence), the signal self-pipe drained, what the terminal sent given to the
// decoder; the pending signal and resize events; and the waits of a read with a timeout.

#include <cstdint>
#include <functional>

#include "framework/terminal/input_decoder.h"

namespace atrel {

struct InputSource {
    int in = -1;          // the terminal; not waited on once it went away
    int signalPipe = -1;  // the read end of terminal_signals' self-pipe
    bool hungUp = false;
};

// Waits at most `waitMs` (-1: without limit). `beforeFeed` runs just before read bytes are
// decoded (the Linux console samples its modifiers then). Sets `source.hungUp` and returns
// false when the terminal went away in this wait.
bool PumpInput(InputSource& source, InputDecoder& decoder, int waitMs,
               const std::function<void()>& beforeFeed = {});

// The event a noted termination signal (first) or resize makes, each taken once; false
// when neither is pending.
bool TakePendingEvent(int& signal, bool& resized, InputEvent& out);

// The waits of one read with a timeout (-1: without limit). Even a zero timeout looks at
// the terminal once.
class ReadTimeout {
  public:
    explicit ReadTimeout(int timeoutMs);
    // The next wait in `waitMs`; false when the time is up.
    bool NextWait(int& waitMs);

  private:
    int64_t end_;
    bool polled_ = false;
};

}  // namespace atrel
