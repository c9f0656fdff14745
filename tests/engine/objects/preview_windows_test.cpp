// File previews in a target window: the explanatory view (its window, its
// cursor, its picture), the branch each file kind takes, and a form preview
// whose command raises an error: the view shows the error's message and the
// run context, the output target and the preview flag come back.
#include "engine/objects/preview_windows.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/file_bytes.h"
#include "engine/interp/errors.h"
#include "engine/interp/run_context.h"
#include "engine/services/device_variables.h"
#include "engine/services/output.h"
#include "engine/services/previews.h"
#include "engine/services/print_drivers.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Records what the previews ask; the .wfm action runs `command`.
struct TestPreviews : IPreviewServices {
  std::u16string command;
  int browsed = 0;
  std::u16string asked;
  bool BuildFileActionText(int kind, int action, std::u16string_view file, std::u16string& text) override {
    asked = std::u16string(file);
    if (kind != 1 || action != 4 || file.find_first_of(u"\"']") != std::u16string_view::npos) return false;
    text = command;
    return true;
  }
  void OpenBrowseForm(std::u16string_view, int, int, const RECT&) override { ++browsed; }
};

class Previews : public testing::QelTest {
 protected:
  void SetUp() override {
    setenv("FONTCONFIG_FILE", VORN_FONTS_CONF, 0);
    SetPreviewServices(&services);
    target = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(target, nullptr);
  }
  void TearDown() override {
    DestroyWindow(target);
    SetPreviewServices(nullptr);
  }
  static CErrorView* ViewOf(HWND h) {
    CWnd* object = CWnd::FromHandlePermanent(h);
    return object && object->IsKindOf(VORN_RUNTIME_CLASS(CView)) ? static_cast<CErrorView*>(object) : nullptr;
  }
  TestPreviews services;
  HWND target = nullptr;
};

TEST_F(Previews, ANameWithoutExtensionShowsTheExplanatoryView) {
  RECT area;
  GetClientRect(target, &area);
  HWND view = OpenSourceViewer(target, u"README");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetParent(view), target);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(view, GWL_STYLE)) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  RECT covered;
  GetClientRect(view, &covered);
  EXPECT_EQ(covered.right, area.right);
  EXPECT_EQ(covered.bottom, area.bottom);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(view, GCLP_HCURSOR)),
            LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)));
  ASSERT_NE(ViewOf(view), nullptr);
  EXPECT_EQ(ViewOf(view)->Text(), u"");  // painted as string 35350
  UpdateWindow(target);
  UpdateWindow(view);
  const testing_files::RemovedAtEnd made((std::filesystem::temp_directory_path() /
                                          ("error_view_" + std::to_string(getpid()) + ".png")).string());
  const std::string& picture = made.path();
  const std::string golden = std::string(ENGINE_GOLDEN) + "/error_view_200x100.png";
  ASSERT_TRUE(SaveWindowPng(target, picture));
  if (std::getenv("VORN_WRITE_GOLDENS"))
    std::filesystem::copy_file(picture, golden, std::filesystem::copy_options::overwrite_existing);
  const PngDifference difference = ComparePng(picture, golden, 16);
  EXPECT_TRUE(difference.loaded && difference.sameSize);
  EXPECT_LE(difference.differing * 1000, difference.total * 5) << difference.differing << " pixels differ";
}

TEST_F(Previews, EachKindTakesItsBranch) {
  const struct {
    const char16_t* file;
    bool source;  // OpenSourceViewer, else OpenErrorViewFor
    int browsed;
  } cases[] = {
      {u"a.sql", false, 1},       // the browse branch: no browse form yet, the explanatory view
      {u"a.sql", true, 0},        // not a source preview
      {u"people.dbf", false, 1},  // a table
      {u"notes.txt", false, 0},
  };
  for (const auto& c : cases) {
    services.browsed = 0;
    HWND view = c.source ? OpenSourceViewer(target, c.file) : OpenErrorViewFor(target, c.file, 1);
    ASSERT_NE(ViewOf(view), nullptr);
    EXPECT_EQ(ViewOf(view)->Text(), u"");
    EXPECT_EQ(services.browsed, c.browsed) << static_cast<int>(c.file[0]);
    DestroyWindow(view);
  }
  EXPECT_FALSE(Preview().opening);
}

TEST_F(Previews, AFormWhoseCommandFailsShowsTheErrorAndRestoresTheState) {
  services.command = u"? NoSuchVariableAtAll";
  RunContext* before = CurrentRunContext();
  // An output target the preview must put back.
  OutputDeviceVariables& devices = DeviceVariables();
  MakeNullDevice(devices.PrinterDevice);
  CopyPrintDriverRef(devices.ToPrinterDevice, devices.PrinterDevice);
  HWND view = OpenSourceViewer(target, u"people.wfm");
  ASSERT_NE(ViewOf(view), nullptr);
  EXPECT_FALSE(ViewOf(view)->Text().empty());
  EXPECT_EQ(ViewOf(view)->Text(), ErrorMessageText(Errors().current, Errors().sharedArgument));
  EXPECT_EQ(CurrentRunContext(), before);
  EXPECT_EQ(devices.ToPrinterDevice.get(), devices.PrinterDevice.get());
  ClosePrintDriver(devices.PrinterDevice);
  EXPECT_FALSE(devices.ToPrinterDevice);
  EXPECT_FALSE(Preview().opening);
  DestroyWindow(view);
  // A name with a quote never reaches a command: the explanatory view, nothing runs.
  services.command = u"? 'ran'";
  view = OpenSourceViewer(target, u"a\"b.wfm");
  ASSERT_NE(ViewOf(view), nullptr);
  EXPECT_EQ(ViewOf(view)->Text(), u"");
  EXPECT_EQ(services.asked, u"a\"b.wfm");
}

}  // namespace
}  // namespace vorn
