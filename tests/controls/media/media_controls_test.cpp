// The arithmetic of the picture controls: where a picture lands in a
// rectangle by alignment, the scroll ranges of a field viewer (a bar
// narrows the other side), the origin a scroll code gives; the Sound's
// layout of its frame and buttons; the Rectangle's dialog code; the
// Image's paste (a DIB, a bitmap), save and web picture file.
#include "controls/media/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "controls/media/rectangle.h"
#include "controls/media/sound_control.h"
#include "forms/core/form_window.h"
#include "engine/interp/errors.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "host/os/menus.h"
#include "host/os/metafile.h"
#include "host/os/files.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/kernel_objects.h"
#include "host/os/modules.h"
#include <unistd.h>
#include "host/os/window_tree.h"
#include "app/mdi_child.h"
#include "engine/objects/class_maps.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_paint.h"
#include "host/os/printing.h"
#include "media/images/bitmap_file.h"
#include "media/images/image_view.h"
#include "engine/objects/preview_windows.h"
#include "media/images/picture_decoders.h"
#include "media/images/raster_readers.h"
#include "host/os/paths.h"
#include "tests/forms/form_fixture.h"
#include "tests/run_tool.h"

namespace vorn {
namespace {

// RECT has no equality operator, so the four edges are compared one by one; two rectangles of
// equal size at different places do not count as the same.
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(ImagePlacement, EachAlignmentPlacesA120By80PictureInA200By150Box) {
  const RECT box{0, 0, 200, 150};
  const SIZE picture{120, 80};
  // For alignment 2 the margins are (200 - 120) / 2 = 40 and (150 - 80) / 2 = 35. Alignment 3
  // keeps the proportions: the width is the tighter side, so the height is 80 * 200 / 120 = 133
  // and the top (150 - 133) / 2 = 8, both rounded down, which puts the bottom at 141.
  const struct {
    int32_t alignment;
    RECT target;
  } cases[] = {
      {0, {0, 0, 200, 150}},    // stretched
      {1, {0, 0, 120, 80}},     // at its size, top left
      {2, {40, 35, 160, 115}},  // centred
      {3, {0, 8, 200, 141}},    // 200 x 133, centred
      {4, {0, 0, 120, 80}},     // the control takes the picture's size
      {9, {0, 0, 120, 80}},     // others as 1
  };
  for (const auto& c : cases) EXPECT_TRUE(Same(ImageTargetRect(c.alignment, box, picture), c.target)) << c.alignment;
  // Centred and longer than the box: cut to it from its edge.
  EXPECT_TRUE(Same(ImageTargetRect(2, box, SIZE{300, 100}), RECT{0, 25, 200, 125}));
}

// The preferred kind moves to the front and is not repeated further on, so 45 gives 45, 44, 46 and
// the rest in their usual order. Without JPEG the list shrinks to 44, 48, 42, and a preference
// outside it changes nothing.
TEST(ImagePlacement, TheSaveKindsPutThePreferredImageKindFirst) {
  struct Case {
    FileKind preferred;
    bool jpeg;
    std::vector<uint16_t> kinds;
  };
  const Case cases[] = {
      {45, true, {45, 44, 46, 47, 48, 42}},
      {42, true, {42, 44, 45, 46, 47, 48}},
      {45, false, {44, 48, 42}},  // JPEG not allowed: the preferred kind is not added
      {44, true, {44, 45, 46, 47, 48, 42}},
  };
  // The preference is shared state that outlives the lists built here, so the value in force is
  // read first and put back after the loop. The checks are EXPECTs, which carry on after a
  // failure, so the restore is still reached.
  const FileKind before = PreferredFileKindOfCategory(14);
  for (const Case& c : cases) {
    SetPreferredFileKind(c.preferred);
    CFileTypeList list;
    AddSaveImageKinds(list, c.jpeg);
    EXPECT_EQ(list.Kinds(), c.kinds) << c.preferred;
  }
  SetPreferredFileKind(before);
}

TEST(ImagePlacement, APrintedPictureIsAsLargeAsOnTheScreen) {
  struct Case {
    int dpi;
    bool anisotropic;
    SIZE printed;
  };
  // 100 x 50 screen pixels: at 300 dpi 312 x 156 device pixels, at 600
  // 625 x 312; with the screen mapped onto the device, in screen units.
  const Case cases[] = {{300, false, {312, 156}}, {600, false, {625, 312}}, {300, true, {100, 50}}, {96, false, {100, 50}}};
  // The size is pixels * dpi / 96, rounded down: 100 * 300 / 96 = 312.5 gives 312, and 50 * 600 /
  // 96 = 312.5 gives 312 as well. At 96 dpi the factor is one.
  for (const Case& c : cases) {
    FixedMetrics metrics;
    metrics.unitsPerInchX = metrics.unitsPerInchY = c.dpi;
    metrics.printer = true;
    HDC dc = CreateFixedMetricDC(metrics);
    if (c.anisotropic) {
      // The mapping mode has to be set before the extents, because GDI ignores extents in the
      // fixed modes. With 96 units laid over one inch of device pixels, a logical unit is already
      // a screen pixel and the size must not be scaled a second time.
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, 96, 96, nullptr);
      SetViewportExtEx(dc, c.dpi, c.dpi, nullptr);
    }
    const SIZE printed = PrintedPictureSize(dc, {100, 50});
    EXPECT_EQ(printed.cx, c.printed.cx) << c.dpi << " " << c.anisotropic;
    EXPECT_EQ(printed.cy, c.printed.cy) << c.dpi << " " << c.anisotropic;
    DeleteDC(dc);
  }
}

TEST(ImagePlacement, ScrollRangesFollowTheFourCasesOfTheBars) {
  // The vertical bar takes v from the width and the horizontal bar takes s from the height. A
  // range is the picture's length less what is left of the client on that axis.
  const int v = 16, s = 16;
  // 800 x 600 in 400 x 300: both bars.
  ImageScrollRanges r = ImageScrollRangesFor({800, 600}, {400, 300}, v, s);
  // Beside the vertical bar 400 - 16 = 384 pixels remain, so 800 - 384 = 416 are out of view.
  EXPECT_EQ(r.horizontal, 400 + v);
  EXPECT_EQ(r.vertical, 300 + s);
  // Only wider; its bar then makes it too high as well.
  r = ImageScrollRangesFor({500, 295}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 100 + v);
  // Above the horizontal bar 300 - 16 = 284 pixels remain. 295 fits in 300 but not in 284, so a
  // vertical range of 11 appears, and its bar in turn adds v to the horizontal range.
  EXPECT_EQ(r.vertical, 295 - (300 - s));
  // Only wider, low enough for the bar: no vertical range.
  r = ImageScrollRangesFor({500, 200}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 100);
  // 200 is within the 284 left above the bar, so the second bar is not needed and the horizontal
  // range stays at 500 - 400 without the added v.
  EXPECT_EQ(r.vertical, 0);
  // Only higher, and the bar leaves it narrow enough.
  r = ImageScrollRangesFor({300, 500}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal, 0);
  // The width of 300 fits in the 384 left beside the vertical bar, so no horizontal bar takes
  // height away and the range is the plain 500 - 300.
  EXPECT_EQ(r.vertical, 200);
  // Neither.
  r = ImageScrollRangesFor({100, 100}, {400, 300}, v, s);
  EXPECT_EQ(r.horizontal + r.vertical, 0);
}

// The arguments after the code are the current origin, the thumb position, the client's length and
// the picture's length. The result is held between 0 and the picture's length less the client's,
// here 600 - 300 = 300.
TEST(ImagePlacement, AScrollCodeMovesTheOriginWithinThePicture) {
  // A tenth of a 300-pixel client is a line.
  EXPECT_EQ(ImageScrollOrigin(SB_LINEDOWN, 0, 0, 300, 600), 30);
  // A line up from 10 would be 10 - 30 = -20, which is held at 0.
  EXPECT_EQ(ImageScrollOrigin(SB_LINEUP, 10, 0, 300, 600), 0);
  // A page is the client's length: 250 + 300 = 550 is held at 300, the last origin that still
  // fills the client.
  EXPECT_EQ(ImageScrollOrigin(SB_PAGEDOWN, 250, 0, 300, 600), 300);
  // The thumb position counts for the tracking code and replaces the origin of 0 outright.
  EXPECT_EQ(ImageScrollOrigin(SB_THUMBTRACK, 0, 123, 300, 600), 123);
  EXPECT_EQ(ImageScrollOrigin(SB_BOTTOM, 0, 0, 300, 600), 300);
  // A picture smaller than the client never scrolls.
  EXPECT_EQ(ImageScrollOrigin(SB_BOTTOM, 0, 0, 300, 200), 0);
  // A code that is not a scroll command leaves the origin where it was.
  EXPECT_EQ(ImageScrollOrigin(99, 40, 0, 300, 600), 40);
}

using MediaControlsTest = FormFixture;

TEST_F(MediaControlsTest, TheSoundCentresItsFrameAndButtonsOrKeepsThemFiveIn) {
  CDefFormWind* form = RunningFormWindow(500, 300);
  // Margins of 45 and 15 in a 300 by 100 control mean a frame of about 210 by 70. That does not
  // fit in 150 by 50, where centring would give negative margins, so the frame goes to (5, 5). The
  // buttons keep their offsets from the frame in both cases: (16, 22) for stop and (110, 22) for
  // play.
  const struct {
    RECT place;
    POINT frame, stop, play;
  } cases[] = {
      {{0, 0, 300, 100}, {45, 15}, {61, 37}, {155, 37}},
      {{0, 120, 150, 170}, {5, 5}, {21, 27}, {115, 27}},
  };
  for (const auto& c : cases) {
    // The test does not delete the control; it is built on the form, and the form's release at the
    // end is the cleanup.
    auto* sound = new CPellanSound(form);
    sound->SetPixelRect(c.place);
    sound->CreateWindowIfNeeded();
    ASSERT_NE(sound->WindowHandle(), nullptr);
    // GetWindowRect answers in screen coordinates. Converting to the client area of the sound's
    // own window makes the expected points independent of where the form or the control stands.
    auto at = [&](CWnd& child) {
      RECT r{};
      GetWindowRect(child.hwnd, &r);
      POINT p{r.left, r.top};
      ScreenToClient(sound->WindowHandle(), &p);
      return p;
    };
    const POINT frame = at(sound->Frame()), stop = at(sound->StopButton()), play = at(sound->PlayButton());
    EXPECT_EQ(frame.x, c.frame.x);
    EXPECT_EQ(frame.y, c.frame.y);
    EXPECT_EQ(stop.x, c.stop.x);
    EXPECT_EQ(stop.y, c.stop.y);
    EXPECT_EQ(play.x, c.play.x);
    EXPECT_EQ(play.y, c.play.y);
    // Nothing linked: play is off.
    EXPECT_FALSE(IsWindowEnabled(sound->PlayButton().hwnd));
  }
  form->Release();
}

TEST_F(MediaControlsTest, ARectangleIsAStaticThatNeverTakesTheFocus) {
  CDefFormWind* form = RunningFormWindow(300, 200);
  auto* box = new CPellanBox(form);
  box->SetPixelRect({10, 10, 110, 60});
  box->CreateWindowIfNeeded();
  ASSERT_NE(box->WindowHandle(), nullptr);
  // The dialog manager sends this message to learn which keys a control wants. The answer is
  // exactly 256, DLGC_STATIC, with no other bit that would claim arrows, Tab or characters.
  EXPECT_EQ(SendMessageW(box->WindowHandle(), WM_GETDLGCODE, 0, 0), 256);
  // Without WS_BORDER the window has no border of its own taking pixels from the client area.
  EXPECT_EQ(GetWindowLongW(box->WindowHandle(), GWL_STYLE) & WS_BORDER, 0);
  // Pattern 0 gives -1, which is no GDI hatch style; 0 could not serve for that, because
  // HS_HORIZONTAL is 0.
  EXPECT_EQ(CPellanBox::HatchOfPattern(0), -1);
  EXPECT_EQ(CPellanBox::HatchOfPattern(3), HS_DIAGCROSS);
  EXPECT_EQ(CPellanBox::HatchOfPattern(9), HS_BDIAGONAL);
  form->Release();
}

// A picture of w by h pixels, every pixel one colour.
RgbImage Filled(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  RgbImage image;
  image.width = w;
  image.height = h;
  // Three bytes a pixel with no padding between rows, so the buffer holds w * h * 3 bytes and
  // pixel (x, y) starts at (y * w + x) * 3. A zero width or height leaves it empty.
  for (int i = 0; i < w * h; ++i) image.rgb.insert(image.rgb.end(), {r, g, b});
  return image;
}

// The folder for temporary files, a fresh one of the test's own.
struct OwnTemporaryFolder {
  // The process id keeps test processes running side by side out of one another's folder. The path
  // is worked out before the constructor changes TMP, which temp_directory_path may itself
  // consult.
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("media-test-" + std::to_string(getpid()));
  std::string before;
  OwnTemporaryFolder() {
    // Tests in one process use the same name in turn, and an interrupted run may have left files
    // under it; clearing the folder makes Files() start from 0.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The old value is copied at once, since the pointer from getenv may no longer be valid after
    // setenv.
    if (const char* old = std::getenv("TMP")) before = old;
    setenv("TMP", folder.c_str(), 1);
  }
  ~OwnTemporaryFolder() {
    // An empty string means no earlier value was kept, so the variable is removed instead of being
    // set to nothing.
    if (before.empty()) unsetenv("TMP");
    else setenv("TMP", before.c_str(), 1);
    std::filesystem::remove_all(folder);
  }
  // Counts the entries directly in the folder, including files the test itself put there; the
  // braces stand for the default iterator that marks the end.
  size_t Files() const { return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {})); }
};

