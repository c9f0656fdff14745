/*
 * Walks the rows of a rowset and renders them as report header, group headers, details and
 * footers, one frame at a time. Bands go through a schedule: Render takes entries from its front,
 * and when it runs dry NextRow moves on, CheckGroupBreaks queues footers and headers, and
 * ScheduleDetail adds the new row. What does not fit stays queued, so the following Render call
 * resumes there until the source is finished; Reset starts it over. Two bookmark slots hold the
 * current and the previous row so that footers can show the row that closed the group. With
 * drill-down groups the same rows are walked in several passes, and the final one shows the
 * details.
 */
#include "report/engine/stream_source.h"

#include <algorithm>
#include <climits>
#include <string>

#include "data/objects/object_array.h"
#include "data/objects/rowset_object.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/application_object.h"
#include "engine/interp/operators.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "forms/core/metrics.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "platform/char_services.h"
#include "platform/units.h"
#include "report/engine/band_body.h"
#include "report/engine/hit_rects.h"
#include "report/engine/report.h"
#include "report/engine/stream_frame.h"

namespace vorn {

using data::CRowset;

namespace {

// The field name of a groupBy text: trimmed, without a trailing ASC,
// ASCENDING, DESC or DESCENDING.
std::u16string GroupFieldName(std::u16string text) {
  // Only spaces and tabs are trimmed, not other white space.
  auto trim = [](std::u16string& t) {
    while (!t.empty() && (t.back() == u' ' || t.back() == u'\t')) t.pop_back();
    size_t start = 0;
    while (start < t.size() && (t[start] == u' ' || t[start] == u'\t')) ++start;
    t.erase(0, start);
  };
  trim(text);
  const size_t blank = text.find_last_of(u" \t");
  // A direction word counts only after a blank, so "city desc" gives "city" while a field called
  // "desc" keeps its name. One word is removed at most.
  if (blank != std::u16string::npos) {
    const std::u16string last = UpperText(text.substr(blank + 1));
    if (last == u"ASC" || last == u"ASCENDING" || last == u"DESC" || last == u"DESCENDING") {
      text.erase(blank);
      trim(text);
    }
  }
  return text;
}

// A master comes before its details, depth first. Taking and restoring bookmarks both rely on this
// order, as they match rowsets to marks by index.
void AppendChain(CRowset* rowset, std::vector<CRowset*>& chain) {
  if (!rowset) return;
  chain.push_back(rowset);
  for (CRowset* detail : rowset->Details()) AppendChain(detail, chain);
}

}  // namespace

CStreamSource::CStreamSource(CReport* report) : report_(report) {}

CStreamSource* CStreamSource::Create(CReport* report, int32_t nameId) {
  auto* source = new CStreamSource(report);
  source->nameId_ = nameId;
  source->object_ = NewBuiltinObject(kClassStreamSource, static_cast<CSupports*>(source))->Self();
  // The first reference is given up here, so from now on the source lives as long as its language
  // object keeps it.
  source->Release();  // the language object holds the source
  // The detail band takes the language object as its parent, so it can't be created before object_
  // is set.
  source->detail_ = CBandBody::Create(report, source->object_, nullptr, CBandBody::kDetail);
  source->detail_->Elements().SetNameId(InternNameString(u"detailBand"));
  if (report) report->AddStreamSource(source);
  return source;
}

CStreamSource::~CStreamSource() {
  Rowset(nullptr, true);
  // The loop runs over a copy, so a group that calls RemoveGroup while it is released can't upset
  // the iteration. CutLoose comes before Release in case something else still holds the group.
  for (CReportGroup* group : std::vector<CReportGroup*>(groups_)) {
    group->CutLoose();
    if (ISupports* object = group->LanguageObject()) object->Release();
  }
  groups_.clear();
  if (detail_) {
    detail_->CutLoose();
    if (ISupports* object = detail_->LanguageObject()) object->Release();
  }
  // After CutLoose the report is null and this block is skipped, so a source that outlives its
  // report does not touch it.
  if (report_) {
    ForgetStreamSourceInFrames(report_, object_);
    report_->RemoveStreamSource(this);
  }
}

void CStreamSource::CutLoose() {
  report_ = nullptr;
  for (CReportGroup* group : groups_) group->CutLoose();
  if (detail_) detail_->CutLoose();
}

ISupports* CStreamSource::QueryInterface(int id) {
  switch (id) {
    case kIidStreamSource: case kIidStreamSourceInternal: return static_cast<CSupports*>(this);
    case kIidReportGroupContainer: return static_cast<IReportGroupContainer*>(this);
    case kIidRowSetNotifiee: return static_cast<data::IRowSetNotifiee*>(this);
    case kIidKey: return &key_;
    default: return nullptr;
  }
}

// ---- properties ----

CRowset* CStreamSource::RowsetNative() const { return rowsetObject_ ? data::RowsetOf(rowsetObject_) : nullptr; }

ISupports* CStreamSource::Rowset(ISupports* value, bool set) {
  if (!set) return rowsetObject_;
  CRowset* next = value ? data::RowsetOf(value) : nullptr;
  // A value without a rowset fails before the old one is unadvised, so the source keeps its
  // previous rowset and its notices.
  if (value && !next) ThrowRuntimeError(60);
  ISupports* notifiee = static_cast<data::IRowSetNotifiee*>(this);
  if (CRowset* current = RowsetNative()) current->Unadvise(notifiee);
  rowsetObject_ = next ? (next->dispatch ? next->dispatch : value) : nullptr;
  if (next) next->Advise(notifiee, false);
  return rowsetObject_;
}

// Zero means no limit, as Render tests for a value above zero; a negative one raises error 192.
int32_t CStreamSource::MaxRows(int32_t value, bool set) {
  if (set) {
    if (value < 0) ThrowRuntimeError(192);
    maxRows_ = value;
  }
  return maxRows_;
}

std::u16string CStreamSource::Name() {
  const char16_t* text = nameId_ >= 0 ? NameTableText(static_cast<uint16_t>(nameId_)) : nullptr;
  return text ? text : u"";
}

ISupports* CStreamSource::Parent() { return report_ ? report_->LanguageObject() : nullptr; }

bool CStreamSource::Notify(ISupports*, int code, int, int) {
  // The rowset goes away: the source forgets it (it unregisters itself).
  if (code == data::kNoticeDetach || code == data::kNoticeSecondaryDetach) rowsetObject_ = nullptr;
  return true;
}

// ---- groups ----

int CStreamSource::AdoptGroup(CReportGroup* group) {
  if (!group) return 0;
  group->SetParent(object_);
  // The position in groups_ is the nesting level, with index 0 outermost. Breaks, footers and
  // drill passes depend on this order. The report's own group is not in the list and is reached
  // through ReportGroupOf.
  groups_.push_back(group);
  return 1;
}

void CStreamSource::RemoveGroup(CReportGroup* group) {
  auto it = std::find(groups_.begin(), groups_.end(), group);
  if (it != groups_.end()) groups_.erase(it);
}

CReportGroup* CStreamSource::ReportGroupOf() { return report_ ? report_->Group() : nullptr; }

bool CStreamSource::Rendering() { return report_ && report_->IsRendering(); }

// The keys are the raw groupBy texts, so a trailing ASC or DESC is still in them; groups without a
// text are left out.
std::vector<std::u16string> CStreamSource::GroupKeys() const {
  std::vector<std::u16string> keys;
  for (CReportGroup* group : groups_) {
    std::u16string key = group->GroupBy(nullptr);
    if (!key.empty()) keys.push_back(key);
  }
  return keys;
}

// ---- rows ----

std::vector<CRowset*> CStreamSource::Chain() const {
  std::vector<CRowset*> chain;
  AppendChain(RowsetNative(), chain);
  return chain;
}

void CStreamSource::TakeBookmarks(int slot) {
  const std::vector<CRowset*> chain = Chain();
  bookmarks_[slot].resize(chain.size());
  for (size_t i = 0; i < chain.size(); ++i) {
    // The cell is blanked first so that no mark from an earlier row survives in it.
    bookmarks_[slot][i] = data::CDbBookmark{};
    data::TakeRowsetMark(chain[i], bookmarks_[slot][i]);
  }
}

// Rowsets without a saved mark, cursor number 0xFFFF, are skipped. The move stands before "&&
// all", so a failure on one rowset does not keep the others from being restored.
bool CStreamSource::GotoBookmarks(int slot) {
  const std::vector<CRowset*> chain = Chain();
  bool all = true;
  for (size_t i = 0; i < chain.size() && i < bookmarks_[slot].size(); ++i)
    if (bookmarks_[slot][i].cursorNumber != 0xFFFF) all = data::GoToRowsetMark(chain[i], bookmarks_[slot][i]) && all;
  return all;
}

bool CStreamSource::StartRows() {
  if (RowsetNative()) {
    // Both slots get the same row, so a footer rendered before the first NextRow has a valid
    // previous row. The walk begins at the row the rowset stands on; nothing is moved here.
    TakeBookmarks(0);
    TakeBookmarks(1);
  }
  currentSlot_ = 0;
  showingPrevious_ = false;
  started_ = true;
  // Counting restarts with each pass, which lets the anchors of one pass match the links written
  // by the one before.
  for (CReportGroup* group : groups_) group->anchorCounter = 0;
  return true;
}

bool CStreamSource::AdvanceRowset(CRowset* rowset) {
  // The details first (each row of a detail under its master's row); the
  // master moves on once no detail has a row left. The application's
  // override makes the report walk the master's rows alone.
  bool detailMoved = false;
  // Several details of one master advance side by side: with 3 and 5 rows the master takes 5
  // steps, not 8, and moves on after the longer one ends.
  if (CurrentDetailNavigationOverride() == 0)
    for (CRowset* detail : rowset->Details())
      if (detail->IsOpen() && AdvanceRowset(detail)) detailMoved = true;
  if (detailMoved) return true;
  if (rowset->endOfSet) return false;
  return rowset->Next() && !rowset->endOfSet;
}

bool CStreamSource::NextRow() {
  if (report_ && !report_->Runs()) {
    const int onlyOne = report_->LabelFlag() ? GetLabelDesignerShowOnlyOneRow() : GetReportDesignerShowOnlyOneRow();
    if (onlyOne) {
      endOfRows_ = true;
      return false;
    }
  }
  // The slot flips even when no row follows. With rows A, B, C the slots hold A/A, then A/B, then
  // C/B; the failed move flips back to the slot with B, so the other slot, C, is what the closing
  // footers show.
  currentSlot_ ^= 1;
  CRowset* rowset = RowsetNative();
  const bool moved = rowset && rowset->IsOpen() && AdvanceRowset(rowset);
  endOfRows_ = !moved;
  if (moved) TakeBookmarks(currentSlot_);
  return moved;
}

// Moves the whole chain to the other slot's row, while showingPrevious_ prevents a second restore
// for consecutive footers. ShowCurrentRow undoes it before a header or detail is rendered.
void CStreamSource::ShowPreviousRow() {
  if (showingPrevious_) return;
  GotoBookmarks(currentSlot_ ^ 1);
  showingPrevious_ = true;
}

void CStreamSource::ShowCurrentRow() {
  if (!showingPrevious_) return;
  GotoBookmarks(currentSlot_);
  showingPrevious_ = false;
}

void CStreamSource::GoFirstRow() {
  CRowset* rowset = RowsetNative();
  if (rowset && rowset->handle != 0) rowset->First();
}

// The look-ahead of the groups walks the rowset itself.
bool CStreamSource::EndOfSet() {
  // A missing or closed rowset counts as being at its end, so a look-ahead stops at once.
  CRowset* rowset = RowsetNative();
  return !rowset || !rowset->IsOpen() || rowset->endOfSet;
}

void CStreamSource::Bookmark(CVar& out) {
  out.MakeEmpty();
  // A bookmark cell: an object cell takes only objects with members, and a
  // bookmark has none (it would read as false and the look-ahead would
  // never go back to its row).
  if (ISupports* mark = data::NewRowsetBookmark(RowsetNative())) {
    out.SetBookmark(mark);
    mark->Release();
  }
}

// Unlike AdvanceRowset this moves the master alone and leaves the details out. It is true only
// when the move landed on a row.
bool CStreamSource::Next() {
  CRowset* rowset = RowsetNative();
  return rowset && !rowset->endOfSet && rowset->Next() && !rowset->endOfSet;
}

void CStreamSource::GoTo(const CVar& bookmark) {
  if (CRowset* rowset = RowsetNative(); rowset && bookmark.type == kTypeBookmark)
    data::GoToRowsetBookmark(rowset, bookmark.Ptr<ISupports>(0));
}

// The result is null unless a value is really read: a missing rowset, an empty or unknown field
// name and the end of the set all give null. The old content is released first, so the cell must
// be a valid one on entry.
void CStreamSource::GroupValue(CReportGroup& group, CVar& value) {
  value.Release();
  value.MakeEmpty();
  value.type = kTypeNull;
  CRowset* rowset = RowsetNative();
  const std::u16string name = GroupFieldName(group.GroupBy(nullptr));
  if (!rowset || name.empty() || !rowset->fields || rowset->endOfSet) return;
  data::CObjectArray* fields = data::ObjectArrayOf(rowset->fields);
  int32_t index = -1;
  ISupports* field = nullptr;
  if (!fields || !fields->FindByName(name, &index, &field) || !field) return;
  CVar read = LogicalFalseCell();
  if (GetMemberByName(field, u"value", read)) {
    value.MakeOwnedCopy(read);
  }
  read.Release();
}

bool CStreamSource::GroupValueDiffers(CReportGroup& group) {
  if (GroupFieldName(group.GroupBy(nullptr)).empty()) return false;
  CVar now{};
  GroupValue(group, now);
  // Releases the fetched value on each of the returns below.
  struct Drop {
    CVar& cell;
    ~Drop() { cell.Release(); }
  } drop{now};
  // Nulls are settled before CompareValues: two nulls belong to the same group, and a null beside
  // a value is a break.
  if (now.type == kTypeNull && group.currentValue.type == kTypeNull) return false;
  if (now.type == kTypeNull || group.currentValue.type == kTypeNull) return true;
  CVar left{}, right{};
  // The comparison gets owned copies, so the group's stored value stays as it is.
  left.MakeOwnedCopy(now);
  right.MakeOwnedCopy(group.currentValue);
  const int order = CompareValues(left, right, true);
  left.Release();
  right.Release();
  return order != 0;
}

// ---- the schedule ----

bool CStreamSource::HtmlRun() { return report_ && report_->WritesHtml(); }

bool CStreamSource::IsBandVisible(CBandBody* band, CReportGroup* group, int32_t kind, bool isDrillGroup) {
  // A header still waiting in the schedule will be rendered anyway; showing the repeated one too
  // would print it twice in a frame.
  if (kind == kEntryFrameHeader && band && schedule_.Contains(band)) return false;
  if (!drillDownActive_) return true;
  if (!group) return finalPass_;
  const int32_t drill = group->DrillDown(0, false);
  if (drill == 0) return finalPass_;
  // Before the final pass only the bands of the current drill group show.
  if (!finalPass_) return isDrillGroup;
  const bool header = kind == kEntryHeader || kind == kEntryFrameHeader;
  // In the final pass a group with drill value 4 shows header and footer, 2 the header only and 3
  // the footer only; another non-zero value shows neither. Groups with 0 were answered above and
  // show both.
  return drill == 4 || (header && drill == 2) || (kind == kEntryFooter && drill == 3);
}

// A group named "region" with counter 2 gives "region_2". ScheduleFooters raises the counter, so
// headers and footers of one group instance share a name.
std::u16string CStreamSource::AnchorName(CReportGroup& group) const {
  const std::string counter = std::to_string(group.anchorCounter);
  return group.Name() + u"_" + std::u16string(counter.begin(), counter.end());
}

void CStreamSource::WritePendingAnchors(CReportGroup& group, const RECT& at) {
  if (group.pendingAnchors.empty()) return;
  HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const std::u16string& name : group.pendingAnchors)
    GetHtmlRenderer()->AddText(TwipsToPixels(at.top, dpiY) - 1, TwipsToPixels(at.left, dpiX), 1, 1,
                               u"<A NAME=\"" + name + u"\">&nbsp;</A>", 0, 0);
  // Clearing the list keeps an anchor from being written again at a later header.
  group.pendingAnchors.clear();
}

