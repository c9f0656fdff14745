/*
 * Holds the object stored in a linked field as plain data and draws it as a white box with the
 * object's class name in a frame; no server ever runs. RefreshFromField pulls the current row's
 * cell through CContainDoc::Load into the document, and SaveToField writes it back, but only while
 * the document is marked modified, so a change must set that mark before it saves. Clear and Undo
 * move the item between the document and the undo and redo slots. UpdateScrollBars works out the
 * overhangs and offsets that ItemRect and OnScrollMessage then rely on, so it has to follow each
 * change of item, alignment or size. OleModule::Register makes the control and its members known
 * to the language.
 */
#include "media/ole/ole_control.h"

#include <iterator>
#include <vector>

#include "controls/media/media_popup.h"
#include "controls/media/media_size.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "data/engine/data_objects.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/workarea/binary_contents.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/message_boxes.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_base.h"
#include "host/framework/command_ids.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Messages of the control, strings 10000 + n under caption 10314.
constexpr unsigned kMessagePaste = 269, kMessageCopy = 270, kMessageStatic = 275, kMessageNoObject = 278;
constexpr unsigned kMessageCaption = 10314;
constexpr UINT kInsertObject = 0xE200, kPasteLink = 0xE126, kEditLinks = 0xE201, kContextMenu = 1220;
constexpr int kOleFieldKind = 5;

// The linked field's cursor cell, null without a current row of a field.
VarType* FieldCell(data::CFieldProps& field, data::CVXERowSet*& cursor) {
  // `cursor` is set even when the result is null, so callers test the returned cell. A cell that
  // is not null proves that field.rowset and the cursor exist and that the index lies within the
  // field count.
  cursor = field.rowset ? field.rowset->Native() : nullptr;
  if (!cursor || field.index < 0 || static_cast<size_t>(field.index) >= cursor->FieldCount()) return nullptr;
  return &cursor->FieldCellOf(static_cast<size_t>(field.index));
}

// Call it only after FieldCell returned a cell: field.rowset is used here without a test. Past the
// last row the cell counts as empty whatever it holds.
bool FieldIsEmpty(data::CFieldProps& field, data::CVXERowSet& cursor, VarType& cell) {
  return field.rowset->endOfSet || cursor.Fields().IsBlank(cell);
}

}  // namespace

// ---- the document ----

int CContainDoc::Load(data::CFieldProps& field) {
  // The old item goes first, so each early return below leaves the document without one. No
  // current cell and an empty cell are not failures and give 0; a blob of another kind gives 299,
  // and otherwise the reader's own code comes back. lastError_ keeps the same number.
  Clear();
  lastError_ = 0;
  data::CVXERowSet* cursor = nullptr;
  VarType* cell = FieldCell(field, cursor);
  if (!cell || FieldIsEmpty(field, *cursor, *cell)) return 0;
  if (data::BlobContentKindOn(*cursor, *cell) != kOleFieldKind) return lastError_ = 299;
  const std::string bytes = cursor->Fields().ReadMemoBytes(*cell);
  lastError_ = data::ReadOleFieldObject(bytes, data::OleLayoutOf(*cursor), item_);
  // The reader fills item_ directly, so after a failure it is emptied: HasItem must not report an
  // object that was not read whole.
  if (lastError_) item_.reset();
  return lastError_;
}

// The raising form of Load, for callers that want a runtime error in place of a number.
// RefreshFromField uses Load itself, so showing a row with an unreadable object raises nothing
// here.
void CContainDoc::LoadFromField(data::CFieldProps& field) {
  if (const int failure = Load(field)) ThrowRuntimeError(failure);
}

