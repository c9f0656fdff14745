// The paged dialog and the expert base: the template merge byte for byte,
// and an expert of six pages (a choice page and five steps) over a common
// button row: page switches, the buttons and default button each page
// gets, the access-key swap of hidden pages, the step caption, a refused
// page change and the end codes.
#include <cstring>
#include <string>
#include <vector>

#include "design/dialogs/expert_dialog.h"
#include "engine/services/navigator.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// ---- the merge

// A template written word by word, so that an item's class can be an
// ordinal (which the layer's builder never writes).
struct TemplateWriter {
  // Everything is appended here, so an offset in this vector is an offset in the template, and
  // Align can count from its start.
  std::vector<BYTE> bytes;
  // Low byte first, as templates are stored; Dword relies on it and writes its low word first.
  void Word(WORD w) {
    bytes.push_back(static_cast<BYTE>(w & 0xFF));
    bytes.push_back(static_cast<BYTE>(w >> 8));
  }
  void Dword(DWORD d) {
    Word(static_cast<WORD>(d));
    Word(static_cast<WORD>(d >> 16));
  }
  // An empty text still writes its closing null, and that single zero word is how a template says
  // that there is no text.
  void Text(std::u16string_view s) {
    for (char16_t c : s) Word(c);
    Word(0);
  }
  void Align() {
    while (bytes.size() % 4) bytes.push_back(0);
  }
  // Header: no menu, no class, title "A", font 8 "F": 32 bytes.
  void Header(WORD count) {
    // Adds up as 8 bytes for the two styles, 2 for the count, 8 for the rectangle, 4 for menu and
    // class, 4 for the title, 2 for the size and 4 for the font: 32. The count thus lies at offset
    // 8, which the merge tests use.
    Dword(WS_POPUP | DS_SETFONT);
    Dword(0);
    Word(count);
    for (int i = 0; i < 4; ++i) Word(10);
    Word(0);
    Word(0);
    Text(u"A");
    Word(8);
    Text(u"F");
    Align();
  }
  // Writes the 18 bytes that come before an item's class. The caller has to follow with class,
  // title and the length of the creation data, in that order.
  void ItemFixed(WORD id) {
    Align();
    Dword(WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (int i = 0; i < 4; ++i) Word(5);
    Word(id);
  }
};

struct MergeCase {
  std::vector<BYTE> page0, page1, common;
};

MergeCase ThreeTemplates() {
  MergeCase c;
  TemplateWriter a;  // an item whose class is the ordinal of a button: 28 bytes
  a.Header(1);
  a.ItemFixed(11);
  // 0xFFFF says that an ordinal follows instead of a text. The item takes 18 bytes, 4 for the
  // class, 4 for "B" and 2 for the creation length: 28.
  a.Word(0xFFFF);
  a.Word(0x0080);
  a.Text(u"B");
  a.Word(0);
  TemplateWriter b;  // an item whose class is a text: 36 bytes
  b.Header(1);
  b.ItemFixed(12);
  b.Text(u"Static");
  b.Text(u"");
  b.Word(0);
  TemplateWriter common;  // an edit with 3 bytes of creation data: 29 bytes, 32 as a block
  common.Header(1);
  common.ItemFixed(13);
  common.Word(0xFFFF);
  common.Word(0x0081);
  common.Text(u"");
  common.Word(3);
  for (BYTE x : {1, 2, 3}) common.bytes.push_back(x);
  c.page0 = a.bytes;
  c.page1 = b.bytes;
  c.common = common.bytes;
  return c;
}

TEST(TemplateMerge, OneHeaderThenEveryTemplatesItemsOnFourByteBoundaries) {
  // The merge is given pointers into these vectors, so `c` has to stay alive and unchanged during
  // the call.
  const MergeCase c = ThreeTemplates();
  const MergedTemplate m = MergeDialogTemplates(
      {{c.page0.data(), c.page0.size()}, {c.page1.data(), c.page1.size()}, {c.common.data(), c.common.size()}});
  ASSERT_FALSE(m.bytes.empty());
  EXPECT_EQ(m.itemCounts, (std::vector<int>{1, 1, 1}));
  // The expected allocation is 288 bytes, more than the 128 that the merged template fills.
  EXPECT_EQ(m.allocationSize, 2u * (32 + 28 + 36 + 32 + 4 * 3 + 4));
  // The header and the first two items take 32 + 28 + 36 = 96 bytes, and the last item's 29 are
  // filled up to 32.
  ASSERT_EQ(m.bytes.size(), 96u + 32) << "the last block too ends on a four-byte boundary";
  EXPECT_EQ(m.bytes[8] | (m.bytes[9] << 8), 3) << "the item count is the total";
  // Compares from offset 10, because the count in the two bytes before it is meant to differ from
  // the first template's. The items below are read from offset 32 of their sources, past each
  // header.
  EXPECT_EQ(std::memcmp(m.bytes.data() + 10, c.page0.data() + 10, 22), 0) << "the first template's header";
  EXPECT_EQ(std::memcmp(m.bytes.data() + 32, c.page0.data() + 32, 28), 0);
  EXPECT_EQ(std::memcmp(m.bytes.data() + 60, c.page1.data() + 32, 36), 0);
  EXPECT_EQ(std::memcmp(m.bytes.data() + 96, c.common.data() + 32, 29), 0);
  const auto parsed = ParseDialogTemplate(m.bytes.data(), m.bytes.size());
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->items.size(), 3u);
  EXPECT_EQ(parsed->items[0].className, u"Button");
  EXPECT_EQ(parsed->items[1].className, u"Static");
  EXPECT_EQ(parsed->items[2].creation, (std::vector<BYTE>{1, 2, 3}));
}

