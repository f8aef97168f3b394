#pragma once
// A character filter: the line may hold only the characters of a given set. A character
// outside the set is refused as it is typed; a text holding one (pasted from a history list,
// or stored before) is refused at the end with "Invalid character in input".

#include <bitset>
#include <string>
#include <string_view>

#include "framework/dialogs/validator.h"

namespace atrel {

inline constexpr std::string_view InvalidCharacterMessage = "Invalid character in input";

class FilterValidator : public Validator {
  public:
    explicit FilterValidator(std::string_view allowed);

    bool AcceptsChar(uint8_t c) const override { return allowed_.test(c); }
    bool AcceptsText(std::string_view text) const override;
    void ReportError() const override;

  private:
    std::bitset<256> allowed_;
};

}  // namespace atrel
