#include "host/os/clipboard.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "host/os/atoms.h"
#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/message_queue.h"
#include "host/os/process.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

struct Entry {
  UINT format;
  HANDLE data;       // null: the owner renders it when asked
  bool made = false;  // made here from another format
  bool desktop = false;  // null data is fetched from the desktop's holder
};

struct Clipboard {
  std::mutex lock;  // never held while a window is sent a message
  bool open = false;
  HWND openWindow = nullptr;
  DWORD openThread = 0;
  HWND owner = nullptr;
  UINT rendering = 0;  // the format being rendered by the owner
  std::vector<Entry> entries;
  const DesktopClipboard* desktop = nullptr;
  // What is still held when the process ends goes back then. A bitmap is
  // left to the drawing module, which may have ended before and frees its
  // own objects at its end.
  ~Clipboard() {
    for (const Entry& e : entries)
      if (e.format != CF_BITMAP) GlobalFree(e.data);
  }
};
Clipboard& Board() {
  static Clipboard board;
  return board;
}

void FreeData(UINT format, HANDLE data) {
  if (!data) return;
  if (format == CF_BITMAP)
    DeleteObject(static_cast<HGDIOBJ>(data));
  else
    GlobalFree(data);
}

Entry* FindEntry(Clipboard& c, UINT format) {
  for (Entry& e : c.entries)
    if (e.format == format) return &e;
  return nullptr;
}

bool OpenedHere(Clipboard& c) {
  if (c.open && c.openThread == GetCurrentThreadId()) return true;
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return false;
}

bool IsText(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }
bool IsPicture(UINT format) { return format == CF_DIB || format == CF_BITMAP; }

// The format held (not made here) that `format` can be made from.
const Entry* SourceFor(Clipboard& c, UINT format) {
  static constexpr UINT kText[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT};
  static constexpr UINT kPicture[] = {CF_DIB, CF_BITMAP};
  auto pick = [&](const UINT* list, size_t n) -> const Entry* {
    for (size_t i = 0; i < n; ++i)
      if (list[i] != format)
        if (Entry* e = FindEntry(c, list[i]); e && !e->made) return e;
    return nullptr;
  };
  if (IsText(format)) return pick(kText, 3);
  if (IsPicture(format)) return pick(kPicture, 2);
  return nullptr;
}

// The text of a block: up to its terminator or its end, never past it.
std::u16string TextOf(UINT format, HANDLE data) {
  const size_t size = GlobalSize(data);
  const void* p = GlobalLock(data);
  std::u16string text;
  if (!p) return text;
  if (format == CF_UNICODETEXT) {
    const auto* w = static_cast<const char16_t*>(p);
    size_t n = 0;
    while (n < size / 2 && w[n]) ++n;
    text.assign(w, n);
  } else {
    const auto* b = static_cast<const char*>(p);
    const size_t n = strnlen(b, size);
    const int wide = MultiByteToWideChar(format == CF_OEMTEXT ? CP_OEMCP : CP_ACP, 0, b, static_cast<int>(n), nullptr, 0);
    text.resize(static_cast<size_t>(wide > 0 ? wide : 0));
    if (wide > 0) MultiByteToWideChar(format == CF_OEMTEXT ? CP_OEMCP : CP_ACP, 0, b, static_cast<int>(n), text.data(), wide);
  }
  GlobalUnlock(data);
  return text;
}

HGLOBAL BlockOf(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!h) return nullptr;
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

HGLOBAL TextBlock(UINT format, const std::u16string& text) {
  if (format == CF_UNICODETEXT) return BlockOf(text.c_str(), (text.size() + 1) * 2);
  const UINT page = format == CF_OEMTEXT ? CP_OEMCP : CP_ACP;
  const int n = WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return BlockOf(bytes.c_str(), bytes.size() + 1);
}

// A packed 32-bit DIB of a bitmap (header, then bottom-up rows).
HGLOBAL DibOf(HBITMAP bitmap) {
  BITMAP b{};
  if (!GetObjectW(bitmap, sizeof b, &b) || b.bmWidth <= 0 || b.bmHeight <= 0) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = b.bmWidth;
  info.bmiHeader.biHeight = b.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const size_t bits = static_cast<size_t>(b.bmWidth) * 4 * static_cast<size_t>(b.bmHeight);
  info.bmiHeader.biSizeImage = static_cast<DWORD>(bits);
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + bits);
  if (!h) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(h));
  std::memcpy(p, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(b.bmHeight), p + sizeof(BITMAPINFOHEADER), &info,
                             DIB_RGB_COLORS);
  DeleteDC(dc);
  GlobalUnlock(h);
  if (rows != b.bmHeight) {
    GlobalFree(h);
    return nullptr;
  }
  return h;
}

