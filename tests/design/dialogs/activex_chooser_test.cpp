// The registered ActiveX controls as the chooser and the palette read them:
// the "Control" classes, the palette's list in the settings (only classes
// with a toolbox bitmap, read from a module by "path, number"), and the
// list growing by a class once.
#include "design/dialogs/activex_chooser.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/builtins/settings_store.h"
#include "host/os/gdi.h"
#include "host/os/registry.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

constexpr const char16_t* kFirst = u"{00000000-0000-0000-0000-0000000000C1}";
constexpr const char16_t* kSecond = u"{00000000-0000-0000-0000-0000000000C2}";

struct ActiveXListTest : KitFixture {
  std::filesystem::path registry;
  void SetUp() override {
    KitFixture::SetUp();
    // The classes go into a registry of the test's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_activex_list-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    registry = pattern;
    ::setenv("VORN_REGISTRY_DIR", registry.c_str(), 1);
    ResetRegistryForTests();
    const std::u16string module = Utf8ToUtf16(VORN_LANGUAGE_LIBRARY);
    Class(kFirst, u"First control", true, module + u", 611");
    Class(kSecond, u"Second control", true, u"");
    Class(u"{00000000-0000-0000-0000-0000000000C3}", u"Not a control", false, u"");
  }
  void TearDown() override {
    ::unsetenv("VORN_REGISTRY_DIR");
    ResetRegistryForTests();
    std::filesystem::remove_all(registry);
    KitFixture::TearDown();
  }
  static void Class(const std::u16string& id, const std::u16string& name, bool control, const std::u16string& bitmap) {
    const std::u16string key = u"CLSID\\" + id;
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, name.c_str(), 0), ERROR_SUCCESS);
    if (control) ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, (key + u"\\Control").c_str(), REG_SZ, u"", 0), ERROR_SUCCESS);
    if (!bitmap.empty())
      ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, (key + u"\\ToolBoxBitmap32").c_str(), REG_SZ, bitmap.c_str(), 0),
                ERROR_SUCCESS);
  }
};

TEST_F(ActiveXListTest, TheControlsAreTheClassesWithAControlKey) {
  const std::vector<COCXInfo> all = LoadActiveXComponentList(false);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].className, u"First control");
  EXPECT_EQ(all[0].progId, kFirst) << "no ProgID key: the class id text";
  EXPECT_EQ(all[0].serverPath, u"");
  EXPECT_EQ(all[1].className, u"Second control");
  EXPECT_EQ(all[0].bitmap, nullptr) << "the chooser's records carry no bitmap";
}

TEST_F(ActiveXListTest, ToolBoxBitmapsComeFromAModuleByNumber) {
  HBITMAP bitmap = LoadToolBoxBitmap(kFirst);
  EXPECT_NE(bitmap, nullptr);
  if (bitmap) DeleteObject(bitmap);
  const std::u16string module = Utf8ToUtf16(VORN_LANGUAGE_LIBRARY);
  for (const std::u16string& value :
       std::vector<std::u16string>{module, module + u", 0", module + u", 4999", u"/no/such/module.dll, 3"}) {
    Class(kSecond, u"Second control", true, value);
    EXPECT_EQ(LoadToolBoxBitmap(kSecond), nullptr) << Utf16ToUtf8(value);
  }
  Class(kSecond, u"Second control", true, u"\"" + module + u"\",  611");
  bitmap = LoadToolBoxBitmap(kSecond);
  EXPECT_NE(bitmap, nullptr) << "quotes and blanks";
  if (bitmap) DeleteObject(bitmap);
}

TEST_F(ActiveXListTest, ThePaletteListsTheNamedControlsWithABitmap) {
  // Key 2 empty, key 3 beyond the count, the second class without a bitmap.
  WriteSettingInt(kComponentsSection, u"0", 2);
  WriteSettingString(kComponentsSection, u"1", kFirst);
  WriteSettingString(kComponentsSection, u"2", u"");
  WriteSettingString(kComponentsSection, u"3", kSecond);
  std::vector<COCXInfo> palette = LoadActiveXComponentList(true);
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].className, u"First control");
  EXPECT_NE(palette[0].bitmap, nullptr);
  DeleteObject(palette[0].bitmap);
  WriteSettingString(kComponentsSection, u"2", kSecond);
  palette = LoadActiveXComponentList(true);
  EXPECT_EQ(palette.size(), 1u) << "no bitmap, no place on the palette";
  for (COCXInfo& info : palette) DeleteObject(info.bitmap);
}

TEST_F(ActiveXListTest, AChosenControlJoinsThePaletteListOnce) {
  AddComponentToSettings(kFirst);
  AddComponentToSettings(u"{00000000-0000-0000-0000-0000000000c1}");
  AddComponentToSettings(kSecond);
  EXPECT_EQ(ReadSettingInt(kComponentsSection, u"0", 0), 2);
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"1", u"", 128), kFirst);
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"2", u"", 128), kSecond);
}

// The component set-up dialog: the palette's list on the right, the other
// registered controls on the left; OK writes the count and the class ids
// and leaves higher keys of a longer list alone.
TEST_F(ActiveXListTest, TheSetUpDialogWritesThePaletteList) {
  WriteSettingInt(kComponentsSection, u"0", 5);
  WriteSettingString(kComponentsSection, u"1", kSecond);
  for (int k = 2; k <= 5; ++k) WriteSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(k)), u"{old}");
  // Second is on the palette, First available: Add moves First over.
  PushModalAnswer(u"dialog 1 !2032");
  EXPECT_TRUE(RunActiveXComponentSelectTool(frame));
  EXPECT_EQ(ReadSettingInt(kComponentsSection, u"0", 0), 2);
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"1", u"", 128), kSecond);
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"2", u"", 128), kFirst);
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"3", u"", 128), u"{old}") << "left in place";
  EXPECT_EQ(ReadSettingString(kComponentsSection, u"5", u"", 128), u"{old}");
  // Emptied: the count alone.
  PushModalAnswer(u"dialog 1 !2035");
  EXPECT_TRUE(RunActiveXComponentSelectTool(frame));
  EXPECT_EQ(ReadSettingInt(kComponentsSection, u"0", -1), 0);
  EXPECT_TRUE(LoadActiveXComponentList(true).empty());
  // Cancelled: nothing written.
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(RunActiveXComponentSelectTool(frame));
  EXPECT_EQ(ReadSettingInt(kComponentsSection, u"0", -1), 0);
}

}  // namespace
}  // namespace vorn::kit_tests
