/*
 * Lets the user compose a label from fields, texts and expressions, pick sort fields and a label
 * type, and has a report package build the result. The records are owned by records_, while
 * lines_, fieldRecords_ and sortItems_ hold plain pointers to them, so these lists must be emptied
 * or rebuilt when a new table replaces the records. The line list control keeps no state of its
 * own: it asks the dialog for lines and selection, both to draw and to find what was clicked.
 * Edits change lines_ first and then refresh the control and the buttons. Finish works on copies,
 * so a failed build leaves the user's lines as they were.
 */
#include "design/experts/expert_support.h"
#include "design/experts/label_expert.h"

#include "design/dialogs/calculated_fields_dialog.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/dialogs/prompt_dialogs.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/file_resolution.h"
#include "report/engine/report.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Indexed by currentPage, in page order; HelpContext uses the first entry for a page beyond the
// end.
constexpr UINT kLabelHelpContexts[] = {1289, 1259, 1200, 1230, 1229, 1260};
// The left margin leaves room for the line number. Drawing and hit testing share these values
// through ItemBox, so a change here moves both together.
constexpr int kLineItemsLeft = 20, kLineItemGap = 3, kLineBoxPadding = 3;

// Decimal digits and the minus sign are ASCII, so copying them one by one into UTF-16 units is
// exact.
std::u16string LineNumberText(long long n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// Tries double quotes, then single quotes, then brackets, and takes the first pair that the text
// does not contain: 5" pipe becomes '5" pipe'. A text that rules out each pair gives an empty
// result. An empty text gives two quotes, so an empty result can only mean failure.
std::u16string QuotedLabelText(std::u16string_view text) {
  if (text.find(u'"') == std::u16string_view::npos) return u"\"" + std::u16string(text) + u"\"";
  if (text.find(u'\'') == std::u16string_view::npos) return u"'" + std::u16string(text) + u"'";
  if (text.find_first_of(u"[]") == std::u16string_view::npos) return u"[" + std::u16string(text) + u"]";
  return {};
}

// ---- the line list ----

const MessageMapEntry CLabelExpertListBoxFieldsTarget::messageEntries[] = {
    VORN_REFLECT(WM_DRAWITEM, CLabelExpertListBoxFieldsTarget::OnDrawItem),
    VORN_MESSAGE(WM_LBUTTONDOWN, CLabelExpertListBoxFieldsTarget::OnButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CLabelExpertListBoxFieldsTarget::OnMouseMove),
    VORN_MESSAGE(WM_KEYDOWN, CLabelExpertListBoxFieldsTarget::OnKeyDown),
};
const MessageMap CLabelExpertListBoxFieldsTarget::messageMap{"CLabelExpertListBoxFieldsTarget", &CListBox::messageMap,
                                                             CLabelExpertListBoxFieldsTarget::messageEntries};

// Finds an item's rectangle in client coordinates by measuring the items before it. With no
// scrolling and texts 30 and 40 wide, the first box runs from 20 to 56, the second from 59 to 105.
// A missing owner, line or item gives an empty rectangle, which no click can hit.
RECT CLabelExpertListBoxFieldsTarget::ItemBox(int line, size_t item) const {
  RECT box{};
  if (!owner || line < 0 || static_cast<size_t>(line) >= owner->Lines().size()) return box;
  const auto& items = owner->Lines()[static_cast<size_t>(line)];
  const int height = static_cast<int>(SendMessageW(hwnd, LB_GETITEMHEIGHT, 0, 0));
  // Rows are counted from the first visible one, so a line above the view gets a negative top.
  const int top = (line - static_cast<int>(SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0))) * height;
  const int scrolled = GetScrollPos(hwnd, SB_HORZ);
  HDC dc = GetDC(hwnd);
  // The text must be measured in the list's own font; a fresh device context has a different one
  // and the boxes would not fit the drawn text.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  int x = kLineItemsLeft - scrolled;
  for (size_t i = 0; i < items.size() && i <= item; ++i) {
    const std::u16string text = items[i]->DisplayText();
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    const int width = size.cx + 2 * kLineBoxPadding;
    if (i == item) box = RECT{x, top, x + width, top + height};
    x += width + kLineItemGap;
  }
  // The former font goes back in before the device context is released.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return box;
}

