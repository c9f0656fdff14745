/*
 * Runs a form's combo box: it creates and sizes the window, fills the list from a chosen source,
 * and moves the value between window, text copy and data link. Assigning a source or link leads to
 * FillList, which empties the list, adds items through AddItem and then selects one. comboText_
 * stands in for the window's text while there is no window, so the value survives destroying and
 * recreating it. A user's choice sets the modified flag; Commit fires the change event, writes the
 * link and clears the flag. committedIndex_ remembers the item last committed, so that choosing it
 * again posts no new commit. Item data holds counted bookmark references, which must be released
 * before the list is emptied or the window goes.
 */
#include "controls/combo/combo_box.h"

#include <algorithm>
#include <utility>

#include "controls/combo/list_members.h"
#include "controls/combo/list_source_text.h"
#include "controls/simple/tab_sources.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/objects/field_object.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_colors.h"
#include "forms/core/control_events.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_services.h"
#include "forms/core/metrics.h"
#include "forms/core/rowset_editable.h"
#include "forms/core/control_paint.h"
#include "host/framework/command_ids.h"
#include "host/os/gdi_text.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kComboBaseStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_GROUP | WS_TABSTOP;
// Masks the combo style field, which is a number and not a set of flags: CBS_SIMPLE is 1,
// CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3.
constexpr DWORD kStyleBits = 0x3;
constexpr int32_t kFieldItemLimit = 0x7FFF;
constexpr unsigned kTextName = 20029;
constexpr unsigned kTextArrayObject = 20134;

// Drops what the cell holds before marking it empty, so that a following SetString or SetObject
// starts from a cell that owns nothing.
void EmptyCell(CVar& cell) {
  cell.Release();
  cell.MakeEmpty();
}

// Strips trailing blanks but no tabs or other white space: "Ann  " becomes "Ann", and a text of
// blanks becomes empty.
std::u16string TrimRight(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

// The edit child of a combo box window: the first child, or the next when
// the first is the list; only a window of the "Edit" class counts.
HWND FindComboEdit(HWND combo) {
  HWND child = GetWindow(combo, GW_CHILD);
  char16_t name[32] = {};
  auto classIs = [&](HWND w, std::u16string_view wanted) {
    const int n = GetClassNameW(w, reinterpret_cast<LPWSTR>(name), 32);
    return n > 0 && data::EqualsNoCase(std::u16string_view(name, static_cast<size_t>(n)), wanted);
  };
  if (child && classIs(child, u"ComboLBox")) child = GetWindow(child, GW_HWNDNEXT);
  return child && classIs(child, u"Edit") ? child : nullptr;
}

}  // namespace

const ControlClassInfo kComboBoxInfo = {
    u"ComboBox", u"COMBOBOX::COMBOBOX", kKindComboBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanComboBox(container, nameId);
    },
};

// The style must be in place before a window is made from it. The box starts as a sorted drop-down
// with an empty string as its array value, which FillList tells apart from an array by the cell's
// type.
CPellanComboBox::CPellanComboBox(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  kind_ = kKindComboBox;
  className = u"COMBOBOX";
  style = kComboBaseStyle | CBS_DROPDOWN | CBS_SORT;
  registerClassName = u"ComboBox";
  ConstructControl(this, container, nameId, kComboBoxInfo);
  SetColorNormal(*this, u"WindowText/Window");
  arrayValue_.SetString(std::u16string_view(u""));
  // A named control shows its name as its text; otherwise it starts empty.
  if (nameId < 0) SetText(u"");
  SetDefaultSize();
}

// The window goes first, because DestroyControlWindow still has to ask it for the item data it
// must release. The source references and the brush, which the window may use while it lives,
// follow.
CPellanComboBox::~CPellanComboBox() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (sourceObject_) std::exchange(sourceObject_, nullptr)->Release();
  if (sourceField_) std::exchange(sourceField_, nullptr)->Release();
  EmptyCell(arrayValue_);
  if (brush_) DeleteObject(brush_);
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanComboBox::QueryInterface(int id) {
  switch (id) {
    case kIidListBoxProps: return static_cast<IListBoxProps*>(this);
    case kIidComboBoxProps: return static_cast<IComboBoxProps*>(this);
    case kIidControlClipEdit: return static_cast<IControlClipEdit*>(this);
    case kIidSelf: return static_cast<CPellanPanelObject*>(this);
    default: return CPellanPanelObject::QueryInterface(id);
  }
}

ISupports* CPellanComboBox::GetLanguageObject() {
  return MakeLanguageObject(languageClass >= 0 ? languageClass : kClassComboBox);
}

// Maps the window style to the property's numbers: bits 3 (drop-down list) give 2, bits 2
// (drop-down) give 1, and bits 1 (simple) give 0. Style() holds the reverse table, so the two must
// agree.
int32_t CPellanComboBox::StyleNumber() const {
  const DWORD bits = style & kStyleBits;
  return bits == kStyleBits ? 2 : (bits & 0x2) ? 1 : 0;
}

