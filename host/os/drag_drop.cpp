/*
 * Builds and parses HDROP file lists, keeps a table of drop targets by window, and runs drags that
 * start in this process or arrive from outside it. DoDragDrop pulls the thread's messages itself,
 * while OutsideDragOver, OutsideDragLeave and OutsideDrop are called from outside and keep their
 * progress between calls in one static record. Both kinds find a target through TargetAt and hold
 * a reference to it while the pointer is over it; outside drags can fall back to a window that
 * accepts files, served by InjectDropFiles. The table's mutex is let go before a target's own
 * methods are called.
 */
#include "host/os/drag_drop.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "host/os/back_end.h"
#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

// The names are copied out, so they outlive the block. A list holding nothing but its final 0
// gives an empty vector, which is not the same answer as nullopt for a block that fails the
// checks.
std::optional<std::vector<std::u16string>> DropFileNames(HDROP drop) {
  const size_t size = drop ? GlobalSize(drop) : 0;
  if (size < sizeof(DROPFILES)) return std::nullopt;
  const auto* base = static_cast<const BYTE*>(GlobalLock(drop));
  if (!base) return std::nullopt;
  DROPFILES head;
  std::memcpy(&head, base, sizeof head);
  std::optional<std::vector<std::u16string>> names;
  if (head.pFiles >= sizeof(DROPFILES) && head.pFiles < size) {
    std::vector<std::u16string> list;
    size_t at = head.pFiles;
    const size_t unit = head.fWide ? 2 : 1;
    bool sound = false;
    // Each pass reads one name. For the wide units a 0 b 0 0 two passes push "a" and "b", and the
    // third meets its 0 at once and sets `sound`. Running off the block first leaves `sound`
    // false, and the names read so far are dropped.
    while (at + unit <= size) {
      std::u16string name;
      std::string narrow;
      bool ended = false;
      // The bound counts a whole unit, so a wide read never takes half of its character from
      // beyond the block.
      for (; at + unit <= size; at += unit) {
        char16_t c;
        // pFiles comes from the block and may be odd, so the character is copied out bytewise
        // instead of read through a char16_t pointer.
        if (head.fWide)
          std::memcpy(&c, base + at, 2);
        else
          c = static_cast<unsigned char>(base[at]);
        if (c == 0) {
          ended = true;
          at += unit;
          break;
        }
        if (head.fWide)
          name += c;
        else
          narrow += static_cast<char>(c);
      }
      if (!ended) break;
      if (!head.fWide && !narrow.empty()) {
        // The first call measures and the second fills. The length is passed explicitly, so `n`
        // counts no terminator.
        const int n = MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), nullptr, 0);
        name.resize(static_cast<size_t>(n > 0 ? n : 0));
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, narrow.data(), static_cast<int>(narrow.size()), name.data(), n);
      }
      if (name.empty()) {
        sound = true;
        break;
      }
      list.push_back(std::move(name));
    }
    if (sound) names = std::move(list);
  }
  GlobalUnlock(drop);
  return names;
}