// A from of -1 opens the report group and all groups; otherwise groups from that index inward are
// opened, outermost first.
void CStreamSource::ScheduleHeaders(int from) {
  if (from == -1) {
    if (CReportGroup* reportGroup = ReportGroupOf())
      schedule_.Append(reportGroup->HeaderBand(), kEntryHeader, reportGroup,
                       IsBandVisible(reportGroup->HeaderBand(), reportGroup, kEntryHeader, false), false);
    from = 0;
  }
  const int last = LastDrillGroup();
  for (int i = from; i < static_cast<int>(groups_.size()); ++i) {
    CReportGroup& group = *groups_[static_cast<size_t>(i)];
    std::u16string text;
    if (HtmlRun() && group.DrillDown(0, false) != 0) {
      // A link written in one pass leads to an anchor in the next. With drill-down on groups 0 and
      // 1, the first pass links to group 0's name, the second writes that anchor and links to
      // group 1's name, and the final pass writes the anchor of group 1, the last drill group.
      const bool enclosesDrill = i + 1 == drillGroup_;
      if (enclosesDrill || (finalPass_ && i == last)) group.pendingAnchors.push_back(AnchorName(group));
      if (!finalPass_) text = u"#" + AnchorName(group);
    }
    schedule_.Append(group.HeaderBand(), kEntryHeader, &group,
                     IsBandVisible(group.HeaderBand(), &group, kEntryHeader, i == drillGroup_), false, text);
    // This value is the baseline for GroupValueDiffers, so the rowset has to stand on the group's
    // first row when headers are scheduled.
    GroupValue(group, group.currentValue);
  }
}

