/*
 * Edits the field list of a browse control in a dialog of two lists, with a second dialog for the
 * options of one chosen field and two small ones for locked and frozen columns. RunBrowseInspect
 * parses the control's fields text, and CBrowseInspect holds the result in entries_, kept in step
 * with the rows of the chosen list. CFieldProperties writes into one of those entries once its
 * checks pass. OK joins the entries into one text and sets it as the fields member. Typed texts
 * are evaluated with the browse's work area selected and errors caught, which decides what kind
 * they are and whether they need quotes.
 */
#include "design/builders/browse_builder.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "controls/lists/browse_control.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "design/builders/color_tool.h"
#include "design/builders/small_tools.h"
#include "design/builders/template_tool.h"
#include "design/dialogs/dialog_items.h"
#include "design/dialogs/range_dialog.h"
#include "design/dialogs/valid_controls.h"
#include "design/inspector/keeping_errors.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "forms/core/control_base.h"
#include "forms/core/control_builders.h"
#include "forms/core/form_window.h"
#include "grid/grid_source.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kKindCharacterText = 20131, kKindNumericText = 20130, kKindLogicalText = 20132,
                   kKindDateText = 20133;
constexpr unsigned kValueOutOfRange = 192, kWrongKind = 163, kUnknownColor = 302;

// What an expression text gives, evaluated quietly: the value's type code,
// or 0 with the error (its number and argument) when it does not evaluate.
struct QuietValue {
  uint8_t type = 0;
  unsigned error = 0;
  std::u16string argument;
};
QuietValue EvaluateQuietly(const std::u16string& text) {
  QuietValue out;
  std::vector<uint8_t> buffer(kNestedBufferSize);
  out.error = RunKeepingError(
      [&] {
        // A null result is raised as an error inside the guarded call, so both ways of failing end
        // in out.error: the pending number if there is one, else 63 with the text as its argument.
        CVar* value = EvaluateExpressionText(text, buffer.data());
        if (!value) {
          const uint16_t pending = PendingErrorNumber();
          ThrowRuntimeError(pending ? pending : 63, text);
        }
        // Copied before Release, after which the value must not be read.
        out.type = value->type;
        value->Release();
      },
      &out.argument);
  // Covers an error that comes after the type was stored, so callers may rely on type being 0 for
  // every failure.
  if (out.error) out.type = 0;
  return out;
}

// Evaluates in whatever work area is selected at that moment, so the callers whose texts may name
// fields hold a BrowseAreaSelection around the call. A text that fails is of no kind at all.
bool IsKind(const std::u16string& text, uint32_t flag) {
  const QuietValue value = EvaluateQuietly(text);
  return value.type && (TypeFlags(value.type) & flag);
}
bool IsCharacterExpression(const std::u16string& text) { return !text.empty() && IsKind(text, kFlagCharacter); }

// The text as a character literal, false when no delimiter fits.
bool QuoteTextLiteral(std::u16string& text) { return QuoteAsLiteral(text, 4); }
// Tries the quoting on a copy, since QuoteTextLiteral changes its argument.
bool CanQuote(const std::u16string& text) {
  std::u16string copy = text;
  return QuoteTextLiteral(copy);
}
// Quoted unless it is a character expression; left as typed when it cannot be.
std::u16string QuotedUnlessExpression(const std::u16string& text) {
  // A text already written as a literal, such as "Total", evaluates to characters and is kept. A
  // bare Total that evaluates to nothing becomes a literal. A bare name that does hold characters
  // counts as an expression.
  if (text.empty() || IsCharacterExpression(text)) return text;
  std::u16string quoted = text;
  return QuoteTextLiteral(quoted) ? quoted : text;
}

data::CFenwaDriver* DriverOfArea(int area) {
  return area >= 0 ? data::CurrentWorkAreaSet().DriverOf(area) : nullptr;
}

// The field part of a reference ("alias->field" or "field"), colons and
// blanks taken off.
std::u16string FieldPart(std::u16string_view name) {
  const size_t arrow = name.find(u"->");
  // Skips the two characters of the arrow: cust->:name leaves name once the colon is taken out.
  std::u16string field(arrow == std::u16string_view::npos ? name : name.substr(arrow + 2));
  field.erase(std::remove(field.begin(), field.end(), u':'), field.end());
  return TrimBlanks(field);
}

// The type letter of the field of the area named so; 0 when none.
char16_t FieldLetterOf(int area, std::u16string_view name) {
  data::CFenwaDriver* driver = DriverOfArea(area);
  if (!driver) return 0;
  const std::u16string field = FieldPart(name);
  for (uint16_t i = 0; i < driver->FieldCount(); ++i) {
    VarType* cell = driver->FieldCellAt(i);
    // StrCompareNoCase is true on a match, unlike StrCollate further down, which gives 0 for equal
    // texts.
    if (cell && StrCompareNoCase(driver->FieldNameWide(*cell), field)) return driver->FieldTypeLetter(*cell);
  }
  return 0;
}

void ShowBuilderMessage(UINT id) {
  App().MessageBox(ResourceString(id), ResourceString(kBrowseInspectCaption), kMbOk | kMbIconInformation);
}

// An item the dialog does not have is passed over.
void EnableItem(HWND dialog, int item, bool on) {
  if (HWND control = vorn::GetDlgItem(dialog, item)) vorn::EnableWindow(control, on ? kTrue : kFalse);
}

