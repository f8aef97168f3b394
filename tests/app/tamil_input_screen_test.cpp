// Tamil that arrives as text in the running program: a bracketed paste and Tamil typed letter
// by letter (an input method) are held as their strict romanised spelling, so that
// transliterating the text gives the Tamil again; a sign typed after its letter makes the
// syllable; Tamil typed honours overwrite mode and joins the undo record as typed letters do.

#include <gmock/gmock.h>

#include <fstream>

#include "editor/editor_window.h"
#include "editor/file_editor.h"
#include "framework/views/desktop.h"
#include "romanise/romanise.h"
#include "support/shell_harness.h"

namespace atrel::testing {
namespace {

class TamilInputScreen : public ShellHarness {
  protected:
    FileEditor* Front() {
        auto* window = dynamic_cast<EditorWindow*>(App().DesktopView()->Current());
        return window != nullptr ? window->EditorPane : nullptr;
    }
    static std::string Tamil(std::string held) {
        for (size_t at; (at = held.find("\r\n")) != std::string::npos;) held.replace(at, 2, "\n");
        return romanise::ToTamil(held, romanise::Scheme::Default);
    }
    void Finish() {
        Check([&] {
            if (Front() != nullptr) Front()->IsModified = false;
        });
        QuitScript();
        Run();
    }
};

TEST_F(TamilInputScreen, PastedTamilIsHeldAsItsRomanisedSpelling) {
    const std::string pasted[] = {
        "வணக்கம் நண்பர்களே",
        "இது ஒரு சோதனை. Atrel 2026",
        "நன்றி\nபழம், வாழை",
    };
    for (const std::string& tamil : pasted) {
        Start();
        Keys({key::Enter, key::AltF, 'n'});
        Script().PushPaste(tamil);
        Check([&] {
            ASSERT_NE(Front(), nullptr);
            const std::string held = Front()->Text();
            for (char c : held)
                EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7F)) << held;
            EXPECT_EQ(Tamil(held), tamil) << held;
        });
        Finish();
    }
}

TEST_F(TamilInputScreen, PastedTamilBesideRomanisedLettersKeepsApartFromThem) {
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    Script().PushText("kam");
    Keys({key::Left, key::Left});
    Script().PushPaste("அ");  // between k and am: neither joins it
    Check([&] {
        ASSERT_NE(Front(), nullptr);
        EXPECT_EQ(Front()->Text(), "k_a_am");
        EXPECT_EQ(Tamil(Front()->Text()), "க்அஅம்");
    });
    Script().PushPaste("x");  // ASCII is pasted as it is, to join what it joins
    Check([&] { EXPECT_EQ(Front()->Text(), "k_a_xam"); });
    Finish();
}

TEST_F(TamilInputScreen, TypedTamilBecomesItsSpellingLetterByLetter) {
    struct Step {
        const char* typed;  // UTF-8, one letter or sign a key
        const char* held;   // the editor's text after it
    };
    Start();
    Keys({key::Enter, key::AltF, 'n'});
    const Step steps[] = {
        {"வ", "va"}, {"ண", "vaNa"}, {"க", "vaNaka"}, {"்", "vaNak"},
        {"க", "vaNakka"}, {"ம", "vaNakkama"}, {"்", "vaNakkam"},
    };
    for (const Step& s : steps) {
        Script().PushText(s.typed);
        Check([&] {
            ASSERT_NE(Front(), nullptr);
            EXPECT_EQ(Front()->Text(), s.held) << "after " << s.typed;
        });
    }
    Check([&] { EXPECT_EQ(Tamil(Front()->Text()), "வணக்கம்"); });
    // A blank typed ends the word; the next Tamil starts a word of its own.
    Keys({key::Left, key::Right});  // the typing after this is one undo record
    Script().PushText(" நா");
    Check([&] { EXPECT_EQ(Tamil(Front()->Text()), "வணக்கம் நா") << Front()->Text(); });
    Script().PushText("ன");
    // Undo takes back what was typed since the caret moved, as for typed letters.
    Keys({key::AltBackspace});
    Check([&] { EXPECT_EQ(Front()->Text(), "vaNakkam"); });
    Script().PushText(" ந");
    // Beside romanised letters the spelling keeps apart from them: k then அ is க்அ, not கா;
    // அ typed before "m" stays அ, not a syllable of it.
    Keys({key::End, key::Enter});
    Script().PushText("k");
    Script().PushText("அ");
    Check([&] { EXPECT_EQ(Tamil(Front()->Text()), "வணக்கம் ந\nக்அ") << Front()->Text(); });
    Script().PushText(" m");
    Keys({key::Left});
    Script().PushText("இ");
    Check([&] { EXPECT_EQ(Tamil(Front()->Text()), "வணக்கம் ந\nக்அ இம்") << Front()->Text(); });
    Script().PushText("ல");
    Check([&] { EXPECT_EQ(Tamil(Front()->Text()), "வணக்கம் ந\nக்அ இலம்") << Front()->Text(); });
    Keys({key::End});
    // A letter the code page lacks and that is not Tamil shows as ?.
    Script().PushText(" \xe2\x82\xac");
    Check([&] { EXPECT_EQ(Front()->Text().substr(Front()->Text().size() - 2), " ?"); });
    Finish();
}

// Typed Tamil against the same letters typed as keys: overwrite mode types over as many
// characters as the spelling has letters (a pulli that takes a vowel away gives a character
// back, the line's end is never typed over), and one Undo takes all of it back.
TEST_F(TamilInputScreen, TypedTamilOverwritesAndUndoesAsItsLettersTypedDo) {
    struct Case {
        const char* text;     // the file, the caret at its start
        bool overwrite;
        const char* tamil;    // typed a letter or sign at a time
        const char* letters;  // its strict spelling, typed as keys
    };
    const Case cases[] = {
        {"123456789", true, "கா", "kaa"},
        {"123456789", true, "வணக்கம்", "vaNakkam"},  // two pullis give two back
        {"12345\r\nxyz", true, "வணக்கம்", "vaNakkam"},       // stops at the line's end
        {"123456789", false, "தமிழ்", "thamizh"},
        {"", true, "நா", "n^aa"},
    };
    for (const Case& c : cases) {
        std::string typed[2];
        for (int way = 0; way < 2; ++way) {
            std::ofstream(ExeDir() + "o.txt", std::ios::binary) << c.text;
            Start({ExeDir() + "o.txt"});
            Keys({key::Enter});
            if (c.overwrite) Keys({key::Ins});
            // A move first: the typing below begins an undo record of its own.
            Keys({key::End, key::CtrlHome});
            Script().PushText(way == 0 ? c.tamil : c.letters);
            Check([&] {
                ASSERT_NE(Front(), nullptr);
                typed[way] = Front()->Text();
            });
            Keys({key::AltBackspace});
            Check([&] { EXPECT_EQ(Front()->Text(), c.text) << c.letters << " undone"; });
            Finish();
        }
        EXPECT_EQ(typed[0], typed[1]) << c.letters << " overwrite " << c.overwrite;
    }
}

}  // namespace
}  // namespace atrel::testing