// Twelve character units wide and one high, with a dropped list of six units. Without a container
// there is no unit to measure by, and the sizes stay as they are.
void CPellanComboBox::SetDefaultSize() {
  IControlContainer* container = Container();
  if (!container) return;
  pixelRect_.right = pixelRect_.left + 12 * container->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + container->CharUnitHeight();
  dropDownHeight_ = 6 * container->CharUnitHeight();
}

// Index -1 addresses the selection field and not a list item. Heights below one pixel are raised
// to 1, since callers subtract 6 from the control's height: 24 gives 18, while 5 would give -1.
void CPellanComboBox::SetSelectionFieldHeight(int pixels) {
  if (hwnd && DropStyle()) SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, pixels));
}

// ---- the window

void CPellanComboBox::CreateWindowIfNeeded() {
  if (hwnd) return;
  // A combo box of a grid cell has no form of its own: it runs whenever
  // it has a window.
  const bool running = FormIsRunning() || inGridCell;
  // Rows of a field source must stay in rowset order, so sorting is switched off before the window
  // is created; the style bit cannot be changed on a living combo box.
  if (sourceKind_ == kListSourceField) {
    style &= ~static_cast<DWORD>(CBS_SORT);
    data::CFieldProps* field = sourceField_ ? data::FieldOfObject(sourceField_) : nullptr;
    if (!WidthSetExplicitly() && field && Container()) {
      // The width follows the field unless it was set explicitly: a length of 10 gives the minimum
      // of 20 units, a length of 30 gives 34.
      const int units = std::max(20, field->length + 4);
      pixelRect_.right = pixelRect_.left + units * Container()->CharUnitWidth();
    }
    SetWidthSetExplicitly(false);
  }
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  if (running) {
    FillList();
    // Stays null for the drop-down list style, which has no edit part. Focus, undo and clipboard
    // code below tests edit_ for that reason.
    edit_ = FindComboEdit(hwnd);
    if (DropStyle() && dropDownWidth_) SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropDownWidth_));
    EnterComboHooks(this);
    // Must be set before the move that follows, because PlaceOwnWindow adds the dropped list's
    // height only while registered_ is true.
    registered_ = true;
    // The window grows by the list's height (the combo box keeps its face
    // and gives the rest to its dropped list).
    MoveWindowToPixelRect();
  }
  SetSelectionFieldHeight(pixelRect_.bottom - pixelRect_.top - 6);
  // A start of -1 removes any selection in the edit part, so the text does not appear highlighted
  // at creation.
  SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(-1), 0));
  RefreshSelection();
}

int CPellanComboBox::DestroyControlWindow() {
  if (!hwnd) return CPellanPanelObject::DestroyControlWindow();
  // The text is read while the window can still answer; afterwards CurrentText returns this copy.
  comboText_ = CurrentText();
  SendMessage(CB_SHOWDROPDOWN, 0);
  // Needs the living window as well: the references are kept as item data inside it, and
  // destroying the window would lose them without a Release.
  if (itemDataHeld_) ReleaseItemData();
  if (registered_) {
    LeaveComboHooks(this);
    registered_ = false;
  }
  edit_ = nullptr;
  return CPellanPanelObject::DestroyControlWindow();
}

// A running drop-down box's window is as high as the control and its
// dropped list together; the selection field follows the control's height.
void CPellanComboBox::PlaceOwnWindow(HWND own, const RECT& r) {
  const int height = r.bottom - r.top;
  const int list = DropStyle() && registered_ ? dropDownHeight_ : 0;
  ::vorn::SetWindowPos(own, nullptr, r.left, r.top, r.right - r.left, height + list, SWP_NOZORDER | SWP_NOACTIVATE);
  SetSelectionFieldHeight(height - 6);
}

// ---- value and commit