// Paints a row from the owner's lines, not from the string stored in the list box. It returns 1
// even when it draws nothing, so the message counts as handled.
LRESULT CLabelExpertListBoxFieldsTarget::OnDrawItem(WPARAM, LPARAM lParam) {
  const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // Windows sends item -1 when the list is empty and only the focus is to be shown.
  if (!draw || !owner || draw->itemID == static_cast<UINT>(-1)) return 1;
  const int line = static_cast<int>(draw->itemID);
  // An index past the owner's lines is skipped rather than read.
  if (static_cast<size_t>(line) >= owner->Lines().size()) return 1;
  const auto& items = owner->Lines()[static_cast<size_t>(line)];
  const bool selectedLine = line == owner->SelectedLine();
  HDC dc = draw->hDC;
  RECT row = draw->rcItem;
  // An empty line is one band: highlighted while it is the chosen one.
  FillRect(dc, &row, GetSysColorBrush(items.empty() ? (selectedLine ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(items.empty() && selectedLine ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  // Lines are counted from 0 inside and from 1 on the screen.
  const std::u16string number = LineNumberText(line + 1);
  TextOutW(dc, row.left + 2, row.top + 2, number.c_str(), static_cast<int>(number.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    // Only the left and right edges come from ItemBox. Top and bottom follow the rectangle Windows
    // passed, so the box fills the row being painted.
    RECT box = ItemBox(line, i);
    box.top = row.top;
    box.bottom = row.bottom;
    // A selected item of -1 matches no box, so a line chosen as a whole has no highlighted item.
    const bool chosen = selectedLine && static_cast<int>(i) == owner->SelectedItem();
    FillRect(dc, &box, GetSysColorBrush(chosen ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
    SetTextColor(dc, GetSysColor(chosen ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const std::u16string text = items[i]->DisplayText();
    TextOutW(dc, box.left + kLineBoxPadding, box.top + 2, text.c_str(), static_cast<int>(text.size()));
  }
  return 1;
}

void CLabelExpertListBoxFieldsTarget::PickAt(int x, int y, bool appendBelow) {
  const int height = std::max<int>(1, static_cast<int>(SendMessageW(hwnd, LB_GETITEMHEIGHT, 0, 0)));
  const int line = static_cast<int>(SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0)) + y / height;
  const int count = static_cast<int>(owner->Lines().size());
  // Below the last line a press adds a new one. A drag does not, or each mouse move there would
  // add another line.
  if (line >= count) {
    if (appendBelow) owner->AppendLine();
    return;
  }
  // Stays -1 when the point is on the line number, in a gap or behind the last item, which selects
  // the line without an item.
  int item = -1;
  const auto& items = owner->Lines()[static_cast<size_t>(line)];
  for (size_t i = 0; i < items.size(); ++i) {
    const RECT box = ItemBox(line, i);
    // The right edge is exclusive, as in Windows rectangles, so a point belongs to one box at
    // most.
    if (x >= box.left && x < box.right) item = static_cast<int>(i);
  }
  owner->Select(line, item);
}

// The list box's own handling is not called, since the owner sets the selection. That handling
// would also have taken the focus, so it is taken here.
LRESULT CLabelExpertListBoxFieldsTarget::OnButtonDown(WPARAM, LPARAM lParam) {
  SetFocus();
  if (owner) PickAt(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), true);
  return 0;
}

// Dragging with the left button held moves the selection along with the mouse.
LRESULT CLabelExpertListBoxFieldsTarget::OnMouseMove(WPARAM wParam, LPARAM lParam) {
  if ((wParam & MK_LBUTTON) && owner)
    PickAt(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)), false);
  return 0;
}

// Moves the selection by item first and by line only at a line's end. With no item chosen the
// index is -1, so Right picks item 0 of a filled line and Left goes to the line above.
LRESULT CLabelExpertListBoxFieldsTarget::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  if (!owner) return Default();
  const int line = owner->SelectedLine(), item = owner->SelectedItem();
  const int size = static_cast<int>(owner->Lines()[static_cast<size_t>(line)].size());
  if (wParam == VK_LEFT && item > 0) return owner->Select(line, item - 1), 0;
  if (wParam == VK_RIGHT && item + 1 < size) return owner->Select(line, item + 1), 0;
  // Delete is sent to the dialog as the Remove button's command, so key and button share one path.
  if (wParam == VK_DELETE) return SendMessageW(vorn::GetParent(hwnd), WM_COMMAND, kLabelRemoveItem, 0), 0;
  // Past a line's end the list moves between lines; Left lands on the last
  // item of the new line, Right and other keys on its first.
  const WPARAM key = wParam == VK_LEFT ? VK_UP : wParam == VK_RIGHT ? VK_DOWN : wParam;
  if (key != wParam) {
    // An empty target line has size 0, so moving up into it asks for item -1, the line alone. At
    // the first or last line nothing moves.
    const int to = line + (key == VK_UP ? -1 : 1);
    if (to >= 0 && to < static_cast<int>(owner->Lines().size()))
      owner->Select(to, key == VK_UP ? static_cast<int>(owner->Lines()[static_cast<size_t>(to)].size()) - 1 : 0);
    return 0;
  }
  // For other keys the list box moves its own selection first. The result is then read back and
  // passed to the owner, which would otherwise keep the old line.
  const LRESULT result = Default();
  (void)lParam;
  const int now = static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
  if (now >= 0 && now != line) owner->Select(now, 0);
  return result;
}

// ---- the expert ----

const MessageMapEntry CLabelExpertDialog::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kTableListId, CLabelExpertDialog::OnTableChanged),
    VORN_CONTROL(LBN_DBLCLK, kTableListId, CLabelExpertDialog::OnTableOpened),
    VORN_CONTROL(CBN_SELCHANGE, 2025, CLabelExpertDialog::OnLookIn),
    VORN_COMMAND(2026, CLabelExpertDialog::OnBrowseFolder),
    VORN_COMMAND(kLabelAddField, CLabelExpertDialog::OnAddField),
    VORN_CONTROL(LBN_DBLCLK, kLabelFieldList, CLabelExpertDialog::OnAddField),
    VORN_COMMAND(kLabelAddText, CLabelExpertDialog::OnAddText),
    VORN_CONTROL(EN_CHANGE, kLabelTextEdit, CLabelExpertDialog::OnTextChanged),
    VORN_COMMAND(kLabelComma, CLabelExpertDialog::OnComma),
    VORN_COMMAND(kLabelPeriod, CLabelExpertDialog::OnPeriod),
    VORN_COMMAND(kLabelDash, CLabelExpertDialog::OnDash),
    VORN_COMMAND(kLabelColon, CLabelExpertDialog::OnColon),
    VORN_COMMAND(kLabelSpace, CLabelExpertDialog::OnSpace),
    VORN_COMMAND(kLabelCalculated, CLabelExpertDialog::OnCalculated),
    VORN_COMMAND(kLabelNewLine, CLabelExpertDialog::OnNewLine),
    VORN_COMMAND(kLabelAddressRules, CLabelExpertDialog::OnAddressRules),
    VORN_COMMAND(kLabelRemoveItem, CLabelExpertDialog::OnRemoveItem),
    VORN_COMMAND(kLabelEditItem, CLabelExpertDialog::OnEditItem),
    VORN_CONTROL(CBN_SELCHANGE, kLabelTypeCombo, CLabelExpertDialog::OnLabelTypeChanged),
    VORN_COMMAND(2042, CLabelExpertDialog::OnAddSort),
    VORN_CONTROL(LBN_DBLCLK, 2040, CLabelExpertDialog::OnAddSort),
    VORN_COMMAND(2043, CLabelExpertDialog::OnAddAllSorts),
    VORN_COMMAND(2044, CLabelExpertDialog::OnRemoveSort),
    VORN_CONTROL(LBN_DBLCLK, 2041, CLabelExpertDialog::OnRemoveSort),
    VORN_CONTROL(LBN_SELCHANGE, 2041, CLabelExpertDialog::UpdateSortButtons),
    VORN_COMMAND(2045, CLabelExpertDialog::OnRemoveAllSorts),
    VORN_COMMAND(2261, CLabelExpertDialog::OnAscending),
    VORN_COMMAND(2262, CLabelExpertDialog::OnDescending),
};
const MessageMap CLabelExpertDialog::messageMap{"CLabelExpertDialog", &CExpertDialog::messageMap,
                                                CLabelExpertDialog::messageEntries};

// Both fileName and report belong to the caller and must outlive the dialog; Finish reads and
// writes the string through the pointer.
CLabelExpertDialog::CLabelExpertDialog(bool choicePage, std::u16string* fileName, ISupports* report, CWnd* parent)
    : CExpertDialog(kLabelExpertFirstPage, kLabelExpertLastPage, kLabelExpertCommon, choicePage, parent),
      fileName_(fileName),
      report_(report) {
  // Without this link the line list draws nothing and ignores clicks.
  lineList_.owner = this;
}

// The package goes before the query reference is given back, and the records follow with the
// members.
CLabelExpertDialog::~CLabelExpertDialog() {
  package_.reset();
  if (query_) query_->Release();
}

bool CLabelExpertDialog::OnInitDialog() {
  CExpertDialog::OnInitDialog();
  CExpertControls::Attach(this);
  CTableAndSQLControls::Attach(this);
  fieldList_.Attach(vorn::GetDlgItem(hwnd, static_cast<int>(kLabelFieldList)));
  // The line list is subclassed rather than attached, because it has to receive its own mouse, key
  // and drawing messages.
  lineList_.SubclassDlgItem(kLabelLineList, this);
  sortLists_.dialog = this;
  sortLists_.layout = kDualListLayout2;
  sortLists_.defaultButtonId = kExpertNext;
  // Sorting is optional: Next stays usable with nothing chosen.
  sortLists_.keepDefaultEnabled = true;
  sortLists_.Attach();
  lastPage = kLabelExpertLastPage - kLabelExpertFirstPage;
  titleStringId = static_cast<int>(kLabelExpertTitle);
  captionStringId = static_cast<int>(kLabelExpertCaption);
  // The limit matches the buffer in OnAddText, which has one more place for the terminator.
  SendDlgItemMessageW(hwnd, static_cast<int>(kLabelTextEdit), EM_LIMITTEXT, kLabelTextLength, 0);
  ExpertCheck(hwnd, 2261, true);
  // Items are four pixels taller than the list's font.
  if (lineList_.hwnd) {
    HDC dc = GetDC(lineList_.hwnd);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(lineList_.SendMessage(WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(lineList_.hwnd, dc);
    // A font 16 pixels high gives rows of 20. This leaves space above and below the text, which is
    // drawn 2 pixels from the top.
    lineList_.SendMessage(LB_SETITEMHEIGHT, 0, metrics.tmHeight + 4);
  }
  LengthConversion* converter = ReportLengths(report_);
  try {
    // A missing report and an error while the package is made both end as a null package, for
    // which the dialog closes with kExpertFailed below. The error number is cleared, as the error
    // is dealt with here.
    package_ = report_ ? std::make_unique<CReportPackage>(report_, nullptr) : nullptr;
  } catch (const RuntimeError&) {
    Errors().current = 0;
    package_.reset();
  }
  if (!package_) {
    EndDialog(kExpertFailed);
    return false;
  }
  typesRead_ = FillLabelTypes(hwnd, converter);
  // There is at least one line from here on, even if empty. Selecting and inserting index lines_
  // without checking for that.
  lines_.assign(1, Line{});
  if (!typesRead_) {
    App().MessageBox(FormatMessageText(ResourceString(kLabelTypesUnreadable), {u""}), ResourceString(kLabelExpertTitle),
                     kMbOk | kMbIconExclamation);
    // Without label types the expert cannot work. When it was opened without the choice page
    // nothing is left to offer, so it ends; otherwise it stays on page 0 with the expert button
    // off.
    if (!choicePage) {
      EndDialog(kExpertFailed);
      return false;
    }
    // Only the blank choice is left.
    lastPage = 0;
    ShowPage(0);
    ExpertEnable(hwnd, kExpertChoose, false);
    if (HWND blankButton = vorn::GetDlgItem(hwnd, static_cast<int>(kExpertBlankChoice))) {
      SendMessageW(hwnd, DM_SETDEFID, kExpertBlankChoice, 0);
      vorn::SetFocus(blankButton);
    }
    return false;
  }
  ShowPage(StartPage());
  return false;
}

UINT CLabelExpertDialog::HelpContext(UINT) {
  return currentPage < std::size(kLabelHelpContexts) ? kLabelHelpContexts[currentPage] : kLabelHelpContexts[0];
}

// Runs after the modal loop and before the destructor. The subclassed line list needs
// UnsubclassWindow, the field list only Detach, and each is skipped when it was not connected.
void CLabelExpertDialog::DetachAll() {
  CExpertControls::Detach();
  CTableAndSQLControls::Detach();
  sortLists_.Detach();
  if (fieldList_.hwnd) fieldList_.Detach();
  if (lineList_.hwnd) lineList_.UnsubclassWindow();
}

// The returned pointer stays valid while records_ grows, because the vector moves its owning
// pointers and not the records. An item taken off a line keeps its record until the next
// FillFields, so pointers to it elsewhere do not dangle in between.
CReportField* CLabelExpertDialog::NewRecord() {
  records_.push_back(std::make_unique<CReportField>());
  return records_.back().get();
}

// Starts the label over for a new table: lines, selection and records are reset before the fields
// are read. If reading fails, the lists stay empty and one empty line remains.
bool CLabelExpertDialog::FillFields() {
  lines_.assign(1, Line{});
  selectedLine_ = 0;
  selectedItem_ = -1;
  fieldRecords_.clear();
  records_.clear();
  // With this list empty, SortItemAt finds nothing for the entries still shown as chosen, so
  // FillSortList drops the sort choice of the table before.
  sortItems_.clear();
  if (fieldList_.hwnd) fieldList_.ResetContent();
  if (!AppendFieldRecords(query_, records_)) return false;
  for (const auto& owned : records_) {
    CReportField* record = owned.get();
    fieldRecords_.push_back(record);
    if (fieldList_.hwnd) {
      const LRESULT at = fieldList_.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(record->name.c_str()));
      // The item data is the record's address, which OnAddField and OnAddressRules read back.
      // LB_ERR is negative, so a failed insertion stores nothing.
      if (at >= 0) fieldList_.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(record));
    }
  }
  if (fieldList_.hwnd && fieldList_.GetCount() > 0) fieldList_.SetCurSel(0);
  FillSortList();
  return true;
}

// FillFields is passed as a callback, so the shared helper can refill the lists for the table it
// applies. The package must exist, which OnInitDialog ensures by ending the dialog without one.
bool CLabelExpertDialog::ApplySelection() {
  return ApplyReportExpertTable(*this, report_, *package_, query_, appliedTable_, [this] { return FillFields(); });
}

// Only the step from the table page to the next applies the table; going back changes nothing.
bool CLabelExpertDialog::CanChangePage(uint32_t index) {
  if (currentPage == 1 && index == 2) return ApplySelection();
  return true;
}

CPagedDialog* CLabelExpertDialog::ShowPage(uint32_t index) {
  CPagedDialog* shown = CExpertDialog::ShowPage(index);
  if (!shown) return nullptr;
  switch (currentPage) {
    case 1:
      tables.SetFocus();
      UpdateDefaultButton(this);
      break;
    case 2:
      RefreshLines();
      UpdateButtons();
      break;
    case 3:
      // Calculated entries may have been added, renamed or removed on page 2, so the sort lists
      // are rebuilt each time page 3 appears.
      FillSortList();
      sortLists_.UpdateButtons();
      UpdateSortButtons();
      break;
    case 4: ShowLabelType(); break;
    default: break;
  }
  return shown;
}

// ---- the lines ----

void CLabelExpertDialog::Select(int line, int item) {
  // Keeps the selection valid whatever is asked for, so callers may pass positions that an edit
  // has just made too large.
  if (lines_.empty()) lines_.assign(1, Line{});
  selectedLine_ = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
  const int size = static_cast<int>(lines_[static_cast<size_t>(selectedLine_)].size());
  // With three items, 5 becomes 2 and -4 becomes -1. On an empty line the size is 0, so asking for
  // item 0 gives -1.
  selectedItem_ = item >= size ? size - 1 : item < 0 ? -1 : item;
  if (lineList_.hwnd) {
    lineList_.SetCurSel(selectedLine_);
    vorn::InvalidateRect(lineList_.hwnd, nullptr, true);
  }
  UpdateButtons();
}

// The control gets its new row before Select makes that row current; the other order would select
// a row that does not exist yet.
void CLabelExpertDialog::AppendLine() {
  lines_.emplace_back();
  RefreshLines();
  Select(static_cast<int>(lines_.size()) - 1, -1);
}

// Rebuilds the control from lines_. The strings hold the line number and the items in brackets,
// although OnDrawItem paints from the records.
void CLabelExpertDialog::RefreshLines() {
  if (!lineList_.hwnd) return;
  // Drawing is off while the rows are replaced, which avoids flicker. It must be switched on again
  // before the final repaint.
  lineList_.SendMessage(WM_SETREDRAW, 0, 0);
  lineList_.ResetContent();
  int widest = 0;
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::u16string text = LineNumberText(static_cast<long long>(i) + 1);
    for (const CReportField* item : lines_[i]) text += u" [" + item->DisplayText() + u"]";
    lineList_.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The right edge of a line's last item is the line's width, so one box per line is enough.
    // Empty lines are left out, as size() - 1 would wrap around.
    if (!lines_[i].empty()) widest = std::max<int>(widest, lineList_.ItemBox(static_cast<int>(i), lines_[i].size() - 1).right);
  }
  // ItemBox measures in the scrolled view, so the scroll position is added back: a right edge of
  // 105 at position 30 gives 105 + 30 + 2 = 137.
  lineList_.SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + GetScrollPos(lineList_.hwnd, SB_HORZ) + 2), 0);
  lineList_.SetCurSel(selectedLine_);
  lineList_.SendMessage(WM_SETREDRAW, 1, 0);
  vorn::InvalidateRect(lineList_.hwnd, nullptr, true);
}

