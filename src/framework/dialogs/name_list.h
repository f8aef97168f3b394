#pragma once
// A one-column list of names, as the colour dialog shows its groups and items. Every change
// of the focused name is reported through onFocusChanged.

#include <functional>
#include <string>
#include <vector>

#include "framework/views/list_viewer.h"

namespace atrel {

class NameList : public ListViewer {
  public:
    NameList(const Rect& bounds, ScrollBar* vertical);

    // Replaces the names; the focus moves to `focus` (clamped to the new list).
    void SetNames(std::vector<std::string> names, int focus = 0);
    const std::vector<std::string>& Names() const { return names_; }

    std::string ItemText(int index, int width) const override;

    std::function<void()> onFocusChanged;

  protected:
    void FocusedItemChanged() override;

  private:
    std::vector<std::string> names_;
};

}  // namespace atrel
