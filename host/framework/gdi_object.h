// Thin owners of drawing objects: CGdiObject frees what it holds (unless
// detached); CPen, CBrush, CFont and CBitmap make theirs.
#pragma once
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"

namespace vorn {

// One object owns one handle. Copying is disabled because two owners would both free the same
// handle.
class CGdiObject {
 public:
  CGdiObject() = default;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  virtual ~CGdiObject() { DeleteObject(); }
  HGDIOBJ GetSafeHandle() const { return handle; }
  operator HGDIOBJ() const { return handle; }
  // Refuses null, so the Create functions below report a failed creation as false. It also refuses
  // while a handle is held; call DeleteObject or Detach before giving the object another.
  bool Attach(HGDIOBJ object) {
    if (handle || !object) return false;
    handle = object;
    return true;
  }
  // Ownership passes to the caller, who then has to free the handle.
  HGDIOBJ Detach() {
    HGDIOBJ h = handle;
    handle = nullptr;
    return h;
  }
  bool DeleteObject() {
    if (!handle) return false;
    // Detach clears the member before the handle is freed, so the destructor does not try again
    // even if the deletion fails.
    const bool deleted = vorn::DeleteObject(Detach());
    return deleted;
  }
  HGDIOBJ handle = nullptr;
};

class CPen : public CGdiObject {
 public:
  bool CreatePen(int style, int width, COLORREF color) { return Attach(vorn::CreatePen(style, width, color)); }
};

class CBrush : public CGdiObject {
 public:
  bool CreateSolidBrush(COLORREF color) { return Attach(vorn::CreateSolidBrush(color)); }
  bool CreateHatchBrush(int hatch, COLORREF color) { return Attach(vorn::CreateHatchBrush(hatch, color)); }
  bool CreatePatternBrush(HBITMAP bitmap) { return Attach(vorn::CreatePatternBrush(bitmap)); }
};

class CFont : public CGdiObject {
 public:
  bool CreateFontIndirect(const LOGFONTW* font) { return Attach(vorn::CreateFontIndirectW(font)); }
};

class CBitmap : public CGdiObject {
 public:
  bool CreateBitmap(int width, int height, UINT planes, UINT bits, const void* data) {
    return Attach(vorn::CreateBitmap(width, height, planes, bits, data));
  }
  bool CreateCompatibleBitmap(HDC hdc, int width, int height) {
    return Attach(vorn::CreateCompatibleBitmap(hdc, width, height));
  }
  bool LoadBitmap(HINSTANCE module, UINT id) { return Attach(LoadBitmapW(module, MAKEINTRESOURCEW(id))); }
};

}  // namespace vorn