TEST(TemplateMerge, ATemplateThatRunsPastItsSizeIsRefused) {
  const MergeCase c = ThreeTemplates();
  // The common template has 61 bytes. Cutting 1 or 3 shortens its creation data, 12 leaves 17 of
  // the item's 18 fixed bytes, and the last cut leaves 20 bytes, inside the header. The first
  // template is sound each time, yet nothing of it may come back.
  for (size_t cut : {size_t{1}, size_t{3}, size_t{12}, c.common.size() - 20}) {
    const MergedTemplate m = MergeDialogTemplates({{c.page0.data(), c.page0.size()},
                                                   {c.common.data(), c.common.size() - cut}});
    EXPECT_TRUE(m.bytes.empty()) << "cut by " << cut;
  }
  std::vector<BYTE> counted = c.page1;
  counted[8] = 2;  // one item more than the bytes hold
  EXPECT_TRUE(MergeDialogTemplates({{counted.data(), counted.size()}}).bytes.empty());
}

// ---- the expert

constexpr int kFirstPage = 4920, kCommonRow = 4929;
constexpr UINT kTitle = 32155, kChoiceCaption = 32156;  // "Choose Folder", its prompt

// Registers six pages, 4920 to 4925, and the common row 4929. Page k holds a label 100 + k and an
// edit 200 + k, so that an id tells which page a control belongs to once all are merged into one
// dialog.
struct ExpertTest : KitFixture {
  void SetUp() override {
    KitFixture::SetUp();
    for (int k = 0; k < 6; ++k) {
      DialogTemplate page;
      page.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
      page.cx = 220;
      page.cy = 140;
      page.pointSize = 8;
      page.face = u"MS Shell Dlg";
      const std::u16string label = u"&Page " + std::u16string(1, static_cast<char16_t>(u'0' + k));
      page.items = {KitItem(u"Static", label.c_str(), static_cast<WORD>(100 + k), 0, 4, 4, 60, 8),
                    KitItem(u"Edit", u"&text", static_cast<WORD>(200 + k), WS_TABSTOP | WS_BORDER, 70, 4, 80, 12)};
      RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kFirstPage + k),
                       BuildDialogTemplate(page));
    }
    // The row has no size or title of its own: a merged dialog takes its header from the first
    // template, here that of page 0.
    DialogTemplate row;
    row.style = WS_POPUP | DS_SETFONT;
    row.pointSize = 8;
    row.face = u"MS Shell Dlg";
    row.items = {KitItem(u"Button", u"< &Back", 2011, WS_TABSTOP, 4, 120, 40, 14),
                 KitItem(u"Button", u"&Next >", 2010, WS_TABSTOP | BS_DEFPUSHBUTTON, 46, 120, 40, 14),
                 KitItem(u"Button", u"&Expert", 2014, WS_TABSTOP, 4, 100, 40, 14),
                 KitItem(u"Button", u"B&lank", 2015, WS_TABSTOP, 46, 100, 40, 14),
                 KitItem(u"Button", u"&Run", 2012, WS_TABSTOP, 88, 120, 40, 14),
                 KitItem(u"Button", u"&Design", 2013, WS_TABSTOP, 130, 120, 40, 14),
                 KitItem(u"Button", u"Cancel", IDCANCEL, WS_TABSTOP, 172, 120, 40, 14)};
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kCommonRow), BuildDialogTemplate(row));
  }
};

