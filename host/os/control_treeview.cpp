// The tree view "SysTreeView32" (tree_view.h). Items are records linked
// to their parent and siblings; the tree keeps the set of live records so
// that a stale or made-up handle is refused. Rows are the items whose
// ancestors are all expanded, counted from the first root; painting and
// hit tests walk only the rows from the top row down to the window's end.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/tree_view.h"
#include "host/os/window_tree.h"

namespace vorn {

// One node of the tree. Siblings form a doubly linked list whose ends the parent holds in first
// and last, so inserting and unlinking need no walk. A record whose parent is null can only be the
// root held in TreeState; the walks use that to know where to stop.
struct TreeItemRecord {
  std::u16string text;
  UINT state = 0;
  // The children field is what the owner declared through TVIF_CHILDREN. It gives a button to an
  // item whose children are not inserted yet, and real children take precedence over it when
  // GetItem answers.
  int image = 0, selectedImage = 0, children = 0;
  LPARAM data = 0;
  TreeItemRecord *parent = nullptr, *first = nullptr, *last = nullptr, *prev = nullptr, *next = nullptr;
};

using namespace controls;

namespace {

// The button size is odd so that the box has a centre pixel, with four pixels on each side of it,
// where the plus and minus strokes cross.
constexpr int kTreeEditId = 1, kButtonSize = 9, kDefaultIndent = 19;

// The state of one tree window. The caret, top and editing pointers do not own their records; the
// live set does, and DeleteRecords clears these pointers before a record goes away.
struct TreeState {
  // The root is a sentinel that is never painted, never handed out as a handle and never in the
  // live set, so it has no expanded state to consult and does not count as an item.
  TreeItemRecord root;  // the records under TVI_ROOT are its children
  std::unordered_set<TreeItemRecord*> live;
  // A null top stands for the first root, and a null caret means that nothing is selected. Read
  // the top through TopRow, since a collapse can leave this pointer on a hidden row.
  TreeItemRecord *caret = nullptr, *top = nullptr, *editing = nullptr;
  HWND edit = nullptr;
  HIMAGELIST images = nullptr, stateImages = nullptr;
  int indent = kDefaultIndent;
  COLORREF text = CLR_DEFAULT, background = CLR_DEFAULT;
  // The bold face of the font `boldOf`, made again when the font changes.
  HFONT boldOf = nullptr, bold = nullptr;
  // How far the rows are scrolled left, in pixels; a measure of the rows
  // is owed (posted once for a batch of changes).
  int scrollX = 0;
  bool measureOwed = false;
  // The live set holds every record at any depth, so a flat loop frees the whole tree without
  // following links. The root is a member and goes with the state.
  ~TreeState() {
    for (TreeItemRecord* r : live) delete r;
    if (bold) DeleteObject(bold);
  }
};

TreeState* TreeStateOf(HWND hwnd) { return StateOf<TreeState>(hwnd); }

// Looks the pointer up in the set without reading through it, so a handle whose record was freed
// can still be passed in. Use it again after each call that lets the parent window run, because
// the parent may delete items there.
TreeItemRecord* Live(TreeState* s, HTREEITEM h) { return h && s->live.count(h) ? h : nullptr; }

// The record a parent handle names: TVI_ROOT and null are the root.
TreeItemRecord* ParentRecord(TreeState* s, HTREEITEM h) {
  if (!h || h == TVI_ROOT) return &s->root;
  return Live(s, h);
}

// The header has to be the first member of the larger notification structure, because its address
// is sent as the address of the whole. The send is synchronous: the parent's answer comes back as
// the result, and the parent may change the tree before this returns.
LRESULT TreeNotify(HWND hwnd, NMHDR* header, UINT code) {
  header->hwndFrom = hwnd;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  header->code = code;
  return SendMessageW(GetParent(hwnd), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

// Fills in everything but the text, which the mask leaves out; the label editing code adds it when
// it has some to send. A null record gives a null handle and zeros.
void Describe(const TreeItemRecord* r, TVITEMW* item) {
  item->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item->hItem = const_cast<TreeItemRecord*>(r);
  item->state = r ? r->state : 0;
  item->stateMask = 0xFFFF;
  item->lParam = r ? r->data : 0;
  item->iImage = r ? r->image : 0;
  item->iSelectedImage = r ? r->selectedImage : 0;
}

// A null record leaves its half of the structure zeroed, which is how a selection change with no
// old or no new item is told.
LRESULT NotifyItems(HWND hwnd, UINT code, UINT action, const TreeItemRecord* old, const TreeItemRecord* now) {
  NMTREEVIEWW n{};
  n.action = action;
  if (old) Describe(old, &n.itemOld);
  if (now) Describe(now, &n.itemNew);
  return TreeNotify(hwnd, &n.hdr, code);
}

// Tests the ancestors only, not the item's own expanded bit. The loop stops before the root, so
// the items directly under it always show.
bool Shows(const TreeItemRecord* r) {
  for (const TreeItemRecord* p = r->parent; p && p->parent; p = p->parent)
    if (!(p->state & TVIS_EXPANDED)) return false;
  return true;
}

// The row after `r` in showing order, null after the last.
TreeItemRecord* NextRow(TreeItemRecord* r) {
  // Goes down into an expanded item first. Otherwise it climbs until some ancestor, or the item
  // itself, has a next sibling. With A expanded over B and B the last child, the row after B is
  // the sibling after A.
  if (r->first && (r->state & TVIS_EXPANDED)) return r->first;
  for (; r && r->parent; r = r->parent)
    if (r->next) return r->next;
  return nullptr;
}

// The reverse of NextRow. A first child is preceded by its parent, unless that is the root. Any
// other item is preceded by the last showing descendant of its previous sibling, found by
// following last through expanded items.
TreeItemRecord* PreviousRow(TreeItemRecord* r) {
  if (!r->prev) return r->parent && r->parent->parent ? r->parent : nullptr;
  TreeItemRecord* p = r->prev;
  while (p->last && (p->state & TVIS_EXPANDED)) p = p->last;
  return p;
}

// Counts the ancestors below the root, so an item directly under the root has depth 0.
int Depth(const TreeItemRecord* r) {
  int depth = 0;
  for (const TreeItemRecord* p = r->parent; p && p->parent; p = p->parent) ++depth;
  return depth;
}

// All rows share one height: the font's plus 2, or an image's plus 1 if that is greater. Painting,
// hit tests and scrolling all turn rows into pixels by this one number, so they must agree on it.
int RowHeight(HWND hwnd, TreeState* s) {
  int height = ControlFontHeight(hwnd) + 2;
  int w = 0, h = 0;
  if (s->images && ImageList_GetIconSize(s->images, &w, &h)) height = std::max(height, h + 1);
  if (s->stateImages && ImageList_GetIconSize(s->stateImages, &w, &h)) height = std::max(height, h + 1);
  return height;
}

// Counts whole rows only. A client 100 pixels high with rows of 18 gives 5, and the 10 pixels left
// over show part of a sixth row that is not counted.
int VisibleRows(HWND hwnd, TreeState* s) {
  RECT client;
  GetClientRect(hwnd, &client);
  return std::max(0, static_cast<int>((client.bottom - client.top) / RowHeight(hwnd, s)));
}

// A top row hidden by a collapse is forgotten here, and the view falls back to the first root. The
// result is null only when the tree is empty.
TreeItemRecord* TopRow(TreeState* s) {
  if (s->top && !Shows(s->top)) s->top = nullptr;
  return s->top ? s->top : s->root.first;
}

// The row number of `r` counted from the top row; -1 above it or hidden.
int RowOf(TreeState* s, const TreeItemRecord* r, int limit) {
  int row = 0;
  for (TreeItemRecord* p = TopRow(s); p && row <= limit; p = NextRow(p), ++row)
    if (p == r) return row;
  return -1;
}

// The left edge of the item's own part (state image, image, text).
int ItemLeft(HWND hwnd, const TreeItemRecord* r, TreeState* s) {
  const bool atRoot = StyleOf(hwnd) & TVS_LINESATROOT;
  // With TVS_LINESATROOT each level moves right by one indent to make room for the roots' own
  // buttons. At depth 2 and an indent of 19 that gives 57, less the scrolled distance; without the
  // style it is 38.
  return (Depth(r) + (atRoot ? 1 : 0)) * s->indent - s->scrollX;
}

int ImageWidth(HIMAGELIST list) {
  int w = 0, h = 0;
  return list && ImageList_GetIconSize(list, &w, &h) ? w : 0;
}

// The cached face is keyed by the control's font handle, so a new font drops the old bold face and
// derives another. If the creation fails, the plain font is returned and bold items still get
// drawn.
HFONT BoldFont(HWND hwnd, TreeState* s) {
  HFONT font = ControlFont(hwnd);
  if (s->bold && s->boldOf == font) return s->bold;
  if (s->bold) DeleteObject(s->bold);
  LOGFONTW face{};
  GetObjectW(font, sizeof face, &face);
  face.lfWeight = FW_BOLD;
  s->bold = CreateFontIndirectW(&face);
  s->boldOf = font;
  return s->bold ? s->bold : font;
}

// The face an item's text is drawn and measured in.
HFONT ItemFont(HWND hwnd, TreeState* s, const TreeItemRecord* r) {
  // TextWidth and PaintTree both ask here. If they chose differently, labels would be clipped and
  // hits on the label's end would miss.
  return (r->state & TVIS_BOLD) ? BoldFont(hwnd, s) : ControlFont(hwnd);
}

int TextWidth(HWND hwnd, TreeState* s, const TreeItemRecord* r) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, ItemFont(hwnd, s, r));
  SIZE size{};
  GetTextExtentPoint32W(dc, r->text.c_str(), static_cast<int>(r->text.size()), &size);
  // The earlier font goes back before the device context is released, so that no font of this
  // control stays selected in it.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

// The x positions of one row's columns in client pixels, already scrolled. Each column ends where
// the next begins, and a column without an image list has no width.
struct RowParts {
  int button, stateLeft, imageLeft, textLeft, textRight;
};
RowParts PartsOf(HWND hwnd, TreeState* s, const TreeItemRecord* r) {
  RowParts p{};
  const int left = ItemLeft(hwnd, r, s);
  p.button = left - s->indent;
  p.stateLeft = left;
  p.imageLeft = p.stateLeft + (s->stateImages ? ImageWidth(s->stateImages) : 0);
  p.textLeft = p.imageLeft + (s->images ? ImageWidth(s->images) + 2 : 0);
  // The 4 extra pixels are a margin of 2 on each side of the text; painting shifts the text right
  // by 2 to match. For example, a textLeft of 72 and a text 50 wide give a textRight of 126.
  p.textRight = p.textLeft + TextWidth(hwnd, s, r) + 4;
  return p;
}

// Every change repaints, and owes a measure of the rows for the bars.
void Repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, kTrue);
  TreeState* s = TreeStateOf(hwnd);
  // The flag merges a batch: a thousand inserts in a row post one message, and the walk over all
  // rows happens once, after them. MeasureRows clears the flag.
  if (s && !s->measureOwed) {
    s->measureOwed = true;
    PostMessageW(hwnd, kTreeMeasureRows, 0, 0);
  }
}

// ---- items

TreeItemRecord* InsertItem(HWND hwnd, TreeState* s, const TVINSERTSTRUCTW& in) {
  TreeItemRecord* parent = ParentRecord(s, in.hParent);
  // A parent handle that is not live fails the insert before anything is allocated.
  if (!parent) return nullptr;
  auto* r = new TreeItemRecord;
  const TVITEMW& item = in.item;
  if ((item.mask & TVIF_TEXT) && item.pszText) r->text = item.pszText;
  // The selected bit is taken out because only Select sets it, together with the caret. An item
  // inserted as selected would otherwise look like a second selection.
  if (item.mask & TVIF_STATE) r->state = item.state & item.stateMask & ~TVIS_SELECTED;
  if (item.mask & TVIF_IMAGE) r->image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) r->selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM) r->data = item.lParam;
  if (item.mask & TVIF_CHILDREN) r->children = item.cChildren;
  r->parent = parent;
  TreeItemRecord* after = in.hInsertAfter == TVI_FIRST ? nullptr : parent->last;
  if (in.hInsertAfter == TVI_SORT) {
    after = nullptr;
    // Stops at the first sibling whose text is greater, so an equal text goes after those already
    // there. Inserting b among a, b, c puts it between the old b and c. The comparison is by code
    // unit, so capitals sort before small letters. It assumes the siblings are already in order.
    for (TreeItemRecord* c = parent->first; c && c->text <= r->text; c = c->next) after = c;
  } else if (in.hInsertAfter != TVI_FIRST && in.hInsertAfter != TVI_LAST) {
    // A handle that is not live, or that belongs to another parent, is ignored and the item goes
    // last, since after was already set to the parent's last child.
    TreeItemRecord* given = Live(s, in.hInsertAfter);
    if (given && given->parent == parent) after = given;
  }
  // Both neighbours are read before either is changed. Where a neighbour is missing, the parent's
  // first or last takes the link instead, which covers an empty list as well.
  r->prev = after;
  r->next = after ? after->next : parent->first;
  (r->next ? r->next->prev : parent->last) = r;
  (after ? after->next : parent->first) = r;
  s->live.insert(r);
  Repaint(hwnd);
  return r;
}

