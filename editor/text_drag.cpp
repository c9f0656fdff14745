#include "editor/text_drag.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/command_lists.h"
#include "editor/editor_pane.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/source_editor.h"
#include "host/framework/resource_popup.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/file_bytes.h"
#include "host/os/files.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn::editor {

namespace {

constexpr UINT kDropMenu = 1212, kDropMove = 4561, kDropCopy = 4562;
constexpr size_t kDroppedFileLimit = size_t(256) << 20;
constexpr int kDroppedTextKind = 64;
// How near an editor's edge the mouse drags text before the text scrolls
// (a line up or down, three columns left or right each time it moves).
constexpr int kDragScrollInset = 11, kDragScrollColumns = 3;

// What every editor sees of the drag that runs (only one can).
struct TextDragState {
  bool dragging = false;
  CScrivoEditorPane* source = nullptr;
  DWORD button = 0;          // the button the drag out of an editor holds
  bool rightButton = false;  // the drag over the editors goes with the right button
  bool movedWithin = false;  // the drop moved the block inside its own text
  bool overEditor = false;   // an editor is the target under the mouse
};
TextDragState& Drag() {
  static TextDragState state;
  return state;
}

VORN_LIST_TEMPLATE(DropMarkList, .Add("BeginUndoStep").Add("SetMark", {9}).Add("EndList"))
VORN_LIST_TEMPLATE(BackToDropMarkList, .Add("MoveToMark", {9}).Add("EndList"))

// The dragged block: ANSI text, its block type, and on demand a file that
// holds the text for targets that take only files.
class CScrivoDataSource final : public IDataObject {
 public:
  CScrivoDataSource(HGLOBAL text, HGLOBAL type) : text_(text), type_(type) {}
  ~CScrivoDataSource() {
    if (text_) GlobalFree(text_);
    if (type_) GlobalFree(type_);
    if (!tempFile_.empty()) DeleteFileW(tempFile_.c_str());
  }
  CScrivoDataSource(const CScrivoDataSource&) = delete;
  CScrivoDataSource& operator=(const CScrivoDataSource&) = delete;
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }  // lives on the drag's stack

