// What the common controls share: InitCommonControlsEx, WM_NOTIFY to the
// parent and the "COMCTL32" pseudo-module's
// table of functions.
#include "host/os/common_controls.h"

#include <cstdint>
#include <string>

#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/errors.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  RegisterCommonControls();
  return 1;
}

void InitCommonControls() { RegisterCommonControls(); }

LRESULT SendNotify(HWND control, NMHDR* header, UINT code) {
  header->hwndFrom = control;
  header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header->code = code;
  HWND parent = GetParent(control);
  if (!parent) parent = GetWindow(control, GW_OWNER);
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

namespace controls {

void PlaceBar(HWND hwnd, int height, bool bottom, bool* placing) {
  const DWORD style = StyleOf(hwnd);
  HWND parent = GetParent(hwnd);
  if ((style & CCS_NORESIZE) || !parent || *placing) return;
  RECT p, own;
  GetClientRect(parent, &p);
  GetWindowRect(hwnd, &own);
  POINT at{0, bottom ? p.bottom - height : 0};
  if (style & CCS_NOPARENTALIGN) {
    at = POINT{own.left, own.top};
    ScreenToClient(parent, &at);
  }
  *placing = true;
  MoveWindow(hwnd, at.x, at.y, p.right, height, kTrue);
  *placing = false;
}

}  // namespace controls

// The classes join the standard controls' table.
void RegisterCommonControls() { RegisterStandardControls(); }

std::string DriveGlyphStripBitmap() {
  constexpr int kWidth = 128, kHeight = 16, kRow = (kWidth * 3 + 3) & ~3;
  struct Rgb {
    unsigned char r, g, b;
  };
  constexpr Rgb kFace{192, 192, 192}, kDark{64, 64, 64}, kLight{255, 255, 255}, kGreen{0, 192, 0},
      kBlue{0, 0, 160}, kGold{224, 192, 0};
  // One glyph's pixel at (x, y) of its own 16 x 16 square.
  auto glyph = [&](int code, int x, int y) -> Rgb {
    switch (code) {
      case 3:  // removable: a disk with its shutter
        if (x >= 3 && x <= 12 && y >= 2 && y <= 13) return (x >= 6 && x <= 9 && y <= 6) ? kLight : kDark;
        return kFace;
      case 4:  // fixed: a flat box with its light
        if (x >= 1 && x <= 14 && y >= 6 && y <= 11) return (x == 12 && y == 9) ? kGreen : kDark;
        return kFace;
      case 5: {  // CD-ROM: a disc
        const int dx = x - 8, dy = y - 8, d = dx * dx + dy * dy;
        if (d <= 42) return d <= 3 ? kFace : kLight;
        return kFace;
      }
      case 6:  // remote: a box on a cable (the cable's sides stay face grey)
        if (x >= 2 && x <= 13 && y >= 2 && y <= 8) return kDark;
        if (x >= 7 && x <= 8 && y >= 9 && y <= 13) return kDark;
        if (x >= 2 && x <= 13 && y == 14) return kDark;
        return kFace;
      case 7:  // RAM disk: a chip
        if (x >= 3 && x <= 12 && y >= 4 && y <= 11) return kBlue;
        if ((x == 4 || x == 7 || x == 10) && (y == 3 || y == 12)) return kGold;
        return kFace;
      default:
        return kFace;
    }
  };
  std::string out(40 + static_cast<size_t>(kRow) * kHeight, '\0');
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(0, 40);
  put32(4, kWidth);
  put32(8, kHeight);
  out[12] = 1;   // planes
  out[14] = 24;  // bits per pixel
  put32(20, static_cast<uint32_t>(kRow * kHeight));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Rgb c = glyph(x / 16, x % 16, y);
      const size_t at = 40 + static_cast<size_t>(kHeight - 1 - y) * kRow + static_cast<size_t>(x) * 3;
      out[at] = static_cast<char>(c.b);
      out[at + 1] = static_cast<char>(c.g);
      out[at + 2] = static_cast<char>(c.r);
    }
  return out;
}

std::vector<std::pair<const char*, void (*)()>> CommonControlsModuleFunctions() {
  auto f = [](auto function) { return reinterpret_cast<void (*)()>(function); };
  return {
      {"InitCommonControlsEx", f(&InitCommonControlsEx)},
      {"InitCommonControls", f(&InitCommonControls)},
      {"CreateStatusWindowW", f(&CreateStatusWindowW)},
      {"DrawStatusTextW", f(&DrawStatusTextW)},
      {"ImageList_Create", f(&ImageList_Create)},
      {"ImageList_Destroy", f(&ImageList_Destroy)},
      {"ImageList_GetImageCount", f(&ImageList_GetImageCount)},
      {"ImageList_GetIconSize", f(&ImageList_GetIconSize)},
      {"ImageList_Add", f(&ImageList_Add)},
      {"ImageList_AddMasked", f(&ImageList_AddMasked)},
      {"ImageList_Remove", f(&ImageList_Remove)},
      {"ImageList_SetBkColor", f(&ImageList_SetBkColor)},
      {"ImageList_GetBkColor", f(&ImageList_GetBkColor)},
      {"ImageList_Draw", f(&ImageList_Draw)},
      {"ImageList_LoadImageW", f(&ImageList_LoadImageW)},
      {"PropertySheetW", f(&PropertySheetW)},
      {"CreatePropertySheetPageW", f(&CreatePropertySheetPageW)},
      {"DestroyPropertySheetPage", f(&DestroyPropertySheetPage)},
  };
}

}  // namespace vorn