namespace {

// Each pointer in the table stands for the reference RegisterDragDrop took; whoever removes the
// entry has to release it.
struct DragDropState {
  std::mutex lock;
  std::map<HWND, IDropTarget*> targets;
};
DragDropState& State() {
  static DragDropState state;
  return state;
}

// The window's target, taken off the table (null when it has none).
IDropTarget* TakeTarget(HWND hwnd) {
  // Lookup and removal happen under one lock, so of two callers racing for the same window only
  // one gets the pointer, and with it the duty to call Release.
  DragDropState& s = State();
  std::lock_guard<std::mutex> guard(s.lock);
  auto it = s.targets.find(hwnd);
  if (it == s.targets.end()) return nullptr;
  IDropTarget* target = it->second;
  s.targets.erase(it);
  return target;
}

// The nearest registered window on the way up wins. The pointer comes back without a reference of
// its own, so a caller that keeps it calls AddRef first.
IDropTarget* TargetAt(POINT screen, HWND* window) {
  DragDropState& s = State();
  for (HWND h = WindowFromPoint(screen); h; h = GetAncestor(h, GA_PARENT)) {
    {
      // The lock is taken anew for each window, so the window calls of the walk run without it.
      std::lock_guard<std::mutex> guard(s.lock);
      auto it = s.targets.find(h);
      if (it != s.targets.end()) {
        *window = h;
        return it->second;
      }
    }
    // Tested after the lookup: a top-level window can still be the answer, but the walk does not
    // go beyond it.
    if (!(GetWindowLongW(h, GWL_STYLE) & WS_CHILD)) break;
  }
  *window = nullptr;
  return nullptr;
}

DWORD KeyStateNow() {
  DWORD keys = 0;
  // A negative value is the "held down" bit; the toggle bit at the other end does not count here.
  if (GetKeyState(VK_LBUTTON) < 0) keys |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) keys |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) keys |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
  if (GetKeyState(VK_MENU) < 0) keys |= MK_ALT;
  return keys;
}

// The effect the keys ask for, within what the source allows: Ctrl copy,
// Shift move, both link; no key leaves the choice to the target.
DWORD ProposedEffect(DWORD allowed, DWORD keys) {
  // The pair is tested first, because either single test would also match it. With copy and move
  // allowed (1 | 2 = 3), Ctrl gives 3 & 1 = 1, while Ctrl and Shift together give 3 & 4 = 0, no
  // effect at all.
  const bool ctrl = keys & MK_CONTROL, shift = keys & MK_SHIFT;
  if (ctrl && shift) return allowed & DROPEFFECT_LINK;
  if (ctrl) return allowed & DROPEFFECT_COPY;
  if (shift) return allowed & DROPEFFECT_MOVE;
  return allowed;
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  // The style bit is the whole record of acceptance, and FilesWindowAt reads it straight from the
  // window. The other extended style bits are carried over unchanged.
  const LONG ex = GetWindowLongW(hwnd, GWL_EXSTYLE);
  SetWindowLongW(hwnd, GWL_EXSTYLE, accept ? (ex | static_cast<LONG>(WS_EX_ACCEPTFILES))
                                           : (ex & ~static_cast<LONG>(WS_EX_ACCEPTFILES)));
}

// The whole block is parsed again on every call, so a loop over n names walks the list n times.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT size) {
  const auto names = DropFileNames(drop);
  if (!names) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // This has to come before the range test, which would take the special index for one past the
  // end and answer 0.
  if (index == 0xFFFFFFFF) return static_cast<UINT>(names->size());
  if (index >= names->size()) return 0;
  const std::u16string& name = (*names)[index];
  // The length leaves out the terminator: "a.txt" reports 5, and the caller needs a buffer of 6 to
  // get all of it.
  if (!buffer) return static_cast<UINT>(name.size());
  if (size == 0) return 0;
  return static_cast<UINT>(CopyTruncated(name, buffer, size));
}

// Only the head is read, so a block whose name list is broken still gives its point. The point is
// stored for a non-client drop too; just the return value differs.
BOOL DragQueryPoint(HDROP drop, POINT* point) {
  if (!drop || !point || GlobalSize(drop) < sizeof(DROPFILES)) return 0;
  DROPFILES head;
  std::memcpy(&head, GlobalLock(drop), sizeof head);
  GlobalUnlock(drop);
  *point = head.pt;
  return head.fNC ? 0 : 1;
}

void DragFinish(HDROP drop) {
  if (drop) GlobalFree(drop);
}

// For "a" and "bc" the list is a 0 b c 0 0, six units or 12 bytes after the head. Names must not
// be empty, since DropFileNames would read an empty one as the end of the list. The caller owns
// the returned block.
HGLOBAL DropFilesBlock(const std::vector<std::u16string>& names, POINT point, bool nonClient) {
  std::u16string list;
  for (const std::u16string& n : names) list += n + u'\0';
  list += u'\0';
  const size_t bytes = sizeof(DROPFILES) + list.size() * 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return nullptr;
  DROPFILES head{static_cast<DWORD>(sizeof(DROPFILES)), point, nonClient ? 1 : 0, 1};
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(p, &head, sizeof head);
  std::memcpy(p + sizeof head, list.data(), list.size() * 2);
  GlobalUnlock(block);
  return block;
}