void CStreamSource::ScheduleDetail() {
  // Hidden details are queued too, because Render accumulates totals from them in the earlier
  // drill passes.
  schedule_.Append(detail_, kEntryDetail, nullptr, !drillDownActive_ || finalPass_, false);
}

// Footers run from the innermost group outward, the reverse of the headers. A from of -1 also
// closes the report group.
void CStreamSource::ScheduleFooters(int from) {
  const int start = from < 0 ? 0 : from;
  for (int i = static_cast<int>(groups_.size()) - 1; i >= start; --i) {
    CReportGroup& group = *groups_[static_cast<size_t>(i)];
    std::u16string text;
    if (HtmlRun() && group.DrillDown(0, false) != 0 && !finalPass_ && i == drillGroup_)
      text = u"#" + AnchorName(group);
    schedule_.Append(group.FooterBand(), kEntryFooter, &group,
                     IsBandVisible(group.FooterBand(), &group, kEntryFooter, i == drillGroup_), false, text);
    // Raised after the link text is built, so the footer still carries the name of the instance it
    // closes.
    if (HtmlRun() && group.DrillDown(0, false) != 0) ++group.anchorCounter;
    group.currentValue.Release();
    group.currentValue.MakeEmpty();
    group.currentValue.type = kTypeNull;
  }
  // The report footer is the one entry with the end mark, which tells Render to stop fetching rows
  // once it has been rendered.
  if (from == -1)
    if (CReportGroup* reportGroup = ReportGroupOf())
      schedule_.Append(reportGroup->FooterBand(), kEntryFooter, reportGroup,
                       IsBandVisible(reportGroup->FooterBand(), reportGroup, kEntryFooter, false), true);
}

