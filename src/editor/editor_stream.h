#pragma once
// The editor's classes in object streams: their type numbers (in the one number space of
// framework/streams/stream_types.h) and their registration. The stored forms are declared
// with each class and written in editor_stream.cpp.

#include <cstdint>

namespace atrel {

namespace stream_type {
inline constexpr uint16_t EditorView = 70;
inline constexpr uint16_t MemoEditor = 71;
inline constexpr uint16_t FileEditor = 72;
inline constexpr uint16_t PositionIndicator = 73;
inline constexpr uint16_t EditorWindow = 74;
}  // namespace stream_type

// Registers the five editor classes; false when one of their numbers was already taken by
// another class.
bool RegisterEditorStreamTypes();

}  // namespace atrel
