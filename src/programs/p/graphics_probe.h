#pragma once
// Asking the terminal whether it shows images. We send a kitty graphics query, the window
// and cell size requests, the question how many sixel colour registers it has and, last, the
// primary device attributes request, which every terminal answers: its answer ends the probe, and a
// 4 among its parameters means sixel. The parser is fed the bytes that come back and keeps whatever
// is not a reply (keys the user typed meanwhile) for the key decoder.
// The kitty query is an application program command, which a terminal that does not know it
// may take otherwise: tmux makes it the pane's title, the Linux console prints it. So it is
// sent only after a first round, the terminal's name (XTVERSION) and the attributes, has
// shown that the terminal in front of us is no multiplexer, and never where the environment
// says tmux, screen or the console.

#include <string>
#include <string_view>

namespace atrel::p {

// The first round: the terminal's name, then the attributes request.
std::string TerminalNameQuery();
// The graphics query bytes, in the order the replies are expected; the kitty query first
// where `kitty` allows it.
std::string GraphicsProbeBytes(bool kitty = true);

// Whether the kitty query may be sent, from the environment (`lookup` is getenv) and the
// terminal's name as it gave it (empty when it gave none).
using EnvironmentLookup = const char* (*)(const char*);
bool KittyQueryAllowed(EnvironmentLookup lookup, std::string_view terminalName);

struct GraphicsReplies {
    bool kitty = false;     // the kitty query was answered OK
    bool sixel = false;     // DA1 listed 4
    bool done = false;      // DA1 came: nothing more will be answered
    int windowWidthPx = 0;  // CSI 4 ; height ; width t
    int windowHeightPx = 0;
    int cellWidthPx = 0;  // CSI 6 ; height ; width t
    int cellHeightPx = 0;
    int colourRegisters = 0;   // sixel colour registers (XTSMGRAPHICS), 0: not said
    std::string terminalName;  // DCS > | name ST (XTVERSION)
};

class GraphicsProbeParser {
  public:
    void Feed(std::string_view bytes);
    const GraphicsReplies& Replies() const { return replies_; }
    // A new round of queries: `done` waits for its attributes reply again.
    void NextRound() { replies_.done = false; }
    // The bytes that were no reply, in order; taken once.
    std::string TakeOther();

  private:
    void Sequence(std::string_view seq);

    GraphicsReplies replies_;
    std::string pending_;  // an unfinished escape sequence
    std::string other_;
};

}  // namespace atrel::p
