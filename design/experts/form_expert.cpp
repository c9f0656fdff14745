/*
 * Walks the developer through the pages of a dialog and hands the choices to a form builder when
 * the dialog ends. Stepping from the table page to the field page opens a query, keeps it in
 * query_ and refills the dual lists; Finish later uses that same query to turn the chosen names
 * back into field objects. Radio buttons and clicks on the pictures both end in SelectLayout or
 * ShowPictures, so the stored layout, the checks and the bitmaps change together. In scheme-only
 * mode the same class shows just page 4, and its two navigation buttons change their meaning. The
 * free functions at the end run the dialog modally, detach its controls and act on the end code.
 */
#include "design/experts/expert_support.h"
#include "design/experts/form_expert.h"

#include <memory>
#include <string>

#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/designer/design_files.h"
#include "design/experts/form_builder.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/control_names.h"
#include "forms/core/form_window.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/common_controls.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "host/framework/win_app.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Indexed by currentPage, so the order must follow the page order: the field page, index 2, gets
// 512.
constexpr UINT kHelpContexts[] = {517, 516, 512, 514, 515, 1199};


}  // namespace

// A layout outside 0 to 3 falls back to the columnar bitmap instead of reading past the table: 1
// gives 204, -1 gives 203.
int LayoutPictureBitmap(int layout) {
  constexpr int kBitmaps[] = {203, 204, 202, 205};
  return layout >= 0 && layout <= 3 ? kBitmaps[layout] : 203;
}

// The grid test comes first, so severalPages has no effect there: (1, true) gives 232, while (2,
// true) gives 230 and (2, false) 231.
int PagingPictureBitmap(int layout, bool severalPages) { return layout == 1 ? 232 : severalPages ? 230 : 231; }

// A double click in one of the field lists is mapped to the handler of the matching button, so
// both ways of moving a field report failures and refresh the buttons alike.
const MessageMapEntry CFormExpertDialog::messageEntries[] = {
    VORN_COMMAND(kLayoutColumnarRadio, CFormExpertDialog::OnColumnar),
    VORN_COMMAND(kLayoutRowsRadio, CFormExpertDialog::OnRows),
    VORN_COMMAND(kLayoutGridRadio, CFormExpertDialog::OnGrid),
    VORN_COMMAND(kPagingSeveralRadio, CFormExpertDialog::OnPaging),
    VORN_COMMAND(kPagingOneRadio, CFormExpertDialog::OnPaging),
    VORN_COMMAND(kComponentTypesButton, CFormExpertDialog::OnComponentTypes),
    VORN_CONTROL(LBN_SELCHANGE, kTableListId, CFormExpertDialog::OnTableChanged),
    VORN_CONTROL(LBN_DBLCLK, kTableListId, CFormExpertDialog::OnTableOpened),
    VORN_CONTROL(CBN_SELCHANGE, 2025, CFormExpertDialog::OnLookIn),
    VORN_COMMAND(2026, CFormExpertDialog::OnBrowseFolder),
    VORN_COMMAND(2032, CFormExpertDialog::OnAddField),
    VORN_CONTROL(LBN_DBLCLK, 2030, CFormExpertDialog::OnAddField),
    VORN_COMMAND(2033, CFormExpertDialog::OnAddAll),
    VORN_COMMAND(2034, CFormExpertDialog::OnRemoveField),
    VORN_CONTROL(LBN_DBLCLK, 2031, CFormExpertDialog::OnRemoveField),
    VORN_COMMAND(2035, CFormExpertDialog::OnRemoveAll),
    VORN_COMMAND(kExpertNext, CFormExpertDialog::OnNextOrFinish),
    VORN_COMMAND(kExpertBack, CFormExpertDialog::OnBackOrApply),
    VORN_MESSAGE(WM_LBUTTONDOWN, CFormExpertDialog::OnLeftButton),
    VORN_MESSAGE(WM_DRAWITEM, CFormExpertDialog::OnDrawSample),
    VORN_MESSAGE(WM_CTLCOLOREDIT, CFormExpertDialog::OnSampleColor),
    VORN_MESSAGE(WM_CTLCOLORSTATIC, CFormExpertDialog::OnSampleColor),
    VORN_CONTROL(CBN_SELCHANGE, kSchemeCombo, CFormExpertDialog::SchemeSelected),
    VORN_COMMAND(kSchemeSaveAs, CFormExpertDialog::SchemeSave),
    VORN_COMMAND(kSchemeDelete, CFormExpertDialog::SchemeDelete),
    VORN_COMMAND(kSchemeRestore, CFormExpertDialog::SchemeRestore),
    VORN_COMMAND(kSchemeFontButton, CFormExpertDialog::SchemeFont),
    VORN_CONTROL(CBN_SELCHANGE, kSchemeForeColor, CFormExpertDialog::SchemeFore),
    VORN_CONTROL(CBN_SELCHANGE, kSchemeBackColor, CFormExpertDialog::SchemeBack),
    VORN_NOTIFY(TCN_SELCHANGE, kSchemeTabs, CFormExpertDialog::SchemeTab),
    VORN_CONTROL(EN_SETFOCUS, kSchemeEditSample1, CFormExpertDialog::SchemeEditFocus),
    VORN_CONTROL(EN_SETFOCUS, kSchemeEditSample2, CFormExpertDialog::SchemeEditFocus),
    VORN_COMMAND(kSchemePushSample, CFormExpertDialog::SchemePush),
};
const MessageMap CFormExpertDialog::messageMap{"CFormExpertDialog", &CExpertDialog::messageMap,
                                               CFormExpertDialog::messageEntries};

