// The history pop-up and its list. The entries are copied from the shared store when the
// pop-up opens, so a list shown never changes under the user; the window leaves the window
// commands alone, since the dialog around it keeps them.

#include "framework/dialogs/history_window.h"

#include "framework/core/commands.h"
#include "framework/core/keys.h"
#include "framework/core/palette.h"
#include "framework/dialogs/history_store.h"
#include "framework/views/scroll_bar.h"

namespace atrel {

// A modal window shows one history list and ends with cmd::Ok or cmd::Cancel, after which the
// caller reads Chosen. The window's constructor copies the entries, hands them to the list it adds
// inside the frame and sets the first focus. Events go to the window and its views first; only
// then does OnEvent turn Enter, Esc or the list's own selection broadcast into an ending. Chosen
// reads the list's focus, so it must be called before the window is destroyed.
HistoryList::HistoryList(const Rect& bounds, ScrollBar* vertical, std::vector<std::string> entries)
    : ListViewer(bounds, 1, nullptr, vertical), entries_(std::move(entries)) {
    SetItemCount(static_cast<int>(entries_.size()));
}

std::string HistoryList::ItemText(int index, int width) const {
    // A negative width would become a huge size_t and return the whole text, so it is raised to 0.
    return entries_[static_cast<size_t>(index)].substr(0, static_cast<size_t>(std::max(0, width)));
}

std::string_view HistoryList::PaletteMap() const {
    using namespace palette;
    static constexpr char map[] = {win::NormalText, win::SelectedText, win::SelectedText,
                                   win::NormalText};
    return {map, sizeof map};
}

namespace {

std::vector<std::string> EntriesOf(uint8_t list) {
    const HistoryStore& store = SharedHistory();
    std::vector<std::string> entries;
    const int count = store.Count(list);
    // Index 0 is the most recent entry, so the copy keeps the newest first.
    for (int i = 0; i < count; ++i) entries.push_back(store.Entry(list, i));
    return entries;
}

}  // namespace

HistoryWindow::HistoryWindow(const Rect& bounds, uint8_t list, std::string_view current)
    : Window(bounds, std::string(), 0) {
    flags = wf::Close;
    growMode = 0;
    const Point size = Size();
    // The bar is made before the list, whose constructor takes it. It covers the right frame
    // column between the corners.
    auto* bar = new ScrollBar(Rect(size.x - 1, 1, size.x, size.y - 1));
    Add(bar);
    std::vector<std::string> entries = EntriesOf(list);
    // Must be worked out before the entries are moved into the list. With "b" and "a" stored and
    // "b" in the line, the focus starts on "a"; a lone entry keeps the focus even when it equals
    // the line.
    const bool skipFirst = entries.size() > 1 && entries.front() == current;
    list_ = new HistoryList(Rect(1, 1, size.x - 1, size.y - 1), bar, std::move(entries));
    Add(list_);
    if (skipFirst) list_->SetFocusedItem(1);
}

std::string HistoryWindow::Chosen() const {
    // EntryText does not check its index, so an empty list is answered here.
    if (list_->ItemCount() == 0) return {};
    return list_->EntryText(list_->FocusedItem());
}

void HistoryWindow::OnEvent(Event& e) {
    // Tested before the window handles the event, so an outside click ends the pop-up and is
    // consumed.
    if (e.what == evt::MouseDown && !ContainsGlobal(e.mouse.where)) {
        FinishModal(cmd::Cancel);
        Consume(e);
        return;
    }
    Window::OnEvent(e);
    if (e.what == evt::KeyDown) {
        if (e.keyCode == key::Enter) {
            // With nothing to choose, Enter counts as a cancel and the line keeps its text.
            FinishModal(list_->ItemCount() > 0 ? cmd::Ok : cmd::Cancel);
            Consume(e);
        } else if (e.keyCode == key::Esc) {
            FinishModal(cmd::Cancel);
            Consume(e);
        }
    } else if (e.what == evt::Broadcast && e.command == cmd::ListItemSelected && e.info == list_) {
        // The sender is compared with list_, so a broadcast from another list does not end this
        // pop-up.
        FinishModal(cmd::Ok);
        Consume(e);
    }
}

void HistoryWindow::SetStateFlag(uint16_t flag, bool on) {
    // Active while selected, without taking over the window commands of the dialog.
    Group::SetStateFlag(flag, on);
    // The calls name Group directly, so Window's own handling of the flag is not run.
    if (flag == state::Selected) Group::SetStateFlag(state::Active, on);
}

std::string_view HistoryWindow::PaletteMap() const {
    using namespace palette;
    static constexpr char map[] = {dlg::InputNormal,    dlg::InputNormal,     dlg::InputArrows,
                                   dlg::HistoryBarPage, dlg::HistoryBarIcons, dlg::InputNormal,
                                   dlg::InputSelected,  dlg::InputNormal};
    return {map, sizeof map};
}

}  // namespace atrel
