#include "host/os/window_tree.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include "host/os/errors.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/user_state.h"

namespace vorn {

using user::Find;
using user::Lock;
using user::Send;
using user::Window;
using user::WindowClass;

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;
// Frame widths of the undrawn non-client area: sizing frame, dialog frame,
// thin border, and the caption's height.
constexpr int kFrame = 4, kDialogFrame = 3, kBorder = 1, kCaption = 18;

std::unordered_map<std::u16string, std::unique_ptr<WindowClass>>& Classes() {
  static std::unordered_map<std::u16string, std::unique_ptr<WindowClass>> classes;
  return classes;
}

std::unordered_map<uint32_t, std::unique_ptr<Window>>& Windows() {
  static std::unordered_map<uint32_t, std::unique_ptr<Window>> windows;
  return windows;
}

// Handles: the process id in the high 20 bits, a cycling number below, so
// that two processes' windows differ and an old handle stays dead for a
// while. Slot 2 is the desktop; 0 and 1 mean "top" and "bottom".
struct HandleBase {
  pid_t pid = 0;
  uint32_t base = 0, slot = 2;
};
HandleBase& Base() {
  static HandleBase base;
  const pid_t pid = getpid();
  if (base.pid != pid) base = {pid, (static_cast<uint32_t>(pid) & 0xFFFFF) << 12, 2};
  return base;
}
constexpr uint32_t kSlots = 0x1000;

uint32_t NewHandleId() {
  HandleBase& b = Base();
  for (uint32_t tries = 0; tries < kSlots; ++tries) {
    b.slot = b.slot + 1 < kSlots ? b.slot + 1 : 3;
    const uint32_t id = b.base | b.slot;
    if (!Windows().count(id)) return id;
  }
  return 0;
}

std::u16string PropKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + std::u16string(1, static_cast<char16_t>(reinterpret_cast<uintptr_t>(name)));
  return FoldText(name);
}

std::u16string ClassKey(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [key, cls] : Classes())
      if (cls->atom == atom) return key;
    return {};
  }
  return FoldText(name);
}

WindowClass* FindClass(LPCWSTR name) {
  auto it = Classes().find(ClassKey(name));
  return it == Classes().end() ? nullptr : it->second.get();
}

