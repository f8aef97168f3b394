#pragma once
// The arithmetic of the calculator, as a pocket calculator does it: the number on the
// display, one operand waiting with its operator, and what the next key means.
//
//   digits and .   type a number (at most MaxDigits digits); after an operator or a result
//                  they start a new one
//   + - * /        evaluate what is waiting with the number shown (chaining: 2+3*4= is 20),
//                  then wait with the result; pressed twice in a row, the second replaces
//                  the first
//   =              evaluate what is waiting
//   %              a op b %: b becomes b per cent of a for + and -, b/100 for * and / (and
//                  with nothing waiting); = then completes the operation
//   ±              changes the sign of the number shown
//   Backspace      takes back the last typed character
//   C              clears everything
// A division by zero, or a result too large for a double, shows "Error"; only C leaves it.
//
// The state is four plain fields, so that it can be stored and restored as it stands.

#include <cstdint>
#include <string>

namespace atrel {

// The calculator's own key characters (the others are the digits and . + - * / = %).
namespace calc_key {
inline constexpr char Sign = '\xF1';  // ±, code page 437
inline constexpr char Backspace = '\b';
inline constexpr char Clear = 'C';
}  // namespace calc_key

class CalculatorEngine {
  public:
    // What the next key means.
    enum class Entry : uint8_t {
        Typing,         // the display is a number being typed
        AfterOperator,  // an operator has just been pressed; the display shows the operand
        Result,         // the display is a result (of =, %, ± or a clear)
        Error,          // the display says "Error"
    };

    // Applies one calculator key; false when `key` is not one (nothing changes then).
    bool Press(char key);
    void Clear();

    // The number shown (0 while in error).
    double Value() const;
    bool Failed() const { return entry == Entry::Error; }

    // The calculator key a keyboard key stands for, 0 for none: digits, . and , (both the
    // decimal point), + - * / = %, Enter (=), Backspace, Esc and C or c (clear).
    static char KeyFor(uint16_t keyCode);
    // A number in at most DisplayWidth characters: up to 15 significant digits, fewer (or
    // an exponent) when it would not fit; negative zero shows as 0.
    static std::string FormatNumber(double value);

    static constexpr int MaxDigits = 15;
    // The widest number text: a sign, MaxDigits digits and a decimal point.
    static constexpr int DisplayWidth = MaxDigits + 2;
    static constexpr const char* ErrorText = "Error";

    // --- the state ---
    std::string display = "0";
    double operand = 0;  // the number waiting for the second one
    char pending = 0;    // its operator: '+', '-', '*', '/' or 0 for none
    Entry entry = Entry::Result;

  private:
    void TypeDigit(char digit);
    void TypePoint();
    void Operator(char op);
    void Equals();
    void Percent();
    void ChangeSign();
    void TakeBack();
    // Shows a result, or "Error" when it is not a finite number; false on error.
    bool ShowResult(double value);
    // operand pending b, or NaN for a division by zero.
    double Evaluate(double b) const;
    int DigitCount() const;
};

}  // namespace atrel
