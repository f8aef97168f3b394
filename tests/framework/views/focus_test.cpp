// Routing and focus: which view an event reaches, in which order; the focus chain's states,
// broadcasts and help context; exposure; Tab order; what happens when the focus goes away.

#include <gtest/gtest.h>

#include "framework/views/view_fixture.h"

namespace atrel::testing {
namespace {

// A group on its own (no application) with pre-process, post-process and two plain views;
// only `back` takes (commands).
struct RoutingTree {
    // The probes write here through a pointer. The log is declared before the group, so it
    // outlives the group and the views the group owns.
    Log log;
    Group group{Rect(0, 0, 40, 10)};
    // Back spans columns 0 to 19 and front 10 to 29, so they overlap at 10 to 19. Pre and post
    // cover only rows 0 and 9, so a click on row 5 misses both.
    Probe* pre = new Probe(Rect(0, 0, 40, 1), "pre", &log);
    Probe* back = new Probe(Rect(0, 0, 20, 10), "back", &log, evt::Command);
    Probe* front = new Probe(Rect(10, 0, 30, 10), "front", &log);
    Probe* post = new Probe(Rect(0, 9, 40, 10), "post", &log);
    RoutingTree() {
        pre->options |= opt::PreProcess;
        post->options |= opt::PostProcess;
        // Front is added after back, which makes it the current view and lays it above back. The
        // cases without a setup rely on that.
        back->options |= opt::Selectable;
        front->options |= opt::Selectable | opt::FirstClick;
        group.Add(pre);
        group.Add(back);
        group.Add(front);
        group.Add(post);
    }
};

TEST(Routing, EventsReachViewsInOrder) {
    struct Case {
        const char* name;
        Event event;
        std::function<void(RoutingTree&)> setup;
        Log expected;
    };
    auto mouse = [](int x, int y) {
        Event e;
        e.what = evt::MouseDown;
        e.mouse.where = {x, y};
        return e;
    };
    auto bc = [] {
        Event e = Event::MakeBroadcast(cmd::CommandSetChanged);
        return e;
    };
    const std::vector<Case> cases = {
        {"a key: pre-process, current, post-process",
         Event::MakeKey('a'),
         nullptr,
         {"pre:key", "front:key", "post:key"}},
        {"a command the current view takes stops there",
         Event::MakeCommand(100),
         [](RoutingTree& t) { t.group.SetCurrent(t.back); },
         {"pre:cmd100", "back:cmd100"}},
        {"a disabled current view is passed over",
         Event::MakeKey('a'),
         [](RoutingTree& t) { t.front->SetStateFlag(state::Disabled, true); },
         {"pre:key", "post:key"}},
        {"a click goes to the topmost view under the mouse only",
         mouse(15, 5),
         nullptr,
         {"front:down"}},
        {"a hidden view is not under the mouse",
         mouse(15, 5),
         [](RoutingTree& t) { t.front->Hide(); },
         {"back:down"}},
        {"a click outside the group reaches nobody", mouse(45, 5), nullptr, {}},
        {"a view that does not want the kind is skipped",
         Event::MakeKey('a'),
         [](RoutingTree& t) { t.pre->eventMask = evt::Mouse; },
         {"front:key", "post:key"}},
        {"broadcasts reach every view, hidden ones included",
         bc(),
         [](RoutingTree& t) {
             t.back->Hide();
             // The cast holds because the tree has only probes as children. The expected order is
             // the reverse of the adding order, topmost view first.
             for (View* v : t.group.Children()) static_cast<Probe*>(v)->ignoreBroadcasts = false;
         },
         {"post:bc61440", "front:bc61440", "back:bc61440", "pre:bc61440"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutingTree t;
        if (c.setup) c.setup(t);
        t.log.clear();
        // OnEvent takes the event by reference and may clear it, so each case works on a copy of
        // its const table entry.
        Event e = c.event;
        t.group.OnEvent(e);
        EXPECT_EQ(t.log, c.expected);
    }
}

// The point (15,5) lies in both plain views and goes to front, the upper one; (5,5) lies in back
// alone. Both clicks change the current view, and the log tells whether the click was handed on as
// well.
TEST(Routing, ClickSelectsAndFirstClickPassesIt) {
    RoutingTree t;
    t.group.SetCurrent(t.back);
    Event e;
    e.what = evt::MouseDown;
    e.mouse.where = {15, 5};
    t.group.OnEvent(e);  // front has FirstClick: selected and handed the click
    EXPECT_EQ(t.group.Current(), t.front);
    EXPECT_EQ(t.log, Log{"front:down"});
    t.log.clear();
    t.group.SetCurrent(t.front);
    e.what = evt::MouseDown;
    e.mouse.where = {5, 5};
    t.group.OnEvent(e);  // back has no FirstClick: the selecting click is taken
    EXPECT_EQ(t.group.Current(), t.back);
    EXPECT_TRUE(t.log.empty());
}

class FocusTest : public AppTest {};

TEST_F(FocusTest, StatesFollowTheChain) {
    Log broadcasts;
    Window* w1 = AddWindow(Rect(0, 0, 30, 10), "one");
    auto* c1 = new Probe(Rect(1, 1, 10, 2), "c1", nullptr);
    c1->options |= opt::Selectable;
    w1->Add(c1);
    // Records the focus broadcasts about c1 (those about the windows pass by as well).
    struct Listener : View {
        Listener(const Rect& r, const View* watched, Log* log)
            : View(r), watched_(watched), log_(log) {}
        void Paint(Canvas&) override {}
        void OnEvent(Event& e) override {
            // The info pointer names the view a broadcast is about. Anything about the watched
            // view other than ReceivedFocus is recorded as released.
            if (e.what == evt::Broadcast && e.info == watched_)
                log_->push_back(e.command == cmd::ReceivedFocus ? "received" : "released");
        }
        const View* watched_;
        Log* log_;
    };
    w1->Add(new Listener(Rect(1, 2, 10, 3), c1, &broadcasts));
    broadcasts.clear();

    EXPECT_TRUE(c1->Focused());
    EXPECT_TRUE(w1->Has(state::Active));
    EXPECT_TRUE(c1->Has(state::Active));
    EXPECT_EQ(app.FocusedView(), c1);

    Window* w2 = AddWindow(Rect(5, 5, 40, 15), "two");
    EXPECT_TRUE(w2->Focused());
    // Selected marks the current view of an owner, so w1 loses it to w2 on the desktop. Active is
    // lost by w1 and by the control inside it alike.
    EXPECT_FALSE(w1->Has(state::Selected));
    EXPECT_FALSE(w1->Has(state::Active));
    EXPECT_FALSE(c1->Has(state::Active));
    EXPECT_FALSE(c1->Focused());
    EXPECT_TRUE(c1->Has(state::Selected));  // still the current one of its window
    // The control's loss of focus was announced to its siblings.
    EXPECT_EQ(broadcasts, Log{"released"});

    broadcasts.clear();
    w1->Select();
    EXPECT_TRUE(c1->Focused());
    EXPECT_EQ(app.DesktopView()->Children().front(), w1);  // TopSelect
    EXPECT_EQ(broadcasts, Log{"received"});
    // The fixture's application outlives this function's locals, so the window has to go while the
    // log still exists.
    DestroyView(w1);  // the listener writes into this test's log
}

// The first context that is not zero counts, going from the focused control outwards: 900, 12290,
// 0 gives the window's 12290, and 901, 5100, 5001 gives the control's 5001. Zero everywhere gives
// zero.
TEST_F(FocusTest, HelpContextIsTheInnermostNonZero) {
    Window* w = AddWindow(Rect(0, 0, 30, 10), "w");
    auto* c = new Probe(Rect(1, 1, 10, 2), "c", nullptr);
    c->options |= opt::Selectable;
    w->Add(c);
    Desktop* d = app.DesktopView();
    struct Case {
        uint16_t desktop, window, control, expected;
    };
    for (Case k : {Case{900, 0, 0, 900}, Case{900, 12290, 0, 12290}, Case{901, 5100, 5001, 5001},
                   Case{0, 0, 0, 0}}) {
        d->helpContext = k.desktop;
        w->helpContext = k.window;
        c->helpContext = k.control;
        EXPECT_EQ(app.CurrentHelpContext(), k.expected);
    }
    // With no window the desktop's own context shows.
    DestroyView(w);
    d->helpContext = 902;
    EXPECT_EQ(app.CurrentHelpContext(), 902);
}

TEST_F(FocusTest, ExposureFollowsEveryOwner) {
    Window* w = AddWindow(Rect(0, 0, 30, 10), "w");
    auto* c = new Probe(Rect(1, 1, 10, 2), "c", nullptr);
    w->Add(c);
    EXPECT_TRUE(c->Exposed());
    w->Hide();
    EXPECT_FALSE(w->Exposed());
    EXPECT_FALSE(c->Exposed());
    w->Show();
    EXPECT_TRUE(c->Exposed());
    c->Hide();
    EXPECT_FALSE(c->Exposed());
    // Detach takes the window off the desktop without destroying it, so w and c stay usable and go
    // back in with Add below.
    app.DesktopView()->Detach(w);
    c->Show();
    EXPECT_FALSE(c->Exposed());  // its window is in no application
    app.DesktopView()->Add(w);
    EXPECT_TRUE(c->Exposed());
    // Without an application above it a group exposes nothing, though neither it nor its view was
    // hidden.
    Group alone(Rect(0, 0, 5, 5));
    auto* v = new Probe(Rect(0, 0, 1, 1), "v", nullptr);
    alone.Add(v);
    EXPECT_FALSE(v->Exposed());
}

TEST_F(FocusTest, TabMovesInInsertionOrder) {
    Window* w = AddWindow(Rect(0, 0, 40, 10), "dlg");
    std::vector<Probe*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(new Probe(Rect(1, 1 + i, 10, 2 + i), "c" + std::to_string(i), nullptr));
        c.back()->options |= opt::Selectable;
        w->Add(c.back());
    }
    c[2]->SetStateFlag(state::Disabled, true);
    EXPECT_EQ(w->Current(), c[3]);  // the last inserted
    // The key goes in at the application and travels down to the window. Each press starts where
    // the previous one left the focus, so the order of the checks matters.
    auto press = [&](uint16_t key) {
        Event e = Event::MakeKey(key);
        app.OnEvent(e);
        return w->Current();
    };
    EXPECT_EQ(press(key::Tab), c[0]);  // wraps round
    EXPECT_EQ(press(key::Tab), c[1]);
    EXPECT_EQ(press(key::Tab), c[3]);  // skips the disabled one
    EXPECT_EQ(press(key::ShiftTab), c[1]);
    // The last press left c[1] current. With Validate set it is asked before it loses the focus,
    // and its refusal keeps Tab from moving on to c[3].
    c[1]->options |= opt::Validate;
    c[1]->refuse = cmd::ReleasedFocus;
    EXPECT_EQ(press(key::Tab), c[1]);  // it refuses to let the focus go
}

TEST_F(FocusTest, CloseOrHideMovesTheFocusToTheNextVisibleWindow) {
    // This window stays on the desktop but hidden, so it is the one that the choice of the next
    // window must pass over.
    Window* hidden = AddWindow(Rect(0, 0, 30, 10), "clip");
    hidden->Hide();
    Window* back = AddWindow(Rect(0, 0, 30, 10), "back");
    Window* front = AddWindow(Rect(0, 0, 30, 10), "front");
    EXPECT_EQ(app.DesktopView()->Current(), front);
    // The command reaches the current window through the application; the pointer front dangles
    // once it has been handled.
    Event close = Event::MakeCommand(cmd::Close);
    app.OnEvent(close);  // destroys the front window
    EXPECT_EQ(app.DesktopView()->Current(), back);
    EXPECT_TRUE(back->Focused());
    back->Hide();
    EXPECT_EQ(app.DesktopView()->Current(), nullptr);  // never the hidden clipboard
    EXPECT_EQ(app.FocusedView(), app.DesktopView());
    (void)hidden;
}

// Which commands are enabled is state outside any one window, and it changes as windows come and
// go.
TEST_F(FocusTest, WindowCommandsFollowTheSelectedWindow) {
    Window* w = AddWindow(Rect(0, 0, 30, 10), "w");
    EXPECT_TRUE(IsCommandEnabled(cmd::Close));
    EXPECT_TRUE(IsCommandEnabled(cmd::Zoom));
    DestroyView(w);
    for (uint16_t c : {cmd::Close, cmd::Zoom, cmd::Resize, cmd::Next, cmd::Prev})
        EXPECT_FALSE(IsCommandEnabled(c)) << c;
    Window* fixed = new Window(Rect(0, 0, 30, 10), "fixed", 0);
    // The flags are set before Add, because adding selects the window and the commands follow its
    // flags. Resize is enabled with Move alone, while Zoom needs a flag this window lacks.
    fixed->flags = wf::Move | wf::Close;
    app.DesktopView()->Add(fixed);
    EXPECT_TRUE(IsCommandEnabled(cmd::Close));
    EXPECT_TRUE(IsCommandEnabled(cmd::Resize));
    EXPECT_FALSE(IsCommandEnabled(cmd::Zoom));
}

}  // namespace
}  // namespace atrel::testing