// Derives the button states from the lists, the lines and the text box. The selection must already
// be valid here, since it is used as an index unchecked.
void CLabelExpertDialog::UpdateButtons() {
  const bool fieldsLeft = fieldList_.hwnd && fieldList_.GetCount() > 0;
  bool anyItems = false;
  for (const Line& line : lines_) anyItems = anyItems || !line.empty();
  const bool text = GetWindowTextLengthW(vorn::GetDlgItem(hwnd, static_cast<int>(kLabelTextEdit))) > 0;
  const CReportField* item = selectedItem_ >= 0 ? lines_[static_cast<size_t>(selectedLine_)][static_cast<size_t>(selectedItem_)]
                                                : nullptr;
  ExpertEnable(hwnd, kLabelAddField, fieldsLeft);
  ExpertEnable(hwnd, kLabelAddressRules, fieldsLeft);
  ExpertEnable(hwnd, kLabelAddText, text);
  // Remove can take an item or a whole line, so it is on with no items too, as long as more than
  // one line exists.
  ExpertEnable(hwnd, kLabelRemoveItem, anyItems || lines_.size() > 1);
  ExpertEnable(hwnd, kLabelEditItem, item && item->kind != CReportField::kTableField);
  // Next is shared by the pages, so it and the default button are changed only while the line page
  // is showing.
  if (currentPage == 2) {
    ExpertEnable(hwnd, kExpertNext, anyItems);
    SendMessageW(hwnd, DM_SETDEFID, anyItems ? kExpertNext : kLabelAddField, 0);
  }
}

