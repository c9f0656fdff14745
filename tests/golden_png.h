// A top-level window's (or the desktop's) picture against its golden PNG: at most one pixel
// in 200 may differ by more than 16 in a channel. With VORN_WRITE_GOLDENS
// set the golden is written instead (only by the regeneration scripts).
// A failing picture is kept in the test folder and named in the failure.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/os/snapshot.h"

namespace vorn::testing_pictures {

// `save` writes the picture to the path it is given.
template <typename Save>
void ExpectPictureMatchesGolden(Save save, const std::string& folder, const std::string& name) {
  const bool write = std::getenv("VORN_WRITE_GOLDENS") != nullptr;
  const std::string shot = ::testing::TempDir() + std::to_string(getpid()) + "-" + name + ".png";
  const std::string golden = folder + "/" + name + ".png";
  ASSERT_TRUE(save(write ? golden : shot));
  if (write) return;
  const PngDifference d = ComparePng(shot, golden, 16);
  ASSERT_TRUE(d.loaded) << golden;
  EXPECT_TRUE(d.sameSize);
  EXPECT_LE(d.differing * 200, d.total) << d.differing << " of " << d.total << " pixels differ; see " << shot;
  if (d.differing * 200 <= d.total) std::remove(shot.c_str());
}

inline void ExpectMatchesGolden(HWND window, const std::string& folder, const std::string& name) {
  ExpectPictureMatchesGolden([window](const std::string& path) { return SaveWindowPng(window, path); }, folder, name);
}

// The composed desktop: top-level windows together (a frame and its
// floating tool windows).
inline void ExpectDesktopMatchesGolden(const std::string& folder, const std::string& name) {
  ExpectPictureMatchesGolden([](const std::string& path) { return SaveDesktopPng(path); }, folder, name);
}

}  // namespace vorn::testing_pictures
