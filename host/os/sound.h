// Sounds: sndPlaySoundW goes through a player. A wave file (without
// SND_MEMORY: the name of a file) is read whole, at most 64 MB, and plays
// as a sound in memory would; one that cannot be read or parsed plays
// nothing. A wave sound in memory
// (SND_MEMORY) is played only after its RIFF header has been parsed: the
// "WAVE" form, a "fmt " chunk of PCM, a "data" chunk inside the block,
// nothing read past it. Playing starts from the block and returns at once
// (SND_ASYNC); a block whose first four bytes were emptied stops the sound
// that plays. The player in use is the recording player unless another is
// installed: it plays nothing and keeps what it was asked, so that a test
// (and a machine without an audio device) can see what would have sounded.
//
// The RIFF WAVE layout read (little-endian):
//   0   4  "RIFF"          4  4  the size of what follows
//   8   4  "WAVE"          then chunks: id (4), size (4), data (size,
//                          padded to even)
//   "fmt ": 0 u16 format tag (1 PCM), 2 u16 channels, 4 u32 samples a
//           second, 8 u32 bytes a second, 12 u16 block align, 14 u16 bits
//   "data": the frames, block align bytes each
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/os/gdi_types.h"

namespace vorn {

inline constexpr UINT SND_SYNC = 0x0000, SND_ASYNC = 0x0001, SND_NODEFAULT = 0x0002, SND_MEMORY = 0x0004;

struct WaveFormat {
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint16_t bitsPerSample = 0;
  uint16_t blockAlign = 0;
  size_t dataOffset = 0;  // where the frames start in the block
  size_t dataBytes = 0;
  size_t FrameCount() const { return blockAlign ? dataBytes / blockAlign : 0; }
};

// 1024 when the bytes begin a RIFF file of kind WAVE ("RIFF" at 0, "WA" at
// 8), else 0: the quick test a drop or a field's type makes.
uint16_t IsWaveData(const uint8_t* bytes, size_t size);
// The whole header checked; false for anything a player should not play.
bool ParseWave(const uint8_t* bytes, size_t size, WaveFormat& format);

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // The frames of `format` in `bytes` start to sound; false when refused.
  virtual bool Play(const uint8_t* bytes, const WaveFormat& format) = 0;
  virtual void Stop() = 0;
};

// What the recording player was asked last.
struct RecordedSound {
  int plays = 0, stops = 0;
  WaveFormat format;
  UINT lastFlags = 0;       // of the last sound that started
  bool lastFromFile = false;
};
const RecordedSound& RecordedSounds();
void ResetRecordedSounds();

// The player from now on (null: the recording player again). Not owned.
void SetSoundPlayer(SoundPlayer* player);

}  // namespace vorn
