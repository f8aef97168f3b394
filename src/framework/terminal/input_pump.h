#pragma once
// One wait for terminal input or a noted signal, shared by the environment's driver and the
// tools' session: the wait is cut short at the decoder's next deadline (a lone Esc, a
// partial sequence), the signal self-pipe is drained, what the terminal sent goes to the
// decoder, and sequences whose time is up come out.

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

}  // namespace atrel
