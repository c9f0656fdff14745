/*
 * Runs the table designer's window: a frame holds one view, the view holds an owner-drawn list
 * with one empty item per field, and the list holds five editors, of which at most the current
 * cell's is shown. The document's grid keeps the current row, column, text and caret; keys,
 * characters and clicks become grid calls, and Refresh and PlaceEditor then bring the controls
 * back in line with the grid. The list keeps the state of a mouse drag between press and release.
 * Commands from a focused control try the frame first, and the view's OnCmdMsg hands the
 * designer's own to the document. Closing, running the table and the inspector's refresh after a
 * write are posted, so that the handler at work ends before they begin.
 */
#include "design/table/table_designer_wnd.h"

#include <algorithm>
#include <string>

#include "app/status_bar.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "controls/fonts/default_fonts.h"
#include "data/objects/table_structure_object.h"
#include "design/dialogs/help_requests.h"
#include "design/table/field_grid.h"
#include "design/table/table_designer.h"
#include "engine/objects/window_objects.h"
#include "forms/core/form_window.h"
#include "forms/services/form_menus.h"
#include "forms/services/inspector.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int kDesignerWidth = 500, kDesignerHeight = 300;
// The grip reaches from 6 pixels before a column's right edge to 5 after it: an edge at 100 is
// caught for x from 94 to 105.
constexpr int kResizeBandLeft = 6, kResizeBandRight = 5;
constexpr int kStockListFont = 5;
constexpr UINT kNameEditorId = 14, kWidthEditorId = 15, kDecimalsEditorId = 16, kTypeComboId = 17,
               kIndexComboId = 18;
constexpr UINT kStatusFieldPane = 30002;
constexpr UINT kCmdTabStep = 2325, kCmdBackTabStep = 2326, kCmdSaveAndClose = 2020, kCmdRun = 3101;
constexpr UINT kCmdInspector = 2105, kCmdHelp = 2301, kCmdAlwaysChecked = 3103;

// Help on the current column: its topic by kind (number first), 880 for
// the table.
int ColumnHelpTopic(int kind, bool tableMode) {
  // Indexed by kind, so the order of the entries must follow the grid's kinds.
  static constexpr int kTopics[] = {880, 937, 938, 939, 935, 936};
  // The range check also keeps the index inside the array, since kind may be negative or above 5.
  return tableMode || kind < 0 || kind > 5 ? 880 : kTopics[kind];
}
// Posted to the frame after Run's save: the window goes outside the
// command's handlers.
constexpr UINT kWmRunTable = WM_APP + 0x21;
// Posted when the inspector wrote into a field: it shows the field again
// once its write is over.
constexpr UINT kWmInspectorRefresh = WM_APP + 0x22;
constexpr int kIidFrameItself = 118;

// The view's commands the document runs (and their enabling).
constexpr UINT kDocumentCommands[] = {2018, 2019, 3000, 3011, 3012, 3013, 3014, 3017, 3020};

// GetKeyState sets the top bit of a signed 16-bit value while the key is down, so a held key reads
// as negative. It gives the state as of the message being handled, not of the moment of the call.
bool KeyDown(int key) { return GetKeyState(key) < 0; }

COLORREF Sys(int index) { return GetSysColor(index); }

// LineTo leaves out its end point, so callers pass one past the last pixel: 0 to 10 paints pixels
// 0 to 9. The old pen goes back before the deletion, because a pen still selected into a device
// context must not be deleted.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// A one-pixel checker of button face and highlight, vertical or across.
void Checker(HDC dc, int x, int y, int length, bool vertical) {
  const COLORREF face = Sys(COLOR_BTNFACE), light = Sys(COLOR_BTNHIGHLIGHT);
  for (int i = 0; i < length; ++i) {
    const int px = vertical ? x : x + i, py = vertical ? y + i : y;
    // The colour depends on the parity of x + y and not on the distance from the start, so a
    // vertical and a horizontal checker that meet continue one pattern: (10, 4) is highlight, (10,
    // 5) is face.
    SetPixel(dc, px, py, ((px + py) & 1) ? face : light);
  }
}

// Each kind has two neighbouring strings, its title and then its default width, which the view's
// constructor reads: kind 3 has its title at 31804 and its width at 31805.
int TitleString(int kind) { return 31798 + 2 * kind; }

// The name editor's text begins after its one-pixel border and its margin.
constexpr int kNameTextInset = 1 + 2;

// The caret for a click `x` pixels into the name's text: after the last
// character whose extent (in the shared font 3, one character at a time)
// fits, rounded to the nearer side of the character under the click.
size_t CaretAtX(const std::u16string& text, int x) {
  // Without the shared font the device context's own font does the measuring, and nothing has to
  // be selected back.
  CFont* font = GetStockUIFont(3);
  HDC dc = ::vorn::GetDC(nullptr);
  HGDIOBJ old = font ? SelectObject(dc, static_cast<HFONT>(font->handle)) : nullptr;
  int extent = 0;
  size_t at = 0;
  for (; at < text.size(); ++at) {
    SIZE size{};
    GetTextExtentPoint32W(dc, &text[at], 1, &size);
    // With characters 8 pixels wide, x = 13 falls into the second one, which starts at 8. Its 5
    // pixels exceed half the width, so the caret goes after it, at 2; x = 11 gives 3 pixels and
    // the caret stays at 1.
    if (extent + size.cx > x) {
      if (x - extent > size.cx / 2) ++at;
      break;
    }
    extent += size.cx;
  }
  if (old) SelectObject(dc, old);
  ::vorn::ReleaseDC(nullptr, dc);
  // A click beyond the text lets the loop run out, so the caret lands at the end; an empty text
  // gives 0.
  return at;
}

std::u16string ComboItemText(const CComboBox& combo, int at) {
  // The length leaves out the terminator that CB_GETLBTEXT writes, hence the extra unit below,
  // which resize then drops. A bad index gives CB_ERR, which is negative, and returns an empty
  // text just as an empty item does.
  const LRESULT length = combo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(at));
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// A focused editor shows its cell's help in the status bar; leaving clears it.
LRESULT EditorFocusChanged(CWnd& editor, CTableDesignerView* view, int kind, bool on) {
  const LRESULT result = editor.Default();
  if (view) view->ShowCellHelp(kind, on);
  return result;
}

}  // namespace

// ---- the editors ----

const MessageMapEntry CFieldEdit::messageEntries[] = {
    VORN_MESSAGE(WM_KEYDOWN, CFieldEdit::OnKeyDown),
    VORN_MESSAGE(WM_CHAR, CFieldEdit::OnChar),
    VORN_MESSAGE(WM_SETFOCUS, CFieldEdit::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CFieldEdit::OnKillFocus),
};
const MessageMap CFieldEdit::messageMap{"CFieldEdit", &CEdit::messageMap, CFieldEdit::messageEntries};

// The frame is asked before the edit's own chain, so menu commands go on working while an editor
// has the focus.
bool CFieldEdit::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  return (view && view->RouteToFrame(id, code, call)) || CEdit::OnCmdMsg(id, code, call);
}

LRESULT CFieldEdit::OnKeyDown(WPARAM key, LPARAM) {
  if (!view) return Default();
  // Keys that move through the grid are taken first. Delete is the one key treated here as a
  // change of text; the rest, such as Left or Home, fall through to the edit control.
  if (view->HandleKey(static_cast<unsigned>(key), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL))) return 0;
  if (key == VK_DELETE) {
    CTableDesignerDoc* doc = view->Document();
    // The key is swallowed in a row that cannot be edited, so the control's text stays equal to
    // the grid's.
    if (!doc || !view->RowEditable(doc->Grid().Row())) return 0;
    const LRESULT result = Default();
    // The control has deleted already, and the grid now copies the result. This must come before
    // TakeEditorSelection, which gives up when the two texts differ.
    doc->Grid().SetEditorText(GetWindowText());
    view->TakeEditorSelection();
    return result;
  }
  return Default();
}

// Every typed character goes through the grid, which applies the name's or
// the number's rules; the editor then shows the grid's text.
LRESULT CFieldEdit::OnChar(WPARAM character, LPARAM) {
  // Tab and Enter have done their work as key-downs, so the characters that follow them are
  // dropped; the line feed is what Ctrl+Enter sends.
  if (character == u'\r' || character == u'\t' || character == u'\n' || !view) return 0;
  view->TypeCharacter(static_cast<char16_t>(character));
  return 0;
}

