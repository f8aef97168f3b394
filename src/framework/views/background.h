#pragma once
// The desktop's backdrop: the whole desktop filled with character 176 in application palette
// entry 1. It takes no focus and ignores clicks.

#include "framework/views/view.h"

namespace atrel {

class Background : public View {
  public:
    explicit Background(const Rect& bounds, uint8_t pattern = 0xB0);

    void Paint(Canvas& canvas) override;

    uint8_t pattern;
};

}  // namespace atrel
