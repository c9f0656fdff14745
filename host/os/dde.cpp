/*
 * Carries DDE conversations between instances inside one process, by calling their callbacks
 * directly instead of exchanging window messages between programs. Strings, conversations, data
 * blocks and queued work hang on one shared DdeLayer, and string and data handles are looked up in
 * its live sets before they are used. A client transaction runs at once through Serve, or waits in
 * pending under an id until a message posted to a hidden window delivers it and the client hears
 * the completion. Advise updates take the same posted route, one job for each matching loop. An
 * instance has to be initialised first, and a server has to register its service name before
 * DdeConnect can find it.
 */
#include "host/os/dde.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

// One entry stands for all spellings that fold to the same text; `text` keeps the spelling of the
// first caller. The entry goes when `references` falls to 0.
struct DdeStringEntry {
  std::u16string text;
  std::u16string folded;
  int references = 0;
};

// One end of a conversation; DdeConnect makes the two ends as a pair that point at each other.
// `live` is cleared on both ends together, while `partner`, `service` and `topic` stay filled in.
struct DdeConversation {
  DWORD instance = 0;
  DdeConversation* partner = nullptr;
  HSZ service = nullptr;  // kept for reconnection
  HSZ topic = nullptr;
  bool client = false;
  bool live = false;
};

// What a data handle points to. The block owns its bytes and holds one reference on `item`, which
// FreeData gives back.
struct DdeDataBlock {
  std::vector<BYTE> bytes;
  HSZ item = nullptr;
  UINT format = 0;
};

namespace {

// These messages carry an id in wParam, not a pointer, so a message whose work has been dropped in
// the meantime finds nothing in the map and does no harm.
constexpr UINT kDeliverTransaction = WM_USER + 0x51;
constexpr UINT kDeliverAdvise = WM_USER + 0x52;
constexpr const char16_t* kLayerWindowClass = u"VornDdeLayer";

struct DdeInstance {
  PFNCALLBACK callback = nullptr;
  UINT lastError = 0;
  // Each name listed here holds one reference on its string, released on unregistering or in
  // DdeUninitialize.
  std::vector<HSZ> services;
};

// A client transaction with its own copy of the data, so the caller's buffer need not outlive an
// asynchronous call.
struct DdePending {
  HCONV client = nullptr;
  UINT type = 0;
  UINT format = 0;
  HSZ item = nullptr;
  std::vector<BYTE> data;
};

// A standing request for updates of an item, kept from XTYP_ADVSTART until XTYP_ADVSTOP or the end
// of the conversation. It is tied to the server's end and holds a reference on the item.
struct DdeAdviseLoop {
  HCONV server;
  HSZ item;
  UINT format;
};

// One update on its way. It has its own reference on the item, because the loop it came from may
// be stopped before delivery.
struct DdeAdviseJob {
  HCONV server;
  HSZ item;
  UINT format;
};

struct DdeLayer {
  std::map<std::u16string, std::unique_ptr<DdeStringEntry>> strings;
  std::unordered_set<HSZ> liveStrings;
  std::map<DWORD, DdeInstance> instances;
  DWORD nextInstance = 0;
  // Conversations stay allocated for the life of the process, so that a
  // stale handle is recognised as dead instead of being read after a free.
  std::vector<std::unique_ptr<DdeConversation>> conversations;
  // Blocks made by NewData and not yet freed. The set tells real handles from the flag words that
  // share their type.
  std::unordered_set<HDDEDATA> liveData;
  std::map<DWORD, DdePending> pending;
  DWORD nextTransaction = 0;
  std::vector<DdeAdviseLoop> loops;
  std::map<DWORD, DdeAdviseJob> adviseJobs;
  DWORD nextAdviseJob = 0;
  HWND window = nullptr;
};

DdeLayer& Layer() {
  static DdeLayer layer;
  return layer;
}

// Calls made from inside the layer through a public function are counted as well.
void Count() { ++DdeTesting().calls; }

// Folds the capitals of ASCII and Latin-1, which lie 32 below their small letters: 0xC9 becomes
// 0xE9. 0xD7, the multiplication sign, lies among them but is no letter.
std::u16string Fold(std::u16string_view text) {
  std::u16string folded(text);
  for (char16_t& c : folded)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 32);
  return folded;
}

