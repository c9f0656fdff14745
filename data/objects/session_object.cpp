#include "data/objects/session_object.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/objects/data_object_key.h"
#include "data/engine/error_mapping.h"
#include "data/engine/vxe_engine.h"
#include "data/objects/companion_place.h"
#include "data/workarea/data_sessions.h"
#include "data/workarea/session_security.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/services/keyboard.h"
#include "vxe/session.h"
#include "engine/objects/application_object.h"

namespace vorn::data {

namespace {

constexpr int32_t kMaxRetryValue = 32767;
constexpr unsigned kErrorReadOnly = 282;

struct CallbackFailure {
  unsigned number = 0;
  std::u16string argument;
};
CallbackFailure& ProgressFailure() {
  static CallbackFailure failure;
  return failure;
}
constexpr int32_t kOnProgress = 102;
constexpr int32_t kEscapeKey = 27;

// The inner object of a Session: it keeps the session (counted) and, for a
// session of its own slot, ends the slot with itself.
class CSessionObject final : public CSupports, public IHandlerAssigned, public IDbNotifiee {
 public:
  CSessionObject(CDbSession* session, bool ownsSlot) : session_(session), ownsSlot_(ownsSlot) {
    session_->AddRef();
  }
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidSession: return static_cast<CSupports*>(this);
      case kIidHandlerAssigned: return static_cast<IHandlerAssigned*>(this);
      case kIidDbNotifiee: return static_cast<IDbNotifiee*>(this);
      case kIidKey: return &key_;
      case kIidSetParent: return static_cast<CSupports*>(this);  // made without argument, parent by assignment
      case kIidDesignCompanion: return &place;
      default: return nullptr;
    }
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  CDbSession* Session() const { return session_; }
  CCompanionPositionObject place{static_cast<CSupports*>(this), kCompanionSession};
  void SetDispatch(ISupports* self) {
    dispatch_ = self;
    session_->dispatch = self;
  }

  int32_t LockRetryCount(int32_t value, int set) {
    if (set && value >= 0 && value <= kMaxRetryValue) session_->lockRetryCount = value;
    return session_->lockRetryCount;
  }

  // Reading asks the engine session; a value outside 0-32767 is a read.
  int32_t LockRetryInterval(int32_t value, int set) {
    CVXE* engine = VxeEngine();
    if (!engine || !session_->handle) return lockRetryInterval_;
    const bool write = set && value >= 0 && value <= kMaxRetryValue;
    vxe::SessionHandle previous = 0;
    vxe::CurrentSession(previous);
    vxe::SetCurrentSession(session_->handle);
    try {
      lockRetryInterval_ = engine->LockRetryInterval(static_cast<uint16_t>(write ? value : 0), write);
    } catch (...) {
      vxe::SetCurrentSession(previous);
      throw;
    }
    vxe::SetCurrentSession(previous);
    return lockRetryInterval_;
  }

  std::u16string UserName() {
    vxe::PropValue value;
    if (session_->handle && vxe::GetSessionProp(session_->handle, vxe::kSessionUser, value) == 0)
      if (const std::string* text = std::get_if<std::string>(&value)) user_ = CurrentToWide(text->substr(0, 8));
    return user_;
  }

  // The engine's progress callback runs only while a handler is assigned.
  void HandlerAssigned(uint32_t, int hasHandler) override {
    if (!session_->handle) return;
    Result r = EnableProgress(false);
    if (r == 0 && hasHandler) r = EnableProgress(true);
    // A registration that failed would lose every progress report: say so.
    if (r) EngineCheck(r, true);
  }

  // The session's closing notice from a database that depends on it: code 0
  // makes the session inactive.
  int DbNotify(ISupports*, int code) override {
    if (code == kNoticeClosing) session_->Active(false, true);
    return 1;
  }

 private:
  ~CSessionObject() override {
    refCount_ = 10000;  // the closing databases may look back at the session
    if (session_->dispatch == dispatch_) session_->dispatch = nullptr;
    if (progressOn_ && session_->handle) EnableProgress(false);
    const int slot = session_->slot;
    session_->Release();
    if (ownsSlot_) {
      // The default set is current again when the object's set was (a
      // Session's set is never discarded by the switch), then it goes.
      if (CurrentSessionSlot() == slot) SetActiveWorkAreaSlot(0);
      EndSessionSlot(slot);
    }
  }

