/*
 * Edits memo cells of a grid with three editors: live_ in the current cell, twin_ for painting
 * cells, and popup_, a larger editor made on demand on the grid's form. BeginEdit attaches the
 * grid, creates the button and opens live_; the button then toggles between OpenPopup and
 * ClosePopupEditor, which commits the popup's text before live_ shows the field again. EndEdit
 * closes the popup before it ends the cell edit. Settings that concern several editors are copied
 * to each, and stored ones are applied again when a popup is made. The in-progress flags stop
 * focus changes from re-entering these steps.
 */
#include "grid/editor_cell_edit.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "controls/classes/glyph_button.h"
#include "controls/editor/editor_control.h"
#include "controls/fonts/font_object.h"
#include "data/objects/field_object.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_colors.h"
#include "forms/core/metrics.h"
#include "grid/cell_editor_factory.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int kButtonGlyphBitmap = 148;
// The bitmap button's attributes: the glyph for every state, the purple
// it treats as transparent.
constexpr WPARAM kGlyphNormal = 7, kGlyphFocus = 10, kGlyphTransparent = 15;

void MoveControlWindow(CPellanPanelObject& control, const RECT& r, bool repaint) {
  if (HWND w = control.WindowHandle()) MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

// A null window is accepted, so callers can pass the button's handle whether or not the button
// exists. SW_SHOWNA shows the window without activating it, which leaves the focus where it is.
void ShowAndEnable(HWND window, bool on) {
  if (!window) return;
  EnableWindow(window, on);
  ShowWindow(window, on ? SW_SHOWNA : SW_HIDE);
}

// The field's values are memos (not binary blobs).
bool HoldsMemo(ISupports* field) {
  const data::CFieldProps* props = data::FieldOfObject(field);
  return props && (TypeFlags(props->valueType) & kFlagMemo) != 0;
}

// A null field is passed on as an empty value, so the same call serves for linking and for taking
// a link away.
void LinkToField(CPellanModiComm& editor, ISupports* field) {
  CVar cell;
  cell.MakeEmpty();
  if (field) cell.SetObject(field);
  editor.DataLinkMember(cell, true);
  cell.Release();
}

void CopyFont(CPellanModiComm& from, CPellanModiComm& to) {
  IFontProps* source = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(&from), kIidFontProps);
  IFontProps* target = QueryAs<IFontProps>(static_cast<CPellanPanelObject*>(&to), kIidFontProps);
  if (!source || !target) return;
  target->FontName(source->FontName(u"", false), true);
  // A size of zero or less is not a usable font size, so the target then keeps its own while the
  // other properties are still copied.
  if (const double size = source->FontSize(0, false); size > 0) target->FontSize(size, true);
  target->FontBold(source->FontBold(false, false), true);
  target->FontItalic(source->FontItalic(false, false), true);
  target->FontStrikeout(source->FontStrikeout(false, false), true);
  target->FontUnderline(source->FontUnderline(false, false), true);
}

// The Editor settings the three editors of a memo column share.
void PrepareEditor(CPellanModiComm& editor, bool border) {
  editor.Aggregate()->SetBorder(border);
  if (border) editor.Aggregate()->SetBorderStyle(4);
  editor.Aggregate()->cuaTab = true;
  editor.Margin(false, 0.25, true);
  editor.Wrap(true, true);
}

// A colour-pair text of two colours, for the Editor's colorNormal; a pair
// without a background is the text colour alone.
std::u16string PairText(COLORREF text, COLORREF back) {
  std::u16string pair = LookupColorName(text, true);
  if (back != kCellNoColor) pair += u"/" + LookupColorName(back, true);
  return pair;
}

}  // namespace

// ---- the button

CGridEditorButton::~CGridEditorButton() {
  // The window goes before the bitmap, because the button was given the bitmap's handle and must
  // not draw with a deleted one.
  if (hwnd) DestroyWindow();
  if (glyph_) DeleteObject(glyph_);
}

