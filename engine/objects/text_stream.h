// Buffered text file streams. The reading half is what the compiler and the
// preprocessor take source files through: line ends (CR LF, LF CR, lone CR or
// LF), the U+FFFF line-number marks after a line end, character 26 as the end
// of the text, ";" continuation in source mode, tab expansion and the
// line-length limit (error 55). Narrow files are decoded as UTF-8 where the
// bytes form UTF-8 and as code page 1252 otherwise; wide files hold UTF-16LE.
// The writing half buffers characters and writes them as code page 1252
// (narrow) or UTF-16LE (wide); the preprocessor writes its output with it.
// Also the file-name helpers of the OS edge: case-insensitive lookup of an
// existing file (either "\" or "/" separates folders) and unique temporary
// files created exclusively.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/interp/errors.h"

namespace vorn {

// Open mode flags of the class library's file object.
enum FileMode : unsigned {
  kModeRead = 0x0000,
  kModeWrite = 0x0001,
  kModeReadWrite = 0x0002,
  kShareExclusive = 0x0010,
  kShareDenyWrite = 0x0020,
  kShareDenyRead = 0x0030,
  kShareDenyNone = 0x0040,
  kModeNoInherit = 0x0080,
  kModeCreate = 0x1000,
  kModeNoTruncate = 0x2000,
};

// What a failed open reports: the cause, the system's error number, the name.
struct FileException {
  FileCause cause = FileCause::None;
  int osError = 0;
  std::u16string fileName;
};
// The same as the framework's exception (its causes are the same numbers),
// thrown by a stream operation that fails after its open.
inline CFileException ToFileException(const FileException& e) {
  return CFileException(static_cast<int>(e.cause), e.osError, e.fileName);
}
// Raises the run-time error of the cause (mapped with `modeFlags`) with the
// file name as argument.
// The file-exception cause of an operating-system error number.
FileCause FileCauseOfErrno(int osError);
[[noreturn]] void RaiseFileException(const FileException& e, unsigned modeFlags);

constexpr char16_t kEndMark = 26;
constexpr char16_t kLineNumberMark = 0xFFFF;

class CTextFileStream {
 public:
  explicit CTextFileStream(bool wide = false);
  ~CTextFileStream();  // closes without flushing: owners close first
  CTextFileStream(const CTextFileStream&) = delete;
  CTextFileStream& operator=(const CTextFileStream&) = delete;

  // Opens by name (found regardless of case); false with the cause in `error`.
  bool Open(std::u16string_view name, unsigned mode, FileException* error);
  // Flushes when something was written (or flush-on-close was asked), closes.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  bool AtEnd() const { return atEnd_; }
  const std::u16string& FileName() const { return name_; }

  // Reading. ReadLine reads one logical line (maximum -1: the line limit);
  // the line must stay below the maximum, else error 55 after counting.
  // At the end of the text an empty read sets AtEnd().
  void ReadLine(std::u16string& line, int maximum = -1);
  // The same into a caller's buffer of at least maximum + 1 characters
  // (the line limit + 1 for -1); answers the terminating zero.
  char16_t* ReadLine(char16_t* buffer, int maximum = -1);
  // One physical line, tabs to the next multiple of 8, no length limit.
  void ReadRawLine(std::u16string& line);
  // The text up to the end mark; error 55 when `count` characters come first.
  std::u16string ReadText(size_t count);
  long LineNumber() const { return lineCounter_; }
  // Tab width 1, line limit 4096, buffer 4080; `continuation` joins ";" lines.
  void SetSourceMode(bool continuation);
  int LineLimit() const { return lineLimit_; }

  // Writing.
  size_t WriteText(const char16_t* text, size_t n);
  void WriteString(std::u16string_view text);
  void WriteLine(std::u16string_view text);  // the text and CR LF
  void Flush();

  // Positions (in bytes of the file). Origin 0 start, 1 current, 2 end.
  uint64_t Seek(int64_t offset, int origin);
  uint64_t SeekToEnd();
  void SeekToBegin();

