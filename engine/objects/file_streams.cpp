/*
 * Moves text between callers and four kinds of storage: a disk file, a memo field, a value cell
 * and a growing text in memory. The file and memo streams convert between stored bytes and
 * characters, and push back half a double-byte character at the end of a read. The cell and memory
 * streams hold characters already and copy them from position_. Replacing a disk file runs from
 * BeginSafeSave through the writes to CommitSafeSave or AbortSafeSave, with a non-empty tempName_
 * marking that state.
 */
#include "engine/objects/file_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/scope_guard.h"
#include "engine/objects/memo_file.h"
#include "engine/services/blob_fields.h"
#include "engine/services/workareas.h"
#include "platform/char_services.h"
#include "platform/text_api.h"

namespace vorn {

namespace {

// The new position of a seek, kept between 0 and `length`; -1 for an
// unknown origin.
int64_t BoundedSeek(int64_t offset, int origin, uint32_t position, uint32_t length) {
  // The sum is made in 64 bits and then clamped. With length 10 and position 4, an offset of -9
  // from the current position gives -5 and so 0; an offset of 20 gives 24 and so 10.
  const int64_t base = SeekOrigin(origin, position, length);
  if (base < 0) return -1;
  return std::clamp<int64_t>(base + offset, 0, length);
}

// The bytes that end a read without splitting a double-byte character: a
// last byte that leads one is given back.
size_t WholeCharacters(const std::string& bytes) {
  if (!DbcsEnabled || bytes.empty()) return bytes.size();
  // The scan starts at the front because a trail byte can have the value of a lead byte, so the
  // last byte alone proves nothing. For single, lead, trail, lead, `at` goes 0, 1, 3 and the
  // answer is 3.
  size_t at = 0;
  while (at < bytes.size()) {
    const bool lead = IsDbcsLeadByte(static_cast<uint8_t>(bytes[at]));
    if (lead && at + 1 == bytes.size()) return at;
    at += lead ? 2 : 1;
  }
  return bytes.size();
}

// Copies converted characters into the caller's buffer of n characters.
uint32_t CopyCharacters(const std::u16string& text, char16_t* buffer, uint32_t n) {
  const uint32_t count = std::min<uint32_t>(n, static_cast<uint32_t>(text.size()));
  std::memcpy(buffer, text.data(), count * sizeof(char16_t));
  return count;
}

}  // namespace

// ---- CFileStream

CFileStream::~CFileStream() {
  // A safe save that was never committed leaves the old file as it was.
  if (!tempName_.empty()) {
    // AbortSafeSave is not used here because it reopens the old file and may raise, and an
    // exception leaving a destructor ends the program.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    const std::string temp = ResolveExistingPath(tempName_);
    if (!temp.empty()) ::unlink(temp.c_str());
  }
  if (fd_ >= 0) ::close(fd_);
}

[[noreturn]] void CFileStream::RaiseIoError(int osError) {
  RaiseFileException(FileException{FileCauseOfErrno(osError), osError, name_}, 2);
}

bool CFileStream::Open(std::u16string_view name, unsigned mode, FileException* error) {
  Close();
  const int fd = OpenStreamFile(name, mode, error);
  if (fd < 0) return false;
  fd_ = fd;
  name_ = std::u16string(name);
  struct stat st {};
  lengthAtOpen_ = ::fstat(fd, &st) == 0 ? static_cast<uint32_t>(st.st_size) : 0;
  return true;
}

void CFileStream::Close() {
  if (!tempName_.empty()) return AbortSafeSave();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// The system may deliver fewer bytes than asked, so the loop runs until n bytes or the end of the
// file; a short count therefore means the end. A closed stream reads 0 bytes, whereas Write
// raises.
uint32_t CFileStream::Read(void* buffer, uint32_t n) {
  if (fd_ < 0) return 0;
  auto* into = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(fd_, into + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) RaiseIoError(errno);
    if (r == 0) break;
    got += static_cast<uint32_t>(r);
  }
  return got;
}

uint32_t CFileStream::Write(const void* bytes, uint32_t n) {
  if (fd_ < 0) RaiseIoError(EBADF);
  const auto* from = static_cast<const uint8_t*>(bytes);
  uint32_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd_, from + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    // A write that accepts no bytes is treated as a full disk; otherwise the loop would repeat
    // without progress.
    if (w <= 0) RaiseIoError(w < 0 ? errno : ENOSPC);
    done += static_cast<uint32_t>(w);
  }
  return n;
}

uint32_t CFileStream::ReadText(char16_t* buffer, uint32_t n) {
  std::string bytes(n, '\0');
  bytes.resize(Read(bytes.data(), n));
  const size_t whole = WholeCharacters(bytes);
  if (whole < bytes.size()) {
    // Steps back over the split lead byte so that the next read begins with it: 100 bytes read
    // with 99 whole seeks by -1. This needs the full size, so it comes before the resize.
    Seek(static_cast<int64_t>(whole) - static_cast<int64_t>(bytes.size()), 1);
    bytes.resize(whole);
  }
  return CopyCharacters(CurrentLocaleText(bytes), buffer, n);
}

