// The report expert: a paged dialog that builds a report from a table or
// SQL file. Pages: the expert or a blank report (0), the table (1), whether
// fields are printed (2: 2251 choose fields, 2252 no fields, which skips
// page 3 both ways and counts one page fewer), the fields (3), the groups
// with their sort order (4), the aggregates of each group and of the whole
// report (5), the column or form layout and the page options (6), the
// title, date and page numbers (7). Finish fills a report package and
// builds the report: 2012 asks for the file, writes it and ends with -3
// (the caller runs it), 2013 ends with -4 (the caller opens the report
// in its designer, unsaved). A failed build keeps the expert open with
// its choices.
// CGroupAggregateControls is the groups and aggregates block (the group
// dual list, the ascending and descending buttons, the group combo, the
// aggregate-kind combo and the aggregate list) that the designers' groups
// dialog uses too. The aggregate-kind combo offers a numeric field the
// seven kinds (index 0 to 6 is kind 1 to 7) and any other field Max, Min
// and Count (index 0, 1, 2 is kind 3, 4, 5); the aggregate list may hold a
// field several times, the field and group lists may not.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/expert_dialog.h"
#include "design/dialogs/lookin_controls.h"
#include "design/experts/report_package.h"

namespace vorn {

inline constexpr int kReportExpertFirstPage = 2020, kReportExpertLastPage = 2027, kReportExpertCommon = 2028;
inline constexpr UINT kReportExpertTitle = 33613, kReportExpertCaption = 33623, kReportWideGroup = 33677,
                      kReportFileTitle = 20663;
inline constexpr int kChooseFieldsBitmap = 280, kNoFieldsBitmap = 284, kColumnLayoutBitmap = 272,
                     kFormLayoutBitmap = 276;
inline constexpr UINT kChooseFieldsRadio = 2251, kNoFieldsRadio = 2252, kFieldChoicePicture = 2250,
                      kGroupAscending = 2261, kGroupDescending = 2262, kAggregateGroupCombo = 2272,
                      kAggregateKindCombo = 2273, kColumnLayoutRadio = 2281, kFormLayoutRadio = 2282,
                      kReportLayoutPicture = 2280, kDrillDownCheck = 2283, kReportTitleEdit = 2285,
                      kReportDateCheck = 2286, kReportPageNumberCheck = 2287, kRecordsTogether = 2290,
                      kRecordNewFrame = 2291, kReportPortrait = 2294, kReportLandscape = 2295;

// The aggregate kind of a combo index: numeric fields 0..6 -> 1..7, others
// 0, 1, 2 -> 3, 4, 5; 0 for an index out of range.
int32_t AggregateKindOfIndex(bool numeric, int index);

class CGroupAggregateControls {
 public:
  virtual ~CGroupAggregateControls() = default;

  // Binds the block to the dialog's items; the report entry of the group
  // combo (string 33677) is a record of its own (kind 3).
  void AttachGroups(CDialog* dialog);
  void DetachGroups();
  // The fields a group or an aggregate may take (records the caller keeps).
  void SetFieldRecords(const std::vector<CReportField*>& fields);
  // Every group and aggregate gone; the combo holds the report entry only.
  void ResetGroups();
  // The handlers of the block's items.
  void OnAddGroup();
  void OnAddAllGroups();
  void OnRemoveGroup();
  void OnRemoveAllGroups();
  void OnGroupSelected();
  void OnSort(bool descending);
  void OnAggregateGroupChanged();
  void OnAggregateFieldChanged();
  void OnAddAggregate();
  void OnAddAllAggregates();
  void OnRemoveAggregate();
  void OnRemoveAllAggregates();

  // The groups in list order (their records carry sort and aggregates),
  // and the report-wide entry.
  std::vector<CReportField*> Groups() const;
  CReportField* ReportEntry() { return reportEntry_.get(); }
  // The sort buttons follow the selected group (off without groups).
  void UpdateSortButtons();