// Looks the pointer up without reading through it, so a handle whose entry is gone can still be
// asked about. LiveConversation does read its handle, which works because conversations are not
// freed.
bool LiveString(HSZ hsz) { return hsz && Layer().liveStrings.count(hsz) != 0; }
bool LiveConversation(HCONV c) { return c && c->live; }
bool LiveData(HDDEDATA d) { return d && Layer().liveData.count(d) != 0; }

void KeepString(HSZ hsz) {
  if (LiveString(hsz)) ++hsz->references;
}

// Gives back one reference. The last one also takes the handle out of liveStrings, and hsz must
// not be used after that.
void FreeString(HSZ hsz) {
  if (!LiveString(hsz) || --hsz->references > 0) return;
  DdeLayer& layer = Layer();
  layer.liveStrings.erase(hsz);
  layer.strings.erase(hsz->folded);
}

void SetError(DWORD instance, UINT error) {
  auto it = Layer().instances.find(instance);
  if (it != Layer().instances.end()) it->second.lastError = error;
}

// Runs the callback of an instance on the caller's stack and answers null for an unknown one. The
// callback may call back into the layer and change its maps, so callers copy or move what they
// still need beforehand.
HDDEDATA Call(DWORD instance, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
              ULONG_PTR data1, ULONG_PTR data2) {
  auto it = Layer().instances.find(instance);
  if (it == Layer().instances.end() || !it->second.callback) return nullptr;
  return it->second.callback(type, format, conversation, hsz1, hsz2, data, data1, data2);
}

// A callback's answer is either a block or a small word such as 1 or DDE_FACK cast to the handle
// type; these two convert between the forms.
uintptr_t Word(HDDEDATA d) { return reinterpret_cast<uintptr_t>(d); }
HDDEDATA FromWord(uintptr_t w) { return reinterpret_cast<HDDEDATA>(w); }

// The new block belongs to whoever receives the handle, until FreeData. Without a source or a size
// it is empty but still a live handle.
HDDEDATA NewData(const BYTE* source, DWORD size, HSZ item, UINT format) {
  auto* block = new DdeDataBlock;
  if (source && size) block->bytes.assign(source, source + size);
  block->item = item;
  KeepString(item);
  block->format = format;
  Layer().liveData.insert(block);
  return block;
}

// Ignores null, flag words and blocks already freed, so it can be given any answer unchecked.
void FreeData(HDDEDATA d) {
  if (!LiveData(d)) return;
  Layer().liveData.erase(d);
  FreeString(d->item);
  delete d;
}

// Runs a client transaction on the server's side and answers what the
// client's completion carries: the request's data, or 1 for success.
HDDEDATA Serve(DdePending& p, bool* busy) {
  *busy = false;
  HCONV client = p.client;
  if (!LiveConversation(client) || !LiveConversation(client->partner)) return nullptr;
  HCONV server = client->partner;
  HDDEDATA answer = nullptr;
  switch (p.type) {
    case XTYP_REQUEST: {
      answer = Call(server->instance, XTYP_REQUEST, p.format, server, server->topic, p.item, nullptr, 0, 0);
      if (Word(answer) == DDE_FBUSY) *busy = true;
      // The server's block passes to the caller: Complete frees it after an asynchronous request,
      // and a synchronous client frees it with DdeFreeDataHandle.
      return LiveData(answer) ? answer : nullptr;
    }
    case XTYP_POKE:
    case XTYP_EXECUTE: {
      // The block lasts for this one callback; a server that wants the bytes later has to copy
      // them.
      HDDEDATA data = NewData(p.data.data(), static_cast<DWORD>(p.data.size()), p.item, p.format);
      answer = Call(server->instance, p.type, p.format, server, server->topic, p.item, data, 0, 0);
      FreeData(data);
      if (Word(answer) == DDE_FBUSY) *busy = true;
      return (Word(answer) & DDE_FACK) ? FromWord(1) : nullptr;
    }
    case XTYP_ADVSTART: {
      answer = Call(server->instance, XTYP_ADVSTART, p.format, server, server->topic, p.item, nullptr, 0, 0);
      if (Word(answer) == DDE_FBUSY) *busy = true;
      if (Word(answer) != 1) return nullptr;
      // The loop outlives this transaction, so it takes its own reference on the item. Starting
      // the same item twice makes two loops, and each stop removes one.
      KeepString(p.item);
      Layer().loops.push_back({server, p.item, p.format});
      return FromWord(1);
    }
    case XTYP_ADVSTOP: {
      Call(server->instance, XTYP_ADVSTOP, p.format, server, server->topic, p.item, nullptr, 0, 0);
      auto& loops = Layer().loops;
      for (auto it = loops.begin(); it != loops.end(); ++it)
        if (it->server == server && DdeCmpStringHandles(it->item, p.item) == 0) {
          FreeString(it->item);
          loops.erase(it);
          break;
        }
      return FromWord(1);
    }
    default:
      return nullptr;
  }
}

