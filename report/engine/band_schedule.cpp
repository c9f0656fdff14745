/*
 * Queues bands for rendering and hands the head to its band's RenderBand. Rendering leaves the
 * head queued, so the caller must call RemoveFirst once the answer says it is done. Entries are
 * allocated singly, so a reference from First stays valid while others are added, until its own
 * entry is removed.
 */
#include "report/engine/band_schedule.h"

#include "report/engine/band_body.h"
#include "report/engine/report_group.h"

namespace vorn {

void CBandSchedule::Append(CBandBody* band, int32_t kind, CReportGroup* group, bool visible, bool endMark,
                           const std::u16string& text) {
  auto entry = std::make_unique<CBandSchedEntry>();
  entry->band = band;
  entry->kind = kind;
  entry->group = group;
  entry->visible = visible;
  entry->endMark = endMark;
  entry->text = text;
  entries_.push_back(std::move(entry));
}

void CBandSchedule::Prepend(CBandBody* band, int32_t kind, CReportGroup* group, bool visible) {
  auto entry = std::make_unique<CBandSchedEntry>();
  entry->band = band;
  entry->kind = kind;
  entry->group = group;
  entry->visible = visible;
  // The former head becomes second and keeps its started flag.
  entries_.insert(entries_.begin(), std::move(entry));
}

void CBandSchedule::RemoveFirst() {
  if (!entries_.empty()) entries_.erase(entries_.begin());
}

int CBandSchedule::RenderFirst(HDC dc, RECT& rect, bool firstInFrame, uint32_t flags, CHitRects* hitRects,
                               int32_t frameTop, ISupports* streamFrame) {
  // The schedule must not be empty here, as First does not check.
  CBandSchedEntry& head = First();
  return head.band->RenderBand(dc, rect, firstInFrame, flags, hitRects, head.text.empty() ? nullptr : &head.text,
                               frameTop, streamFrame);
}

void CBandSchedule::ResetFirstGroup() {
  // Does nothing for an empty schedule or a head without a group, such as a detail band.
  if (!entries_.empty() && entries_.front()->group) entries_.front()->group->ResetAggregates();
}

void CBandSchedule::SetFirstGroupFooter(bool value) {
  if (!entries_.empty() && entries_.front()->group) entries_.front()->group->footerInProgress = value;
}

bool CBandSchedule::Contains(const CBandBody* band) const {
  for (const auto& e : entries_)
    if (e->band == band) return true;
  return false;
}

}  // namespace vorn
