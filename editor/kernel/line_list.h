// A text as an ordered list of line records packed into fixed-size text
// blocks, with the operations that insert, split, join, copy and delete text
// in it and the snapshot line numbers that map current lines back to the
// lines as they were numbered. Each kernel instance owns two: the document
// and the temporary list in which deleted text is parked for undo.
//
// Line record, inside a block (little-endian, read and written at offsets):
//   offset size  meaning
//   0      2     length in characters (signed)
//   2      4     snapshot line number (0 = made since; meaningful only while
//                the block has no implicit base)
//   6      2     bits 0-2 line-end kind, bits 3-15 the 13 line-flag bits
//   8      1     lexer state at the end of the line (255 = not computed)
//   9      1     reserved
//   10     2n    the characters
// A record occupies (2n + 13) with the two low bits cleared and never spans
// two blocks; the next record starts right after it.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>

#include "editor/kernel/markers.h"

namespace vorn::editor {

// Line-end kinds: 0 CR LF made by editing, 1 CR, 2 LF, 3 CR LF read, 4 LF CR,
// 5 none (the last line of a text without a final line end).
enum LineEndKind : uint8_t { kEndEdited = 0, kEndCr = 1, kEndLf = 2, kEndCrLf = 3, kEndLfCr = 4, kEndNone = 5 };

inline constexpr uint16_t kLineChanged = 0x80;
inline constexpr uint16_t kLineProtected = 0x400;
inline constexpr int kRecordHeader = 10;
inline constexpr int kDefaultBlockSize = 8192;
inline constexpr int kMaxBlocks = 1000;
inline constexpr int kFirstBlockTable = 10;
inline constexpr int kBlockTableGrowth = 16;

inline constexpr int kSkipEntries = 16;

inline int RecordSize(int length) { return (2 * length + 13) & ~3; }

// Field access to a record at its address.
struct LineRecordRef {
  uint8_t* at = nullptr;
  int16_t Length() const { return Read<int16_t>(0); }
  void SetLength(int16_t n) { Write<int16_t>(0, n); }
  int32_t Snapshot() const { return Read<int32_t>(2); }
  void SetSnapshot(int32_t n) { Write<int32_t>(2, n); }
  uint16_t KindAndFlags() const { return Read<uint16_t>(6); }
  uint8_t Kind() const { return KindAndFlags() & 7; }
  void SetKind(uint8_t kind) { Write<uint16_t>(6, static_cast<uint16_t>((KindAndFlags() & ~7u) | (kind & 7))); }
  uint16_t Flags() const { return KindAndFlags() >> 3; }
  void SetFlags(uint16_t flags) { Write<uint16_t>(6, static_cast<uint16_t>((flags << 3) | Kind())); }
  uint8_t LexState() const { return at[8]; }
  void SetLexState(uint8_t s) { at[8] = s; }
  char16_t* Chars() const { return reinterpret_cast<char16_t*>(at + kRecordHeader); }
  int Size() const { return RecordSize(Length()); }

 private:
  template <typename T>
  T Read(int offset) const {
    T v;
    std::memcpy(&v, at + offset, sizeof v);
    return v;
  }
  template <typename T>
  void Write(int offset, T v) {
    std::memcpy(at + offset, &v, sizeof v);
  }
};

// Descriptor of one text block.
struct LineBlock {
  int32_t lineCount = 0;
  int32_t lineBase = 0;  // snapshot number of the first line while implicit
  int32_t fill = 0;      // used bytes
  int16_t cachedIndex = -1;
  int32_t cachedOffset = 0;
  int16_t cachedTabs = -1;
  uint8_t* start = nullptr;
  int32_t firstLine = 0;  // line number of the first record, while below the valid mark
  // Offsets of every skipStride-th record (skipCount of them), so that a
  // lookup far into a block walks few records; stride 0 = not built.
  int16_t skipStride = 0;
  int16_t skipCount = 0;
  uint16_t skip[kSkipEntries] = {};
};

struct LineHandle {
  LineRecordRef record;
  int tabs = 0;
};

class LineList : public Markers {
 public:
  LineList(KernelShared* shared, int16_t maxLineLength);
  ~LineList();

  void SetBlockSize(int size);  // raised to at least 2 x L + 24
  int BlockSize() const { return blockSize_; }
  int16_t MaxLineLength() const { return maxLineLength_; }
  // A new line limit for a list that holds one empty line; blocks made from
  // now on have room for a line of that length.
  void SetMaxLineLength(int16_t limit) {
    maxLineLength_ = limit;
    if (blockSize_ < 2 * limit + 24) blockSize_ = 2 * limit + 24;
  }
  int BlockCount() const { return blockCount_; }

