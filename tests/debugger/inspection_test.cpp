// The stopped program's tool windows over a link that serves scopes,
// records, watch values and frames from a table and logs every request:
// the Variables window's scopes in order, objects opening into their
// members (sorted in the Variables window, in arrival order in the Watch
// window), re-expansion after a refill, the two panes staying aligned
// through any sequence of expand and collapse, watches evaluated afresh at
// each stop, assignments, releases, the stack's levels, the trace column,
// and the windows' places in the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "debugger/bars/debugger_bars.h"
#include "debugger/debugger_settings.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mini_dock_frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn::debugger {
namespace {

// One table row standing for a variable, a member or a watch value. The tests fill it by position,
// so the field order matters: {u"B", u"Object", true, 7, 1} is an object whose members sit in
// scope 7 and whose release flag is 1. A new field belongs at the end, with a default.
struct Entry {
  std::u16string name, text;
  bool object = false;
  int32_t members = 0;  // the scope of an object's members
  int32_t release = 0;
  bool shortRecord = false;
};

std::string Narrow(std::u16string_view text) { return Utf16ToUtf8(std::u16string(text)); }

// The engine as a table; every request is logged as "CODE argument".
class TableLink : public CZqvComm {
 public:
  // Variable scopes and the members of objects share this one map, so an object's members number
  // must not collide with a scope constant. THIS with members 100 opens into scopes[100].
  std::map<int32_t, std::vector<Entry>> scopes;
  std::map<std::u16string, Entry> values;  // a watch text's value
  std::vector<StackFrame> frames;
  std::u16string refusal;                  // the reply to request 8
  std::vector<std::string> log;
  // With endless set, the cursor no longer stops at the end of its list; with connected cleared,
  // HasConnection reports a closed pipe while the other methods still answer and log.
  bool connected = true, endless = false;

  bool HasConnection() const override { return connected; }
  int32_t OpenVariableScope(int32_t kind, int32_t level) override {
    log.push_back("3 " + std::to_string(kind) + " " + std::to_string(level));
    // Closing a scope does not reset this, so the entry requests refer to the scope opened last.
    // An object's members can therefore only be listed after the listing before them has finished.
    open_ = kind;
    return scopes[kind].empty() ? 0 : 1;
  }
  void CloseVariableScope(int32_t) override { log.push_back("5"); }
  int32_t NextScopeEntry(int32_t& handle) override {
    log.push_back("6");
    // The handle is the 1-based number of the entry last returned, and 0 means before the first.
    // With three entries the calls give 1, 2 and 3, and the fourth finds 3 >= 3 and returns 0.
    if (!endless && static_cast<size_t>(handle) >= scopes[open_].size()) return 0;
    ++handle;
    return 1;
  }
  bool GetVariableInfo(int32_t handle, DebugVariableInfo& info) override {
    log.push_back("7");
    const std::vector<Entry>& list = scopes[open_];
    // The remainder lets an endless cursor keep reading a short list: with one entry, handles 1, 2
    // and 3 all give index 0. The list must not be empty here; opening an empty scope returns 0,
    // which tells the caller not to get this far.
    const Entry& e = list[static_cast<size_t>(handle - 1) % list.size()];
    Fill(e, info);
    return !e.shortRecord;
  }
  int32_t CompileExpression(std::u16string_view text) override {
    log.push_back("11 " + Narrow(text));
    // Handles count up from 1 and are not reused, so a test can tell from the log which
    // compilation a later request belongs to.
    compiled_[++handles_] = std::u16string(text);
    return handles_;
  }
  bool GetValueInfo(int32_t handle, DebugVariableInfo& info) override {
    log.push_back("12 " + std::to_string(handle));
    const auto text = compiled_.find(handle);
    const auto value = text == compiled_.end() ? values.end() : values.find(text->second);
    if (value == values.end()) {
      // An expression that cannot be evaluated still counts as answered: the error travels as the
      // value's text and the result stays true, so the watch row shows it like any other value.
      info.text = u"Error: cannot evaluate";
      return true;
    }
    Fill(value->second, info);
    return true;
  }
  int32_t CheckExpression(std::u16string_view text) override {
    log.push_back("10 " + Narrow(text));
    return 1;
  }
  // The log names a cell by its first four bytes, which Fill sets to the members scope for an
  // object and leaves 0 for a plain value. Hence "14 7" for an object and "14 0" for a number.
  void ReleaseValue(const uint8_t* cell) override { log.push_back("14 " + std::to_string(ScopeOf(cell))); }
  void ReleaseWatch(int32_t handle) override { log.push_back("15 " + std::to_string(handle)); }
  void AddObjectReference(const uint8_t* cell) override { log.push_back("21 " + std::to_string(ScopeOf(cell))); }
  std::u16string GetAssignableText(std::u16string_view text) override {
    log.push_back("20 " + Narrow(text));
    // The prefix shows that the caller uses this reply and not the name it sent, and the two
    // trailing blanks show that it trims the reply before adding the equals sign.
    return u"M->" + std::u16string(text) + u"  ";
  }
  std::u16string EvaluateExpression(std::u16string_view text) override {
    log.push_back("8 " + Narrow(text));
    // An empty reply means the assignment was accepted. The table does not carry the assignment
    // out, so a test has to change the value itself.
    return refusal;
  }
  void RequestCallStack() override {
    log.push_back("17");
    next_ = 0;
  }
  bool ReceiveFrame(DebugFrameInfo& frame, bool& end) override {
    // The end is reported by a call of its own after the last frame: three frames take four calls,
    // and the fourth returns true with end set and no frame filled in.
    end = next_ >= frames.size();
    if (end) return true;
    const StackFrame& f = frames[next_++];
    std::memset(frame.record, 0, sizeof frame.record);
    // The file name takes the first 520 bytes, that is 260 UTF-16 units, and the line follows
    // directly at 520. A longer name in a test table would run into the line and level; a shorter
    // one is ended by the zeros set above.
    std::memcpy(frame.record, f.file.data(), 2 * f.file.size());
    std::memcpy(frame.record + 520, &f.line, 4);
    std::memcpy(frame.record + 524, &f.level, 4);
    frame.text = f.procedure;
    return true;
  }
  // The requests of one code.
  std::vector<std::string> Of(const std::string& code) const {
    // The blank after the code keeps "1" from matching "11 x", while a code may include arguments:
    // "3 0" finds "3 0 5" but not "3 -10 0", because the match must start at the first character.
    std::vector<std::string> out;
    for (const std::string& l : log)
      if (l == code || l.rfind(code + " ", 0) == 0) out.push_back(l);
    return out;
  }

