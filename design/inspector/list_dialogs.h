// The small list dialogs of the data objects' builders. CParamsDialog edits
// a report viewer's parameters (an associative array): one line per key
// with its value's text; Add and Edit open CParamsValueDialog, where the
// value is typed as an expression evaluated with `this` the viewer; the
// array is rewritten only on OK. CNamesValuesDialog edits parallel lists of
// name and value texts (a table's constraints), each line through
// CNameValueDialog, which also edits one pair alone (a field's custom
// property) with the name typed or picked from the controls' settable
// property names. RegisterListDialogs puts the launchers into the engine's
// and the forms' services.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/interp/value.h"
#include "host/framework/dialog.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kParamsDialogTemplate = 1242, kParamValueTemplate = 1251, kNamesValuesTemplate = 1243,
                      kNameValueTemplate = 1250;
inline constexpr int kParamsListItem = 200, kParamsAdd = 201, kParamsEdit = 202, kParamsDelete = 203;
inline constexpr int kParamNameItem = 200, kParamValueItem = 201;
inline constexpr int kPairsList = 200, kPairsAdd = 205, kPairsEdit = 206, kPairsDelete = 207;
inline constexpr int kPairNameEdit = 200, kPairNameCombo = 201, kPairValueEdit = 202;
inline constexpr int kDialogHelpButton = 9;

// One parameter while the dialog runs; its value cell is its own.
struct ParamNameValues {
  ParamNameValues();
  ~ParamNameValues();
  ParamNameValues(const ParamNameValues&) = delete;
  ParamNameValues& operator=(const ParamNameValues&) = delete;
  std::u16string name;
  CVar value;
};

class CParamsDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CParamsDialog(ISupports* params, ISupports* context);
  ~CParamsDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1437; }

  ISupports* params;
  ISupports* context;
  // The lines' records in list order (the list items carry them as data).
  std::vector<std::unique_ptr<ParamNameValues>> records;

  int LineCount() const;
  int SelectedLine() const;

 private:
  void AddLine(ParamNameValues* record, int position);
  void UpdateButtons();
  void SelectLine(int line);
  ParamNameValues* RecordOf(int line) const;
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnHelpButton() { RequestHelpTopic(1437); }
};

class CParamsValueDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CParamsValueDialog(ParamNameValues& record, ISupports* context, bool isNew, CWnd* parent);
  ~CParamsValueDialog() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1438; }

  ParamNameValues& record;
  ISupports* context;
  bool isNew;
  CVar evaluated;

 private:
  bool Evaluate(const std::u16string& text);
  void OnHelpButton() { RequestHelpTopic(1438); }
};

class CNameValueDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CNameValueDialog(std::u16string& name, std::u16string& value, int title, unsigned help, bool nameChoice,
                   bool valueEditable, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return help; }

  std::u16string& name;
  std::u16string& value;
  int title;
  unsigned help;
  bool nameChoice;
  bool valueEditable;

 private:
  HWND NameControl() const;
  void OnHelpButton() { RequestHelpTopic(help); }
};

// The property names a custom property may take: the settable, non-object
// properties of EntryField, SpinBox, Editor, Image and OLE, each once, in
// class and member order, then "lookupSQL".
std::vector<std::u16string> CustomPropertyNameChoices();

class CNamesValuesDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CNamesValuesDialog(std::vector<std::u16string>& names, std::vector<std::u16string>& values, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return help; }

  std::vector<std::u16string>& names;
  std::vector<std::u16string>& values;
  int title = -1, singleTitle = -1;
  unsigned help = 0, singleHelp = 0;
  bool nameChoice = false, valueEditable = true, readOnly = false;
  int header0 = -1, header1 = -1;

  int LineCount() const;
  int SelectedLine() const;
  // The name Add proposes: empty, or with a fixed name and an editable
  // value "Constraint" and the lowest number above the line count that no
  // line's name "Constraint<n>" already takes.
  std::u16string ProposedName() const;

 private:
  std::u16string LineText(int line, int column) const;
  void SetLine(int line, const std::u16string& name, const std::u16string& value);
  void UpdateButtons();
  void SelectLine(int line);
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnHelpButton() { RequestHelpTopic(help); }
};

void RunParamsDialogModal(ISupports* params, ISupports* context);
bool RunNameValueDialog(HWND parent, std::u16string& name, std::u16string& value, int title, unsigned help,
                        bool nameChoice, bool valueEditable);
bool RunNamesValuesDialogModal(HWND parent, std::vector<std::u16string>& names, std::vector<std::u16string>& values,
                               int title, int singleTitle, unsigned help, unsigned singleHelp, bool nameChoice,
                               bool valueEditable, bool readOnly, int header0, int header1);
void RegisterListDialogs();

}  // namespace vorn