// Takes the record out of its sibling list but leaves its own links and its children alone. The
// branch hangs together and can still be walked until DeleteRecords frees it.
void Unlink(TreeItemRecord* r) {
  TreeItemRecord* parent = r->parent;
  (r->prev ? r->prev->next : parent->first) = r->next;
  (r->next ? r->next->prev : parent->last) = r->prev;
}

void EndEdit(HWND hwnd, TreeState* s, bool keep);

// Frees `r` and its descendants; the caret and the top row move off them.
void DeleteRecords(HWND hwnd, TreeState* s, TreeItemRecord* r) {
  // The editor is closed while the record is still live, so that EndEdit can report the cancelled
  // edit to the parent with a valid item.
  if (s->editing == r) EndEdit(hwnd, s, false);
  while (r->first) {
    TreeItemRecord* child = r->first;
    Unlink(child);
    DeleteRecords(hwnd, s, child);
  }
  if (s->caret == r) s->caret = nullptr;
  if (s->top == r) s->top = nullptr;
  s->live.erase(r);
  delete r;
}

LRESULT DeleteItem(HWND hwnd, TreeState* s, HTREEITEM h) {
  // Null and TVI_ROOT both mean the whole tree. The editor is closed once up front, and the roots
  // are then freed one by one from the front.
  if (!h || h == TVI_ROOT) {
    EndEdit(hwnd, s, false);
    while (s->root.first) {
      TreeItemRecord* r = s->root.first;
      Unlink(r);
      DeleteRecords(hwnd, s, r);
    }
    Repaint(hwnd);
    return 1;
  }
  TreeItemRecord* r = Live(s, h);
  if (!r) return 0;
  const bool hadCaret = s->caret != nullptr;
  // The top row moves to a row that stays.
  if (s->top && (s->top == r || !Live(s, s->top))) s->top = nullptr;
  // The top row may lie several levels below the deleted item, so its whole chain of ancestors is
  // searched. Finding the item there sends the view back to the first root.
  for (TreeItemRecord* p = s->top; p; p = p->parent)
    if (p == r) s->top = nullptr;
  Unlink(r);
  DeleteRecords(hwnd, s, r);
  // Sent only when the caret was lost with the branch. Both items are null because the old record
  // has been freed by now and nothing has been selected in its place.
  if (hadCaret && !s->caret) NotifyItems(hwnd, TVN_SELCHANGEDW, TVC_UNKNOWN, nullptr, nullptr);
  Repaint(hwnd);
  return 1;
}

