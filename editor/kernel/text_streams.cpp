// Text streams: cutting a reader's characters into line records (line-end
// kinds, the end-of-file character, over-long lines), loading a document,
// writing it back with its stored line ends or CR LF, and the sequential
// character reader. Readers and writers are outside code: a reader's answer
// is never trusted beyond the buffer it was given, and every character value
// is data.
#include <algorithm>

#include <string>

#include "editor/kernel/edit_kernel.h"
#include "editor/kernel/undo_fields.h"

namespace vorn::editor {

namespace {

constexpr char16_t kEndOfFile = 26;
constexpr int kReadChunk = 4096;
constexpr int kWriteBuffer = 8192;

// Delivers the reader's text one character at a time, in either form.
class StreamReader {
 public:
  StreamReader(TextReader reader, uint32_t user, bool narrow) : reader_(reader), user_(user), narrow_(narrow) {}
  bool Failed() const { return failed_; }

  // The next character, or -1 at the end of the stream (or after a failure).
  int Next() {
    if (position_ == fill_ && !Refill()) return -1;
    return chars_[position_++];
  }

 private:
  bool Refill() {
    position_ = fill_ = 0;
    while (!ended_ && fill_ == 0) {
      int32_t got = reader_(kReadChunk, narrow_ ? static_cast<void*>(bytes_) : static_cast<void*>(chars_), user_);
      if (got < 0) failed_ = true;
      if (got <= 0) {
        ended_ = true;
        break;
      }
      got = std::min<int32_t>(got, kReadChunk);  // never more than was asked for
      if (!narrow_) {
        fill_ = got;
        continue;
      }
      for (int32_t i = 0; i < got; ++i) {
        uint8_t b = bytes_[i];
        if (lead_ >= 0) {
          chars_[fill_++] = static_cast<char16_t>(lead_ | (b << 8));
          lead_ = -1;
        } else if (b >= 128) {
          lead_ = b;  // the second byte may come with the next chunk
        } else {
          chars_[fill_++] = b;
        }
      }
    }
    // A lead byte with nothing after it stands alone.
    if (ended_ && fill_ == 0 && lead_ >= 0) {
      chars_[fill_++] = static_cast<char16_t>(lead_);
      lead_ = -1;
    }
    return fill_ > 0;
  }

  TextReader reader_;
  uint32_t user_;
  bool narrow_;
  bool failed_ = false;
  bool ended_ = false;
  int lead_ = -1;
  int32_t position_ = 0, fill_ = 0;
  char16_t chars_[kReadChunk];
  uint8_t bytes_[kReadChunk];
};

// Collects output units and hands them to the writer in chunks.
class StreamWriter {
 public:
  StreamWriter(TextWriter writer, uint32_t user, bool narrow) : writer_(writer), user_(user), narrow_(narrow) {}
  bool Failed() const { return failed_; }

  void Put(const char16_t* chars, int count) {
    for (int i = 0; i < count && !failed_; ++i) {
      if (fill_ + 4 > kWriteBuffer) Flush();
      char16_t c = chars[i];
      if (heldLead_ >= 0) {
        buffer_[fill_++] = static_cast<uint8_t>(heldLead_);
        buffer_[fill_++] = 0;
        heldLead_ = -1;
      }
      if (!narrow_) {
        std::memcpy(buffer_ + fill_, &c, 2);
        fill_ += 2;
      } else if ((c >> 8) == 0 && c >= 128) {
        // A reader takes such a byte as a lead byte: it stands alone only at
        // the very end, so it waits to see whether anything follows.
        heldLead_ = c;
      } else if ((c >> 8) != 0) {
        buffer_[fill_++] = static_cast<uint8_t>(c & 0xFF);
        buffer_[fill_++] = static_cast<uint8_t>(c >> 8);
      } else {
        buffer_[fill_++] = static_cast<uint8_t>(c);
      }
    }
  }
  void Put(char16_t c) { Put(&c, 1); }

