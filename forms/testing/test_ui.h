// TESTUI(verb, ...): the routine through which Qel test programs drive form
// windows, registered only when VORN_TEST_UI=1 (without it the name is
// unknown, as any other). Verbs:
//   "click", "rclick", "dblclick", "move" (object [, x, y])
//                          mouse input at a point of a form or control, in
//                          the form's metric (else its centre), then a pump
//   "down", "up" (object [, x, y])  the left button pressed or let go there
//                          (a drag holds it across "move"s), then a pump; the
//                          mouse verbs take "active" for the active MDI child's
//                          view, its points in pixels
//   "drag" (object, x1, y1, x2, y2)  the left button pressed at the first point,
//                          moved to the second and let go there, all queued
//                          before the press is handled (a drag that takes
//                          the messages itself sees them all), then a pump
//   "keys" (text)          the text, with KEYBOARD's brace names (and {APPS}), typed into
//                          the focus window, then a pump
//   "pump"                 dispatch until nothing is queued
//   "advance" (ms)         the test clock (else the real one) moves on, then a pump
//   "snapshot" (object, file)  the object's top-level window as PNG: .T. when written
//   "compare" (a, b, tolerance) pixels differing by more, -1 when a file cannot
//                          be read or the sizes differ
//   "pixel" (object, x, y) "r,g,b" of the object's window at a pixel point
//   "syscolor" (index[, r, g, b])  "r,g,b" of a colour-scheme element; with a
//                          colour, the scheme changes (SetSysColors)
//   "sendactive" (message, wParam)  the message sent to the active MDI child's
//                          frame: its answer (-1 without one)
//   "screen" (object [, x, y])  "x y": the screen point the mouse verbs would
//                          use there (a test driving the display from outside)
//   "shown" (object)       whether the object's window shows (.F. without one)
//   "dropped" (combo box)  "face,dropped,open" or ",closed": its window's and its dropped list's
//                          heights in pixels, and whether the list is dropped
//   "soundflags"           the last sound's flags and "file" or "memory"
//   "tip" (bar, n)         the tip text of tool bar button n (from 0)
//   "active" (form)        whether the form's caption is drawn active
//   "activate" (object, on)  WM_NCACTIVATE with on (.T. or .F.) to the object's
//                          window, then a pump
//   "command" (form, id)  the form window's menu command id, then a pump
//   "focus"                the language object of the focus window, or .NULL.
//   "cursor"               the mouse cursor shown now: a system cursor's IDC_
//                          number (32512 the arrow, 32513 the I-beam), -1 for
//                          another cursor, 0 for none
//   "beeps"                the bell count
//   "sounds"               what the recording sound player was asked: "plays,stops,
//                          rate,channels,bits,frames" of the last sound
//   "dropfiles" (object, name, ...)  the files dropped on the object's window, then a pump
//   "frameclick" (form, x, y)  a right click on the form's frame at pixels of its
//                          window rectangle, then a pump
//   "command" (form, id)   the menu command id sent to the form's window, then a pump
//   "update" (form, id)    what the command's update handler set: "enabled" or
//                          "disabled", " checked", " radio", the text in quotes
//   "lastkey"              the program's last key word: (shift state << 8) | virtual key
//   "output"               what the program's output window shows: its rows, blanks
//                          cut from their ends, each with a line feed, down to the
//                          last that holds any character ("" without one)
//   "web" (form, "send" | "submit", block | "close")  the form as the web link drives it
//   "designer" (designer, "select", object | "modified", logical | "inspected")
//                          a Designer's design surface as the inspector drives it
//   "drawn" (form, whole, x, y)  "r,g,b" of a pixel of the form drawn into a
//                          context (whole .T.: with its frame; else its controls)
//   "holds"                the windows held now while they handle messages
//   "formwindows"          the form window objects alive (a released form's
//                          window lives on while it is held)
//   "browse" (name [, layout [, sql]])  the browse form of a table (sql .T.: an SQL
//                          file) by name in the layout (none: the desktop's)
// Verbs of the floors above come through their hook (the design tools'
// "designed"); any other verb raises 198 with it.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

void RegisterTestUiRoutine();
// Answers false for a verb it does not know.
using TestUiVerbHook = bool (*)(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);
void SetTestUiVerbHook(TestUiVerbHook hook);

}  // namespace vorn
