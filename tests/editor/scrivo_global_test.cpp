// The editor's global object over a temporary settings file: clamped
// settings, the option word of each style, colour schemes and what is saved
// of them, the key map of each style, and settings reaching open editors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "editor/kernel/edit_kernel.h"
#include "editor/menu_shortcuts.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "engine/services/source_editor.h"
#include "host/framework/doc_template.h"
#include "host/framework/document.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"
#include "host/os/modules.h"

namespace vorn::editor {
namespace {

std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class GlobalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = std::filesystem::temp_directory_path() / ("vorn-editor-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(settings);
    InitSettingsFileName(Utf16(settings.string()));
    library = LoadLibraryW(Utf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
  }
  void TearDown() override {
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  // Writes the keys, then reads them afresh.
  void Settings(std::initializer_list<std::pair<const char16_t*, int>> values) {
    for (auto& [key, value] : values) WriteSettingInt(u"ScrivoEditor", key, value);
    InitSettingsFileName(Utf16(settings.string()));
  }
  std::filesystem::path settings;
  HMODULE library = nullptr;
};

TEST_F(GlobalTest, SettingsAreClampedAsTheyAreRead) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<const char16_t*, int>> values;
    bool marginShown;
    int margin;
    std::u16string tab, undo;
    int lineLength, scheme;
  } cases[] = {
      {"defaults", {}, true, 80, u"3", u"32767", 1024, 0},
      {"margin 0", {{u"RightMargin", 0}}, false, 80, u"3", u"32767", 1024, 0},
      {"out of range", {{u"TabSize", 5000}, {u"UndoLimit", -5}, {u"LineLength", 9000}, {u"ColorSpeedSetting", 7}},
       true, 80, u"999", u"0", 4096, 0},
      {"lower bounds", {{u"LineLength", 0}, {u"ColorSpeedSetting", 2}, {u"RightMargin", 100}}, true, 100, u"3",
       u"32767", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(settings);
    Settings(c.values);
    CScrivoGlobal global(library);
    EXPECT_EQ(global.RightMarginShown(), c.marginShown);
    EXPECT_EQ(global.RightMargin(), c.margin);
    EXPECT_EQ(std::u16string(global.Host().tabText), c.tab);
    EXPECT_EQ(std::u16string(global.Host().undoText), c.undo);
    EXPECT_EQ(GetEditorLineLength(), c.lineLength);
    EXPECT_EQ(global.ColorScheme(), c.scheme);
  }
}

TEST_F(GlobalTest, StylesOptionWordsAndKeyMaps) {
  EXPECT_EQ(StyleDefaultOptions(0), 0x2C5A6u);
  EXPECT_EQ(StyleDefaultOptions(1), 0x2E0A6u);
  {
    CScrivoGlobal global(library);
    ASSERT_TRUE(global.Start());
    EXPECT_EQ(global.OptionWord(), 0x2C5A6u | 0x100008u);
    EXPECT_EQ(global.KeyMapResource(), 966);
    // Classic by the dialog: its word, its map, its caret shapes.
    global.ApplyEditorSettings(1, 0x2E0A6, 80, u"3", 3, u"32767", 0);
    EXPECT_EQ(global.KeyMapResource(), 967);
    EXPECT_EQ(global.OptionWord(), 0x2E0A6u | 0x100008u);
    EXPECT_EQ(global.InsertCaretShapes()[0], 1);
    EXPECT_EQ(global.OvertypeCaretShapes()[1], 3);
  }
  Settings({{u"EditSpeedSetting", 1}, {u"GroupUndo", 0}, {u"OverWriteBlocks", 0}, {u"ScrivoCursors", 1}});
  CScrivoGlobal classic(library);
  ASSERT_TRUE(classic.Start());
  EXPECT_EQ(classic.KeyMapResource(), 967);
  EXPECT_EQ(classic.OptionWord(), 0x2E0A6u | 0x100008u);
  // Without a key map the editor does not start and has no kernel.
  CScrivoGlobal none(nullptr);
  EXPECT_FALSE(none.Start());
  EXPECT_EQ(none.Kernel(), nullptr);
}

TEST_F(GlobalTest, ColorTablesAndWhatIsSavedOfThem) {
  CScrivoGlobal global(library);
  EXPECT_EQ(BuiltInColorTable(0).classes[1].text, PaletteIndex(4));
  EXPECT_EQ(BuiltInColorTable(0).classes[1].italic, 1);
  EXPECT_EQ(BuiltInColorTable(0).classes[12].background, PaletteIndex(19));
  EXPECT_EQ(ResolvePaletteColor(PaletteIndex(13)), 0x0000FFu);
  EXPECT_EQ(ResolvePaletteColor(0x123456), 0x123456u);
  for (int s = 1; s < kColorSchemeCount; ++s) EXPECT_EQ(BuiltInColorTable(s).classes[0].systemBackground, 0);
  EXPECT_FALSE(global.IsColorCustomized(1));

  ColorTable table = BuiltInColorTable(0);
  table.classes[5].text = PaletteIndex(13);  // String differs
  global.SaveColorTable(0, table);
  EXPECT_TRUE(global.IsColorCustomized(5));
  EXPECT_TRUE(ReadSettingColorEntry(u"ScrivoDefaultColors", u"String").has_value());
  EXPECT_FALSE(ReadSettingColorEntry(u"ScrivoDefaultColors", u"Comment").has_value());
  // Back to the built-in look: kept in the file because its key exists.
  global.SaveColorTable(0, BuiltInColorTable(0));
  std::optional<SettingColor> string = ReadSettingColorEntry(u"ScrivoDefaultColors", u"String");
  ASSERT_TRUE(string.has_value());
  EXPECT_EQ(uint32_t(string->text), PaletteIndex(16));
  EXPECT_FALSE(ReadSettingColorEntry(u"ScrivoDefaultColors", u"Comment").has_value());

  // A stored entry overrides the built-in class when the scheme is read; a
  // malformed one is ignored.
  WriteSettingString(u"ScrivoDefaultColors", u"Comment", u"1,2,3");
  CScrivoGlobal again(library);
  EXPECT_EQ(again.Host().colors.classes[5].text, PaletteIndex(16));
  EXPECT_FALSE(again.IsColorCustomized(1));
}

TEST_F(GlobalTest, SettingsReachEveryOpenEditor) {
  CScrivoGlobal global(library);
  ASSERT_TRUE(global.Start());
  CScrivoView a(&global.Host(), 0, true), b(&global.Host(), 0, true);
  ASSERT_TRUE(a.Opened() && b.Opened());
  global.AddOpenEditor(&a);
  global.AddOpenEditor(&b);
  global.ApplyEditorSettings(0, 0x2C5A6 & ~kOptionAutoIndent, 72, u"4 8", 2, u"100", 5);
  for (CScrivoView* v : {&a, &b}) {
    EditKernel* k = EditKernel::From(v->Instance());
    EXPECT_EQ(k->optionWord & kOptionAutoIndent, 0u);
    EXPECT_EQ(k->modes & kModeAutoIndent, 0);
    EXPECT_EQ(k->rightMargin, 72);
    EXPECT_EQ(k->Tabs().count, 2);
    EXPECT_EQ(k->Tabs().interval, 4);
    EXPECT_EQ(k->undoLimit, 100);
    EXPECT_EQ(v->LeftMargin(), 4);
    EXPECT_EQ(v->OvertypeCaretShapes()[0], 4);
  }
  EXPECT_EQ(global.Host().mouseDelay, 5);
  global.RemoveOpenEditor(&a);
  global.RemoveOpenEditor(&b);
}

// With no editor open the tab and undo texts are kept all the same: the
// next editor opened takes them.
TEST_F(GlobalTest, SettingsAppliedWithNoEditorOpenReachTheNextEditor) {
  CScrivoGlobal global(library);
  ASSERT_TRUE(global.Start());
  global.ApplyEditorSettings(0, 0x2C5A6, 72, u"4 8", 2, u"100", 5);
  CScrivoView later(&global.Host(), 0, true);
  ASSERT_TRUE(later.Opened());
  // As an editor pane takes the settings when it is made.
  global.ApplyEditorSettingsToWindow(later);
  later.SetTabStopsFromText(nullptr, nullptr);
  EditKernel* k = EditKernel::From(later.Instance());
  EXPECT_EQ(k->Tabs().count, 2);
  EXPECT_EQ(k->Tabs().interval, 4);
  EXPECT_EQ(k->undoLimit, 100);
}

// The source editor's template writes the style's shortcuts into its menu:
// the classic style takes accelerator table 1130, and a command that only
// the other style's table had loses the text behind its tab.
TEST_F(GlobalTest, StyleChangeRewritesTheEditorTemplatesShortcuts) {
  CWinApp app(u"editor test");
  SetCurrentResourceHandle(library);
  auto* editorTemplate = new CMultiDocTemplate(1129, VORN_RUNTIME_CLASS(CDocument), VORN_RUNTIME_CLASS(CMDIChildWnd),
                                               VORN_RUNTIME_CLASS(CView));
  app.documentTemplates.push_back(editorTemplate);
  ASSERT_NE(editorTemplate->sharedMenu, nullptr);
  auto itemText = [&](int popup, UINT id) {
    char16_t text[64] = {};
    GetMenuStringW(GetSubMenu(editorTemplate->sharedMenu, popup), id, text, 64, MF_BYCOMMAND);
    return std::u16string(text);
  };
  CScrivoGlobal global(library);
  ASSERT_TRUE(global.Start());
  ApplyTemplateShortcuts(*editorTemplate, global.Style());
  EXPECT_EQ(itemText(0, 2018), u"&Save\tCtrl+S");
  EXPECT_EQ(itemText(4, 2255), u"Close &All");

  global.ApplyEditorSettings(1, 0x2E0A6, 80, u"3", 3, u"32767", 0);
  EXPECT_EQ(global.KeyMapResource(), 967);
  EXPECT_EQ(itemText(0, 2018), u"&Save\tAlt+W");
  EXPECT_EQ(itemText(0, 2029), u"&Close\tCtrl+F4");
  // Ctrl+Shift+F4: Shift's text (32801), Ctrl's (32800), then the key.
  EXPECT_EQ(itemText(4, 2255), u"Close &All\tShift+Ctrl+F4");
  std::vector<ACCEL> keys = AcceleratorsOf(editorTemplate->sharedAccelerators);
  EXPECT_TRUE(std::any_of(keys.begin(), keys.end(), [](const ACCEL& a) { return a.cmd == 2255; }));

  global.ApplyEditorSettings(0, 0x2C5A6, 80, u"3", 3, u"32767", 0);
  EXPECT_EQ(itemText(0, 2018), u"&Save\tCtrl+S");
  EXPECT_EQ(itemText(4, 2255), u"Close &All");
  app.documentTemplates.clear();
  delete editorTemplate;
  // A template deleted since is not reached by the next change.
  global.ApplyEditorSettings(1, 0x2E0A6, 80, u"3", 3, u"32767", 0);
  SetCurrentResourceHandle(nullptr);
}

// Settings changed while a program runs: the editors that asked are brought
// up to date when the engine refreshes, and only then.
TEST_F(GlobalTest, RefreshReachesTheEditorsThatAsked) {
  CScrivoGlobal global(library);
  ASSERT_TRUE(global.Start());
  struct CountingView : CScrivoView {
    using CScrivoView::CScrivoView;
    void UpdateAllViews(bool changed) override {
      ++updates;
      CScrivoView::UpdateAllViews(changed);
    }
    int updates = 0;
  };
  CountingView a(&global.Host(), 0, true), b(&global.Host(), 0, true), closed(&global.Host(), 0, true);
  for (CScrivoView* v : {static_cast<CScrivoView*>(&a), static_cast<CScrivoView*>(&b),
                         static_cast<CScrivoView*>(&closed)})
    global.AddOpenEditor(v);
  static CScrivoGlobal* target = nullptr;
  target = &global;
  SetOpenEditorsRefresher([] { target->RefreshRequestedEditors(); });
  global.RequestRefresh(&a);
  global.RequestRefresh(&a);
  global.RequestRefresh(&closed);
  global.RemoveOpenEditor(&closed);
  EXPECT_EQ(a.updates, 0);
  RefreshOpenEditorsIfChanged();
  EXPECT_EQ(a.updates, 1);
  EXPECT_EQ(b.updates, 0);
  EXPECT_EQ(closed.updates, 0);
  // Nothing changed since: no second refresh.
  RefreshOpenEditorsIfChanged();
  EXPECT_EQ(a.updates, 1);
  SetOpenEditorsRefresher(nullptr);
  global.RemoveOpenEditor(&a);
  global.RemoveOpenEditor(&b);
}

}  // namespace
}  // namespace vorn::editor
