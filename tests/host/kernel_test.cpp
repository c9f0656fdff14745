// Processes, code pages, the tick count, atoms, global memory and messages.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/os/atoms.h"
#include "host/os/clock.h"
#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/format.h"
#include "host/os/global_memory.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include "host/os/process.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Exercises the system services under the program: processes, code pages, clocks, atoms, global
// memory, message texts, modules and standard handles. The process tests start real programs and
// wait for them before reading an exit code or output. Several tests change state that the whole
// process shares, such as the clock, the current folder or descriptor 2, and put it back at their
// end. A test added between them must do the same, or later ones start from the wrong state.
TEST(ProcessTest, ExitCodeIsStillActiveUntilTheProgramEnds) {
  std::u16string line = u"sh -c \"sleep 0.2; exit 3\"";
  STARTUPINFOW startup{};
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, &startup, &info));
  DWORD code = 0;
  // The program sleeps for 0.2 seconds, which leaves time to see it running: the code is
  // STILL_ACTIVE and a wait of 0 times out. Only after the endless wait is the code its own.
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 3u);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
}

TEST(ProcessTest, ArgumentsReachTheProgramUnchangedWithoutAShell) {
  // A shell would expand $HOME and run the second command; argv does not.
  std::u16string line = u"printf.exe \"%s|\" \"$HOME; echo no\" \"a \\\"b\\\"\"";
  char path[] = "/tmp/vorn-argv-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::u16string out = Utf8ToUtf16(path);
  // The value 2 is CREATE_ALWAYS, so the file mkstemp made is opened again and emptied.
  HANDLE file = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, 2, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  STARTUPINFOW startup{};
  startup.dwFlags = 0x100;  // STARTF_USESTDHANDLES
  startup.hStdOutput = file;
  PROCESS_INFORMATION info{};
  // The 1 lets the program inherit handles, without which it could not write to the file given as
  // its standard output.
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, 1, 0, nullptr, nullptr, &startup, &info));
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(file);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  FILE* in = fopen(path, "r");
  char text[128] = {};
  fgets(text, sizeof text, in);
  fclose(in);
  unlink(path);
  EXPECT_STREQ(text, "$HOME; echo no|a \"b\"|");
}

