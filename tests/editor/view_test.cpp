// The abstract view over a kernel instance, through a recording view whose
// device operations are logged and whose cell is 8 x 16 pixels: scroll-bar
// scaling, incremental repaint and pixel scrolling, mouse marking, focus,
// line highlights, tab stops and two views of one instance.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "editor/command_lists.h"
#include "editor/scrivo_view.h"
#include "tests/editor/kernel/command_list_builder.h"
#include "tests/editor/kernel/test_host.h"

namespace vorn::editor {
namespace {

using test::CommandListBuilder;

class RecordingView : public CScrivoView {
 public:
  RecordingView(EditorHost* host, bool own = true) : CScrivoView(host, 0, own) {
    cellWidth_ = 8;
    lineHeight_ = 16;
    spaceWidth_ = 8;
  }
  struct Draw {
    int32_t line;
    int column;
    std::u16string text;
  };
  void DrawRun(DeviceContext, int32_t, int32_t, int column, int32_t line, const char16_t* text, int count, bool,
               bool) override {
    draws.push_back({line, column, std::u16string(text, size_t(count))});
  }
  void ScrollPixels(DeviceContext, const ViewRect& r, ViewRect* uncovered, int32_t dx, int32_t dy) override {
    ++scrolls;
    if (uncovered == nullptr) return;
    *uncovered = r;
    if (dy > 0) uncovered->bottom = std::min(r.bottom, r.top + dy);
    if (dy < 0) uncovered->top = std::max(r.top, r.bottom + dy);
    if (dx > 0) uncovered->right = std::min(r.right, r.left + dx);
    if (dx < 0) uncovered->left = std::max(r.left, r.right + dx);
  }
  void SetRunColors(DeviceContext, const ColorRecord& record, bool, bool) override {
    classes.push_back(int(&record - Host()->colors.classes));
  }
  void SetVScrollRange(int minimum, int maximum, int page) override {
    vMin = minimum;
    vMax = maximum;
    vPage = page;
  }
  void SetVScrollPos(int position) override { vPos = position; }
  void StartBlockDrag(int32_t line, int column) override { drags.push_back({line, column, u""}); }
  bool HasFocus() override { return focus; }
  void GetMousePoint(int32_t* x, int32_t* y) override {
    *x = mouseX;
    *y = mouseY;
  }
  std::set<int32_t> DrawnLines() const {
    std::set<int32_t> lines;
    for (const Draw& d : draws) lines.insert(d.line);
    return lines;
  }
  void Clear() {
    draws.clear();
    classes.clear();
    scrolls = 0;
  }

  std::vector<Draw> draws, drags;
  std::vector<int> classes;
  int scrolls = 0;
  int vMin = -1, vMax = -1, vPage = -1, vPos = -1;
  bool focus = true;
  int32_t mouseX = 0, mouseY = 0;
};

// Hands the lines "line 1" .. "line n" to the kernel's loader.
struct GeneratedText {
  int32_t lines;
  int32_t next = 1;
  std::u16string pending;
};
int32_t ReadGenerated(int32_t count, void* buffer, uint32_t user) {
  auto* g = static_cast<GeneratedText*>(StreamContext::Get(user));
  auto* out = static_cast<char16_t*>(buffer);
  int32_t n = 0;
  while (n < count) {
    if (g->pending.empty()) {
      if (g->next > g->lines) break;
      std::string s = "line " + std::to_string(g->next);
      for (char c : s) g->pending.push_back(char16_t(c));
      if (g->next < g->lines) g->pending += u"\r\n";
      ++g->next;
    }
    size_t take = std::min(size_t(count - n), g->pending.size());
    std::copy(g->pending.begin(), g->pending.begin() + long(take), out + n);
    g->pending.erase(0, take);
    n += int32_t(take);
  }
  return n;
}

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    test::FaultingAllocator::Reset();
    api = CreateEditKernelApi(1, &test::AsciiIsBlank, &test::AsciiIsWord, &test::AsciiIsUpper, &test::AsciiLower,
                              &test::AsciiUpper, &test::MoveBytes, &test::FaultingAllocator::Release,
                              &test::FaultingAllocator::Allocate, kKernelApiVersion);
    host.kernel = api;
  }
  ~ViewTest() override {
    views.clear();
    DestroyEditKernelApi(api);
  }
  RecordingView& NewView(int32_t lines, int width = 400, int height = 160) {
    views.push_back(std::make_unique<RecordingView>(&host));
    RecordingView& v = *views.back();
    EXPECT_TRUE(v.Opened());
    if (lines > 0) Load(v, lines);
    v.SetClientSize(width, height);
    v.AttachWindow(1);
    v.InvalidateRect(ViewRect{0, 0, width, height});
    v.Clear();
    return v;
  }
  void Load(RecordingView& v, int32_t lines) {
    GeneratedText g{lines};
    StreamContext context(&g);
    CommandListBuilder list;
    list.Add("LoadText", {test::Ptr(reinterpret_cast<void*>(&ReadGenerated)), context.Id()}).Add("EndList");
    v.Run(list.Data());
  }
  uint16_t Run(RecordingView& v, CommandListBuilder& list) {
    uint16_t status = v.Run(list.Data());
    v.UpdateAllViews(false);
    return status;
  }
  KernelApi* api = nullptr;
  EditorHost host;
  std::vector<std::unique_ptr<RecordingView>> views;
};

