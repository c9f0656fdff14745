// The ON commands and their stored command snippets: ON ERROR, ON NETERROR,
// ON ESCAPE, ON READERROR, ON KEY and ON PAGE keep a command compiled once
// when the statement runs, and the event runs it: in a frame of the running
// program that then goes on after the interrupted statement (errors, Escape,
// keys), or to its end nested (ON PAGE). The interpreter's start-up calls
// RegisterOnCommandHandlers, which also registers the error raiser's and the
// Escape interrupt's hooks; DISPLAY STATUS reads the stored texts; the output
// devices run ON PAGE through RunOnPage.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct CVar;

// The ON lines of the status report (ON KEY and its keys, ON ESCAPE, ON
// ERROR, ON NETERROR, ON READERROR), each only when set.
void AddOnCommandLines(std::vector<std::u16string>& lines);

// The line ON PAGE AT LINE named, -1 when no ON PAGE is set.
double OnPageLine();
// Runs the ON PAGE command to its end; false when none is set or it is
// running already (an EJECT PAGE inside it does not run it again).
bool RunOnPage();

// Runs the ON READERROR command to its end in place of an entry's date or
// time message; false when none is set.
bool RunOnReadError();

// Runs the ON KEY command stored for a key code (the entry of the key, else
// one that answers any key); false when there is none.
bool RunOnKey(int keyCode);
bool OnKeySet();
// The table as the application's type-ahead queue reads it: the entry a key
// code finds (-1 for none), an entry's key code (0 for the one that answers
// any key), and an entry's command run in a frame of the running program
// (does not return) or, at the prompt or inside a message, to its end.
int OnKeyEntryFor(int32_t keyCode);
int OnKeyEntryCount();
int32_t OnKeyEntryCode(int index);
[[noreturn]] void JumpToOnKeyEntry(int index);
void RunOnKeyEntry(int index);

// A RETRY has left the frame of a stored ON command without reaching its
// end: an ON ERROR handler is no longer running, so the next error runs it.
void EndOnCommandByRetry();

// The command text an ON command stored (AnyKey: ON KEY without a label),
// and that of ON KEY LABEL for the key a label names; empty when none.
enum class StoredOnCommand { Error, NetError, Escape, ReadError, AnyKey };
std::u16string StoredOnCommandText(StoredOnCommand which);
std::u16string OnKeyLabelCommandText(std::u16string_view label);

// True for the frame an ON ERROR or ON NETERROR command runs in while it runs.
bool IsErrorHandlerFrame(const CVar* frame);

void RegisterOnCommandHandlers();

}  // namespace vorn