// The widest row of a list as its horizontal extent.
void FitExtent(CListBox& list) {
  if (!list.hwnd) return;
  HDC dc = GetDC(list.hwnd);
  // The list's own font has to be selected before measuring, or the widths would be those of the
  // context's default font. The old font goes back before the context is released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(list.SendMessage(WM_GETFONT)));
  int widest = 0;
  for (int i = 0; i < list.GetCount(); ++i) {
    const std::u16string text = list.GetText(i);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(dc, old);
  ReleaseDC(list.hwnd, dc);
  list.SetHorizontalExtent(widest + 8);
}

// After a row is deleted the same index is kept, or the last row taken: index 4 in a list now four
// rows long becomes 3. The count test also keeps clamp from getting an upper bound below its lower
// one.
void KeepCurrentRow(CListBox& list, int index) {
  const int count = list.GetCount();
  if (count > 0) list.SetCurSel(std::clamp(index, 0, count - 1));
}

std::u16string Digits(int32_t n) {
  const std::string text = std::to_string(n);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

// ---- the fields text

void FormatFieldEntry(const BrowseFieldItem& entry, std::u16string& out, bool optionsOnly) {
  // With optionsOnly the name and expression are left out, which is the form the options line of
  // the dialog shows. A heading "Name", width 20 and read only come out as \H="Name"\20\R.
  if (!optionsOnly) {
    std::u16string name = entry.name;
    NormalizeFieldReference(name);
    out += name;
    if (!entry.expression.empty()) out += u" = " + entry.expression;
  }
  auto option = [&](char16_t letter, const std::u16string& value) {
    // An option that is not set leaves no trace in the text.
    if (value.empty()) return;
    out += u'\\';
    out += letter;
    out += u'=';
    out += value;
  };
  option(u'H', entry.heading);
  // Width 0 stands for no width given.
  if (entry.width) out += u"\\" + Digits(entry.width);
  option(u'P', entry.picture);
  if (entry.readOnly) out += u"\\R";
  option(u'W', entry.when);
  option(u'V', entry.valid);
  option(u'E', entry.errorMessage);
  // The range writes the same \F for its own flag, so the place matters: this one stands before
  // \B, the other after the limits.
  if (entry.validRequired) out += u"\\F";
  // Limits 1 and 9 give \B=1,9. An upper limit alone gives \B=,9, where the comma still marks it
  // as the upper one.
  if (!entry.rangeLow.empty() || !entry.rangeHigh.empty()) {
    out += u"\\B=" + entry.rangeLow;
    if (!entry.rangeHigh.empty()) out += u"," + entry.rangeHigh;
    if (entry.rangeRequired) out += u"\\F";
  }
  option(u'C', entry.color);
}

int BuildFieldsText(const std::vector<BrowseFieldItem>& entries, std::u16string& out) {
  // Appends to out without clearing it, so callers pass an empty text.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i) out += u',';
    FormatFieldEntry(entries[i], out, false);
  }
  return static_cast<int>(entries.size());
}

bool IsDefaultFieldList(const std::vector<BrowseFieldItem>& entries, const std::vector<std::u16string>& initial) {
  // The order counts as well as the names: the same fields in another order are not the default
  // list. OnOK stores an empty text when this holds.
  if (entries.size() != initial.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const BrowseFieldItem& e = entries[i];
    const bool plain = e.expression.empty() && e.heading.empty() && e.picture.empty() && e.when.empty() &&
                       e.valid.empty() && e.rangeLow.empty() && e.rangeHigh.empty() && e.color.empty() &&
                       e.width == 0 && !e.readOnly && !e.validRequired && !e.rangeRequired;
    if (!plain || StrCollate(e.name, initial[i]) != 0) return false;
  }
  return true;
}

std::u16string WithoutDelimiters(const std::u16string& stored) {
  // Only equal first and last characters come off: "Name" gives Name, while [Name] is returned
  // whole. The length test keeps a single quote character from being taken as a pair.
  if (stored.size() >= 2 && stored.front() == stored.back()) return stored.substr(1, stored.size() - 2);
  return stored;
}

bool IsColorPairText(std::u16string_view text) {
  if (text.empty() || text == u"X") return true;
  const size_t slash = text.find(u'/');
  // Without a slash, substr runs to the end and the whole text is the one part. Only the first
  // slash splits, so a second one stays in the second part and is judged with it.
  std::vector<std::u16string_view> parts{text.substr(0, slash)};
  if (slash != std::u16string_view::npos) parts.push_back(text.substr(slash + 1));
  for (std::u16string_view part : parts) {
    const size_t first = part.find_first_not_of(u' ');
    std::u16string name(first == std::u16string_view::npos ? std::u16string_view() : part.substr(first));
    // Only the letters a to z are raised, and this is done on a copy, so the caller's text keeps
    // its case.
    for (char16_t& c : name) c = static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
    std::optional<uint32_t> color;
    // A name the parser refuses raises an error, and catching it here turns it into a plain false.
    // Values above 24 bits are refused as well.
    const unsigned error = RunKeepingError([&] { color = ParseColorName(name, false); });
    if (error || !color || *color >= 0x1000000) return false;
  }
  return true;
}

// ---- the builder

const MessageMapEntry CBrowseInspect::messageEntries[] = {
    VORN_COMMAND(2032, CBrowseInspect::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2030, CBrowseInspect::OnAdd),
    VORN_COMMAND(2033, CBrowseInspect::OnAddAll),
    VORN_COMMAND(2034, CBrowseInspect::OnRemove),
    VORN_CONTROL(LBN_DBLCLK, 2031, CBrowseInspect::OnRemove),
    VORN_COMMAND(2035, CBrowseInspect::OnRemoveAll),
    VORN_COMMAND(kBrowseResetButton, CBrowseInspect::OnReset),
    VORN_COMMAND(kBrowsePropertiesButton, CBrowseInspect::OnProperties),
    VORN_CONTROL(LBN_SELCHANGE, 2031, CBrowseInspect::OnChosenChanged),
};
const MessageMap CBrowseInspect::messageMap{"CBrowseInspect", &CDialog::messageMap, CBrowseInspect::messageEntries};

CBrowseInspect::CBrowseInspect(ISupports* object, CPellanBrowse* browse, CWnd* parent)
    : CPagedDialog(kBrowseInspectFirst, kBrowseInspectLast, kBrowseInspectCommon, parent),
      object_(object),
      browse_(browse) {}

CBrowseInspect::~CBrowseInspect() = default;

// The entry keeps the name as given and only the evaluated copy is normalized. The type found is
// what FieldKind falls back on when the table has no such field, and it is 0 if the name does not
// evaluate.
std::unique_ptr<BrowseFieldItem> CBrowseInspect::NewEntry(const std::u16string& name) {
  auto entry = std::make_unique<BrowseFieldItem>();
  entry->name = name;
  std::u16string reference = name;
  NormalizeFieldReference(reference);
  // Must be in place before the evaluation, as the name is a field of this work area.
  BrowseAreaSelection selection(area_);
  entry->valueType = EvaluateQuietly(reference).type;
  return entry;
}

std::u16string CBrowseInspect::RowText(const BrowseFieldItem& entry) const {
  // Also the text a removed entry shows in the available list, so a calculated one can still be
  // recognized there.
  return entry.expression.empty() ? entry.name : entry.name + u" = " + entry.expression;
}

void CBrowseInspect::AddChosenRow(int at, std::unique_ptr<BrowseFieldItem> entry) {
  const std::u16string text = RowText(*entry);
  const LRESULT row = chosen.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.c_str()));
  // The entry goes in at the index the list reports, and not at all when the list refuses the row.
  // Row n and entries_[n] have to stay the same field, since the other methods use the selected
  // row as an index.
  if (row < 0) return;
  entries_.insert(entries_.begin() + row, std::move(entry));
  chosen.SetCurSel(static_cast<int>(row));
}

