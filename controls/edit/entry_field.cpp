#include "controls/edit/entry_field.h"

#include "forms/core/control_builders.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "forms/core/control_colors.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/rowset_editable.h"
#include "controls/edit/entry_checks.h"
#include "controls/fonts/font_members.h"
#include "controls/edit/entry_keys.h"
#include "controls/edit/entry_value.h"
#include "controls/simple/text_html.h"
#include "controls/simple/member_accessors.h"
#include "data/objects/field_object.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_maps.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/services/keyboard.h"
#include "engine/services/program_kind.h"
#include "forms/services/object_faces.h"
#include "forms/core/container_interface.h"
#include "forms/services/value_viewers.h"
#include "host/framework/command_ids.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/mdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "platform/char_services.h"
#include "platform/locale.h"
#include "report/output/colors.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kEntryStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;
constexpr UINT kEntryClassStyle = CS_DBLCLKS;
constexpr const char16_t* kEntryClassName = u"BEntry";
const std::u16string kDefaultColors = u"WindowText/Window";
constexpr unsigned kStringInvalidInput = 20570;
// Posted by a field whose valid refused the leaving: it takes the focus back.
constexpr UINT kMessageTakeFocusBack = WM_USER + 0x3E1;
// The form window's switches between running and designing (Shift+F2).
constexpr UINT kEntryRunFormCommand = 2561, kEntryDesignFormCommand = 2562;  // the form window's commands
constexpr UINT kKeyF2 = VK_F1 + 1, kKeyF9 = VK_F1 + 8;
// Function-key text slots: F1 is slot 0, Ctrl adds 10, Shift 20.
constexpr int kCtrlFunctionSlots = 10, kShiftFunctionSlots = 20;

EntryMemoViewer& MemoViewer() {
  static EntryMemoViewer viewer = nullptr;
  return viewer;
}

std::u16string TrimmedText(std::u16string text) {
  text.erase(0, std::min(text.size(), text.find_first_not_of(u' ')));
  return text;
}

bool KeyIsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

const MessageMapEntry CPellanEntry::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CPellanEntry::OnSetFocusMessage),
    VORN_MESSAGE(WM_KILLFOCUS, CPellanEntry::OnKillFocusMessage),
    VORN_MESSAGE(WM_KEYDOWN, CPellanEntry::OnKeyDownMessage),
    VORN_MESSAGE(WM_SYSKEYDOWN, CPellanEntry::OnSysKeyDownMessage),
    VORN_MESSAGE(WM_SYSKEYUP, CPellanEntry::OnSysKeyUpMessage),
    VORN_MESSAGE(WM_CHAR, CPellanEntry::OnCharMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanEntry::OnGetDlgCodeMessage),
    VORN_MESSAGE(kMessageTakeFocusBack, CPellanEntry::OnTakeFocusBackMessage),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CPellanEntry::OnLButtonDblClkMessage),
    VORN_COMMAND(kEditCut, CPellanEntry::OnCut),
    VORN_COMMAND(kEditPaste, CPellanEntry::OnPaste),
    VORN_COMMAND(kEditClear, CPellanEntry::OnClear),
    VORN_COMMAND(kEditUndo, CPellanEntry::OnUndo),
    VORN_MESSAGE(WM_CUT, CPellanEntry::OnCut),
    VORN_MESSAGE(WM_COPY, CPellanEntry::OnCopyMessage),
    VORN_MESSAGE(WM_PASTE, CPellanEntry::OnPaste),
    VORN_MESSAGE(WM_CLEAR, CPellanEntry::OnClear),
    VORN_MESSAGE(WM_UNDO, CPellanEntry::OnUndo),
    VORN_MESSAGE(EM_UNDO, CPellanEntry::OnUndo),
    VORN_MESSAGE(EM_CANUNDO, CPellanEntry::OnCanUndo),
};
const MessageMap CPellanEntry::messageMap{"CPellanEntry", &CSEdit::messageMap, CPellanEntry::messageEntries};

void SetEntryMemoViewer(EntryMemoViewer viewer) { MemoViewer() = viewer; }

const ControlClassInfo kEntryFieldInfo = {
    u"EntryField", u"ENTRYFIELD::ENTRYFIELD", kKindEntryField,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanEntry(container, nameId);
    },
    kEntryClassName, kEntryStyle, kDefaultColors.c_str(), kEntryClassStyle, IDC_IBEAM,
};

CPellanEntry::CPellanEntry(IControlContainer* container, int32_t nameId)
    : CPellanEntry(container, nameId, kEntryFieldInfo) {}

