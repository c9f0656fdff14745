#include "design/dialogs/lookin_controls.h"

#include <algorithm>

#include "app/folder_dialog.h"
#include "controls/fonts/default_fonts.h"
#include "data/engine/data_objects.h"
#include "data/engine/vxe_database.h"
#include "data/objects/app_databases.h"
#include "data/objects/data_module.h"
#include "data/objects/database_names.h"
#include "data/workarea/work_areas.h"
#include "design/dialogs/combo_box_ex.h"
#include "design/dialogs/recent_directories.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/folder_commands.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/gdi.h"
#include "host/os/sound.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

// ---- the combo box

const MessageMapEntry CLookInComboBox::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CLookInComboBox::OnDrawItem),
};
const MessageMap CLookInComboBox::messageMap{"CLookInComboBox", &CDirectoryAndDatabaseComboBox::messageMap,
                                             CLookInComboBox::messageEntries};

LRESULT CLookInComboBox::OnDrawItem(WPARAM, LPARAM lParam) {
  if (const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam); item && owner) owner->DrawItem(*item);
  return 1;
}

namespace {

int LookInInsert(CComboBox& combo, const std::u16string& text, LRESULT data) {
  const LRESULT at =
      combo.SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) combo.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), data);
  return static_cast<int>(at);
}

data::CDbSession* LookInSession() { return data::CurrentWorkAreaSet().Session(); }

}  // namespace

// ---- the look-in pair

CDirectoryAndDatabaseControls::CDirectoryAndDatabaseControls() { combo.owner = this; }

bool CDirectoryAndDatabaseControls::Attach(CWnd* dialog) {
  if (!dialog || !combo.SubclassDlgItem(kLookInComboId, dialog)) return false;
  if (!IsDatabaseOnly()) browse.Attach(GetDlgItem(dialog->hwnd, static_cast<int>(kLookInBrowseId)));
  FillList(dialog, nullptr);
  return true;
}

void CDirectoryAndDatabaseControls::Detach() {
  if (browse.hwnd) browse.Detach();
  if (combo.hwnd) combo.UnsubclassWindow();
}

void CDirectoryAndDatabaseControls::FillList(CWnd* dialog, const std::u16string* textToSelect) {
  combo.SendMessage(CB_RESETCONTENT);
  if (listFolders)
    for (const std::u16string& folder : ShownRecentDirectories()) LookInInsert(combo, folder, 0);
  if (listDatabases) {
    if (IsDatabaseOnly()) LookInInsert(combo, std::u16string(ResourceString(kNoDatabaseEntry)), 1);
    for (const DatabaseName& d : DatabaseNames()) LookInInsert(combo, d.name, d.engine == 2 ? 2 : 1);
  }
  int select = -1;
  if (textToSelect) select = ComboFindExact(combo, *textToSelect);
  if (select < 0) {
    const std::u16string database = DefaultDatabaseName();
    if (!database.empty()) select = ComboFindExact(combo, database);
    if (select < 0 && IsDatabaseOnly() && combo.GetCount() > 0) select = 0;
  }
  if (select < 0) select = ComboFindExact(combo, CurrentDirectoryText());
  combo.SetCurSel(select);
  if (lastGood.text.empty()) lastGood = Selected();
  if (remembered.text.empty()) remembered = Selected();
  SetWidthToItems(&combo, kLookInDropDownMargin);
  FitComboDropDown(&combo, dialog);
}

CDirectoryAndDatabaseControls::Location CDirectoryAndDatabaseControls::Selected() const {
  const int index = combo.GetCurSel();
  if (index < 0) return {};
  return {ComboEntryText(combo, index), combo.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))};
}

