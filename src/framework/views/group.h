#pragma once
// A view made of views. Children are kept front to back: index 0 is the topmost, so the
// insertion order (the Tab order) runs from the back to the front. The group owns its
// children and deletes them when it is destroyed. Painting goes back to front, each child
// clipped to its bounds inside the group, a child with state::Shadow casting a shadow two
// columns right and one row down; mouse events go to the topmost visible child under the
// mouse.

#include <functional>
#include <vector>

#include "framework/views/view.h"

namespace atrel {

class Group : public View {
  public:
    explicit Group(const Rect& bounds);
    ~Group() override;

    // Inserts in front of every child (or in front of `before`) and, when the view is
    // visible and selectable, makes it current. Takes ownership. opt::CenterX / CenterY
    // centre the view in the group first.
    void Add(View* view);
    void AddBefore(View* view, View* before);
    // Unlinks without deleting; the focus moves on when the view was current.
    void Detach(View* view);
    // Moves a child to the front (index 0).
    void BringToFront(View* view);
    // Moves a child just in front of `target` (nullptr: to the very back).
    void MoveInFrontOf(View* view, View* target);
    // Makes the topmost visible, selectable, enabled child current (none: no current).
    void ResetCurrent();

    const std::vector<View*>& Children() const { return children_; }
    View* Current() const { return current_; }
    // Makes `view` current (nullptr: none); state changes and focus broadcasts follow.
    void SetCurrent(View* view);
    // Moves the focus to the next (or previous) selectable visible child in insertion order,
    // wrapping around; true when the focus moved.
    bool FocusNext(bool forwards);
    // False when the current child has opt::Validate and refuses cmd::ReleasedFocus.
    bool CanReleaseFocus();
    void ForEachChild(const std::function<void(View*)>& fn) const;
    View* FindChild(const std::function<bool(View*)>& pred) const;

    void Paint(Canvas& canvas) override;
    void OnEvent(Event& e) override;
    void SetBounds(const Rect& bounds) override;
    void SetStateFlag(uint16_t flag, bool on) override;
    // Asks the children in order and stops at the first refusal; a refused close, close-all
    // or quit tells every child that it was abandoned.
    bool IsValid(uint16_t command) override;
    void CloseAbandoned() override;
    uint16_t CurrentHelpContext() const override;

    // Reads events through the application and hands them to OnEvent until FinishModal.
    uint16_t RunLoop() override;
    void FinishModal(uint16_t command) override;
    // Runs `view` modally in this group and returns its result. A view that is not yet a
    // child is inserted first and detached afterwards (not destroyed); a child already here
    // (the menu bar) stays. For the run the view is the group's focus; the view that was
    // current keeps its selection when the modal view is not selectable, and gets the focus
    // back afterwards.
    uint16_t RunModal(View* view);

    // Paints one child at its place; used by Paint and by owners that paint selectively.
    void PaintChild(View* child, Canvas& canvas);

    // The view's part, the subviews back to front as records, then the current one.
    void Store(ObjectWriter& out) const override;
    void Load(ObjectReader& in) override;

  protected:
    uint16_t endState_ = 0;
    bool ending_ = false;

  private:
    enum class SelectMode { Normal, Enter, Leave };
    void ChangeCurrent(View* view, SelectMode mode);
    void Insert(View* view, size_t index);
    bool IsChild(const View* view) const;

    std::vector<View*> children_;
    View* current_ = nullptr;
};

}  // namespace atrel
