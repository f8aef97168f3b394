#pragma once
// A view made of views. Children are kept front to back: index 0 is the topmost. The group
// owns its children and deletes them when it is destroyed. Painting goes back to front;
// mouse events go to the topmost visible child under the mouse.

#include <functional>
#include <vector>

#include "framework/views/view.h"

namespace atrel {

class Group : public View {
public:
    explicit Group(const Rect& bounds);
    ~Group() override;

    // Inserts in front of every child (or in front of `before`) and, when the view is
    // visible and selectable, makes it current. Takes ownership.
    void Add(View* view);
    void AddBefore(View* view, View* before);
    // Unlinks without deleting; the focus moves on when the view was current.
    void Detach(View* view);
    // Moves a child to the front (index 0).
    void BringToFront(View* view);

    const std::vector<View*>& Children() const { return children_; }
    View* Current() const { return current_; }
    // Makes `view` current (nullptr: none); state changes and focus broadcasts follow.
    void SetCurrent(View* view);
    // Moves the focus to the next (or previous) selectable visible child; true when moved.
    bool FocusNext(bool forwards);
    void ForEachChild(const std::function<void(View*)>& fn) const;
    View* FindChild(const std::function<bool(View*)>& pred) const;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetBounds(const Rect& bounds) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    bool IsValid(uint16_t command) override;
    uint16_t CurrentHelpContext() const override;

    uint16_t RunLoop() override;
    void FinishModal(uint16_t command) override;
    // Inserts `view`, runs it modally, removes it again (not destroyed); returns its result.
    uint16_t RunModal(View* view);

    // Paints one child at its place; used by Paint and by owners that paint selectively.
    void PaintChild(View* child, Canvas& canvas);

protected:
    uint16_t endState_ = 0;
    bool ending_ = false;

private:
    std::vector<View*> children_;
    View* current_ = nullptr;
};

}  // namespace atrel