// The rectangle is set before the window is made, so the window is created at that place. The
// tests do not delete the returned control; they release its form.
CPellanImage* ImageWithWindow(CDefFormWind* form, const RECT& place) {
  auto* image = new CPellanImage(form);
  image->SetPixelRect(place);
  image->CreateWindowIfNeeded();
  return image;
}

// The clipboard emptied, then holding the block in the format (none for 0).
bool OnClipboard(HWND owner, UINT format, HANDLE block) {
  // If another window holds the clipboard open, nothing is changed and the caller gets false.
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // Once this succeeds the system owns the block, so callers must not free a handle they have
  // passed in.
  if (format) SetClipboardData(format, block);
  CloseClipboard();
  return true;
}

TEST_F(MediaControlsTest, APastedDibMetafileOrBitmapReplacesThePictureAndLeavesNoFile) {
  OwnTemporaryFolder temporary;
  CDefFormWind* form = RunningFormWindow(300, 200);
  CPellanImage* image = ImageWithWindow(form, {0, 0, 100, 80});
  HWND hwnd = image->WindowHandle();
  ASSERT_NE(hwnd, nullptr);
  // Emptying the clipboard first keeps whatever an earlier test or program left there from making
  // CanPaste true.
  ASSERT_TRUE(OnClipboard(hwnd, 0, nullptr));
  EXPECT_FALSE(image->CanPaste());
  // A DIB: the file's bytes less its 14-byte header.
  const std::vector<uint8_t> file = EncodeBitmapFile(Filled(4, 3, 255, 0, 0));
  // SetClipboardData requires memory that was allocated as moveable.
  HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, file.size() - 14);
  std::copy(file.begin() + 14, file.end(), static_cast<uint8_t*>(GlobalLock(dib)));
  GlobalUnlock(dib);
  // The paste command with the clipboard holding the block: the picture's
  // size then, and no temporary file left.
  auto pasteGives = [&](UINT format, HANDLE block, LONG width, LONG height) {
    // A failed ASSERT leaves just this lambda, and the test goes on with the next format.
    ASSERT_TRUE(OnClipboard(hwnd, format, block));
    EXPECT_TRUE(image->CanPaste());
    // SendMessageW returns after the command has been handled, so the new size and the folder can
    // be checked straight away.
    SendMessageW(hwnd, WM_COMMAND, 57637, 0);
    EXPECT_EQ(image->PictureSize().cx, width);
    EXPECT_EQ(image->PictureSize().cy, height);
    EXPECT_EQ(temporary.Files(), 0u);
  };
  pasteGives(CF_DIB, dib, 4, 3);
  // A metafile picture of 2 x 1 cm: a placeable file of its size at 96 dpi
  // (75 x 37 pixels), read as any file is.
  const std::vector<uint8_t> records = {1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0,
                                        3, 0, 0, 0, 0, 0};  // the header and the end record
  HMETAFILE metafile = SetMetaFileBitsEx(static_cast<UINT>(records.size()), records.data());
  ASSERT_NE(metafile, nullptr);
  // With MM_ANISOTROPIC the extents are in hundredths of a millimetre: 2000 is 20 mm, and 20 * 96
  // / 25.4 = 75.6 gives 75 pixels; 1000 gives 37.8 and so 37.
  HGLOBAL picture = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  *static_cast<METAFILEPICT*>(GlobalLock(picture)) = {MM_ANISOTROPIC, 2000, 1000, metafile};
  GlobalUnlock(picture);
  pasteGives(CF_METAFILEPICT, picture, 75, 37);
  // A bitmap.
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 5, 2);
  ReleaseDC(nullptr, screen);
  pasteGives(CF_BITMAP, bitmap, 5, 2);
  // Saved as its own file: the bytes the picture was read from.
  const std::string saved = (temporary.folder / "saved.bmp").string();
  // The saved file goes into the watched folder, so this has to come after the last paste, which
  // expects no files there.
  image->SavePictureAs(std::u16string(saved.begin(), saved.end()));
  std::ifstream in(saved, std::ios::binary);
  const std::vector<uint8_t> back{std::istreambuf_iterator<char>(in), {}};
  RgbImage decoded;
  ASSERT_TRUE(DecodeBitmapFile(back.data(), back.size(), decoded));
  EXPECT_EQ(decoded.width, 5);
  std::filesystem::remove(saved);
  // A folder that is not there: error 1 with the name.
  try {
    // A save that returns normally runs on to ADD_FAILURE; the expected path leaves through the
    // exception.
    image->SavePictureAs(u"/nonexistent-folder/x.bmp");
    ADD_FAILURE() << "saved into a missing folder";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 1);
  }
  form->Release();
}

