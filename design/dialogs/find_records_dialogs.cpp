/*
 * Searches a rowset for a value and replaces field values in it, driven by two modal dialogs. The
 * replace dialog extends the find dialog and shares its field list, options and Find, adding a
 * second field and text for what is written. A search begins with LocateValue and goes on with
 * LocateAgain as long as the last one hit, which found_ records. Exceptions from locating and
 * saving are caught and released here, and end as a missed search or an abandoned row. The match
 * options outlive the dialog in two file-level variables.
 */
#include "design/dialogs/find_records_dialogs.h"

#include "design/dialogs/dialog_items.h"
#include "design/dialogs/status_messages.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/value.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kWholeMessage = 31897, kBeginningMessage = 31898, kEndReached = 31899, kSearchFieldMessage = 31901,
                   kMatchCaseMessage = 31903, kCharacterText = 31906, kDateText = 31907, kNumericText = 31908,
                   kReplaceCharacter = 31920, kReplaceDate = 31921, kReplaceNumeric = 31922, kReplaceMemo = 31923,
                   kNoMatch = 31924, kKeepCaption = 31925, kKeepQuestion = 31926, kNothingReplaced = 31927,
                   kLogicalText = 31932, kReplaceLogical = 31933, kRecordsReplaced = 20013;
constexpr int kTextLimit = 254;

// What every find and replace dialog of the run starts from: the last match
// kind chosen and the last state of the case box.
int g_lastMatchRadio = kMatchBeginningRadio;
bool g_lastMatchCase = false;

std::u16string BoxText(HWND dialog, int item) { return DialogItemText(dialog, item, kTextLimit); }

// Gives 0 for a missing rowset or an unknown name. The callers then reach their last case: the
// numeric text for the find field, the logical text for the replace field.
uint32_t FlagsOfField(RangeRowset* rowset, const std::u16string& name) {
  if (rowset)
    for (const RangeField& field : rowset->Fields())
      if (field.name == name) return field.typeFlags;
  return 0;
}

// Without a rowset the list stays empty, which makes CFindDialog::OnInitDialog cancel the dialog.
void FillFields(CListBox& list, RangeRowset* rowset) {
  list.ResetContent();
  if (rowset)
    for (const RangeField& field : rowset->Fields()) list.AddString(field.name);
  UpdateHorizontalExtent(&list);
}

// The field of the form's current control, else the first.
void ChooseField(CListBox& list, const std::u16string& name) {
  int chosen = 0;
  for (int i = 0; i < list.GetCount(); ++i)
    if (!name.empty() && list.GetText(i) == name) chosen = i;
  list.SetCurSel(chosen);
}

// GetCurSel is negative when nothing is selected; the result is then an empty name.
std::u16string ChosenText(const CListBox& list) {
  const int at = list.GetCurSel();
  return at < 0 ? std::u16string() : list.GetText(at);
}

void Tell(CWnd* dialog, std::u16string_view text, UINT icon) {
  App().MessageBox(text, dialog->GetWindowText(), kMbOk | icon);
}

}  // namespace

// ---- find

const MessageMapEntry CFindDialog::messageEntries[] = {
    VORN_CONTROL(EN_CHANGE, kFindText, CFindDialog::OnTextChange),
    VORN_CONTROL(LBN_SELCHANGE, kFindFieldList, CFindDialog::OnFieldChange),
    VORN_CONTROL(LBN_SETFOCUS, kFindFieldList, CFindDialog::OnListFocus),
    VORN_CONTROL(LBN_KILLFOCUS, kFindFieldList, CFindDialog::OnListBlur),
    VORN_CONTROL(BN_CLICKED, kMatchCaseBox, CFindDialog::OnOption),
    VORN_CONTROL(BN_CLICKED, kMatchBeginningRadio, CFindDialog::OnOption),
    VORN_CONTROL(BN_CLICKED, kMatchWholeRadio, CFindDialog::OnOption),
    VORN_COMMAND(kFindButton, CFindDialog::OnFindButton),
};
const MessageMap CFindDialog::messageMap{"CFindDialog", &CPellanDialog2::messageMap, CFindDialog::messageEntries};

CFindDialog::CFindDialog(RangeRowset* rows, const std::u16string& activeField, CWnd* parent)
    : CFindDialog(kFindRecordsTemplate, rows, activeField, parent) {}

CFindDialog::CFindDialog(UINT templateId, RangeRowset* rows, const std::u16string& activeField, CWnd* parent)
    : CPellanDialog2(templateId, parent, rows, nullptr), activeField_(activeField) {}

