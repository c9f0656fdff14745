/*
 * Stores text lines as variable-size records packed into blocks of equal size, listed in order in
 * a growing table. A line number, counted from 1, is resolved in two steps: Seek moves a shared
 * cursor to the block, then OffsetOf walks record sizes inside it. Edits first make room, which
 * may split a block, then shift the bytes behind the record and bring fill, counts and cached
 * places up to date. Making room can move records and the table itself, so references taken before
 * it must be fetched again. Edits that report to the markers do so after the records are changed.
 */
#include "editor/kernel/line_list.h"

#include <algorithm>
#include <new>

namespace vorn::editor {

namespace {

// Writes the header alone; the characters behind it are the caller's business.
void WriteHeader(uint8_t* at, int16_t length, int32_t snapshot, uint8_t kind, uint16_t flags) {
  LineRecordRef r{at};
  std::memset(at, 0, kRecordHeader);
  r.SetLength(length);
  r.SetSnapshot(snapshot);
  r.SetFlags(flags);
  r.SetKind(kind);
  r.SetLexState(255);
}

}  // namespace

LineList::LineList(KernelShared* shared, int16_t maxLineLength)
    : Markers(shared), maxLineLength_(maxLineLength) {
  // A record of L characters must always fit an empty block.
  blockSize_ = std::max(kDefaultBlockSize, 2 * maxLineLength_ + 24);
}

LineList::~LineList() { Clear(); }

// Buffers are freed with the size in force at that time, so the size must be changed only while
// the list holds no blocks, or the counted bytes drift.
void LineList::SetBlockSize(int size) { blockSize_ = std::max(size, 2 * maxLineLength_ + 24); }

void LineList::ResetCursor() {
  cursorBlock_ = 0;
  cursorFirst_ = 1;
}

// A negative cache means unknown. Code that changes the number of lines must reset it or store the
// new count.
int32_t LineList::GetLineCount() {
  if (lineCountCache_ < 0) {
    int32_t sum = 0;
    for (int b = 0; b < blockCount_; ++b) sum += table_[b].lineCount;
    lineCountCache_ = sum;
  }
  return lineCountCache_;
}

int LineList::Seek(int32_t n) {
  if (cursorBlock_ >= blockCount_) ResetCursor();
  // A far jump: binary search over the blocks' first lines, brought up to date.
  constexpr int32_t kNear = 512;
  if (n < cursorFirst_ - kNear || n >= cursorFirst_ + table_[cursorBlock_].lineCount + kNear) {
    // Blocks before firstLinesValid_ still have correct first lines, so the sums resume behind
    // them.
    int32_t first = firstLinesValid_ > 0
                        ? table_[firstLinesValid_ - 1].firstLine + table_[firstLinesValid_ - 1].lineCount
                        : 1;
    for (int b = firstLinesValid_; b < blockCount_; ++b) {
      table_[b].firstLine = first;
      first += table_[b].lineCount;
    }
    firstLinesValid_ = blockCount_;
    int low = 0, high = blockCount_ - 1;
    while (low < high) {
      // Rounds up, so that low = mid always advances; rounding down would loop forever when high
      // is low + 1.
      int mid = (low + high + 1) / 2;
      if (table_[mid].firstLine <= n)
        low = mid;
      else
        high = mid - 1;
    }
    cursorBlock_ = low;
    cursorFirst_ = table_[low].firstLine;
  }
  while (cursorFirst_ > n && cursorBlock_ > 0) {
    --cursorBlock_;
    cursorFirst_ -= table_[cursorBlock_].lineCount;
  }
  while (n >= cursorFirst_ + table_[cursorBlock_].lineCount && cursorBlock_ < blockCount_ - 1) {
    cursorFirst_ += table_[cursorBlock_].lineCount;
    ++cursorBlock_;
  }
  return n - cursorFirst_;
}

// Adds up the counts directly and leaves the cursor where it is.
int32_t LineList::BlockFirstLine(int b) {
  int32_t first = 1;
  for (int i = 0; i < b; ++i) first += table_[i].lineCount;
  return first;
}

// A record that grew or shrank in place moves the records after it: their
// skip entries and the cached place follow instead of being rebuilt.
void LineList::RecordResized(int b, int index, int delta) {
  LineBlock& blk = table_[b];
  blk.cachedTabs = -1;
  if (delta == 0) return;
  if (blk.skipStride > 0)
    for (int k = 0; k < blk.skipCount; ++k)
      if (k * blk.skipStride > index) blk.skip[k] = static_cast<uint16_t>(blk.skip[k] + delta);
  if (blk.cachedIndex > index) blk.cachedOffset += delta;
}

// Returns the byte offset of a record in its block. Records have no index of their own, so the
// walk runs forward from the closest known place: the block start, a skip entry or the cached
// record.
int LineList::OffsetOf(int b, int index) {
  LineBlock& blk = table_[b];
  // The end of the block, where appended lines go, is its fill.
  if (index >= blk.lineCount) return blk.fill;
  int offset = 0, i = 0;
  if (index >= 2 * kSkipEntries) {
    // A stride of 0 means the skip table is not built. It is built on the first request far enough
    // into the block; with 3 * kSkipEntries lines the stride is 3, so at most two records are
    // walked after an entry.
    if (blk.skipStride == 0) {
      int stride = std::max(1, (blk.lineCount + kSkipEntries - 1) / kSkipEntries);
      int at = 0, n = 0;
      for (int r = 0; r < blk.lineCount && n < kSkipEntries; ++r) {
        if (r % stride == 0) blk.skip[n++] = static_cast<uint16_t>(at);
        at += LineRecordRef{blk.start + at}.Size();
      }
      blk.skipStride = static_cast<int16_t>(stride);
      blk.skipCount = static_cast<int16_t>(n);
    }
    int k = std::min(index / blk.skipStride, blk.skipCount - 1);
    offset = blk.skip[k];
    i = k * blk.skipStride;
  }
  // The cached record helps only when it lies between the skip entry and the wanted record, since
  // sizes can be followed forward but not back.
  if (blk.cachedIndex >= i && blk.cachedIndex <= index) {
    offset = blk.cachedOffset;
    i = blk.cachedIndex;
  }
  for (; i < index; ++i) offset += LineRecordRef{blk.start + offset}.Size();
  return offset;
}

LineRecordRef LineList::RecordAt(int b, int index) {
  LineBlock& blk = table_[b];
  int offset = OffsetOf(b, index);
  // The tab count belongs to the cached record alone.
  if (index != blk.cachedIndex) blk.cachedTabs = -1;
  blk.cachedIndex = static_cast<int16_t>(index);
  blk.cachedOffset = offset;
  return LineRecordRef{blk.start + offset};
}

// The reference points into the block's buffer and holds until bytes in that block move. Callers
// also rely on cursorBlock_ naming the line's block afterwards.
LineRecordRef LineList::GetLine(int32_t n) {
  int i = Seek(n);
  return RecordAt(cursorBlock_, i);
}

LineHandle LineList::GetLineInfo(int32_t n) {
  LineRecordRef r = GetLine(n);
  LineBlock& blk = table_[cursorBlock_];
  if (blk.cachedTabs < 0) {
    int tabs = 0;
    const char16_t* c = r.Chars();
    for (int i = 0, len = r.Length(); i < len; ++i) tabs += c[i] == u'\t';
    blk.cachedTabs = static_cast<int16_t>(tabs);
  }
  return LineHandle{r, blk.cachedTabs};
}

// Limits the line from above only; with 10 lines and a slack of 1, the largest result is 11.
void LineList::ClampLine(int32_t& line, int32_t slack) { line = std::min(line, GetLineCount() + slack); }

// Inserts an empty block at b + 1, so -1 puts it first. The caller must put a record in it. Fails
// by raising, or with -1 when no frame is installed; on either path the existing blocks stay as
// they were.
int LineList::AddBlockAfter(int b) {
  if (blockCount_ == tableCapacity_) {
    if (tableCapacity_ >= kMaxBlocks) {
      shared_->exception.Raise(kErrorOutOfMemory);
      return -1;
    }
    int capacity = tableCapacity_ == 0 ? kFirstBlockTable : std::min(tableCapacity_ + kBlockTableGrowth, kMaxBlocks);
    // The table may move here, so LineBlock references held across this call are no longer valid.
    void* fresh = shared_->storage.Realloc(table_, tableCapacity_ * int32_t(sizeof(LineBlock)),
                                           capacity * int32_t(sizeof(LineBlock)));
    if (fresh == nullptr) {
      shared_->exception.Raise(kErrorOutOfMemory);
      return -1;
    }
    table_ = static_cast<LineBlock*>(fresh);
    tableCapacity_ = capacity;
  }
  auto* buffer = static_cast<uint8_t*>(shared_->AllocOrRaise(blockSize_ + 2));
  if (buffer == nullptr) return -1;
  std::memset(buffer, 0, blockSize_);
  int at = b + 1;
  std::memmove(&table_[at + 1], &table_[at], sizeof(LineBlock) * (blockCount_ - at));
  new (&table_[at]) LineBlock{};
  table_[at].start = buffer;
  ++blockCount_;
  InvalidateFrom(at);
  mergeWanted_ = true;
  ResetCursor();
  return at;
}

// Drops the block together with whatever records it still holds, so callers empty it or copy the
// records out first.
void LineList::RemoveBlock(int b) {
  shared_->storage.Free(table_[b].start, blockSize_ + 2);
  std::memmove(&table_[b], &table_[b + 1], sizeof(LineBlock) * (blockCount_ - b - 1));
  --blockCount_;
  InvalidateFrom(b);
  lineCountCache_ = -1;
  ResetCursor();
}

// While lineBase is set, record i has the implied number lineBase + i. This writes the numbers
// into the records, which must happen before indices shift: with base 101, removing the second
// record would otherwise make the third, number 103, read as 102.
void LineList::Materialize(int b) {
  LineBlock& blk = table_[b];
  if (blk.lineBase == 0) return;
  int offset = 0;
  for (int i = 0; i < blk.lineCount; ++i) {
    LineRecordRef r{blk.start + offset};
    r.SetSnapshot(blk.lineBase + i);
    offset += r.Size();
  }
  blk.lineBase = 0;
}

// Moves records from index from onwards into a new block right behind. The number of lines does
// not change, so the cached count stays valid.
void LineList::MoveTailToNewBlock(int b, int from) {
  int nb = AddBlockAfter(b);
  if (nb < 0) return;
  Materialize(b);
  // Taken only after AddBlockAfter, which may have moved the table.
  LineBlock& src = table_[b];
  LineBlock& dst = table_[nb];
  int offset = OffsetOf(b, from);
  int bytes = src.fill - offset;
  std::memcpy(dst.start, src.start + offset, bytes);
  dst.fill = bytes;
  dst.lineCount = src.lineCount - from;
  src.fill = offset;
  src.lineCount = from;
  InvalidateFrom(b);
  ResetCache(b);
  ResetCache(nb);
  ResetCursor();
}

// Provides free bytes in the block of the line by up to two splits: first the records behind the
// line move out, then the line itself goes to a new block. With a block size of 4096, a fill of
// 4000 and a request for 100 bytes, 4100 is too much, so the records behind go first. The numbers
// are written out on the way, because callers go on to change the block.
void LineList::MakeRoom(int32_t line, int bytes) {
  int i = Seek(line);
  int b = cursorBlock_;
  if (table_[b].fill + bytes < blockSize_) {
    Materialize(b);
    return;
  }
  if (i + 1 < table_[b].lineCount) {
    MoveTailToNewBlock(b, i + 1);
    if (table_[b].fill + bytes < blockSize_) {
      Materialize(b);
      return;
    }
  }
  // The records behind the line are already gone, so afterwards it stands alone in its block.
  if (i > 0) MoveTailToNewBlock(b, i);
  // The splits reset the cursor and the line may now be in the following block.
  Seek(line);
  Materialize(cursorBlock_);
}

// Opens a gap behind the line for n more characters but leaves its length as it was. Until the
// caller sets the new length, the record's size does not reach the next record, so nothing may
// walk past it.
LineRecordRef LineList::GrowLine(int32_t line, int n) {
  LineRecordRef r = GetLine(line);
  int delta = RecordSize(r.Length() + n) - r.Size();
  if (n > 0 && delta > 0) {
    MakeRoom(line, delta);
    // MakeRoom may have moved the record to another block.
    r = GetLine(line);
    LineBlock& blk = table_[cursorBlock_];
    int offset = static_cast<int>(r.at - blk.start);
    int restFrom = offset + r.Size();
    shared_->storage.Move(blk.fill - restFrom, blk.start + restFrom, blk.start + restFrom + delta);
    blk.fill += delta;
    RecordResized(cursorBlock_, line - cursorFirst_, delta);
    blk.cachedIndex = static_cast<int16_t>(line - cursorFirst_);
    blk.cachedOffset = offset;
  }
  return r;
}

// Does the block splits an insertion of n characters would need, without changing the text, so
// that the allocation comes before the edit.
void LineList::ReserveForChars(int32_t line, int n) {
  int length = GetLine(line).Length();
  int delta = RecordSize(length + n) - RecordSize(length);
  if (n > 0 && delta > 0) MakeRoom(line, delta);
}

void LineList::ReserveForSplit(KernelPosition at) {
  int length = GetLine(at.line).Length();
  int c = std::min<int>(at.index, length);
  // The same growth SplitRaw computes: two records in place of one.
  MakeRoom(at.line, RecordSize(c) + RecordSize(length - c) - RecordSize(length));
}

// Does not report to the markers or check the length limit; the caller does both. at.index must
// not exceed the line length, and chars must not point into a block that growing can shift.
void LineList::InsertCharsRaw(KernelPosition at, const char16_t* chars, int count) {
  if (count <= 0) return;
  LineRecordRef r = GrowLine(at.line, count);
  int length = r.Length();
  char16_t* c = r.Chars();
  // The tail moves before the new text is written over its place. With length 5, index 2 and count
  // 3, characters 2 to 4 go to 5 and the length becomes 8.
  shared_->storage.Move((length - at.index) * 2, c + at.index, c + at.index + count);
  std::memcpy(c + at.index, chars, count * 2);
  r.SetLength(static_cast<int16_t>(length + count));
  table_[cursorBlock_].cachedTabs = -1;
}

// Removes the characters from up to but not including to, with to cut to the line length. With
// length 10 and the range 2 to 5, five characters move down and seven remain. The markers are not
// told.
void LineList::DeleteChars(int32_t line, int from, int to) {
  LineRecordRef r = GetLine(line);
  int length = r.Length();
  to = std::min(to, length);
  if (from >= to) return;
  int b = cursorBlock_;
  Materialize(b);
  LineBlock& blk = table_[b];
  // Kept from before the length changes, because it is the only way to find where the next record
  // still starts.
  int oldSize = r.Size();
  char16_t* c = r.Chars();
  shared_->storage.Move((length - to) * 2, c + to, c + from);
  r.SetLength(static_cast<int16_t>(length - (to - from)));
  int delta = oldSize - r.Size();
  if (delta > 0) {
    int restFrom = static_cast<int>(r.at - blk.start) + oldSize;
    shared_->storage.Move(blk.fill - restFrom, blk.start + restFrom, blk.start + restFrom - delta);
    blk.fill -= delta;
  }
  RecordResized(b, line - cursorFirst_, -delta);
}

void LineList::SplitLine(KernelPosition at) {
  int c = SplitRaw(at);
  // Reports the column after it was cut to the line length, not the one asked for.
  LineSplit(KernelPosition{static_cast<int16_t>(c), at.line});
}

int LineList::SplitRaw(KernelPosition at) {
  LineRecordRef r = GetLine(at.line);
  int length = r.Length();
  int c = std::min<int>(at.index, length);
  int tail = length - c;
  int extra = RecordSize(c) + RecordSize(tail) - RecordSize(length);
  MakeRoom(at.line, extra);
  r = GetLine(at.line);
  int b = cursorBlock_;
  LineBlock& blk = table_[b];
  int offset = static_cast<int>(r.at - blk.start);
  int restFrom = offset + RecordSize(length);
  shared_->storage.Move(blk.fill - restFrom, blk.start + restFrom, blk.start + restFrom + extra);
  blk.fill += extra;
  uint8_t kind = r.Kind();
  uint8_t* second = r.at + RecordSize(c);
  // The tail must move before the header is written, as the new header can lie on top of the
  // tail's old characters.
  shared_->storage.Move(tail * 2, r.Chars() + c, second + kRecordHeader);
  WriteHeader(second, static_cast<int16_t>(tail), 0, kind, 0);
  r.SetLength(static_cast<int16_t>(c));
  // The first part is now followed by another line, so it can no longer be the one without a line
  // end; the second part inherits that kind.
  if (kind == kEndNone) r.SetKind(kEndEdited);
  blk.lineCount += 1;
  InvalidateFrom(b);
  lineCountCache_ = -1;
  ResetCache(b);
  return c;
}

// Appends line at.line + 1 to line at.line; the index is not used. Refuses, with nothing changed,
// when there is no next line or the result would exceed maxLineLength_. The joined line keeps the
// number and flags of the first.
bool LineList::JoinLines(KernelPosition at) {
  int32_t first = at.line;
  if (first >= GetLineCount()) return false;
  int len2 = GetLine(first + 1).Length();
  int len1 = GetLine(first).Length();
  if (len1 + len2 > maxLineLength_) return false;
  // Room for the second line's characters in the first line's record; after
  // this the first line's block holds a gap behind the first record until the
  // characters are in.
  LineRecordRef r = GetLine(first);
  int delta = RecordSize(len1 + len2) - r.Size();
  if (delta > 0) MakeRoom(first, delta);
  int i = Seek(first);
  int b = cursorBlock_;
  if (b + 1 < blockCount_) Materialize(b + 1);
  Materialize(b);
  r = RecordAt(b, i);
  LineBlock& blk = table_[b];
  int offset = static_cast<int>(r.at - blk.start);
  // Decided after MakeRoom, which may have pushed the second line into the next block.
  bool sameBlock = i + 1 < blk.lineCount;
  int restFrom = offset + r.Size();
  if (delta > 0) {
    shared_->storage.Move(blk.fill - restFrom, blk.start + restFrom, blk.start + restFrom + delta);
    blk.fill += delta;
    // The records behind moved: their skip entries follow, or the second
    // line is looked up at its old place.
    RecordResized(b, i, delta);
  }
  int secondBlock = sameBlock ? b : b + 1;
  LineBlock& sblk = table_[secondBlock];
  // Computed from the final size, because the first record still has its old length and its size
  // would lead into the gap.
  uint8_t* secondAt = sameBlock ? blk.start + offset + RecordSize(len1 + len2) : sblk.start;
  LineRecordRef second{secondAt};
  shared_->storage.Move(len2 * 2, second.Chars(), r.Chars() + len1);
  // Closes the gap; RemoveRecords below walks by record size and needs the new length in place.
  r.SetLength(static_cast<int16_t>(len1 + len2));
  if (second.Kind() == kEndNone) r.SetKind(kEndNone);
  RemoveRecords(secondBlock, sameBlock ? i + 1 : 0, 1);
  if (sblk.lineCount == 0) RemoveBlock(secondBlock);
  ResetCache(b);
  ResetCursor();
  return true;
}

bool LineList::JoinLine(KernelPosition at) {
  // Read before the join, as it is the column where the second line's text begins.
  int16_t len1 = GetLine(at.line).Length();
  if (!JoinLines(at)) return false;
  LinesJoined(KernelPosition{len1, at.line});
  return true;
}

// The records must all lie in block b. The block may end up empty, and the caller must then remove
// it.
void LineList::RemoveRecords(int b, int from, int count) {
  if (count <= 0) return;
  Materialize(b);
  LineBlock& blk = table_[b];
  int off1 = OffsetOf(b, from);
  int off2 = off1;
  for (int k = 0; k < count; ++k) off2 += LineRecordRef{blk.start + off2}.Size();
  shared_->storage.Move(blk.fill - off2, blk.start + off2, blk.start + off1);
  blk.fill -= off2 - off1;
  blk.lineCount -= count;
  InvalidateFrom(b);
  ResetCache(b);
  lineCountCache_ = -1;
}

// Deletes up to but not including end. Across lines it trims both edge lines, drops the whole
// lines between and joins the rest.
void LineList::DeleteRange(KernelPosition start, KernelPosition end) {
  if (ComparePositions(start, end) >= 0) return;
  if (start.line == end.line) {
    DeleteChars(start.line, start.index, end.index);
    RangeDeleted(start, end);
    return;
  }
  LineRecordRef first = GetLine(start.line);
  int leading = CountLeadingBlanks(*shared_, first.Chars(), first.Length());
  int keepFirst = std::min<int>(start.index, first.Length());
  int keepLast = std::max(0, GetLine(end.line).Length() - end.index);
  if (keepFirst + keepLast > maxLineLength_) return;  // callers check the joined length first
  // Nothing but blanks remains of the first line, so the joined line takes the number and flags of
  // the last line, whose text survives.
  if (leading >= start.index) {
    int32_t snapshot = GetSnapshotLine(end.line);
    uint16_t flags = GetLine(end.line).Flags();
    Seek(start.line);
    // Without this a set lineBase would hide the number stored in the record.
    Materialize(cursorBlock_);
    LineRecordRef r = GetLine(start.line);
    r.SetSnapshot(snapshot);
    r.SetFlags(flags);
  }
  DeleteChars(end.line, 0, end.index);
  DeleteChars(start.line, start.index, GetLine(start.line).Length());
  // Drop the whole lines in between.
  int32_t dropFirst = start.line + 1;
  int32_t dropCount = end.line - start.line - 1;
  while (dropCount > 0) {
    // The same line number is sought each round, because the lines behind move up.
    int i = Seek(dropFirst);
    int b = cursorBlock_;
    int n = std::min(dropCount, table_[b].lineCount - i);
    RemoveRecords(b, i, n);
    if (table_[b].lineCount == 0) RemoveBlock(b);
    dropCount -= n;
  }
  ResetCursor();
  JoinLines(KernelPosition{static_cast<int16_t>(start.index), start.line});
  lineCountCache_ = -1;
  RangeDeleted(start, end);
  mergeWanted_ = true;
}

// Inserts the source lines as whole lines starting at firstNewLine, with the first and last cut to
// the range; joining them to their neighbours is left to the caller. Line-end kinds are copied and
// flags are cleared.
void LineList::CopyLines(LineList& source, KernelPosition from, KernelPosition to, int32_t firstNewLine,
                         KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers, bool shiftMarkers) {
  outStart = KernelPosition{0, firstNewLine};
  outEnd = outStart;
  int32_t written = 0;
  int lastLength = 0;
  try {
    for (int32_t l = from.line; l <= to.line; ++l) {
      LineRecordRef src = source.GetLine(l);
      int a = l == from.line ? from.index : 0;
      int e = l == to.line ? std::min<int>(to.index, src.Length()) : src.Length();
      a = std::min(a, e);
      int32_t snapshot = keepNumbers ? source.GetSnapshotLine(l) : 0;
      src = source.GetLine(l);
      int32_t target = firstNewLine + written;
      int size = RecordSize(e - a);
      // Find the block and index where line `target` goes.
      int b, i;
      if (blockCount_ == 0) {
        b = AddBlockAfter(-1);
        i = 0;
        if (b < 0) break;  // no memory, and no frame to report it to
      } else if (target > GetLineCount()) {
        b = blockCount_ - 1;
        i = table_[b].lineCount;
      } else {
        i = Seek(target);
        b = cursorBlock_;
      }
      // At the front of a block a new one goes before it, at the end one goes after it, and in the
      // middle the block is split at the place. If the front part is still too full, the line gets
      // a block of its own between the two.
      if (table_[b].fill + size >= blockSize_) {
        if (i == 0) {
          b = AddBlockAfter(b - 1);
        } else if (i < table_[b].lineCount) {
          MoveTailToNewBlock(b, i);
          if (table_[b].fill + size >= blockSize_) {
            b = AddBlockAfter(b);
            i = 0;
          }
        } else {
          b = AddBlockAfter(b);
          i = 0;
        }
      }
      if (b < 0) break;  // no memory, and no frame to report it to
      Materialize(b);
      LineBlock& blk = table_[b];
      int offset = OffsetOf(b, i);
      shared_->storage.Move(blk.fill - offset, blk.start + offset, blk.start + offset + size);
      // Fetched again, since the splits above may have moved the source record too.
      src = source.GetLine(l);
      WriteHeader(blk.start + offset, static_cast<int16_t>(e - a), snapshot, src.Kind(), 0);
      std::memcpy(blk.start + offset + kRecordHeader, src.Chars() + a, (e - a) * 2);
      blk.fill += size;
      blk.lineCount += 1;
      InvalidateFrom(b);
      ResetCache(b);
      lineCountCache_ = -1;
      ResetCursor();
      ++written;
      lastLength = e - a;
      if (shiftMarkers) LineSplit(KernelPosition{0, target});
    }
  } catch (const KernelError&) {
    // Tells the caller how far the copy got. Raise has already unlinked the frame, so a plain
    // rethrow reaches the scope that frame belongs to.
    outEnd = KernelPosition{static_cast<int16_t>(lastLength), firstNewLine + std::max<int32_t>(written - 1, 0)};
    lineCountCache_ = -1;
    ResetCursor();
    throw;
  }
  outEnd = KernelPosition{static_cast<int16_t>(lastLength), firstNewLine + written - 1};
  lineCountCache_ = -1;
  ResetCursor();
}

void LineList::AppendRange(LineList& source, KernelPosition from, KernelPosition to, KernelPosition& outStart,
                           KernelPosition& outEnd, bool keepNumbers) {
  CopyLines(source, from, to, GetLineCount() + 1, outStart, outEnd, keepNumbers, false);
}

void LineList::EnsureFirstLine() {
  if (blockCount_ > 0) return;
  int b = AddBlockAfter(-1);
  if (b < 0) return;
  LineBlock& blk = table_[b];
  WriteHeader(blk.start, 0, 0, kEndNone, 0);
  blk.start[8] = 0;
  blk.fill = RecordSize(0);
  blk.lineCount = 1;
  InvalidateFrom(b);
  lineCountCache_ = -1;
}

void LineList::AppendLine(const char16_t* chars, int count, KernelPosition& outStart, KernelPosition& outEnd) {
  EnsureFirstLine();
  int32_t n = GetLineCount() + 1;
  int b = blockCount_ - 1;
  int size = RecordSize(count);
  if (table_[b].fill + size >= blockSize_) b = AddBlockAfter(b);
  if (b < 0) return;  // no memory, and no frame to report it to
  LineBlock& blk = table_[b];
  WriteHeader(blk.start + blk.fill, static_cast<int16_t>(count), 0, kEndEdited, 0);
  if (count > 0) std::memcpy(blk.start + blk.fill + kRecordHeader, chars, count * 2);
  blk.fill += size;
  blk.lineCount += 1;
  InvalidateFrom(b);
  lineCountCache_ = n;
  outStart = KernelPosition{0, n};
  outEnd = KernelPosition{static_cast<int16_t>(count), n};
}

void LineList::InsertRange(KernelPosition at, LineList& source, KernelPosition from, KernelPosition to,
                           KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers) {
  EnsureFirstLine();
  LineRecordRef line = GetLine(at.line);
  bool inLeading = CountLeadingBlanks(*shared_, line.Chars(), line.Length()) >= at.index;
  int32_t identity = GetSnapshotLine(at.line);
  uint16_t flags = line.Flags();
  // Structure first, markers once at the end.
  int c = SplitRaw(at);
  // With only blanks in front of the place, the line's number and flags go with its text to the
  // second part.
  if (inLeading) SetSnapshotLine(at.line + 1, identity), GetLine(at.line + 1).SetFlags(flags);
  KernelPosition s, e;
  CopyLines(source, from, to, at.line + 1, s, e, keepNumbers, false);
  int32_t copied = e.line - s.line + 1;
  int32_t lastCopied = at.line + copied;
  // A join keeps the first record's identity, so an unnumbered last line takes over the tail's
  // before the two are joined.
  if (GetSnapshotLine(lastCopied) == 0) {
    int32_t tailNumber = GetSnapshotLine(lastCopied + 1);
    uint16_t tailFlags = GetLine(lastCopied + 1).Flags();
    SetSnapshotLine(lastCopied, tailNumber);
    GetLine(lastCopied).SetFlags(tailFlags);
  }
  // Taken before the join, because it is where the inserted text ends.
  int16_t endIndex = GetLine(lastCopied).Length();
  JoinLines(KernelPosition{endIndex, lastCopied});
  if (inLeading) {
    SetSnapshotLine(at.line, GetSnapshotLine(at.line + 1));
    GetLine(at.line).SetFlags(GetLine(at.line + 1).Flags());
  }
  JoinLines(KernelPosition{static_cast<int16_t>(c), at.line});
  // A single copied line was joined to the head as well, so its end lies c characters further on.
  if (copied == 1) endIndex = static_cast<int16_t>(endIndex + c);
  outStart = KernelPosition{static_cast<int16_t>(c), at.line};
  outEnd = KernelPosition{endIndex, at.line + copied - 1};
  RangeInserted(at, outStart, outEnd);
}

void LineList::CopyRangeFrom(LineList& source, KernelPosition at, KernelPosition from, KernelPosition to,
                             KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers) {
  // Text within one line needs no split or join; it is inserted as characters.
  if (from.line == to.line) {
    EnsureFirstLine();
    LineRecordRef src = source.GetLine(from.line);
    int a = from.index, e = std::min<int>(to.index, src.Length());
    int count = std::max(0, e - a);
    // The characters may live in a block that growing this line moves: copy via the host.
    char16_t local[256];
    char16_t* buffer = local;
    if (count > 256) buffer = static_cast<char16_t*>(shared_->AllocOrRaise(count * 2));
    src = source.GetLine(from.line);
    std::memcpy(buffer, src.Chars() + a, count * 2);
    InsertCharsRaw(at, buffer, count);
    if (buffer != local) shared_->storage.Free(buffer, count * 2);
    outStart = at;
    outEnd = KernelPosition{static_cast<int16_t>(at.index + count), at.line};
    CharsInserted(at, count);
    return;
  }
  InsertRange(at, source, from, to, outStart, outEnd, keepNumbers);
}

// Takes a line break along with the range so that no empty line stays behind: the one before it if
// there is a previous line, else the one after it. A range reaching from the first line to the
// last clears the list.
void LineList::RemoveRange(KernelPosition start, KernelPosition end) {
  int32_t count = GetLineCount();
  if (count == 0) return;
  if (start.line > 1) {
    int16_t before = GetLine(start.line - 1).Length();
    DeleteRange(KernelPosition{before, start.line - 1}, end);
  } else if (end.line < count) {
    DeleteRange(start, KernelPosition{0, end.line + 1});
  } else {
    Clear();
  }
}

void LineList::MergeBlocks() {
  if (!mergeWanted_) return;
  int b = 0;
  while (b + 1 < blockCount_) {
    LineBlock& a = table_[b];
    LineBlock& n = table_[b + 1];
    // After a merge b stays, so the enlarged block is tried against its next neighbour. With a
    // size of 4096 and fills of 1000, 1500 and 2000, the first two make 2500, and 4500 is too much
    // for the third.
    if (a.fill + n.fill < blockSize_) {
      Materialize(b);
      Materialize(b + 1);
      std::memcpy(a.start + a.fill, n.start, n.fill);
      a.fill += n.fill;
      a.lineCount += n.lineCount;
      InvalidateFrom(b);
      ResetCache(b);
      RemoveBlock(b + 1);
    } else {
      ++b;
    }
  }
  mergeWanted_ = false;
  ResetCursor();
}

// Fills each block from the front of the next one, record by record, where MergeBlocks joins only
// whole blocks. Line order and count stay the same; the result tells whether anything moved.
bool LineList::Compact() {
  bool moved = false;
  for (int b = 1; b < blockCount_; ++b) {
    LineBlock& prev = table_[b - 1];
    LineBlock& blk = table_[b];
    int bytes = 0, records = 0;
    while (records < blk.lineCount) {
      int size = LineRecordRef{blk.start + bytes}.Size();
      if (prev.fill + bytes + size >= blockSize_) break;
      bytes += size;
      ++records;
    }
    if (records == 0) continue;
    Materialize(b - 1);
    Materialize(b);
    std::memcpy(prev.start + prev.fill, blk.start, bytes);
    prev.fill += bytes;
    prev.lineCount += records;
    InvalidateFrom(b - 1);
    // Source and target overlap within the same buffer, hence memmove.
    std::memmove(blk.start, blk.start + bytes, blk.fill - bytes);
    blk.fill -= bytes;
    blk.lineCount -= records;
    ResetCache(b - 1);
    ResetCache(b);
    moved = true;
    if (blk.lineCount == 0) {
      RemoveBlock(b);
      // The next block has slid into this index and must be visited as well.
      --b;
    }
  }
  ResetCursor();
  return moved;
}

// Frees the buffers before the table that holds their addresses. The shared storage must therefore
// outlive the list, whose destructor comes through here.
void LineList::Clear() {
  for (int b = 0; b < blockCount_; ++b) shared_->storage.Free(table_[b].start, blockSize_ + 2);
  if (table_ != nullptr) shared_->storage.Free(table_, tableCapacity_ * int32_t(sizeof(LineBlock)));
  table_ = nullptr;
  tableCapacity_ = blockCount_ = 0;
  firstLinesValid_ = 0;
  lineCountCache_ = -1;
  mergeWanted_ = numbered_ = false;
  ResetCursor();
  Markers::Clear();
}

// Remembers the current line numbers with one value per block instead of one per record: blocks of
// 10 and 20 lines get the bases 1 and 11. A second call does nothing, so the first numbering is
// kept through later edits.
void LineList::SnapshotLineNumbers() {
  if (numbered_) return;
  int32_t first = 1;
  for (int b = 0; b < blockCount_; ++b) {
    table_[b].lineBase = first;
    first += table_[b].lineCount;
  }
  numbered_ = true;
}

void LineList::ClearLineNumbers() {
  if (!numbered_) return;
  for (int b = 0; b < blockCount_; ++b) {
    table_[b].lineBase = 0;
    int offset = 0;
    for (int i = 0; i < table_[b].lineCount; ++i) {
      LineRecordRef r{table_[b].start + offset};
      // Numbers already written into records must go too, or they would show again once the base
      // is 0.
      r.SetSnapshot(0);
      offset += r.Size();
    }
  }
  numbered_ = false;
}

// Answers 0 for a line out of range and for one without a number. Moves the cursor like any
// lookup.
int32_t LineList::GetSnapshotLine(int32_t n) {
  if (n < 1 || n > GetLineCount()) return 0;
  int i = Seek(n);
  if (table_[cursorBlock_].lineBase != 0) return table_[cursorBlock_].lineBase + i;
  return RecordAt(cursorBlock_, i).Snapshot();
}

void LineList::SetSnapshotLine(int32_t n, int32_t number) {
  if (n < 1 || n > GetLineCount()) return;
  int i = Seek(n);
  // A set base would take precedence over the number stored below.
  Materialize(cursorBlock_);
  RecordAt(cursorBlock_, i).SetSnapshot(number);
}

int32_t LineList::FindSnapshotLine(int32_t number) {
  if (number <= 0) return 0;
  int32_t first = 1;
  for (int b = 0; b < blockCount_; ++b) {
    const LineBlock& blk = table_[b];
    if (blk.lineBase != 0 && number >= blk.lineBase && number < blk.lineBase + blk.lineCount)
      return first + number - blk.lineBase;
    first += blk.lineCount;
  }
  first = 1;
  for (int b = 0; b < blockCount_; ++b) {
    const LineBlock& blk = table_[b];
    if (blk.lineBase == 0) {
      int offset = 0;
      for (int i = 0; i < blk.lineCount; ++i) {
        LineRecordRef r{blk.start + offset};
        if (r.Snapshot() == number) return first + i;
        offset += r.Size();
      }
    }
    first += blk.lineCount;
  }
  return 0;
}

// Returns null when the structure holds, else a text naming the first broken rule.
const char* LineList::CheckInvariants() {
  int32_t sum = 0;
  for (int b = 0; b < blockCount_; ++b) {
    const LineBlock& blk = table_[b];
    if (blk.lineCount < 1) return "a block without records";
    if (blk.fill > blockSize_) return "a fill end past its buffer";
    int offset = 0;
    for (int i = 0; i < blk.lineCount; ++i) {
      LineRecordRef r{blk.start + offset};
      // Tested before the size is used, because the size follows from the length and leads to the
      // next record.
      if (r.Length() < 0 || r.Length() > maxLineLength_) return "a record length out of range";
      offset += r.Size();
    }
    if (offset != blk.fill) return "records do not add up to the fill end";
    sum += blk.lineCount;
  }
  // Forces a fresh count instead of comparing with a cached one.
  lineCountCache_ = -1;
  if (GetLineCount() != sum) return "line counts do not add up";
  return nullptr;
}

}  // namespace vorn::editor
