// The image tag dialog over a recording image tag: the values it opens
// with, Apply writing all eight and laying the image out, Reset keeping
// the size and border, the picture's own size read from a file:/// source,
// and a width outside 1 to 4096 refused.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "design/dialogs/image_tag_dialog.h"
#include "host/os/paths.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct RecordingTag : IHtmlImgTagProps {
  std::u16string source = u"a.gif", alt = u"an A";
  int values[6] = {40, 30, 2, 5, 6, 3};  // width, height, border, hspace, vspace, align
  std::vector<std::string> writes;
  int applied = 0;
  std::u16string Text(std::u16string& slot, std::u16string_view v, int set, const char* name) {
    if (set) slot = v, writes.push_back(name);
    return slot;
  }
  int Number(int i, int v, int set, const char* name) {
    if (set) values[i] = v, writes.push_back(name);
    return values[i];
  }
  std::u16string ImageSource(std::u16string_view v, int set) override { return Text(source, v, set, "source"); }
  std::u16string ImageAlt(std::u16string_view v, int set) override { return Text(alt, v, set, "alt"); }
  int ImageWidth(int v, int set) override { return Number(0, v, set, "width"); }
  int ImageHeight(int v, int set) override { return Number(1, v, set, "height"); }
  int ImageBorder(int v, int set) override { return Number(2, v, set, "border"); }
  int ImageHSpace(int v, int set) override { return Number(3, v, set, "hspace"); }
  int ImageVSpace(int v, int set) override { return Number(4, v, set, "vspace"); }
  int ImageAlign(int v, int set) override { return Number(5, v, set, "align"); }
  void ApplyImageProps() override { ++applied; }
};

struct ImageTagTest : ReportingKitFixture<> {
  RecordingTag tag;
};

TEST(ImageTagSources, TheFileOfAFileSource) {
  EXPECT_EQ(ImageSourcePath(u"file:///C:/PICS/A.GIF"), u"C:/PICS/A.GIF");
  EXPECT_EQ(ImageSourcePath(u"C:\\PICS\\A.GIF"), u"C:\\PICS\\A.GIF");
}

TEST_F(ImageTagTest, ApplyWritesAllEightValuesAndResetKeepsTheSize) {
  CEditImageTag edit(frame, &tag);
  ASSERT_TRUE(edit.CreateModeless(frame));
  dialog = edit.hwnd;
  EXPECT_EQ(Text(kImageSource), u"a.gif");
  EXPECT_EQ(Text(kImageWidth), u"40");
  EXPECT_EQ(Text(kImageAlign), u"right");
  ASSERT_TRUE(edit.Apply());
  EXPECT_EQ(tag.writes, (std::vector<std::string>{"source", "alt", "width", "height", "border", "hspace", "vspace",
                                                   "align"}));
  EXPECT_EQ(tag.applied, 1);
  edit.ResetLayout();
  EXPECT_EQ(Text(kImageHSpace), u"0");
  EXPECT_EQ(Text(kImageVSpace), u"0");
  EXPECT_EQ(Text(kImageAlign), u"bottom");
  EXPECT_EQ(Text(kImageWidth), u"40");
  EXPECT_EQ(Text(kImageBorder), u"2");
  // A width beyond 4096 is refused: nothing is written, the range is said.
  SetDlgItemTextW(dialog, kImageWidth, u"5000");
  tag.writes.clear();
  reports.texts.clear();
  EXPECT_FALSE(edit.Apply());
  EXPECT_TRUE(tag.writes.empty());
  EXPECT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kImageWidth));
  edit.DestroyWindow();
}

TEST_F(ImageTagTest, TheOwnSizeIsReadFromTheFileOfTheSource) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("vorn-imagetag-" + std::to_string(getpid()));
  fs::create_directories(folder);
  {
    // A 2 x 3 picture of 24 bits: the file header, the information header,
    // three rows of 8 bytes.
    std::vector<uint8_t> bmp(78, 0);
    const auto put = [&](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, 78, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 3, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, 24, 4);
    std::ofstream(folder / "A.BMP", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), 78);
  }
  CEditImageTag edit(frame, &tag);
  ASSERT_TRUE(edit.CreateModeless(frame));
  dialog = edit.hwnd;
  const std::u16string source = u"file:///" + HostToWindowsPath((folder / "A.BMP").string());
  SetDlgItemTextW(dialog, kImageSource, source.c_str());
  ASSERT_TRUE(edit.UseImageSize());
  EXPECT_EQ(Text(kImageWidth), u"2");
  EXPECT_EQ(Text(kImageHeight), u"3");
  EXPECT_EQ(Text(kImageBorder), u"0");
  // A source that is no picture: message 188, the fields stay.
  SetDlgItemTextW(dialog, kImageSource, u"file:///C:/no/such/picture.gif");
  reports.texts.clear();
  const std::u16string width = Text(kImageWidth);
  EXPECT_FALSE(edit.UseImageSize());
  EXPECT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(Text(kImageWidth), width);
  edit.DestroyWindow();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace vorn::kit_tests