  HRESULT QueryGetData(const FORMATETC* format) override {
    if (format == nullptr || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    const UINT f = format->cfFormat;
    if (f == CF_TEXT || (f == CScrivoEditWindow::PrivateFormat() && f != 0 && type_ != nullptr)) return S_OK;
    return f == CF_HDROP && !Drag().overEditor ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    if (medium == nullptr || QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    HGLOBAL block = format->cfFormat == CF_HDROP ? FileBlock()
                                                 : Copy(format->cfFormat == CF_TEXT ? text_ : type_);
    if (block == nullptr) return E_OUTOFMEMORY;
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }

 private:
  static HGLOBAL Copy(HGLOBAL from) {
    const size_t size = GlobalSize(from);
    HGLOBAL to = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (to == nullptr) return nullptr;
    void* out = GlobalLock(to);
    const void* in = GlobalLock(from);
    if (out != nullptr && in != nullptr) std::memcpy(out, in, size);
    GlobalUnlock(from);
    GlobalUnlock(to);
    return to;
  }
  // DROPFILES (20 bytes: offset of the names, point, non-client and wide
  // flags) and the narrow name of the file, ended twice.
  HGLOBAL FileBlock() {
    if (tempFile_.empty()) {
      std::u16string name = MakeTempFileName(u"Temp");
      if (name.empty()) return nullptr;
      const auto* text = static_cast<const char*>(GlobalLock(text_));
      std::string bytes = text != nullptr ? std::string(text, strnlen(text, GlobalSize(text_))) : std::string();
      GlobalUnlock(text_);
      const std::string hostPath = ResolveWindowsPathForCreate(name);
      if (hostPath.empty() || ReplaceFileContents(hostPath, bytes, false) != 0) {
        DeleteFileW(name.c_str());
        return nullptr;
      }
      tempFile_ = name;
    }
    std::string narrow(size_t(WideCharToMultiByte(CP_ACP, 0, tempFile_.data(), int(tempFile_.size()), nullptr, 0,
                                                   nullptr, nullptr)),
                       '\0');
    WideCharToMultiByte(CP_ACP, 0, tempFile_.data(), int(tempFile_.size()), narrow.data(), int(narrow.size()), nullptr,
                        nullptr);
    const DROPFILES head{sizeof(DROPFILES), POINT{0, 0}, kFalse, kFalse};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof head + narrow.size() + 2);
    if (block == nullptr) return nullptr;
    auto* out = static_cast<char*>(GlobalLock(block));
    std::memcpy(out, &head, sizeof head);
    std::memcpy(out + sizeof head, narrow.data(), narrow.size());
    GlobalUnlock(block);
    return block;
  }

  HGLOBAL text_, type_;
  std::u16string tempFile_;
};

// The block type the data carries in the private format, else 3 (a stream).
uint8_t DroppedBlockType(IDataObject* data) {
  const UINT format = CScrivoEditWindow::PrivateFormat();
  if (format == 0) return 3;
  FORMATETC request{static_cast<WORD>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  STGMEDIUM medium{};
  if (data->QueryGetData(&request) != S_OK || data->GetData(&request, &medium) != S_OK || !medium.hGlobal) return 3;
  uint8_t type = 3;
  if (GlobalSize(medium.hGlobal) >= 1)
    if (const auto* at = static_cast<const uint8_t*>(GlobalLock(medium.hGlobal))) {
      type = std::min<uint8_t>(*at, 3);
      GlobalUnlock(medium.hGlobal);
    }
  ReleaseStgMedium(&medium);
  return type;
}

POINT ClientPoint(HWND hwnd, POINTL screen) {
  POINT point{screen.x, screen.y};
  ScreenToClient(hwnd, &point);
  return point;
}

DWORD EffectOfKeys(DWORD keyState) {
  const bool control = (keyState & MK_CONTROL) != 0, shift = (keyState & MK_SHIFT) != 0;
  if (control && shift) return DROPEFFECT_NONE;
  return control ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// Scrolls the view by up to `columns` and `lines` (negative: left, up),
// never past its scroll ranges; whether anything scrolled.
bool DoScroll(CScrivoEditWindow& view, int columns, int lines) {
  const int32_t top = view.TopLine();
  const int left = view.LeftColumn();
  for (int i = 0; i < std::abs(lines); ++i) view.ScrollVertically(lines < 0 ? 2 : 3, 0);
  for (int i = 0; i < std::abs(columns); ++i) view.ScrollHorizontally(columns < 0 ? 0 : 1, 0);
  return view.TopLine() != top || view.LeftColumn() != left;
}

// The mouse of a drag near an edge of the editor: the text scrolls toward
// that edge.
void DragScroll(CScrivoEditorPane& pane, POINT at) {
  RECT client{};
  vorn::GetClientRect(pane.hwnd, &client);
  if (at.x < 0 || at.y < 0 || at.x >= client.right || at.y >= client.bottom) return;
  const int lines = at.y < kDragScrollInset ? -1 : at.y >= client.bottom - kDragScrollInset ? 1 : 0;
  const int columns = at.x < kDragScrollInset                  ? -kDragScrollColumns
                      : at.x >= client.right - kDragScrollInset ? kDragScrollColumns
                                                                 : 0;
  if (lines != 0 || columns != 0) DoScroll(pane.View(), columns, lines);
}

// The text inserted at the cursor with its block type, and the views brought up to date.
void InsertWithType(CScrivoEditWindow& view, const std::u16string& text, uint8_t type) {
  RunEntry run = view.Host()->kernel->runCommands;
  const uint8_t saved = IDEApi_GetBlockType(run, view.Position());
  IDEApi_SetBlockType(run, view.Position(), type);
  view.InsertText(text.c_str());
  IDEApi_SetBlockType(run, view.Position(), saved);
  view.UpdateAllViews(true);
  view.OnContentChanged();
}

}  // namespace

HRESULT CScrivoDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  Drag().rightButton = (keyState & MK_RBUTTON) != 0 || (Drag().dragging && Drag().button == MK_RBUTTON);
  Drag().overEditor = true;
  offersText_ = DataObjectOffersText(data);
  return DragOver(keyState, point, effect);
}

HRESULT CScrivoDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  Drag().overEditor = true;
  *effect = offersText_ ? (*effect & EffectOfKeys(keyState)) : DROPEFFECT_NONE;
  if (offersText_) DragScroll(pane_, ClientPoint(pane_.hwnd, point));
  // Another editor shows where the text would go; the source keeps its block.
  if (offersText_ && Drag().source != &pane_) {
    const POINT at = ClientPoint(pane_.hwnd, point);
    int32_t line = 0;
    int column = 0;
    if (pane_.View().PointToLineCol(at.x, at.y, &line, &column)) pane_.View().MoveTo(line, column);
  }
  return S_OK;
}

HRESULT CScrivoDropTarget::DragLeave() {
  Drag().overEditor = false;
  Drag().rightButton = false;
  return S_OK;
}