  CDualListBoxes groups;                          // layout 2: 2040 to 2045
  CListBox aggregateFields, aggregates;           // 2050, 2051
  CButton ascending, descending;

 private:
  CReportField* CurrentGroup();
  void FillAggregates();
  void FillKinds();

  CDialog* dialog_ = nullptr;
  std::vector<CReportField*> fields_;
  std::vector<std::unique_ptr<CReportField>> groupRecords_;
  std::unique_ptr<CReportField> reportEntry_;
  int kindsShown_ = 0;
};

class CReportExpertDialog : public CExpertDialog, public CTableAndSQLControls, public CGroupAggregateControls {
  VORN_MESSAGE_MAP()

 public:
  // fileName: in, the name offered; out, the name written.
  CReportExpertDialog(bool choicePage, std::u16string* fileName, ISupports* report, CWnd* parent = nullptr);
  ~CReportExpertDialog() override;

  bool OnInitDialog() override;
  bool CanChangePage(uint32_t index) override;
  CPagedDialog* ShowPage(uint32_t index) override;
  void AdjustStepNumbers(int& step, int& count) override;
  void Finish(bool run) override;
  void OnBeforeLeave() override;
  UINT HelpContext(UINT) override;

  CReportPackage* Package() { return package_.get(); }
  CDualListBoxes& fieldLists() { return fieldLists_; }

 private:
  void OnTableChanged() { UpdateDefaultButton(this); }
  void OnTableOpened() { ShowPage(currentPage + 1); }
  void OnLookIn() { OnLocationChanged(this); }
  void OnBrowseFolder() { OnBrowse(this); }
  void OnAddField();
  void OnAddAllFields();
  void OnRemoveField();
  void OnRemoveAllFields();
  void OnLayout(int layout);
  void OnColumnLayout() { OnLayout(1); }
  void OnFieldChoice();
  LRESULT OnLeftButton(WPARAM, LPARAM lParam);
  void OnFormLayout() { OnLayout(0); }
  // The block's handlers as the dialog's own (the message map's entries).
  void BlockAddGroup() { OnAddGroup(); }
  void BlockAddAllGroups() { OnAddAllGroups(); }
  void BlockRemoveGroup() { OnRemoveGroup(); }
  void BlockRemoveAllGroups() { OnRemoveAllGroups(); }
  void BlockGroupSelected() { OnGroupSelected(); }
  void BlockAggregateGroupChanged() { OnAggregateGroupChanged(); }
  void BlockAggregateFieldChanged() { OnAggregateFieldChanged(); }
  void BlockAddAggregate() { OnAddAggregate(); }
  void BlockAddAllAggregates() { OnAddAllAggregates(); }
  void BlockRemoveAggregate() { OnRemoveAggregate(); }
  void BlockRemoveAllAggregates() { OnRemoveAllAggregates(); }
  void OnAscending() { OnSort(false); }
  void OnDescending() { OnSort(true); }
  bool NoFields() const;
  bool ApplySelection();
  bool FillFieldLists();

  std::u16string* fileName_;
  ISupports* report_;
  ISupports* query_ = nullptr;  // counted; a member of the report
  std::u16string appliedTable_;
  int32_t layout_ = 1;
  std::unique_ptr<CReportPackage> package_;
  std::vector<std::unique_ptr<CReportField>> fieldRecords_;
  CDualListBoxes fieldLists_;  // layout 1: 2030 to 2035
  HBITMAP pictures_[2] = {nullptr, nullptr};  // the field choice and layout pictures shown
};

// Runs the report expert on the report object: -3 built and written under
// *fileName, -4 built for the designer, -2 the blank choice, IDCANCEL,
// -1 when the expert cannot start.
int RunReportExpert(bool choicePage, std::u16string& fileName, ISupports* report);
// The report design command's EXPERT forms run this expert from now on.
void RegisterReportExperts();

}  // namespace vorn
