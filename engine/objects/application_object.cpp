/*
 * Implements the component behind the application object and the tables that make its accessors
 * reachable as properties. A property's row names an operation number, kOperations binds that
 * number to a thunk, and the thunk calls the accessor, which stores a value if asked and then
 * answers in the same AccessorValue. Settings live in three places: in the component, in the
 * application services behind App(), and in file-level variables that engine code can read without
 * a component. InstallApplicationObject registers the class before it fetches the object.
 */
#include "engine/objects/application_object.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>

#include "engine/builtins/recent_lists.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/frame_window_object.h"
#include "engine/objects/method_args.h"
#include "engine/objects/printer_object.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/frame_window.h"
#include "engine/services/program_kind.h"
#include "engine/services/status_bar.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"
#include "platform/locale.h"

namespace vorn {

namespace {

constexpr unsigned kErrorBadValue = 192;
constexpr uint32_t kMaxErrorLogSizeKb = 2048;
constexpr size_t kNameBuffer = 259;  // the 260-character work buffer less its terminator
constexpr char16_t kDefaultErrorPage[] = u"error.htm";
constexpr char16_t kDefaultErrorLog[] = u"VornErr.log";

ApplicationObjectProvider sessionProvider = nullptr;
ApplicationObjectProvider databasesProvider = nullptr;

// The typing mode is the program's, whichever application object reads it.
int32_t insertMode = 1;

// A property that only the application frame has.
[[noreturn]] void NeedsFrame(std::u16string_view name) { RaiseNotAvailable(name); }

// Silently shortens a name to the 259 characters that the name properties keep; a text of 300
// loses its last 41.
std::u16string Cut(std::u16string text) {
  if (text.size() > kNameBuffer) text.resize(kNameBuffer);
  return text;
}

// The interface's operation n moves the object pointer to the component and
// calls its accessor.
template <void (CAppProps::*Accessor)(AccessorValue&, bool)>
intptr_t Thunk(ISupports* iface, AccessorValue* value, int set) {
  (static_cast<CAppProps*>(iface)->*Accessor)(*value, set != 0);
  // The answer travels in value, not in this result. Calling through the member pointer is still a
  // virtual call, so a derived component's override is reached by the same table entry; iface must
  // be a CAppProps, as the cast does not check it.
  return 0;
}

// Fills the operation numbers 5 to 7, which have no accessor, and answers 0 for reading and
// writing alike.
intptr_t Reserved(ISupports*, AccessorValue* value, int) {
  value->integer = 0;
  return 0;
}

constexpr unsigned kChooseFileTitle = 32181;

}  // namespace

int BrowseFileIntoMember(ISupports* object, std::u16string_view member, std::initializer_list<int> kinds,
                         bool throughAliases) {
  CVar cell = LogicalFalseCell();
  // Releases the cell on every way out, whether it holds the member's old value or the chosen name
  // by then.
  ReleaseCellOnExit release{cell};
  std::u16string current;
  // The dialog starts without a name when there is no object, the member can't be read or its
  // value is not text.
  if (object && GetMemberByName(object, member, cell) && cell.Is(kFlagCharacter)) current = std::u16string(cell.View());
  // A name that no alias resolves is kept as it stands.
  if (std::u16string resolved; throughAliases && ResolveSourceAlias(current, resolved)) current = resolved;
  FileDialogRequest request;
  request.title = std::u16string(ResourceString(kChooseFileTitle));
  request.pattern = current;
  for (FileKind kind : kinds) {
    // The bar goes in front of the second and later kinds only, so two kinds give
    // entry|pattern|entry|pattern with none at either end.
    if (!request.fileTypes.empty()) request.fileTypes += u'|';
    request.fileTypes += FileKindFilterEntry(kind) + u'|' + FileKindPattern(kind);
  }
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return 1;
  cell.SetString(answer.names.front());
  // The member is marked as set only after the store succeeded; only the first of the names
  // answered is used.
  if (object && SetMemberByName(object, member, cell)) MarkMemberSet(object, member);
  return 1;
}

namespace {
constexpr FileKind kLogFileKind = 84, kHtmlFileKind = 27, kHtmlLongFileKind = 26;
intptr_t BrowseErrorLogFile(ISupports*, AccessorValue* value, int) {
  // For a builder, value->object brings in the object being edited, whereas an accessor uses that
  // field for its answer. Without a value the dialog still opens, but the choice is stored
  // nowhere.
  return BrowseFileIntoMember(value ? value->object : nullptr, u"errorLogFile", {kLogFileKind}, false);
}
intptr_t BrowseErrorHtmFile(ISupports*, AccessorValue* value, int) {
  // Aliases are resolved here, unlike for the log file, because the ErrorHtmFile setter keeps the
  // page name in its alias form and the dialog needs the real one.
  return BrowseFileIntoMember(value ? value->object : nullptr, u"errorHtmFile", {kHtmlFileKind, kHtmlLongFileKind},
                              true);
}

// addToMRU(file name, kind).
void MethodAddToMru(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  // Exactly two arguments are accepted. Wrong types raise nothing here: a name that is not text
  // becomes empty, which makes the result false, and a kind that is not numeric becomes 0.
  CheckArgCount(argc, 2, 2);
  const std::u16string name = args[0]->Is(kFlagCharacter) ? std::u16string(args[0]->View()) : std::u16string();
  const int32_t kind = args[1]->Is(kFlagNumeric) ? args[1]->ToLong() : 0;
  result.SetLogical(static_cast<CAppProps*>(iface)->AddToRecentFiles(kind, name));
}

// clang-format off
enum : uint32_t {
  // The numbers run on from kApplicationRecords, so kFrameWinRecord is kInsertRecord + 1. A name
  // put in the middle shifts all that follow; the tables below use the names and shift along.
  kInsertRecord = kApplicationRecords, kFrameWinRecord, kLanguageRecord, kDdeServiceNameRecord, kSpeedBarRecord,
  kStatusBarRecord, kPrinterRecord, kSessionRecord, kDatabasesRecord, kAllowDeoExeOverrideRecord,
  kAllowYieldOnMsgRecord, kSourceAliasesRecord, kWebRecord, kTerminateTimerIntervalRecord, kLDriverRecord,
  kCharSetRecord, kExeNameRecord, kErrorActionRecord, kErrorLogFileRecord, kErrorLogMaxSizeRecord,
  kErrorHtmFileRecord, kDetailNavigationOverrideRecord,
};
constexpr uint32_t kRo = kRecordReadOnly;
// The last column must agree with kOperations: errorAction has 23, and entry 23 there is
// CAppProps::ErrorAction. The two file properties also carry the number of their builder, 27 and
// 28. The accessors of the read-only rows ignore the set flag, so the kRo mark has to stay with
// them.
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
    Property(kErrorLogFileRecord,            u"errorLogFile",             0,  kMemberString,      kRecordHasBuilder, kIidAppProps, 24, {0, 0, nullptr}, 0, 27),
    Property(kErrorLogMaxSizeRecord,         u"errorLogMaxSize",          0,  kMemberInteger,     0,    kIidAppProps, 25),
    Property(kErrorHtmFileRecord,            u"errorHtmFile",             0,  kMemberString,      kRecordHasBuilder, kIidAppProps, 26, {0, 0, nullptr}, 0, 28),
    Property(kDetailNavigationOverrideRecord, u"detailNavigationOverride", 0, kMemberInteger,     0,    kIidAppProps, 29),
};
// A new property needs its row above, its number in this list and an entry in kOperations. The
// list must end with kEndOfMembers, since SetClassMembers is given no length.
const uint16_t kApplicationMembers[] = {
    kRecordClassName, kRecordBaseClassName, kInsertRecord, kFrameWinRecord, kLanguageRecord, kDdeServiceNameRecord,
    kSpeedBarRecord, kStatusBarRecord, kPrinterRecord, kSessionRecord, kDatabasesRecord, kAllowDeoExeOverrideRecord,
    kAllowYieldOnMsgRecord, kSourceAliasesRecord, kWebRecord, kTerminateTimerIntervalRecord, kLDriverRecord,
    kCharSetRecord, kExeNameRecord, kErrorActionRecord, kErrorLogFileRecord, kErrorLogMaxSizeRecord,
    kErrorHtmFileRecord, kDetailNavigationOverrideRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
// The row with a null name ends the table, which is also passed on without a count.
const MethodRecord kApplicationMethods[] = {
    //  name          interface     entry           signature      kind text
    {-1, u"addToMRU", kIidAppProps, MethodAddToMru, &kAnyArguments, 0,  0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// The accessors by their operation number.
const std::pair<unsigned, InterfaceOperation> kOperations[] = {
    {0,  Thunk<&CAppProps::Insert>},                   {1,  Thunk<&CAppProps::CommandWindowObject>},
    {2,  Thunk<&CAppProps::FrameWin>},                 {3,  Thunk<&CAppProps::Printer>},
    {4,  Thunk<&CAppProps::FrameText>},                {5,  Reserved},
    {6,  Reserved},                                    {7,  Reserved},
    {8,  Thunk<&CAppProps::DdeServiceName>},           {9,  Thunk<&CAppProps::SpeedBar>},
    {10, Thunk<&CAppProps::StatusBar>},                {11, Thunk<&CAppProps::Session>},
    {12, Thunk<&CAppProps::Databases>},                {13, Thunk<&CAppProps::DataModules>},
    {14, Thunk<&CAppProps::Language>},                 {15, Thunk<&CAppProps::AllowDEOExeOverride>},
    {16, Thunk<&CAppProps::AllowYieldOnMsg>},          {17, Thunk<&CAppProps::SourceAliases>},
    {18, Thunk<&CAppProps::Web>},                      {19, Thunk<&CAppProps::TerminateTimerInterval>},
    {20, Thunk<&CAppProps::LDriver>},                  {21, Thunk<&CAppProps::CharSet>},
    {22, Thunk<&CAppProps::ExeName>},                  {23, Thunk<&CAppProps::ErrorAction>},
    {24, Thunk<&CAppProps::ErrorLogFile>},             {25, Thunk<&CAppProps::ErrorLogMaxSize>},
    {26, Thunk<&CAppProps::ErrorHtmFile>},             {27, BrowseErrorLogFile},
    {28, BrowseErrorHtmFile},                          {29, Thunk<&CAppProps::DetailNavigationOverride>},
};
// clang-format on

}  // namespace

// One flag serves the whole program and is handed out by reference, so code that changes it must
// put the earlier value back, as AddToRecentFiles does.
bool& InterfaceQuiet() {
  static bool quiet = false;
  return quiet;
}

void CAppProps::Insert(AccessorValue& value, bool set) {
  // Any non-zero value is stored as 1, so a program that sets 5 reads back 1.
  if (set) insertMode = value.integer != 0;
  value.integer = insertMode;
}

// These two reach the same insertMode as the property, for code that has no application object at
// hand.
bool ApplicationInsertMode() { return insertMode != 0; }
void SetApplicationInsertMode(bool on) { insertMode = on ? 1 : 0; }

// No property row uses operation 1; this component has no such object and answers null.
void CAppProps::CommandWindowObject(AccessorValue& value, bool) { value.object = nullptr; }

// The main frame's language object, lent, while a frame is registered.
void CAppProps::FrameWin(AccessorValue& value, bool) {
  // NeedsFrame does not return, so the object is asked for only while a frame is registered.
  if (!RegisteredFrameWindow()) NeedsFrame(u"frameWin");
  value.object = FrameWindowObject();
}

// Unlike frameWin, this needs no registered frame.
void CAppProps::Printer(AccessorValue& value, bool) { value.object = SystemPrinterObject(); }

// The main frame's caption: at most 255 characters read.
void CAppProps::FrameText(AccessorValue& value, bool set) {
  IFrameWindowServices* frame = RegisteredFrameWindow();
  if (!frame) NeedsFrame(u"frame caption");
  // The whole text is passed to the frame and only the reading is cut: after a caption of 300
  // characters is set, value.text holds the first 255 of what the frame reports.
  if (set) frame->SetFrameText(value.text);
  value.text = frame->FrameText().substr(0, 255);
}

namespace {
DdeServiceNameHook ddeServiceNameHook = nullptr;
}  // namespace

void SetDdeServiceNameHook(DdeServiceNameHook hook) { ddeServiceNameHook = hook; }

void CAppProps::DdeServiceName(AccessorValue& value, bool set) {
  if (set) {
    // The old name is copied before it is overwritten, because the hook is given both. The hook
    // runs once the property already holds the new name, cut to its limit, and so sees the same
    // name as a program would.
    const std::u16string old = ddeServiceName;
    ddeServiceName = Cut(value.text);
    if (ddeServiceNameHook) ddeServiceNameHook(old, ddeServiceName);
  }
  value.text = ddeServiceName;
}

void CAppProps::SpeedBar(AccessorValue& value, bool set) {
  IStatusBarServices* bars = RegisteredStatusBar();
  if (!bars) NeedsFrame(u"speedBar");
  // The answer of a write is what SetSpeedBar reports, which need not be the value asked for.
  // While the interface is quiet a write becomes a plain read.
  value.integer = set && !InterfaceQuiet() ? bars->SetSpeedBar(value.integer != 0) : bars->SpeedBar();
}

// Whether the frame's status bar shows; a new value that differs flips it
// through the frame's toggle command, and the answer is what then shows.
void CAppProps::StatusBar(AccessorValue& value, bool set) {
  IStatusBarServices* bar = RegisteredStatusBar();
  if (!bar) NeedsFrame(u"statusBar");
  bool visible = bar->StatusBarVisible();
  // Both sides are compared as logical values because the bar can only be toggled: setting 5 while
  // it shows must do nothing, where a blind toggle would hide it.
  if (set && !InterfaceQuiet() && (value.integer != 0) != visible) visible = bar->ToggleStatusBar();
  value.integer = visible;
}

void CAppProps::Session(AccessorValue& value, bool) { value.object = sessionProvider ? sessionProvider() : nullptr; }

void CAppProps::Databases(AccessorValue& value, bool) { value.object = databasesProvider ? databasesProvider() : nullptr; }

// Raises the error on reading too, so a component that has data modules must override it.
void CAppProps::DataModules(AccessorValue&, bool) { NeedsFrame(u"dataModules"); }

// The resource library's language, as the application loaded it.
void CAppProps::Language(AccessorValue& value, bool) { value.text = App().LanguageCode(); }

namespace {
// These copies let engine code read the last value set without holding a component. Their starting
// values repeat the member defaults in CAppProps (1, 0 and "error.htm"); change both together, or
// the property and the engine disagree until the first write.
int32_t lastAllowDeoExeOverride = 1;
int32_t lastDetailNavigationOverride = 0;
std::u16string& LastErrorHtmFile() {
  static std::u16string name = kDefaultErrorPage;
  return name;
}
}  // namespace

int32_t CurrentAllowDeoExeOverride() { return lastAllowDeoExeOverride; }
int32_t CurrentDetailNavigationOverride() { return lastDetailNavigationOverride; }

void CAppProps::AllowDEOExeOverride(AccessorValue& value, bool set) {
  // The value is reduced to 0 or 1 and goes into both the component and the engine's copy.
  if (set) lastAllowDeoExeOverride = allowDEOExeOverride = value.integer != 0;
  value.integer = allowDEOExeOverride;
}

// The switch is kept here and also passed to the application services, which act on it. A read
// answers the component's own copy, so a change made directly through App() does not show in the
// property.
void CAppProps::AllowYieldOnMsg(AccessorValue& value, bool set) {
  if (set) {
    allowYieldOnMsg = value.integer != 0;
    App().SetAllowYieldOnMsg(value.integer != 0);
  }
  value.integer = allowYieldOnMsg;
}

void CAppProps::SourceAliases(AccessorValue& value, bool) {
  ISupports* aliases = SourceAliasesObject();
  value.object = aliases;
  // Lent: the settings store keeps the array for the program's life.
  if (aliases) aliases->Release();
}

void CAppProps::Web(AccessorValue& value, bool) { value.integer = RunningAsWebApplication() ? 1 : 0; }

void CAppProps::TerminateTimerInterval(AccessorValue& value, bool set) {
  // Stored as given, with no range check, and nothing else is told of the change.
  if (set) terminateTimerInterval = value.integer;
  value.integer = terminateTimerInterval;
}

void CAppProps::LDriver(AccessorValue& value, bool) {
  // Gives the driver's name followed by its description in brackets, or empty text while no locale
  // is set.
  value.text = CurrentLocale ? CurrentLocale->Name() + u" (" + CurrentLocale->Description() + u")" : u"";
}

void CAppProps::CharSet(AccessorValue& value, bool) {
  value.text = CurrentLocale ? Utf8ToUtf16(CurrentLocale->CharSetName()) : u"";
}

void CAppProps::ExeName(AccessorValue& value, bool) {
  // Passing an error code keeps read_symlink from throwing; if the link to the running program
  // can't be read, the path is simply empty. The result is converted to the Windows form of a path
  // that programs expect.
  std::error_code none;
  value.text = HostToWindowsPath(std::filesystem::read_symlink("/proc/self/exe", none).string());
}

void CAppProps::ErrorAction(AccessorValue& value, bool set) {
  if (set) {
    // Values 0 to 5 are accepted; -1 or 6 raises error 192. The answer is then read back from the
    // application services, which hold the setting.
    if (value.integer < 0 || value.integer > 5) RaiseError(kErrorBadValue);
    App().SetErrorAction(value.integer);
  }
  value.integer = App().ErrorAction();
}

void CAppProps::ErrorLogFile(AccessorValue& value, bool set) {
  // An empty name does not clear the setting but brings back the default log name, so there is
  // always a file name after a write.
  if (set) App().SetErrorLogFile(value.text.empty() ? std::u16string(kDefaultErrorLog) : Cut(value.text));
  value.text = App().ErrorLogFile();
}

void CAppProps::ErrorLogMaxSize(AccessorValue& value, bool set) {
  if (set) {
    // Zero to 2048 kilobytes are accepted. The negative test must come before the cast below,
    // which would turn -1 into 4294967295.
    if (value.integer < 0 || value.integer > static_cast<int32_t>(kMaxErrorLogSizeKb)) RaiseError(kErrorBadValue);
    App().SetErrorLogMaxSizeKb(static_cast<uint32_t>(value.integer));
  }
  value.integer = static_cast<int32_t>(App().ErrorLogMaxSizeKb());
}

// Kept in the source-alias form where an alias covers the file.
void CAppProps::ErrorHtmFile(AccessorValue& value, bool set) {
  if (set) {
    // An empty name restores the default page. The name is cut before the alias is looked for, so
    // the alias form is made from the name as it will be kept.
    std::u16string name = value.text.empty() ? std::u16string(kDefaultErrorPage) : Cut(value.text);
    std::u16string aliased;
    if (ToSourceAliasPath(name, aliased)) name = aliased;
    errorHtmFile = name;
    // The engine's copy gets the same alias form, so whoever reads CurrentErrorHtmFile has to
    // resolve aliases itself.
    LastErrorHtmFile() = name;
  }
  value.text = errorHtmFile;
}

std::u16string CurrentErrorHtmFile() { return LastErrorHtmFile(); }

void CAppProps::DetailNavigationOverride(AccessorValue& value, bool set) {
  if (set) {
    // Only 0, 1 and 2 are accepted; 3 raises error 192. The value is kept as a number in both
    // copies, not reduced to a logical.
    if (value.integer < 0 || value.integer > 2) RaiseError(kErrorBadValue);
    lastDetailNavigationOverride = detailNavigationOverride = value.integer;
  }
  value.integer = detailNavigationOverride;
}

bool CAppProps::AddToRecentFiles(int32_t kind, const std::u16string& name) {
  // A kind outside 0 to 12 is not refused but filed under 0, so 13 and -1 both end there.
  if (kind < 0 || kind > 12) kind = 0;
  // Leaves before anything is lifted, so an empty name touches neither the lists nor the flags.
  if (name.empty()) return false;
  // Construction lifts the suspension and the quiet flag and remembers both; the destructor
  // restores them in reverse order, also when AddFile or the saving throws. The members are
  // initialised in the order written, and suspended needs lists to be bound first.
  struct Lifted {
    CMRUList& lists = RecentListManager();
    const int suspended = lists.SetSuspended(0);
    const bool quiet = std::exchange(InterfaceQuiet(), false);
    ~Lifted() {
      InterfaceQuiet() = quiet;
      lists.SetSuspended(suspended);
    }
  } lifted;
  lifted.lists.AddFile(name, kind, 0);
  // Saving happens while both are still lifted, as the guard ends only with the function. The
  // result is true once a name was offered, whatever the list did with it.
  SaveRecentLists();
  return true;
}

namespace {
// The engine's own component, for a program without a frame.
class CEngineAppProps final : public CAppProps {};
}  // namespace

ISupports* NewApplicationComponent() { return new CEngineAppProps(); }

void RegisterApplicationClass() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call that comes back here during the registration returns at
  // once instead of adding the records twice.
  registered = true;
  RegisterFrameWindowClass();
  // The records and operations are entered before SetClassMembers, whose list refers to the
  // records by number.
  AddMemberRecords(kApplicationRows, std::size(kApplicationRows));
  for (const auto& [operation, entry] : kOperations) RegisterInterfaceOperation(kIidAppProps, operation, entry);
  SetClassMembers(kClassApplication, kApplicationMembers, kApplicationMethods);
}

void InstallApplicationObject() {
  // The class must be known before the object is fetched. The reference obtained here is given
  // back only after SetAppObject has received the object, so it is alive during the hand-over.
  RegisterApplicationClass();
  ISupports* app = GetApplicationObject();
  SetAppObject(app);
  app->Release();
}

// A later call replaces the earlier provider, and null takes it away again. The provider is asked
// at each read of the property, so it may answer a different object from one read to the next.
void RegisterApplicationSessionProvider(ApplicationObjectProvider provider) { sessionProvider = provider; }
void RegisterApplicationDatabasesProvider(ApplicationObjectProvider provider) { databasesProvider = provider; }

}  // namespace vorn
