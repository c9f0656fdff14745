// A design's relative paths, one table.
#include "design/designer/relative_path.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(RelativeDesignPath, InsideTheFolderLosesItBesideItClimbs) {
  struct Case {
    const char16_t* folder;
    const char16_t* path;
    const char16_t* relative;
  } cases[] = {
      {u"C:\\A\\B\\", u"C:\\A\\C\\X.BMP", u"..\\C\\X.BMP"},
      {u"C:\\A\\B\\", u"C:\\A\\B\\X.BMP", u"X.BMP"},
      {u"C:\\A\\B\\", u"c:\\a\\b\\sub\\x.bmp", u"sub\\x.bmp"},  // case ignored
      {u"C:\\A\\B\\C\\", u"C:\\A\\X.BMP", u"..\\..\\X.BMP"},
      {u"C:\\A\\B\\", u"D:\\A\\B\\X.BMP", u"D:\\A\\B\\X.BMP"},  // another drive
      {u"C:\\A\\B\\", u"X.BMP", u"X.BMP"},                      // not a full path
      {u"", u"C:\\A\\X.BMP", u"C:\\A\\X.BMP"},                  // no folder
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeRelativeDesignPath(c.folder, c.path), std::u16string(c.relative))
        << std::u16string(c.path).size();
}

}  // namespace
}  // namespace vorn
