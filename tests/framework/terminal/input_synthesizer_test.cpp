// Raw mouse and key reports to framework events, stepped with a fake clock: clicks, double
// clicks inside and outside the delay, repeats while held, reverse buttons, inferred modifiers.

#include "framework/terminal/input_synthesizer.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/clock.h"
#include "platform/shift_state.h"

namespace atrel {
namespace {

// The parts of an Event that the mouse tests compare. Shift state is left out and has its own test
// at the end.
struct Seen {
    uint16_t what;
    uint8_t buttons;
    Point where;
    bool doubleClick;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{what " << s.what << " b" << int(s.buttons) << " @" << s.where.x << "," << s.where.y
        << (s.doubleClick ? " double" : "") << "}";
}

// The mask is everything held after the report, so Buttons(0) releases whatever was down. The
// synthesizer has to work out ups and downs from the difference between two masks.
InputEvent Buttons(uint8_t held, int x = 5, int y = 5) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.buttons = held;
    e.where = {x, y};
    return e;
}

InputEvent Motion(uint8_t held, int x, int y) {
    InputEvent e = Buttons(held, x, y);
    e.kind = InputEvent::Kind::MouseMove;
    return e;
}

class InputSynthesizerTest : public ::testing::Test {
  protected:
    // The clock and the shift word are shared by the whole process, so each test starts from a
    // known state.
    void SetUp() override {
        InstallClock(&clock_);
        shift::WriteWord(0);
    }
    void TearDown() override {
        // The installed clock is a member of this fixture and must be taken out before the fixture
        // is destroyed.
        InstallClock(nullptr);
        shift::WriteWord(0);
    }

    // Advances the clock, feeds the item (or ticks when none) and returns what comes out.
    std::vector<Seen> Step(int64_t advanceMs, const InputEvent* in = nullptr) {
        // Time moves first, so the input is seen at the new time and advanceMs is the gap since
        // the previous step.
        clock_.Advance(advanceMs);
        if (in)
            synth_.Feed(*in);
        else
            synth_.Tick();
        std::vector<Seen> seen;
        Event e;
        while (synth_.Take(e))
            seen.push_back({e.what, e.mouse.buttons, e.mouse.where, e.mouse.doubleClick});
        return seen;
    }
    // Lets a test pass a temporary event; its address is only used while the call runs.
    std::vector<Seen> Step(int64_t advanceMs, const InputEvent& in) { return Step(advanceMs, &in); }