// Restores the options of the last dialog, then fills and attaches the controls. The list must be
// filled before its count is tested and before a field is chosen.
bool CFindDialog::OnInitDialog() {
  const bool result = CPellanDialog2::OnInitDialog();
  HideHelpButton(hwnd);
  CheckRadioButton(hwnd, kMatchBeginningRadio, kMatchWholeRadio, g_lastMatchRadio);
  caseBox_.errorFlag = &errorFlag;
  AttachMsgControl(caseBox_, kMatchCaseBox, this, kMatchCaseMessage);
  CheckDlgButton(hwnd, kMatchCaseBox, g_lastMatchCase ? BST_CHECKED : BST_UNCHECKED);
  fieldList_.SubclassDlgItem(kFindFieldList, this);
  fieldList_.errorFlag = &errorFlag;
  fieldList_.dialog = this;
  FillFields(fieldList_, rowset);
  if (fieldList_.GetCount() == 0) {
    // With no field to search there is nothing to offer. EndDialog during initialisation closes
    // the dialog before it is shown, and the controls below are left unattached.
    EndDialog(IDCANCEL);
    return result;
  }
  textEdit_.Attach(kFindText, this, kCharacterText, 0);
  textEdit_.SendMessage(EM_LIMITTEXT, kTextLimit);
  AttachMsgControl(beginningRadio_, kMatchBeginningRadio, this, kBeginningMessage);
  AttachMsgControl(wholeRadio_, kMatchWholeRadio, this, kWholeMessage);
  SetTableCaption();
  // Stays disabled until OnTextChange sees some text.
  EnableDialogItem(hwnd, kFindButton, false);
  ChooseField(fieldList_, activeField_);
  // Selecting an entry by program sends no LBN_SELCHANGE, so the message and the option boxes have
  // to be brought into line by hand.
  FollowChosenField();
  return result;
}

std::u16string CFindDialog::FieldName() const { return ChosenText(fieldList_); }

// The second bit is the reverse of the case box. Beginning with the box clear gives 1 + 2 = 3;
// whole value with the box ticked gives 0. The controls are read even while they are disabled.
int CFindDialog::LocateOptions() const {
  int options = 0;
  if (IsDlgButtonChecked(hwnd, kMatchBeginningRadio) == BST_CHECKED) options |= 1;  // the beginning of the value
  if (IsDlgButtonChecked(hwnd, kMatchCaseBox) != BST_CHECKED) options |= 2;         // case ignored
  return options;
}

// The tests run in order and the first flag that fits decides; a field with none of the three gets
// the numeric text.
void CFindDialog::FollowChosenField() {
  const uint32_t flags = FlagsOfField(rowset, FieldName());
  const unsigned message = (flags & kFlagCharacter) ? kCharacterText
                           : (flags & kFlagDate)    ? kDateText
                           : (flags & kFlagLogical) ? kLogicalText
                                                    : kNumericText;
  textEdit_.SetMessage(message, 0);
  // Matching a beginning or a case means something for characters only.
  const bool character = (flags & kFlagCharacter) != 0;
  for (int item : {kMatchCaseBox, kMatchBeginningRadio, kMatchWholeRadio}) EnableDialogItem(hwnd, item, character);
}

// Runs on each edit, so Find is available exactly while there is text to look for.
void CFindDialog::OnTextChange() {
  EnableDialogItem(hwnd, kFindButton, !BoxText(hwnd, kFindText).empty());
  ChangeMade();
}

void CFindDialog::OnFieldChange() {
  FollowChosenField();
  ChangeMade();
}

// Serves both radios and the case box. The case box must not reach CheckRadioButton, where its id
// would be stored as the match kind. The choice is remembered at the click, so it carries over to
// the next dialog even after Cancel.
void CFindDialog::OnOption(UINT id) {
  if (id != static_cast<UINT>(kMatchCaseBox)) {
    CheckRadioButton(hwnd, kMatchBeginningRadio, kMatchWholeRadio, static_cast<int>(id));
    g_lastMatchRadio = static_cast<int>(id);
  }
  g_lastMatchCase = IsDlgButtonChecked(hwnd, kMatchCaseBox) == BST_CHECKED;
  ChangeMade();
}

void CFindDialog::OnListFocus() { ShowControlMessage(kSearchFieldMessage); }
void CFindDialog::OnListBlur() { ClearControlMessage(); }
void CFindDialog::OnFindButton() { Find(); }

// OK searches and leaves the dialog open. The state of the Find button stands in for the test for
// empty text.
void CFindDialog::OnOK() {
  if (vorn::IsWindowEnabled(vorn::GetDlgItem(hwnd, kFindButton))) Find();
}

