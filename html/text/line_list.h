// The laid-out lines of formatted text: a line (CLineListEntry) with its
// characters, gaps, widths, offsets, vertical metrics and runs, a run
// (CLineDisplayEntry) of one record's characters or one image, and the
// line list with the rectangles the views compute over it. A paragraph's
// list owns its lines; a view's list of all lines only borrows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/gdi_types.h"

namespace vorn {

class CParagraph;
class CTextAttribute;

struct CLineDisplayEntry {
  int32_t count = 0;                 // characters; 0 for an image
  CTextAttribute* record = nullptr;  // the record in effect (borrowed)
  int32_t height = 0;                // font height with leading and shift, or the image box's height
  int32_t baseLineOffset = 0;        // how far the run's box bottom lies below the base line
  std::u16string text;
};

struct CLineListEntry {
  CLineListEntry() = default;
  CLineListEntry(const CLineListEntry&) = delete;
  CLineListEntry& operator=(const CLineListEntry&) = delete;
  ~CLineListEntry();

  uint32_t firstChar = 0;
  int32_t count = 0;     // trailing blanks included; at most 32000
  int32_t gapCount = 1;  // at least 1
  int32_t hardEnd = 0;   // the end of the text, a forced break, or no wrapping
  int32_t width = 0;     // without the trailing blanks
  int32_t height = 0;
  int32_t topOffset = 0;
  int32_t xOffset = 0;
  int32_t slack = 0;
  int32_t charExtra = 0;
  int32_t rotation = 0;
  int32_t descent = 0;
  int32_t lineSpacing = 0;
  int32_t repaint = 1;
  int32_t listLevel = 0;
  CParagraph* paragraph = nullptr;  // borrowed
  int32_t alignmentOffset = 0;
  int32_t indentStep = 0;
  int32_t extraIndent = 0;
  std::vector<CLineDisplayEntry*> runs;  // owned

  void DeleteRuns();
};

class CLineList {
 public:
  // A list that owns its lines deletes them when emptied or destroyed.
  explicit CLineList(bool owns = true) : owns_(owns) {}
  CLineList(const CLineList&) = delete;
  CLineList& operator=(const CLineList&) = delete;
  virtual ~CLineList();

  int Count() const { return static_cast<int>(lines_.size()); }
  CLineListEntry* At(int index) const { return index >= 0 && index < Count() ? lines_[index] : nullptr; }
  void Append(CLineListEntry* line) { lines_.push_back(line); }
  void InsertAt(int index, CLineListEntry* line);  // appends at or past the end
  void DeleteAt(int index);                        // ignored when out of range
  void DeleteLast();
  void DeleteAll();
  void RemoveAll();  // empties without deleting
  void MarkForRepaint();
  // Set to `count` entries (null where not filled yet), never deleting.
  void Resize(int count) { lines_.resize(count > 0 ? count : 0, nullptr); }
  void Set(int index, CLineListEntry* line) { lines_[index] = line; }

  // Geometry: y = 0 at the top of the first line.
  RECT LineRect(int index) const;
  RECT TextExtent() const;
  RECT RectFromLine(int index, int32_t right, int32_t bottom) const;
  static int32_t LineBottom(const CLineListEntry& line) { return line.height - line.topOffset; }

 private:
  bool owns_;
  std::vector<CLineListEntry*> lines_;
};

}  // namespace vorn