bool CGridEditorButton::CreateIn(CWnd* grid) {
  pressed = false;
  const RECT rect{0, 0, kEditorButtonWidth, kEditorButtonWidth};
  constexpr DWORD style = WS_CHILD | WS_VISIBLE;
  WNDCLASSEXW known{};
  // Asks whether the bitmap button class is registered in this process, which decides between the
  // two kinds of button.
  if (GetClassInfoExW(nullptr, reinterpret_cast<LPCWSTR>(kGlyphButtonClass), &known)) {
    if (!CWnd::Create(kGlyphButtonClass, u"", style, rect, grid, kEditorButtonId)) return false;
    // The button window is destroyed at the end of each edit, but this object and its bitmap stay,
    // so the bitmap is loaded once and used again for the next window.
    if (!glyph_) glyph_ = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(kButtonGlyphBitmap));
    SendMessage(kGlyphButtonSetAttribute, kGlyphNormal, reinterpret_cast<LPARAM>(glyph_));
    SendMessage(kGlyphButtonSetAttribute, kGlyphFocus, reinterpret_cast<LPARAM>(glyph_));
    SendMessage(kGlyphButtonSetAttribute, kGlyphTransparent, static_cast<LPARAM>(RGB(128, 0, 128)));
    return true;
  }
  // Without the bitmap button class the button is a standard push button,
  // so that the popup still opens.
  return Create(u"...", style, rect, grid, kEditorButtonId);
}

LRESULT CGridEditorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Noted before the default handling. While it is set, ClosePopupEditor(true) leaves the popup
    // open; otherwise a press on the button could close the popup early and the click that follows
    // would open it again.
    case WM_LBUTTONDOWN: pressed = true; break;
    // The second press of a quick pair is swallowed, so a double click does not toggle the popup
    // twice.
    case WM_LBUTTONDBLCLK: return 0;
    // Asks for the arrow keys as ordinary key messages, which a dialog would otherwise use to move
    // between controls. They then take the path to the grid below.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      // Space stays with the button and presses it. Every other key goes to the parent, the grid,
      // so its keys still work while the button has the focus.
      if (wParam != VK_SPACE) {
        if (CWnd* parent = GetParent()) return parent->SendMessage(WM_KEYDOWN, wParam, lParam);
        return 0;
      }
      break;
    default: break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}

// ---- the editor

CEditorCellEdit::CEditorCellEdit() {
  buttonPart_.owner = this;
  const int metric = container_.Metric();
  live_ = new CPellanModiComm(&container_, NameTableInternSz(u"Cell"), kClassColumnEditor);
  PrepareEditor(*live_, false);
  live_->Height(container_.ConvertY(kMetricChars, metric, 1.0), true);
  live_->Width(container_.ConvertX(kMetricChars, metric, 40.0), true);
  live_->ScrollBar(0, true);
  // The live editor is sized by its cell and takes the grid's keys.
  live_->SetCellEditor(false, true);
  twin_ = new CPellanModiComm(&container_, NameTableInternSz(u"Cell"));
  PrepareEditor(*twin_, false);
  twin_->Height(container_.ConvertY(kMetricChars, metric, 1.0), true);
  twin_->Width(container_.ConvertX(kMetricChars, metric, 44.0), true);
  twin_->ScrollBar(0, true);
  twin_->SetCellEditor(true, true);
  // The height is stored together with the metric it is expressed in, so DropDownHeight can
  // convert it when the form uses another one. The start value is eight character lines.
  dropDownMetric_ = metric;
  dropDownHeight_ = container_.ConvertY(kMetricChars, metric, 8.0);
  repaintWhenMoved_ = false;
  Host(live_, live_);
}

