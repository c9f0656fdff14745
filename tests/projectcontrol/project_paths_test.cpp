// The name rules of the project control: splitting, normalising, relative
// and resolved names, extension lists and the extension of a stored name.
#include <gtest/gtest.h>

#include "projectcontrol/project_paths.h"

namespace vorn::project {
namespace {

TEST(ProjectPaths, SplitAndNormalize) {
  // An empty name still gives one part, the empty string, not an empty vector.
  EXPECT_EQ(SplitPath(""), (std::vector<std::string>{""}));
  // The closing backslash adds no part, while an empty part between two backslashes is kept.
  EXPECT_EQ(SplitPath("C:\\Work\\"), (std::vector<std::string>{"C:", "Work"}));
  EXPECT_EQ(SplitPath("a\\\\b"), (std::vector<std::string>{"a", "", "b"}));
  // The ".." takes Inv away with it, and the closing backslash is dropped.
  EXPECT_EQ(NormalizePath("C:\\Work\\Inv\\..\\Shared\\"), "C:\\Work\\Shared");
  // Surplus ".." parts stop at the drive, which is never removed.
  EXPECT_EQ(NormalizePath("C:\\..\\..\\x"), "C:\\x");
  EXPECT_EQ(NormalizePath("C:\\a\\.\\b"), "C:\\a\\.\\b");
}

TEST(ProjectPaths, RelativeAndResolved) {
  struct Case {
    const char* path;
    const char* base;
    const char* relative;
  };
  // The first case shares C:\Work with the base, so one ".." climbs out of Inv. Case is ignored in
  // comparing, but the rest keeps the spelling of the path.
  const Case cases[] = {
      {"C:\\Work\\Lib\\Util.prg", "C:\\Work\\Inv\\", "..\\Lib\\Util.prg"},
      {"D:\\X\\A.prg", "C:\\Work\\Inv\\", "D:\\X\\A.prg"},
      {"c:\\WORK\\inv\\Forms\\Main.wfm", "C:\\Work\\Inv\\", "Forms\\Main.wfm"},
      {".\\Main.prg", "C:\\Work\\Inv\\", ".\\Main.prg"},
      {"C:\\Work\\Shared\\", "C:\\Work\\Inv\\", "..\\Shared"},
      {"C:\\Work\\Inv\\", "C:\\Work\\Inv\\", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeRelativePath(c.path, c.base), c.relative) << c.path;
  EXPECT_EQ(ResolvePath("..\\Lib\\Util.prg", "C:\\Work\\Inv\\", true), "C:\\Work\\Lib\\Util.prg");
  EXPECT_EQ(ResolvePath("D:\\X\\A.prg", "C:\\Work\\Inv\\", true), "D:\\X\\A.prg");
  EXPECT_EQ(ResolvePath("C:\\WORK\\Inv\\Forms\\Main.wfm", "C:\\Work\\Inv\\", false), "Forms\\Main.wfm");
  // With false, a name on another drive shrinks to its bare file name.
  EXPECT_EQ(ResolvePath("D:\\X\\A.prg", "C:\\Work\\Inv\\", false), "A.prg");
  EXPECT_EQ(ResolvePath("", "C:\\Work\\Inv\\", true), "");
}

TEST(ProjectPaths, Extensions) {
  EXPECT_EQ(SplitExtensionList("prg;"), (std::vector<std::string>{"prg"}));
  EXPECT_EQ(SplitExtensionList(""), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitExtensionList("a;;b"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(MatchesExtensions("WFO", "wfm;wfo"));
  // An empty list matches every extension.
  EXPECT_TRUE(MatchesExtensions("anything", ""));
  EXPECT_FALSE(MatchesExtensions("prg", "wfm"));
  EXPECT_EQ(FileExtension("Makefile"), "Makefile");
  EXPECT_EQ(FileExtension(".cfg"), "");
  // The dot is looked for in the whole name, folders included.
  EXPECT_EQ(FileExtension("Data.Old\\Readme"), "Old\\Readme");
}

}  // namespace
}  // namespace vorn::project