namespace {

// The window that takes files dropped at a screen point: the nearest one up
// the parent chain that accepts them.
HWND FilesWindowAt(POINT screen) {
  HWND target = WindowFromPoint(screen);
  while (target && !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
    target = (GetWindowLongW(target, GWL_STYLE) & WS_CHILD) ? GetAncestor(target, GA_PARENT) : nullptr;
  return target;
}

}  // namespace

HWND InjectDropFiles(POINT screenPoint, const std::vector<std::u16string>& names) {
  HWND target = FilesWindowAt(screenPoint);
  if (!target) return nullptr;
  POINT client = screenPoint;
  // The block carries client coordinates, so the screen point is converted first. A point on the
  // title bar then falls outside the client rectangle, which sets the non-client flag.
  ScreenToClient(target, &client);
  RECT area{};
  GetClientRect(target, &area);
  HGLOBAL block = DropFilesBlock(names, client, !PtInRect(&area, client));
  if (!block) return nullptr;
  // The block travels with the message and becomes the receiver's to free with DragFinish. If the
  // post fails nobody else has it, so it is freed here. Success means posted, not yet handled.
  if (!PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
    GlobalFree(block);
    return nullptr;
  }
  return target;
}

// The block has one owner: with pUnkForRelease set, releasing that object takes the place of
// freeing the block. The medium is cleared at the end, so a second call finds nothing to release.
void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal && !medium->pUnkForRelease) GlobalFree(medium->hGlobal);
  if (medium->pUnkForRelease) static_cast<RefCountedInterface*>(medium->pUnkForRelease)->Release();
  *medium = STGMEDIUM{};
}

HRESULT RegisterDragDrop(HWND hwnd, IDropTarget* target) {
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (!target) return E_INVALIDARG;
  DragDropState& s = State();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // Check and insert share one lock, so two threads cannot both register a target for the same
    // window.
    if (s.targets.count(hwnd)) return DRAGDROP_E_ALREADYREGISTERED;
    s.targets[hwnd] = target;
  }
  target->AddRef();
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  IDropTarget* target = TakeTarget(hwnd);
  // A window without an entry and a handle that is no window look alike in the table; IsWindow
  // tells them apart for the error code.
  if (!target) return IsWindow(hwnd) ? DRAGDROP_E_NOTREGISTERED : DRAGDROP_E_INVALIDHWND;
  target->Release();
  return S_OK;
}

void DragDropWindowDestroyed(HWND hwnd) {
  if (IDropTarget* target = TakeTarget(hwnd)) target->Release();
}

