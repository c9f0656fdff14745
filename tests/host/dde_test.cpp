// The in-process DDE layer: names compared without case and shared while
// one exists, connections only to services of this process, asynchronous
// transactions delivered through the thread's queue (one instance serving
// itself), hot links, abandoned and held transactions, and a server that
// ends a conversation.
#include "host/os/dde.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/os/message_queue.h"

namespace vorn {
namespace dde_layer_test {

// One callback invocation, copied out so that tests can inspect it after the handles are gone.
// `item` comes from the callback's second string handle, and `data1` is kept to match a completion
// with its transaction id.
struct Seen {
  UINT type;
  std::u16string item;
  std::string data;
  ULONG_PTR data1;
};
// Filled by Callback for both ends of a conversation, in call order. Tests clear it after
// connecting or starting a link, so that later checks see only the step under test.
std::vector<Seen> seen;
DWORD serverInstance = 0;

// The zeroed buffer keeps the result terminated, and empty if nothing is written. Names must fit
// in 63 characters plus the terminator.
std::u16string Text(DWORD instance, HSZ hsz) {
  char16_t buffer[64] = {};
  DdeQueryStringW(instance, hsz, buffer, 64, CP_WINUNICODE);
  return buffer;
}

// Plays server and client at once, since the single instance talks to itself. Each call is
// recorded before it is answered, so the order in `seen` is the order of delivery.
HDDEDATA Callback(UINT type, UINT, HCONV, HSZ, HSZ hsz2, HDDEDATA data, ULONG_PTR data1, ULONG_PTR) {
  Seen s{type, hsz2 ? Text(serverInstance, hsz2) : std::u16string(), {}, data1};
  DWORD size = 0;
  // The length comes from `size`, not from a terminator, so a trailing NUL stays in the string.
  // Without accessible data the field remains empty.
  if (BYTE* bytes = DdeAccessData(data, &size)) s.data.assign(reinterpret_cast<char*>(bytes), size);
  seen.push_back(s);
  switch (type) {
    case XTYP_CONNECT:
    case XTYP_ADVSTART:
      return reinterpret_cast<HDDEDATA>(1);
    case XTYP_REQUEST:
    case XTYP_ADVREQ:
      // Two bytes: 'v' and its NUL. Tests therefore compare with std::string("v", 2), not plain
      // "v". Hot links get the same answer as requests.
      return DdeCreateDataHandle(serverInstance, reinterpret_cast<const BYTE*>("v"), 2, 0, hsz2, CF_TEXT, 0);
    case XTYP_POKE:
    case XTYP_EXECUTE:
      return reinterpret_cast<HDDEDATA>(static_cast<uintptr_t>(DDE_FACK));
    // Notifications such as XTYP_XACT_COMPLETE, XTYP_ADVDATA and XTYP_DISCONNECT end here; being
    // recorded is all the tests need of them.
    default:
      return nullptr;
  }
}

// Runs until the queue is empty, including messages posted while dispatching, so one call carries
// a request through to its completion.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

std::vector<UINT> Types() {
  std::vector<UINT> types;
  for (const Seen& s : seen) types.push_back(s.type);
  return types;
}

class DdeLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    seen.clear();
    // Resets the test switches, because a test may leave one set, as the held-transaction test
    // does with holdTransactions.
    DdeTesting() = {};
    ASSERT_EQ(DdeInitializeW(&serverInstance, Callback, 0, 0), DMLERR_NO_ERROR);
    service_ = DdeCreateStringHandleW(serverInstance, u"TAZRA", CP_WINUNICODE);
    topic_ = DdeCreateStringHandleW(serverInstance, u"sheet", CP_WINUNICODE);
    item_ = DdeCreateStringHandleW(serverInstance, u"A1", CP_WINUNICODE);
    DdeNameService(serverInstance, service_, nullptr, DNS_REGISTER);
  }
  void TearDown() override { DdeUninitialize(serverInstance); }
  HSZ service_, topic_, item_;
};

TEST_F(DdeLayerTest, NamesAreSharedWithoutCaseAndCounted) {
  HSZ upper = DdeCreateStringHandleW(serverInstance, u"SHEET", CP_WINUNICODE);
  EXPECT_EQ(upper, topic_);
  EXPECT_EQ(DdeCmpStringHandles(upper, topic_), 0);
  EXPECT_EQ(Text(serverInstance, upper), u"sheet");  // the first spelling stays
  // A null buffer asks only for the length, without the terminator: "sheet" gives 5.
  EXPECT_EQ(DdeQueryStringW(serverInstance, upper, nullptr, 0, CP_WINUNICODE), 5u);
  DdeFreeStringHandle(serverInstance, upper);
  EXPECT_EQ(Text(serverInstance, topic_), u"sheet");  // still held once
}