 private:
  static int32_t ScopeOf(const uint8_t* cell) {
    int32_t v;
    std::memcpy(&v, cell, 4);
    return v;
  }
  static void Fill(const Entry& e, DebugVariableInfo& info) {
    std::memset(info.record, 0, sizeof info.record);
    // The name field is 33 units, or 66 bytes, so the value cell starts at 66. A name of 33 units
    // fills the field and has no terminating zero; a shorter one ends in the zeros set above.
    std::memcpy(info.record, e.name.data(), 2 * std::min<size_t>(e.name.size(), 33));
    if (e.object) {
      info.record[82] = kObjectTypeCode;
      std::memcpy(info.record + 66, &e.members, 4);
    }
    // These last four bytes, 86 to 89, complete the 90-byte record. They are written for plain
    // values as well, because a value that is no object can also need a release.
    std::memcpy(info.record + 86, &e.release, 4);
    info.text = e.text;
  }
  int32_t open_ = 0, handles_ = 0;
  size_t next_ = 0;
  std::map<int32_t, std::u16string> compiled_;
};

std::u16string Strings(UINT id) {
  switch (id) {
    case 36251: return u"<n/a>";
    case 36252: return u"<empty>";
    case 36023: return u"Assign Value";
    default: return u"";
  }
}

// Empties the message queue without waiting, so that posted work is done before a test looks at
// the windows or the fixture goes on to tear them down.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

class Inspection : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time from sharing a settings file. A
    // file left by an earlier process with the same id is removed before anything reads it.
    settingsFile = "/tmp/vorndebug-inspection-" + std::to_string(getpid()) + ".ini";
    std::remove(settingsFile.c_str());
    InitSettingsFileName(Utf8ToUtf16(settingsFile));
    ForgetDebuggerSettings();
    MakeFrame();
    // The bars hold the address of this state, so a test can change it at any time and the next
    // request sees the change.
    state.stopped = true;
  }
  void TearDown() override {
    // The bars go before the frame they were built on. The frame is not deleted here, since
    // deleteOnDestroy makes it free itself when its window is destroyed.
    bars.reset();
    if (frame) frame->DestroyWindow();
    Pump();
    app.mainWindow = nullptr;
    std::remove(settingsFile.c_str());
    InitSettingsFileName(u"");
    ForgetDebuggerSettings();
    ClearModalAnswers();
  }
  void MakeFrame() {
    frame = new CFrameWnd;
    frame->deleteOnDestroy = true;
    ASSERT_TRUE(frame->LoadFrame(9999));
    app.mainWindow = frame;
    frame->EnableDocking(CBRS_ALIGN_ANY);
    // A fixed position gives the cascade test a known corner, from which the floating windows take
    // their places.
    frame->MoveWindow(100, 80, 800, 600);
    frame->ShowWindow(SW_SHOW);
    bars = std::make_unique<CDebuggerBars>(frame, &link, &state);
    bars->loadString = Strings;
    // Messages are collected instead of shown, so a refused assignment does not stop the test at a
    // dialog and its caption and text can be compared.
    bars->messageBox = [this](const std::u16string& text, const std::u16string& caption) {
      boxes.push_back(Narrow(caption) + ": " + Narrow(text));
    };
    Pump();
  }
  // The next start: a new frame over the same settings file.
  void Restart() {
    // Same order as in TearDown, but the settings file stays, so whatever the bars stored before
    // the restart is there for the new ones. References to the old bars or their windows are
    // invalid afterwards.
    bars.reset();
    frame->DestroyWindow();
    Pump();
    ForgetDebuggerSettings();
    MakeFrame();
  }
  // The visible rows as "DEPTH NAME=VALUE", checking the panes' alignment.
  std::vector<std::string> Rows(CInspectorPaletteBar& bar) {
    // Because the check sits here, each test that reads rows also tests the alignment of the two
    // panes, even where it only compares text.
    EXPECT_TRUE(bar.Aligned());
    std::vector<std::string> out;
    for (const auto& row : bar.VisibleRows())
      out.push_back(std::to_string(row.depth) + " " + Narrow(row.name) + "=" + Narrow(row.value));
    return out;
  }
  void ShowVariables() {
    // The setting is written before the window is shown. The ASSERT below leaves only this helper
    // when it fails, so the calling test runs on.
    SetToolbarsVariablesComponent(1);
    ASSERT_TRUE(bars->Variables().Show(true));
  }
  void ShowWatch() {
    SetToolbarsWatchComponent(1);
    ASSERT_TRUE(bars->Watch().Show(true));
  }

  CWinApp app{u"VORNDEBUG"};
  std::string settingsFile;
  TableLink link;
  DebuggingState state;
  CFrameWnd* frame = nullptr;
  // Declared after link and state, whose addresses it is given, so that it is destroyed before
  // them even if TearDown did not reset it.
  std::unique_ptr<CDebuggerBars> bars;
  std::vector<std::string> boxes;
};

