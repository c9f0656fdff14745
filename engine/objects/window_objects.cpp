#include "engine/objects/window_objects.h"

#include <unordered_map>

namespace vorn {

namespace {

struct WndRecord {
  ISupports* part = nullptr;
  ISupports* object = nullptr;
  ISupports* font = nullptr;  // counted
};

// Never destroyed: windows that live until the process ends (a program's
// forms at its end) keep their records, and their fonts stay held, while the
// statics go; a window ended by another static destructor still finds it.
std::unordered_map<CWnd*, WndRecord>& Records() {
  static auto* records = new std::unordered_map<CWnd*, WndRecord>;
  return *records;
}

FontObjectFactory fontFactory = nullptr;

WndRecord* Find(CWnd* window) {
  auto it = Records().find(window);
  return it == Records().end() ? nullptr : &it->second;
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
  if (!r.font && fontFactory) r.font = fontFactory();
  return r.font;
}

void SetWndAttachment(CWnd* window, ISupports* font) {
  if (!window) return;
  WndRecord& r = Records()[window];
  if (font) font->AddRef();
  if (r.font) r.font->Release();
  r.font = font;
}

void SetWndFontFactory(FontObjectFactory factory) { fontFactory = factory; }

void ForgetWndObjects(CWnd* window) {
  auto it = Records().find(window);
  if (it == Records().end()) return;
  ISupports* font = it->second.font;
  Records().erase(it);
  if (font) font->Release();
}

}  // namespace vorn
