// The check-mark images of menu items: one image per normalised image text
// ("filename X" or "resource ID [library]"), loaded on its
// first use and shared by every item that names it, deleted with its last
// use. Both maps are the framework's 17-bucket string maps whose keys are
// the same when the collation comparison answers 0.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"

namespace vorn {

// Leading and trailing blanks cut, the first word upper-cased and the
// blanks after it folded into one.
std::u16string NormalizeImageText(std::u16string_view text);
// One more use of an image text (empty: nothing); the first use loads it
// (the loader's run-time error on failure, and nothing is counted).
void AcquireCheckMarkImage(std::u16string_view text);
// One use less; at none the image is deleted.
void ReleaseCheckMarkImage(std::u16string_view text);
// The image of an image text in use, null for none.
HBITMAP CheckMarkImage(std::u16string_view text);
// How many images are held and how many loads were made (for tests).
size_t CheckMarkImageCount();
size_t CheckMarkImageLoads();

}  // namespace vorn