// Scheme-only mode narrows the range of page templates, takes another common template and forces
// choicePage off, whatever the caller passed.
CFormExpertDialog::CFormExpertDialog(CDefFormWind* window, CFormExpertInfo* builder, bool choicePage, bool schemeOnly,
                                     CWnd* parent)
    : CExpertDialog(kFormExpertFirstPage, schemeOnly ? kSchemeOnlyLastPage : kFormExpertLastPage,
                    schemeOnly ? kSchemeOnlyCommon : kFormExpertCommon, schemeOnly ? false : choicePage, parent),
      window_(window),
      builder_(builder),
      schemeOnly_(schemeOnly) {}

// Gives back what the dialog owns: its counted reference on the query and the picture bitmaps,
// whose slots stay null until a picture was shown.
CFormExpertDialog::~CFormExpertDialog() {
  if (query_) query_->Release();
  for (HBITMAP picture : pictures_)
    if (picture) DeleteObject(picture);
}

bool CFormExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  CExpertControls::Attach(this);
  CTableAndSQLControls::Attach(this);
  // The dual lists read their owner, id layout and default button from these fields, so they are
  // set before Attach.
  CDualListBoxes::dialog = this;
  CDualListBoxes::layout = kDualListLayout1;
  CDualListBoxes::defaultButtonId = kExpertNext;
  CDualListBoxes::Attach();
  AttachSchemes(this);
  // Page numbers are offsets from the first template: 2005 - 2000 gives 5 for the full expert,
  // 2004 - 2000 gives 4 for the scheme page alone.
  lastPage = (schemeOnly_ ? kSchemeOnlyLastPage : kFormExpertLastPage) - kFormExpertFirstPage;
  titleStringId = static_cast<int>(kFormExpertTitle);
  captionStringId = static_cast<int>(kFormExpertCaption);
  // Only 1 and 2 are taken over from the stored setting. Any other value, a stored 3 included,
  // starts as columnar.
  const int stored = GetFormDesignerFieldsLayoutStyle();
  SelectLayout(stored == 1 || stored == 2 ? stored : 0);
  ExpertCheck(hwnd, kPagingSeveralRadio, true);
  ExpertCheck(hwnd, kPagingOneRadio, false);
  ShowPage(schemeOnly_ ? 4 : StartPage());
  // False tells Windows that the focus has been placed already, so it does not move it to the
  // first control.
  return false;
}

