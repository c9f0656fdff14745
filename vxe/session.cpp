// Engine start-up, sessions and the callback registry.
#include "vxe/session.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/os/system_info.h"
#include "vxe/config.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/result_codes.h"
#include "vxe/sql.h"

namespace vorn::vxe {
namespace {

// State shared by the whole engine. Both handles are 0 while the engine is not started; once it
// is, defaultSession names the session that CloseSession refuses to close.
bool started = false;
SessionHandle current = 0;
SessionHandle defaultSession = 0;
std::string engineDefaultFolder;

void Wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

// Reads a text property. No value at all means "reset" and gives an empty text; a value of another
// type or one longer than maxLength bytes fails and leaves `out` alone.
Result CheckText(const PropValue* value, size_t maxLength, std::string& out) {
  if (!value) {
    out.clear();
    return kOk;
  }
  const std::string* text = std::get_if<std::string>(value);
  if (!text || text->size() > maxLength) return Fail(kInvalidParameter);
  out = *text;
  return kOk;
}

}  // namespace

Session::~Session() {
  Wipe(password);
  for (std::string& p : passwords) Wipe(p);
}

SessionTable& Sessions() {
  static SessionTable table;
  return table;
}
DatabaseTable& Databases() {
  static DatabaseTable table;
  return table;
}
SessionHandle CurrentSessionHandle() { return current; }
Session* CurrentSessionObject() { return Sessions().Find(current); }

std::string SessionFolderOf(const Session& session) {
  return session.folder.empty() ? engineDefaultFolder : session.folder;
}

// The nearest folder wins: the database's own directory, then its session's folder, then the
// engine's. A database without a directory in a session set to /data answers /data.
std::string DatabaseFolder(const Database& database) {
  if (!database.directory.empty()) return database.directory;
  const Session* session = Sessions().Find(database.session);
  return session ? SessionFolderOf(*session) : engineDefaultFolder;
}

// A repeated call answers kOk at once, without looking at the version or the configuration.
// `started` is set last, so after a failed start the other calls still answer kNotStarted and a
// new start can be tried.
Result DbiInitFn(uint16_t version, const EnvironmentRecord* environment) {
  if (started) return kOk;
  if (version != kInterfaceVersion) return Fail(kStartFailed);
  if (LoadConfiguration(environment ? environment->configFile : std::string()) != kOk) {
    return Fail(kStartFailed, kContextFile, environment->configFile);
  }
  char folder[4096];
  // The working directory is taken once, here; a later change of directory does not move the
  // engine's default folder.
  engineDefaultFolder = getcwd(folder, sizeof folder) ? folder : "/";
  auto session = std::make_unique<Session>();
  session->isDefault = true;
  defaultSession = Sessions().Add(std::move(session));
  if (defaultSession == 0) return Fail(kStartFailed);
  current = defaultSession;
  started = true;
  return kOk;
}

// Cursors, lists and statements go before the databases and sessions they may refer to. The
// handles return to 0, so that no current session is found until the next start.
Result DbiExit() {
  if (!started) return kOk;
  CloseCursorsOfSession(0);
  CloseAllLists();
  FreeAllStatements();
  Databases().Clear();
  Sessions().Clear();
  current = defaultSession = 0;
  started = false;
  return kOk;
}

bool EngineStarted() { return started; }

std::string VersionText() { return "1.0.0"; }

Result FieldTypePair(uint16_t, uint16_t) { return kOk; }

Result CurrentSession(SessionHandle& session) {
  if (!started) return Fail(kNotStarted);
  session = current;
  return kOk;
}

// The new session becomes the current one. On failure the handle given back is 0 and the current
// session stays as it was.
Result StartSession(SessionHandle& session) {
  session = 0;
  if (!started) return Fail(kNotStarted);
  session = Sessions().Add(std::make_unique<Session>());
  if (session == 0) return Fail(kOutOfMemory);
  current = session;
  return kOk;
}

Result SetCurrentSession(SessionHandle session) {
  if (!started) return Fail(kNotStarted);
  if (!Sessions().Find(session)) return Fail(kInvalidHandle);
  current = session;
  return kOk;
}

Result CloseSession(SessionHandle session) {
  if (!started) return Fail(kNotStarted);
  Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  // The default session must outlive the others, as it is what `current` falls back to below.
  if (s->isDefault) return Fail(kNotSupported);
  CloseCursorsOfSession(session);
  // The handles are gathered first and removed afterwards, so that the table does not change while
  // ForEach walks it.
  std::vector<DatabaseHandle> databases;
  Databases().ForEach([&](DatabaseHandle h, const Database& d) {
    if (d.session == session) databases.push_back(h);
  });
  for (DatabaseHandle h : databases) Databases().Remove(h);
  Sessions().Remove(session);
  if (current == session) current = defaultSession;
  return kOk;
}

Result GetSessionProp(SessionHandle session, uint32_t id, PropValue& value) {
  if (!started) return Fail(kNotStarted);
  const Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  switch (id) {
    // Answers the folder in effect, not the stored one: a session without a folder of its own
    // reads back the engine's default.
    case kSessionFolder: value = SessionFolderOf(*s); return kOk;
    case kSessionDefaultType: value = s->defaultTableType; return kOk;
    case kSessionGroup: value = s->group; return kOk;
    case kSessionUser: value = s->user; return kOk;
    case kSessionUsersFile: value = s->usersFile; return kOk;
    case kSessionPassword: return Fail(kNotSupported);  // a password is never read back
    default: return Fail(kInvalidParameter);
  }
}

// A null value resets the property to empty, or to "TAZRA" for the table type. The text is checked
// before anything is stored, so a refused value leaves the session unchanged.
Result SetSessionProp(SessionHandle session, uint32_t id, const PropValue* value) {
  if (!started) return Fail(kNotStarted);
  Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  std::string text;
  switch (id) {
    case kSessionFolder: {
      if (Result r = CheckText(value, 260, text)) return r;
      // An empty folder skips the test, as it stands for the engine's default. For others only
      // existence is asked, not access rights.
      if (!text.empty() && access(text.c_str(), F_OK) != 0) return Fail(kPathNotFound, kContextFile, text);
      s->folder = text;
      return kOk;
    }
    case kSessionDefaultType:
      if (Result r = CheckText(value, 31, text)) return r;
      s->defaultTableType = text.empty() ? "TAZRA" : text;
      return kOk;
    case kSessionGroup:
      if (Result r = CheckText(value, 8, text)) return r;
      s->group = text;
      return kOk;
    case kSessionUser:
      if (Result r = CheckText(value, 8, text)) return r;
      s->user = text;
      return kOk;
    case kSessionPassword:
      if (Result r = CheckText(value, 16, text)) return r;
      Wipe(s->password);
      s->password = text;
      Wipe(text);
      return kOk;
    case kSessionUsersFile:
      if (Result r = CheckText(value, 260, text)) return r;
      s->usersFile = text;
      return kOk;
    default:
      return Fail(kInvalidParameter);
  }
}

Result SetLockRetryInterval(uint16_t interval) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  s->lockRetryInterval = interval;
  return kOk;
}

