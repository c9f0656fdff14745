/*
 * Offers the template codes of one tab at a time and puts the chosen one into the edited text.
 * `codes` is what the handlers share: FillCodes refills it and the list together from the current
 * tab, and ShowDescription and OnInsert then use the list's selection as an index into it, so rows
 * and vector must keep the same order. The dialog edits a copy made by RunTemplateDialog, and the
 * caller's string changes only when the dialog ends with IDOK.
 */
#include "design/builders/template_tool.h"

#include <string>
#include <vector>

#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "forms/core/control_base.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CTemplateTool::messageEntries[] = {
    VORN_NOTIFY(TCN_SELCHANGE, kTemplateTabs, CTemplateTool::OnTabChange),
    VORN_CONTROL(LBN_SELCHANGE, kTemplateCodes, CTemplateTool::OnCodeChanged),
    VORN_CONTROL(LBN_DBLCLK, kTemplateCodes, CTemplateTool::OnInsert),
    VORN_COMMAND(kTemplateInsert, CTemplateTool::OnInsert),
};
const MessageMap CTemplateTool::messageMap{"CTemplateTool", &CSavePositionDialog::messageMap,
                                           CTemplateTool::messageEntries};

namespace {

constexpr int kTemplateCapacity = 254;
constexpr unsigned kTabNames[] = {31768, 31769, 31770};
constexpr unsigned kTemplateTitle = 31772;
// The cut applies to each text by itself, so a description of two texts can reach 300 + 2 + 300 =
// 602 characters.
constexpr size_t kDescriptionRoom = 300;

// The code lists. The double-byte codes "@K0" to "@K6" belong to the
// Japanese code page alone, which this system's language drivers do not
// run as the system's code page.
constexpr TemplateCode kCharacterCodes[] = {
    {u" ", 31779, 0},   {u"@!", 31757, 0}, {u"@#", 31784, 0}, {u"@A", 31759, 0}, {u"@D", 31760, 0},
    {u"@I", 31776, 0},  {u"@J", 31771, 0}, {u"@R", 31763, 31764}, {u"@S", 31777, 0}, {u"@T", 31765, 0},
    {u"!", 31745, 0},   {u"#", 31746, 0},  {u"9", 31751, 0},  {u"A", 31752, 0},  {u"L", 31753, 0},
    {u"Y", 31756, 0},   {u"N", 31754, 0},  {u"X", 31755, 0},
};
constexpr TemplateCode kNumericCodes[] = {
    {u" ", 31779, 0},  {u"@(", 31773, 0}, {u"@$", 31758, 0}, {u"@B", 31774, 0}, {u"@C", 31775, 0},
    {u"@I", 31776, 0}, {u"@J", 31771, 0}, {u"@L", 31762, 0}, {u"@X", 31778, 0}, {u"@Z", 31766, 0},
    {u"@^", 31767, 0}, {u"9", 31751, 0},  {u"$", 31747, 0},  {u"*", 31748, 0},  {u",", 31749, 0},
    {u".", 31750, 0},
};
constexpr TemplateCode kDateCodes[] = {{u"@E", 31761, 0}};

}  // namespace

// Takes the tab's kind, not its position in the control; -1 from TabKind falls to the default and
// gives an empty list. The copied entries view string literals and so stay valid.
std::vector<TemplateCode> TemplateCodesOfTab(int tab) {
  switch (tab) {
    case 0: return {std::begin(kCharacterCodes), std::end(kCharacterCodes)};
    case 1: return {std::begin(kNumericCodes), std::end(kNumericCodes)};
    case 2: return {std::begin(kDateCodes), std::end(kDateCodes)};
    default: return {};
  }
}

std::u16string TemplateCodeDescription(const TemplateCode& code) {
  std::u16string text(ResourceString(code.description).substr(0, kDescriptionRoom));
  if (code.more) text += u"  " + std::u16string(ResourceString(code.more).substr(0, kDescriptionRoom));
  return text;
}

bool IsSpinBoxObject(ISupports* object) {
  auto* control = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
  return control && control->Kind() == kKindSpinBox;
}