TEST_F(Inspection, TheVariablesWindowListsThisLocalsAndGlobalsAndOpensObjects) {
  link.scopes[kScopeThis] = {{u"THIS", u"Object", true, 100}};
  link.scopes[kScopeLocals] = {{u"LOC", u"7"}};
  link.scopes[kScopeGlobals] = {{u"GLOB", u"\"g\""}};
  link.scopes[kScopeSystem] = {{u"_SYS", u"1"}};
  // The members arrive unsorted and with TOP twice, so the expected rows can show both the sorting
  // and that a repeated name does not replace the first.
  link.scopes[100] = {{u"TOP", u"5"}, {u"LEFT", u""}, {u"TOP", u"6"}};
  ShowVariables();  // shown at a stop: filled at once
  EXPECT_EQ(link.Of("3"), (std::vector<std::string>{"3 -10 0", "3 0 0", "3 -1 0"})) << "no system variables";
  EXPECT_EQ(link.Of("5").size(), 3u) << "each scope closed";
  // Sorted by name; the object has its button before its members are known.
  EXPECT_EQ(Rows(bars->Variables()), (std::vector<std::string>{"0 GLOB=\"g\"", "0 LOC=7", "0 THIS=Object"}));
  // Paths are given in lower case although the records hold upper case names; members follow after
  // a dot, as in "a.x".
  HTREEITEM self = bars->Variables().FindPath(u"this");
  ASSERT_NE(self, nullptr);
  EXPECT_TRUE(bars->Variables().NeedsFetch(self));
  bars->Variables().ExpandItem(self, true);
  EXPECT_EQ(Rows(bars->Variables()),
            (std::vector<std::string>{"0 GLOB=\"g\"", "0 LOC=7", "0 THIS=Object", "1 LEFT=<empty>", "1 TOP=5",
                                      "1 TOP=6"}))
      << "members sorted, repeated names all shown, an empty text shown as such";
  // Collapsed and expanded again: not fetched again.
  bars->Variables().ExpandItem(self, false);
  bars->Variables().ExpandItem(self, true);
  EXPECT_EQ(link.Of("3 100").size(), 1u);
  // The next stop refills and opens THIS again, fetching its members once.
  link.log.clear();
  bars->StopShown(false, false);
  EXPECT_EQ(link.Of("3"), (std::vector<std::string>{"3 -10 0", "3 0 0", "3 -1 0", "3 100 0"}));
  EXPECT_EQ(Rows(bars->Variables()).size(), 6u);
  // System variables when asked for, at level 0 whatever the level.
  SetOptionsVariablesSystem(1);
  link.log.clear();
  bars->RefreshVariables(3);
  // The level passed in reaches this, locals and globals only. Members of an opened object are
  // asked for at level 0, like the system variables, since their scope number alone identifies
  // them.
  EXPECT_EQ(link.Of("3"), (std::vector<std::string>{"3 -10 3", "3 0 3", "3 -1 3", "3 -9 0", "3 100 0"}));
}

