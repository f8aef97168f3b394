#pragma once
// The program's status line: the framework's line with the program's definitions and hints.

#include "framework/views/status_line.h"

namespace atrel {

class ShellStatusLine : public StatusLine {
  public:
    explicit ShellStatusLine(const Rect& bounds);
    std::string Hint(uint16_t context) override;
};

}  // namespace atrel