LRESULT CFieldEdit::OnSetFocus(WPARAM, LPARAM) { return EditorFocusChanged(*this, view, kind, true); }
LRESULT CFieldEdit::OnKillFocus(WPARAM, LPARAM) { return EditorFocusChanged(*this, view, kind, false); }

const MessageMapEntry CFieldTypeIndexCombo::messageEntries[] = {
    VORN_MESSAGE(WM_KEYDOWN, CFieldTypeIndexCombo::OnKeyDown),
    VORN_MESSAGE(WM_SYSKEYDOWN, CFieldTypeIndexCombo::OnSysKeyDown),
    VORN_MESSAGE(WM_CHAR, CFieldTypeIndexCombo::OnChar),
    VORN_MESSAGE(WM_SETFOCUS, CFieldTypeIndexCombo::OnSetFocus),
    VORN_MESSAGE(WM_KILLFOCUS, CFieldTypeIndexCombo::OnKillFocus),
};
const MessageMap CFieldTypeIndexCombo::messageMap{"CFieldTypeIndexCombo", &CComboBox::messageMap,
                                                  CFieldTypeIndexCombo::messageEntries};

bool CFieldTypeIndexCombo::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  return (view && view->RouteToFrame(id, code, call)) || CComboBox::OnCmdMsg(id, code, call);
}

LRESULT CFieldTypeIndexCombo::OnKeyDown(WPARAM key, LPARAM) {
  if (!view || !view->Document()) return Default();
  const bool editable = view->RowEditable(view->Document()->Grid().Row());
  // An open list takes the keys (Escape and Enter close it).
  if (SendMessage(CB_GETDROPPEDSTATE)) return Default();
  // In an editable row Up and Down choose in the list.
  if ((key == VK_UP || key == VK_DOWN) && editable) {
    const int count = GetCount();
    // Up and Down stop at the ends: with 5 items Down on item 4 stays there and chooses nothing.
    // With no selection (-1) either key leads to item 0. The inner max keeps the bounds in order
    // for an empty list.
    const int at = std::clamp(GetCurSel() + (key == VK_UP ? -1 : 1), 0, std::max(count - 1, 0));
    if (count > 0 && at != GetCurSel()) {
      SetCurSel(at);
      // CB_SETCURSEL sends no selection notice, so the choice is handed to the view here. What
      // travels is the item's data, not its position.
      view->ComboChosen(kind, static_cast<int>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at))));
    }
    // Consumed even when the selection did not move, so at the end of the list the key does not
    // jump to another row.
    return 0;
  }
  // A key the grid does not know ends here too. The closed combo would otherwise change its
  // selection on keys such as Home and End without the grid hearing of it.
  if (view->HandleKey(static_cast<unsigned>(key), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL))) return 0;
  return 0;
}

// Alt+Up and Alt+Down open and close the list, but not in a row that
// cannot be edited.
LRESULT CFieldTypeIndexCombo::OnSysKeyDown(WPARAM key, LPARAM) {
  // Windows delivers arrows pressed with Alt as WM_SYSKEYDOWN, so the test in OnKeyDown does not
  // see them.
  if ((key == VK_UP || key == VK_DOWN) && view && view->Document() &&
      !view->RowEditable(view->Document()->Grid().Row()))
    return 0;
  return Default();
}

// A typed letter chooses the next item that begins with it.
LRESULT CFieldTypeIndexCombo::OnChar(WPARAM character, LPARAM) {
  if (!view || !view->Document() || character < u' ') return 0;
  if (!view->RowEditable(view->Document()->Grid().Row())) return 0;
  const std::u16string typed = data::UpperWide(std::u16string(1, static_cast<char16_t>(character)));
  const int count = GetCount();
  for (int step = 1; step <= count; ++step) {
    // The search begins after the current item and tries that item last: at 2 of 4 the order is 3,
    // 0, 1, 2. No selection counts as item 0. Typing the same letter again therefore steps through
    // its items.
    const int at = (std::max(GetCurSel(), 0) + step) % count;
    const std::u16string text = ComboItemText(*this, at);
    if (!text.empty() && data::UpperWide(text.substr(0, 1)) == typed) {
      SetCurSel(at);
      view->ComboChosen(kind, static_cast<int>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(at))));
      return 0;
    }
  }
  // Reached when no item begins with the letter, and for an empty list, where the loop does not
  // run and so does not divide by a count of zero.
  MessageBeep(0);
  return 0;
}

LRESULT CFieldTypeIndexCombo::OnSetFocus(WPARAM, LPARAM) { return EditorFocusChanged(*this, view, kind, true); }
LRESULT CFieldTypeIndexCombo::OnKillFocus(WPARAM, LPARAM) { return EditorFocusChanged(*this, view, kind, false); }

// ---- the field list ----

const MessageMapEntry CFieldsListBox::messageEntries[] = {
    VORN_MESSAGE(WM_NCCALCSIZE, CFieldsListBox::OnNcCalcSize),
    VORN_MESSAGE(WM_NCHITTEST, CFieldsListBox::OnNcHitTest),
    VORN_MESSAGE(WM_NCPAINT, CFieldsListBox::OnNcPaint),
    VORN_MESSAGE(WM_LBUTTONDOWN, CFieldsListBox::OnLButtonDown),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CFieldsListBox::OnLButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CFieldsListBox::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CFieldsListBox::OnLButtonUp),
    VORN_MESSAGE(WM_KEYDOWN, CFieldsListBox::OnKeyDown),
    VORN_MESSAGE(WM_CHAR, CFieldsListBox::OnChar),
    VORN_MESSAGE(WM_CTLCOLOREDIT, CFieldsListBox::OnCtlColor),
    VORN_MESSAGE(WM_CTLCOLORLISTBOX, CFieldsListBox::OnCtlColor),
    VORN_MESSAGE(WM_ERASEBKGND, CFieldsListBox::OnEraseBackground),
    VORN_MESSAGE(WM_SETCURSOR, CFieldsListBox::OnSetCursor),
};
const MessageMap CFieldsListBox::messageMap{"CFieldsListBox", &CListBox::messageMap, CFieldsListBox::messageEntries};

bool CFieldsListBox::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  return (view && view->RouteToFrame(id, code, call)) || CListBox::OnCmdMsg(id, code, call);
}

// A move changes the order of existing fields, so it needs at least two of them and a document
// that is neither read-only nor limited to adding fields.
bool CFieldsListBox::RowDragAllowed() const {
  CTableDesignerDoc* doc = view ? view->Document() : nullptr;
  if (!doc || !doc->Structure() || doc->Structure()->FieldCount() < 2) return false;
  return !doc->ReadOnly() && doc->State() != kDesignAddFieldsOnly;
}

// The header strip: one row above the client area.
LRESULT CFieldsListBox::OnNcCalcSize(WPARAM w, LPARAM l) {
  const LRESULT result = Default();
  // With w set, rgrc[0] holds the client rectangle once the default handling has taken off borders
  // and scroll bar, so the strip is cut from what is left: a top of 102 becomes 122 for rows of
  // 20. The min gives a window lower than one row an empty client area instead of a negative
  // height.
  if (w && l && view) {
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
    params->rgrc[0].top = std::min(params->rgrc[0].top + view->RowHeight(), params->rgrc[0].bottom);
  }
  return result;
}

// The strip lies outside the client area but answers HTCLIENT, so presses on it arrive as ordinary
// mouse messages with a negative y. The mouse handlers rely on that: with rows of 20, y from -20
// to -1 means the header.
LRESULT CFieldsListBox::OnNcHitTest(WPARAM w, LPARAM l) {
  POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ScreenToClient(hwnd, &at);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  if (view && at.y < 0 && at.y >= -view->RowHeight() && at.x >= 0 && at.x < client.right) return HTCLIENT;
  return DefWindowProc(WM_NCHITTEST, w, l);
}

