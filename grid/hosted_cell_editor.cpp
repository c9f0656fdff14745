/*
 * Runs one hosted control as the editor of a grid column and keeps that control's colours and
 * fonts in step with the grid. Host hands over the control, BeginEdit gives it a window over a
 * cell, and EndEdit destroys that window while the control stays for the next edit. Style data
 * comes from two places: the own... fields hold what the column set, and Style() reaches the
 * grid's settings through gridOwner_. The ...Member methods write the own fields and
 * ApplyGridStyle fills in whatever they leave unset. Both paths end in RepaintGrid.
 */
#include "grid/hosted_cell_editor.h"

#include "grid/grid.h"
#include "grid/grid_source.h"

#include "controls/fonts/default_fonts.h"
#include "data/objects/field_object.h"
#include "controls/fonts/font_object.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "forms/core/control_base.h"
#include "forms/core/control_builders.h"
#include "forms/services/builders.h"
#include "forms/core/control_colors.h"
#include "grid/cell_editor_members.h"
#include "report/output/colors.h"
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn {

// normalBack_ stays at kCellNoColor from its declaration, so no cell background is set until a
// colour is applied. The two parts point back to this object, which therefore must not be copied
// or moved.
CHostedCellEditor::CHostedCellEditor()
    : highlightText_(GetSysColor(COLOR_WINDOWTEXT)),
      highlightBack_(GetSysColor(COLOR_WINDOW)),
      normalText_(GetSysColor(COLOR_BTNTEXT)) {
  name_.owner = this;
  parent_.owner = this;
}

// False as well when there is no column yet or the column has no field.
bool CHostedCellEditor::ColumnShowsNumber() const {
  const data::CFieldProps* field = column_ ? data::FieldOfObject(column_->GetDataLink()) : nullptr;
  return field && (TypeFlags(field->valueType) & kFlagNumeric) != 0;
}

ISupports* CHostedCellEditor::ParentPart::GetParent() {
  return owner->column_ ? owner->column_->GetColumnObject() : nullptr;
}

CHostedCellEditor::~CHostedCellEditor() {
  // A program may still hold the control's object: it outlives the container.
  if (hosted_) {
    // The extension is cleared before detaching, because a control that outlives this editor would
    // otherwise keep a pointer to a destroyed object.
    hosted_->SetInterfaceExtension(nullptr);
    hosted_->DetachFromContainer();
  }
  // The language object holds the control, so hosted_ must not be used after this release.
  if (object_) object_->Release();
}

// Has to run before the editing calls: BeginEdit, ValidateValue, EndEdit and SetEditorRect use
// hosted_ without a null check.
void CHostedCellEditor::Host(CPellanPanelObject* control, CWnd* window) {
  RegisterCellEditorMembers();
  hosted_ = control;
  window_ = window;
  control->SetInterfaceExtension(this);
  object_ = control->GetLanguageObject();
}

bool CHostedCellEditor::BeginEdit(CWnd* grid, int left, int top, int right, int bottom) {
  if (!grid || !grid->hwnd) return false;
  AttachToGrid(grid);
  // live_ is still false on a first edit, so this only stores the rectangle, and the window is
  // then created with the cell's bounds already known.
  SetEditorRect(left, top, right, bottom);
  try {
    hosted_->CreateWindowIfNeeded();
  } catch (const RuntimeError&) {
    // A runtime error while the window is made becomes a plain refusal to edit; it does not reach
    // the caller.
    return false;
  }
  if (!hosted_->WindowHandle()) return false;
  live_ = true;
  wasVisible_ = true;
  // Now that live_ is set, the same call also moves the real window. A rectangle whose bottom lies
  // above its top skips this second placement.
  if (bottom - top >= 0) SetEditorRect(left, top, right, bottom);
  SetModified(false);
  return true;
}

bool CHostedCellEditor::ValidateValue() { return hosted_->ValidateAndCommit(); }

void CHostedCellEditor::EndEdit() {
  hosted_->DestroyControlWindow();
  live_ = false;
  // A suspension still open when the edit ends must not count against the next one, whose first
  // HideWhileSuspended has to find depth 0.
  suspendDepth_ = 0;
}

void CHostedCellEditor::HideEditor(bool hide) {
  if (HWND w = hosted_->WindowHandle()) ShowWindow(w, hide ? SW_HIDE : SW_SHOW);
}

// The control's stored rectangle is updated even without a window. MoveWindow takes a size, not a
// corner: left 40 and right 120 give a width of 80.
void CHostedCellEditor::SetEditorRect(int left, int top, int right, int bottom) {
  hosted_->SetPixelRect(RECT{left, top, right, bottom});
  if (live_ && hosted_->WindowHandle())
    MoveWindow(hosted_->WindowHandle(), left, top, right - left, bottom - top, repaintWhenMoved_);
}

// Only the outermost call hides. The first takes the depth from 0 to 1, records visibility and
// returns true; a nested one takes it from 1 to 2 and returns false, so wasVisible_ is not
// overwritten with the hidden state. Without a live window nothing is counted.
bool CHostedCellEditor::HideWhileSuspended() {
  if (!live_ || !hosted_->WindowHandle() || suspendDepth_++ > 0) return false;
  wasVisible_ = IsWindowVisible(hosted_->WindowHandle());
  ShowWindow(hosted_->WindowHandle(), SW_HIDE);
  return true;
}

// Mirrors HideWhileSuspended: from depth 2 the first call drops to 1 and returns false, the second
// reaches 0 and restores the window. The test for 0 comes before the decrement, so a surplus call
// cannot make the depth negative. SW_SHOWNA shows the window without activating it.
bool CHostedCellEditor::ShowAfterSuspension() {
  if (!live_ || !hosted_->WindowHandle() || suspendDepth_ == 0 || --suspendDepth_ > 0) return false;
  ShowWindow(hosted_->WindowHandle(), wasVisible_ ? SW_SHOWNA : SW_HIDE);
  return true;
}

bool CHostedCellEditor::PickDataLink(ISupports* grid, ISupports*& picked) {
  auto* gridControl = grid ? QueryAs<CPellanPanelObject>(grid, kIidControl) : nullptr;
  if (!gridControl || !hosted_) return false;
  return PropertyPickers().RunFieldObjectPicker(GetActiveWindow(), FormQueriesOf(gridControl), picked,
                                                hosted_->LanguageObject());
}

void CHostedCellEditor::SetDataLinkOf(ISupports* field, void (*assign)(CPellanPanelObject&, CVar&)) {
  CVar cell;
  cell.MakeEmpty();
  // With a null field, assign still runs and receives the empty value.
  if (field) cell.SetObject(field);
  assign(*hosted_, cell);
  cell.Release();
}

// Returns the former bold state so the caller can put it back with a second call. False is also
// the answer when there is no font to change.
bool CHostedCellEditor::ExchangeFontBold(bool bold) {
  IFontProps* font = followsFonts_ ? QueryAs<IFontProps>(hosted_, kIidFontProps) : nullptr;
  if (!font) return false;
  const bool before = font->FontBold(false, false);
  font->FontBold(bold, true);
  return before;
}

// ---- the grid's style

IGridStyle* GridStyleOf(ISupports* owner) {
  ISupports* face = owner ? owner->QueryInterface(kIidGridFontProps) : nullptr;
  // The style is a separate base of the object behind the font interface, so it takes a
  // dynamic_cast, which gives null for an owner that does not implement it.
  return face ? dynamic_cast<IGridStyle*>(face) : nullptr;
}

// name_ and parent_ forward their own queries here, so all three faces answer the same ids. The
// parent is offered only while the column has an object, which spares callers a part whose
// GetParent would be null.
ISupports* CHostedCellEditor::QueryInterface(int id) {
  switch (id) {
    case kIidCellEdit:
    case kIidVisualControlProps:
    case kIidGridControlFontProps: return static_cast<ICellEdit*>(this);
    case kIidName: return &name_;
    case kIidGetParent: return column_ && column_->GetColumnObject() ? &parent_ : nullptr;
    default: return nullptr;
  }
}

IGridStyle* CHostedCellEditor::Style() const { return GridStyleOf(gridOwner_); }

void CHostedCellEditor::FollowGrid(ISupports* owner) {
  gridOwner_ = owner;
  // The owner must be stored first, since ApplyGridStyle finds the style through it.
  ApplyGridStyle(kStyleAll);
}

namespace {

// The grid paints its rows into a bitmap it keeps: a column's new colours
// or fonts show once the rows are laid out and painted again (an open edit
// stays open).
void RepaintGrid(CColumnContainer& container) {
  CWnd* grid = container.HostWindow();
  if (!grid || !grid->hwnd) return;
  // A host window that is not a CGrid has no rows to lay out, so it is just invalidated.
  if (auto* rows = dynamic_cast<CGrid*>(grid)) rows->RelayoutAndRepaint(false);
  else InvalidateRect(grid->hwnd, nullptr, kFalse);
}

}  // namespace

void CHostedCellEditor::SetControlColorNormal(const std::u16string& text) { SetColorNormal(*hosted_, text); }

// Sets the control and also the cached pair that GetCellTextColor and GetCellBackColor return.
// Empty text resets the pair to button text with no background.
void CHostedCellEditor::ApplyColorNormal(const std::u16string& text) {
  SetControlColorNormal(text);
  if (text.empty()) {
    normalText_ = GetSysColor(COLOR_BTNTEXT);
    normalBack_ = kCellNoColor;
    return;
  }
  uint32_t fore = 0, back = 0;
  ParseColorPair(text, fore, back);
  normalText_ = static_cast<COLORREF>(fore);
  // A heading is drawn over the grid's heading background.
  if (!headingStyle_) normalBack_ = static_cast<COLORREF>(back);
}

void CHostedCellEditor::ApplyColorHighLight(const std::u16string& text) {
  SetControlHighLight(text);
  // Empty text still reaches the control above, but the cached highlight pair keeps its last
  // colours.
  if (text.empty()) return;
  uint32_t fore = 0, back = 0;
  ParseColorPair(text, fore, back);
  highlightText_ = static_cast<COLORREF>(fore);
  highlightBack_ = static_cast<COLORREF>(back);
}

// A setting is applied only if its flag is in changes and the column has none of its own: an empty
// name, a size not above 0, or a style of -1. A grid without a font name gives the default face; a
// grid size of 0 leaves the size alone.
void CHostedCellEditor::ApplyFont(int changes, const GridFontSetting& grid) {
  IFontProps* font = QueryAs<IFontProps>(hosted_, kIidFontProps);
  if (!font) return;
  if ((changes & kStyleFontName) && ownFontName_.empty())
    font->FontName(grid.name.empty() ? DefaultFonts().defaultFace : grid.name, true);
  if ((changes & kStyleFontSize) && ownFontSize_ <= 0 && grid.size > 0) font->FontSize(grid.size, true);
  if ((changes & kStyleFontBold) && ownStyles_[0] < 0) font->FontBold(grid.bold, true);
  if ((changes & kStyleFontItalic) && ownStyles_[1] < 0) font->FontItalic(grid.italic, true);
  if ((changes & kStyleFontUnderline) && ownStyles_[2] < 0) font->FontUnderline(grid.underline, true);
  if ((changes & kStyleFontStrikeout) && ownStyles_[3] < 0) font->FontStrikeout(grid.strikeout, true);
  FontChanged();
}

void CHostedCellEditor::ApplyGridStyle(int changes) {
  IGridStyle* style = Style();
  if (!style) return;
  // Picks this editor's byte. For changes 0x0100 a heading gets 0x01, the font name, while a cell
  // editor gets 0 and changes nothing. The mask 0x3F below covers the six font flags.
  const int mine = (changes >> (headingStyle_ ? kStyleHeadingShift : 0)) & 0xFF;
  if (followsFonts_ && (mine & 0x3F)) ApplyFont(mine, style->GridFont(headingStyle_));
  if ((mine & kStyleColorNormal) && ownColorNormal_.empty()) {
    const std::u16string text = style->GridColorNormal(headingStyle_);
    if (!text.empty()) ApplyColorNormal(text);
  }
  // The highlight follows the column's own colorNormal, else the grid's
  // highlight, else the grid's colorNormal, else the grid's background.
  if (!headingStyle_ && (mine & (kStyleColorNormal | kStyleColorHighLight)) && ownColorHighLight_.empty()) {
    // The first non-empty text wins. If all three earlier choices are empty and the grid's
    // background is "White", the result is "WindowText/White".
    std::u16string text = highlightFollowsColorNormal_ ? ownColorNormal_ : std::u16string();
    if (text.empty()) text = style->GridColorHighLight();
    if (text.empty()) text = style->GridColorNormal(false);
    if (text.empty()) text = u"WindowText/" + style->GridBgColor();
    ApplyColorHighLight(text);
  }
  RepaintGrid(container_);
}

std::u16string CHostedCellEditor::ColorNormalMember(const std::u16string& text, bool set) {
  if (!set) return ownColorNormal_;
  if (!text.empty()) {
    // Checked before it is stored, so text that raises an error here leaves the previous colour in
    // place.
    CheckColorText(text);
    ownColorNormal_ = text;
    ApplyColorNormal(text);
  } else {
    ownColorNormal_.clear();
    const std::u16string grid = Style() ? Style()->GridColorNormal(headingStyle_) : std::u16string();
    ApplyColorNormal(grid);
  }
  // An unset highlight may be derived from colorNormal, so it is worked out again after either
  // kind of change.
  if (ownColorHighLight_.empty()) ApplyGridStyle(kStyleColorHighLight);
  RepaintGrid(container_);
  return ownColorNormal_;
}

std::u16string CHostedCellEditor::ColorHighLightMember(const std::u16string& text, bool set) {
  if (!set) return ownColorHighLight_;
  if (!text.empty()) {
    CheckColorText(text);
    ownColorHighLight_ = text;
    ApplyColorHighLight(text);
  } else {
    // Must be cleared before ApplyGridStyle, which skips the highlight while the column has its
    // own.
    ownColorHighLight_.clear();
    if (Style()) ApplyGridStyle(kStyleColorHighLight);
    else if (!ownColorNormal_.empty() && highlightFollowsColorNormal_) ApplyColorHighLight(ownColorNormal_);
    else SetControlHighLight(u"");
  }
  RepaintGrid(container_);
  return ownColorHighLight_;
}

std::u16string CHostedCellEditor::FontNameMember(const std::u16string& text, bool set) {
  // An editor that does not follow fonts ignores the set and returns the stored name.
  if (!set || !followsFonts_) return ownFontName_;
  IFontProps* font = QueryAs<IFontProps>(hosted_, kIidFontProps);
  ownFontName_ = text;
  if (!text.empty()) {
    if (font) font->FontName(text, true);
  } else if (font) {
    const GridFontSetting grid = Style() ? Style()->GridFont(headingStyle_) : GridFontSetting{};
    font->FontName(grid.name.empty() ? DefaultFonts().defaultFace : grid.name, true);
  }
  FontChanged();
  RepaintGrid(container_);
  return ownFontName_;
}

double CHostedCellEditor::FontSizeMember(double size, bool set) {
  if (!set || !followsFonts_) return ownFontSize_;
  IFontProps* font = QueryAs<IFontProps>(hosted_, kIidFontProps);
  ownFontSize_ = size;
  if (font) {
    if (size > 0) {
      font->FontSize(size, true);
    } else if (Style()) {
      const GridFontSetting grid = Style()->GridFont(headingStyle_);
      // With no usable grid size either, the font keeps its present size.
      if (grid.size > 0) font->FontSize(grid.size, true);
    }
  }
  FontChanged();
  RepaintGrid(container_);
  return ownFontSize_;
}

// The cell carries the new value in and the stored one out. Setting italic (1) to null under an
// italic grid stores -1, makes the font italic and still hands back null, so callers can tell a
// followed style from an own one. An index outside 0 to 3 leaves the cell untouched.
void CHostedCellEditor::FontStyleMember(int which, CVar& cell, bool set) {
  if (which < 0 || which > 3) return;
  if (set && followsFonts_) {
    IFontProps* font = QueryAs<IFontProps>(hosted_, kIidFontProps);
    bool value = false;
    if (cell.Is(kFlagNullKind)) {
      ownStyles_[which] = -1;
      const GridFontSetting grid = Style() ? Style()->GridFont(headingStyle_) : GridFontSetting{};
      const bool styles[4] = {grid.bold, grid.italic, grid.underline, grid.strikeout};
      value = styles[which];
    } else {
      value = ValueToLogical(cell) != 0;
      ownStyles_[which] = value ? 1 : 0;
    }
    if (font) {
      switch (which) {
        case 0: font->FontBold(value, true); break;
        case 1: font->FontItalic(value, true); break;
        case 2: font->FontUnderline(value, true); break;
        default: font->FontStrikeout(value, true); break;
      }
    }
    FontChanged();
    RepaintGrid(container_);
  }
  // The incoming value is released before the cell is overwritten with the answer.
  cell.Release();
  if (ownStyles_[which] < 0) cell.SetFixedString(kTypeNullLogical, 0);
  else cell.SetLogical(ownStyles_[which]);
}

}  // namespace vorn