// Puts the item behind the selected one, or at the line's end when none is selected, and selects
// it. Inserting X into A, B with A selected gives A, X, B with X selected, so repeated inserts
// keep their order.
void CLabelExpertDialog::InsertItem(CReportField* item) {
  Line& line = lines_[static_cast<size_t>(selectedLine_)];
  const size_t at = selectedItem_ < 0 ? line.size() : static_cast<size_t>(selectedItem_) + 1;
  line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), item);
  selectedItem_ = static_cast<int>(at);
  RefreshLines();
  UpdateButtons();
}

// A field leaves the list when it is placed, so it can stand on the label only once until it is
// removed again.
void CLabelExpertDialog::OnAddField() {
  const int at = fieldList_.hwnd ? fieldList_.GetCurSel() : -1;
  if (at < 0) return;
  auto* field = reinterpret_cast<CReportField*>(fieldList_.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
  // LB_GETITEMDATA reports failure as LB_ERR, which would look like an address after the cast.
  if (!field || reinterpret_cast<LRESULT>(field) == LB_ERR) return;
  fieldList_.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(at), 0);
  // The next field moves up into the freed position and is selected. After the last of five is
  // taken, min(4, 3) selects the new last one.
  if (fieldList_.GetCount() > 0) fieldList_.SetCurSel(std::min(at, fieldList_.GetCount() - 1));
  InsertItem(field);
}