CPellanEntry::CPellanEntry(IControlContainer* container, int32_t nameId, const ControlClassInfo& info)
    : CStringEdit(this), CPellanPanelObject(container, this) {
  rangeMax.Init();
  rangeMax.SetInt(100);
  rangeMin.Init();
  rangeMin.SetInt(1);
  ConstructControl(this, container, nameId, info);
  Aggregate()->SetBorder(true);
  // A field made without a place still has a size that shows it.
  SetDefaultSize();
  // A new field shows its name: its value is that text, its width at least
  // the text's length.
  ValueCell().Release();
  ValueCell().SetString(EntryFirstText(CPellanPanelObject::Text()));
  phoneticLink_.MakeEmpty();
  phoneticLink_.SetString(u"");
  UpdateDisplay();
}

CPellanEntry::~CPellanEntry() {
  phoneticLink_.Release();
  rangeMax.Release();
  rangeMin.Release();
  if (hwnd) DestroyWindow();
}

ISupports* CPellanEntry::QueryInterface(int id) {
  if (id == kIidEntryFieldProps) return static_cast<CPellanPanelObject*>(this);
  if (id == kIidControlClipEdit) return static_cast<IControlClipEdit*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanEntry::GetLanguageObject() {
  return MakeLanguageObject(languageClass >= 0 ? languageClass : kClassEntryField);
}

// The new window shows the value in the font the control base gave it.
void CPellanEntry::AfterWindowCreated() { UpdateDisplay(); }

// ---- the value ----

const VarType& CPellanEntry::ShownValue() {
  const VarType* linked = Link().LinkedValue();
  return linked ? *linked : ValueCell();
}

void CPellanEntry::ReadValueFacts(const VarType& shown) {
  CEntryContext::value = EntryValueInfoOf(shown);
  CEntryContext::value.linked = Link().IsLinked();
  if (const data::CFieldProps* field = Link().Field()) {
    EntryValueInfo& info = CEntryContext::value;
    if (field->readOnly) CEntryContext::flags |= kEntryReadOnly;
    // A number the table keeps in binary (a long, a double, money) has a
    // length in bytes, no width: it is edited as a number in memory is.
    if (shown.Is(kFlagNumeric) && field->type != u"NUMERIC" && field->type != u"FLOAT") return;
    info.hasField = true;
    info.fieldLength = field->length;
    info.fieldDecimals = field->decimalLength;
    info.fieldIsDate = shown.Is(kFlagDate);
    info.fieldIsCharacter = shown.Is(kFlagCharacter);
    if (info.fieldIsCharacter) info.valueLength = field->length;
  }
}

void CPellanEntry::UpdateDisplay() {
  CEntryContext::flags &= ~kEntryReadOnly;
  const VarType& shown = ShownValue();
  ReadValueFacts(shown);
  // Without a picture the default template is made anew for every value.
  if (noPicture) templ.clear();
  ShowEntryValue(*this, shown, Focused(), selectAll);
  if (LinksMemoField(*this)) memo = 1;
}

bool CPellanEntry::Commit() {
  if (!modified || memo || committing_) return true;
  // The guard and the converted value are let go on every way out: a
  // conversion or write error passes through and the value stays.
  struct Guard {
    bool& flag;
    CVar& cell;
    ~Guard() {
      flag = false;
      cell.Release();
    }
  };
  CVar converted{};
  converted.Init();
  {
    committing_ = true;
    Guard guard{committing_, converted};
    if (!EntryTextToValue(*this, ShownValue(), converted)) return false;
    Link().AssignValue(converted);
  }
  const int keptCursor = cursor;
  modified = 0;
  KeepValueAsSaved();  // what undo goes back to from now on
  UpdateDisplay();
  if (Focused()) SetCursor(std::min(keptCursor, TextLength()), false);
  if (ISupports* object = LanguageObject()) FireEvent42(object);
  return true;
}

void CPellanEntry::GiveUpPendingEdit() {
  modified = 0;
  SetModified(false);
  UpdateDisplay();
}

void CPellanEntry::ValueMember(CVar& cell, bool set) {
  if (!set) {
    // Reading commits nothing: a text being edited is read as a value of
    // the shown value's type; an unedited field answers its value.
    const VarType& shown = ShownValue();
    if (!modified || memo || shown.Is(kFlagMemo) || shown.type == kTypeVariableRef) {
      cell.Assign(shown);
      return;
    }
    // A date the check refuses is no date: the field answers the value it
    // holds rather than a rolled-over day.
    if (IsDateValue() && !IsTimeValue()) {
      std::u16string checked = text;
      if (!CheckEntryDate(checked, HasFunction(u'E')).empty()) {
        cell.Assign(shown);
        return;
      }
    }
    EntryTextAsValue(*this, shown, cell);
    return;
  }
  // A bound field changes its row only as typing would: a browsing rowset
  // with autoEdit off, a closed or read-only one refuses the write.
  if (CheckRowsetEditable(*this, true) == 0) ThrowRuntimeError(kErrorReadOnly);
  const int keptWidth = width;
  Link().AssignValue(cell);
  modified = 0;
  UpdateDisplay();
  if (Link().IsLinked() && width < keptWidth) width = keptWidth;
}

void CPellanEntry::DataLinkMember(CVar& cell, bool set) {
  if (set) {
    Link().Assign(cell);
    modified = 0;
    UpdateDisplay();
    return;  // the cell is the caller's
  }
  cell.Release();
  Link().Read(cell);
}

void CPellanEntry::SetPictureProperty(std::u16string_view picture) {
  SetPicture(picture);
  UpdateDisplay();
}

void CPellanEntry::SetFunctionProperty(std::u16string_view codes) {
  functionCodes_ = codes;
  SetFunctions(codes);
  UpdateDisplay();
}

int CPellanEntry::MaxLength(int length, bool set) {
  if (!set) return width;
  SetEntryMaxLength(*this, length);
  if (ShownValue().Is(kFlagNumeric)) UpdateDisplay();
  if (hwnd) Invalidate(true);
  return width;
}

void CPellanEntry::SetColorDisabled(std::u16string_view text) {
  CheckColorText(text);
  colorDisabled = text;
  if (hwnd) Invalidate(true);
}

void CPellanEntry::SetColorHighLight(std::u16string_view text) {
  CheckColorText(text);
  colorHighLight = text;
  if (hwnd) Invalidate(true);
}

void CPellanEntry::PhoneticLinkMember(CVar& cell, bool set) {
  if (set) {
    if (!IsDbcsSystem()) return;  // kept on Japanese systems only
    const bool emptyText = cell.Is(kFlagCharacter) && cell.Len() == 0;
    const bool entryObject = cell.type == kTypeObject && cell.GetObject() &&
                             cell.GetObject()->QueryInterface(kIidEntryFieldProps);
    if (!emptyText && !entryObject && !cell.Is(kFlagCharacter))
      ThrowRuntimeError(kErrorNotAControl, TrimmedText(ValueToText(cell)));
    phoneticLink_.Release();
    phoneticLink_.MakeOwnedCopy(cell);
    return;  // the cell is the caller's
  }
  cell.Release();
  cell.MakeOwnedCopy(phoneticLink_);
}

// ---- HTML ----

void CPellanEntry::WriteHtml() {
  if (!IsVisibleBit()) return;
  const RECT place = hwnd ? ComputeRect() : GetPixelRect();
  const std::u16string picture = PictureProperty(), function = FunctionProperty();
  IHTML& html = *GetHtmlRenderer();
  if (TextLocked() || !IsEnabledBit()) {
    FormatValueText(ShownValue(), picture, function, html, place, HtmlTextStyle(GetFont(), -1, -1),
                    HtmlTextColour(colorNormal));
    return;
  }
  const char16_t* name = NameId() >= 0 ? NameTableText(static_cast<uint16_t>(NameId())) : nullptr;
  // A value without a display form is posted back as the empty text, which
  // leaves the field as it was.
  const std::u16string shown = FormatValueText(ShownValue(), picture, function).value_or(std::u16string());
  html.AddText(place.top, place.left, place.right - place.left, place.bottom - place.top,
               u"<input type=\"text\" name=\"" + EscapeHtmlAttribute(name ? name : u"") + u"\" value=\"" +
                   EscapeHtmlAttribute(shown) + u"\">",
               0, 0);
}

bool CPellanEntry::HasPhoneticLink() const {
  if (phoneticLink_.type == kTypeObject) return phoneticLink_.GetObject() != nullptr;
  return phoneticLink_.Is(kFlagCharacter) && phoneticLink_.Len() > 0;
}

// ---- painting ----

// The focused field's colorHighLight pair when it has one, else
// colorNormal; a disabled or read-only field takes colorDisabled's
// foreground, and its background unless that is the same colour.
void CPellanEntry::Paint(HDC dc, const RECT& rect) {
  const std::u16string& pair = Focused() && !colorHighLight.empty() ? colorHighLight
                               : !colorNormal.empty()               ? colorNormal
                                                                    : kDefaultColors;
  uint32_t foreground = GetSysColor(COLOR_WINDOWTEXT), background = GetSysColor(COLOR_WINDOW);
  try {
    ParseColorPair(pair, foreground, background);
    const bool disabled = (hwnd && !::vorn::IsWindowEnabled(hwnd)) || TextLocked();
    if (disabled && !colorDisabled.empty()) {
      uint32_t disabledForeground = 0, disabledBackground = 0;
      ParseColorPair(colorDisabled, disabledForeground, disabledBackground);
      foreground = disabledForeground;
      if (disabledBackground != disabledForeground) background = disabledBackground;
    }
  } catch (const RuntimeError&) {
    // Colour texts are checked when assigned; one that cannot be read now
    // paints in the window colours.
  }
  textColour = foreground;
  backgroundColour = background;
  backgroundMode = TRANSPARENT;
  CStringEdit::Paint(dc, rect);
}

void CPellanEntry::DrawContent(HDC dc, bool) {
  ControlPaint& paint = CPellanPanelObject::Paint();
  const RECT r = paint.GetSizeInPixels();
  const int inset = ::vorn::GetMapMode(dc) == MM_TEXT ? 1 : 10;
  RECT inner{r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::SelectObject(dc, ::vorn::GetStockObject(BLACK_PEN));
  ::vorn::SelectObject(dc, ::vorn::GetStockObject(WHITE_BRUSH));
  ::vorn::Rectangle(dc, inner.left, inner.top, inner.right, inner.bottom);
  paint.SelectContentFont(dc);
  std::u16string shown;
  if (!memo) {
    try {
      shown = FormatValueText(ShownValue(), PictureProperty(), FunctionProperty()).value_or(std::u16string());
    } catch (const RuntimeError&) {
      // A value that cannot be shown prints as an empty field.
      shown.clear();
    }
  }
  if (!shown.empty()) {
    TEXTMETRICW metrics{};
    ::vorn::GetTextMetricsW(dc, &metrics);
    RECT text{inner.left + std::max<int>(1, metrics.tmAveCharWidth / 2), inner.top, inner.right - 1, inner.bottom};
    ::vorn::IntersectClipRect(dc, inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1);
    ::vorn::SetTextColor(dc, RGB(0, 0, 0));
    ::vorn::SetBkMode(dc, TRANSPARENT);
    ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(shown.c_str()), static_cast<int>(shown.size()), &text,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  }
  ::vorn::RestoreDC(dc, saved);
}

// ---- focus and keys ----

bool CPellanEntry::PassesValid() {
  if (!validRequired && !modified) return true;
  ISupports* object = LanguageObject();
  if (!object) return true;
  // The handler and the box may take the focus away: that leaving is no
  // leaving of the field.
  checkingValid_ = true;
  try {
    const EventResult answer = FireEvent27(object);
    const bool refused = answer.StopsAction();
    if (refused)
      FrameworkMessageBox(validErrorMsg.empty() ? std::u16string(ResourceString(kStringInvalidInput)) : validErrorMsg,
                          MB_OK | MB_ICONEXCLAMATION);
    checkingValid_ = false;
    return !refused;
  } catch (const RuntimeError&) {
    checkingValid_ = false;
    throw;
  }
}

// The container's order ends at its last control; the form's tab order
// goes round, so the end leads to the form's first control (the start to
// its last), and controls that take no focus are passed over.
void CPellanEntry::MoveFocus(bool forward) {
  IControlContainer* container = Container();
  IControlContainer* form = CPellanPanelObject::FormWindow();
  if (!container || !form) return;
  CPellanPanelObject* at = this;
  for (int step = 0, n = form->ControlCount() + 1; step < n; ++step) {
    CPellanPanelObject* next = forward ? container->NextControl(at) : container->PreviousControl(at);
    if (!next || next->Kind() == kKindNone || !next->Container()) {
      if (form->ControlCount() == 0) return;
      next = form->ControlAt(forward ? 0 : form->ControlCount() - 1);
    }
    if (!next || next == this) return;
    HWND target = next->WindowHandle();
    const bool otherRadio = next->Kind() == kKindRadioButton && target &&
                            ::vorn::SendMessageW(target, BM_GETCHECK, 0, 0) != BST_CHECKED;
    if (target && !otherRadio && !next->CannotTakeFocus() && ::vorn::IsWindowEnabled(target) &&
        ::vorn::IsWindowVisible(target)) {
      ::vorn::SetFocus(target);
      return;
    }
    at = next;
    container = next->Container();
    if (!container) return;
  }
}

LRESULT CPellanEntry::OnGetDlgCodeMessage(WPARAM, LPARAM) { return DLGC_WANTCHARS | DLGC_WANTARROWS; }

LRESULT CPellanEntry::OnSetFocusMessage(WPARAM, LPARAM) {
  CEntryContext::flags |= kEntryHasFocus;
  if (IControlContainer* container = Container()) container->SetFocusControl(this);
  // The simplified editing template applies; a text still being edited
  // (its valid refused the leaving) stays as it is.
  if (!modified) UpdateDisplay();
  if (!selectAll) cursor = 0;
  if (!colorHighLight.empty()) Invalidate(true);  // the focused colours
  GainFocus();
  return 0;
}

// Leaving runs valid first (unless the move that leaves ran it): a field
// whose valid answers false takes the focus back and keeps its text
// uncommitted.
LRESULT CPellanEntry::OnKillFocusMessage(WPARAM wParam, LPARAM) {
  CEntryContext::flags &= ~kEntryHasFocus;
  LoseFocus();
  if (!colorHighLight.empty()) Invalidate(true);
  if (checkingValid_) return 0;
  // The focus going to another window (another form, a box, the frame) is
  // no attempt to leave the field: a date or time the check refuses stays
  // as typed, without its message, until the field is left within its form.
  if (modified && !FocusStaysInForm(reinterpret_cast<HWND>(wParam)) && EntryCommitRefused(*this)) return 0;
  const bool checked = validChecked_;
  validChecked_ = false;
  if (!checked && !PassesValid()) {
    PostMessage(kMessageTakeFocusBack, 0, 0);
    return 0;
  }
  if (modified) {
    // A date or time the check refused keeps the field open: the focus
    // comes back once the move that took it is through.
    if (!Commit()) PostMessage(kMessageTakeFocusBack, 0, 0);
  } else if (simplifiedTemplate) {
    UpdateDisplay();  // the full formatting again
  }
  return 0;
}

bool CPellanEntry::FocusStaysInForm(HWND next) {
  CDefWind* form = CPellanPanelObject::FormWindow();
  if (!form || !form->hwnd) return true;
  return next && (next == form->hwnd || ::vorn::IsChild(form->hwnd, next));
}

LRESULT CPellanEntry::OnTakeFocusBackMessage(WPARAM, LPARAM) {
  if (!hwnd) return 0;
  if (::vorn::GetFocus() != hwnd) ::vorn::SetFocus(hwnd);
  // The form follows: a close or a save asks this field, not the one the
  // refused move was going to.
  else if (IControlContainer* container = Container()) container->SetFocusControl(this);
  return 0;
}

// An arrow past an end, or a full field, leaves for the next or previous
// control once valid passed and the focus did not move meanwhile.
void CPellanEntry::Leave(bool forward) {
  HWND own = hwnd;
  if (!PassesValid()) {
    PostMessage(kMessageTakeFocusBack, 0, 0);  // the box may have taken it
    return;
  }
  if (::vorn::GetFocus() != own) return;
  validChecked_ = true;
  MoveFocus(forward);
  validChecked_ = false;
}

bool CPellanEntry::MayEdit() { return CheckRowsetEditable(*this, true) == 1; }

bool CPellanEntry::OpenMemoViewer() {
  EntryMemoViewer viewer = MemoViewer();
  if (!viewer) return false;
  viewer(*this);
  modified = 1;
  return true;
}

bool CPellanEntry::FunctionKey(UINT virtualKey, bool shift, bool control) {
  // A built application's forms only run: there Shift+F2 is a key like any other.
  if (virtualKey == kKeyF2 && shift && OnOffSettingIsOn(kSetDesign) && !RunningAsRuntime()) {
    // Posted: the switch remakes the form's windows, this one among them.
    CDefWind* form = CPellanPanelObject::FormWindow();
    if (form && form->hwnd)
      ::vorn::PostMessageW(form->hwnd, WM_COMMAND, form->RunMode() ? kEntryDesignFormCommand : kEntryRunFormCommand, 0);
    return true;
  }
  if (virtualKey == kKeyF9) return memo && OpenMemoViewer();
  if (virtualKey < kKeyF2 || virtualKey > VK_F10 || functionKeyTypingOff) return false;
  const int slot = static_cast<int>(virtualKey - VK_F1) + (control ? kCtrlFunctionSlots : shift ? kShiftFunctionSlots : 0);
  CancelSelection();
  if (const std::optional<std::u16string>& keys = FunctionKeyText(slot)) StuffKeyboardText(*keys);
  return true;
}

// Every key the field receives, system keys (Alt held, F10) included, is
// the program's last key with the shift state it was pressed with.
void CPellanEntry::RecordLastKey(WPARAM virtualKey) {
  const uint32_t keyState =
      (KeyIsDown(VK_SHIFT) ? 1u : 0u) | (KeyIsDown(VK_CONTROL) ? 2u : 0u) | (KeyIsDown(VK_MENU) ? 4u : 0u);
  SetLastKeyWord(keyState << 8 | static_cast<uint32_t>(virtualKey & 0xFF));
}

// F10 comes as a system key (its release would open the menu): the field
// types its text instead, unless function-key typing is off, and keeps
// the release too.
LRESULT CPellanEntry::OnSysKeyDownMessage(WPARAM wParam, LPARAM) {
  RecordLastKey(wParam);
  tookF10_ = wParam == VK_F10 && !KeyIsDown(VK_MENU) &&
             FunctionKey(VK_F10, KeyIsDown(VK_SHIFT), KeyIsDown(VK_CONTROL));
  return tookF10_ ? 0 : Default();
}

LRESULT CPellanEntry::OnSysKeyUpMessage(WPARAM wParam, LPARAM) {
  const bool took = wParam == VK_F10 && tookF10_;
  tookF10_ = false;
  return took ? 0 : Default();
}

LRESULT CPellanEntry::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  const bool shift = KeyIsDown(VK_SHIFT), control = KeyIsDown(VK_CONTROL);
  RecordLastKey(wParam);
  if (FunctionKey(static_cast<UINT>(wParam), shift, control)) return 0;
  CDefWind* form = CPellanPanelObject::FormWindow();
  const bool mdiChild = form && form->hwnd && (GetWindowLongW(form->hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
  const EntryKeyResult result =
      EntryFieldKeyDown(*this, static_cast<UINT>(wParam), shift, control, mdiChild, [this] { return MayEdit(); });
  if (result == EntryKeyResult::kMovePrevious || result == EntryKeyResult::kMoveNext)
    Leave(result == EntryKeyResult::kMoveNext);
  else if (result == EntryKeyResult::kLeftToForm && wParam == VK_TAB)
    Leave(!shift);  // the form's tab order
  else if (result == EntryKeyResult::kLeftToForm && (wParam == VK_PRIOR || wParam == VK_NEXT) && mdiChild)
    return SendMessageW(form->hwnd, WM_KEYDOWN, wParam, lParam);  // the form's record keys
  else if (result == EntryKeyResult::kLeftToForm)
    return Default();
  return 0;
}

LRESULT CPellanEntry::OnCharMessage(WPARAM wParam, LPARAM) {
  const EntryKeyResult result = EntryFieldCharacter(*this, static_cast<char16_t>(wParam), [this] { return MayEdit(); });
  if (result == EntryKeyResult::kMoveNext) Leave(true);
  else if (result == EntryKeyResult::kLeftToForm) return Default();
  return 0;
}

// A memo opens its viewer when the field may take the focus; other values
// have their word selected.
LRESULT CPellanEntry::OnLButtonDblClkMessage(WPARAM wParam, LPARAM lParam) {
  if (memo && !CannotTakeFocus() && OpenMemoViewer()) return 0;
  return OnLButtonDblClk(wParam, lParam);
}

// ---- the edit state and the edit commands ----

bool CPellanEntry::CanUndo() { return EntryEditStateOf(*this).canUndo; }
bool CPellanEntry::CanCut() { return EntryEditStateOf(*this).canCut; }
bool CPellanEntry::CanCopy() { return EntryEditStateOf(*this).canCopy; }
bool CPellanEntry::CanPaste() { return EntryEditStateOf(*this).canPaste; }
bool CPellanEntry::CanClear() { return EntryEditStateOf(*this).canClear; }
bool CPellanEntry::CanSelectAll() { return EntryEditStateOf(*this).canSelectAll; }

// Cut, paste and clear change the text only when the state allows them and
// the rowset lets the edit start; otherwise the platform beep sounds.
LRESULT CPellanEntry::OnCut(WPARAM, LPARAM) {
  if (!CanCut() || !CanEditValue(*this)) {
    MessageBeep(0);
    return 0;
  }
  CopySelection();
  DeleteSelection();
  modified = 1;
  return 0;
}

LRESULT CPellanEntry::OnPaste(WPARAM, LPARAM) {
  if (!CanPaste() || !CanEditValue(*this)) {
    MessageBeep(0);
    return 0;
  }
  Paste();
  return 0;
}

LRESULT CPellanEntry::OnClear(WPARAM, LPARAM) {
  if (!CanClear() || !CanEditValue(*this)) {
    MessageBeep(0);
    return 0;
  }
  CStringEdit::KeyDown(VK_DELETE, false, false);
  return 0;
}

LRESULT CPellanEntry::OnCopyMessage(WPARAM, LPARAM) {
  CopySelection();
  return 0;
}

// The text goes back to the value last committed (or that the window was
// made with); nothing typed since is kept.
LRESULT CPellanEntry::OnUndo(WPARAM, LPARAM) {
  RestoreSavedValue();
  modified = 0;
  UpdateDisplay();
  if (hwnd) Invalidate(false);
  return 1;
}

LRESULT CPellanEntry::OnCanUndo(WPARAM, LPARAM) { return CanUndo() ? 1 : 0; }

// ---- the language class ----

namespace {

CPellanEntry* Entry(ISupports* iface) { return dynamic_cast<CPellanEntry*>(static_cast<CPellanPanelObject*>(iface)); }

// clang-format off
// IEntryFieldProps slots: the class's own in the order of the interface,
// then the control-base members it replaces (dataLink, value, colorHighLight).
enum EntrySlot : int16_t {
  kSlotPicture = 0, kSlotFunction = 1, kSlotColorDisabled = 2, kSlotValidRequired = 3, kSlotValidErrorMsg = 4,
  kSlotSelectAll = 6, kSlotMaxLength = 8, kSlotMemoEditor = 9, kSlotMaxLengthStored = 10, kSlotTemplateBuilder = 12,
  kSlotPhoneticLink = kEntryPhoneticLinkSlot, kSlotPhoneticLinkSet = kEntryPhoneticLinkSetSlot,
  kSlotDataLink = 16, kSlotValue = 17, kSlotColorHighLight = 18,
};

intptr_t ValidErrorMsgAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (set) Entry(iface)->validErrorMsg = v->text;
  // An empty message reads as the system's own.
  v->text = Entry(iface)->validErrorMsg;
  if (v->text.empty()) v->text = ResourceString(kStringInvalidInput);
  return 0;
}
intptr_t MaxLengthAccessor(ISupports* iface, AccessorValue* v, int set) {
  v->integer = Entry(iface)->MaxLength(v->integer, set != 0);
  return 0;
}
intptr_t MemoEditorAccessor(ISupports* iface, AccessorValue* v, int) {
  v->object = ValueViewerServices().OpenViewerControl(*Entry(iface));
  return 0;
}
intptr_t PhoneticLinkSet(ISupports* iface, AccessorValue*, int) { return Entry(iface)->HasPhoneticLink() ? 1 : 0; }
// The designer writes maxLength only for a field of its own (a bound one
// takes its width from the field) whose width is not the default.
intptr_t MaxLengthStored(ISupports* iface, AccessorValue*, int) {
  CPellanEntry* entry = Entry(iface);
  return !entry->Link().IsLinked() && entry->width != kEntryDefaultWidth ? 1 : 0;
}
// The builder of picture, function and colorDisabled is the template
// builder over the object the inspector edits (in the value).
intptr_t TemplateBuilderOperation(ISupports*, AccessorValue* value, int) { return TemplateBuilder(value->object); }

enum : uint32_t {
  kPictureRecord = kEntryFieldRecords, kFunctionRecord, kColorDisabledRecord, kColorHighLightRecord,
  kValidRequiredRecord, kValidErrorMsgRecord, kSelectAllRecord, kMaxLengthRecord, kMemoEditorRecord,
  kPhoneticLinkRecord, kDataLinkRecord, kValueRecord,
};
const MemberRecord kEntryFieldRows[] = {
    //       number                name               cat type             flags            interface            op
    Property(kPictureRecord,       u"picture",        0,  kMemberTemplate, kRecordHasBuilder, kIidEntryFieldProps, kSlotPicture, {0, 0, nullptr}, 0, kSlotTemplateBuilder),
    Property(kFunctionRecord,      u"function",       0,  kMemberString,   kRecordHasBuilder, kIidEntryFieldProps, kSlotFunction, {0, 0, nullptr}, 0, kSlotTemplateBuilder),
    Property(kColorDisabledRecord, u"colorDisabled",  0,  kMemberColor,    kRecordHasBuilder, kIidEntryFieldProps, kSlotColorDisabled, {0, 0, nullptr}, 0, kSlotTemplateBuilder),
    Property(kColorHighLightRecord, u"colorHighLight", 0, kMemberColor,    0,               kIidEntryFieldProps, kSlotColorHighLight),
    Property(kValidRequiredRecord, u"validRequired",  0,  kMemberLogical,  0,               kIidEntryFieldProps, kSlotValidRequired),
    Property(kValidErrorMsgRecord, u"validErrorMsg",  0,  kMemberString,   0,               kIidEntryFieldProps, kSlotValidErrorMsg),
    Property(kSelectAllRecord,     u"selectAll",      0,  kMemberLogical,  0,               kIidEntryFieldProps, kSlotSelectAll),
    Property(kMaxLengthRecord,     u"maxLength",      0,  kMemberInteger,  kRecordConditional, kIidEntryFieldProps, kSlotMaxLength, {0, 0, nullptr}, 0, -1, kSlotMaxLengthStored),
    Property(kMemoEditorRecord,    u"memoEditor",     0,  kMemberObject,   kRecordReadOnly, kIidEntryFieldProps, kSlotMemoEditor),
    Property(kPhoneticLinkRecord,  u"phoneticLink",   0,  kMemberValue,    0,               kIidEntryFieldProps, kSlotPhoneticLink),
    Property(kDataLinkRecord,      u"dataLink",       0,  kMemberDataSource, 0,             kIidEntryFieldProps, kSlotDataLink),
    Property(kValueRecord,         u"value",          0,  kMemberValue,    0,               kIidEntryFieldProps, kSlotValue),
};
// The EntryField's members in the order of its class descriptor (the
// font members come with the Font object's records).
const uint16_t kEntryFieldMembers[] = {
    kDataLinkRecord, kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kPrintableRecord,
    kEnabledRecord, kControlBaseRecords + 3, kControlBaseRecords + 0, kControlBaseRecords + 1,
    kControlBaseRecords + 2, kParentRecord, kMetricRecord, kFormRecord, kIdRecord, kPictureRecord, kFunctionRecord,
    kControlBaseRecords + 4, kColorHighLightRecord, kColorDisabledRecord, kBorderRecord, kBeforeRecord, kTabStopRecord,
    kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kStatusMessageRecord, kSpeedTipRecord, kValueRecord, kHelpFileRecord, kHelpIdRecord, kNameRecord,
    kValidRequiredRecord, kSelectAllRecord, kValidErrorMsgRecord, kMaxLengthRecord, kOldStyleRecord,
    kMousePointerRecord, kPageNoRecord, kBorderStyleRecord, kMemoEditorRecord, kDragEffectRecord, kPhoneticLinkRecord,
    kEndOfMembers,
};
// showMemoEditor(.T.) opens the value viewer on a memo value; .F. closes
// the memo editor open on it.
void MethodShowMemoEditor(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  CPellanEntry* entry = Entry(target);
  if (entry && args[0]->Int() == 0) ValueViewerServices().CloseValueViewer(*entry);
  else if (entry && entry->memo) entry->OpenMemoViewer();
  result.SetLogical(1);
}
const uint32_t kShowMemoEditorTypes[] = {kTypeLogical, kTypeLogical};
const MethodSignature kShowMemoEditorSignature = {2, kShowMemoEditorTypes};
const MethodRecord kShowMemoEditorMethod = {-1, u"showMemoEditor", kIidEntryFieldProps, MethodShowMemoEditor,
                                            &kShowMemoEditorSignature, 0, 0};
const char16_t* const kEntryFieldMethods[] = {u"release", u"setFocus", u"move",  u"cut",
                                              u"copy",    u"paste",    u"undo",  u"keyboard", u"drag"};
struct Operation {
  int16_t slot;
  InterfaceOperation entry;
};
const Operation kOperations[] = {
    {kSlotPicture, TextPropertyAccessor<&CPellanEntry::SetPictureProperty, &CPellanEntry::PictureProperty>},
    {kSlotFunction, TextPropertyAccessor<&CPellanEntry::SetFunctionProperty, &CPellanEntry::FunctionProperty>},
    {kSlotColorDisabled, TextPropertyAccessor<&CPellanEntry::SetColorDisabled, &CPellanEntry::colorDisabled>},
    {kSlotValidRequired, StoredFlagAccessor<&CPellanEntry::validRequired>},
    {kSlotValidErrorMsg, ValidErrorMsgAccessor}, {kSlotSelectAll, StoredFlagAccessor<&CPellanEntry::selectAll>},
    {kSlotMaxLength, MaxLengthAccessor},       {kSlotMemoEditor, MemoEditorAccessor},
    {kSlotMaxLengthStored, MaxLengthStored},   {kSlotTemplateBuilder, TemplateBuilderOperation},
    {kSlotPhoneticLink, CellMemberAccessor<&CPellanEntry::PhoneticLinkMember>}, {kSlotPhoneticLinkSet, PhoneticLinkSet},
    {kSlotDataLink, CellMemberAccessor<&CPellanEntry::DataLinkMember>},
    {kSlotValue, CellMemberAccessor<&CPellanEntry::ValueMember>},
    {kSlotColorHighLight, TextPropertyAccessor<&CPellanEntry::SetColorHighLight, &CPellanEntry::colorHighLight>},
};
// clang-format on

std::vector<MethodRecord>& EntryFieldMethodTable() {
  static std::vector<MethodRecord> methods;
  if (methods.empty()) {
    methods.push_back(kShowMemoEditorMethod);
    for (const char16_t* name : kEntryFieldMethods) methods.push_back(*FindAggregateMethod(name));
    methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  }
  return methods;
}

void RegisterEntryFieldMembers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kEntryFieldRows, std::size(kEntryFieldRows));
  for (const Operation& op : kOperations)
    RegisterInterfaceOperation(kIidEntryFieldProps, static_cast<unsigned>(op.slot), op.entry);
  const std::vector<MethodRecord>& methods = EntryFieldMethodTable();
  SetClassMembers(kClassEntryField, kEntryFieldMembers, methods.data());
  // A grid column's editor and heading answer the EntryField's members.
  SetClassMembers(kClassColumnEntryField, kEntryFieldMembers, methods.data());
  SetClassMembers(kClassColumnHeadingControl, kEntryFieldMembers, methods.data());
}

}  // namespace

std::vector<uint16_t> EntryFieldMembersWith(uint16_t valueRecord, uint16_t dataLinkRecord) {
  std::vector<uint16_t> members;
  for (const uint16_t* at = kEntryFieldMembers; *at != kEndOfMembers; ++at)
    members.push_back(*at == kValueRecord ? valueRecord : *at == kDataLinkRecord ? dataLinkRecord : *at);
  return members;
}

const MethodRecord* EntryFieldMethods() {
  RegisterEntryFieldMembers();
  return EntryFieldMethodTable().data();
}

void EntryFieldModule::Register() {
  RegisterEntryFieldMembers();
  ControlModule<kEntryFieldInfo>::Register();
}

}  // namespace vorn
