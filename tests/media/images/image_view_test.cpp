// The image file window: a view made inside another window, the picture of
// its file at natural size on the window colour, an empty view for a file
// no reader takes, the animation timer's waits (none for a single picture)
// and a file loaded by the name of a global atom.
#include "media/images/image_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/os/atoms.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "media/images/bitmap_file.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

// A 1 x 1 GIF of `frames` frames (index 0, 1, 0, ...) of no delay.
Bytes ZeroDelayGif(int frames) {
  Bytes out{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
  for (int i = 0; i < frames; ++i) {
    out.insert(out.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2});
    // Codes of 3 bits, low bit first: clear (4), the index, end (5).
    out.insert(out.end(), {2, static_cast<uint8_t>(i % 2 ? 0x4C : 0x44), 0x01, 0});
  }
  out.push_back(0x3B);
  return out;
}

std::u16string Written(const std::string& name, const Bytes& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return std::u16string(path.begin(), path.end());
}

class ImageViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 10, 10, 120, 80, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(parent, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
  static CImageView* View(HWND h) { return dynamic_cast<CImageView*>(CWnd::FromHandlePermanent(h)); }
  HWND parent = nullptr;
};

TEST_F(ImageViewTest, AViewInTheParentShowsItsFilesPictureInTheCorner) {
  RgbImage red;
  red.width = 30;
  red.height = 20;
  red.rgb.assign(30 * 20 * 3, 0);
  for (size_t i = 0; i < red.rgb.size(); i += 3) red.rgb[i] = 255;
  const std::u16string file = Written("view_red.bmp", EncodeBitmapFile(red));
  HWND view = CreateEmbeddedImageView(parent, file);
  ASSERT_NE(view, nullptr);
  CImageView* object = View(view);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(GetParent(view), parent);
  EXPECT_EQ(GetDlgCtrlID(view), static_cast<int>(kImageViewId));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(view, GWL_STYLE)) & kEmbeddedImageViewStyle, kEmbeddedImageViewStyle);
  RECT area{}, parentArea{};
  GetClientRect(parent, &parentArea);
  GetWindowRect(view, &area);
  EXPECT_EQ(area.right - area.left, parentArea.right);
  ASSERT_NE(object->Picture(), nullptr);
  EXPECT_EQ(object->Timer(), -1);  // a single picture starts no timer
  // Painted: the picture at natural size, the window colour beside it.
  UpdateWindow(view);
  HDC dc = GetDC(view);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 50, 30), GetSysColor(COLOR_WINDOW));
  ReleaseDC(view, dc);
  // A file no reader takes: the view empties.
  const std::u16string text = Written("view_text.bmp", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  EXPECT_FALSE(object->LoadFile(text));
  EXPECT_EQ(object->Picture(), nullptr);
  // Loaded by a global atom's name: the message answers the view.
  const ATOM atom = GlobalAddAtomW(file.c_str());
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(view, kLoadImageAtomMessage, 0, static_cast<LPARAM>(atom))), view);
  EXPECT_NE(object->Picture(), nullptr);
  GlobalDeleteAtom(atom);
  DestroyWindow(view);
  std::remove(std::string(file.begin(), file.end()).c_str());
  std::remove(std::string(text.begin(), text.end()).c_str());
}

TEST_F(ImageViewTest, AnAnimationOfNoDelaysWaits1100MsOnItsFirstFrameAnd1000OnTheOthers) {
  const std::u16string file = Written("view_frames.gif", ZeroDelayGif(3));
  HWND view = CreateEmbeddedImageView(parent, file);
  CImageView* object = View(view);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(object->Picture(), nullptr);
  ASSERT_TRUE(object->Picture()->IsAnimated());
  std::vector<UINT> waits{object->TimerWait()};
  for (int tick = 0; tick < 3; ++tick) {
    EXPECT_GE(object->Timer(), 0);
    SendMessageW(view, WM_TIMER, 1, 0);
    waits.push_back(object->TimerWait());
  }
  // The last frame ends the pass: the animation starts again.
  EXPECT_EQ(waits, (std::vector<UINT>{1100, 1000, 1000, 1100}));
  EXPECT_EQ(object->Picture()->FrameIndex(), 0);
  DestroyWindow(view);
  std::remove(std::string(file.begin(), file.end()).c_str());
}

}  // namespace
}  // namespace vorn