bool CBrowseInspect::OnInitDialog() {
  CPagedDialog::OnInitDialog();
  CDualListBoxes::dialog = this;
  CDualListBoxes::layout = kDualListLayout1;
  CDualListBoxes::Attach();
  AttachMsgControl(propertiesButton_, kBrowsePropertiesButton, this, 31698);
  SetWindowText(std::u16string(ResourceString(kBrowseInspectCaption)));
  ShowPage(0);
  // Page 0 is the one shown here, so the tabs are of no use. They are disabled as well as hidden
  // so that the keyboard cannot reach them.
  for (int item : {kBrowsePageTabs, kBrowseHiddenItem}) {
    if (HWND control = vorn::GetDlgItem(hwnd, item)) {
      vorn::ShowWindow(control, SW_HIDE);
      vorn::EnableWindow(control, kFalse);
    }
  }
  // Open has already shown its message by the time it fails. It fills both lists, so it has to run
  // after they are attached.
  if (!Open()) {
    EndDialog(IDCANCEL);
    return false;
  }
  return true;
}

// Steps 3 to 7 of the opening: the work area, the parsed list, the two lists.
bool CBrowseInspect::Open() {
  alias_ = browse_ ? browse_->Alias(u"", false) : std::u16string();
  area_ = WorkAreaOfBrowseAlias(alias_);
  data::CFenwaDriver* driver = DriverOfArea(area_);
  if (area_ < 0 || !driver || !driver->IsOpen()) {
    ShowBuilderMessage(kBrowseNoAliasMessage);
    return false;
  }
  // Stays selected to the end of the method, over all the work on names below.
  BrowseAreaSelection selection(area_);
  const std::u16string alias = driver->Alias();
  std::vector<std::u16string> offered;
  for (uint16_t i = 0; i < driver->FieldCount(); ++i)
    if (VarType* cell = driver->FieldCellAt(i)) offered.push_back(alias + u"->" + driver->FieldNameWide(*cell));
  // A list already parsed is enough to open with, even when the table offers no fields.
  if (parsed.empty() && offered.empty()) {
    ShowBuilderMessage(kNoFieldsMessage);
    return false;
  }
  // Kept for two later uses: OnReset rebuilds the chosen list from these names, and OnOK compares
  // against them.
  initialNames_ = offered;
  if (!parsed.empty()) {
    for (const BrowseFieldItem& item : parsed) {
      auto entry = std::make_unique<BrowseFieldItem>(item);
      // Offered names hold no added colons, so a colon left here would keep the comparison below
      // from matching.
      entry->name.erase(std::remove(entry->name.begin(), entry->name.end(), u':'), entry->name.end());
      AddChosenRow(chosen.GetCount(), std::move(entry));
    }
    for (const std::u16string& name : offered) available.AddString(name);
    // A field already chosen is not offered again: the row of exactly its
    // name (a plain name taken in the Browse's alias), without regard to case.
    for (const auto& entry : entries_) {
      // A calculated entry is no field of the table, so it takes nothing away from the offer even
      // if its name matches one.
      if (!entry->expression.empty()) continue;
      // With the alias cust, a plain name becomes cust->name, the form of the offered rows.
      const std::u16string qualified =
          entry->name.find(u"->") == std::u16string::npos ? alias + u"->" + entry->name : entry->name;
      for (int row = 0; row < available.GetCount(); ++row) {
        if (StrCompareNoCase(available.GetText(row), qualified)) {
          available.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
          // One entry takes one row at most. Leaving the loop also avoids going on with an index
          // that the deletion has shifted.
          break;
        }
      }
    }
    // Item data 0 says that nothing is parked for the row, so AddCurrent builds a new entry for
    // it.
    for (int row = 0; row < available.GetCount(); ++row)
      available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), 0);
  } else {
    // With no list set, all fields count as chosen and the available list starts empty.
    for (const std::u16string& name : offered) AddChosenRow(chosen.GetCount(), NewEntry(name));
  }
  // Index -1 clears the selection of an empty list.
  chosen.SetCurSel(chosen.GetCount() > 0 ? 0 : -1);
  if (available.GetCount() > 0) available.SetCurSel(0);
  ShowOptions();
  AfterMove();
  return true;
}

