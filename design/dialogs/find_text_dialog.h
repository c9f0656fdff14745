// CFindTextDialog (1090) and CReplaceTextDialog (1091): find and replace in
// a text window through its ISearchReplace. The dialogs only fill the
// window's search state (the search text in 533, the replacement in 531,
// match case 539, whole words 543, up 544 and down 545) and call its
// operations: typing the search text tells the window and searches from
// its start position, Find Next (535) finds the next match, Replace (536)
// replaces the selected match and finds the next, Replace All (537)
// replaces every match; the status bar tells how many were replaced. Both
// run modally, come back where they were last closed ("FindText",
// "ReplaceText"), are titled after the window's name and end with Close
// (538) or Cancel.
#pragma once
#include "app/data_dialog_help.h"
#include "design/dialogs/save_position_dialog.h"
#include "html/text/format_html.h"

namespace vorn {

inline constexpr UINT kFindTextTemplate = 1090, kReplaceTextTemplate = 1091;
inline constexpr int kReplaceTextBox = 531, kSearchTextBox = 533, kFindNextButton = 535, kReplaceButton = 536,
                     kReplaceAllButton = 537, kCloseSearchButton = 538, kMatchCaseBox = 539, kWholeWordsBox = 543,
                     kSearchUpRadio = 544, kSearchDownRadio = 545;

class CFindTextDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CFindTextDialog(ISearchReplace* target, CWnd* parent, bool replace = false);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(replacing ? 149 : 145); }

  ISearchReplace* target;
  bool replacing;

 protected:
  // The record's flags and texts from the controls; the buttons follow.
  void ReadControls();
  void UpdateButtons();
  // "1 occurrence replaced" or the count, in the status bar.
  void ReportReplaceCount();

 private:
  void OnSearchTextChange();
  void OnReplaceTextChange();
  void OnOptionClicked();
  void OnFindNext();
  void OnReplace();
  void OnReplaceAll();
  void OnClose() { EndDialog(kCloseSearchButton); }

  bool opening_ = false;  // the texts shown first are no typing
};

class CReplaceTextDialog : public CFindTextDialog {
 public:
  CReplaceTextDialog(ISearchReplace* searched, CWnd* parent) : CFindTextDialog(searched, parent, true) {}
};

// The formatted text's find and replace, modal.
void RunFindTextDialog(HWND owner, ISearchReplace* target, bool replace);

}  // namespace vorn
