// The stream family that readers and writers of source text, designs and
// editor contents share, so one writer serves a disk file, a text in memory
// or a value cell. IStreamTazra is the byte and character core, IFileStream
// adds opening and safe replacement, ITextFileStream adds lines. The simple
// streams live here: CFileStream (a disk file, its text converted by the
// current locale, replaced safely through a temporary file), CMemoFileStream
// (a memo or binary field, its text converted by the field's table),
// CVarFileStream (the text of a value cell) and CMemTextFileStream (a
// growing text). Positions of the first two count bytes, of the memory
// streams characters, kept between 0 and the text's length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/memo_file.h"
#include "engine/objects/text_stream.h"

namespace vorn {

struct IStreamTazra {
  virtual ~IStreamTazra() = default;
  virtual uint32_t ReadText(char16_t* buffer, uint32_t n) = 0;
  virtual uint32_t WriteText(const char16_t* text, uint32_t n) = 0;
  virtual uint32_t Read(void* buffer, uint32_t n) = 0;
  virtual uint32_t Write(const void* bytes, uint32_t n) = 0;
  // Origin 0 begin, 1 current, 2 end; -1 for another origin.
  virtual int64_t Seek(int64_t offset, int origin) = 0;
  virtual int64_t SeekToEnd() = 0;
  virtual void SeekToBegin() = 0;
  virtual void Flush() = 0;
};

struct IFileStream : IStreamTazra {
  virtual bool Open(std::u16string_view name, unsigned mode, FileException* error) = 0;
  virtual void Close() = 0;
  virtual bool AtEnd() = 0;
  virtual void BeginSafeSave() = 0;
  virtual void CommitSafeSave(bool keepBackup) = 0;
  virtual void AbortSafeSave() = 0;
};

struct ITextFileStream : IFileStream {
  // Reads one line into `buffer` (at most `maximum` characters, -1 for no
  // limit; a zero follows).
  virtual char16_t* ReadLine(char16_t* buffer, int maximum) = 0;
  virtual void WriteString(const char16_t* text) = 0;
  virtual void WriteLine(const char16_t* text) = 0;
  virtual long LineNumber() = 0;
  virtual void SetSourceMode(bool continuation) = 0;
  virtual void ReadRawLine(char16_t* buffer) = 0;
  virtual int32_t FileDate() = 0;
  virtual std::u16string FileTitle() = 0;
};

// A disk file as a stream. Text is written and read in the current
// locale's character set (a double-byte character is never split at the
// end of a read). A safe save writes a new file beside the old one, which
// keeps its contents until the commit puts the new one in its place (an
// abort, or the stream's end without a commit, deletes the new file).
// Failures after the open raise the run-time error of their cause.
class CFileStream : public IFileStream {
 public:
  CFileStream() = default;
  ~CFileStream() override;
  CFileStream(const CFileStream&) = delete;
  CFileStream& operator=(const CFileStream&) = delete;

  uint32_t ReadText(char16_t* buffer, uint32_t n) override;
  uint32_t WriteText(const char16_t* text, uint32_t n) override;
  uint32_t Read(void* buffer, uint32_t n) override;
  uint32_t Write(const void* bytes, uint32_t n) override;
  int64_t Seek(int64_t offset, int origin) override;
  int64_t SeekToEnd() override { return Seek(0, 2); }
  void SeekToBegin() override { Seek(0, 0); }
  void Flush() override;
  bool Open(std::u16string_view name, unsigned mode, FileException* error) override;
  void Close() override;
  // The position is the length the file had when it was opened.
  bool AtEnd() override;
  void BeginSafeSave() override;
  void CommitSafeSave(bool keepBackup) override;
  void AbortSafeSave() override;

  bool IsOpen() const { return fd_ >= 0; }
  const std::u16string& FileName() const { return name_; }
  bool InSafeSave() const { return !tempName_.empty(); }

 private:
  [[noreturn]] void RaiseIoError(int osError);
  void Reopen();  // by name, for reading, others may read

