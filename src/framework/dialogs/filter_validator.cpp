// The character filter: a 256-bit set of the accepted bytes; the error report goes through
// the framework's own error box.

#include "framework/dialogs/filter_validator.h"

#include "framework/dialogs/error_box.h"

namespace atrel {

FilterValidator::FilterValidator(std::string_view allowed) {
    for (char c : allowed) allowed_.set(static_cast<uint8_t>(c));
}

bool FilterValidator::AcceptsText(std::string_view text) const {
    for (char c : text)
        if (!allowed_.test(static_cast<uint8_t>(c))) return false;
    return true;
}

void FilterValidator::ReportError() const {
    ShowErrorBox(InvalidCharacterMessage);
}

}  // namespace atrel