std::u16string CPellanComboBox::ItemText(int index) {
  if (!hwnd) return index >= 0 && static_cast<size_t>(index) < items_.size() ? items_[static_cast<size_t>(index)] : u"";
  const LRESULT n = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
  if (n <= 0) return {};
  // One unit more than the length, because CB_GETLBTEXT also writes the terminating null; the
  // resize afterwards cuts it off.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

int CPellanComboBox::ShownItemCount() {
  return hwnd ? std::max(0, static_cast<int>(SendMessage(CB_GETCOUNT))) : static_cast<int>(items_.size());
}

// Draws a likeness of the box on the given DC, from the window's items when there is one and from
// items_ otherwise. The frame comes last, with a null brush so that it does not cover the text.
void CPellanComboBox::DrawContent(HDC dc, bool) {
  ControlPaint& paint = CPellanPanelObject::Paint();
  const RECT r = paint.GetSizeInPixels();
  // The saved state is restored before the pen is deleted, since a GDI object must not be deleted
  // while it is selected into a DC.
  const int saved = ::vorn::SaveDC(dc);
  paint.SelectContentFont(dc);
  HPEN pen = ::vorn::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  ::vorn::SelectObject(dc, pen);
  TEXTMETRICW metrics{};
  ::vorn::GetTextMetricsW(dc, &metrics);
  const int line = metrics.tmHeight + metrics.tmExternalLeading;
  auto write = [&](int x, int y, const std::u16string& text) {
    if (text.empty()) return;
    // The clip ends one pixel inside the right and bottom edges, which keeps the opaque text
    // background off the frame.
    const RECT clip{x, y, r.right - 1, std::min<int>(y + line, r.bottom - 1)};
    ::vorn::ExtTextOutW(dc, x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, reinterpret_cast<LPCWSTR>(text.c_str()),
                        static_cast<UINT>(text.size()), nullptr);
  };
  if (line > 0 && r.bottom - r.top >= line) {
    ::vorn::SetTextColor(dc, RGB(0, 0, 0));
    ::vorn::SetBkColor(dc, RGB(255, 255, 255));
    ::vorn::SetBkMode(dc, OPAQUE);
    const int count = ShownItemCount();
    const int chosen = hwnd ? static_cast<int>(SendMessage(CB_GETCURSEL)) : -1;
    std::u16string first;
    // A drop-down box without a selection shows its first item, or its own text when the list is
    // empty. A simple box without a selection leaves the field line blank.
    if (chosen >= 0 && chosen < count) first = ItemText(chosen);
    else if (DropStyle()) first = count > 0 ? ItemText(0) : CurrentText();
    const int indent = std::max<int>(1, metrics.tmAveCharWidth);
    write(r.left + indent / 2 + 1, r.top + 1, first);
    if (!DropStyle()) {
      ::vorn::MoveToEx(dc, r.left, r.top + line, nullptr);
      ::vorn::LineTo(dc, r.right, r.top + line);
      // Draws whole rows only. With a line of 16, a top of 0 and a bottom of 60, rows start at 18
      // and 34; the next would start at 50 and end at 66, so the loop stops.
      for (int k = 0, y = r.top + line + 2; k < count && y + line <= r.bottom; ++k, y += line)
        write(r.left + indent, y, ItemText(k));
    }
  }
  ::vorn::SelectObject(dc, ::vorn::GetStockObject(NULL_BRUSH));
  ::vorn::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  ::vorn::RestoreDC(dc, saved);
  ::vorn::DeleteObject(pen);
}

// Reads the window and refreshes comboText_ on the way, so calling it also brings the stored copy
// up to date.
std::u16string CPellanComboBox::CurrentText() {
  if (!hwnd) return comboText_;
  std::u16string text(static_cast<size_t>(std::max(0, GetWindowTextLengthW(hwnd))), u'\0');
  if (!text.empty()) {
    const int n = GetWindowTextW(hwnd, reinterpret_cast<LPWSTR>(text.data()), static_cast<int>(text.size()) + 1);
    text.resize(static_cast<size_t>(std::max(0, n)));
  }
  // When a drop-down box reports no window text, the selected item's text is used; with no
  // selection the result stays empty.
  if (text.empty() && DropStyle()) {
    const LRESULT at = SendMessage(CB_GETCURSEL);
    const LRESULT n = at >= 0 ? SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(at)) : -1;
    if (n > 0) {
      text.assign(static_cast<size_t>(n) + 1, u'\0');
      SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(n));
    }
  }
  comboText_ = text;
  return text;
}

// Setting with a window goes through selection and Commit, so the change event fires and the link
// is written from the shown text. Without a window the cell goes straight to the link and no
// change event is fired here. Both ways then continue into the read part, which replaces the cell
// with the current value.
void CPellanComboBox::Value(CVar& cell, bool set) {
  if (set) {
    if (cell.Is(kFlagCharacter)) comboText_ = TrimRight(std::u16string(cell.View()));
    if (hwnd) {
      SelectByText(comboText_);
      committedIndex_ = static_cast<int32_t>(SendMessage(CB_GETCURSEL));
      SetModified(true);
      Commit();
    } else {
      SetModified(false);
      if (Link().IsLinked() && CanEditValue(*this)) Link().AssignValue(cell);
    }
  }
  const std::u16string text = CurrentText();
  EmptyCell(cell);
  const VarType* linked = Link().IsLinked() && writeBack_ ? Link().LinkedValue() : nullptr;
  // A linked value that is not a string decides the type of the result, so the text is converted
  // by its example. While writeBack_ is false, a nested read returns plain text and a nested
  // Commit leaves the link alone.
  if (linked && linked->type != kTypeString) {
    writeBack_ = false;
    ValueFromText(text, cell, *linked, true);
    writeBack_ = true;
    return;
  }
  cell.SetString(std::u16string_view(text));
}