  int fd_ = -1;
  uint32_t lengthAtOpen_ = 0;
  std::u16string name_;
  std::u16string tempName_;  // the new file of a safe save
};

// A memo or binary field of the current record as a stream (the Editor
// control's value when it is a memo field): the bytes of CMemoFile, its
// text converted by the field's table. It is opened on the field
// (OpenOnField), never by name; a safe save empties the field first.
class CMemoFileStream : public CMemoFile, public IFileStream {
 public:
  uint32_t ReadText(char16_t* buffer, uint32_t n) override;
  uint32_t WriteText(const char16_t* text, uint32_t n) override;
  uint32_t Read(void* buffer, uint32_t n) override { return CMemoFile::Read(buffer, n); }
  uint32_t Write(const void* bytes, uint32_t n) override {
    CMemoFile::Write(bytes, n);
    return n;
  }
  int64_t Seek(int64_t offset, int origin) override { return CMemoFile::Seek(offset, origin); }
  int64_t SeekToEnd() override { return CMemoFile::Seek(0, 2); }
  void SeekToBegin() override { CMemoFile::Seek(0, 0); }
  void Flush() override { CMemoFile::Flush(); }
  bool Open(std::u16string_view name, unsigned mode, FileException* error) override;
  void Close() override { CMemoFile::Close(); }
  bool AtEnd() override { return GetPosition() >= GetLength(); }
  void BeginSafeSave() override;
  void CommitSafeSave(bool) override {}
  void AbortSafeSave() override {}
};

// The text of a value cell as a stream (the Editor control's value when it
// is not a memo field). The cell is not owned; a cell that refers to a
// table field reads the field's value and stores what is written back into
// the field through the work-area layer.
class CVarFileStream : public IFileStream {
 public:
  void Attach(CVar* cell) { cell_ = cell; position_ = 0; }
  CVar* Cell() const { return cell_; }

  uint32_t ReadText(char16_t* buffer, uint32_t n) override;
  // Writes over the text at the position, lengthening it when needed.
  uint32_t WriteText(const char16_t* text, uint32_t n) override;
  uint32_t Read(void*, uint32_t) override { return 0; }
  uint32_t Write(const void*, uint32_t) override { return 0; }
  int64_t Seek(int64_t offset, int origin) override;
  int64_t SeekToEnd() override { return position_ = Length(); }
  void SeekToBegin() override { position_ = 0; }
  void Flush() override {}
  // A value stream is opened by Attach, never by name.
  bool Open(std::u16string_view name, unsigned mode, FileException* error) override;
  void Close() override { cell_ = nullptr; position_ = 0; }
  bool AtEnd() override { return position_ >= Length(); }
  void BeginSafeSave() override { position_ = 0; }
  void CommitSafeSave(bool) override {}
  void AbortSafeSave() override {}

 private:
  std::u16string_view Text() const;
  uint32_t Length() const { return static_cast<uint32_t>(Text().size()); }

  CVar* cell_ = nullptr;
  uint32_t position_ = 0;
  mutable std::u16string fieldText_;  // the latest read of a field cell's value
};

// A growing text in memory (the source editor's text, the designers' undo).
// A program that collects no text through such streams (the debugger) may
// switch them to keep nothing: what is written is dropped, reads find
// nothing and a seek answers -1.
class CMemTextFileStream : public ITextFileStream {
 public:
  CMemTextFileStream() { text_.reserve(164000); }
  const std::u16string& Text() const { return text_; }
  static void KeepNothing(bool on);
  static bool KeepsNothing();

  uint32_t ReadText(char16_t* buffer, uint32_t n) override;
  // Appends the text up to its terminator (when n is not 0).
  uint32_t WriteText(const char16_t* text, uint32_t n) override;
  uint32_t Read(void* buffer, uint32_t n) override {
    return ReadText(static_cast<char16_t*>(buffer), n);
  }
  uint32_t Write(const void* bytes, uint32_t n) override {
    return WriteText(static_cast<const char16_t*>(bytes), n);
  }
  int64_t Seek(int64_t offset, int origin) override;
  int64_t SeekToEnd() override { return position_ = Length(); }
  void SeekToBegin() override { position_ = 0; }
  void Flush() override {}
  bool Open(std::u16string_view, unsigned, FileException*) override { position_ = 0; return true; }
  void Close() override {}
  // Set only by ReadLine, when it reaches the end of the text.
  bool AtEnd() override { return atEnd_; }
  void BeginSafeSave() override { text_.clear(); position_ = 0; }
  void CommitSafeSave(bool) override {}
  void AbortSafeSave() override {}

  // The characters up to the next line feed (a CR before it stays); null
  // when there were none, which an empty line and the end share.
  char16_t* ReadLine(char16_t* buffer, int maximum) override;
  void WriteString(const char16_t* text) override {
    if (!KeepsNothing()) text_ += text;
  }
  void WriteLine(const char16_t* text) override {
    if (KeepsNothing()) return;
    text_ += text;
    text_ += u"\r\n";
  }
  long LineNumber() override { return 0; }
  void SetSourceMode(bool) override {}
  void ReadRawLine(char16_t* buffer) override { buffer[0] = 0; }
  int32_t FileDate() override { return 0; }
  std::u16string FileTitle() override { return {}; }

 private:
  uint32_t Length() const { return static_cast<uint32_t>(text_.size()); }

  std::u16string text_;
  uint32_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace vorn