// Each text gets its own record, also when the same text is used twice, so one can be edited
// without changing the other.
void CLabelExpertDialog::InsertText(const std::u16string& text) {
  CReportField* item = NewRecord();
  item->kind = CReportField::kLiteral;
  item->text = text;
  item->character = 1;
  InsertItem(item);
}

void CLabelExpertDialog::OnAddText() {
  char16_t text[kLabelTextLength + 1] = {};
  GetDlgItemTextW(hwnd, kLabelTextEdit, text, kLabelTextLength + 1);
  // Only a text of length zero is refused; a single space is a valid item.
  if (!text[0]) return;
  InsertText(text);
}

// The record is made only after the dialog is confirmed, so cancelling leaves nothing behind.
void CLabelExpertDialog::OnCalculated() {
  CCalculatedFields dialog(this);
  if (dialog.DoModal() != IDOK) return;
  CReportField* item = NewRecord();
  item->kind = CReportField::kCalculated;
  item->name = dialog.name;
  item->text = dialog.expression;
  InsertItem(item);
}

void CLabelExpertDialog::OnNewLine() {
  lines_.insert(lines_.begin() + selectedLine_ + 1, Line{});
  RefreshLines();
  // Selecting the new line makes the next item go into it.
  Select(selectedLine_ + 1, -1);
}

