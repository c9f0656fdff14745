// The SQL property builder of a Query's sql and a Field's lookupSQL
// (CSQLToolDialog, template 1215): a statement typed into edit 207 (radio
// 200) or an SQL file named in edit 203 (radio 201, browse 204), which the
// value keeps as "@" and the name; the file's statement is shown when the
// file is named. Button 208 hands over to the SQL designer for a new
// statement, 209 for the named file: the dialog then ends with 101 or 100
// and the launcher runs the designer's command instead of storing.
#pragma once
#include <string>
#include <string_view>

#include "design/dialogs/msg_edit.h"
#include "host/framework/dialog.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kSqlToolTemplate = 1215;
inline constexpr int kSqlStatementRadio = 200, kSqlFileRadio = 201, kSqlFileName = 203, kSqlBrowse = 204,
                     kSqlText = 207, kSqlDesignNew = 208, kSqlDesignFile = 209;
// The dialog's results beside OK: design the named file, design a new statement.
inline constexpr intptr_t kSqlResultDesignFile = 100, kSqlResultDesignNew = 101;

class CSQLToolDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CSQLToolDialog(std::u16string& text, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1431; }

  std::u16string& text;
  CMsgEdit sqlEdit, fileEdit;

 private:
  void ChooseOption(int radio);
  void OnStatementClicked() { ChooseOption(kSqlStatementRadio); }
  void OnFileClicked() { ChooseOption(kSqlFileRadio); }
  void OnSqlChanged();
  void OnFileChanged();
  void OnFileLeft();
  void OnBrowse();
  void OnDesignNew() { EndDialog(kSqlResultDesignNew); }
  void OnDesignFile();
  // Shows the named file's statement in the SQL edit (none, and the name
  // cleared, when it cannot be read).
  void ShowFileStatement();
  std::u16string FileName() const;
  bool showing_ = false;  // the SQL edit is being filled, not typed into
};

// The statement as stored: every carriage return and line feed a blank.
std::u16string SqlOnOneLine(std::u16string_view typed);

// The launcher: true when the dialog ended with OK (`text` then holds the
// new value); the designer's two results run its command and answer false.
bool RunSQLPropertyDialog(std::u16string& text, ISupports* dataObject, HWND owner);

}  // namespace vorn