// The counts are taken afresh at each call, by walking the databases and asking for the cursors of
// the current session.
Result GetSessionInfo(SessionInfo& info) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  info = SessionInfo{};
  info.handle = current;
  info.lockRetryInterval = s->lockRetryInterval;
  Databases().ForEach([&](DatabaseHandle, const Database& d) {
    if (d.session == current) ++info.databaseCount;
  });
  info.cursorCount = static_cast<uint16_t>(CursorCountOfSession(current));
  info.folder = SessionFolderOf(*s);
  return kOk;
}

// Takes 1 to 31 bytes. Duplicates are kept, so a password added twice must be removed twice.
Result AddPassword(const std::string& password) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  if (password.empty() || password.size() > 31) return Fail(kInvalidParameter);
  s->passwords.push_back(password);
  return kOk;
}

Result RemovePassword(const std::string& password) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  for (auto it = s->passwords.begin(); it != s->passwords.end(); ++it) {
    if (*it != password) continue;
    Wipe(*it);
    s->passwords.erase(it);
    return kOk;
  }
  return Fail(kNoSuchObject);
}

SessionLogonCopy::~SessionLogonCopy() { Wipe(password); }

// Copies group, user and password, so that a caller can change them for a while and put them back
// with RestoreSessionLogon. The users file and the folder are not part of the copy.
Result SaveSessionLogon(SessionHandle session, SessionLogonCopy& copy) {
  if (!started) return Fail(kNotStarted);
  const Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  copy.group = s->group;
  copy.user = s->user;
  Wipe(copy.password);
  copy.password = s->password;
  return kOk;
}

// The copy is only read, so it can be restored more than once.
Result RestoreSessionLogon(SessionHandle session, const SessionLogonCopy& copy) {
  if (!started) return Fail(kNotStarted);
  Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  s->group = copy.group;
  s->user = copy.user;
  Wipe(s->password);
  s->password = copy.password;
  return kOk;
}

Result SetSessionText(const std::string& text) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  if (text.size() > 19) return Fail(kInvalidParameter);
  s->sessionText = text;
  return kOk;
}

// Keeps at most one registration per cursor and type in the current session: the old one goes
// before the new one is added, and a null `fn` only removes. Cursor 0 registers for cursors that
// have none of their own. The buffer is kept as a pointer, so it must stay valid until the
// registration is gone.
Result RegisterCallback(CursorHandle cursor, uint16_t type, uintptr_t clientData, void* buffer, uint32_t size,
                        CallbackFn fn) {
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  auto& list = s->callbacks;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const CallbackRegistration& r) { return r.cursor == cursor && r.type == type; }),
             list.end());
  if (fn) list.push_back(CallbackRegistration{cursor, type, clientData, buffer, size, fn});
  return kOk;
}

