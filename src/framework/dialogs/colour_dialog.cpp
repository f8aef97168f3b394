// The colour dialog: the group and item lists drive the pickers, the pickers write the
// palette copy, and the copy travels in and out through the first data control. Invariant:
// group_ and itemOf_ always name existing groups and items (or 0 for an empty list), and
// only a choice by the user changes the palette copy.

#include "framework/dialogs/colour_dialog.h"

#include <algorithm>

#include "framework/core/commands.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/colour_controls.h"
#include "framework/dialogs/data_control.h"
#include "framework/dialogs/label.h"
#include "framework/dialogs/name_list.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

namespace {

// Carries the palette copy in the dialog's data record. It takes no room and no focus.
class PaletteData : public View, public DataControl {
  public:
    // The dialog pointer is a plain back reference, not owned. The palette itself stays in the
    // dialog, so Value and SetValue work on the one copy the pickers edit.
    explicit PaletteData(ColourDialog* dialog) : View(Rect(0, 0, 0, 0)), dialog_(dialog) {
        eventMask = 0;
        Hide();
    }
    ControlValue Value() const override { return dialog_->Palette(); }
    void SetValue(const ControlValue& value) override {
        if (const auto* text = std::get_if<std::string>(&value)) dialog_->SetPalette(*text);
    }
    void Paint(Canvas&) override {}

  private:
    ColourDialog* dialog_;
};

// An empty list needs its own case, because std::clamp is undefined when the upper bound (-1) lies
// below the lower. Otherwise index 9 in a list of 3 becomes 2.
int Clamped(int index, size_t count) {
    return count == 0 ? 0 : std::clamp(index, 0, static_cast<int>(count) - 1);
}

}  // namespace

ColourDialog::ColourDialog(std::vector<ColourGroup> groups, bool monochrome)
    : Dialog(Rect(0, 0, Width, Height), "Colors"),
      groups_(std::move(groups)),
      itemOf_(groups_.size(), 0) {
    options |= opt::Centered;
    // This must stay ahead of the other data controls: records are matched to controls in
    // insertion order, and the palette string is expected as the first value.
    Add(new PaletteData(this));

    auto* groupBar = new ScrollBar(Rect(18, 3, 19, 16));
    Add(groupBar);
    groupList_ = new NameList(Rect(3, 3, 18, 16), groupBar);
    Add(groupList_);
    Add(new Label(Rect(2, 2, 10, 3), "~G~roup", groupList_));

    auto* itemBar = new ScrollBar(Rect(40, 3, 41, 16));
    Add(itemBar);
    itemList_ = new NameList(Rect(21, 3, 40, 16), itemBar);
    Add(itemList_);
    Add(new Label(Rect(20, 2, 27, 3), "~I~tem", itemList_));

    if (monochrome) {
        mono_ = new MonoSelector(Rect(43, 3, 58, 7));
        Add(mono_);
        Add(new Label(Rect(42, 2, 56, 3), "~C~olor", mono_));
        mono_->onChange = [this](uint8_t attr) { ChangeAttribute(attr); };
    } else {
        foreground_ = new ColourPicker(Rect(43, 3, 55, 7), 16);
        Add(foreground_);
        Add(new Label(Rect(42, 2, 56, 3), "~F~oreground", foreground_));
        background_ = new ColourPicker(Rect(43, 9, 55, 11), 8);
        Add(background_);
        Add(new Label(Rect(42, 8, 56, 9), "~B~ackground", background_));
        foreground_->onChange = [this](int colour) {
            // The high four bits are kept and the low four replaced: 0x17 with colour 14 becomes
            // 0x1E.
            ChangeAttribute(static_cast<uint8_t>((EditedAttribute() & 0xF0) | colour));
        };
        background_->onChange = [this](int colour) {
            // The low four bits are kept and all of the high four replaced, so bit 7 is cleared
            // too, as colours here stop at 7: 0x9E with colour 3 becomes 0x3E.
            ChangeAttribute(static_cast<uint8_t>((EditedAttribute() & 0x0F) | colour << 4));
        };
    }
    sample_ = new ColourSample(Rect(43, 12, 55, 15));
    Add(sample_);
    Add(new Button(Rect(40, 16, 50, 18), "O~K~", cmd::Ok, true));
    Add(new Button(Rect(50, 16, 60, 18), "Cancel", cmd::Cancel));

    // Start where the last colour dialog stopped, when it showed the same number of groups.
    const auto& last = LastColourSelection();
    // Only the number of groups is compared, so the remembered groups may have had longer item
    // lists. Each index is therefore clamped to the list it is now used with.
    if (last && last->items.size() == groups_.size()) {
        group_ = Clamped(last->group, groups_.size());
        for (size_t g = 0; g < groups_.size(); ++g)
            itemOf_[g] = Clamped(last->items[g], groups_[g].items.size());
    }

    // The handlers are attached before the names go in, so a focus change reported during filling
    // already reaches them. By then the item list and the sample must exist, since the handlers
    // use both without a null check.
    groupList_->onFocusChanged = [this] { FollowGroup(); };
    itemList_->onFocusChanged = [this] { FollowItem(); };
    std::vector<std::string> names;
    for (const ColourGroup& g : groups_) names.push_back(g.name);
    groupList_->SetNames(std::move(names), group_);
    FocusFirstControl();
}