TEST_F(DdeLayerTest, OnlyServicesOfThisProcessConnect) {
  HSZ other = DdeCreateStringHandleW(serverInstance, u"OTHER", CP_WINUNICODE);
  EXPECT_EQ(DdeConnect(serverInstance, other, topic_, nullptr), nullptr);
  EXPECT_EQ(DdeGetLastError(serverInstance), DMLERR_NO_CONV_ESTABLISHED);
  EXPECT_TRUE(seen.empty());  // nobody was asked
  HSZ lower = DdeCreateStringHandleW(serverInstance, u"tazra", CP_WINUNICODE);
  HCONV c = DdeConnect(serverInstance, lower, topic_, nullptr);
  ASSERT_NE(c, nullptr);
  // Both calls arrive inside DdeConnect; no Pump is needed, unlike for asynchronous transactions.
  EXPECT_EQ(Types(), (std::vector<UINT>{XTYP_CONNECT, XTYP_CONNECT_CONFIRM}));
}

TEST_F(DdeLayerTest, AsyncTransactionsArriveThroughTheQueue) {
  HCONV c = DdeConnect(serverInstance, service_, topic_, nullptr);
  seen.clear();
  DWORD id = 0;
  ASSERT_NE(DdeClientTransaction(nullptr, 0, c, item_, CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC, &id), nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(seen.empty());  // nothing before the queue runs
  Pump();
  // Asserted rather than expected, because the lines below index seen[1].
  ASSERT_EQ(Types(), (std::vector<UINT>{XTYP_REQUEST, XTYP_XACT_COMPLETE}));
  EXPECT_EQ(seen[1].data, std::string("v", 2));
  EXPECT_EQ(seen[1].data1, id);
  seen.clear();
  const BYTE poke[] = "x";
  DdeClientTransaction(poke, 2, c, item_, CF_TEXT, XTYP_POKE, TIMEOUT_ASYNC, &id);
  Pump();
  ASSERT_EQ(Types(), (std::vector<UINT>{XTYP_POKE, XTYP_XACT_COMPLETE}));
  // Entry 0 is the server's side of the poke, holding the two bytes sent: 'x' and its NUL.
  EXPECT_EQ(seen[0].data, std::string("x", 2));
}

TEST_F(DdeLayerTest, HotLinksAskTheServerAndTellTheClient) {
  HCONV c = DdeConnect(serverInstance, service_, topic_, nullptr);
  DWORD id = 0;
  DdeClientTransaction(nullptr, 0, c, item_, CF_TEXT, XTYP_ADVSTART, TIMEOUT_ASYNC, &id);
  Pump();
  seen.clear();
  DdePostAdvise(serverInstance, topic_, item_);
  Pump();
  // One advise makes two calls: the server is asked for the current value, then the client
  // receives it.
  EXPECT_EQ(Types(), (std::vector<UINT>{XTYP_ADVREQ, XTYP_ADVDATA}));
  seen.clear();
  DdeClientTransaction(nullptr, 0, c, item_, CF_TEXT, XTYP_ADVSTOP, TIMEOUT_ASYNC, &id);
  // The stop must be delivered before clearing, or its own callbacks would land in `seen` and
  // spoil the final empty check.
  Pump();
  seen.clear();
  DdePostAdvise(serverInstance, topic_, item_);
  Pump();
  EXPECT_TRUE(seen.empty());
}

TEST_F(DdeLayerTest, HeldTransactionsWaitUntilAbandoned) {
  HCONV c = DdeConnect(serverInstance, service_, topic_, nullptr);
  seen.clear();
  DdeTesting().holdTransactions = true;
  DWORD id = 0;
  DdeClientTransaction(nullptr, 0, c, item_, CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC, &id);
  // Pumping here shows that the request is really held, not merely still queued.
  Pump();
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(DdeAbandonTransaction(serverInstance, c, id));
  Pump();
  EXPECT_TRUE(seen.empty());
}

TEST_F(DdeLayerTest, AServerThatHangsUpTellsTheClient) {
  HCONV c = DdeConnect(serverInstance, service_, topic_, nullptr);
  seen.clear();
  DdeTesting().refuseReconnect = true;
  DdeTestDisconnect(c);
  // The disconnect notice is already recorded when DdeTestDisconnect returns, without a Pump.
  EXPECT_EQ(Types(), (std::vector<UINT>{XTYP_DISCONNECT}));
  EXPECT_EQ(DdeReconnect(c), nullptr);
  DWORD id = 0;
  EXPECT_EQ(DdeClientTransaction(nullptr, 0, c, item_, CF_TEXT, XTYP_REQUEST, TIMEOUT_ASYNC, &id), nullptr);
  DdeTesting().refuseReconnect = false;
  // The dead handle still serves to reconnect, but the result is a new conversation: `c` stays
  // dead, and only `again` can be disconnected.
  HCONV again = DdeReconnect(c);
  EXPECT_NE(again, nullptr);
  EXPECT_FALSE(DdeDisconnect(c));  // a dead handle is known as dead
  EXPECT_TRUE(DdeDisconnect(again));
}

}  // namespace dde_layer_test
}  // namespace vorn