// Extra bytes of a class or window: a value of type T at a byte offset;
// false (ERROR_INVALID_INDEX) past the end.
template <class T>
bool ReadExtra(const std::vector<BYTE>& extra, int index, T* value) {
  if (index < 0 || static_cast<size_t>(index) + sizeof(T) > extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  std::copy_n(extra.data() + index, sizeof(T), reinterpret_cast<BYTE*>(value));
  return true;
}
// Stores `value`, answering the value it replaced (0 past the end).
template <class T>
T SwapExtra(std::vector<BYTE>& extra, int index, T value) {
  T old{};
  if (!ReadExtra(extra, index, &old)) return 0;
  std::copy_n(reinterpret_cast<const BYTE*>(&value), sizeof(T), extra.data() + index);
  return old;
}

Window* Checked(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

std::vector<HWND>& Siblings(Window* w) {
  if (w->parent) return Find(w->parent)->children;
  return user::TopLevel();
}

void Unlink(Window* w) {
  auto& list = Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
}

// Puts the window into its sibling list: top-level windows keep the
// topmost ones above the others.
void LinkAt(Window* w, HWND after) {
  auto& list = Siblings(w);
  list.erase(std::remove(list.begin(), list.end(), w->handle), list.end());
  const bool topmost = !w->parent && (w->exStyle & WS_EX_TOPMOST);
  auto bandBegin = list.begin(), bandEnd = list.end();
  if (!w->parent) {
    auto firstPlain = std::find_if(list.begin(), list.end(),
                                   [](HWND h) { return !(Find(h)->exStyle & WS_EX_TOPMOST); });
    if (topmost)
      bandEnd = firstPlain;
    else
      bandBegin = firstPlain;
  }
  auto at = bandBegin;
  if (after == HWND_BOTTOM) {
    at = bandEnd;
  } else if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    auto it = std::find(bandBegin, bandEnd, after);
    at = it == bandEnd ? bandBegin : it + 1;
  }
  list.insert(at, w->handle);
}

POINT ClientOrigin(const Window* w) {
  POINT p{w->client.left, w->client.top};
  for (const Window* up = w->parent ? Find(w->parent) : nullptr; up; up = up->parent ? Find(up->parent) : nullptr) {
    p.x += up->client.left;
    p.y += up->client.top;
  }
  return p;
}

POINT WindowOrigin(const Window* w) {
  POINT p{w->rect.left, w->rect.top};
  if (const Window* up = w->parent ? Find(w->parent) : nullptr) {
    const POINT o = ClientOrigin(up);
    p.x += o.x;
    p.y += o.y;
  }
  return p;
}

void CollectSubtree(HWND hwnd, std::vector<HWND>& out) {
  out.push_back(hwnd);
  if (Window* w = Find(hwnd))
    for (HWND child : w->children) CollectSubtree(child, out);
}

bool VisibleLocked(const Window* w) {
  for (; w; w = w->parent ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

HWND RootOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

RECT ClientSize(const Window* w) {
  return {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void InvalidateLocked(Window* w, const RECT* rect, bool erase) {
  RECT area = ClientSize(w);
  if (rect) IntersectRect(&area, &area, rect);
  if (IsRectEmpty(&area) && rect) return;
  if (w->hasUpdate)
    UnionRect(&w->update, &w->update, &area);
  else
    w->update = area;
  w->hasUpdate = true;
  w->eraseUpdate = w->eraseUpdate || erase;
  w->queue->changeBits |= QS_PAINT;
  user::Wake(*w->queue);
}

// The last bit of a destroyed window: out of the tree, the queues and the
// thread's input state.
void FreeWindow(HWND hwnd) {
  std::unique_lock<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return;
  Unlink(w);
  user::ThreadQueue* queue = w->queue;
  if (queue->focus == hwnd) queue->focus = nullptr;
  if (queue->active == hwnd) queue->active = nullptr;
  if (queue->capture == hwnd) queue->capture = nullptr;
  for (auto& [id, other] : Windows())
    if (other->owner == hwnd) other->owner = nullptr;
  user::ForgetWindowInQueues(hwnd, queue);
  --w->cls->windows;
  Windows().erase(IdOfHandle(hwnd));
}

struct Frame {
  int x, y;  // left/right and top/bottom widths
  int caption;
};
Frame FrameOf(DWORD style, DWORD exStyle) {
  Frame f{0, 0, 0};
  if (style & WS_THICKFRAME)
    f.x = f.y = kFrame;
  else if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME))
    f.x = f.y = kDialogFrame;
  else if (style & WS_BORDER)
    f.x = f.y = kBorder;
  if ((style & WS_CAPTION) == WS_CAPTION) f.caption = (exStyle & WS_EX_TOOLWINDOW) ? kCaption - 3 : kCaption;
  return f;
}

void ApplyClientFromCalc(HWND hwnd, const RECT& windowRect) {
  NCCALCSIZE_PARAMS params{};
  params.rgrc[0] = windowRect;
  Send(hwnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
  std::lock_guard<std::mutex> guard(Lock());
  if (Window* w = Find(hwnd)) {
    w->client = params.rgrc[0];
    if (w->client.right < w->client.left) w->client.right = w->client.left;
    if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  }
}

}  // namespace

namespace user {
Window* Find(HWND hwnd) {
  auto it = Windows().find(IdOfHandle(hwnd));
  return it == Windows().end() || it->second->handle != hwnd ? nullptr : it->second.get();
}
std::vector<HWND>& TopLevel() {
  static std::vector<HWND> top;
  return top;
}
bool PassesWindowFilter(HWND filter, HWND hwnd) {
  for (Window* w = Find(hwnd); w; w = w->parent ? Find(w->parent) : nullptr)
    if (w->handle == filter) return true;
  return false;
}
HWND FindPaintWindow(ThreadQueue& queue, HWND filter) {
  std::vector<HWND> order;
  for (HWND top : TopLevel()) CollectSubtree(top, order);
  for (HWND h : order) {
    Window* w = Find(h);
    if (w->queue == &queue && w->hasUpdate && VisibleLocked(w) && (!filter || PassesWindowFilter(filter, h)))
      return h;
  }
  return nullptr;
}
}  // namespace user

// ---- classes

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> guard(Lock());
  const std::u16string key = ClassKey(wc->lpszClassName);
  if (key.empty() || Classes().count(key)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  static ATOM nextAtom = 0xC000;
  auto cls = std::make_unique<WindowClass>();
  cls->name = wc->lpszClassName;
  cls->atom = nextAtom++;
  cls->style = wc->style;
  cls->proc = wc->lpfnWndProc;
  cls->classExtra = std::max(0, wc->cbClsExtra);
  cls->windowExtra = std::max(0, wc->cbWndExtra);
  cls->instance = wc->hInstance;
  cls->icon = wc->hIcon;
  cls->smallIcon = wc->hIconSm;
  cls->cursor = wc->hCursor;
  cls->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) cls->menuName = wc->lpszMenuName;
  cls->extra.assign(cls->classExtra, 0);
  const ATOM atom = cls->atom;
  Classes()[key] = std::move(cls);
  return atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  std::lock_guard<std::mutex> guard(Lock());
  auto it = Classes().find(ClassKey(className));
  if (it == Classes().end()) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  if (it->second->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return kFalse;
  }
  Classes().erase(it);
  return kTrue;
}

BOOL GetClassInfoExW(HINSTANCE, LPCWSTR className, WNDCLASSEXW* wc) {
  std::lock_guard<std::mutex> guard(Lock());
  WindowClass* cls = FindClass(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return kFalse;
  }
  *wc = {sizeof(WNDCLASSEXW), cls->style, cls->proc, cls->classExtra, cls->windowExtra, cls->instance, cls->icon,
         cls->cursor, cls->background, nullptr, cls->name.c_str(), cls->smallIcon};
  return kTrue;
}

int GetClassNameW(HWND hwnd, LPWSTR buffer, int size) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w || size <= 0) return 0;
  const int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
  std::copy_n(w->cls->name.begin(), n, buffer);
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  WindowClass* cls = w->cls;
  switch (index) {
    case GCL_STYLE: return cls->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(cls->proc);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(cls->cursor);
    case GCL_CBWNDEXTRA: return cls->windowExtra;
    case GCL_CBCLSEXTRA: return cls->classExtra;
  }
  ULONG_PTR value = 0;
  ReadExtra(cls->extra, index, &value);
  return value;
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  WindowClass* cls = w->cls;
  ULONG_PTR old = 0;
  switch (index) {
    case GCL_STYLE: old = cls->style; cls->style = static_cast<UINT>(value); return old;
    case GCLP_WNDPROC:
      old = reinterpret_cast<ULONG_PTR>(cls->proc);
      cls->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GCLP_HCURSOR:
      old = reinterpret_cast<ULONG_PTR>(cls->cursor);
      cls->cursor = reinterpret_cast<HCURSOR>(value);
      return old;
  }
  return static_cast<ULONG_PTR>(SwapExtra<LONG_PTR>(cls->extra, index, value));
}