void ColourDialog::SetPalette(std::string palette) {
    palette_ = std::move(palette);
    // Setting the pickers from code reports nothing, so showing the new palette cannot write back
    // into it.
    ShowAttribute();
}

int ColourDialog::SelectedItem() const {
    return groups_.empty() ? 0 : itemOf_[static_cast<size_t>(group_)];
}

void ColourDialog::SelectGroup(int group) {
    groupList_->SetFocusedItem(group);
}

void ColourDialog::SelectItem(int item) {
    itemList_->SetFocusedItem(item);
}

// The result 0 covers three cases: no groups, an empty group, and an entry outside the palette.
// With a palette of 63 bytes, entry 64 gives 0. Callers test for 0 before they index with entry -
// 1.
uint8_t ColourDialog::EditedEntry() const {
    if (groups_.empty()) return 0;
    const auto& items = groups_[static_cast<size_t>(group_)].items;
    if (items.empty()) return 0;
    const uint8_t entry = items[static_cast<size_t>(SelectedItem())].entry;
    return entry >= 1 && entry <= palette_.size() ? entry : 0;
}

uint8_t ColourDialog::EditedAttribute() const {
    const uint8_t entry = EditedEntry();
    return entry == 0 ? 0x07 : static_cast<uint8_t>(palette_[entry - 1u]);
}

ColourSelection ColourDialog::Selection() const {
    ColourSelection selection;
    // Indexes are stored as single bytes, so larger ones are capped at 255 instead of wrapping
    // round to a wrong small number.
    selection.group = static_cast<uint8_t>(std::min(group_, 255));
    for (int item : itemOf_) selection.items.push_back(static_cast<uint8_t>(std::min(item, 255)));
    return selection;
}

void ColourDialog::FollowGroup() {
    if (groups_.empty()) return ShowAttribute();
    // group_ has to move before the item list is refilled. FollowItem files the focused item under
    // group_, so a focus change reported during the refill would otherwise overwrite the item kept
    // for the group being left.
    group_ = Clamped(groupList_->FocusedItem(), groups_.size());
    std::vector<std::string> names;
    for (const ColourItem& item : groups_[static_cast<size_t>(group_)].items)
        names.push_back(item.name);
    itemList_->SetNames(std::move(names), itemOf_[static_cast<size_t>(group_)]);
}

void ColourDialog::FollowItem() {
    if (!groups_.empty()) {
        const auto& items = groups_[static_cast<size_t>(group_)].items;
        // This is where a group's item is remembered, ready for FollowGroup to restore when the
        // user comes back to the group.
        itemOf_[static_cast<size_t>(group_)] = Clamped(itemList_->FocusedItem(), items.size());
    }
    ShowAttribute();
}

// Both lists and every palette change end here, which keeps pickers and sample in step. Attribute
// 0x9E marks foreground 14 and background 1, because the background picker has only 8 colours and
// bit 7 is masked off. With nothing to edit, -1 and 0xFF clear the choice and the sample falls
// back to 07 hex.
void ColourDialog::ShowAttribute() {
    const bool editable = EditedEntry() != 0;
    const uint8_t attr = EditedAttribute();
    if (foreground_ != nullptr) foreground_->SetColour(editable ? attr & 0x0F : -1);
    if (background_ != nullptr) background_->SetColour(editable ? attr >> 4 & 0x07 : -1);
    if (mono_ != nullptr) mono_->SetAttribute(editable ? attr : 0xFF);
    sample_->SetAttribute(attr);
}

void ColourDialog::ChangeAttribute(uint8_t attr) {
    const uint8_t entry = EditedEntry();
    if (entry == 0) return;
    // Entries count from 1 and string positions from 0, so entry 5 is written at position 4.
    palette_[entry - 1u] = static_cast<char>(attr);
    ShowAttribute();
}

uint16_t ColourDialog::RunLoop() {
    const uint16_t result = Dialog::RunLoop();
    // The selection is saved for every result, Cancel included. It has to be taken here, while the
    // dialog still exists, because RunDialog destroys it after the run.
    SetLastColourSelection(Selection());
    return result;
}

}  // namespace atrel
