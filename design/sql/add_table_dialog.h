// The SQL designer's add-table dialog (template 1340): the look-in box
// (2025, browse button 2026), the tables of the chosen folder or database
// (203) and Add (201, or a double click), which sends the chosen table to
// the query editor. A query draws its tables from one place: once a table
// is in, or for a query being edited, a folder query keeps to folders and
// a database query's location is fixed (the box disabled, browse hidden).
// The dialog stays open for more tables until it is closed.
#pragma once
#include <string>
#include <vector>

#include "design/dialogs/lookin_controls.h"
#include "host/framework/dialog.h"
#include "host/framework/standard_controls.h"

namespace vorn::data {
class CDatabase;
}

namespace vorn {

inline constexpr UINT kAddTableTemplate = 1340, kAddTableHelpContext = 9001;
inline constexpr int kAddTableListId = 203, kAddTableButtonId = 201;

class CVisualSqlAddTableDialog : public CDialog, public CDirectoryAndDatabaseControls {
  VORN_MESSAGE_MAP()

 public:
  // The database is counted while the dialog has it.
  CVisualSqlAddTableDialog(HWND editorWindow, data::CDatabase* database, bool newQuery, CWnd* parent);
  ~CVisualSqlAddTableDialog() override;
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return kAddTableHelpContext; }
  // The database the query's tables now come from.
  data::CDatabase* Database() const { return database_; }
  bool NewQuery() const { return newQuery_; }
  // The tables the list shows now.
  std::vector<std::u16string> ListedTables() const;

 private:
  void SetDatabase(data::CDatabase* database);
  bool DatabaseIsDefault() const;
  void FillTables();
  void FixLocation();
  void OnLookInChanged();
  void OnBrowseFolder();
  void OnAdd();
  void OnDestroyDialog();

  HWND editor_;
  data::CDatabase* database_ = nullptr;
  bool newQuery_;
  CListBox tables_;
};

}  // namespace vorn