TEST_F(Inspection, ExpandAndCollapseKeepTheValueRowsAlignedWithTheNames) {
  link.scopes[kScopeLocals] = {{u"A", u"Object", true, 10}, {u"B", u"2"}, {u"C", u"Object", true, 20}};
  link.scopes[10] = {{u"X", u"Object", true, 30}, {u"Y", u"y"}};
  link.scopes[20] = {{u"Z", u"z"}};
  link.scopes[30] = {{u"DEEP", u"d"}};
  SetOptionsVariablesThis(0);
  SetOptionsVariablesGlobals(0);
  ShowVariables();
  struct Step {
    const char16_t* path;
    bool expand;
    size_t rows;
  };
  // The row counts follow from A, B and C being 3 rows, A adding 2, X adding 1 and C adding 1. In
  // the first sequence A closes to 3 and reopens to 6, not 5, because X stayed open inside it.
  const std::vector<std::vector<Step>> sequences = {
      {{u"a", true, 5}, {u"a.x", true, 6}, {u"a", false, 3}, {u"a", true, 6}, {u"a.x", false, 5}},
      {{u"c", true, 4}, {u"a", true, 6}, {u"c", false, 5}, {u"a.x", true, 6}, {u"c", true, 7}, {u"a", false, 4}},
      {{u"a", true, 5}, {u"c", true, 6}, {u"a.x", true, 7}, {u"a.x", false, 6}, {u"c", false, 5}, {u"a", false, 3}},
  };
  for (const auto& sequence : sequences) {
    // The second sequence ends with X open inside a closed A. The third then expects 5 rows when A
    // opens, so a refill does not bring back an open item hidden under a closed one.
    bars->RefreshVariables(0);
    // Refilled: the paths open at the end of the last sequence open again.
    for (HTREEITEM item : {bars->Variables().FindPath(u"a"), bars->Variables().FindPath(u"c")})
      bars->Variables().ExpandItem(item, false);
    for (const Step& step : sequence) {
      // The item is looked up by its path at each step, because the refill at the start of a
      // sequence has replaced the earlier items.
      bars->Variables().ExpandItem(bars->Variables().FindPath(step.path), step.expand);
      EXPECT_EQ(Rows(bars->Variables()).size(), step.rows) << Narrow(step.path);
    }
  }
}

TEST_F(Inspection, ActivatingTheNamesPaneRewritesTheSelectedValueRow) {
  link.scopes[kScopeLocals] = {{u"A", u"1"}, {u"B", u"2"}};
  SetOptionsVariablesThis(0);
  SetOptionsVariablesGlobals(0);
  ShowVariables();
  CInspectorPaletteBar& vars = bars->Variables();
  HTREEITEM b = vars.FindPath(u"b");
  ASSERT_TRUE(b);
  vars.Names().Select(b);
  // What the item holds changed after its row was written.
  vars.InfoOf(b)->text = u"22";
  vars.InfoOf(vars.FindPath(u"a"))->text = u"11";
  // Focus first goes to the values pane, so that giving it to the names pane afterwards is a real
  // change of focus, which is what triggers the rewrite.
  vars.Values().SetFocus();
  EXPECT_EQ(vars.Values().Text(vars.RowOf(b)), u"2");
  vars.Names().SetFocus();
  EXPECT_EQ(vars.Values().Text(vars.RowOf(b)), u"22");
  // Only the selected item's row.
  EXPECT_EQ(vars.Values().Text(vars.RowOf(vars.FindPath(u"a"))), u"1");
  EXPECT_TRUE(vars.Aligned());
}

TEST_F(Inspection, ThePanesShowTheSameFirstRow) {
  // Three-digit numbers from V100 to V159 make the sorted order equal the numeric order, so V159
  // is sure to be the last row, and 60 rows are more than the pane shows.
  for (int i = 0; i < 60; ++i) {
    const std::string name = "V" + std::to_string(100 + i);
    link.scopes[kScopeLocals].push_back({Utf8ToUtf16(name), u"1"});
  }
  ShowVariables();
  CInspectorPaletteBar& vars = bars->Variables();
  // Going down to the last row scrolls the names; the values follow.
  HTREEITEM last = vars.FindPath(u"v159");
  vars.Names().Select(last);
  ASSERT_NE(vars.Names().FirstVisible(), vars.Names().Root());
  // Each value row carries its tree item as data, which lets the first visible rows of the two
  // panes be compared directly.
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(vars.Values().Data(vars.Values().FirstVisible())), vars.Names().FirstVisible());
  EXPECT_EQ(vars.Values().Selected(), vars.RowOf(last));
  // And the other way round.
  vars.Values().Select(vars.RowOf(vars.Names().Root()));
  EXPECT_EQ(vars.Names().FirstVisible(), vars.Names().Root());
  EXPECT_EQ(vars.Values().FirstVisible(), vars.RowOf(vars.Names().Root()));
}

