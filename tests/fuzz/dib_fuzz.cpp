// Fuzz target for the reader of pictures that come from outside (resources,
// the clipboard): a packed DIB, its header, colour table and bits or runs,
// decoded and drawn onto a small memory context. Built with clang's
// libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>

#include "host/os/gdi.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HBITMAP bitmap = CreateBitmapFromPackedDib(data, size);
  if (!bitmap) return 0;
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateBitmap(8, 8, 1, 32, nullptr);
  HGDIOBJ oldSource = SelectObject(source, bitmap);
  HGDIOBJ oldTarget = SelectObject(target, canvas);
  StretchBlt(target, 0, 0, 8, 8, source, 0, 0, 3, 3, SRCCOPY);
  SelectObject(source, oldSource);
  SelectObject(target, oldTarget);
  DeleteDC(source);
  DeleteDC(target);
  DeleteObject(canvas);
  DeleteObject(bitmap);
  return 0;
}
