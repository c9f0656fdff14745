// The record find and replace dialogs of a running form, over its rowset:
//   CFindDialog     looks for a row whose chosen field holds the typed text
//                   (1111): Find again without a change moves to the next
//                   match, any change of text, field or option starts a new
//                   locate; the match kind (549 the beginning of the value,
//                   550 the whole value) and case (539) apply to character
//                   fields only and are preset from the last dialog;
//   CReplaceDialog  adds a replacement written into a chosen field (1112):
//                   Replace writes the found row and looks for the next,
//                   Replace All writes every match inside a transaction of
//                   the rowset's database and asks whether to keep them.
#pragma once
#include <string>

#include "app/data_dialog_help.h"
#include "design/dialogs/find_text_dialog.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/msg_edit.h"
#include "design/dialogs/range_dialog.h"
#include "design/dialogs/valid_controls.h"

namespace vorn {

inline constexpr UINT kFindRecordsTemplate = 1111, kReplaceRecordsTemplate = 1112;
inline constexpr UINT kFindRecordsHelp = 41, kReplaceRecordsHelp = 49;
// The text boxes and buttons are numbered as in the text find dialogs.
inline constexpr int kFindText = kSearchTextBox, kFindButton = kFindNextButton, kReplaceText = kReplaceTextBox,
                     kFindFieldList = 511, kReplaceFieldList = 534, kMatchBeginningRadio = 549, kMatchWholeRadio = 550;

class CFindDialog : public CPellanDialog2 {
  VORN_MESSAGE_MAP()

 public:
  // `activeField`: the field of the form's current control, chosen first.
  CFindDialog(RangeRowset* rowset, const std::u16string& activeField, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(kFindRecordsHelp); }

  // One search as the Find button runs it: whether a row was found.
  bool Find();

 protected:
  CFindDialog(UINT templateId, RangeRowset* rowset, const std::u16string& activeField, CWnd* parent);
  std::u16string FieldName() const;
  // The rowset's locate options the match kind and case box ask for.
  int LocateOptions() const;
  // The text box's message and the character-only options follow the field.
  void FollowChosenField();
  virtual void OnTextChange();
  void ChangeMade() { found_ = false; }

  std::u16string activeField_;
  CMsgEdit textEdit_;
  CMsgButton beginningRadio_, wholeRadio_;
  CMsgValidButton caseBox_;
  CValidListBox fieldList_;
  bool found_ = false;

 private:
  void OnFieldChange();
  void OnOption(UINT id);
  void OnFindButton();
  void OnListFocus();
  void OnListBlur();
};

class CReplaceDialog : public CFindDialog {
  VORN_MESSAGE_MAP()

 public:
  CReplaceDialog(RangeRowset* rowset, const std::u16string& activeField, CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(kReplaceRecordsHelp); }

  void Replace();
  // Every match replaced; the count of rows written.
  int ReplaceAll();

 protected:
  void OnTextChange() override;

 private:
  std::u16string ReplaceFieldName() const;
  std::u16string Replacement() const;
  void FollowReplaceField();
  void OnFind();
  void OnReplaceAll() { ReplaceAll(); }
  void OnReplaceFieldChange() { FollowReplaceField(); }
  void OnReplaceListFocus();
  void OnReplaceListBlur();

  CMsgEdit replaceEdit_;
  CValidListBox replaceList_;
};

// Commands 2160 and 2180 (find) and 2161 (replace) on the form's rowset.
void RunFindRecordsDialog(HWND form, RangeRowset* rowset, const std::u16string& activeField, bool replace);

}  // namespace vorn
