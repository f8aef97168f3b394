#pragma once
// The help window: a framed window showing one topic of a help file at a time, with a
// vertical and a horizontal scroll bar on its frame. It owns the help file, which is closed
// when the window is destroyed.
//
// It opens on the topic for a help context. When the context has no topic, or the file is
// not a sound help file, it shows its own notice that no help is available instead. Enter
// follows the selected cross-reference (a double click follows the one under the mouse),
// Alt+F1 and Backspace go back to the topic shown before, Shift+F1 shows the file's index
// topic, and Esc or the close icon close the window; run modally, closing ends it with
// cmd::Cancel. The frame's title is the topic's title.
//
// Palette: eight entries, the window set of the help window, mapped onto the application
// palette's entries 128-135 (frame passive, frame active, frame icons, scroll bar page,
// scroll bar icons, normal text, cross-reference, selected cross-reference), which the
// program appends to the framework's palette.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/help/help_file.h"
#include "framework/views/window.h"

namespace atrel {

class HelpView;
class ScrollBar;

class HelpWindow : public Window {
  public:
    HelpWindow(const Rect& bounds, std::unique_ptr<HelpFile> file, uint16_t context);
    ~HelpWindow() override;

    // The bounds the window takes on a screen of the given size: centred, 64 columns wide
    // (less on a narrower screen), leaving three rows free above and below.
    static Rect DefaultBounds(Point screen);

    // The notices shown in place of a topic.
    static constexpr const char* NoTopicNotice = "No help is available for this item.";
    static constexpr const char* DamagedNotice =
        "No help is available: the help file is damaged or is not a help file of this "
        "program.";
    static constexpr const char* NoticeTitle = "Help";

    HelpView* TextView() const { return view_; }
    // The topic number shown, or nothing while a notice is shown.
    std::optional<uint16_t> ShownTopic() const { return shown_; }
    // Shows a topic, remembering the current one for GoBack.
    void FollowTo(uint16_t topic);
    // Back to the topic shown before the last FollowTo; false when there is none.
    bool GoBack();
    // Shows the index topic (remembering the current one); false when the file has none.
    bool ShowIndex();

    std::string Title(int maxWidth) override;
    void OnEvent(Event& e) override;
    std::string_view PaletteMap() const override;

  private:
    struct Place {
        std::optional<uint16_t> topic;
        bool damaged = false;
        int selected = -1;
        Point scroll;
    };
    Place Here() const;
    // Shows a topic by number (a notice when it cannot be read) from its start.
    void Show(std::optional<uint16_t> topic);
    void ShowNotice(const char* text);

    std::unique_ptr<HelpFile> file_;
    HelpView* view_ = nullptr;
    ScrollBar* horizontal_ = nullptr;
    ScrollBar* vertical_ = nullptr;
    std::optional<uint16_t> shown_;
    bool damaged_ = false;  // the notice shown is about a damaged file or topic
    std::vector<Place> history_;
};

}  // namespace atrel
