/*
 * Text passes between a file descriptor and callers as UTF-16 characters through two buffers, one
 * for decoded input and one for pending output. Reading refills the input buffer a block at a time
 * and puts an end mark after the last character, so the line readers need no separate end test.
 * Writing gathers text until the buffer is full, and a refill, seek or close sends out what is
 * left. A safe save points the stream at a temporary file beside the original, then either renames
 * that file over the original or deletes it, and reopens the original name for reading. Failures
 * leave as runtime errors worked out from errno, except in the plain open and temporary-name
 * functions, which can also report them by their result.
 */
#include "engine/objects/text_stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

#include "engine/objects/calendar.h"
#include "engine/objects/file_names.h"
#include "engine/services/output.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr size_t kPlainCapacity = 4096;
// Counted in characters: one refill reads 4080 bytes of narrow text or 8160 bytes of wide text.
constexpr size_t kSourceCapacity = 4080;
constexpr int kPlainLineLimit = 1024;
constexpr int kSourceLineLimit = 4096;
// Ends a line like CR or LF, but ReadLine looks for a partner character or a line number mark only
// after 13 or 10.
constexpr char16_t kSoftTerminator = 141;

// The end mark counts as a terminator, so a scanning loop cannot run past the text. Whoever
// consumes it must give it back, so that the next read meets it again.
bool IsLineTerminator(char16_t c) { return c == 13 || c == 10 || c == kEndMark || c == kSoftTerminator; }

}  // namespace

FileCause FileCauseOfErrno(int e) {
  switch (e) {
    case ENOENT: return FileCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return FileCause::BadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return FileCause::AccessDenied;
    case EMFILE:
    case ENFILE: return FileCause::TooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileCause::DiskFull;
    case EIO: return FileCause::HardIO;
    case EWOULDBLOCK: return FileCause::SharingViolation;
    default: return FileCause::Generic;
  }
}

