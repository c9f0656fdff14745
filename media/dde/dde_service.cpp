#include "media/dde/dde_service.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/interp/value_text.h"
#include "engine/objects/application_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "host/os/codepage.h"
#include "media/dde/dde_objects.h"

namespace vorn {

namespace {

// The built-in "System" topic: it answers the service's items and takes no
// pokes and no hot links; commands are acknowledged and ignored.
class CDDESystemTopic final : public CSupports, public IDDETopic {
 public:
  ISupports* QueryInterface(int id) override { return id == kIidDdeTopic ? static_cast<IDDETopic*>(this) : nullptr; }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  bool Notify(const std::u16string&) override { return true; }
  bool ExecuteData(const BYTE*, DWORD) override { return true; }
  bool RequestItem(const std::u16string& item, std::u16string* text) override;
  bool PokeItem(const std::u16string&, const BYTE*, DWORD) override { return false; }
  bool StartAdvise(const std::u16string&) override { return false; }
  void StopAdvise(const std::u16string&) override {}
  std::u16string Topic() override { return u"System"; }
};

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

bool CDDESystemTopic::RequestItem(const std::u16string& item, std::u16string* text) {
  if (SameNoCase(item, u"SysItems")) {
    *text = u"SysItems\tTopics\tStatus\tFormats";
  } else if (SameNoCase(item, u"Topics")) {
    text->clear();
    for (const auto& [name, topic] : DdeService().topics) {
      std::u16string one = QueryDdeString(name);
      if (one.size() > 79) one.resize(79);
      *text += one;
      *text += u'\t';
    }
  } else if (SameNoCase(item, u"Status")) {
    *text = u"READY";
  } else if (SameNoCase(item, u"Formats")) {
    *text = u"Text";
  } else {
    return false;
  }
  return true;
}

CDDESystemTopic* systemTopic = nullptr;

IDDETopic* TopicOf(HSZ name) {
  auto& topics = DdeService().topics;
  for (const auto& [handle, topic] : topics)
    if (DdeCmpStringHandles(handle, name) == 0) return topic;
  return nullptr;
}

IDDELink* LinkOf(HCONV conversation) {
  auto& links = DdeService().conversations;
  auto it = links.find(conversation);
  return it == links.end() ? nullptr : it->second;
}

// The data of a handle, cut to what is taken; empty when it is not data.
bool AccessBytes(HDDEDATA data, const BYTE** bytes, DWORD* count) {
  *bytes = DdeAccessData(data, count);
  if (!*bytes) return false;
  if (*count > kDdeDataCut) *count = kDdeDataCut;
  return true;
}

HDDEDATA TextData(const std::u16string& text, HSZ item) {
  const std::string ansi = DdeTextToAnsi(text);
  return DdeCreateDataHandle(DdeService().instance, reinterpret_cast<const BYTE*>(ansi.c_str()),
                             static_cast<DWORD>(ansi.size() + 1), 0, item, CF_TEXT, 0);
}

HDDEDATA AsData(uintptr_t word) { return reinterpret_cast<HDDEDATA>(word); }

bool ConnectAllowed(HSZ topic, HSZ service) {
  auto* app = QueryAs<CAppProps>(GetApplicationObject(), kIidAppProps);
  const std::u16string wanted = app ? app->ddeServiceName : std::u16string(u"TAZRA");
  if (!SameNoCase(QueryDdeString(service), wanted)) return false;
  if (TopicOf(topic)) return true;
  // A topic nobody serves yet: the program may make one on demand.
  EventResult answer = FireEvent49(GetApplicationObject(), QueryDdeString(topic).c_str());
  if (!answer || answer.Value().type != kTypeObject) return false;
  return QueryAs<IDDETopic>(answer.Value().Ptr<ISupports>(0), kIidDdeTopic) != nullptr;
}

HDDEDATA Dispatch(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data, ULONG_PTR data1) {
  DdeServiceState& service = DdeService();
  switch (type) {
    case XTYP_CONNECT:
      return AsData(ConnectAllowed(hsz1, hsz2) ? 1 : 0);
    case XTYP_REQUEST:
    case XTYP_ADVREQ: {
      IDDETopic* topic = TopicOf(hsz1);
      if (!topic) return nullptr;
      std::u16string text;
      if (!topic->RequestItem(QueryDdeString(hsz2), &text)) text.clear();
      return TextData(text, hsz2);
    }
    case XTYP_POKE:
    case XTYP_EXECUTE: {
      IDDETopic* topic = TopicOf(hsz1);
      if (!topic || (type == XTYP_POKE && format != CF_TEXT)) return nullptr;
      const BYTE* bytes;
      DWORD count;
      if (AccessBytes(data, &bytes, &count)) {
        if (type == XTYP_POKE)
          topic->PokeItem(QueryDdeString(hsz2), bytes, count);
        else
          topic->ExecuteData(bytes, count);
        DdeUnaccessData(data);
      }
      return AsData(DDE_FACK);
    }
    case XTYP_ADVSTART: {
      IDDETopic* topic = TopicOf(hsz1);
      if (!topic || format != CF_TEXT) return nullptr;
      return AsData(topic->StartAdvise(QueryDdeString(hsz2)) ? 1 : 0);
    }
    case XTYP_ADVSTOP:
      if (IDDETopic* topic = TopicOf(hsz1)) topic->StopAdvise(QueryDdeString(hsz2));
      return nullptr;
    case XTYP_ADVDATA: {
      IDDELink* link = LinkOf(conversation);
      if (!link) return nullptr;
      const BYTE* bytes;
      DWORD count;
      if (AccessBytes(data, &bytes, &count)) {
        link->OnAdviseData(QueryDdeString(hsz2), bytes, count);
        DdeUnaccessData(data);
      }
      return AsData(DDE_FACK);
    }
    case XTYP_XACT_COMPLETE: {
      PendingDdeTransaction& pending = service.pending;
      if (!pending.transaction || data1 != pending.transaction || !pending.link) return nullptr;
      pending.transaction = 0;
      if (pending.type == XTYP_REQUEST) {
        const BYTE* bytes;
        DWORD count;
        if (data && AccessBytes(data, &bytes, &count)) {
          pending.link->CompletePendingRequest(bytes, count);
          DdeUnaccessData(data);
        } else if (!data) {
          pending.link->EndWait(DdeGetLastError(service.instance));
        }
      } else {
        pending.link->CompletePendingTransaction(data);
      }
      return nullptr;
    }
    case XTYP_DISCONNECT:
      if (IDDELink* link = LinkOf(conversation)) {
        service.conversations.erase(conversation);
        link->OnDisconnect();
      }
      return nullptr;
    default:
      return nullptr;
  }
}

}  // namespace

DdeServiceState& DdeService() {
  static DdeServiceState state;
  return state;
}

void RegisterDdeTopic(HSZ name, IDDETopic* topic) {
  auto& topics = DdeService().topics;
  for (auto it = topics.begin(); it != topics.end(); ++it)
    if (DdeCmpStringHandles(it->first, name) == 0) {
      topics.erase(it);
      break;
    }
  topics[name] = topic;
}

void UnregisterDdeTopic(HSZ name, IDDETopic* topic) {
  auto& topics = DdeService().topics;
  for (auto it = topics.begin(); it != topics.end(); ++it)
    if (DdeCmpStringHandles(it->first, name) == 0) {
      // Two topics of one name share the entry: destroying either removes it.
      (void)topic;
      topics.erase(it);
      return;
    }
}

std::u16string QueryDdeString(HSZ handle) {
  const DWORD instance = DdeService().instance;
  const DWORD length = DdeQueryStringW(instance, handle, nullptr, 0, CP_WINUNICODE);
  std::u16string text(length + 1, u'\0');
  const DWORD copied = DdeQueryStringW(instance, handle, text.data(), length + 1, CP_WINUNICODE);
  text.resize(copied);
  return text;
}

std::string DdeTextToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(GetACP(), 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(GetACP(), 0, text.data(), size, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::u16string DdeAnsiToText(const BYTE* bytes, DWORD count) {
  if (count > kDdeDataCut) count = kDdeDataCut;
  DWORD length = 0;
  while (length < count && bytes[length]) ++length;
  if (!length) return {};
  const char* source = reinterpret_cast<const char*>(bytes);
  std::vector<char16_t> buffer(length + 1, u'\0');
  const int n = MultiByteToWideChar(GetACP(), 0, source, static_cast<int>(length), buffer.data(),
                                    static_cast<int>(length));
  return std::u16string(buffer.data(), static_cast<size_t>(n > 0 ? n : 0));
}

std::u16string DdeValueText(const VarType& value) {
  if (value.Is(kFlagCharacter)) return std::u16string(value.View());
  std::u16string text = ValueToText(value);
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

HDDEDATA DdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                     ULONG_PTR data1, ULONG_PTR) {
  DdeServiceState& service = DdeService();
  if (service.busy) return AsData(DDE_FBUSY);
  service.busy = 1;
  HDDEDATA result = nullptr;
  try {
    result = Dispatch(type, format, conversation, hsz1, hsz2, data, data1);
  } catch (...) {
    // A handler's error never leaves the callback: the partner is answered
    // as refused, and the error reaches the program's own error handling
    // the next time it runs code.
    result = nullptr;
  }
  service.busy = 0;
  return result;
}

namespace {

// The service answers under the name a program stores: the old name leaves
// the name service and the new one enters it.
void RenameDdeService(const std::u16string& oldName, const std::u16string& newName) {
  DdeServiceState& service = DdeService();
  if (!service.instance) return;
  HSZ old = DdeCreateStringHandleW(service.instance, oldName.c_str(), CP_WINUNICODE);
  DdeNameService(service.instance, old, nullptr, DNS_UNREGISTER);
  DdeFreeStringHandle(service.instance, old);
  HSZ name = DdeCreateStringHandleW(service.instance, newName.c_str(), CP_WINUNICODE);
  DdeNameService(service.instance, name, nullptr, DNS_REGISTER);
  DdeFreeStringHandle(service.instance, name);
}

}  // namespace

bool StartDdeService() {
  DdeServiceState& service = DdeService();
  if (service.instance) return true;
  RegisterDdeClasses();
  if (DdeInitializeW(&service.instance, DdeCallback, CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS, 0) !=
      DMLERR_NO_ERROR)
    return false;
  service.systemName = DdeCreateStringHandleW(service.instance, u"System", CP_WINUNICODE);
  systemTopic = new CDDESystemTopic();
  RegisterDdeTopic(service.systemName, systemTopic);
  auto* app = QueryAs<CAppProps>(GetApplicationObject(), kIidAppProps);
  if (app) app->ddeServiceName = u"TAZRA";
  HSZ name = DdeCreateStringHandleW(service.instance, u"TAZRA", CP_WINUNICODE);
  DdeNameService(service.instance, name, nullptr, DNS_REGISTER);
  DdeFreeStringHandle(service.instance, name);
  SetDdeServiceNameHook(RenameDdeService);
  return true;
}

void StopDdeService() {
  SetDdeServiceNameHook(nullptr);
  DdeServiceState& service = DdeService();
  while (!service.conversations.empty()) {
    IDDELink* link = service.conversations.begin()->second;
    service.conversations.erase(service.conversations.begin());
    link->Terminate();
  }
  service.topics.clear();
  if (systemTopic) {
    systemTopic->Release();
    systemTopic = nullptr;
  }
  if (service.instance) {
    DdeFreeStringHandle(service.instance, service.systemName);
    DdeUninitialize(service.instance);
    service.instance = 0;
    service.systemName = nullptr;
  }
}

void RegisterDdeClasses() {
  RegisterDdeTopicClass();
  RegisterDdeLinkClass();
}

}  // namespace vorn
