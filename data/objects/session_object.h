// The Session class: NEW Session() makes a data session of its own, with its
// own engine session and work-area set (which becomes the current set), the
// language's `handle`, `lockRetryCount` and `lockRetryInterval`, the methods
// `login`, `addPassword`, `access` and `user`, and the event `onProgress`,
// for which the engine's progress callback is registered only while a
// handler is assigned. Releasing the object closes every database of the
// session, ends its engine session and frees its slot; the default set then
// becomes current again. RegisterSessionClass runs at data-layer start-up.
#pragma once
#include <functional>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

class CDbSession;

// A new Session object with an active session in a new slot, holding its
// creator's reference.
ISupports* NewSessionObject();
// The language object of the default session (lent: the data layer keeps
// it until it shuts down, ReleaseDefaultSessionObject); _APP.session.
ISupports* DefaultSessionObject();
void ReleaseDefaultSessionObject();
// The session behind a Session object, or null.
// The language object of a session (one is made for a session that has none,
// the application's own): a counted reference, or null without a session.
ISupports* SessionObjectOf(CDbSession* session);
CDbSession* SessionOfObject(ISupports* object);

// Work whose engine calls report progress (a command, a Database method):
// the first failure of an onProgress handler during it is raised once the
// work is done, unless the work failed itself (its own error is the one
// reported). Work run by a handler inside such work leaves the failure to
// the outer one.
void RaisingProgressFailureOf(const std::function<void()>& work);
// The same as the opcode handler of a command, in place of Command.
template <void (*Command)()>
void RaisingProgressFailure() {
  RaisingProgressFailureOf(Command);
}

void NativeNewSession(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

void RegisterSessionClass();

}  // namespace vorn::data