CTemplateTool::CTemplateTool(std::u16string& edited, bool withTitle, bool noCharacters, CWnd* parent)
    : CSavePositionDialog(kTemplateToolTemplate, parent, u"TemplateTool"),
      text(edited),
      title(withTitle),
      noCharacterTab(noCharacters) {}

// Chosen by kind, so the first tab gives 59 instead of 57 when there is no character tab; 56
// serves when no tab can be read.
UINT CTemplateTool::HelpContext(UINT) {
  switch (TabKind()) {
    case 0: return 57;
    case 1: return 59;
    case 2: return 58;
    default: return 56;
  }
}

// Turns the selected position into a kind. Without the character tab everything shifts by one:
// position 0 is 1 (numeric) and position 1 is 2 (date).
int CTemplateTool::TabKind() const {
  if (!hwnd) return -1;
  const LRESULT tab = SendDlgItemMessageW(hwnd, kTemplateTabs, TCM_GETCURSEL, 0, 0);
  if (tab < 0) return -1;
  return static_cast<int>(tab) + (noCharacterTab ? 1 : 0);
}

bool CTemplateTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  SendDlgItemMessageW(hwnd, kTemplateText, EM_LIMITTEXT, kTemplateCapacity, 0);
  HWND tabs = vorn::GetDlgItem(hwnd, kTemplateTabs);
  // Positions count from 0 even when the loop starts at kind 1, which is the shift TabKind undoes.
  int index = 0;
  for (int tab = noCharacterTab ? 1 : 0; tab < 3; ++tab) {
    std::u16string name(ResourceString(kTabNames[tab]));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = name.data();
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
  // Must come before FillCodes, which asks the control for its selection. Setting it by message
  // sends no TCN_SELCHANGE, so the list has to be filled by hand below.
  SendMessageW(tabs, TCM_SETCURSEL, 0, 0);
  SetDlgItemTextW(hwnd, kTemplateText, text.c_str());
  FillCodes();
  if (title) SetWindowText(std::u16string(ResourceString(kTemplateTitle)));
  return result;
}

void CTemplateTool::FillCodes() {
  HWND list = vorn::GetDlgItem(hwnd, kTemplateCodes);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  codes = TemplateCodesOfTab(TabKind());
  for (const TemplateCode& code : codes) {
    // A string_view promises no terminator, so the message gets a terminated copy.
    const std::u16string shown(code.code);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE either, hence the direct call to ShowDescription.
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  ShowDescription();
}

void CTemplateTool::ShowDescription() {
  const LRESULT at = SendDlgItemMessageW(hwnd, kTemplateCodes, LB_GETCURSEL, 0, 0);
  const std::u16string shown =
      at >= 0 && static_cast<size_t>(at) < codes.size() ? TemplateCodeDescription(codes[static_cast<size_t>(at)]) : u"";
  SetDlgItemTextW(hwnd, kTemplateDescription, shown.c_str());
}

void CTemplateTool::OnTabChange(NMHDR*, LRESULT* result) {
  FillCodes();
  if (result) *result = 0;
}

// Serves the button and the double click. With nothing selected in the edit the code goes in at
// the caret; the 1 passed with EM_REPLACESEL lets the user undo it.
void CTemplateTool::OnInsert() {
  const LRESULT at = SendDlgItemMessageW(hwnd, kTemplateCodes, LB_GETCURSEL, 0, 0);
  if (at < 0 || static_cast<size_t>(at) >= codes.size()) return;
  const std::u16string code(codes[static_cast<size_t>(at)].code);
  SendDlgItemMessageW(hwnd, kTemplateText, EM_REPLACESEL, 1, reinterpret_cast<LPARAM>(code.c_str()));
}

void CTemplateTool::OnOK() {
  text = DialogItemText(hwnd, kTemplateText, 255);
  EndDialog(IDOK);
}

bool RunTemplateDialog(std::u16string& text, HWND owner, bool title, bool noCharacterTab) {
  std::u16string edited = text;
  CTemplateTool tool(edited, title, noCharacterTab, OwnerOf(owner));
  if (tool.DoModal() != IDOK) return false;
  text = edited;
  return true;
}

}  // namespace vorn