TEST_F(MediaControlsTest, AnImageFilePreviewIsAnImageViewOfThePicture) {
  OwnTemporaryFolder temporary;
  const std::vector<uint8_t> file = EncodeBitmapFile(Filled(6, 4, 0, 0, 255));
  const std::string path = (temporary.folder / "preview.bmp").string();
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // flushed and closed before the viewer opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  HWND target =
      CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(target, nullptr);
  HWND shown = OpenSourceViewer(target, std::u16string(path.begin(), path.end()));
  // FromHandlePermanent finds the object already attached to the handle and makes no temporary
  // wrapper, so the cast tests the real class. A null from either step ends at the assertion
  // below.
  auto* view = dynamic_cast<CImageView*>(CWnd::FromHandlePermanent(shown));
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Picture(), nullptr);
  EXPECT_EQ(view->Picture()->PictureSize().cx, 6);
  DestroyWindow(target);
}

TEST_F(MediaControlsTest, AWebPageTakesABmpPictureRedrawnAsANewJpegFile) {
  OwnTemporaryFolder temporary;
  CDefFormWind* form = RunningFormWindow(300, 200);
  CPellanImage* image = ImageWithWindow(form, {0, 0, 60, 40});
  std::u16string name;
  // Starts as true so that the false expected after the first call must have been written by that
  // call.
  bool made = true;
  // With no picture set, the answer is 97 and no file is made.
  EXPECT_EQ(image->WebImageFile(name, made, 0xFFFFFF), 97);
  EXPECT_FALSE(made);
  const std::filesystem::path bmp = temporary.folder / "pic.bmp";
  const std::vector<uint8_t> file = EncodeBitmapFile(Filled(30, 20, 0, 0, 255));
  std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::string path = bmp.string();
  ASSERT_TRUE(image->SetFileSource(std::u16string(path.begin(), path.end())));
  EXPECT_EQ(image->WebImageFile(name, made, 0xFFFFFF), 45);  // a JPEG file
  EXPECT_TRUE(made);
  // The name is used exactly as returned, through the same file API. CreateFileW reports failure
  // as INVALID_HANDLE_VALUE, not as null.
  HANDLE in = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(in, INVALID_HANDLE_VALUE);
  uint8_t bytes[2] = {};
  DWORD got = 0;
  ReadFile(in, bytes, 2, &got, nullptr);
  CloseHandle(in);
  ASSERT_EQ(got, 2u);
  // FF D8 is the marker that begins a JPEG stream, so the file's content is checked and not just
  // the kind returned.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  DeleteFileW(name.c_str());
  form->Release();
}

