// The tutorial driven by keys, its screens read back as text: a lesson's pages, its check
// answered wrong and right, the lesson then done; practice scoring and the words it asks;
// Esc from every screen.

#include "programs/learn/tutor.h"

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "programs/learn/lessons.h"
#include "programs/learn/word_list.h"

namespace atrel::learn {
namespace {

uint16_t Char(char c) {
    return static_cast<uint16_t>(static_cast<unsigned char>(c));
}

class TutorTest : public ::testing::Test {
  protected:
    void Start(Progress p = {}) { tutor_ = std::make_unique<Tutor>(p); }
    bool Key(uint16_t code) { return tutor_->HandleKey(code); }
    void Type(std::string_view text) {
        for (char c : text) Key(Char(c));
    }
    void Answer(std::string_view text) {
        Type(text);
        Key(key::Enter);
    }
    std::string Screen(int width = 80, int height = 24) const {
        Frame f(width, height);
        tutor_->Draw(f);
        std::string s;
        for (int r = 0; r < f.height; ++r) s += f.Text(r) + "\n";
        return s;
    }
    bool Shows(std::string_view text) const { return Screen().find(text) != std::string::npos; }
    // The keys of a check item or a practice word: the exact spelling of the Tamil shown.
    std::string ExactOf(std::string_view tamil) const {
        return romanise::ToRoman(tamil, romanise::Scheme::Default);
    }

