// The scheme page of the form expert (also shown alone to give a form a
// scheme): a combo box of the stored schemes with save as, delete and
// restore, six tabs for the parts of a form (title, text, entry field, push
// button, shape, form) with the chosen part's font and colours, and
// previews drawn in the page's scheme. A change that makes the page's
// scheme look like a stored one selects that entry; one that matches none
// leaves no entry selected and the name empty. A click in the form preview
// picks the tab of the part under it; an entry sample never takes typing:
// focusing it picks the entry-field tab and moves on to the push button.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/color_combo_box.h"
#include "design/experts/design_schemes.h"
#include "host/framework/dialog.h"

namespace vorn {

inline constexpr UINT kSchemeCombo = 2130, kSchemeSaveAs = 2131, kSchemeDelete = 2132, kSchemeRestore = 2133,
                      kSchemeTabs = 2140, kSchemeFontEditFirst = 2150, kSchemeForeColor = 2154,
                      kSchemeBackColor = 2155, kSchemeImageCombo = 2156, kSchemeForeMore = 2157,
                      kSchemeBackMore = 2158, kSchemeImageButton = 2159, kSchemeFormSample = 2160,
                      kSchemeTitleSample = 2161, kSchemeTextSample1 = 2162, kSchemeTextSample2 = 2163,
                      kSchemeEditSample1 = 2164, kSchemeEditSample2 = 2165, kSchemePushSample = 2166,
                      kSchemeShapeSample = 2167, kSchemeFontButton = 49, kSchemeRestoreQuestion = 33700,
                      kSchemeRestoreWarning = 33701, kSchemeTabNames = 33702;

// Whether a point of the dialog's client area lies in a visible item, and
// the item's box there.
bool PointInDialogItem(HWND dialog, HWND item, POINT point, RECT* box = nullptr);

class CSchemeControls {
 public:
  virtual ~CSchemeControls();

  // Binds the page's controls, fills the tabs and loads the combo.
  void AttachSchemes(CDialog* dialog);
  void DetachSchemes();
  // The page's scheme (what Finish takes).
  const CScheme& PageScheme() const { return scheme_; }
  int CurrentTab() const;
  void SelectTab(int tab);
  // A test's table in place of the shipped one (empty: the shipped one).
  static void SetTableForTests(std::u16string_view path);

  // The page's handlers, relayed by its dialog.
  void OnSchemeSelected();
  void OnSaveScheme();
  void OnDeleteScheme();
  void OnRestoreSchemes();
  void OnSchemeFont();
  void OnForeColor();
  void OnBackColor();
  void OnTabChanged() { ShowTab(); }
  void OnEditSampleFocus();
  void OnPushSample() { SelectTab(3); }
  // A left click at a point of the dialog's client area: true when it fell
  // in the form preview (a tab is picked).
  bool OnSampleClick(POINT point);
  // The previews' painting; false for another control.
  bool DrawSample(const DRAWITEMSTRUCT& item);
  // The entry samples' colours; null for another control.
  HBRUSH SampleEditBrush(HWND control, HDC dc);

 private:
  void LoadCombo();
  void FreeEntries();
  void TakeEntry(int index);
  void ShowTab();
  void ShowValues();
  void ReadBack();
  void AfterChange();
  void Refresh();
  void UpdateSchemeButtons();
  HWND Item(UINT id) const;
  std::u16string ChooserColor(CColorComboBox& chooser) const;

  CDialog* dialog_ = nullptr;
  CScheme scheme_;
  CSchemesList* list_ = nullptr;
  std::vector<std::unique_ptr<CScheme>> entries_;  // the combo's entries in order
  CColorComboBox fore_, back_;
  HBRUSH editBrush_ = nullptr;
  HFONT fonts_[4] = {};  // title, text, entry field, push button
  HBITMAP image_ = nullptr;  // the form's background image, when it names a file
};

}  // namespace vorn
