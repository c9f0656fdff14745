#include "engine/objects/window_objects.h"

#include <unordered_map>

#include "engine/objects/notify.h"
#include "host/framework/wnd.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

struct WndRecord {
  ISupports* part = nullptr;
  ISupports* object = nullptr;
  ISupports* font = nullptr;  // counted
  INotify* sink = nullptr;    // the font's sink this window subscribed to
  uint32_t cookie = 0;
};

// Never destroyed: windows that live until the process ends (a program's
// forms at its end) keep their records, and their fonts stay held, while the
// statics go; a window ended by another static destructor still finds it.
std::unordered_map<CWnd*, WndRecord>& Records() {
  static auto* records = new std::unordered_map<CWnd*, WndRecord>;
  return *records;
}

FontObjectFactory fontFactory = nullptr;
FontHandleSource fontHandleOf = nullptr;
FontStockSetter fontStockSetter = nullptr;

WndRecord* Find(CWnd* window) {
  auto it = Records().find(window);
  return it == Records().end() ? nullptr : &it->second;
}

// The window's subscription to its font's changes: a change gives a window
// that exists the font again (WM_SETFONT, redrawn); a font going away is
// forgotten without being released (its last reference is gone already).
uint32_t ApplyWndFont(uintptr_t data, ISupports*, uint32_t flags) {
  auto* window = reinterpret_cast<CWnd*>(data);
  WndRecord* r = Find(window);
  if (!r) return flags;
  if (flags & kSinkTellChange) {
    if (!window->hwnd) return 1;
    HFONT handle = fontHandleOf && r->font ? fontHandleOf(r->font) : nullptr;
    return static_cast<uint32_t>(SendMessageW(window->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(handle), 1));
  }
  if (flags & kSinkTellRelease) {
    r->font = nullptr;
    r->sink = nullptr;
    r->cookie = 0;
    return 0;
  }
  return flags;
}

void Subscribe(CWnd* window, WndRecord& r) {
  r.sink = r.font ? static_cast<INotify*>(r.font->QueryInterface(kIidNotify)) : nullptr;
  if (r.sink)
    r.cookie = r.sink->Advise(kSinkTellChange | kSinkTellRelease, &ApplyWndFont, 0, 0, reinterpret_cast<uintptr_t>(window));
}

void Unsubscribe(WndRecord& r) {
  if (r.sink) r.sink->Unadvise(r.cookie);
  r.sink = nullptr;
  r.cookie = 0;
}

}  // namespace

void SetWndSupports(CWnd* window, ISupports* part) {
  if (window) Records()[window].part = part;
}
ISupports* GetWndSupports(CWnd* window) {
  WndRecord* r = Find(window);
  return r ? r->part : nullptr;
}
void SetWndObject(CWnd* window, ISupports* object) {
  if (window) Records()[window].object = object;
}
ISupports* GetWndObject(CWnd* window) {
  WndRecord* r = Find(window);
  return r ? r->object : nullptr;
}
ISupports* GetWndObject(CWnd* window, ISupports*& part) {
  WndRecord* r = Find(window);
  part = r ? r->part : nullptr;
  return r ? r->object : nullptr;
}

ISupports* QueryWndInterface(CWnd* window, int id) {
  if (id == kIidFontProps) {
    ISupports* font = GetWndAttachment(window);
    return font ? font->QueryInterface(kIidFontProps) : nullptr;
  }
  WndRecord* r = Find(window);
  return r && r->part ? r->part->QueryInterface(id) : nullptr;
}

ISupports* GetWndAttachment(CWnd* window) {
  if (!window) return nullptr;
  WndRecord& r = Records()[window];
  if (!r.font && fontFactory) {
    r.font = fontFactory();
    Subscribe(window, r);
  }
  return r.font;
}

void SetWndAttachment(CWnd* window, ISupports* font) {
  if (!window) return;
  WndRecord& r = Records()[window];
  if (font) font->AddRef();
  Unsubscribe(r);
  if (r.font) r.font->Release();
  r.font = font;
  Subscribe(window, r);
}

void SetWndFontFactory(FontObjectFactory factory, FontHandleSource handleOf, FontStockSetter stockSetter) {
  fontFactory = factory;
  fontHandleOf = handleOf;
  fontStockSetter = stockSetter;
}

HFONT SetWndStockFont(CWnd* window, int kind) {
  ISupports* font = fontStockSetter ? GetWndAttachment(window) : nullptr;
  if (!font) return nullptr;
  fontStockSetter(font, kind);
  return fontHandleOf ? fontHandleOf(font) : nullptr;
}

HFONT WndFontHandle(CWnd* window) {
  ISupports* font = fontHandleOf ? GetWndAttachment(window) : nullptr;
  return font ? fontHandleOf(font) : nullptr;
}

void ForgetWndObjects(CWnd* window) {
  auto it = Records().find(window);
  if (it == Records().end()) return;
  ISupports* font = it->second.font;
  Unsubscribe(it->second);
  Records().erase(it);
  if (font) font->Release();
}

}  // namespace vorn