TEST_F(Inspection, WatchesAreEvaluatedAfreshAtEveryStop) {
  // The entry's name stays empty because a watch row is named by its expression.
  link.values[u"x * 2"] = {u"", u"4"};
  link.values[u"obj"] = {u"", u"Object", true, 50};
  link.scopes[50] = {{u"ZED", u"1"}, {u"ALPHA", u"2"}};
  ShowWatch();
  HTREEITEM twice = bars->Watch().AddWatchExpression(u"x * 2");
  // The whole log is compared: one compilation, then one read through the handle it returned, and
  // nothing else.
  EXPECT_EQ(link.log, (std::vector<std::string>{"11 x * 2", "12 1"}));
  bars->Watch().AddWatchExpression(u"nosuch");
  HTREEITEM obj = bars->Watch().AddWatchExpression(u"obj");
  EXPECT_EQ(Rows(bars->Watch()), (std::vector<std::string>{"0 x * 2=4", "0 nosuch=Error: cannot evaluate", "0 obj=Object"}));
  bars->Watch().ExpandItem(obj, true);
  EXPECT_EQ(Rows(bars->Watch()).back(), "1 ALPHA=2") << "members in arrival order";
  // The next stop: every watch compiled again, the old handles given back;
  // the open object is fetched once more.
  link.values[u"x * 2"].text = u"6";
  link.log.clear();
  bars->StopShown(false, false);
  // The handles of the first stop are returned even for "nosuch", whose evaluation failed: its
  // compilation gave a handle, and that has to be released too.
  EXPECT_EQ(link.Of("15"), (std::vector<std::string>{"15 1", "15 2", "15 3"}));
  EXPECT_EQ(link.Of("11"), (std::vector<std::string>{"11 x * 2", "11 nosuch", "11 obj"}));
  EXPECT_EQ(link.Of("3"), (std::vector<std::string>{"3 50 0"}));
  EXPECT_EQ(Rows(bars->Watch()), (std::vector<std::string>{"0 x * 2=6", "0 nosuch=Error: cannot evaluate",
                                                           "0 obj=Object", "1 ZED=1", "1 ALPHA=2"}));
  EXPECT_NE(twice, nullptr);
  // A new watch left empty, and one cancelled before it was evaluated,
  // disappear without a release.
  link.log.clear();
  for (bool cancel : {false, true}) {
    ASSERT_NE(bars->Watch().NewWatch(), nullptr);
    // The parameter 0 accepts the still empty label and 1 cancels it. Either way the new row goes,
    // leaving the three watches and the two members of obj.
    bars->Watch().Names().SendMessage(TVM_ENDEDITLABELNOW, cancel ? 1 : 0);
    EXPECT_EQ(Rows(bars->Watch()).size(), 5u);
  }
  EXPECT_TRUE(link.log.empty());
  // The program ends: the expressions stay, their values go.
  bars->RunEnded();
  // The members of obj disappear as well, since they belonged to a value of the ended run; only
  // the three expressions remain.
  EXPECT_EQ(Rows(bars->Watch()), (std::vector<std::string>{"0 x * 2=<n/a>", "0 nosuch=<n/a>", "0 obj=<n/a>"}));
  EXPECT_TRUE(link.Of("15").empty()) << "nothing is sent for an ended run";
}

TEST_F(Inspection, TheWatchCommandsAreEnabledAsTheSelectionAllows) {
  link.values[u"obj"] = {u"", u"Object", true, 50};
  link.scopes[50] = {{u"M", u"1"}};
  for (UINT id : {kCmdDeleteWatch, kCmdEditWatch, kCmdEditWatchValue, kCmdDeleteAllWatches})
    EXPECT_FALSE(bars->CommandEnabled(id)) << id << ": no window";
  bars->OnCommand(kCmdNewWatch);  // shows the window first
  ASSERT_TRUE(bars->Watch().WindowVisible());
  EXPECT_TRUE(bars->Watch().IsEditing());
  EXPECT_FALSE(bars->CommandEnabled(kCmdDeleteAllWatches)) << "not while a label is edited";
  bars->Watch().Names().SendMessage(TVM_ENDEDITLABELNOW, 1);
  HTREEITEM obj = bars->Watch().AddWatchExpression(u"obj");
  // The same expression twice gives two independent watches with handles 1 and 2, so the deletions
  // below can show which one was released.
  bars->Watch().AddWatchExpression(u"obj");
  bars->Watch().ExpandItem(obj, true);
  bars->Watch().Names().Select(obj);
  EXPECT_TRUE(bars->CommandEnabled(kCmdDeleteWatch));
  EXPECT_TRUE(bars->CommandEnabled(kCmdEditWatch));
  // The member exists only because obj was expanded above; before that its members have not been
  // fetched and the path would find nothing.
  bars->Watch().Names().Select(bars->Watch().FindPath(u"obj.m"));
  EXPECT_FALSE(bars->CommandEnabled(kCmdDeleteWatch)) << "a member is no watch";
  EXPECT_TRUE(bars->CommandEnabled(kCmdEditWatchValue));
  // Deleting one watch gives its expression back; deleting all, every one.
  bars->Watch().Names().Select(obj);
  link.log.clear();
  bars->OnCommand(kCmdDeleteWatch);
  // The log holds the release and nothing more, so deleting one watch does not evaluate the
  // remaining one again.
  EXPECT_EQ(link.log, (std::vector<std::string>{"15 1"}));
  EXPECT_EQ(Rows(bars->Watch()), (std::vector<std::string>{"0 obj=Object"}));
  link.log.clear();
  bars->OnCommand(kCmdDeleteAllWatches);
  EXPECT_EQ(link.log, (std::vector<std::string>{"15 2"}));
  EXPECT_TRUE(Rows(bars->Watch()).empty());
}