// ---- life cycle

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
  if (parent == HWND_MESSAGE) parent = nullptr;
  HWND hwnd;
  {
    std::lock_guard<std::mutex> guard(Lock());
    WindowClass* cls = FindClass(className);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* parentWindow = parent ? Find(parent) : nullptr;
    if ((parent && !parentWindow) || ((style & WS_CHILD) && !parentWindow)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    const uint32_t id = NewHandleId();
    if (!id) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    auto w = std::make_unique<Window>();
    hwnd = WindowFromId(id);
    w->handle = hwnd;
    w->cls = cls;
    w->queue = &user::CurrentQueue();
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->proc = cls->proc;
    w->instance = instance;
    w->extra.assign(cls->windowExtra, 0);
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(menuOrId));
    } else if (parentWindow) {
      w->owner = RootOf(parent);
    }
    if (!(style & WS_CHILD) && x == CW_USEDEFAULT) {
      x = 26 * static_cast<int>(user::TopLevel().size() % 8);
      y = x;
    }
    if (!(style & WS_CHILD) && width == CW_USEDEFAULT) {
      width = kScreenWidth * 3 / 4;
      height = kScreenHeight * 3 / 4;
    }
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = {x, y, x + width, y + height};
    w->client = w->rect;
    ++cls->windows;
    Window* raw = w.get();
    Windows()[id] = std::move(w);
    LinkAt(raw, (style & WS_CHILD) ? HWND_BOTTOM : HWND_TOP);
  }
  user::ThreadQueue& queue = user::CurrentQueue();
  // A refusal or an exception during creation leaves no window behind.
  auto failed = [&](LRESULT answer, bool refused) {
    if (!refused && !queue.pending) return false;
    (void)answer;
    DestroyWindow(hwnd);
    user::ThrowPending();
    return true;
  };
  if (!(style & WS_CHILD) || (style & WS_THICKFRAME)) {
    MINMAXINFO info{};
    info.ptMaxSize = {kScreenWidth, kScreenHeight};
    info.ptMaxTrackSize = {kScreenWidth + 2 * kFrame, kScreenHeight + 2 * kFrame};
    Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (failed(0, false)) return nullptr;
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      const LONG cx = std::clamp(w->rect.right - w->rect.left, info.ptMinTrackSize.x,
                                 std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
      const LONG cy = std::clamp(w->rect.bottom - w->rect.top, info.ptMinTrackSize.y,
                                 std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
      w->rect.right = w->rect.left + cx;
      w->rect.bottom = w->rect.top + cy;
    }
  }
  CREATESTRUCTW create{param, instance, menuOrId, parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) {
      create.x = w->rect.left;
      create.y = w->rect.top;
      create.cx = w->rect.right - w->rect.left;
      create.cy = w->rect.bottom - w->rect.top;
    }
  }
  const LRESULT nc = Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (failed(nc, !nc)) return nullptr;
  RECT windowRect{create.x, create.y, create.x + create.cx, create.y + create.cy};
  {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = windowRect;
    Send(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd)) w->client = params.rgrc[0];
  }
  const LRESULT created = Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  if (failed(created, created == -1)) return nullptr;
  RECT client{};
  POINT origin{};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) return nullptr;  // destroyed by its own creation messages
    client = ClientSize(w);
    origin = {w->client.left, w->client.top};
  }
  Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if ((style & WS_CHILD) && !(exStyle & WS_EX_NOPARENTNOTIFY))
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_CREATE, static_cast<int>(reinterpret_cast<uintptr_t>(menuOrId))),
         reinterpret_cast<LPARAM>(hwnd));
  if (style & WS_VISIBLE) ShowWindow(hwnd, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOW);
  if (failed(0, false)) return nullptr;
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  std::vector<HWND> owned, subtree;
  HWND parent = nullptr;
  LONG_PTR id = 0;
  bool notify = false, wasActive = false;
  HWND owner = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    if (w->destroying) return kTrue;
    if (w->queue != &user::CurrentQueue()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return kFalse;
    }
    for (HWND top : user::TopLevel())
      if (Find(top)->owner == hwnd) owned.push_back(top);
    CollectSubtree(hwnd, subtree);
    for (HWND h : subtree) Find(h)->destroying = true;
    parent = w->parent;
    id = w->id;
    notify = parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY);
    wasActive = w->queue->active == hwnd;
    owner = w->owner;
    w->style &= ~WS_VISIBLE;
  }
  for (HWND h : owned) DestroyWindow(h);
  if (notify)
    Send(parent, WM_PARENTNOTIFY, MAKELPARAM(WM_DESTROY, static_cast<int>(id)), reinterpret_cast<LPARAM>(hwnd));
  if (wasActive) {
    HWND next = owner && IsWindowVisible(owner) ? owner : nullptr;
    SetActiveWindow(next);
  }
  for (HWND h : subtree) Send(h, WM_DESTROY, 0, 0);  // parent first
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {  // children first
    Send(*it, WM_NCDESTROY, 0, 0);
    FreeWindow(*it);
  }
  user::ThrowPending();
  return kTrue;
}

