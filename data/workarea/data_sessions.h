// Data sessions: the table of session slots, each holding a session and the
// work-area set it owns, and the switch between sets. Slot 0 holds the
// default session and its set for the whole run; CREATE SESSION and the
// Session objects take further slots. Switching saves what the old set keeps
// of its own (selected area, SET settings) and restores the new set's; a set
// nobody uses any more (a CREATE SESSION one) is discarded, its tables closed,
// as soon as another set becomes current. Forms and reports hold a set with
// AddRefWorkAreaSet while they run. The work-area layer starts and stops it.
#pragma once

namespace vorn {
struct SetState;
}

namespace vorn::data {

class CDbSession;
class CWorkAreaContext;

// The first empty slot from 1 (appending when none is empty); never 0.
int NewSessionSlot();
// n > 0 and slot n holds a session.
bool HasOwnWorkAreaSet(int n);
// The set of slot n's session; slot 0's when slot n holds none.
CWorkAreaContext& GetWorkAreaSetOf(int n);
CWorkAreaContext& AddRefWorkAreaSet(int n);
// A session of its own settings (from the start-up defaults) in slot n; for
// a Session object, a set that keeps the process's settings.
void CreateSessionForSlot(int n, bool forObject = false);
// The session in slot n, or null.
CDbSession* SessionOfSlot(int n);
// Closes the tables of slot n's set, ends its session and (but for slot 0)
// clears the slot.
void EndSessionSlot(int n);
// Makes slot n's set the current one; the slot that was current.
int ActivateWorkAreaSet(int n);
// One use of slot n's set less; with `discard`, a set that was current and
// is no longer used goes (slot 0 becomes current).
void ReleaseWorkAreaSet(int n, bool discard);
int SetActiveWorkAreaSlot(int n);
// Back to the set of the active slot, after code that may have switched.
void ReactivateWorkAreaSet();
// Makes slot n the active one without switching sets (the program code run
// from inside a command comes back to the command's set); the slot that was.
int NoteActiveWorkAreaSlot(int n);
int CurrentSessionSlot();

// The SET settings a set of its own starts from: taken at start-up, and
// again once the program has settled its start-up settings.
void CaptureStartupSettings();
const SetState& StartupSettings();

void StartSessions();
// Closes the tables of every set and ends every session but the default one.
void StopSessions();

}  // namespace vorn::data
