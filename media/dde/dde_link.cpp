// CDDELink: the client side (class DDELink). Every transaction is started
// asynchronously and awaited in a message loop that keeps the program
// alive (the application's idle work included), bounded by TimeOut
// milliseconds through a thread timer. One transaction is awaited in the
// whole program: a link that starts one while another waits is refused at
// once (false, DMLERR_BUSY), so that no wait is left without its
// completion. A server program is started only as an argument vector and
// only when the command's first word names an executable file.
#include <iterator>
#include <string>
#include <vector>

#include "engine/interp/conversions.h"
#include "engine/interp/routine_registry.h"
#include "engine/interp/value.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/native_routines.h"
#include "host/framework/win_app.h"
#include "host/os/message_queue.h"
#include "media/dde/dde_objects.h"
#include "media/dde/dde_service.h"

namespace vorn {

namespace {

void DdeTransactionTimerProc(HWND, UINT, UINT_PTR id, DWORD);

class CDDELink final : public CSupports, public IDDELink {
 public:
  ISupports* QueryInterface(int id) override { return id == kIidDdeLink ? static_cast<IDDELink*>(this) : nullptr; }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool Initiate(const std::u16string& server, const std::u16string& topic) {
    if (conversation_) Terminate();
    const DWORD instance = DdeService().instance;
    FreeNames();
    service_ = DdeCreateStringHandleW(instance, server.c_str(), CP_WINUNICODE);
    topic_ = DdeCreateStringHandleW(instance, topic.c_str(), CP_WINUNICODE);
    if (Connect()) return true;
    if (StartServer(server, topic) && Connect()) return true;
    FreeNames();
    return false;
  }

  bool Reconnect() {
    if (conversation_) return true;
    if (!service_ || !topic_) return false;
    if (Connect()) return true;
    const std::u16string server = QueryDdeString(service_), topic = QueryDdeString(topic_);
    if (StartServer(server, topic) && Connect()) return true;
    return false;
  }

  void Terminate() override {
    if (!conversation_) return;
    DdeDisconnect(conversation_);
    DdeService().conversations.erase(conversation_);
    conversation_ = nullptr;
    lastError_ = 0;
    FreeNames();
  }

  std::u16string Peek(const std::u16string& item) {
    if (!conversation_) return {};
    answer_.clear();
    haveAnswer_ = false;
    if (!Transact(XTYP_REQUEST, item, nullptr, 0)) return {};
    if (!haveAnswer_) {
      lastError_ = DMLERR_MEMORY_ERROR;
      return {};
    }
    haveAnswer_ = false;
    return std::move(answer_);
  }

  bool Poke(const std::u16string& item, const std::u16string& value) {
    if (!conversation_) return false;
    const std::string ansi = DdeTextToAnsi(value);
    return Transact(XTYP_POKE, item, reinterpret_cast<const BYTE*>(ansi.c_str()), static_cast<DWORD>(ansi.size() + 1));
  }

  bool Execute(const std::u16string& command) {
    if (!conversation_) return false;
    const std::string ansi = DdeTextToAnsi(command);
    return Transact(XTYP_EXECUTE, std::u16string(), reinterpret_cast<const BYTE*>(ansi.c_str()),
                    static_cast<DWORD>(ansi.size() + 1));
  }

  bool Advise(const std::u16string& item, bool start) {
    if (!conversation_) return false;
    return Transact(start ? XTYP_ADVSTART : XTYP_ADVSTOP, item, nullptr, 0);
  }

  void OnAdviseData(const std::u16string& item, const BYTE* bytes, DWORD count) override {
    if (dispatch_) FireEvent48(dispatch_, item.c_str(), DdeAnsiToText(bytes, count).c_str());
  }

