#pragma once
// The calculator's display: one row showing the engine's number (or "Error") right-aligned,
// a blank column at each end, in the dialog's input-line colour. The display owns the
// calculator's state, so storing the display stores the calculation in progress.

#include <string>

#include "framework/gadgets/calculator_engine.h"
#include "framework/views/view.h"

namespace atrel {

class CalculatorDisplay : public View {
  public:
    explicit CalculatorDisplay(const Rect& bounds);

    // Applies a calculator key (see CalculatorEngine::Press) and repaints.
    bool Press(char key);
    const std::string& Text() const { return engine_.display; }
    CalculatorEngine& Engine() { return engine_; }
    const CalculatorEngine& Engine() const { return engine_; }

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;
    // The view's part, then the engine's four fields: the display text, the operand (as the
    // eight bytes of a little-endian IEEE double), the pending operator and the entry state.
    // A state the engine could not have reached fails the stream.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

    // Wide enough for the longest number and its two margins.
    static constexpr int MinWidth = CalculatorEngine::DisplayWidth + 2;

  private:
    CalculatorEngine engine_;
};

}  // namespace atrel