TEST_F(MediaControlsTest, TheWebPictureFileIsSlotTenOfTheImageProperties) {
  OwnTemporaryFolder temporary;
  CDefFormWind* form = RunningFormWindow(300, 200);
  CPellanImage* image = ImageWithWindow(form, {0, 0, 60, 40});
  ISupports* props = image->QueryInterface(kIidImageProps);
  ASSERT_NE(props, nullptr);
  AccessorValue value;
  // The integer goes both ways: in, it carries the value that WebImageFile takes as its last
  // argument; out, it holds 1 or 0 for whether a file was made. The text brings back the name.
  value.integer = 0xFFFFFF;
  EXPECT_EQ(CallInterfaceOperation(kIidImageProps, kImageWebFileSlot, props, &value, 0), 97);
  EXPECT_EQ(value.integer, 0);
  EXPECT_TRUE(value.text.empty());
  const std::filesystem::path bmp = temporary.folder / "pic.bmp";
  const std::vector<uint8_t> file = EncodeBitmapFile(Filled(30, 20, 0, 0, 255));
  std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::string path = bmp.string();
  ASSERT_TRUE(image->SetFileSource(std::u16string(path.begin(), path.end())));
  // The first call overwrote the integer with 0, so the record is reset and filled again before it
  // is reused.
  value = AccessorValue{};
  value.integer = 0xFFFFFF;
  // A BMP goes into a new JPEG file, which the caller deletes.
  EXPECT_EQ(CallInterfaceOperation(kIidImageProps, kImageWebFileSlot, props, &value, 0), 45);
  EXPECT_EQ(value.integer, 1);
  ASSERT_FALSE(value.text.empty());
  // Deleting succeeds just when the named file exists, so this checks the result as well as
  // cleaning up.
  EXPECT_TRUE(DeleteFileW(value.text.c_str()));
  form->Release();
}

