// Picture texts as the picture builder reads them: the keyword by its first
// four letters, ":2" only for a button's bitmap, the binary kind only for
// an Image's dataSource, anything else a file name.
#include <gtest/gtest.h>

#include "design/builders/image_tool.h"

namespace vorn {
namespace {

TEST(ImageTool, PictureTextsAreReadByKindAndMode) {
  const struct {
    const char16_t* text;
    int mode, kind;
    const char16_t* source;
    bool second;
  } rows[] = {
      {u"FILENAME:2 c:\\pics\\a.bmp", kImageButton, kImageFile, u"c:\\pics\\a.bmp", true},
      {u"FILENAME:2 c:\\pics\\a.bmp", kImagePicture, kImageFile, u"FILENAME:2 c:\\pics\\a.bmp", false},
      {u"  file   a.bmp ", kImagePicture, kImageFile, u"a.bmp", false},
      {u"resource #120", kImagePicture, kImageResource, u"#120", false},
      {u"reso NAME lib.dll", kImageIcon, kImageResource, u"NAME lib.dll", false},
      {u"res #1", kImagePicture, kImageFile, u"res #1", false},  // fewer than four letters
      {u"binary PICS->PIC", kImageDataSource, kImageBinary, u"PICS->PIC", false},
      {u"binary PICS->PIC", kImagePicture, kImageFile, u"binary PICS->PIC", false},
      {u"c:\\a.bmp", kImagePicture, kImageFile, u"c:\\a.bmp", false},
  };
  for (const auto& row : rows) {
    const ImageText read = ReadImageText(row.text, row.mode);
    EXPECT_EQ(read.kind, row.kind) << static_cast<const void*>(row.text);
    EXPECT_EQ(read.source, row.source);
    EXPECT_EQ(read.second, row.second);
  }
}

}  // namespace
}  // namespace vorn
