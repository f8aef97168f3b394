#pragma once
// The framework's stream registrations: its views and controls, dialogs and utility windows
// under the type numbers of framework/streams/stream_types.h. It lives with the gadgets, the
// top of the framework, because it names classes from every folder below.

namespace atrel {

// Registers the framework's views and controls and its utility windows; false when a number
// was already taken by another class.
bool RegisterFrameworkStreamTypes();

}  // namespace atrel