  int32_t GetLineCount();
  LineRecordRef GetLine(int32_t n);
  LineHandle GetLineInfo(int32_t n);
  bool IsLastLine(int32_t n) { return n == GetLineCount(); }
  void ClampLine(int32_t& line, int32_t slack);
  void EnsureFirstLine();
  // Room for n more characters in line n's record; the record may move.
  LineRecordRef GrowLine(int32_t line, int n);
  // Make sure that n more characters in line n, or a split of a line, will
  // need no further memory: callers reserve before they record a change, so a
  // failing allocation raises before anything is recorded or changed.
  void ReserveForChars(int32_t line, int n);
  void ReserveForSplit(KernelPosition at);
  // Inserts count characters at the position (markers not moved).
  void InsertCharsRaw(KernelPosition at, const char16_t* chars, int count);
  void DeleteChars(int32_t line, int from, int to);
  // After a character of line n was replaced in place.
  void ResetTabCache(int32_t n) {
    Seek(n);
    table_[cursorBlock_].cachedTabs = -1;
  }
  void SplitLine(KernelPosition at);
  bool JoinLines(KernelPosition at);  // markers not moved
  bool JoinLine(KernelPosition at);   // markers follow
  void DeleteRange(KernelPosition start, KernelPosition end);
  void CopyLines(LineList& source, KernelPosition from, KernelPosition to, int32_t firstNewLine,
                 KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers, bool shiftMarkers);
  void AppendRange(LineList& source, KernelPosition from, KernelPosition to, KernelPosition& outStart,
                   KernelPosition& outEnd, bool keepNumbers);
  void AppendLine(const char16_t* chars, int count, KernelPosition& outStart, KernelPosition& outEnd);
  void InsertRange(KernelPosition at, LineList& source, KernelPosition from, KernelPosition to,
                   KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers);
  void CopyRangeFrom(LineList& source, KernelPosition at, KernelPosition from, KernelPosition to,
                     KernelPosition& outStart, KernelPosition& outEnd, bool keepNumbers);
  void RemoveRange(KernelPosition start, KernelPosition end);
  void MergeBlocks();
  bool Compact();
  void Clear();

  void SnapshotLineNumbers();
  void ClearLineNumbers();
  bool Numbered() const { return numbered_; }
  int32_t GetSnapshotLine(int32_t n);
  int32_t FindSnapshotLine(int32_t number);
  void SetSnapshotLine(int32_t n, int32_t number);

  // Test support: every invariant of the list; the first broken one's name or none.
  const char* CheckInvariants();

 private:
  friend class LineListProbe;
  LineBlock& Block(int i) { return table_[i]; }
  // Positions the cursor on line n's block; answers the index within it.
  int Seek(int32_t n);
  int32_t BlockFirstLine(int b);
  LineRecordRef RecordAt(int b, int index);
  void ResetCursor();
  // Block b and those after it have changed line counts or places.
  void InvalidateFrom(int b) { firstLinesValid_ = std::min(firstLinesValid_, std::max(b, 0)); }
  void ResetCache(int b) {
    table_[b].cachedIndex = -1;
    table_[b].cachedTabs = -1;
    table_[b].skipStride = 0;
  }
  void RecordResized(int b, int index, int delta);
  int AddBlockAfter(int b);  // the new block's index
  void RemoveBlock(int b);
  void Materialize(int b);
  // Moves the records from index `from` of block b to the start of a new block after it.
  void MoveTailToNewBlock(int b, int from);
  void MakeRoom(int32_t line, int bytes);
  // Splits a line without moving markers; answers the split index.
  int SplitRaw(KernelPosition at);
  int OffsetOf(int b, int index);
  void RemoveRecords(int b, int from, int count);

  int blockSize_ = kDefaultBlockSize;
  int tableCapacity_ = 0;
  int blockCount_ = 0;
  int32_t lineCountCache_ = -1;
  int32_t cursorFirst_ = 1;
  int cursorBlock_ = 0;
  int firstLinesValid_ = 0;  // blocks from the first whose firstLine is current
  LineBlock* table_ = nullptr;
  bool mergeWanted_ = false;
  bool numbered_ = false;
  int16_t maxLineLength_;
};

}  // namespace vorn::editor
