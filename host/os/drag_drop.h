// Dropped files and drag and drop inside the process.
//
// Files: a window that accepts them (WS_EX_ACCEPTFILES, DragAcceptFiles)
// gets WM_DROPFILES with an HDROP block, the nearest such window up the
// parent chain from the point of the drop; DragQueryFile reads the names
// (checking the block's offsets first), DragFinish frees it. The back end
// (or a test) delivers a drop with InjectDropFiles.
//
// Drag and drop: the data object, drop source and drop target are small
// reference-counted interfaces with the calls the system makes on them. A
// window registers its target; DoDragDrop runs the modal loop over the
// thread's input: moves call DragEnter, DragOver and DragLeave on the target
// under the point, the source's QueryContinueDrag decides on a drop or a
// cancel, Ctrl and Shift narrow the effect to copy, move or link. Headless,
// when no input waits, the loop cancels rather than block.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr WPARAM MK_ALT = 0x0020;

using HDROP = HANDLE;

// The head of an HDROP block; the names follow at pFiles, each ended by a
// 0, the list by an empty name (UTF-16 with fWide, else the ANSI page).
struct DROPFILES {
  DWORD pFiles;
  POINT pt;  // client coordinates of the window it was dropped on
  BOOL fNC;  // dropped on the non-client area
  BOOL fWide;
};

// A wide HDROP block of `names` (the clipboard's CF_HDROP too), and the
// names of a block, or none when it is not sound: its head and every name
// must lie inside it, each name ended, the list too.
HGLOBAL DropFilesBlock(const std::vector<std::u16string>& names, POINT point, bool nonClient);
std::optional<std::vector<std::u16string>> DropFileNames(HDROP drop);

void DragAcceptFiles(HWND hwnd, BOOL accept);
// 0xFFFFFFFF: the number of names; a null buffer: the length of name
// `index`; else the name copied (cut to size - 1) and its length. 0 for an
// index past the end or a block that is not sound.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);  // TRUE when dropped on the client area
void DragFinish(HDROP drop);
// A drop of `names` at a screen point: posts WM_DROPFILES to the accepting
// window and answers it, or answers null when no window there accepts files.
HWND InjectDropFiles(POINT screenPoint, const std::vector<std::u16string>& names);

inline constexpr DWORD DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4;
inline constexpr HRESULT DRAGDROP_S_DROP = 0x00040100, DRAGDROP_S_CANCEL = 0x00040101,
                         DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
inline constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100),
                         DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101),
                         DRAGDROP_E_INVALIDHWND = static_cast<HRESULT>(0x80040102);
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064);
inline constexpr DWORD TYMED_NULL = 0, TYMED_HGLOBAL = 1, DVASPECT_CONTENT = 1;

struct POINTL {
  LONG x, y;
};
struct FORMATETC {
  WORD cfFormat;
  void* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
struct STGMEDIUM {
  DWORD tymed;
  HGLOBAL hGlobal;
  void* pUnkForRelease;  // null: the receiver frees hGlobal (ReleaseStgMedium)
};
void ReleaseStgMedium(STGMEDIUM* medium);

class RefCountedInterface {
 public:
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~RefCountedInterface() = default;
};

class IDataObject : public RefCountedInterface {
 public:
  virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
  virtual HRESULT QueryGetData(const FORMATETC* format) = 0;  // S_OK when it has the format
};

class IDropSource : public RefCountedInterface {
 public:
  // S_OK to go on, DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
  virtual HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) = 0;
  virtual HRESULT GiveFeedback(DWORD effect) = 0;
};

class IDropTarget : public RefCountedInterface {
 public:
  virtual HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
  virtual HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) = 0;
};

// The usual drop source: the drag goes on while the button that started it
// is held, its release drops, Esc cancels. Not counted (it lives on the
// stack of the drag's caller).
class CButtonDropSource final : public IDropSource {
 public:
  explicit CButtonDropSource(DWORD button) : button_(button) {}
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT QueryContinueDrag(BOOL escapePressed, DWORD keyState) override {
    if (escapePressed) return DRAGDROP_S_CANCEL;
    return (keyState & button_) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  DWORD button_;
};

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target);  // the target is held until revoked
HRESULT RevokeDragDrop(HWND hwnd);
// DRAGDROP_S_DROP with the target's effect (within `allowedEffects`), or
// DRAGDROP_S_CANCEL with DROPEFFECT_NONE.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);

// Whether a data object offers text (CF_UNICODETEXT or CF_TEXT), and the
// text it offers: the wide one when it has it, else the code page's (each
// read up to its first zero or the end of its block).
bool DataObjectOffersText(IDataObject* data);
bool FetchDataObjectText(IDataObject* data, std::u16string& text);

// The window layer's call when a window goes: its target is let go.
void DragDropWindowDestroyed(HWND hwnd);

// ---- Drags from other programs, as a display back end's drop protocol
// brings them. The data: the formats the other program offers and the call
// that fetches one (a block the receiver frees, or null when it gives
// nothing sound); CF_TEXT is made from CF_UNICODETEXT.
struct OutsideDragData {
  std::vector<UINT> formats;
  HANDLE (*fetch)(UINT format) = nullptr;
};
// The drag is over a screen point: the registered target there gets
// DragEnter or DragOver (the one it left DragLeave); where none is, a window
// that accepts files takes a file list as a copy. `allowed` is what the
// other program offers; the answer is the effect the target chose.
DWORD OutsideDragOver(const OutsideDragData& data, POINT screen, DWORD keys, DWORD allowed);
void OutsideDragLeave();
// The drop where the drag last was: the target's Drop, or WM_DROPFILES to
// the window that accepts files. The effect done; DROPEFFECT_NONE when
// nothing took it (the data was not sound, say).
DWORD OutsideDrop(POINT screen, DWORD keys, DWORD allowed);

}  // namespace vorn