// Fires the change event before the link is written. Returns 2 when a linked value may not be
// edited, else 0; the modified flag is cleared in both cases, so the same change is not offered
// twice.
int CPellanComboBox::Commit() {
  const std::u16string text = CurrentText();
  const bool modified = IsModified();
  if (modified) FireOnChange(this);
  int result = 0;
  if (Link().IsLinked() && modified && writeBack_) {
    if (CanEditValue(*this)) Link().AssignValueFromText(text);
    else result = 2;
  }
  SetModified(false);
  return result;
}

// Does nothing for an unchanged box, so Enter, a loss of focus and validation may all call it for
// one edit and the value is written once.
void CPellanComboBox::CommitValue() {
  if (!IsModified()) return;
  Commit();
  if (hwnd) committedIndex_ = static_cast<int32_t>(SendMessage(CB_GETCURSEL));
}

bool CPellanComboBox::ValidateAndCommit() {
  CommitValue();
  return true;
}

void CPellanComboBox::DataLinkProperty(CVar& cell, bool set) {
  if (set) {
    Link().Assign(cell);
    writeBack_ = true;
    // Linking to a field of a rowset also makes that field the list's source, and the list is
    // refilled at once.
    if (data::CFieldProps* field = Link().Field(); field && field->rowset) {
      sourceKind_ = kListSourceField;
      FillList();
    }
    if (Link().IsLinked() && !ValueIsBlankOrFalse(&cell)) RefreshFromLink();
  }
  EmptyCell(cell);
  Link().Read(cell);
}

void CPellanComboBox::RefreshFromLink() {
  VarType* linked = Link().LinkedValue();
  if (!linked) return;
  std::u16string text;
  ValueToCString(text, *linked);
  comboText_ = text;
  // The untrimmed text goes to SelectByText, which tries an exact match first and trims by itself
  // when that fails.
  if (hwnd) SelectByText(comboText_);
  else comboText_ = TrimRight(comboText_);
}

// Also takes the shown item as the committed one; otherwise choosing the item already shown would
// post a commit.
void CPellanComboBox::RefreshSelection() {
  if (Link().IsLinked()) RefreshFromLink();
  if (hwnd) committedIndex_ = static_cast<int32_t>(SendMessage(CB_GETCURSEL));
}

// Looks for an exact match, then for the first item beginning with the trimmed text. With items
// "Anna" and "Bob", the text "Ann " finds no exact match but selects "Anna". A text that is blank
// after trimming, or found nowhere, clears the selection.
void CPellanComboBox::SelectByText(const std::u16string& text) {
  if (!hwnd) return;
  LRESULT at = SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (at < 0) {
    const std::u16string trimmed = TrimRight(text);
    at = trimmed.empty() ? -1
                         : SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(trimmed.c_str()));
  }
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(at));
  // Selecting an item overwrites the edit part with that item's text, so the requested text is put
  // back afterwards: "Ann " stays even though "Anna" is selected. The drop-down list style has no
  // edit part to correct.
  if (StyleNumber() != 2) SetWindowTextW(hwnd, reinterpret_cast<LPCWSTR>(text.c_str()));
}

// ---- the list's source