namespace {

// ---- Narrow decoding: UTF-8 where the bytes form it, code page 1252 otherwise.

// Length of the UTF-8 sequence that `lead` starts, 0 when it starts none.
int Utf8SequenceLength(uint8_t lead) {
  // C0 and C1 are left out because they could only start overlong forms. F5 and above are left out
  // below because they would exceed U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// k is the position within the sequence. Only the second byte has a range that depends on the
// lead; later bytes take the general 80 to BF range.
bool Utf8Continues(uint8_t lead, int k, uint8_t b) {
  if (k == 1) {
    if (lead == 0xE0) return b >= 0xA0 && b <= 0xBF;  // no overlong forms
    if (lead == 0xED) return b >= 0x80 && b <= 0x9F;  // no surrogates
    if (lead == 0xF0) return b >= 0x90 && b <= 0xBF;
    if (lead == 0xF4) return b >= 0x80 && b <= 0x8F;
  }
  return b >= 0x80 && b <= 0xBF;
}

// Decodes n bytes onto `out`. When `more` (the file goes on), a UTF-8
// sequence cut by the end of the block is left for the next block: the
// answer is the number of bytes used.
size_t DecodeNarrow(const uint8_t* b, size_t n, bool more, std::u16string& out) {
  size_t i = 0;
  while (i < n) {
    const uint8_t c = b[i];
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    const int len = Utf8SequenceLength(c);
    if (len > 0) {
      // Near the end of the block only the bytes present are checked, so a cut sequence can be
      // told from a malformed one.
      const size_t avail = std::min<size_t>(static_cast<size_t>(len), n - i);
      bool valid = true;
      for (size_t k = 1; k < avail && valid; ++k) valid = Utf8Continues(c, static_cast<int>(k), b[i + k]);
      if (valid && avail == static_cast<size_t>(len)) {
        // The mask keeps the payload bits of the lead: 1F, 0F or 07 for lengths 2, 3 and 4. For E2
        // 82 AC the value goes from 2 to 82 to 20AC in hexadecimal.
        uint32_t cp = c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (b[i + k] & 0x3F);
        if (cp >= 0x10000) {
          // Splits the code point into a surrogate pair: 1F600 less 10000 is F600, whose upper
          // bits give D83D and whose lower ten bits give DE00.
          cp -= 0x10000;
          out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
          out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
          out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(len);
        continue;
      }
      // Reached with valid still true only when the block cuts the sequence. At the real end of
      // the file the lead falls through and is taken as code page 1252.
      if (valid && more) return i;
    }
    // Only the lead byte is used up, so the bytes after it get their own chance to start a
    // sequence.
    out.push_back(Cp1252ToWide(c));
    ++i;
  }
  return n;
}

// A character as a byte of code page 1252; "?" when it has none.
uint8_t WideToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  // Built once by running Cp1252ToWide over bytes 80 to 9F, so that writing is the reverse of
  // reading for that range.
  static const auto table = [] {
    std::u16string upper(32, u'\0');
    for (int b = 0x80; b < 0xA0; ++b) upper[static_cast<size_t>(b - 0x80)] = Cp1252ToWide(static_cast<unsigned char>(b));
    return upper;
  }();
  for (size_t k = 0; k < table.size(); ++k)
    if (table[k] == c) return static_cast<uint8_t>(0x80 + k);
  return '?';
}

// The end position is exclusive, and npos means there is nothing but spaces before it. Tabs need
// no test because ReadLine has already turned them into spaces.
size_t LastNonBlankBefore(const std::u16string& text, size_t end) {
  while (end > 0) {
    --end;
    if (text[end] != u' ') return end;
  }
  return std::u16string::npos;
}

// ---- File names.

std::string ToOsPath(std::u16string_view name) {
  std::string p = ToUtf8(name);
  for (char& c : p)
    if (c == '\\') c = '/';
  // Drive C stands for the root of the file system: "C:\data\a.txt" becomes "/data/a.txt". Other
  // drive letters stay in the path.
  if (p.size() >= 2 && (p[0] == 'C' || p[0] == 'c') && p[1] == ':') p.erase(0, 2);
  return p;
}

std::string JoinPath(const std::string& folder, std::string_view part) {
  if (folder.empty()) return std::string(part);
  if (folder.back() == '/') return folder + std::string(part);
  return folder + "/" + std::string(part);
}

// One resolver for the whole system: the host layer's case-insensitive lookup.
std::string ResolveOsPath(const std::string& path) { return ResolveHostPath(path); }

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Whether the folder part of a name exists (to tell a missing file from a bad path).
bool FolderOfNameExists(std::u16string_view name) {
  const std::string p = ToOsPath(name);
  const size_t slash = p.rfind('/');
  // A bare name lies in the current folder, which is taken to exist.
  if (slash == std::string::npos) return true;
  const std::string folder = slash == 0 ? "/" : p.substr(0, slash);
  const std::string resolved = ResolveOsPath(folder);
  return !resolved.empty() && IsFolder(resolved);
}

// Closes a descriptor when an exception passes.
class FdCloser {
 public:
  // Holds a reference to the caller's variable, so the destructor also resets that variable to -1
  // and the descriptor cannot be closed a second time through it.
  explicit FdCloser(int& fd) : fd_(fd) {}
  ~FdCloser() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int& fd_;
};

}  // namespace

[[noreturn]] void RaiseFileException(const FileException& e, unsigned modeFlags) {
  const unsigned n = FileErrorToRuntimeError(e.cause, modeFlags);
  ThrowRuntimeError(n, e.fileName);
}

// ---- CTextFileStream

CTextFileStream::CTextFileStream(bool wide) : wide_(wide) {}

// Releases the descriptor only. Text still pending is not written here, so a writer must call
// Close or Flush first.
CTextFileStream::~CTextFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

// Returns a descriptor that the caller owns, or -1 with the cause stored in error when one is
// given. It never throws a file exception itself.
int OpenStreamFile(std::u16string_view name, unsigned mode, FileException* error) {
  auto fail = [&](FileCause cause, int osError) {
    if (error) {
      error->cause = cause;
      error->osError = osError;
      error->fileName = std::u16string(name);
    }
    return -1;
  };
  const bool create = (mode & kModeCreate) != 0;
  int flags = O_CLOEXEC;
  switch (mode & 3) {
    case kModeRead: flags |= O_RDONLY; break;
    case kModeWrite: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
  }
  // A create truncates only after the share lock is won, so that a file
  // another holder has open never loses its contents to a refused open.
  const bool truncate = create && !(mode & kModeNoTruncate);
  if (create) flags |= O_CREAT;
  const std::string path = create ? ResolvePathForCreate(name) : ResolveExistingPath(name);
  // Tells three failures apart: a missing folder is BadPath, a missing file in an existing folder
  // is FileNotFound, and a folder opened as a file is AccessDenied.
  if (path.empty() || (!create && IsFolder(path)))
    return fail(FolderOfNameExists(name) ? (path.empty() ? FileCause::FileNotFound : FileCause::AccessDenied)
                                         : FileCause::BadPath,
                ENOENT);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    const int e = errno;
    // With O_CREAT a missing file is no error, so ENOENT must mean that part of the folder path is
    // missing.
    return fail(e == ENOENT && create ? FileCause::BadPath : FileCauseOfErrno(e), e);
  }
  const unsigned share = mode & 0x70;
  // These are advisory locks, seen only by programs that also call flock. Deny-write takes a
  // shared lock, so several such holders can coexist, while the other two modes need the file
  // alone. LOCK_NB makes a conflict fail at once instead of waiting.
  if (share == kShareExclusive || share == kShareDenyRead || share == kShareDenyWrite) {
    const int op = share == kShareDenyWrite ? LOCK_SH : LOCK_EX;
    if (flock(fd, op | LOCK_NB) != 0) {
      // Saved before close, which may change errno.
      const int e = errno;
      ::close(fd);
      return fail(e == EWOULDBLOCK ? FileCause::SharingViolation : FileCauseOfErrno(e), e);
    }
  }
  // Through the descriptor, so it is the file just opened and locked; a
  // create for reading only has one that cannot, so it goes by the path.
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  if (truncate && (writes ? ::ftruncate(fd, 0) : ::truncate(path.c_str(), 0)) != 0) {
    const int e = errno;
    ::close(fd);
    return fail(FileCauseOfErrno(e), e);
  }
  return fd;
}

