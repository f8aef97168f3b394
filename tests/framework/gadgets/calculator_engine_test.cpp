// The calculator's arithmetic as key sequences, the keyboard's calculator keys and the
// number format of the display.

#include "framework/gadgets/calculator_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/core/keys.h"

namespace atrel {
namespace {

// Presses the keys of `sequence`, where n stands for ± and < for Backspace.
std::string PressKeys(const std::string& sequence) {
    CalculatorEngine engine;
    for (char c : sequence) {
        char k = c == 'n' ? calc_key::Sign : c == '<' ? calc_key::Backspace : c;
        EXPECT_TRUE(engine.Press(k)) << "key " << c;
    }
    return engine.display;
}

TEST(CalculatorEngine, KeySequences) {
    struct Case {
        const char* keys;
        const char* display;
    };
    const Case cases[] = {
        {"", "0"},
        {"12+3=", "15"},
        {"3-5=", "-2"},
        {"6*7=", "42"},
        {"1/4=", "0.25"},
        {"0.1+0.2=", "0.3"},
        {"1/3=", "0.333333333333333"},
        {"2/3=", "0.666666666666667"},
        // Chained: each operator evaluates what waits; the display shows the running result.
        {"2+3*", "5"},
        {"2+3*4=", "20"},
        {"10-2-3=", "5"},
        {"5+-3=", "2"},  // the second operator replaces the first
        {"5+=", "10"},   // the operand stands in for a missing second number
        {"4=", "4"},
        {"2+3=*10=", "50"},  // a result goes on as the first number
        {"2+3=7", "7"},      // a digit after a result starts afresh
        // Percent: of the first number for + and -, a hundredth for * and /.
        {"7*8%", "0.08"},
        {"7*8%=", "0.56"},
        {"200+10%", "20"},
        {"200+10%=", "220"},
        {"200-10%=", "180"},
        {"50/25%=", "200"},
        {"50%", "0.5"},
        {"200+10%+5=", "225"},
        // Division by zero shows Error until cleared; nothing else leaves it.
        {"1/0=", "Error"},
        {"1/0+", "Error"},  // the operator evaluates the division already
        {"1/0=5+2=n<%.", "Error"},
        {"1/0=C", "0"},
        {"1/0=C2+2=", "4"},
        {"999999999999999*=*=*=*=*=", "Error"},  // overflow: 1e480 is no number
        // Sign change.
        {"12n", "-12"},
        {"12nn", "12"},
        {"12n+5=", "-7"},
        {"3+4=n", "-7"},
        {"5+n=", "0"},  // the operand shown, negated, becomes the second number
        {"0n7", "-7"},
        {"n", "0"},
        // Backspace takes back typed characters only.
        {"123<", "12"},
        {"1<", "0"},
        {"1<<5", "5"},
        {"12n<<", "0"},
        {"1.5<<", "1"},
        {"1.5<<<", "0"},
        {"12=<", "12"},
        {"12+<", "12"},
        // Clear.
        {"5+3C", "0"},
        {"5+3C=", "0"},
        {"5+3C2=", "2"},
        // Typing: leading zeros, one decimal point, the digit limit.
        {"0005", "5"},
        {"0.0", "0.0"},
        {"1.5.2", "1.52"},
        {".5+.25=", "0.75"},
        {"1234567890123456789", "123456789012345"},
        {"12345678901234.56", "12345678901234.5"},
        {"123456789012345.", "123456789012345"},
        {"99999999999*99999999999=", "9.9999999998e+21"},
        {"1n/3=", "-0.33333333333333"},  // 17 characters at most
    };
    for (const Case& c : cases)
        EXPECT_EQ(PressKeys(c.keys), c.display) << "keys \"" << c.keys << '"';
}

TEST(CalculatorEngine, StateFollowsTheKeys) {
    CalculatorEngine engine;
    for (char k : std::string("12+3")) engine.Press(k);
    EXPECT_EQ(engine.entry, CalculatorEngine::Entry::Typing);
    EXPECT_EQ(engine.operand, 12);
    EXPECT_EQ(engine.pending, '+');
    EXPECT_EQ(engine.Value(), 3);
    engine.Press('=');
    EXPECT_EQ(engine.entry, CalculatorEngine::Entry::Result);
    EXPECT_EQ(engine.pending, 0);
    EXPECT_FALSE(engine.Press('x'));
    EXPECT_EQ(engine.display, "15");
    engine.Press('/');
    engine.Press('0');
    engine.Press('=');
    EXPECT_TRUE(engine.Failed());
    EXPECT_EQ(engine.Value(), 0);
    engine.Clear();
    EXPECT_FALSE(engine.Failed());
    EXPECT_EQ(engine.display, "0");
}

TEST(CalculatorEngine, KeyboardKeys) {
    struct Case {
        uint16_t keyCode;
        char key;
    };
    const Case cases[] = {
        {0x0231, '1'},          {0x0B30, '0'},   {0x4E2B, '+'},  // keypad +
        {0x0C2D, '-'},          {0x372A, '*'},   {0x352F, '/'}, {0x0D3D, '='},
        {0x0625, '%'},          {0x342E, '.'},   {0x332C, '.'},  // a comma is a decimal point too
        {key::Enter, '='},      {0xE00D, '='},                   // keypad Enter
        {key::Backspace, '\b'}, {key::Esc, 'C'}, {0x2E43, 'C'}, {0x2E63, 'C'},  // C and c
        {key::AltC, 0},         {key::Tab, 0},   {0x2D78, 0},                   // x
        {key::Del, 0},          {key::F1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorEngine::KeyFor(c.keyCode), c.key) << std::hex << c.keyCode;
}

TEST(CalculatorEngine, NumbersAlwaysFitTheDisplay) {
    EXPECT_EQ(CalculatorEngine::FormatNumber(-0.0), "0");
    EXPECT_EQ(CalculatorEngine::FormatNumber(1e16), "1e+16");
    EXPECT_EQ(CalculatorEngine::FormatNumber(-123456789012345678.0), "-1.2345678901e+17");
    EXPECT_EQ(CalculatorEngine::FormatNumber(123456789012345.0), "123456789012345");
    for (double v : {1.0 / 7, -1.0 / 7, 1e300, -1.7976931348623157e308, 5e-324, -2.5e-310}) {
        std::string text = CalculatorEngine::FormatNumber(v);
        EXPECT_LE(static_cast<int>(text.size()), CalculatorEngine::DisplayWidth) << text;
        double back = std::strtod(text.c_str(), nullptr);
        EXPECT_NEAR(back / v, 1.0, 1e-8) << text;
    }
}

}  // namespace
}  // namespace atrel
