/*
 * Carries Windows-style process calls out with posix_spawn, waitpid, kill and the host
 * environment. CreateProcessW splits the command line, finds a host file for the program, spawns
 * it and puts a process object and a thread object behind handles; the exit-code and terminate
 * calls look the process object up again. The end of a child is recorded in one place, Poll, so an
 * exit is noticed only when some call polls. Poll takes the object's lock itself, so its callers
 * must not already hold it.
 */
#include "host/os/process.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "host/os/text.h"

extern char** environ;

namespace vorn {
namespace {

inline constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr DWORD STARTF_USESTDHANDLES = 0x100;

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t pid) : pid_(pid) {}
  // A last reap that does not block: a child that has already ended leaves no zombie, one still
  // running is not waited for.
  ~ProcessObject() override { Poll(); }

  // Reaps the child when it has ended; true once it has.
  bool Poll() {
    // Held across waitpid too, so that two threads cannot both try to reap; the loser would get an
    // error and record exit code 1.
    std::lock_guard<std::mutex> guard(lock_);
    // A reaped pid must not be waited on again: waitpid would fail, and the system may give the
    // number to another process.
    if (ended_) return true;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    ended_ = true;
    // The order matters: a failed waitpid leaves no status to read, and a requested termination
    // must report the caller's code instead of the SIGKILL it was done with. A child killed by
    // SIGKILL from elsewhere gives 128 + 9 = 137.
    if (r < 0)
      exitCode_ = 1;
    else if (terminated_)
      exitCode_ = terminateCode_;
    else if (WIFEXITED(status))
      exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    else
      exitCode_ = 128 + static_cast<DWORD>(WTERMSIG(status));
    return true;
  }

  // Polls with growing pauses: 200 microseconds, doubled until the pause is no longer under 10 ms,
  // so it settles at 12.8 ms. Zero milliseconds polls once and answers at once. INFINITE ignores
  // the deadline.
  DWORD Wait(DWORD milliseconds) override {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    auto pause = std::chrono::microseconds(200);
    while (!Poll()) {
      if (milliseconds != INFINITE && std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
      std::this_thread::sleep_for(pause);
      if (pause < std::chrono::milliseconds(10)) pause *= 2;
    }
    return WAIT_OBJECT_0;
  }

  pid_t pid_;
  // Guards the four fields below; pid_ is fixed at construction and is read without it.
  std::mutex lock_;
  bool ended_ = false;
  // Set together with terminateCode_ before the signal goes out, so whichever thread reaps the
  // child finds the code to report.
  bool terminated_ = false;
  DWORD terminateCode_ = 0;
  DWORD exitCode_ = STILL_ACTIVE;
};

// The primary thread of a started process: waiting on it waits for the process.
class ThreadObject : public KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ProcessObject> process) : process_(std::move(process)) {}
  DWORD Wait(DWORD milliseconds) override { return process_->Wait(milliseconds); }
  // A reference of its own, so the process object outlives the closing of the process handle while
  // the thread object exists.
  std::shared_ptr<ProcessObject> process_;
};

// The regular-file test is needed because folders usually carry the execute permission as well.
bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Only the last dot counts, and only these three endings go: "EDIT.EXE" gives "EDIT", while
// "run.sh" and "C:\a.b\prog" come back unchanged.
std::u16string StripProgramExtension(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return std::u16string(name);
  const std::u16string ext = FoldText(name.substr(dot));
  if (ext == u".EXE" || ext == u".COM" || ext == u".BAT") return std::u16string(name.substr(0, dot));
  return std::u16string(name);
}