BOOL IsWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  return Find(hwnd) ? kTrue : kFalse;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w) return 0;
  if (processId) *processId = static_cast<DWORD>(getpid());
  return w->queue->threadId;
}

// ---- longs, properties, text

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
  }
  LONG_PTR value = 0;
  ReadExtra(w->extra, index, &value);
  return value;
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc);
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->owner);
      if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID: old = w->id; w->id = value; return old;
    case GWL_STYLE: old = static_cast<LONG>(w->style); w->style = static_cast<DWORD>(value); return old;
    case GWL_EXSTYLE: old = static_cast<LONG>(w->exStyle); w->exStyle = static_cast<DWORD>(value); return old;
    case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
  }
  return SwapExtra(w->extra, index, value);
}

LONG GetWindowLongW(HWND hwnd, int index) {
  if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  LONG value = 0;
  if (w) ReadExtra(w->extra, index, &value);
  return value;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  return w ? SwapExtra(w->extra, index, value) : 0;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL SetPropW(HWND hwnd, LPCWSTR name, HANDLE value) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w || !name) return kFalse;
  w->props[PropKey(name)] = value;
  return kTrue;
}

HANDLE GetPropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  return it == w->props.end() ? nullptr : it->second;
}

HANDLE RemovePropW(HWND hwnd, LPCWSTR name) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  if (!w || !name) return nullptr;
  auto it = w->props.find(PropKey(name));
  if (it == w->props.end()) return nullptr;
  HANDLE value = it->second;
  w->props.erase(it);
  return value;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return kFalse;
  return Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")) ? kTrue : kFalse;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int>(Send(hwnd, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// ---- the tree

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND SetParent(HWND child, HWND parent) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(child);
  if (!w || (parent && !Find(parent))) return nullptr;
  for (HWND up = parent; up; up = Find(up)->parent)
    if (up == child) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  HWND old = w->parent ? w->parent : GetDesktopWindow();
  Unlink(w);
  w->parent = parent;
  LinkAt(w, HWND_TOP);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent ? w->parent : GetDesktopWindow();
    case GA_ROOT: return RootOf(hwnd);
    case GA_ROOTOWNER: {
      Window* root = Find(RootOf(hwnd));
      while (root->owner && Find(root->owner)) root = Find(RootOf(root->owner));
      return root->handle;
    }
  }
  return nullptr;
}