HRESULT CScrivoDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
  if (effect == nullptr) return E_INVALIDARG;
  TextDragState& drag = Drag();
  const bool right = drag.rightButton;
  drag.overEditor = false;
  drag.rightButton = false;
  DWORD done = offersText_ ? (*effect & EffectOfKeys(keyState)) : DROPEFFECT_NONE;
  *effect = DROPEFFECT_NONE;
  if (done == DROPEFFECT_NONE) return S_OK;
  CScrivoEditWindow& view = pane_.View();
  const POINT at = ClientPoint(pane_.hwnd, point);
  const int32_t line = std::clamp(view.LineFromY(at.y), 1, std::max(view.Instance()->lineCount, 1));
  const int column = std::max(1, view.ColumnFromX(line, at.x));
  // Another view of the dragged text is the same text.
  const bool sameText = drag.dragging && drag.source != nullptr &&
                        (drag.source == &pane_ || drag.source->View().Instance() == view.Instance());
  if (sameText && view.IsInBlock(line, column)) {
    return S_OK;  // onto itself: nothing moves
  }
  std::u16string text;
  if (!FetchDataObjectText(data, text) || text.empty()) return S_OK;
  const uint8_t type = DroppedBlockType(data);
  if (right) {
    POINT screen{point.x, point.y};
    const UINT chosen = TrackResourcePopupMenu(pane_, kDropMenu, screen);
    done = chosen == kDropMove ? DROPEFFECT_MOVE : chosen == kDropCopy ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    if (done == DROPEFFECT_NONE) return S_OK;
  }
  view.MoveTo(line, column);
  if (sameText && done == DROPEFFECT_MOVE) {
    // The drop point is kept by a mark while the block goes.
    PatchedList mark(DropMarkList());
    view.Run(mark.Data());
    view.DeleteBlock();
    PatchedList back(BackToDropMarkList());
    view.Run(back.Data());
    drag.movedWithin = true;
  }
  InsertWithType(view, text, type);
  vorn::SetFocus(pane_.hwnd);
  *effect = done;
  return S_OK;
}

DWORD BeginTextDrag(CScrivoEditorPane& pane, DWORD button) {
  CScrivoEditWindow& view = pane.View();
  if (Drag().dragging || view.Instance() == nullptr) return DROPEFFECT_NONE;
  HGLOBAL text = view.CopyBlockToAnsiGlobal();
  if (text == nullptr) return DROPEFFECT_NONE;
  CScrivoDataSource data(text, view.CopyBlockToPrivateGlobal());
  CButtonDropSource source(button);
  const int32_t line = view.Position()->cursorLine;
  const int column = view.Position()->cursorColumn;
  Drag() = TextDragState{true, &pane, button};
  // The block stays while the cursor follows the drag, and the drop's
  // steps undo as one.
  EditKernel* kernel = EditKernel::From(view.Instance());
  constexpr uint16_t kDragModes = kModeJoinSameClass | kModePersistentBlock;
  const uint16_t modesBefore = kernel->modes;
  kernel->modes = uint16_t(kernel->modes | kDragModes);
  DWORD effect = DROPEFFECT_NONE;
  if (DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect) != DRAGDROP_S_DROP)
    effect = DROPEFFECT_NONE;
  const TextDragState ended = Drag();
  Drag() = TextDragState{};
  // The focus back first: the block a target's focus hid shows again.
  if (pane.hwnd != nullptr) vorn::SetFocus(pane.hwnd);
  if (effect == DROPEFFECT_MOVE && !ended.movedWithin) {
    view.DeleteBlock();  // moved into another text
  } else if (effect == DROPEFFECT_COPY && !ended.movedWithin) {
    view.MoveTo(line, column);
  }
  kernel->modes = uint16_t((kernel->modes & ~kDragModes) | (modesBefore & kDragModes));
  return effect;
}

bool DropTextFile(CScrivoEditorPane& pane, HDROP drop) {
  const std::optional<std::vector<std::u16string>> names = DropFileNames(drop);
  if (!names || names->empty()) return false;
  const std::u16string& first = names->front();
  if (FileKindOfName(first) != kDroppedTextKind) return false;
  std::string bytes;
  if (!ReadFileCapped(ResolveWindowsPath(first), kDroppedFileLimit, bytes)) return true;
  const std::u16string text = EditorTextOfFileBytes(bytes);
  if (!text.empty()) InsertWithType(pane.View(), text, 3);
  return true;
}

}  // namespace vorn::editor