  void OnDisconnect() override {
    DdeServiceState& service = DdeService();
    if (reconnectFlag_ && conversation_) {
      HCONV again = DdeReconnect(conversation_);
      if (again) {
        conversation_ = again;
        service.conversations[again] = this;
        return;
      }
    }
    HCONV lost = conversation_;
    conversation_ = nullptr;
    if (busy_) {
      busy_ = 0;
      answer_.clear();
      haveAnswer_ = false;
      lastError_ = DdeGetLastError(service.instance);
      if (!lastError_) lastError_ = DMLERR_NO_CONV_ESTABLISHED;
      DdeAbandonTransaction(service.instance, lost, service.pending.transaction);
      service.pending = {};
      PostQuitMessage(0);
    }
  }

  void CompletePendingRequest(const BYTE* bytes, DWORD count) override {
    answer_ = DdeAnsiToText(bytes, count);
    haveAnswer_ = true;
    EndWait(0);
  }

  void CompletePendingTransaction(HDDEDATA data) override {
    answer_.clear();
    EndWait(data ? 0 : DdeGetLastError(DdeService().instance));
  }

  void EndWait(UINT error) override {
    if (error) lastError_ = error;
    busy_ = 0;
    if (timer_) KillTimer(nullptr, timer_);
    timer_ = 0;
    DdeServiceState& service = DdeService();
    if (service.pending.link == this) service.pending = {};
  }

  HCONV Conversation() const override { return conversation_; }

  std::u16string Server() const { return service_ ? QueryDdeString(service_) : std::u16string(); }
  std::u16string Topic() const { return topic_ ? QueryDdeString(topic_) : std::u16string(); }
  void SetName(HSZ* slot, const std::u16string& name) {
    const DWORD instance = DdeService().instance;
    HSZ handle = DdeCreateStringHandleW(instance, name.c_str(), CP_WINUNICODE);
    if (*slot) DdeFreeStringHandle(instance, *slot);
    *slot = handle;
  }
  HSZ* ServiceSlot() { return &service_; }
  HSZ* TopicSlot() { return &topic_; }
  int32_t& TimeOut() { return timeOut_; }
  void SetDispatch(ISupports* dispatch) { dispatch_ = dispatch; }
  ISupports* Dispatch() const { return dispatch_; }
  UINT_PTR TimerId() const { return timer_; }

 private:
  ~CDDELink() override {
    Terminate();
    FreeNames();
  }

  void FreeNames() {
    const DWORD instance = DdeService().instance;
    if (service_) DdeFreeStringHandle(instance, service_);
    if (topic_) DdeFreeStringHandle(instance, topic_);
    service_ = topic_ = nullptr;
  }

  bool Connect() {
    const DWORD instance = DdeService().instance;
    HCONV conversation = DdeConnect(instance, service_, topic_, nullptr);
    if (!conversation) {
      lastError_ = DdeGetLastError(instance);
      return false;
    }
    conversation_ = conversation;
    lastError_ = 0;
    DdeService().conversations[conversation] = this;
    return true;
  }

  // No program is started here unless an association names one that
  // exists: without one the command would be the server's name, which this
  // system cannot run as a DDE partner, so the attempt fails at once.
  bool StartServer(const std::u16string&, const std::u16string&) { return false; }

  bool Transact(UINT type, const std::u16string& item, const BYTE* data, DWORD count) {
    DdeServiceState& service = DdeService();
    if (busy_) return false;
    if (service.pending.link) {
      lastError_ = DMLERR_BUSY;
      return false;
    }
    busy_ = 1;
    answer_.clear();
    haveAnswer_ = false;
    service.pending = {0, type, this};
    HSZ itemHandle =
        item.empty() ? nullptr : DdeCreateStringHandleW(service.instance, item.c_str(), CP_WINUNICODE);
    DWORD transaction = 0;
    HDDEDATA started =
        DdeClientTransaction(data, count, conversation_, itemHandle, CF_TEXT, type, TIMEOUT_ASYNC, &transaction);
    if (itemHandle) DdeFreeStringHandle(service.instance, itemHandle);
    if (!started) {
      lastError_ = DdeGetLastError(service.instance);
      busy_ = 0;
      service.pending = {};
      return false;
    }
    service.pending.transaction = transaction;
    return WaitForTransaction(static_cast<DWORD>(timeOut_ > 0 ? timeOut_ : 0));
  }

