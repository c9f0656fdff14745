// The image layer's decoder of CCITT modified Huffman rows (TIFF
// compression 2), one-dimensional fax coding by the code tables of ITU-T
// T.4: each row starts on a byte boundary with a white run, and runs then
// alternate white and black; a run is any number of make-up codes (64 and
// more, the extended ones from 1792 to 2560 shared by both colours) closed
// by one terminating code (0 to 63). White pixels are 0 bits, black ones 1.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vorn {

// Decodes `rows` rows of `width` pixels into out (rowLength bytes a row,
// the first pixel in the high bit). False for a code outside the tables,
// the end-of-line code, runs that pass the width or leave the row short,
// and data that ends inside a row. `used` (when given) gets the bytes read.
bool DecodeCcittRows(const uint8_t* data, size_t size, uint32_t width, uint32_t rows, uint8_t* out,
                     size_t rowLength, size_t* used = nullptr);

}  // namespace vorn