HANDLE Make(UINT format, const Entry& source) {
  if (IsText(format)) return TextBlock(format, TextOf(source.format, source.data));
  if (format == CF_BITMAP) {
    const void* p = GlobalLock(source.data);
    HBITMAP bitmap = p ? CreateBitmapFromPackedDib(p, GlobalSize(source.data)) : nullptr;
    GlobalUnlock(source.data);
    return bitmap;
  }
  return DibOf(static_cast<HBITMAP>(source.data));
}

using Guard = std::unique_lock<std::mutex>;

// Sends with the lock let go: the window answers through the clipboard calls.
void SendUnlocked(Guard& guard, HWND hwnd, UINT message, WPARAM wParam) {
  guard.unlock();
  SendMessageW(hwnd, message, wParam, 0);
  guard.lock();
}

// Fetches a format the desktop's holder offers, with the lock let go (the
// back end serves this process's own requests meanwhile).
void FetchFromDesktop(Clipboard& c, UINT format, Guard& guard) {
  const DesktopClipboard* desktop = c.desktop;
  const std::string target = ClipboardTargetOfFormat(format);
  if (!desktop || !desktop->fetch || target.empty()) return;
  std::string bytes;
  guard.unlock();
  const bool got = desktop->fetch(target, &bytes);
  HANDLE block = got ? ClipboardBytesToBlock(format, bytes) : nullptr;
  guard.lock();
  Entry* e = FindEntry(c, format);
  if (e && e->desktop && !e->data)
    e->data = block;
  else
    FreeData(format, block);
}

// Asks the owner for a format it promised; it answers with SetClipboardData.
void Render(Clipboard& c, UINT format, Guard& guard) {
  if (Entry* e = FindEntry(c, format); e && e->desktop) return FetchFromDesktop(c, format, guard);
  HWND owner = c.owner;
  if (!owner || !IsWindow(owner)) return;
  const UINT before = c.rendering;
  c.rendering = format;
  SendUnlocked(guard, owner, WM_RENDERFORMAT, format);
  c.rendering = before;
}

void DropEntries(Clipboard& c) {
  for (const Entry& e : c.entries) FreeData(e.format, e.data);
  c.entries.clear();
}

// While another program holds the desktop's clipboard, the content is the
// formats it offers (each fetched when read). Asked afresh each time: the
// holder may have changed its content or given way to a third program.
void RefreshFromDesktop(Clipboard& c, Guard& guard) {
  const DesktopClipboard* desktop = c.desktop;
  if (!desktop || !desktop->othersHold || !desktop->targets) return;
  guard.unlock();
  std::vector<std::string> targets;
  const bool others = desktop->othersHold();
  const bool answered = others && desktop->targets(&targets);
  guard.lock();
  if (!others) return;
  bool fromDesktop = c.owner == nullptr;
  for (const Entry& e : c.entries) fromDesktop = fromDesktop && (e.desktop || e.made);
  if (!fromDesktop) return;  // this process's own content, not yet given way
  DropEntries(c);
  if (!answered) return;
  for (const std::string& t : targets) {
    const UINT format = ClipboardFormatOfTarget(t);
    if (format && !FindEntry(c, format)) c.entries.push_back(Entry{format, nullptr, false, true});
  }
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (c.open && (c.openThread != GetCurrentThreadId() || c.openWindow != owner)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
  }
  c.open = true;
  c.openWindow = owner;
  c.openThread = GetCurrentThreadId();
  RefreshFromDesktop(c, guard);
  return 1;
}

BOOL CloseClipboard() {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!OpenedHere(c)) return 0;
  c.open = false;
  c.openWindow = nullptr;
  c.openThread = 0;
  return 1;
}

BOOL EmptyClipboard() {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (!OpenedHere(c)) return 0;
  if (c.owner && IsWindow(c.owner)) SendUnlocked(guard, c.owner, WM_DESTROYCLIPBOARD, 0);
  DropEntries(c);
  c.owner = c.openWindow;
  if (const DesktopClipboard* desktop = c.desktop; desktop && desktop->claim) {
    guard.unlock();
    desktop->claim();
    guard.lock();
  }
  return 1;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!c.rendering && !OpenedHere(c)) return nullptr;
  if (format == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // What was made from the old content no longer follows from the new.
  for (size_t i = c.entries.size(); i-- > 0;) {
    Entry& e = c.entries[i];
    if (e.format == format || (e.made && ((IsText(format) && IsText(e.format)) || (IsPicture(format) && IsPicture(e.format))))) {
      FreeData(e.format, e.data);
      c.entries.erase(c.entries.begin() + static_cast<long>(i));
    }
  }
  c.entries.push_back(Entry{format, data});
  return data;
}

