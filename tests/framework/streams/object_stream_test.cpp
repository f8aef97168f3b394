// The object stream layer: the registry of type numbers, a view's own fields and state, a
// group's subviews in order with its current one, sibling references that point backward
// and forward, and the damaged records that must fail the stream without handing out a view.

#include "framework/streams/object_stream.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/gadgets/framework_stream_types.h"
#include "framework/streams/stream_round_trip.h"
#include "framework/streams/stream_types.h"
#include "framework/views/frame.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"

namespace atrel::testing {
namespace {

// Numbers from 60000 on belong to these tests.
constexpr uint16_t ProbeType = 60001;
// Must stay without a factory: the tests below use it both for a refused registration and as an
// unknown type inside damaged records.
constexpr uint16_t UnusedType = 60099;

// A view with a tag and a reference to a sibling.
class Probe : public View {
  public:
    // The default tag lets the registered factory build a blank probe, which Load then fills in.
    explicit Probe(int tagValue = 0) : View(Rect(0, 0, 4, 2)), tag(tagValue) {
        options |= opt::Selectable;
    }
    void Paint(Canvas& canvas) override { canvas.Fill(Extent(), 'p', 0x07); }
    // Load must read in this same order: the view's fields, the reference, the tag. ProbeRecord
    // and FirstReference below count on it too, so a new field means changing them as well.
    void Store(ObjectWriter& out) const override {
        View::Store(out);
        out.WritePeerRef(*this, partner);
        out.WriteInt(tag);
    }
    void Load(ObjectReader& in) override {
        View::Load(in);
        // The partner may be a sibling that is stored later and does not exist yet. The reader
        // then fills in the pointer after this Load has returned, so Load must not use it.
        in.ReadPeerRef(partner);
        tag = in.ReadInt();
    }
    Probe* partner = nullptr;
    int tag;
};

// Its registrations are refused throughout these tests, so it stands for a class the writer has no
// number for.
class Unregistered : public View {
  public:
    Unregistered() : View(Rect(0, 0, 1, 1)) {}
    void Paint(Canvas&) override {}
};

class ObjectStreamTest : public ::testing::Test {
  protected:
    // Runs before each test, although the registry lasts for the whole process. That works because
    // registering the same pair again succeeds.
    void SetUp() override {
        ASSERT_TRUE(RegisterFrameworkStreamTypes());
        ASSERT_TRUE(RegisterStreamType<Probe>(ProbeType, []() -> View* { return new Probe; }));
    }
    // Index 0 is the front view, the one added last. The result is null when the view there is not
    // a Probe, and at() throws when the index is out of range.
    static Probe* Child(const Group& group, size_t frontIndex) {
        return dynamic_cast<Probe*>(group.Children().at(frontIndex));
    }
};

// A refused registration must also leave the registry as it was. The lookups at the end check
// this: the stranger still has type 0 and UnusedType still has no factory.
TEST_F(ObjectStreamTest, NumbersAndClassesArePairedOnce) {
    auto make = []() -> View* { return new Probe; };
    EXPECT_TRUE(RegisterStreamType<Probe>(ProbeType, make)) << "the same pair again";
    EXPECT_FALSE(RegisterStreamType<Unregistered>(ProbeType, make)) << "a taken number";
    EXPECT_FALSE(RegisterStreamType<Probe>(UnusedType, make)) << "a class with a number";
    EXPECT_FALSE(RegisterStreamType<Unregistered>(stream_type::Null, make)) << "the null object";
    EXPECT_FALSE(RegisterStreamType<Unregistered>(stream_type::Frame, make));
    EXPECT_TRUE(RegisterFrameworkStreamTypes()) << "registering at every start-up is harmless";

    Probe probe;
    Frame frame(Rect(0, 0, 5, 5));
    Unregistered stranger;
    EXPECT_EQ(StreamTypeOf(probe), ProbeType);
    EXPECT_EQ(StreamTypeOf(frame), stream_type::Frame);
    EXPECT_EQ(StreamTypeOf(stranger), 0);
    EXPECT_EQ(StreamFactoryFor(UnusedType), nullptr);
    EXPECT_EQ(StreamFactoryFor(stream_type::Null), nullptr);
}

TEST_F(ObjectStreamTest, AViewKeepsItsFieldsButNotItsPlaceInTheTree) {
    Group owner(Rect(0, 0, 40, 20));
    auto* probe = new Probe(7);
    owner.Add(probe);  // selected in its owner
    probe->SetBounds(Rect(3, 4, 13, 9));
    probe->PlaceCursor(2, 1);
    probe->growMode = grow::HiX | grow::LoY;
    probe->options |= opt::PostProcess | opt::CenterX;
    probe->eventMask = evt::Keyboard;
    probe->helpContext = 4242;
    probe->SetCursorVisible(true);
    probe->SetBlockCursor(true);
    probe->SetStateFlag(state::Shadow, true);
    probe->SetStateFlag(state::Disabled, true);
    probe->SetStateFlag(state::Active, true);
    probe->SetStateFlag(state::Dragging, true);
    probe->Hide();
    ASSERT_TRUE(probe->Has(state::Selected) || owner.Current() == nullptr);

    auto loaded = RoundTrip<Probe>(*probe);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Bounds(), Rect(3, 4, 13, 9));
    EXPECT_EQ(loaded->CursorPoint(), (Point{2, 1}));
    EXPECT_EQ(loaded->growMode, grow::HiX | grow::LoY);
    EXPECT_EQ(loaded->options, probe->options);
    EXPECT_EQ(loaded->eventMask, evt::Keyboard);
    EXPECT_EQ(loaded->helpContext, 4242);
    EXPECT_EQ(loaded->tag, 7);
    // Active and Dragging were set above but are missing here, as is Selected: they describe the
    // moment, not the view, and must not come back from a file.
    EXPECT_EQ(loaded->State(),
              state::CursorVisible | state::BlockCursor | state::Shadow | state::Disabled);
    EXPECT_EQ(loaded->Owner(), nullptr);
}

// Children() lists the front view first, so adding 1, 2, 3 gives the order 3, 2, 1. The current
// view is the middle one, which a reader that simply picked the first or last subview would get
// wrong.
TEST_F(ObjectStreamTest, AGroupKeepsItsOrderAndItsCurrentView) {
    Group group(Rect(0, 0, 30, 10));
    for (int tag : {1, 2, 3}) group.Add(new Probe(tag));  // 3 is in front
    group.SetCurrent(group.Children()[1]);                // the probe tagged 2

    auto loaded = RoundTrip<Group>(group);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Children().size(), 3u);
    EXPECT_EQ(Child(*loaded, 0)->tag, 3);
    EXPECT_EQ(Child(*loaded, 1)->tag, 2);
    EXPECT_EQ(Child(*loaded, 2)->tag, 1);
    EXPECT_EQ(loaded->Current(), loaded->Children()[1]);
    for (View* child : loaded->Children()) EXPECT_EQ(child->Owner(), loaded.get());
}

