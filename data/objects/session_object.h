// The Session class: NEW Session() makes a data session of its own, with its
// own engine session and work-area set (which becomes the current set), the
// language's `handle`, `lockRetryCount` and `lockRetryInterval`, the methods
// `login`, `addPassword`, `access` and `user`, and the event `onProgress`,
// for which the engine's progress callback is registered only while a
// handler is assigned. Releasing the object closes every database of the
// session, ends its engine session and frees its slot; the default set then
// becomes current again. RegisterSessionClass runs at data-layer start-up.
#pragma once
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
CDbSession* SessionOfObject(ISupports* object);

// An onProgress handler that failed during an engine call: its error is
// raised (once) when the call is back.
void RaiseProgressFailure();

void NativeNewSession(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

void RegisterSessionClass();

}  // namespace vorn::data
