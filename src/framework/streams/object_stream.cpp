// The type registry and the record layer of object streams. Invariants: a type number and a
// class are registered to each other only (one number per class, one class per number), and
// a view whose reading failed is destroyed before anything can hold it, together with the
// sibling references it had asked to be resolved.

#include "framework/streams/object_stream.h"

#include <algorithm>
#include <map>

#include "framework/streams/stream_types.h"

namespace atrel {

namespace {

struct Registry {
    std::map<uint16_t, std::pair<std::type_index, StreamFactory>> byType;
    std::map<std::type_index, uint16_t> byClass;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The place of `view` in `owner`'s insertion order, counted from 1; 0 when it is not there.
// Children are kept front to back, so the back-most was inserted first.
uint16_t InsertionPlace(const Group& owner, const View* view) {
    const auto& children = owner.Children();
    auto it = std::find(children.begin(), children.end(), view);
    if (view == nullptr || it == children.end()) return 0;
    return static_cast<uint16_t>(children.end() - it);
}

}  // namespace

bool RegisterStreamTypes(std::span<const StreamRegistration> table) {
    bool ok = true;
    for (const StreamRegistration& r : table) ok = RegisterStreamType(r.type, r.cls, r.make) && ok;
    return ok;
}

bool RegisterStreamType(uint16_t type, std::type_index cls, StreamFactory make) {
    if (type == stream_type::Null || make == nullptr) return false;
    Registry& r = TheRegistry();
    auto number = r.byType.find(type);
    auto known = r.byClass.find(cls);
    if (number != r.byType.end() || known != r.byClass.end()) {
        return number != r.byType.end() && known != r.byClass.end() &&
               number->second.first == cls && known->second == type;
    }
    r.byType.emplace(type, std::make_pair(cls, make));
    r.byClass.emplace(cls, type);
    return true;
}

uint16_t StreamTypeOf(const View& view) {
    const Registry& r = TheRegistry();
    auto it = r.byClass.find(std::type_index(typeid(view)));
    return it == r.byClass.end() ? 0 : it->second;
}

StreamFactory StreamFactoryFor(uint16_t type) {
    const Registry& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second.second;
}

// --- writing ---

void ObjectWriter::WriteInt(int value) {
    WriteWord(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(value, -32768, 32767))));
}

void ObjectWriter::WritePoint(Point p) {
    WriteInt(p.x);
    WriteInt(p.y);
}

void ObjectWriter::WriteRect(const Rect& r) {
    WritePoint(r.a);
    WritePoint(r.b);
}

void ObjectWriter::WriteObject(const View* view) {
    if (view == nullptr) {
        WriteWord(0);
        return;
    }
    const uint16_t type = StreamTypeOf(*view);
    if (type == 0) {
        failed_ = true;
        WriteWord(0);
        return;
    }
    WriteWord(type);
    view->Store(*this);
}

void ObjectWriter::WritePeerRef(const View& self, const View* peer) {
    const Group* owner = self.Owner();
    WriteWord(owner != nullptr && peer != nullptr && peer->Owner() == owner
                  ? InsertionPlace(*owner, peer)
                  : 0);
}

void ObjectWriter::WriteSubviewRef(const Group& owner, const View* subview) {
    WriteWord(InsertionPlace(owner, subview));
}

// --- reading ---

void ObjectReader::Skip(size_t count) {
    uint8_t scratch[256];
    while (count > 0 && !Failed()) {
        size_t chunk = std::min(count, sizeof scratch);
        Read(scratch, chunk);
        count -= chunk;
    }
}

Point ObjectReader::ReadPoint() {
    int x = ReadInt();
    int y = ReadInt();
    return {x, y};
}

Rect ObjectReader::ReadRect() {
    Point a = ReadPoint();
    Point b = ReadPoint();
    return {a, b};
}

View* ObjectReader::ReadObject() {
    const uint16_t type = ReadWord();
    if (type == 0 || Failed()) return nullptr;
    StreamFactory make = StreamFactoryFor(type);
    if (make == nullptr || depth_ >= MaxDepth) {
        Reject();
        return nullptr;
    }
    const size_t scopes = scopes_.size();
    const size_t fixups = scopes_.empty() ? 0 : scopes_.back().fixups.size();
    ++depth_;
    View* view = make();
    view->Load(*this);
    --depth_;
    // A group whose reading broke off may have left its scope open.
    scopes_.resize(scopes);
    if (Failed()) {
        // The references it asked for would point into a destroyed view.
        if (!scopes_.empty()) scopes_.back().fixups.resize(fixups);
        delete view;
        return nullptr;
    }
    return view;
}

void ObjectReader::AddFixup(uint16_t index, std::function<bool(View*)> set) {
    if (index == 0) return;
    if (scopes_.empty()) {
        Reject();  // a view with no owner has no siblings
        return;
    }
    scopes_.back().fixups.push_back({index, std::move(set)});
}

View* ObjectReader::SubviewAt(const Group& owner, uint16_t index) {
    if (index == 0) return nullptr;
    const auto& children = owner.Children();
    if (index > children.size()) {
        Reject();
        return nullptr;
    }
    return children[children.size() - index];
}

void ObjectReader::BeginSubviews() {
    scopes_.emplace_back();
}

void ObjectReader::EndSubviews(const Group& owner) {
    if (scopes_.empty()) return;
    std::vector<Fixup> fixups = std::move(scopes_.back().fixups);
    scopes_.pop_back();
    for (Fixup& f : fixups) {
        View* view = SubviewAt(owner, f.index);
        if (view != nullptr && !f.set(view)) Reject();
    }
}

}  // namespace atrel
