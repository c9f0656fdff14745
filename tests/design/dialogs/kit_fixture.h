// The dialog kit's tests: the language library with the tests' own small
// dialogs added to it, the main frame (resource 1100) as the main window of
// the test's application object, a settings file of the test's own, and
// input injected into the dialog under test and pumped through its dialog
// manager as a modal loop would.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <unistd.h>

#include "app/frame_window.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "tests/engine/quiet_application.h"

namespace vorn::kit_tests {

// The tests' templates.
inline constexpr UINT kFieldsDialog = 4901;  // a label, two edits, a button, a combo box, OK, Cancel, Help
inline constexpr UINT kPlainDialog = 4902;   // OK and Cancel only
inline constexpr int kNameLabel = 100, kFirstEdit = 101, kSecondEdit = 102, kOtherButton = 103, kCombo = 104;

inline ItemTemplate KitItem(const char16_t* cls, const char16_t* text, WORD id, DWORD style, short x, short y,
                            short cx, short cy) {
  ItemTemplate item;
  item.className = cls;
  item.title = text;
  item.id = id;
  item.style = WS_CHILD | WS_VISIBLE | style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

inline void RegisterKitTemplates(HMODULE library) {
  DialogTemplate fields;
  fields.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  fields.cx = 200;
  fields.cy = 120;
  fields.title = u"Fields";
  fields.pointSize = 8;
  fields.face = u"MS Shell Dlg";
  fields.items = {KitItem(u"Static", u"&Name:", kNameLabel, 0, 4, 6, 40, 8),
                  KitItem(u"Edit", u"", kFirstEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 48, 4, 80, 12),
                  KitItem(u"Edit", u"", kSecondEdit, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 48, 20, 80, 12),
                  KitItem(u"Button", u"O&ther", kOtherButton, WS_TABSTOP, 140, 4, 50, 14),
                  KitItem(u"ComboBox", u"", kCombo, WS_TABSTOP | CBS_DROPDOWN | WS_VSCROLL, 48, 40, 80, 60),
                  KitItem(u"Button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 20, 100, 50, 14),
                  KitItem(u"Button", u"&Cancel", IDCANCEL, WS_TABSTOP, 76, 100, 50, 14),
                  KitItem(u"Button", u"&Help", 9, WS_TABSTOP, 132, 100, 50, 14)};
  RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kFieldsDialog), BuildDialogTemplate(fields));
  DialogTemplate plain = fields;
  plain.title = u"Plain";
  plain.items = {KitItem(u"Button", u"OK", IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 20, 100, 50, 14),
                 KitItem(u"Button", u"Cancel", IDCANCEL, WS_TABSTOP, 76, 100, 50, 14)};
  RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kPlainDialog), BuildDialogTemplate(plain));
}

// An application frame that writes down the texts of its message boxes
// (the checks' reports) and answers OK.
struct RecordedMessages : testing::QuietApplication {
  std::vector<std::u16string> texts;
  int MessageBox(std::u16string_view text, std::u16string_view, unsigned) override {
    texts.emplace_back(text);
    return 1;
  }
};

struct KitFixture : ::testing::Test {
  CWinApp app;
  HMODULE library = nullptr;
  CFrameWindow* frame = nullptr;
  HWND frameHandle = nullptr;
  HWND dialog = nullptr;  // the dialog whose manager the pump runs
  std::filesystem::path settings;

  void SetUp() override {
    ClearModalAnswers();
    library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    RegisterKitTemplates(library);
    SetCurrentResourceHandle(library);
    frame = new CFrameWindow;
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(1100));
    frameHandle = frame->hwnd;
    app.mainWindow = frame;
    ShowWindow(frameHandle, SW_SHOW);
    settings = std::filesystem::temp_directory_path() /
               ("vorn-kit-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini");
    std::filesystem::remove(settings);
    InitSettingsFileName(Utf8ToUtf16(settings.string()));
  }
  void TearDown() override {
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    frame = nullptr;
    app.mainWindow = nullptr;
    SetCurrentResourceHandle(nullptr);
    if (library) FreeLibrary(library);
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    ClearModalAnswers();
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  // Runs what the queue holds through the dialog's manager.
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  void Key(int vk) {
    InjectKey(vk, true);
    Pump();
    InjectKey(vk, false);
    Pump();
  }
  void KeyWith(int modifier, int vk) {
    InjectKey(modifier, true);
    Pump();
    Key(vk);
    InjectKey(modifier, false);
    Pump();
  }
  // Characters as WM_CHAR to the focus.
  void Type(std::u16string_view text) {
    for (char16_t c : text) {
      InjectChar(c);
      Pump();
    }
  }
  std::u16string Text(int item) const {
    char16_t buffer[512] = {};
    GetWindowTextW(GetDlgItem(dialog, item), buffer, 512);
    return buffer;
  }
  std::u16string StatusText() const { return frame->statusBar.GetPaneText(0); }
  // A click at the middle of an item, in screen coordinates.
  void Click(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    InjectMouseMove(x, y);
    Pump();
    InjectMouseButton(0, true, x, y);
    Pump();
    InjectMouseButton(0, false, x, y);
    Pump();
  }
};

// The fixture with an application frame of `Reports` registered, which
// writes down the texts of the message boxes.
template <class Reports = RecordedMessages>
struct ReportingKitFixture : KitFixture {
  Reports reports;
  void SetUp() override {
    KitFixture::SetUp();
    RegisterApplicationServices(&reports);
  }
  void TearDown() override {
    RegisterApplicationServices(nullptr);
    KitFixture::TearDown();
  }
};

}  // namespace vorn::kit_tests
