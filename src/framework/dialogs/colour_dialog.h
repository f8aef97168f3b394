#pragma once
// The standard colour dialog, titled "Colors". It edits a copy of an application palette
// (entry 1 first): the user picks a group, then an item of that group, which names one
// palette entry, and changes that entry's foreground and background (or, on a screen
// without colours, its rendition); the sample shows the entry as it is now. "O~K~" (the
// default button) and "Cancel" end it. Run through RunDialog, its data record's first value
// is the palette string, so the palette is copied in and, unless the dialog ended with
// Cancel, copied back (a monochrome dialog's record carries its selector's value second).
//
// The dialog starts on the group and items the last colour dialog showed (see
// colour_selection.h) and leaves its own behind when its run ends; within a run each group
// keeps the item last shown in it. The caller sets the help context.
//
// Layout, 62 by 19, centred: "~G~roup" at (2,2), the group list at (3,3)-(18,16) with its
// scroll bar at (18,3)-(19,16); "~I~tem" at (20,2), the item list at (21,3)-(40,16) with its
// bar at (40,3)-(41,16); "~F~oreground" at (42,2) over a 16-colour picker at (43,3)-(55,7),
// "~B~ackground" at (42,8) over an 8-colour picker at (43,9)-(55,11) (monochrome: "~C~olor"
// at (42,2) over the rendition selector at (43,3)-(58,7)); the sample at (43,12)-(55,15);
// "O~K~" at (40,16)-(50,18) and "Cancel" at (50,16)-(60,18).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/dialogs/colour_group.h"
#include "framework/dialogs/colour_selection.h"
#include "framework/dialogs/dialog.h"

namespace atrel {

class ColourPicker;
class ColourSample;
class MonoSelector;
class NameList;

class ColourDialog : public Dialog {
  public:
    static constexpr int Width = 62;
    static constexpr int Height = 19;

    // `monochrome` offers the renditions of a screen without colours instead of the pickers.
    ColourDialog(std::vector<ColourGroup> groups, bool monochrome);

    const std::vector<ColourGroup>& Groups() const { return groups_; }

    // The palette being edited; entries the items name beyond its end are left alone.
    const std::string& Palette() const { return palette_; }
    void SetPalette(std::string palette);

    int SelectedGroup() const { return group_; }
    // The item shown in the selected group.
    int SelectedItem() const;
    // Shows a group with the item it last showed, or an item of the selected group.
    void SelectGroup(int group);
    void SelectItem(int item);
    // The palette entry of the item shown (1-based), 0 when there is none to edit.
    uint8_t EditedEntry() const;
    // That entry's attribute as the dialog has it now (07 hex when there is none).
    uint8_t EditedAttribute() const;
    // The group and, per group, the item shown.
    ColourSelection Selection() const;

    NameList* GroupList() const { return groupList_; }
    NameList* ItemList() const { return itemList_; }
    ColourPicker* ForegroundPicker() const { return foreground_; }  // nullptr in monochrome
    ColourPicker* BackgroundPicker() const { return background_; }  // nullptr in monochrome
    MonoSelector* RenditionSelector() const { return mono_; }       // nullptr in colour
    ColourSample* Sample() const { return sample_; }

    // Runs the dialog, then remembers what it showed, whichever button ended it.
    uint16_t RunLoop() override;

  private:
    void FollowGroup();
    void FollowItem();
    void ShowAttribute();
    void ChangeAttribute(uint8_t attr);

    std::vector<ColourGroup> groups_;
    std::vector<int> itemOf_;  // the item shown in each group
    int group_ = 0;
    std::string palette_;
    NameList* groupList_ = nullptr;
    NameList* itemList_ = nullptr;
    ColourPicker* foreground_ = nullptr;
    ColourPicker* background_ = nullptr;
    MonoSelector* mono_ = nullptr;
    ColourSample* sample_ = nullptr;
};

}  // namespace atrel
