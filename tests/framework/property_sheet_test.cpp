// The framework's property sheet: page objects own their windows from the
// first message and answer the sheet's notifications through their
// virtual functions; OK applies, a page that refuses to be left keeps the
// sheet open, Cancel resets; a modeless sheet is a window object whose
// pages come and go while it is open.
#include "host/framework/property_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/message_queue.h"
#include "host/os/resource_library.h"

namespace vorn {
namespace {

// Runs property sheets with modal answers scripted in advance and compares the order of the page
// callbacks with an expected list. RecordingPage adds one line per callback to the shared `calls`
// vector, which the fixture empties before each test and some tests empty again between steps. The
// fixture also registers dialog templates 300 and 301 in a module and makes it the current
// resource module before a page needs its window. Modal tests push their answer before DoModal;
// the last test drives an open sheet directly.
std::vector<std::string> calls;

class RecordingPage : public CPropertyPage {
 public:
  RecordingPage(UINT id, std::string name) : CPropertyPage(id), name_(std::move(name)) {}
  bool OnInitDialog() override {
    // The suffix tells whether the permanent handle map already leads to this object while the
    // dialog is being initialised.
    calls.push_back(name_ + (FromHandlePermanent(hwnd) == this ? " init, bound" : " init, unbound"));
    return CPropertyPage::OnInitDialog();
  }
  bool OnSetActive() override { return Record("set active", true); }
  // The answer is the flag inverted: with refuseToLeave set the call is still recorded, but the
  // sheet gets false.
  bool OnKillActive() override { return Record("kill active", !refuseToLeave); }
  bool OnApply() override { return Record("apply", true); }
  void OnReset() override { Record("reset", true); }
  bool refuseToLeave = false;

 private:
  bool Record(const char* what, bool answer) {
    calls.push_back(name_ + " " + what);
    return answer;
  }
  std::string name_;
};

class FrameworkSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    ClearModalAnswers();
    HMODULE module = RegisterPseudoModule(u"VORNSHEETPAGES");
    DialogTemplate t;
    t.style = WS_CHILD | DS_SETFONT;
    t.cx = 150;
    t.cy = 80;
    t.face = u"MS Shell Dlg";
    t.pointSize = 8;
    for (const char16_t* title : {u"General", u"Fonts"}) {
      t.title = title;
      // The first letter picks the id, so "General" becomes 300 and "Fonts" 301, the ids the tests
      // hand to their pages.
      RegisterResource(module, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(title[0] == u'G' ? 300 : 301),
                       BuildDialogTemplate(t));
    }
    // Kept so that TearDown can put it back; otherwise later tests would look up resources in this
    // module.
    previous_ = CurrentResourceHandle();
    SetCurrentResourceHandle(module);
  }
  void TearDown() override {
    SetCurrentResourceHandle(previous_);
    ClearModalAnswers();
  }
  HINSTANCE previous_ = nullptr;
};

TEST_F(FrameworkSheet, OkAppliesAndCancelResets) {
  RecordingPage general(300, "general"), fonts(301, "fonts");
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&general);
  sheet.AddPage(&fonts);
  PushModalAnswer(u"dialog 1");
  EXPECT_EQ(sheet.DoModal(), IDOK);
  // No "fonts" line appears: a page that is never shown gets neither a window nor an apply call.
  EXPECT_EQ(calls, (std::vector<std::string>{"general init, bound", "general set active", "general kill active",
                                             "general apply"}));
  calls.clear();
  PushModalAnswer(u"cancel");
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // The same sheet and page objects serve a second run, and "init" comes again because the page
  // gets a new window.
  EXPECT_EQ(calls, (std::vector<std::string>{"general init, bound", "general set active", "general reset"}));
}

TEST_F(FrameworkSheet, APageThatRefusesToBeLeftKeepsTheSheetOpen) {
  RecordingPage general(300, "general");
  general.refuseToLeave = true;
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&general);
  PushModalAnswer(u"dialog 1");  // refused; the script has no more, so the run is cancelled
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(calls, (std::vector<std::string>{"general init, bound", "general set active", "general kill active",
                                             "general reset"}));
  CPropertySheet empty(u"None");
  // Without pages there is no dialog to run, so the result is -1 and not a button id.
  EXPECT_EQ(empty.DoModal(), -1);
}

TEST_F(FrameworkSheet, AnOpenSheetIsAWindowObjectWhosePagesComeAndGo) {
  RecordingPage general(300, "general"), fonts(301, "fonts");
  CPropertySheet sheet(u"Options");
  sheet.AddPage(&general);
  ASSERT_TRUE(sheet.Create());
  EXPECT_EQ(CWnd::FromHandlePermanent(sheet.hwnd), &sheet);
  EXPECT_EQ(sheet.GetActivePage(), &general);
  EXPECT_TRUE(sheet.AddPage(&fonts));
  EXPECT_EQ(SendMessageW(sheet.GetTabControl(), TCM_GETITEMCOUNT, 0, 0), 2);
  // Drops what Create recorded, so the next list holds the page switch alone.
  calls.clear();
  EXPECT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(sheet.GetActivePage(), &fonts);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  // The old page is asked first; the new page's window is made only after it agreed to be left.
  EXPECT_EQ(calls, (std::vector<std::string>{"general kill active", "fonts init, bound", "fonts set active"}));
  sheet.SetTitle(u"Changed");
  EXPECT_EQ(sheet.GetWindowText(), u"Changed");
  sheet.RemovePage(&general);
  EXPECT_EQ(sheet.GetPageCount(), 1);
  EXPECT_EQ(SendMessageW(sheet.GetTabControl(), TCM_GETITEMCOUNT, 0, 0), 1);
  // Removing the page at index 0 moves "fonts" down from index 1, yet it stays the active page.
  EXPECT_EQ(sheet.GetActivePage(), &fonts);
  sheet.DestroyWindow();
  EXPECT_EQ(sheet.hwnd, nullptr) << "the object lets its window go";
}

}  // namespace
}  // namespace vorn