std::vector<BrowseFieldItem> CBrowseInspect::Entries() const {
  std::vector<BrowseFieldItem> out;
  // Copies the entries, so the caller's vector does not depend on the dialog's own.
  for (const auto& entry : entries_) out.push_back(*entry);
  return out;
}

void CBrowseInspect::ShowOptions() {
  std::u16string text;
  const int row = chosen.GetCurSel();
  // With no row selected the text stays empty, which clears the line.
  if (row >= 0 && row < static_cast<int>(entries_.size())) FormatFieldEntry(*entries_[static_cast<size_t>(row)], text, true);
  SetDlgItemTextW(hwnd, kBrowseOptionsText, text.c_str());
}

void CBrowseInspect::AfterMove() {
  // Selections are repaired first, because ShowOptions at the end reads the selected row.
  if (available.GetCount() > 0 && available.GetCurSel() < 0) available.SetCurSel(0);
  if (chosen.GetCount() > 0 && chosen.GetCurSel() < 0) chosen.SetCurSel(0);
  UpdateButtons();
  FitExtent(available);
  FitExtent(chosen);
  ShowOptions();
}

void CBrowseInspect::AddCurrent() {
  const int row = available.GetCurSel();
  if (row < 0) return;
  const std::u16string text = available.GetText(row);
  const LRESULT data = available.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row));
  std::unique_ptr<BrowseFieldItem> entry;
  // Item data is a position in parked_ counted from 1, so 3 means parked_[2]. An entry taken from
  // there comes back with the options it had. The emptied slot stays, as removing it would shift
  // the positions stored in other rows.
  if (data > 0 && static_cast<size_t>(data) <= parked_.size() && parked_[static_cast<size_t>(data) - 1])
    entry = std::move(parked_[static_cast<size_t>(data) - 1]);
  else
    entry = NewEntry(text);
  available.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
  const int current = chosen.GetCurSel();
  // The row goes below the current one and AddChosenRow selects it, so fields added one after
  // another keep their order.
  AddChosenRow(current >= 0 ? current + 1 : 0, std::move(entry));
  KeepCurrentRow(available, row);
}

void CBrowseInspect::OnAddAll() {
  available.SetCurSel(0);
  while (available.GetCount() > 0) {
    // Row 0 is selected anew on each round, so the rows are taken from top to bottom.
    available.SetCurSel(0);
    const int before = available.GetCount();
    AddCurrent();
    if (available.GetCount() == before) break;  // a row the list refused
  }
  AfterMove();
}

void CBrowseInspect::RemoveAt(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  // Taken out before the erase, which would otherwise destroy the entry together with its options.
  std::unique_ptr<BrowseFieldItem> entry = std::move(entries_[static_cast<size_t>(row)]);
  entries_.erase(entries_.begin() + row);
  chosen.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(row));
  const std::u16string text = RowText(*entry);
  const int current = available.GetCurSel();
  // Position -1 makes the list box append the row when nothing is selected.
  const LRESULT at = available.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(current >= 0 ? current + 1 : -1),
                                           reinterpret_cast<LPARAM>(text.c_str()));
  if (at >= 0) {
    parked_.push_back(std::move(entry));
    // The size after the push is the position counted from 1: the first parked entry gets 1, which
    // leaves 0 free for rows that have none.
    available.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(parked_.size()));
  }
  KeepCurrentRow(chosen, row);
}

void CBrowseInspect::OnRemove() {
  RemoveAt(chosen.GetCurSel());
  AfterMove();
}

// The loop counts on entries_, from which RemoveAt(0) erases one each time, so it ends even if a
// list box message fails.
void CBrowseInspect::OnRemoveAll() {
  while (!entries_.empty()) RemoveAt(0);
  AfterMove();
}

void CBrowseInspect::OnReset() {
  entries_.clear();
  // Cleared along with the available list, whose item data points into it. All options set so far
  // are lost, as the entries are rebuilt from names alone.
  parked_.clear();
  chosen.ResetContent();
  available.ResetContent();
  for (const std::u16string& name : initialNames_) AddChosenRow(chosen.GetCount(), NewEntry(name));
  chosen.SetCurSel(chosen.GetCount() > 0 ? 0 : -1);
  AfterMove();
  SetDlgItemTextW(hwnd, kBrowseOptionsText, u"");
}

void CBrowseInspect::OnProperties() {
  const int row = chosen.GetCurSel();
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  data::CFenwaDriver* driver = DriverOfArea(area_);
  const std::u16string alias = driver ? driver->Alias() : alias_;
  // The dialog gets the entry by reference and changes it only on its own OK, so the result of
  // DoModal need not be looked at. Its name and expression stay the same, so the row text does
  // too.
  CFieldProperties options(*entries_[static_cast<size_t>(row)], alias, area_, browse_ && browse_->hwnd, this);
  options.DoModal();
  if (HWND button = vorn::GetDlgItem(hwnd, kBrowsePropertiesButton)) vorn::SetFocus(button);
  ShowOptions();
}

void CBrowseInspect::OnOK() {
  // The design changes with every OK pressed, one refused too.
  if (browse_)
    if (auto* form = dynamic_cast<CDefFormWind*>(browse_->FormWindow())) form->MarkModified();
  // An empty list cannot be stored, because empty text already stands for the default list.
  if (entries_.empty()) {
    ShowBuilderMessage(kBrowseNothingChosen);
    return;
  }
  const std::vector<BrowseFieldItem> entries = Entries();
  std::u16string text;
  BuildFieldsText(entries, text);
  // All fields in table order and without options are stored as no list at all.
  if (IsDefaultFieldList(entries, initialNames_)) text.clear();
  std::u16string argument;
  const unsigned error = RunKeepingError(
      [&] {
        CVar value{};
        value.SetString(text);
        // Frees the string on both ways out, a raised error included.
        ReleaseCellOnExit release{value};
        // The member is set by name first, and directly on the control only when that reports
        // false. An error raised by either leaves the dialog open with the entries as they were.
        if (!SetMemberByName(object_, u"fields", value)) browse_->Fields(text, true);
      },
      &argument);
  if (error) {
    ShowErrorText(error, argument);
    return;
  }
  EndDialog(IDOK);
}