HWND GetDesktopWindow() { return WindowFromId(Base().base | 2); }

HWND GetTopWindow(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd || hwnd == GetDesktopWindow()) return user::TopLevel().empty() ? nullptr : user::TopLevel().front();
  Window* w = Checked(hwnd);
  return w && !w->children.empty() ? w->children.front() : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  if (relation == GW_CHILD) return GetTopWindow(hwnd);
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->owner;
  auto& list = Siblings(w);
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
  }
  return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  while (w && w->parent) {
    if (w->parent == parent) return kTrue;
    w = Find(w->parent);
  }
  return kFalse;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> all;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!parent || parent == GetDesktopWindow()) {
      for (HWND top : user::TopLevel()) CollectSubtree(top, all);
    } else {
      CollectSubtree(parent, all);
      all.erase(all.begin());
    }
  }
  for (HWND h : all)
    if (IsWindow(h) && !proc(h, lParam)) return kFalse;
  return kTrue;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> top;
  {
    std::lock_guard<std::mutex> guard(Lock());
    top = user::TopLevel();
  }
  for (HWND h : top)
    if (IsWindow(h) && !proc(h, lParam)) return kFalse;
  return kTrue;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  std::lock_guard<std::mutex> guard(Lock());
  WindowClass* cls = className ? FindClass(className) : nullptr;
  if (className && !cls) return nullptr;
  for (HWND top : user::TopLevel()) {
    Window* w = Find(top);
    if (cls && w->cls != cls) continue;
    if (windowName && w->text != windowName) continue;
    return top;
  }
  return nullptr;
}

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(parent);
  if (!w) return nullptr;
  for (HWND child : w->children)
    if (Find(child)->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID)); }

// ---- geometry

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = {0, 0, kScreenWidth, kScreenHeight};
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = WindowOrigin(w);
  *rect = {o.x, o.y, o.x + w->rect.right - w->rect.left, o.y + w->rect.bottom - w->rect.top};
  return kTrue;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  if (hwnd == GetDesktopWindow()) {
    *rect = {0, 0, kScreenWidth, kScreenHeight};
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  *rect = ClientSize(w);
  return kTrue;
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x += o.x;
  point->y += o.y;
  return kTrue;
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  const POINT o = ClientOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
  return kTrue;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != GetDesktopWindow()) ClientToScreen(from, &a);
  if (to && to != GetDesktopWindow()) ClientToScreen(to, &b);
  const int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELPARAM(dx, dy);
}

namespace {
HWND ChildAt(HWND hwnd, POINT screen) {
  Window* w = Find(hwnd);
  for (HWND child : w->children) {
    Window* c = Find(child);
    if (!(c->style & WS_VISIBLE)) continue;
    const POINT o = WindowOrigin(c);
    RECT r{o.x, o.y, o.x + c->rect.right - c->rect.left, o.y + c->rect.bottom - c->rect.top};
    if (PtInRect(&r, screen)) return ChildAt(child, screen);
  }
  return hwnd;
}
}  // namespace