// The range check keeps a page without an entry of its own on the first page's context.
UINT CFormExpertDialog::HelpContext(UINT) {
  if (schemeOnly_) return 1481;
  return currentPage < std::size(kHelpContexts) ? kHelpContexts[currentPage] : kHelpContexts[0];
}

// The single place that changes layout_. It sets the radios one by one, because a layout can also
// come from a picture click or the stored setting, where no radio was pressed. A refused fourth
// layout returns early and leaves the state as it was.
void CFormExpertDialog::SelectLayout(int layout) {
  if (layout == 3 && !fourthLayoutAllowed_) return;
  layout_ = layout;
  ExpertCheck(hwnd, kLayoutColumnarRadio, layout == 0);
  ExpertCheck(hwnd, kLayoutRowsRadio, layout == 2);
  ExpertCheck(hwnd, kLayoutGridRadio, layout == 1);
  ExpertCheck(hwnd, kLayoutFourthRadio, layout == 3);
  // A grid has no pages: its paging controls are off.
  for (UINT id : {kComponentTypesButton, kPagingLabel, kPagingSeveralRadio, kPagingOneRadio})
    ExpertEnable(hwnd, id, layout != 1);
  // The paging picture depends on the layout too, so both pictures are chosen again.
  ShowPictures();
}

// Reads layout_ and the checked paging radio, so it has to run after either of them changes.
void CFormExpertDialog::ShowPictures() {
  // Each picture is the bitmap of the library, its text the bitmap's
  // resource name (what a screen reader and the tests read).
  const int bitmaps[2] = {LayoutPictureBitmap(layout_), PagingPictureBitmap(layout_, ExpertChecked(hwnd, kPagingSeveralRadio))};
  const UINT ids[2] = {kLayoutPicture, kPagingPicture};
  for (int i = 0; i < 2; ++i) ShowExpertPicture(hwnd, ids[i], bitmaps[i], pictures_[i]);
}

// Takes client coordinates and routes by page: page 4 goes to the scheme preview, page 3 is
// handled here, and the other pages ignore the click.
void CFormExpertDialog::OnPictureClick(POINT point) {
  auto boxOf = [&](UINT id, RECT& box) {
    return PointInDialogItem(hwnd, vorn::GetDlgItem(hwnd, static_cast<int>(id)), point, &box);
  };
  if (currentPage == 4) {
    OnSampleClick(point);
    return;
  }
  if (currentPage != 3) return;
  RECT box{};
  if (boxOf(kLayoutPicture, box)) {
    // Quarters: upper left columnar, upper right rows, lower left grid,
    // lower right the fourth layout; a middle line counts as upper or left.
    const bool right = point.x > (box.left + box.right) / 2, lower = point.y > (box.top + box.bottom) / 2;
    // In a box from 0 to 100 both ways, (70, 20) is right and upper and gives 2, (20, 70) gives 1,
    // and the exact middle (50, 50) gives 0.
    const int layout = lower ? (right ? 3 : 1) : (right ? 2 : 0);
    // A click on the layout already chosen stops here, so neither focus nor pictures change.
    if (layout == layout_ || (layout == 3 && !fourthLayoutAllowed_)) return;
    // Indexed by layout number, not by control id, which is why the grid radio stands before the
    // rows radio.
    constexpr UINT kRadios[] = {kLayoutColumnarRadio, kLayoutGridRadio, kLayoutRowsRadio, kLayoutFourthRadio};
    vorn::SetFocus(vorn::GetDlgItem(hwnd, static_cast<int>(kRadios[layout])));
    SelectLayout(layout);
    return;
  }
  // The grid has no paging halves, so its picture is not tested at all. An empty result then means
  // the same as a click beside the picture.
  const std::optional<bool> half = layout_ != 1 ? ExpertPictureHalf(hwnd, kPagingPicture, point) : std::nullopt;
  if (half) {
    const bool upper = *half;
    ExpertCheck(hwnd, kPagingSeveralRadio, upper);
    ExpertCheck(hwnd, kPagingOneRadio, !upper);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, static_cast<int>(upper ? kPagingSeveralRadio : kPagingOneRadio)));
    ShowPictures();
  }
}