TEST_F(Inspection, AValueTypedInIsAssignedThroughTheEngine) {
  link.scopes[kScopeLocals] = {{u"X", u"1"}, {u"E", u"Error: no value"}, {u"O", u"Object", true, 9}};
  link.values[u"x"] = {u"", u"1"};
  ShowVariables();
  ShowWatch();
  bars->Watch().AddWatchExpression(u"x");
  CInspectorPaletteBar& vars = bars->Variables();
  HTREEITEM x = vars.FindPath(u"x");
  ASSERT_TRUE(vars.BeginValueEdit(x));
  link.log.clear();
  // The table does not perform assignments, so the new value is put in by hand before the edit
  // ends. The watch can then only show 5 if it is evaluated again.
  link.values[u"x"].text = u"5";
  ASSERT_TRUE(vars.EndValueEdit(x, u"5"));
  EXPECT_EQ(link.Of("20"), (std::vector<std::string>{"20 X"}));
  EXPECT_EQ(link.Of("8"), (std::vector<std::string>{"8 M->X=5"})) << "the target trimmed, then = and the text";
  // X is the third row after sorting E, O and X. The locals table still says 1, so listing the
  // scope again would have shown the old value here.
  EXPECT_EQ(Rows(vars)[2], "0 X=5");
  EXPECT_EQ(Rows(bars->Watch()).front(), "0 x=5") << "the watches follow";
  // The engine's refusal: shown, the row keeps its text.
  link.refusal = u"Error: Data type mismatch";
  EXPECT_FALSE(vars.EndValueEdit(x, u"'a'"));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Assign Value: Error: Data type mismatch"}));
  EXPECT_EQ(Rows(vars)[2], "0 X=5");
  // Rows that cannot be edited.
  EXPECT_FALSE(vars.BeginValueEdit(vars.FindPath(u"e")));
  EXPECT_FALSE(vars.BeginValueEdit(vars.FindPath(u"o")));
  // The markers are matched at the start of the text: "Objects" is refused along with "Object",
  // and "Error: x" because of its colon. "Errors" lacks the colon and " Object" starts with a
  // blank, so both can be edited.
  for (const char16_t* text : {u"", u"<n/a>", u"<empty>", u"Error: x", u"Object", u"Objects"})
    EXPECT_FALSE(IsEditableValueText(text, u"<n/a>", u"<empty>")) << Narrow(text);
  for (const char16_t* text : {u"0", u"Errors", u" Object", u"\"Error:\""})
    EXPECT_TRUE(IsEditableValueText(text, u"<n/a>", u"<empty>")) << Narrow(text);
}

TEST_F(Inspection, HeldValuesAreReleasedAndKeptAsTheRecordsSay) {
  // A is a flagged plain value, B a flagged object and C an object without the flag. Keeping
  // depends on being an object, giving B and C; releasing depends on the flag, giving A and B.
  link.scopes[kScopeLocals] = {{u"A", u"1", false, 0, 1}, {u"B", u"Object", true, 7, 1}, {u"C", u"Object", true, 8}};
  ShowVariables();
  link.log.clear();
  bars->LeavingStop();
  EXPECT_EQ(link.log, (std::vector<std::string>{"21 7", "21 8"})) << "each object cell kept";
  link.log.clear();
  bars->Variables().ClearVariables();
  EXPECT_EQ(link.log, (std::vector<std::string>{"14 0", "14 7"})) << "once for each flagged cell";
  // The window was just cleared, so it is filled again to have flagged cells to release; otherwise
  // the empty log below would prove nothing.
  bars->RefreshVariables(0);
  link.connected = false;
  link.log.clear();
  bars->Variables().ClearVariables();
  EXPECT_TRUE(link.log.empty()) << "nothing while the pipe is closed";
}

TEST_F(Inspection, RecordsAreCheckedAndListingsEnd) {
  // A name without its zero is cut at its field's end.
  uint8_t record[90];
  // No zero occurs anywhere in the record, so a decoder looking for a terminator would read past
  // the name into the value cell. It has to stop after 66 bytes, which is 33 units.
  std::memset(record, 'A', sizeof record);
  EXPECT_EQ(DecodeVariableRecord(record).name.size(), 33u);
  // A short record ends the listing; the cursor is still closed.
  Entry cut{u"B", u"2"};
  cut.shortRecord = true;
  link.scopes[kScopeLocals] = {Entry{u"A", u"1"}, cut, Entry{u"C", u"3"}};
  size_t seen = 0;
  // False means the listing broke off at a bad record. Only A reaches the callback: B is dropped
  // because its record is short, and C is not asked for.
  EXPECT_FALSE(EnumerateScope(link, kScopeLocals, 0, [&](const VariableRecord&, const std::u16string&) { ++seen; }));
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(link.log.back(), "5");
  // An endless cursor stops at 100,000 entries.
  link.scopes[kScopeLocals] = {Entry{u"A", u"1"}};
  link.endless = true;
  seen = 0;
  // Reaching the limit is not a failure, so the result is true, unlike the short record above. The
  // limit is what ends the loop when an engine keeps returning entries.
  EXPECT_TRUE(EnumerateScope(link, kScopeLocals, 0, [&](const VariableRecord&, const std::u16string&) { ++seen; }));
  EXPECT_EQ(seen, kMaxScopeEntries);
  EXPECT_EQ(link.log.back(), "5");
  // The window says so in a last row.
  SetOptionsVariablesThis(0);
  SetOptionsVariablesGlobals(0);
  ShowVariables();
  const std::vector<std::string> rows = Rows(bars->Variables());
  EXPECT_EQ(rows.size(), kMaxScopeEntries + 1);
  EXPECT_EQ(rows.back(), "0 ...=(the listing stopped after 100000 entries)");
  bars->Variables().Show(false);
  // A long value text is shown cut.
  const std::u16string longText(5000, u'x');
  const std::u16string shown = ShownValueText(longText);
  // The text is cut to 4096 units and three dots are added, giving 4099. From position 4090 that
  // leaves six x and the dots.
  EXPECT_EQ(shown.size(), 4099u);
  EXPECT_EQ(shown.substr(4090), u"xxxxxx...");
  // Nothing is asked while the program runs.
  state.stopped = false;
  link.endless = false;
  link.log.clear();
  ShowVariables();
  EXPECT_TRUE(link.log.empty());
  EXPECT_TRUE(Rows(bars->Variables()).empty());
}