// ---- the options of one entry

const MessageMapEntry CFieldProperties::messageEntries[] = {
    VORN_CONTROL(EN_KILLFOCUS, kFpWidth, CFieldProperties::OnWidthLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpPicture, CFieldProperties::OnPictureLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpWhen, CFieldProperties::OnWhenLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpValid, CFieldProperties::OnValidLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpMessage, CFieldProperties::OnMessageLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpLow, CFieldProperties::OnLowLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpHigh, CFieldProperties::OnHighLeft),
    VORN_CONTROL(EN_KILLFOCUS, kFpColors, CFieldProperties::OnColorsLeft),
    VORN_CONTROL(EN_CHANGE, kFpValid, CFieldProperties::OnValidChanged),
    VORN_CONTROL(EN_CHANGE, kFpLow, CFieldProperties::OnLimitChanged),
    VORN_CONTROL(EN_CHANGE, kFpHigh, CFieldProperties::OnLimitChanged),
    VORN_COMMAND(kFpPictureBuilder, CFieldProperties::OnPictureBuilder),
    VORN_COMMAND(kFpColorBuilder, CFieldProperties::OnColorBuilder),
    VORN_MESSAGE(kRecheckFieldMessage, CFieldProperties::OnRecheck),
};
const MessageMap CFieldProperties::messageMap{"CFieldProperties", &CSavePositionDialog::messageMap,
                                              CFieldProperties::messageEntries};

// entry_ refers to the caller's entry, which must outlive the dialog. Only OnOK writes to it, so
// Cancel leaves it as it was.
CFieldProperties::CFieldProperties(BrowseFieldItem& entry, std::u16string_view alias, int area, bool browseHasWindow,
                                   CWnd* parent)
    : CSavePositionDialog(kFieldPropertiesTemplate, parent, u"BrowseFieldProperties"),
      entry_(entry),
      alias_(alias),
      area_(area),
      browseHasWindow_(browseHasWindow) {}

char16_t CFieldProperties::FieldKind() const {
  // The table's own letter comes first. A calculated entry skips it, as its name need not be a
  // field, and is judged by the type of its value.
  if (!IsCalculated())
    if (const char16_t letter = FieldLetterOf(area_, entry_.name)) return letter;
  const uint32_t flags = TypeFlags(entry_.valueType);
  // The order decides for a type that carries more than one flag: memo wins over character.
  if (flags & kFlagMemo) return u'M';
  if (flags & kFlagCharacter) return u'C';
  if (flags & kFlagNumeric) return u'N';
  if (flags & kFlagDate) return u'D';
  if (flags & kFlagLogical) return u'L';
  return 0;
}

bool CFieldProperties::RangeAllowed() const {
  // F can only come from the table, since the flags give N for every number.
  const char16_t kind = FieldKind();
  return kind == u'C' || kind == u'N' || kind == u'F' || kind == u'D';
}

std::u16string CFieldProperties::Item(int item) const { return DialogItemText(hwnd, item, 1024); }

bool CFieldProperties::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  char16_t caption[256] = {};
  GetWindowTextW(hwnd, caption, 256);
  // A calculated entry shows its bare name, because the alias would suggest a field of the table.
  const bool qualified = entry_.name.find(u"->") != std::u16string::npos || IsCalculated();
  SetWindowText((qualified ? entry_.name : alias_ + u"->" + entry_.name) + u" - " + caption);
  const char16_t kind = FieldKind();
  const bool memo = kind == u'M';
  const bool character = kind == u'C';
  // Items marked bare are shown without their delimiters, and OnOK puts them back. The when and
  // valid texts are expressions and appear as stored. The limits are bare only for character
  // fields, as numbers and dates are typed as expressions.
  struct Shown {
    int item;
    const std::u16string* value;
    bool bare;
    int limit;
  } shown[] = {
      {kFpHeading, &entry_.heading, true, 128},      {kFpPicture, &entry_.picture, true, 128},
      {kFpWhen, &entry_.when, false, 512},           {kFpValid, &entry_.valid, false, 512},
      {kFpMessage, &entry_.errorMessage, true, 80},  {kFpLow, &entry_.rangeLow, character, 512},
      {kFpHigh, &entry_.rangeHigh, character, 512},  {kFpColors, &entry_.color, true, 79},
  };
  struct Status {
    int item;
    uint32_t message;
  };
  constexpr Status kEditStatus[] = {{kFpHeading, 31674}, {kFpPicture, 31675}, {kFpWhen, 31689}, {kFpValid, 31676},
                                    {kFpMessage, 31677}, {kFpLow, 31666},     {kFpHigh, 31667}, {kFpColors, 31658}};
  for (size_t i = 0; i < std::size(kEditStatus); ++i)
    edits_[i].Attach(static_cast<UINT>(kEditStatus[i].item), this, kEditStatus[i].message, 0);
  constexpr Status kCheckStatus[] = {{kFpReadOnly, 31690}, {kFpValidRequired, 31691}, {kFpRangeRequired, 31692}};
  for (size_t i = 0; i < std::size(kCheckStatus); ++i)
    AttachMsgControl(checks_[i], static_cast<UINT>(kCheckStatus[i].item), this, kCheckStatus[i].message);
  for (const Shown& s : shown) {
    SendDlgItemMessageW(hwnd, s.item, EM_LIMITTEXT, static_cast<WPARAM>(s.limit), 0);
    const std::u16string text = s.bare ? WithoutDelimiters(*s.value) : *s.value;
    SetDlgItemTextW(hwnd, s.item, text.c_str());
  }
  // The upper bound depends on whether the browse has a window. CheckItem reads the same bounds
  // back from width_, so the two cannot differ.
  width_.AttachInteger(kFpWidth, this, 0, browseHasWindow_ ? 100 : 99, entry_.width, 31688);
  // A calculated column shows as read only whatever the entry says, and the box is disabled below.
  CheckDlgButton(hwnd, kFpReadOnly, entry_.readOnly || IsCalculated() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd, kFpValidRequired, entry_.validRequired ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(hwnd, kFpRangeRequired, entry_.rangeRequired ? BST_CHECKED : BST_UNCHECKED);
  if (memo)
    for (int item : {kFpPictureLabel, kFpPicture, kFpPictureBuilder}) EnableItem(hwnd, item, false);
  const bool range = !memo && RangeAllowed() && !IsCalculated();
  for (int item : {kFpLowLabel, kFpLow, kFpHighLabel, kFpHigh, kFpRangeRequired, kFpRangeGroup})
    EnableItem(hwnd, item, range);
  if (IsCalculated()) {
    for (int item : {kFpReadOnly, kFpWhenLabel, kFpWhen, kFpValidLabel, kFpValid, kFpMessageLabel, kFpMessage,
                     kFpValidRequired})
      EnableItem(hwnd, item, false);
  } else {
    EnableByValid();
  }
  // Has to come after the range items are enabled or disabled, because it reads the state of the
  // lower limit's edit.
  EnableRangeRequired();
  return result;
}

