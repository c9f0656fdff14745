// The report designer's groups and aggregates (CGroupsAndAggregatesDialog):
// the report expert's groups block on two tabbed pages (templates 2024 and
// 2025 in the frame 1320, the tab strip 200), over the fields of the
// report's first stream source. The source's Groups open as chosen (the
// field of each groupBy, descending when its last word says so); OK gives
// every chosen field a Group: the one already grouping on it, else a new
// one named "Group" and the first free number, its groupBy the field with
// " DESC" when descending. A Group no longer chosen stays as it was.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/paged_dialog.h"
#include "design/experts/report_expert.h"
#include "forms/services/report_dialogs.h"

namespace vorn {

inline constexpr int kGroupsFirstPage = 2024, kGroupsLastPage = 2025, kGroupsFrame = 1320, kGroupsTabs = 200;
// How much taller than its templates the dialog is, for the tab strip.
inline constexpr int kGroupsTabGrowth = 30;

// The field a groupBy text names and whether it sorts descending.
struct GroupByText {
  std::u16string field;
  bool descending = false;
};
GroupByText ReadGroupBy(std::u16string_view groupBy);

class CGroupsAndAggregatesDialog : public CPagedDialog, public CGroupAggregateControls {
  VORN_MESSAGE_MAP()

 public:
  CGroupsAndAggregatesDialog(const ReportDialogContext& context, CWnd* parent);
  ~CGroupsAndAggregatesDialog() override;
  bool OnInitDialog() override;
  bool MergeTemplates() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return currentPage == 1 ? 1319 : 1349; }

  ReportDialogContext context;
  std::vector<std::unique_ptr<CReportField>> fields;
  // The source's Groups and their member names, as the dialog opened.
  std::vector<ISupports*> existing;

 private:
  void GrowForTabs();
  void OnTabChanged(NMHDR*, LRESULT*);
  void OnAddGroupItem() { OnAddGroup(); }
  void OnAddAllGroupsItem() { OnAddAllGroups(); }
  void OnRemoveGroupItem() { OnRemoveGroup(); }
  void OnRemoveAllGroupsItem() { OnRemoveAllGroups(); }
  void OnGroupSelectedItem() { OnGroupSelected(); }
  void OnAscendingItem() { OnSort(false); }
  void OnDescendingItem() { OnSort(true); }
  void OnAggregateGroupItem() { OnAggregateGroupChanged(); }
  void OnAggregateFieldItem() { OnAggregateFieldChanged(); }
  void OnAddAggregateItem() { OnAddAggregate(); }
  void OnAddAllAggregatesItem() { OnAddAllAggregates(); }
  void OnRemoveAggregateItem() { OnRemoveAggregate(); }
  void OnRemoveAllAggregatesItem() { OnRemoveAllAggregates(); }
};

// The launcher the report designer runs: true when OK changed the report.
bool RunGroupsAndAggregatesDialog(const ReportDialogContext& context);

}  // namespace vorn
