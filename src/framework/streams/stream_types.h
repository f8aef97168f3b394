#pragma once
// The type numbers under which view classes are written to object streams. They are part of
// the stored format of every desktop file ever written: a number, once given, keeps its
// class for good and is never given to another, even after its class is gone. 0 is the
// null object.
//
//   1-69          the framework's views and controls (below)
//   70-74         the editor: 70 EditorView, 71 MemoEditor, 72 FileEditor,
//                 73 PositionIndicator, 74 EditorWindow (editor/editor_stream.h)
//   10020-10041   the framework's utility windows (below)
//   10050-10051   the program's Tamil view: 10050 TamilViewWindow, 10051 TamilView
//                 (app/tamil_view.h)

#include <cstdint>

namespace atrel::stream_type {

inline constexpr uint16_t Null = 0;

// --- views ---
inline constexpr uint16_t Group = 1;
inline constexpr uint16_t Frame = 2;
inline constexpr uint16_t ScrollBar = 3;
inline constexpr uint16_t Window = 4;

// --- dialogs and controls ---
inline constexpr uint16_t Dialog = 20;
inline constexpr uint16_t Button = 21;

// --- utility windows ---
inline constexpr uint16_t CalendarWindow = 10020;
inline constexpr uint16_t CalendarView = 10021;
inline constexpr uint16_t AsciiChartWindow = 10030;
inline constexpr uint16_t AsciiTable = 10031;
inline constexpr uint16_t AsciiReport = 10032;
inline constexpr uint16_t CalculatorWindow = 10040;
inline constexpr uint16_t CalculatorDisplay = 10041;

}  // namespace atrel::stream_type
