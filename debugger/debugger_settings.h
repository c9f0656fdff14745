// The debugger's own settings (VORNDEBUG.INI), one row each: section, key,
// form and default. Every row has a reader Get<Section><Key> that reads the
// file once and keeps the value, and a writer Set<Section><Key> that keeps
// the new value and writes it through at once. INT rows are integers (flags
// too), TEXT rows texts of at most the given number of characters, RECT
// rows four numbers "left top right bottom" (all 0: not set). The file is
// the one handed to the settings store at start-up (InitSettingsFileName).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/builtins/settings_store.h"

namespace vorn::debugger {

// clang-format off
#define VORN_DEBUGGER_SETTINGS(INT, TEXT, RECT) \
  INT(Breakpoints, NumberBreakpoints, 0) \
  INT(Breakpoints, SaveBreakpoints, 1) \
  INT(Breakpoints, BreakpointsDialogLineColWidth, 50) \
  INT(Breakpoints, BreakpointsDialogConditionColWidth, 100) \
  INT(Breakpoints, BreakpointsDialogFileColWidth, 200) \
  INT(ScrivoEditor, SliderPosition, 80) \
  INT(ScrivoEditor, TabbedWindow, 1) \
  INT(ScrivoEditor, TreeViewGraphics, 1) \
  TEXT(CommandSettings, LDriver, 150) \
  INT(Desktop, Maximized, 0) \
  RECT(Desktop, Position) \
  INT(SourceWindow, Maximized, 0) \
  RECT(SourceWindow, Position) \
  INT(Options, ShowExceptions, 1) \
  INT(Options, StopProgramOnCloseDebugger, 1) \
  INT(Options, VariablesThis, 1) \
  INT(Options, VariablesGlobals, 1) \
  INT(Options, VariablesSystem, 0) \
  INT(Toolbars, FlatButtons, 1) \
  INT(Toolbars, ShowTooltips, 1) \
  INT(Toolbars, Standard, 1) \
  INT(Toolbars, StandardFloat, 0) \
  RECT(Toolbars, StandardPosition) \
  INT(Toolbars, StandardStyle, 0) \
  INT(Toolbars, StackComponent, 0) \
  INT(Toolbars, StackComponentFloat, 1) \
  RECT(Toolbars, StackComponentPosition) \
  INT(Toolbars, StackComponentStyle, 0) \
  INT(Toolbars, StackComponentDockable, 1) \
  INT(Toolbars, StackComponentLineColWidth, 40) \
  INT(Toolbars, StackComponentFileColWidth, 100) \
  INT(Toolbars, StackComponentFuncColWidth, 100) \
  INT(Toolbars, TraceComponent, 0) \
  INT(Toolbars, TraceComponentFloat, 1) \
  RECT(Toolbars, TraceComponentPosition) \
  INT(Toolbars, TraceComponentStyle, 0) \
  INT(Toolbars, TraceComponentDockable, 1) \
  INT(Toolbars, VariablesComponent, 0) \
  INT(Toolbars, VariablesComponentFloat, 1) \
  RECT(Toolbars, VariablesComponentPosition) \
  INT(Toolbars, VariablesComponentStyle, 0) \
  INT(Toolbars, VariableComponentDockable, 1) /* the key is spelled so */ \
  INT(Toolbars, WatchComponent, 0) \
  INT(Toolbars, WatchComponentFloat, 1) \
  RECT(Toolbars, WatchComponentPosition) \
  INT(Toolbars, WatchComponentStyle, 0) \
  INT(Toolbars, WatchComponentDockable, 1)
// clang-format on

#define VORN_DEBUGGER_INT(S, K, D) \
  int32_t Get##S##K();             \
  void Set##S##K(int32_t value);
#define VORN_DEBUGGER_TEXT(S, K, N) \
  std::u16string Get##S##K();       \
  void Set##S##K(std::u16string_view value);
#define VORN_DEBUGGER_RECT(S, K) \
  SettingRect Get##S##K();       \
  void Set##S##K(int32_t left, int32_t top, int32_t right, int32_t bottom);
VORN_DEBUGGER_SETTINGS(VORN_DEBUGGER_INT, VORN_DEBUGGER_TEXT, VORN_DEBUGGER_RECT)
#undef VORN_DEBUGGER_INT
#undef VORN_DEBUGGER_TEXT
#undef VORN_DEBUGGER_RECT

// Whether a kept rectangle is set (not all zeros).
inline bool IsSetRect(const SettingRect& r) { return r.left || r.top || r.right || r.bottom; }
// Forgets every kept value (a new settings file was chosen; tests).
void ForgetDebuggerSettings();

}  // namespace vorn::debugger
