#pragma once
// Asking the terminal whether it shows images. We send a kitty graphics query, the window
// and cell size requests, the question how many sixel colour registers it has and, last, the
// primary device attributes request, which every terminal answers: its answer ends the probe, and a
// 4 among its parameters means sixel. The parser is fed the bytes that come back and keeps whatever
// is not a reply (keys the user typed meanwhile) for the key decoder.

#include <string>
#include <string_view>

namespace atrel::p {

// The query bytes, in the order the replies are expected.
std::string GraphicsProbeBytes();

struct GraphicsReplies {
    bool kitty = false;     // the kitty query was answered OK
    bool sixel = false;     // DA1 listed 4
    bool done = false;      // DA1 came: nothing more will be answered
    int windowWidthPx = 0;  // CSI 4 ; height ; width t
    int windowHeightPx = 0;
    int cellWidthPx = 0;  // CSI 6 ; height ; width t
    int cellHeightPx = 0;
    int colourRegisters = 0;  // sixel colour registers (XTSMGRAPHICS), 0: not said
};

class GraphicsProbeParser {
  public:
    void Feed(std::string_view bytes);
    const GraphicsReplies& Replies() const { return replies_; }
    // The bytes that were no reply, in order; taken once.
    std::string TakeOther();

  private:
    void Sequence(std::string_view seq);

    GraphicsReplies replies_;
    std::string pending_;  // an unfinished escape sequence
    std::string other_;
};

}  // namespace atrel::p