LRESULT GetItem(TreeState* s, TVITEMW* item) {
  TreeItemRecord* r = item ? Live(s, item->hItem) : nullptr;
  if (!r) return 0;
  if (item->mask & TVIF_TEXT && item->pszText && item->cchTextMax > 0) {
    // One place is kept for the terminator, so a buffer of 4 receives Fol from Folder. A longer
    // text is cut without an error.
    const size_t n = std::min(r->text.size(), static_cast<size_t>(item->cchTextMax - 1));
    std::copy_n(r->text.data(), n, item->pszText);
    item->pszText[n] = 0;
  }
  // A zero state mask is read as a request for all the state bits, not for none.
  if (item->mask & TVIF_STATE) item->state = r->state & (item->stateMask ? item->stateMask : 0xFFFF);
  if (item->mask & TVIF_IMAGE) item->iImage = r->image;
  if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = r->selectedImage;
  if (item->mask & TVIF_PARAM) item->lParam = r->data;
  if (item->mask & TVIF_CHILDREN) item->cChildren = r->first ? 1 : r->children;
  return 1;
}

LRESULT SetItem(HWND hwnd, TreeState* s, const TVITEMW* item) {
  TreeItemRecord* r = item ? Live(s, item->hItem) : nullptr;
  if (!r) return 0;
  if (item->mask & TVIF_TEXT) r->text = item->pszText ? item->pszText : u"";
  if (item->mask & TVIF_STATE) {
    const UINT mask = item->stateMask & ~TVIS_SELECTED;  // selection moves only through the caret
    // Only the bits named in the mask change. With a state of 0x60 and a mask of 0x20, a given
    // value of 0 leaves 0x40.
    r->state = (r->state & ~mask) | (item->state & mask);
  }
  if (item->mask & TVIF_IMAGE) r->image = item->iImage;
  if (item->mask & TVIF_SELECTEDIMAGE) r->selectedImage = item->iSelectedImage;
  if (item->mask & TVIF_PARAM) r->data = item->lParam;
  if (item->mask & TVIF_CHILDREN) r->children = item->cChildren;
  Repaint(hwnd);
  return 1;
}