// Looks for the outermost group that changed; a break there also closes and reopens all groups
// inside it. If country changes above city, the order is city footer, country footer, country
// header, city header.
void CStreamSource::CheckGroupBreaks() {
  for (int i = 0; i < static_cast<int>(groups_.size()); ++i)
    if (GroupValueDiffers(*groups_[static_cast<size_t>(i)])) {
      ScheduleFooters(i);
      ScheduleHeaders(i);
      return;
    }
}

void CStreamSource::RepeatFrameHeaders() {
  // Each entry goes to the front, so walking from the innermost group outward leaves the outermost
  // header first.
  for (int i = static_cast<int>(groups_.size()) - 1; i >= 0; --i) {
    CReportGroup& group = *groups_[static_cast<size_t>(i)];
    if (!group.HeaderEveryFrame(false, false)) continue;
    schedule_.Prepend(group.HeaderBand(), kEntryFrameHeader, &group,
                      IsBandVisible(group.HeaderBand(), &group, kEntryFrameHeader, i == drillGroup_));
  }
}

// Moves inward to the next group with drill-down. With drill-down on groups 0 and 2 it gives 0, 2
// and then false with the index at -1, which starts the final pass: three passes in all.
bool CStreamSource::NextDrillGroup() {
  for (int i = drillGroup_ + 1; i < static_cast<int>(groups_.size()); ++i)
    if (groups_[static_cast<size_t>(i)]->DrillDown(0, false) != 0) {
      drillGroup_ = i;
      return true;
    }
  drillGroup_ = -1;
  return false;
}

