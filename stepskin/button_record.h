// The record of one bitmap button (its states, options, bitmaps, colours
// and layout) and where it is kept: a table of the library, whose index the
// window holds in the two properties named by the global atoms (high and
// low 16 bits), so that no property ever holds half a pointer. Internal to
// the library.
#pragma once
#include <cstdint>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn::stepskin {

// State bits.
inline constexpr uint8_t kPressed = 0x01, kFocused = 0x02, kDefault = 0x04, kDisabled = 0x08;
// Option bits.
inline constexpr uint8_t kShowBitmap = 0x01, kShowText = 0x02, kTransparentBitmap = 0x04, kSizeToBitmap = 0x08,
                         kEmbossedText = 0x10, kNoFocusOnClick = 0x20, kFocusRectangle = 0x40, kFlatFrame = 0x80;
inline constexpr uint8_t kBevelledFrame = 0x01;  // frame style
inline constexpr int32_t kSystemColor = -1;      // face and text colours

// The four bitmaps, and the state bit that marks each as supplied by the
// application (the button deletes only the ones it loaded itself).
enum BitmapSlot { kNormalBitmap, kDisabledBitmap, kPressedBitmap, kFocusBitmap, kBitmapSlots };
inline constexpr uint8_t kSuppliedBit[kBitmapSlots] = {0x10, 0x80, 0x20, 0x40};

struct ButtonRecord {
  uint8_t state = 0;
  uint8_t options = kShowText | kEmbossedText | kFocusRectangle;  // 0x52
  uint8_t frameStyle = kBevelledFrame;
  uint32_t textFormat = DT_WORDBREAK;
  HBITMAP bitmaps[kBitmapSlots] = {};
  int32_t transparentColor = 0xFFFFFF;
  int32_t borderWidth = 3;
  int32_t creationWidth = 0, creationHeight = 0;
  int32_t textX = 0, textY = 0, bitmapX = 0, bitmapY = 0;
  HFONT font = nullptr;
  int32_t layout = 1;
  int32_t faceColor = kSystemColor, textColor = kSystemColor;
  int32_t imageCount = 1;
  int32_t toggle = 0;
  uint8_t stateAtPress = 0;
};

// The property atoms, added by the class registration and deleted with it.
void SetRecordAtoms(ATOM high, ATOM low);
// A new record with the defaults, kept for `hwnd`; the window's record, or
// null when its properties are missing; the record freed and the
// properties removed.
ButtonRecord* AttachRecord(HWND hwnd);
ButtonRecord* RecordOf(HWND hwnd);
void DetachRecord(HWND hwnd);

}  // namespace vorn::stepskin
