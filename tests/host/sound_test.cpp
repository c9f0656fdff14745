// The wave header a sound must have before it plays: the RIFF WAVE form, a
// PCM "fmt " chunk and a "data" chunk inside the block; and the player the
// memory sounds go through, which records what it was asked.
#include "host/os/sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/os/system_info.h"

namespace vorn {
namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A wave of `frames` 16-bit mono frames at 22050 Hz; `claim` the data
// chunk's length when it is not the real one.
std::vector<uint8_t> Wave(uint32_t frames, int64_t claim = -1, uint16_t tag = 1) {
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
  Put(w, 36 + frames * 2, 4);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put(w, 16, 4);
  Put(w, tag, 2);
  Put(w, 1, 2);
  Put(w, 22050, 4);
  Put(w, 44100, 4);
  Put(w, 2, 2);
  Put(w, 16, 2);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  Put(w, claim < 0 ? frames * 2 : static_cast<uint32_t>(claim), 4);
  w.insert(w.end(), frames * 2, 0);
  return w;
}

TEST(WaveHeader, OnlyAWholePcmWaveIsPlayable) {
  WaveFormat f;
  const std::vector<uint8_t> good = Wave(11025);
  ASSERT_TRUE(ParseWave(good.data(), good.size(), f));
  EXPECT_EQ(f.samplesPerSecond, 22050u);
  EXPECT_EQ(f.channels, 1);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.FrameCount(), 11025u);
  EXPECT_EQ(f.dataOffset, 44u);
  const std::vector<uint8_t> pastTheEnd = Wave(10, 1000);
  const std::vector<uint8_t> compressed = Wave(10, -1, 2);
  const std::vector<uint8_t> cut(good.begin(), good.begin() + 30);
  EXPECT_FALSE(ParseWave(pastTheEnd.data(), pastTheEnd.size(), f));
  EXPECT_FALSE(ParseWave(compressed.data(), compressed.size(), f));
  EXPECT_FALSE(ParseWave(cut.data(), cut.size(), f));
  // The quick test of drops and field types: four letters and two.
  const std::string riff = "RIFF....WAVEfmt ";
  const std::string avi = "RIFF....AVI LIST";
  EXPECT_EQ(IsWaveData(reinterpret_cast<const uint8_t*>(riff.data()), riff.size()), 1024);
  EXPECT_EQ(IsWaveData(reinterpret_cast<const uint8_t*>(avi.data()), avi.size()), 0);
  EXPECT_EQ(IsWaveData(reinterpret_cast<const uint8_t*>(riff.data()), 9), 0);
}

TEST(WaveHeader, TheRecordingPlayerKeepsWhatItWasAskedAndAnEmptiedBlockStops) {
  ResetRecordedSounds();
  std::vector<uint8_t> block = Wave(100);
  block.resize(block.size() + 8192);
  ASSERT_TRUE(sndPlaySoundW(reinterpret_cast<const char16_t*>(block.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
  EXPECT_EQ(RecordedSounds().plays, 1);
  EXPECT_EQ(RecordedSounds().format.FrameCount(), 100u);
  std::memset(block.data(), 0, 4);
  EXPECT_TRUE(sndPlaySoundW(reinterpret_cast<const char16_t*>(block.data()), SND_ASYNC | SND_MEMORY));
  EXPECT_EQ(RecordedSounds().stops, 1);
  // A second stop has nothing to end.
  EXPECT_TRUE(sndPlaySoundW(reinterpret_cast<const char16_t*>(block.data()), SND_ASYNC | SND_MEMORY));
  EXPECT_EQ(RecordedSounds().stops, 1);
  // A named sound finds no device.
  EXPECT_FALSE(sndPlaySoundW(u"ding", SND_ASYNC));
}

}  // namespace
}  // namespace vorn