// The order of the tests matters. An unmodified document returns before the read-only test, so
// leaving a read-only field that was not changed raises no error. Without a current row it returns
// false and the modified mark stays.
bool CContainDoc::SaveToField(data::CFieldProps& field) {
  if (!modified_) return false;
  data::CVXERowSet* cursor = nullptr;
  VarType* cell = FieldCell(field, cursor);
  if (!cell || field.rowset->endOfSet) return false;
  if (field.readOnly) ThrowRuntimeError(kErrorReadOnly, field.fieldName);
  // A document without an item is written as no bytes at all; this is how Clear empties the field.
  const std::string bytes = item_ ? data::WriteOleFieldObject(*item_, data::OleLayoutOf(*cursor)) : std::string();
  std::u16string argument;
  field.RaiseFieldWriteResult(cursor->Fields().PutBlobBytes(*cell, bytes, true, &argument), argument);
  // Reached only when the write raised no error, so a change that could not be written stays
  // marked as modified.
  modified_ = false;
  return true;
}

// Compares by content: the item is serialised again in the cursor's layout and matched byte for
// byte with the cell. An empty cell matches only a document without an item.
bool CContainDoc::ShowsField(data::CFieldProps& field) {
  data::CVXERowSet* cursor = nullptr;
  VarType* cell = FieldCell(field, cursor);
  if (!cell || FieldIsEmpty(field, *cursor, *cell)) return !item_;
  return item_ && cursor->Fields().ReadMemoBytes(*cell) == data::WriteOleFieldObject(*item_, data::OleLayoutOf(*cursor));
}

std::optional<CContainDoc::Item> CContainDoc::TakeItem() {
  std::optional<Item> taken = std::move(item_);
  // A moved-from optional still counts as holding a value, so without this reset HasItem would
  // stay true for a hollow item. The modified mark is not touched; callers handle it themselves.
  item_.reset();
  return taken;
}

// ---- the control ----

const MessageMapEntry CPellanOLE::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanOLE::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanOLE::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CPellanOLE::OnLeftDoubleClick),
    VORN_MESSAGE(WM_RBUTTONUP, CPellanOLE::OnRightButtonUp),
    VORN_MESSAGE(WM_HSCROLL, CPellanOLE::OnHScroll),
    VORN_MESSAGE(WM_VSCROLL, CPellanOLE::OnVScroll),
    VORN_MESSAGE(WM_SIZE, CPellanOLE::OnSizeMessage),
    VORN_COMMAND(kEditUndo, CPellanOLE::Undo),
    VORN_COMMAND(kEditCut, CPellanOLE::Cut),
    VORN_COMMAND(kEditCopy, CPellanOLE::Copy),
    VORN_COMMAND(kEditPaste, CPellanOLE::Paste),
    VORN_COMMAND(kPasteLink, CPellanOLE::Paste),
    VORN_COMMAND(kEditClear, CPellanOLE::Clear),
    VORN_COMMAND(kInsertObject, CPellanOLE::InsertObject),
    VORN_UPDATE(kEditUndo, CPellanOLE::OnUpdateUndo),
    VORN_UPDATE(kEditCut, CPellanOLE::OnUpdateCut),
    VORN_UPDATE(kEditClear, CPellanOLE::OnUpdateCut),
    VORN_UPDATE(kEditCopy, CPellanOLE::OnUpdateCopy),
    VORN_UPDATE(kEditPaste, CPellanOLE::OnUpdatePaste),
    VORN_UPDATE(kPasteLink, CPellanOLE::OnUpdatePaste),
    VORN_UPDATE(kInsertObject, CPellanOLE::OnUpdateInsertObject),
    VORN_UPDATE(kEditLinks, CPellanOLE::OnUpdateEditLinks),
};
const MessageMap CPellanOLE::messageMap{"CPellanOLE", &CWnd::messageMap, CPellanOLE::messageEntries};

const ControlClassInfo kOleInfo = {
    u"OLE", u"OLE::OLE", kKindOle,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanOLE(container, nameId);
    },
    u"BOle", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP, u"WindowText/Window",
};

CPellanOLE::CPellanOLE(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kOleInfo);
  SetText(u"");
  SetDefaultSize();
}