    std::unique_ptr<Tutor> tutor_;
};

TEST_F(TutorTest, ContentsOpensTheFirstLessonNotDone) {
    Progress p;
    p.MarkDone(1);
    p.MarkDone(2);
    Start(p);
    std::string s = Screen();
    EXPECT_NE(s.find("> 3  Consonant and vowel"), s.npos) << s;
    EXPECT_NE(s.find("done"), s.npos);
    Key(key::Enter);
    EXPECT_TRUE(Shows("Lesson 3: Consonant and vowel"));
    Key(key::Home);
    Key(Char('6'));
    EXPECT_TRUE(Shows("Lesson 6:"));
    Key(key::Home);
    Key(key::Down);  // from lesson 6 to practice, then round to lesson 1
    Key(key::Down);
    EXPECT_TRUE(Shows("> 1  Vowels"));
    Key(key::Up);
    Key(key::Enter);
    EXPECT_TRUE(Shows("Type this word in romanised Tamil"));
}

TEST_F(TutorTest, ALessonThenItsCheckWrongAndRightThenDone) {
    Start();
    const Lesson& vowels = Lessons()[0];
    Key(key::Enter);
    EXPECT_TRUE(Shows("The twelve vowels"));
    EXPECT_TRUE(Shows("page 1 of 2"));
    Key(key::PgDn);
    EXPECT_TRUE(Shows("Vowels in a word"));
    Key(key::PgUp);
    EXPECT_TRUE(Shows("The twelve vowels"));
    Key(key::Enter);
    Key(key::Enter);
    EXPECT_TRUE(Shows("Lesson 1: check"));
    EXPECT_TRUE(Shows("1 of 6"));

    // Enter with nothing typed checks nothing.
    Key(key::Enter);
    EXPECT_FALSE(Shows("Not yet"));
    Answer("a");  // the item is ஆ
    EXPECT_TRUE(Shows("Not yet:  a  gives  அ   instead of  ஆ"));
    EXPECT_TRUE(Shows("Type it as  aa"));
    Key(key::Enter);  // try again: the same item, an empty field
    EXPECT_TRUE(Shows("1 of 6"));
    EXPECT_FALSE(Shows("Not yet"));
    Answer("A");
    EXPECT_TRUE(Shows("Right!  A  gives  ஆ"));
    Type("x");  // typing waits for Enter after a right answer
    EXPECT_TRUE(Shows("Your keys: A"));
    Key(key::Enter);
    EXPECT_TRUE(Shows("2 of 6"));
    EXPECT_FALSE(tutor_->TakeProgressChange());

    for (size_t i = 1; i < vowels.check.size(); ++i) {
        Answer(ExactOf(vowels.check[i].tamil));
        EXPECT_TRUE(Shows("Right!")) << i;
        Key(key::Enter);
    }
    EXPECT_TRUE(Shows("Well done: lesson 1, Vowels, is done."));
    EXPECT_TRUE(Shows("5 of 6 right at the first try."));
    EXPECT_TRUE(tutor_->CurrentProgress().LessonDone(1));
    EXPECT_TRUE(tutor_->TakeProgressChange());
    EXPECT_FALSE(tutor_->TakeProgressChange());
    Key(key::Enter);
    EXPECT_TRUE(Shows("Lesson 2: Consonants"));
}

TEST_F(TutorTest, TypingInTheCheck) {
    Start();
    Key(Char('2'));
    Key(key::Enter);
    Key(key::Enter);
    Key(key::PgUp);  // with nothing typed: back to the last page
    EXPECT_TRUE(Shows("Letters that sound alike"));
    Key(key::Enter);
    Type("tx");
    Key(key::Backspace);
    EXPECT_TRUE(Shows("Your keys: t\n"));
    Key(key::Left);  // not a way back while something is typed
    EXPECT_TRUE(Shows("Your keys: t\n"));
    Type(std::string(100, 'a'));  // the field holds 40 keys
    EXPECT_TRUE(Shows("Your keys: t" + std::string(39, 'a') + "\n"));
    Key(key::Enter);
    EXPECT_TRUE(Shows("Not yet"));
    Type("t");  // after a miss, typing starts the next try
    EXPECT_TRUE(Shows("Your keys: t\n"));
    EXPECT_FALSE(Shows("Not yet"));
}

TEST_F(TutorTest, PracticeScoresTheFirstAnswerAndAsksAMissAgain) {
    Start();
    Key(Char('7'));
    const Word& first = Words()[0];
    EXPECT_TRUE(Shows(first.tamil));
    EXPECT_TRUE(Shows(first.meaning));
    Answer(ExactOf(first.tamil));
    EXPECT_TRUE(Shows("Right!"));
    EXPECT_EQ(tutor_->CurrentProgress().practiceRight, 1);
    EXPECT_EQ(tutor_->CurrentProgress().practiceTried, 1);
    EXPECT_TRUE(tutor_->TakeProgressChange());
    Key(key::Enter);

    const Word& missed = Words()[1];
    EXPECT_TRUE(Shows(missed.tamil));
    Answer("qqq");
    EXPECT_TRUE(Shows("Not yet"));
    Answer(ExactOf(missed.tamil));  // a second try is not scored
    EXPECT_EQ(tutor_->CurrentProgress().practiceRight, 1);
    EXPECT_EQ(tutor_->CurrentProgress().practiceTried, 2);
    EXPECT_TRUE(Shows("this time 1 of 2 right"));
    Key(key::Enter);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_TRUE(Shows(Words()[static_cast<size_t>(i)].tamil)) << i;
        Answer(ExactOf(Words()[static_cast<size_t>(i)].tamil));
        Key(key::Enter);
    }
    // Three words later the missed one comes back, unscored.
    EXPECT_TRUE(Shows(missed.tamil));
    EXPECT_TRUE(Shows("once more"));
    Answer(ExactOf(missed.tamil));
    EXPECT_EQ(tutor_->CurrentProgress().practiceTried, 5);
    Key(key::Enter);
    EXPECT_TRUE(Shows(Words()[5].tamil));
    EXPECT_EQ(tutor_->CurrentProgress().nextWord, 5);  // the word on the screen
}

// Leaving practice with a word on the screen, unanswered: the next start asks that word.
TEST_F(TutorTest, TheWordLeftUnansweredComesFirstNextTime) {
    Start();
    Key(Char('7'));
    Answer(ExactOf(Words()[0].tamil));
    Key(key::Enter);
    EXPECT_TRUE(Shows(Words()[1].tamil));
    EXPECT_FALSE(Key(key::Esc));
    Start(tutor_->CurrentProgress());
    Key(Char('7'));
    EXPECT_TRUE(Shows(Words()[1].tamil)) << Screen();
    // Answered, it is done with: Esc then, and the next start goes on after it.
    Answer("x");
    EXPECT_FALSE(Key(key::Esc));
    Start(tutor_->CurrentProgress());
    Key(Char('7'));
    EXPECT_TRUE(Shows(Words()[2].tamil)) << Screen();
}

TEST_F(TutorTest, PracticeAsksOnlyWordsOfTheLessonsDone) {
    auto levelsAsked = [&](Progress p) {
        Start(p);
        Key(Char('7'));
        int highest = 0;
        for (size_t n = 0; n < Words().size() * 2; ++n) {
            for (const Word& w : Words())
                if (Screen().find("      " + std::string(w.tamil) + " ") != std::string::npos)
                    highest = std::max(highest, w.lesson);
            Answer(ExactOf(romanise::ToTamil("x", romanise::Scheme::Default)));
            Key(key::Enter);
        }
        return highest;
    };
    EXPECT_EQ(levelsAsked({}), 3);
    Progress four;
    four.MarkDone(4);
    EXPECT_EQ(levelsAsked(four), 4);
    Progress all;
    for (int n = 1; n <= 6; ++n) all.MarkDone(n);
    EXPECT_EQ(levelsAsked(all), 6);
}

TEST_F(TutorTest, EscAndCtrlCLeaveFromEveryScreen) {
    const std::vector<uint16_t> ways[] = {
        {},                                                           // contents
        {key::Enter},                                                 // a lesson page
        {key::Enter, key::Enter, key::Enter},                         // the check
        {key::Enter, key::Enter, key::Enter, Char('a'), key::Enter},  // an answer shown
        {Char('7')},                                                  // practice
    };
    constexpr uint16_t kCtrlC = 0x2E03;
    for (uint16_t leave : {key::Esc, kCtrlC}) {
        for (const auto& way : ways) {
            Start();
            for (uint16_t k : way) EXPECT_TRUE(Key(k));
            EXPECT_FALSE(Key(leave));
        }
    }
}

TEST_F(TutorTest, APasteTypesIntoTheAnswerOnly) {
    Start();
    Key(Char('1'));
    tutor_->HandlePaste("aa");  // on a page a paste neither types nor turns it
    EXPECT_TRUE(Shows("page 1 of 2"));
    Key(key::Enter);
    Key(key::Enter);
    tutor_->HandlePaste("a\r\na\x82");  // line break and non-ASCII dropped, nothing answered
    EXPECT_TRUE(Shows("Your keys: aa\n"));
    EXPECT_FALSE(Shows("Right!"));
    Key(key::Enter);
    EXPECT_TRUE(Shows("Right!"));
}

TEST_F(TutorTest, ATooSmallTerminalIsAskedToGrow) {
    Start();
    EXPECT_NE(Screen(79, 24).find("needs at least 80 columns and 24 lines (this is 79x24)"),
              std::string::npos);
    // Narrow: the request wraps, so its way out still shows.
    EXPECT_NE(Screen(40, 10).find("leaves."), std::string::npos) << Screen(40, 10);
    EXPECT_NE(Screen(120, 40).find("> 1  Vowels"), std::string::npos);
}

}  // namespace
}  // namespace atrel::learn
