// The pipe wrappers across two processes: what each host function answers
// comes back unchanged through its wrapper.
#include "platform/pipe_layer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/pipes.h"

namespace vorn {
namespace {

// Each test gets its own folder, named in XDG_RUNTIME_DIR before the body runs. A child made by
// fork inherits the variable, so both processes see the same folder.
class PipeLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/vorn-pipelayer-XXXXXX";
    runtime_ = mkdtemp(pattern);
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(runtime_); }
  std::string runtime_;
};

// Byte i is i * 31 + i / 256, cut to eight bits. The second term shifts each block of 256 by one:
// byte 0 is 0 and byte 256 is 1, so a lost or repeated block shows in the comparison.
std::string Pattern(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 31 + i / 256);
  return bytes;
}

// Blocks until the child ends. A child killed by a signal gives -1, which no _exit code below can
// equal.
int ExitCodeOf(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PipeLayerTest, ServerAndClientExchangeThroughTheWrappers) {
  ASSERT_TRUE(LoadPipeFunctions());
  ASSERT_TRUE(LoadPipeFunctions());  // once per process; a second call changes nothing
  HANDLE server = PipeCreateNamedPipeW(u"\\\\.\\pipe\\test", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0,
                                       0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(PipeWaitNamedPipeA("\\\\.\\pipe\\test", NMPWAIT_USE_DEFAULT_WAIT));
  // Holds the client back: it keeps its handle open until the parent writes one byte here, after
  // the peek.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t client = fork();
  // A failed assertion in the child would not reach the parent's results, so each failing step has
  // its own exit code. _exit also skips the exit handlers and buffered output copied from the
  // parent.
  if (client == 0) {
    HANDLE h = PipeCreateFileA("\\\\.\\pipe\\test", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
    if (h == INVALID_HANDLE_VALUE) _exit(1);
    const std::string bytes = Pattern(40000);
    DWORD written = 0;
    if (!PipeWriteFile(h, bytes.data(), 40000, &written, nullptr) || written != 40000) _exit(2);
    if (!PipeWriteFile(h, "tail", 4, &written, nullptr)) _exit(3);
    if (!PipeFlushFileBuffers(h)) _exit(4);
    char byte;
    (void)!read(go[0], &byte, 1);  // the parent has peeked
    _exit(PipeCloseHandle(h) ? 0 : 5);
  }
  // The client may have opened the pipe before this call; the answer is then FALSE with
  // ERROR_PIPE_CONNECTED, which counts as connected too.
  const BOOL connected = PipeConnectNamedPipe(server, nullptr);
  EXPECT_TRUE(connected || GetLastError() == ERROR_PIPE_CONNECTED);
  DWORD mode = PIPE_READMODE_BYTE | PIPE_WAIT;
  EXPECT_TRUE(PipeSetNamedPipeHandleState(server, &mode, nullptr, nullptr));
  std::string got(40000, '\0');
  DWORD read = 0;
  ASSERT_TRUE(PipeReadFile(server, got.data(), 40000, &read, nullptr));
  EXPECT_EQ(read, 40000u);
  EXPECT_TRUE(got == Pattern(40000));

  DWORD waiting = 0;
  // The client's second write may come later than the read above, so this polls for up to 1000
  // times 2 ms. A peek takes nothing out: the four bytes are still there for the read below.
  for (int i = 0; i < 1000 && waiting < 4; ++i) {
    ASSERT_TRUE(PipePeekNamedPipe(server, nullptr, 0, nullptr, &waiting, nullptr));
    if (waiting < 4) usleep(2000);
  }
  EXPECT_EQ(waiting, 4u);
  (void)!write(go[1], "x", 1);
  // The child has ended once this returns. Its last bytes must still be readable, and only the
  // read after them reports the broken pipe.
  EXPECT_EQ(ExitCodeOf(client), 0);
  char tail[4];
  ASSERT_TRUE(PipeReadFile(server, tail, 4, &read, nullptr));
  EXPECT_EQ(std::string(tail, 4), "tail");
  EXPECT_FALSE(PipeReadFile(server, tail, 4, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_TRUE(PipeDisconnectNamedPipe(server));
  EXPECT_TRUE(PipeCloseHandle(server));
  close(go[0]);
  close(go[1]);

  // With no server listening, the answers are the host's.
  SetLastError(0);
  EXPECT_FALSE(PipeWaitNamedPipeW(u"\\\\.\\pipe\\test", 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(PipeCreateFileW(u"\\\\.\\pipe\\test", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The expected value is the host's own answer to a null name, not a fixed one.
  EXPECT_EQ(PipeCreateNamedPipeA(nullptr, PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr),
            CreateNamedPipeW(nullptr, PIPE_ACCESS_DUPLEX, 0, 1, 0, 0, 0, nullptr));
}

TEST_F(PipeLayerTest, NoNameIsAnInProcessPipe) {
  for (const char16_t* name : {u"\\\\.\\pipe\\DEBUGGER", u"\\\\.\\pipe\\test", u"\\\\.\\PIPE\\x", u"c:\\temp1", u""})
    EXPECT_FALSE(IsInProcessPipeName(name));
}

TEST_F(PipeLayerTest, FilesPassThroughUnchanged) {
  const std::string path = runtime_ + "/plain.txt";
  HANDLE file = PipeCreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD count = 0;
  EXPECT_TRUE(PipeWriteFile(file, "abc", 3, &count, nullptr));
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(PipeFlushFileBuffers(file));
  EXPECT_TRUE(PipeCloseHandle(file));
  SetLastError(0);
  // The handle value is stale after the close, so the write and the second close must both fail.
  EXPECT_FALSE(PipeWriteFile(file, "abc", 3, &count, nullptr));  // closed
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(PipeCloseHandle(file));
}

}  // namespace
}  // namespace vorn