HWND WindowFromPoint(POINT point) {
  std::lock_guard<std::mutex> guard(Lock());
  for (HWND top : user::TopLevel()) {
    Window* w = Find(top);
    if (!(w->style & WS_VISIBLE)) continue;
    RECT r = w->rect;
    if (PtInRect(&r, point)) return ChildAt(top, point);
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(parent);
  if (!w) return nullptr;
  RECT area = ClientSize(w);
  if (!PtInRect(&area, clientPoint)) return nullptr;
  for (HWND child : w->children) {
    Window* c = Find(child);
    RECT r{c->rect.left, c->rect.top, c->rect.right, c->rect.bottom};
    if (PtInRect(&r, clientPoint)) return child;
  }
  return parent;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS pos{hwnd, insertAfter, x, y, cx, cy, flags};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    if (flags & SWP_NOMOVE) {
      pos.x = w->rect.left;
      pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->rect.right - w->rect.left;
      pos.cy = w->rect.bottom - w->rect.top;
    }
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  bool resized = false, shown = false;
  RECT newRect{};
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (!w) {
      user::ThrowPending();
      return kFalse;
    }
    const RECT old = w->rect;
    newRect = {pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
    if (old.left == newRect.left && old.top == newRect.top) pos.flags |= SWP_NOMOVE;
    if (old.right - old.left == newRect.right - newRect.left && old.bottom - old.top == newRect.bottom - newRect.top)
      pos.flags |= SWP_NOSIZE;
    resized = !(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED);
    w->rect = newRect;
    if (!resized) OffsetRect(&w->client, newRect.left - old.left, newRect.top - old.top);
    if (!(pos.flags & SWP_NOZORDER)) {
      if (!w->parent && pos.hwndInsertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
      if (!w->parent && pos.hwndInsertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
      LinkAt(w, pos.hwndInsertAfter);
    }
    if ((pos.flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
      w->style |= WS_VISIBLE;
      shown = true;
    }
    if (pos.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  }
  if (resized) ApplyClientFromCalc(hwnd, newRect);
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (Window* w = Find(hwnd); w && (shown || (resized && !(pos.flags & SWP_NOREDRAW)))) InvalidateLocked(w, nullptr, true);
  }
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  bool activate = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    activate = w && !(pos.flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE) &&
               !(w->style & WS_DISABLED) && w->queue == &user::CurrentQueue();
  }
  if (activate) SetActiveWindow(hwnd);
  user::ThrowPending();
  return kTrue;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- show, enable, activation, focus

BOOL ShowWindow(HWND hwnd, int command) {
  bool wasVisible, child;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    wasVisible = (w->style & WS_VISIBLE) != 0;
    child = w->parent != nullptr;
  }
  if (command == SW_HIDE) {
    if (!wasVisible) return kFalse;
    Send(hwnd, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    bool wasActive;
    HWND owner;
    {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      wasActive = w && w->queue->active == hwnd;
      owner = w ? w->owner : nullptr;
    }
    if (wasActive) SetActiveWindow(owner && IsWindowVisible(owner) ? owner : nullptr);
    return kTrue;
  }
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Find(hwnd);
    if (command == SW_SHOWMAXIMIZED) w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE)
      w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    if (command == SW_RESTORE || command == SW_SHOWNORMAL) w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  const bool noActivate = child || command == SW_SHOWNA || command == SW_SHOWNOACTIVATE ||
                          command == SW_SHOWMINNOACTIVE || command == SW_MINIMIZE;
  if (!wasVisible) Send(hwnd, WM_SHOWWINDOW, 1, 0);
  UINT flags = SWP_NOZORDER | SWP_SHOWWINDOW | (noActivate ? SWP_NOACTIVATE : 0);
  int x = 0, y = 0, cx = 0, cy = 0;
  if (command == SW_SHOWMAXIMIZED && !child) {
    cx = kScreenWidth;
    cy = kScreenHeight;
  } else {
    flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  SetWindowPos(hwnd, nullptr, x, y, cx, cy, flags);
  return wasVisible ? kTrue : kFalse;
}

BOOL IsWindowVisible(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && VisibleLocked(w) ? kTrue : kFalse;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, loseFocus = false;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !enable) return wasDisabled ? kTrue : kFalse;
    if (enable)
      w->style &= ~WS_DISABLED;
    else
      w->style |= WS_DISABLED;
    if (!enable) {
      HWND focus = w->queue->focus;
      for (Window* f = Find(focus); f; f = f->parent ? Find(f->parent) : nullptr)
        if (f->handle == hwnd) loseFocus = true;
    }
  }
  if (loseFocus) SetFocus(nullptr);
  Send(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled ? kTrue : kFalse;
}

BOOL IsWindowEnabled(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && !(w->style & WS_DISABLED) ? kTrue : kFalse;
}

BOOL IsIconic(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MINIMIZE) ? kTrue : kFalse; }
BOOL IsZoomed(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_MAXIMIZE) ? kTrue : kFalse; }

HWND SetActiveWindow(HWND hwnd) {
  HWND old;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      hwnd = RootOf(hwnd);
      if (!hwnd) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
      }
    }
    old = queue.active;
    if (old == hwnd) return old;
    queue.active = hwnd;
    if (Window* w = Find(hwnd)) LinkAt(w, HWND_TOP);
  }
  if (old && IsWindow(old)) {
    Send(old, WM_NCACTIVATE, 0, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  }
  if (hwnd) {
    Send(hwnd, WM_NCACTIVATE, 1, 0);
    Send(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
  } else {
    SetFocus(nullptr);
  }
  return old;
}

HWND GetActiveWindow() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return kFalse;
  SetActiveWindow(hwnd);
  return kTrue;
}