uint32_t CFileStream::WriteText(const char16_t* text, uint32_t n) {
  const std::string bytes = CurrentLocaleBytes(std::u16string_view(text, n));
  Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return n;
}

int64_t CFileStream::Seek(int64_t offset, int origin) {
  // A closed stream or an unknown origin answers -1, while a failed lseek raises. Nothing is
  // clamped at the end here, so a position past the file's end is possible.
  if (fd_ < 0 || origin < 0 || origin > 2) return -1;
  const off_t to = ::lseek(fd_, static_cast<off_t>(offset), origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END);
  if (to < 0) RaiseFileException(FileException{FileCause::BadSeek, errno, name_}, 2);
  return to;
}

void CFileStream::Flush() {
  // EINVAL is let pass because the system reports it for descriptors that cannot be synchronised,
  // such as pipes.
  if (fd_ >= 0 && ::fdatasync(fd_) != 0 && errno != EINVAL) RaiseIoError(errno);
}

bool CFileStream::AtEnd() {
  if (fd_ < 0) return true;
  return ::lseek(fd_, 0, SEEK_CUR) == static_cast<off_t>(lengthAtOpen_);
}

void CFileStream::BeginSafeSave() {
  std::u16string temp;
  // The new file is created before the old descriptor is closed. From here on writes go to the new
  // file, while name_ still names the old one.
  const int fd = CreateSafeSaveFile(name_, temp);
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  tempName_ = std::move(temp);
}

// Last step of both commit and abort. The caller must already have closed fd_, which is
// overwritten here. The stream ends up at the start of the file, read-only, with a fresh length
// for AtEnd.
void CFileStream::Reopen() {
  FileException e;
  fd_ = OpenStreamFile(name_, kModeRead | kShareDenyWrite, &e);
  if (fd_ < 0) RaiseFileException(e, 0);
  struct stat st {};
  lengthAtOpen_ = ::fstat(fd_, &st) == 0 ? static_cast<uint32_t>(st.st_size) : 0;
}

void CFileStream::CommitSafeSave(bool keepBackup) {
  if (tempName_.empty()) return;
  // What was written reaches the disk before it takes the old file's place.
  const bool synced = ::fsync(fd_) == 0;
  // Saved before close, which may change errno.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  // The safe-save state is cleared before the steps that can raise, so after a failure the
  // destructor does not try to remove the file again. If the sync failed, the old file has not
  // been touched and the stream stays closed.
  const std::u16string temp = std::move(tempName_);
  tempName_.clear();
  if (!synced) {
    const std::string path = ResolveExistingPath(temp);
    if (!path.empty()) ::unlink(path.c_str());
    RaiseIoError(error);
  }
  ReplaceWithTempFile(keepBackup, name_, temp);
  Reopen();
}

void CFileStream::AbortSafeSave() {
  if (tempName_.empty()) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  const std::string temp = ResolveExistingPath(tempName_);
  tempName_.clear();
  if (!temp.empty()) ::unlink(temp.c_str());
  Reopen();
}

// ---- CMemoFileStream

uint32_t CMemoFileStream::ReadText(char16_t* buffer, uint32_t n) {
  std::string bytes(n, '\0');
  bytes.resize(CMemoFile::Read(bytes.data(), n));
  const size_t whole = WholeCharacters(bytes);
  if (whole < bytes.size()) {
    CMemoFile::Seek(static_cast<int64_t>(whole) - static_cast<int64_t>(bytes.size()), 1);
    bytes.resize(whole);
  }
  if (!field_) return CopyCharacters(CurrentLocaleText(bytes), buffer, n);
  return CopyCharacters(GetBlobFields().TextOfBytes(*field_, bytes), buffer, n);
}

uint32_t CMemoFileStream::WriteText(const char16_t* text, uint32_t n) {
  const std::u16string_view view(text, n);
  const std::string bytes = field_ ? GetBlobFields().BytesOfText(*field_, view) : CurrentLocaleBytes(view);
  CMemoFile::Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return n;
}

bool CMemoFileStream::Open(std::u16string_view name, unsigned, FileException* error) {
  if (error) *error = FileException{FileCause::AccessDenied, 5, std::u16string(name)};
  return false;
}

void CMemoFileStream::BeginSafeSave() {
  if (!field_) return;
  // The field is rewritten in place with no temporary copy, so AbortSafeSave, which is empty,
  // cannot bring the old contents back.
  GetBlobFields().PrepareRewrite(*field_, 0);
  CMemoFile::Seek(0, 0);
  if (const uint32_t code = SetLength(0)) throw ToFileException(FileException{EngineErrorToFileCause(code), -1, {}});
}

// ---- CVarFileStream