std::string ProgramFolder() {
  char buffer[4096];
  // readlink writes no terminator, so the path is built from the returned length. A program
  // directly under "/" gives an empty folder, which FindProgram skips.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

// The host file of a program name: with a folder in the name it is mapped
// and matched regardless of case; a bare name is sought in the program's
// folder, the current folder and PATH. "X.EXE" falls back to "x".
std::string FindProgram(std::u16string_view name) {
  // The name as written is tried before the stripped one, so a real "x.exe" wins over "x" in the
  // same folder.
  std::vector<std::u16string> variants{std::u16string(name)};
  const std::u16string stripped = StripProgramExtension(name);
  if (stripped != name) variants.push_back(stripped);
  if (name.find_first_of(u"\\/:") != std::u16string_view::npos) {
    for (const std::u16string& v : variants) {
      const std::string path = ResolveWindowsPath(v);
      if (IsExecutableFile(path)) return path;
    }
    return {};
  }
  std::vector<std::string> folders{ProgramFolder(), "."};
  if (const char* path = std::getenv("PATH")) {
    std::string_view list(path);
    while (!list.empty()) {
      const size_t cut = list.find(':');
      folders.emplace_back(list.substr(0, cut));
      // Without a further colon the view becomes empty and the loop ends. "/a::/b" yields an empty
      // middle item, which the search below passes over.
      list = cut == std::string_view::npos ? std::string_view() : list.substr(cut + 1);
    }
  }
  for (const std::string& folder : folders) {
    if (folder.empty()) continue;
    // Both spellings are tried in one folder before the next, so folder order outranks spelling.
    for (const std::u16string& v : variants) {
      const std::string path = ResolveHostPath(folder + "/" + Utf16ToUtf8(v));
      if (IsExecutableFile(path)) return path;
    }
  }
  return {};
}

// Compares base names without folder, extension or case: "C:\DOS\COMMAND.COM" matches through
// "COMMAND". With COMSPEC set to "/bin/bash", a program called "bash" matches too.
bool IsCommandInterpreter(std::u16string_view program) {
  size_t cut = program.find_last_of(u"\\/");
  std::u16string base = FoldText(StripProgramExtension(cut == std::u16string_view::npos ? program : program.substr(cut + 1)));
  if (base == u"COMMAND" || base == u"CMD") return true;
  const char* comspec = std::getenv("COMSPEC");
  if (!comspec || !*comspec) return false;
  std::u16string spec = Utf8ToUtf16(comspec);
  cut = spec.find_last_of(u"\\/");
  return FoldText(StripProgramExtension(cut == std::u16string::npos ? spec : spec.substr(cut + 1))) == base;
}

// The text after the "/c" switch of a command-interpreter line.
std::u16string CommandAfterSwitch(std::u16string_view line) {
  // Works on the raw line, not the split arguments, so the shell receives the quotes and
  // backslashes untouched. The first "/c" followed by a blank or the line's end counts: "cmd /c
  // dir /c" gives "dir /c", and "/copy" is no match.
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == u'/' && (line[i + 1] == u'c' || line[i + 1] == u'C') &&
        (i + 2 == line.size() || line[i + 2] == u' ' || line[i + 2] == u'\t')) {
      std::u16string rest(line.substr(i + 2));
      const size_t first = rest.find_first_not_of(u" \t");
      return first == std::u16string::npos ? std::u16string() : rest.substr(first);
    }
  }
  return {};
}

// Walks strings laid end to end until an empty one: "A=1", "B=2", "" gives two items. The block
// must have that closing empty string, as no length is passed to stop the walk.
std::vector<std::string> EnvironmentFrom(const void* block, bool wide) {
  std::vector<std::string> env;
  if (wide) {
    for (const auto* p = static_cast<const char16_t*>(block); *p;) {
      const size_t n = WideLength(p);
      env.push_back(Utf16ToUtf8(std::u16string_view(p, n)));
      p += n + 1;
    }
  } else {
    for (const auto* p = static_cast<const char*>(block); *p;) {
      const std::string item(p);
      env.push_back(item);
      p += item.size() + 1;
    }
  }
  return env;
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> args;
  size_t i = 0;
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  // The program name: up to the closing quote or the first blank, no escapes.
  while (i < line.size() && blank(line[i])) ++i;
  if (i < line.size()) {
    std::u16string first;
    if (line[i] == u'"') {
      ++i;
      while (i < line.size() && line[i] != u'"') first += line[i++];
      if (i < line.size()) ++i;
    }
    // Text right after the closing quote still belongs to the name, so "C:\My App"\x.exe is one
    // argument. A blank line yields no arguments at all.
    while (i < line.size() && !blank(line[i])) {
      if (line[i] != u'"') first += line[i];
      ++i;
    }
    args.push_back(first);
  }
  for (;;) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::u16string arg;
    bool quoted = false;
    while (i < line.size() && (quoted || !blank(line[i]))) {
      // Backslashes are special only before a quote, so a run is counted first and judged by what
      // follows. Two before a quote give one backslash and a quote that opens or closes; three
      // give one backslash and a literal quote.
      size_t slashes = 0;
      while (i < line.size() && line[i] == u'\\') ++slashes, ++i;
      if (i < line.size() && line[i] == u'"') {
        arg.append(slashes / 2, u'\\');
        if (slashes % 2) {
          arg += u'"';
          ++i;
        } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
          arg += u'"';  // "" inside quotes is one quote
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg.append(slashes, u'\\');
        // An unquoted blank after the backslashes is left in place; it ends the argument in the
        // loop condition.
        if (i < line.size() && (quoted || !blank(line[i]))) arg += line[i++];
      }
    }
    // Pushed even when empty, so that "" on the line stays an argument of its own.
    args.push_back(arg);
  }
  return args;
}

