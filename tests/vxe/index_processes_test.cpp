// Index files shared between processes: a process reads the pages another
// flushed (the pages its change log names, or all of them when it names too
// few), a writer takes up the keys of the others before its own, an edit in
// one process moves the key the other holds, and a mark left by a writer
// that died makes the file refused while others use its table, else
// rebuilt. The other process is a fork of the test, started before the
// test opens the table and driven through a pipe.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/index.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

class IndexProcessesTest : public VxeTest {
 protected:
  void SetUp() override {
    VxeTest::SetUp();
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back(Name("P", i));
    CreateNamesTable("people", names);
    ASSERT_EQ(SetLockRetryInterval(1000), kOk);
  }
  static std::string Name(const char* prefix, int i) {
    std::string s = prefix + std::to_string(1000 + i);
    s.resize(10, ' ');
    return s;
  }
  static void Append(CursorHandle c, const std::string& name) { AppendName(c, name); }
  static bool Seek(CursorHandle c, const std::string& name) {
    bool exact = false;
    return SetToKey(c, 0, reinterpret_cast<const uint8_t*>(name.data()), 10, &exact) == kOk && exact;
  }
  void Start(std::function<void(int step)> work, int steps) { StartOther(std::move(work), steps); }
  void Go(bool ends = false) { GoOther(ends); }
  void Finish() {
    const int status = FinishOther();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
};

TEST_F(IndexProcessesTest, AProcessFindsTheKeysAnotherFlushedAndKeepsThemWhenItWrites) {
  Start(
      [&](int step) {
        // The other process writes as a program does: its index pages at the
        // end of each step, as at the end of a command.
        RegisterIndexFlushNotice([] { return true; });
        CursorHandle c = Open("people");
        // Step 0, a few keys: the leaves the header names are read again.
        // Step 1: the root leaf splits under a new root. Step 2: leaves
        // split below that root, the others kept. Step 3: most of the tag
        // changes, the whole file is written over the old one, and the
        // reader reads the tag again.
        if (step == 4) {
          // An edit of a record the other process holds the key of.
          ASSERT_EQ(SetToRecordNo(c, 5), kOk);
          CursorProps p;
          ASSERT_EQ(GetCursorProps(c, p), kOk);
          std::vector<uint8_t> rec(p.recordSize);
          ASSERT_EQ(GetCurrent(c, false, rec.data(), nullptr), kOk);
          std::memcpy(rec.data() + 1, Name("M", 0).data(), 10);
          ASSERT_EQ(Modify(c, rec.data(), false), kOk);
          ASSERT_EQ(FlushIndexChanges(), kOk);
          ASSERT_EQ(CloseCursor(c), kOk);
          return;
        }
        const int upTo[] = {3, 70, 130, 3000};
        for (int i = step == 0 ? 0 : upTo[step - 1]; i < upTo[step]; ++i) {
          Append(c, Name(i % 2 ? "C" : "Q", i));
          if (step == 0) {
            ASSERT_EQ(FlushIndexChanges(), kOk);
          }
        }
        ASSERT_EQ(FlushIndexChanges(), kOk);
        ASSERT_EQ(CloseCursor(c), kOk);
      },
      5);
  auto name = [](int i) { return Name(i % 2 ? "C" : "Q", i); };
  CursorHandle c = Open("people");
  ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
  EXPECT_TRUE(Seek(c, Name("P", 4)));
  EXPECT_FALSE(Seek(c, name(0)));
  const int upTo[] = {3, 70, 130, 3000};
  for (int step = 0; step < 4; ++step) {
    Go();
    for (int i = 0; i < upTo[step]; i += step == 3 ? 7 : 1) EXPECT_TRUE(Seek(c, name(i))) << step << " " << i;
    EXPECT_EQ(Scan(c).size(), 10u + upTo[step] + step) << step;
    // This process's own keys go beside the other's.
    Append(c, Name("A", step));
    ASSERT_EQ(FlushIndexChanges(), kOk);
  }
  // The other process's edit moves a key this process holds.
  EXPECT_TRUE(Seek(c, Name("P", 4)));
  Go();
  EXPECT_FALSE(Seek(c, Name("P", 4))) << "the edited record's old key";
  EXPECT_TRUE(Seek(c, Name("M", 0)));
  ASSERT_EQ(CloseCursor(c), kOk);
  Finish();
  c = Open("people", true);
  ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
  EXPECT_EQ(Scan(c).size(), 3014u) << "every record once in the order";
  EXPECT_FALSE(Seek(c, Name("P", 4)));
  for (const std::string& k : {Name("A", 0), Name("A", 3), name(2999), Name("P", 9)}) EXPECT_TRUE(Seek(c, k)) << k;
  ASSERT_EQ(CloseCursor(c), kOk);
}

// A writer killed between its records and their keys leaves the mark set and
// no process holding it: while another user has the table open, an open
// refuses the file, naming it; the first open that has the table to itself,
// shared as well as exclusive, makes it anew from the records and clears
// the mark. While a writer is alive, its mark does not stop a shared open;
// a shared write that no flush point follows (no statement runs around it)
// is written at the end of its engine call.
TEST_F(IndexProcessesTest, AMarkLeftByADeadWriterIsRefusedWhileTheTableIsInUseElseRebuilt) {
  CursorHandle writer = 0;
  Start(
      [&](int step) {
        if (step == 0) {
          writer = Open("people");
          Append(writer, Name("W", 0));
          return;
        }
        if (step == 1) {
          // From now on a flush point is promised: the mark stays set, the
          // writer region held, until it comes.
          RegisterIndexFlushNotice([] { return true; });
          Append(writer, Name("L", 0));
          return;
        }
        if (step == 2) {
          ASSERT_EQ(FlushIndexChanges(), kOk);
          ASSERT_EQ(CloseCursor(writer), kOk);
          return;
        }
        CursorHandle c = Open("people", true);
        for (int i = 0; i < 100; ++i) Append(c, Name("K", i));
        _exit(0);  // killed before any flush point
      },
      4);
  Go();
  EXPECT_EQ(Bytes("people.mdx")[48], 0) << "written at the end of the call";
  CursorHandle c = Open("people");
  ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
  EXPECT_TRUE(Seek(c, Name("W", 0)));
  Go();
  EXPECT_EQ(Bytes("people.mdx")[48], 1) << "a live writer's mark";
  CursorHandle second = Open("people");
  ASSERT_NE(second, 0u) << "a live writer's mark stops no open";
  ASSERT_EQ(CloseCursor(second), kOk);
  Go();
  EXPECT_TRUE(Seek(c, Name("L", 0)));
  ASSERT_EQ(CloseCursor(c), kOk);
  Go(true);
  Finish();
  EXPECT_EQ(Bytes("people.mdx")[48], 1) << "the dead writer's mark";
  {
    // Another user of the table (its open-mode region share-locked).
    ScopedFd other;
    other.fd = open(Path("people.dbf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_TRUE(TryLock(other.fd, false, kOpenModeRegion));
    OpenTableArgs a;
    a.name = "people";
    c = 0;
    EXPECT_EQ(OpenTable(db_, a, c), kIndexMissing);
    std::string context;
    EXPECT_EQ(ErrorContext(kContextIndex, context), kOk);
    EXPECT_EQ(context, "people.mdx");
    EXPECT_EQ(Bytes("people.mdx")[48], 1) << "left as it was";
  }
  c = Open("people");
  ASSERT_EQ(PrepareIndexExpressions(c), kOk);
  ASSERT_EQ(SwitchToIndex(c, "", "NAME", false), kOk);
  EXPECT_EQ(Scan(c).size(), 112u);
  EXPECT_TRUE(Seek(c, Name("K", 99)));
  ASSERT_EQ(CloseCursor(c), kOk);
  EXPECT_EQ(Bytes("people.mdx")[48], 0) << "the rebuilt file agrees with its table";
}

}  // namespace
}  // namespace vorn::vxe