TEST_F(ViewTest, LongTextsScaleTheScrollBar) {
  RecordingView& v = NewView(40000);
  EXPECT_EQ(v.vMin, 0);
  EXPECT_EQ(v.vMax, 32766);
  v.ScrollVertically(6, 16383);
  EXPECT_EQ(v.TopLine(), 19999);
  EXPECT_EQ(v.vPos, CScrivoView::ScaleToScrollRange(19999, 39999));
  // A thumb move worth less than two lines does not scroll.
  v.ScrollVertically(6, 16384);
  EXPECT_EQ(v.TopLine(), 19999);
  v.ScrollVertically(6, 32766);
  EXPECT_EQ(v.TopLine(), 39999);
  EXPECT_EQ(v.vPos, 32766);
  // A short text needs no scaling.
  EXPECT_EQ(CScrivoView::ScaleToScrollRange(500, 1000), 500);
}

TEST_F(ViewTest, ScrollingMovesPixelsAndPaintsOnlyUncoveredRows) {
  RecordingView& v = NewView(100);  // 10 full rows of 16 pixels
  v.ScrollVertically(3, 0);         // one line down
  EXPECT_EQ(v.TopLine(), 1);
  EXPECT_EQ(v.scrolls, 1);
  EXPECT_EQ(v.DrawnLines(), (std::set<int32_t>{11}));
  v.Clear();
  v.ScrollVertically(2, 0);  // and back up
  EXPECT_EQ(v.DrawnLines(), (std::set<int32_t>{1}));
  v.Clear();
  v.ScrollVertically(5, 0);  // a page: everything
  EXPECT_EQ(v.TopLine(), 10);
  EXPECT_EQ(v.DrawnLines().size(), 11u);
  EXPECT_EQ(*v.DrawnLines().begin(), 11);
}

TEST_F(ViewTest, TypingRepaintsItsRowAndALineBreakMovesTheRest) {
  RecordingView& v = NewView(30);
  v.MoveTo(3, 1);
  v.Clear();
  CommandListBuilder type;
  type.Add("BeginUndoStep").Add("InsertChar", {'x'}).Add("EndAndCommit");
  Run(v, type);
  ASSERT_EQ(v.DrawnLines(), (std::set<int32_t>{3}));
  EXPECT_EQ(v.draws[0].text, u"xline 3");
  EXPECT_EQ(v.scrolls, 0);
  v.Clear();
  CommandListBuilder split;
  split.Add("BeginUndoStep").Add("InsertChar", {13}).Add("EndAndCommit");
  Run(v, split);
  // The lines below moved down as pixels; the kernel repaints from the
  // split line on, the lines above stay.
  EXPECT_EQ(v.scrolls, 1);
  EXPECT_EQ(*v.DrawnLines().begin(), 3);
  EXPECT_EQ(*v.DrawnLines().rbegin(), 11);
}

TEST_F(ViewTest, MouseMarkingByPressDoubleClickAndDrag) {
  RecordingView& v = NewView(5);
  EditKernel* k = EditKernel::From(v.Instance());
  // A double click beyond the last line does nothing.
  v.OnMouseDoubleClick(20, 16 * 7);
  EXPECT_FALSE(k->IsBlockShown());
  // On a word it marks the word ("line" of line 2).
  v.MoveTo(2, 2);
  v.OnMouseDoubleClick(8, 16);
  ASSERT_TRUE(k->IsBlockShown());
  char16_t* word = v.GetTextCopy(20);
  EXPECT_EQ(std::u16string(word), u"line");
  delete[] word;
  // A press inside the marked block starts a drag and leaves the cursor.
  v.MoveTo(2, 1);
  v.OnMouseDoubleClick(8, 16);
  int32_t cursorLine = v.Position()->cursorLine;
  int cursorColumn = v.Position()->cursorColumn;
  v.OnMouseDown(8 * 2 + 4, 16 + 4);
  ASSERT_EQ(v.drags.size(), 1u);
  EXPECT_EQ(v.drags[0].line, 2);
  EXPECT_EQ(v.Position()->cursorLine, cursorLine);
  EXPECT_EQ(v.Position()->cursorColumn, cursorColumn);
  // With double-click-selects-line the whole line and its end.
  v.SetDoubleClickSelectsLine(true);
  v.MoveTo(4, 3);
  v.OnMouseDoubleClick(8, 16 * 3);
  char16_t* line = v.GetTextCopy(20);
  EXPECT_EQ(std::u16string(line), u"line 4\r\n");
  delete[] line;
  // Press, move and release mark from the press to the pointer.
  v.OnMouseDown(0, 0);
  v.mouseX = 8 * 4;
  v.mouseY = 16 + 2;
  v.OnMouseMove();
  v.OnMouseUp();
  char16_t* dragged = v.GetTextCopy(20);
  EXPECT_EQ(std::u16string(dragged), u"line 1\r\nline");
  delete[] dragged;
}