HWND SetFocus(HWND hwnd) {
  HWND old, root = nullptr;
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    if (hwnd) {
      Window* w = Checked(hwnd);
      if (!w) return nullptr;
      if (w->queue != &queue) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return nullptr;
      }
      root = RootOf(hwnd);
      if (root == queue.active) root = nullptr;
    }
    old = queue.focus;
  }
  if (root) SetActiveWindow(root);
  {
    std::lock_guard<std::mutex> guard(Lock());
    user::ThreadQueue& queue = user::CurrentQueue();
    old = queue.focus;
    if (old == hwnd) return old;
    queue.focus = hwnd;
  }
  if (old && IsWindow(old)) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  std::lock_guard<std::mutex> guard(Lock());
  return user::CurrentQueue().focus;
}

// ---- paint bookkeeping

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!hwnd) {
    for (HWND top : user::TopLevel()) InvalidateLocked(Find(top), nullptr, erase);
    return kTrue;
  }
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  InvalidateLocked(w, rect, erase);
  return kTrue;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  // Update areas are kept as one rectangle: a part validated keeps the rest.
  if (!rect || !w->hasUpdate) {
    w->hasUpdate = w->eraseUpdate = false;
    return kTrue;
  }
  RECT& u = w->update;
  if (rect->left <= u.left && rect->right >= u.right) {
    if (rect->top <= u.top) u.top = std::max(u.top, rect->bottom);
    if (rect->bottom >= u.bottom) u.bottom = std::min(u.bottom, rect->top);
  } else if (rect->top <= u.top && rect->bottom >= u.bottom) {
    if (rect->left <= u.left) u.left = std::max(u.left, rect->right);
    if (rect->right >= u.right) u.right = std::min(u.right, rect->left);
  }
  if (IsRectEmpty(&u)) w->hasUpdate = w->eraseUpdate = false;
  return kTrue;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return kFalse;
  if (rect) *rect = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  return w->hasUpdate ? kTrue : kFalse;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Checked(hwnd);
  if (!w) return nullptr;
  *paint = {};
  paint->fErase = w->eraseUpdate ? kTrue : kFalse;
  paint->rcPaint = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
  w->hasUpdate = w->eraseUpdate = false;
  return nullptr;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return kTrue; }

BOOL UpdateWindow(HWND hwnd) {
  bool paint;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Window* w = Checked(hwnd);
    if (!w) return kFalse;
    paint = w->hasUpdate && VisibleLocked(w);
  }
  if (paint) Send(hwnd, WM_PAINT, 0, 0);
  user::ThrowPending();
  return kTrue;
}

// ---- the default handling