void CFieldProperties::EnableByValid() {
  if (IsCalculated()) return;
  // The message and the required box mean something only with a valid expression, so they follow
  // whether one is typed.
  const bool valid = !Item(kFpValid).empty();
  for (int item : {kFpMessageLabel, kFpMessage, kFpValidRequired}) EnableItem(hwnd, item, valid);
}

void CFieldProperties::EnableRangeRequired() {
  HWND low = vorn::GetDlgItem(hwnd, kFpLow);
  // The state of this one edit stands for the whole range group, so typing cannot enable the box
  // for a kind without ranges.
  const bool lowEnabled = low && vorn::IsWindowEnabled(low);
  EnableItem(hwnd, kFpRangeRequired, lowEnabled && (!Item(kFpLow).empty() || !Item(kFpHigh).empty()));
}

// Gives true when the text is accepted. A refusal is held either as a message string or as an
// error number with its argument, and is shown only with report set, so OnLeave can test without a
// box.
bool CFieldProperties::CheckItem(int item, bool report) {
  const std::u16string text = Item(item);
  unsigned error = 0;
  std::u16string argument;
  auto kindError = [&](unsigned kindText) {
    error = kWrongKind;
    argument = ResourceString(kindText);
  };
  auto expect = [&](uint32_t flag, unsigned kindText) {
    // An empty text passes, since each of these options may be left out. A failed evaluation
    // reports its own error, and only a text that does evaluate can be of the wrong kind.
    if (text.empty()) return;
    BrowseAreaSelection selection(area_);
    const QuietValue value = EvaluateQuietly(text);
    if (value.error) {
      error = value.error;
      argument = value.argument;
    } else if (!(TypeFlags(value.type) & flag)) {
      kindError(kindText);
    }
  };
  unsigned message = 0;
  switch (item) {
    case kFpMessage: {
      BrowseAreaSelection selection(area_);
      // Refused only if it is neither a character expression nor fits between any delimiters.
      if (!text.empty() && !IsCharacterExpression(text) && !CanQuote(text)) message = kCannotQuoteMessage;
      break;
    }
    case kFpPicture:
      if (!CanQuote(text)) message = kCannotQuoteMessage;
      break;
    case kFpWidth: {
      const std::u16string digits = TrimBlanks(text);
      // At most five digits, so stoi cannot overflow. 12a and 123456 both become -1, which is
      // below the minimum of 0 and is refused. A blank text passes and means no width.
      const bool number = !digits.empty() && digits.size() < 6 &&
                          std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
      const int n = number ? std::stoi(std::string(digits.begin(), digits.end())) : -1;
      if (!digits.empty() && (n < width_.minimum || n > width_.maximum)) {
        error = kValueOutOfRange;
        argument = text;
      }
      break;
    }
    case kFpWhen:
    case kFpValid:
      expect(kFlagLogical, kKindLogicalText);
      break;
    case kFpLow:
    case kFpHigh: {
      const char16_t kind = FieldKind();
      if (kind == u'C') {
        BrowseAreaSelection selection(area_);
        if (!text.empty() && !IsCharacterExpression(text) && !CanQuote(text)) message = kCannotQuoteMessage;
      } else if (kind == u'N' || kind == u'F') {
        expect(kFlagNumeric, kKindNumericText);
      } else {
        // The range items are enabled for C, N, F and D only, so what is left here is a date.
        expect(kFlagDate, kKindDateText);
      }
      break;
    }
    case kFpColors: {
      // Blanks at both ends come off first, because IsColorPairText skips only leading ones.
      const std::u16string trimmed = TrimBlanks(text);
      if (!IsColorPairText(trimmed)) {
        error = kUnknownColor;
        argument = trimmed;
      }
      break;
    }
    default:
      break;
  }
  if (!message && !error) return true;
  if (report) {
    if (message) App().MessageBox(ResourceString(message), ResourceString(kBrowseInspectCaption), kMbOk | kMbIconExclamation);
    else ShowErrorText(error, argument);
  }
  return false;
}

