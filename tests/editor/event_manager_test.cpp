// The event manager's dispatch order, deferred changes, stop and restart,
// re-entrant sends, and the registry's providers by number and version.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "editor/api_registry.h"
#include "editor/host_services.h"

namespace vorn::editor {
namespace {

// Registers logging handlers with an event manager and compares the order in which a send calls
// them; further tests ask the factory, the operating system services and the API registry for
// objects by number and version. RunHandler is the shared callback: it writes its Handler's name
// to the Harness log, then acts on the manager, then sets the event's status. The fixture's Send
// clears that log before dispatching, so a returned log covers one outer send and the sends nested
// in it.
struct Harness;
// A handler's user data: its name, what it does, and the shared log.
struct Handler {
  std::string name;
  Harness* harness = nullptr;
  uint32_t setStatus = 1;  // 1: leave the status alone
  int action = 0;          // 1 unregister self, 2 register `other`, 3 send `sendId`
  Handler* other = nullptr;
  uint32_t sendId = 0;
  int restarts = 0;
};
struct Harness {
  EventMgr* manager = nullptr;
  std::vector<std::string> log;
};

void RunHandler(void* user, EventRecord* event) {
  auto* h = static_cast<Handler*>(user);
  h->harness->log.push_back(h->name);
  if (h->action == 1) h->harness->manager->Unregister(h, &RunHandler, 7);
  if (h->action == 2) h->harness->manager->Register(h->other, &RunHandler, 5, 7);
  if (h->action == 3) {
    // The nested send gets a record of its own, so a status set by the inner handlers does not
    // land in the outer event.
    EventRecord inner{h->sendId};
    h->harness->manager->Send(&inner);
  }
  if (h->setStatus == kEventRestart) {
    // Only the first call asks for a restart. Asking again on the second pass would start the list
    // over without end.
    if (h->restarts++ == 0) event->status = kEventRestart;
  } else if (h->setStatus != 1) {
    event->status = h->setStatus;
  }
}

struct Step {
  const char* what;
  std::vector<std::vector<std::string>> sends;  // expected log after each send of id 7
};

class EventManagerTest : public ::testing::Test {
 protected:
  EventManagerTest() {
    factory = EVENTMGRINIT(kEventMgrVersion);
    h.manager = factory->Create(&IDEOSImpl::Instance(), nullptr);
  }
  // The manager goes first: this body runs before the members are destroyed, so the Handler
  // objects registered by address still exist.
  ~EventManagerTest() override { factory->Destroy(&h.manager); }
  Handler* Make(const char* name) {
    // Handlers are registered by raw address, and unique_ptr keeps that address fixed when the
    // vector grows.
    handlers.push_back(std::make_unique<Handler>());
    handlers.back()->name = name;
    handlers.back()->harness = &h;
    return handlers.back().get();
  }
  std::vector<std::string> Send(uint32_t id) {
    h.log.clear();
    EventRecord e{id};
    h.manager->Send(&e);
    return h.log;
  }
  EventMgrFactory* factory = nullptr;
  Harness h;
  std::vector<std::unique_ptr<Handler>> handlers;
};

using Log = std::vector<std::string>;

TEST_F(EventManagerTest, PriorityOrderAndRegistrationOrder) {
  h.manager->Register(Make("a"), &RunHandler, 5, 7);
  h.manager->Register(Make("b"), &RunHandler, 5, 7);
  // The largest unsigned value sorts last. Compared as signed it would be -1 and come before 0.
  h.manager->Register(Make("last"), &RunHandler, 0xFFFFFFFF, 7);
  h.manager->Register(Make("first"), &RunHandler, 0, 7);
  EXPECT_EQ(Send(7), (Log{"first", "a", "b", "last"}));
  EXPECT_EQ(Send(8), Log{});
}

TEST_F(EventManagerTest, ChangesDuringADispatchWaitForItsEnd) {
  Handler* self = Make("self");
  self->action = 1;
  Handler* adder = Make("adder");
  adder->action = 2;
  adder->other = Make("added");
  h.manager->Register(self, &RunHandler, 1, 7);
  h.manager->Register(adder, &RunHandler, 2, 7);
  h.manager->Register(Make("tail"), &RunHandler, 9, 7);
  // Both changes are made while id 7 is being dispatched. They show from the second send on: self
  // is gone, and added, at priority 5, sits between 2 and 9.
  EXPECT_EQ(Send(7), (Log{"self", "adder", "tail"}));
  // Without this the second send would register added once more.
  adder->action = 0;
  EXPECT_EQ(Send(7), (Log{"adder", "added", "tail"}));
  // Removing what was never registered changes nothing.
  h.manager->Unregister(Make("stranger"), &RunHandler, 7);
  h.manager->Unregister(self, &RunHandler, 99);
  EXPECT_EQ(Send(7), (Log{"adder", "added", "tail"}));
}

TEST_F(EventManagerTest, StopRestartAndCatchAll) {
  Handler* stopper = Make("stop");
  stopper->setStatus = 0;
  h.manager->Register(stopper, &RunHandler, 1, 7);
  h.manager->Register(Make("skipped"), &RunHandler, 2, 7);
  h.manager->Register(Make("all1"), &RunHandler, 1, kEventCatchAll);
  h.manager->Register(Make("all2"), &RunHandler, 2, kEventCatchAll);
  // Status 0 ends the list of id 7, yet the catch-all list is still entered: all1 runs, leaves the
  // 0 in place, and all2 is passed over. Id 3 has no handlers of its own and reaches both.
  EXPECT_EQ(Send(7), (Log{"stop", "all1"}));
  EXPECT_EQ(Send(3), (Log{"all1", "all2"}));

  Handler* again = Make("again");
  again->setStatus = kEventRestart;
  h.manager->Register(again, &RunHandler, 1, 9);
  h.manager->Register(Make("after"), &RunHandler, 2, 9);
  // The restart goes back to the head of the list before "after" has run, so again is logged twice
  // and "after" once.
  EXPECT_EQ(Send(9), (Log{"again", "again", "after", "all1", "all2"}));
}

TEST_F(EventManagerTest, ReentrantSends) {
  Handler* same = Make("same");
  same->action = 3;
  same->sendId = 7;
  h.manager->Register(same, &RunHandler, 1, 7);
  // A send of the id already being dispatched calls nothing; otherwise same would send 7 to itself
  // without end.
  EXPECT_EQ(Send(7), Log{"same"});
  Handler* other = Make("nest");
  other->action = 3;
  other->sendId = 8;
  h.manager->Register(Make("inner"), &RunHandler, 1, 8);
  h.manager->Register(other, &RunHandler, 2, 7);
  EXPECT_EQ(Send(7), (Log{"same", "nest", "inner"}));
}

struct Counter {
  int calls = 0;
  void* self = nullptr;
};
void CountMethod(void* object, EventRecord*) {
  auto* c = static_cast<Counter*>(object);
  ++c->calls;
  c->self = object;
}

TEST_F(EventManagerTest, MethodsThroughOffsets) {
  struct Owner {
    // Puts counter at a nonzero offset, so a call that ignored the offset would receive the wrong
    // address.
    int pad = 0;
    Counter counter;
  } owner;
  h.manager->RegisterMethod(&owner, &CountMethod, offsetof(Owner, counter), 0, 1, 4);
  Send(4);
  EXPECT_EQ(owner.counter.calls, 1);
  EXPECT_EQ(owner.counter.self, &owner.counter);
  h.manager->UnregisterMethod(&owner, &CountMethod, offsetof(Owner, counter), 0, 4);
  Send(4);
  EXPECT_EQ(owner.counter.calls, 1);
}

TEST(EventManagerFactory, VersionAndOsServices) {
  EXPECT_NE(EVENTMGRINIT(0x01000000), nullptr);
  EXPECT_EQ(EVENTMGRINIT(0x0100ABCD), EVENTMGRINIT(0x01000000));
  EXPECT_EQ(EVENTMGRINIT(0x02000000), nullptr);
  IDEOS& os = IDEOSImpl::Instance();
  EXPECT_EQ(os.PlatformKind(), 3u);
  EXPECT_EQ(os.GetObject(6), nullptr);
  EXPECT_EQ(os.CreateHeap(3), nullptr);
  IDEHeap* heap = os.CreateHeap(1);
  ASSERT_NE(heap, nullptr);
  heap->SetFlags(1);
  auto* block = static_cast<unsigned char*>(heap->Alloc(64));
  for (int i = 0; i < 64; ++i) EXPECT_EQ(block[i], 0);
  heap->Free(block);
  os.ReleaseHeap(1, &heap);
  EXPECT_EQ(heap, nullptr);
}

// A provider that hands out counted objects for major version 0x0101.
int g_live = 0;
void ProvideCounted(void*, EventRecord* event) {
  ApiRequest* r = AsApiRequest(event);
  // The same callback serves both directions: create 1 asks for an object, other values give one
  // back. On a version mismatch result stays as it came, and the test expects GetApi to answer
  // null.
  if (r->create == 1) {
    if (SameMajorVersion(r->version, 0x01010000)) {
      r->result = new int(42);
      ++g_live;
    }
  } else {
    delete static_cast<int*>(r->result);
    --g_live;
  }
}

TEST(ApiRegistry, ProvidersByNumberAndVersion) {
  IDEAPI& api = TheIdeApi();
  auto* mine = static_cast<IDEAPI*>(api.GetApi(nullptr, 0, kApiRegistry));
  ASSERT_NE(mine, nullptr);
  mine->RegisterProvider(nullptr, &ProvideCounted, 70);
  EXPECT_EQ(mine->GetApi(nullptr, 0x01020000, 70), nullptr);
  void* got = mine->GetApi(nullptr, 0x0101ABCD, 70);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(g_live, 1);
  mine->ReleaseApi(got, 70);
  EXPECT_EQ(g_live, 0);
  EXPECT_EQ(mine->GetApi(nullptr, 0x0101ABCD, 71), nullptr);
  mine->UnregisterProvider(nullptr, &ProvideCounted, 70);
  EXPECT_EQ(mine->GetApi(nullptr, 0x0101ABCD, 70), nullptr);
  api.ReleaseApi(mine, kApiRegistry);

  // GetApi returns a void pointer, so the cast picks the address of the IDEOS base, which need not
  // be that of the whole object.
  EXPECT_EQ(api.GetApi(nullptr, 0x01000000, kApiOperatingSystem), static_cast<IDEOS*>(&IDEOSImpl::Instance()));
  EXPECT_EQ(api.GetApi(nullptr, 0x02000000, kApiOperatingSystem), nullptr);
}

}  // namespace
}  // namespace vorn::editor
