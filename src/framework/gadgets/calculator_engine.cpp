// The calculator's arithmetic and its key meanings. Invariant: `display` is always either
// ErrorText (entry Error) or a number text of at most DisplayWidth characters that strtod
// reads whole, so Value() and the display view never see anything else.

#include "framework/gadgets/calculator_engine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/core/keys.h"

namespace atrel {

bool CalculatorEngine::Press(char key) {
    if (key == calc_key::Clear) {
        Clear();
        return true;
    }
    const bool known = (key >= '0' && key <= '9') || key == '.' || key == '+' || key == '-' ||
                       key == '*' || key == '/' || key == '=' || key == '%' ||
                       key == calc_key::Sign || key == calc_key::Backspace;
    if (!known) return false;
    if (entry == Entry::Error) return true;  // only a clear leaves the error
    if (key >= '0' && key <= '9') {
        TypeDigit(key);
    } else if (key == '.') {
        TypePoint();
    } else if (key == '=') {
        Equals();
    } else if (key == '%') {
        Percent();
    } else if (key == calc_key::Sign) {
        ChangeSign();
    } else if (key == calc_key::Backspace) {
        TakeBack();
    } else {
        Operator(key);
    }
    return true;
}

void CalculatorEngine::Clear() {
    display = "0";
    operand = 0;
    pending = 0;
    entry = Entry::Result;
}

double CalculatorEngine::Value() const {
    if (entry == Entry::Error) return 0;
    return std::strtod(display.c_str(), nullptr);
}

int CalculatorEngine::DigitCount() const {
    int n = 0;
    for (char c : display)
        if (c >= '0' && c <= '9') ++n;
    return n;
}

void CalculatorEngine::TypeDigit(char digit) {
    if (entry != Entry::Typing) {
        display = std::string(1, digit);
        entry = Entry::Typing;
        return;
    }
    // A lone zero (signed or not) is replaced rather than followed.
    if (display == "0" || display == "-0") {
        display.back() = digit;
        return;
    }
    if (DigitCount() < MaxDigits) display += digit;
}

void CalculatorEngine::TypePoint() {
    if (entry != Entry::Typing) {
        display = "0.";
        entry = Entry::Typing;
        return;
    }
    if (display.find('.') == std::string::npos && DigitCount() < MaxDigits) display += '.';
}

double CalculatorEngine::Evaluate(double b) const {
    switch (pending) {
        case '+':
            return operand + b;
        case '-':
            return operand - b;
        case '*':
            return operand * b;
        case '/':
            return b == 0 ? NAN : operand / b;
        default:
            return b;
    }
}

bool CalculatorEngine::ShowResult(double value) {
    if (!std::isfinite(value)) {
        display = ErrorText;
        operand = 0;
        pending = 0;
        entry = Entry::Error;
        return false;
    }
    display = FormatNumber(value);
    return true;
}

void CalculatorEngine::Operator(char op) {
    // A second operator in a row only corrects the first.
    if (entry != Entry::AfterOperator) {
        if (pending != 0 && !ShowResult(Evaluate(Value()))) return;
        operand = Value();
    }
    pending = op;
    entry = Entry::AfterOperator;
}

void CalculatorEngine::Equals() {
    // With an operator just pressed the operand itself is the second number: 5 + = gives 10.
    if (!ShowResult(Evaluate(Value()))) return;
    pending = 0;
    entry = Entry::Result;
}

void CalculatorEngine::Percent() {
    double b = Value();
    if (pending == '+' || pending == '-')
        b = operand * b / 100;
    else
        b /= 100;
    if (ShowResult(b)) entry = Entry::Result;
}

void CalculatorEngine::ChangeSign() {
    if (entry == Entry::Typing) {
        if (display.front() == '-')
            display.erase(0, 1);
        else
            display.insert(0, 1, '-');
        return;
    }
    if (ShowResult(-Value())) entry = Entry::Result;
}

void CalculatorEngine::TakeBack() {
    if (entry != Entry::Typing) return;
    display.pop_back();
    if (display.empty() || display == "-") display = "0";
}

std::string CalculatorEngine::FormatNumber(double value) {
    if (value == 0) return "0";  // negative zero too
    char text[40];
    for (int precision = MaxDigits; precision >= 1; --precision) {
        const int n = std::snprintf(text, sizeof text, "%.*g", precision, value);
        // Near the largest double, rounding up could make a text that reads as infinity.
        if (n > 0 && n <= DisplayWidth && std::isfinite(std::strtod(text, nullptr))) return text;
    }
    return text;  // "%.1g" is at most "-1e-308", which fits
}

char CalculatorEngine::KeyFor(uint16_t keyCode) {
    // By character, so that the keypad's keys and Enter count like the main keyboard's.
    const char c = key::CharOf(keyCode);
    switch (c) {
        case '\r':
            return '=';
        case '\b':
            return calc_key::Backspace;
        case '\x1B':
        case 'C':
        case 'c':
            return calc_key::Clear;
        case ',':
            return '.';
        case '.':
        case '+':
        case '-':
        case '*':
        case '/':
        case '=':
        case '%':
            return c;
        default:
            return c >= '0' && c <= '9' ? c : 0;
    }
}

}  // namespace atrel
