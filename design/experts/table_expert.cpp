/*
 * Runs a dialog that builds a table structure from fields picked out of sample tables.
 * OnInitDialog reads a catalog into the sample list; choosing a sample opens its table once and
 * lists its fields, and the dual lists move them between available and chosen. List entries carry
 * numbers as item data: those of samples index infos_, those of fields index fields_. Finish
 * appends the chosen fields to the caller's structure and may save it. FreeSamples ends the life
 * of both vectors, so it must come after the last use of a field.
 */
#include "design/experts/table_expert.h"

#include <memory>
#include <string>
#include <vector>

#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "data/objects/table_structure_object.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/dual_list_boxes.h"
#include "design/dialogs/expert_dialog.h"
#include "design/table/table_designer.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/interp/value_text.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "engine/services/project_build.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kSampleList = 2200, kTypeCombo = 2210;
constexpr UINT kAvailableType = 2205, kAvailableWidth = 2206, kChosenType = 2207, kChosenWidth = 2208;
// Indexed by the zero-based page number.
constexpr UINT kHelpContexts[] = {1469, 1440, 1439};
constexpr unsigned kDesignerFolder = 33718, kTablesFolder = 33719, kCatalogName = 33710;
constexpr LRESULT kNoData = -1;

// A sample the catalog offers: its table's file and the query opened on it
// when it was first chosen (given back with the record).
struct CTableExpertTableInfo {
  std::u16string path;
  // Null until OpenSample first opens the table, then owned by this record.
  ISupports* query = nullptr;
  ~CTableExpertTableInfo() {
    if (query) query->Release();
  }
};

// A character field's value without trailing blanks; empty when it cannot
// be read.
std::u16string ReadText(data::CRowset* rowset, std::u16string_view name) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  if (!field) return {};
  // Starts as a valid cell because the guard below releases it on every way out, including those
  // where no value was read.
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  try {
    if (!GetMemberByName(field, u"value", value) || !value.Is(kFlagCharacter)) return {};
  } catch (const RuntimeError&) {
    // The error was handled here, so the current error number is reset and not left for later code
    // to find.
    Errors().current = 0;
    return {};
  }
  // Copied out because the view refers to the cell, which the guard releases on return.
  std::u16string text(value.View());
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

// Combines the page handling of the expert with the dual lists, whose hooks Fill, CanReturnItem
// and AfterUpdate are answered here. The numbers in the lists stay valid because fields_ and
// infos_ only grow until FreeSamples empties them.
class CTableExpertDialog final : public CExpertDialog, public CDualListBoxes {
  VORN_MESSAGE_MAP()

 public:
  CTableExpertDialog(data::CTableStructure& s, bool choicePage)
      : CExpertDialog(kTableExpertFirstPage, kTableExpertLastPage, kTableExpertCommon, choicePage), s_(s) {}
  // Repeats the clean-up for ways out that skipped Finish; on empty vectors it does nothing.
  ~CTableExpertDialog() override { FreeSamples(); }

  bool OnInitDialog() override;
  CPagedDialog* ShowPage(uint32_t index) override;
  void Finish(bool run) override;
  void OnBeforeLeave() override { FreeSamples(); }
  UINT HelpContext(UINT) override {
    return currentPage < std::size(kHelpContexts) ? kHelpContexts[currentPage] : kHelpContexts[0];
  }

  // The dual lists' hooks.
  bool Fill() override;
  bool CanReturnItem(uint32_t itemData) override;
  void AfterUpdate() override;

  // Called after the modal loop and before the dialog is destroyed, so the controls are unhooked
  // while their objects still exist.
  void DetachAll() {
    CExpertControls::Detach();
    CDualListBoxes::Detach();
    if (samples_.hwnd) samples_.UnsubclassWindow();
    if (types_.hwnd) types_.UnsubclassWindow();
  }