// `effect` is set to none at the start, so the cancelling exits need not touch it. The source is
// asked for its verdict once per key or mouse message, before the target hears of that message.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
  if (!data || !source || !effect) return E_INVALIDARG;
  *effect = DROPEFFECT_NONE;
  IDropTarget* current = nullptr;  // held (AddRef) while the pointer is over it
  HWND currentWindow = nullptr;
  DWORD currentEffect = DROPEFFECT_NONE;
  // Does nothing without a current target, so every exit can call it whether or not a target was
  // entered.
  auto leave = [&] {
    if (!current) return;
    current->DragLeave();
    current->Release();
    current = nullptr;
    currentWindow = nullptr;
  };
  // Enters, moves over or leaves the target under `at`.
  auto track = [&](POINT at, DWORD keys) {
    HWND window = nullptr;
    IDropTarget* target = TargetAt(at, &window);
    const POINTL p{at.x, at.y};
    // `proposed` goes in as what the keys ask for and comes back as the target's choice.
    DWORD proposed = ProposedEffect(allowedEffects, keys);
    // Windows are compared, not targets: two windows sharing one target object still get a
    // DragLeave followed by a DragEnter.
    if (window != currentWindow) {
      leave();
      if (target) {
        current = target;
        current->AddRef();
        currentWindow = window;
        if (current->DragEnter(data, keys, p, &proposed) != S_OK) proposed = DROPEFFECT_NONE;
      } else {
        proposed = DROPEFFECT_NONE;
      }
    } else if (current) {
      if (current->DragOver(keys, p, &proposed) != S_OK) proposed = DROPEFFECT_NONE;
    } else {
      proposed = DROPEFFECT_NONE;
    }
    // The target may answer with an effect the source did not allow. With only copy (1) allowed,
    // an answer of move (2) gives 2 & 1 = 0.
    currentEffect = proposed & allowedEffects;
    source->GiveFeedback(currentEffect);
  };
  for (;;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // On a display the person goes on dragging; headless nothing more
      // will come, and the drag ends as if Esc were pressed.
      if (DisplayBackEndAttached()) {
        WaitMessage();
        continue;
      }
      leave();
      return DRAGDROP_S_CANCEL;
    }
    if (msg.message == WM_QUIT) {
      // The run is ending: the drag is cancelled and the quit left for the main loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      leave();
      return DRAGDROP_S_CANCEL;
    }
    const bool key = msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
    const bool mouse = msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
    if (!key && !mouse) {
      // Other messages, such as paints and timers, still reach their windows during the drag. Key
      // and mouse messages are used up by the loop and are not dispatched.
      DispatchMessageW(&msg);
      continue;
    }
    const bool escape = (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE;
    const DWORD keys = KeyStateNow();
    // With CButtonDropSource the drop comes at the first input message for which the button's bit
    // is missing from `keys`.
    const HRESULT verdict = source->QueryContinueDrag(escape ? 1 : 0, keys);
    if (verdict == DRAGDROP_S_CANCEL) {
      leave();
      return DRAGDROP_S_CANCEL;
    }
    if (verdict == DRAGDROP_S_DROP) {
      HWND window = nullptr;
      TargetAt(msg.pt, &window);
      // The release may come over a window the drag has not entered yet. Tracking it first gives
      // that target its DragEnter before Drop and brings `currentEffect` up to date.
      if (window != currentWindow) track(msg.pt, keys);
      // A release with no taker still ends as a drop, with no effect; a target that refused gets
      // DragLeave instead of Drop.
      if (!current || currentEffect == DROPEFFECT_NONE) {
        leave();
        return DRAGDROP_S_DROP;
      }
      DWORD dropped = ProposedEffect(allowedEffects, keys);
      const HRESULT result = current->Drop(data, keys, POINTL{msg.pt.x, msg.pt.y}, &dropped);
      // Drop ends the target's part in place of DragLeave, so the reference is released here and
      // not through leave().
      current->Release();
      current = nullptr;
      *effect = result == S_OK ? (dropped & allowedEffects) : DROPEFFECT_NONE;
      return DRAGDROP_S_DROP;
    }
    track(msg.pt, keys);
  }
}

// ---- drags from other programs