namespace {
// A format's block, rendered by its owner, fetched or made as needed.
HANDLE DataFor(Clipboard& c, UINT format, Guard& guard) {
  if (Entry* e = FindEntry(c, format)) {
    if (!e->data) Render(c, format, guard);
    e = FindEntry(c, format);
    return e ? e->data : nullptr;
  }
  const Entry* source = SourceFor(c, format);
  if (!source) return nullptr;
  const UINT from = source->format;
  if (!source->data) Render(c, from, guard);
  source = FindEntry(c, from);
  if (!source || !source->data) return nullptr;
  HANDLE made = Make(format, *source);
  if (!made) return nullptr;
  c.entries.push_back(Entry{format, made, true});
  return made;
}
}  // namespace

HANDLE GetClipboardData(UINT format) {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (!OpenedHere(c)) return nullptr;
  return DataFor(c, format, guard);
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (!c.open) RefreshFromDesktop(c, guard);
  return FindEntry(c, format) || SourceFor(c, format) ? 1 : 0;
}

namespace {
// The formats in the order callers see them: those set, then those that
// can be made from them.
std::vector<UINT> Listed(Clipboard& c) {
  std::vector<UINT> out;
  for (const Entry& e : c.entries) out.push_back(e.format);
  for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_BITMAP, CF_DIB})
    if (!FindEntry(c, f) && SourceFor(c, f)) out.push_back(f);
  return out;
}
}  // namespace

UINT EnumClipboardFormats(UINT format) {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  if (!OpenedHere(c)) return 0;
  const std::vector<UINT> list = Listed(c);
  SetLastError(ERROR_SUCCESS);
  if (format == 0) return list.empty() ? 0 : list.front();
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i] == format) return list[i + 1];
  return 0;
}

int CountClipboardFormats() {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  return static_cast<int>(Listed(c).size());
}

HWND GetClipboardOwner() {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.owner && IsWindow(c.owner) ? c.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.open ? c.openWindow : nullptr;
}

UINT RegisterClipboardFormatW(const char16_t* name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const ATOM atom = GlobalAddAtomW(name);
  if (atom < kFirstRegisteredFormat) {  // "#n" names an integer atom, which is no format
    if (atom) GlobalDeleteAtom(atom);
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return atom;
}

int GetClipboardFormatNameW(UINT format, char16_t* buffer, int size) {
  if (format < kFirstRegisteredFormat || format > 0xFFFF || !buffer || size <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return static_cast<int>(GlobalGetAtomNameW(static_cast<ATOM>(format), buffer, size));
}

void SetDesktopClipboard(const DesktopClipboard* desktop) {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  c.desktop = desktop;
}

std::vector<std::string> ClipboardDesktopTargets() {
  Clipboard& c = Board();
  std::lock_guard<std::mutex> guard(c.lock);
  std::vector<std::string> out;
  for (UINT format : Listed(c)) {
    // Every text travels as UTF-16 made UTF-8, every picture as a DIB made PNG.
    const UINT carried = IsText(format) ? CF_UNICODETEXT : IsPicture(format) ? CF_DIB : format;
    const std::string target = ClipboardTargetOfFormat(carried);
    if (!target.empty() && std::find(out.begin(), out.end(), target) == out.end()) out.push_back(target);
  }
  return out;
}

bool ClipboardDesktopBytes(const std::string& target, std::string* bytes) {
  const UINT format = ClipboardFormatOfTarget(target);
  if (!format) return false;
  Clipboard& c = Board();
  Guard guard(c.lock);
  HANDLE block = DataFor(c, format, guard);
  return block && ClipboardBlockToBytes(format, block, bytes);
}

void ClipboardTakenByDesktop() {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (c.owner && IsWindow(c.owner)) SendUnlocked(guard, c.owner, WM_DESTROYCLIPBOARD, 0);
  DropEntries(c);
  c.owner = nullptr;
}

void ClipboardWindowDestroyed(HWND hwnd) {
  Clipboard& c = Board();
  Guard guard(c.lock);
  if (c.open && c.openWindow == hwnd) {
    c.open = false;
    c.openWindow = nullptr;
  }
  if (c.owner != hwnd) return;
  bool promised = false;
  for (const Entry& e : c.entries) promised = promised || !e.data;
  if (promised) {
    c.rendering = WM_RENDERALLFORMATS;
    SendUnlocked(guard, hwnd, WM_RENDERALLFORMATS, 0);
    c.rendering = 0;
    for (size_t i = c.entries.size(); i-- > 0;)  // what it did not render is gone
      if (!c.entries[i].data) c.entries.erase(c.entries.begin() + static_cast<long>(i));
  }
  c.owner = nullptr;
}

}  // namespace vorn