 private:
  bool ReadCatalog(ISupports* catalog);
  void CatalogMissing();
  CTableExpertTableInfo* ChosenSample();
  void OpenSample();
  void OnSampleChanged() { OpenSample(); }
  void OnAdd() { Moved(MoveSelectedItem(false, true)); }
  void OnAddAll() { Moved(MoveAllItems(false, true)); }
  void OnRemove() { Moved(RemoveSelectedItem()); }
  void OnRemoveAll() { Moved(Clear(true)); }
  // The buttons are updated after a failure too, since part of the entries may have moved.
  void Moved(bool ok) {
    if (!ok) ReportFailure();
    UpdateButtons();
  }
  void OnTypeChosen();
  void ShowFieldTexts(CListBox& list, UINT typeId, UINT widthId);
  void OnAvailableChanged() { ShowFieldTexts(available, kAvailableType, kAvailableWidth); }
  void OnChosenChanged() { ShowFieldTexts(chosen, kChosenType, kChosenWidth); }
  void FreeSamples();
  // The item data of a field object (its place in the held list).
  LPARAM FieldData(ISupports* field);
  ISupports* FieldOfData(LRESULT data) const;
  int SampleOfField(ISupports* field) const;

  // Belongs to the caller and must outlive the dialog.
  data::CTableStructure& s_;
  TableCatalogLocation catalog_;
  CListBox samples_;
  CComboBox types_;
  std::vector<std::unique_ptr<CTableExpertTableInfo>> infos_;
  // Fields listed so far, each held, and the sample each came from.
  std::vector<ISupports*> fields_;
  // Runs in step with fields_: the same index gives the sample's place in infos_, or -1 if none
  // was chosen at the time.
  std::vector<int> fieldSamples_;
};

// A double click in the available list (2030) adds and one in the chosen list (2031) removes,
// through the same handlers as the buttons.
const MessageMapEntry CTableExpertDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kSampleList, CTableExpertDialog::OnSampleChanged),
    VORN_COMMAND(2032, CTableExpertDialog::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2030, CTableExpertDialog::OnAdd),
    VORN_COMMAND(2033, CTableExpertDialog::OnAddAll),
    VORN_COMMAND(2034, CTableExpertDialog::OnRemove),
    VORN_CONTROL(LBN_DBLCLK, 2031, CTableExpertDialog::OnRemove),
    VORN_COMMAND(2035, CTableExpertDialog::OnRemoveAll),
    VORN_CONTROL(LBN_SELCHANGE, 2030, CTableExpertDialog::OnAvailableChanged),
    VORN_CONTROL(LBN_SELCHANGE, 2031, CTableExpertDialog::OnChosenChanged),
    VORN_CONTROL(CBN_SELCHANGE, kTypeCombo, CTableExpertDialog::OnTypeChosen),
};
const MessageMap CTableExpertDialog::messageMap{"CTableExpertDialog", &CExpertDialog::messageMap,
                                                CTableExpertDialog::messageEntries};

// Returns false on all paths, which tells Windows not to set the focus itself; the pages place it.
// The controls are bound before the catalog is read, because ReadCatalog fills the sample list.
bool CTableExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  // Pages are counted from zero here, so the last one is the distance between the two page ids.
  lastPage = kTableExpertLastPage - kTableExpertFirstPage;
  titleStringId = static_cast<int>(kTableExpertTitle);
  captionStringId = static_cast<int>(kTableExpertCaption);
  CExpertControls::Attach(this);
  if (vorn::GetDlgItem(hwnd, static_cast<int>(kTypeCombo))) types_.SubclassDlgItem(kTypeCombo, this);
  if (vorn::GetDlgItem(hwnd, static_cast<int>(kSampleList))) samples_.SubclassDlgItem(kSampleList, this);
  // The dual lists find their controls through this dialog and layout, so both are set before
  // their Attach.
  CDualListBoxes::dialog = this;
  layout = kDualListLayout1;
  defaultButtonId = kExpertNext;
  CDualListBoxes::Attach();
  catalog_ = TableExpertCatalog();
  if (!FileExists(catalog_.path)) {
    CatalogMissing();
    return false;
  }
  ISupports* catalog = nullptr;
  try {
    catalog = data::CreateDefaultQuery(catalog_.path, false, true);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    catalog = nullptr;
  }
  const bool read = catalog && ReadCatalog(catalog);
  // The catalog can go at once: ReadCatalog has copied the titles and paths it needs.
  if (catalog) catalog->Release();
  // The type list is filled only if the catalog was read; failure of either closes the expert.
  if (!read || !FillTableTypeComboBox(&types_, s_.TableTypeName(), this)) {
    ReportFailure();
    EndDialog(kExpertFailed);
    return false;
  }
  ShowPage(StartPage());
  return false;
}