namespace {

// The other program's data as the targets read it.
class OutsideDataObject final : public IDataObject {
 public:
  explicit OutsideDataObject(OutsideDragData data) : data_(std::move(data)) {}
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (!left) delete this;
    return left;
  }
  HRESULT QueryGetData(const FORMATETC* format) override {
    // `tymed` is a set of bits: a request naming several media passes as long as a global block is
    // one of them.
    if (!format || !(format->tymed & TYMED_HGLOBAL)) return DV_E_FORMATETC;
    return Offers(format->cfFormat) || (format->cfFormat == CF_TEXT && Offers(CF_UNICODETEXT)) ? S_OK
                                                                                                 : DV_E_FORMATETC;
  }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    if (!medium || QueryGetData(format) != S_OK || !data_.fetch) return DV_E_FORMATETC;
    HANDLE block = nullptr;
    // The other program's own CF_TEXT is preferred; conversion from the wide text happens only
    // when it does not offer one.
    if (Offers(format->cfFormat)) {
      block = data_.fetch(format->cfFormat);
    } else if (HANDLE wide = data_.fetch(CF_UNICODETEXT)) {
      // CF_TEXT in the ANSI code page, made from the text.
      const size_t units = GlobalSize(wide) / 2;
      const auto* text = static_cast<const char16_t*>(GlobalLock(wide));
      // Stops at the first zero or the end of the block, so text without a terminator stays within
      // bounds.
      size_t n = 0;
      while (n < units && text[n]) ++n;
      const int bytes = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
      // The extra byte keeps its zero from GMEM_ZEROINIT and ends the string. If "abc" converts to
      // 3 bytes, 4 are allocated; empty text gets a block of one zero.
      block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(std::max(bytes, 0)) + 1);
      if (block && bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(n), static_cast<char*>(GlobalLock(block)), bytes,
                            nullptr, nullptr);
      if (block && bytes > 0) GlobalUnlock(block);
      GlobalUnlock(wide);
      GlobalFree(wide);
    }
    if (!block) return DV_E_FORMATETC;
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
  bool Offers(UINT format) const {
    return std::find(data_.formats.begin(), data_.formats.end(), format) != data_.formats.end();
  }
  HANDLE Fetch(UINT format) const { return data_.fetch ? data_.fetch(format) : nullptr; }

 private:
  OutsideDragData data_;
  // Starts at 1 for the creator. A target that took its own reference can keep the object after
  // EndOutsideDrag lets go.
  ULONG refs_ = 1;
};

struct OutsideDrag {
  OutsideDataObject* data = nullptr;  // held while the drag lasts
  IDropTarget* target = nullptr;      // held while the drag is over it
  HWND window = nullptr;              // the target's window, or the one taking files
  bool files = false;                 // `window` takes the drop as WM_DROPFILES
  DWORD effect = DROPEFFECT_NONE;
};
OutsideDrag& Outside() {
  static OutsideDrag drag;  // the UI thread's, as the back end's events come
  return drag;
}

void LeaveOutsideTarget(OutsideDrag& d) {
  if (d.target) {
    d.target->DragLeave();
    d.target->Release();
  }
  d.target = nullptr;
  d.window = nullptr;
  d.files = false;
  d.effect = DROPEFFECT_NONE;
}

// The target is left first, so its DragLeave runs while the drag still holds the data object.
void EndOutsideDrag(OutsideDrag& d) {
  LeaveOutsideTarget(d);
  if (d.data) d.data->Release();
  d.data = nullptr;
}

}  // namespace

DWORD OutsideDragOver(const OutsideDragData& data, POINT screen, DWORD keys, DWORD allowed) {
  OutsideDrag& d = Outside();
  // `data` is copied at the first call of a drag only; later calls do not read it until the drag
  // has ended.
  if (!d.data) d.data = new OutsideDataObject(data);
  HWND window = nullptr;
  IDropTarget* target = TargetAt(screen, &window);
  bool files = false;
  // A registered target takes precedence; file acceptance is looked at only where there is none
  // and a file list is offered.
  if (!target && d.data->Offers(CF_HDROP)) {
    window = FilesWindowAt(screen);
    files = window != nullptr;
  }
  const POINTL p{screen.x, screen.y};
  DWORD effect = ProposedEffect(allowed, keys);
  // Both are compared, because the same window can change from taking files to having a target in
  // the middle of a drag.
  if (window != d.window || files != d.files) {
    LeaveOutsideTarget(d);
    d.window = window;
    d.files = files;
    if (target) {
      d.target = target;
      target->AddRef();
      if (target->DragEnter(d.data, keys, p, &effect) != S_OK) effect = DROPEFFECT_NONE;
    }
  } else if (d.target) {
    if (d.target->DragOver(keys, p, &effect) != S_OK) effect = DROPEFFECT_NONE;
  }
  if (!d.target && !d.files) effect = DROPEFFECT_NONE;
  // Files are only ever copied, whatever the keys ask. If only move (2) is allowed, 2 & 1 = 0 and
  // the window refuses the drop.
  if (d.files) effect = allowed & DROPEFFECT_COPY;
  d.effect = effect & allowed;
  return d.effect;
}