// The casts to int16_t keep the sign of the coordinates: a low word of 0xFFFF means -1, not 65535.
// Default still runs, so the press keeps its normal effect.
LRESULT CFormExpertDialog::OnLeftButton(WPARAM, LPARAM lParam) {
  OnPictureClick(POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
  return Default();
}

// Returning 1 tells Windows that the item was drawn. Items that are not scheme samples fall
// through to the default handling.
LRESULT CFormExpertDialog::OnDrawSample(WPARAM wParam, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item && DrawSample(*item)) return 1;
  (void)wParam;
  return Default();
}

// Windows paints the control's background with the brush returned here. Controls for which the
// scheme page has no brush keep the default colours.
LRESULT CFormExpertDialog::OnSampleColor(WPARAM wParam, LPARAM lParam) {
  if (HBRUSH brush = SampleEditBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)))
    return reinterpret_cast<LRESULT>(brush);
  return Default();
}

void CFormExpertDialog::OnNextOrFinish() {
  if (schemeOnly_) {
    Finish(true);
    return;
  }
  // The sum is widened to a signed 64-bit value before it is compared. With templates 2000 to 2005
  // the limit is 5, so page 4 may move on and page 5 stays.
  if (static_cast<int64_t>(currentPage) + 1 <= lastTemplate - firstTemplate) ShowPage(currentPage + 1);
}

// In scheme-only mode this changes the form without making the scheme the current one; only Finish
// stores it. In the full expert it steps back, and page 0 has nothing before it.
void CFormExpertDialog::OnBackOrApply() {
  if (schemeOnly_) {
    // The form takes the scheme now; the page stays for another try.
    if (window_) ApplySchemeToForm(*window_, PageScheme());
    return;
  }
  if (currentPage >= 1) ShowPage(currentPage - 1);
}

// An error raised while the builder runs is shown and stops here, so the expert stays open with
// its choices.
void CFormExpertDialog::OnComponentTypes() {
  std::u16string unused;  // the forms' choices (mode 0)
  try {
    RunNamedPropertyBuilder(u"RunComponentTypesDialog", 0, unused, nullptr, hwnd);
  } catch (const RuntimeError& error) {
    ShowErrorText(error.number, error.argument);
  }
}

void CFormExpertDialog::OnTableOpened() { ShowPage(currentPage + 1); }

void CFormExpertDialog::OnAddField() {
  if (!MoveSelectedItem(false, true)) ReportFailure();
  UpdateButtons();
}
void CFormExpertDialog::OnAddAll() {
  if (!MoveAllItems(true, true)) ReportFailure();
  UpdateButtons();
}
void CFormExpertDialog::OnRemoveField() {
  if (!RemoveSelectedItem()) ReportFailure();
  UpdateButtons();
}
// Refills from the rowset instead of moving entries back, so the available fields return in the
// order they are added there. Fill is skipped when Clear fails.
void CFormExpertDialog::OnRemoveAll() {
  if (!Clear(true) || !Fill()) ReportFailure();
  UpdateButtons();
}

// Fails only when the list control is missing. Without a query or a rowset the list is simply left
// empty and the result is still true.
bool CFormExpertDialog::Fill() {
  if (!available.hwnd) return false;
  available.ResetContent();
  data::CRowset* rowset = data::RowsetOf(query_ ? data::QueryRowsetObject(query_) : nullptr);
  data::CObjectArray* fields = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  if (fields)
    for (int32_t i = 0; i < fields->Count(); ++i)
      if (data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i))) {
        // The position returned by LB_ADDSTRING is used for the item data, since a sorted list box
        // may not append. The data is the index in the rowset's field array, so it can skip
        // numbers where an element is not a field.
        const LRESULT at = available.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field->fieldName.c_str()));
        available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), i);
      }
  fourthLayoutAllowed_ = false;
  ExpertEnable(hwnd, kLayoutFourthRadio, false);
  return true;
}

