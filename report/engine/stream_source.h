// CStreamSource: the language's StreamSource, the part of a report that
// walks a rowset row by row and turns each row into bands: its detail band,
// and the header and footer bands of its groups (outermost first) and of the
// report group. Each stream frame that names the source asks it, page after
// page, to render as many bands as fit into the frame; the source keeps where
// it stopped in its band schedule and two bookmarks (the current and the
// previous row over the rowset's master/detail chain). It also runs the
// passes of drill-down HTML reports: a summary pass per drill-down group,
// then the final pass with everything.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/objects/data_object_key.h"
#include "data/engine/bookmarks.h"
#include "data/engine/data_objects.h"
#include "engine/interp/value.h"
#include "report/engine/band_schedule.h"
#include "report/engine/report_faces.h"
#include "report/engine/report_group.h"

namespace vorn {

class CBandBody;
class CHitRects;
class CReport;

class CStreamSource final : public CSupports,
                            public IReportGroupContainer,
                            public data::IRowSetNotifiee,
                            private CReportGroup::RowSource {
 public:
  // A new source of the report, registered with it, with its language
  // object and its detail band.
  static CStreamSource* Create(CReport* report, int32_t nameId);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* LanguageObject() const { return object_; }
  CReport* Report() const { return report_; }
  // The report goes: the source renders nothing from now on.
  void CutLoose();
  CBandBody* DetailBand() const { return detail_; }
  ISupports* RowsetObject() const { return rowsetObject_; }
  const std::vector<CReportGroup*>& Groups() const { return groups_; }

  // ---- properties ----
  // Error 60 for an object that is no rowset; the source is told (and
  // registered with) the rowset it shows.
  ISupports* Rowset(ISupports* value, bool set);
  // Error 192 for a negative value; 0: no limit.
  int32_t MaxRows(int32_t value, bool set);
  std::u16string Name();
  ISupports* Parent();
  void RequestNewFrame() { newFrameRequested_ = true; }

  // ---- the run ----
  // Before each run: nothing started, the schedule empty, the band
  // elements reset, the drill-down state from the groups.
  void Reset();
  // Before each run: the groups' and the detail band's elements prepared.
  void ResetGroups();
  // The rowset on its first row (when it is open).
  void GoFirstRow();
  // Renders bands into the frame rectangle (twips; its top moves below the
  // last band rendered): true when the source has finished.
  bool Render(HDC dc, RECT& rect, uint32_t flags, CHitRects* hitRects, bool expandable, ISupports* streamFrame);
  // The group keys for the automatic sort (the groups' groupBy texts,
  // outermost first, empty ones left out).
  std::vector<std::u16string> GroupKeys() const;

  // IReportGroupContainer
  int GroupAnswer0() override { return 0; }
  int AdoptGroup(CReportGroup* group) override;
  void GroupNotice2() override {}
  int GroupLevel() override { return static_cast<int>(groups_.size()); }
  CReportGroup* ReportGroupOf() override;
  bool Rendering() override;
  ISupports* GroupContainerObject() override { return object_; }
  ISupports* RenderingSource() override { return object_; }
  void RemoveGroup(CReportGroup* group) override;

  // IRowSetNotifiee: a rowset that goes away is forgotten.
  bool Notify(ISupports* sender, int code, int, int) override;

 private:
  // What the design source writer sorts the report's parts by.
  DataObjectKey key_{static_cast<CSupports*>(this)};
  explicit CStreamSource(CReport* report);
  ~CStreamSource() override;

  // CReportGroup::RowSource: the rows the groups read ahead over.
  bool EndOfSet() override;
  void Bookmark(CVar& out) override;
  bool Next() override;
  void GoTo(const CVar& bookmark) override;
  bool IsRowStarted() override { return schedule_.IsFirstStarted(); }
  bool GroupValueDiffers(CReportGroup& group) override;

  data::CRowset* RowsetNative() const;
  std::vector<data::CRowset*> Chain() const;
  void TakeBookmarks(int slot);
  bool GotoBookmarks(int slot);
  bool StartRows();
  bool NextRow();
  bool AdvanceRowset(data::CRowset* rowset);
  void ShowPreviousRow();
  void ShowCurrentRow();
  void GroupValue(CReportGroup& group, CVar& value);
  bool IsBandVisible(CBandBody* band, CReportGroup* group, int32_t kind, bool isDrillGroup);
  std::u16string AnchorName(CReportGroup& group) const;
  void WritePendingAnchors(CReportGroup& group, const RECT& at);
  void ScheduleHeaders(int from);
  void ScheduleDetail();
  void ScheduleFooters(int from);
  void CheckGroupBreaks();
  void RepeatFrameHeaders();
  bool NextDrillGroup();
  int LastDrillGroup() const;
  bool IsEmpty();
  void ResetBandElements(bool clear);
  bool HtmlRun();

  CReport* report_;
  ISupports* object_ = nullptr;
  CBandBody* detail_ = nullptr;
  ISupports* rowsetObject_ = nullptr;  // not counted: the rowset tells the source when it goes
  std::vector<CReportGroup*> groups_;
  bool started_ = false, endOfRows_ = false, finished_ = false, footersQueued_ = false;
  bool showingPrevious_ = false, firstDetailInFrame_ = false, newFrameRequested_ = false;
  bool drillDownActive_ = false, finalPass_ = false;
  int32_t maxRows_ = 0, drillGroup_ = -1, nameId_ = -1;
  int currentSlot_ = 0;
  std::vector<data::CDbBookmark> bookmarks_[2];
  CBandSchedule schedule_;
};

}  // namespace vorn
