// CDDETopic: a topic that a Qel program serves (class DDETopic), with its
// events onPeek (54), onPoke (55), onExecute (56), onAdvise (57) and
// onUnadvise (58). The topic answers from its construction until its
// language object goes; release() does not unregister it.
#include <iterator>
#include <string>

#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/native_routines.h"
#include "media/dde/dde_objects.h"
#include "media/dde/dde_service.h"

namespace vorn {

namespace {

class CDDETopic final : public CSupports, public IDDETopic {
 public:
  explicit CDDETopic(const std::u16string& name) {
    name_ = DdeCreateStringHandleW(DdeService().instance, name.c_str(), CP_WINUNICODE);
    if (name_) RegisterDdeTopic(name_, this);
  }

  ISupports* QueryInterface(int id) override { return id == kIidDdeTopic ? static_cast<IDDETopic*>(this) : nullptr; }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  bool Notify(const std::u16string& item) override {
    const DWORD instance = DdeService().instance;
    HSZ handle = DdeCreateStringHandleW(instance, item.c_str(), CP_WINUNICODE);
    const bool done = DdePostAdvise(instance, name_, handle) != 0;
    if (!done) lastError_ = DdeGetLastError(instance);
    DdeFreeStringHandle(instance, handle);
    return done;
  }
  bool ExecuteData(const BYTE* bytes, DWORD count) override {
    if (!dispatch_) return false;
    FireEvent56(dispatch_, DdeAnsiToText(bytes, count).c_str());
    return true;
  }
  bool RequestItem(const std::u16string& item, std::u16string* text) override {
    if (!dispatch_) return false;
    EventResult answer = FireEvent54(dispatch_, item.c_str());
    if (!answer) return false;
    *text = DdeValueText(answer.Value());
    return true;
  }
  bool PokeItem(const std::u16string& item, const BYTE* bytes, DWORD count) override {
    if (!dispatch_) return false;
    FireEvent55(dispatch_, item.c_str(), DdeAnsiToText(bytes, count).c_str());
    return true;
  }
  bool StartAdvise(const std::u16string& item) override {
    if (!dispatch_) return false;
    FireEvent57(dispatch_, item.c_str());
    return true;
  }
  void StopAdvise(const std::u16string& item) override {
    if (dispatch_) FireEvent58(dispatch_, item.c_str());
  }
  std::u16string Topic() override { return name_ ? QueryDdeString(name_) : std::u16string(); }

  void SetTopic(const std::u16string& name) {
    const DWORD instance = DdeService().instance;
    HSZ handle = DdeCreateStringHandleW(instance, name.c_str(), CP_WINUNICODE);
    if (name_) {
      UnregisterDdeTopic(name_, this);
      DdeFreeStringHandle(instance, name_);
    }
    name_ = handle;
    if (name_) RegisterDdeTopic(name_, this);
  }
  void SetDispatch(ISupports* dispatch) { dispatch_ = dispatch; }
  ISupports* Dispatch() const { return dispatch_; }

 private:
  ~CDDETopic() override {
    if (!name_) return;
    UnregisterDdeTopic(name_, this);
    DdeFreeStringHandle(DdeService().instance, name_);
  }

  HSZ name_ = nullptr;
  UINT lastError_ = 0;
  ISupports* dispatch_ = nullptr;  // the language object, not counted
};

CDDETopic* TopicOfInterface(ISupports* t) { return static_cast<CDDETopic*>(static_cast<IDDETopic*>(t)); }

intptr_t TopicAccessor(ISupports* t, AccessorValue* value, int set) {
  CDDETopic* topic = TopicOfInterface(t);
  if (set) topic->SetTopic(value->text);
  value->text = topic->Topic();
  return 0;
}

std::u16string ArgumentText(const CVar& value) { return DdeValueText(value); }

void MethodNotify(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  result.SetLogical(TopicOfInterface(t)->Notify(ArgumentText(*args[0])) ? 1 : 0);
}

void MethodReleaseTopic(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  if (auto* bag = QueryAs<IBDispatch>(TopicOfInterface(t)->Dispatch(), kIidMemberContainer)) bag->ReleaseObject();
  result.SetLogical(1);
}

// clang-format off
enum : uint32_t { kTopicRecord = kDdeRecords };
const MemberRecord kTopicRows[] = {
    //       number         name      cat  type           flags  interface     op
    Property(kTopicRecord,  u"topic", 0,   kMemberString, 0,     kIidDdeTopic, 0),
};
const uint16_t kTopicMembers[] = {kRecordClassName, kRecordBaseClassName, kTopicRecord, kEndOfMembers};
const uint32_t kTopicResult[] = {kTypeLogical};
const MethodSignature kTopicArguments = {1 | 0x8000, kTopicResult};
const MethodRecord kTopicMethods[] = {
    {-1, u"notify",  kIidDdeTopic, MethodNotify,       &kTopicArguments, 0, 0},
    {-1, u"release", kIidDdeTopic, MethodReleaseTopic, &kTopicArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

void NativeNewDdeTopic(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  RegisterDdeTopicClass();
  auto* topic = new CDDETopic(ArgumentText(*args[0]));
  CAutoDispatch* object = NewBuiltinObject(kClassDDETopic, static_cast<CSupports*>(topic));
  topic->Release();  // the language object holds it now
  ISupports* self = static_cast<CBDispatchBag*>(object)->Self();
  topic->SetDispatch(self);
  result.SetObject(self);
  self->Release();
}

}  // namespace

void RegisterDdeTopicClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kTopicRows, std::size(kTopicRows));
  RegisterInterfaceOperation(kIidDdeTopic, 0, TopicAccessor);
  SetClassMembers(kClassDDETopic, kTopicMembers, kTopicMethods);
  const uint32_t types[] = {4, 0};
  BindExternDeclaration(u"Ddetopic::Ddetopic", true, kNativeSystemRoutine, NativeNewDdeTopic, 0, types, 0,
                        kRoutineFunction);
}

}  // namespace vorn