Result GetCallback(CursorHandle cursor, uint16_t type, uintptr_t& clientData, void*& buffer, uint32_t& size,
                   CallbackFn& fn) {
  // Cleared first, so that a missing registration is seen as a null `fn` with the result kOk. The
  // match is exact: a registration for cursor 0 is not answered for another cursor.
  clientData = 0;
  buffer = nullptr;
  size = 0;
  fn = nullptr;
  Session* s = CurrentSessionObject();
  if (!started || !s) return Fail(kNotStarted);
  for (const CallbackRegistration& r : s->callbacks)
    if (r.cursor == cursor && r.type == type) {
      clientData = r.clientData;
      buffer = r.buffer;
      size = r.size;
      fn = r.fn;
    }
  return kOk;
}

namespace {

// A cursor's callbacks are those of the session it belongs to, whichever
// session is current while it works.
const CallbackRegistration* FindRegistration(CursorHandle cursor, uint16_t type) {
  const Cursor* c = cursor ? FindCursor(cursor) : nullptr;
  Session* s = c ? Sessions().Find(c->session) : CurrentSessionObject();
  if (!s) return nullptr;
  // The general registration is only remembered, since the cursor's own may stand later in the
  // list and takes precedence. The pointer returned leads into that list and holds only until the
  // list changes.
  const CallbackRegistration* found = nullptr;
  for (const CallbackRegistration& r : s->callbacks) {
    if (r.type != type) continue;
    if (r.cursor == cursor) return &r;
    if (r.cursor == 0 && !found) found = &r;
  }
  return found;
}

}  // namespace

uintptr_t CallbackClientData(CursorHandle cursor, uint16_t type) {
  const CallbackRegistration* found = FindRegistration(cursor, type);
  return found ? found->clientData : 0;
}

// Answers 0 when nothing is registered. With a registered buffer the program works on that buffer,
// and its changes are copied back to `info` after the call.
uint16_t InvokeCallback(CursorHandle cursor, uint16_t type, void* info, uint32_t size) {
  const CallbackRegistration* found = FindRegistration(cursor, type);
  if (!found) return 0;
  // Copy before the call: the program may register or remove callbacks inside it.
  const CallbackRegistration reg = *found;
  // The smaller size limits both copies: with 130 bytes of information and a buffer of 64, the
  // first 64 go out and come back, and the rest of `info` stays as it was.
  const uint32_t n = std::min(size, reg.size);
  if (reg.buffer && info && n) std::memcpy(reg.buffer, info, n);
  const uint16_t answer = reg.fn(type, reg.clientData, reg.buffer ? reg.buffer : info);
  if (reg.buffer && info && n) std::memcpy(info, reg.buffer, n);
  return answer;
}

// False asks the caller to stop, which happens only when the callback answers 2; without a
// callback the work goes on.
bool ReportProgress(CursorHandle cursor, int16_t percentage, const std::string& message) {
  // Information: i16 percentage at 0, then a zero-terminated message of at most 127 bytes.
  uint8_t info[130] = {};
  // Low byte first: 50 is sent as 32 00 and -1 as FF FF. Only a negative percentage carries the
  // message; otherwise the text stays empty. The 130 bytes leave a zero after the longest message,
  // 2 + 127 + 1.
  info[0] = static_cast<uint8_t>(percentage & 0xFF);
  info[1] = static_cast<uint8_t>((percentage >> 8) & 0xFF);
  if (percentage < 0) std::memcpy(info + 2, message.data(), std::min<size_t>(message.size(), 127));
  return InvokeCallback(cursor, kCallbackProgress, info, sizeof info) != 2;
}

// Goes through all sessions, not just the current one, so that no registration is left for a later
// cursor that gets the same handle.
void DropCursorCallbacks(CursorHandle cursor) {
  Sessions().ForEach([&](SessionHandle, Session& s) {
    auto& list = s.callbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const CallbackRegistration& r) { return r.cursor == cursor; }),
               list.end());
  });
}

Result GetNetUserName(std::string& name) {
  name.clear();
  char16_t wide[128];
  DWORD size = 128;
  if (!GetUserNameW(wide, &size)) return Fail(kNotSupported);
  // Stops at the terminating zero, which the returned size counts as well. A UTF-16 unit outside
  // ASCII becomes '?', so a character made of two units gives two of them.
  for (DWORD i = 0; i < size && wide[i]; ++i) name += wide[i] < 0x80 ? static_cast<char>(wide[i]) : '?';
  return kOk;
}

}  // namespace vorn::vxe