TreeItemRecord* NextItem(HWND hwnd, TreeState* s, UINT code, HTREEITEM h) {
  if (code == TVGN_ROOT) return s->root.first;
  if (code == TVGN_CARET) return s->caret;
  if (code == TVGN_FIRSTVISIBLE) return TopRow(s);
  if (code == TVGN_DROPHILITE) return nullptr;
  // Only the child query takes null or TVI_ROOT, and it then answers with the first root. The
  // other relations need a live item.
  TreeItemRecord* r = code == TVGN_CHILD ? ParentRecord(s, h) : Live(s, h);
  if (!r) return nullptr;
  switch (code) {
    case TVGN_NEXT: return r->next;
    case TVGN_PREVIOUS: return r->prev;
    // The root must not leak out as a handle, so a top level item answers that it has no parent.
    case TVGN_PARENT: return r->parent != &s->root ? r->parent : nullptr;
    case TVGN_CHILD: return r->first;
    case TVGN_NEXTVISIBLE: {
      if (!Shows(r)) return nullptr;
      TreeItemRecord* next = NextRow(r);
      // The next row counts as visible only if it lies wholly inside the window; a next row that
      // is expanded into view but scrolled out gives null.
      const int row = next ? RowOf(s, next, VisibleRows(hwnd, s)) : -1;
      return row >= 0 && row < VisibleRows(hwnd, s) ? next : nullptr;
    }
    case TVGN_PREVIOUSVISIBLE: return Shows(r) ? PreviousRow(r) : nullptr;
    default: return nullptr;
  }
}

void EnsureVisible(HWND hwnd, TreeState* s, TreeItemRecord* r) {
  // Opens the ancestors directly, with no expanding notifications. This comes before the row
  // search, since a row inside a closed branch would not be found.
  for (TreeItemRecord* p = r->parent; p && p != &s->root; p = p->parent) p->state |= TVIS_EXPANDED;
  const int rows = std::max(1, VisibleRows(hwnd, s));
  const int row = RowOf(s, r, rows);
  if (row >= 0 && row < rows) return;
  // Above the top row, or below the last that shows: the item becomes the
  // top row, or the last row when it lies below.
  bool below = false;
  for (TreeItemRecord* p = TopRow(s); p; p = NextRow(p))
    if (p == r) below = true;
  TreeItemRecord* top = r;
  // Climbing rows - 1 steps puts the item in the last whole row. With 5 rows and the item at row
  // 9, the top becomes row 5 and the window shows rows 5 to 9.
  if (below)
    for (int k = 1; k < rows; ++k)
      if (TreeItemRecord* up = PreviousRow(top)) top = up;
  s->top = top;
  Repaint(hwnd);
}

// Moves the caret after asking the parent; false when it refused.
bool Select(HWND hwnd, TreeState* s, TreeItemRecord* r, UINT action) {
  // Choosing the current caret again succeeds without any notification and without scrolling to
  // it.
  if (r == s->caret) return true;
  if (NotifyItems(hwnd, TVN_SELCHANGINGW, action, s->caret, r)) return false;
  if (r && !Live(s, r)) return false;  // the parent deleted it meanwhile
  // The caret is read again after the notification, because the parent may have moved it or
  // deleted its item while it was being asked.
  TreeItemRecord* old = Live(s, s->caret);
  if (old) old->state &= ~TVIS_SELECTED;
  s->caret = r;
  if (r) {
    r->state |= TVIS_SELECTED;
    EnsureVisible(hwnd, s, r);
  }
  Repaint(hwnd);
  NotifyItems(hwnd, TVN_SELCHANGEDW, action, old, r);
  return true;
}