void CPellanComboBox::DataSource(CVar& cell, bool set) {
  if (set) {
    // Called after the new source has passed the checks in its branch, so an assignment refused
    // there leaves the old source in place.
    auto clear = [this] {
      sourceKind_ = kListSourceNone;
      sourceText_.clear();
      if (sourceField_) std::exchange(sourceField_, nullptr)->Release();
      if (sourceObject_) std::exchange(sourceObject_, nullptr)->Release();
    };
    if (cell.type == kTypeObject) {
      ISupports* object = cell.GetObject();
      if (!object || !data::FieldOfObject(object)) ThrowRuntimeError(388);
      // Two references, because sourceObject_ and sourceField_ are released separately. They are
      // taken before clear() so that assigning the present source again cannot free it in between.
      object->AddRef();
      object->AddRef();
      clear();
      sourceObject_ = object;
      sourceField_ = object;
      EmptyCell(arrayValue_);
      arrayValue_.SetString(std::u16string_view(u""));
      sourceKind_ = kListSourceField;
    } else if (cell.Is(kFlagCharacter) || cell.Is(kFlagNullKind)) {
      const ListSourceText parsed =
          cell.Is(kFlagCharacter) ? ParseListSourceText(cell.View()) : ListSourceText{};
      const bool argument = parsed.hasArgument && !parsed.argument.empty();
      const std::u16string text = cell.Is(kFlagCharacter) ? std::u16string(cell.View()) : std::u16string();
      std::u16string keyword;
      switch (parsed.keyword) {
        case ListKeyword::kNone:
          clear();
          if (hwnd) SendMessage(CB_RESETCONTENT);
          items_.clear();
          break;
        case ListKeyword::kArray: {
          if (!argument) ThrowRuntimeError(67, ResourceString(kTextName));
          CVar evaluated{};
          // Evaluated before clear(), so an expression that raises an error does not cost the box
          // its present source.
          EvaluateArraySource(u"ARRAY " + parsed.argument, evaluated);
          clear();
          EmptyCell(arrayValue_);
          arrayValue_.SetObject(evaluated.GetObject());
          evaluated.Release();
          sourceKind_ = kListSourceArray;
          keyword = u"array";
          break;
        }
        case ListKeyword::kFileName:
          clear();
          fileMask_ = argument ? parsed.argument : u"*.*";
          sourceKind_ = kListSourceFiles;
          keyword = u"filename";
          break;
        case ListKeyword::kField: {
          if (!argument) ThrowRuntimeError(67, ResourceString(kTextName));
          const uint32_t reference = ParseFieldReference(parsed.argument, kFieldRefNeedsField);
          if (reference == kFieldRefFailed)
            ThrowRuntimeError(Errors().current ? Errors().current : 63, Errors().sharedArgument);
          // The reference packs two numbers: 0x00020005 splits into 2 from the high half and 5
          // from the low half.
          ISupports* object = NewWorkAreaFieldObject(static_cast<int32_t>(reference >> 16),
                                                     static_cast<uint16_t>(reference & 0xFFFF));
          if (!object) ThrowRuntimeError(40, parsed.argument);
          clear();
          // sourceObject_ stays null here, which makes the property read back as text and not as
          // an object.
          sourceField_ = object;
          sourceKind_ = kListSourceField;
          keyword = u"FIELD";
          break;
        }
        case ListKeyword::kStructure:
          if (argument) ThrowRuntimeError(63, text);
          clear();
          sourceKind_ = kListSourceStructure;
          keyword = u"STRUCTURE";
          break;
        case ListKeyword::kTables:
          if (argument) ThrowRuntimeError(63, text);
          clear();
          sourceKind_ = kListSourceTables;
          keyword = u"TABLES";
          break;
        case ListKeyword::kList:
          if (!argument) ThrowRuntimeError(63, text);
          clear();
          listText_ = parsed.argument;
          sourceKind_ = kComboSourceList;
          keyword = u"LIST";
          break;
        case ListKeyword::kUnknown:
          ThrowRuntimeError(63, text);
      }
      // The text read back is rebuilt with the keyword in its fixed spelling: a source given as
      // "tables" reads as "TABLES".
      if (!keyword.empty()) sourceText_ = parsed.hasArgument ? keyword + u" " + parsed.argument : keyword;
    }
    FillList();
  }
  EmptyCell(cell);
  if (sourceText_.empty() && sourceObject_) cell.SetObject(sourceObject_);
  else cell.SetString(std::u16string_view(sourceText_));
}

// The index comes from CB_ADDSTRING, because a sorted list may put the new item anywhere. The item
// takes its own reference on data, so the caller still releases the one it holds. items_ keeps the
// order of adding, which can differ from a sorted window.
void CPellanComboBox::AddItem(const std::u16string& text, ISupports* data) {
  if (hwnd) {
    const LRESULT at = SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (data && at >= 0) {
      data->AddRef();
      SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(data));
      itemDataHeld_ = true;
    }
  }
  items_.push_back(text);
}

void CPellanComboBox::ReleaseItemData() {
  if (!hwnd) return;
  const LRESULT count = SendMessage(CB_GETCOUNT);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT data = SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(i));
    // Zero means the item carries no object, and -1 is the window's error answer; neither may be
    // treated as a pointer.
    if (data == 0 || data == -1) continue;
    // The item forgets the pointer before it is released, so the list does not hold a dead one if
    // the release leads back here.
    SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    reinterpret_cast<ISupports*>(data)->Release();
  }
  itemDataHeld_ = false;
}

// Rebuilds the list from the source, then picks the selection. A field source uses the stored text
// or else the first item; other sources prefer the linked value, then the stored text, then the
// first item.
void CPellanComboBox::FillList() {
  // Has to precede CB_RESETCONTENT, which discards the item data without releasing the objects
  // behind it.
  if (itemDataHeld_) ReleaseItemData();
  items_.clear();
  if (hwnd) SendMessage(CB_RESETCONTENT);
  switch (sourceKind_) {
    case kListSourceField: FillFromField(); break;
    case kListSourceFiles:
      for (const std::u16string& name : ListPlainFiles(fileMask_)) AddItem(name);
      break;
    case kListSourceStructure:
      for (const std::u16string& name : SelectedTableFieldTexts()) AddItem(name);
      break;
    case kListSourceArray: {
      CFixedArray* array = arrayValue_.type == kTypeObject ? ArrayOf(arrayValue_) : nullptr;
      if (!array) ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kTextArrayObject));
      // Array elements are numbered from 1, so the loop includes Count(); an element without an
      // address adds no item.
      for (int32_t i = 1; i <= array->Count(); ++i)
        if (const CVar* element = array->ElementAddress(i)) AddItem(ValueToText(*element));
      break;
    }
    case kListSourceTables:
      for (const std::u16string& name : DefaultDatabaseTables()) AddItem(name);
      break;
    case kComboSourceList:
      for (const std::u16string& piece : CommaListPieces(listText_)) AddItem(piece);
      break;
    default: break;
  }
  if (!hwnd) return;
  if (sourceKind_ == kListSourceField) {
    if (!comboText_.empty()) SelectByText(comboText_);
    else SendMessage(CB_SETCURSEL, 0);
  } else if (Link().IsLinked()) {
    RefreshFromLink();
  } else if (!comboText_.empty()) {
    SelectByText(comboText_);
  } else {
    SendMessage(CB_SETCURSEL, 0);
  }
}

