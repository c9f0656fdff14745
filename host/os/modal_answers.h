// Answers for modal runs (message boxes, dialogs, common dialogs, menu and
// drag loops): no modal run blocks a test or an unattended run. Each run
// first asks the script: answers pushed by a test, then the lines of the
// file named by VORN_ANSWERS, one answer per line, taken in order:
//   box 6                    the button of a message box
//   dialog 1 1152=b.prg      set item texts, then press the button
//                            (?ITEM=TEXT, ?ITEM+ and ?ITEM- check items)
//   file C:\t\a.prg          the name typed into a file dialog, then OK
//   menu 2004                the command chosen in a menu loop
//   color 0,0,255            font DejaVu Sans,12,BI
//   cancel                   any run: cancel
// Without an answer a message box takes its default button and every other
// run answers cancel. Each run writes one line to standard error (kind,
// caption, text, answer) and returns at once.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

struct ModalAnswer {
  std::u16string kind;  // "box", "dialog", "file", "menu", "color", "font" or "cancel"
  std::u16string value; // the rest of the line
};

// The next answer of the script for a run of `kind`; none when the script
// is empty. An answer of another kind is taken and reported, and none is
// answered, so that the script does not drift silently.
std::optional<ModalAnswer> TakeModalAnswer(std::u16string_view kind);
// The same for a run that takes answers of several kinds (a common dialog
// takes its own kind and "dialog").
std::optional<ModalAnswer> TakeModalAnswer(std::initializer_list<std::u16string_view> kinds);
void PushModalAnswer(std::u16string_view line);  // test support
void ClearModalAnswers();                        // also forgets VORN_ANSWERS, read again on next use
// The line every modal run writes: "KIND: CAPTION: TEXT -> ANSWER".
void LogModalRun(std::u16string_view kind, std::u16string_view caption, std::u16string_view text,
                 std::u16string_view answer);

// The button a message box of `type` takes by default (IDOK, IDYES, ...).
int DefaultMessageBoxAnswer(UINT type);
// The answer of a message box run: the script's "box N" (or "cancel": the
// box's cancel button, IDCANCEL or IDNO), else the default button.
int ScriptedMessageBoxAnswer(UINT type);
// The same, telling whether the script gave the answer.
int ScriptedMessageBoxAnswer(UINT type, bool& scripted);
// The name of a message box button (IDOK "OK" ... IDNO "No").
std::u16string_view ButtonName(int button);
// The message box, drawn as a modal dialog of the layer (message_box.cpp):
// scripted answer, one line on standard error.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
// The window that owned the last message box (the top-level window of the
// owner given), null when it had none: what a test reads back.
HWND LastMessageBoxOwner();

}  // namespace vorn