void CFieldProperties::OnLeave(int item) {
  // Focus changes made during OnRecheck or OnOK also arrive here. Without the flag they would post
  // a further check for another item while the first is being reported.
  if (checking_) return;
  // Leaving for Cancel or Help, or for another window, checks nothing.
  HWND focus = vorn::GetFocus();
  if (!focus || vorn::GetParent(focus) != hwnd) return;
  const int to = vorn::GetDlgCtrlID(focus);
  if (to == IDCANCEL || to == 9) return;
  HWND control = vorn::GetDlgItem(hwnd, item);
  if (!control || !vorn::IsWindowEnabled(control)) return;
  // A refused item takes the focus back once the focus has settled, with
  // its message (the validated fields' recheck message).
  if (!CheckItem(item, false)) PostMessageW(hwnd, kRecheckFieldMessage, static_cast<WPARAM>(item), 0);
}

LRESULT CFieldProperties::OnRecheck(WPARAM item, LPARAM) {
  HWND control = vorn::GetDlgItem(hwnd, static_cast<int>(item));
  if (!control || checking_) return 0;
  // Set before the focus moves, since that move takes the focus from another item and so calls
  // OnLeave.
  checking_ = true;
  vorn::SetFocus(control);
  // Checks again instead of relying on the earlier result, so the message fits the text as it is
  // now.
  CheckItem(static_cast<int>(item), true);
  checking_ = false;
  return 0;
}

void CFieldProperties::OnPictureBuilder() {
  std::u16string text = Item(kFpPicture);
  // A cancelled builder leaves the edit untouched.
  if (!RunTemplateDialog(text, hwnd, false, false)) return;
  SetDlgItemTextW(hwnd, kFpPicture, text.c_str());
  SendDlgItemMessageW(hwnd, kFpPicture, EM_SETSEL, 0, -1);
  SendDlgItemMessageW(hwnd, kFpPicture, EM_SCROLLCARET, 0, 0);
}

void CFieldProperties::OnColorBuilder() {
  std::u16string text = Item(kFpColors);
  if (RunColorPropertyDialog(ResourceString(30064), text, hwnd)) SetDlgItemTextW(hwnd, kFpColors, text.c_str());
}

void CFieldProperties::OnOK() {
  // An upper limit alone is allowed, a lower one alone is not. A disabled lower edit is ignored,
  // as its text is not stored either.
  if (!Item(kFpLow).empty() && Item(kFpHigh).empty() && vorn::IsWindowEnabled(vorn::GetDlgItem(hwnd, kFpLow))) {
    App().MessageBox(ResourceString(kRangeWithoutUpperLimit), ResourceString(kBrowseInspectCaption),
                     kMbOk | kMbIconExclamation);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kFpLow));
    return;
  }
  // What was typed without leaving the item is checked here as well.
  checking_ = true;
  for (int item : {kFpWidth, kFpPicture, kFpWhen, kFpValid, kFpMessage, kFpLow, kFpHigh, kFpColors}) {
    HWND control = vorn::GetDlgItem(hwnd, item);
    // Disabled items do not apply to this field, so an old text in them cannot block OK.
    if (!control || !vorn::IsWindowEnabled(control)) continue;
    if (!CheckItem(item, true)) {
      vorn::SetFocus(control);
      checking_ = false;
      return;
    }
  }
  checking_ = false;
  // From here on, texts are evaluated to decide about quoting, which has to happen in the browse's
  // work area.
  BrowseAreaSelection selection(area_);
  const char16_t kind = FieldKind();
  const std::u16string heading = Item(kFpHeading);
  // A heading that names a field of the table is a title, not an expression.
  const bool headingIsField = FieldLetterOf(area_, heading) != 0;
  // For a character field called name, the heading name would evaluate to the field's value, so it
  // is stored quoted. An expression such as "A" + "B" is stored as typed.
  if (heading.empty()) entry_.heading.clear();
  else if (IsCharacterExpression(heading) && !headingIsField) entry_.heading = heading;
  else {
    std::u16string quoted = heading;
    entry_.heading = QuoteTextLiteral(quoted) ? quoted : heading;
  }
  const std::u16string width = TrimBlanks(Item(kFpWidth));
  // CheckItem has let through only blanks or up to five digits, so stoi neither throws nor
  // overflows.
  entry_.width = width.empty() ? 0 : std::stoi(std::string(width.begin(), width.end()));
  // The picture edit is disabled for a memo field, so the stored picture is kept.
  if (kind != u'M') entry_.picture = QuotedUnlessExpression(Item(kFpPicture));
  const std::u16string colors = Item(kFpColors);
  if (colors.empty()) {
    entry_.color.clear();
  } else {
    // Quoted without trying it as an expression, unlike the heading and the message, because
    // CheckItem has judged it as a color pair.
    std::u16string quoted = colors;
    entry_.color = QuoteTextLiteral(quoted) ? quoted : colors;
  }
  // The options of a calculated entry below this point stay as stored, since their items are
  // disabled.
  if (!IsCalculated()) {
    entry_.readOnly = IsDlgButtonChecked(hwnd, kFpReadOnly) == BST_CHECKED;
    entry_.valid = Item(kFpValid);
    if (!entry_.valid.empty()) {
      entry_.validRequired = IsDlgButtonChecked(hwnd, kFpValidRequired) == BST_CHECKED;
      entry_.errorMessage = QuotedUnlessExpression(Item(kFpMessage));
    } else {
      // Without a valid expression the flag and the message go too, or FormatFieldEntry would
      // still write them.
      entry_.validRequired = false;
      entry_.errorMessage.clear();
    }
    entry_.when = Item(kFpWhen);
    if (kind != u'M' && RangeAllowed()) {
      const std::u16string low = Item(kFpLow), high = Item(kFpHigh);
      // Character limits were shown bare and get their quotes back: A is stored as "A" unless it
      // evaluates to characters. Numbers and dates are stored as typed.
      entry_.rangeLow = kind == u'C' ? QuotedUnlessExpression(low) : low;
      entry_.rangeHigh = kind == u'C' ? QuotedUnlessExpression(high) : high;
      // The box may still be checked after both limits were emptied, so the flag also needs a
      // limit.
      entry_.rangeRequired = (!low.empty() || !high.empty()) && IsDlgButtonChecked(hwnd, kFpRangeRequired) == BST_CHECKED;
    }
  }
  EndDialog(IDOK);
}