// Without a catalog only a blank table can be made: the choice page alone
// with its blank button, or no expert at all.
void CTableExpertDialog::CatalogMissing() {
  App().MessageBox(FormatMessageText(ResourceString(kTableCatalogMissing), {catalog_.path}), ResourceString(kTableExpertTitle),
                   kMbOk | kMbIconExclamation);
  if (!choicePage) {
    EndDialog(kExpertFailed);
    return;
  }
  // With the last page set to 0 there is no way on to the pages that need samples.
  lastPage = 0;
  ShowPage(0);
  if (choose.hwnd) choose.EnableWindow(false);
  if (blank.hwnd) {
    // Two steps are needed: DM_SETDEFID decides which button Enter presses, and BM_SETSTYLE draws
    // that button as the default one.
    SendMessage(DM_SETDEFID, kExpertBlankChoice);
    blank.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
    GotoDlgCtrl(&blank);
  }
}

// Goes through the catalog from its first row and lists the rows whose TYPE matches the table file
// kind. It fails when the list refuses a string or when no row matched, as the expert has nothing
// to offer then.
bool CTableExpertDialog::ReadCatalog(ISupports* catalog) {
  data::CRowset* rowset = data::RowsetOf(data::QueryRowsetObject(catalog));
  if (!rowset) return false;
  const std::u16string_view kind = GetFileKindExtension(30);
  // Drops the extension's leading dot, as TYPE is compared without it. The empty case is kept
  // apart because substr(1) throws on an empty text.
  const std::u16string offered(kind.empty() ? kind : kind.substr(1));
  rowset->First();
  while (!rowset->endOfSet) {
    if (StrCompareNoCase(ReadText(rowset, u"TYPE"), offered)) {
      const std::u16string title = ReadText(rowset, u"TITLE");
      std::u16string path = ReadText(rowset, u"PATH");
      // The sample is looked for by its file name in the catalog's folder,
      // then in the current folder, before the path as written.
      const std::u16string name = path.substr(GetFileNamePart(path));
      if (!name.empty()) {
        if (FileExists(catalog_.folder + name)) path = catalog_.folder + name;
        else if (FileExists(name)) path = name;
      }
      const LRESULT at = samples_.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
      if (at < 0) return false;
      auto info = std::make_unique<CTableExpertTableInfo>();
      info->path = path;
      // The number is taken before the record is appended, so it is the place the record is about
      // to get. Going through item data keeps the link right even if the list box sorts its
      // titles.
      samples_.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(infos_.size()));
      infos_.push_back(std::move(info));
    }
    rowset->Next();
  }
  if (samples_.GetCount() <= 0) return false;
  UpdateHorizontalExtent(&samples_);
  // No sample is chosen at first, so ChosenSample gives null until the user picks one.
  samples_.SetCurSel(-1);
  return true;
}

// Null without a selection or for item data outside infos_. The record stays owned by infos_.
CTableExpertTableInfo* CTableExpertDialog::ChosenSample() {
  const int at = samples_.hwnd ? samples_.GetCurSel() : -1;
  if (at < 0) return nullptr;
  const LRESULT data = samples_.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at));
  if (data < 0 || static_cast<size_t>(data) >= infos_.size()) return nullptr;
  return infos_[static_cast<size_t>(data)].get();
}

// Opens the chosen sample's table on first use and keeps the query, so coming back to the sample
// does not open the file again. Without a chosen sample the lists are left as they are.
void CTableExpertDialog::OpenSample() {
  CTableExpertTableInfo* info = ChosenSample();
  if (info && !info->query) {
    try {
      // A sample whose file is not there lists no fields (and says nothing).
      if (FileExists(info->path)) info->query = data::CreateDefaultQuery(info->path, false, true);
    } catch (const RuntimeError&) {
      // A sample that does not open lists no fields.
      Errors().current = 0;
      info->query = nullptr;
    }
    if (!info->query) {
      // Clears the fields of the sample shown before, which would otherwise seem to belong to this
      // one.
      available.ResetContent();
      UpdateButtons();
      return;
    }
  }
  if (!info) return;
  // Fill appends without clearing, so the list has to be emptied first.
  available.ResetContent();
  if (!Fill()) ReportFailure();
  UpdateExtents();
  UpdateButtons();
  OnAvailableChanged();
}

