// Drag and drop of formatted text: a drag of the selection out of a view
// (CHtmlDataSource offers it), the view as a drop target with the
// effect its keys choose, the right button's drop menu, the host's onDrop,
// and the move that deletes its source once.
#include <algorithm>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/events.h"
#include "host/framework/resource_popup.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/html_data_source.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {

constexpr UINT kDropMenu = 1212;

POINT ClientPointOf(HWND hwnd, POINTL screen) {
  POINT point{screen.x, screen.y};
  if (hwnd) ScreenToClient(hwnd, &point);
  return point;
}

POINT CursorInClient(HWND hwnd) {
  POINT point{0, 0};
  GetCursorPos(&point);
  if (hwnd) ScreenToClient(hwnd, &point);
  return point;
}

}  // namespace

// ---- the view as a drop target ----

HRESULT CFormatHtml::DropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  FormatHtmlProcessState& state = FormatHtmlProcess();
  state.dragInProgress = true;
  // The button is noted on entry because, by the time of the drop, it has been let go and is gone
  // from the key state. PerformDrop reads this flag to decide whether the menu comes up.
  state.rightButtonDrag = (keyState & MK_RBUTTON) != 0;
  view.dropAccepted_ = DataObjectOffersText(data) && !view.settings_->Get(S::kReadOnly);
  return DragOver(keyState, point, effect);
}

HRESULT CFormatHtml::DropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  *effect = view.DropEffectFor(keyState);
  // The caret follows the mouse to show the drop point while the selection stays, because in a
  // drag within the view the selection is the text being moved.
  if (view.hwnd) view.PlaceCaretKeepSelection(view.HitTest(ClientPointOf(view.hwnd, point), true), false);
  if (!view.dropAccepted_) *effect = DROPEFFECT_NONE;
  return S_OK;
}

HRESULT CFormatHtml::DropTarget::DragLeave() {
  FormatHtmlProcessState& state = FormatHtmlProcess();
  state.dragInProgress = false;
  state.rightButtonDrag = false;
  return S_OK;
}

HRESULT CFormatHtml::DropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  if (!effect) return E_INVALIDARG;
  // An effect the source did not offer falls out here. A source that offers only a copy, dropped
  // without Ctrl, gives 1 & 2 = 0, which is no effect at all.
  const DWORD proposed = *effect & view.DropEffectFor(keyState);
  *effect = view.DropText(data, proposed, DROPEFFECT_COPY | DROPEFFECT_MOVE, point);
  FormatHtmlProcess().dragInProgress = false;
  return S_OK;
}

