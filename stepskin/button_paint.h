// Painting of a bitmap button: the frame of its style and state, the face,
// the bitmap and the text in their layout, disabled and focused looks; and
// the erase that gives the four corner pixels the parent's button brush.
// Internal to the library.
#pragma once
#include "host/os/gdi_types.h"
#include "stepskin/button_record.h"

namespace vorn::stepskin {

void PaintButton(HWND hwnd, const ButtonRecord& button, HDC dc);
void EraseCorners(HWND hwnd, HDC dc);
// The size of one image of a bitmap that holds `imageCount` side by side.
SIZE ImageSize(HBITMAP bitmap, int imageCount);

}  // namespace vorn::stepskin