int CStreamSource::LastDrillGroup() const {
  for (int i = static_cast<int>(groups_.size()) - 1; i >= 0; --i)
    if (groups_[static_cast<size_t>(i)]->DrillDown(0, false) != 0) return i;
  return -1;
}

bool CStreamSource::IsEmpty() {
  if (detail_->Elements().HasElements()) return false;
  for (CReportGroup* group : groups_)
    if (group->HeaderBand()->Elements().HasElements() || group->FooterBand()->Elements().HasElements()) return false;
  if (CReportGroup* reportGroup = ReportGroupOf())
    if (reportGroup->HeaderBand()->Elements().HasElements() || reportGroup->FooterBand()->Elements().HasElements())
      return false;
  return true;
}

void CStreamSource::ResetBandElements(bool clear) {
  auto reset = [clear](CBandBody* band) {
    CPageElementCont& elements = band->Elements();
    for (int i = 0; i < elements.ElementCount(); ++i) {
      ISupports* element = elements.ElementAt(i);
      // Forgetting the last printed value lets a text that suppresses duplicates print again at
      // the top of the next frame.
      if (auto* text = QueryAs<ITextElement>(element, kIidTextElement)) text->ForgetDuplicate();
      if (clear)
        if (auto* render = QueryAs<IRender>(element, kIidRender)) render->RenderNotice2();
    }
  };
  for (CReportGroup* group : groups_) {
    reset(group->HeaderBand());
    reset(group->FooterBand());
  }
  reset(detail_);
}