// A reference is stored as the sibling's place in its own group, counted from 1 in the order of
// adding, with 0 for none. In the inner group a and b both store 2, meaning b; in the outer group
// place 2 is the inner group itself, so the reader has to keep the places of nested groups apart.
TEST_F(ObjectStreamTest, SiblingReferencesResolveBackwardAndForward) {
    Group outer(Rect(0, 0, 60, 20));
    auto* first = new Probe(1);
    auto* inner = new Group(Rect(0, 0, 20, 10));
    auto* last = new Probe(3);
    outer.Add(first);
    outer.Add(inner);
    outer.Add(last);
    first->partner = last;  // stored before the view it names
    last->partner = first;
    auto* a = new Probe(10);
    auto* b = new Probe(11);
    inner->Add(a);
    inner->Add(b);
    a->partner = b;
    b->partner = b;  // itself

    auto loaded = RoundTrip<Group>(outer);
    ASSERT_NE(loaded, nullptr);
    // The indexes run from front to back, so the view added last is at 0 and the first at 2.
    Probe* loadedLast = Child(*loaded, 0);
    Probe* loadedFirst = Child(*loaded, 2);
    auto* loadedInner = dynamic_cast<Group*>(loaded->Children()[1]);
    ASSERT_TRUE(loadedLast && loadedFirst && loadedInner);
    EXPECT_EQ(loadedFirst->partner, loadedLast);
    EXPECT_EQ(loadedLast->partner, loadedFirst);
    Probe* loadedB = Child(*loadedInner, 0);
    Probe* loadedA = Child(*loadedInner, 1);
    EXPECT_EQ(loadedA->partner, loadedB);
    EXPECT_EQ(loadedB->partner, loadedB);
}