std::u16string QuoteArgument(std::u16string_view argument) {
  // An empty argument must be quoted, or it would vanish from the line.
  if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string_view::npos) return std::u16string(argument);
  std::u16string out = u"\"";
  size_t slashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++slashes;
      continue;
    }
    // Before a quote, each backslash is doubled and one more escapes the quote; before other
    // characters the run stays as it is. So a\"b is written as "a\\\"b".
    out.append(c == u'"' ? slashes * 2 + 1 : slashes, u'\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, u'\\');
  return out + u"\"";
}

BOOL CreateProcessW(const char16_t* application, char16_t* commandLine, void*, void*, BOOL, DWORD creationFlags,
                    void* environment, const char16_t* currentDirectory, STARTUPINFOW* startup,
                    PROCESS_INFORMATION* info) {
  if ((!application && !commandLine) || !info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string line = commandLine ? std::u16string(commandLine) : std::u16string();
  std::vector<std::u16string> args = SplitCommandLine(line);
  // An empty application counts as absent, and the first word of the line names the program. When
  // application is given, argv still comes from the command line, its first word included.
  const std::u16string program = application && *application ? std::u16string(application) : args.empty() ? u"" : args[0];
  if (program.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  std::vector<std::string> argv;
  std::string file;
  if (IsCommandInterpreter(program) && args.size() >= 2 && FoldText(args[1]) == u"/C") {
    // The command-interpreter form runs its line through the shell on purpose:
    // the one COMSPEC names when it is set, else /bin/sh.
    const std::u16string base = FoldText(StripProgramExtension(program.substr(program.find_last_of(u"\\/") + 1)));
    // COMMAND and CMD have no host file to look for and go to /bin/sh. Another name got here by
    // matching COMSPEC and is searched for as the caller wrote it.
    file = base == u"COMMAND" || base == u"CMD" ? std::string() : FindProgram(program);
    if (file.empty()) file = "/bin/sh";
    argv = {file, "-c", Utf16ToUtf8(CommandAfterSwitch(line))};
  } else {
    file = FindProgram(program);
    if (file.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return 0;
    }
    for (const std::u16string& a : args) argv.push_back(Utf16ToUtf8(a));
    // With an application but no command line the child still gets an argv[0].
    if (argv.empty()) argv.push_back(file);
  }
  std::vector<char*> argp;
  // These pointers lead into the strings of argv, which must not change or go away before the
  // spawn.
  for (std::string& a : argv) argp.push_back(a.data());
  argp.push_back(nullptr);
  std::vector<std::string> env;
  std::vector<char*> envp;
  // A given but empty block starts the child with no variables; only a null one passes on this
  // process's environment.
  if (environment) {
    env = EnvironmentFrom(environment, (creationFlags & CREATE_UNICODE_ENVIRONMENT) != 0);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
  }
  // From here on, each return has to destroy the actions first, as the folder failure below does.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string folder;
  if (currentDirectory && *currentDirectory) {
    folder = ResolveWindowsPath(currentDirectory);
    struct stat st;
    if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      posix_spawn_file_actions_destroy(&actions);
      SetLastError(ERROR_DIRECTORY);
      return 0;
    }
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  if (startup && (startup->dwFlags & STARTF_USESTDHANDLES)) {
    const HANDLE handles[3] = {startup->hStdInput, startup->hStdOutput, startup->hStdError};
    for (int target = 0; target < 3; ++target) {
      const int fd = FileDescriptorOf(handles[target]);
      // A negative descriptor adds no action, so that one stream stays as if it had not been
      // redirected.
      if (fd >= 0) posix_spawn_file_actions_adddup2(&actions, fd, target);
    }
  }
  pid_t pid = 0;
  // posix_spawn does not search PATH, hence the lookup above. It returns its error instead of
  // setting errno, so rc is what gets translated.
  const int rc = posix_spawn(&pid, file.c_str(), &actions, nullptr, argp.data(), environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    SetLastErrorFromErrno(rc);
    return 0;
  }
  auto process = std::make_shared<ProcessObject>(pid);
  info->hProcess = InsertHandle(process);
  info->hThread = InsertHandle(std::make_shared<ThreadObject>(process));
  info->dwProcessId = static_cast<DWORD>(pid);
  // On Linux the first thread of a process has the process's own id.
  info->dwThreadId = static_cast<DWORD>(pid);
  return 1;
}

BOOL GetExitCodeProcess(HANDLE h, DWORD* exitCode) {
  auto process = LookupHandleAs<ProcessObject>(h);
  if (!process || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // Polls before taking the lock, which is not recursive; the other order would deadlock. Without
  // the poll, a child that has ended could still read as STILL_ACTIVE.
  process->Poll();
  std::lock_guard<std::mutex> guard(process->lock_);
  *exitCode = process->exitCode_;
  return 1;
}

BOOL TerminateProcess(HANDLE h, UINT exitCode) {
  auto process = LookupHandleAs<ProcessObject>(h);
  if (!process) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  {
    // The lock is confined to this block because Wait below takes it again through Poll.
    std::lock_guard<std::mutex> guard(process->lock_);
    if (process->ended_) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
    process->terminated_ = true;
    process->terminateCode_ = exitCode;
  }
  kill(process->pid_, SIGKILL);
  // Returns once the child is reaped, so GetExitCodeProcess gives the requested code straight
  // afterwards.
  process->Wait(INFINITE);
  return 1;
}

HANDLE GetCurrentProcess() { return INVALID_HANDLE_VALUE; }  // the pseudo-handle -1
// Taken once (the window handles ask on every lookup of the desktop) and
// taken again in the child of a fork.
DWORD GetCurrentProcessId() {
  static pid_t pid = [] {
    // The handler runs in the child only. It is registered once, since a static local is
    // initialised once even when threads race.
    pthread_atfork(nullptr, nullptr, [] { pid = getpid(); });
    return getpid();
  }();
  return static_cast<DWORD>(pid);
}
DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

// Rebuilds one line from the zero-separated arguments, quoting where needed: prog and "a b" become
// prog "a b". The string is built once and never changed after, so the returned pointer stays
// valid while the process runs.
const char16_t* GetCommandLineW() {
  static std::once_flag once;
  static std::u16string line;
  std::call_once(once, [] {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < all.size()) {
      const size_t end = all.find('\0', start);
      const std::string arg = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty()) line += u' ';
      line += QuoteArgument(Utf8ToUtf16(arg));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  });
  return line.c_str();
}

void GetStartupInfoW(STARTUPINFOW* startup) {
  if (!startup) return;
  *startup = STARTUPINFOW{};
  startup->cb = sizeof(STARTUPINFOW);
}

DWORD GetEnvironmentVariableW(const char16_t* name, char16_t* buffer, DWORD size) {
  if (!name || !*name) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const std::string key = Utf16ToUtf8(name);
  const char* value = std::getenv(key.c_str());
  // The exact spelling wins; only then are the entries compared without case, the first match
  // being taken, so PATH finds "Path=/bin".
  if (!value) {
    // Windows names ignore case.
    const std::u16string folded = FoldText(name);
    for (char** e = environ; e && *e; ++e) {
      const char* eq = std::strchr(*e, '=');
      if (eq && FoldText(Utf8ToUtf16(std::string_view(*e, static_cast<size_t>(eq - *e)))) == folded) {
        value = eq + 1;
        break;
      }
    }
  }
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  return CopyOrNeed(Utf8ToUtf16(value), buffer, size);
}

BOOL SetEnvironmentVariableW(const char16_t* name, const char16_t* value) {
  if (!name || !*name || std::u16string_view(name).find(u'=') != std::u16string_view::npos) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string key = Utf16ToUtf8(name);
  // A null value removes the variable, an empty one sets it to nothing. The converted temporaries
  // live until the call returns, and setenv copies them.
  const int rc = value ? setenv(key.c_str(), Utf16ToUtf8(value).c_str(), 1) : unsetenv(key.c_str());
  if (rc != 0) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  return 1;
}

DWORD ExpandEnvironmentStringsW(const char16_t* source, char16_t* buffer, DWORD size) {
  if (!source) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string_view text(source);
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    // A percent sign with no partner is copied like any other character.
    const size_t close = text[i] == u'%' ? text.find(u'%', i + 1) : std::u16string_view::npos;
    if (close == std::u16string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::u16string name(text.substr(i + 1, close - i - 1));
    char16_t value[4096];
    const DWORD n = name.empty() ? 0 : GetEnvironmentVariableW(name.c_str(), value, 4096);
    if (n > 0 && n < 4096) {
      out.append(value, n);
      i = close + 1;
    } else {
      out += text.substr(i, close - i);  // an unknown name stays; its closing % may open the next
      // Moves on to the closing sign, not past it: with HOME as /h, "50% of %HOME%" keeps "% of "
      // and then expands to "50% of /h".
      i = close;
    }
  }
  // Counts the terminator, so five characters need six. A null or too small buffer is left
  // untouched, and the caller learns this by comparing the answer with its size.
  const auto needed = static_cast<DWORD>(out.size() + 1);
  if (buffer && size >= needed) {
    out.copy(buffer, out.size());
    buffer[out.size()] = 0;
  }
  return needed;
}

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

std::u16string InteractiveShell() {
  const char* shell = std::getenv("SHELL");
  // An empty SHELL counts as unset.
  return Utf8ToUtf16(shell && *shell ? shell : "/bin/sh");
}

}  // namespace vorn