// A file already open is closed first, so a failed open leaves the stream with no file rather than
// with the old one.
bool CTextFileStream::Open(std::u16string_view name, unsigned mode, FileException* error) {
  if (fd_ >= 0) Close();
  const int fd = OpenStreamFile(name, mode, error);
  if (fd < 0) return false;
  fd_ = fd;
  // The copy is complete before the assignment, so the argument may be a view of name_ itself, as
  // it is in ReopenAfterSafeSave.
  name_ = std::u16string(name);
  atEnd_ = false;
  firstRead_ = true;
  refill_ = false;
  lineCounter_ = 0;
  charsRead_ = 0;
  cursor_ = 0;
  buffer_.clear();
  pending_.clear();
  // Wide reading was forced by the byte-order mark of the previous file. The stream goes back to
  // narrow so that the new file is judged by its own first bytes.
  if (forcedWide_) {
    wide_ = false;
    forcedWide_ = false;
  }
  return true;
}

void CTextFileStream::Close() {
  if (fd_ < 0) return;
  // Set up before Flush, so the descriptor is closed even when writing the last text throws.
  FdCloser closer(fd_);
  atEnd_ = true;
  if (flushOnClose_) Flush();
  pending_.clear();
}

// ---- safe save

namespace {

constexpr unsigned kCreateFailureFlags = 0x1002;
constexpr int kTempNameTries = 64;

[[noreturn]] void ThrowCause(FileCause cause, int osError, std::u16string_view name, unsigned flags) {
  FileException e;
  e.cause = cause;
  e.osError = osError;
  e.fileName = std::u16string(name);
  RaiseFileException(e, flags);
}

bool IsRegularFile(const std::string& path, off_t* size) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (size) *size = st.st_size;
  return true;
}

}  // namespace