  // Safe replacement: after BeginSafeSave the stream writes a new file
  // beside the old one (created exclusively under a temporary name); the
  // commit puts it in the old one's place, which with keep-backup becomes
  // the backup copy (an empty old file is deleted instead), and reopens the
  // file for reading; the abort deletes it and reopens the old file.
  // Failures raise the run-time error of their cause and leave no
  // temporary file behind.
  void BeginSafeSave();
  void CommitSafeSave(bool keepBackup);
  void AbortSafeSave();
  bool InSafeSave() const { return !tempName_.empty(); }

  // Day number of the file's last-write date (local time); the file name
  // part upper-cased.
  int32_t FileDate() const;
  std::u16string FileTitle() const;

 private:
  char16_t NextChar();
  void GiveBack() { --cursor_; }
  void FillBuffer();
  size_t ReadBytes(uint8_t* into, size_t n);
  void WriteBytes(const uint8_t* bytes, size_t n);
  void ReadLineNumberMark(long* pending);
  [[noreturn]] void RaiseIoError(int osError);
  // Reopens the file by name for reading, others may read (mode 0x20).
  void ReopenAfterSafeSave();

  int fd_ = -1;
  bool atEnd_ = false;
  bool continuation_ = false;
  bool flushOnClose_ = false;
  bool firstRead_ = true;
  bool refill_ = false;
  long lineCounter_ = 0;
  int lineLimit_ = 1024;
  int tabWidth_ = 8;
  std::u16string name_;
  std::u16string tempName_;  // the new file of a safe save
  uint64_t charsRead_ = 0;
  size_t cursor_ = 0;
  std::u16string buffer_;   // characters of the last fill
  size_t capacity_ = 4096;  // characters per fill
  std::u16string pending_;  // characters written and not yet flushed
  bool wide_ = false;
  bool forcedWide_ = false;  // a narrow stream that met a UTF-16LE byte-order mark
};

// A source-mode stream with continuation on; a plain stream.
std::unique_ptr<CTextFileStream> NewTextFileStream(bool wide = false);
std::unique_ptr<CTextFileStream> NewTextFileStreamEx(bool flushOnClose, bool wide);

// The file of a stream opened by name with the class library's open mode
// (read, write or both, create with or without truncation, the sharing
// modes taken as advisory locks); -1 with the cause in `error` on failure.
int OpenStreamFile(std::u16string_view name, unsigned mode, FileException* error);
// Safe replacement of a file: the new file is made exclusively under a
// temporary name in the file's folder (its descriptor answered, the name in
// `tempName`); a read-only file is refused first with the sharing cause.
// ReplaceWithTempFile then puts it in the file's place in one step, the old
// file becoming the backup copy with keepBackup (an empty one is deleted
// instead). Failures raise the run-time error of their cause and leave no
// temporary file behind.
int CreateSafeSaveFile(std::u16string_view name, std::u16string& tempName);
void ReplaceWithTempFile(bool keepBackup, std::u16string_view name, std::u16string_view tempName);

// The OS path (UTF-8) of an existing file or folder whose name matches
// regardless of case; "\" and "/" both separate folders, a leading "C:" is
// the root. Empty when there is none.
std::string ResolveExistingPath(std::u16string_view name);
// The OS path to create or open a file under: the existing file when there
// is one (regardless of case), else the resolved folder and the name's last
// part as given.
std::string ResolvePathForCreate(std::u16string_view name);
// The folder of temporary files (TEMP, TMPDIR or /tmp), ending in "/".
std::u16string TemporaryFolder();
// Creates a new empty file in `directory` (the temporary folder when empty)
// named from the templates "ZQV2XXXXXX" and "ZQVXXXXXX" in turn, with the
// extension, and answers its full name; empty when none can be made. The X
// are random and the file is created exclusively, so no existing file is
// ever taken over.
std::u16string CreateTempFile(std::u16string_view directory, std::u16string_view extension);
// The source of the random draws of temporary names (each draw picks one of
// 32 characters); tests give one that repeats, so that a name meets an
// existing file. Null: the system's random device.
void SetTempNameDraw(uint32_t (*draw)());

}  // namespace vorn
