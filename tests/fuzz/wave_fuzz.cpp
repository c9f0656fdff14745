// Fuzz target for the wave header a sound must have before it plays: the
// parser never reads past the block and gives a data chunk inside it.
// Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>

#include "host/os/sound.h"

using namespace vorn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WaveFormat format;
  if (!ParseWave(data, size, format)) return 0;
  if (format.dataOffset + format.dataBytes > size || format.blockAlign == 0) __builtin_trap();
  return 0;
}
