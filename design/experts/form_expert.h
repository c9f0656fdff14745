// The form expert: a paged dialog that designs a new data-entry form. The
// developer picks the expert or a blank form (page 0), a table or SQL file
// of a folder or database (page 1), its fields (page 2), the layout and
// paging (page 3; the radios map to the builder's styles out of order:
// 2111 columnar 0, 2113 grid 1, 2112 rows 2, 2114 the fourth, never
// offered), and a colour and font scheme among the stored ones (page 4),
// and finishes by running the form (2012, end code -3) or designing it
// (2013, -4). Leaving page 1 makes the table's query a member of the
// designed form's object. The chosen scheme becomes the current one.
// RunFormExpertForDesign is what the form designer's opener runs for
// CREATE FORM ... EXPERT: it fills a form builder through the expert and
// places, saves and runs the form as the end code says.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/expert_dialog.h"
#include "design/dialogs/lookin_controls.h"
#include "design/experts/design_schemes.h"
#include "design/experts/scheme_page.h"

namespace vorn {

class CDefFormWind;
class CFormExpertInfo;

inline constexpr int kFormExpertFirstPage = 2000, kFormExpertLastPage = 2005, kFormExpertCommon = 2007,
                     kSchemeOnlyLastPage = 2004, kSchemeOnlyCommon = 2008;
inline constexpr UINT kFormExpertTitle = 33611, kFormExpertCaption = 33621, kFormExpertSchemeCaption = 33695;
inline constexpr UINT kLayoutColumnarRadio = 2111, kLayoutRowsRadio = 2112, kLayoutGridRadio = 2113,
                      kLayoutFourthRadio = 2114, kLayoutPicture = 2110, kPagingPicture = 2127,
                      kPagingSeveralRadio = 2128, kPagingOneRadio = 2129, kComponentTypesButton = 2125,
                      kPagingLabel = 2126, kSchemeListId = 2130;
// The layout and paging pictures: bitmaps 203, 204, 202, 205 for layouts
// 0 to 3, 230 several pages, 231 one page, 232 the grid.
int LayoutPictureBitmap(int layout);
int PagingPictureBitmap(int layout, bool severalPages);

class CFormExpertDialog : public CExpertDialog,
                          public CTableAndSQLControls,
                          public CDualListBoxes,
                          public CSchemeControls {
  VORN_MESSAGE_MAP()

 public:
  // schemeOnly: only the scheme page, for a form that exists; Next ends
  // with 1 (the scheme becomes the current one), Back applies the scheme
  // to the form at once and stays.
  CFormExpertDialog(CDefFormWind* window, CFormExpertInfo* builder, bool choicePage, bool schemeOnly = false,
                    CWnd* parent = nullptr);
  ~CFormExpertDialog() override;

  bool OnInitDialog() override;
  bool CanChangePage(uint32_t index) override;
  CPagedDialog* ShowPage(uint32_t index) override;
  void Finish(bool run) override;
  void OnBeforeLeave() override;
  UINT HelpContext(UINT) override;
  // The dual lists' fill: the field names of the chosen query.
  bool Fill() override;

  // 0 columnar, 1 grid, 2 rows (3 never offered).
  void SelectLayout(int layout);
  int Layout() const { return layout_; }
  // The scheme the page stands on.
  const CScheme& ChosenScheme() const { return PageScheme(); }
  // A left button press at a point of the client area: the layout and
  // paging pictures of page 3, the form preview of page 4.
  void OnPictureClick(POINT point);

 private:
  void OnColumnar() { SelectLayout(0); }
  void OnRows() { SelectLayout(2); }
  void OnGrid() { SelectLayout(1); }
  void OnPaging() { ShowPictures(); }
  void OnComponentTypes();
  void OnNextOrFinish();
  void OnBackOrApply();
  LRESULT OnLeftButton(WPARAM, LPARAM lParam);
  LRESULT OnDrawSample(WPARAM, LPARAM lParam);
  LRESULT OnSampleColor(WPARAM wParam, LPARAM lParam);
  void SchemeSelected() { OnSchemeSelected(); }
  void SchemeSave() { OnSaveScheme(); }
  void SchemeDelete() { OnDeleteScheme(); }
  void SchemeRestore() { OnRestoreSchemes(); }
  void SchemeFont() { OnSchemeFont(); }
  void SchemeFore() { OnForeColor(); }
  void SchemeBack() { OnBackColor(); }
  void SchemeTab(NMHDR*, LRESULT*) { OnTabChanged(); }
  void SchemeEditFocus() { OnEditSampleFocus(); }
  void SchemePush() { OnPushSample(); }
  void OnTableChanged() { UpdateDefaultButton(this); }
  void OnTableOpened();
  void OnLookIn() { OnLocationChanged(this); }
  void OnBrowseFolder() { OnBrowse(this); }
  void OnAddField();
  void OnAddAll();
  void OnRemoveField();
  void OnRemoveAll();
  void ShowPictures();
  bool ApplySelection();

  CDefFormWind* window_;
  CFormExpertInfo* builder_;
  int layout_ = 0;
  bool fourthLayoutAllowed_ = false;
  ISupports* query_ = nullptr;  // counted; a member of the form's object
  std::u16string appliedTable_, title_;
  bool schemeOnly_ = false;
  HBITMAP pictures_[2] = {nullptr, nullptr};  // the layout and paging pictures shown
};

// Runs the expert modally on the window with the builder: its end code.
int OpenFormExpert(CDefFormWind* window, CFormExpertInfo* builder, bool showChoicePage, bool schemeOnly = false);
// The scheme page alone on a form window: true when it ended with a scheme
// chosen (it is then the current scheme).
bool RunSchemeExpert(CDefFormWind* window);
// The form designer's expert step on a new design window: -4 leaves the
// controls on the design window, -3 saves the form and runs it, -2 and a
// cancel leave the window blank. The end code.
int RunFormExpertForDesign(CDefFormWind* window, bool showChoicePage);
// The opener's expert step is this expert from now on.
void RegisterFormExpert();

}  // namespace vorn