// The viewer's window printed as a page: the picture at the client's size
// scaled from the screen to the printer, centred in the band between the
// title and the footer.
TEST_F(MediaControlsTest, APrintedImageWindowCentresItsScaledPictureInThePagesBand) {
  // GTEST_SKIP returns from the test, so it stands before the folder, form and printer context are
  // made.
  for (const char* tool : {"pdftoppm"})
    if (!testing_tools::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  OwnTemporaryFolder temporary;
  CDefFormWind* form = RunningFormWindow(300, 200);
  CPellanImage* image = ImageWithWindow(form, {0, 0, 60, 40});
  const std::filesystem::path bmp = temporary.folder / "red.bmp";
  const std::vector<uint8_t> file = EncodeBitmapFile(Filled(30, 20, 255, 0, 0));
  std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::string path = bmp.string();
  ASSERT_TRUE(image->SetFileSource(std::u16string(path.begin(), path.end())));
  RECT client{};
  GetClientRect(image->WindowHandle(), &client);
  const std::filesystem::path pdf = temporary.folder / "printed.pdf";
  // The printer context takes its output name as a Windows path, while pdftoppm further down is
  // given the host's path of the same file.
  const std::u16string output = HostToWindowsPath(pdf.string());
  HDC dc = CreateDCW(u"PDFDRV", u"PDF", nullptr, nullptr);
  ASSERT_NE(dc, nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"image", output.c_str(), nullptr, 0};
  ASSERT_GT(StartDocW(dc, &doc), 0);
  CTZWPrintInfo request;
  // The steps follow the order of a print job: prepare the request, begin with the device context,
  // print inside the page, then end. The print state is read after BeginPrint.
  image->Paint().PreparePrint(request);
  image->Paint().BeginPrint(dc, request);
  // Copied, not kept as a pointer, because the margins are needed after EndPrint has run and the
  // context is gone.
  const ControlPrintState state = *image->Paint().PrintState();
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const int paperWidth = GetDeviceCaps(dc, PHYSICALWIDTH), offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX),
            offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
  ASSERT_GT(StartPage(dc), 0);
  image->PrintThenFinish(dc, request);
  ASSERT_GT(EndPage(dc), 0);
  image->Paint().EndPrint(dc, request);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  const std::string stem = (temporary.folder / "page").string();
  // Rendering at the printer's own resolution makes one image pixel one device pixel, so device
  // measurements index the page directly.
  testing_tools::RunTool("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + pdf.string() + "' '" + stem + "'");
  std::ifstream in(stem + ".png", std::ios::binary);
  const std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  RgbImage page;
  ASSERT_TRUE(DecodePng(png.data(), png.size(), page));
  // The wide limits accept pixels slightly changed by rendering. The point must lie on the page,
  // since the index is not checked.
  auto red = [&](int x, int y) {
    const uint8_t* p = &page.rgb[(static_cast<size_t>(y) * page.width + x) * 3];
    return p[0] > 200 && p[1] < 60 && p[2] < 60;
  };
  // Half the client's size in device pixels: a client 60 wide at 300 dpi would give 60 * 300 / 96
  // = 187, and half of that is 93.
  const int half = client.right * dpi / 96 / 2, halfHigh = client.bottom * dpi / 96 / 2;
  // The image starts at the paper's edge, but the margin counts from the printable area, so the
  // vertical offset is added. Across, the centre is that of the whole paper.
  const int cx = paperWidth / 2, cy = offsetY + state.topMargin + state.printableHeight / 2;
  ASSERT_GT(half, 10);
  EXPECT_TRUE(red(cx, cy));
  // Points 4 pixels inside and outside the expected edges allow for rounding. The 30 by 20 picture
  // drawn at its own size would not reach these corners, so they also show that it fills the
  // scaled client.
  EXPECT_TRUE(red(cx - half + 4, cy - halfHigh + 4));
  EXPECT_TRUE(red(cx + half - 4, cy + halfHigh - 4));
  EXPECT_FALSE(red(cx - half - 4, cy));
  EXPECT_FALSE(red(cx + half + 4, cy));
  EXPECT_FALSE(red(cx, cy - halfHigh - 4));
  (void)offsetX;
  form->Release();
}

TEST_F(MediaControlsTest, ASavedPictureIsWrittenInTheKindOfItsName) {
  OwnTemporaryFolder temporary;
  CDefFormWind* form = RunningFormWindow(300, 200);
  CPellanImage* image = ImageWithWindow(form, {0, 0, 60, 40});
  const std::filesystem::path bmp = temporary.folder / "pic.bmp";
  // Nine pixels do not fit in one byte at one bit each, so the one-bit formats must handle a
  // partly filled second byte in each row. The single black corner would expose a mirrored,
  // flipped or inverted result.
  RgbImage picture = Filled(9, 2, 255, 255, 255);
  std::fill_n(picture.rgb.begin(), 3, 0);  // the first pixel black
  const std::vector<uint8_t> file = EncodeBitmapFile(picture);
  std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::string path = bmp.string();
  ASSERT_TRUE(image->SetFileSource(std::u16string(path.begin(), path.end())));
  // Saves under the given name and reads the whole file back; an exception from the save passes
  // through to the caller.
  auto saved = [&](const char* name) {
    const std::string target = (temporary.folder / name).string();
    image->SavePictureAs(std::u16string(target.begin(), target.end()));
    std::ifstream in(target, std::ios::binary);
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in), {}};
  };
  RgbImage back;
  const std::vector<uint8_t> xbm = saved("a b.xbm");
  ASSERT_TRUE(DecodeXbm(xbm.data(), xbm.size(), back));
  // The XBM names its constants after the file, and the space in "a b" becomes an underscore
  // because a C identifier cannot hold one. The compared text is 19 characters long.
  EXPECT_EQ(std::string(xbm.begin(), xbm.begin() + 19), "#define a_b_width 9");
  EXPECT_EQ(back.rgb, picture.rgb);
  const std::vector<uint8_t> jpeg = saved("p.jpg");
  ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), back));
  // JPEG is lossy, so the width is compared and not the pixels.
  EXPECT_EQ(back.width, 9);
  EXPECT_EQ(saved("same.bmp"), file);  // its own kind: the bytes it was read from
  const std::vector<uint8_t> gif = saved("p.gif");  // two colours: a 1-bit GIF
  ASSERT_EQ(DecodeGif(gif.data(), gif.size(), 0, back), GifResult::kOk);
  EXPECT_EQ(back.rgb, picture.rgb);
  // Byte 10 of a GIF holds the flags of its screen descriptor: the top bit says a global colour
  // table follows, and zero in the low three bits means 2 entries.
  EXPECT_EQ(gif[10], 0x80);
  for (const char* unwritten : {"p.png", "p.pcx"}) {
    try {
      // The returned bytes are ignored, as the save is expected to throw before anything is read
      // back.
      saved(unwritten);
      ADD_FAILURE() << unwritten << " was written";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 1);
      EXPECT_NE(Utf16ToUtf8(e.argument).find(unwritten), std::string::npos) << Utf16ToUtf8(e.argument);
    }
  }
  form->Release();
}

