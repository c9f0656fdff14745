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
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kHelpContexts[] = {517, 516, 512, 514, 515, 1199};


}  // namespace

int LayoutPictureBitmap(int layout) {
  constexpr int kBitmaps[] = {203, 204, 202, 205};
  return layout >= 0 && layout <= 3 ? kBitmaps[layout] : 203;
}

int PagingPictureBitmap(int layout, bool severalPages) { return layout == 1 ? 232 : severalPages ? 230 : 231; }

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
};
const MessageMap CFormExpertDialog::messageMap{"CFormExpertDialog", &CExpertDialog::messageMap,
                                               CFormExpertDialog::messageEntries};

CFormExpertDialog::CFormExpertDialog(CDefFormWind* window, CFormExpertInfo* builder, bool choicePage, CWnd* parent)
    : CExpertDialog(kFormExpertFirstPage, kFormExpertLastPage, kFormExpertCommon, choicePage, parent),
      window_(window),
      builder_(builder) {}

CFormExpertDialog::~CFormExpertDialog() {
  if (query_) query_->Release();
}

bool CFormExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  CExpertControls::Attach(this);
  CTableAndSQLControls::Attach(this);
  CDualListBoxes::dialog = this;
  CDualListBoxes::layout = kDualListLayout1;
  CDualListBoxes::defaultButtonId = kExpertNext;
  CDualListBoxes::Attach();
  schemeList_.Attach(vorn::GetDlgItem(hwnd, static_cast<int>(kSchemeListId)));
  FillSchemes();
  lastPage = kFormExpertLastPage - kFormExpertFirstPage;
  titleStringId = static_cast<int>(kFormExpertTitle);
  captionStringId = static_cast<int>(kFormExpertCaption);
  const int stored = GetFormDesignerFieldsLayoutStyle();
  SelectLayout(stored == 1 || stored == 2 ? stored : 0);
  ExpertCheck(hwnd, kPagingSeveralRadio, true);
  ExpertCheck(hwnd, kPagingOneRadio, false);
  ShowPage(StartPage());
  return false;
}

UINT CFormExpertDialog::HelpContext(UINT) {
  return currentPage < std::size(kHelpContexts) ? kHelpContexts[currentPage] : kHelpContexts[0];
}

void CFormExpertDialog::FillSchemes() {
  schemes_.clear();
  schemes_.push_back(DefaultScheme());
  CSchemesList* list = CSchemesList::Create();
  if (list->Open()) {
    list->Rewind();
    while (CScheme* scheme = list->ReadCurrent()) {
      schemes_.push_back(*scheme);
      delete scheme;
    }
  }
  list->Release();
  CScheme current;
  LoadCurrentScheme(current);
  int chosen = 0;
  for (size_t i = 0; i < schemes_.size(); ++i) {
    if (schemeList_.hwnd) schemeList_.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(schemes_[i].Name().c_str()));
    if (i > 0 && StrCompareNoCase(schemes_[i].Name(), current.Name())) chosen = static_cast<int>(i);
  }
  if (schemeList_.hwnd) schemeList_.SetCurSel(chosen);
}

const CScheme& CFormExpertDialog::ChosenScheme() const {
  const int index = schemeList_.hwnd ? schemeList_.GetCurSel() : 0;
  return schemes_[index >= 0 && static_cast<size_t>(index) < schemes_.size() ? static_cast<size_t>(index) : 0];
}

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
  ShowPictures();
}

void CFormExpertDialog::ShowPictures() {
  // The pictures name their bitmap in their text until the library has
  // the bitmaps (a screen reader and the tests read the same).
  const int paging = PagingPictureBitmap(layout_, ExpertChecked(hwnd, kPagingSeveralRadio));
  auto number = [](int n) {
    const std::string digits = std::to_string(n);
    return u"#" + std::u16string(digits.begin(), digits.end());
  };
  SetDlgItemTextW(hwnd, kLayoutPicture, number(LayoutPictureBitmap(layout_)).c_str());
  SetDlgItemTextW(hwnd, kPagingPicture, number(paging).c_str());
}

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
void CFormExpertDialog::OnRemoveAll() {
  if (!Clear(true) || !Fill()) ReportFailure();
  UpdateButtons();
}

