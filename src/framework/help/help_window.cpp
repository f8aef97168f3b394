// The help window: which topic is shown, the way back through the topics followed, and the
// notices that stand in for a missing or damaged topic. Invariant: the view always shows
// either topic `shown_` or, while `shown_` is empty, one of the two notices.

#include "framework/help/help_window.h"

#include <algorithm>

#include "framework/core/keys.h"
#include "framework/help/help_view.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

namespace {

// Maps the window's entries 1 to 8 onto 128 to 135. The view's colours pass through both maps: its
// entry 1 is entry 6 here, which is 0x85, or 133.
constexpr char HelpWindowMap[] = "\x80\x81\x82\x83\x84\x85\x86\x87";

}  // namespace

// The bars are made before the view because it takes their pointers. The window title is passed
// empty since Title supplies it from the topic shown.
HelpWindow::HelpWindow(const Rect& bounds, std::unique_ptr<HelpFile> file, uint16_t context)
    : Window(bounds, "", 0), file_(std::move(file)) {
    const Point size = Size();
    vertical_ = new ScrollBar(Rect(size.x - 1, 1, size.x, size.y - 1));
    Add(vertical_);
    horizontal_ = new ScrollBar(Rect(2, size.y - 1, size.x - 2, size.y));
    Add(horizontal_);
    view_ = new HelpView(Interior(), horizontal_, vertical_);
    view_->follow = [this](uint16_t topic) { FollowTo(topic); };
    Add(view_);

    if (file_ == nullptr || !file_->Valid()) {
        // Set before Show, which picks the notice by this flag when it gets no topic number.
        damaged_ = true;
        Show(std::nullopt);
        return;
    }
    Show(file_->TopicFor(context));
}

HelpWindow::~HelpWindow() = default;

// On a screen of 80 by 25 this gives a width of 64 and, unless MinHeight is larger, a height of
// 19, placed at column 8, row 3. A screen lower than MinHeight keeps the top at row 0.
Rect HelpWindow::DefaultBounds(Point screen) {
    const int width = std::min(64, screen.x);
    const int height = std::max(MinHeight, screen.y - 6);
    const int left = (screen.x - width) / 2;
    const int top = std::max(0, (screen.y - height) / 2);
    return Rect(left, top, left + width, top + height);
}

std::string_view HelpWindow::PaletteMap() const {
    return {HelpWindowMap, 8};
}

std::string HelpWindow::Title(int) {
    if (!shown_) return NoticeTitle;
    return view_->Topic().title;
}

// Builds the notice as an ordinary topic, so the view needs no special case. When the file has a
// readable index topic, a reference to it is added, which Enter can follow like any other.
void HelpWindow::ShowNotice(const char* text) {
    HelpTopic notice;
    notice.title = NoticeTitle;
    notice.paragraphs.push_back(HelpParagraph{true, text});
    if (!damaged_ && file_ != nullptr) {
        if (auto index = file_->IndexTopic()) {
            if (auto topic = file_->ReadTopic(*index)) {
                const std::string lead = "See ";
                // The reference starts after the notice text and the lead: 35 + 4 = 39 for
                // NoTopicNotice. The blank paragraph added next has no text and does not shift it.
                const std::string before = notice.Text() + lead;
                notice.paragraphs.push_back(HelpParagraph{false, ""});
                notice.paragraphs.push_back(
                    HelpParagraph{true, lead + topic->title + " for the list of help topics."});
                // Offset and length are stored in 16 bits, so both must fit; otherwise the
                // sentence appears without a reference.
                if (before.size() + topic->title.size() <= 0xFFFF && !topic->title.empty())
                    notice.crossRefs.push_back(
                        HelpCrossRef{static_cast<uint16_t>(before.size()),
                                     static_cast<uint16_t>(topic->title.size()), *index});
            }
        }
    }
    shown_.reset();
    view_->SetTopic(std::move(notice));
    Invalidate();
}

// Without a number, damaged_ must already say which notice is meant. A topic that is read clears
// the flag, and one that fails sets it.
void HelpWindow::Show(std::optional<uint16_t> number) {
    if (number && file_ != nullptr) {
        if (auto topic = file_->ReadTopic(*number)) {
            shown_ = number;
            damaged_ = false;
            view_->SetTopic(std::move(*topic));
            Invalidate();
            return;
        }
        damaged_ = true;  // the topic is there but cannot be read
    }
    ShowNotice(damaged_ ? DamagedNotice : NoTopicNotice);
}

HelpWindow::Place HelpWindow::Here() const {
    return Place{shown_, damaged_, view_->Selected(), view_->Scroll()};
}

// The place is saved before Show replaces the view's state. It is saved even if the new topic
// cannot be read, so GoBack also leads away from a notice.
void HelpWindow::FollowTo(uint16_t topic) {
    history_.push_back(Here());
    damaged_ = false;
    Show(topic);
}

bool HelpWindow::GoBack() {
    if (history_.empty()) return false;
    Place back = history_.back();
    history_.pop_back();
    damaged_ = back.damaged;
    Show(back.topic);
    // Show opened the topic at its start; this second call restores selection and position.
    // SetTopic takes its topic by value, so handing it the view's own topic passes a copy.
    view_->SetTopic(view_->Topic(), back.selected, back.scroll);
    return true;
}

bool HelpWindow::ShowIndex() {
    if (file_ == nullptr || !file_->Valid()) return false;
    auto index = file_->IndexTopic();
    if (!index) return false;
    FollowTo(*index);
    return true;
}

// The keys handled here are ones HelpView::HandleKey declines, so the two do not compete. Enter,
// Backspace, Alt+F1 and Shift+F1 are consumed even when there is nowhere to go.
void HelpWindow::OnEvent(Event& e) {
    Window::OnEvent(e);
    if (e.what != evt::KeyDown) return;
    switch (e.keyCode) {
        case key::Enter:
            if (auto target = view_->SelectedTarget()) FollowTo(*target);
            break;
        case key::Backspace:
        case key::AltF1:
            GoBack();
            break;
        case key::ShiftF1:
            ShowIndex();
            break;
        case key::Esc:
            Consume(e);
            Close();  // may destroy this window: nothing may follow
            return;
        default:
            return;
    }
    Consume(e);
}

}  // namespace atrel