// Expands, collapses or toggles; asks the parent first when `ask` (the
// mouse and keys ask, TVM_EXPAND does as well).
LRESULT Expand(HWND hwnd, TreeState* s, TreeItemRecord* r, UINT how) {
  if (!r) return 0;
  const bool open = r->state & TVIS_EXPANDED;
  const UINT action = how & 0x3;
  const bool toOpen = action == TVE_TOGGLE ? !open : action == TVE_EXPAND;
  // A request that changes nothing returns 0 and sends nothing. The low two bits carry the action:
  // 1 collapses, 2 expands and 3 toggles.
  if (toOpen == open || action == 0) return 0;
  // An item with only a declared count passes, so that the parent can insert the children while it
  // handles the expanding notification.
  if (!r->first && !r->children) return 0;
  if (NotifyItems(hwnd, TVN_ITEMEXPANDINGW, toOpen ? TVE_EXPAND : TVE_COLLAPSE, nullptr, r)) return 0;
  if (!Live(s, r)) return 0;
  // This precedes the caret's move on purpose: Select calls EnsureVisible, which opens the
  // ancestors of the collapsed item but not the item itself, so the branch stays closed.
  r->state = toOpen ? (r->state | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (r->state & ~TVIS_EXPANDED);
  // A caret inside a collapsed branch moves up to it.
  if (!toOpen && s->caret)
    for (TreeItemRecord* p = s->caret->parent; p && p != &s->root; p = p->parent)
      if (p == r) {
        Select(hwnd, s, r, TVC_UNKNOWN);
        break;
      }
  Repaint(hwnd);
  NotifyItems(hwnd, TVN_ITEMEXPANDEDW, toOpen ? TVE_EXPAND : TVE_COLLAPSE, nullptr, r);
  return 1;
}

// ---- hit tests and rectangles

TreeItemRecord* RowAt(HWND hwnd, TreeState* s, int y) {
  if (y < 0) return nullptr;
  const int row = y / RowHeight(hwnd, s);
  TreeItemRecord* r = TopRow(s);
  for (int k = 0; r && k < row; ++k) r = NextRow(r);
  return r;
}

TreeItemRecord* HitTest(HWND hwnd, TreeState* s, TVHITTESTINFO* info) {
  RECT client;
  GetClientRect(hwnd, &client);
  info->hItem = nullptr;
  if (info->pt.x < client.left || info->pt.x >= client.right || info->pt.y < client.top ||
      info->pt.y >= client.bottom) {
    info->flags = TVHT_NOWHERE;
    return nullptr;
  }
  TreeItemRecord* r = RowAt(hwnd, s, info->pt.y);
  if (!r) {
    info->flags = TVHT_NOWHERE;
    return nullptr;
  }
  info->hItem = r;
  const RowParts p = PartsOf(hwnd, s, r);
  const int x = info->pt.x;
  // The columns are tested from left to right, each test relying on the ones before it having
  // failed. The button's zone is the full indent column, wider than the box that is drawn, and it
  // counts only for items that have or declare children.
  if (x < p.stateLeft)
    info->flags = x >= p.button && (r->first || r->children) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
  else if (x < p.imageLeft)
    info->flags = TVHT_ONITEMSTATEICON;
  else if (x < p.textLeft)
    info->flags = TVHT_ONITEMICON;
  else if (x < p.textRight)
    info->flags = TVHT_ONITEMLABEL;
  else
    info->flags = TVHT_ONITEMRIGHT;
  return r;
}

LRESULT ItemRect(HWND hwnd, TreeState* s, BOOL textOnly, RECT* rect) {
  if (!rect) return 0;
  HTREEITEM asked = nullptr;  // the item comes in the rectangle's first bytes
  std::memcpy(&asked, rect, sizeof asked);
  TreeItemRecord* r = Live(s, asked);
  if (!r || !Shows(r)) return 0;
  const int rows = VisibleRows(hwnd, s);
  const int row = RowOf(s, r, rows);
  // One row more than the whole rows is accepted, so an item partly cut off at the bottom still
  // gets a rectangle.
  if (row < 0 || row >= rows + 1) return 0;
  const int height = RowHeight(hwnd, s);
  RECT client;
  GetClientRect(hwnd, &client);
  const RowParts p = PartsOf(hwnd, s, r);
  *rect = {textOnly ? p.textLeft : client.left, row * height, textOnly ? p.textRight : client.right, (row + 1) * height};
  return 1;
}

// ---- scroll bars

// The bars follow the rows that show: the horizontal one while the widest
// row in the window reaches past the client, the vertical one while more
// rows show than fit. The room is taken without the bars first, so that a
// bar shown never hides the row that asked for it.
void MeasureRows(HWND hwnd, TreeState* s) {
  // Cleared before the work, so that a change made while the bars are being set can owe a new
  // measure.
  s->measureOwed = false;
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD style = StyleOf(hwnd);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL), barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Adds back what the present bars take, so the choice does not depend on whether they are
  // already shown.
  const int width = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  const int height = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  const int rowHeight = RowHeight(hwnd, s);
  TreeItemRecord* top = TopRow(s);
  int rows = 0, topIndex = -1, widest = 0, y = 0;
  for (TreeItemRecord* r = s->root.first; r; r = NextRow(r), ++rows) {
    if (r == top) topIndex = rows;
    // Every row is counted for the vertical range, but only those from the top row to the window's
    // end are measured for width, because measuring text is the costly part. Adding scrollX back
    // gives a width that does not change as the view scrolls.
    if (topIndex < 0 || y >= height) continue;
    widest = std::max(widest, PartsOf(hwnd, s, r).textRight + s->scrollX);
    y += rowHeight;
  }
  bool vertical = rows * rowHeight > height;
  bool horizontal = widest > width - (vertical ? barWidth : 0);
  // The horizontal bar takes height and may push the last row out, which calls for the vertical
  // one too. With 180 pixels of rows in a height of 190 and a bar of 17, only 173 remain, so both
  // bars show.
  if (horizontal && !vertical) {
    vertical = rows * rowHeight > height - barHeight;
    horizontal = widest > width - (vertical ? barWidth : 0);
  }
  const int room = width - (vertical ? barWidth : 0), fit = (height - (horizontal ? barHeight : 0)) / rowHeight;
  // Pulls the view back when the widest row has shrunk or the window has grown, and all the way to
  // 0 when no horizontal bar is needed.
  const int scrollX = horizontal ? std::clamp(s->scrollX, 0, std::max(0, widest - room)) : 0;
  if (scrollX != s->scrollX) {
    s->scrollX = scrollX;
    InvalidateRect(hwnd, nullptr, kTrue);
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range is inclusive, hence the minus one. A width of 300 in a room of 200 gives a maximum
  // of 299 and a page of 200, from which Scroll derives a last position of 100.
  info.nMax = std::max(widest - 1, 0);
  info.nPage = static_cast<UINT>(std::max(room, 1));
  info.nPos = s->scrollX;
  SetScrollInfo(hwnd, SB_HORZ, &info, kTrue);
  info.nMax = std::max(rows - 1, 0);
  info.nPage = static_cast<UINT>(std::max(fit, 1));
  info.nPos = std::max(topIndex, 0);
  SetScrollInfo(hwnd, SB_VERT, &info, kTrue);
  ShowScrollBar(hwnd, SB_HORZ, horizontal ? kTrue : kFalse);
  ShowScrollBar(hwnd, SB_VERT, vertical ? kTrue : kFalse);
}

// The step a bar's code asks for, from `at` in a range of `most` with
// pages of `page` and lines of `line`.
int ScrolledTo(WPARAM code, int at, int most, int page, int line) {
  switch (LOWORD(code)) {
    case SB_LINEUP: at -= line; break;
    case SB_LINEDOWN: at += line; break;
    case SB_PAGEUP: at -= page; break;
    case SB_PAGEDOWN: at += page; break;
    case SB_TOP: at = 0; break;
    case SB_BOTTOM: at = most; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: at = static_cast<short>(HIWORD(code)); break;
    default: break;
  }
  // Clamping lets the steps above overshoot. From 2, with a page of 5 and a last position of 3, a
  // page down gives 7 and ends at 3. Content smaller than a page makes most negative, and the
  // position is then 0.
  return std::clamp(at, 0, std::max(most, 0));
}

void EndEdit(HWND hwnd, TreeState* s, bool keep);

void Scroll(HWND hwnd, TreeState* s, WPARAM code, bool vertical) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  if (!GetScrollInfo(hwnd, vertical ? SB_VERT : SB_HORZ, &info)) return;
  const int page = std::max(static_cast<int>(info.nPage), 1), most = info.nMax + 1 - page;
  const int at = ScrolledTo(code, info.nPos, most, page, vertical ? 1 : s->indent);
  if (at == info.nPos) return;
  // The editor is a child window placed for the old position, so it is closed with its text kept
  // before the rows move. It also comes before the walk below, since the parent hears of it and
  // may change the items.
  EndEdit(hwnd, s, true);
  if (vertical) {
    TreeItemRecord* r = s->root.first;
    // The vertical position is a row number, so the new top row is found by walking that many rows
    // from the first root.
    for (int k = 0; r && k < at; ++k) r = NextRow(r);
    s->top = r;
  } else {
    s->scrollX = at;
  }
  Repaint(hwnd);
}