// An expert that can be told to refuse page changes and that notes in `calls` which of its hooks
// ran, in order.
struct TestExpert : CExpertDialog {
  TestExpert(int last, bool choice) : CExpertDialog(kFirstPage, kFirstPage + last, kCommonRow, choice), last_(last) {}
  ~TestExpert() override { CExpertControls::Detach(); }
  bool OnInitDialog() override {
    CExpertDialog::OnInitDialog();
    CExpertControls::Attach(this);
    // The last page and the two string ids must be set before ShowPage, which chooses the buttons
    // and the caption by them.
    lastPage = last_;
    titleStringId = static_cast<int>(kTitle);
    captionStringId = static_cast<int>(kChoiceCaption);
    ShowPage(StartPage());
    // False tells the dialog manager to leave the focus alone, as ShowPage has already placed it.
    return false;
  }
  bool CanChangePage(uint32_t) override { return !refuse; }
  void OnBeforeLeave() override { calls.push_back("leave"); }
  void Finish(bool run) override {
    calls.push_back(run ? "run" : "design");
    EndDialog(run ? kExpertRun : kExpertDesign);
  }
  bool refuse = false;
  std::vector<std::string> calls;
  int last_;
};

struct OpenExpert {
  TestExpert expert;
  OpenExpert(int last, bool choice, CWnd* owner) : expert(last, choice) { EXPECT_TRUE(expert.CreateModeless(owner)); }
  ~OpenExpert() {
    // The controls are detached while the window still exists; a dialog that has already closed
    // has no window left to destroy.
    expert.CExpertControls::Detach();
    if (expert.hwnd) expert.DestroyWindow();
  }
  HWND Item(int id) const { return GetDlgItem(expert.hwnd, id); }
  // Reads the control's own style bit. IsWindowVisible would also ask for the parents, and so mix
  // in whether the dialog itself is shown.
  bool Shown(int id) const { return (GetWindowLongW(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  // Sends the click's command straight to the dialog, so it also reaches the handler of a hidden
  // button. The tests need that to try Back on page 0 and Next on the last page.
  void Press(int id) { expert.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(Item(id))); }
  UINT DefaultId() const { return LOWORD(expert.SendMessage(DM_GETDEFID)); }
  std::u16string Text(int id) const {
    char16_t b[64] = {};
    GetWindowTextW(Item(id), b, 64);
    return b;
  }
  std::u16string Caption() const { return expert.GetWindowText(); }
};

TEST_F(ExpertTest, PagesButtonsAndCaptionsFromTheChoicePageToTheLast) {
  OpenExpert e(5, true, frame);
  dialog = e.expert.hwnd;
  // Two items for each of the six pages, then the seven buttons of the common row.
  EXPECT_EQ(e.expert.ItemCounts(), (std::vector<int>{2, 2, 2, 2, 2, 2, 7}));
  EXPECT_EQ(e.expert.currentPage, 0u);
  EXPECT_FALSE(e.Shown(2010));
  EXPECT_FALSE(e.Shown(2011));
  EXPECT_EQ(e.DefaultId(), 2014u);
  EXPECT_EQ(GetFocus(), e.Item(2014));
  EXPECT_EQ(e.Caption(), ResourceString(kChoiceCaption));
  e.Press(2011);
  EXPECT_EQ(e.expert.currentPage, 0u) << "Back on page 0 does nothing";
  e.Press(2014);
  EXPECT_EQ(e.expert.currentPage, 1u);
  EXPECT_TRUE(e.Shown(2010));
  EXPECT_TRUE(e.Shown(2011));
  e.Press(2010);
  // The choice page is page 0 and is not counted as a step, so page 2 is step 2 and six pages make
  // five steps.
  EXPECT_EQ(e.Caption(), std::u16string(ResourceString(kTitle)) + u" - Step 2 of 5");
  for (int i = 0; i < 3; ++i) e.Press(2010);
  EXPECT_EQ(e.expert.currentPage, 5u);
  EXPECT_FALSE(e.Shown(2010));
  EXPECT_EQ(e.DefaultId(), 2012u);
  EXPECT_EQ(GetFocus(), e.Item(2012));
  e.Press(2010);
  EXPECT_EQ(e.expert.currentPage, 5u) << "Next on the last page does nothing";
  for (int id : {2011, 2012, 2013, IDCANCEL}) EXPECT_TRUE(e.Shown(id)) << "the common row stays: " << id;
  e.expert.RestoreNextDefault();
  EXPECT_EQ(e.DefaultId(), 2010u);
}

TEST_F(ExpertTest, AnExpertOfOneStepShowsBackAndFinishesOnPageOne) {
  // Without a choice page the expert starts on page 1, which is the last one too: Next is hidden
  // and Run becomes the default at once.
  OpenExpert e(1, false, frame);
  EXPECT_EQ(e.expert.currentPage, 1u);
  EXPECT_TRUE(e.Shown(2011));
  EXPECT_FALSE(e.Shown(2010));
  EXPECT_EQ(e.DefaultId(), 2012u);
  EXPECT_EQ(GetFocus(), e.Item(2012));
}

TEST_F(ExpertTest, HiddenPagesCarryABarForTheirAccessKeysAndEditsKeepTheirText) {
  OpenExpert e(2, true, frame);
  EXPECT_EQ(e.Text(100), u"&Page 0");
  // While a page is hidden, the bar takes the place of the ampersand so that its access keys
  // cannot answer for the visible page. An edit is left alone, since there the ampersand is part
  // of the text.
  EXPECT_EQ(e.Text(101), u"|Page 1");
  EXPECT_EQ(e.Text(201), u"&text");
  EXPECT_TRUE(e.Shown(100));
  EXPECT_FALSE(e.Shown(101));
  e.Press(2014);
  EXPECT_EQ(e.Text(100), u"|Page 0");
  EXPECT_EQ(e.Text(101), u"&Page 1");
  EXPECT_EQ(e.Text(200), u"&text");
  EXPECT_FALSE(e.Shown(100));
  EXPECT_FALSE(e.Shown(200));
  EXPECT_TRUE(e.Shown(101));
  EXPECT_TRUE(e.Shown(201));
  EXPECT_EQ(GetFocus(), e.Item(101)) << "the page's first control";
}

TEST_F(ExpertTest, ARefusedPageChangeLeavesPageCaptionAndButtons) {
  OpenExpert e(5, true, frame);
  e.Press(2014);
  const std::u16string caption = e.Caption();
  e.expert.refuse = true;
  e.Press(2010);
  EXPECT_EQ(e.expert.currentPage, 1u);
  EXPECT_EQ(e.Caption(), caption);
  EXPECT_TRUE(e.Shown(2010));
  EXPECT_TRUE(e.Shown(101));
  // A refused change is answered with null, so a caller can tell it from a page that was shown.
  EXPECT_EQ(e.expert.ShowPage(2), nullptr);
}

TEST_F(ExpertTest, TheWaysOutEndWithTheirCodes) {
  struct Case {
    const char16_t* answer;
    intptr_t code;
    std::vector<std::string> calls;
  };
  // Each answer names the button that closes the dialog, and 2 is IDCANCEL. Blank and Cancel pass
  // through OnBeforeLeave, while Run and Design go to Finish without it.
  const Case cases[] = {
      {u"dialog 2015", kExpertBlank, {"leave"}},
      {u"dialog 2", IDCANCEL, {"leave"}},
      {u"dialog 2012", kExpertRun, {"run"}},
      {u"dialog 2013", kExpertDesign, {"design"}},
  };
  struct Navigator : INavigatorServices {
    int refreshed = 0;
    void RefreshNavigator() override { ++refreshed; }
    void RefreshNavigatorIfIdle() override {}
    void NotifyNavigatorFileChanged(std::u16string_view) override {}
    void RepaintNavigatorFile(std::u16string_view) override {}
    std::u16string SelectedNavigatorPath() override { return {}; }
  } navigator;
  RegisterNavigatorServices(&navigator);
  int& refreshed = navigator.refreshed;
  for (const Case& c : cases) {
    refreshed = 0;
    // A new expert for each way out, so that `calls` starts empty.
    TestExpert expert(5, true);
    PushModalAnswer(c.answer);
    EXPECT_EQ(expert.DoModal(), c.code) << std::string(c.answer, c.answer + 12);
    EXPECT_EQ(expert.calls, c.calls);
    // Of the four ways out, Design alone refreshes the navigator, and does so once.
    EXPECT_EQ(refreshed, c.code == kExpertDesign ? 1 : 0);
  }
  // The navigator is a local of this test, so its registration has to end before it goes out of
  // scope.
  RegisterNavigatorServices(nullptr);
}

TEST_F(ExpertTest, AMissingPageIsSkippedAndAnUnsoundOneStopsTheDialog) {
  TestExpert gap(7, true);  // templates 4926 and 4927 do not exist
  // The range 4920 to 4927 has eight numbers, and PageCount keeps counting all of them. ItemCounts
  // holds what was really merged: six pages and the common row, seven in all.
  EXPECT_EQ(gap.ItemCounts().size(), 7u);
  EXPECT_EQ(gap.PageCount(), 8);
  std::string bad = BuildDialogTemplate(DialogTemplate{});
  // One byte short is enough to make the template unsound. Unlike a missing page it is not
  // skipped: there are no merged bytes, and DoModal answers -1.
  bad.resize(bad.size() - 1);
  RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(4928), bad);
  CPagedDialog unsound(4928, 4928, kCommonRow);
  EXPECT_EQ(unsound.MergedBytes(), nullptr);
  EXPECT_EQ(unsound.DoModal(), -1);
}

}  // namespace
}  // namespace vorn::kit_tests