TEST(ProcessTest, CommandLinesSplitByTheWindowsRules) {
  struct Case {
    std::u16string line;
    std::vector<std::u16string> args;
  };
  // command line, argv                                                    // row
  const Case cases[] = {
      {u"prog a b", {u"prog", u"a", u"b"}},                                  // 1
      {u"\"C:\\Program Files\\x.exe\" \"a b\"", {u"C:\\Program Files\\x.exe", u"a b"}},  // 2
      {u"p a\\\\\"b c\"", {u"p", u"a\\b c"}},                                // 3: 2n backslashes
      {u"p a\\\"b", {u"p", u"a\"b"}},                                        // 4: 2n+1 backslashes
      {u"p a\\b", {u"p", u"a\\b"}},                                          // 5
      {u"p \"\"", {u"p", u""}},                                              // 6
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << Utf16ToUtf8(c.line);
  // Holds a blank, quotes and a final backslash. Once the argument is quoted, that backslash
  // stands before the closing quote and would escape it unless doubled, so splitting must bring
  // back the exact text.
  const std::u16string tricky = u"a \"q\" \\";
  const std::vector<std::u16string> back = SplitCommandLine(u"p " + QuoteArgument(tricky) + u" " + QuoteArgument(u""));
  EXPECT_EQ(back, (std::vector<std::u16string>{u"p", tricky, u""}));
}

TEST(ProcessTest, MissingProgramAndCommandInterpreter) {
  std::u16string missing = u"no-such-program-here.exe";
  PROCESS_INFORMATION info{};
  // No process is made here, so info holds no handles to close.
  EXPECT_FALSE(CreateProcessW(nullptr, missing.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The command-interpreter form runs its line through the shell on purpose.
  std::u16string dos = u"COMMAND /c exit 7";
  ASSERT_TRUE(CreateProcessW(nullptr, dos.data(), nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, &info));
  WaitForSingleObject(info.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(info.hProcess, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
}

TEST(CodePageTest, Cp1252RoundTripsAndAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-16LE", "CP1252");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int defined = 0;
  for (int b = 1; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    char16_t wide = 0;
    ASSERT_EQ(MultiByteToWideChar(1252, 0, &byte, 1, &wide, 1), 1);
    char back = 0;
    ASSERT_EQ(WideCharToMultiByte(1252, 0, &wide, 1, &back, 1, nullptr, nullptr), 1);
    EXPECT_EQ(back, byte) << b;
    char in[1] = {byte};
    char out[4];
    char* ip = in;
    char* op = out;
    size_t inLeft = 1, outLeft = 4;
    // Puts the converter back in its initial state, so a failed byte cannot affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Bytes that iconv does not define are compared only by the round trip above. The count after
    // the loop makes sure such gaps do not grow: 250 defined bytes and the zero byte make 251.
    if (iconv(cd, &ip, &inLeft, &op, &outLeft) != static_cast<size_t>(-1)) {
      ++defined;
      // The output is UTF-16LE, so the low byte comes first. The casts to unsigned char keep bytes
      // of 0x80 and above from being sign-extended.
      EXPECT_EQ(wide, static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8))) << b;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(defined + 1, 251);  // with the zero byte
  const char16_t euro = 0x20AC, alpha = 0x3B1;
  char b = 0;
  BOOL used = 0;
  WideCharToMultiByte(1252, 0, &euro, 1, &b, 1, nullptr, &used);
  EXPECT_EQ(static_cast<unsigned char>(b), 0x80);
  EXPECT_FALSE(used);
  // Alpha has no place in this page, so the default character stands in and the flag is set. The
  // euro has one, at 0x80, and left the flag clear.
  WideCharToMultiByte(1252, 0, &alpha, 1, &b, 1, nullptr, &used);
  EXPECT_EQ(b, '?');
  EXPECT_TRUE(used);
}

TEST(CodePageTest, DoubleBytePagesAndBufferRules) {
  EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
  EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA0));
  EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x82));
  const char sjis[] = "\x82\xa0x";  // HIRAGANA A, then x
  char16_t wide[4];
  // Two bytes make the first character and one the second: 3 bytes become 2 characters, and 3
  // bytes again on the way back.
  ASSERT_EQ(MultiByteToWideChar(932, 0, sjis, 3, wide, 4), 2);
  EXPECT_EQ(wide[0], 0x3042);
  char back[4];
  EXPECT_EQ(WideCharToMultiByte(932, 0, wide, 2, back, 4, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(back, 3), std::string(sjis, 3));
  // A length of -1 includes the terminator, hence 4 for "abc". The same text into 2 characters is
  // refused, not cut.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);  // the size asked
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(ClockTest, TickCountWrapsAndTheTestClockDrivesIt) {
  // The count starts 0x100 short of its wrap, so moving on by 0x200 ends at 0x100. The unsigned
  // difference from the start is still 0x200. The second value is in seconds since 1970; a
  // thousand million fall on 9 September 2001.
  UseTestClock(0xFFFFFF00u, 1000000000);
  const DWORD start = GetTickCount();
  Sleep(0x200);  // returns at once and moves the clock
  EXPECT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(TicksSince(start), 0x200u);
  SYSTEMTIME t;
  GetSystemTime(&t);
  EXPECT_EQ(t.wYear, 2001);
  EXPECT_EQ(t.wMonth, 9);
  EXPECT_EQ(t.wDay, 9);
  FILETIME ft;
  SystemTimeToFileTime(&t, &ft);
  SYSTEMTIME back;
  FileTimeToSystemTime(&ft, &back);
  EXPECT_EQ(back.wSecond, t.wSecond);
  EXPECT_EQ(back.wMilliseconds, t.wMilliseconds);
  UseRealClock();
}

// The coarse count is the test clock's under it; on the real clock it
// moves on its own and never runs ahead of the exact count nor lags far.
TEST(ClockTest, TheCoarseTickCountFollowsTheClockInUse) {
  UseTestClock(0xFFFFFF00u, 0);
  EXPECT_EQ(CoarseTickCount(), 0xFFFFFF00u);
  AdvanceTestClock(0x200);
  EXPECT_EQ(CoarseTickCount(), 0x100u);
  UseRealClock();
  const DWORD first = CoarseTickCount();
  const DWORD exact = GetTickCount();
  // The difference is unsigned: a coarse count ahead of the exact one would wrap to a huge number,
  // so this one check covers both running ahead and lagging.
  EXPECT_LE(exact - first, 100u);
  // In the loop, a difference above 0x80000000 means the deadline still lies ahead. A plain
  // comparison would go wrong if the count wrapped within the 2 seconds.
  const DWORD deadline = GetTickCount() + 2000;
  while (CoarseTickCount() == first && GetTickCount() - deadline > 0x80000000u) Sleep(1);
  EXPECT_NE(CoarseTickCount(), first);
  EXPECT_LE(CoarseTickCount() - first, GetTickCount() - first);
}

// A forked process has no thread refreshing the coarse word: its readings
// still move.
TEST(ClockTest, TheCoarseTickCountMovesInAForkedProcess) {
  // Read once before the fork, so that the child starts from a coarse count already in use.
  CoarseTickCount();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DWORD first = CoarseTickCount();
    usleep(30000);
    // _exit leaves without running the parent's exit handlers or flushing its buffers a second
    // time. The result travels in the exit status; 20 of the 30 milliseconds slept are enough.
    _exit(CoarseTickCount() - first >= 20 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(ClockTest, SetLocalTimeMovesOnlyTheProcessCalendar) {
  UseTestClock(5000, 1000000000);
  SYSTEMTIME wanted{};
  wanted.wYear = 2030;
  wanted.wMonth = 2;
  wanted.wDay = 28;
  wanted.wHour = 23;
  wanted.wMinute = 59;
  wanted.wSecond = 30;
  ASSERT_TRUE(SetLocalTime(&wanted));
  EXPECT_EQ(GetTickCount(), 5000u);  // the tick count does not jump
  // 45 seconds after 23:59:30 it is 00:00:15 of the next day. 2030 is no leap year, so that day is
  // 1 March.
  Sleep(45000);                      // the offset is kept as the clock moves on
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2030);
  EXPECT_EQ(now.wMonth, 3);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(now.wHour, 0);
  EXPECT_EQ(now.wMinute, 0);
  EXPECT_EQ(now.wSecond, 15);
  SYSTEMTIME bad = wanted;
  bad.wDay = 30;  // 30 February
  EXPECT_FALSE(SetLocalTime(&bad));
  GetLocalTime(&now);
  EXPECT_EQ(now.wMonth, 3);  // unchanged by the refusal
  // Drops the offset SetLocalTime introduced, so the calendar shows the test clock's own year
  // again.
  ResetClockOffset();
  GetSystemTime(&now);
  EXPECT_EQ(now.wYear, 2001);
  UseRealClock();
}

TEST(AtomTest, NamesIgnoreCaseAndCountReferences) {
  const ATOM a = GlobalAddAtomW(u"VornPreview");
  EXPECT_GE(a, MAXINTATOM);
  // The same atom comes back but with a second reference, which is why two deletes are needed
  // below. The name keeps the spelling of the first call.
  EXPECT_EQ(GlobalAddAtomW(u"VORNPREVIEW"), a);
  EXPECT_EQ(GlobalFindAtomW(u"vornpreview"), a);
  char16_t name[32];
  EXPECT_EQ(GlobalGetAtomNameW(a, name, 32), 11u);
  EXPECT_EQ(std::u16string(name), u"VornPreview");
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomW(u"VornPreview"), a);  // one reference left
  EXPECT_EQ(GlobalDeleteAtom(a), 0);
  EXPECT_EQ(GlobalFindAtomW(u"VornPreview"), 0);
  // A "#" with digits stands for the number itself. It comes back as the atom, and the name is
  // formed from the number again.
  EXPECT_EQ(AddAtomW(u"#123"), 123);
  EXPECT_EQ(GetAtomNameW(123, name, 32), 4u);
  EXPECT_EQ(std::u16string(name), u"#123");
}

TEST(GlobalMemoryTest, MovableBlocksLockToTheirAddress) {
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(h, nullptr);
  // A movable block's handle is not its address; only the lock gives that. GHND also clears the
  // block, so its last byte reads 0.
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[9], 0);
  EXPECT_EQ(GlobalSize(h), 10u);
  EXPECT_EQ(GlobalHandle(p), h);
  GlobalUnlock(h);
  // Growing keeps the handle but may move the bytes, so p must not be used after this.
  EXPECT_EQ(GlobalReAlloc(h, 100, GMEM_MOVEABLE), h);
  EXPECT_EQ(GlobalSize(h), 100u);
  EXPECT_EQ(GlobalFree(h), nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  // A GPTR block is fixed: its handle is its address, and locking it returns the same pointer.
  void* fixed = GlobalAlloc(GPTR, 4);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  EXPECT_EQ(LocalFree(fixed), nullptr);
}

TEST(MessageTest, FormatsAndSystemTexts) {
  // kFormatLimit characters, as wvsprintfW is given no buffer size and so cannot be told of a
  // smaller one.
  char16_t out[kFormatLimit];
  struct Case {
    std::u16string format;
    std::vector<FormatArg> args;
    std::u16string text;
  };
  // format, arguments, text                                                  // row
  const Case cases[] = {
      {u"%s=%d", {u"w", 12}, u"w=12"},                                         // 1
      {u"[%5d|%-5d|%05d]", {42, 42, -42}, u"[   42|42   |-0042]"},             // 2
      {u"%x %X %#x %u", {255, 255, 255, -1}, u"ff FF 0xff 4294967295"},       // 3
      {u"%c%C%%", {u'A', u'b'}, u"Ab%"},                                       // 4
      {u"%.2s|%hs|%s", {u"abc", "narrow", nullptr}, u"ab|narrow|(null)"},      // 5
      {u"%I64d", {static_cast<long long>(1) << 40}, u"1099511627776"},         // 6
      {u"%d %d", {1}, u"1 0"},                                                 // 7: a missing argument is 0
  };
  for (const Case& c : cases) {
    wvsprintfW(out, c.format.c_str(), c.args);
    EXPECT_EQ(std::u16string(out), c.text) << Utf16ToUtf8(c.format);
  }
  const FormatArg inserts[] = {u"VORN.INI", 5};
  // %0 ends the message, so " and more" is not written, and 20 is the length of the text before
  // it.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_STRING, u"%1 has %2!d! lines%0 and more", 0, 0, out, 64, inserts), 20u);
  EXPECT_EQ(std::u16string(out), u"VORN.INI has 5 lines");
  char16_t* allocated = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer,
  // hence the cast. The call sets it to a new block, which the caller must release with LocalFree.
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 32, 0,
                                 reinterpret_cast<char16_t*>(&allocated), 0, {});
  ASSERT_NE(allocated, nullptr);
  EXPECT_EQ(std::u16string(allocated, n),
            u"The process cannot access the file because it is being used by another process.\r\n");
  LocalFree(allocated);
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 99999, 0, out, 64, {}), 0u);
  EXPECT_EQ(ErrorFromErrno(EACCES), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ErrorFromErrno(ENOSPC), ERROR_DISK_FULL);
}