// The field's values, one item a row, at most 32767, each with its row's
// bookmark object; the rowset walks with its events held and stands where
// it stood afterwards, also when the walk fails.
void CPellanComboBox::FillFromField() {
  // The linked field comes before the source field; the latter is used when there is no link to a
  // field with a rowset. A closed or missing rowset leaves the list empty.
  data::CFieldProps* field = Link().Field();
  if (!field || !field->rowset) field = sourceField_ ? data::FieldOfObject(sourceField_) : nullptr;
  data::CRowset* rowset = field ? field->rowset : nullptr;
  if (!rowset || !rowset->IsOpen()) return;
  rowset->SuspendEvents();
  // The destructor resumes the events on every way out, including an exception from reading a
  // value or making a bookmark.
  struct Resume {
    data::CRowset* rowset;
    ~Resume() { rowset->ResumeEvents(true); }
  } resume{rowset};
  rowset->First();
  int32_t added = 0;
  while (added < kFieldItemLimit && !rowset->endOfSet) {
    CVar value{};
    field->GetValue(value, false);
    std::u16string text;
    ValueToCString(text, value);
    value.Release();
    // Bookmarks are made only with a window, since items_ has no place for them. AddItem takes its
    // own reference, and the one from here is released right after.
    ISupports* mark = hwnd ? data::NewRowsetBookmark(rowset) : nullptr;
    AddItem(text, mark);
    if (mark) mark->Release();
    ++added;
    if (!rowset->Next(1)) break;
  }
}

bool CPellanComboBox::Multiple(bool value, bool set) {
  if (set) multiple_ = value ? 1 : 0;
  return multiple_ != 0;
}

bool CPellanComboBox::Sorted(bool value, bool set) {
  // An unchanged value does nothing. A changed one needs a new window, because the sort style
  // takes effect at creation.
  if (set && value != ((style & CBS_SORT) != 0)) {
    if (value) style |= CBS_SORT;
    else style &= ~static_cast<DWORD>(CBS_SORT);
    if (hwnd) RecreateWindow();
  }
  return (style & CBS_SORT) != 0;
}

bool CPellanComboBox::Enabled(bool value, bool set) {
  if (set) {
    SetEnabledBit(value);
    if (hwnd) ::vorn::EnableWindow(hwnd, value);
  }
  return IsEnabledBit();
}

// Counts the window's items, so the answer is 0 without a window even when items_ is filled;
// ShownItemCount covers that case.
int32_t CPellanComboBox::ItemCount() { return hwnd ? static_cast<int32_t>(SendMessage(CB_GETCOUNT)) : 0; }

int32_t CPellanComboBox::DataSourceBuilder(ISupports* object) { return RunListDataSourceBuilder(object); }

// ---- style and sizes

int32_t CPellanComboBox::Style(int32_t value, bool set) {
  if (set) {
    // Setting the style of a simple box gives the list its default height of six units again,
    // before the new style is applied.
    if (StyleNumber() == 0 && Container()) dropDownHeight_ = 6 * Container()->CharUnitHeight();
    if (hwnd) SendMessage(CB_SHOWDROPDOWN, 0);
    static constexpr DWORD kBits[] = {CBS_SIMPLE, CBS_DROPDOWN, CBS_DROPDOWNLIST};
    // A number outside 0 to 2 leaves the style bits as they are.
    if (value >= 0 && value <= 2) style = (style & ~kStyleBits) | kBits[value];
    if (hwnd) RecreateWindow();
  }
  return StyleNumber();
}

double CPellanComboBox::DropDownHeight(double value, bool set) {
  IControlContainer* c = Container();
  const int metric = c ? c->Metric() : kMetricPixels;
  if (set) {
    if (value < 1) value = 1;
    // Adding 0.5 before the cut to int rounds to the nearest pixel: 95.6 becomes 96.
    dropDownHeight_ = static_cast<int>(c ? c->ConvertY(metric, kMetricPixels, value) + 0.5 : value);
    // The list's height is part of the window's own height, so a running drop-down box is rebuilt
    // to take it over.
    if (DropStyle() && FormIsRunning() && hwnd) RecreateWindow();
  }
  if (dropDownHeight_ == 0) return 0;
  return c ? c->ConvertY(kMetricPixels, metric, dropDownHeight_) : dropDownHeight_;
}

