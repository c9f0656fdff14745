/*
 * Widens code page 1252 bytes to UTF-16 by direct table lookup.
 */
#include "engine/compiler/char_class.h"

#include "host/langdriver/driver_tables.h"

namespace vorn {

char16_t Cp1252ToWide(unsigned char byte) { return kCodePage1252ToWide[byte]; }

}  // namespace vorn
