// The look-in pair every dialog that asks for a location shows: an owner-
// drawn drop-down combo box (item 2025) with the recent folders (item data
// 0) and the known databases (1 an engine alias, 2 an ODBC source), and a
// browse button (item 2026). Choosing an entry makes that folder the
// current and default folder, or that database the current one, at once;
// a folder that cannot be entered is reported with error 210's message and
// the last good location comes back. A database-only list starts with the
// entry for no database (string 32148), which gives an empty location.
// CTableAndSQLControls adds the tables of the chosen location (list 2020)
// for the experts that start from a table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "controls/lookin/lookin_support.h"
#include "host/framework/dialog.h"
#include "host/framework/standard_controls.h"
#include "host/os/menus.h"

namespace vorn { struct ISupports; }

namespace vorn {

inline constexpr UINT kNoDatabaseEntry = 32148;
inline constexpr UINT kTableListId = 2020, kTablePageNextId = 2010, kTablePageBackId = 2011;
inline constexpr UINT kClosedFolderBitmap = 136, kOpenFolderBitmap = 138, kDatabaseBitmap = 170,
                      kActiveDatabaseBitmap = 172;
inline constexpr int kLookInImageLeft = 5, kLookInTextLeft = 26, kLookInDropDownMargin = 31;

class CDirectoryAndDatabaseControls;

// The look-in combo box: its entries are drawn by the controls that own it.
class CLookInComboBox : public CDirectoryAndDatabaseComboBox {
  VORN_MESSAGE_MAP()

 public:
  CDirectoryAndDatabaseControls* owner = nullptr;

 private:
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
};

class CDirectoryAndDatabaseControls {
 public:
  struct Location {
    std::u16string text;
    LRESULT itemData = -1;
  };
  // A database the list offers: its name and engine (1 or 2).
  struct DatabaseName {
    std::u16string name;
    int engine = 1;
  };

  CDirectoryAndDatabaseControls();
  virtual ~CDirectoryAndDatabaseControls() = default;
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

  bool Attach(CWnd* dialog);
  void Detach();
  void FillList(CWnd* dialog, const std::u16string* textToSelect);
  bool GetSelectedText(std::u16string& out) const;
  bool OnSelectionChanged();
  bool ChangeLocation(const std::u16string& text, LRESULT itemData);
  bool SelectLocation(CWnd* dialog, bool report, const std::u16string& text);
  bool ApplyTypedLocation(CWnd* dialog, bool report);
  bool BrowseForDirectory(CWnd* dialog);
  void RememberSelection();
  void RememberLastGood();
  void RestoreSelection();
  bool ApplyCurrentLocation();
  void ReportBadLocation(const std::u16string& text);
  bool IsDatabaseOnly() const { return databaseMode && !listFolders; }
  static bool IsItemDatabase(LRESULT data) { return data != 0; }
  static bool IsItemFolder(LRESULT data) { return data == 0; }
  bool SelectionIsDatabase() const;

  // What the list asks of the data layer; a test replaces them.
  virtual std::vector<DatabaseName> DatabaseNames();
  virtual std::u16string DefaultDatabaseName();
  virtual bool OpenDatabase(const std::u16string& name, int engine);
  virtual void ResetDefaultDatabase();
  virtual bool DatabaseIsActive(const std::u16string& name);

  bool useDefaultFont = true;
  CLookInComboBox combo;
  CDirectoryGlyphButton browse;
  bool listFolders = true, databaseMode = true, listDatabases = true;
  Location remembered, lastGood;

 private:
  Location Selected() const;
  bool restoring_ = false;
};

class CTableAndSQLControls : public CDirectoryAndDatabaseControls {
 public:
  bool Attach(CDialog* dialog);
  void Detach();
  bool OnLocationChanged(CWnd* dialog);
  bool OnBrowse(CWnd* dialog);
  void FillTableList(CWnd* dialog);
  bool GetSelectedTable(std::u16string& out) const;
  // The query source of a table: ":database:table" when a database is chosen.
  std::u16string QuerySource(const std::u16string& tableName) const;
  // The query of a table of the chosen location made in the holder (a form,
  // a report or a data module being designed; may be null): a database's
  // table gets the holder's Database object of that name, made when
  // missing, in `outDatabase`; the Query in `outQuery` (mode as
  // data::CreateQueryOrStoredProc's). Both counted references, cleared
  // first; raises the engine's errors.
  bool CreateQuery(const std::u16string& tableName, ISupports* holder, ISupports*& outDatabase,
                   ISupports*& outQuery, int mode) const;
  void UpdateDefaultButton(CWnd* dialog);

  // The table names of the current location (the engine's, for a database).
  virtual std::vector<std::u16string> TableNames();
  // Whether the default database is the local (folder) one.
  virtual bool DefaultDatabaseIsLocal();

  CListBox tables;
  std::u16string lastTable, lastLocation;
};

}  // namespace vorn