// Gives a field object the same number each time it is listed. If the first sample lists 5 new
// fields they get 0 to 4, and the next sample's first field gets 5. The reference added here is
// kept until FreeSamples.
LPARAM CTableExpertDialog::FieldData(ISupports* field) {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == field) return static_cast<LPARAM>(i);
  field->AddRef();
  fields_.push_back(field);
  const CTableExpertTableInfo* info = ChosenSample();
  int sample = -1;
  for (size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i].get() == info) sample = static_cast<int>(i);
  // Must be pushed along with the field, or the two vectors would lose their common index.
  fieldSamples_.push_back(sample);
  return static_cast<LPARAM>(fields_.size() - 1);
}

// Item data outside the list gives null, as does the -1 a list box returns for a missing entry.
// The pointer is borrowed: fields_ keeps the reference.
ISupports* CTableExpertDialog::FieldOfData(LRESULT data) const {
  if (data < 0 || static_cast<size_t>(data) >= fields_.size()) return nullptr;
  return fields_[static_cast<size_t>(data)];
}

int CTableExpertDialog::SampleOfField(ISupports* field) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] == field) return fieldSamples_[i];
  return -1;
}

// Lists the fields of the chosen sample that are not yet in the chosen list. It fails if the
// sample has no open query or no field array.
bool CTableExpertDialog::Fill() {
  CTableExpertTableInfo* info = ChosenSample();
  if (!info || !info->query) return false;
  data::CRowset* rowset = data::RowsetOf(data::QueryRowsetObject(info->query));
  data::CObjectArray* array = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  if (!array) return false;
  for (int32_t i = 0; i < array->Count(); ++i) {
    ISupports* object = array->ItemAt(i);
    data::CFieldProps* field = data::FieldOfObject(object);
    if (!field) continue;
    // A field the chosen list already holds is not offered again.
    bool listed = false;
    // Both the name and the object must match, so a field of the same name from another sample is
    // still offered.
    for (int c = 0, n = chosen.GetCount(); c < n && !listed; ++c)
      listed = chosen.GetText(c) == field->fieldName &&
               FieldOfData(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(c))) == object;
    if (listed) continue;
    const LRESULT at = available.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field->fieldName.c_str()));
    if (at < 0) return false;
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), FieldData(object));
  }
  return true;
}

// A removed field goes back to the available list only when that list
// shows its own sample (else it would be offered among another table's).
bool CTableExpertDialog::CanReturnItem(uint32_t itemData) {
  ISupports* field = FieldOfData(static_cast<LRESULT>(itemData));
  const CTableExpertTableInfo* info = ChosenSample();
  const int sample = field ? SampleOfField(field) : -1;
  // An unknown field gives sample -1 and so false. With no sample chosen info is null, which
  // equals no record in infos_.
  return sample >= 0 && static_cast<size_t>(sample) < infos_.size() && infos_[static_cast<size_t>(sample)].get() == info;
}

// A move changes the selection in both lists, so the type and width texts of both are renewed.
void CTableExpertDialog::AfterUpdate() {
  if (back.hwnd) back.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, 1);
  OnAvailableChanged();
  OnChosenChanged();
}

// Without a selection both texts are cleared, so nothing stays behind from an earlier field.
void CTableExpertDialog::ShowFieldTexts(CListBox& list, UINT typeId, UINT widthId) {
  std::u16string type, width;
  const int at = list.hwnd ? list.GetCurSel() : -1;
  if (at >= 0)
    if (data::CFieldProps* field =
            data::FieldOfObject(FieldOfData(list.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at))))) {
      type = field->type;
      width = IntegerText(field->length);
      // A numeric field of length 8 with 2 decimals shows as "8, 2", a character field of length 8
      // as "8".
      if (TypeFlags(field->valueType) & kFlagNumeric) width += u", " + IntegerText(field->decimalLength);
    }
  SetDlgItemTextW(hwnd, static_cast<int>(typeId), type.c_str());
  SetDlgItemTextW(hwnd, static_cast<int>(widthId), width.c_str());
}

// No selection leaves the structure's table type as it was.
void CTableExpertDialog::OnTypeChosen() {
  const int at = types_.GetCurSel();
  if (at >= 0) s_.SetTableTypeName(ComboEntryText(types_, at));
}

