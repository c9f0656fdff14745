#include "engine/services/low_files.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/services/archive_files.h"
#include "engine/services/program_kind.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn {

namespace {

constexpr int32_t kStandardHandles = 3;  // stdin, stdout, stderr
constexpr uint32_t kMaxLineLength = 0x3FFFFFFF;

struct LowFile {
  HANDLE handle = INVALID_HANDLE_VALUE;  // none for a standard handle
  int fd = -1;
  bool append = false;
  bool binary = false;  // opened with "B": bytes pass as they are
  bool sharedRead = false;  // opened for reading only: others may read too
  std::u16string name;      // as the caller passed it
  dev_t device = 0;         // the file itself, whatever name opened it
  ino_t inode = 0;
  bool failed = false;  // the last operation failed: FEOF() answers true
  bool ended = false;   // a read met the end of a stream (a pipe, a terminal)
  // What the last line read of a file opened only to read brought in beyond
  // the line, and where in the file it starts (-1: nothing kept).
  std::string ahead;
  off_t aheadAt = -1;
};

struct LowFileList {
  std::vector<std::unique_ptr<LowFile>> files;  // by handle; null: free
  uint32_t lastError = 0;
  LowFileList() {
    for (int fd = 0; fd < kStandardHandles; ++fd) {
      auto f = std::make_unique<LowFile>();
      f->fd = fd;
      files.push_back(std::move(f));
    }
  }
};

LowFileList& List() {
  static LowFileList list;
  return list;
}

// The open file of a handle; an unknown handle sets error 6 and raises 243.
LowFile& FileOf(int32_t handle) {
  LowFileList& list = List();
  if (handle < 0 || static_cast<size_t>(handle) >= list.files.size() || !list.files[handle]) {
    list.lastError = ERROR_INVALID_HANDLE;
    ThrowRuntimeError(243);
  }
  // Every operation on an open file starts with no error.
  list.lastError = 0;
  return *list.files[handle];
}

void Failed(LowFile& f, int err) {
  f.failed = true;
  // A read of a file open only for writing, or a write of one open only for
  // reading, is refused access.
  List().lastError = err == EBADF ? ERROR_ACCESS_DENIED : ErrorFromErrno(err);
}

struct Access {
  bool read = false, write = false, append = false, binary = false;
};

// The access modes: "R", "W", "A" and their pairs "RW", "WR", "RA", "AR"
// (case ignored), with one "B" anywhere for binary; none or empty reads and
// writes for a create and reads for an open. Anything else is error 339.
Access ParseAccess(const std::u16string* text, bool create) {
  Access a;
  std::u16string mode = text ? *text : std::u16string();
  size_t b = mode.find(u'B');
  if (b == std::u16string::npos) b = mode.find(u'b');
  if (b != std::u16string::npos) {
    a.binary = true;
    mode.erase(b, 1);
  }
  for (char16_t& c : mode)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if (mode.empty()) {
    a.read = true;
    a.write = create;
  } else if (mode == u"R") {
    a.read = true;
  } else if (mode == u"W") {
    a.write = true;
  } else if (mode == u"A") {
    a.write = a.append = true;
  } else if (mode == u"RW" || mode == u"WR") {
    a.read = a.write = true;
  } else if (mode == u"RA" || mode == u"AR") {
    a.read = a.write = a.append = true;
  } else {
    ThrowRuntimeError(339, *text);
  }
  return a;
}

int32_t Insert(std::unique_ptr<LowFile> f) {
  auto& files = List().files;
  for (size_t i = kStandardHandles; i < files.size(); ++i) {
    if (!files[i]) {
      files[i] = std::move(f);
      return static_cast<int32_t>(i);
    }
  }
  files.push_back(std::move(f));
  return static_cast<int32_t>(files.size() - 1);
}

int StandardHandleOf(std::u16string_view name) {
  static constexpr std::u16string_view kNames[kStandardHandles] = {u"stdin", u"stdout", u"stderr"};
  for (int i = 0; i < kStandardHandles; ++i)
    if (StrCompareNoCase(name, kNames[i])) return i;
  return -1;
}

int32_t OpenLowFile(std::u16string_view name, const std::u16string* access, FileCause* cause, bool create) {
  *cause = FileCause::None;
  if (!create) {
    const int standard = StandardHandleOf(name);
    if (standard >= 0) return standard;
  }
  const Access a = ParseAccess(access, create);
  // The runtime program reads an application's file from its archive or
  // its folders; writes go where the name says.
  const std::u16string served = !create && !a.write && RunningAsRuntime() ? RuntimeReadPath(name) : std::u16string(name);
  const std::u16string_view given = name;
  name = served;
  // A file open here may be opened again only when both opens just read it:
  // two handles that write (or a create that truncates under a reader) would
  // interleave or lose the data.
  const bool sharedRead = !create && !a.write;
  // The file is known by what it is, not by its name as typed: "a.txt" and
  // "./A.TXT" are one file.
  struct stat existing {};
  const std::string hostPath = ResolveWindowsPath(name);
  const bool exists = !hostPath.empty() && ::stat(hostPath.c_str(), &existing) == 0;
  for (size_t i = kStandardHandles; i < List().files.size(); ++i) {
    const LowFile* open = List().files[i].get();
    const bool same = exists ? open && open->device == existing.st_dev && open->inode == existing.st_ino
                             : open && StrCompareNoCase(open->name, name);
    if (same && !(open->sharedRead && sharedRead)) {
      List().lastError = ERROR_ACCESS_DENIED;
      ThrowRuntimeError(9, HostPathText(name));  // the file as this machine names it
    }
  }
  // A file opened only to read lets others read it and denies them writes;
  // one opened to write (a create always) is held exclusively. Besides the
  // sharing of this process's handles, the same holds against a file that a
  // stream (an Editor bound to it) or another process holds, through the
  // file's advisory lock: shared for a reader, exclusive for a writer.
  const DWORD mode = (a.read ? GENERIC_READ : 0) | (a.write ? GENERIC_WRITE : 0);
  const DWORD share = a.write || create ? 0 : FILE_SHARE_READ;
  const std::u16string path(name);
  auto refuse = [&](uint32_t error) {
    List().lastError = error;
    *cause = FileCauseOfWindowsError(error);
    return -1;
  };
  // A create truncates only once the file is known to be free, so a holder's
  // contents are never lost to a refused create.
  HANDLE h = CreateFileW(path.c_str(), mode, share, nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return refuse(GetLastError());
  const int fd = FileDescriptorOf(h);
  if (::flock(fd, (a.write || create ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    const uint32_t error = errno == EWOULDBLOCK ? ERROR_SHARING_VIOLATION : ErrorFromErrno(errno);
    CloseHandle(h);
    return refuse(error);
  }
  if (create && ::ftruncate(fd, 0) != 0) {
    const uint32_t error = ErrorFromErrno(errno);
    CloseHandle(h);
    return refuse(error);
  }
  auto f = std::make_unique<LowFile>();
  f->handle = h;
  f->fd = fd;
  f->append = a.append;
  f->binary = a.binary;
  f->sharedRead = sharedRead;
  f->name = std::u16string(given);
  struct stat opened {};
  if (::fstat(f->fd, &opened) == 0) {
    f->device = opened.st_dev;
    f->inode = opened.st_ino;
  }
  // An open for appending starts at the end, where its writes go.
  if (a.append && !create) ::lseek(f->fd, 0, SEEK_END);
  List().lastError = 0;
  return Insert(std::move(f));
}

// Converts the bytes read from a file to text: through the narrow character
// set, or in a binary file one character a byte.
std::u16string Widen(const LowFile& f, std::string_view bytes) {
  std::u16string text;
  if (f.binary)
    for (unsigned char c : bytes) text += static_cast<char16_t>(c);
  else
    EngineTextToWide(text, bytes);
  return text;
}

std::string Narrow(const LowFile& f, std::u16string_view text) {
  std::string bytes;
  if (f.binary)
    for (char16_t c : text) bytes += static_cast<char>(c & 0xFF);
  else
    WideToEngineText(bytes, text);
  return bytes;
}

// Reads up to n bytes; false after a failure.
bool ReadBytes(LowFile& f, char* into, size_t n, size_t& got) {
  got = 0;
  while (got < n) {
    const ssize_t r = ::read(f.fd, into + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      Failed(f, errno);
      return false;
    }
    if (r == 0) {
      f.ended = true;
      break;
    }
    got += static_cast<size_t>(r);
  }
  return true;
}

bool WriteBytes(LowFile& f, const char* bytes, size_t n, size_t& put) {
  put = 0;
  f.ahead.clear();
  f.aheadAt = -1;
  if (f.fd == 1) std::fflush(stdout);  // the screen output goes through stdio
  if (f.fd == 2) std::fflush(stderr);
  if (f.append && f.fd >= kStandardHandles) ::lseek(f.fd, 0, SEEK_END);
  while (put < n) {
    const ssize_t w = ::write(f.fd, bytes + put, n - put);
    if (w < 0) {
      if (errno == EINTR) continue;
      Failed(f, errno);
      return false;
    }
    put += static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

FileCause FileCauseOfWindowsError(uint32_t error) {
  switch (error) {
    case ERROR_SUCCESS: return FileCause::None;
    case ERROR_FILE_NOT_FOUND: return FileCause::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return FileCause::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES: return FileCause::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileCause::AccessDenied;
    case ERROR_INVALID_HANDLE: return FileCause::InvalidFile;
    case ERROR_SHARING_VIOLATION: return FileCause::SharingViolation;
    case ERROR_LOCK_VIOLATION: return FileCause::LockViolation;
    case ERROR_DISK_FULL: return FileCause::DiskFull;
    case ERROR_HANDLE_EOF: return FileCause::EndOfFile;
    case ERROR_NEGATIVE_SEEK: return FileCause::BadSeek;
    default: return FileCause::Generic;
  }
}

int32_t LowFileCreate(std::u16string_view name, const std::u16string* access, FileCause* cause) {
  return OpenLowFile(name, access, cause, true);
}

int32_t LowFileOpen(std::u16string_view name, const std::u16string* access, FileCause* cause) {
  return OpenLowFile(name, access, cause, false);
}

bool LowFileIsOpen(int32_t handle) {
  const auto& files = List().files;
  return handle >= 0 && static_cast<size_t>(handle) < files.size() && files[handle];
}

bool LowFileClose(int32_t handle) {
  LowFile& f = FileOf(handle);
  if (handle < kStandardHandles) {
    if (handle == 1) std::fflush(stdout);
    return true;
  }
  const BOOL closed = CloseHandle(f.handle);
  List().lastError = closed ? 0 : GetLastError();
  List().files[handle].reset();
  return closed != 0;
}

void LowFileCloseAll() {
  auto& files = List().files;
  for (size_t i = kStandardHandles; i < files.size(); ++i) {
    if (files[i]) CloseHandle(files[i]->handle);
    files[i].reset();
  }
  files.resize(kStandardHandles);
}

namespace {

// On a double-byte code page a text read never ends inside a character: a
// last byte that leads one is given back (the position one byte back), so
// that the next read gets the whole character. A lead byte that ends the file
// stays read, or a loop up to the end of the file would never get there.
void GiveBackLeadByte(LowFile& f, std::string& bytes) {
  if (f.binary || !IsDbcsSystem() || bytes.empty() || DbcsByteType(bytes, bytes.size() - 1) != 1) return;
  const off_t at = ::lseek(f.fd, 0, SEEK_CUR);
  struct stat info {};
  if (at <= 0 || ::fstat(f.fd, &info) != 0 || at >= info.st_size) return;
  if (::lseek(f.fd, at - 1, SEEK_SET) < 0) return;
  bytes.pop_back();
}

}  // namespace

std::u16string LowFileRead(int32_t handle, uint32_t count) {
  LowFile& f = FileOf(handle);
  // The buffer grows with what the file holds, so that a large count on a
  // small file takes no more memory than the file.
  std::string bytes;
  while (bytes.size() < count) {
    const size_t before = bytes.size();
    bytes.resize(before + std::min<size_t>(count - before, std::max<size_t>(before, 65536)));
    size_t got = 0;
    if (!ReadBytes(f, bytes.data() + before, bytes.size() - before, got)) return {};
    bytes.resize(before + got);
    if (got == 0) break;
  }
  GiveBackLeadByte(f, bytes);
  f.failed = false;
  List().lastError = 0;
  return Widen(f, bytes);
}

namespace {

// Where the first end of line in `bytes` at or after `from` starts and how
// long it is. The carriage return + line feed mark also ends a line at a
// line feed alone, so that files written with bare line feeds read line by
// line rather than whole.
// In a text file on a double-byte code page the mark is looked for only
// between characters: a lead byte and the byte it leads are never taken for
// it (the scan starts at the beginning, a character boundary).
size_t FindEndOfLineBetweenCharacters(std::string_view bytes, std::string_view endOfLine, size_t& markLength) {
  const bool lineFeedEnds = endOfLine == "\r\n";
  for (size_t i = 0; i < bytes.size();) {
    if (IsDbcsLeadByte(static_cast<uint8_t>(bytes[i]))) {
      i += 2;
      continue;
    }
    markLength = endOfLine.size();
    if (!endOfLine.empty() && bytes.substr(i, endOfLine.size()) == endOfLine) return i;
    if (lineFeedEnds && bytes[i] == '\n') {
      markLength = 1;
      return i;
    }
    ++i;
  }
  return std::string_view::npos;
}

size_t FindEndOfLine(std::string_view bytes, size_t from, std::string_view endOfLine, size_t& markLength) {
  markLength = endOfLine.size();
  if (endOfLine != "\r\n") return bytes.find(endOfLine, from);
  const size_t at = bytes.find('\n', from);
  if (at == std::string_view::npos) return at;
  if (at > 0 && bytes[at - 1] == '\r') return at - 1;
  markLength = 1;
  return at;
}

}  // namespace

std::u16string LowFileGets(int32_t handle, std::string_view endOfLine, uint32_t count) {
  LowFile& f = FileOf(handle);
  std::string line;
  const off_t start = ::lseek(f.fd, 0, SEEK_CUR);
  if (start < 0) {
    // Not seekable (a pipe or a terminal): a byte at a time.
    char c = 0;
    size_t got = 0;
    size_t markLength = 0;
    while (line.size() < count && ReadBytes(f, &c, 1, got) && got == 1) {
      line += c;
      const size_t from = line.size() >= endOfLine.size() ? line.size() - endOfLine.size() : 0;
      const size_t at = FindEndOfLine(line, from, endOfLine, markLength);
      if (at != std::string::npos && at + markLength == line.size()) {
        line.resize(at);
        break;
      }
    }
    return Widen(f, line);
  }
  // Reads a chunk, cuts it at the mark and moves the position to just after
  // what the line consumed.
  const size_t want = std::min<size_t>(static_cast<size_t>(count) + endOfLine.size(), 1u << 20);
  const bool dbcsText = !f.binary && IsDbcsSystem();
  std::string chunk;
  size_t consumed = 0;
  // A file opened only to read is written by nobody while it is open here
  // (its lock is shared, a writer's exclusive): the bytes the last line read
  // brought in beyond it start the next line, which then needs no read.
  if (f.sharedRead && f.aheadAt >= 0 && start >= f.aheadAt &&
      static_cast<size_t>(start - f.aheadAt) < f.ahead.size())
    chunk.assign(f.ahead, static_cast<size_t>(start - f.aheadAt));
  bool positioned = chunk.empty();  // the next read goes where the chunk ends
  // A line is usually short: the reads start small and double, so a line
  // costs about its own length in bytes read, however much is left.
  size_t step = 512;
  for (bool kept = !chunk.empty();; kept = false) {
    size_t before = chunk.size(), got = 0;
    if (kept) {
      before = 0;
      got = chunk.size();
    } else {
      if (!positioned && ::lseek(f.fd, start + static_cast<off_t>(chunk.size()), SEEK_SET) < 0) return {};
      positioned = true;
      chunk.resize(before + std::min(want, step));
      step = std::min<size_t>(step * 2, 65536);
      if (!ReadBytes(f, chunk.data() + before, chunk.size() - before, got)) return {};
      chunk.resize(before + got);
    }
    const size_t searchFrom = before >= endOfLine.size() ? before - endOfLine.size() + 1 : 0;
    size_t markLength = 0;
    const size_t at = dbcsText ? FindEndOfLineBetweenCharacters(chunk, endOfLine, markLength)
                               : FindEndOfLine(chunk, searchFrom, endOfLine, markLength);
    if (at != std::string::npos && at <= count) {
      line = chunk.substr(0, at);
      consumed = at + markLength;
      break;
    }
    if (chunk.size() >= count || got == 0) {
      line = chunk.substr(0, std::min<size_t>(chunk.size(), count));
      consumed = line.size();
      break;
    }
  }
  ::lseek(f.fd, start + static_cast<off_t>(consumed), SEEK_SET);
  if (f.sharedRead) {
    f.ahead.assign(chunk, std::min(consumed, chunk.size()));
    f.aheadAt = start + static_cast<off_t>(consumed);
  }
  if (consumed == line.size()) GiveBackLeadByte(f, line);
  f.failed = false;
  List().lastError = 0;
  return Widen(f, line);
}

uint32_t LowFileWrite(int32_t handle, std::u16string_view text, uint32_t count) {
  LowFile& f = FileOf(handle);
  std::string bytes = Narrow(f, text);
  if (bytes.size() > count) bytes.resize(count);
  size_t put = 0;
  WriteBytes(f, bytes.data(), bytes.size(), put);
  return static_cast<uint32_t>(put);
}

uint32_t LowFilePuts(int32_t handle, std::u16string_view text, uint32_t count, std::string_view endOfLine) {
  LowFile& f = FileOf(handle);
  std::string bytes = Narrow(f, text);
  if (bytes.size() > count) bytes.resize(count);
  bytes += endOfLine;
  size_t put = 0;
  if (!WriteBytes(f, bytes.data(), bytes.size(), put)) return 0;
  f.failed = false;
  return static_cast<uint32_t>(put);
}

int64_t LowFileSeek(int32_t handle, int64_t offset, int origin) {
  LowFile& f = FileOf(handle);
  static constexpr int kWhence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) {
    List().lastError = ERROR_INVALID_PARAMETER;
    return -1;
  }
  // The standard streams never move: when the session's own commands come
  // from a redirected file, rewinding standard input would replay them.
  const off_t at = handle < kStandardHandles ? -1 : ::lseek(f.fd, static_cast<off_t>(offset), kWhence[origin]);
  if (at < 0) {
    // A seek that fails leaves the file at its start and answers 0.
    const int err = handle < kStandardHandles ? ESPIPE : errno;
    Failed(f, err);
    if (err == EINVAL || err == ESPIPE) List().lastError = ERROR_NEGATIVE_SEEK;
    if (handle >= kStandardHandles) ::lseek(f.fd, 0, SEEK_SET);
    return 0;
  }
  f.failed = false;
  return at;
}

bool LowFileAtEof(int32_t handle) {
  LowFile& f = FileOf(handle);
  if (f.failed) return true;
  struct stat st {};
  const off_t at = ::lseek(f.fd, 0, SEEK_CUR);
  if (::fstat(f.fd, &st) != 0) return false;
  // A stream has no size to compare with: it is at its end once a read met it.
  if (at < 0 || !S_ISREG(st.st_mode)) return f.ended;
  return at >= st.st_size;
}

bool LowFileFlush(int32_t handle) {
  LowFile& f = FileOf(handle);
  if (handle == 1) std::fflush(stdout);
  if (f.fd < kStandardHandles) return true;
  if (::fsync(f.fd) != 0 && errno != EINVAL) {
    Failed(f, errno);
    return false;
  }
  return true;
}

int64_t LowFileBytesLeft(int32_t handle) {
  LowFile& f = FileOf(handle);
  struct stat st {};
  const off_t at = ::lseek(f.fd, 0, SEEK_CUR);
  if (at < 0 || ::fstat(f.fd, &st) != 0) return 0;
  return st.st_size > at ? st.st_size - at : 0;
}

uint32_t LowFileLineLength(int32_t handle) {
  LowFile& f = FileOf(handle);
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return kMaxLineLength;
  const off_t at = ::lseek(f.fd, 0, SEEK_CUR);
  if (at < 0) return kMaxLineLength;
  return static_cast<uint32_t>(std::min<int64_t>(st.st_size > at ? st.st_size - at : 0, kMaxLineLength));
}

uint32_t LowFileLastError() { return List().lastError; }

uint32_t LowFileErrorNumber() { return static_cast<uint32_t>(FileCauseOfWindowsError(List().lastError)); }

}  // namespace vorn