CPellanOLE::~CPellanOLE() {
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// The casts are needed because each base interface has its own address within the object. The memo
// editor interface is given only when the control serves as a field viewer; for others the request
// goes on to the base class.
ISupports* CPellanOLE::QueryInterface(int id) {
  if (id == kIidOleItemProps) return static_cast<CPellanPanelObject*>(this);
  if (id == kIidControlClipEdit) return static_cast<IControlClipEdit*>(this);
  if (id == kIidMemoEditor && IsViewerControl()) return static_cast<IMemoEditor*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

// ---- the field viewer ----

void CPellanOLE::SetMemoOwner(bool, CPellanPanelObject* owner) {
  // The viewer shows, and writes, the field its owner is linked to.
  if (owner) owner->WithLinkedField([&](CVar& field) { SetMemberByName(GetLanguageObject(), u"dataLink", field); });
}

CWnd* CPellanOLE::OwnerFrame() { return FormWindow(); }

// Reads the field again, which also drops undo, redo and the scroll position.
int CPellanOLE::AcceptMemo() {
  RefreshFromField();
  return 1;
}

SIZE CPellanOLE::ViewerNaturalSize() {
  const auto& item = doc_.ItemOf();
  return item ? SIZE{item->extentWords[0], item->extentWords[1]} : SIZE{0, 0};
}

// Either pointer may be null. The sizes are stored even when the result is 0, which means that at
// least one of them is not positive.
int CPellanOLE::MemoNaturalSize(int32_t* width, int32_t* height) {
  const SIZE size = ViewerNaturalSize();
  if (width) *width = size.cx;
  if (height) *height = size.cy;
  return size.cx > 0 && size.cy > 0 ? 1 : 0;
}

// Answers 1 whether or not anything was written; a write that fails leaves as a runtime error from
// SaveToField instead.
int CPellanOLE::MemoCanClose() {
  if (hwnd) Invalidate(true);
  if (doc_.Modified()) SaveToField();
  return 1;
}

void CPellanOLE::CloseOwnerFrame() {
  // Posted and not sent, so the frame closes from the message queue after the current call has
  // returned, not while the viewer is still running in it.
  if (CWnd* frame = OwnerFrame(); frame && frame->hwnd) ::vorn::PostMessageW(frame->hwnd, WM_CLOSE, 0, 0);
}

ISupports* CPellanOLE::GetLanguageObject() { return MakeLanguageObject(kClassOLE); }

void CPellanOLE::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

std::u16string CPellanOLE::ServerName() const {
  if (!doc_.HasItem()) return {};
  const std::string name = doc_.ItemOf()->TypeName().substr(0, 254);
  std::u16string text;
  // Each byte becomes one character of the same value. The step through uint8_t stops sign
  // extension where char is signed: byte 0xE9 gives 0x00E9, not 0xFFE9.
  for (const char c : name) text += static_cast<char16_t>(static_cast<uint8_t>(c));
  return text;
}

// Reads and sets in one method, as IntegerAccessor expects. The scroll bars are worked out again
// because only alignments 1 and 4 scroll; changing to another value takes the bars away and puts
// the offsets back to 0.
int32_t CPellanOLE::Alignment(int32_t value, bool set) {
  if (set) {
    alignment_ = value;
    UpdateScrollBars();
    if (hwnd) Invalidate(true);
  }
  return alignment_;
}

bool CPellanOLE::CanPaste() {
  // Nothing on this system's clipboard is an object a server made.
  return false;
}

bool CPellanOLE::CanRunCommand(UINT id) {
  if (id != kInsertObject) return false;
  data::CFieldProps* field = Link().Field();
  data::CVXERowSet* cursor = nullptr;
  VarType* cell = field ? FieldCell(*field, cursor) : nullptr;
  // Only the cell's blob kind is asked for, not its content, so an empty OLE field on a current
  // row allows the command too.
  return cell && !readOnly_ && !field->rowset->endOfSet && data::FieldCell::BlobKind(*cell) == data::kBlobOle;
}

void CPellanOLE::CreateWindowIfNeeded() {
  CPellanPanelObject::CreateWindowIfNeeded();
  if (hwnd) RefreshFromField();
}

int CPellanOLE::DestroyControlWindow() {
  // Saves while the window and its link still stand; the base class call then removes the window.
  SaveToField();
  return CPellanPanelObject::DestroyControlWindow();
}

void CPellanOLE::UpdateDisplay() {
  // A row that still holds what the document shows keeps its undo.
  data::CFieldProps* field = Link().Field();
  // RefreshFromField empties the undo slots and scrolls back to the corner, so it runs only when
  // the cell and the document differ. With an empty cell and no item, for example, undo_ survives.
  // Without a linked field it runs on each call and clears the document.
  if (!field || !doc_.ShowsField(*field)) RefreshFromField();
  if (hwnd) Invalidate(true);
}

void CPellanOLE::CommitValue() { SaveToField(); }

void CPellanOLE::RefreshFromField() {
  // Both slots hold items of the content shown before and would otherwise be put back into another
  // row. They are dropped ahead of the kind test, so also when the method returns early.
  undo_.reset();
  redo_.reset();
  data::CFieldProps* field = Link().Field();
  data::CVXERowSet* cursor = nullptr;
  VarType* cell = field ? FieldCell(*field, cursor) : nullptr;
  if (cell && !FieldIsEmpty(*field, *cursor, *cell) && data::BlobContentKindOn(*cursor, *cell) != kOleFieldKind)
    return;  // a blob of another kind that holds a value is left alone
  // A failure to read leaves no object: the control shows none.
  if (cell) doc_.Load(*field);
  else doc_.Clear();
  // Zeroed before UpdateScrollBars, which only limits the offsets to the new overhang and would
  // otherwise keep an old position that still fits.
  scrollX_ = scrollY_ = 0;
  UpdateScrollBars();
  if (hwnd) Invalidate(true);
}

bool CPellanOLE::SaveToField() {
  data::CFieldProps* field = Link().Field();
  return field && doc_.SaveToField(*field);
}

void CPellanOLE::ShowMessage(unsigned number) {
  AppMessageBox(ResourceString(10000 + number), ResourceString(kMessageCaption), MB_OK | MB_ICONEXCLAMATION);
}

// The verb number is not used. The result is false on each path that returns; without a form
// window it raises error 277 first, as the message needs a form on screen.
bool CPellanOLE::DoVerb(int32_t) {
  CDefWind* form = FormWindow();
  if (!form || !form->hwnd) ThrowRuntimeError(277);
  // No server can open the object here: a kept object is static.
  ShowMessage(doc_.HasItem() ? kMessageStatic : kMessageNoObject);
  return false;
}

// Moves the item out, so the document is empty afterwards and no second copy exists. A new change
// ends any redo. With no item in the document, undo_ becomes empty as well.
void CPellanOLE::KeepForUndo() {
  redo_.reset();
  undoModified_ = doc_.Modified();
  undo_ = doc_.TakeItem();
}

void CPellanOLE::AfterChange() {
  UpdateScrollBars();
  if (hwnd) Invalidate(true);
  // LanguageObject only looks up an existing object, while GetLanguageObject goes through
  // MakeLanguageObject; a control the program never touched therefore raises no event.
  if (ISupports* object = LanguageObject()) FireEvent42(object);
}

void CPellanOLE::Copy() { ShowMessage(kMessageCopy); }

void CPellanOLE::Cut() {
  // Cut is a copy first; the copy cannot be made here.
  Copy();
}

void CPellanOLE::Paste() { ShowMessage(kMessagePaste); }

void CPellanOLE::InsertObject() { ShowMessage(kMessageNoObject); }

void CPellanOLE::Clear() {
  if (!CanClear()) return;
  KeepForUndo();
  // KeepForUndo has already emptied the document. The mark has to be set before SaveToField, which
  // otherwise returns at once and leaves the old object in the field.
  doc_.SetModified(true);
  SaveToField();
  AfterChange();
}

void CPellanOLE::Undo() {
  if (undo_) {
    redo_ = doc_.TakeItem();
    redoModified_ = doc_.Modified();
    doc_.PutItem(std::move(undo_));
    // The moved-from slot would still test as full, and the next Undo would take this branch again
    // with a hollow item.
    undo_.reset();
  } else if (redo_) {
    undo_ = doc_.TakeItem();
    undoModified_ = doc_.Modified();
    doc_.PutItem(std::move(redo_));
    redo_.reset();
  } else {
    return;
  }
  // The field holds what the last change wrote: the object put back is
  // written again when the row is saved.
  doc_.SetModified(true);
  AfterChange();
}

// Gives where the item is drawn within `client`. Alignment 0, and an item without a natural size,
// fill the whole client area.
RECT CPellanOLE::ItemRect(const RECT& client) const {
  const auto& item = doc_.ItemOf();
  const int w = item ? item->extentWords[0] : 0, h = item ? item->extentWords[1] : 0;
  const int cw = client.right - client.left, ch = client.bottom - client.top;
  if (w <= 0 || h <= 0 || alignment_ == 0) return client;
  switch (alignment_) {
    case 2: {
      // A larger item gets a negative start and is cropped evenly: 140 wide in a client of 100
      // gives x = -20 and a right edge of 120, which the intersection cuts to 0 to 100.
      const int x = client.left + ((cw - w) >> 1), y = client.top + ((ch - h) >> 1);
      RECT r{x, y, x + w, y + h};
      ::vorn::IntersectRect(&r, &r, &client);
      return r;
    }
    case 3: {
      // Scaled to fit with its aspect kept, centred.
      int sw = cw, sh = static_cast<int>(static_cast<int64_t>(h) * cw / w);
      if (sh > ch) {
        sh = ch;
        sw = static_cast<int>(static_cast<int64_t>(w) * ch / h);
      }
      const int x = client.left + ((cw - sw) >> 1), y = client.top + ((ch - sh) >> 1);
      return RECT{x, y, x + sw, y + sh};
    }
    case 1:
    case 4:
      // Natural size at the corner, moved by the scroll offsets.
      return RECT{client.left + scrollX_, client.top + scrollY_, client.left + scrollX_ + w, client.top + scrollY_ + h};
    // Natural size at the corner without the offsets, which UpdateScrollBars holds at 0 for these
    // alignments.
    default:
      return RECT{client.left, client.top, client.left + w, client.top + h};
  }
}

void CPellanOLE::UpdateScrollBars() {
  if (!hwnd) return;
  const auto& item = doc_.ItemOf();
  const int w = item ? item->extentWords[0] : 0, h = item ? item->extentWords[1] : 0;
  bool horizontal = false, vertical = false;
  overhangX_ = overhangY_ = 0;
  if ((alignment_ == 1 || alignment_ == 4) && w > 0 && h > 0) {
    // Measured from the window and not the client area, because the client area already shrinks by
    // the bars now shown. The result thus doesn't depend on the current bars, and a WM_SIZE that
    // follows from showing or hiding one arrives at the same answer.
    RECT window{};
    ::vorn::GetWindowRect(hwnd, &window);
    int width = window.right - window.left, height = window.bottom - window.top;
    if (::vorn::GetWindowLongW(hwnd, GWL_STYLE) & WS_BORDER) {
      width -= 2 * ::vorn::GetSystemMetrics(SM_CXBORDER);
      height -= 2 * ::vorn::GetSystemMetrics(SM_CYBORDER);
    }
    const int barWidth = ::vorn::GetSystemMetrics(SM_CXVSCROLL), barHeight = ::vorn::GetSystemMetrics(SM_CYHSCROLL);
    int overX = w - width, overY = h - height;
    // One bar takes room from the other direction and may make the second necessary. With 100 by
    // 100 inside, bars of 17 and an item of 110 by 90, overX is 10 and overY is -10; the
    // horizontal bar raises overY to 7, so the vertical bar appears too and overX becomes 27. The
    // item then overhangs the remaining 83 by 83 by exactly 27 and 7.
    vertical = overY > 0;
    if (vertical) overX += barWidth;
    horizontal = overX > 0;
    if (horizontal && !vertical) {
      overY += barHeight;
      vertical = overY > 0;
      if (vertical) overX += barWidth;
    } else if (horizontal) {
      overY += barHeight;
    }
    overhangX_ = horizontal ? overX : 0;
    overhangY_ = vertical ? overY : 0;
  }
  // Offsets run from minus the overhang to 0: with an overhang of 27, an offset of -40 becomes
  // -27. With no overhang the offset returns to 0.
  scrollX_ = std::min(0, std::max(scrollX_, -overhangX_));
  scrollY_ = std::min(0, std::max(scrollY_, -overhangY_));
  ::vorn::SetScrollRange(hwnd, SB_HORZ, 0, overhangX_, kFalse);
  ::vorn::SetScrollPos(hwnd, SB_HORZ, -scrollX_, kFalse);
  ::vorn::SetScrollRange(hwnd, SB_VERT, 0, overhangY_, kFalse);
  ::vorn::SetScrollPos(hwnd, SB_VERT, -scrollY_, kFalse);
  ::vorn::ShowScrollBar(hwnd, SB_HORZ, horizontal ? kTrue : kFalse);
  ::vorn::ShowScrollBar(hwnd, SB_VERT, vertical ? kTrue : kFalse);
}

LRESULT CPellanOLE::OnScrollMessage(UINT message, WPARAM wParam) {
  const bool across = message == WM_HSCROLL;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const int size = across ? client.right - client.left : client.bottom - client.top;
  const int range = across ? overhangX_ : overhangY_;
  // A reference, so that the assignment below changes scrollX_ or scrollY_ itself.
  int32_t& offset = across ? scrollX_ : scrollY_;
  // The bar's position is how far the object moved: minus the offset.
  int position = -offset;
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    // A line is a tenth of the visible size, at least one pixel so that a tiny control still
    // scrolls.
    case SB_LINEUP: position -= std::max(size / 10, 1); break;
    case SB_LINEDOWN: position += std::max(size / 10, 1); break;
    case SB_PAGEUP: position -= size; break;
    case SB_PAGEDOWN: position += size; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = static_cast<int16_t>(HIWORD(static_cast<DWORD>(wParam))); break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = range; break;
    default: return 0;
  }
  // Limits each kind of step alike: a page down of 83 from position 0 with a range of 27 stops at
  // 27, and the offset becomes -27.
  position = std::min(std::max(position, 0), range);
  if (-position == offset) return 0;
  offset = -position;
  ::vorn::SetScrollPos(hwnd, across ? SB_HORZ : SB_VERT, position, kTrue);
  Invalidate(true);
  return 0;
}

LRESULT CPellanOLE::OnSizeMessage(WPARAM, LPARAM) {
  UpdateScrollBars();
  Invalidate(true);
  return 0;
}

// Places the item on paper: centred in the box whatever the alignment, and cut to it.
RECT CPellanOLE::PrintedItemRect(HDC dc, const RECT& box) const {
  const auto& item = doc_.ItemOf();
  int w = item ? item->extentWords[0] : 0, h = item ? item->extentWords[1] : 0;
  if (w <= 0 || h <= 0) return box;
  HDC screen = ::vorn::GetDC(nullptr);
  const int screenX = ::vorn::GetDeviceCaps(screen, LOGPIXELSX), screenY = ::vorn::GetDeviceCaps(screen, LOGPIXELSY);
  ::vorn::ReleaseDC(nullptr, screen);
  // The natural size is in screen pixels and is scaled by the two resolutions: 192 pixels at 96
  // per inch become 1200 at 600 per inch.
  if (screenX > 0) w = static_cast<int>(static_cast<int64_t>(w) * ::vorn::GetDeviceCaps(dc, LOGPIXELSX) / screenX);
  if (screenY > 0) h = static_cast<int>(static_cast<int64_t>(h) * ::vorn::GetDeviceCaps(dc, LOGPIXELSY) / screenY);
  // The unprintable margin is taken off on both sides. If the device reports no physical width the
  // result is not positive and the limit is left out.
  const int printable = ::vorn::GetDeviceCaps(dc, PHYSICALWIDTH) - 2 * ::vorn::GetDeviceCaps(dc, PHYSICALOFFSETX);
  if (printable > 0 && w > printable) w = printable;
  const int x = box.left + ((box.right - box.left - w) >> 1), y = box.top + ((box.bottom - box.top - h) >> 1);
  RECT r{x, y, x + w, y + h};
  ::vorn::IntersectRect(&r, &r, &box);
  return r;
}

// Serves the screen and the printer. It must fill the whole area itself, since OnEraseBkgndMessage
// erases nothing; without an item that white area is all there is.
void CPellanOLE::DrawContent(HDC dc, bool printing) {
  if (!dc) return;
  RECT client{};
  // Printed, the control takes its place at the device's resolution.
  if (printing) client = Paint().GetSizeInPixels();
  else if (hwnd) ::vorn::GetClientRect(hwnd, &client);
  ::vorn::FillRect(dc, &client, static_cast<HBRUSH>(::vorn::GetStockObject(WHITE_BRUSH)));
  if (!doc_.HasItem()) return;
  // The placeholder of an object no server shows: its class name in a frame.
  RECT at = printing ? PrintedItemRect(dc, client) : ItemRect(client);
  ::vorn::FrameRect(dc, &at, static_cast<HBRUSH>(::vorn::GetStockObject(BLACK_BRUSH)));
  const std::u16string name = ServerName();
  HGDIOBJ oldFont = printing && ControlPaint::IsPrinterDevice(dc) ? Paint().SelectPrinterFont(dc) : nullptr;
  ::vorn::SetBkMode(dc, TRANSPARENT);
  ::vorn::SetTextColor(dc, ::vorn::GetSysColor(COLOR_WINDOWTEXT));
  ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(name.c_str()), static_cast<int>(name.size()), &at,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The device context belongs to the caller, so its former font is selected again.
  if (oldFont) ::vorn::SelectObject(dc, oldFont);
}

LRESULT CPellanOLE::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint must stay paired: they mark the area as painted, without which
  // WM_PAINT would keep coming.
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  DrawContent(dc, false);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

// Reports the background as erased, because DrawContent fills it anyway; erasing here too would
// flicker.
LRESULT CPellanOLE::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }

void CPellanOLE::OnUpdateUndo(CommandUpdate* update) { update->Enable(CanUndo()); }
void CPellanOLE::OnUpdateCut(CommandUpdate* update) { update->Enable(CanCut()); }
void CPellanOLE::OnUpdateCopy(CommandUpdate* update) { update->Enable(CanCopy()); }
void CPellanOLE::OnUpdatePaste(CommandUpdate* update) { update->Enable(CanPaste()); }
void CPellanOLE::OnUpdateInsertObject(CommandUpdate* update) { update->Enable(CanRunCommand(kInsertObject)); }
// No object here is linked through a server: there are no links to edit.
void CPellanOLE::OnUpdateEditLinks(CommandUpdate* update) { update->Enable(false); }

LRESULT CPellanOLE::OnRightButtonUp(WPARAM, LPARAM) {
  RunControlPopupMenu(*this, kContextMenu);
  return 0;
}

LRESULT CPellanOLE::OnLeftDoubleClick(WPARAM, LPARAM) {
  DoVerb(0);
  return 0;
}

// ---- language members ----

namespace {

void MethodDoVerb(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  // One or two arguments are required, yet their values are not read: the verb passed on is 0
  // whatever the program gives.
  CheckArgCount(argc, 1, 2);
  result.SetLogical(ControlOfInterface<CPellanOLE>(target)->DoVerb(0) ? 1 : 0);
}

intptr_t ServerNameAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = ControlOfInterface<CPellanOLE>(iface)->ServerName();
  return 0;
}
// A fixed answer like the next accessor's empty name, without looking at the control: the type is
// 0 even while an object is held.
intptr_t OleTypeAccessor(ISupports*, AccessorValue* value, int) {
  value->integer = 0;
  return 0;
}
intptr_t LinkFileNameAccessor(ISupports*, AccessorValue* value, int) {
  value->text.clear();
  return 0;
}