// Drill-down begins at the outermost group that has it. Without such a group finalPass_ stays
// false as well, so tests for the full output have to ask for !drillDownActive_ or finalPass_.
void CStreamSource::Reset() {
  finished_ = endOfRows_ = started_ = false;
  schedule_.Clear();
  ResetBandElements(true);
  drillGroup_ = -1;
  drillDownActive_ = false;
  for (int i = 0; i < static_cast<int>(groups_.size()); ++i)
    if (groups_[static_cast<size_t>(i)]->DrillDown(0, false) != 0) {
      drillDownActive_ = true;
      drillGroup_ = i;
      break;
    }
  finalPass_ = false;
}

void CStreamSource::ResetGroups() {
  for (CReportGroup* group : groups_) group->ResetBands();
  detail_->Elements().ResetRenderState();
}

// ---- rendering ----

bool CStreamSource::Render(HDC dc, RECT& rect, uint32_t flags, CHitRects* hitRects, bool expandable,
                           ISupports* streamFrame) {
  // True means that nothing is left to render and false asks for another frame; a source without a
  // report counts as finished.
  if (!report_) return true;
  RECT work = rect;
  const int32_t startTop = work.top;
  report_->SetRenderingSource(object_);
  // The groups read ahead over this source's rows.
  for (CReportGroup* group : groups_) group->SetRowSource(this);
  if (CReportGroup* reportGroup = ReportGroupOf()) reportGroup->SetRowSource(this);
  // An expandable frame in HTML has no lower limit, so the rows are not cut at its height.
  if (expandable && HtmlRun()) work.bottom = INT_MAX;
  bool result = true, firstInFrame = true, stopRows = false, done = false;
  int rowsInFrame = 0;
  firstDetailInFrame_ = false;

  // A call meets one of four states: already finished, entries left from the last frame, no rows
  // or bands, or a fresh start that queues the opening headers and the first detail.
  if (finished_ || (!started_ && !StartRows())) {
    done = true;
  } else if (schedule_.Count() > 0) {
    RepeatFrameHeaders();
  } else if (endOfRows_ || IsEmpty()) {
    finished_ = true;
    done = true;
  } else {
    footersQueued_ = false;
    ScheduleHeaders(-1);
    ScheduleDetail();
  }

  while (!done) {
    while (schedule_.Count() > 0 && !done) {
      // This refers to an entry inside the schedule, so head must not be used once RemoveFirst has
      // run.
      CBandSchedEntry& head = schedule_.First();
      const bool footer = head.kind == kEntryFooter;
      if (footer != showingPrevious_) footer ? ShowPreviousRow() : ShowCurrentRow();
      schedule_.SetFirstGroupFooter(footer);
      // The started mark makes a row count once even if its band continues in another frame. This
      // comes before the visibility test, so hidden details add to the totals as well.
      if (head.kind == kEntryDetail && !head.started) {
        for (CReportGroup* group : groups_) group->Accumulate();
        if (CReportGroup* reportGroup = ReportGroupOf()) reportGroup->Accumulate();
        schedule_.MarkFirstStarted();
      }
      // Only a real header resets the totals; a header repeated at the top of a frame has its own
      // kind and leaves the running ones alone.
      if (head.kind == kEntryHeader && head.group) {
        head.group->ResetAggregates();
        WritePendingAnchors(*head.group, work);
      }
      if (!head.visible) {
        schedule_.RemoveFirst();
        continue;
      }
      uint32_t bandFlags = flags & ~0x30u;
      if (drillDownActive_ && !finalPass_) bandFlags |= 0x10;
      // Despite its name, firstDetailInFrame_ is true once a detail has been completed in this
      // frame, so 0x20 goes to details up to and including the first.
      if (head.kind == kEntryDetail && !firstDetailInFrame_) bandFlags |= 0x20;
      const RECT before = work;
      int outcome;
      if (newFrameRequested_) {
        outcome = -1;
      } else {
        outcome = schedule_.RenderFirst(dc, work, firstInFrame, bandFlags, hitRects, startTop, streamFrame);
      }
      // A request made while a band renders successfully is kept and ends the frame at the next
      // visible entry; once the frame stops, the request is used up.
      if (outcome != 1) newFrameRequested_ = false;
      if (outcome == -1) {
        result = false;
        done = true;
      } else if (outcome == 0) {
        // The entry stays queued for the next frame. If nothing had been rendered before it, a new
        // frame would meet the same entry with the same result, so the source ends instead of
        // asking for pages forever.
        if (firstInFrame) {
          finished_ = true;
          result = true;
        } else {
          result = false;
        }
        done = true;
      } else if (outcome == 1) {
        if (head.kind == kEntryDetail) {
          ++rowsInFrame;
          firstDetailInFrame_ = true;
        }
        // A band with no height and no elements does not count as content, so the entry after it
        // is still treated as the first in the frame.
        if (!(head.band->HeightTwips() == 0 && !head.band->Elements().HasElements())) firstInFrame = false;
        if (head.endMark) stopRows = true;
        if (hitRects)
          hitRects->Add(head.band->LanguageObject(), streamFrame, RECT{before.left, before.top, before.right, work.top},
                        false);
        schedule_.RemoveFirst();
      } else {
        finished_ = true;
        result = true;
        done = true;
      }
    }
    if (done) break;
    if (schedule_.Count() == 0 && !stopRows) {
      if (NextRow()) {
        // Break footers and new headers must be queued ahead of the new row's detail.
        CheckGroupBreaks();
        ScheduleDetail();
        // The limit is tested after the new row is queued. With maxRows_ at 3, the fourth row's
        // entries wait in the schedule and the next frame starts with them.
        if (maxRows_ > 0 && rowsInFrame == maxRows_) {
          result = false;
          break;
        }
        continue;
      }
      if (!drillDownActive_ || finalPass_) {
        // Set before the closing footers go in, so that the loop renders them and then leaves
        // without asking for another row.
        stopRows = true;
        ScheduleFooters(-1);
        continue;
      }
      // NextRow fails again on the following round, so without this flag the closing footers would
      // be queued endlessly.
      if (!footersQueued_) {
        footersQueued_ = true;
        ScheduleFooters(-1);
        continue;
      }
    }
    if (schedule_.Count() == 0 && drillDownActive_ && !finalPass_) {
      // The next pass over the same rows.
      finalPass_ = !NextDrillGroup();
      stopRows = false;
      // The rowset goes back before StartRows, which bookmarks whatever row it stands on. The end
      // flag left by the last NextRow has to be cleared as well.
      GoFirstRow();
      StartRows();
      endOfRows_ = false;
      ScheduleHeaders(-1);
      ScheduleDetail();
      continue;
    }
    break;
  }
  // From here on further calls return true at once, until Reset.
  if (result) finished_ = true;
  ResetBandElements(false);
  // The caller gets the space that is left, with the top moved below the rendered bands.
  rect = work;
  return result;
}

}  // namespace vorn