// Turns the selected table into the open query behind the field page. It returns false, which
// keeps the dialog on the table page, when nothing is selected or no query opens.
bool CFormExpertDialog::ApplySelection() {
  std::u16string table;
  if (!ExpertSelectedTable(*this, table)) return false;
  // Going back and forth with the same table, compared without case, keeps the query and the
  // fields already chosen.
  if (!appliedTable_.empty() && StrCompareNoCase(table, appliedTable_)) return true;
  ISupports* form = window_ ? window_->LanguageObject() : nullptr;
  std::u16string member;
  ISupports* database = nullptr;
  ISupports* query = OpenExpertQuery(*this, table, form, true, member, &database);
  if (!query) return false;
  // The query of the table before went from the form.
  if (query_) query_->Release();
  // The old reference is released only after the new query has opened, so a failed attempt leaves
  // the previous one in place.
  query_ = query;
  if (ISupports* rowset = data::QueryRowsetObject(query)) SetExpertObjectMember(form, u"rowset", rowset);
  appliedTable_ = table;
  title_ = ExpertTableBaseName(table);
  // The form title is the table's base name with its first letter raised: orders becomes Orders.
  // An empty name is left alone.
  if (!title_.empty()) title_[0] = CharToUpper(title_[0]);
  if (builder_) {
    builder_->SetDataSource(query);
    builder_->SetDatabase(database);
  }
  // The database reference from OpenExpertQuery is needed only until the builder has received it,
  // and it is released here with or without a builder.
  if (database) database->Release();
  // The chosen fields belong to the table before, so they are cleared ahead of the refill.
  Clear(true);
  if (!Fill()) ReportFailure();
  return true;
}

// Only the step from page 1 to page 2 applies the table. Going back to page 0 leaves the query
// alone.
bool CFormExpertDialog::CanChangePage(uint32_t index) {
  if (currentPage == 1 && index == 2) return ApplySelection();
  return true;
}

// The base class switches the page first; the rest works on currentPage. A null result means that
// no page was shown, so focus and buttons are not touched.
CPagedDialog* CFormExpertDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CExpertDialog::ShowPage(index);
  if (!shown) return nullptr;
  switch (currentPage) {
    case 1:
      tables.SetFocus();
      UpdateDefaultButton(this);
      break;
    case 2:
      UpdateButtons();
      // With no field chosen yet the focus goes to the list to pick from, otherwise to Next.
      if (chosen.GetCount() == 0) available.SetFocus();
      else next.SetFocus();
      break;
    case 3:
      vorn::ShowWindow(vorn::GetDlgItem(hwnd, static_cast<int>(kLayoutFourthRadio)), SW_HIDE);
      // Filling the fields can withdraw permission for the fourth layout, so the choice is checked
      // again when the page appears.
      if (layout_ == 3 && !fourthLayoutAllowed_) SelectLayout(0);
      ShowPictures();
      next.SetFocus();
      break;
    case 4:
      if (HWND combo = vorn::GetDlgItem(hwnd, static_cast<int>(kSchemeCombo))) vorn::SetFocus(combo);
      if (schemeOnly_) SetWindowText(std::u16string(ResourceString(kFormExpertSchemeCaption)));
      break;
    default: break;
  }
  return shown;
}

