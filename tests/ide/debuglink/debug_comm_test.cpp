// The link's framing against a pipe server of the test's own: the pipe's
// name by number, a text block's bytes, an empty block leaving the
// receiver's buffer as it was, a bare reply.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/pipes.h"
#include "ide/debuglink/debug_agent.h"
#include "ide/debuglink/debug_comm.h"

namespace vorn::debuglink {
namespace {

// Checks the link from the far end of a pipe, comparing what CDbgComm writes byte by byte, and
// separately checks how the agent maps a compiled file's name to its source. Numbers of zero or
// below give the bare pipe name. In the framing test the server pipe must exist before the link
// starts connecting, and the link's scope must end before the last read, which expects a broken
// pipe.
TEST(DebugCommTest, ThePipeNameCarriesOnlyANumberAboveZero) {
  const struct {
    int32_t number;
    const char16_t* name;
  } cases[] = {{0, u"\\\\.\\pipe\\DEBUGGER"}, {-5, u"\\\\.\\pipe\\DEBUGGER"}, {12345, u"\\\\.\\pipe\\DEBUGGER12345"}};
  for (const auto& c : cases) EXPECT_EQ(CDbgComm::PipeNameFor(c.number), c.name) << c.number;
}

std::vector<uint8_t> ReadBytes(HANDLE server, DWORD n) {
  std::vector<uint8_t> bytes(n);
  DWORD got = 0;
  EXPECT_TRUE(ReadFile(server, bytes.data(), n, &got, nullptr));
  bytes.resize(got);
  return bytes;
}

TEST(DebugCommTest, BlocksAreFramedByTheirByteCount) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("debug_comm_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  // Set before the pipe is created, so that whatever is kept under the runtime directory lands in
  // a folder named after this process.
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  const HANDLE server = CreateNamedPipeW(u"\\\\.\\pipe\\DEBUGGER77", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 4096,
                                         4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  {
    CDbgComm link;
    link.StartConnect(77, false);
    ConnectNamedPipe(server, nullptr);
    // Connected() may turn true only after the server has accepted, so it is polled up to 200
    // times at 10 ms, about two seconds.
    for (int i = 0; i < 200 && !link.Connected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(link.Connected());

    ASSERT_TRUE(link.SendTextBlock(u"ab"));
    // Two characters and the terminating zero are 3 units of 2 bytes: the count says 6, and 4 + 6
    // = 10 bytes arrive.
    EXPECT_EQ(ReadBytes(server, 10), (std::vector<uint8_t>{6, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0}));
    ASSERT_TRUE(link.SendScopeClosed());
    EXPECT_EQ(ReadBytes(server, 4), (std::vector<uint8_t>{2, 0, 0, 0}));

    const uint8_t empty[4] = {0, 0, 0, 0};
    DWORD put = 0;
    ASSERT_TRUE(WriteFile(server, empty, 4, &put, nullptr));
    std::vector<uint8_t> kept{9, 9};
    EXPECT_TRUE(link.ReceiveBlock(kept));
    EXPECT_EQ(kept, (std::vector<uint8_t>{9, 9}));
  }
  // The engine's end going away breaks the server's reads.
  DWORD got = 0;
  uint8_t byte = 0;
  EXPECT_FALSE(ReadFile(server, &byte, 1, &got, nullptr));
  CloseHandle(server);
  std::filesystem::remove_all(folder);
}

// Only a three-letter extension ending in "o" changes here: the dot in "my.apps" starts no
// extension, and "memo" is too long.
TEST(DebugAgentTest, ACompiledFileIsReportedByItsSourceName) {
  const struct {
    const char16_t* given;
    const char16_t* reported;
  } cases[] = {
      {u"C:\\apps\\main.PRO", u"C:\\apps\\main.prg"},
      {u"form.wfo", u"form.wfm"},
      {u"C:\\my.apps\\main", u"C:\\my.apps\\main"},
      {u"C:\\my.apps\\main.prg", u"C:\\my.apps\\main.prg"},
      {u"notes.memo", u"notes.memo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Debugger().SourceNameOfCompiled(c.given), c.reported) << std::string(c.given, c.given + 3);
  }
}

}  // namespace
}  // namespace vorn::debuglink
