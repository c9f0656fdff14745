/*
 * Gives the expert dialogs their button helpers and turns a chosen table into a query object hung
 * on the form or report being built. A table page runs top down through ApplyReportExpertTable: it
 * takes the selection, has OpenExpertQuery clear the earlier choice and attach a new query, then
 * points the package at it and lets the caller's callback run. The functions keep no state of
 * their own; the caller holds the query reference, the applied table name and the bitmap between
 * calls.
 */
#include "design/experts/expert_support.h"

#include "data/objects/data_module.h"
#include "data/objects/query_object.h"
#include "design/designer/design_files.h"
#include "design/dialogs/lookin_controls.h"
#include "design/experts/report_package.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/control_names.h"
#include "host/os/controls.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

// The third state of a three-state button counts as checked too, and an id the dialog lacks reads
// as unchecked.
bool ExpertChecked(HWND dialog, UINT id) {
  return SendDlgItemMessageW(dialog, static_cast<int>(id), BM_GETCHECK, 0, 0) != 0;
}

// Sends no click notification, so the caller must update whatever depends on the button itself.
void ExpertCheck(HWND dialog, UINT id, bool on) {
  SendDlgItemMessageW(dialog, static_cast<int>(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void ExpertEnable(HWND dialog, UINT id, bool on) {
  if (HWND item = GetDlgItem(dialog, static_cast<int>(id))) EnableWindow(item, on);
}

bool ExpertSelectedTable(const CTableAndSQLControls& controls, std::u16string& table) {
  if (!controls.GetSelectedTable(table)) return false;
  if (!controls.SelectionIsDatabase() && controls.tables.GetCurSel() >= 0) {
    const std::u16string shown = controls.tables.GetText(controls.tables.GetCurSel());
    if (table.size() > shown.size() && StrCompareNoCase(table, GetCurrentDirectoryName() + shown)) table = shown;
  }
  return true;
}

std::u16string ExpertTableBaseName(std::u16string name) {
  // The folder is cut before the extension, else a dotted folder would be split: C:\my.data\orders
  // must give orders, not my.
  if (const size_t slash = name.find_last_of(u"\\/:"); slash != std::u16string::npos) name.erase(0, slash + 1);
  if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos) name.resize(dot);
  return name;
}

void SetExpertObjectMember(ISupports* object, std::u16string_view name, ISupports* value) {
  CVar cell = LogicalFalseCell();
  // The guard releases the cell on every way out, also when setting the member throws.
  ReleaseCellOnExit guard{cell};
  if (value) cell.SetObject(value);
  else cell.SetFixedString(kTypeNullObject, 0);
  SetMemberByName(object, name, cell);
}

ISupports* OpenExpertQuery(const CTableAndSQLControls& controls, const std::u16string& table, ISupports* holder,
                           bool live, std::u16string& member, ISupports** database) {
  if (database) *database = nullptr;
  if (!holder) return nullptr;
  std::u16string location;
  // An empty location from here on means a free table; it decides which of the two ways below
  // makes and attaches the query.
  if (controls.SelectionIsDatabase()) controls.GetSelectedText(location);
  ISupports* query = nullptr;
  ISupports* madeDatabase = nullptr;
  try {
    // The holder's data objects of the choice before go (a Database of the
    // same name stays for the new query).
    data::RemoveDataObjects(holder, location);
    if (!location.empty()) {
      controls.CreateQuery(table, holder, madeDatabase, query, live ? 2 : 1);
    } else {
      query = data::CreateDefaultQuery(controls.QuerySource(table), live, false);
    }
  } catch (const RuntimeError& e) {
    // The error ends here: it is cleared, whatever was already made is released, and the caller
    // sees only null.
    Errors().current = 0;
    if (madeDatabase) madeDatabase->Release();
    if (query) query->Release();
    ShowErrorText(e.number, e.argument);
    return nullptr;
  }
  if (!query) {
    if (madeDatabase) madeDatabase->Release();
    return nullptr;
  }
  if (!location.empty()) {
    // Made a member of the holder, named after the table, with its Database.
    member.clear();
    // The query is recognised by its address, not by a name; member stays empty if no member holds
    // it.
    VisitObjectMembers(holder, [&](const std::u16string& name, ISupports* object) {
      if (object != query) return true;
      member = name;
      return false;
    });
    AdoptDataMembers(holder);
    // The Database reference goes to the caller or is released here, never both.
    if (database) *database = madeDatabase;
    else if (madeDatabase) madeDatabase->Release();
    return query;
  }
  std::u16string base = UpperText(ExpertTableBaseName(table));
  // A file name such as 2024-list.dbf is no identifier, so it is converted before a free member
  // name is sought.
  if (base.empty() || !IsIdentifier(base.c_str())) TextToIdentifier(base);
  member = UniqueMemberName(holder, base);
  SetExpertObjectMember(query, u"parent", holder);
  EnsureMemberRefersTo(holder, query, InternNameString(member));
  return query;
}

std::optional<std::u16string> AskExpertFileName(unsigned titleId, const std::u16string& offered,
                                                std::u16string_view extension) {
  const auto dialog = FileResolver().fileDialog;
  if (!dialog) return std::nullopt;
  FileDialogAsk ask;
  ask.save = true;
  ask.title = ResourceString(titleId);
  ask.initialName = offered.empty() ? u"*" + std::u16string(extension) : offered;
  std::optional<std::u16string> chosen = dialog(ask);
  if (!chosen || chosen->empty()) return std::nullopt;
  std::u16string name = *chosen;
  const size_t dot = name.find_last_of(u'.');
  // A dot counts only after the last slash: C:\my.dir\list still gets the extension. Without a
  // slash, npos + 1 wraps to 0, so a dot anywhere counts.
  if (dot == std::u16string::npos || dot < name.find_last_of(u"\\/") + 1) name += extension;
  return name;
}

bool ApplyReportExpertTable(const CTableAndSQLControls& controls, ISupports* report, CReportPackage& package,
                            ISupports*& query, std::u16string& appliedTable, const std::function<bool()>& fill) {
  std::u16string table;
  if (!ExpertSelectedTable(controls, table)) return false;
  // appliedTable is set only after a successful fill, so a match means the package already has
  // this table's query.
  if (!appliedTable.empty() && StrCompareNoCase(table, appliedTable)) return true;
  std::u16string member;
  ISupports* opened = OpenExpertQuery(controls, table, report, false, member);
  if (!opened) return false;
  // The caller's old reference is given up only once the new query exists; on the first call there
  // is none.
  if (query) query->Release();
  query = opened;
  package.Tool().SetDataSource(opened);
  if (!fill()) {
    appliedTable.clear();
    return false;
  }
  appliedTable = table;
  return true;
}

void ShowExpertPicture(HWND dialog, UINT id, int bitmap, HBITMAP& held) {
  const std::string digits = std::to_string(bitmap);
  SetDlgItemTextW(dialog, static_cast<int>(id), (u"#" + std::u16string(digits.begin(), digits.end())).c_str());
  HBITMAP picture = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(bitmap));
  if (HWND item = GetDlgItem(dialog, static_cast<int>(id)))
    SendMessageW(item, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  // The old bitmap is deleted only after the control has been given the new one. The last one held
  // is left to the caller, and held must start as null.
  if (held) DeleteObject(held);
  held = picture;
}

std::optional<bool> ExpertPictureHalf(HWND dialog, UINT id, POINT point) {
  HWND item = GetDlgItem(dialog, static_cast<int>(id));
  if (!item || !IsWindowVisible(item)) return std::nullopt;
  RECT box{};
  GetWindowRect(item, &box);
  // The box comes in screen coordinates while the point is in client ones, so both corners are
  // converted first.
  POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  if (point.x < corners[0].x || point.x >= corners[1].x || point.y < corners[0].y || point.y >= corners[1].y)
    return std::nullopt;
  // The middle line belongs to the upper half: for a box from 10 to 30, y 20 gives true, 21 false,
  // and 30 is already outside.
  return point.y <= (corners[0].y + corners[1].y) / 2;
}

}  // namespace vorn