LRESULT CFieldsListBox::OnNcPaint(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (!view) return result;
  HDC dc = GetWindowDC(hwnd);
  RECT window{};
  GetWindowRect(&window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // A window device context starts at the window's corner, so the strip's place is the client
  // origin less the window's, less one row: client at 152, window at 130 and a row of 20 give a
  // top of 2. With the origin moved there, DrawHeader can draw from 0, 0.
  const int left = origin.x - window.left, top = origin.y - window.top - view->RowHeight();
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  SetViewportOrgEx(dc, left, top, nullptr);
  view->DrawHeader(dc, client.right);
  ::vorn::ReleaseDC(hwnd, dc);
  return result;
}

LRESULT CFieldsListBox::OnEraseBackground(WPARAM w, LPARAM) {
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  FillRect(reinterpret_cast<HDC>(w), &client, GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

LRESULT CFieldsListBox::OnCtlColor(WPARAM w, LPARAM l) {
  // The default handling comes first, since it may set colours of its own and supplies the brush
  // to return; the grey text would otherwise be overwritten.
  const LRESULT result = Default();
  CTableDesignerDoc* doc = view ? view->Document() : nullptr;
  if (doc && !view->RowEditable(doc->Grid().Row())) SetTextColor(reinterpret_cast<HDC>(w), Sys(COLOR_BTNSHADOW));
  (void)l;
  return result;
}

LRESULT CFieldsListBox::OnSetCursor(WPARAM w, LPARAM l) {
  const UINT hit = LOWORD(l), message = HIWORD(l);
  // OnMouseMove has chosen cursor_. Returning 1 keeps the default handling from putting the class
  // cursor back at each movement, which would make the pointer flicker.
  if (hit == HTCLIENT && (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && cursor_) return 1;
  return DefWindowProc(WM_SETCURSOR, w, l);
}

LRESULT CFieldsListBox::OnKeyDown(WPARAM key, LPARAM) {
  if (view) {
    CTableDesignerDoc* doc = view->Document();
    // Any key in table mode leaves it.
    if (doc && doc->Grid().TableMode() && !view->HandleKey(static_cast<unsigned>(key), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL))) {
      doc->Grid().LeaveTableMode();
      view->Refresh(true);
      return 0;
    }
    view->HandleKey(static_cast<unsigned>(key), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
  }
  return 0;
}

// A press starts one of five things: resizing a column, dragging a row, dragging a column,
// selecting the table or clicking a cell. resizeColumn_, rowDrag_, columnDrag_ and tracking_ carry
// the choice to OnMouseMove, and OnLButtonUp clears them. Double clicks come here too, so the
// second press of a quick pair counts like the first.
LRESULT CFieldsListBox::OnLButtonDown(WPARAM, LPARAM l) {
  CTableDesignerDoc* doc = view ? view->Document() : nullptr;
  if (!doc || !doc->Structure()) return 0;
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  CFieldGrid& grid = doc->Grid();
  const int edge = view->ResizeEdgeAt(x);
  // Clamped, so a press below the last field yields the last row. Whether a field was really hit
  // is asked again without the clamp where it matters.
  const int row = view->RowAtY(y, true);
  const bool numberColumn = y >= 0 && view->ColumnAtX(x) >= 0 && view->KindAt(view->ColumnAtX(x)) == kGridNumber;
  // A column edge wins over a row drag where the two overlap.
  const bool startsRowDrag = edge < 0 && numberColumn && RowDragAllowed() && view->RowAtY(y, false) >= 0;
  // A blank trailing row goes without a commit, unless the press drags it.
  if (grid.IsBlankTail() && !(startsRowDrag && row == grid.Row())) {
    grid.DeleteFieldRow(grid.Row(), false);
  } else if (!(doc->Structure()->FieldCount() == 1 && grid.Column() == kGridName && grid.EditorText().empty()) &&
             !grid.Commit()) {
    // The grid has refused the current value: the editor gets the focus back, and since the mouse
    // is not captured, no drag or change of cell begins. A sole field whose name is still empty is
    // exempt and is not committed at all.
    view->Refresh(true);
    return 0;
  }
  ::vorn::SetCapture(hwnd);
  if (edge >= 0) {
    resizeColumn_ = edge;
    if (grid.TableMode()) grid.LeaveTableMode();
  } else if (startsRowDrag) {
    rowDrag_ = true;
    if (grid.TableMode()) grid.LeaveTableMode();
    // The row was worked out before a blank last row may have been removed, so it is limited to
    // the fields there are now: with 4 left, row 4 becomes 3. The number column has no editor, so
    // the name stands in for it.
    grid.Place(std::min(row, doc->Structure()->FieldCount() - 1), grid.Column() == kGridNumber ? kGridName : grid.Column());
    FrameDragged();
  } else if (y < 0 && view->ColumnAtX(x) > 0) {
    // Position 0 does not take part: the condition asks for a column above 0, and SwapColumns
    // refuses it as well.
    columnDrag_ = true;
    draggedColumn_ = view->ColumnAtX(x);
    if (grid.TableMode()) grid.LeaveTableMode();
    FrameDragged();
  } else if (view->RowAtY(y, false) < 0 && y >= 0) {
    // A press in the empty space under the last field selects the table as a whole.
    grid.EnterTableMode();
  } else {
    // While the button stays down, OnMouseMove clicks the cell under the pointer, so the current
    // cell follows it.
    tracking_ = true;
    view->ClickCell(row, x);
  }
  // Without the focus for now; the release refreshes again and gives it to the editor.
  view->Refresh(false);
  return 0;
}

LRESULT CFieldsListBox::OnMouseMove(WPARAM flags, LPARAM l) {
  CTableDesignerDoc* doc = view ? view->Document() : nullptr;
  if (!doc || !doc->Structure()) return 0;
  const int x = GET_X_LPARAM(l), y = GET_Y_LPARAM(l);
  if ((flags & MK_LBUTTON) && ::vorn::GetCapture() == hwnd) {
    if (resizeColumn_ >= 0) {  // the width follows on release
      // Inverting the same line a second time restores the pixels, so the old line goes before the
      // new one is drawn. The first time resizeLineX_ is -1, which draws nothing.
      InvertResizeLine(resizeLineX_);
      resizeLineX_ = x;
      InvertResizeLine(x);
      return 0;
    }
    if (rowDrag_) {
      const int to = view->RowAtY(y, true);
      // The row moves one place per mouse message. When the pointer jumps from row 2 to row 6 the
      // field catches up over several messages. The dragged row is the grid's current one
      // throughout, which is why no separate index is kept.
      if (to != doc->Grid().Row() && view->DragRowToward(doc->Grid().Row(), to)) FrameDragged();
      return 0;
    }
    if (columnDrag_) {
      const int over = view->ColumnAtX(x);
      if (over > 0 && over != draggedColumn_) {
        // One step toward the pointer: a column at 2 with the pointer over 4 is swapped with 3,
        // and later movements bring it on. The columns between shift one by one and keep their
        // order.
        const int next = draggedColumn_ + (over > draggedColumn_ ? 1 : -1);
        view->SwapColumns(draggedColumn_, next);
        draggedColumn_ = next;
        // The pointer stays over the moved column, so that a narrower
        // neighbour is not swapped straight back.
        const int left = view->ColumnLeft(next), right = left + view->ColumnWidth(next);
        if (x < left || x >= right) {
          POINT at{std::clamp(x, left, right - 1), y};
          ClientToScreen(hwnd, &at);
          // The movement this causes finds the pointer over draggedColumn_ itself and so swaps
          // nothing.
          SetCursorPos(at.x, at.y);
        }
        FrameDragged();
      }
      return 0;
    }
    if (tracking_) {
      const int row = view->RowAtY(y, true);
      // Clamped rows mean that pulling below the list stays in the last field; -1 comes back when
      // there are no fields.
      if (row >= 0) view->ClickCell(row, x);
    }
    return 0;
  }
  // No button: the cursor tells what a press would do.
  rowDragArmed_ = columnDragArmed_ = -1;
  const int column = view->ColumnAtX(x);
  // The tests follow the order of OnLButtonDown, edge first, so the cursor announces what a press
  // would start. Edges count in the header too, where y is negative.
  if (view->ResizeEdgeAt(x) >= 0 && y < view->VisibleRows() * view->RowHeight()) {
    cursor_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE));
  } else if (y >= 0 && column >= 0 && view->KindAt(column) == kGridNumber && RowDragAllowed()) {
    rowDragArmed_ = view->RowAtY(y, false);
    cursor_ = rowDragArmed_ >= 0 ? LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEALL)) : nullptr;
  } else if (y < 0 && column > 0) {
    columnDragArmed_ = column;
    cursor_ = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEALL));
  } else {
    cursor_ = nullptr;
  }
  // Set at once, because the WM_SETCURSOR for this movement came earlier and still used the
  // previous cursor_.
  SetCursor(cursor_ ? cursor_ : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
  return 0;
}

