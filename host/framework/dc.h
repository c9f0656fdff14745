// Thin device contexts: CDC over a handle (deleting the contexts it made
// itself), and the paint, client and window contexts of a window object.
#pragma once
#include "host/framework/wnd.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"

namespace vorn {

// Wraps a device context handle so that drawing code can pass a CDC wherever an HDC is expected.
// The handle comes from Attach, from CreateCompatibleDC or from a derived class's constructor, and
// the drawing methods forward to it. The ownership flag is set only by CreateCompatibleDC, so the
// base destructor deletes that kind alone. The derived contexts give their handle back in their
// own destructors, which run first, and clear it before the base destructor sees it.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC() {
    if (owned_ && hdc) DeleteDC(hdc);
  }
  HDC GetSafeHdc() const { return hdc; }
  operator HDC() const { return hdc; }
  bool Attach(HDC h) {
    if (hdc || !h) return false;
    hdc = h;
    return true;
  }
  // Hands the handle and the duty to delete it to the caller; clearing the flag leaves the object
  // ready for another Attach.
  HDC Detach() {
    HDC h = hdc;
    hdc = nullptr;
    owned_ = false;
    return h;
  }
  bool CreateCompatibleDC(const CDC* other) {
    if (hdc) return false;
    hdc = vorn::CreateCompatibleDC(other ? other->hdc : nullptr);
    owned_ = hdc != nullptr;
    return owned_;
  }

  HGDIOBJ SelectObject(HGDIOBJ object) { return vorn::SelectObject(hdc, object); }
  COLORREF SetTextColor(COLORREF c) { return vorn::SetTextColor(hdc, c); }
  COLORREF SetBkColor(COLORREF c) { return vorn::SetBkColor(hdc, c); }
  COLORREF GetTextColor() const { return vorn::GetTextColor(hdc); }
  COLORREF GetBkColor() const { return vorn::GetBkColor(hdc); }
  POINT SetBrushOrg(int x, int y) {
    POINT old{};
    SetBrushOrgEx(hdc, x, y, &old);
    return old;
  }
  bool PatBlt(int x, int y, int width, int height, DWORD rop) { return vorn::PatBlt(hdc, x, y, width, height, rop); }
  bool BitBlt(int x, int y, int width, int height, const CDC* src, int sx, int sy, DWORD rop) {
    return vorn::BitBlt(hdc, x, y, width, height, src ? src->hdc : nullptr, sx, sy, rop);
  }
  void MoveTo(int x, int y) { MoveToEx(hdc, x, y, nullptr); }
  bool LineTo(int x, int y) { return vorn::LineTo(hdc, x, y); }
  // Fills without making a brush: an opaque text call with no characters paints just the rectangle
  // in the background colour, which is then put back.
  void FillSolidRect(const RECT& r, COLORREF color) {
    const COLORREF old = vorn::SetBkColor(hdc, color);
    ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    vorn::SetBkColor(hdc, old);
  }
  int GetDeviceCaps(int index) const { return vorn::GetDeviceCaps(hdc, index); }
  COLORREF GetPixel(int x, int y) const { return vorn::GetPixel(hdc, x, y); }

  HDC hdc = nullptr;

 protected:
  bool owned_ = false;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window) : window_(window) { hdc = BeginPaint(window->hwnd, &paint); }
  ~CPaintDC() override {
    EndPaint(window_->hwnd, &paint);
    hdc = nullptr;
  }
  PAINTSTRUCT paint{};

 private:
  CWnd* window_;
};

// A context the window lends (GetDC or GetWindowDC) and takes back.
template <HDC (*Get)(HWND)>
class CLentDC : public CDC {
 public:
  // A null window gives a null handle, for which GetDC and GetWindowDC lend the context of the
  // whole screen.
  explicit CLentDC(CWnd* window) : hwnd_(window ? window->hwnd : nullptr) { hdc = Get(hwnd_); }
  ~CLentDC() override {
    ReleaseDC(hwnd_, hdc);
    hdc = nullptr;
  }

 private:
  HWND hwnd_;
};

using CClientDC = CLentDC<&GetDC>;
using CWindowDC = CLentDC<&GetWindowDC>;

}  // namespace vorn