TEST_F(MediaControlsTest, TheSoundPicturesAndTheContextMenusAreInTheLibrary) {
  HINSTANCE library = CurrentResourceHandle();
  for (const unsigned id : {680u, 681u, 682u}) {
    HBITMAP bitmap = LoadBitmapW(library, MAKEINTRESOURCEW(id));
    ASSERT_NE(bitmap, nullptr) << id;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 20) << id;
    EXPECT_EQ(info.bmHeight, 16) << id;
    // LoadBitmapW hands over a bitmap that its caller must delete.
    DeleteObject(bitmap);
  }
  // The 0 is a separator, for which GetMenuItemID gives 0; 57637 is the paste command sent in the
  // paste test.
  const struct {
    unsigned menu;
    std::vector<UINT> items;
  } menus[] = {{1216, {4342, 4343, 0, 57637}}, {1218, {2038}}};
  for (const auto& m : menus) {
    HMENU menu = LoadMenuW(library, MAKEINTRESOURCEW(m.menu));
    ASSERT_NE(menu, nullptr) << m.menu;
    // The entries sit in the first popup, not in the loaded menu itself. The popup belongs to that
    // menu and goes with it in DestroyMenu.
    HMENU popup = GetSubMenu(menu, 0);
    // The count is asserted first, so the loop asks for no position beyond the popup's end and
    // extra entries are noticed too.
    ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(m.items.size()));
    for (size_t i = 0; i < m.items.size(); ++i) EXPECT_EQ(GetMenuItemID(popup, static_cast<int>(i)), m.items[i]);
    DestroyMenu(menu);
  }
}

}  // namespace
}  // namespace vorn
