// Learn.exe DISPLAY: the tutorial of the default romanisation. Owns the command line, the
// progress file and the run loop; the display word the environment passes (vga, ega, hga,
// cga, tga) says nothing a terminal needs, so any word, or none, is accepted.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/keys.h"
#include "framework/terminal/terminal_signals.h"
#include "programs/learn/learn_terminal.h"
#include "programs/learn/lessons.h"
#include "programs/learn/progress.h"
#include "programs/learn/tutor.h"

namespace {

using namespace atrel::learn;

constexpr std::string_view kUsage =
    "Usage: Learn.exe [DISPLAY]\n"
    "A full-screen tutorial of the default romanisation of Tamil: lessons on the vowels,\n"
    "the consonants, consonant and vowel, clusters, the context rules of n, the aytham and\n"
    "the grantha letters, then practice on real words.\n"
    "DISPLAY (vga, ega, hga, cga or tga, as Atrel passes it) is accepted and not needed.\n"
    "Keys: Enter next or check, PgUp back, Home contents, Esc or Ctrl+C leave.\n"
    "Progress is kept in $XDG_STATE_HOME/atrel/learn (default ~/.local/state/atrel/learn).\n";
constexpr std::string_view kVersion = "Learn.exe (Atrel) 1.0\n";

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

int Run() {
    const int lessons = static_cast<int>(Lessons().size());
    const std::string path = ProgressPath(Env);
    Tutor tutor(LoadProgress(path, lessons));
    tutor.SetProgressPlace(path);

    std::string error;
    std::unique_ptr<LearnTerminal> terminal = LearnTerminal::Open(error);
    if (!terminal) {
        std::fprintf(stderr, "Learn.exe: %s\n", error.c_str());
        return 1;
    }
    std::string saveError;
    auto save = [&] {
        if (!tutor.TakeProgressChange() || path.empty()) return;
        atrel::SaveResult r = SaveProgress(path, tutor.CurrentProgress());
        saveError = r.Ok() ? "" : "Progress cannot be saved in " + path + ": " + r.status.errorText;
        tutor.SetNotice(saveError);
    };
    int status = 0;
    int endSignal = 0;
    for (;;) {
        Frame frame(terminal->Width(), terminal->Height());
        tutor.Draw(frame);
        terminal->Show(frame);
        LearnTerminal::Event e = terminal->Next();
        if (e.kind == LearnTerminal::Event::Kind::Signal) {
            status = 128 + e.signal;
            endSignal = e.signal;
            break;
        }
        if (e.kind != LearnTerminal::Event::Kind::Key &&
            e.kind != LearnTerminal::Event::Kind::Paste)
            continue;
        // A terminal too small shows only the request to enlarge it: keys other than the
        // two that leave (Esc, Ctrl+C) would act on a screen nobody sees.
        bool small = terminal->Width() < kMinWidth || terminal->Height() < kMinHeight;
        if (e.kind == LearnTerminal::Event::Kind::Paste) {
            if (!small) tutor.HandlePaste(e.text);
            continue;
        }
        if (small && e.key != atrel::key::Esc && (e.key & 0xFF) != 3) continue;
        if (!tutor.HandleKey(e.key)) break;
        save();
    }
    save();
    terminal->Close();
    if (!saveError.empty()) std::fprintf(stderr, "Learn.exe: %s\n", saveError.c_str());
    // With the terminal given back, a signal that is no plain request to end (SIGUSR1,
    // SIGXCPU...) ends Learn as it would have uncaught.
    if (endSignal != 0 && !atrel::terminal_signals::AnsweredWithExitCode(endSignal))
        atrel::terminal_signals::EndAfterTermination(endSignal);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (a == "--version") {
            std::fwrite(kVersion.data(), 1, kVersion.size(), stdout);
            return 0;
        }
    }
    return Run();
}