DWORD CFormatHtml::DropEffectFor(DWORD keyState) const {
  if (settings_->Get(S::kReadOnly)) return DROPEFFECT_NONE;
  const bool control = (keyState & MK_CONTROL) != 0, shift = (keyState & MK_SHIFT) != 0;
  // Ctrl with Shift usually asks for a link, which the view does not make, so nothing is proposed.
  if (control && shift) return DROPEFFECT_NONE;
  return control ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DWORD CFormatHtml::DropText(IDataObject* data, DWORD defaultEffect, DWORD allowedEffects, POINTL screen) {
  FormatHtmlProcessState& state = FormatHtmlProcess();
  state.allowedEffects = allowedEffects;
  if (!dropAccepted_) return DROPEFFECT_NONE;
  const POINT point = ClientPointOf(hwnd, screen);
  PlaceCaretKeepSelection(HitTest(point, true), false);
  bool refused = false;
  const bool sameView = state.dragSource == this;
  if (sameView) {
    const bool mayEdit = CanEdit();
    // Cleared even if the drop is then refused: within one view PerformDrop deletes the source
    // itself, and StartDrag, which goes on after this, would otherwise delete it a second time.
    dragSourcePending_ = false;
    // Onto itself nothing happens.
    if (selectedImage_)
      refused = ImageAt(point) == selectedImage_ || !mayEdit;
    else
      refused = IsInSelection(point, false) || !mayEdit;
  } else if (!CanEdit()) {
    // From another view or program alike: a host that refuses changes
    // gets none.
    refused = true;
  }
  DWORD done = DROPEFFECT_NONE;
  std::u16string text;
  if (!refused && FetchDataObjectText(data, text)) done = PerformDrop(sameView, defaultEffect, text);
  if (hwnd) {
    if (HWND parent = ::vorn::GetParent(hwnd)) ::vorn::SetFocus(parent);
    SetFocus();
  }
  return done;
}

DWORD CFormatHtml::PerformDrop(bool sameView, DWORD effect, const std::u16string& text) {
  FormatHtmlProcessState& state = FormatHtmlProcess();
  if (state.rightButtonDrag) {
    // The right button asks what to do.
    POINT at{0, 0};
    GetCursorPos(&at);
    state.dropEffect = effect;
    const UINT chosen = hwnd ? TrackResourcePopupMenu(*this, kDropMenu, at) : 0;
    // A menu closed without a choice, or a view without a window, leaves 0 here and so no effect:
    // nothing is inserted, and the source sees that and keeps its text.
    effect = chosen == kDropMenuMove ? DROPEFFECT_MOVE : chosen == kDropMenuCopy ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  state.imageSelectedAtDrop = selectedImage_ != nullptr;
  if (effect != DROPEFFECT_NONE && host_ && !text.empty()) {
    // The mouse may have moved while the menu was open, so the drop point is taken again from the
    // cursor. The host's event is told column and line counted from one.
    PlaceCaretKeepSelection(HitTest(CursorInClient(hwnd), true), false);
    const double column = caret_.column + 1, line = GlobalLineOf(caret_.paragraph, caret_.line) + 1;
    if (FireEvent35(host_, column, line, u"T", text.c_str()).StopsAction()) effect = DROPEFFECT_NONE;
  }
  if (effect == DROPEFFECT_MOVE && sameView) {
    // The source goes first; the drop point keeps its place in the text.
    TextOffset dropAt = ToTextOffset(caret_);
    // The deletion adjusts the offset handed to it. If three characters before a drop at offset 10
    // go from the same paragraph, the insertion belongs at 7.
    DeleteSelection(&dropAt);
    flags_ &= static_cast<uint8_t>(~kSelection);
    if (hwnd) FullLayout();
    PlaceCaret(ToCaretPos(dropAt), false);
  } else if (effect != DROPEFFECT_NONE) {
    if (selectedImage_) DeselectImage();
    SetSelecting(false);
  }
  if (effect != DROPEFFECT_NONE) InsertText(text);
  state.imageSelectedAtDrop = false;
  return effect;
}

// ---- a drag out of the view ----

int CFormatHtml::StartDrag() {
  CVar cell;
  cell.MakeEmpty();
  const bool has = TextForTransfer(cell) && cell.StrLen() > 0;
  std::u16string text = has ? std::u16string(cell.AsString(), cell.StrLen()) : std::u16string();
  cell.Release();
  if (text.empty()) return DROPEFFECT_NONE;
  CHtmlDataSource data(std::move(text));
  CButtonDropSource source(rightDrag_ ? MK_RBUTTON : MK_LBUTTON);
  FormatHtmlProcessState& state = FormatHtmlProcess();
  state.dragInProgress = true;
  state.dragSource = this;
  dragSourcePending_ = true;
  // DragOver moves the caret whenever the mouse passes over this view, so the position before the
  // drag is kept for one that ends without a drop.
  const CaretPos remembered = caret_;
  DWORD effect = DROPEFFECT_NONE;
  // The call returns only when the drag is over; in the meantime this view's own DropTarget
  // methods may run and change the caret, the selection and dragSourcePending_.
  if (DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect) != DRAGDROP_S_DROP)
    effect = DROPEFFECT_NONE;
  if (effect == DROPEFFECT_NONE) {
    data.DeleteScrapFile();
    if (!selectedImage_ && hwnd) {
      // Pressed and let go inside the selection: a click there.
      const POINT point = CursorInClient(hwnd);
      if (IsInSelection(point, false)) {
        if (!rightDrag_) PlaceCaret(HitTest(point, true), false);
      } else {
        PlaceCaret(remembered, false);
      }
    }
  } else if (effect == DROPEFFECT_MOVE && dragSourcePending_ && CanEdit()) {
    // Dropped into another window: the source goes once.
    const TextOffset start = selectedImage_ ? selectedImageOffset_ : SelectionStart();
    // The start was read first because the deletion takes the selection with it. It lies before
    // everything deleted, so it still names the right place once the lines are laid out again.
    DeleteSelection();
    if (hwnd) FullLayout();
    PlaceCaret(ClampCaretPos(ToCaretPos(start)), false);
    Refresh();
  }
  dragSourcePending_ = false;
  state.dragInProgress = false;
  state.dragSource = nullptr;
  return static_cast<int>(effect);
}

}  // namespace vorn
