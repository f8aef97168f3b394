// The graphics probe's bytes and the parser of its replies. Invariant: every byte fed ends
// up either in a recognised reply or in the "other" bytes, in order; a sequence split over
// several reads is joined before it is judged.

#include "programs/p/graphics_probe.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace atrel::p {

namespace {

// Image id 31, a 1x1 RGB pixel sent directly, a=q: query only, nothing is shown.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

std::vector<int> Numbers(std::string_view s) {
    std::vector<int> out;
    int value = 0;
    bool any = false;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            any = true;
            if (value > 100000) value = 100000;
        } else if (c == ';') {
            out.push_back(any ? value : 0);
            value = 0;
            any = false;
        }
    }
    out.push_back(any ? value : 0);
    return out;
}

// Length of a complete escape sequence at the start of `s`, 0 when it needs more bytes.
size_t CompleteLength(std::string_view s) {
    if (s.size() < 2) return 0;
    const char kind = s[1];
    if (kind == '[') {
        for (size_t i = 2; i < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x40 && c <= 0x7E) return i + 1;
        }
        return 0;
    }
    if (kind == '_' || kind == 'P' || kind == ']') {
        for (size_t i = 2; i < s.size(); ++i) {
            if (s[i] == '\x07') return i + 1;
            if (s[i] == '\x1b' && i + 1 < s.size() && s[i + 1] == '\\') return i + 2;
        }
        return 0;
    }
    return 2;
}

}  // namespace

std::string TerminalNameQuery() {
    return "\x1b[>0q\x1b[c";
}

std::string GraphicsProbeBytes(bool kitty) {
    return (kitty ? std::string(kKittyQuery) : std::string()) +
           "\x1b[14t\x1b[16t\x1b[?1;1;0S\x1b[c";
}

bool KittyQueryAllowed(EnvironmentLookup lookup, std::string_view terminalName) {
    const auto set = [&](const char* name) {
        const char* value = lookup(name);
        return value != nullptr && *value != '\0';
    };
    if (set("TMUX") || set("STY")) return false;
    const char* term = lookup("TERM");
    const std::string_view t = term != nullptr ? term : "";
    if (t.starts_with("screen") || t.starts_with("tmux") || t == "linux") return false;
    std::string name;
    for (char c : terminalName)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !(name.starts_with("tmux") || name.starts_with("screen"));
}

void GraphicsProbeParser::Feed(std::string_view bytes) {
    for (char c : bytes) {
        if (pending_.empty()) {
            if (c == '\x1b') {
                pending_ += c;
            } else {
                other_ += c;
            }
            continue;
        }
        pending_ += c;
        const size_t length = CompleteLength(pending_);
        if (length == 0) continue;
        Sequence(pending_);
        pending_.clear();
    }
}

void GraphicsProbeParser::Sequence(std::string_view seq) {
    if (seq.size() > 3 && seq[1] == '[' && seq[2] == '?' && seq.back() == 'c') {
        for (int n : Numbers(seq.substr(3, seq.size() - 4))) {
            if (n == 4) replies_.sixel = true;
        }
        replies_.done = true;
        return;
    }
    if (seq.size() > 2 && seq[1] == '[' && seq.back() == 't') {
        const std::vector<int> n = Numbers(seq.substr(2, seq.size() - 3));
        if (n.size() == 3 && n[0] == 4) {
            replies_.windowHeightPx = n[1];
            replies_.windowWidthPx = n[2];
            return;
        }
        if (n.size() == 3 && n[0] == 6) {
            replies_.cellHeightPx = n[1];
            replies_.cellWidthPx = n[2];
            return;
        }
    }
    if (seq.size() > 3 && seq[1] == '[' && seq[2] == '?' && seq.back() == 'S') {
        const std::vector<int> n = Numbers(seq.substr(3, seq.size() - 4));
        if (n.size() == 3 && n[0] == 1 && n[1] == 0) replies_.colourRegisters = n[2];
        return;  // a failure status (the terminal has no sixel) is an answer too
    }
    if (seq.size() > 4 && seq[1] == 'P' && seq[2] == '>' && seq[3] == '|') {
        const size_t end = seq.back() == '\x07' ? seq.size() - 1 : seq.size() - 2;
        replies_.terminalName = std::string(seq.substr(4, end - 4));
        return;
    }
    if (seq.size() > 3 && seq[1] == '_' && seq[2] == 'G') {
        const size_t semicolon = seq.find(';');
        if (seq.find("i=31") != std::string_view::npos && semicolon != std::string_view::npos &&
            seq.substr(semicolon + 1, 2) == "OK") {
            replies_.kitty = true;
        }
        return;  // any other graphics reply is ours too: never a key
    }
    other_.append(seq);
}

std::string GraphicsProbeParser::TakeOther() {
    std::string out;
    out.swap(other_);
    return out;
}

}  // namespace atrel::p