// Page 1 is the one with the samples and fields; other pages need nothing beyond the base class.
// Its list is refilled on each visit.
CPagedDialog* CTableExpertDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CExpertDialog::ShowPage(index);
  if (!shown || currentPage != 1) return shown;
  RestoreNextDefault();
  OpenSample();
  UpdateButtons();
  // The focus goes where work is left: to Next when fields are already chosen, to the samples when
  // there is nothing to pick from, else to the available fields.
  if (chosen.GetCount() > 0 && next.hwnd) GotoDlgCtrl(&next);
  else if (available.GetCount() <= 0) GotoDlgCtrl(&samples_);
  else GotoDlgCtrl(&available);
  return shown;
}

// With run set the table is saved as a file, otherwise the structure is handed on for design. On
// failure the dialog stays open for another try.
void CTableExpertDialog::Finish(bool run) {
  if (run) {
    TableFileSpec spec = s_.Spec();
    bool chosenName = false;
    // The name is asked before any field is appended, so cancelling leaves the structure
    // untouched.
    if (!ChooseTableFileNameFor(spec, false, chosenName)) return;
    if (chosenName) s_.SetTableSpec(spec);
  }
  bool ok = true;
  // Fields are appended in the order of the chosen list, and the first failure ends the loop.
  for (int i = 0, n = chosen.GetCount(); ok && i < n; ++i) {
    ISupports* field = FieldOfData(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)));
    try {
      ok = field && s_.AppendFieldFromObject(field);
    } catch (const RuntimeError&) {
      Errors().current = 0;
      ok = false;
    }
  }
  if (!ok && !s_.LastErrorText().empty())
    App().MessageBox(s_.LastErrorText(), ResourceString(kTableExpertTitle), kMbOk | kMbIconExclamation);
  else if (!ok)
    ReportFailure();
  // A refusal here does not count as a failure: the save is skipped and the expert ends with the
  // design code.
  if (ok && run && !CheckTableKeysBeforeSave(s_, false)) run = false;
  bool written = false;
  if (ok && run) {
    bool saved = false;
    try {
      saved = s_.SaveStructure(1);
    } catch (const RuntimeError&) {
      Errors().current = 0;
    }
    if (saved) {
      written = true;
      // The project gets the file only once it has been written.
      AddFileToOpenProject(MakeQualifiedTableName(s_, true));
    } else {
      App().MessageBox(s_.LastErrorText(), ResourceString(kTableExpertTitle), kMbOk | kMbIconExclamation);
      ok = false;
    }
  }
  if (!ok) {
    // Takes back the fields appended above; without this the next Finish would append them a
    // second time.
    s_.DeleteAllFields();
    return;
  }
  // The held fields were read up to this point, so they can be released only now.
  FreeSamples();
  EndDialog(written ? kExpertRun : kExpertDesign);
}

// Releases the references taken in FieldData, then drops the records, whose destructors release
// the queries. The vectors end up empty, so a repeated call does nothing.
void CTableExpertDialog::FreeSamples() {
  for (ISupports* field : fields_) field->Release();
  fields_.clear();
  fieldSamples_.clear();
  infos_.clear();
}

}  // namespace

// Finds the catalog file and the folder in which ReadCatalog looks for the samples. A setting with
// a path replaces both, a bare name replaces the file name alone, and an empty one keeps the
// defaults.
TableCatalogLocation TableExpertCatalog() {
  TableCatalogLocation where;
  where.folder = LoadedHomeFolder() + std::u16string(ResourceString(kDesignerFolder)) +
                 std::u16string(ResourceString(kTablesFolder));
  const std::u16string setting = TrimBlanks(GetTableDesignerCatalogOfTables());
  size_t last = setting.size();
  while (last > 0 && !IsPathSeparator(setting[last - 1])) --last;
  if (setting.empty()) {
    where.path = where.folder + std::u16string(ResourceString(kCatalogName));
  } else if (last == 0) {
    where.path = where.folder + setting;
  } else {
    where.path = setting;
    where.folder = setting.substr(0, last);
  }
  return where;
}

// Returns the code given to EndDialog: saved, to be designed, or failed. The structure is filled
// in place.
int RunTableExpert(data::CTableStructure& structure, bool choicePage) {
  auto dialog = std::make_unique<CTableExpertDialog>(structure, choicePage);
  const int code = static_cast<int>(dialog->DoModal());
  dialog->DetachAll();
  return code;
}

// Hands over a pointer to RunTableExpert, so the caller of the expert need not know this dialog.
void RegisterTableExpertRunner() { RegisterTableExpert(&RunTableExpert); }

}  // namespace vorn
