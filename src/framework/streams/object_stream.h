#pragma once
// Object streams: views written as records and read back as new views.
//
// A record is the 16-bit type number under which the view's class is registered, followed
// by what the view's Store writes; a 16-bit 0 stands for no view. Each class stores its
// base's part first, then its own fields, and loads them in the same order into a view made
// by its registered factory (a constructor that builds no subviews of its own). A group
// stores its subviews as records of their own, back to front, so that inserting them one by
// one in the order read gives the saved order.
//
// References. A view refers to a sibling (a view of the same owner) or to one of its own
// subviews by the sibling's place in the owner's insertion order, counted from 1; 0 is
// none. A sibling may come later in the stream than the view that names it, so sibling
// references are resolved only when the owner has loaded all its subviews; a reference to
// an own subview is read after those are loaded and resolves at once.
//
// State that comes from a view's place in the tree (active, selected, focused, exposed,
// dragging, modal) is not stored; it arises when the loaded view is inserted.
//
// Errors. Writing a view whose class is not registered fails the writer. Reading fails the
// input stream (so everything read afterwards is zero) on an unregistered type, on data
// that cannot make a sound view (Reject) and on a read past the end; a view whose reading
// failed is destroyed and never handed out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/core/geometry.h"
#include "framework/streams/input_file_stream.h"
#include "framework/streams/output_file_stream.h"
#include "framework/views/group.h"

namespace atrel {

// --- the registry ---

// Makes an empty view of one class for Load to fill.
using StreamFactory = View* (*)();

// Registers `cls` under `type`. Registering the same pair again does nothing and succeeds;
// false when `type` is 0, when another class has it, or when `cls` has another number.
bool RegisterStreamType(uint16_t type, std::type_index cls, StreamFactory make);
template <typename T>
bool RegisterStreamType(uint16_t type, StreamFactory make) {
    return RegisterStreamType(type, std::type_index(typeid(T)), make);
}
// One row of a registration table.
struct StreamRegistration {
    uint16_t type;
    std::type_index cls;
    StreamFactory make;
};
// Registers every row; false when any row was refused (the others are still registered).
bool RegisterStreamTypes(std::span<const StreamRegistration> table);
// The number the class of `view` (its most derived class) is registered under; 0: none.
uint16_t StreamTypeOf(const View& view);
// The factory registered under `type`; nullptr: none.
StreamFactory StreamFactoryFor(uint16_t type);

// --- writing ---

class ObjectWriter {
  public:
    explicit ObjectWriter(OutputFileStream& out) : out_(out) {}

    void WriteByte(uint8_t byte) { out_.WriteByte(byte); }
    void WriteWord(uint16_t word) { out_.WriteWord(word); }
    // A signed 16-bit number; values outside that range are clamped to it.
    void WriteInt(int value);
    void WriteBool(bool value) { out_.WriteByte(value ? 1 : 0); }
    void WriteString(std::string_view text) { out_.WriteString(text); }
    void Write(const void* bytes, size_t count) { out_.Write(bytes, count); }
    void WritePoint(Point p);
    void WriteRect(const Rect& r);

    // The record of `view`: its type number and its fields; 0 for none.
    void WriteObject(const View* view);
    // `peer` as a sibling of `self` (0 when it is none or not a sibling).
    void WritePeerRef(const View& self, const View* peer);
    // `subview` as one of `owner`'s subviews (0 when it is none or not one).
    void WriteSubviewRef(const Group& owner, const View* subview);

    // True once a view of an unregistered class was met.
    bool Failed() const { return failed_; }

  private:
    OutputFileStream& out_;
    bool failed_ = false;
};

// --- reading ---

class ObjectReader {
  public:
    explicit ObjectReader(InputFileStream& in) : in_(in) {}
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    uint8_t ReadByte() { return in_.ReadByte(); }
    uint16_t ReadWord() { return in_.ReadWord(); }
    int ReadInt() { return static_cast<int16_t>(in_.ReadWord()); }
    bool ReadBool() { return in_.ReadByte() != 0; }
    std::string ReadString() { return in_.ReadString(); }
    void Read(void* bytes, size_t count) { in_.Read(bytes, count); }
    void Skip(size_t count);
    Point ReadPoint();
    Rect ReadRect();

    // Reads one record. nullptr for the null record and whenever reading failed; a view
    // that has been handed out belongs to the caller.
    View* ReadObject();

    // Reads a sibling reference into `slot`, which is set when the owner has loaded all its
    // subviews (until then it is nullptr). A reference to a view that is not there or not
    // of class T fails the stream.
    template <typename T>
    void ReadPeerRef(T*& slot) {
        slot = nullptr;
        T** target = &slot;
        AddFixup(ReadWord(), [target](View* view) {
            *target = dynamic_cast<T*>(view);
            return *target != nullptr;
        });
    }
    // Reads a reference to one of `owner`'s subviews (all loaded by now).
    template <typename T>
    T* ReadSubviewRef(const Group& owner) {
        View* view = SubviewAt(owner, ReadWord());
        if (view == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(view);
        if (typed == nullptr) Reject();
        return typed;
    }

    // A group about to read its subviews opens a scope for their sibling references; it
    // closes it when they are all inserted, which resolves the references against them.
    void BeginSubviews();
    void EndSubviews(const Group& owner);

    // The data read cannot make a sound view: the stream fails.
    void Reject() { in_.MarkFormatError(); }
    bool Failed() const { return in_.Failed(); }

    // Groups nest no deeper than this in a stream.
    static constexpr int MaxDepth = 16;

  private:
    struct Fixup {
        uint16_t index;
        std::function<bool(View*)> set;
    };
    struct Scope {
        std::vector<Fixup> fixups;
    };

    void AddFixup(uint16_t index, std::function<bool(View*)> set);
    // The subview at insertion place `index` (from 1); nullptr for 0, Reject when absent.
    View* SubviewAt(const Group& owner, uint16_t index);

    InputFileStream& in_;
    std::vector<Scope> scopes_;
    int depth_ = 0;
};

}  // namespace atrel
