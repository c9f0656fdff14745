/*
 * Checks wave data and hands it to a player, which is the built-in recorder until another is
 * installed. A request from a file or from memory takes the same path: parse first, stop the
 * current sound, note the request in the recorder, then play. Players receive a pointer to the
 * whole block, with the position of the frames in the format, so the block has to outlive the
 * playing.
 */
#include "host/os/sound.h"

#include <algorithm>
#include <cstring>

#include <string>

#include "host/os/file_bytes.h"
#include "host/os/paths.h"
#include "host/os/system_info.h"

namespace vorn {

namespace {

// The top byte is widened before its shift, since a value of 0x80 or more would not fit in an int.
uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The largest block sndPlaySound is handed: a header claims no more.
constexpr size_t kMaxWaveBytes = size_t{1} << 31;
constexpr uint16_t kWavePcm = 1;

// Keeps no sound, only counts and the last format. A Stop counts only while something plays, so
// the one issued before a first sound leaves no trace.
class RecordingPlayer final : public SoundPlayer {
 public:
  bool Play(const uint8_t*, const WaveFormat& format) override {
    ++record.plays;
    record.format = format;
    playing = true;
    return true;
  }
  void Stop() override {
    if (!playing) return;
    ++record.stops;
    playing = false;
  }
  RecordedSound record;
  bool playing = false;
};

RecordingPlayer& Recorder() {
  static RecordingPlayer recorder;
  return recorder;
}
// Returns the pointer by reference, so SetSoundPlayer can assign through it.
SoundPlayer*& InstalledPlayer() {
  static SoundPlayer* player = nullptr;
  return player;
}
SoundPlayer& Player() { return InstalledPlayer() ? *InstalledPlayer() : Recorder(); }

}  // namespace

uint16_t IsWaveData(const uint8_t* bytes, size_t size) {
  return bytes && size >= 10 && std::memcmp(bytes, "RIFF", 4) == 0 && bytes[8] == 'W' && bytes[9] == 'A' ? 1024 : 0;
}

bool ParseWave(const uint8_t* bytes, size_t size, WaveFormat& format) {
  if (!bytes || size < 12 || size > kMaxWaveBytes || std::memcmp(bytes, "RIFF", 4) != 0 ||
      std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return false;
  // The RIFF size may claim less than the block holds, never more.
  const size_t end = std::min<size_t>(size, static_cast<size_t>(Read32(bytes + 4)) + 8);
  bool haveFormat = false, haveData = false;
  WaveFormat found;
  // Ends as soon as both chunks are found, in either order; what follows them is not examined.
  for (size_t at = 12; at + 8 <= end && !(haveFormat && haveData);) {
    const uint8_t* chunk = bytes + at;
    const size_t length = Read32(chunk + 4);
    // The loop condition guarantees at + 8 <= end, so the subtraction cannot wrap.
    if (length > end - at - 8) return false;  // a chunk past the block
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || Read16(chunk + 8) != kWavePcm) return false;
      found.channels = Read16(chunk + 10);
      found.samplesPerSecond = Read32(chunk + 12);
      found.blockAlign = Read16(chunk + 20);
      found.bitsPerSample = Read16(chunk + 22);
      // Block align must equal the channels times the bytes per sample: stereo at 16 bits needs 2
      // * 2 = 4.
      if (found.channels == 0 || found.samplesPerSecond == 0 || found.blockAlign == 0 ||
          (found.bitsPerSample != 8 && found.bitsPerSample != 16 && found.bitsPerSample != 24 &&
           found.bitsPerSample != 32) ||
          found.blockAlign != found.channels * (found.bitsPerSample / 8))
        return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      found.dataOffset = at + 8;
      found.dataBytes = length;
      haveData = true;
    }
    // Chunks are padded to even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  if (!haveFormat || !haveData) return false;
  // The caller's format is touched only on success.
  format = found;
  return true;
}

const RecordedSound& RecordedSounds() { return Recorder().record; }
void ResetRecordedSounds() {
  Recorder().record = RecordedSound{};
  Recorder().playing = false;
}

// Only swaps the pointer; a sound playing on the former player is not stopped here.
void SetSoundPlayer(SoundPlayer* player) { InstalledPlayer() = player; }

BOOL sndPlaySoundW(const char16_t* sound, UINT flags) {
  if (!sound) return 0;
  if (!(flags & SND_MEMORY)) {
    // A file: its bytes stay here while they sound.
    static std::string fileSound;
    const std::string path = ResolveWindowsPath(sound);
    std::string bytes;
    if (path.empty() || !ReadFileCapped(path, 64u << 20, bytes)) return 0;
    WaveFormat format;
    if (!ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), format)) return 0;
    // Stops before the assignment below replaces the bytes the previous sound may still be
    // reading. A file that fails to load or parse returns earlier and leaves that sound playing.
    Player().Stop();
    fileSound = std::move(bytes);
    // Noted in the recorder even when another player is installed.
    Recorder().record.lastFlags = flags;
    Recorder().record.lastFromFile = true;
    return Player().Play(reinterpret_cast<const uint8_t*>(fileSound.data()), format) ? 1 : 0;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(sound);
  // An emptied block stops what plays.
  if (std::memcmp(bytes, "\0\0\0\0", 4) == 0) {
    Player().Stop();
    return 1;
  }
  // The block's size is its RIFF header's (the caller allocated at least
  // that much and 8192 bytes more).
  const size_t size = static_cast<size_t>(Read32(bytes + 4)) + 8;
  WaveFormat format;
  if (!ParseWave(bytes, size, format)) return 0;
  Player().Stop();
  Recorder().record.lastFlags = flags;
  Recorder().record.lastFromFile = false;
  // The block is passed on without a copy, so it has to stay valid while the player uses it.
  return Player().Play(bytes, format) ? 1 : 0;
}

}  // namespace vorn