TEST_F(ObjectStreamTest, AViewOfAnUnregisteredClassFailsTheWriter) {
    Group group(Rect(0, 0, 10, 10));
    group.Add(new Probe(1));
    group.Add(new Unregistered);
    bool failed = false;
    StoreRecord(&group, &failed);
    EXPECT_TRUE(failed);
    // The flag still holds true from the call before; StoreRecord overwrites it, so false here
    // comes from this writer.
    StoreRecord(nullptr, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(StoreRecord(nullptr), std::string(2, '\0'));
}

// A group of two probes, the first naming the second: type, view fields (21 bytes), count,
// then each probe's record (type, fields, reference, tag), then the current reference.
constexpr size_t ViewFields = 21;
// 27 bytes: 2 for the type, 21 for the view fields, 2 for the reference and 2 for the tag.
constexpr size_t ProbeRecord = 2 + ViewFields + 2 + 2;
// Byte 25, after the group's type, its view fields and the count of subviews.
constexpr size_t FirstProbe = 2 + ViewFields + 2;
// Byte 48: 25 plus the first probe's type and view fields.
constexpr size_t FirstReference = FirstProbe + 2 + ViewFields;

// The whole record is 25 + 2 * 27 + 2 = 81 bytes. The two checks make a change of layout show
// here, before the damage tests overwrite the wrong bytes.
std::string TwoProbeGroup() {
    Group group(Rect(0, 0, 10, 10));
    auto* first = new Probe(1);
    auto* second = new Probe(2);
    group.Add(first);
    group.Add(second);
    first->partner = second;
    std::string bytes = StoreRecord(&group);
    EXPECT_EQ(bytes.size(), FirstProbe + 2 * ProbeRecord + 2);
    EXPECT_EQ(WordAt(bytes, FirstReference), 2) << "the second probe inserted";
    return bytes;
}

TEST_F(ObjectStreamTest, DamagedRecordsFailTheStreamAndGiveNoView) {
    struct Case {
        const char* what;
        size_t at;
        uint16_t word;
    };
    // Each case replaces one word of an otherwise good record. With the count raised to 3, the
    // reader looks for a third subview where just the two bytes of the current reference remain.
    // The words at 6 and 8 belong to the bounds, which come first among the view fields; 0xFFFF is
    // -1 as a signed word.
    const Case cases[] = {
        {"an unregistered type", 0, UnusedType},
        {"a subview of an unregistered type", FirstProbe, UnusedType},
        {"a null subview", FirstProbe, 0},
        {"a reference beyond the group", FirstReference, 3},
        {"more subviews than stored", 2 + ViewFields, 3},
        {"a negative size", 2 + 6, 0xFFFF},
        {"an impossible size", 2 + 4, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = TwoProbeGroup();
        SetWordAt(bytes, c.at, c.word);
        LoadResult loaded = LoadRecord(bytes);
        EXPECT_TRUE(loaded.failed);
        EXPECT_EQ(loaded.view, nullptr);
    }

    // A probe's reference naming the window's frame, which is not a probe.
    Window window(Rect(0, 0, 20, 10), "w", 0);
    auto* probe = new Probe(5);
    window.Add(probe);
    std::string bytes = StoreRecord(&window);
    // The frame was inserted first (place 1); the probe names nothing yet.
    const size_t probeReference = 2 + ViewFields + 2 + (2 + ViewFields) + 2 + ViewFields;
    // The offset is 71, as the frame's record is 23 bytes: a type and plain view fields. Finding 0
    // there supports the offset before the word is changed.
    ASSERT_EQ(WordAt(bytes, probeReference), 0);
    // Place 1 exists in this window, so a range check lets it pass; the reader has to compare the
    // class of the view with that of the pointer.
    SetWordAt(bytes, probeReference, 1);
    LoadResult loaded = LoadRecord(bytes);
    EXPECT_TRUE(loaded.failed);
    EXPECT_EQ(loaded.view, nullptr);
}

TEST_F(ObjectStreamTest, ARecordCutAnywhereFailsCleanly) {
    const std::string whole = TwoProbeGroup();
    // The uncut record must load, or the failures below would prove nothing about the cuts.
    ASSERT_FALSE(LoadRecord(whole).failed);
    // Cuts of 1 to 80 bytes. The longer ones stop after some subviews have been read, and even
    // then no partly filled group may be handed out.
    for (size_t length = 1; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        LoadResult loaded = LoadRecord(whole.substr(0, length));
        EXPECT_TRUE(loaded.failed);
        EXPECT_EQ(loaded.view, nullptr);
    }
}

TEST_F(ObjectStreamTest, TheNullRecordIsNoViewAndNoError) {
    // A null view alone does not mean damage: a caller has to look at the failed flag to tell this
    // record from a broken one.
    LoadResult loaded = LoadRecord(std::string(2, '\0'));
    EXPECT_EQ(loaded.view, nullptr);
    EXPECT_FALSE(loaded.failed);
}

TEST_F(ObjectStreamTest, GroupsNestOnlySoDeep) {
    // Builds a chain of `depth` groups, counting the outermost, which is why the loop starts at 1.
    // Deleting the outermost group frees the chain once the record is taken.
    auto nested = [](int depth) {
        auto* outer = new Group(Rect(0, 0, 10, 10));
        Group* at = outer;
        for (int i = 1; i < depth; ++i) {
            auto* inner = new Group(Rect(0, 0, 10, 10));
            at->Add(inner);
            at = inner;
        }
        std::unique_ptr<Group> owned(outer);
        return StoreRecord(owned.get());
    };
    EXPECT_FALSE(LoadRecord(nested(ObjectReader::MaxDepth)).failed);
    // One level more than the deepest chain that loads, so the pair of checks fixes the limit
    // exactly.
    LoadResult tooDeep = LoadRecord(nested(ObjectReader::MaxDepth + 1));
    EXPECT_TRUE(tooDeep.failed);
    EXPECT_EQ(tooDeep.view, nullptr);
}

}  // namespace
}  // namespace atrel::testing