const uint32_t kDoVerbTypes[] = {kTypeLogical, kTypeNumber};
const MethodSignature kDoVerbSignature = {0x8000 | 2, kDoVerbTypes};
const MethodRecord kDoVerbMethod = {-1, u"doVerb", kIidOleItemProps, MethodDoVerb, &kDoVerbSignature, 0, 0};

// clang-format off
enum : uint16_t { kServerNameRecord = kOleControlRecords, kOleTypeRecord, kLinkFileNameRecord, kAlignmentRecord };
// Ties each member's record number to its accessor. A new member needs a number in the enum, a row
// here and an entry in kOleMembers before the end mark.
const MemberRow kOleRows[] = {
    //        number               name              cat type             flags                                interface         slot
    {Property(kServerNameRecord,   u"serverName",    0,  kMemberString,   kRecordReadOnly | kRecordNeverSaved, kIidOleItemProps, kOleServerNameSlot),   ServerNameAccessor},
    {Property(kOleTypeRecord,      u"oleType",       0,  kMemberInteger,  kRecordReadOnly | kRecordNeverSaved, kIidOleItemProps, kOleTypeSlot),         OleTypeAccessor},
    {Property(kLinkFileNameRecord, u"linkFileName",  0,  kMemberString,   kRecordReadOnly | kRecordNeverSaved, kIidOleItemProps, kOleLinkFileNameSlot), LinkFileNameAccessor},
    {Property(kAlignmentRecord,    u"alignment",     0,  kMemberInteger,  0,                                   kIidOleItemProps, kOleAlignmentSlot),    IntegerAccessor<CPellanOLE, &CPellanOLE::Alignment>},
};
// The OLE control's members in the order of its class descriptor.
const uint16_t kOleMembers[] = {
    kRecordClassName, kRecordBaseClassName, kAnchorRecord, kHwndRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kEnabledRecord, kStatusMessageRecord, kParentRecord,
    kMetricRecord, kFormRecord, kBorderStyleRecord, kBorderRecord, kBeforeRecord, kTabStopRecord, kIdRecord,
    kNameRecord, kMousePointerRecord, kPageNoRecord, kDragEffectRecord, kSpeedTipRecord, kBaseDataLinkRecord,
    kServerNameRecord, kOleTypeRecord, kLinkFileNameRecord, kAlignmentRecord, kEndOfMembers,
};
// Taken over from the common control methods by name. Register dereferences each lookup, so every
// name listed must exist there.
const char16_t* const kOleMethods[] = {u"release", u"setFocus", u"drag"};
// clang-format on

}  // namespace

void OleModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  RegisterMemberRows(kOleRows);
  // Static because SetClassMembers is given a pointer into it. All records are added before data()
  // is taken, as growth may move the storage, and a record with a null name ends the table.
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kOleMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back(kDoVerbMethod);
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassOLE, kOleMembers, methods.data());
  ControlModule<kOleInfo>::Register();
  AddKindControl(kOleInfo);
}

}  // namespace vorn