CEditorCellEdit::~CEditorCellEdit() {
  if (popup_) {
    // The popup belongs to the form as well, so it can outlive this editor. It is hidden first,
    // then the reference that OpenPopup took is released.
    if (popupOpen_ && popup_->WindowHandle()) ShowWindow(popup_->WindowHandle(), SW_HIDE);
    popup_->GetLanguageObject()->Release();
  }
  if (twin_) {
    // The twin is not the control given to Host, so it is taken out of the container and released
    // here.
    twin_->DetachFromContainer();
    if (ISupports* object = twin_->GetLanguageObject()) object->Release();
  }
}

int CEditorCellEdit::FormMetric() { return Units().Metric(); }

// Before the grid is attached, or when no form container was found, the editor's own container
// supplies the units. The metric can therefore change during the editor's life.
IControlContainer& CEditorCellEdit::Units() { return formContainer_ ? *formContainer_ : container_; }

void CEditorCellEdit::AttachToGrid(CWnd* grid) {
  CHostedCellEditor::AttachToGrid(grid);
  grid_ = grid;
  // The popup becomes one of the controls of the grid's form (or container).
  formContainer_ = ContainerOfGrid(grid);
  HWND host = grid && grid->hwnd ? grid->hwnd : nullptr;
  live_->SetHostWindow(host);
  twin_->SetHostWindow(host);
}

// Fails without a grid window or when the base class cannot open the editor. The button is made
// first, since SetEditorRect can place it only once it exists.
bool CEditorCellEdit::BeginEdit(CWnd* grid, int left, int top, int right, int bottom) {
  if (!grid || !grid->hwnd) return false;
  AttachToGrid(grid);
  // A button that cannot be made leaves the cell without one; editing works.
  if (!button_.hwnd) button_.CreateIn(grid);
  // This is the whole cell, button strip included, whereas liveRect_ leaves the strip out.
  // OpenPopup needs both.
  twinRect_ = RECT{left, top, right, bottom};
  twin_->SetPixelRect(twinRect_);
  if (!CHostedCellEditor::BeginEdit(grid, left, top, right, bottom)) return false;
  live_->SetCellActive(true, false);
  live_->Modify(true, true);
  return true;
}

void CEditorCellEdit::EndEdit() {
  // Closing windows moves the focus, which can lead back here; the second call then does nothing.
  // The same flag keeps ClosePopupEditor from setting the focus into an editor that is about to
  // close.
  if (inEndEdit_) return;
  inEndEdit_ = true;
  // Must come before the base class ends the edit, so that text typed into the popup reaches the
  // field in time.
  ClosePopupEditor(false);
  if (button_.hwnd) {
    ShowAndEnable(button_.hwnd, false);
    button_.DestroyWindow();
  }
  live_->SetCellActive(false, false);
  CHostedCellEditor::EndEdit();
  inEndEdit_ = false;
}

void CEditorCellEdit::ClosePopup() {
  // Commits and hides the popup while its window still exists. After the window is destroyed, the
  // next OpenPopup takes the branch that creates it again.
  ClosePopupEditor(false);
  // The popup's object stays the form's (and this editor's): only its
  // window goes.
  if (popup_) popup_->DestroyControlWindow();
}

void CEditorCellEdit::SuspendEditor() {
  HideWhileSuspended();
  ShowAndEnable(button_.hwnd, false);
}

