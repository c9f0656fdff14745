// The error log: one entry of eight lines per reported error (date and time,
// program name, source file, routine, line number, error number, message
// text, "--"), each line ended by LF, in UTF-8. The file is opened
// exclusively (retrying a lock held elsewhere), and when it has reached its
// maximum size it is first cut to the newest entries that fit in 90% of the
// maximum, starting at an entry boundary.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "host/os/paths.h"
#include "resources/strings.h"

namespace vorn {

namespace {

class LockedFile {
 public:
  explicit LockedFile(const std::string& path) {
    for (int attempt = 0; attempt < 15; ++attempt) {
      fd_ = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
      if (fd_ < 0) return;
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      ::close(fd_);
      fd_ = -1;
      sharing_ = true;
      if (attempt < 14) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }
  ~LockedFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }
  bool sharingViolation() const { return sharing_; }

 private:
  int fd_ = -1;
  bool sharing_ = false;
};

std::string ReadAll(int fd) {
  std::string data;
  ::lseek(fd, 0, SEEK_SET);
  char buf[8192];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) data.append(buf, static_cast<size_t>(n));
  return data;
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Splits into lines without their line ends (CR LF or LF).
std::vector<std::string> Lines(const std::string& data) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, 4100));
    start = end + 1;
  }
  return lines;
}

// The kept part of a log that reached its maximum: from the line after the
// first entry boundary at which the rest fits in `keep` bytes of account
// (2 bytes per character and 4 per line end).
std::string TrimmedLog(const std::string& data, size_t keep) {
  std::vector<std::string> lines = Lines(data);
  size_t rest = 0;
  for (const std::string& l : lines) rest += FromUtf8(l).size() * 2 + 4;
  size_t i = 0;
  while (i < lines.size() && rest > keep) rest -= FromUtf8(lines[i++]).size() * 2 + 4;
  if (i > 0 && lines[i - 1] != "--")
    while (i < lines.size() && lines[i++] != "--") {
    }
  std::string out;
  for (; i < lines.size(); ++i) out += lines[i] + "\n";
  return out;
}

}  // namespace

unsigned WriteErrorLog(unsigned n, std::u16string_view message, std::u16string_view dateTime,
                       std::u16string_view programName, std::u16string_view sourceFile, std::u16string_view routine,
                       uint32_t line) {
  ErrorState& state = Errors();
  // The log's name is a name of the system's own (drive letters, either
  // separator), like any file a program names.
  const std::string path = ResolveWindowsPathForCreate(App().ErrorLogFile());
  LockedFile log(path);
  if (path.empty() || log.fd() < 0) {
    state.logFailed = true;
    FileCause cause = log.sharingViolation() ? FileCause::SharingViolation : FileCause::AccessDenied;
    return FileErrorToRuntimeError(cause, 2);
  }
  std::string entry;
  // Lines end as this machine's text files do; a log of older entries
  // ended by CR LF is read all the same.
  for (std::u16string_view l : {dateTime, programName, sourceFile, routine}) entry += ToUtf8(l) + "\n";
  entry += std::to_string(line) + "\n" + std::to_string(n) + "\n" + ToUtf8(message) + "\n--\n";
  uint32_t maxKb = App().ErrorLogMaxSizeKb();
  off_t length = ::lseek(log.fd(), 0, SEEK_END);
  if (maxKb && length >= static_cast<off_t>(maxKb) * 1024) {
    std::string kept = TrimmedLog(ReadAll(log.fd()), static_cast<size_t>(maxKb) * 1024 * 9 / 10);
    // Replace the log through a temporary file in its folder, then write on.
    std::string temp = path + ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << kept;
      if (!out) return 29;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      std::remove(temp.c_str());
      return 29;
    }
    LockedFile reopened(path);
    if (reopened.fd() < 0) return 29;
    ::lseek(reopened.fd(), 0, SEEK_END);
    return WriteAll(reopened.fd(), entry) ? 0 : 29;
  }
  return WriteAll(log.fd(), entry) ? 0 : 29;
}

std::u16string ErrorDateTimeText() {
  SetState& set = GetSetState();
  const int32_t century = set.switches[kSetCentury];
  set.switches[kSetCentury] = 1;
  int32_t day, ms;
  CurrentDateTime(day, ms);
  std::u16string date = DateToText(day);
  set.switches[kSetCentury] = century;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms / 10 % 100);
  return date + u" " + FromUtf8(buf);
}

void FatalStartupError(const std::u16string* message, bool terminate) {
  auto end = [] {
    // The runtime's launcher hears of the end.
    CloseRegisteredArchive();
    std::fflush(nullptr);
    std::_Exit(1);
  };
  if (!message) {
    if (terminate) end();
    return;
  }
  IApplicationServices& app = App();
  int action = app.Ready() ? app.ErrorAction() : 0;
  std::u16string dateTime = ErrorDateTimeText();
  bool log = action == 2 || action == 3 || action == 5;
  if (action == 1 || action == 3) {
    WebErrorDetails page;
    page.message = *message;
    page.dateTime = dateTime;
    page.programName = app.ExeName();
    app.ShowWebErrorPage(page);
  }
  // A log that cannot take the report does not lose it: it is shown.
  if (log && (Errors().logFailed || WriteErrorLog(0, *message, dateTime, app.ExeName(), u"", u"", 0) != 0))
    action = 4;
  // The runtime started without dialogs shows no box before the engine runs.
  const bool quiet = RunningAsRuntime() && !EngineRunning() && std::getenv("TAZRA_SUPPRESS_STARTUP_DIALOGS");
  if ((action == 4 || action == 5) && quiet) {
    if (terminate) end();
    return;
  }
  if (action == 4 || action == 5) {
    // The runtime's box carries the application's name.
    IArchiveFiles* archive = RunningAsRuntime() ? RegisteredArchiveFiles() : nullptr;
    std::u16string caption(archive && !archive->ApplicationName().empty() ? archive->ApplicationName()
                                                                          : ResourceString(20070).substr(0, 80));
    app.MessageBox(*message, caption, kMbOk | kMbIconExclamation);
    if (terminate) end();
    return;
  }
  if (action <= 3 || terminate) end();
}

}  // namespace vorn
