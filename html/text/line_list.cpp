/*
 * Keeps lines in order from top to bottom and finds their rectangles by adding up heights. The
 * ownership flag set at construction decides whether taking out a line also deletes it, and a
 * deleted line frees its runs.
 */
#include "html/text/line_list.h"

#include <algorithm>

namespace vorn {

CLineListEntry::~CLineListEntry() { DeleteRuns(); }

void CLineListEntry::DeleteRuns() {
  for (CLineDisplayEntry* run : runs) delete run;
  runs.clear();
}

CLineList::~CLineList() { DeleteAll(); }

void CLineList::InsertAt(int index, CLineListEntry* line) {
  if (index < 0 || index >= Count())
    lines_.push_back(line);
  else
    lines_.insert(lines_.begin() + index, line);
}

void CLineList::DeleteAt(int index) {
  if (index < 0 || index >= Count()) return;
  if (owns_) delete lines_[index];
  lines_.erase(lines_.begin() + index);
}

void CLineList::DeleteLast() { DeleteAt(Count() - 1); }

void CLineList::DeleteAll() {
  if (owns_)
    for (CLineListEntry* line : lines_) delete line;
  lines_.clear();
}

void CLineList::RemoveAll() { lines_.clear(); }

void CLineList::MarkForRepaint() {
  for (CLineListEntry* line : lines_)
    if (line) line->repaint = 1;
}

RECT CLineList::LineRect(int index) const {
  if (lines_.empty()) return RECT{};
  index = std::clamp(index, 0, Count() - 1);
  int32_t top = 0;
  for (int i = 0; i < index; ++i) top += lines_[i]->height;
  return RECT{0, top, lines_[index]->width, top + lines_[index]->height};
}

RECT CLineList::TextExtent() const {
  RECT extent{};
  for (const CLineListEntry* line : lines_) {
    extent.right = std::max<LONG>(extent.right, line->width);
    extent.bottom += line->height;
  }
  return extent;
}

RECT CLineList::RectFromLine(int index, int32_t right, int32_t bottom) const {
  int32_t top = 0;
  // An index past the end puts the top below the last line.
  for (int i = 0; i < index && i < Count(); ++i) top += lines_[i]->height;
  return RECT{0, top, right, bottom};
}

}  // namespace vorn
