// The label expert: a paged dialog that builds a label report. Pages: the
// expert or blank labels (0), the table or SQL file (1), the label's lines
// composed of fields, texts and calculated entries, by hand or by the
// address rules of the user's country (2), the sort fields (3), the label
// stock (4) and the finish (5). Finish hands the lines to the report
// package: a line of two or more items, all fields or texts with at least
// one field, becomes one calculated entry joining them with " + "; other
// lines keep their items, a character field inside TRIM. 2012 asks for
// the file, writes it and ends with -3 (the caller runs it), 2013 ends with
// -4 (the caller opens the labels in their designer, unsaved). The chosen
// stock's entry is stored as the LabelDesigner setting LabelType.
// CLabelExpertListBoxFieldsTarget is the line list: each line its number
// and one raised box per item; clicks pick the line and item under the
// pointer, Left and Right move within a line.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/expert_dialog.h"
#include "design/dialogs/lookin_controls.h"
#include "design/experts/label_types.h"
#include "design/experts/report_package.h"

namespace vorn {

inline constexpr int kLabelExpertFirstPage = 2030, kLabelExpertLastPage = 2035, kLabelExpertCommon = 2036;
inline constexpr UINT kLabelExpertTitle = 33612, kLabelExpertCaption = 33622, kLabelTypesUnreadable = 33649,
                      kNoAddressRule = 33650, kLabelLineEntryName = 33654, kAddressRulesInvalid = 33655,
                      kLabelFileTitle = 20664;
inline constexpr UINT kLabelFieldList = 2030, kLabelLineList = 2031, kLabelAddField = 2300, kLabelTextEdit = 2301,
                      kLabelAddText = 2302, kLabelComma = 2310, kLabelPeriod = 2311, kLabelDash = 2312,
                      kLabelColon = 2313, kLabelSpace = 2314, kLabelCalculated = 2255, kLabelNewLine = 2320,
                      kLabelAddressRules = 2321, kLabelRemoveItem = 2322, kLabelEditItem = 2323;
inline constexpr int kLabelTextLength = 100;

class CLabelExpertDialog;

class CLabelExpertListBoxFieldsTarget : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  CLabelExpertDialog* owner = nullptr;
  // The box of item `item` of line `line` in client pixels, scrolled.
  RECT ItemBox(int line, size_t item) const;

 private:
  LRESULT OnDrawItem(WPARAM, LPARAM lParam);
  LRESULT OnButtonDown(WPARAM, LPARAM lParam);
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  void PickAt(int x, int y, bool appendBelow);
};

class CLabelExpertDialog : public CExpertDialog, public CTableAndSQLControls, public CLabelTypeControls {
  VORN_MESSAGE_MAP()

 public:
  using Line = std::vector<CReportField*>;

  // fileName: in, the name offered; out, the name written.
  CLabelExpertDialog(bool choicePage, std::u16string* fileName, ISupports* report, CWnd* parent = nullptr);
  ~CLabelExpertDialog() override;

  bool OnInitDialog() override;
  bool CanChangePage(uint32_t index) override;
  CPagedDialog* ShowPage(uint32_t index) override;
  void Finish(bool run) override;
  void OnBeforeLeave() override;
  UINT HelpContext(UINT) override;

  const std::vector<Line>& Lines() const { return lines_; }
  int SelectedLine() const { return selectedLine_; }
  int SelectedItem() const { return selectedItem_; }
  void Select(int line, int item);
  void AppendLine();
  // The line list's view of the lines (one text a line) and the buttons.
  void RefreshLines();
  void UpdateButtons();
  // The package's records of line i (copies; calculated entries made of a
  // joined line or a character field). False when a text cannot be quoted.
  bool LineRecords(size_t i, std::vector<std::unique_ptr<CReportField>>& out) const;
  void DetachAll();

 private:
  void OnTableChanged() { UpdateDefaultButton(this); }
  void OnTableOpened() { ShowPage(currentPage + 1); }
  void OnLookIn() { OnLocationChanged(this); }
  void OnBrowseFolder() { OnBrowse(this); }
  void OnAddField();
  void OnAddText();
  void OnComma() { InsertText(u","); }
  void OnPeriod() { InsertText(u"."); }
  void OnDash() { InsertText(u"-"); }
  void OnColon() { InsertText(u":"); }
  void OnSpace() { InsertText(u" "); }
  void OnTextChanged() { UpdateButtons(); }
  void OnCalculated();
  void OnNewLine();
  void OnAddressRules();
  void OnRemoveItem();
  void OnEditItem();
  void OnLabelTypeChanged() { ShowLabelType(); }
  void OnLineClicked() {}
  void OnAddSort();
  void OnAddAllSorts();
  void OnRemoveSort();
  void OnRemoveAllSorts();
  void OnAscending() { SetSort(1); }
  void OnDescending() { SetSort(2); }
  void SetSort(int32_t sort);
  void UpdateSortButtons();

  void InsertItem(CReportField* item);
  void InsertText(const std::u16string& text);
  bool ApplySelection();
  bool FillFields();
  void FillSortList();
  CReportField* SortItemAt(CListBox& list, int at) const;
  CReportField* NewRecord();
  void ReturnField(CReportField* field);

  std::u16string* fileName_;
  ISupports* report_;
  ISupports* query_ = nullptr;  // counted; a member of the report
  std::u16string appliedTable_;
  std::unique_ptr<CReportPackage> package_;
  std::vector<std::unique_ptr<CReportField>> records_;  // every field, text and calculated entry
  std::vector<CReportField*> fieldRecords_;             // the table's fields, in order
  std::vector<Line> lines_;
  int selectedLine_ = 0, selectedItem_ = -1;
  bool typesRead_ = false;
  CLabelExpertListBoxFieldsTarget lineList_;
  CListBox fieldList_;
  CDualListBoxes sortLists_;  // layout 2: 2040 to 2045
  std::vector<CReportField*> sortItems_;
};

// Runs the label expert on the report object: -3 built and written under
// *fileName, -4 built for the designer, -2 the blank choice, IDCANCEL,
// -1 when the expert cannot start.
int RunLabelExpert(bool choicePage, std::u16string& fileName, ISupports* report);
// The expression of a label text: a Qel string in delimiters it does not
// hold; empty when it holds all of them.
std::u16string QuotedLabelText(std::u16string_view text);

}  // namespace vorn
