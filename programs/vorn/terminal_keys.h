// The terminal's keys. The output window's key wait: one key read in raw
// mode (the terminal's settings come back on every way out, an interrupt
// included), escape sequences turned into the language's key codes; main
// registers it when standard input is a terminal. The key stream: while a
// command runs, the terminal gives each key as it is pressed (no echo, the
// interrupt key still a signal) and says when one came; the interrupt check
// serves them as the frame's keyboard would: a key with an ON KEY command
// runs it, the help key opens the help, any other waits in the type-ahead
// queue for INKEY() and the key waits.
#pragma once

namespace vorn {

void RegisterTerminalKeyWaiter();

// The key stream for the time of a command on a terminal; the terminal's
// settings come back however the command ends.
class KeyStreamScope {
 public:
  KeyStreamScope();
  ~KeyStreamScope();
  KeyStreamScope(const KeyStreamScope&) = delete;
  KeyStreamScope& operator=(const KeyStreamScope&) = delete;
};

// The terminal back in line mode with echo while a line is read from it
// (a question's answer), the key stream resuming afterwards.
class KeyStreamPause {
 public:
  KeyStreamPause();
  ~KeyStreamPause();
  KeyStreamPause(const KeyStreamPause&) = delete;
  KeyStreamPause& operator=(const KeyStreamPause&) = delete;
};

// The same pause as calls (nested: the stream resumes at the last resume).
void PauseKeyStream();
void ResumeKeyStream();

// Serves the keys that arrived (called by the interrupt check when the key
// stream said so): an ON KEY command runs by leaving this call.
void ServeKeyStream();

}  // namespace vorn