TEST_F(Inspection, TheStackListsTheLevelsAndGoesToOne) {
  // Each frame is file, line, level and procedure. The innermost frame deliberately carries level
  // 7, so that the check for level 0 below cannot pass by accident.
  link.frames = {{u"C:\\T\\A.PRG", 12, 7, u"INNER()"}, {u"C:\\T\\B.PRG", 4, 5, u"MIDDLE()"}, {u"", 9, 3, u"MAIN()"}};
  std::vector<std::string> shown;
  bars->showSource = [&](const std::u16string& file, int32_t line) {
    shown.push_back(Narrow(file) + ":" + std::to_string(line));
    return true;
  };
  SetToolbarsStackComponent(1);
  ASSERT_TRUE(bars->Stack().Show(true));
  CDebuggerStackView& view = *bars->Stack().View();
  ASSERT_EQ(view.Count(), 3);
  EXPECT_EQ(Narrow(view.Text(0, 0) + u" " + view.Text(0, 1) + u" " + view.Text(0, 2)), "12 INNER() C:\\T\\A.PRG");
  EXPECT_EQ(view.FrameLevel(0), 0) << "the first row is level 0 whatever its data";
  EXPECT_EQ(view.FrameLevel(1), 5);
  // A step within the procedure: only the first row's line changes.
  state.currentLine = 13;
  link.log.clear();
  bars->StopShown(false, false);
  // When the level has not changed, the first row takes its line from the debugging state, and the
  // stack is not requested again.
  EXPECT_TRUE(link.Of("17").empty());
  EXPECT_EQ(Narrow(view.Text(0, 0)), "13");
  EXPECT_EQ(Narrow(view.Text(1, 0)), "4");
  // Going to a level: its file at its line, the variables of its level.
  ShowVariables();
  link.log.clear();
  bars->Stack().GoToFrame(1);
  // The path reaches showSource in lower case although the frame holds it in upper case.
  EXPECT_EQ(shown, (std::vector<std::string>{"c:\\t\\b.prg:4"}));
  // The level sent is the 5 stored with the row, not its index 1. The two differ in this table so
  // that a mix-up would show.
  EXPECT_EQ(link.Of("3 0"), (std::vector<std::string>{"3 0 5"}));
  bars->Stack().GoToFrame(2);
  EXPECT_EQ(shown.size(), 1u) << "a row without a file does nothing";
  bars->Stack().GoToFrame(-1);
  EXPECT_EQ(shown.size(), 1u) << "no row selected";
  // A changed level reads the stack again.
  bars->StopShown(true, false);
  EXPECT_EQ(link.Of("17").size(), 1u);
}

TEST_F(Inspection, TheTraceCollectsWhileShownAndWidensToTheWidestText) {
  // Text arriving while the window is hidden is dropped, not kept for later: the count of 3
  // further down covers only the texts sent while it is shown.
  bars->TraceText(u"hidden");
  EXPECT_FALSE(bars->Trace().WindowExists());
  SetToolbarsTraceComponent(1);
  ASSERT_TRUE(bars->Trace().Show(true));
  CDebuggerTraceView& view = *bars->Trace().View();
  EXPECT_EQ(view.ColumnWidth(0), 200);
  bars->TraceText(u"short");
  EXPECT_EQ(view.ColumnWidth(0), 200);
  const std::u16string wide(80, u'W');
  bars->TraceText(wide);
  const int widened = view.ColumnWidth(0);
  EXPECT_GT(widened, 200);
  bars->TraceText(u"narrow again");
  // The column only grows. A shorter text after the wide one leaves the width alone, so the
  // earlier line stays readable.
  EXPECT_EQ(view.ColumnWidth(0), widened);
  EXPECT_EQ(view.Count(), 3);
  EXPECT_TRUE(bars->CommandEnabled(kCmdClearTrace));
  bars->OnCommand(kCmdClearTrace);
  EXPECT_EQ(view.Count(), 0);
  bars->Trace().Show(false);
  bars->TraceText(u"hidden again");
  EXPECT_EQ(view.Count(), 0);
}