  Result EnableProgress(bool on);
  static uint16_t ProgressCallback(uint16_t type, uintptr_t clientData, void* info);

  CDbSession* session_;
  // Written first in a design: its databases and queries name it.
  DataObjectKey key_{static_cast<CSupports*>(this), -2};
  ISupports* dispatch_ = nullptr;  // not counted
  bool ownsSlot_;
  bool progressOn_ = false;
  int32_t lockRetryInterval_ = 5;
  std::u16string user_;
  std::vector<uint8_t> progressBuffer_ = std::vector<uint8_t>(130);
};

Result CSessionObject::EnableProgress(bool on) {
  vxe::SessionHandle previous = 0;
  vxe::CurrentSession(previous);
  vxe::SetCurrentSession(session_->handle);
  const Result r = on ? vxe::RegisterCallback(0, vxe::kCallbackProgress, reinterpret_cast<uintptr_t>(this),
                                              progressBuffer_.data(), static_cast<uint32_t>(progressBuffer_.size()),
                                              ProgressCallback)
                      : vxe::RegisterCallback(0, vxe::kCallbackProgress, 0, nullptr, 0, nullptr);
  vxe::SetCurrentSession(previous);
  progressOn_ = on && r == 0;
  return r;
}

// The first failure of an engine call's handler is the one reported after it.
template <class Step>
void KeepingFailure(Step step) {
  try {
    step();
  } catch (const RuntimeError& e) {
    if (!ProgressFailure().number) ProgressFailure() = {e.number, e.argument};
  } catch (const CException&) {
    if (!ProgressFailure().number) ProgressFailure() = {69, {}};
  }
}

// The progress of a long engine operation fires onProgress(percentage,
// message). The handler runs in the work-area set and the work area the
// operation works in, and both are current again after it, whatever it
// selected (an event's end goes back to the active set, which a command of
// a Session's set is not in). A logical false stops the operation, any
// other answer lets it go on; with SET ESCAPE on only an Escape key waiting
// stops it (the key is taken), whatever the handler answered. A handler
// that fails lets the operation finish; its error is raised once the
// engine is back. A report that comes while a handler runs (the handler
// started a long operation of its own) goes on without firing again.
uint16_t CSessionObject::ProgressCallback(uint16_t type, uintptr_t clientData, void* info) {
  static bool insideProgress = false;
  if (type != vxe::kCallbackProgress || !clientData || !info) return 2;
  auto* self = reinterpret_cast<CSessionObject*>(clientData);
  const auto* bytes = static_cast<const uint8_t*>(info);
  const auto percentage = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
  std::u16string message;
  if (percentage < 0) {
    const char* text = reinterpret_cast<const char*>(bytes + 2);
    size_t n = 0;
    while (n < 127 && text[n]) ++n;
    message = CurrentToWide(std::string_view(text, n));
  }
  if (!self->dispatch_ || insideProgress) return 1;
  insideProgress = true;
  const int slot = CurrentSessionSlot();
  const int selected = CurrentWorkAreaSet().Selected();
  const int active = NoteActiveWorkAreaSlot(slot);
  bool goOn = true;
  KeepingFailure([&] { goOn = !FireEvent102(self->dispatch_, percentage, message.c_str()).StopsAction(); });
  KeepingFailure([&] {
    ActivateWorkAreaSet(slot);
    if (CurrentWorkAreaSet().Selected() != selected) CurrentWorkAreaSet().Select(selected);
  });
  NoteActiveWorkAreaSlot(active);
  insideProgress = false;
  if (GetSetState().switches[kSwitchEscape]) goOn = !TakeWaitingKey(kEscapeKey);
  return goOn ? 1 : 2;
}

CSessionObject* AsSession(ISupports* iface) { return static_cast<CSessionObject*>(static_cast<CSupports*>(iface)); }

intptr_t HandleAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = static_cast<int32_t>(AsSession(iface)->Session()->handle);
  return 0;
}

intptr_t LockRetryCountAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = AsSession(iface)->LockRetryCount(value->integer, set);
  return 0;
}

