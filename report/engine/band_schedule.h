// CBandSchedule: the bands a stream source has queued for its current row,
// in rendering order (index 0 the head). The source renders the head and
// removes it only once it rendered, so a band that did not fit is the
// first thing the next frame renders: the schedule is all the source
// remembers of where it stopped between two frames.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

class CBandBody;
class CHitRects;
class CReportGroup;

enum BandEntryKind : int32_t { kEntryHeader = 0, kEntryDetail = 1, kEntryFooter = 2, kEntryFrameHeader = 3 };

struct CBandSchedEntry {
  bool started = false;  // a detail entry's row has been counted into the aggregates
  CBandBody* band = nullptr;
  int32_t kind = kEntryDetail;
  CReportGroup* group = nullptr;  // none for the detail band
  bool endMark = false;  // the report group's closing footer: no rows after it
  bool visible = true;
  std::u16string text;   // the link text the band renders with ("#" and an anchor)
};

class CBandSchedule {
 public:
  void Append(CBandBody* band, int32_t kind, CReportGroup* group, bool visible, bool endMark,
              const std::u16string& text = {});
  void Prepend(CBandBody* band, int32_t kind, CReportGroup* group, bool visible);
  void RemoveFirst();
  void Clear() { entries_.clear(); }
  // The head entry's band rendered into the frame (CBandBody::RenderBand's
  // answer).
  int RenderFirst(HDC dc, RECT& rect, bool firstInFrame, uint32_t flags, CHitRects* hitRects, int32_t frameTop,
                  ISupports* streamFrame);
  CBandSchedEntry& First() { return *entries_.front(); }
  bool IsFirstStarted() const { return !entries_.empty() && entries_.front()->started; }
  void MarkFirstStarted() { entries_.front()->started = true; }
  void ResetFirstGroup();
  void SetFirstGroupFooter(bool value);
  bool Contains(const CBandBody* band) const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  std::vector<std::unique_ptr<CBandSchedEntry>> entries_;
};

}  // namespace vorn