// Ends whichever mode the press began, so each step has to put up with a mode that was not active:
// the line at -1 is not drawn, no width is set without resizeColumn_, and DropDragFrame returns
// when there is no frame.
LRESULT CFieldsListBox::OnLButtonUp(WPARAM, LPARAM l) {
  if (::vorn::GetCapture() == hwnd) ::vorn::ReleaseCapture();
  // The line must go before ResizeColumn lays out and repaints the list. Inverting over fresh
  // pixels would leave a line instead of removing one.
  InvertResizeLine(resizeLineX_);
  resizeLineX_ = -1;
  if (view && resizeColumn_ >= 0) view->ResizeColumn(resizeColumn_, GET_X_LPARAM(l));
  resizeColumn_ = -1;
  DropDragFrame();
  rowDrag_ = columnDrag_ = tracking_ = false;
  draggedColumn_ = -1;
  if (view) view->Refresh(true);
  return 0;
}

// Takes the old frame away and shows a new one where the dragged row or column now stands, so it
// has to be called after the move or swap and after rowDrag_ or columnDrag_ is set.
void CFieldsListBox::FrameDragged() {
  DropDragFrame();
  CTableDesignerDoc* doc = view ? view->Document() : nullptr;
  if (!doc || !hwnd) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  RECT around{};
  if (rowDrag_) {
    const int top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
    // Relative to the first row in view: row 5 with row 3 on top and rows of 20 gives 40.
    const int y = (doc->Grid().Row() - top) * view->RowHeight();
    around = {0, y, client.right, y + view->RowHeight()};
  } else if (columnDrag_ && draggedColumn_ > 0) {
    const int left = view->ColumnLeft(draggedColumn_);
    around = {left, 0, left + view->ColumnWidth(draggedColumn_), client.bottom};
  } else {
    return;
  }
  dragFrame_.Show(around.left, around.top, around.right, around.bottom, this);
}

void CFieldsListBox::DropDragFrame() {
  if (!dragFrame_.hwnd) return;
  dragFrame_.Hide(false);
  dragFrame_.DestroyWindow();
}

// Draws and erases alike, since DSTINVERT flips the pixels: two calls with the same x leave the
// list as it was. A negative x means that no line is shown.
void CFieldsListBox::InvertResizeLine(int x) {
  if (x < 0 || !hwnd) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  HDC dc = ::vorn::GetDC(hwnd);
  PatBlt(dc, x, 0, 1, client.bottom, DSTINVERT);
  ::vorn::ReleaseDC(hwnd, dc);
}

// ---- the view ----

const MessageMapEntry CTableDesignerView::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CTableDesignerView::OnSize),
    VORN_MESSAGE(WM_ERASEBKGND, CTableDesignerView::OnEraseBackground),
    VORN_MESSAGE(WM_MEASUREITEM, CTableDesignerView::OnMeasureItem),
    VORN_MESSAGE(WM_DRAWITEM, CTableDesignerView::OnDrawItem),
    VORN_MESSAGE(WM_SETFOCUS, CTableDesignerView::OnSetFocus),
    VORN_MESSAGE(WM_KEYDOWN, CTableDesignerView::OnKeyDown),
    VORN_MESSAGE(WM_CTLCOLORLISTBOX, CTableDesignerView::OnListColor),
};
const MessageMap CTableDesignerView::messageMap{"CTableDesignerView", &CView::messageMap,
                                                CTableDesignerView::messageEntries};

CTableDesignerView::CTableDesignerView(CTableDesignerDoc* doc) : doc_(doc) {
  for (int kind = 0; kind < 6; ++kind) {
    // Only the digits count, whatever stands around them: "w=90" gives 90. A text without digits
    // gives 0 and falls back to the minimum width.
    const std::u16string text(ResourceString(static_cast<unsigned>(TitleString(kind) + 1)));
    int n = 0;
    for (char16_t c : text)
      if (c >= u'0' && c <= u'9') n = n * 10 + (c - u'0');
    widths_[static_cast<size_t>(kind)] = std::max(n, kMinColumnWidth);
  }
}

// The order of the steps matters: the font gives the row height, and the list asks for that height
// while it is being created. On false some windows may exist already; the caller destroys the
// frame and with it its children.
bool CTableDesignerView::CreateGrid(CWnd* frame) {
  RECT client{};
  frame->GetClientRect(&client);
  if (!Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, frame, AFX_IDW_PANE_FIRST)) return false;
  font_ = SetWndStockFont(this, kStockListFont);
  if (!font_) font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW bold{};
  GetObjectW(font_, sizeof bold, &bold);
  // The same font in bold, for the number column. DrawRow uses the plain one if it could not be
  // made.
  bold.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&bold);
  {
    // The row: the font's height, its external leading and 7 pixels.
    HDC screen = ::vorn::GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ::vorn::ReleaseDC(nullptr, screen);
    // A font 13 pixels high without leading gives rows of 20. Header, list items and editors share
    // this height.
    rowHeight_ = metrics.tmHeight + metrics.tmExternalLeading + 7;
  }
  // Set before Create, because messages that arrive during the creation, WM_NCCALCSIZE among them,
  // already look at view.
  list_.view = this;
  // LBS_OWNERDRAWFIXED makes the list ask its parent for the item height and for the drawing of
  // each row. LBS_NOINTEGRALHEIGHT keeps Windows from trimming the list, as Layout fits it to
  // whole rows itself.
  if (!list_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                        LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    client, this, kListId))
    return false;
  list_.SendMessage(LB_SETITEMHEIGHT, 0, rowHeight_);
  const DWORD editStyle = WS_CHILD | WS_BORDER | ES_AUTOHSCROLL;
  const DWORD comboStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST;
  // A placeholder: PlaceEditor gives an editor its real position each time it shows it.
  const RECT none{0, 0, 10, rowHeight_};
  struct {
    CFieldEdit* edit;
    int kind;
    UINT id;
  } edits[] = {{&name_, kGridName, kNameEditorId}, {&width_, kGridWidth, kWidthEditorId},
               {&decimals_, kGridDecimals, kDecimalsEditorId}};
  for (auto& e : edits) {
    e.edit->view = this;
    e.edit->kind = e.kind;
    // The editors are children of the list, so PlaceEditor places them in the list's client
    // coordinates, where the first visible row starts at 0. They are created hidden.
    if (!e.edit->Create(editStyle, none, &list_, e.id)) return false;
    e.edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  }
  struct {
    CFieldTypeIndexCombo* combo;
    int kind;
    UINT id;
  } combos[] = {{&type_, kGridType, kTypeComboId}, {&index_, kGridIndex, kIndexComboId}};
  for (auto& c : combos) {
    c.combo->view = this;
    c.combo->kind = c.kind;
    // For a drop-down combo the height at creation includes the opened list, hence ten rows.
    if (!c.combo->Create(comboStyle, RECT{0, 0, 10, rowHeight_ * 10}, &list_, c.id)) return false;
    c.combo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  }
  list_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
  // The header strip takes its row now that the height is known.
  list_.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  // Before Layout, which ends in PlaceEditor: that looks for the current type or index among the
  // combo's items.
  FillCombos();
  Layout();
  return true;
}

bool CTableDesignerView::RowEditable(int row) const {
  return doc_ && doc_->Structure() && IsRowEditable(*doc_->Structure(), doc_->State(), row);
}