// Puts the field behind the list's current entry, not back at its original place, and selects it.
// With entry 2 current it lands at 3; with none current, -1 makes LB_INSERTSTRING append.
void CLabelExpertDialog::ReturnField(CReportField* field) {
  if (!fieldList_.hwnd) return;
  const int after = fieldList_.GetCurSel();
  const int at = static_cast<int>(fieldList_.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(after < 0 ? -1 : after + 1),
                                                         reinterpret_cast<LPARAM>(field->name.c_str())));
  if (at >= 0) {
    fieldList_.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(field));
    fieldList_.SetCurSel(at);
  }
}

// Removes the selected item, or the whole line when no item is selected. Table fields go back to
// the field list, while texts and expressions just leave the line.
void CLabelExpertDialog::OnRemoveItem() {
  Line& line = lines_[static_cast<size_t>(selectedLine_)];
  if (selectedItem_ < 0 || line.empty()) {
    // No item chosen: the line goes, unless it is the only one.
    if (lines_.size() <= 1) return;
    for (CReportField* item : line)
      if (item->kind == CReportField::kTableField) ReturnField(item);
    lines_.erase(lines_.begin() + selectedLine_);
    RefreshLines();
    // The line below moves up and is selected. When the last line went, the clamp picks the new
    // last one.
    Select(std::min(selectedLine_, static_cast<int>(lines_.size()) - 1), -1);
    return;
  }
  CReportField* item = line[static_cast<size_t>(selectedItem_)];
  if (item->kind == CReportField::kTableField) ReturnField(item);
  line.erase(line.begin() + selectedItem_);
  // A line that loses its last item goes as well, and an empty one is put in if none would be
  // left, because there must be a line to insert into.
  if (line.empty()) {
    lines_.erase(lines_.begin() + selectedLine_);
    if (lines_.empty()) lines_.emplace_back();
    RefreshLines();
    Select(std::min(selectedLine_, static_cast<int>(lines_.size()) - 1), -1);
    return;
  }
  RefreshLines();
  // In A, B, C, removing B keeps index 1 and so selects C; removing C instead steps back from 2 to
  // 1 and selects B.
  Select(selectedLine_, selectedItem_ < static_cast<int>(line.size()) ? selectedItem_ : selectedItem_ - 1);
}

// Changes a text or an expression in its record, so a sort entry pointing to the same record sees
// the new name. Table fields have nothing to edit and are left alone.
void CLabelExpertDialog::OnEditItem() {
  if (selectedItem_ < 0) return;
  CReportField* item = lines_[static_cast<size_t>(selectedLine_)][static_cast<size_t>(selectedItem_)];
  if (item->kind == CReportField::kCalculated) {
    CCalculatedFields dialog(this);
    dialog.name = item->name;
    dialog.expression = item->text;
    if (dialog.DoModal() != IDOK) return;
    item->name = dialog.name;
    item->text = dialog.expression;
    RefreshLines();
    UpdateButtons();
    return;
  }
  if (item->kind != CReportField::kLiteral) return;
  // The dialog edits a copy, so the item keeps its text on cancel. An emptied text is treated like
  // a cancel.
  std::u16string text = item->text;
  CTextDialog dialog(this, &text, kLabelTextLength);
  if (dialog.DoModal() != IDOK || text.empty()) return;
  item->text = text;
  RefreshLines();
  UpdateButtons();
}

// Places address fields by rules that depend on the user's country. Only fields still in the list
// are offered to the rules, so a field already on the label is not placed twice.
void CLabelExpertDialog::OnAddressRules() {
  std::vector<CReportField*> available;
  for (int i = 0; fieldList_.hwnd && i < fieldList_.GetCount(); ++i)
    available.push_back(reinterpret_cast<CReportField*>(fieldList_.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
  CQAddrRules rules(AddressRulesTablePath(), UserCountryCode(), available);
  // The reading happens in the call itself, which is repeated until it returns 2, so the body is
  // empty.
  while (rules.ReadNextRule() != 2) {
  }
  // Validity is checked before the count, so that a rule table that cannot be used is not reported
  // as having no matching rule.
  if (!rules.IsValid()) {
    App().MessageBox(ResourceString(kAddressRulesInvalid), ResourceString(kLabelExpertTitle), kMbOk | kMbIconExclamation);
    return;
  }
  if (rules.RuleCount() == 0) {
    App().MessageBox(ResourceString(kNoAddressRule), ResourceString(kLabelExpertTitle), kMbOk | kMbIconInformation);
    return;
  }
  // The address starts on the last line if that is empty, otherwise on a new one, so existing
  // contents stay in front of it.
  if (!lines_.back().empty()) lines_.emplace_back();
  selectedLine_ = static_cast<int>(lines_.size()) - 1;
  selectedItem_ = -1;
  int32_t counter = 1;
  for (const auto& rule : rules.Rules())
    for (const qaddr_field_info& entry : rule) {
      while (counter < entry.line) {
        lines_.insert(lines_.begin() + selectedLine_ + 1, Line{});
        ++selectedLine_;
        selectedItem_ = -1;
        ++counter;
      }
      // An entry with a lower number than the counter adds no line: it goes on the current one,
      // and counting resumes from its number.
      counter = entry.line;
      for (int i = 0; fieldList_.hwnd && i < fieldList_.GetCount(); ++i)
        if (reinterpret_cast<CReportField*>(fieldList_.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i), 0)) ==
            entry.field) {
          // The placed field must leave the list just as in OnAddField. It is found by its record,
          // not by its name.
          fieldList_.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(i), 0);
          break;
        }
      if (fieldList_.hwnd && fieldList_.GetCount() > 0 && fieldList_.GetCurSel() < 0) fieldList_.SetCurSel(0);
      InsertItem(entry.field);
      // The field just inserted is the selected item, so the separator lands directly behind it.
      if (!entry.separator.empty()) InsertText(entry.separator);
    }
  RefreshLines();
  Select(selectedLine_, selectedItem_);
}