  // Hands the collected units over; the last call of a text passes `final`.
  bool Flush(bool final = false) {
    if (final && heldLead_ >= 0 && !failed_) {
      buffer_[fill_++] = static_cast<uint8_t>(heldLead_);
      heldLead_ = -1;
    }
    if (failed_ || fill_ == 0) return !failed_;
    int32_t units = narrow_ ? fill_ : fill_ / 2;
    if (writer_(units, buffer_, user_) < 0) failed_ = true;
    fill_ = 0;
    return !failed_;
  }

 private:
  TextWriter writer_;
  uint32_t user_;
  bool narrow_;
  bool failed_ = false;
  int heldLead_ = -1;
  int32_t fill_ = 0;
  uint8_t buffer_[kWriteBuffer];
};

// The characters of a stored line-end kind.
int LineEndChars(uint8_t kind, char16_t out[2]) {
  switch (kind) {
    case kEndCr: out[0] = 13; return 1;
    case kEndLf: out[0] = 10; return 1;
    case kEndLfCr: out[0] = 10; out[1] = 13; return 2;
    case kEndNone: return 0;
    default: out[0] = 13; out[1] = 10; return 2;
  }
}

// Cuts the stream into lines of at most `limit` characters (the excess is
// dropped and reported) and hands each to the sink with its line-end kind;
// true when an end-of-file character ended the text.
template <typename Sink>
bool CutLines(KernelShared& shared, int limit, StreamReader& in, Sink&& sink, bool& tooLong) {
  char16_t* text = static_cast<char16_t*>(shared.AllocOrRaise((limit + 1) * 2));
  struct Release {
    KernelShared& shared;
    char16_t* p;
    int32_t size;
    ~Release() { shared.storage.Free(p, size); }
  } release{shared, text, (limit + 1) * 2};
  bool endOfFile = false;
  int c = in.Next();
  while (c >= 0) {
    int length = 0;
    while (c >= 0 && c != 10 && c != 13) {
      if (length < limit)
        text[length++] = static_cast<char16_t>(c);
      else
        tooLong = true;
      c = in.Next();
    }
    uint8_t kind = kEndNone;
    int next = -1;
    if (c >= 0) {
      kind = c == 13 ? kEndCr : kEndLf;
      next = in.Next();
      if ((c == 13 && next == 10) || (c == 10 && next == 13)) {
        kind = c == 13 ? kEndCrLf : kEndLfCr;
        next = in.Next();
      }
    }
    // End-of-file characters that end a line's text end the text. A line of
    // nothing but them is the end mark itself, not a line: the mark written
    // back after a last line end then reads back as the same lines.
    if (length > 0 && text[length - 1] == kEndOfFile) {
      while (length > 0 && text[length - 1] == kEndOfFile) --length;
      endOfFile = true;
      if (length == 0) break;
    }
    sink(text, length, kind);
    if (endOfFile) break;
    c = next;  // a text that ends with a line end has no empty last line
  }
  return endOfFile;
}

}  // namespace

bool EditKernel::ReadWholeDocument(TextReader reader, uint32_t user, bool& tooLong) {
  StreamReader in(reader, user, api->hostFlag == 0);
  int32_t lines = 0;
  endOfFileMark = CutLines(
      shared, docLines.MaxLineLength(), in,
      [&](const char16_t* chars, int length, uint8_t kind) {
        KernelPosition s, e;
        if (lines == 0)
          docLines.InsertCharsRaw(KernelPosition{0, 1}, chars, length);
        else
          docLines.AppendLine(chars, length, s, e);
        LineRecordRef r = docLines.GetLine(++lines);
        r.SetKind(kind);
        r.SetLexState(255);
      },
      tooLong);
  return !in.Failed();
}

int EditKernel::LoadDocument(TextReader reader, uint32_t user) {
  ResetDocument();
  bool tooLong = false, readerOk = true;
  int16_t code = RunUnderFrame(shared.exception, [&] { readerOk = ReadWholeDocument(reader, user, tooLong); });
  if (code != 0 && code != kErrorOutOfMemory) shared.exception.Raise(code);
  lineCount = docLines.GetLineCount();
  undo.Clear();
  modified = static_cast<uint16_t>(modified & ~3u);
  modes |= kModeBlockHidden;
  ResetViews();
  PaintScreen();
  lexValidLine = 0;
  UpdateLexState(1);
  if (tooLong) {
    Notify(kNotifyLineTooLong);
    modified |= 1;
  }
  if (code != 0 || !readerOk) {
    // What was read stays; the document no longer matches its source.
    MarkModified();
    textChanged = 1;
    if (code != 0) shared.exception.Raise(code);
    return 1;
  }
  docLines.SnapshotLineNumbers();
  return 0;
}

int EditKernel::WriteRange(TextWriter writer, uint32_t user, BlockInfo range, bool keepLineEnds, bool block) {
  StreamWriter out(writer, user, api->hostFlag == 0);
  int32_t last = docLines.GetLineCount();
  int32_t endLine = std::min(range.end.line, last);
  for (int32_t n = range.begin.line; n <= endLine && !out.Failed(); ++n) {
    LineRecordRef r = docLines.GetLine(n);
    int from = 0, to = r.Length();
    if (range.columns) {
      int padding;
      from = ColumnToIndex(n, range.begin.index, &padding);
      to = ColumnToIndex(n, range.end.index + 1, &padding);
    } else {
      if (n == range.begin.line) from = std::min<int>(range.begin.index, to);
      if (n == range.end.line) to = std::min<int>(range.end.index, to);
    }
    r = docLines.GetLine(n);
    if (to > from) out.Put(r.Chars() + from, to - from);
    char16_t end[2];
    uint8_t kind = keepLineEnds && !range.columns ? r.Kind() : uint8_t{kEndEdited};
    // A line without a line end inside the text still needs one, or the
    // written text would read back as fewer lines.
    if (kind == kEndNone && n < last) kind = kEndEdited;
    // A block's rows each end with CR LF; a stream block's end line gets none.
    if (!range.columns && block && n == range.end.line) continue;
    out.Put(end, LineEndChars(kind, end));
  }
  if (!block && endOfFileMark) out.Put(kEndOfFile);
  return out.Flush(true) ? 0 : 1;
}

int EditKernel::WriteDocument(TextWriter writer, uint32_t user, bool keepLineEnds) {
  BlockInfo all{0, KernelPosition{0, 1}, KernelPosition{0, docLines.GetLineCount() + 1}};
  return WriteRange(writer, user, all, keepLineEnds, false);
}

int EditKernel::WriteBlock(TextWriter writer, uint32_t user, bool keepLineEnds) {
  BlockInfo b = GetBlockInfo();
  if (!IsBlockActive(b)) return 2;
  NormalizeBlockEnd(b);
  return WriteRange(writer, user, b, keepLineEnds, true);
}

// Types a text at a column of a line, appending the line (recorded) when it
// is missing; the columns the text took.
int EditKernel::TypeAtColumn(int32_t line, int column, const char16_t* chars, int length) {
  using namespace undo_field;
  if (line > docLines.GetLineCount()) {
    KernelPosition s, e;
    if (UndoRecord u = PushRecord(kAddLinesUndoOp); u.at != nullptr) u.Put<int32_t>(kAddLinesCount, 1);
    int32_t previous = docLines.GetLineCount();
    docLines.AppendLine(nullptr, 0, s, e);
    if (docLines.GetLine(previous).Kind() == kEndNone) docLines.GetLine(previous).SetKind(kEndEdited);
    docLines.GetLine(previous + 1).SetKind(kEndNone);
  }
  std::u16string text(chars, size_t(length));
  view->cursorLine = line;
  view->cursorColumn = static_cast<int16_t>(column);
  TypeString(text.c_str());
  return view->cursorColumn - column;
}

// Text gathered at the end of the temporary list goes into the document at
// a position with an inverted deletion record (undo takes it out again, redo
// puts it back as the block); it becomes the block, the cursor after it.
void EditKernel::InsertTempText(KernelPosition at, KernelPosition from, KernelPosition to) {
  using namespace undo_field;
  KernelPosition start, end;
  docLines.CopyRangeFrom(tempLines, at, from, to, start, end, false);
  tempLines.RemoveRange(from, to);
  LinesShifted(at.line + 1, end.line - start.line);
  RepaintFrom(at.line);
  UpdateLexState(at.line);
  textChanged = 1;
  if (UndoRecord r = PushRecord(kDeleteBlockUndoOp); r.at != nullptr) {
    PutPosition(r, kPosition, start);
    PutPosition(r, kDeleteEnd, end);
    r.at[kDeleteInverted] = 1;
    r.at[kDeleteBlockType] = 3;
    r.at[kSavedMakeBlock] = 1;
    ParkRange(r, start, end, false);
  }
  docLines.Set(2, start);
  docLines.Set(3, EndInBlockConvention(start, end));
  view->cursorLine = end.line;
  SetCursorColumn(PositionToColumn(end));
}

// The cursor's character index on its line, the line padded with blanks up
// to a cursor that stands beyond its end.
int EditKernel::PadCursorIndex() {
  int32_t line = view->cursorLine;
  int padding;
  int index = ColumnToIndex(line, view->cursorColumn, &padding);
  if (padding > 0 && index >= docLines.GetLine(line).Length()) {
    InsertChars(KernelPosition{static_cast<int16_t>(index), line}, u' ', padding);
    index += padding;
  }
  return index;
}

int EditKernel::InsertFromReader(TextReader reader, uint32_t user) {
  using namespace undo_field;
  textChanged = 1;
  MarkModified();
  PushRecord(kEkUndoOp);
  ReplaceBlockIfTyping(true);
  ViewPosition* v = view;
  v->cursorLine = LimitCursorLine(v->cursorLine);
  PadToCursorLine();
  int32_t line = v->cursorLine;
  int index = PadCursorIndex();
  HideBlock();
  StreamReader in(reader, user, api->hostFlag == 0);
  bool tooLong = false;
  if (blockType == 2) {
    // Column mode: each line typed at the cursor column of successive lines.
    int column = v->cursorColumn;
    int32_t first = line, n = 0;
    int widest = 0;
    CutLines(shared, docLines.MaxLineLength(), in, [&](const char16_t* chars, int length, uint8_t) {
      widest = std::max(widest, TypeAtColumn(first + n++, column, chars, length));
    }, tooLong);
    columnBlockBegin = KernelPosition{static_cast<int16_t>(column), first};
    columnBlockEnd = KernelPosition{static_cast<int16_t>(column + std::max(widest, 1) - 1), first + std::max(n, 1) - 1};
  } else {
    KernelPosition at{blockType == 1 ? int16_t{0} : static_cast<int16_t>(index), line};
    tempLines.EnsureFirstLine();  // appended lines come after the list's first line
    int32_t firstTemp = tempLines.GetLineCount() + 1;
    int32_t lines = 0;
    uint8_t lastKind = kEndNone;
    CutLines(shared, docLines.MaxLineLength(), in, [&](const char16_t* chars, int length, uint8_t kind) {
      KernelPosition s, e;
      tempLines.AppendLine(chars, length, s, e);
      tempLines.GetLine(e.line).SetKind(kind);
      lastKind = kind;
      ++lines;
    }, tooLong);
    if (lines > 0) {
      KernelPosition s, e;
      if (lastKind != kEndNone) tempLines.AppendLine(nullptr, 0, s, e);  // the text ended with a line end
      int32_t lastTemp = tempLines.GetLineCount();
      InsertTempText(at, KernelPosition{0, firstTemp}, KernelPosition{tempLines.GetLine(lastTemp).Length(), lastTemp});
    }
  }
  if (tooLong) Notify(kNotifyLineTooLong);
  v->cursorLine = LimitCursorLine(v->cursorLine);
  ShowBlock();
  DropBlockIfLoose();
  return in.Failed() ? 1 : 0;
}

int EditKernel::InsertBlockFrom(EditKernel& other) {
  BlockInfo b = other.GetBlockInfo();
  if (!other.IsBlockActive(b)) return 0;
  textChanged = 1;
  MarkModified();
  ViewPosition* v = view;
  v->cursorLine = LimitCursorLine(v->cursorLine);
  RecordBlock();
  HideBlock();
  int32_t first = v->cursorLine;
  if (b.columns) {
    // Span by span at the cursor column of this instance's successive lines.
    int column = v->cursorColumn, widest = 0;
    int32_t last = std::min(b.end.line, other.docLines.GetLineCount()), n = 0;
    for (int32_t line = b.begin.line; line <= last; ++line) {
      int padding;
      int from = other.ColumnToIndex(line, b.begin.index, &padding);
      int to = other.ColumnToIndex(line, b.end.index + 1, &padding);
      LineRecordRef r = other.docLines.GetLine(line);
      widest = std::max(widest, TypeAtColumn(first + n++, column, r.Chars() + from, std::max(0, to - from)));
    }
    KernelPosition begin{static_cast<int16_t>(column), first};
    KernelPosition end{static_cast<int16_t>(column + std::max(widest, 1) - 1), first + std::max<int32_t>(n, 1) - 1};
    if (blockType == 2) {
      columnBlockBegin = begin;
      columnBlockEnd = end;
    } else {
      int padding;
      docLines.Set(2, KernelPosition{static_cast<int16_t>(ColumnToIndex(begin.line, begin.index, &padding)), begin.line});
      docLines.Set(3, GetCursorLine());
    }
  } else {
    other.NormalizeBlockEnd(b);
    KernelPosition at{0, first};
    if (blockType != 1) at.index = static_cast<int16_t>(PadCursorIndex());
    tempLines.EnsureFirstLine();  // appended lines come after the list's first line
    KernelPosition s, e;
    tempLines.AppendRange(other.docLines, b.begin, b.end, s, e, false);
    InsertTempText(at, s, e);
  }
  ShowBlock();
  return 0;
}

// A line's end as reading gives it: its stored kind when kept (a line inside
// the text always gets one), CR LF otherwise; none after the last line when
// its kept kind is none.
int EditKernel::ReadLineEnd(int32_t line, bool keepLineEnds, char16_t out[2]) {
  uint8_t kind = keepLineEnds ? docLines.GetLine(line).Kind() : uint8_t{kEndEdited};
  if (kind == kEndNone && line < docLines.GetLineCount()) kind = kEndEdited;
  return LineEndChars(kind, out);
}

namespace {
int UnitBytes(char16_t c, bool narrow) { return narrow && (c >> 8) == 0 ? 1 : 2; }
}  // namespace

int32_t EditKernel::ReadText(ReadingPosition& p, void* buffer, int32_t byteCount, bool keepLineEnds) {
  auto* out = static_cast<uint8_t*>(buffer);
  bool narrow = api->hostFlag == 0;
  int32_t last = docLines.GetLineCount(), n = 0;
  if (p.line < 1) p = ReadingPosition{0, 0, 1, 0};
  auto put = [&](char16_t c) {
    if (narrow && (c >> 8) == 0) {
      out[n++] = static_cast<uint8_t>(c);
    } else {
      out[n++] = static_cast<uint8_t>(c & 0xFF);
      out[n++] = static_cast<uint8_t>(c >> 8);
    }
  };
  while (p.line <= last && n < byteCount) {
    LineRecordRef r = docLines.GetLine(p.line);
    int length = r.Length();
    for (; p.index < length; ++p.index) {
      char16_t c = r.Chars()[p.index];
      if (p.halfChar) {
        // The second byte of a character that was cut at the last call's end.
        out[n++] = static_cast<uint8_t>(c >> 8);
        p.halfChar = 0;
        ++p.offset;
        continue;
      }
      int bytes = UnitBytes(c, narrow);
      if (n + bytes > byteCount) {
        if (narrow && n < byteCount) {
          out[n++] = static_cast<uint8_t>(c & 0xFF);
          p.halfChar = 1;
          ++p.offset;
        }
        return n;
      }
      put(c);
      p.offset += bytes;
    }
    char16_t end[2];
    int count = ReadLineEnd(p.line, keepLineEnds, end);
    int done = p.index - length, unit = narrow ? 1 : 2;
    // A line end waits whole for the next call, unless the buffer could
    // never hold it: then it is given as far as it fits.
    int fits = std::min(count - done, (byteCount - n) / unit);
    if (fits < count - done && n > 0) return n;
    if (fits == 0) return n;
    for (int i = done; i < done + fits; ++i) put(end[i]);
    p.offset += fits * unit;
    if (done + fits < count) {
      p.index = static_cast<int16_t>(length + done + fits);
      return n;
    }
    ++p.line;
    p.index = 0;
  }
  return n;
}

void EditKernel::SeekText(ReadingPosition& p, int32_t offset, int mode) {
  bool narrow = api->hostFlag == 0;
  int64_t target = mode == 0 ? offset : mode == 1 ? int64_t(p.offset) + offset : INT32_MAX;
  target = std::max<int64_t>(target, 0);
  int32_t last = docLines.GetLineCount();
  // Forward from the start of the current line, backward from the top.
  int32_t line = 1;
  int64_t at = 0;
  if (target >= p.offset && p.line >= 1 && p.line <= last && !p.halfChar) {
    line = p.line;
    at = p.offset;
    LineRecordRef r = docLines.GetLine(line);
    int length = r.Length();
    for (int i = 0; i < std::min<int>(p.index, length); ++i) at -= UnitBytes(r.Chars()[i], narrow);
    at -= int64_t(std::max(0, p.index - length)) * (narrow ? 1 : 2);
  }
  for (; line <= last; ++line) {
    LineRecordRef r = docLines.GetLine(line);
    int length = r.Length();
    char16_t end[2];
    int count = ReadLineEnd(line, true, end), unit = narrow ? 1 : 2;
    int64_t lineBytes = int64_t(count) * unit;
    for (int i = 0; i < length; ++i) lineBytes += UnitBytes(r.Chars()[i], narrow);
    if (at + lineBytes <= target) {
      at += lineBytes;
      continue;
    }
    int index = 0;
    uint8_t half = 0;
    for (; index < length; ++index) {
      int bytes = UnitBytes(r.Chars()[index], narrow);
      if (at + bytes > target) break;
      at += bytes;
    }
    if (index < length) {
      if (narrow && at < target) {
        half = 1;
        ++at;
      }
    } else {
      int k = static_cast<int>((target - at) / unit);
      index += k;
      at += int64_t(k) * unit;
    }
    p = ReadingPosition{static_cast<int32_t>(at), static_cast<int16_t>(index), line, half};
    return;
  }
  p = ReadingPosition{static_cast<int32_t>(at), 0, last + 1, 0};
}

char16_t EditKernel::NextChar() {
  KernelPosition at = docLines.Get(4);
  if (at.line < 1) at = KernelPosition{0, 1};
  int32_t last = docLines.GetLineCount();
  if (at.line > last) return 0;
  int length = docLines.GetLine(at.line).Length();
  char16_t c;
  if (at.index < length) {
    c = docLines.GetLine(at.line).Chars()[at.index];
    ++at.index;
  } else if (at.index == length) {
    c = 13;
    ++at.index;
  } else {
    c = 10;
    at = KernelPosition{0, at.line + 1};
  }
  docLines.Set(4, at);
  return c;
}

void EditKernel::PaintScreen() {
  ViewPosition* v = view;
  if (v == nullptr) return;
  do {
    if (v->rows != nullptr)
      for (int32_t r = 0; r < v->windowHeight; ++r) v->rows[r].leftColumn = 1;
    v = v->nextView;
  } while (v != nullptr && v != view);
}

}  // namespace vorn::editor
