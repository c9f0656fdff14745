#include "engine/objects/application_object.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/builtins/recent_lists.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/frame_window_object.h"
#include "engine/objects/method_args.h"
#include "engine/services/app.h"
#include "engine/services/frame_window.h"
#include "engine/services/status_bar.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/locale.h"

namespace vorn {

namespace {

constexpr unsigned kErrorBadValue = 192;
constexpr uint32_t kMaxErrorLogSizeKb = 2048;
constexpr size_t kNameBuffer = 259;  // the 260-character work buffer less its terminator
constexpr char16_t kDefaultErrorPage[] = u"error.htm";
constexpr char16_t kDefaultErrorLog[] = u"VornErr.log";

ApplicationObjectProvider sessionProvider = nullptr;

// The typing mode is the program's, whichever application object reads it.
int32_t insertMode = 1;

// What the application object keeps of its own; the error settings are the
// registered application's.
class CTheApp final : public CSupports {
 public:
  ISupports* QueryInterface(int id) override {
    return id == kIidAppProps ? static_cast<CSupports*>(this) : nullptr;
  }
  int32_t allowDEOExeOverride = 1;
  int32_t allowYieldOnMsg = 0;
  int32_t terminateTimerInterval = 5000;
  int32_t detailNavigationOverride = 0;
  std::u16string ddeServiceName = u"TAZRA";
  std::u16string errorHtmFile = kDefaultErrorPage;
};

CTheApp& AppOf(ISupports* iface) { return *static_cast<CTheApp*>(static_cast<CSupports*>(iface)); }

// A property that only the application frame has.
[[noreturn]] void NeedsFrame(std::u16string_view name) { RaiseNotAvailable(name); }

std::u16string Cut(std::u16string text) {
  if (text.size() > kNameBuffer) text.resize(kNameBuffer);
  return text;
}

template <int32_t CTheApp::*Field>
intptr_t StoredSwitch(ISupports* iface, AccessorValue* value, int set) {
  if (set) AppOf(iface).*Field = value->integer != 0;
  value->integer = AppOf(iface).*Field;
  return 0;
}

intptr_t InsertMode(ISupports*, AccessorValue* value, int set) {
  if (set) insertMode = value->integer != 0;
  value->integer = insertMode;
  return 0;
}

intptr_t TerminateTimerInterval(ISupports* iface, AccessorValue* value, int set) {
  if (set) AppOf(iface).terminateTimerInterval = value->integer;
  value->integer = AppOf(iface).terminateTimerInterval;
  return 0;
}

intptr_t DdeServiceName(ISupports* iface, AccessorValue* value, int set) {
  if (set) AppOf(iface).ddeServiceName = Cut(value->text);
  value->text = AppOf(iface).ddeServiceName;
  return 0;
}

// The main frame's language object, lent, while a frame is registered.
intptr_t FrameWin(ISupports*, AccessorValue* value, int) {
  if (!RegisteredFrameWindow()) NeedsFrame(u"frameWin");
  value->object = FrameWindowObject();
  return 0;
}
intptr_t SpeedBar(ISupports*, AccessorValue* value, int set) {
  IStatusBarServices* bars = RegisteredStatusBar();
  if (!bars) NeedsFrame(u"speedBar");
  value->integer = set ? bars->SetSpeedBar(value->integer != 0) : bars->SpeedBar();
  return 0;
}
// Whether the frame's status bar shows; a new value that differs flips it
// through the frame's toggle command, and the answer is what then shows.
intptr_t StatusBar(ISupports*, AccessorValue* value, int set) {
  IStatusBarServices* bar = RegisteredStatusBar();
  if (!bar) NeedsFrame(u"statusBar");
  bool visible = bar->StatusBarVisible();
  if (set && (value->integer != 0) != visible) visible = bar->ToggleStatusBar();
  value->integer = visible;
  return 0;
}
intptr_t Printer(ISupports*, AccessorValue*, int) { NeedsFrame(u"printer"); }
intptr_t Databases(ISupports*, AccessorValue*, int) { NeedsFrame(u"databases"); }

// The resource library's language, as the application loaded it.
intptr_t Language(ISupports*, AccessorValue* value, int) {
  value->text = App().LanguageCode();
  return 0;
}

intptr_t AllowYieldOnMsg(ISupports* iface, AccessorValue* value, int set) {
  if (set) {
    AppOf(iface).allowYieldOnMsg = value->integer != 0;
    App().SetAllowYieldOnMsg(value->integer != 0);
  }
  value->integer = AppOf(iface).allowYieldOnMsg;
  return 0;
}

intptr_t Session(ISupports*, AccessorValue* value, int) {
  value->object = sessionProvider ? sessionProvider() : nullptr;
  return 0;
}

intptr_t SourceAliases(ISupports*, AccessorValue* value, int) {
  ISupports* aliases = SourceAliasesObject();
  value->object = aliases;
  // Lent: the settings store keeps the array for the program's life.
  if (aliases) aliases->Release();
  return 0;
}

intptr_t Web(ISupports*, AccessorValue* value, int) {
  value->integer = 0;
  return 0;
}

intptr_t LDriver(ISupports*, AccessorValue* value, int) {
  value->text = CurrentLocale ? CurrentLocale->Name() + u" (" + CurrentLocale->Description() + u")" : u"";
  return 0;
}

intptr_t CharSet(ISupports*, AccessorValue* value, int) {
  value->text = CurrentLocale ? Utf8ToUtf16(CurrentLocale->CharSetName()) : u"";
  return 0;
}

intptr_t ExeName(ISupports*, AccessorValue* value, int) {
  std::error_code none;
  value->text = HostToWindowsPath(std::filesystem::read_symlink("/proc/self/exe", none).string());
  return 0;
}

intptr_t ErrorAction(ISupports*, AccessorValue* value, int set) {
  if (set) {
    if (value->integer < 0 || value->integer > 5) RaiseError(kErrorBadValue);
    App().SetErrorAction(value->integer);
  }
  value->integer = App().ErrorAction();
  return 0;
}

intptr_t ErrorLogFile(ISupports*, AccessorValue* value, int set) {
  if (set) App().SetErrorLogFile(value->text.empty() ? std::u16string(kDefaultErrorLog) : Cut(value->text));
  value->text = App().ErrorLogFile();
  return 0;
}

intptr_t ErrorLogMaxSize(ISupports*, AccessorValue* value, int set) {
  if (set) {
    if (value->integer < 0 || value->integer > static_cast<int32_t>(kMaxErrorLogSizeKb)) RaiseError(kErrorBadValue);
    App().SetErrorLogMaxSizeKb(static_cast<uint32_t>(value->integer));
  }
  value->integer = static_cast<int32_t>(App().ErrorLogMaxSizeKb());
  return 0;
}

// Kept in the source-alias form where an alias covers the file.
intptr_t ErrorHtmFile(ISupports* iface, AccessorValue* value, int set) {
  if (set) {
    std::u16string name = value->text.empty() ? std::u16string(kDefaultErrorPage) : Cut(value->text);
    std::u16string aliased;
    if (ToSourceAliasPath(name, aliased)) name = aliased;
    AppOf(iface).errorHtmFile = name;
  }
  value->text = AppOf(iface).errorHtmFile;
  return 0;
}

intptr_t DetailNavigationOverride(ISupports* iface, AccessorValue* value, int set) {
  if (set) {
    if (value->integer < 0 || value->integer > 2) RaiseError(kErrorBadValue);
    AppOf(iface).detailNavigationOverride = value->integer;
  }
  value->integer = AppOf(iface).detailNavigationOverride;
  return 0;
}

// addToMRU(file name, kind): the file offered to the recent lists with its
// kind (0 to 12, any other 0), both lists saved; false without a name.
void MethodAddToMru(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  const std::u16string name = args[0]->Is(kFlagCharacter) ? std::u16string(args[0]->View()) : std::u16string();
  int32_t kind = args[1]->Is(kFlagNumeric) ? args[1]->ToLong() : 0;
  if (kind < 0 || kind > 12) kind = 0;
  if (name.empty()) return result.SetLogical(0);
  CMRUList& lists = RecentListManager();
  const int suspended = lists.SetSuspended(0);
  lists.AddFile(name, kind, 0);
  lists.SetSuspended(suspended);
  SaveRecentLists();
  result.SetLogical(1);
}

// clang-format off
enum : uint32_t {
  kInsertRecord = kApplicationRecords, kFrameWinRecord, kLanguageRecord, kDdeServiceNameRecord, kSpeedBarRecord,
  kStatusBarRecord, kPrinterRecord, kSessionRecord, kDatabasesRecord, kAllowDeoExeOverrideRecord,
  kAllowYieldOnMsgRecord, kSourceAliasesRecord, kWebRecord, kTerminateTimerIntervalRecord, kLDriverRecord,
  kCharSetRecord, kExeNameRecord, kErrorActionRecord, kErrorLogFileRecord, kErrorLogMaxSizeRecord,
  kErrorHtmFileRecord, kDetailNavigationOverrideRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
const MemberRecord kApplicationRows[] = {
    //       number                          name                         cat type                flags interface      op
    Property(kInsertRecord,                  u"insert",                   0,  kMemberLogical,     0,    kIidAppProps,  0),
    Property(kFrameWinRecord,                u"frameWin",                 0,  kMemberObject,      kRo,  kIidAppProps,  2),
    Property(kLanguageRecord,                u"language",                 0,  kMemberString,      kRo,  kIidAppProps, 14),
    Property(kDdeServiceNameRecord,          u"ddeServiceName",           0,  kMemberString,      0,    kIidAppProps,  8),
    Property(kSpeedBarRecord,                u"speedBar",                 0,  kMemberLogical,     0,    kIidAppProps,  9),
    Property(kStatusBarRecord,               u"statusBar",                0,  kMemberLogical,     0,    kIidAppProps, 10),
    Property(kPrinterRecord,                 u"printer",                  0,  kMemberObject,      kRo,  kIidAppProps,  3),
    Property(kSessionRecord,                 u"session",                  0,  kMemberObject,      kRo,  kIidAppProps, 11),
    Property(kDatabasesRecord,               u"databases",                0,  kMemberObject,      kRo,  kIidAppProps, 12),
    Property(kAllowDeoExeOverrideRecord,     u"allowDEOExeOverride",      0,  kMemberLogical,     0,    kIidAppProps, 15),
    Property(kAllowYieldOnMsgRecord,         u"allowYieldOnMsg",          0,  kMemberLogical,     0,    kIidAppProps, 16),
    Property(kSourceAliasesRecord,           u"sourceAliases",            0,  kMemberObject,      kRo,  kIidAppProps, 17),
    Property(kWebRecord,                     u"web",                      0,  kMemberLogical,     kRo,  kIidAppProps, 18),
    Property(kTerminateTimerIntervalRecord,  u"terminateTimerInterval",   0,  kMemberInteger,     0,    kIidAppProps, 19),
    Property(kLDriverRecord,                 u"lDriver",                  0,  kMemberString,      kRo,  kIidAppProps, 20),
    Property(kCharSetRecord,                 u"charSet",                  0,  kMemberString,      kRo,  kIidAppProps, 21),
    Property(kExeNameRecord,                 u"exeName",                  0,  kMemberString,      kRo,  kIidAppProps, 22),
    Property(kErrorActionRecord,             u"errorAction",              0,  kMemberInteger,     0,    kIidAppProps, 23),
    Property(kErrorLogFileRecord,            u"errorLogFile",             0,  kMemberString,      0,    kIidAppProps, 24),
    Property(kErrorLogMaxSizeRecord,         u"errorLogMaxSize",          0,  kMemberInteger,     0,    kIidAppProps, 25),
    Property(kErrorHtmFileRecord,            u"errorHtmFile",             0,  kMemberString,      0,    kIidAppProps, 26),
    Property(kDetailNavigationOverrideRecord, u"detailNavigationOverride", 0, kMemberInteger,     0,    kIidAppProps, 29),
};
const uint16_t kApplicationMembers[] = {
    kRecordClassName, kRecordBaseClassName, kInsertRecord, kFrameWinRecord, kLanguageRecord, kDdeServiceNameRecord,
    kSpeedBarRecord, kStatusBarRecord, kPrinterRecord, kSessionRecord, kDatabasesRecord, kAllowDeoExeOverrideRecord,
    kAllowYieldOnMsgRecord, kSourceAliasesRecord, kWebRecord, kTerminateTimerIntervalRecord, kLDriverRecord,
    kCharSetRecord, kExeNameRecord, kErrorActionRecord, kErrorLogFileRecord, kErrorLogMaxSizeRecord,
    kErrorHtmFileRecord, kDetailNavigationOverrideRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kApplicationMethods[] = {
    //  name          interface     entry           signature      kind text
    {-1, u"addToMRU", kIidAppProps, MethodAddToMru, &kAnyArguments, 0,  0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// The accessors by their operation number.
const std::pair<unsigned, InterfaceOperation> kOperations[] = {
    {0, InsertMode},                      {2, FrameWin},          {3, Printer},
    {8, DdeServiceName},                  {9, SpeedBar},          {10, StatusBar},
    {11, Session},                        {12, Databases},        {14, Language},
    {15, StoredSwitch<&CTheApp::allowDEOExeOverride>},            {16, AllowYieldOnMsg},
    {17, SourceAliases},                  {18, Web},              {19, TerminateTimerInterval},
    {20, LDriver},                        {21, CharSet},          {22, ExeName},
    {23, ErrorAction},                    {24, ErrorLogFile},     {25, ErrorLogMaxSize},
    {26, ErrorHtmFile},                   {29, DetailNavigationOverride},
};
// clang-format on

}  // namespace

bool ApplicationInsertMode() { return insertMode != 0; }

ISupports* NewApplicationComponent() { return new CTheApp(); }

void RegisterApplicationClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterFrameWindowClass();
  AddMemberRecords(kApplicationRows, std::size(kApplicationRows));
  for (const auto& [operation, entry] : kOperations) RegisterInterfaceOperation(kIidAppProps, operation, entry);
  SetClassMembers(kClassApplication, kApplicationMembers, kApplicationMethods);
}

void InstallApplicationObject() {
  RegisterApplicationClass();
  ISupports* app = GetApplicationObject();
  SetAppObject(app);
  app->Release();
}

void RegisterApplicationSessionProvider(ApplicationObjectProvider provider) { sessionProvider = provider; }

}  // namespace vorn