// Stores the scheme before the modes part, so both of them make it current. In scheme-only mode
// the builder is not touched and run has no effect.
void CFormExpertDialog::Finish(bool run) {
  const CScheme scheme = ChosenScheme();
  StoreCurrentScheme(scheme);
  if (schemeOnly_) {
    EndDialog(kExpertSchemeOnly);
    return;
  }
  if (builder_) {
    builder_->SetTitle(title_);
    // The chosen list holds names only. They are looked up in the rowset in list order, which
    // becomes the order of AddObject calls, and a name that is not found is skipped.
    data::CRowset* rowset = data::RowsetOf(query_ ? data::QueryRowsetObject(query_) : nullptr);
    for (int i = 0; i < chosen.GetCount(); ++i)
      if (ISupports* field = data::RowsetFieldByName(rowset, chosen.GetText(i))) builder_->AddObject(field);
    builder_->SetLayoutStyle(layout_);
    SetFormDesignerFieldsLayoutStyle(layout_);
    // Several pages are passed on only for a layout that has pages. For the grid the value is 0
    // even when the radio is still checked.
    builder_->SetPaging(ExpertChecked(hwnd, kPagingSeveralRadio) && layout_ != 1 ? 1 : 0);
    builder_->SetSchemeText(kBuilderTitleColors, scheme.GetTitleColors());
    builder_->SetSchemeText(kBuilderTextColors, scheme.GetTextColors());
    builder_->SetSchemeText(kBuilderEditColors, scheme.GetEditColors());
    builder_->SetSchemeText(kBuilderPushColors, scheme.GetPushButtonColors());
    builder_->SetSchemeText(kBuilderShapeColors, scheme.GetShapeColors());
    builder_->SetSchemeText(kBuilderFormColor, scheme.GetFormColor());
    builder_->SetFontText(kBuilderTitleFont, scheme[kSchemeFontTitle]);
    builder_->SetFontText(kBuilderTextFont, scheme[kSchemeFontText]);
    builder_->SetFontText(kBuilderEditFont, scheme[kSchemeFontEdit]);
    builder_->SetFontText(kBuilderPushFont, scheme[kSchemeFontPush]);
  }
  EndDialog(run ? kExpertRun : kExpertDesign);
}

void CFormExpertDialog::OnBeforeLeave() {
  // The folder or database chosen on page 1 does not stay current.
  if (!schemeOnly_) ApplyCurrentLocation();
}

int OpenFormExpert(CDefFormWind* window, CFormExpertInfo* builder, bool showChoicePage, bool schemeOnly) {
  auto dialog = std::make_unique<CFormExpertDialog>(window, builder, showChoicePage, schemeOnly);
  const int code = static_cast<int>(dialog->DoModal());
  // Detaching is done here, while the dialog object still exists. The qualified names are needed
  // because several base classes have a Detach of their own.
  dialog->CExpertControls::Detach();
  dialog->CTableAndSQLControls::Detach();
  dialog->CDualListBoxes::Detach();
  dialog->DetachSchemes();
  return code;
}

// The builder is only there to fill the parameter: in scheme-only mode Finish returns before using
// it.
bool RunSchemeExpert(CDefFormWind* window) {
  CFormExpertInfo builder;
  return OpenFormExpert(window, &builder, false, true) == kExpertSchemeOnly;
}

// The builder lives on this stack frame, so its result must be placed or opened before the
// function returns. End codes other than design and run pass through with nothing built.
int RunFormExpertForDesign(CDefFormWind* window, bool showChoicePage) {
  CFormExpertInfo builder;
  const int code = OpenFormExpert(window, &builder, showChoicePage);
  if (code == kExpertDesign) {
    builder.PlaceControls(window, nullptr);
  } else if (code == kExpertRun) {
    // The form is written without the method editor's markers.
    const int32_t methodEditor = GetFormDesignerMethodEditor();
    // The setting is changed only around BuildForm and put back before the result is looked at, so
    // a false result restores it too.
    SetFormDesignerMethodEditor(0);
    const bool built = builder.BuildForm(window, nullptr);
    SetFormDesignerMethodEditor(methodEditor);
    if (!built || !builder.OpenResult(window, false)) return kExpertFailed;
  }
  return code;
}

void RegisterFormExpert() { SetFormExpertStep(&RunFormExpertForDesign); }

}  // namespace vorn
