#pragma once
// Fixed text in a dialog. Character 13 breaks a line; character 3 at the start of a line
// centres that line and every row it wraps into, up to the next break; words wrap at the
// view's width (a word longer than the width is split); rows below the view are cut.

#include <string>
#include <string_view>
#include <vector>

#include "framework/views/view.h"

namespace atrel {

inline constexpr char LineBreakChar = '\r';  // character 13
inline constexpr char CentreMarkChar = '\x03';

// The rows a static text shows in a width-by-height area: at most `height` rows, each at
// most `width` bytes, centred rows already shifted right by their leading blanks.
std::vector<std::string> LayOutStaticText(std::string_view text, int width, int height);

class StaticText : public View {
  public:
    StaticText(const Rect& bounds, std::string text);

    // The text shown, asked at every paint so that derived views can compute it.
    virtual std::string Text() const { return text_; }
    void SetText(std::string text);

    void Paint(Canvas& canvas) override;
    std::string_view PaletteMap() const override;

  private:
    std::string text_;
};

}  // namespace atrel
