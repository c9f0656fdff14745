// The language resource library: its bytes as documented, libraries that
// are not sound refused, the built English library read through the module
// calls, and the resource compiler run on small scripts.
#include <sys/wait.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"

namespace vorn {
namespace {

std::string TempFile(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(ResourceLibrary, TheBytesOfATwoEntryLibrary) {
  const std::string bytes = WriteResourceLibrary({
      {u"#10", u"#157", 0x0409, std::string("ab\0\0", 4)},
      {u"#5", u"AboutBox", 0x0409, "xyz"},
  });
  const std::string expected =
      std::string("VORNRES1", 8) +
      std::string("\x02\x00\x00\x00", 4) +  // two entries
      std::string("\x54\x00\x00\x00", 4) +  // 84 bytes in all
      // dialog "ABOUTBOX" first (type 5 before 10); its name at offset 56
      std::string("\x05\x00\x00\x00" "\x38\x00\x00\x80" "\x09\x04\x00\x00" "\x4C\x00\x00\x00" "\x03\x00\x00\x00", 20) +
      std::string("\x0A\x00\x00\x00" "\x9D\x00\x00\x00" "\x09\x04\x00\x00" "\x50\x00\x00\x00" "\x04\x00\x00\x00", 20) +
      std::string("A\0B\0O\0U\0T\0B\0O\0X\0\0\0", 18) + std::string(2, '\0') +  // the name, to a 4-byte boundary
      std::string("xyz\0", 4) + std::string("ab\0\0", 4);
  EXPECT_EQ(bytes.size(), expected.size());
  EXPECT_EQ(bytes, expected);
  const auto back = ReadResourceLibrary(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  EXPECT_EQ((*back)[0].name, u"ABOUTBOX");
  EXPECT_EQ((*back)[1].bytes, std::string("ab\0\0", 4));
}

TEST(ResourceLibrary, ALibraryThatIsNotSoundIsRefused) {
  const std::string good = WriteResourceLibrary({{u"#10", u"#157", 0x0409, "abcd"}});
  struct Case {
    const char* what;
    size_t at;
    const char* bytes;  // four
  } cases[] = {
      {"a payload past the end", 16 + 16, "\xFF\x00\x00\x00"},
      {"a payload offset inside the directory", 16 + 12, "\x04\x00\x00\x00"},
      {"more entries than the file holds", 8, "\x40\x00\x00\x00"},
      {"a wrong file size", 12, "\x10\x00\x00\x00"},
      {"a name past the end", 16 + 4, "\x00\x01\x00\x80"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    bad.replace(c.at, 4, std::string(c.bytes, 4));
    EXPECT_FALSE(ReadResourceLibrary(bad)) << c.what;
    const std::string path = TempFile("VORN_XX.DLL", bad);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(Utf8ToUtf16(path).c_str()), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT) << c.what;
    std::remove(path.c_str());
  }
}

TEST(ResourceLibrary, TheEnglishLibraryIsReadThroughTheModuleCalls) {
  const std::u16string path = Utf8ToUtf16(VORN_LANGUAGE_LIBRARY);
  for (DWORD flags : {0u, LOAD_LIBRARY_AS_DATAFILE}) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, flags);
    ASSERT_NE(module, nullptr) << flags;
    char16_t text[64];
    EXPECT_EQ(LoadStringW(module, 20595, text, 64), 9);
    EXPECT_EQ(std::u16string(text), u"Open File");
    EXPECT_GT(LoadStringW(module, 10001, text, 64), 0);  // the run-time errors come along
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr) << "data only";

    HRSRC panel = FindResourceW(module, MAKEINTRESOURCEW(1160), MAKEINTRESOURCEW(RT_DIALOG));
    ASSERT_NE(panel, nullptr);
    const auto parsed = ParseDialogTemplate(LockResource(LoadResource(module, panel)), SizeofResource(module, panel));
    ASSERT_TRUE(parsed);
    std::vector<int> ids;
    for (const ItemTemplate& item : parsed->items) ids.push_back(item.id);
    for (int id : {101, 102, 103, 104, 105, 106, 107, 5, 2, 108, 9})
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_NE(FindResourceW(module, u"aboutbox", MAKEINTRESOURCEW(RT_DIALOG)), nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1100), MAKEINTRESOURCEW(RT_MENU)), nullptr);

    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(1100));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION), 5);
    EXPECT_EQ(std::u16string(text), u"&File");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 1), 2025u);
    DestroyMenu(menu);
    HACCEL keys = LoadAcceleratorsW(module, MAKEINTRESOURCEW(1100));
    ASSERT_NE(keys, nullptr);
    ACCEL first{};
    CopyAcceleratorTableW(keys, &first, 1);
    EXPECT_EQ(first.cmd, 2015);
    EXPECT_EQ(first.fVirt, FVIRTKEY | FCONTROL);
    DestroyAcceleratorTable(keys);

    HRSRC choices = FindResourceW(module, MAKEINTRESOURCEW(157), MAKEINTRESOURCEW(RT_RCDATA));
    ASSERT_NE(choices, nullptr);
    const char* p = static_cast<const char*>(LockResource(LoadResource(module, choices)));
    int count = 0;
    for (size_t at = 0; at < SizeofResource(module, choices) && p[at]; at += std::strlen(p + at) + 1) ++count;
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(FreeLibrary(module));
  }
}

int Compile(const std::string& script, const std::string& output, std::string* errors) {
  const std::string log = ::testing::TempDir() + "compiler.log";
  const std::string command = std::string(VORN_RESOURCE_COMPILER) + " '" + script + "' '" + output + "' 2> '" + log + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  errors->assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResourceCompiler, ScriptsWithPicturesAndScriptsWithFaults) {
  // A 2 x 1 picture of 24 bits beside the script.
  std::string bmp = std::string("BM", 2) + std::string("\x3E\x00\x00\x00", 4) + std::string(4, '\0') +
                    std::string("\x36\x00\x00\x00", 4) + std::string("\x28\x00\x00\x00", 4) +
                    std::string("\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00", 12) + std::string(24, '\0') +
                    std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
  TempFile("logo.bmp", bmp);
  const std::string script = TempFile("small.rsc", "# a picture\nbitmap 1030 logo.bmp\n");
  const std::string output = ::testing::TempDir() + "SMALL.DLL";
  std::string errors;
  ASSERT_EQ(Compile(script, output, &errors), 0) << errors;
  HMODULE module = LoadLibraryW(Utf8ToUtf16(output).c_str());
  ASSERT_NE(module, nullptr);
  HBITMAP picture = LoadBitmapW(module, MAKEINTRESOURCEW(1030));
  ASSERT_NE(picture, nullptr);
  BITMAP b{};
  GetObjectW(picture, sizeof b, &b);
  EXPECT_EQ(b.bmWidth, 2);
  DeleteObject(picture);
  FreeLibrary(module);

  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"menu 1\n  item \"&New\" x\nend\n", "small.rsc:2: a number was expected: x"},
      {"dialog 1 0,0,10,10\n", "small.rsc:1: the script ends inside a block"},
      {"popup \"x\"\n", "small.rsc:1: unknown statement popup"},
      {"accelerators 1\n  key F13 1\nend\n", "small.rsc:2: unknown key F13"},
  };
  for (const Case& c : cases) {
    TempFile("small.rsc", c.script);
    EXPECT_EQ(Compile(script, output + ".bad", &errors), 1) << c.script;
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }
}

}  // namespace
}  // namespace vorn