// Turns line i into the records the package gets and appends them to out, leaving the originals
// unchanged. False means that a text or field has no expression. Records of earlier lines are then
// still in out, so the caller must drop the whole set.
bool CLabelExpertDialog::LineRecords(size_t i, std::vector<std::unique_ptr<CReportField>>& out) const {
  const Line& line = lines_[i];
  const std::u16string query = package_ ? package_->Tool().QueryName() : std::u16string();
  auto valueOf = [&](const CReportField& field) {
    const std::u16string expression = FieldValueExpression(field.name, query);
    if (expression.empty()) return expression;
    // Character values are trimmed, so the padding of a field does not open a gap before the next
    // part. Other types keep the plain expression.
    return field.character ? u"TRIM(" + expression + u")" : expression;
  };
  // A line becomes one expression only if it has two or more items, at least one table field, and
  // otherwise just texts. A calculated item on the line keeps the items separate.
  bool joinable = line.size() >= 2, anyField = false;
  for (const CReportField* item : line) {
    if (item->kind == CReportField::kTableField) anyField = true;
    else if (item->kind != CReportField::kLiteral) joinable = false;
  }
  if (joinable && anyField) {
    auto joined = std::make_unique<CReportField>();
    joined->kind = CReportField::kCalculated;
    joined->name = FormatMessageText(ResourceString(kLabelLineEntryName), {LineNumberText(static_cast<long long>(i) + 1)});
    joined->line = static_cast<int16_t>(i);
    joined->character = 1;
    for (const CReportField* item : line) {
      const std::u16string part = item->kind == CReportField::kLiteral ? QuotedLabelText(item->text) : valueOf(*item);
      if (part.empty()) return false;
      // The plus sign goes only between parts. A character field with expression E followed by the
      // text ", " gives TRIM(E) + ", ".
      joined->text += (joined->text.empty() ? u"" : u" + ") + part;
    }
    out.push_back(std::move(joined));
    return true;
  }
  // An empty line adds no record, but the lines after it keep their own index, so the numbering
  // does not close up.
  for (const CReportField* item : line) {
    auto copy = std::make_unique<CReportField>(*item);
    copy->line = static_cast<int16_t>(i);
    // Standing alone, a character field also becomes an expression, because only an expression can
    // carry the trim. Other table fields are copied as they are.
    if (item->kind == CReportField::kTableField && item->character) {
      copy->kind = CReportField::kCalculated;
      copy->text = valueOf(*item);
      if (copy->text.empty()) return false;
    }
    out.push_back(std::move(copy));
  }
  return true;
}

// ---- the sort fields ----

// The dual lists move their entries' data as 32-bit numbers: an entry's
// data is its index in sortItems_.
CReportField* CLabelExpertDialog::SortItemAt(CListBox& list, int at) const {
  // A position below 0 and a failed query both give LB_ERR, which is negative, so they return null
  // just like an index past the end.
  const LRESULT data = at >= 0 ? list.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(at), 0) : LB_ERR;
  return data >= 0 && static_cast<size_t>(data) < sortItems_.size() ? sortItems_[static_cast<size_t>(data)] : nullptr;
}

void CLabelExpertDialog::FillSortList() {
  if (!sortLists_.available.hwnd) return;
  // The chosen records are collected before sortItems_ is cleared, because the list entries are
  // only indexes into it and would lose their meaning.
  std::vector<CReportField*> kept;
  for (int i = 0; i < sortLists_.chosen.GetCount(); ++i)
    if (CReportField* item = SortItemAt(sortLists_.chosen, i)) kept.push_back(item);
  sortItems_.clear();
  // The table's fields (each the record of its field object), then the
  // calculated entries of the lines.
  for (CReportField* field : fieldRecords_) sortItems_.push_back(field);
  for (const Line& line : lines_)
    for (CReportField* item : line)
      if (item->kind == CReportField::kCalculated) sortItems_.push_back(item);
  sortLists_.available.ResetContent();
  sortLists_.chosen.ResetContent();
  for (size_t i = 0; i < sortItems_.size(); ++i) {
    CReportField* item = sortItems_[i];
    const bool chosen = std::find(kept.begin(), kept.end(), item) != kept.end();
    // Records that are not chosen lose their direction, so an entry added later starts afresh.
    if (!chosen) item->sort = 0;
    CListBox& list = chosen ? sortLists_.chosen : sortLists_.available;
    const LRESULT at = list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item->name.c_str()));
    if (at >= 0) list.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  if (sortLists_.available.GetCount() > 0) sortLists_.available.SetCurSel(0);
}