bool CFormExpertDialog::Fill() {
  if (!available.hwnd) return false;
  available.ResetContent();
  data::CRowset* rowset = data::RowsetOf(query_ ? data::QueryRowsetObject(query_) : nullptr);
  data::CObjectArray* fields = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  if (fields)
    for (int32_t i = 0; i < fields->Count(); ++i)
      if (data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i))) {
        const LRESULT at = available.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field->fieldName.c_str()));
        available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), i);
      }
  fourthLayoutAllowed_ = false;
  ExpertEnable(hwnd, kLayoutFourthRadio, false);
  return true;
}

bool CFormExpertDialog::ApplySelection() {
  std::u16string table;
  if (!ExpertSelectedTable(*this, table)) return false;
  if (!appliedTable_.empty() && StrCompareNoCase(table, appliedTable_)) return true;
  ISupports* form = window_ ? window_->LanguageObject() : nullptr;
  std::u16string member;
  ISupports* query = OpenExpertQuery(*this, table, form, true, member);
  if (!query) return false;
  // The query of the table before goes from the form.
  if (query_) {
    SetExpertObjectMember(form, queryMember_, nullptr);
    query_->Release();
  }
  query_ = query;
  queryMember_ = member;
  if (ISupports* rowset = data::QueryRowsetObject(query)) SetExpertObjectMember(form, u"rowset", rowset);
  appliedTable_ = table;
  title_ = ExpertTableBaseName(table);
  if (!title_.empty()) title_[0] = CharToUpper(title_[0]);
  if (builder_) {
    builder_->SetDataSource(query);
    builder_->SetDatabase(nullptr);
  }
  Clear(true);
  if (!Fill()) ReportFailure();
  return true;
}

bool CFormExpertDialog::CanChangePage(uint32_t index) {
  if (currentPage == 1 && index == 2) return ApplySelection();
  return true;
}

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
      if (chosen.GetCount() == 0) available.SetFocus();
      else next.SetFocus();
      break;
    case 3:
      vorn::ShowWindow(vorn::GetDlgItem(hwnd, static_cast<int>(kLayoutFourthRadio)), SW_HIDE);
      if (layout_ == 3 && !fourthLayoutAllowed_) SelectLayout(0);
      ShowPictures();
      next.SetFocus();
      break;
    case 4:
      schemeList_.SetFocus();
      break;
    default: break;
  }
  return shown;
}

void CFormExpertDialog::Finish(bool run) {
  const CScheme scheme = ChosenScheme();
  StoreCurrentScheme(scheme);
  if (builder_) {
    builder_->SetTitle(title_);
    data::CRowset* rowset = data::RowsetOf(query_ ? data::QueryRowsetObject(query_) : nullptr);
    for (int i = 0; i < chosen.GetCount(); ++i)
      if (ISupports* field = data::RowsetFieldByName(rowset, chosen.GetText(i))) builder_->AddObject(field);
    builder_->SetLayoutStyle(layout_);
    SetFormDesignerFieldsLayoutStyle(layout_);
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
  ApplyCurrentLocation();
}

int OpenFormExpert(CDefFormWind* window, CFormExpertInfo* builder, bool showChoicePage) {
  auto dialog = std::make_unique<CFormExpertDialog>(window, builder, showChoicePage);
  const int code = static_cast<int>(dialog->DoModal());
  dialog->CExpertControls::Detach();
  dialog->CTableAndSQLControls::Detach();
  dialog->CDualListBoxes::Detach();
  return code;
}

int RunFormExpertForDesign(CDefFormWind* window, bool showChoicePage) {
  CFormExpertInfo builder;
  const int code = OpenFormExpert(window, &builder, showChoicePage);
  if (code == kExpertDesign) {
    builder.PlaceControls(window, nullptr);
  } else if (code == kExpertRun) {
    // The form is written without the method editor's markers.
    const int32_t methodEditor = GetFormDesignerMethodEditor();
    SetFormDesignerMethodEditor(0);
    const bool built = builder.BuildForm(window, nullptr);
    SetFormDesignerMethodEditor(methodEditor);
    if (!built || !builder.OpenResult(window, false)) return kExpertFailed;
  }
  return code;
}

void RegisterFormExpert() { SetFormExpertStep(&RunFormExpertForDesign); }

}  // namespace vorn