intptr_t LockRetryIntervalAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = AsSession(iface)->LockRetryInterval(value->integer, set);
  return 0;
}

std::u16string TextArgument(CVar* const* args, uint32_t i) {
  return args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

// login(group, user, password): logs the session's user on to table
// security; false while security is off or a text is empty.
void MethodLogin(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 3, 3);
  const bool ok = LogonSecurityUser(TextArgument(args, 0), TextArgument(args, 1), TextArgument(args, 2),
                                    AsSession(t)->Session()->handle);
  result.SetLogical(ok ? 1 : 0);
}

void MethodAddPassword(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CDbSession* session = AsSession(t)->Session();
  CVXE* engine = VxeEngine();
  std::u16string password = TextArgument(args, 0);
  const bool accepted = engine && session->handle && engine->AddPassword(session->handle, password);
  password.assign(password.size(), u'\0');
  result.SetLogical(accepted ? 1 : 0);
}

// The access level of the session's user: 0 while table security is off.
void MethodAccess(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  const int level = GetSessionAccessLevel(AsSession(t)->Session()->handle);
  result.SetInt(level);
}

void MethodUser(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetString(AsSession(t)->UserName());
}

CCompanionPositionObject& SessionPlace(ISupports* iface) { return AsSession(iface)->place; }

intptr_t NameAccessor(ISupports* iface, AccessorValue* value, int) {
  CDbSession* session = AsSession(iface)->Session();
  value->text = NameInParent(session->parent, session->dispatch);
  return 0;
}

// `parent` is stored; the default session keeps none.
intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbSession* session = AsSession(iface)->Session();
  if (set) {
    if (!session->IsAdditional()) ThrowRuntimeError(kErrorReadOnly, u"parent");
    session->parent = value->object;
  }
  value->object = session->parent;
  return 0;
}

// clang-format off
enum : uint32_t { kHandleRecord = kSessionRecords, kLockRetryCountRecord, kLockRetryIntervalRecord };
enum : uint32_t {
  kNameRecord = kSessionPlaceRecords, kParentRecord, kLeftRecord, kTopRecord, kWidthRecord, kHeightRecord,
};
const MemberRecord kSessionRows[] = {
    //       number                    name                   cat  type            flags            interface    op
    Property(kHandleRecord,            u"handle",             0,   kMemberInteger, kRecordReadOnly, kIidSession, 1),
    Property(kLockRetryCountRecord,    u"lockRetryCount",     0,   kMemberInteger, 0,               kIidSession, 5),
    Property(kLockRetryIntervalRecord, u"lockRetryInterval",  0,   kMemberInteger, 0,               kIidSession, 6),
};
const MemberRecord kSessionPlaceRows[] = {
    //       number                    name                   cat  type            flags            interface    op
    Property(kNameRecord,              u"name",               0,   kMemberString,  kRecordReadOnly, kIidSession, 20),
    Property(kParentRecord,            u"parent",             0,   kMemberObject,  0,               kIidSession, 2),
    Property(kLeftRecord,              u"left",               0,   kMemberNumber,  0,               kIidSession, 21),
    Property(kTopRecord,               u"top",                0,   kMemberNumber,  0,               kIidSession, 22),
    Property(kWidthRecord,             u"width",              0,   kMemberNumber,  0,               kIidSession, 23),
    Property(kHeightRecord,            u"height",             0,   kMemberNumber,  0,               kIidSession, 24),
};
const uint16_t kSessionMembers[] = {kRecordClassName, kRecordBaseClassName, kLeftRecord, kTopRecord, kWidthRecord,
                                    kHeightRecord, kNameRecord, kParentRecord, kHandleRecord, kLockRetryCountRecord,
                                    kLockRetryIntervalRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kSessionMethods[] = {
    //  name             interface    entry              signature       kind text
    {-1, u"login",       kIidSession, MethodLogin,       &kAnyArguments, 0,   0},
    {-1, u"addPassword", kIidSession, MethodAddPassword, &kAnyArguments, 0,   0},
    {-1, u"access",      kIidSession, MethodAccess,      &kAnyArguments, 0,   0},
    {-1, u"user",        kIidSession, MethodUser,        &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

ISupports* MakeSessionObject(CDbSession* session, bool ownsSlot) {
  RegisterSessionClass();
  auto* inner = new CSessionObject(session, ownsSlot);
  CAutoDispatch* object = NewBuiltinObject(kClassSession, static_cast<CSupports*>(inner));
  inner->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  inner->SetDispatch(self);
  return self;
}

}  // namespace

ISupports* NewSessionObject() {
  const int slot = NewSessionSlot();
  CreateSessionForSlot(slot, true);
  CDbSession* session = SessionOfSlot(slot);
  ISupports* self = nullptr;
  try {
    self = MakeSessionObject(session, true);
  } catch (...) {
    EndSessionSlot(slot);
    throw;
  }
  // The new session's work areas are the current ones.
  ActivateWorkAreaSet(slot);
  return self;
}

namespace {
ISupports* defaultSessionObject = nullptr;
}  // namespace

// The default session has one language object for the data layer's life,
// however a program reaches it (_app.session, a Database's session): what a
// program stores on it stays, and comparing two of them answers true.
ISupports* DefaultSessionObject() {
  CDbSession* session = DefaultSession();
  if (!session) return nullptr;
  if (defaultSessionObject && session->dispatch == defaultSessionObject) return defaultSessionObject;
  ReleaseDefaultSessionObject();  // one of a default session that has gone
  if (session->dispatch) {
    defaultSessionObject = session->dispatch;
    defaultSessionObject->AddRef();
  } else {
    defaultSessionObject = MakeSessionObject(session, false);
  }
  return defaultSessionObject;
}

void ReleaseDefaultSessionObject() {
  ISupports* object = defaultSessionObject;
  defaultSessionObject = nullptr;
  if (object) object->Release();
}

ISupports* SessionObjectOf(CDbSession* session) {
  if (!session) return nullptr;
  ISupports* object = session == DefaultSession() ? DefaultSessionObject() : session->dispatch;
  if (object) {
    object->AddRef();
    return object;
  }
  return MakeSessionObject(session, false);
}

CDbSession* SessionOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidSession) : nullptr;
  if (!iface) return nullptr;
  // The Session class's inner object, or a session core asked directly.
  if (object->QueryInterface(kIidHandlerAssigned)) return AsSession(iface)->Session();
  return static_cast<CDbSession*>(static_cast<CSupports*>(iface));
}

