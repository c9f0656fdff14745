// COpenTable: a table chosen inside one of the engine's databases (an
// alias) instead of a file: the databases (list 101, each entry's item data
// marking in its high word whether that database is open in the current
// data session), the tables of the selected one that match the filter
// pattern (list 100), the table's name (102, at most 260 characters) and the
// database's own name (103). A name with "?" or "*" is a new pattern; Enter
// in the database list opens that database instead of ending. An open
// request needs an existing table (31650); a new-table request asks before
// it replaces one (32183 or 32184, with SAFETY on), else the database checks
// the name. Button 104 goes to the file dialog instead.
//
// CSelectDatabase (template 1045), on the same base: a database, or none
// (string 32148's entry when no prompt is given), whose name it answers.
// Used by the database administration's "add a database".
//
// Also the look-in of the language's file dialog: the session's databases,
// their tables and whether one exists (RegisterFileDialogDatabases).
#pragma once
#include <string>
#include <vector>

#include "app/language_file_dialog.h"
#include "host/framework/dialog.h"

namespace vorn {

namespace data {
class CDatabase;
}

inline constexpr UINT kOpenTableTemplate = 1047, kOpenTableChoiceTemplate = 1044, kSelectDatabaseTemplate = 1045;
inline constexpr int kOpenTableList = 100, kOpenDatabaseList = 101, kOpenTableName = 102, kOpenDatabaseName = 103,
                     kOpenTableSwitch = 104, kOpenTableHelp = 9, kSelectDatabaseLabel = 201;
inline constexpr int kOpenTableKindSecond = 211, kOpenTableKindFirst = 212;
// The dialog's end when the user went back to the file dialog that had
// opened it.
inline constexpr intptr_t kOpenTableSwitched = kTableDialogBack;

// What the dialog reads and answers: the file dialog's table request.
using OpenTableRequest = TableDialogRequest;

class COpenTable : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  COpenTable(UINT templateId, OpenTableRequest* request, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override;

  // Opens the database of that name (found in the session or made and
  // activated) and lists its tables; false when none could be had (the
  // lists are emptied; the engine said why).
  bool SelectDatabase(const std::u16string& name);
  void FillTableList(data::CDatabase& database, const std::u16string& name, const std::u16string& pattern);
  bool AcceptTableName(const std::u16string& text);

  // What the dialog asks of the data layer (a test may replace them).
  virtual std::vector<std::u16string> DatabaseNames();
  virtual data::CDatabase* OpenDatabase(const std::u16string& name);
  virtual bool DatabaseIsOpen(const std::u16string& name);

 protected:
  // List 101: the databases, each marked whether it is open.
  void FillDatabaseList();
  void ClearDatabase();
  void MarkOpen(const std::u16string& name, bool open);
  int DatabaseEntry(const std::u16string& name) const;
  OpenTableRequest* request_;
  std::u16string current_;   // the database whose tables show
  std::u16string filter_ = u"*";

 private:
  void OnTableSelected();
  void OnTableDoubleClick();
  void OnDatabaseDoubleClick();
  void OnSwitch();
};

// Runs COpenTable (template 1044 with a kind choice, else 1047): IDOK with
// the request's table and database, 0 or IDCANCEL, kOpenTableSwitched, or
// the file dialog's own end when the user went there.
intptr_t RunOpenTableDialog(OpenTableRequest& request);

class CSelectDatabase : public COpenTable {
  VORN_MESSAGE_MAP()

 public:
  CSelectDatabase(UINT templateId, const std::u16string* prompt, std::u16string& chosen, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 885; }

 private:
  void OnDatabaseDoubleClick() { OnOK(); }
  OpenTableRequest own_;
  const std::u16string* prompt_;
  std::u16string& chosen_;
};

// True when a database (or, without a prompt, none: an empty name) was
// chosen; `chosen` may name the one to start with.
bool RunSelectDatabase(const std::u16string* prompt, std::u16string& chosen);

// The file dialog's look-in over the session's databases, and this table
// dialog behind its button 210.
void RegisterFileDialogDatabases();

}  // namespace vorn