void CTableDesignerView::FillCombos() {
  if (!doc_ || !doc_->Structure() || !type_.hwnd) return;
  data::CTableStructure& s = *doc_->Structure();
  type_.SendMessage(CB_RESETCONTENT);
  if (data::CVXEDataDriver* driver = s.DataDriver()) {
    // Each item carries its type number as data, so a choice depends neither on the order of the
    // list nor on the text shown.
    for (int type : s.AvailableTypes()) {
      const std::u16string name = driver->FieldTypeName(static_cast<size_t>(type), false);
      // The type with this name is not offered; the comparison ignores case.
      if (data::UpperWide(name) == u"TAZRALOCK") continue;
      const int at = type_.AddString(name);
      type_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), type);
    }
  }
  index_.SendMessage(CB_RESETCONTENT);
  const bool descending = s.DataDriver() && s.DataDriver()->Has(data::CVXEDataDriver::kDescendingIndexes);
  // The third choice appears when the driver has descending indexes; without a driver there are
  // two.
  for (int mode = 0; mode < (descending ? 3 : 2); ++mode) {
    const int at = index_.AddString(IndexChoiceText(mode));
    index_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), mode);
  }
  // At least 1, because a limit of 0 would tell the edit control to allow its greatest length.
  if (data::CVXEDataDriver* driver = s.DataDriver())
    name_.LimitText(std::max(driver->MaxFieldNameLength(), 1));
}

// order_ turns a display position into a kind, and widths_ is indexed by kind, so a column keeps
// its width when it is moved. With 0, 2, 1 in front, position 2 starts at widths_[0] + widths_[2].
int CTableDesignerView::ColumnLeft(int position) const {
  int left = 0;
  for (int p = 0; p < position; ++p) left += widths_[static_cast<size_t>(order_[static_cast<size_t>(p)])];
  return left;
}

int CTableDesignerView::ColumnWidth(int position) const {
  if (position == 5 && list_.hwnd) {
    // The last column reaches the right edge.
    RECT client{};
    ::vorn::GetClientRect(list_.hwnd, &client);
    // Once the list exists, the stored width of the column in last place is ignored: in a client
    // area of 500 with its left at 420 it gets 81. Columns that already fill the list leave it at
    // 0 or little more.
    return std::max(0, static_cast<int>(client.right) - ColumnLeft(5) + 1);
  }
  return widths_[static_cast<size_t>(order_[static_cast<size_t>(position)])];
}

int CTableDesignerView::ColumnAtX(int x) const {
  if (x < 0) return -1;
  for (int p = 0; p < 6; ++p)
    if (x < ColumnLeft(p) + ColumnWidth(p)) return p;
  return -1;
}

// The last position has no edge to grip, as its width follows the list's. Where the bands of two
// narrow columns overlap, the left one wins.
int CTableDesignerView::ResizeEdgeAt(int x) const {
  for (int p = 0; p < 5; ++p) {
    const int edge = ColumnLeft(p) + ColumnWidth(p);
    if (x >= edge - kResizeBandLeft && x <= edge + kResizeBandRight) return p;
  }
  return -1;
}

void CTableDesignerView::ResizeColumn(int position, int x) {
  if (position < 0 || position > 4) return;
  // A column starting at 100 and released at 180 becomes 80 wide; released at 60 it would be -40
  // and gets the minimum instead.
  widths_[static_cast<size_t>(order_[static_cast<size_t>(position)])] = std::max(x - ColumnLeft(position), kMinColumnWidth);
  Layout();
}

// Position 0 stays where it is, so both positions must lie from 1 to 5; anything else is ignored.
void CTableDesignerView::SwapColumns(int a, int b) {
  if (a <= 0 || b <= 0 || a > 5 || b > 5) return;
  std::swap(order_[static_cast<size_t>(a)], order_[static_cast<size_t>(b)]);
  Layout();
}

int CTableDesignerView::RowAtY(int y, bool clamp) const {
  const int count = doc_ && doc_->Structure() ? doc_->Structure()->FieldCount() : 0;
  const int top = list_.hwnd ? static_cast<int>(list_.SendMessage(LB_GETTOPINDEX)) : 0;
  // With rows of 20 and row 3 on top, y = 45 is row 5. If there are 5 fields, that is one too far
  // and gives 4 with clamp and -1 without. A y in the header counts as the top row, and with no
  // fields both ways give -1.
  const int row = top + (y < 0 ? 0 : y / std::max(rowHeight_, 1));
  if (row < count) return row;
  return clamp ? count - 1 : -1;
}

bool CTableDesignerView::DragRowToward(int from, int to) {
  if (!doc_ || !doc_->Structure() || from == to) return false;
  const int next = from + (to > from ? 1 : -1);
  CFieldGrid& grid = doc_->Grid();
  // Read before the move, so that the field keeps its current column when Place follows it to its
  // new row.
  const int kind = grid.Column();
  // If the structure refuses the move, the grid still stands on the old row and the caller leaves
  // its frame alone.
  if (!doc_->Structure()->MoveField(from, next)) return false;
  grid.Place(next, kind);
  Refresh(false);
  return true;
}

int CTableDesignerView::VisibleRows() const {
  if (!list_.hwnd) return 1;
  RECT client{};
  ::vorn::GetClientRect(list_.hwnd, &client);
  // A row cut off at the bottom does not count. At least 1, so that paging moves on in a very low
  // window as well.
  return std::max(1, static_cast<int>(client.bottom) / std::max(rowHeight_, 1));
}

void CTableDesignerView::Layout() {
  if (!hwnd || !list_.hwnd) return;
  RECT client{};
  GetClientRect(&client);
  // The list holds whole rows under its header strip.
  const int rows = std::max(1, (static_cast<int>(client.bottom) - rowHeight_) / std::max(rowHeight_, 1));
  // A height of 310 with rows of 20 holds 14 rows under the header, so the list becomes 300 high
  // and the view's own background fills the other 10.
  list_.MoveWindow(0, 0, client.right, std::min(static_cast<int>(client.bottom), rowHeight_ * (rows + 1)));
  // Forces a new WM_NCCALCSIZE even if the size is unchanged, so the header strip is cut out
  // again.
  list_.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  list_.Invalidate();
  PlaceEditor(false);
}

// Draws from 0, 0 in whatever origin the caller has set; OnNcPaint moves it to the strip. Columns
// reaching beyond width are cut off there.
void CTableDesignerView::DrawHeader(HDC dc, int width) {
  RECT strip{0, 0, width, rowHeight_};
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, Sys(COLOR_BTNTEXT));
  for (int p = 0; p < 6; ++p) {
    const int left = ColumnLeft(p), right = std::min(left + ColumnWidth(p), width);
    Line(dc, left, 0, right, 0, Sys(COLOR_BTNHIGHLIGHT));
    Line(dc, left, 0, left, rowHeight_, Sys(COLOR_BTNHIGHLIGHT));
    Line(dc, left, rowHeight_ - 1, right, rowHeight_ - 1, Sys(COLOR_BTNSHADOW));
    Line(dc, right - 1, 0, right - 1, rowHeight_, Sys(COLOR_BTNSHADOW));
    const std::u16string title(ResourceString(static_cast<unsigned>(TitleString(KindAt(p)))));
    RECT cell{left + 5, 0, right - 3, rowHeight_};
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
}

