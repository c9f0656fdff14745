// CDynamicCursor: the mouse cursor of a palette drag, composed at run time
// in the system cursor's size: a small arrow at the hot spot (0, 0) with the
// tool's picture at (4, 4), or one or two lines of text in an 8-point face
// of the control font. Drawn on white it gives the AND plane, on black the
// XOR plane; what stays white on white is transparent.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class CPaletteBar;
class CControlRegisterItem;

class CDynamicCursor {
 public:
  explicit CDynamicCursor(CPaletteBar* owner) : owner_(owner) {}
  ~CDynamicCursor();
  CDynamicCursor(const CDynamicCursor&) = delete;
  CDynamicCursor& operator=(const CDynamicCursor&) = delete;

  // The cursor of the item's picture; null when the picture cannot be had.
  HCURSOR DrawItem(CControlRegisterItem* item);
  // The cursor of a line of text and, when given, a second line below it.
  HCURSOR DrawText(const std::u16string& first, const std::u16string* second);
  HCURSOR Handle() const { return cursor_; }
  CPaletteBar* Owner() const { return owner_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The planes of the last cursor made (rows padded to 16 bits).
  const std::vector<uint8_t>& AndPlane() const { return andPlane_; }
  const std::vector<uint8_t>& XorPlane() const { return xorPlane_; }

 private:
  void Init();
  // Draws twice (on white for the AND plane, on black for the XOR one)
  // with `paint` and makes the cursor.
  template <typename Paint>
  HCURSOR Compose(Paint paint);

  CPaletteBar* owner_;
  bool initialised_ = false;
  int width_ = 32, height_ = 32, fontHeight_ = 11;
  std::vector<uint8_t> andPlane_, xorPlane_;
  HCURSOR cursor_ = nullptr;
};

}  // namespace vorn