double CPellanComboBox::DropDownWidth(double value, bool set) {
  IControlContainer* c = Container();
  const int metric = c ? c->Metric() : kMetricPixels;
  if (set) {
    // Written as a negated comparison so that a NaN is refused as well; exactly 1 is refused too.
    if (!(value > 1)) ThrowRuntimeError(192);
    dropDownWidth_ = static_cast<int>(c ? c->ConvertX(metric, kMetricPixels, value) + 0.5 : value);
    if (DropStyle() && hwnd) SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(dropDownWidth_));
  }
  if (dropDownWidth_ == 0) return 0;
  return c ? c->ConvertX(kMetricPixels, metric, dropDownWidth_) : dropDownWidth_;
}

bool CPellanComboBox::AutoDrop(bool value, bool set) {
  if (set) autoDrop_ = value;
  return autoDrop_;
}

// ---- colours

std::u16string CPellanComboBox::ColorNormalMember(const std::u16string& text, bool set) {
  if (set) SetColorNormal(*this, text);
  return colorNormal;
}

std::u16string CPellanComboBox::ColorHighLightMember(const std::u16string& text, bool set) {
  if (set) {
    if (!text.empty()) CheckColorText(text);
    colorHighLight_ = text;
    if (hwnd) Invalidate(true);
  }
  return colorHighLight_;
}

// The highlight pair while focused (when there is one), else colorNormal,
// else the window colours; a text colour equal to the background gives a
// white background, and a disabled control writes in grey.
HBRUSH CPellanComboBox::ControlColors(HDC dc) {
  uint32_t text = GetSysColor(COLOR_WINDOWTEXT), back = GetSysColor(COLOR_WINDOW);
  if (hasFocus_ && !colorHighLight_.empty()) {
    ParseColorPair(colorHighLight_, text, back);
  } else {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, text, back);
    if (text == back) back = RGB(255, 255, 255);
  }
  if (!IsEnabledBit())
    text = static_cast<uint32_t>(PickDisabledTextColor(static_cast<COLORREF>(back), static_cast<COLORREF>(text)));
  SetBkColor(dc, static_cast<COLORREF>(back));
  SetTextColor(dc, static_cast<COLORREF>(text));
  // The control owns the brush it returns and keeps it until the next call or the destructor; the
  // system paints with it but does not delete it.
  if (brush_) DeleteObject(brush_);
  brush_ = CreateSolidBrush(static_cast<COLORREF>(back));
  return brush_;
}

// ---- clipboard questions

bool CPellanComboBox::CanUndo() { return edit_ && ::vorn::SendMessageW(edit_, EM_CANUNDO, 0, 0) != 0; }

bool CPellanComboBox::CanCut() {
  if (!hwnd || !edit_) return false;
  DWORD start = 0, end = 0;
  SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Equal ends are a bare caret with nothing to cut.
  return end > start;
}

bool CPellanComboBox::CanPaste() { return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT); }

bool CPellanComboBox::CanSelectAll() {
  if (!hwnd || !edit_) return false;
  DWORD start = 0, end = 0;
  SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // False when the selection already spans the text: for "Ann", 0 to 3 gives false and 0 to 2
  // gives true. An empty text also gives false.
  return !(start == 0 && end >= static_cast<DWORD>(CurrentText().size()));
}

// ---- messages

void CPellanComboBox::FireLostFocus() {
  // One flag for all combo boxes: if the event's handler moves the focus and another loss follows,
  // the nested call returns without firing. The local Clear object resets the flag even when the
  // handler throws.
  static bool firing = false;
  if (firing) return;
  firing = true;
  struct Clear {
    ~Clear() { firing = false; }
  } clear;
  if (ISupports* object = LanguageObject(); object && FormIsRunning()) FireEvent3(object);
  hasFocus_ = false;
  // Tested after the event, since its handler may have closed the window.
  if (hwnd) {
    Invalidate(true);
    UpdateWindow();
  }
}

void CPellanComboBox::OnCharacter(char16_t character, LRESULT* result) {
  // Enter commits before the window and the key event see the character, so a key handler finds
  // the value already written.
  if (character == u'\r' && IsModified()) CommitValue();
  const LRESULT before = SendMessage(CB_GETCURSEL);
  *result = CWnd::WindowProc(WM_CHAR, character, 0);
  FireOnKey(this, character, 0);
  // The search by first letter below runs only when the window's own handling left the selection
  // alone, and not for control characters.
  if (SendMessage(CB_GETCURSEL) != before || character < u' ') return;
  const char16_t text[2] = {character, 0};
  // Searching starts after the current item, so repeating a letter steps through its matches: with
  // "Ada", "Bob", "Ben" and item 1 selected, "b" goes to item 2, and the next "b" wraps round to
  // item 1.
  LRESULT found = SendMessage(CB_FINDSTRING, static_cast<WPARAM>(before), reinterpret_cast<LPARAM>(text));
  if (found < 0) found = SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(found >= 0 ? found : before));
  if (found >= 0 && found != before) SetModified(true);
}