void CEditorCellEdit::ResumeEditor() {
  if (!ShowAfterSuspension()) return;
  // The rowset stands on the current row again.
  live_->UpdateDisplay();
  if (button_.hwnd) {
    ShowAndEnable(button_.hwnd, true);
    // Changes only the stacking order: size, position and activation are left alone by the flags.
    SetWindowPos(button_.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void CEditorCellEdit::HideEditor(bool hide) {
  ShowAndEnable(button_.hwnd, false);
  CHostedCellEditor::HideEditor(hide);
}

void CEditorCellEdit::SetEditorRect(int left, int top, int right, int bottom) {
  // The button takes the right end of the cell. In a cell narrower than the button, say from 50 to
  // 60, the split falls back to 50, so the editor has no width and the button fills the cell
  // without reaching past its left edge.
  const int split = std::max(left, right - kEditorButtonWidth);
  liveRect_ = RECT{left, top, split, bottom};
  CHostedCellEditor::SetEditorRect(left, top, split, bottom);
  if (Live() && button_.hwnd) {
    MoveWindow(button_.hwnd, split, top, right - split, bottom - top, kTrue);
    SetWindowPos(button_.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void CEditorCellEdit::SetValueString(const std::u16string& text) {
  CVar cell;
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(text));
  live_->ValueMember(cell, true);
  cell.Release();
}

void CEditorCellEdit::SetValue(const VarType& value) { SetValueString(ValueToText(value)); }

void CEditorCellEdit::GetValue(CVar& out) { live_->ValueMember(out, false); }

void CEditorCellEdit::GetValueText(std::u16string* text) { *text = live_->CurrentText(); }

// Without a window there has been no editing, so the flag is not even asked.
bool CEditorCellEdit::IsModified() { return live_->WindowHandle() && live_->Modify(false, false); }

void CEditorCellEdit::SetModified(bool on) { live_->Modify(on, true); }

// Only loads the text into the twin, hence the unused device context and rectangle. PaintCell does
// the drawing.
void CEditorCellEdit::PaintCellText(HDC, std::u16string text, const RECT&) { twin_->SetEditorText(text); }

void CEditorCellEdit::SetCellColors(COLORREF text, COLORREF back) {
  // Compared before the base class is handed the new colours. The colour names are then built only
  // on a real change and not for each cell painted.
  const bool changed = text != normalText_ || back != normalBack_;
  CHostedCellEditor::SetCellColors(text, back);
  if (changed) twin_->ColorNormal(PairText(text, back), true);
}

void CEditorCellEdit::SetHighlightColors(COLORREF text, COLORREF back) {
  CHostedCellEditor::SetHighlightColors(text, back);
  const std::u16string name = LookupColorName(back, true);
  live_->ColorNormal(name, true);
  live_->SetColorHighLight(name);
}

void CEditorCellEdit::SetControlColorNormal(const std::u16string& text) {
  CHostedCellEditor::SetControlColorNormal(text);
  SetColorNormal(*twin_, text);
  // A popup made later is not missed: OpenPopup gives it the live editor's colours at each
  // opening.
  if (popup_) SetColorNormal(*popup_, text);
}

void CEditorCellEdit::SetControlHighLight(const std::u16string& text) {
  live_->SetColorHighLight(text);
  if (popup_) popup_->SetColorHighLight(text);
}

void CEditorCellEdit::FontChanged() {
  CopyFont(*live_, *twin_);
  if (popup_) CopyFont(*live_, *popup_);
}

void CEditorCellEdit::PaintCell(HDC dc, const RECT& rect) {
  // One twin serves all rows, so it is placed, loaded and painted anew for each cell. Without the
  // new link, a memo cell would show the text of the row painted before. A field that holds no
  // memo keeps the text already loaded by PaintCellText.
  twin_->SetPixelRect(rect);
  // The twin loads the memo of the row the rowset stands on.
  if (field_ && HoldsMemo(field_)) LinkToField(*twin_, field_);
  twin_->PaintCell(dc, rect);
}

void CEditorCellEdit::SetDataLink(ISupports* field) {
  // Kept because the link is made again later, by PaintCell for each memo cell and by OpenPopup at
  // each opening.
  field_ = field;
  LinkToField(*live_, field);
  LinkToField(*twin_, field);
}

void CEditorCellEdit::ReloadValue() {
  // The pending text is dropped before the display is refreshed, so what was typed is not carried
  // into the reloaded value.
  live_->GiveUpPendingEdit();
  live_->UpdateDisplay();
}

// ---- the button and the popup

int CEditorCellEdit::ButtonClicked() {
  // The press is over, so the popup may be closed again. The guard below ignores a click that
  // arrives while the popup is still opening or closing.
  button_.pressed = false;
  if (inButtonClick_) return 0;
  inButtonClick_ = true;
  if (popupOpen_) ClosePopupEditor(false);
  else OpenPopup();
  inButtonClick_ = false;
  return 0;
}

// Prefers the space under the cell, then the space above, then the larger of the two, cut to fit.
// In a client area 400 high, a popup of 150 for a cell at 100 to 120 lies at 120 to 270. For a
// cell at 300 to 320 it would end at 470, so it moves up by 170 to 150 to 300. A popup of 250 for
// a cell at 180 to 200 fits neither way and gets 200 to 400.
RECT CEditorCellEdit::PlacePopup(const RECT& cell, const RECT& whole, int height, const RECT& client) {
  RECT popup{whole.left, cell.bottom, whole.right, cell.bottom + height};
  const int clientHeight = client.bottom - client.top;
  const auto largerSpace = [&] {
    // With equal space on both sides the popup goes above the cell.
    if (client.bottom - cell.bottom > cell.top) {
      popup.top = cell.bottom;
      popup.bottom = client.bottom;
    } else {
      popup.top = 0;
      popup.bottom = cell.top;
    }
  };
  if (height > clientHeight) {
    largerSpace();
  } else if (popup.bottom > client.bottom) {
    if (height > cell.top) largerSpace();
    else OffsetRect(&popup, 0, -(height + (cell.bottom - cell.top)));
  }
  if (popup.right - popup.left > client.right - client.left) {
    popup.left = 0;
    popup.right = client.right;
  }
  return popup;
}

void CEditorCellEdit::OpenPopup() {
  // Without a grid window or a form window there is nowhere to put the popup, and the click has no
  // effect.
  if (!grid_ || !grid_->hwnd || !formContainer_) return;
  CWnd* formWindow = formContainer_->ContainerWindow();
  if (!formWindow || !formWindow->hwnd) return;
  // A popup whose form went is let go; the form open now gets its own.
  if (popup_ && !popup_->Container()) {
    popup_->GetLanguageObject()->Release();
    popup_ = nullptr;
  }
  if (!popup_) {
    popup_ = new CPellanModiComm(formContainer_, NameTableInternSz(u"PopupColumnEditor"));
    // This extra reference keeps the object alive when its form goes, so the container test above
    // can still be made on it at the next opening.
    popup_->GetLanguageObject()->AddRef();
    PrepareEditor(*popup_, true);
    popup_->ScrollBar(2, true);
    popup_->SetHostWindow(grid_->hwnd);
    // These follow PrepareEditor, which turns wrapping on; the column's own settings have to come
    // after it to win.
    popup_->EvalTags(evalTags_, true);
    popup_->Wrap(wrap_, true);
    LinkToField(*popup_, field_);
    // It shows on the grid's page.
    CVar page;
    page.MakeEmpty();
    if (ISupports* grid = GetWndObject(grid_); grid && GetMemberByName(grid, u"pageno", page))
      popup_->Aggregate()->SetPageNo(static_cast<int32_t>(page.ToLong()));
    page.Release();
  }
  // Font and colours are copied at every opening, not just the first, so a popup that is used
  // again matches the live editor.
  CopyFont(*live_, *popup_);
  if (!live_->colorNormal.empty()) SetColorNormal(*popup_, live_->colorNormal);
  popup_->SetColorHighLight(live_->ColorHighLight());
  const int height =
      static_cast<int>(std::lround(Units().ConvertY(FormMetric(), kMetricPixels, DropDownHeight(0, false))));
  // Copies are mapped, so the members stay in grid coordinates. A RECT is passed as two points,
  // its top left and bottom right corners.
  RECT cell = liveRect_, whole = twinRect_;
  MapWindowPoints(grid_->hwnd, formWindow->hwnd, reinterpret_cast<POINT*>(&cell), 2);
  MapWindowPoints(grid_->hwnd, formWindow->hwnd, reinterpret_cast<POINT*>(&whole), 2);
  RECT client{};
  GetClientRect(formWindow->hwnd, &client);
  // The popup is as wide as the whole cell, button included, and is placed against the live
  // editor's top and bottom.
  popupRect_ = PlacePopup(cell, whole, height, client);
  popup_->SetPixelRect(popupRect_);
  if (popup_->WindowHandle()) {
    // The memo of the row the rowset stands on now.
    LinkToField(*popup_, field_);
    popup_->Aggregate()->SetVisible(true);
    ShowWindow(popup_->WindowHandle(), SW_SHOW);
  } else {
    try {
      popup_->CreateWindowIfNeeded();
    } catch (const RuntimeError&) {
      // Not made: it counts as open until it is closed.
    }
  }
  MoveControlWindow(*popup_, popupRect_, false);
  // Set even when no window could be made, so the next click takes the closing path.
  popupOpen_ = true;
  if (HWND w = popup_->WindowHandle()) {
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (CWnd* focus = popup_->GetFocusWindow(); focus && focus->hwnd) SetFocus(focus->hwnd);
  }
}

void CEditorCellEdit::ClosePopupEditor(bool keepWhilePressed) {
  // Committing and hiding can move the focus and so lead back here; the first flag stops that. A
  // popup that is not open needs nothing, and a caller passing true yields to a button press in
  // progress.
  if (inClosePopup_ || !popupOpen_ || (keepWhilePressed && button_.pressed)) return;
  inClosePopup_ = true;
  if (popup_) {
    // What was typed into the popup goes into the field now.
    popup_->Commit();
    // The window is hidden and not destroyed, so the next opening just links the field again and
    // shows it.
    popup_->Aggregate()->SetVisible(false);
  }
  popupOpen_ = false;
  // The cell shows the memo as the popup left it, with the caret in it.
  if (!inEndEdit_ && live_->WindowHandle()) {
    live_->UpdateDisplay();
    if (CWnd* focus = live_->GetFocusWindow(); focus && focus->hwnd) SetFocus(focus->hwnd);
  }
  inClosePopup_ = false;
}

void CEditorCellEdit::ReopenPopup() {
  if (!popupOpen_ || !popup_) return;
  // Read before closing, because opening links the field again and the caret position would be
  // lost. A popup that is closed stays closed.
  const int32_t line = popup_->LineNo(0, false), column = popup_->ColumnNo(0, false);
  ClosePopupEditor(false);
  OpenPopup();
  popup_->LineNo(line, true);
  popup_->ColumnNo(column, true);
}

// ---- the column's members

double CEditorCellEdit::DropDownHeight(double value, bool set) {
  const int metric = FormMetric();
  // The stored height is converted when it is next asked for, not when the form's metric changes.
  // If one character line equals 16 pixels, a stored 8 becomes 128 once the form works in pixels.
  // A newly set value is taken to be in the current metric.
  if (metric != dropDownMetric_) {
    dropDownHeight_ = Units().ConvertY(dropDownMetric_, metric, dropDownHeight_);
    dropDownMetric_ = metric;
  }
  if (set) {
    dropDownHeight_ = value;
    ReopenPopup();
  }
  return dropDownHeight_;
}

bool CEditorCellEdit::EvalTagsMember(bool value, bool set) {
  if (set) {
    evalTags_ = value;
    live_->EvalTags(value, true);
    twin_->EvalTags(value, true);
    if (popup_) popup_->EvalTags(value, true);
    // An open popup is closed and opened again, so the new setting shows at once.
    ReopenPopup();
  }
  return evalTags_;
}

bool CEditorCellEdit::WrapMember(bool value, bool set) {
  if (set) {
    wrap_ = value;
    live_->Wrap(value, true);
    twin_->Wrap(value, true);
    if (popup_) popup_->Wrap(value, true);
    ReopenPopup();
  }
  return wrap_;
}

namespace {

// IGridEditorButton and IColumnEditorProps are answered by the editor
// itself: the members' accessors find it behind the interface.
CEditorCellEdit* EditorCellOf(ISupports* iface) {
  // Reverses the cast that QueryInterface makes for the column's interface. Both must go through
  // ICellEdit, or the pointer would be misread.
  return dynamic_cast<CEditorCellEdit*>(static_cast<ICellEdit*>(iface));
}

intptr_t DropDownHeightAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (CEditorCellEdit* editor = EditorCellOf(iface)) v->number = editor->DropDownHeight(v->number, set != 0);
  return 0;
}
// One accessor serves both logical members: the method is a template argument, and the value
// travels as an integer that is turned into 0 or 1.
template <bool (CEditorCellEdit::*Member)(bool, bool)>
intptr_t LogicalAccessor(ISupports* iface, AccessorValue* v, int set) {
  if (CEditorCellEdit* editor = EditorCellOf(iface)) v->integer = (editor->*Member)(v->integer != 0, set != 0) ? 1 : 0;
  return 0;
}

enum : uint16_t { kDropDownHeightRecord = kColumnEditorRecords, kColumnEvalTagsRecord, kColumnWrapRecord };
constexpr int kP = kIidColumnEditorProps;
// clang-format off
const MemberRecord kColumnEditorRows[] = {
    //       number                  name               cat type            flags interface op  default
    Property(kDropDownHeightRecord,  u"dropDownHeight", 0,  kMemberNumber,  0,    kP,       0),
    Property(kColumnEvalTagsRecord,  u"evalTags",       0,  kMemberLogical, 0,    kP,       1,  {1, 0, nullptr}),
    Property(kColumnWrapRecord,      u"wrap",           0,  kMemberLogical, 0,    kP,       2,  {1, 0, nullptr}),
};
// clang-format on

}  // namespace

ISupports* CEditorCellEdit::QueryInterface(int id) {
  switch (id) {
    // Answered by a separate member object, which finds its way back through the owner set in the
    // constructor.
    case kIidGridEditorButton: return &buttonPart_;
    case kIidColumnEditorProps: return static_cast<ICellEdit*>(this);
    default: return CHostedCellEditor::QueryInterface(id);
  }
}

void RegisterEditorCellEditor() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    EditorModule::Register();
    AddMemberRecords(kColumnEditorRows, std::size(kColumnEditorRows));
    RegisterInterfaceOperation(kP, 0, DropDownHeightAccessor);
    RegisterInterfaceOperation(kP, 1, LogicalAccessor<&CEditorCellEdit::EvalTagsMember>);
    RegisterInterfaceOperation(kP, 2, LogicalAccessor<&CEditorCellEdit::WrapMember>);
    // The column's editor control has the Editor's members, its wrap and
    // evalTags reaching all three editors, and dropDownHeight.
    static std::vector<uint16_t> members;
    const ClassDescriptor& editor = BuiltinClassDescriptor(kClassEditor);
    // Starts from the Editor's own member list, so the column's editor offers the same members.
    // Only the numbers of wrap and evalTags are exchanged for this file's records, which lead to
    // the methods that update all three editors.
    for (const uint16_t* m = editor.members; m && *m != kEndOfMembers; ++m) {
      uint16_t number = *m;
      if (const MemberRecord* record = FindMemberRecord(number); record && record->name) {
        const std::u16string_view name(record->name);
        if (name == u"wrap") number = kColumnWrapRecord;
        else if (name == u"evalTags") number = kColumnEvalTagsRecord;
      }
      members.push_back(number);
    }
    members.push_back(kDropDownHeightRecord);
    members.push_back(kEndOfMembers);
    // The class receives a bare pointer into the list, which is why the vector is static and is
    // complete before data() is taken: a later push could move its storage. The end marker is
    // needed because such lists are read up to it.
    SetClassMembers(kClassColumnEditor, members.data(), editor.methods);
  }
  RegisterCellEditorType(5, []() -> std::unique_ptr<CCellEditor> { return std::make_unique<CEditorCellEdit>(); });
}

}  // namespace vorn