namespace {

HWND ParentOfChild(HWND hwnd) {
  std::lock_guard<std::mutex> guard(Lock());
  Window* w = Find(hwnd);
  return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}

// Alt pressed and released with no key between opens the menu.
thread_local bool altAlone = false;

void KeyMenu(HWND hwnd, LPARAM character) {
  if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_KEYMENU, character);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      std::lock_guard<std::mutex> guard(Lock());
      if (Window* w = Find(hwnd); w && create && create->lpszName && !IS_INTRESOURCE(create->lpszName))
        w->text = create->lpszName;
      return kTrue;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle in both forms
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      if (!w || !r) return 0;
      const Frame f = FrameOf(w->style, w->exStyle);
      r->left += f.x;
      r->right -= f.x;
      r->top += f.y + f.caption;
      r->bottom -= f.y;
      if (r->right < r->left) r->right = r->left;
      if (r->bottom < r->top) r->bottom = r->top;
      return 0;
    }
    case WM_NCHITTEST: {
      RECT client{}, window{};
      GetClientRect(hwnd, &client);
      MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
      GetWindowRect(hwnd, &window);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, p)) return HTCLIENT;
      return PtInRect(&window, p) ? HTCAPTION : HTNOWHERE;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      if (!w) return kFalse;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text ? text : u"";
      return kTrue;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!w || !buffer || wParam == 0) return 0;
      const size_t n = std::min<size_t>(wParam - 1, w->text.size());
      std::copy_n(w->text.begin(), n, buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return kTrue;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      std::lock_guard<std::mutex> guard(Lock());
      Window* w = Find(hwnd);
      return w && w->cls->background ? 1 : 0;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
      RECT client{};
      POINT origin{};
      DWORD style = 0;
      {
        std::lock_guard<std::mutex> guard(Lock());
        Window* w = Find(hwnd);
        if (!w || !pos) return 0;
        client = ClientSize(w);
        origin = {w->client.left, w->client.top};
        style = w->style;
      }
      if (!(pos->flags & SWP_NOMOVE)) Send(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED)) {
        const WPARAM kind = (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : (style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED;
        Send(hwnd, WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if (HWND parent = ParentOfChild(hwnd)) {
        if (LRESULT answer = Send(parent, message, wParam, lParam)) return answer;
      }
      return 1;  // MA_ACTIVATE
    case WM_SETCURSOR: {
      if (HWND parent = ParentOfChild(hwnd))
        if (Send(parent, message, wParam, lParam)) return kTrue;
      if (LOWORD(lParam) == HTCLIENT) {
        HCURSOR cursor;
        {
          std::lock_guard<std::mutex> guard(Lock());
          Window* w = Find(hwnd);
          cursor = w ? w->cls->cursor : nullptr;
        }
        if (cursor) {
          SetCursor(cursor);
          return kTrue;
        }
        return kFalse;
      }
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
      return kFalse;
    }
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      Send(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_HELP:
      if (HWND parent = ParentOfChild(hwnd)) Send(parent, message, wParam, lParam);
      return message == WM_HELP ? kTrue : 0;
    case WM_KEYDOWN:
      altAlone = false;
      if (wParam == static_cast<WPARAM>(VK_F1)) {
        HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(hwnd), hwnd, 0, user::CursorPoint()};
        Send(hwnd, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      return 0;
    case WM_SYSKEYDOWN:
      altAlone = wParam == static_cast<WPARAM>(VK_MENU);
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29))) {
        if (HWND root = GetAncestor(hwnd, GA_ROOT)) Send(root, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == static_cast<WPARAM>(VK_MENU) && altAlone) || wParam == static_cast<WPARAM>(VK_F10))
        KeyMenu(hwnd, 0);
      altAlone = false;
      return 0;
    case WM_SYSCHAR:
      if (lParam & (1 << 29)) KeyMenu(hwnd, static_cast<LPARAM>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        default: break;  // SC_KEYMENU: the menu loop comes with the menus
      }
      return 0;
  }
  return 0;
}

// ---- rectangles

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  *rect = {left, top, right, bottom};
  return kTrue;
}
BOOL IsRectEmpty(const RECT* rect) { return rect->right <= rect->left || rect->bottom <= rect->top; }
BOOL PtInRect(const RECT* rect, POINT p) {
  return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b) {
  if (IsRectEmpty(a)) {
    *out = *b;
  } else if (IsRectEmpty(b)) {
    *out = *a;
  } else {
    *out = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(out);
}
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) r = {0, 0, 0, 0};
  *out = r;
  return !IsRectEmpty(out);
}
BOOL OffsetRect(RECT* rect, int dx, int dy) {
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return kTrue;
}

}  // namespace vorn