// Returns an open descriptor, owned by the caller, on a new file in the target's own folder.
// Staying in that folder lets ReplaceWithTempFile finish with a rename, which cannot cross file
// systems. tempName is set only on success.
int CreateSafeSaveFile(std::u16string_view name, std::u16string& tempName) {
  // A file the user made read-only is not replaced behind his back, and
  // no temporary file is made for it.
  const std::u16string wide(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a file that does not exist
  // yet would look read-only.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    ThrowCause(FileCause::SharingViolation, EACCES, name, 0);
  std::u16string folder(name);
  folder.resize(GetFileNamePart(folder));
  if (folder.empty()) folder = GetCurrentDirectoryName();
  // The temporary name only names the file: it is made exclusively, and a
  // name someone else took meanwhile gives way to the next.
  int fd = -1;
  std::u16string temp;
  int error = 0;
  for (int attempt = 0; attempt < kTempNameTries && fd < 0; ++attempt) {
    temp = TempFileName(folder);
    const std::string path = ResolvePathForCreate(temp);
    if (path.empty() || !HostFolderOfPathExists(path)) ThrowRuntimeError(1, folder);
    fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
    error = fd < 0 ? errno : 0;
    // Only a name clash is worth another try. After 64 clashes the error is still EEXIST, which
    // FileCauseOfErrno turns into Generic.
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) ThrowCause(FileCauseOfErrno(error), error, temp, kCreateFailureFlags);
  tempName = temp;
  return fd;
}

// The temporary file must be closed and complete before this call. On a failure found here it is
// deleted and the error is thrown under the target's name.
void ReplaceWithTempFile(bool keepBackup, std::u16string_view name, std::u16string_view tempName) {
  const std::string temp = ResolveExistingPath(tempName);
  const std::string target = ResolvePathForCreate(name);
  auto fail = [&](FileCause cause, int osError) {
    if (!temp.empty()) ::unlink(temp.c_str());
    ThrowCause(cause, osError, name, 0);
  };
  const std::u16string wide(name);
  // Checked again, since the attribute can have changed since the temporary file was made.
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    fail(FileCause::SharingViolation, EACCES);
  off_t size = 0;
  if (keepBackup && IsRegularFile(target, &size)) {
    const std::string backup = ResolvePathForCreate(MakeBackupFileName(name, std::nullopt));
    if (IsRegularFile(backup, nullptr) && ::unlink(backup.c_str()) != 0) fail(FileCauseOfErrno(errno), errno);
    // An old file with content becomes the backup, while an empty one is just removed and leaves
    // no backup. The errno arguments are evaluated before fail calls unlink, which could overwrite
    // the value.
    if (size > 0 ? ::rename(target.c_str(), backup.c_str()) != 0 : ::unlink(target.c_str()) != 0)
      fail(FileCauseOfErrno(errno), errno);
  }
  // The new file takes the name in one step: the old one is replaced, never
  // first deleted.
  if (temp.empty() || ::rename(temp.c_str(), target.c_str()) != 0) fail(FileCauseOfErrno(errno), errno);
}

// The temporary file is created before the old one is closed, so if that throws the stream still
// has its original file. name_ keeps the target name, and a non-empty tempName_ marks a save in
// progress.
void CTextFileStream::BeginSafeSave() {
  std::u16string temp;
  const int fd = CreateSafeSaveFile(name_, temp);
  Close();
  fd_ = fd;
  tempName_ = temp;
  atEnd_ = false;
  firstRead_ = true;
  pending_.clear();
}

void CTextFileStream::ReopenAfterSafeSave() {
  FileException e;
  if (!Open(name_, kModeRead | kShareDenyWrite, &e)) RaiseFileException(e, 0);
}

void CTextFileStream::CommitSafeSave(bool keepBackup) {
  if (tempName_.empty()) return;
  // Writes the pending text into the temporary file, which must be complete before it takes the
  // target's name.
  Close();
  const std::u16string temp = std::move(tempName_);
  // Cleared before the replacement, so that if it throws, a later commit or abort finds no save in
  // progress.
  tempName_.clear();
  ReplaceWithTempFile(keepBackup, name_, temp);
  ReopenAfterSafeSave();
}

void CTextFileStream::AbortSafeSave() {
  if (tempName_.empty()) return;
  const std::string temp = ResolveExistingPath(tempName_);
  // Dropping the text and the flag makes Close write nothing to a file that is about to be
  // deleted.
  pending_.clear();
  flushOnClose_ = false;
  Close();
  tempName_.clear();
  if (!temp.empty()) ::unlink(temp.c_str());
  ReopenAfterSafeSave();
}

void CTextFileStream::SetSourceMode(bool continuation) {
  tabWidth_ = 1;
  continuation_ = continuation;
  lineLimit_ = kSourceLineLimit;
  capacity_ = kSourceCapacity;
}

// Errors carry name_, so during a safe save the user sees the target's name and not the temporary
// one.
[[noreturn]] void CTextFileStream::RaiseIoError(int osError) {
  FileException e;
  e.cause = FileCauseOfErrno(osError);
  e.osError = osError;
  e.fileName = name_;
  RaiseFileException(e, 2);
}

// Keeps reading until n bytes are in or the file ends. FillBuffer relies on this: a short count
// means the end, not merely a partial read.
size_t CTextFileStream::ReadBytes(uint8_t* into, size_t n) {
  if (fd_ < 0) return 0;
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd_, into + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      RaiseIoError(errno);
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

void CTextFileStream::WriteBytes(const uint8_t* bytes, size_t n) {
  if (fd_ < 0) return;
  size_t done = 0;
  // write may accept only part of the data, so the rest is offered again. An interrupted call is
  // simply repeated.
  while (done < n) {
    const ssize_t w = ::write(fd_, bytes + done, n - done);
    if (w < 0) {
      if (errno == EINTR) continue;
      RaiseIoError(errno);
    }
    done += static_cast<size_t>(w);
  }
}

void CTextFileStream::FillBuffer() {
  // Pending output goes first, so that reading continues from the position after it.
  if (!pending_.empty()) Flush();
  firstRead_ = false;
  refill_ = false;
  cursor_ = 0;
  buffer_.clear();
  const off_t position = fd_ >= 0 ? ::lseek(fd_, 0, SEEK_CUR) : 0;
  if (wide_) {
    std::string bytes(capacity_ * 2, '\0');
    uint8_t* b = reinterpret_cast<uint8_t*>(bytes.data());
    size_t got = ReadBytes(b, bytes.size());
    size_t start = 0;
    if (position == 0 && got >= 2 && b[0] == 0xFF && b[1] == 0xFE) start = 2;  // byte-order mark
    // Low byte first: 41 00 becomes 0041. An odd last byte is dropped.
    for (size_t i = start; i + 1 < got; i += 2) buffer_.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    // When the file ends exactly with a full block, no mark is added yet. The next fill then reads
    // nothing and holds the mark alone, so NextChar has a character to return after each fill.
    if (got < bytes.size()) buffer_.push_back(kEndMark);
    return;
  }
  std::string bytes(capacity_, '\0');
  uint8_t* b = reinterpret_cast<uint8_t*>(bytes.data());
  const size_t got = ReadBytes(b, bytes.size());
  const bool more = got == bytes.size();
  size_t start = 0;
  if (position == 0) {
    if (got >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
      start = 3;  // UTF-8 byte-order mark
    } else if (got >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
      // A UTF-16LE file opened as narrow: read it as the wide text it is.
      wide_ = true;
      forcedWide_ = true;
      ::lseek(fd_, 0, SEEK_SET);
      // Goes one level deep only, because wide_ is now set. The seek back to the start lets the
      // wide branch find and skip the mark itself.
      FillBuffer();
      return;
    }
  }
  const size_t used = DecodeNarrow(b + start, got - start, more, buffer_);
  // Steps back over a sequence cut by the block end. If the last two bytes of a block begin a
  // three-byte character, the file moves back by two and the next block starts with its lead byte.
  if (used < got - start) ::lseek(fd_, -static_cast<off_t>(got - start - used), SEEK_CUR);
  if (!more) buffer_.push_back(kEndMark);
}

char16_t CTextFileStream::NextChar() {
  if (firstRead_ || refill_ || cursor_ >= buffer_.size()) FillBuffer();
  ++charsRead_;
  return buffer_[cursor_++];
}

// Takes at most five digits, so the value stays within 99999. "12A" gives 12 and hands back the A;
// no digit at all gives 0.
void CTextFileStream::ReadLineNumberMark(long* pending) {
  long value = 0;
  for (int k = 0; k < 5; ++k) {
    const char16_t c = NextChar();
    if (!IsAsciiDigit(c)) {
      GiveBack();
      break;
    }
    value = value * 10 + (c - u'0');
  }
  *pending = value;
}

// The inner loop collects characters up to a terminator, and the outer loop repeats while the line
// is continued, appending to the same string. The limit therefore applies to the joined line, not
// to each part.
void CTextFileStream::ReadLine(std::u16string& line, int maximum) {
  const size_t max = static_cast<size_t>(maximum < 0 ? lineLimit_ : maximum);
  const size_t tab = static_cast<size_t>(tabWidth_);
  line.clear();
  bool overflow = false;
  long extra = 0;
  long pending = -1;
  char16_t term = 0;
  for (;;) {
    term = 0;
    for (;;) {
      const char16_t c = NextChar();
      // The terminator needs room too: with a maximum of 5, "abcd" and its line end pass, but
      // "abcde" overflows when the next character arrives.
      if (line.size() >= max) {
        overflow = true;
        if (c == kEndMark) {
          GiveBack();
          term = kEndMark;
        }
        break;
      }
      if (IsLineTerminator(c)) {
        term = c;
        if (c == kEndMark) GiveBack();  // the next read meets the end again
        break;
      }
      if (c == u'\t') {
        if (line.size() + tab >= max) {
          overflow = true;
          break;
        }
        line.append(tab, u' ');
      } else {
        line.push_back(c);
      }
    }
    if (overflow) break;
    if (term == 13 || term == 10) {
      char16_t c = NextChar();
      // CR LF and LF CR each count as one line end, while CR CR leaves the second CR to end an
      // empty line.
      if ((term == 13 && c == 10) || (term == 10 && c == 13)) c = NextChar();
      if (c == kLineNumberMark)
        ReadLineNumberMark(&pending);
      else
        GiveBack();
    }
    // A line that ends the text does not continue into nothing.
    if (line.empty() || term == kEndMark) break;
    if (term == 10 && line.back() == 0xFF) {  // soft line break of old editors
      line.pop_back();
      ++extra;
      continue;
    }
    // A semicolon as the last non-blank character, or as the last one before "&&", continues the
    // line. "x = 1 + ; && sum" is cut to "x = 1 + " and the next line is appended. A comment that
    // itself ends in a semicolon continues as well.
    if (continuation_) {
      size_t at = std::u16string::npos;
      const size_t comment = line.find(u"&&");
      if (comment != std::u16string::npos) {
        const size_t p = LastNonBlankBefore(line, comment);
        if (p != std::u16string::npos && line[p] == u';') at = p;
      }
      if (at == std::u16string::npos) {
        const size_t p = LastNonBlankBefore(line, line.size());
        if (p != std::u16string::npos && line[p] == u';') at = p;
      }
      if (at != std::u16string::npos) {
        line.resize(at);
        ++extra;
        continue;
      }
    }
    break;
  }
  // The end is reported only by a read that finds no text. A last line without a terminator is
  // returned normally, and the following read sets atEnd_.
  if (term == kEndMark && line.empty() && !overflow)
    atEnd_ = true;
  else
    lineCounter_ += 1 + extra;
  // A number from the file overrides the count; otherwise two continuations advance the counter by
  // three.
  if (pending >= 0) lineCounter_ = pending;
  // Raised last, so the counter is up to date and the line holds the characters that fitted.
  if (overflow) RaiseError(55);
}

// The buffer needs room for the limit plus one character, because an overflowing line is copied
// with its closing zero before the error goes on. The result points at that zero, so subtracting
// buffer gives the length.
char16_t* CTextFileStream::ReadLine(char16_t* buffer, int maximum) {
  std::u16string line;
  auto copy = [&] {
    std::memcpy(buffer, line.data(), line.size() * sizeof(char16_t));
    buffer[line.size()] = 0;
  };
  try {
    ReadLine(line, maximum);
  } catch (const RuntimeError&) {
    copy();
    throw;
  }
  copy();
  return buffer + line.size();
}

// Unlike ReadLine this has no length limit and joins nothing. It also sets atEnd_ together with a
// last line that has text but no terminator.
void CTextFileStream::ReadRawLine(std::u16string& line) {
  line.clear();
  char16_t c;
  for (;;) {
    c = NextChar();
    if (IsLineTerminator(c)) break;
    if (c == u'\t') {
      // Fills up to the next multiple of 8 and adds at least one space: length 3 grows to 8, and
      // length 8 to 16.
      do line.push_back(u' ');
      while (line.size() % 8 != 0);
    } else {
      line.push_back(c);
    }
  }
  ++lineCounter_;
  if (c == kEndMark) {
    GiveBack();
    atEnd_ = true;
    return;
  }
  char16_t d = NextChar();
  if ((c == 13 && d == 10) || (c == 10 && d == 13)) d = NextChar();
  if (d == kLineNumberMark) {
    long pending = -1;
    ReadLineNumberMark(&pending);
    lineCounter_ = pending;
  } else {
    GiveBack();
  }
}

// Reads to the end of the text, terminators included. The text must be shorter than count: 5
// admits four characters, and a fifth raises the error.
std::u16string CTextFileStream::ReadText(size_t count) {
  std::u16string out;
  if (count == 0) RaiseError(55);
  for (;;) {
    const char16_t c = NextChar();
    if (c == kEndMark) {
      GiveBack();
      break;
    }
    out.push_back(c);
    if (out.size() >= count) RaiseError(55);
  }
  if (out.empty()) atEnd_ = true;
  return out;
}

// Even a call with no characters marks the stream for flushing on close. Callers should pass at
// most capacity_ characters, as WriteString does, so that the pending text stays within that size.
// With 4000 pending and a capacity of 4080, adding 100 first writes out the 4000.
size_t CTextFileStream::WriteText(const char16_t* text, size_t n) {
  flushOnClose_ = true;
  if (pending_.size() + n > capacity_) Flush();
  pending_.append(text, n);
  if (pending_.size() >= capacity_) Flush();
  return n;
}

void CTextFileStream::WriteString(std::u16string_view text) {
  while (!text.empty()) {
    const size_t n = std::min(text.size(), capacity_);
    WriteText(text.data(), n);
    text.remove_prefix(n);
  }
}

void CTextFileStream::WriteLine(std::u16string_view text) {
  WriteString(text);
  WriteText(u"\r\n", 2);
}

// Narrow output is code page 1252, not UTF-8, even if the input was UTF-8. No byte-order mark is
// added in either form.
void CTextFileStream::Flush() {
  if (pending_.empty()) return;
  std::string bytes;
  if (wide_) {
    bytes.reserve(pending_.size() * 2);
    for (char16_t c : pending_) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
  } else {
    bytes.reserve(pending_.size());
    for (char16_t c : pending_) bytes.push_back(static_cast<char>(WideToCp1252(c)));
  }
  // Cleared before the write, so that a write that throws does not leave the same text for Close
  // to send again.
  pending_.clear();
  WriteBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The offset and the result are in bytes, also for wide text. Pending text is flushed first so
// that it lands at the old position, and refill_ makes the next read discard the buffered block.
uint64_t CTextFileStream::Seek(int64_t offset, int origin) {
  Flush();
  const int whence = origin == 2 ? SEEK_END : origin == 1 ? SEEK_CUR : SEEK_SET;
  const off_t at = fd_ >= 0 ? ::lseek(fd_, static_cast<off_t>(offset), whence) : 0;
  if (at < 0) RaiseIoError(errno);
  refill_ = true;
  atEnd_ = false;
  return static_cast<uint64_t>(at);
}

uint64_t CTextFileStream::SeekToEnd() { return Seek(0, 2); }

void CTextFileStream::SeekToBegin() { Seek(0, 0); }

int32_t CTextFileStream::FileDate() const {
  struct stat st;
  if (fd_ < 0 || fstat(fd_, &st) != 0) return kBlankDate;
  struct tm local;
  const time_t t = st.st_mtime;
  localtime_r(&t, &local);
  return DateToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::u16string CTextFileStream::FileTitle() const { return UpperText(name_.substr(GetFileNamePart(name_))); }

std::unique_ptr<CTextFileStream> NewTextFileStream(bool wide) {
  auto stream = std::make_unique<CTextFileStream>(wide);
  stream->SetSourceMode(true);
  return stream;
}

std::unique_ptr<CTextFileStream> NewTextFileStreamEx(bool flushOnClose, bool wide) {
  auto stream = std::make_unique<CTextFileStream>(wide);
  if (flushOnClose) stream->WriteText(u"", 0);  // sets the flush-on-close flag
  return stream;
}

// ---- File names

std::string ResolveExistingPath(std::u16string_view name) { return ResolveWindowsPath(name); }

// When the resolver finds nothing, the plainly converted name is used, so that opening it can
// report the reason.
std::string ResolvePathForCreate(std::u16string_view name) {
  const std::string p = ResolveWindowsPathForCreate(name);
  return p.empty() ? ToOsPath(name) : p;
}

// The order is the chosen folder, TEMP, TMPDIR, then /tmp; an empty variable counts as unset.
std::u16string TemporaryFolder() {
  if (!ChosenTemporaryFolderName().empty()) return ChosenTemporaryFolderName();
  const char* env = std::getenv("TEMP");
  if (!env || !*env) env = std::getenv("TMPDIR");
  std::string folder = env && *env ? env : "/tmp";
  if (folder.back() != '/') folder.push_back('/');
  return FromUtf8(folder);
}

namespace {
uint32_t (*tempNameDraw)() = nullptr;
}  // namespace

void SetTempNameDraw(uint32_t (*draw)()) { tempNameDraw = draw; }

// Creates an empty file, closes it and returns its full name; the caller then owns the file. An
// empty result means failure.
std::u16string CreateTempFile(std::u16string_view directory, std::u16string_view extension) {
  static bool secondTemplate = true;  // the first name comes from "ZQV2XXXXXX"
  const std::string prefix = secondTemplate ? "ZQV2" : "ZQV";
  secondTemplate = !secondTemplate;
  std::string folder = ResolveOsPath(ToOsPath(directory.empty() ? TemporaryFolder() : std::u16string(directory)));
  if (folder.empty() || !IsFolder(folder)) return {};
  // Made absolute so that the name stays good after the current directory changes.
  if (folder[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return {};
    folder = JoinPath(cwd, folder == "." ? std::string() : folder);
  }
  std::string suffix = ToUtf8(extension);
  if (!suffix.empty() && suffix[0] != '.') suffix.insert(suffix.begin(), '.');
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuv";
  std::random_device device;
  const auto draw = [&]() -> uint32_t { return tempNameDraw ? tempNameDraw() : device(); };
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    // Each draw gives one of 32 digits, so six of them make 32 to the sixth, about a billion
    // names.
    for (int k = 0; k < 6; ++k) name.push_back(kDigits[draw() % 32]);
    const std::string path = JoinPath(folder, name + suffix);
    // O_EXCL makes the name test and the creation one step, so two callers cannot get the same
    // file. Only a clash is retried; another error ends the search.
    const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return FromUtf8(path);
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace vorn