// ---- label editing

LRESULT TreeEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

void EndEdit(HWND hwnd, TreeState* s, bool keep) {
  if (!s->edit) return;
  // Both fields are emptied first because destroying the editor can take its focus away, which
  // brings EN_KILLFOCUS and a second call here. That call finds no editor and returns.
  HWND edit = std::exchange(s->edit, nullptr);
  TreeItemRecord* r = std::exchange(s->editing, nullptr);
  // The text must be read before the window is destroyed.
  std::u16string text = WindowText(edit);
  DestroyWindow(edit);
  if (!Live(s, r)) return;
  NMTVDISPINFOW info{};
  Describe(r, &info.item);
  info.item.mask |= TVIF_TEXT;
  info.item.pszText = keep ? text.data() : nullptr;
  // The new text is stored only when the parent answers nonzero. A cancelled edit is reported too,
  // with a null text, and changes nothing. The record is checked once more because the parent may
  // have deleted it while answering.
  if (TreeNotify(hwnd, &info.hdr, TVN_ENDLABELEDITW) && keep && Live(s, r)) {
    r->text = text;
    Repaint(hwnd);
  }
}

HWND EditLabel(HWND hwnd, TreeState* s, TreeItemRecord* r) {
  // Only one label is edited at a time; an edit still open is finished with its text kept.
  EndEdit(hwnd, s, true);
  if (!r) return nullptr;
  NMTVDISPINFOW info{};
  Describe(r, &info.item);
  // Here a nonzero answer means that the parent refuses the edit, the opposite of its meaning when
  // the edit ends.
  if (TreeNotify(hwnd, &info.hdr, TVN_BEGINLABELEDITW) || !Live(s, r)) return nullptr;
  EnsureVisible(hwnd, s, r);
  RECT place{};
  HTREEITEM asked = r;  // the message takes the item in the rectangle's first bytes
  std::memcpy(&place, &asked, sizeof asked);
  if (!ItemRect(hwnd, s, kTrue, &place)) return nullptr;
  // Leaves room to type, with a width of at least 60. A label from 40 to 70 gives the larger of 90
  // and 100, so the editor ends at 100.
  place.right = std::max(place.right + 20, place.left + 60);
  s->edit = CreateWindowExW(0, u"Edit", r->text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                            place.left, place.top, place.right - place.left, place.bottom - place.top, hwnd,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTreeEditId)), nullptr, nullptr);
  if (!s->edit) return nullptr;
  s->editing = r;
  SendMessageW(s->edit, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont(hwnd)), 0);
  // The editor's own procedure is stored before it is replaced, because TreeEditProc looks it up
  // for each message and the next call may already bring one.
  SetPropW(s->edit, u"vorn.treeview.edit", reinterpret_cast<HANDLE>(GetWindowLongPtrW(s->edit, GWLP_WNDPROC)));
  SetWindowLongPtrW(s->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeEditProc));
  SetFocus(s->edit);
  SendMessageW(s->edit, EM_SETSEL, 0, -1);
  return s->edit;
}

// The label editor: Enter keeps the text, Esc drops it.
LRESULT TreeEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, u"vorn.treeview.edit"));
  // Asks for all keys so that in a dialog Enter and Esc reach the editor instead of pressing the
  // dialog's buttons.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS | CallWindowProcW(old, hwnd, message, wParam, lParam);
  if (message == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
    // The parent is fetched first because EndEdit destroys this window. For the same reason the
    // key is not passed on to the old procedure.
    HWND tree = GetParent(hwnd);
    if (TreeState* s = TreeStateOf(tree)) EndEdit(tree, s, wParam == VK_RETURN);
    SetFocus(tree);
    return 0;
  }
  return CallWindowProcW(old, hwnd, message, wParam, lParam);
}

// ---- painting

COLORREF Chosen(COLORREF given, int system) {
  return given == CLR_NONE || given == CLR_DEFAULT ? GetSysColor(system) : given;
}