void CTableDesignerView::DrawRow(HDC dc, int row, const RECT& item) {
  data::CTableStructure* s = doc_ ? doc_->Structure() : nullptr;
  if (!s || row < 0 || row >= s->FieldCount()) return;
  FillRect(dc, &item, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  const int state = doc_->State();
  const int top = item.top, bottom = item.bottom - 1;
  for (int p = 0; p < 6; ++p) {
    const int kind = KindAt(p);
    const int left = item.left + ColumnLeft(p), right = left + ColumnWidth(p);
    // Decides both the colour of the text and the separator after the cell: a two-tone line for a
    // cell that can be entered, a checker for one that cannot.
    const bool enterable = CanEnterCell(*s, state, kind, row, true);
    if (kind == kGridNumber) {
      Line(dc, left, top, right - 1, top, Sys(COLOR_BTNHIGHLIGHT));
      Line(dc, left, top, left, bottom, Sys(COLOR_BTNHIGHLIGHT));
      Line(dc, left, bottom - 1, right - 1, bottom - 1, Sys(COLOR_BTNSHADOW));
    }
    const std::u16string text = CellText(*s, kind, row);
    HGDIOBJ oldFont = SelectObject(dc, kind == kGridNumber && boldFont_ ? boldFont_ : font_);
    SetTextColor(dc, Sys(enterable ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
    RECT cell{left + 5, top, right - 3, bottom};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (p == 5) continue;
    // The separator after the cell.
    if (kind == kGridNumber) {
      Line(dc, right - 1, top, right - 1, bottom, Sys(COLOR_BTNSHADOW));
    } else if (enterable) {
      Line(dc, right - 2, top, right - 2, bottom, Sys(COLOR_BTNSHADOW));
      Line(dc, right - 1, top, right - 1, bottom, Sys(COLOR_BTNHIGHLIGHT));
    } else {
      Checker(dc, right - 1, top, bottom - top, true);
    }
  }
  Checker(dc, item.left, bottom, item.right - item.left, false);
}

// Null for the number column, which has no editor.
CWnd* CTableDesignerView::EditorOf(int kind) {
  switch (kind) {
    case kGridName: return &name_;
    case kGridType: return &type_;
    case kGridWidth: return &width_;
    case kGridDecimals: return &decimals_;
    case kGridIndex: return &index_;
    default: return nullptr;
  }
}

// The current cell's editor over its cell, filled from the grid; the other
// editors hidden.
void CTableDesignerView::PlaceEditor(bool focus) {
  if (!doc_ || !doc_->Structure() || !name_.hwnd) return;
  CFieldGrid& grid = doc_->Grid();
  // In table mode -1 matches no kind, so the loop hides all five editors.
  const int kind = grid.TableMode() ? -1 : grid.Column();
  for (int k = kGridName; k <= kGridIndex; ++k)
    if (k != kind) EditorOf(k)->ShowWindow(SW_HIDE);
  if (kind < kGridName) {
    shownKind_ = -1;
    // With no editor shown the list has to take the focus, or key presses would not arrive at the
    // grid.
    if (focus) list_.SetFocus();
    return;
  }
  // The row scrolled into view.
  const int row = grid.Row();
  const int top = static_cast<int>(list_.SendMessage(LB_GETTOPINDEX));
  const int visible = VisibleRows();
  // Scrolls no further than needed: row 12 with 10 visible rows from 0 makes row 3 the top, so
  // that 12 comes last.
  if (row < top) list_.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row));
  else if (row >= top + visible) list_.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row - visible + 1));
  // Read back rather than assumed, since the list limits how far it scrolls.
  const int shownTop = static_cast<int>(list_.SendMessage(LB_GETTOPINDEX));
  int position = 0;
  for (int p = 0; p < 6; ++p)
    if (KindAt(p) == kind) position = p;
  const int left = ColumnLeft(position), width = ColumnWidth(position);
  const int y = (row - shownTop) * rowHeight_;
  CWnd* editor = EditorOf(kind);
  if (kind == kGridType || kind == kGridIndex) {
    auto* combo = static_cast<CFieldTypeIndexCombo*>(editor);
    const std::u16string text = grid.EditorText();
    int chosen = -1;
    for (int i = 0; i < combo->GetCount(); ++i)
      if (ComboItemText(*combo, i) == text) chosen = i;
    // A text not found among the items leaves -1, which empties the selection field instead of
    // showing a wrong choice.
    combo->SetCurSel(chosen);
    // The host's combo sizes its drop-down list from its items; the window
    // is the selection field, one row high.
    combo->SetWindowPos(nullptr, left, y, width - 1, rowHeight_ - 1, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    auto* edit = static_cast<CFieldEdit*>(editor);
    // Written only if different, because setting the text throws away the control's selection and
    // scroll position.
    if (edit->GetWindowText() != grid.EditorText()) edit->SetWindowText(grid.EditorText());
    // The name starts 2 pixels further in but ends where the others do: a column at 40, 100 wide,
    // gives 42 to 139 here and 40 to 139 below. ClickCell counts on these 2 pixels.
    if (kind == kGridName) edit->SetWindowPos(nullptr, left + 2, y, width - 3, rowHeight_ - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    else edit->SetWindowPos(nullptr, left, y, width - 1, rowHeight_ - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    // caretX_ holds the point of a click on the name and serves once; it is reset below, so a
    // later refresh leaves the caret where the grid has it.
    if (kind == kGridName && caretX_ >= 0 && RowEditable(row)) grid.PlaceCaret(CaretAtX(grid.EditorText(), caretX_));
    caretX_ = -1;
    const int caret = static_cast<int>(grid.Caret());
    if (grid.WholeTextSelected()) edit->SetSel(0, -1);
    else edit->SetSel(caret, caret);
  }
  editor->ShowWindow(SW_SHOW);
  shownKind_ = kind;
  if (focus) editor->SetFocus();
}

void CTableDesignerView::Refresh(bool focus) {
  // refreshing_ turns away nested calls, such as one from the frame's focus handler while
  // PlaceEditor moves the focus.
  if (!doc_ || !doc_->Structure() || !list_.hwnd || refreshing_) return;
  refreshing_ = true;
  const int count = doc_->Structure()->FieldCount();
  const int top = static_cast<int>(list_.SendMessage(LB_GETTOPINDEX));
  // Only the number of items matters, as DrawRow takes each text from the structure. Redrawing is
  // off meanwhile, and the old top row is restored within the new count.
  if (list_.GetCount() != count) {
    list_.SendMessage(WM_SETREDRAW, 0);
    while (list_.GetCount() > count) list_.SendMessage(LB_DELETESTRING, static_cast<WPARAM>(list_.GetCount() - 1));
    while (list_.GetCount() < count) list_.AddString(u"");
    list_.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(std::clamp(top, 0, std::max(count - 1, 0))));
    list_.SendMessage(WM_SETREDRAW, 1);
  }
  // Makes up for a structure that was not there yet when the view was created.
  if (type_.GetCount() == 0) FillCombos();
  list_.Invalidate();
  PlaceEditor(focus);
  if (CWnd* frame = GetParent(); frame && !doc_->Embedded()) {
    auto* designer = dynamic_cast<CTableDesignerWnd*>(frame);
    const std::u16string title = doc_->Title();
    if (frame->GetWindowText() != title) {
      frame->SetWindowText(title);
      // The inspector's caption names the table the active designer shows.
      CMDIFrameWnd* main = MainFrame();
      if (designer && InspectorShown() && main && main->MDIGetActive() == designer)
        if (IPropertiesTool* tool = GetPropertiesTool()) tool->SetInspectorTitle(designer->FileNameBuffer());
    }
    if (designer) designer->UpdateInspector(false);
  }
  refreshing_ = false;
}

// Tells whether the key was one of the grid's, so callers can treat the others themselves. Enter
// moves on like Tab, whatever Shift says.
bool CTableDesignerView::HandleKey(unsigned key, bool shift, bool ctrl) {
  if (!doc_ || !doc_->Structure()) return false;
  CFieldGrid& grid = doc_->Grid();
  bool known = true;
  switch (key) {
    case VK_TAB: grid.Tab(shift); break;
    case VK_RETURN: grid.Tab(false); break;
    case VK_UP: grid.Up(); break;
    case VK_DOWN: grid.Down(); break;
    case VK_PRIOR: grid.PageUp(VisibleRows(), ctrl); break;
    case VK_NEXT: grid.PageDown(VisibleRows(), ctrl); break;
    default: known = false; break;
  }
  // Refreshed even if the grid stayed put, so the editor shows the grid's state again.
  if (known) Refresh(true);
  return known;
}

void CTableDesignerView::TypeCharacter(char16_t c) {
  if (!doc_) return;
  CFieldGrid& grid = doc_->Grid();
  // The grid edits at its own caret and selection, so the control's must be copied over first;
  // PlaceEditor then writes text and caret back.
  TakeEditorSelection();
  if (c == u'\b') grid.Backspace();
  else grid.Type(std::u16string(1, c));
  PlaceEditor(false);
}

void CTableDesignerView::ComboChosen(int kind, int value) {
  if (!doc_) return;
  CFieldGrid& grid = doc_->Grid();
  if (kind == kGridType) grid.ChooseType(value);
  else grid.ChooseIndex(value);
  Refresh(false);
}

void CTableDesignerView::TakeEditorSelection() {
  if (!doc_) return;
  CFieldGrid& grid = doc_->Grid();
  CWnd* editor = EditorOf(grid.Column());
  // The two combos leave here, as the cast below holds only for the three edit fields.
  if (!editor || !editor->hwnd || grid.Column() == kGridType || grid.Column() == kGridIndex) return;
  // Positions in a text that differs from the grid's would point at the wrong characters.
  if (static_cast<CFieldEdit*>(editor)->GetWindowText() != grid.EditorText()) return;
  DWORD start = 0, end = 0;
  editor->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // A freshly placed cell keeps its whole text selected.
  if (grid.WholeTextSelected() && start == 0 && end == grid.EditorText().size()) return;
  // Start and end come through the two pointers, since the return value of EM_GETSEL has just 16
  // bits for each.
  grid.Select(start, end);
}

void CTableDesignerView::ClickCell(int row, int x) {
  if (!doc_ || !doc_->Structure() || row < 0) return;
  CFieldGrid& grid = doc_->Grid();
  int position = ColumnAtX(x);
  // A click right of the columns counts for the one in last place.
  if (position < 0) position = 5;
  int kind = KindAt(position);
  // The number cannot be edited, so its row's name is meant. From there the search below goes by
  // kind, not by display order, and wraps from the index to the name, with at most five steps.
  if (kind == kGridNumber) kind = kGridName;
  data::CTableStructure& s = *doc_->Structure();
  // The first enterable column from the one clicked onward.
  for (int step = 0; step < 5 && !CanEnterCell(s, doc_->State(), kind, row, false); ++step)
    kind = kind >= kGridIndex ? kGridName : kind + 1;
  // A click on the current cell changes nothing, so neither commit nor placement disturbs its
  // text. This also quiets the repeated calls while the mouse is tracked.
  if (row == grid.Row() && kind == grid.Column() && !grid.TableMode()) return;
  // A refused value keeps the current cell. Table mode has no open editor to commit.
  if (!grid.TableMode() && !grid.Commit()) return;
  grid.Place(row, kind);
  // The name editor sits 2 pixels into its cell; its text starts after the
  // editor's border and margin.
  if (kind == kGridName) {
    int left = 0;
    for (int p = 0; p < 6; ++p)
      if (KindAt(p) == kGridName) left = ColumnLeft(p);
    // With the name column at 40, a click at x = 60 lies 60 - (40 + 2 + 3) = 15 pixels into the
    // text. Clicks left of the text count as 0. PlaceEditor turns the pixels into a caret
    // position.
    caretX_ = std::max(0, x - (left + 2 + kNameTextInset));
  }
}

void CTableDesignerView::ShowCellHelp(int kind, bool on) {
  static constexpr unsigned kHelp[] = {0, 31324, 31325, 31326, 31328, 31329};
  CWnd* frame = GetParent();
  auto* child = frame ? dynamic_cast<CFrameWnd*>(frame) : nullptr;
  CMDIFrameWnd* main = MainFrame();
  // The range check also keeps kHelp's unused first entry from being read. A view whose parent is
  // no frame window leaves the status bar alone.
  if (!child || !main || kind < kGridName || kind > kGridIndex) return;
  SetStatusText(main, on ? std::u16string(ResourceString(kHelp[kind])) : std::u16string(), false);
}

// One entry for three questions: the update code asks how a command should look, a probe asks
// whether it is handled at all, and code 0 runs it. True ends the search; what is not known here
// goes on to CView.
bool CTableDesignerView::OnCmdMsg(UINT id, int code, HandlerCall& call) {
  CTableDesignerDoc* doc = doc_;
  // A preview's view runs none of the designer's commands.
  if (doc && doc->Embedded()) return false;
  if (doc && (id == kCmdInspector || id == kCmdHelp || id == kCmdAlwaysChecked)) {
    if (code == kUpdateCommandCode && call.update) {
      call.update->Enable(true);
      if (id == kCmdInspector) call.update->SetCheck(InspectorShown() ? 1 : 0);
      else if (id == kCmdAlwaysChecked) call.update->SetCheck(1);
      return true;
    }
    if (code != 0) return CView::OnCmdMsg(id, code, call);
    // A probe must be answered before anything is carried out.
    if (call.probe) return true;
    if (id == kCmdInspector) {
      if (auto* frame = dynamic_cast<CTableDesignerWnd*>(GetParentFrame()))
        ShowInspectorForSurface(frame, !InspectorShown());
    } else if (id == kCmdHelp) {
      InvokeHelp(kHelpTopic, static_cast<ULONG_PTR>(ColumnHelpTopic(doc->Grid().Column(), doc->Grid().TableMode())));
    }
    return true;
  }
  if (doc) {
    const bool known = std::find(std::begin(kDocumentCommands), std::end(kDocumentCommands), id) !=
                           std::end(kDocumentCommands) ||
                       id == kCmdSaveAndClose || id == kCmdRun || id == kCmdTabStep || id == kCmdBackTabStep || id == kStatusFieldPane;
    if (known && code == kUpdateCommandCode && call.update) {
      if (id == kStatusFieldPane) {
        call.update->Enable(true);
        call.update->SetText(doc->StatusText());
      } else {
        // The two Tab steps are enabled at all times; for the others the document decides.
        call.update->Enable(id == kCmdTabStep || id == kCmdBackTabStep || doc->CommandEnabled(static_cast<int>(id)));
      }
      return true;
    }
    if (known && code == 0) {
      if (call.probe) return true;
      if (id == kCmdTabStep || id == kCmdBackTabStep) {
        // The direction comes from the Shift key and not from the command's id.
        HandleKey(VK_TAB, KeyDown(VK_SHIFT), false);
      } else if (id == kCmdSaveAndClose) {
        // Saved for closing: the close that follows asks nothing more.
        if (doc->CommandEnabled(static_cast<int>(id)) && doc->SaveDesign({.force = true, .checkKeys = true}))
          if (CWnd* frame = GetParentFrame()) frame->PostMessage(WM_CLOSE);
      } else if (id == kCmdRun) {
        // The message is posted, so the view still exists for the refresh below; the table is run
        // after these handlers have returned.
        if (doc->SaveForRun())
          if (CWnd* frame = GetParentFrame()) frame->PostMessage(kWmRunTable);
        Refresh(true);
      } else if (id != kStatusFieldPane) {
        doc->RunCommand(static_cast<int>(id));
        Refresh(true);
      }
      return true;
    }
  }
  return CView::OnCmdMsg(id, code, call);
}

bool CTableDesignerView::RouteToFrame(UINT id, int code, HandlerCall& call) {
  CWnd* frame = GetParentFrame();
  // Without a frame above it the view handles the command itself.
  return frame ? frame->OnCmdMsg(id, code, call) : OnCmdMsg(id, code, call);
}

LRESULT CTableDesignerView::OnSize(WPARAM, LPARAM) {
  Layout();
  return 0;
}

LRESULT CTableDesignerView::OnEraseBackground(WPARAM w, LPARAM) {
  RECT client{};
  GetClientRect(&client);
  FillRect(reinterpret_cast<HDC>(w), &client, GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

// The list's background below its rows is button face too.
LRESULT CTableDesignerView::OnListColor(WPARAM, LPARAM) {
  // The brush belongs to the system and must not be deleted.
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CTableDesignerView::OnMeasureItem(WPARAM, LPARAM l) {
  if (auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(l)) m->itemHeight = static_cast<UINT>(rowHeight_);
  return 1;
}

LRESULT CTableDesignerView::OnDrawItem(WPARAM, LPARAM l) {
  auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(l);
  // For an empty list Windows may send an item id of -1 to draw the focus; DrawRow turns it away.
  if (d && d->hwndItem == list_.hwnd) DrawRow(d->hDC, static_cast<int>(d->itemID), d->rcItem);
  return 1;
}

LRESULT CTableDesignerView::OnSetFocus(WPARAM, LPARAM) {
  // During a drag the editor is left alone; the refresh at the release places it and gives it the
  // focus.
  if (!list_.Dragging()) PlaceEditor(true);
  return 0;
}

LRESULT CTableDesignerView::OnKeyDown(WPARAM key, LPARAM) {
  HandleKey(static_cast<unsigned>(key), KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
  return 0;
}

// ---- the frame ----

const MessageMapEntry CTableDesignerWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CTableDesignerWnd::OnClose),
    VORN_MESSAGE(WM_SIZE, CTableDesignerWnd::OnSize),
    VORN_MESSAGE(WM_SETFOCUS, CTableDesignerWnd::OnSetFocusFrame),
    VORN_MESSAGE(kWmRunTable, CTableDesignerWnd::OnRunTable),
    VORN_MESSAGE(kWmInspectorRefresh, CTableDesignerWnd::OnInspectorRefresh),
};
const MessageMap CTableDesignerWnd::messageMap{"CTableDesignerWnd", &CSystemMDIChildWnd::messageMap,
                                               CTableDesignerWnd::messageEntries};

CTableDesignerWnd* CTableDesignerWnd::Create(CTableDesignerDoc* doc) {
  CMDIFrameWnd* main = MainFrame();
  if (!main || !main->hwnd || !doc) return nullptr;
  // Nobody deletes the object by hand once its window exists: PostNcDestroy does so when the
  // window goes.
  auto* window = new CTableDesignerWnd(doc);
  if (!window->LoadFrame(1, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN)) {
    // A window that came into being is destroyed and frees the object on the way. Without one no
    // such message comes, so the object is deleted directly.
    if (window->hwnd) window->DestroyWindow();
    else delete window;
    return nullptr;
  }
  RECT frame{};
  main->GetWindowRect(&frame);
  // Centred by the main window's width: 1200 gives (1200 - 500) / 2 = 350. A main window narrower
  // than the designer gives 0 instead of a negative left.
  const int left = std::max(0, static_cast<int>(frame.right - frame.left - kDesignerWidth) / 2);
  window->SetWindowPos(nullptr, left, 0, kDesignerWidth, kDesignerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!window->view_.CreateGrid(window)) {
    window->view_.Detach();
    window->DestroyWindow();
    return nullptr;
  }
  SetWndSupports(window, static_cast<IDesignSurface*>(window));
  doc->AddView(&window->view_);
  window->SetActiveView(&window->view_);
  // A preview's frame is never shown: the preview takes the view.
  if (doc->Embedded()) {
    window->view_.Refresh(false);
    return window;
  }
  window->SetWindowText(doc->Title());
  window->ShowWindow(SW_SHOW);
  window->MDIActivate();
  window->view_.Refresh(true);
  return window;
}

CTableDesignerWnd::~CTableDesignerWnd() {
  // The inspector lets go of this surface first, while the object is still whole; the document is
  // told last.
  ReleaseInspectorSurface(this);
  if (kept_) kept_->Release();
  if (CTableDesignerDoc* doc = view_.Document()) doc->WindowGone();
}

ISupports* CTableDesignerWnd::QueryInterface(int id) {
  if (id == kIidDesignSurface) return static_cast<IDesignSurface*>(this);
  // Both ids get the same pointer, and no reference is added here.
  if (id == kIidFrameItself) return static_cast<IDesignSurface*>(this);
  return nullptr;
}

ISupports* CTableDesignerWnd::SurfaceObject() {
  CTableDesignerDoc* doc = view_.Document();
  return doc && doc->Structure() ? static_cast<data::ITableStructure*>(doc->Structure()) : nullptr;
}

// Built anew on each call in a member, so a reference from an earlier call shows the newer name
// afterwards.
std::u16string& CTableDesignerWnd::FileNameBuffer() {
  CTableDesignerDoc* doc = view_.Document();
  fileName_ = doc ? doc->DisplayName(false) : std::u16string();
  return fileName_;
}

// The inspector wrote into what it shows: the grid takes the change now,
// the inspector shows the field again after its write.
void CTableDesignerWnd::SetModified(bool modified) {
  CTableDesignerDoc* doc = view_.Document();
  if (!modified || !doc) return;
  // While this is set, UpdateInspector returns at once, so a refresh set off by the change does
  // not reach into the inspector in the middle of its write.
  inspectorWriting_ = true;
  doc->TakeInspectorChange();
  inspectorWriting_ = false;
  // Several writes before the message arrives share one refresh; OnInspectorRefresh clears the
  // flag.
  if (!inspectorRefreshPosted_ && hwnd) {
    inspectorRefreshPosted_ = true;
    PostMessage(kWmInspectorRefresh);
  }
}

ISupports* CTableDesignerWnd::InspectedObject() {
  CTableDesignerDoc* doc = view_.Document();
  return doc ? doc->InspectedObject() : nullptr;
}

// Inside this class the name hides the GDI function, so PrintPage has to write
// ::vorn::SelectObject for a device context.
void CTableDesignerWnd::SelectObject(ISupports* object, int) {
  if (CTableDesignerDoc* doc = view_.Document()) doc->SelectInspected(object);
}

RECT CTableDesignerWnd::SurfaceWindowRect() {
  RECT r{};
  if (hwnd) GetWindowRect(&r);
  return r;
}

CDocTemplate* CTableDesignerWnd::SurfaceTemplate(int which) {
  if (which == 0) {
    CTableDesignerDoc* doc = view_.Document();
    return doc ? doc->GetDocTemplate() : nullptr;
  }
  return which == 2 ? FormSurfaceTemplate(2, false) : nullptr;
}

bool CTableDesignerWnd::RouteCommand(UINT id) {
  if (!hwnd) return false;
  // Sent, not posted, so the command has been through its handlers on return. True says that there
  // was a window, not that the command did anything.
  SendMessage(WM_COMMAND, id, 0);
  return true;
}

void CTableDesignerWnd::SetKeptObject(ISupports* object) {
  // The new reference is taken before the old one is released. Passing the object already kept
  // could otherwise free it in between.
  if (object) object->AddRef();
  if (kept_) kept_->Release();
  kept_ = object;
}

void CTableDesignerWnd::UpdateInspector(bool force) {
  CTableDesignerDoc* doc = view_.Document();
  if (!doc || !InspectorShown()) return;
  if (inspectorWriting_) return;  // shown again once the write is over
  bool changed = false;
  ISupports* object = doc->InspectedObject(&changed);
  // The last argument is 1 if the caller forces it or the document reports a change, otherwise 0.
  if (IPropertiesTool* tool = GetPropertiesTool()) tool->InspectFor(object, this, force || changed ? 1 : 0);
}

LRESULT CTableDesignerWnd::OnInspectorRefresh(WPARAM, LPARAM) {
  // Cleared first, so that a write during the update can post a new refresh.
  inspectorRefreshPosted_ = false;
  UpdateInspector(true);
  return 0;
}

void CTableDesignerWnd::OnActivationChange(bool active, CWnd* next) {
  CSystemMDIChildWnd::OnActivationChange(active, next);
  CTableDesignerDoc* doc = view_.Document();
  if (active && doc && !doc->Embedded()) FollowSurfaceInInspector(this);
}

// The last call a window gets: the object frees itself and must have come from new. Code that
// follows a DestroyWindow must not touch the object again.
void CTableDesignerWnd::PostNcDestroy() { delete this; }

void CTableDesignerWnd::DocumentClosed() {
  view_.Detach();
  DestroyWindow();
}

LRESULT CTableDesignerWnd::OnClose(WPARAM, LPARAM) {
  CTableDesignerDoc* doc = view_.Document();
  // The document asks and, when it goes, closes this window.
  if (doc) doc->Close();
  else DestroyWindow();
  return 0;
}

LRESULT CTableDesignerWnd::OnRunTable(WPARAM, LPARAM) {
  if (CTableDesignerDoc* doc = view_.Document()) doc->RunTable();  // this window goes with it
  return 0;
}

LRESULT CTableDesignerWnd::OnSize(WPARAM w, LPARAM l) {
  // An MDI child needs the default handling of WM_SIZE, which among other things deals with
  // maximizing.
  const LRESULT result = Default();
  (void)w;
  (void)l;
  // The first WM_SIZE can arrive while the frame is being created, before the view has a window.
  if (view_.hwnd) {
    RECT client{};
    GetClientRect(&client);
    view_.MoveWindow(0, 0, client.right, client.bottom);
  }
  return result;
}

LRESULT CTableDesignerWnd::OnSetFocusFrame(WPARAM, LPARAM) {
  // The frame does not keep the focus for itself but passes it to the current cell's editor, or to
  // the list in table mode.
  if (view_.hwnd) view_.Refresh(true);
  return 0;
}

}  // namespace vorn
