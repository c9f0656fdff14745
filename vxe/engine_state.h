// Engine-internal state shared by the engine's units: the session and
// database objects behind their handles. Not for callers outside vxe/.
#pragma once
#include <string>
#include <vector>
#include "vxe/handle_table.h"
#include "vxe/session.h"

namespace vorn::vxe {

struct CallbackRegistration {
  CursorHandle cursor = 0;
  uint16_t type = 0;
  uintptr_t clientData = 0;
  void* buffer = nullptr;
  uint32_t size = 0;
  CallbackFn fn = nullptr;
};

struct Session {
  bool isDefault = false;
  std::string folder;  // empty: the engine's default folder
  std::string defaultTableType = "TAZRA";
  std::string group, user, password, usersFile, sessionText;
  uint16_t lockRetryInterval = 0;
  std::vector<std::string> passwords;
  std::vector<CallbackRegistration> callbacks;
  DatabaseHandle defaultDatabase = 0;
  ~Session();  // wipes the passwords
};

struct Database {
  SessionHandle session = 0;
  std::string name;              // alias, or empty for the session's default
  std::string type = "STANDARD";
  std::string directory;         // empty: the session folder
  std::string defaultDriver = "TAZRA";
};

using SessionTable = HandleTable<Session, HandleKind::kSession>;
using DatabaseTable = HandleTable<Database, HandleKind::kDatabase>;
SessionTable& Sessions();
DatabaseTable& Databases();
SessionHandle CurrentSessionHandle();
Session* CurrentSessionObject();
// The folder a session's relative names resolve against.
std::string SessionFolderOf(const Session& session);
// The folder of a database (its own, else its session's).
std::string DatabaseFolder(const Database& database);
// Closes every cursor (of one session, or all for 0); kept by the cursor unit.
void CloseCursorsOfSession(SessionHandle session);
size_t CursorCountOfSession(SessionHandle session);
// Closes the lists of the list unit.
void CloseAllLists();

}  // namespace vorn::vxe