TEST(ModuleTest, PseudoModulesAndStringTables) {
  HMODULE gdi = RegisterPseudoModule(u"TESTGDI");
  static int calls = 0;
  // The plus sign turns the lambda into a plain function pointer, which the cast needs. The
  // function can be found by its name or by the ordinal 7.
  RegisterModuleFunction(gdi, "Probe", reinterpret_cast<FARPROC>(+[] { ++calls; }), 7);
  EXPECT_EQ(GetModuleHandleW(u"testgdi.dll"), gdi);
  auto probe = GetProcAddress(gdi, "Probe");
  ASSERT_NE(probe, nullptr);
  probe();
  EXPECT_EQ(calls, 1);
  // An ordinal is passed as a small number in place of the name pointer.
  EXPECT_EQ(GetProcAddress(gdi, reinterpret_cast<const char*>(7)), probe);
  EXPECT_EQ(GetProcAddress(gdi, "Other"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_EQ(LoadLibraryW(u"NOSUCHLIB.DLL"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << "no such file";
  {
    // A file that is there but no library: not "not found".
    const std::string junk = testing::TempDir() + "junk.so";
    FILE* f = fopen(junk.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("not a library", f);
    fclose(f);
    const std::u16string name(junk.begin(), junk.end());
    EXPECT_EQ(LoadLibraryW(name.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    remove(junk.c_str());
  }
  RegisterStringTable(gdi, [](UINT id) { return id == 5 ? std::u16string_view(u"five") : std::u16string_view(); });
  char16_t text[8];
  EXPECT_EQ(LoadStringW(gdi, 5, text, 8), 4);
  EXPECT_EQ(std::u16string(text), u"five");
  // Three characters hold "fi" and the terminator; the result counts only the text.
  EXPECT_EQ(LoadStringW(gdi, 5, text, 3), 2);
  EXPECT_EQ(LoadStringW(gdi, 6, text, 8), 0);
  EXPECT_EQ(text[0], 0);
  char16_t name[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, name, MAX_PATH);
  EXPECT_GT(length, 3u);
  // A name that is cut returns the whole buffer size, 4, though only 3 characters and the
  // terminator fit.
  EXPECT_EQ(GetModuleFileNameW(nullptr, name, 4), 4u);
  EXPECT_EQ(name[3], 0);
}

// A bare library name is looked for beside the program first, then along the
// library path; the current folder is never searched.
TEST(ModuleTest, ABareNameIsFoundBesideTheProgramNotInTheCurrentFolder) {
  char program[4096] = {};
  // readlink adds no terminator, so one byte of the zeroed buffer is held back for it.
  const ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
  ASSERT_GT(n, 0);
  const std::string folder = std::string(program, static_cast<size_t>(n)).substr(0, std::string(program).rfind('/'));
  const std::string stem = "vornprobe" + std::to_string(getpid());
  const std::string beside = folder + "/" + stem + ".so";
  // A current folder of its own: the test may run in the program's folder.
  const std::string current = testing::TempDir() + stem + "-current";
  mkdir(current.c_str(), 0700);
  char previous[4096] = {};
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(current.c_str()), 0);
  const std::string here = current + "/" + stem + "here.so";
  // The same library is copied to both folders under different names. The copy with "here" in its
  // name lies only in the current folder, so loading it by its bare name must fail.
  for (const std::string& copy : {beside, here}) {
    std::ifstream in(VORN_TESTAUTO, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
  }
  const std::u16string name(stem.begin(), stem.end());
  HMODULE module = LoadLibraryW((name + u".DLL").c_str());
  EXPECT_NE(module, nullptr);
  char16_t file[MAX_PATH] = {};
  GetModuleFileNameW(module, file, MAX_PATH);
  // A module's file name is reported in Windows form: the drive C: and backslashes in place of
  // slashes.
  std::u16string windowsName = u"C:" + std::u16string(beside.begin(), beside.end());  // as the program names it
  for (char16_t& c : windowsName) c = c == u'/' ? u'\\' : c;
  EXPECT_EQ(std::u16string(file), windowsName);
  EXPECT_EQ(LoadLibraryW((name + u"HERE.DLL").c_str()), nullptr);
  if (module) FreeLibrary(module);
  std::remove(beside.c_str());
  std::remove(here.c_str());
  // The current folder belongs to the whole process. It is restored before the temporary one is
  // removed, which rmdir does only once the copy in it is gone.
  EXPECT_EQ(chdir(previous), 0);
  rmdir(current.c_str());
}

}  // namespace
}  // namespace vorn

namespace vorn {

// The standard handles: one each, never closing the process's descriptor;
// a pipe whose reader went away fails the write instead of ending the process.
TEST(StandardHandleTest, OneHandleEachAndABrokenPipeIsAFailedWrite) {
  EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), GetStdHandle(STD_ERROR_HANDLE));
  EXPECT_EQ(GetStdHandle(5), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Descriptor 2 is replaced by a pipe below, so the real one is kept to be put back at the end.
  const int saved = dup(2);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  dup2(ends[1], 2);
  // Descriptor 2 is now the only write end left.
  close(ends[1]);
  DWORD written = 7;
  // Closing the handle leaves the descriptor open: the next handle writes.
  EXPECT_TRUE(CloseHandle(GetStdHandle(STD_ERROR_HANDLE)));
  EXPECT_TRUE(WriteFile(GetStdHandle(STD_ERROR_HANDLE), "ab", 2, &written, nullptr));
  EXPECT_EQ(written, 2u);
  char got[2] = {};
  EXPECT_EQ(read(ends[0], got, 2), 2);
  close(ends[0]);
  // The only reader has just been closed. The write must come back as an error with a count of 0,
  // and the signal a broken pipe raises must not end the process.
  EXPECT_FALSE(WriteFile(GetStdHandle(STD_ERROR_HANDLE), "ab", 2, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BROKEN_PIPE);
  EXPECT_EQ(written, 0u);
  close(2);
  // With the descriptor itself closed there is nothing to give a handle for, even though earlier
  // calls had returned one.
  EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), INVALID_HANDLE_VALUE);
  dup2(saved, 2);
  close(saved);
}

}  // namespace vorn