TEST_F(Inspection, ToolWindowsFloatCascadedAndKeepTheirPlaces) {
  // First use: all hidden (the tool bar is the one bar shown by default).
  ShowTemplateBars(bars->ModuleBars(), nullptr);
  // A slot in the list can be null, so each loop over it has to test the pointer first.
  for (ISystemBar* bar : bars->ModuleBars()) {
    if (bar && !bar->IsToolBar()) {
      EXPECT_FALSE(bar->WindowVisible());
    }
  }
  HDC screen = GetDC(nullptr);
  const int step = GetDeviceCaps(screen, LOGPIXELSX) / 4;
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(step, 24);
  // Shown, each floats a quarter inch further from the main window's corner.
  for (UINT command : {kCmdShowWatch, kCmdShowStack, kCmdShowVariables, kCmdShowTrace}) bars->OnCommand(command);
  RECT main{};
  frame->GetWindowRect(&main);
  int index = 0;
  for (ISystemBar* bar : bars->ModuleBars()) {
    if (!bar || bar->IsToolBar()) continue;
    ASSERT_TRUE(bar->WindowVisible());
    EXPECT_TRUE(bar->GetBar()->IsFloating());
    const RECT r = bar->GetBarRect();
    // The index counts tool windows in the order of the list, not in the order of the commands.
    // From the frame's corner at 100, 80 the third window, index 2, lands at 148, 128.
    EXPECT_EQ(r.left, main.left + index * step);
    EXPECT_EQ(r.top, main.top + index * 24);
    EXPECT_TRUE(bars->CommandChecked(kCmdShowWatch));
    ++index;
  }
  // Never sized below 200 x 100.
  CPaletteBar& stack = bars->Stack();
  // Without LM_LENGTHY the length is a width, so 50 is raised to 200; with it the length is a
  // height, so 20 is raised to 100.
  EXPECT_EQ(stack.CalcDynamicLayout(50, LM_HORZ | LM_COMMIT).cx, 200);
  EXPECT_EQ(stack.CalcDynamicLayout(20, LM_HORZ | LM_COMMIT | LM_LENGTHY).cy, 100);
  const SIZE grown = stack.CalcDynamicLayout(300, LM_HORZ | LM_COMMIT);
  EXPECT_EQ(grown.cx, 300);
  // Moved, hidden and shown again in the same run: where it was.
  CMiniDockFrameWnd* floating = frame->FloatingFrameOf(&stack);
  ASSERT_NE(floating, nullptr);
  floating->Place(POINT{400, 300});
  const RECT moved = stack.GetBarRect();
  // The show command toggles: sent to a visible window it hides it, and hiding already writes the
  // rectangle to the settings. The position is read beforehand to have something to compare with.
  bars->OnCommand(kCmdShowStack);
  EXPECT_FALSE(stack.WindowVisible());
  EXPECT_EQ(GetToolbarsStackComponentPosition(), (SettingRect{moved.left, moved.top, moved.right, moved.bottom}));
  bars->OnCommand(kCmdShowStack);
  EXPECT_EQ(stack.GetBarRect().left, 400);
  // The next start: at the stored rectangle and size.
  StoreBarVisibility(bars->ModuleBars());
  StoreBarPlacements(bars->ModuleBars());
  Restart();
  ShowTemplateBars(bars->ModuleBars(), nullptr);
  ASSERT_TRUE(bars->Stack().WindowVisible());
  // Fetched from the new bars, since the stack reference above belonged to the ones Restart
  // destroyed.
  const RECT again = bars->Stack().GetBarRect();
  EXPECT_EQ(again.left, moved.left);
  EXPECT_EQ(again.top, moved.top);
  EXPECT_EQ(again.right - again.left, moved.right - moved.left);
  // Switching between templates that hold the same bar leaves it alone.
  const TemplateBars same = bars->ModuleBars();
  EXPECT_TRUE(ShowTemplateBars(same, &same));
  EXPECT_TRUE(bars->Stack().WindowVisible());
  TemplateBars none{};
  // With every slot empty in the new template, the stack from the previous one has no counterpart
  // and is hidden.
  ShowTemplateBars(none, &same);
  EXPECT_FALSE(bars->Stack().WindowVisible());
}

TEST_F(Inspection, ABarThatMayNotDockFloatsAndTheVariablesKeyIsSingular) {
  // With floating off and a left style stored, the window docks on its first show. This gives the
  // later ban on docking something to override.
  SetToolbarsVariablesComponentFloat(0);
  SetToolbarsVariablesComponentStyle(kDockLeft);
  ShowVariables();
  EXPECT_FALSE(bars->Variables().GetBar()->IsFloating());
  EXPECT_EQ(bars->Variables().GetCurrentDockSide(), kDockLeft);
  bars->Variables().SetDockable(false);
  // The key is read directly under its singular name with a default of 1, so a 0 can only come
  // from SetDockable having written exactly that key.
  EXPECT_EQ(ReadSettingInt(u"Toolbars", u"VariableComponentDockable", 1), 0);
  // The ban is seen when the window is next shown, so it is hidden and shown again before the
  // check.
  bars->Variables().Show(false);
  bars->Variables().Show(true);
  EXPECT_TRUE(bars->Variables().GetBar()->IsFloating()) << "it floats where it would dock";
  EXPECT_EQ(DockBarOfSide(kDockRight).dockBarId, AFX_IDW_DOCKBAR_RIGHT);
  // A side that does not exist gives the id 0 instead of falling back to one of the real dock
  // bars.
  EXPECT_EQ(DockBarOfSide(7).dockBarId, 0u);
}

}  // namespace
}  // namespace vorn::debugger