void CLabelExpertDialog::OnAddSort() {
  const int at = sortLists_.available.GetCurSel();
  if (at < 0) return;
  // The record is looked up before the move, since afterwards the same position belongs to another
  // entry.
  CReportField* item = SortItemAt(sortLists_.available, at);
  if (!item || !sortLists_.MoveSelectedItem(false, true)) return;
  // A new sort entry starts as ascending: 0 stands for not sorted, 1 for ascending and 2 for
  // descending. It is then selected, so the direction buttons act on it at once.
  item->sort = 1;
  sortLists_.chosen.SetCurSel(sortLists_.chosen.GetCount() - 1);
  sortLists_.UpdateButtons();
  UpdateSortButtons();
}

void CLabelExpertDialog::OnAddAllSorts() {
  while (sortLists_.available.GetCount() > 0) {
    sortLists_.available.SetCurSel(0);
    const int before = sortLists_.available.GetCount();
    OnAddSort();
    // A move that fails leaves the count unchanged, and without this check the loop would never
    // end.
    if (sortLists_.available.GetCount() == before) break;
  }
}

// Mirrors OnAddSort: the record is read first, and its direction is cleared only if the entry
// really moved.
void CLabelExpertDialog::OnRemoveSort() {
  const int at = sortLists_.chosen.GetCurSel();
  if (at < 0) return;
  CReportField* item = SortItemAt(sortLists_.chosen, at);
  if (!item || !sortLists_.RemoveSelectedItem()) return;
  item->sort = 0;
  sortLists_.UpdateButtons();
  UpdateSortButtons();
}

// Removes the first entry again and again through OnRemoveSort, so each record gets its direction
// reset. It stops as soon as an entry will not go.
void CLabelExpertDialog::OnRemoveAllSorts() {
  while (sortLists_.chosen.GetCount() > 0) {
    sortLists_.chosen.SetCurSel(0);
    const int before = sortLists_.chosen.GetCount();
    OnRemoveSort();
    if (sortLists_.chosen.GetCount() == before) break;
  }
}

// Changes only the selected chosen entry; without one it does nothing.
void CLabelExpertDialog::SetSort(int32_t sort) {
  const int at = sortLists_.chosen.hwnd ? sortLists_.chosen.GetCurSel() : -1;
  if (at < 0) return;
  if (CReportField* item = SortItemAt(sortLists_.chosen, at)) item->sort = sort;
  UpdateSortButtons();
}

void CLabelExpertDialog::UpdateSortButtons() {
  const bool any = sortLists_.chosen.hwnd && sortLists_.chosen.GetCount() > 0;
  ExpertEnable(hwnd, 2261, any);
  ExpertEnable(hwnd, 2262, any);
  const int at = any ? sortLists_.chosen.GetCurSel() : -1;
  // With entries but none selected, the direction buttons are enabled and keep the checks they
  // had.
  if (at < 0) return;
  const CReportField* item = SortItemAt(sortLists_.chosen, at);
  if (!item) return;
  ExpertCheck(hwnd, 2262, item->sort == 2);
  ExpertCheck(hwnd, 2261, item->sort != 2);
}

// ---- the finish ----

void CLabelExpertDialog::Finish(bool run) {
  CLabelType* type = SelectedLabelType();
  // Without a label type or a package the dialog simply stays open.
  if (!type || !package_) return;
  std::u16string name = fileName_ ? *fileName_ : std::u16string();
  if (run) {
    // A name is asked for only when the label is to run; cancelling returns to the expert with
    // nothing changed. For design the name given by the caller is used as it is.
    const std::optional<std::u16string> chosen = AskExpertFileName(kLabelFileTitle, name, u".lab");
    if (!chosen) return;
    name = *chosen;
  }
  // The copies are made before the package or the stored setting is touched, so a line that cannot
  // be converted leaves both alone.
  std::vector<std::unique_ptr<CReportField>> copies;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (!LineRecords(i, copies)) {
      // A text that no string delimiter can hold.
      ReportFailure();
      return;
    }
  SetLabelDesignerLabelType(SelectedLabelTypeIndex());
  CReportPackage& package = *package_;
  package.ClearLists();
  package.SetDataSource(appliedTable_);
  package.SetFileName(name);
  if (fileName_) *fileName_ = name;
  // The package receives bare pointers, so copies has to live until BuildLabels is done and the
  // lists are cleared.
  for (const auto& copy : copies) package.AddField(copy.get());
  // The order of the chosen list is the order in which the groups are added. These are the
  // original records, which carry the direction in their sort field.
  for (int i = 0; sortLists_.chosen.hwnd && i < sortLists_.chosen.GetCount(); ++i)
    if (CReportField* item = SortItemAt(sortLists_.chosen, i)) package.AddGroup(item);
  int32_t status = 0;
  const int built = package.BuildLabels(status, *type, report_, run);
  // The copies go with this call; the package keeps no list of them.
  package.ClearLists();
  // A failed build keeps the dialog open, with lines and sort fields intact for another try.
  if (!built) return;
  EndDialog(run ? kExpertRun : kExpertDesign);
}

void CLabelExpertDialog::OnBeforeLeave() { ApplyCurrentLocation(); }

// The file name works both ways: it comes in as the suggestion and holds the name used once Finish
// has passed one to the package. Without a report no dialog is opened.
int RunLabelExpert(bool choicePage, std::u16string& fileName, ISupports* report) {
  if (!report) return kExpertFailed;
  auto dialog = std::make_unique<CLabelExpertDialog>(choicePage, &fileName, report);
  const int code = static_cast<int>(dialog->DoModal());
  // The controls are detached while the dialog object still exists; it is destroyed on return.
  dialog->DetachAll();
  return code;
}

}  // namespace vorn