void PaintTree(HWND hwnd, TreeState* s, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH back = CreateSolidBrush(Chosen(s->background, COLOR_WINDOW));
  FillRect(dc, &client, back);
  DeleteObject(back);
  const DWORD style = StyleOf(hwnd);
  const int height = RowHeight(hwnd, s);
  // The editor's focus counts as the tree's own, so the selected row keeps its highlight while its
  // label is edited.
  const bool focused = GetFocus() == hwnd || (s->edit && GetFocus() == s->edit);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(hwnd));
  HPEN linePen = CreatePen(PS_DOT, 1, GetSysColor(COLOR_GRAYTEXT));
  HPEN boxPen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
  HPEN markPen = CreatePen(PS_SOLID, 1, Chosen(s->text, COLOR_WINDOWTEXT));
  HGDIOBJ oldPen = SelectObject(dc, linePen);
  SetBkMode(dc, TRANSPARENT);
  int y = 0;
  for (TreeItemRecord* r = TopRow(s); r && y < client.bottom; r = NextRow(r), y += height) {
    const RowParts p = PartsOf(hwnd, s, r);
    const int mid = y + height / 2;
    // Items directly under the root get lines and a button only with TVS_LINESATROOT, since
    // otherwise ItemLeft leaves no column for them.
    const bool rooted = r->parent != &s->root || (style & TVS_LINESATROOT);
    if ((style & TVS_HASLINES) && rooted) {
      SelectObject(dc, linePen);
      const int cx = p.button + s->indent / 2;
      // The vertical stroke starts at the middle for the very first root, which has nothing above
      // it, and ends at the middle for a last sibling, which has nothing below.
      MoveToEx(dc, cx, r->prev || r->parent != &s->root ? y : mid, nullptr);
      LineTo(dc, cx, r->next ? y + height : mid);
      MoveToEx(dc, cx, mid, nullptr);
      LineTo(dc, p.stateLeft, mid);
      // The lines of the ancestors that have siblings below.
      int ax = cx - s->indent;
      // Each step goes up one level and left one indent. It stops at a negative x, which also
      // leaves out the roots' column when that column does not exist.
      for (TreeItemRecord* a = r->parent; a && a != &s->root && ax >= 0; a = a->parent, ax -= s->indent)
        if (a->next) {
          MoveToEx(dc, ax, y, nullptr);
          LineTo(dc, ax, y + height);
        }
    }
    if ((style & TVS_HASBUTTONS) && rooted && (r->first || r->children)) {
      // Centres the box on the line. With the column at 0 and an indent of 19, the box starts at 5
      // and its centre is 9, the same x as the vertical line.
      const int bx = p.button + (s->indent - kButtonSize) / 2, by = mid - kButtonSize / 2;
      RECT box{bx, by, bx + kButtonSize, by + kButtonSize};
      HBRUSH white = CreateSolidBrush(Chosen(s->background, COLOR_WINDOW));
      FillRect(dc, &box, white);
      DeleteObject(white);
      SelectObject(dc, boxPen);
      // The null brush makes Rectangle draw only the frame and keep the fill just painted, which
      // hides the dotted lines behind the button.
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      ::vorn::Rectangle(dc, box.left, box.top, box.right, box.bottom);
      SelectObject(dc, markPen);
      MoveToEx(dc, bx + 2, mid, nullptr);
      LineTo(dc, bx + kButtonSize - 2, mid);
      // The horizontal stroke alone is a minus; a collapsed item gets the vertical one as well,
      // making a plus.
      if (!(r->state & TVIS_EXPANDED)) {
        MoveToEx(dc, bx + kButtonSize / 2, by + 2, nullptr);
        LineTo(dc, bx + kButtonSize / 2, by + kButtonSize - 2);
      }
    }
    // Bits 12 to 15 of the state hold the state image's number, and 0 means none. A state of
    // 0x2000 draws image 2.
    const UINT stateImage = (r->state & TVIS_STATEIMAGEMASK) >> 12;
    if (s->stateImages && stateImage)
      ImageList_Draw(s->stateImages, static_cast<int>(stateImage), dc, p.stateLeft, y, ILD_TRANSPARENT);
    // Without the focus the selection shows only with TVS_SHOWSELALWAYS, and then in the button
    // face colour. When it does not show, the item also keeps its ordinary image.
    const bool selected = r == s->caret && (focused || (style & TVS_SHOWSELALWAYS));
    if (s->images) ImageList_Draw(s->images, selected ? r->selectedImage : r->image, dc, p.imageLeft, y, ILD_TRANSPARENT);
    RECT label{p.textLeft, y, p.textRight, y + height};
    if (selected) {
      HBRUSH hl = CreateSolidBrush(GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
      FillRect(dc, &label, hl);
      DeleteObject(hl);
    }
    SetTextColor(dc, selected && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Chosen(s->text, COLOR_WINDOWTEXT));
    SelectObject(dc, ItemFont(hwnd, s, r));
    RECT textPlace = label;
    textPlace.left += 2;
    DrawTextW(dc, r->text.c_str(), static_cast<int>(r->text.size()), &textPlace,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The original pen and font go back first, because a pen must not be deleted while it is
  // selected in a device context.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  DeleteObject(linePen);
  DeleteObject(boxPen);
  DeleteObject(markPen);
}

// ---- mouse and keys

void Click(HWND hwnd, TreeState* s, LPARAM lParam) {
  // Taking the focus makes an open label editor lose it and commit its text, so the hit test comes
  // afterwards and sees the rows as they then stand.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  TVHITTESTINFO hit{{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}, 0, nullptr};
  TreeItemRecord* r = HitTest(hwnd, s, &hit);
  if (r && (hit.flags & TVHT_ONITEMBUTTON)) {
    Expand(hwnd, s, r, TVE_TOGGLE);
    return;
  }
  // Clicks on the label and on either image select. The indent and the space to the right of the
  // label do not.
  if (r && (hit.flags & TVHT_ONITEM)) Select(hwnd, s, r, TVC_BYMOUSE);
}

void Key(HWND hwnd, TreeState* s, WPARAM key) {
  NMTVKEYDOWN k{};
  k.wVKey = static_cast<WORD>(key);
  TreeNotify(hwnd, &k.hdr, TVN_KEYDOWN);
  // The caret is read only after the parent has heard of the key, since its handler may have moved
  // or deleted it.
  TreeItemRecord* r = Live(s, s->caret);
  TreeItemRecord* to = nullptr;
  switch (key) {
    case VK_UP: to = r ? PreviousRow(r) : s->root.first; break;
    case VK_DOWN: to = r ? NextRow(r) : s->root.first; break;
    case VK_HOME: to = s->root.first; break;
    case VK_END:
      for (TreeItemRecord* p = s->root.first; p; p = NextRow(p)) to = p;
      break;
    case VK_LEFT:
      // Left first closes an open branch; on a closed item or a leaf it goes to the parent. Right
      // mirrors this: it opens first, and on an item already open goes to the first child.
      if (r && (r->state & TVIS_EXPANDED) && r->first)
        Expand(hwnd, s, r, TVE_COLLAPSE);
      else if (r && r->parent != &s->root)
        to = r->parent;
      break;
    case VK_RIGHT:
      if (r && !(r->state & TVIS_EXPANDED))
        Expand(hwnd, s, r, TVE_EXPAND);
      else if (r)
        to = r->first;
      break;
    case VK_F1 + 1:  // F2
      if (r && (StyleOf(hwnd) & TVS_EDITLABELS)) EditLabel(hwnd, s, r);
      return;
    default: return;
  }
  if (to) Select(hwnd, s, to, TVC_BYKEYBOARD);
}

}  // namespace

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TreeState* s = TrackState<TreeState>(hwnd, message);
  if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      // The editor losing the focus, for instance by a click elsewhere, keeps the text. The test
      // for an open editor skips the notification that arrives while EndEdit is destroying it.
      if (LOWORD(wParam) == kTreeEditId && HIWORD(wParam) == EN_KILLFOCUS && s->edit) EndEdit(hwnd, s, true);
      return 0;
    case WM_LBUTTONDOWN: Click(hwnd, s, lParam); return 0;
    case WM_LBUTTONUP: {
      NMHDR h{};
      TreeNotify(hwnd, &h, NM_CLICK);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      NMHDR h{};
      // Acts on the caret's item, not on the one under the pointer. A nonzero answer from the
      // parent suppresses the toggle.
      if (!TreeNotify(hwnd, &h, NM_DBLCLK)) Expand(hwnd, s, Live(s, s->caret), TVE_TOGGLE);
      return 0;
    }
    case WM_RBUTTONUP: {
      NMHDR h{};
      TreeNotify(hwnd, &h, NM_RCLICK);
      return 0;
    }
    case WM_KEYDOWN: Key(hwnd, s, wParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    // The highlight depends on the focus, so both changes have to repaint.
    case WM_KILLFOCUS: Repaint(hwnd); return 0;
    case WM_SIZE: Repaint(hwnd); return 0;
    case WM_HSCROLL: Scroll(hwnd, s, wParam, false); return 0;
    case WM_VSCROLL: Scroll(hwnd, s, wParam, true); return 0;
    case kTreeMeasureRows: MeasureRows(hwnd, s); return 0;
    case TVM_INSERTITEMW:
      return lParam ? reinterpret_cast<LRESULT>(InsertItem(hwnd, s, *reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)))
                    : 0;
    case TVM_DELETEITEM: return DeleteItem(hwnd, s, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMW: return GetItem(s, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW: return SetItem(hwnd, s, reinterpret_cast<const TVITEMW*>(lParam));
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(NextItem(hwnd, s, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM:
      if (wParam == TVGN_CARET)
        return Select(hwnd, s, lParam ? Live(s, reinterpret_cast<HTREEITEM>(lParam)) : nullptr, TVC_UNKNOWN) ? 1 : 0;
      if (wParam == TVGN_FIRSTVISIBLE) {
        TreeItemRecord* r = Live(s, reinterpret_cast<HTREEITEM>(lParam));
        // A hidden item is refused as the top row, because this message does not open its
        // ancestors; TVM_ENSUREVISIBLE does.
        if (!r || !Shows(r)) return 0;
        s->top = r;
        Repaint(hwnd);
        return 1;
      }
      return wParam == TVGN_DROPHILITE;
    case TVM_EXPAND: return Expand(hwnd, s, Live(s, reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam));
    case TVM_ENSUREVISIBLE: {
      TreeItemRecord* r = Live(s, reinterpret_cast<HTREEITEM>(lParam));
      if (r) EnsureVisible(hwnd, s, r);
      return r ? 1 : 0;
    }
    case TVM_SORTCHILDREN: {
      TreeItemRecord* parent = ParentRecord(s, reinterpret_cast<HTREEITEM>(lParam));
      if (!parent) return 0;
      std::vector<TreeItemRecord*> order;
      // The children are gathered before any link changes, since relinking overwrites the next
      // pointers that this walk follows. Only direct children are sorted, and each keeps its own
      // branch.
      for (TreeItemRecord* c = parent->first; c; c = c->next) order.push_back(c);
      // A stable sort keeps items with equal texts in their present order. It compares as a
      // TVI_SORT insert does, so later sorted inserts find the right place.
      std::stable_sort(order.begin(), order.end(),
                       [](const TreeItemRecord* a, const TreeItemRecord* b) { return a->text < b->text; });
      parent->first = parent->last = nullptr;
      for (TreeItemRecord* c : order) {
        c->prev = parent->last;
        c->next = nullptr;
        (parent->last ? parent->last->next : parent->first) = c;
        parent->last = c;
      }
      Repaint(hwnd);
      return 1;
    }
    case TVM_GETCOUNT: return static_cast<LRESULT>(s->live.size());
    case TVM_GETVISIBLECOUNT: return VisibleRows(hwnd, s);
    case TVM_HITTEST:
      return lParam ? reinterpret_cast<LRESULT>(HitTest(hwnd, s, reinterpret_cast<TVHITTESTINFO*>(lParam))) : 0;
    case TVM_GETITEMRECT: return ItemRect(hwnd, s, static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam));
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? s->stateImages : s->images;
      // Repainting before the exchange is harmless, because the painting and the posted measure
      // run later and then see the new list. The old list is returned to the caller and is not
      // destroyed here.
      Repaint(hwnd);
      return reinterpret_cast<LRESULT>(std::exchange(slot, reinterpret_cast<HIMAGELIST>(lParam)));
    }
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s->stateImages : s->images);
    case TVM_SETINDENT:
      // An indent is at least 1, since it is also the line step of the horizontal scroll bar.
      s->indent = std::max(static_cast<int>(wParam), 1);
      Repaint(hwnd);
      return 0;
    case TVM_GETINDENT: return s->indent;
    case TVM_SETTEXTCOLOR: Repaint(hwnd); return static_cast<LRESULT>(std::exchange(s->text, static_cast<COLORREF>(lParam)));
    case TVM_SETBKCOLOR:
      Repaint(hwnd);
      return static_cast<LRESULT>(std::exchange(s->background, static_cast<COLORREF>(lParam)));
    case TVM_GETTEXTCOLOR: return static_cast<LRESULT>(s->text);
    case TVM_GETBKCOLOR: return static_cast<LRESULT>(s->background);
    // Works without TVS_EDITLABELS; that style only governs the F2 key. A handle that is not live
    // still ends an open edit, and the answer is then null.
    case TVM_EDITLABELW: return reinterpret_cast<LRESULT>(EditLabel(hwnd, s, Live(s, reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(s->edit);
    // A nonzero wParam cancels the edit, so the keep flag is its opposite.
    case TVM_ENDEDITLABELNOW: EndEdit(hwnd, s, wParam == 0); return 1;
    default: {
      LRESULT result;
      // Messages not handled above go to the shared handler, which is given the painter for this
      // tree; what it declines gets the default treatment.
      if (CommonMessage(hwnd, message, wParam, lParam, &result, [&](HDC dc) { PaintTree(hwnd, s, dc); })) return result;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }
}

}  // namespace vorn