void OutsideDragLeave() { EndOutsideDrag(Outside()); }

DWORD OutsideDrop(POINT screen, DWORD keys, DWORD allowed) {
  OutsideDrag& d = Outside();
  DWORD done = DROPEFFECT_NONE;
  // The target or window comes from the last OutsideDragOver and is not looked up again by
  // TargetAt; if that call ended with no effect, nothing is delivered.
  if (d.data && d.effect != DROPEFFECT_NONE) {
    if (d.target) {
      DWORD effect = ProposedEffect(allowed, keys);
      IDropTarget* target = d.target;
      d.target = nullptr;  // it has its Drop, not a DragLeave
      if (target->Drop(d.data, keys, POINTL{screen.x, screen.y}, &effect) == S_OK) done = effect & allowed;
      target->Release();
    } else if (d.files) {
      // The list is read only now, and only a sound one reaches the window.
      if (HANDLE block = d.data->Fetch(CF_HDROP)) {
        // The names are copies, so the fetched block can go at once; InjectDropFiles builds a new
        // one with the receiving window's coordinates.
        const auto names = DropFileNames(block);
        GlobalFree(block);
        if (names && !names->empty() && InjectDropFiles(screen, *names)) done = DROPEFFECT_COPY;
      }
    }
  }
  EndOutsideDrag(d);
  return done;
}

// The text a data object offers: wide when it has it, else the code
// page's (the block read up to its first zero or its end).
bool FetchDataObjectText(IDataObject* data, std::u16string& text) {
  const auto fetch = [&](UINT format, STGMEDIUM& medium) {
    FORMATETC request{static_cast<WORD>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Cleared for each attempt, so nothing from a failed wide request is left when CF_TEXT is
    // tried.
    medium = STGMEDIUM{};
    return data->QueryGetData(&request) == S_OK && data->GetData(&request, &medium) == S_OK && medium.hGlobal;
  };
  STGMEDIUM medium{};
  bool found = false;
  if (fetch(CF_UNICODETEXT, medium)) {
    const size_t units = GlobalSize(medium.hGlobal) / sizeof(char16_t);
    if (const auto* at = static_cast<const char16_t*>(GlobalLock(medium.hGlobal))) {
      text.assign(at, static_cast<size_t>(std::find(at, at + units, u'\0') - at));
      GlobalUnlock(medium.hGlobal);
      found = true;
    }
    ReleaseStgMedium(&medium);
  } else if (fetch(CF_TEXT, medium)) {
    const size_t size = GlobalSize(medium.hGlobal);
    if (const auto* at = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
      const size_t length = static_cast<size_t>(std::find(at, at + size, '\0') - at);
      // One unit per byte is room enough, as no character takes more UTF-16 units than code page
      // bytes. A two-byte character that becomes one unit leaves one spare, which the resize below
      // cuts off.
      text.assign(length, u'\0');
      // MultiByteToWideChar treats a length of 0 as an error, so empty text skips the call.
      const int made = length == 0 ? 0
                                   : MultiByteToWideChar(CP_ACP, 0, at, static_cast<int>(length), text.data(),
                                                         static_cast<int>(text.size()));
      text.resize(static_cast<size_t>(std::max(made, 0)));
      GlobalUnlock(medium.hGlobal);
      found = true;
    }
    ReleaseStgMedium(&medium);
  }
  return found;
}

// Only asks about the formats; no data is fetched, so there is no medium to release.
bool DataObjectOffersText(IDataObject* data) {
  if (!data) return false;
  for (UINT format : {CF_UNICODETEXT, CF_TEXT}) {
    FORMATETC request{static_cast<WORD>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (data->QueryGetData(&request) == S_OK) return true;
  }
  return false;
}

}  // namespace vorn