std::u16string_view CVarFileStream::Text() const {
  if (!cell_) return {};
  if (cell_->IsField()) {
    // The field's plain value, read afresh (the record may have moved).
    CVar value = *cell_;
    if (value.Is(kFlagMemo))
      ValueLoadMemo(value);
    else
      FieldCellToValue(value);
    // The text is copied because value is cleared before returning. The view points into
    // fieldText_ and lasts only until the next call of Text, which Length also makes.
    fieldText_.assign(value.Is(kFlagCharacter) ? value.View() : std::u16string_view());
    value.Clear();
    return fieldText_;
  }
  if (!cell_->Is(kFlagCharacter)) return {};
  return cell_->View();
}

uint32_t CVarFileStream::ReadText(char16_t* buffer, uint32_t n) {
  std::u16string_view text = Text();
  if (position_ >= text.size()) return 0;
  uint32_t count = std::min<uint32_t>(n, static_cast<uint32_t>(text.size()) - position_);
  std::memcpy(buffer, text.data() + position_, count * sizeof(char16_t));
  position_ += count;
  return count;
}

uint32_t CVarFileStream::WriteText(const char16_t* text, uint32_t n) {
  if (!cell_ || n == 0) return 0;
  // Texts are shared copy-on-write, so the result is always a new text.
  std::u16string_view old = Text();
  // Overwrites in the middle and lengthens at the end: with `abcdef` and position 2, writing `XY`
  // gives `abXYef`; with position 5, writing `XYZ` gives `abcdeXYZ`.
  std::u16string result(old.substr(0, position_));
  result.append(text, n);
  if (position_ + n < old.size()) result.append(old.substr(position_ + n));
  if (cell_->IsField()) {
    CVar value{};
    ScopeExit release([&] { value.Clear(); });
    value.SetString(std::u16string_view(result));
    WorkAreas().AssignField(*cell_, value);
  } else {
    cell_->SetString(std::u16string_view(result));
  }
  position_ += n;
  return n;
}

int64_t CVarFileStream::Seek(int64_t offset, int origin) {
  int64_t to = BoundedSeek(offset, origin, position_, Length());
  if (to >= 0) position_ = static_cast<uint32_t>(to);
  return to;
}

bool CVarFileStream::Open(std::u16string_view name, unsigned, FileException* error) {
  if (error) *error = FileException{FileCause::AccessDenied, 0, std::u16string(name)};
  return false;
}

namespace {
// One switch for the memory streams of the whole process, not a setting of each stream.
std::atomic<bool> memoryStreamsKeepNothing{false};
}  // namespace

void CMemTextFileStream::KeepNothing(bool on) { memoryStreamsKeepNothing.store(on); }
bool CMemTextFileStream::KeepsNothing() { return memoryStreamsKeepNothing.load(std::memory_order_relaxed); }

uint32_t CMemTextFileStream::ReadText(char16_t* buffer, uint32_t n) {
  if (position_ >= Length()) return 0;
  uint32_t count = std::min(n, Length() - position_);
  std::memcpy(buffer, text_.data() + position_, count * sizeof(char16_t));
  position_ += count;
  return count;
}

uint32_t CMemTextFileStream::WriteText(const char16_t* text, uint32_t n) {
  if (KeepsNothing()) return 0;
  // The text goes to the end whatever position_ is, and position_ does not move, so a reader
  // continues where it was. The append relies on a terminating zero.
  if (n != 0) text_ += text;
  return n;
}

int64_t CMemTextFileStream::Seek(int64_t offset, int origin) {
  if (KeepsNothing()) return -1;
  int64_t to = BoundedSeek(offset, origin, position_, Length());
  if (to >= 0) position_ = static_cast<uint32_t>(to);
  return to;
}

char16_t* CMemTextFileStream::ReadLine(char16_t* buffer, int maximum) {
  size_t end = text_.find(u'\n', position_);
  bool lineFeed = end != std::u16string::npos;
  if (!lineFeed) end = text_.size();
  size_t count = end - position_;
  // A line longer than the caller's room is read in pieces, losing nothing.
  if (maximum >= 0 && count > static_cast<size_t>(maximum)) {
    // With a maximum of 4, the line `abcdef` comes back as `abcd` and then `ef`. Clearing lineFeed
    // stops the position from skipping the `e`.
    count = static_cast<size_t>(maximum);
    lineFeed = false;
  }
  std::memcpy(buffer, text_.data() + position_, count * sizeof(char16_t));
  // The buffer needs room for one character more than the maximum.
  buffer[count] = 0;
  position_ += static_cast<uint32_t>(count) + (lineFeed ? 1 : 0);
  // The flag is set together with the last line, not one call later. For `a`, an empty line and
  // `b`, the calls return `a`, null with the flag still clear, then `b` with it set.
  if (position_ >= Length()) atEnd_ = true;
  return count == 0 ? nullptr : buffer;
}

}  // namespace vorn