TEST_F(ViewTest, FocusHidesAndShowsTheBlockUnlessSearching) {
  RecordingView& v = NewView(3);
  EditKernel* k = EditKernel::From(v.Instance());
  v.SelectAll(true);
  ASSERT_TRUE(k->IsBlockShown());
  v.OnFocusChanged(false, false);
  EXPECT_FALSE(k->IsBlockShown());
  v.OnFocusChanged(true, false);
  EXPECT_TRUE(k->IsBlockShown());
  v.SetSearching(true);
  v.OnFocusChanged(false, false);
  EXPECT_TRUE(k->IsBlockShown());
  v.SetSearching(false);
  v.OnFocusChanged(false, true);  // ignored
  EXPECT_TRUE(k->IsBlockShown());
}

TEST_F(ViewTest, LineHighlightTakesTheLowestAttributeBit) {
  RecordingView& v = NewView(3);
  EXPECT_TRUE(v.SetLineAttributes(2, 2, 0x12, true));
  EXPECT_FALSE(v.SetLineAttributes(2, 2, 0x12, true));  // nothing changes twice
  v.Clear();
  v.InvalidateRect(ViewRect{0, 16, 400, 32});
  EXPECT_EQ(v.DrawnLines(), (std::set<int32_t>{2}));
  EXPECT_NE(std::find(v.classes.begin(), v.classes.end(), 29), v.classes.end());
  EXPECT_TRUE(v.SetLineAttributes(0, 9, 0x12, false));
  EXPECT_EQ(v.GetLineAttribute(2) & 0x12, 0);
}

void CountError(void* context) { ++*static_cast<int*>(context); }

TEST_F(ViewTest, TabStopsFromTheHostsText) {
  RecordingView& v = NewView(1);
  EditKernel* k = EditKernel::From(v.Instance());
  struct Case {
    const char16_t* text;
    bool accepted;
    std::vector<int16_t> stops;
    int16_t interval;
  } cases[] = {
      {u"4 8 12", true, {4, 8, 12}, 4},
      {u"5", true, {}, 5},
      {u"8 4", false, {}, 0},
      {u"4 x", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    std::char_traits<char16_t>::copy(host.tabText, c.text, std::char_traits<char16_t>::length(c.text) + 1);
    int errors = 0;
    EXPECT_EQ(v.SetTabStopsFromText(&CountError, &errors), c.accepted);
    EXPECT_EQ(errors, c.accepted ? 0 : 1);
    if (!c.accepted) {
      EXPECT_EQ(host.tabText[0], 0);
      continue;
    }
    EXPECT_EQ(k->Tabs().interval, c.interval);
    ASSERT_EQ(k->Tabs().count, int16_t(c.stops.size()));
    for (size_t i = 0; i < c.stops.size(); ++i) EXPECT_EQ(k->Tabs().stops[i], c.stops[i]);
  }
  EXPECT_EQ(k->undoLimit, 32767);
  EXPECT_FALSE(v.SetMaxLineLength(4097));
  EXPECT_TRUE(v.SetMaxLineLength(200));
  EXPECT_EQ(k->maxLineLength, 200);
}

TEST_F(ViewTest, TwoViewsOfOneInstance) {
  RecordingView& a = NewView(20);
  views.push_back(std::make_unique<RecordingView>(&host));
  RecordingView& b = *views.back();
  b.AttachClone(a);
  b.SetClientSize(400, 160);
  b.InvalidateRect(ViewRect{0, 0, 400, 160});
  EXPECT_EQ(a.Instance()->references, 2);
  a.Clear();
  b.Clear();
  a.MoveTo(2, 1);
  CommandListBuilder type;
  type.Add("BeginUndoStep").Add("InsertChar", {'y'}).Add("EndAndCommit");
  Run(a, type);
  EXPECT_EQ(a.DrawnLines(), (std::set<int32_t>{2}));
  EXPECT_EQ(b.DrawnLines(), (std::set<int32_t>{2}));
  // Closing one leaves the other working.
  views.erase(views.begin());
  EXPECT_EQ(b.Instance()->references, 1);
  b.Clear();
  b.MoveTo(3, 1);
  Run(b, type);
  EXPECT_EQ(b.DrawnLines(), (std::set<int32_t>{3}));
  char16_t* text = b.GetTextAt(2, 7);
  EXPECT_EQ(std::u16string(text), u"yline 2");
  delete[] text;
}

}  // namespace
}  // namespace vorn::editor