bool CDirectoryAndDatabaseControls::SelectionIsDatabase() const {
  const int index = combo.GetCurSel();
  return index >= 0 && IsItemDatabase(combo.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

bool CDirectoryAndDatabaseControls::GetSelectedText(std::u16string& out) const {
  const Location selected = Selected();
  out = selected.text;
  if (IsDatabaseOnly() && EqualNoCase(out, ResourceString(kNoDatabaseEntry))) out.clear();
  return combo.GetCurSel() >= 0;
}

bool CDirectoryAndDatabaseControls::OnSelectionChanged() {
  const Location selected = Selected();
  if (combo.GetCurSel() < 0) return false;
  std::u16string text;
  GetSelectedText(text);
  return ChangeLocation(text, selected.itemData);
}

bool CDirectoryAndDatabaseControls::ChangeLocation(const std::u16string& text, LRESULT itemData) {
  bool ok = true;
  if (IsItemDatabase(itemData) && !text.empty()) {
    ok = OpenDatabase(text, static_cast<int>(itemData));
  } else {
    if (listDatabases) ResetDefaultDatabase();
    if (!text.empty()) {
      if (ChangeCurrentDirectory(text) == 0) {
        SetDefaultDirectory(CurrentDirectoryText());
      } else {
        ReportBadLocation(text);
        if (combo.hwnd) combo.SetFocus();
        ok = false;
      }
    }
  }
  if (ok)
    RememberLastGood();
  else
    RestoreSelection();
  return ok;
}

bool CDirectoryAndDatabaseControls::SelectLocation(CWnd* dialog, bool report, const std::u16string& text) {
  int index = ComboFindExact(combo, text);
  std::u16string cleaned;
  if (index < 0 && CheckDirectory(text, cleaned)) {
    RemoveTrailingSlash(cleaned);
    index = ComboFindExact(combo, cleaned);
    if (index < 0) {
      AddToRecentDirectories(cleaned);
      FillList(dialog, &cleaned);
      index = ComboFindExact(combo, cleaned);
    }
  }
  if (index >= 0) {
    combo.SetCurSel(index);
    OnSelectionChanged();
    return true;
  }
  if (report) {
    ReportBadLocation(text);
    if (combo.hwnd) combo.SetFocus();
  } else {
    RestoreSelection();
  }
  return false;
}

bool CDirectoryAndDatabaseControls::ApplyTypedLocation(CWnd* dialog, bool report) {
  if (combo.GetCurSel() >= 0) return false;
  return SelectLocation(dialog, report, combo.GetWindowText());
}

bool CDirectoryAndDatabaseControls::BrowseForDirectory(CWnd* dialog) {
  std::u16string path = CurrentDirectoryText();
  if (!BrowseForFolder(path, dialog ? dialog->hwnd : nullptr)) return false;
  return SelectLocation(dialog, false, path);
}

void CDirectoryAndDatabaseControls::RememberSelection() { remembered = Selected(); }
void CDirectoryAndDatabaseControls::RememberLastGood() { lastGood = Selected(); }

// A last good location that can no longer be applied (its folder went while
// the dialog was open) is dropped: nothing is selected, and it is not tried
// again and again.
void CDirectoryAndDatabaseControls::RestoreSelection() {
  if (lastGood.text.empty()) return;
  const int index = ComboFindExact(combo, lastGood.text);
  if (index < 0) return;
  if (restoring_) {
    combo.SetCurSel(-1);
    lastGood = {};
    return;
  }
  restoring_ = true;
  combo.SetCurSel(index);
  OnSelectionChanged();
  restoring_ = false;
}

bool CDirectoryAndDatabaseControls::ApplyCurrentLocation() {
  return ChangeLocation(remembered.text, remembered.itemData);
}

void CDirectoryAndDatabaseControls::ReportBadLocation(const std::u16string& text) {
  MessageBeep(MB_OK);
  ShowErrorText(210, text);
}

// ---- what the list asks of the data layer

std::vector<CDirectoryAndDatabaseControls::DatabaseName> CDirectoryAndDatabaseControls::DatabaseNames() {
  data::CDatabaseNamesArray names;
  names.Fill();
  std::vector<DatabaseName> out;
  for (const auto& item : names.Items()) out.push_back({item.name, item.engine});
  return out;
}

std::u16string CDirectoryAndDatabaseControls::DefaultDatabaseName() {
  data::CDbSession* session = LookInSession();
  if (!session || !session->currentDatabase || session->currentDatabase == session->defaultDatabase) return {};
  return session->currentDatabase->databaseName;
}

bool CDirectoryAndDatabaseControls::OpenDatabase(const std::u16string& name, int engine) {
  ISupports* database = nullptr;
  try {
    return data::FindOrOpenDatabase(&database, name, engine) != 0;
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
    return false;
  }
}

void CDirectoryAndDatabaseControls::ResetDefaultDatabase() { data::ResetDefaultDatabase(); }

bool CDirectoryAndDatabaseControls::DatabaseIsActive(const std::u16string& name) {
  data::CDbSession* session = LookInSession();
  if (!session) return false;
  for (data::CDatabase* d : session->Databases())
    if (EqualNoCase(d->databaseName, name) && d->Active(false, false)) return true;
  return false;
}

// ---- drawing

void CDirectoryAndDatabaseControls::DrawItem(const DRAWITEMSTRUCT& item) {
  if (static_cast<int>(item.itemID) < 0) return;
  const std::u16string text = ComboEntryText(combo, static_cast<int>(item.itemID));
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool enabled = combo.IsWindowEnabled();
  COLORREF ink, paper;
  ComboEntryColors(enabled, (item.itemState & ODS_SELECTED) != 0, ink, paper);
  HBRUSH background = CreateSolidBrush(paper);
  FillRect(dc, &r, background);
  DeleteObject(background);
  UINT bitmapId;
  const LRESULT data = static_cast<LRESULT>(item.itemData);
  if (IsItemDatabase(data))
    bitmapId = DatabaseIsActive(text) ? kActiveDatabaseBitmap : kDatabaseBitmap;
  else
    bitmapId = EqualNoCase(text, CurrentDirectoryText()) ? kOpenFolderBitmap : kClosedFolderBitmap;
  const int itemHeight = static_cast<int>(combo.SendMessage(CB_GETITEMHEIGHT, 0));
  CBitmap image;
  if (image.LoadBitmap(CurrentResourceHandle(), bitmapId)) {
    CDC target;
    target.Attach(dc);
    constexpr int kImageWidth = 16, kImageHeight = 15;
    DrawTransparentBitmap(&target, &image, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE),
                          RGB(128, 0, 128), r.left + kLookInImageLeft, r.top + (itemHeight - kImageHeight) / 2,
                          kImageWidth, kImageHeight, 0, 0, false);
    target.Detach();
  }
  const bool emphasised = bitmapId == kActiveDatabaseBitmap || bitmapId == kOpenFolderBitmap;
  HGDIOBJ font = nullptr;
  if (emphasised)
    if (CFont* italic = GetStockUIFont(1)) font = italic->handle;
  if (!font) font = reinterpret_cast<HGDIOBJ>(combo.SendMessage(WM_GETFONT));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SetTextColor(dc, ink);
  SetBkColor(dc, paper);
  const RECT clip{r.left + kLookInTextLeft, r.top, r.right, r.bottom};
  ExtTextOutW(dc, clip.left, r.top + (itemHeight - metrics.tmHeight) / 2, ETO_CLIPPED, &clip, text.c_str(),
              static_cast<UINT>(text.size()), nullptr);
  if (old) SelectObject(dc, old);
  if ((item.itemState & ODS_FOCUS) && !combo.SendMessage(CB_GETDROPPEDSTATE)) DrawFocusRect(dc, &r);
}

// ---- with the table list

bool CTableAndSQLControls::Attach(CDialog* dialog) {
  if (!CDirectoryAndDatabaseControls::Attach(dialog)) return false;
  tables.Attach(GetDlgItem(dialog->hwnd, static_cast<int>(kTableListId)));
  FillTableList(dialog);
  return true;
}

void CTableAndSQLControls::Detach() {
  if (tables.hwnd) tables.Detach();
  CDirectoryAndDatabaseControls::Detach();
}

bool CTableAndSQLControls::OnLocationChanged(CWnd* dialog) {
  if (!OnSelectionChanged()) return false;
  tables.ResetContent();
  FillTableList(dialog);
  return true;
}

bool CTableAndSQLControls::OnBrowse(CWnd* dialog) {
  if (!BrowseForDirectory(dialog)) return false;
  tables.ResetContent();
  FillTableList(dialog);
  return true;
}

void CTableAndSQLControls::FillTableList(CWnd* dialog) {
  if (!tables.hwnd) return;
  if (!SelectionIsDatabase() && DefaultDatabaseIsLocal()) FillDirectoryList(&tables, 0, u"*.sql");
  try {
    for (const std::u16string& name : TableNames())
      tables.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
  tables.SetCurSel(tables.GetCount() > 0 ? 0 : -1);
  UpdateDefaultButton(dialog);
}

namespace {
bool HasQueryFileExtension(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  const std::u16string_view extension = std::u16string_view(name).substr(dot);
  return EqualNoCase(extension, u".sql") || EqualNoCase(extension, u".qry");
}
}  // namespace

bool CTableAndSQLControls::GetSelectedTable(std::u16string& out) const {
  const int index = tables.GetCurSel();
  if (index < 0) return false;
  out = tables.GetText(index);
  if (!SelectionIsDatabase() || HasQueryFileExtension(out)) out = GetCurrentDirectoryName() + out;
  return true;
}

std::u16string CTableAndSQLControls::QuerySource(const std::u16string& tableName) const {
  if (!SelectionIsDatabase()) return tableName;
  std::u16string database;
  GetSelectedText(database);
  if (database.empty()) return tableName;
  return u":" + database + u":" + tableName;
}

bool CTableAndSQLControls::CreateQuery(const std::u16string& tableName, ISupports* holder, ISupports*& outDatabase,
                                      ISupports*& outQuery, int mode) const {
  outDatabase = outQuery = nullptr;
  const data::CreatedDataObjects made = data::CreateQueryOrStoredProc(holder, QuerySource(tableName), mode);
  outDatabase = made.database;
  outQuery = made.query;
  return outQuery != nullptr;
}

void CTableAndSQLControls::UpdateDefaultButton(CWnd* dialog) {
  if (!dialog || !dialog->hwnd) return;
  const bool chosen = tables.hwnd && tables.GetCurSel() >= 0;
  HWND next = GetDlgItem(dialog->hwnd, static_cast<int>(kTablePageNextId));
  for (UINT id : {kTablePageNextId, kTablePageBackId, kLookInBrowseId})
    if (HWND b = GetDlgItem(dialog->hwnd, static_cast<int>(id))) SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  if (next) EnableWindow(next, chosen);
  const UINT defaultId = chosen ? kTablePageNextId : kLookInBrowseId;
  dialog->SendMessage(DM_SETDEFID, defaultId);
  if (HWND b = GetDlgItem(dialog->hwnd, static_cast<int>(defaultId))) SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

std::vector<std::u16string> CTableAndSQLControls::TableNames() {
  if (SelectionIsDatabase()) {
    // The chosen database is the session's current one (its error said).
    data::CDbSession* session = LookInSession();
    data::CDatabase* database = session ? session->CurrentOrDefaultDatabase() : nullptr;
    if (!database) return {};
    try {
      return database->Native().GetSchema(u"tables");
    } catch (const RuntimeError& e) {
      ShowErrorText(e.number, e.argument);
      return {};
    }
  }
  std::vector<std::u16string> names;
  HANDLE found;
  WIN32_FIND_DATAW entry{};
  for (const char16_t* pattern : {u"*.dbf", u"*.db"}) {
    found = FindFirstFileW(pattern, &entry);
    if (found == INVALID_HANDLE_VALUE) continue;
    do {
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(entry.cFileName);
    } while (FindNextFileW(found, &entry));
    FindClose(found);
  }
  return names;
}

bool CTableAndSQLControls::DefaultDatabaseIsLocal() {
  data::CDbSession* session = LookInSession();
  return !session || !session->defaultDatabase || session->defaultDatabase->IsLocal();
}

}  // namespace vorn