void Complete(DWORD id, DdePending& p, HDDEDATA answer, bool busy) {
  HCONV client = p.client;
  const DWORD instance = client->instance;
  // Set before the callback, so that the client can ask DdeGetLastError from inside its
  // completion.
  if (!answer) SetError(instance, busy ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
  Call(instance, XTYP_XACT_COMPLETE, p.format, client, client->topic, p.item, answer, id, 0);
  if (p.type == XTYP_REQUEST) FreeData(answer);
}

void DeliverTransaction(DWORD id) {
  DdeLayer& layer = Layer();
  auto it = layer.pending.find(id);
  if (it == layer.pending.end()) return;
  // Taken out of the map before anything runs, because the callbacks may disconnect or abandon and
  // so erase entries of pending.
  DdePending p = std::move(it->second);
  layer.pending.erase(it);
  bool busy = false;
  HDDEDATA answer = Serve(p, &busy);
  if (LiveConversation(p.client)) Complete(id, p, answer, busy);
  FreeString(p.item);
}

void DeliverAdvise(DWORD job) {
  DdeLayer& layer = Layer();
  auto it = layer.adviseJobs.find(job);
  if (it == layer.adviseJobs.end()) return;
  const DdeAdviseJob j = it->second;
  layer.adviseJobs.erase(it);
  // The conversation may have ended since the job was posted; then just the item's reference is
  // given back.
  if (LiveConversation(j.server) && LiveConversation(j.server->partner)) {
    HDDEDATA data =
        Call(j.server->instance, XTYP_ADVREQ, j.format, j.server, j.server->topic, j.item, nullptr, 0, 0);
    if (LiveData(data)) {
      HCONV client = j.server->partner;
      // The block the server made for XTYP_ADVREQ is handed on to the client as it is, and freed
      // when the client's callback returns.
      Call(client->instance, XTYP_ADVDATA, j.format, client, client->topic, j.item, data, 0, 0);
      FreeData(data);
    }
  }
  FreeString(j.item);
}

LRESULT LayerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDeliverTransaction) {
    DeliverTransaction(static_cast<DWORD>(wParam));
    return 0;
  }
  if (message == kDeliverAdvise) {
    DeliverAdvise(static_cast<DWORD>(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The window the layer's deliveries are posted to: made on the first
// asynchronous work, so that a program without DDE traffic has none.
HWND LayerWindow() {
  DdeLayer& layer = Layer();
  if (layer.window && IsWindow(layer.window)) return layer.window;
  // The class is registered once, while the window is made again if it has been destroyed.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = LayerWindowProc;
    wc.lpszClassName = kLayerWindowClass;
    RegisterClassExW(&wc);
  });
  layer.window = CreateWindowExW(0, kLayerWindowClass, u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return layer.window;
}

void EndConversation(HCONV c, bool tellPartner) {
  if (!LiveConversation(c)) return;
  DdeLayer& layer = Layer();
  HCONV partner = c->partner;
  // Both ends are dead before any callback runs, so a partner that answers XTYP_DISCONNECT with
  // DdeDisconnect gets 0 instead of ending the conversation twice.
  c->live = false;
  if (partner) partner->live = false;
  // Loops are filed under the server's end and pending transactions under the client's, so each
  // list is searched for the end it knows. Advise jobs stay queued, and DeliverAdvise drops them.
  HCONV server = c->client ? partner : c;
  for (auto it = layer.loops.begin(); it != layer.loops.end();)
    if (it->server == server) {
      FreeString(it->item);
      it = layer.loops.erase(it);
    } else {
      ++it;
    }
  for (auto it = layer.pending.begin(); it != layer.pending.end();)
    if (it->second.client == c || it->second.client == partner) {
      FreeString(it->second.item);
      it = layer.pending.erase(it);
    } else {
      ++it;
    }
  if (tellPartner && partner) Call(partner->instance, XTYP_DISCONNECT, 0, partner, nullptr, nullptr, nullptr, 0, 0);
}

}  // namespace

DdeTestState& DdeTesting() {
  static DdeTestState state;
  return state;
}

// Makes a new instance on each call. Ids start at 1, which lets DdeConnect use 0 for no server
// found.
UINT DdeInitializeW(DWORD* instance, PFNCALLBACK callback, DWORD, DWORD) {
  Count();
  if (!instance || !callback) return DMLERR_INVALIDPARAMETER;
  DdeLayer& layer = Layer();
  *instance = ++layer.nextInstance;
  layer.instances[*instance].callback = callback;
  return DMLERR_NO_ERROR;
}

BOOL DdeUninitialize(DWORD instance) {
  Count();
  DdeLayer& layer = Layer();
  auto it = layer.instances.find(instance);
  if (it == layer.instances.end()) return 0;
  // Ends the conversations while the instance still exists. Ending one end also clears the other,
  // so a conversation of the instance with itself is ended once.
  for (auto& c : layer.conversations)
    if (c->live && c->instance == instance) EndConversation(c.get(), true);
  for (HSZ service : it->second.services) FreeString(service);
  layer.instances.erase(instance);
  return 1;
}

// Reading the error clears it: a second call in a row answers 0.
UINT DdeGetLastError(DWORD instance) {
  Count();
  auto it = Layer().instances.find(instance);
  if (it == Layer().instances.end()) return DMLERR_DLL_NOT_INITIALIZED;
  const UINT error = it->second.lastError;
  it->second.lastError = 0;
  return error;
}

HSZ DdeCreateStringHandleW(DWORD instance, LPCWSTR text, int) {
  Count();
  DdeLayer& layer = Layer();
  if (!layer.instances.count(instance) || !text) return nullptr;
  const std::u16string folded = Fold(text);
  // Creating "Quotes" and then "QUOTES" answers the same handle with two references, and
  // DdeQueryStringW reports "Quotes" for both. Each create needs its own DdeFreeStringHandle.
  auto& slot = layer.strings[folded];
  if (!slot) {
    slot = std::make_unique<DdeStringEntry>();
    slot->text = text;
    slot->folded = folded;
    layer.liveStrings.insert(slot.get());
  }
  ++slot->references;
  return slot.get();
}

BOOL DdeFreeStringHandle(DWORD, HSZ hsz) {
  Count();
  if (!LiveString(hsz)) return 0;
  FreeString(hsz);
  return 1;
}

BOOL DdeKeepStringHandle(DWORD, HSZ hsz) {
  Count();
  if (!LiveString(hsz)) return 0;
  KeepString(hsz);
  return 1;
}

DWORD DdeQueryStringW(DWORD, HSZ hsz, LPWSTR buffer, DWORD size, int) {
  Count();
  if (!LiveString(hsz)) return 0;
  const std::u16string& text = hsz->text;
  if (!buffer) return static_cast<DWORD>(text.size());
  if (size == 0) return 0;
  // `size` counts the closing zero: with 4, a text of 6 characters gives 3 and the zero, and the
  // answer is 3. Without a buffer the full length is answered, zero not counted.
  const DWORD n = std::min<DWORD>(static_cast<DWORD>(text.size()), size - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

// Orders by the folded text, with null before any string. Both handles are read, so each must be
// live or null.
int DdeCmpStringHandles(HSZ a, HSZ b) {
  Count();
  if (a == b) return 0;
  if (!a || !b) return a ? 1 : -1;
  return a->folded < b->folded ? -1 : a->folded == b->folded ? 0 : 1;
}

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ, UINT command) {
  Count();
  auto it = Layer().instances.find(instance);
  if (it == Layer().instances.end() || !LiveString(service)) return nullptr;
  auto& services = it->second.services;
  // Comparing pointers is enough, because names that differ in case alone share one handle.
  // Registering a name twice keeps one entry and one reference.
  auto found = std::find(services.begin(), services.end(), service);
  if (command & DNS_REGISTER) {
    if (found == services.end()) {
      KeepString(service);
      services.push_back(service);
    }
    return FromWord(1);
  }
  if ((command & DNS_UNREGISTER) && found != services.end()) {
    FreeString(*found);
    services.erase(found);
  }
  return FromWord(1);
}

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void*) {
  Count();
  DdeLayer& layer = Layer();
  if (!layer.instances.count(instance) || !LiveString(service) || !LiveString(topic)) {
    SetError(instance, DMLERR_INVALIDPARAMETER);
    return nullptr;
  }
  // Only instances of this process serve: the first one that registered
  // the service name is asked.
  DWORD serverInstance = 0;
  for (auto& [id, inst] : layer.instances)
    if (std::find(inst.services.begin(), inst.services.end(), service) != inst.services.end()) {
      serverInstance = id;
      break;
    }
  if (!serverInstance) {
    SetError(instance, DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
  }
  // The server decides here whether it takes the topic; 0 or DDE_FBUSY refuses, and nothing has
  // been allocated yet.
  HDDEDATA accepted = Call(serverInstance, XTYP_CONNECT, 0, nullptr, topic, service, nullptr, 0, 0);
  if (Word(accepted) == 0 || Word(accepted) == DDE_FBUSY) {
    SetError(instance, DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
  }
  auto client = std::make_unique<DdeConversation>();
  auto server = std::make_unique<DdeConversation>();
  client->instance = instance;
  server->instance = serverInstance;
  client->client = true;
  for (DdeConversation* c : {client.get(), server.get()}) {
    c->service = service;
    c->topic = topic;
    // Each end takes its own references on both names. They are kept when the conversation ends,
    // since DdeReconnect needs them.
    KeepString(service);
    KeepString(topic);
    c->live = true;
  }
  client->partner = server.get();
  server->partner = client.get();
  // The plain pointers stay valid after the moves below and when the vector grows, because just
  // the unique_ptr objects move.
  HCONV result = client.get();
  HCONV serverSide = server.get();
  layer.conversations.push_back(std::move(client));
  layer.conversations.push_back(std::move(server));
  // Sent when both ends are stored and live, so the server may already use its handle inside this
  // callback.
  Call(serverInstance, XTYP_CONNECT_CONFIRM, 0, serverSide, topic, service, nullptr, 0, 0);
  return result;
}

BOOL DdeDisconnect(HCONV conversation) {
  Count();
  if (!LiveConversation(conversation)) return 0;
  EndConversation(conversation, true);
  return 1;
}

// Ends the conversation from the server's side, so it is the client whose callback hears
// XTYP_DISCONNECT.
void DdeTestDisconnect(HCONV clientConversation) {
  if (!LiveConversation(clientConversation) || !clientConversation->partner) return;
  EndConversation(clientConversation->partner, true);
}

// Takes the client's end of a dead conversation and answers a new handle; the old one stays dead.
// Advise loops went with the old conversation and have to be started again.
HCONV DdeReconnect(HCONV conversation) {
  Count();
  if (!conversation || conversation->live || !conversation->client || DdeTesting().refuseReconnect) return nullptr;
  if (!LiveString(conversation->service) || !LiveString(conversation->topic)) return nullptr;
  --DdeTesting().calls;  // the connection below is part of this call
  return DdeConnect(conversation->instance, conversation->service, conversation->topic, nullptr);
}

HDDEDATA DdeClientTransaction(const BYTE* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeout, DWORD* result) {
  Count();
  DdeLayer& layer = Layer();
  if (!LiveConversation(conversation) || !conversation->client) {
    // A dead conversation can still be read, so the error reaches the instance it belonged to.
    if (conversation) SetError(conversation->instance, DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
  }
  DdePending p;
  p.client = conversation;
  p.type = type;
  p.format = format;
  p.item = item;
  KeepString(item);
  if (data && size) p.data.assign(data, data + size);
  // Any timeout other than TIMEOUT_ASYNC runs the server's callback right here, and its length is
  // not used. The answer is the data block or 1, and `result` gets DDE_FACK or 0.
  if (timeout != TIMEOUT_ASYNC) {
    bool busy = false;
    HDDEDATA answer = Serve(p, &busy);
    FreeString(p.item);
    if (!answer) SetError(conversation->instance, busy ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
    if (result) *result = answer ? DDE_FACK : 0;
    return answer;
  }
  // Ids start at 1, because 0 means all transactions in DdeAbandonTransaction. The item's
  // reference moves into pending along with p.
  const DWORD id = ++layer.nextTransaction;
  layer.pending[id] = std::move(p);
  if (result) *result = id;
  // A held transaction stays in pending without a message until it is abandoned or its
  // conversation ends.
  if (!DdeTesting().holdTransactions) PostMessageW(LayerWindow(), kDeliverTransaction, id, 0);
  return FromWord(1);
}

// A null conversation matches all of them. A message already posted for a dropped id is ignored by
// DeliverTransaction.
BOOL DdeAbandonTransaction(DWORD, HCONV conversation, DWORD transaction) {
  Count();
  DdeLayer& layer = Layer();
  for (auto it = layer.pending.begin(); it != layer.pending.end();)
    if ((transaction == 0 || it->first == transaction) && (!conversation || it->second.client == conversation)) {
      FreeString(it->second.item);
      it = layer.pending.erase(it);
    } else {
      ++it;
    }
  return 1;
}

BOOL DdePostAdvise(DWORD instance, HSZ topic, HSZ item) {
  Count();
  DdeLayer& layer = Layer();
  if (!layer.instances.count(instance)) return 0;
  for (const DdeAdviseLoop& loop : layer.loops) {
    if (!LiveConversation(loop.server) || loop.server->instance != instance) continue;
    if (DdeCmpStringHandles(loop.server->topic, topic) != 0 || DdeCmpStringHandles(loop.item, item) != 0) continue;
    // Posted and not run here, because a server's callback could add or remove loops while this
    // one walks over them. Three clients on one item make three jobs, each asking the server anew.
    const DWORD job = ++layer.nextAdviseJob;
    KeepString(loop.item);
    layer.adviseJobs[job] = {loop.server, loop.item, loop.format};
    PostMessageW(LayerWindow(), kDeliverAdvise, job, 0);
  }
  return 1;
}

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT) {
  Count();
  if (!Layer().instances.count(instance)) return nullptr;
  // `size` counts from the offset: offset 4 and size 10 copy bytes 4 to 13.
  return NewData(source ? source + offset : nullptr, size, item, format);
}

BYTE* DdeAccessData(HDDEDATA data, DWORD* size) {
  Count();
  if (!LiveData(data)) return nullptr;
  if (size) *size = static_cast<DWORD>(data->bytes.size());
  // An empty block answers the address of this byte, so null means a dead handle and nothing else.
  // The pointer to real bytes holds until the block is freed.
  static BYTE empty = 0;
  return data->bytes.empty() ? &empty : data->bytes.data();
}

BOOL DdeUnaccessData(HDDEDATA data) {
  Count();
  return LiveData(data) ? 1 : 0;
}

// A second free of the same handle finds it gone from liveData and answers 0.
BOOL DdeFreeDataHandle(HDDEDATA data) {
  Count();
  if (!LiveData(data)) return 0;
  FreeData(data);
  return 1;
}

}  // namespace vorn