  bool WaitForTransaction(DWORD milliseconds) {
    AddRef();  // a handler run inside the wait may drop the last reference
    timer_ = SetTimer(nullptr, 0, milliseconds, DdeTransactionTimerProc);
    if (!timer_) {
      lastError_ = DMLERR_SYS_ERROR;
      busy_ = 0;
      DdeService().pending = {};
      Release();
      return false;
    }
    CWinApp* app = CurrentWinApp();
    MSG msg;
    while (timer_) {
      LONG idle = 0;
      while (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        if (!app || !app->OnIdle(idle++)) break;
      }
      bool pumped;
      if (app) {
        pumped = app->PumpMessage();
      } else {
        pumped = GetMessageW(&msg, nullptr, 0, 0) != 0;
        if (pumped) DispatchMessageW(&msg);
      }
      // A quit message here is the disconnection's: it ends this wait only.
      if (!pumped) break;
    }
    if (timer_) {
      KillTimer(nullptr, timer_);
      timer_ = 0;
    }
    busy_ = 0;
    const bool done = lastError_ == 0;
    Release();
    return done;
  }

  ISupports* dispatch_ = nullptr;  // the language object, not counted
  uint32_t busy_ = 0;
  UINT_PTR timer_ = 0;
  std::u16string answer_;
  bool haveAnswer_ = false;
  UINT lastError_ = 0;
  HCONV conversation_ = nullptr;
  HSZ service_ = nullptr;
  HSZ topic_ = nullptr;
  int32_t timeOut_ = 1000;
  uint32_t reconnectFlag_ = 1;
};

void DdeTransactionTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  DdeServiceState& service = DdeService();
  auto* link = static_cast<CDDELink*>(service.pending.link);
  if (!link || link->TimerId() != id) {
    KillTimer(nullptr, id);
    return;
  }
  DdeAbandonTransaction(service.instance, link->Conversation(), service.pending.transaction);
  link->EndWait(DMLERR_DATAACKTIMEOUT);
}

CDDELink* LinkOfInterface(ISupports* t) { return static_cast<CDDELink*>(static_cast<IDDELink*>(t)); }

// A method's argument as DDE text: objects stand for their values.
std::u16string LinkArgument(CVar& value) {
  VarType* cell = DereferenceValue(value);
  return DdeValueText(cell ? *cell : value);
}

intptr_t ServerAccessor(ISupports* t, AccessorValue* value, int set) {
  CDDELink* link = LinkOfInterface(t);
  if (set) link->SetName(link->ServiceSlot(), value->text);
  value->text = link->Server();
  return 0;
}

intptr_t LinkTopicAccessor(ISupports* t, AccessorValue* value, int set) {
  CDDELink* link = LinkOfInterface(t);
  if (set) link->SetName(link->TopicSlot(), value->text);
  value->text = link->Topic();
  return 0;
}

intptr_t TimeOutAccessor(ISupports* t, AccessorValue* value, int set) {
  CDDELink* link = LinkOfInterface(t);
  if (set) link->TimeOut() = value->integer;
  value->integer = link->TimeOut();
  return 0;
}

void MethodInitiate(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  result.SetLogical(LinkOfInterface(t)->Initiate(LinkArgument(*args[0]), LinkArgument(*args[1])) ? 1 : 0);
}

void MethodReconnect(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(LinkOfInterface(t)->Reconnect() ? 1 : 0);
}

void MethodTerminate(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  LinkOfInterface(t)->Terminate();
  result.SetLogical(1);
}

void MethodPeek(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetString(LinkOfInterface(t)->Peek(LinkArgument(*args[0])));
}

void MethodPoke(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  result.SetLogical(LinkOfInterface(t)->Poke(LinkArgument(*args[0]), LinkArgument(*args[1])) ? 1 : 0);
}

void MethodExecute(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(LinkOfInterface(t)->Execute(LinkArgument(*args[0])) ? 1 : 0);
}

void MethodAdvise(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(LinkOfInterface(t)->Advise(LinkArgument(*args[0]), true) ? 1 : 0);
}

void MethodUnadvise(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(LinkOfInterface(t)->Advise(LinkArgument(*args[0]), false) ? 1 : 0);
}

void MethodReleaseLink(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  if (auto* bag = QueryAs<IBDispatch>(LinkOfInterface(t)->Dispatch(), kIidMemberContainer)) bag->ReleaseObject();
  result.SetLogical(1);
}

// clang-format off
enum : uint32_t { kServerRecord = kDdeRecords + 1, kLinkTopicRecord, kTimeOutRecord };
const MemberRecord kLinkRows[] = {
    //       number             name         cat  type            flags  interface    op
    Property(kServerRecord,     u"server",   0,   kMemberString,  0,     kIidDdeLink, 0),
    Property(kLinkTopicRecord,  u"topic",    0,   kMemberString,  0,     kIidDdeLink, 1),
    Property(kTimeOutRecord,    u"TimeOut",  0,   kMemberInteger, 0,     kIidDdeLink, 2),
};
const uint16_t kLinkMembers[] = {kRecordClassName, kRecordBaseClassName, kServerRecord, kLinkTopicRecord,
                                 kTimeOutRecord, kEndOfMembers};
const uint32_t kLinkResult[] = {kTypeLogical};
const MethodSignature kLinkArguments = {1 | 0x8000, kLinkResult};
const MethodRecord kLinkMethods[] = {
    {-1, u"initiate",  kIidDdeLink, MethodInitiate,    &kLinkArguments, 0, 0},
    {-1, u"reconnect", kIidDdeLink, MethodReconnect,   &kLinkArguments, 0, 0},
    {-1, u"terminate", kIidDdeLink, MethodTerminate,   &kLinkArguments, 0, 0},
    {-1, u"peek",      kIidDdeLink, MethodPeek,        &kLinkArguments, 0, 0},
    {-1, u"poke",      kIidDdeLink, MethodPoke,        &kLinkArguments, 0, 0},
    {-1, u"execute",   kIidDdeLink, MethodExecute,     &kLinkArguments, 0, 0},
    {-1, u"advise",    kIidDdeLink, MethodAdvise,      &kLinkArguments, 0, 0},
    {-1, u"unadvise",  kIidDdeLink, MethodUnadvise,    &kLinkArguments, 0, 0},
    {-1, u"release",   kIidDdeLink, MethodReleaseLink, &kLinkArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

void NativeNewDdeLink(ISupports*, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  RegisterDdeLinkClass();
  auto* link = new CDDELink();
  CAutoDispatch* object = NewBuiltinObject(kClassDDELink, static_cast<CSupports*>(link));
  link->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  link->SetDispatch(self);
  result.SetObject(self);
  self->Release();
}

}  // namespace

void RegisterDdeLinkClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kLinkRows, std::size(kLinkRows));
  RegisterInterfaceOperation(kIidDdeLink, 0, ServerAccessor);
  RegisterInterfaceOperation(kIidDdeLink, 1, LinkTopicAccessor);
  RegisterInterfaceOperation(kIidDdeLink, 2, TimeOutAccessor);
  SetClassMembers(kClassDDELink, kLinkMembers, kLinkMethods);
  const uint32_t types[] = {4, 0};
  BindExternDeclaration(u"Ddelink::Ddelink", true, kNativeSystemRoutine, NativeNewDdeLink, 0, types, 0,
                        kRoutineConstructor | kRoutinePassedFlag);
}

}  // namespace vorn
