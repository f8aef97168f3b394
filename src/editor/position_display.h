#pragma once
// What an editor needs of the line:column display in its window's frame: a view that can be
// shown and hidden with the editor and told the caret's position and the modified mark. The
// window's position indicator implements it.

#include "framework/core/geometry.h"
#include "framework/views/view.h"

namespace atrel {

class PositionDisplay : public View {
  public:
    using View::View;
    // position.x is the caret's column, position.y its line, both from 0.
    virtual void ShowPosition(Point position, bool modified) = 0;
};

}  // namespace atrel
