/*
 * Checks how file names map to numeric file kinds and back to extensions, dialog filters and
 * compiled file names, and how paths are split, quoted and made absolute. The kind numbers are
 * written out as literals, so renumbering the kinds breaks these tests; 97 is the answer for a
 * name that fits no kind. The preferred kind of a category is state that outlasts a list object,
 * and the full path cases depend on the process's current directory.
 */
#include "platform/file_kinds.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/path_names.h"

namespace vorn {
namespace {

// FileKindFromName wants the bare extension with its dot, so prg and a.WFM both give 97, while
// FileKindOfName finds the extension in a whole name and gives 1 for a.WFM. Case does not matter,
// a dot in a directory part does not count, and :db:cust gets kind 30 without any extension.
TEST(FileKinds, LookupsByExtensionAndName) {
  struct Case {
    const char16_t* text;
    FileKind byExtension;
    FileKind byName;
  };
  const Case cases[] = {
      {u".PRG", 23, 23},   {u".prg", 23, 23}, {u"prg", 97, 97},         {u".qry", 33, 33},
      {u".txt", 64, 64},   {u"", 97, 97},     {u":db:cust", 97, 30},    {u"C:\\dir.ext\\name", 97, 97},
      {u"a.WFM", 97, 1},   {u"x.", 97, 97},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileKindFromName(c.text), c.byExtension) << std::u16string(c.text).size();
    EXPECT_EQ(FileKindOfName(c.text), c.byName) << std::u16string(c.text).size();
  }
  EXPECT_FALSE(IsCompiledFileKind(43)) << ".ico ends in o but is no compiled file";
  EXPECT_TRUE(IsCompiledFileKind(2));
  EXPECT_TRUE(IsCompiledSourceKind(58));
  EXPECT_FALSE(IsCompiledSourceKindNotHeader(58));
  EXPECT_TRUE(DesignsInSourceEditor(23));
  EXPECT_EQ(GetFileKindExtension(500), u"") << "a kind outside the table is the unknown kind";
  EXPECT_EQ(FileKindPattern(23), u"*.prg");
  EXPECT_EQ(FileKindPattern(97), u"");
  // Compares the first four entries alone, 16 characters, so the list may go on after them.
  EXPECT_EQ(CompiledSourceExtensionList().substr(0, 16), u"wfm;cfm;mnu;pop;");
}

// The name is changed in place: the last letter of the extension becomes o, so cc gives co, and a
// name with no extension or a bare dot gets .pro. The answer 1 marks a name that was compiled
// already and stays as it is.
TEST(FileKinds, CompiledFileNames) {
  struct Case {
    const char16_t* source;
    const char16_t* compiled;
    int answer;
  };
  const Case cases[] = {
      {u"a.prg", u"a.pro", 0}, {u"a.pro", u"a.pro", 1}, {u"a", u"a.pro", 0},      {u"x.wfm", u"x.wfo", 0},
      {u"x.cc", u"x.co", 0},   {u"a.", u"a.pro", 0},    {u"d.x\\a", u"d.x\\a.pro", 0},
  };
  for (const Case& c : cases) {
    std::u16string name = c.source;
    EXPECT_EQ(MakeCompiledFileName(name), c.answer);
    EXPECT_EQ(name, c.compiled);
  }
  std::u16string name = u"dir\\prog.old.txt";
  EXPECT_EQ(ChangeExtensionToKind(name, 23), u"dir\\prog.old.prg");
}

TEST(FileKinds, PreferredKindsMoveWithinTheirCategory) {
  EXPECT_EQ(PreferredFileKindOfCategory(14), 42);
  // No category is passed; the kind itself tells which one it belongs to.
  SetPreferredFileKind(45);
  EXPECT_EQ(PreferredFileKindOfCategory(14), 45);
  CFileTypeList images(14);
  EXPECT_EQ(images.Kinds().front(), 45) << "the preferred kind comes first";
  for (FileKind k : {42, 44}) EXPECT_NE(images.Kinds().front(), k);
  // Puts back 42, which the first check expects, so that the test also passes when repeated in the
  // same process.
  SetPreferredFileKind(42);
  EXPECT_EQ(PreferredFileKindOfCategory(3), 97) << "menus have none";
}

TEST(FileKinds, FilterTextsOfFileDialogs) {
  CFileTypeList forms;
  forms.Add(1);
  forms.Add(2);
  std::u16string filter, current = u"screen.wfo";
  EXPECT_EQ(forms.BuildFilter(filter, current, false, true), 2);
  // The closing NUL is part of the filter. It is added as a one-character string because a literal
  // taken as a pointer would end before it.
  const std::u16string expected = FileKindFilterEntry(1) + u"|*.wfm|" + FileKindFilterEntry(2) + u"|*.wfo||" +
                                  std::u16string(1, u'\0');
  EXPECT_EQ(filter, expected);
  EXPECT_NE(FileKindFilterEntry(1).find(u" (*.wfm)"), std::u16string::npos);
  EXPECT_EQ(FileKindFilterEntry(97), u"(*.*)");
  std::u16string none;
  EXPECT_EQ(forms.BuildFilter(filter, none, false, true), 0) << "no default extension, no choice";
  // A list built from category 5 holds no compiled kind, whereas Add above accepted kind 2, which
  // is one.
  CFileTypeList reports(5);
  for (uint16_t k : reports.Kinds()) EXPECT_FALSE(IsCompiledFileKind(k));
}

TEST(PathNames, PartsOfAPath) {
  EXPECT_EQ(GetFileExtension(u"C:\\dir.ext\\name"), std::u16string_view::npos);
  EXPECT_EQ(GetFileExtension(u"name."), 4u);
  struct Trim {
    const char16_t* path;
    const char16_t* trimmed;
  };
  // The slash stays where it belongs to the root, after a drive or a share.
  const Trim trims[] = {{u"C:\\", u"C:\\"}, {u"C:\\dir\\", u"C:\\dir"}, {u"\\\\server\\share\\", u"\\\\server\\share\\"}};
  for (const Trim& t : trims) {
    std::u16string p = t.path;
    RemoveTrailingSlash(p);
    EXPECT_EQ(p, t.trimmed);
  }
  EXPECT_EQ(PathRootLength(u"\\\\nosuchserver\\share\\x"), 0u) << "a server that does not answer: no root";
  EXPECT_EQ(SplitPathComponents(u"C:\\a\\b\\"), (std::vector<std::u16string>{u"a", u"b"}));
  // Splitting stops at the first empty part, so b after the doubled backslash is not returned.
  EXPECT_EQ(SplitPathComponents(u"C:\\a\\\\b"), (std::vector<std::u16string>{u"a"}));
  CFileName name;
  name.Set(u"  C:\\My Files\\a.prg  ");
  EXPECT_EQ(name.GetQuoted(), u"\"C:\\My Files\\a.prg\"");
  name.Set(u"C:\\data\\a.prg");
  EXPECT_EQ(name.GetQuoted(), u"C:\\data\\a.prg");
  EXPECT_EQ(QuotePath(u"\"C:\\My Files\\a.prg\""), u"\"C:\\My Files\\a.prg\"");
}

TEST(PathNames, FullPathsFoldDotParts) {
  const std::u16string current = GetCurrentDirectoryName();
  // The first comparison relies on this name ending in a backslash, so even a drive root has three
  // characters. The first two are taken as the drive.
  ASSERT_GE(current.size(), 3u);
  const std::u16string drive = current.substr(0, 2);
  std::u16string full;
  ASSERT_TRUE(MakeFullPath(u"a\\..\\b.prg", full));
  EXPECT_EQ(full, current + u"b.prg");
  ASSERT_TRUE(MakeFullPath(u"\\x\\.\\y", full));
  EXPECT_EQ(full, drive + u"\\x\\y");
  // Each pair of dots removes one part before it, here a and then w.
  ASSERT_TRUE(MakeFullPath(drive + u"\\w\\a\\..\\..\\z", full));
  EXPECT_EQ(full, drive + u"\\z");
  EXPECT_FALSE(MakeFullPath(u"\\" + std::u16string(270, u'x'), full)) << "above 260 characters";
}

}  // namespace
}  // namespace vorn