// Keeps the position before searching so that a miss can go back to it; at the end of the set
// there is no row to keep. A miss also clears found_, so the next press starts again with
// LocateValue instead of LocateAgain.
bool CFindDialog::Find() {
  if (!rowset) return false;
  bool saved = false, hit = false;
  try {
    if (!rowset->EndOfSet()) saved = rowset->KeepPosition();
    if (found_) {
      hit = rowset->LocateAgain();
    } else {
      hit = rowset->LocateValue(FieldName(), BoxText(hwnd, kFindText), LocateOptions());
    }
  } catch (const CException& failure) {
    // A failed search is no match; a locate it left begun is given up.
    failure.Delete();
    hit = false;
    try {
      rowset->AbandonRow();
    } catch (const CException& again) {
      again.Delete();
    }
  }
  if (!hit) {
    Tell(this, ResourceString(kNoMatch), kMbIconInformation);
    if (saved) {
      try {
        rowset->RestorePosition();
      } catch (const CException& failure) {
        failure.Delete();
      }
    }
  }
  found_ = hit;
  return hit;
}

// ---- replace

const MessageMapEntry CReplaceDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kReplaceFieldList, CReplaceDialog::OnReplaceFieldChange),
    VORN_CONTROL(LBN_SETFOCUS, kReplaceFieldList, CReplaceDialog::OnReplaceListFocus),
    VORN_CONTROL(LBN_KILLFOCUS, kReplaceFieldList, CReplaceDialog::OnReplaceListBlur),
    VORN_COMMAND(kFindButton, CReplaceDialog::OnFind),
    VORN_COMMAND(kReplaceButton, CReplaceDialog::Replace),
    VORN_COMMAND(kReplaceAllButton, CReplaceDialog::OnReplaceAll),
};
const MessageMap CReplaceDialog::messageMap{"CReplaceDialog", &CFindDialog::messageMap,
                                            CReplaceDialog::messageEntries};

CReplaceDialog::CReplaceDialog(RangeRowset* rows, const std::u16string& activeField, CWnd* parent)
    : CFindDialog(kReplaceRecordsTemplate, rows, activeField, parent) {}

// The base class has already ended the dialog if it found no fields, so the count is tested before
// the second list is set up.
bool CReplaceDialog::OnInitDialog() {
  replaceEdit_.Attach(kReplaceText, this, kReplaceCharacter, 0);
  replaceEdit_.SendMessage(EM_LIMITTEXT, kTextLimit);
  const bool result = CFindDialog::OnInitDialog();
  if (fieldList_.GetCount() == 0) return result;
  replaceList_.SubclassDlgItem(kReplaceFieldList, this);
  replaceList_.errorFlag = &errorFlag;
  replaceList_.dialog = this;
  FillFields(replaceList_, rowset);
  // Replace waits for a hit and Replace All for a search text, and at the start there is neither.
  EnableDialogItem(hwnd, kReplaceButton, false);
  EnableDialogItem(hwnd, kReplaceAllButton, false);
  ChooseField(replaceList_, activeField_);
  FollowReplaceField();
  return result;
}

std::u16string CReplaceDialog::ReplaceFieldName() const { return ChosenText(replaceList_); }

// Drops leading blanks but keeps trailing ones: "  12 " becomes "12 ". Text made of blanks alone
// becomes empty, as substr accepts a start equal to the size.
std::u16string CReplaceDialog::Replacement() const {
  std::u16string text = BoxText(hwnd, kReplaceText);
  size_t blanks = 0;
  while (blanks < text.size() && text[blanks] == u' ') ++blanks;
  return text.substr(blanks);
}

// Memo is tested before character, so a field that carries both flags gets the memo text.
void CReplaceDialog::FollowReplaceField() {
  const uint32_t flags = FlagsOfField(rowset, ReplaceFieldName());
  replaceEdit_.SetMessage((flags & kFlagMemo)        ? kReplaceMemo
                          : (flags & kFlagCharacter) ? kReplaceCharacter
                          : (flags & kFlagDate)      ? kReplaceDate
                          : (flags & kFlagNumeric)   ? kReplaceNumeric
                                                     : kReplaceLogical,
                          0);
}

void CReplaceDialog::OnReplaceListFocus() { ShowControlMessage(kSearchFieldMessage); }
void CReplaceDialog::OnReplaceListBlur() { ClearControlMessage(); }

void CReplaceDialog::OnTextChange() {
  CFindDialog::OnTextChange();
  EnableDialogItem(hwnd, kReplaceAllButton, !BoxText(hwnd, kFindText).empty());
}

// Replace acts on the row the search stopped at, so a hit enables it and a miss disables it.
void CReplaceDialog::OnFind() { EnableDialogItem(hwnd, kReplaceButton, Find()); }

