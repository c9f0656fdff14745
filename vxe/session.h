// Engine start-up and sessions: DbiInitFn/DbiExit, the current session,
// session properties and passwords, and the callback registry through which
// the engine calls the program back (progress, questions, log-on, traces).
// Called by the data layer's engine object and session objects.
#pragma once
#include <cstdint>
#include <string>
#include "vxe/types.h"

namespace vorn::vxe {

constexpr uint16_t kInterfaceVersion = 451;

// What DbiInitFn receives.
struct EnvironmentRecord {
  std::string configFile;  // the configuration file path; empty: built-in settings only
  uint16_t flags = 1;
  std::string clientText;  // at most 4 characters
};

// Starts the engine and opens the default session. kStartFailed for a wrong
// interface version or an unreadable configuration file.
Result DbiInitFn(uint16_t version, const EnvironmentRecord* environment);
// Closes every cursor, database and session and stops the engine.
Result DbiExit();
bool EngineStarted();
std::string VersionText();
// Answers kOk for every pair; kept because the start-up calls it.
Result FieldTypePair(uint16_t a, uint16_t b);

// Session property ids.
constexpr uint32_t kSessionFolder = 0x20002;        // text, at most 260; empty/unset = the engine's default
constexpr uint32_t kSessionDefaultType = 0x20004;   // "TAZRA"
constexpr uint32_t kSessionGroup = 0x20005;         // at most 8
constexpr uint32_t kSessionUser = 0x20006;          // at most 8
constexpr uint32_t kSessionPassword = 0x20007;      // at most 16; never read back
constexpr uint32_t kSessionUsersFile = 0x20008;     // text

Result CurrentSession(SessionHandle& session);
Result StartSession(SessionHandle& session);
Result SetCurrentSession(SessionHandle session);
// The default session is never closed (kNotSupported).
Result CloseSession(SessionHandle session);
Result GetSessionProp(SessionHandle session, uint32_t id, PropValue& value);
// A null value resets the property to its default.
Result SetSessionProp(SessionHandle session, uint32_t id, const PropValue* value);
Result SetLockRetryInterval(uint16_t interval);

struct SessionInfo {
  SessionHandle handle = 0;
  uint16_t lockRetryInterval = 0;
  uint16_t databaseCount = 0;
  uint16_t cursorCount = 0;
  std::string folder;
};
Result GetSessionInfo(SessionInfo& info);
// Passwords of protected tables for the current session. Kept in memory only.
Result AddPassword(const std::string& password);
// Forgets a password given with AddPassword (one that opened nothing).
Result RemovePassword(const std::string& password);
// A session's log-on (group, user name, password) kept aside and put back
// whole, so that a command may try other users' log-ons for a while; the
// password stays in this record, which wipes it when it goes.
struct SessionLogonCopy {
  std::string group, user, password;
  ~SessionLogonCopy();
};
Result SaveSessionLogon(SessionHandle session, SessionLogonCopy& copy);
Result RestoreSessionLogon(SessionHandle session, const SessionLogonCopy& copy);
Result SetSessionText(const std::string& text);  // at most 19 bytes
// The user name the system logged this process on with (plain characters,
// others as '?'); kNotSupported, with an empty name, when it cannot be read.
Result GetNetUserName(std::string& name);

// --- callbacks ---
// The program's callback: answers 0 (the engine's default), 1 go on / yes,
// 2 abort / no, 3 the answer is in the buffer, 4 yes.
using CallbackFn = uint16_t (*)(uint16_t type, uintptr_t clientData, void* info);
constexpr uint16_t kCallbackQuestion = 3;
constexpr uint16_t kCallbackProgress = 23;
constexpr uint16_t kCallbackLogOn = 24;
constexpr uint16_t kCallbackSqlTrace = 27;
// A statement's trace record (16-bit length at 4, text from 6) holds at
// most this much of its text; the program's buffer is 8198 bytes.
constexpr size_t kSqlTraceTextLimit = 8191;
// Registers `fn` for `type` on a cursor (or 0: the current session); a null
// fn removes the registration. `buffer` of `size` bytes is where the engine
// puts the information before the call.
Result RegisterCallback(CursorHandle cursor, uint16_t type, uintptr_t clientData, void* buffer, uint32_t size,
                        CallbackFn fn);
// The registration of `type` on a cursor (or 0: the session itself), so a
// caller can put it back later; all zero when there is none.
Result GetCallback(CursorHandle cursor, uint16_t type, uintptr_t& clientData, void*& buffer, uint32_t& size,
                   CallbackFn& fn);

// --- for engine units ---
// Calls the callback of `type` for the cursor or the current session: the
// information is copied into the registered buffer (cut to its size), the
// function called, and the buffer copied back. Answers 0 when none is registered.
uint16_t InvokeCallback(CursorHandle cursor, uint16_t type, void* info, uint32_t size);
// The client data of the registration InvokeCallback would call (0: none).
uintptr_t CallbackClientData(CursorHandle cursor, uint16_t type);
// Progress of a long operation: percentage >= 0, or -1 with a message.
// False when the program asked to abort.
bool ReportProgress(CursorHandle cursor, int16_t percentage, const std::string& message);
void DropCursorCallbacks(CursorHandle cursor);

}  // namespace vorn::vxe