// ---- locked and frozen columns

std::vector<std::u16string> BoundColumnFieldNames(IGridSource* columns) {
  std::vector<std::u16string> names;
  if (!columns) return names;
  for (int i = 0;; ++i) {
    IGridSourceColumn* column = columns->GetColumn(i);
    // The first missing column ends the list.
    if (!column) break;
    ISupports* field = column->GetDataLink();
    // A column without a data link is passed over, so a position in names is not a column number.
    if (!field) continue;
    CVar name{};
    name.MakeEmpty();
    // Releases the value on each round of the loop. The name has been copied into names by then.
    ReleaseCellOnExit release{name};
    if (GetMemberByName(field, u"fieldName", name) && name.Is(kFlagCharacter)) names.emplace_back(name.View());
  }
  return names;
}

CLockColumnsDialog::CLockColumnsDialog(IGridSource* columns, int32_t& count, CWnd* parent)
    : CDialog(kLockColumnsTemplate, parent), columns_(columns), count_(count) {}

bool CLockColumnsDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  maximum_ = static_cast<int32_t>(BoundColumnFieldNames(columns_).size());
  // A count stored when there were more columns is brought into range: 5 with three bound columns
  // starts at 3.
  spin_.AttachInteger(kLockColumnsSpin, this, 0, maximum_, std::clamp(count_, 0, maximum_), 31679);
  return true;
}

void CLockColumnsDialog::OnOK() {
  const std::u16string text = TrimBlanks(DialogItemText(hwnd, kLockColumnsSpin, 16));
  // Unlike the width of a field, a blank is refused here: it gives -1, and the count must be
  // typed, with 0 for none.
  const bool number = !text.empty() && text.size() < 6 &&
                      std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
  const int n = number ? std::stoi(std::string(text.begin(), text.end())) : -1;
  if (n < 0 || n > maximum_) {
    ShowErrorText(kValueOutOfRange, text);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kLockColumnsSpin));
    return;
  }
  count_ = n;
  EndDialog(IDOK);
}

CFreezeColumnDialog::CFreezeColumnDialog(IGridSource* columns, std::u16string& name, CWnd* parent)
    : CDialog(kFreezeColumnTemplate, parent), columns_(columns), name_(name) {}

bool CFreezeColumnDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  HWND list = vorn::GetDlgItem(hwnd, kFreezeColumnList);
  const std::u16string none(ResourceString(kNoFrozenColumn));
  // The row for no column comes first, so names[i] stands in row i + 1 and row 0 can mean that
  // nothing is frozen.
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
  const std::vector<std::u16string> names = BoundColumnFieldNames(columns_);
  for (const std::u16string& name : names) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  // The row of exactly the name, else the first that begins with it; the
  // empty name is no column.
  int selected = 0;
  if (!name_.empty()) {
    // The loops stop once selected is no longer 0. With CUST and CUSTNAME, the name cust takes row
    // 1 as an exact match, while custn finds none and takes row 2 by its beginning.
    for (size_t i = 0; i < names.size() && !selected; ++i)
      if (StrCompareNoCase(names[i], name_)) selected = static_cast<int>(i) + 1;
    for (size_t i = 0; i < names.size() && !selected; ++i)
      if (names[i].size() >= name_.size() && StrCompareNoCase(names[i].substr(0, name_.size()), name_))
        selected = static_cast<int>(i) + 1;
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  return true;
}

void CFreezeColumnDialog::OnOK() {
  HWND list = vorn::GetDlgItem(hwnd, kFreezeColumnList);
  const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // Row 0, no selection and an empty row all leave the name empty, which means no frozen column.
  name_.clear();
  if (row > 0) {
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length > 0) {
      // LB_GETTEXT also writes a closing zero, so the buffer needs one character more than the
      // length. The resize then cuts it off.
      name_.assign(static_cast<size_t>(length) + 1, u'\0');
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name_.data()));
      name_.resize(static_cast<size_t>(length));
    }
  }
  EndDialog(IDOK);
}

// ---- the launchers

int RunBrowseInspect(HWND owner, ISupports* object) {
  auto* control = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
  // The kind is tested before the cast, which itself checks nothing. An object that is no browse
  // ends the call without a message.
  auto* browse = control && control->Kind() == kKindBrowse ? static_cast<CPellanBrowse*>(control) : nullptr;
  if (!browse) return 1;
  if (browse->Alias(u"", false).empty()) {
    ShowBuilderMessage(kBrowseNoAliasMessage);
    return 1;
  }
  // The list is read before anything opens: one the parser refuses raises
  // its error here.
  const int area = WorkAreaOfBrowseAlias(browse->Alias(u"", false));
  // An alias may be set with no work area open under it, and the same message covers that case.
  if (area >= 0 && DriverOfArea(area)) {
    // Held while the list is parsed and until the builder closes.
    BrowseAreaSelection selection(area);
    const std::vector<BrowseFieldItem> parsed = ParseBrowseFieldList(browse->Fields(u"", false));
    CBrowseInspect builder(object, browse, OwnerOf(owner));
    builder.parsed = parsed;
    builder.DoModal();
  } else {
    ShowBuilderMessage(kBrowseNoAliasMessage);
  }
  MarkMemberSet(object, u"fields");
  return 1;
}

bool RunLockColumnsDialog(HWND owner, IGridSource* columns, int32_t& count) {
  CLockColumnsDialog dialog(columns, count, OwnerOf(owner));
  // True only after OK. In the other cases count has not been written, as the dialog sets it just
  // before it closes.
  return dialog.DoModal() == IDOK;
}

bool RunFreezeColumnDialog(HWND owner, IGridSource* columns, std::u16string& name) {
  CFreezeColumnDialog dialog(columns, name, OwnerOf(owner));
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
