#pragma once
// What an input line accepts. A validator checks each typed character as it arrives and the
// whole text when the dialog is about to end; on a refused text it tells the user itself.

#include <cstdint>
#include <string_view>

namespace atrel {

class Validator {
  public:
    virtual ~Validator() = default;
    // May this character be typed into the line?
    virtual bool AcceptsChar(uint8_t c) const = 0;
    // Is the whole text acceptable?
    virtual bool AcceptsText(std::string_view text) const = 0;
    // Tells the user why the text was refused (a modal box).
    virtual void ReportError() const = 0;
};

}  // namespace atrel