LRESULT CPellanComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN: {
      // Asked before the default handling, which may close the list; an arrow key pressed in an
      // open list leaves it open.
      const bool dropped = SendMessage(CB_GETDROPPEDSTATE) != 0;
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if ((wParam == VK_UP || wParam == VK_DOWN) && dropped) SendMessage(CB_SHOWDROPDOWN, 1);
      return result;
    }
    case WM_CHAR: {
      LRESULT result = 0;
      OnCharacter(static_cast<char16_t>(wParam), &result);
      return result;
    }
    case WM_SETFOCUS: {
      hasFocus_ = true;
      Invalidate(true);
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (autoDrop_) SendMessage(CB_SHOWDROPDOWN, 1);
      return result;
    }
    case WM_KILLFOCUS: {
      HWND next = reinterpret_cast<HWND>(wParam);
      LRESULT result = 0;
      // Focus passing to the box's own edit part is no loss: nothing is committed and no event
      // fires, though the list is still closed below.
      if (!(next && IsChild(hwnd, next))) {
        CommitValue();
        result = CWnd::WindowProc(message, wParam, lParam);
        // A box with an edit part does not fire here; FireLostFocus also runs on
        // kComboFireLostFocus.
        if (!edit_) FireLostFocus();
      }
      SendMessage(CB_SHOWDROPDOWN, 0);
      return result;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
      return reinterpret_cast<LRESULT>(ControlColors(reinterpret_cast<HDC>(wParam)));
    case WM_ERASEBKGND:
      // The form's background first; the box paints its parts over it.
      if (IControlContainer* container = Container(); container && wParam) {
        if (HBRUSH brush = container->BackgroundBrush()) {
          RECT client{};
          GetClientRect(&client);
          ::vorn::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
        }
      }
      break;
    case WM_NCLBUTTONDOWN: {
      // A click on the frame takes the focus when the current control may
      // be left; onLeftMouseDown fires either way, with the hit-test code.
      LRESULT result = 0;
      if (CanLeaveForControl(this)) {
        result = CWnd::WindowProc(message, wParam, lParam);
        ::vorn::SetFocus(edit_ ? edit_ : hwnd);
      }
      // Non-client mouse messages carry screen coordinates, so the point is converted for the
      // event; a click on the frame can give negative values.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ::vorn::ScreenToClient(hwnd, &at);
      FireMouseEvent(this, kEventLeftMouseDown, static_cast<uint32_t>(wParam), at.x, at.y);
      return result;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kEditPaste: return SendMessage(WM_PASTE);
        case kEditCopy: return SendMessage(WM_COPY);
        case kEditCut: return SendMessage(WM_CUT);
        case kEditUndo: return edit_ ? ::vorn::SendMessageW(edit_, EM_UNDO, 0, 0) : 0;
        case kEditSelectAll: return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, static_cast<WORD>(-1)));
        case 7: return 0;
        default: break;
      }
      break;
    case kComboFireLostFocus:
      FireLostFocus();
      return 0;
    case kComboPostedCommit:
      // The message was posted, so a loss of focus may have committed in the meantime; the flag is
      // then clear and nothing is written twice.
      if (IsModified()) Commit();
      committedIndex_ = static_cast<int32_t>(SendMessage(CB_GETCURSEL));
      SetModified(false);
      return 0;
    case kComboAfterCharacter: {
      // Raises the key event alone, without the commit and first-letter search that WM_CHAR runs
      // through OnCharacter.
      FireOnKey(this, static_cast<char16_t>(wParam), 0);
      return 0;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// A choice in the list marks the value changed and, when it is another
// item than the committed one, posts the commit.
bool CPellanComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The face of the drop-down list style is the control's text part: its
  // colours follow the same rule as an edit part's.
  if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX) && hwnd &&
      reinterpret_cast<HWND>(lParam) == hwnd && StyleNumber() == 2) {
    *result = reinterpret_cast<LRESULT>(ControlColors(reinterpret_cast<HDC>(wParam)));
    return true;
  }
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && hwnd) {
    ObjectHold hold(LanguageObject());
    SetModified(true);
    hasFocus_ = true;
    // Posted and not called directly, because at CBN_SELCHANGE the edit part does not show the new
    // item yet and Commit reads the shown text. The handler for the message updates
    // committedIndex_.
    if (SendMessage(CB_GETCURSEL) != committedIndex_) PostMessage(kComboPostedCommit);
    *result = 0;
    return true;
  }
  // A list opened while the focus is elsewhere brings it to the edit part, or to the box when it
  // has none, so the keyboard acts on the open list.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && hwnd && ::vorn::GetFocus() != hwnd &&
      !(edit_ && ::vorn::GetFocus() == edit_)) {
    ::vorn::SetFocus(edit_ ? edit_ : hwnd);
  }
  return CWnd::OnChildNotify(message, wParam, lParam, result);
}

}  // namespace vorn
