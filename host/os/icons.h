// Icons and cursors: pictures with a transparency mask (or an alpha
// channel) taken from a resource module's icon and cursor groups, the
// system's icons, and their drawing. An icon image is checked (header,
// size, colour table, both masks inside its block) before it is decoded.
// Used by the frame and its templates, the About box and the dialogs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

inline constexpr unsigned IDI_APPLICATION = 32512, IDI_HAND = 32513, IDI_QUESTION = 32514,
                          IDI_EXCLAMATION = 32515, IDI_ASTERISK = 32516;
inline constexpr UINT IMAGE_ICON = 1, IMAGE_CURSOR = 2;
inline constexpr UINT DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3;
inline constexpr DWORD ERROR_INVALID_DATA = 13;

// One image of an icon resource: a packed picture whose height counts both
// masks (the colour rows, then the 1-bit transparency rows).
HICON CreateIconFromResourceEx(const BYTE* bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                               UINT flags);
// From a module's RT_GROUP_ICON (the image nearest 32 x 32), or one of the
// system's icons (IDI_) with a null module.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// A cursor of a module's RT_GROUP_CURSOR (the system cursors are input.h's).
HCURSOR LoadCursorFromModule(HINSTANCE instance, LPCWSTR name);
// An icon (.ico) or cursor (.cur) file's bytes: the image nearest `width`
// pixels wide (32 when 0), every entry checked against the file's size.
HICON IconFromFileBytes(const BYTE* bytes, size_t size, bool cursor, int width);
// An icon of the pixels given (0xAARRGGBB, top row first, alpha 0 where
// it is transparent); null for an empty or short picture.
HICON IconFromPixels(int width, int height, const std::vector<uint32_t>& pixels);
// A cursor from a monochrome AND plane and XOR plane (rows top first, each
// row padded to 16 bits): AND 1 XOR 0 is transparent, AND 0 draws the XOR
// bit black (0) or white (1), AND 1 XOR 1 (inverting) draws black. Null for
// an empty size or missing planes.
HCURSOR CreateCursor(HINSTANCE instance, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane);
BOOL DestroyIcon(HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH background, UINT flags);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// The picture of an icon or a loaded cursor: its size, its hot spot and its
// pixels (0xAARRGGBB, top row first); false for a handle that is none.
bool IconPicture(HICON icon, int* width, int* height, POINT* hotSpot, std::vector<uint32_t>* pixels);

}  // namespace vorn
