#include "data/engine/vxe_engine.h"
#include "data/workarea/memo_transforms.h"

#include <filesystem>

#include "data/engine/data_layer.h"
#include "data/engine/data_settings.h"
#include "data/engine/db_system.h"
#include "data/engine/engine_config.h"
#include "data/engine/error_mapping.h"
#include "data/engine/table_backups.h"
#include "data/engine/vxe_data_driver.h"
#include "data/engine/vxe_database.h"
#include "data/engine/vxe_query.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/engine_prompts.h"
#include "data/workarea/session_security.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/text_utils.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "engine/services/app.h"
#include "engine/services/program_kind.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "platform/locale.h"
#include "resources/strings.h"
#include "vxe/cursor.h"
#include "vxe/dbf_table.h"

namespace vorn::data {

namespace {

constexpr int32_t kEscapeKey = 27;
constexpr unsigned kTextChangesKeptAside = 20691;

// Changes a table's close could not write back are not dropped with its
// working copy: whichever close it was (a rowset's, a statement's, its
// database's, the engine's end), they are reported as lost from the
// table, with the file that keeps them.
void ReportUnsavedCopy(const vxe::UnsavedCopy& kept) {
  ReportDataLoss(FormatMessageText(ResourceString(kTextChangesKeptAside), {FromUtf8(kept.table), FromUtf8(kept.keptAs)}));
}

// The progress of a long engine operation while no Session's onProgress
// handler takes it, shown under SET TALK: a report by count (a negative
// percentage) shows its text ("1000 records"), a share done shows the
// progress label with the percentage until the operation ends at 100. With
// SET ESCAPE on a waiting Escape key stops the operation.
uint16_t ShowEngineProgress(const uint8_t* info) {
  if (info) {
    const auto percentage = static_cast<int16_t>(info[0] | (info[1] << 8));
    const bool talk = GetSetState().switches[kSwitchTalk];
    if (percentage < 0) {
      const char* text = reinterpret_cast<const char*>(info + 2);
      size_t n = 0;
      while (n < 127 && text[n]) ++n;
      if (talk) ShowProgressText(CurrentToWide(std::string_view(text, n)), 0);
    } else {
      // The frame's progress bar follows the share done whatever TALK says.
      const std::u16string label =
          FormatMessageText(ResourceString(20537), {FromUtf8(std::to_string(percentage))});
      StatusBarProgress(label, 100, percentage > 100 ? 100 : percentage, false);
      if (talk && percentage >= 100)
        GetOutputDevices().ClearProgressLine();
      else if (talk)
        ShowProgressText(label, 0);
    }
  }
  return GetSetState().switches[kSwitchEscape] && TakeWaitingKey(kEscapeKey) ? 2 : 1;
}

// The engine's input request: 3 with the user's choice written into the
// record, 2 when none was made (or nobody can be asked: a web page is
// being written).
uint16_t AnswerEngineInputRequest(uint8_t* record) {
  if (RunningAsWebApplication()) return 2;
  EngineInputRequest request = EngineInputRequest::Read(record);
  const bool chosen = EnginePrompts().ShowEngineErrorDialog(request);
  request.WriteAnswer(record);
  return chosen ? 3 : 2;
}

// The program's answer to the engine's questions, progress and log-on
// requests. An input request (type 3) asks the user which way to go on,
// unless a web page is being written: 3 with the choice in the record, 2
// when none was made. Progress (type 23) goes to the progress line; a
// log-on request (type 24) goes to the log-on dialog: 3 with the texts
// filled in, 2 refused. Others get the engine's default.
// An SQL statement the engine traces goes to the output devices (the
// debugger sees it with the rest of the output in the development
// environment only, which alone collects output for it). A record without
// text, or one before the locale exists, writes nothing.
uint16_t WriteSqlTrace(const uint8_t* record) {
  if (!record || !CurrentLocale) return 0;
  const size_t length = std::min<size_t>(record[4] | (record[5] << 8), vxe::kSqlTraceTextLimit);
  if (length == 0) return 0;
  std::u16string text(length, u'\0');
  size_t count = 0;
  CurrentLocale->NarrowToWide(text.data(), text.size(), reinterpret_cast<const char*>(record + 6),
                              static_cast<int32_t>(length), &count);
  text.resize(std::min(count, text.size()));
  OutputText(u"\n" + text, 3);
  return 0;
}

uint16_t QuelmCB(uint16_t type, uintptr_t, void* info) {
  if (type == vxe::kCallbackSqlTrace) return WriteSqlTrace(static_cast<const uint8_t*>(info));
  if (type == vxe::kCallbackProgress) return ShowEngineProgress(static_cast<const uint8_t*>(info));
  if (type == vxe::kCallbackLogOn) return ShowUserLogonDialog(static_cast<char*>(info)) ? 3 : 2;
  if (type == vxe::kCallbackQuestion && info) return AnswerEngineInputRequest(static_cast<uint8_t*>(info));
  return 0;
}

std::string FolderText(const vxe::PropValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

}  // namespace

EngineFlags& Engine() {
  static EngineFlags flags;
  return flags;
}

std::u16string TableTypeOfName(std::u16string_view name) {
  const size_t slash = name.find_last_of(u"/\\:");
  const size_t dot = name.find_last_of(u'.');
  if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return {};
  const std::u16string ext = UpperWide(name.substr(dot));
  if (ext == u".DBF") return u"TAZRA";
  if (ext == u".DB") return u"CANTRIX";
  return {};
}

std::u16string DefaultTableType() { return u"TAZRA"; }

CVXE::CVXE()
    : questionBuffer_(778), sharedBuffer_(1229), progressBuffer_(130), smallBuffer_(4), logOnBuffer_(96) {}

CVXE::~CVXE() { Stop(); }

ISupports* CVXE::QueryInterface(int id) {
  switch (id) {
    case kIidDatabaseEngine:
    case kIidDatabaseNames:
    case kIidDatabaseObject:
    case kIidVxeSession: return static_cast<CSupports*>(this);
    default: return nullptr;
  }
}

void CVXE::Start() {
  vxe::EnvironmentRecord env;
  const std::u16string config = DataSetting(u"Quelm", u"Configfile01").substr(0, 260);
  if (!config.empty()) env.configFile = WideToOem(config);
  env.flags = 1;
  env.clientText = WideToCurrent(ResourceString(31226).substr(0, 4));
  const Result result = vxe::DbiInitFn(vxe::kInterfaceVersion, &env);
  started_ = result == 0;
  Engine().engineStarted = started_;
  if (started_) vxe::SetUnsavedCopyHook(ReportUnsavedCopy);
  if (result) ReportStartFailure(result);
  if (result == 0 || result == 0x2108 || result == 0x2109 || result == 0x210A)
    ApplyLanguageDriverSetting(TazraLanguageDriver(), SettingsFileName());
  if (!started_) return;
  vxe::FieldDesc a, b;
  for (uint16_t x = 1; x <= 17; ++x)
    for (uint16_t y = 1; y <= 17; ++y) {
      a.type = x;
      b.type = y;
      vxe::FieldTypePair(a.type, b.type);
    }
  sharedBlock_.assign(508, 0);
}

void CVXE::ReportStartFailure(Result result) {
  std::u16string caption(ResourceString((result >> 8) == 0x31 ? 31372 : 31373));
  std::u16string message;
  if (result == vxe::kStartFailed) message = ResourceString(10252);
  else EngineGetErrorMessage(result, message);
  if (message.empty()) message = ResourceString(31371);
  IApplicationServices& app = App();
  const int action = app.Ready() ? app.ErrorAction() : 0;
  if (action == 2 || action == 3 || action == 5)
    WriteErrorLog(0, message, ErrorDateTimeText(), app.ExeName(), u"", u"", 0);
  if (action == 4 || action == 5) app.MessageBox(message, caption, kMbIconExclamation);
}

void CVXE::Stop() {
  if (!started_) return;
  started_ = false;
  Engine().engineStarted = false;
  vxe::DbiExit();
  vxe::SetUnsavedCopyHook(nullptr);
  sharedBlock_.clear();
  languageDrivers_.clear();
}

Result CVXE::CloseDatabase(DatabaseHandle& handle) { return vxe::CloseDatabase(handle); }

bool CVXE::GetVersionText(std::u16string& text) {
  if (!started_) return false;
  text = CurrentToWide(vxe::VersionText());
  return true;
}

Result CVXE::GetDatabaseNames(std::vector<std::u16string>& names) {
  names.clear();
  vxe::ListHandle list = 0;
  if (const Result r = vxe::OpenDatabaseList(list)) return r;
  vxe::DatabaseListEntry entry;
  while (vxe::ListRead(list, entry) == 0) names.push_back(UpperWide(CurrentToWide(entry.name)));
  vxe::ListClose(list);
  return 0;
}

ISupports* CVXE::CreateObject(std::u16string_view kind) {
  if (EqualsNoCase(kind, u"DataDriver")) return static_cast<CSupports*>(new CVXEDataDriver());
  if (EqualsNoCase(kind, u"Database")) return static_cast<CSupports*>(new CVXEDatabase());
  if (EqualsNoCase(kind, u"Rowset")) return static_cast<CSupports*>(new CVXERowSet());
  if (EqualsNoCase(kind, u"Query")) return static_cast<CSupports*>(new CVXEQuery());
  // A table driver of no work area.
  if (EqualsNoCase(kind, u"WorkArea")) return new CFenwaDriver(kNoWorkArea);
  return nullptr;
}

Result CVXE::OpenSession(CDbSession& session) {
  vxe::SessionHandle handle = 0;
  Result result = 0;
  if (!session.IsAdditional()) {
    result = vxe::CurrentSession(handle);
    vxe::PropValue folder;
    if (result == 0 && vxe::GetSessionProp(handle, vxe::kSessionFolder, folder) == 0) {
      const std::string text = FolderText(folder);
      std::error_code ec;
      if (!text.empty() && !std::filesystem::is_directory(text, ec))
        vxe::SetSessionProp(handle, vxe::kSessionFolder, nullptr);
    }
  } else {
    result = vxe::StartSession(handle);
  }
  session.handle = handle;
  if (result == 0) {
    CDatabase* database = new CDatabase();
    database->sessionDatabase = true;
    database->session = &session;
    try {
      database->Active(true, true);
    } catch (...) {
      database->Release();
      throw;
    }
    session.currentDatabase = database;
    if (!session.IsAdditional()) {
      EngineGetDirectory(database->handle, session.folder);
    } else if (CDbSession* first = DefaultSession()) {
      session.folder = first->folder;
      EngineSetDirectory(database->handle, &session.folder);
    }
    session.SetDefaultDatabase(database);
    RegisterSessionCallbacks();
    if (!DbSystemPath().empty()) {
      // The engine finds the users file of table security through its session.
      const vxe::PropValue usersFile = ResolveWindowsPathForCreate(DbSystemPath());
      vxe::SetSessionProp(handle, vxe::kSessionUsersFile, &usersFile);
    }
    vxe::SetLockRetryInterval(0);
    const vxe::PropValue type = WideToCurrent(DefaultTableType());
    vxe::SetSessionProp(handle, vxe::kSessionDefaultType, &type);
    if (session.IsAdditional()) {
      if (CDbSession* first = DefaultSession()) {
        vxe::PropValue folder;
        if (vxe::GetSessionProp(first->handle, vxe::kSessionFolder, folder) == 0 && !FolderText(folder).empty())
          vxe::SetSessionProp(handle, vxe::kSessionFolder, &folder);
      }
    }
  }
  EngineCheck(result, true);
  return result;
}

void CVXE::RegisterSessionCallbacks() {
  struct Registration {
    uint16_t type;
    uintptr_t clientData;
    std::vector<uint8_t>* buffer;
  };
  const Registration registrations[] = {
      {3, 0, &questionBuffer_}, {6, 0, &sharedBuffer_}, {8, 0, &sharedBuffer_},
      {23, 1, &progressBuffer_}, {20, 0, &smallBuffer_}, {24, 0, &logOnBuffer_},
  };
  for (const Registration& r : registrations) {
    const Result result = vxe::RegisterCallback(0, r.type, r.clientData, r.buffer->data(),
                                                static_cast<uint32_t>(r.buffer->size()), QuelmCB);
    EngineCheck(result, true);
  }
  // Memo and BLOB values that change kind in a copy are converted by the program.
  RegisterBlobTransform();
}

void CVXE::CloseSession(CDbSession& session) {
  if (!started_) return;
  if (CDatabase* database = session.currentDatabase) {
    session.currentDatabase = nullptr;
    database->Active(false, true);
  }
  if (session.IsAdditional() && session.handle) vxe::CloseSession(session.handle);
  session.handle = 0;
}

Result CVXE::SessionFolder(vxe::SessionHandle handle, std::u16string& folder, bool set) {
  if (set) {
    const vxe::PropValue value = WideToCurrent(folder);
    return vxe::SetSessionProp(handle, vxe::kSessionFolder, &value);
  }
  vxe::PropValue value;
  const Result r = vxe::GetSessionProp(handle, vxe::kSessionFolder, value);
  if (r == 0) folder = CurrentToWide(FolderText(value).substr(0, 261));
  return r;
}

uint16_t CVXE::LockRetryInterval(uint16_t value, bool set) {
  if (set) EngineCheck(vxe::SetLockRetryInterval(value), true);
  vxe::SessionInfo info;
  vxe::GetSessionInfo(info);
  return info.lockRetryInterval;
}

bool CVXE::AddPassword(vxe::SessionHandle handle, std::u16string_view password) {
  vxe::SessionHandle previous = 0;
  vxe::CurrentSession(previous);
  vxe::SetCurrentSession(handle);
  const bool accepted = EngineAddPasswordText(password) == 0;
  vxe::SetCurrentSession(previous);
  return accepted;
}

void CVXE::SqlTrace(vxe::SessionHandle handle, bool on) {
  if (!on) return;
  vxe::SessionHandle previous = 0;
  vxe::CurrentSession(previous);
  vxe::SetCurrentSession(handle);
  if (traceBuffer_.empty()) traceBuffer_.assign(kSqlTraceBufferSize, 0);
  EngineCheck(vxe::RegisterCallback(0, vxe::kCallbackSqlTrace, 0, traceBuffer_.data(),
                                    static_cast<uint32_t>(traceBuffer_.size()), QuelmCB),
              false);
  vxe::SetCurrentSession(previous);
}

bool CVXE::PassSessionText(vxe::SessionHandle handle, std::u16string_view text) {
  vxe::SessionHandle previous = 0;
  vxe::CurrentSession(previous);
  vxe::SetCurrentSession(handle);
  std::string narrow = WideToCurrent(text);
  if (narrow.size() > 19) narrow.resize(19);
  const bool accepted = vxe::SetSessionText(narrow) == 0;
  vxe::SetCurrentSession(previous);
  return accepted;
}

std::vector<std::u16string> CVXE::LanguageDriverDescriptions() {
  if (languageDrivers_.empty()) {
    vxe::ListHandle list = 0;
    if (vxe::OpenLanguageDriverList(list) == 0) {
      vxe::LanguageDriverListEntry entry;
      while (vxe::ListRead(list, entry) == 0) languageDrivers_.push_back(entry);
      vxe::ListClose(list);
    }
  }
  std::vector<std::u16string> out;
  for (const auto& d : languageDrivers_) out.push_back(CurrentToWide(d.description));
  return out;
}

void CVXE::LanguageDriverNameOf(std::u16string_view description, std::u16string& name) {
  const std::vector<std::u16string> descriptions = LanguageDriverDescriptions();
  for (size_t i = 0; i < descriptions.size(); ++i)
    if (EqualsNoCase(descriptions[i], description)) {
      name = CurrentToWide(languageDrivers_[i].name);
      return;
    }
}

namespace {

// The language-driver conversion offered for a DBF table of the UK driver
// just opened on a Japanese system: 0 keeps the table as it is, 1 refuses
// the open (the user cancelled, or the conversion failed), 2 converted it
// into the current driver (closed; it is opened again).
int OfferLanguageDriverConversion(CDatabase& database, CursorHandle& cursor) {
  vxe::CursorProps props;
  if (vxe::GetCursorProps(cursor, props) != 0) return 0;
  auto& on = GetSetState().switches;
  const std::string current = CurrentLocale ? CurrentLocale->Record().name : std::string();
  if (on[kSetLd19As13] || on[kSetLdNoChange] || !EqualsNoCase(props.languageDriver, "TZ437UK0") ||
      current.empty() || EqualsNoCase(current, "TZ437UK0") || !EqualsNoCase(props.tableType, "TAZRA"))
    return 0;
  const std::u16string table = CurrentToWide(props.tableName);
  if (!on[kSetLdAutoChange]) {
    // Yes converts, No converts and asks whether to convert such tables from
    // now on without asking, Cancel leaves the table closed.
    int answer = 1;
    EnginePrompts().ShowEngineWarningDialog(answer, table, CurrentToWide(current));
    if (answer == 2) return 1;
    if (answer == 3) {
      answer = 2;
      EnginePrompts().ShowEngineWarningDialog(answer, table, CurrentToWide(current));
      if (answer == 1) {
        on[kSetLdAutoChange] = 1;
        WriteSettingString(u"OnOffCommandSettings", u"LDAUTOCHANGE", u"ON");
      }
    }
  }
  vxe::CloseCursor(cursor);
  cursor = 0;
  vxe::RestructureDesc d;
  d.name = props.tableName;
  d.driverType = "TAZRA";
  d.languageDriver = current;
  vxe::RestructuredFiles made;
  vxe::Result r = vxe::RestructureTable(database.handle, d, made);
  if (r == 0) {
    std::string path;
    bool exists = false;
    r = vxe::ResolveTableName(database.handle, props.tableName, "TAZRA", path, exists);
    if (r == 0) r = SwapInRestructured(path, made);
  }
  return r == 0 ? 2 : 1;
}

}  // namespace

Result CVXE::OpenEngineTable(CDatabase& database, CursorHandle& cursor, std::u16string_view name,
                             std::u16string_view driverType, bool readOnly, bool exclusive, bool detectType,
                             bool quiet) {
  std::u16string type, alternative;
  if (detectType) {
    type = TableTypeOfName(name);
    if (type.empty()) type = DefaultTableType();
    if (type.empty()) type = std::u16string(driverType);
    alternative = EqualsNoCase(type, u"TAZRA") ? u"CANTRIX" : u"TAZRA";
  }
  EngineFlags& flags = Engine();
  flags.tableOpenInProgress[0] = flags.tableOpenInProgress[1] = quiet;
  Result result = EngineOpenTable(database.handle, name, type, readOnly, exclusive, cursor);
  if ((result == 10024 || result == 8961) && detectType && !alternative.empty()) {
    if (EngineOpenTable(database.handle, name, alternative, readOnly, exclusive, cursor) == 0) result = 0;
  }
  if ((result == 10763 || result == 10767) && !readOnly)
    result = EngineOpenTable(database.handle, name, type, true, exclusive, cursor);
  flags.tableOpenInProgress[0] = flags.tableOpenInProgress[1] = false;
  if (result == 0 && detectType && GetACP() == 932) {
    const int answer = OfferLanguageDriverConversion(database, cursor);
    if (answer == 2) {
      result = EngineOpenTable(database.handle, name, u"TAZRA", readOnly, exclusive, cursor);
    } else if (answer == 1) {
      if (cursor) vxe::CloseCursor(cursor);
      cursor = 0;
      result = 8715;
    }
  }
  return result;
}

}  // namespace vorn::data
