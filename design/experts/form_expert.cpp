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
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kHelpContexts[] = {517, 516, 512, 514, 515, 1199};

void SetObjectCell(ISupports* object, std::u16string_view name, ISupports* value) {
  CVar cell = LogicalFalseCell();
  ReleaseCellOnExit guard{cell};
  if (value) cell.SetObject(value);
  else cell.SetFixedString(kTypeNullObject, 0);
  SetMemberByName(object, name, cell);
}

// A table's name as a title and a member base: no folder, no extension.
std::u16string TableBaseName(std::u16string name) {
  if (const size_t colon = name.rfind(u':'); colon != std::u16string::npos && name.front() == u':')
    name.erase(0, colon + 1);
  if (const size_t slash = name.find_last_of(u"\\/"); slash != std::u16string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos) name.resize(dot);
  return name;
}

bool IsChecked(HWND dialog, UINT id) { return SendDlgItemMessageW(dialog, static_cast<int>(id), BM_GETCHECK, 0, 0) != 0; }
void Check(HWND dialog, UINT id, bool on) {
  SendDlgItemMessageW(dialog, static_cast<int>(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}
void EnableItem(HWND dialog, UINT id, bool on) {
  if (HWND item = vorn::GetDlgItem(dialog, static_cast<int>(id))) EnableWindow(item, on);
}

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
  Check(hwnd, kPagingSeveralRadio, true);
  Check(hwnd, kPagingOneRadio, false);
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
  Check(hwnd, kLayoutColumnarRadio, layout == 0);
  Check(hwnd, kLayoutRowsRadio, layout == 2);
  Check(hwnd, kLayoutGridRadio, layout == 1);
  Check(hwnd, kLayoutFourthRadio, layout == 3);
  // A grid has no pages: its paging controls are off.
  for (UINT id : {kComponentTypesButton, kPagingLabel, kPagingSeveralRadio, kPagingOneRadio})
    EnableItem(hwnd, id, layout != 1);
  ShowPictures();
}

void CFormExpertDialog::ShowPictures() {
  // The pictures name their bitmap in their text until the library has
  // the bitmaps (a screen reader and the tests read the same).
  const int paging = PagingPictureBitmap(layout_, IsChecked(hwnd, kPagingSeveralRadio));
  auto number = [](int n) {
    const std::string digits = std::to_string(n);
    return u"#" + std::u16string(digits.begin(), digits.end());
  };
  SetDlgItemTextW(hwnd, kLayoutPicture, number(LayoutPictureBitmap(layout_)).c_str());
  SetDlgItemTextW(hwnd, kPagingPicture, number(paging).c_str());
}

void CFormExpertDialog::OnComponentTypes() {
  App().MessageBox(u"The component types dialog is not available.", ResourceString(kFormExpertTitle),
                   kMbOk | kMbIconInformation);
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
  EnableItem(hwnd, kLayoutFourthRadio, false);
  return true;
}

bool CFormExpertDialog::ApplySelection() {
  std::u16string table;
  if (!GetSelectedTable(table)) return false;
  // A table of the current folder is named as the list shows it, so that
  // the form does not hold the folder's path.
  if (!SelectionIsDatabase() && tables.GetCurSel() >= 0) {
    const std::u16string shown = tables.GetText(tables.GetCurSel());
    if (table.size() > shown.size() && StrCompareNoCase(table, GetCurrentDirectoryName() + shown)) table = shown;
  }
  if (!appliedTable_.empty() && StrCompareNoCase(table, appliedTable_)) return true;
  ISupports* form = window_ ? window_->LanguageObject() : nullptr;
  if (!form) return false;
  ISupports* query = nullptr;
  try {
    query = data::CreateDefaultQuery(QuerySource(table), true, false);
  } catch (const RuntimeError& e) {
    Errors().current = 0;
    ShowErrorText(e.number, e.argument);
    return false;
  }
  if (!query) return false;
  // The query of the table before goes from the form.
  if (query_) {
    SetObjectCell(form, queryMember_, nullptr);
    query_->Release();
  }
  query_ = query;
  std::u16string base = UpperText(TableBaseName(table));
  if (base.empty() || !IsIdentifier(base.c_str())) TextToIdentifier(base);
  queryMember_ = UniqueMemberName(form, base);
  SetObjectCell(query, u"parent", form);
  EnsureMemberRefersTo(form, query, InternNameString(queryMember_));
  if (ISupports* rowset = data::QueryRowsetObject(query)) SetObjectCell(form, u"rowset", rowset);
  appliedTable_ = table;
  title_ = TableBaseName(table);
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
    builder_->SetPaging(IsChecked(hwnd, kPagingSeveralRadio) && layout_ != 1 ? 1 : 0);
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