    FakeClock clock_;
    InputSynthesizer synth_;
};

// The same cell as the defaults of Buttons.
constexpr Point P{5, 5};

TEST_F(InputSynthesizerTest, DoubleClickNeedsSameButtonPlaceAndTime) {
    struct Case {
        const char* name;
        int gapMs;       // from the first press to the second
        uint8_t second;  // button of the second press
        int dx, dy;
        bool isDouble;
    };
    const Case cases[] = {
        {"inside the delay", 300, mb::Left, 0, 0, true},
        {"at the delay (8 ticks = 440 ms)", 440, mb::Left, 0, 0, true},
        {"past the delay", 441, mb::Left, 0, 0, false},
        {"one column off", 200, mb::Left, 1, 0, true},
        {"two columns off", 200, mb::Left, 2, 0, false},
        {"another row", 200, mb::Left, 0, 1, false},
        {"another button", 200, mb::Right, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Forgets the previous case, whose last press could otherwise pair with the first press of
        // this one.
        synth_.Reset();
        synth_.SetDoubleClickTicks(8);
        Step(1000, Buttons(mb::Left));
        Step(50, Buttons(0));
        // The gap runs from press to press, so the 50 ms already spent on the release are taken
        // off: a gap of 300 advances 250 here.
        auto seen = Step(c.gapMs - 50, Buttons(c.second, P.x + c.dx, P.y + c.dy));
        // Just one event, even where the press lands on another cell: the change of place comes
        // with the MouseDown, without a separate MouseMove.
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].what, evt::MouseDown) << c.name;
        EXPECT_EQ(seen[0].doubleClick, c.isDouble) << c.name;
        Step(10, Buttons(0));
    }
}

// A double click uses up both presses. The third, 20 ms later, is single again and the fourth
// pairs with it, so fast clicking alternates instead of giving doubles in a row.
TEST_F(InputSynthesizerTest, ThirdPressAfterDoubleStartsOver) {
    Step(0, Buttons(mb::Left));
    Step(10, Buttons(0));
    EXPECT_TRUE(Step(10, Buttons(mb::Left))[0].doubleClick);
    Step(10, Buttons(0));
    EXPECT_FALSE(Step(10, Buttons(mb::Left))[0].doubleClick);
    Step(10, Buttons(0));
    EXPECT_TRUE(Step(10, Buttons(mb::Left))[0].doubleClick);
}

TEST_F(InputSynthesizerTest, RepeatsWhileHeldOnTheFixedCadence) {
    int64_t start = clock_.Milliseconds();
    EXPECT_EQ(Step(0, Buttons(mb::Left)),
              (std::vector<Seen>{{evt::MouseDown, mb::Left, P, false}}));
    // The first repeat is due 400 ms after the press, and the following ones come every 50 ms.
    EXPECT_EQ(synth_.NextDeadlineMs(), start + 400);
    EXPECT_TRUE(Step(399).empty());
    EXPECT_EQ(Step(1), (std::vector<Seen>{{evt::MouseAuto, mb::Left, P, false}}));
    EXPECT_EQ(synth_.NextDeadlineMs(), start + 450);
    EXPECT_TRUE(Step(49).empty());
    EXPECT_EQ(Step(1).size(), 1u);
    // A drag: moves carry the held buttons, repeats follow the mouse.
    EXPECT_EQ(Step(10, Motion(mb::Left, 7, 5)),
              (std::vector<Seen>{{evt::MouseMove, mb::Left, {7, 5}, false}}));
    EXPECT_TRUE(Step(0, Motion(mb::Left, 7, 5)).empty());  // same cell: no move
    // The move came at 460 and this repeat at 500, so a move changes where the repeat happens but
    // does not restart its timing.
    EXPECT_EQ(Step(40), (std::vector<Seen>{{evt::MouseAuto, mb::Left, {7, 5}, false}}));
    // A late tick gives one repeat, not the ones it missed.
    EXPECT_EQ(Step(500).size(), 1u);
    // An up event carries the button that was let go, here Left, although the report itself holds
    // an empty mask.
    EXPECT_EQ(Step(0, Buttons(0, 7, 5)),
              (std::vector<Seen>{{evt::MouseUp, mb::Left, {7, 5}, false}}));
    // With nothing held no repeat is due, and -1 says so.
    EXPECT_EQ(synth_.NextDeadlineMs(), -1);
    EXPECT_TRUE(Step(1000).empty());
}

// A down event carries all the buttons now held, while an up event carries only the released one.
// Pressing Right while Left is down therefore shows both bits.
TEST_F(InputSynthesizerTest, EachButtonGetsItsOwnDownAndUp) {
    EXPECT_EQ(Step(0, Buttons(mb::Left)),
              (std::vector<Seen>{{evt::MouseDown, mb::Left, P, false}}));
    EXPECT_EQ(Step(0, Buttons(mb::Left | mb::Right)),
              (std::vector<Seen>{{evt::MouseDown, mb::Left | mb::Right, P, false}}));
    // One report releasing both (an X10 release): two ups.
    EXPECT_EQ(Step(0, Buttons(0)), (std::vector<Seen>{{evt::MouseUp, mb::Left, P, false},
                                                      {evt::MouseUp, mb::Right, P, false}}));
}

TEST_F(InputSynthesizerTest, ReverseButtonsSwapsBeforeEverything) {
    synth_.SetReverseButtons(true);
    EXPECT_EQ(Step(0, Buttons(mb::Left)),
              (std::vector<Seen>{{evt::MouseDown, mb::Right, P, false}}));
    // Left and Right trade places and Middle is left alone. Only Middle is new in this report, so
    // there is one down event, and it still shows Left as Right.
    EXPECT_EQ(Step(0, Buttons(mb::Left | mb::Middle)),
              (std::vector<Seen>{{evt::MouseDown, mb::Right | mb::Middle, P, false}}));
    EXPECT_EQ(Step(0, Buttons(mb::Middle)),
              (std::vector<Seen>{{evt::MouseUp, mb::Right, P, false}}));
}

TEST_F(InputSynthesizerTest, WheelAndKeys) {
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::MouseWheel;
    wheel.where = {3, 4};
    wheel.wheel = 1;
    clock_.Advance(1);
    synth_.Feed(wheel);
    // The kind is left at its default, which comes out as a KeyDown.
    InputEvent key;
    key.keyCode = 0x2D00;
    synth_.Feed(key);
    Event e;
    ASSERT_TRUE(synth_.Take(e));
    EXPECT_EQ(e.what, evt::MouseWheel);
    EXPECT_EQ(e.mouse.wheel, 1);
    EXPECT_EQ(e.mouse.where, (Point{3, 4}));
    ASSERT_TRUE(synth_.Take(e));
    EXPECT_EQ(e.what, evt::KeyDown);
    EXPECT_EQ(e.keyCode, 0x2D00);
    EXPECT_FALSE(synth_.Take(e));
}

TEST_F(InputSynthesizerTest, DecodedModifiersEnterTheShiftWordAsInferred) {
    // Insert is put in the word directly, not inferred from an event, so it has to survive
    // ClearInferred below.
    shift::WriteWord(shift::Insert);
    InputEvent key;
    key.keyCode = 0x7100;  // Alt+F10
    key.modifiers = shift::Alt;
    synth_.Feed(key, 0);
    InputEvent click = Buttons(mb::Right);
    click.modifiers = shift::Ctrl;
    synth_.Feed(click, 0);
    Event e;
    ASSERT_TRUE(synth_.Take(e));
    // Both items were fed before this Take, yet Ctrl is absent: each event keeps the shift state
    // from the moment it was fed.
    EXPECT_EQ(e.shiftState, shift::Alt | shift::Insert);
    EXPECT_TRUE(synth_.ShiftChanged());
    ASSERT_TRUE(synth_.Take(e));
    // The click reported only Ctrl, but Alt from the key before is still there. Inferred bits add
    // up until they are cleared.
    EXPECT_EQ(e.shiftState, shift::Alt | shift::Ctrl | shift::Insert);
    shift::ClearInferred();
    InputEvent plain;
    plain.keyCode = 0x1E61;
    synth_.Feed(plain, 0);
    ASSERT_TRUE(synth_.Take(e));
    // After the clearing, a key without modifiers shows only what was written directly.
    EXPECT_EQ(e.shiftState, shift::Insert);
    EXPECT_FALSE(synth_.ShiftChanged());
}

}  // namespace
}  // namespace atrel
