#pragma once
// The graphics adapter as the program's detection sees it. The host has none, so the
// ATREL_ADAPTER setting names it (vga, ega, ega64, egamono, hercules, cga, mono; vga when
// unset or unknown), read once at start-up.

namespace atrel {

enum class Adapter { Vga, Ega, Ega64, EgaMono, Hercules, Cga, Mono };

// Detection codes of the graphics-adapter query.
inline constexpr int AdapterCga = 1;
inline constexpr int AdapterEga = 3;
inline constexpr int AdapterEga64 = 4;
inline constexpr int AdapterEgaMono = 5;
inline constexpr int AdapterHercules = 7;
inline constexpr int AdapterVga = 9;
inline constexpr int AdapterNotDetected = -2;  // a plain monochrome adapter: no graphics

// The adapter a setting's text names; vga for none or an unknown name (case is ignored).
Adapter ParseAdapterName(const char* name);

// Reads the stand-in settings now (start-up); later reads use what was read here.
void LoadAdapterSettings();

Adapter CurrentAdapter();
// What the graphics-adapter query answers: one of the codes above.
int AdapterDetectionCode();
// True for the adapters with a high-resolution text mode: vga, ega, ega64, egamono.
bool AdapterHasHighResolution();

}  // namespace atrel