// Goes through OnFind and not straight to Find, so that Enter also updates the Replace button.
void CReplaceDialog::OnOK() {
  if (vorn::IsWindowEnabled(vorn::GetDlgItem(hwnd, kFindButton))) OnFind();
}

// Writes the replacement into the current row, saves it and searches on for the next match. A
// refused save and an exception are treated alike: the row is abandoned and no search follows.
void CReplaceDialog::Replace() {
  if (!rowset) return;
  bool failed = false;
  try {
    rowset->AssignField(ReplaceFieldName(), Replacement());
    // A save the rowset refuses keeps nothing of the row either.
    failed = !rowset->Save();
  } catch (const CException& failure) {
    failure.Delete();
    failed = true;
  }
  if (failed) {
    try {
      rowset->AbandonRow();
    } catch (const CException& again) {
      again.Delete();
    }
  } else {
    Find();
    if (rowset->EndOfSet()) {
      Tell(this, ResourceString(kEndReached), kMbIconInformation);
      EnableDialogItem(hwnd, kReplaceButton, false);
      GotoDlgCtrl(CWnd::FromHandle(vorn::GetDlgItem(hwnd, kFindButton)));
      // Replace has just been disabled, so Enter is given to Find.
      SendMessage(DM_SETDEFID, kFindButton);
    }
  }
  GotoDlgCtrl(CWnd::FromHandle(vorn::GetDlgItem(hwnd, kReplaceText)));
}

// Replaces in every row the search reaches, inside a transaction if one can be had. The
// replacement and the field are read once, before the loop. The result is the number of rows
// replaced, even if the user then chooses not to keep them.
int CReplaceDialog::ReplaceAll() {
  if (!rowset) return 0;
  const std::u16string replacement = Replacement(), field = ReplaceFieldName();
  ChangeMade();
  bool transaction = false;
  try {
    // A false result or an exception both mean no transaction: the work goes on, and the count is
    // reported at the end without a question.
    transaction = rowset->BeginTransaction();
  } catch (const CException& failure) {
    failure.Delete();
  }
  bool saved = false;
  int count = 0;
  try {
    if (!rowset->EndOfSet()) saved = rowset->KeepPosition();
    bool hit = rowset->LocateValue(FieldName(), BoxText(hwnd, kFindText), LocateOptions());
    while (hit) {
      ++count;
      // KeepPosition stands first so that it is called for every hit; with saved in front, the
      // short circuit would skip it once saved is true. One success is enough for the restore
      // below.
      saved = rowset->KeepPosition() || saved;
      rowset->AssignField(field, replacement);
      hit = rowset->LocateAgain();
    }
  } catch (const CException& failure) {
    // The row that failed is not counted and keeps nothing.
    failure.Delete();
    // count goes up before the row is written, so a failure on the fifth row brings 5 back to 4.
    // The test covers a failure in the first search, when count is still 0.
    if (count > 0) --count;
    try {
      rowset->AbandonRow();
    } catch (const CException& again) {
      again.Delete();
    }
  }
  try {
    if (saved) rowset->RestorePosition();
  } catch (const CException& failure) {
    failure.Delete();
  }
  const std::u16string counted = ResourceStringWithNumber(kRecordsReplaced, count) + u".";
  if (transaction) {
    // With nothing replaced there is no question, and the transaction ends with keep still true.
    // Otherwise just an answer of 2, Yes, keeps the changes.
    bool keep = true;
    if (count > 0)
      keep = AskYesNo(ResourceString(kKeepCaption), counted + u" " + std::u16string(ResourceString(kKeepQuestion)), u"",
                      false) == 2;
    try {
      rowset->EndTransaction(keep);
    } catch (const CException& failure) {
      failure.Delete();
    }
  } else {
    Tell(this, count > 0 ? std::u16string_view(counted) : ResourceString(kNothingReplaced), kMbIconInformation);
  }
  GotoDlgCtrl(CWnd::FromHandle(vorn::GetDlgItem(hwnd, kReplaceText)));
  return count;
}

// The call returns once the dialog has closed, and rowset must stay valid until then. Without a
// form the dialog gets no parent.
void RunFindRecordsDialog(HWND form, RangeRowset* rowset, const std::u16string& activeField, bool replace) {
  CWnd* parent = form ? CWnd::FromHandle(form) : nullptr;
  if (replace) {
    CReplaceDialog dialog(rowset, activeField, parent);
    dialog.DoModal();
  } else {
    CFindDialog dialog(rowset, activeField, parent);
    dialog.DoModal();
  }
}

}  // namespace vorn