void RaisingProgressFailureOf(const std::function<void()>& work) {
  static int depth = 0;
  if (depth > 0) return work();
  ProgressFailure() = {};
  ++depth;
  try {
    work();
  } catch (...) {
    --depth;
    ProgressFailure() = {};
    throw;
  }
  --depth;
  CallbackFailure failure;
  std::swap(failure, ProgressFailure());
  if (failure.number) ThrowRuntimeError(failure.number, failure.argument);
}

void NativeNewSession(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewSessionObject();
  result.SetObject(object);
  object->Release();
}

void RegisterSessionClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kSessionRows, std::size(kSessionRows));
  AddMemberRecords(kSessionPlaceRows, std::size(kSessionPlaceRows));
  RegisterInterfaceOperation(kIidSession, 1, HandleAccessor);
  RegisterInterfaceOperation(kIidSession, 2, ParentAccessor);
  RegisterInterfaceOperation(kIidSession, 20, NameAccessor);
  RegisterInterfaceOperation(kIidSession, 21, PlaceAccessor<SessionPlace, &CCompanionPositionObject::Left>);
  RegisterInterfaceOperation(kIidSession, 22, PlaceAccessor<SessionPlace, &CCompanionPositionObject::Top>);
  RegisterInterfaceOperation(kIidSession, 23, PlaceAccessor<SessionPlace, &CCompanionPositionObject::Width>);
  RegisterInterfaceOperation(kIidSession, 24, PlaceAccessor<SessionPlace, &CCompanionPositionObject::Height>);
  RegisterInterfaceOperation(kIidSession, 5, LockRetryCountAccessor);
  RegisterInterfaceOperation(kIidSession, 6, LockRetryIntervalAccessor);
  SetClassMembers(kClassSession, kSessionMembers, kSessionMethods);
  RegisterApplicationSessionProvider(DefaultSessionObject);
}

}  // namespace vorn::data
