// The formatted-text view in place: its window over a parent that records
// (and answers) the notices it is sent, a host that is a plain language
// object with a "text" property (and, where the test needs it, interface
// 69), measured on the fixed-metric context in pixels (a font of height 16:
// every character 8 wide, ascent 12, descent 4), so that every position
// is exact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/notify.h"
#include "engine/objects/clip_edit.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/app.h"
#include "engine/services/number_prompt.h"
#include "engine/services/program_kind.h"
#include "engine/interp/exceptions.h"
#include "host/framework/command_ids.h"
#include "host/os/file_bytes.h"
#include "host/os/controls.h"
#include "host/os/drag_drop.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/global_memory.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/tag_table.h"

namespace vorn {
namespace {

using S = HtmlTextSettings;

// The view's parent: keeps the sub-codes it hears and answers some.
class NoticeParent : public CWnd {
 public:
  // Sub-codes in the order they arrived since the last Take, so a test can compare both which
  // notices came and their sequence.
  std::vector<int32_t> codes;
  // Answer to give for a sub-code. A code with no entry leaves the notice's result as the sender
  // filled it in, so erasing an entry brings the default reply back.
  std::map<int32_t, intptr_t> answers;
  // The answer travels back in the notice's own result field, while the message itself returns 0
  // for each WM_NOTIFY. Messages of other kinds go on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* notice = reinterpret_cast<FormatHtmlNotice*>(lParam);
      if (notice->header.code != kFormatHtmlNotify) return 0;
      // Mouse-move notices are left out of the record, or the exact lists the tests compare would
      // depend on how often the mouse moved. They can still be answered through the next step.
      if (notice->subCode != kNoticeMouseMove) codes.push_back(notice->subCode);
      if (auto it = answers.find(notice->subCode); it != answers.end()) notice->result = it->second;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Hands over the record and leaves it empty, so a call whose value is dropped serves to forget
  // what came before the step under test.
  std::vector<int32_t> Take() { return std::exchange(codes, {}); }
};

// A host with interface 69 beside the plain object's own interfaces.
class EditHost final : public IInPlaceEditHost {
 public:
  // Keeps a plain pointer and adds no reference, so the inner object must outlive this one; in the
  // tests it is the fixture's host_, released in TearDown.
  explicit EditHost(ISupports* inner) : inner_(inner) {}
  // Answers for interface 69 itself and passes each other id to the plain object. Properties set
  // on host_ are thereby seen by a view that was opened on this wrapper.
  ISupports* QueryInterface(int id) override {
    if (id == kIidInPlaceEditHost) return this;
    return inner_->QueryInterface(id);
  }
  uint32_t AddRef() override { return ++count_; }
  // Counts down but does not delete at 0: the tests keep this object on the stack. A view opened
  // on it therefore has to be destroyed before the test's scope ends.
  uint32_t Release() override { return --count_; }
  ISupports* SurfaceObject() override { return nullptr; }
  std::u16string& FileNameBuffer() override { return name_; }
  // One entry per call, so a test can tell being told once from being told for each change.
  void SetModified(bool modified) override { modifiedCalls.push_back(modified); }
  ISupports* InspectedObject() override { return nullptr; }
  void SelectObject(ISupports*, int) override {}
  // Keeps just the size asked for and resizes nothing; a test reads from it how often the view
  // asked and with what height.
  void ApplyAnchor(ISupports*, int, SIZE size, RECT*) override { resizes.push_back(size); }
  std::vector<bool> modifiedCalls;
  std::vector<SIZE> resizes;

 private:
  ISupports* inner_;
  std::u16string name_;
  uint32_t count_ = 1;
};

// Fixture holding one view, its parent window, its host object and the settings they share. Open
// builds the view; the helpers below feed it messages directly, so most tests run without a
// message queue.
class FormatHtmlWindowTest : public ::testing::Test {
 protected:
  // Names and notice sinks are set up before the host object is made. The settings chosen here are
  // the common start; a test changes single ones before or after Open.
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    InstallNotifySinks();
    // Insert mode belongs to the application, not to a view, and some tests turn it off. Setting
    // it here keeps that from reaching the next test.
    SetApplicationInsertMode(true);
    host_ = NewPlainObject()->Self();
    settings_.Set(S::kTagReading, 1);
    settings_.Set(S::kEvalTags, 1);
    settings_.Set(S::kWrap, 1);
    // With a fixed height the window keeps the size given to Open and scrolls. The tests about
    // growing set this to 0 first.
    settings_.Set(S::kFixedHeight, 1);
    settings_.Set(S::kWriteBackWhenIdle, 1);
    settings_.Set(S::kViewHeight, 1000000);
    settings_.Set(S::kBackgroundColour, 0xFFFFFF);
    LOGFONTW font{};
    // A negative height asks for the character height itself rather than the cell height, here 16.
    font.lfHeight = -16;
    font.lfWeight = 400;
    settings_.SetFont(font);
    FixedMetrics metrics;
    metrics.unitsPerInchX = metrics.unitsPerInchY = 96;  // the screen's
    // Layout is measured on this context instead of the screen's, which makes text widths a plain
    // product: five characters are 40 pixels.
    measure_ = CreateFixedMetricDC(metrics);
    parent_.CreateEx(0, nullptr, u"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
    library_ = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    // Resources are taken from the language library from here on; TearDown clears the handle
    // before it unloads the library.
    SetCurrentResourceHandle(library_);
  }
  // The order matters: the resource handle is cleared before its library goes, the view is
  // destroyed before the parent window and the measuring context it uses, and the host's reference
  // is given up last.
  void TearDown() override {
    SetCurrentResourceHandle(nullptr);
    if (library_) FreeLibrary(library_);
    view_.reset();
    parent_.DestroyWindow();
    DeleteDC(measure_);
    host_->Release();
  }

  // A view over the host's text in a window of `width` by `height` pixels.
  CFormatHtml& Open(const char16_t* text, int width = 200, int height = 100, ISupports* host = nullptr) {
    // The text goes to the host first, because the view fetches it from there in BeginEdit. It is
    // set on host_ even when another host is passed, since EditHost passes property access on to
    // it.
    SetPropertyText(host_, u"text", text);
    // The new view is made before the old one is destroyed by the assignment. A reference from an
    // earlier Open in the same test is dead afterwards, while changed settings carry over to the
    // new view.
    view_ = std::make_unique<CFormatHtml>(&settings_);
    view_->SetMeasureDC(measure_);
    const RECT place{10, 10, 10 + width, 10 + height};
    // Giving a point puts the caret there instead of selecting everything. It is in the parent's
    // coordinates and equals the view's corner, so the caret starts before the first character.
    const POINT at{10, 10};
    EXPECT_EQ(view_->BeginEdit(host ? host : host_, parent_.hwnd, &place, &at), 1);
    // The tests start with a focused view; those about an inactive one take the focus away again.
    // The notices this causes are dropped by the Take that follows.
    view_->SetFocus();
    parent_.Take();
    return *view_;
  }
  // Coordinates are those of the view's client area. The message is sent, not posted, so it has
  // been handled when this returns.
  void Send(UINT message, int x, int y, WPARAM keys = 0) {
    SendMessageW(view_->hwnd, message, keys, MAKELPARAM(x, y));
  }
  // The cursor goes there too: a press inside the selection reads it when
  // its drag ends without a drop.
  void Click(int x, int y) {
    POINT screen{x, y};
    ClientToScreen(view_->hwnd, &screen);
    SetCursorPos(screen.x, screen.y);
    Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    Send(WM_LBUTTONUP, x, y);
  }
  // Sends the key-down alone. No WM_CHAR follows from it, as no message is translated here;
  // characters go through Type.
  void Key(int key) { SendMessageW(view_->hwnd, WM_KEYDOWN, static_cast<WPARAM>(key), 0); }
  // One WM_CHAR for each UTF-16 unit. Control characters stand for Ctrl combinations, for example
  // \x03 for Ctrl+C.
  void Type(std::u16string_view text) {
    for (char16_t c : text) SendMessageW(view_->hwnd, WM_CHAR, c, 0);
  }
  // A CaretPos is paragraph, line within the paragraph and column in that line; a TextOffset is
  // paragraph and character within it. With six characters a line, {0, 25, 1} and {0, 151} name
  // the same place.
  TextOffset CaretOffset() const { return view_->ToTextOffset(view_->Caret()); }

  HMODULE library_ = nullptr;
  ISupports* host_ = nullptr;
  // Shared with the view by pointer and written from both sides: the tests choose options here and
  // read back what the view reports, such as kEditing or the column number.
  HtmlTextSettings settings_;
  HDC measure_ = nullptr;
  NoticeParent parent_;
  // Declared after the settings and the parent, so that it would be destroyed before them even
  // without the reset in TearDown.
  std::unique_ptr<CFormatHtml> view_;
};

// A second BeginEdit on a view that already has a window must reuse that window. The handle is
// compared, then the position is taken in the parent's coordinates, since GetWindowRect answers in
// screen coordinates.
TEST_F(FormatHtmlWindowTest, BeginEditMakesOneWindowAndMovesItTheSecondTime) {
  CFormatHtml& view = Open(u"Hello");
  ASSERT_NE(view.hwnd, nullptr);
  char16_t name[64] = {};
  GetClassNameW(view.hwnd, name, 64);
  EXPECT_EQ(std::u16string(name), u"TazraHtmlEditor");
  EXPECT_EQ(settings_.Get(S::kEditing), 1);
  // The width setting was not given in SetUp; BeginEdit took it from the rectangle, 210 - 10.
  EXPECT_EQ(settings_.Get(S::kViewWidth), 200);
  HWND first = view.hwnd;
  const RECT moved{30, 40, 230, 140};
  ASSERT_EQ(view.BeginEdit(host_, parent_.hwnd, &moved, nullptr), 1);
  EXPECT_EQ(view.hwnd, first) << "the existing window moves";
  RECT window{};
  GetWindowRect(view.hwnd, &window);
  POINT corner{window.left, window.top};
  ScreenToClient(parent_.hwnd, &corner);
  EXPECT_EQ(corner.x, 30);
  EXPECT_EQ(corner.y, 40);
  // Without a point everything is selected.
  EXPECT_NE(view.Flags() & CFormatHtml::kSelection, 0);
  // "Hello" has five characters, so the selection ends at offset 5 of paragraph 0.
  EXPECT_EQ(view.SelectionEnd(), (TextOffset{0, 5}));
  view.EndEdit();
  EXPECT_EQ(settings_.Get(S::kEditing), 0);
  EXPECT_FALSE(IsWindowVisible(view.hwnd));
  EXPECT_EQ(view.FirstParagraphText(), u"Hello") << "the paragraphs stay";
}

// BeginEdit reports failure by returning 0, and the editing setting must not stay on, since other
// code reads it to learn whether a view is open.
TEST_F(FormatHtmlWindowTest, AWindowThatCannotBeMadeLeavesEditingOff) {
  CFormatHtml view(&settings_);
  const RECT place{0, 0, 100, 20};
  EXPECT_EQ(view.BeginEdit(host_, nullptr, &place, nullptr), 0);
  EXPECT_EQ(settings_.Get(S::kEditing), 0);
}

TEST_F(FormatHtmlWindowTest, WritesBackAtIdleAndIgnoresItsOwnNotice) {
  CFormatHtml& view = Open(u"<b>x</b> y");
  // The selection serves as a marker: reading the text anew drops it, so a selection that survives
  // shows that the view did not take its own write-back for a change by the host.
  view.SelectAll();
  view.SetModified(1);
  // Cleared so that the value 1 found later can only come from the write-back.
  settings_.Set(S::kChanged, 0);
  // The idle message drives the write-back, with kWriteBackWhenIdle on from SetUp. The text goes
  // to the host's property in its tagged form and the modified mark is taken off.
  SendMessageW(view.hwnd, WM_IDLEUPDATECMDUI, 0, 0);
  CVar value;
  value.MakeEmpty();
  ASSERT_TRUE(GetMemberByName(host_, u"text", value));
  EXPECT_EQ(std::u16string(value.AsString(), value.StrLen()), u"<b>x</b> y");
  value.Release();
  EXPECT_EQ(settings_.Get(S::kChanged), 1);
  EXPECT_EQ(view.IsModified(), 0);
  EXPECT_NE(view.Flags() & CFormatHtml::kSelection, 0) << "its own write-back is not read again";

  // Another change of the host is: the text comes anew, the selection goes.
  SetPropertyText(host_, u"text", u"new text");
  EXPECT_EQ(view.FirstParagraphText(), u"new text");
  EXPECT_EQ(view.Flags() & CFormatHtml::kSelection, 0);
  // While the view asks its host to resize itself, notices are not heard.
  FormatHtmlProcess().hostResizeInProgress = true;
  SetPropertyText(host_, u"text", u"other");
  FormatHtmlProcess().hostResizeInProgress = false;
  EXPECT_EQ(view.FirstParagraphText(), u"new text");
  // Not modified: nothing is written back.
  settings_.Set(S::kChanged, 0);
  // The view is unmodified by now, so the same message that wrote before leaves kChanged at 0.
  SendMessageW(view.hwnd, WM_IDLEUPDATECMDUI, 0, 0);
  EXPECT_EQ(settings_.Get(S::kChanged), 0);
}

// Turning tags off shows the source as plain characters, so the paragraph grows from "x y" to the
// ten characters of "<b>x</b> y". Turning them on must parse that source again and not merely hide
// it.
TEST_F(FormatHtmlWindowTest, EvalTagsOffShowsTagsAndOnReadsThemAgain) {
  CFormatHtml& view = Open(u"<b>x</b> y");
  EXPECT_EQ(view.FirstParagraphText(), u"x y");
  // The second argument 1 means that the first is a new value. The same pair occurs in the other
  // property methods, where 0 as the second argument reads, as in ImageWidth(0, 0).
  view.EvalTags(0, 1);
  EXPECT_EQ(view.FirstParagraphText(), u"<b>x</b> y");
  view.EvalTags(1, 1);
  EXPECT_EQ(view.FirstParagraphText(), u"x y");
  ASSERT_GE(view.Lines().Count(), 1);
  // The first run of the line is the "x". That it is bold shows the tag was read again, not just
  // cut out.
  EXPECT_TRUE(view.Lines().At(0)->runs[0]->record->Bold());
}

TEST_F(FormatHtmlWindowTest, LineAndColumnAreOneBased) {
  CFormatHtml& view = Open(u"abc\ndefg\nh");
  view.LineNo(2, 1);
  EXPECT_EQ(view.Caret(), (CaretPos{1, 0, 0}));
  view.ColumnNo(1, 1);
  EXPECT_EQ(view.Caret(), (CaretPos{1, 0, 0})) << "column 1 is before the first character";
  EXPECT_EQ(view.GetCaretColumn(), 1);
  EXPECT_EQ(settings_.Get(S::kColumnNumber), 1);
  view.ColumnNo(3, 1);
  EXPECT_EQ(view.GetCaretColumn(), 3);
  EXPECT_EQ(settings_.Get(S::kLineNumber), 2);
  EXPECT_EQ(settings_.Get(S::kColumnNumber), 3);
  // There are three lines; a number beyond them is held to the last one instead of being refused.
  view.LineNo(9, 1);
  EXPECT_EQ(view.Caret(), (CaretPos{2, 0, 0})) << "past the end: the last line";
}

// Two questions stand before an inactive view takes a click: may it have the focus, and may the
// button press go on. Each is refused once before both are let through.
TEST_F(FormatHtmlWindowTest, AClickOnAnInactiveViewAsksFirst) {
  CFormatHtml& view = Open(u"abc def");
  parent_.SetFocus();
  // Taking the focus away has itself caused a notice, which would spoil the exact list below.
  parent_.Take();
  parent_.answers[kNoticeFocusRequested] = 0;
  Send(WM_LBUTTONDOWN, 16, 4, MK_LBUTTON);
  EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{kNoticeFocusRequested})) << "discarded: no -1001";
  EXPECT_NE(GetFocus(), view.hwnd);
  parent_.answers.erase(kNoticeFocusRequested);
  // Now the focus is granted, as no answer is entered for it, but the press is refused at the
  // second question.
  parent_.answers[kNoticeLeftButtonDown] = 0;
  Send(WM_LBUTTONDOWN, 16, 4, MK_LBUTTON);
  EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{kNoticeFocusRequested, kNoticeLeftButtonDown}));
  parent_.answers.clear();
  // The focus is asked for again, so the refused press before it had not activated the view. With
  // x = 16 the point is at 16 / 8 = column 2.
  Send(WM_LBUTTONDOWN, 16, 4, MK_LBUTTON);
  Send(WM_LBUTTONUP, 16, 4);
  EXPECT_EQ(GetFocus(), view.hwnd);
  EXPECT_EQ(view.Caret(), (CaretPos{0, 0, 2}));
  const std::vector<int32_t> heard = parent_.Take();
  // More notices may follow the two questions once the view becomes active; just the first two
  // have a fixed place here.
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard[0], kNoticeFocusRequested);
  EXPECT_EQ(heard[1], kNoticeLeftButtonDown);
  parent_.SetFocus();
  EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{kNoticeFocusLost}));
}

// Each character asks for permission, then reports the change, then the typed character. The
// modified call to the host comes with the first change and not again with the second, as the text
// is modified already.
TEST_F(FormatHtmlWindowTest, AChangeTellsInterface69OnceThenNotifies) {
  EditHost host(host_);
  Open(u"abc", 200, 100, &host);
  Type(u"xy");
  EXPECT_EQ(host.modifiedCalls, (std::vector<bool>{true}));
  // The caret stands at the very start after Open, so the typed characters come before "abc".
  EXPECT_EQ(view_->FirstParagraphText(), u"xyabc");
  const std::vector<int32_t> heard = parent_.Take();
  EXPECT_EQ(heard, (std::vector<int32_t>{kNoticeMayEdit, kNoticeTextChanged, kNoticeCharacterTyped, kNoticeMayEdit,
                                         kNoticeTextChanged, kNoticeCharacterTyped}));
  // The view still refers to the host, which is a local of this test and would be gone by the time
  // TearDown runs.
  view_.reset();  // before its host
}

TEST_F(FormatHtmlWindowTest, HitTestsPutTheCaretBeforeWhatIsRightOfThePoint) {
  CFormatHtml& view = Open(u"abc de\nxyz");
  struct Case {
    int x, y;
    CaretPos caret;
  } cases[] = {
      {300, 4, {0, 0, 6}},   // right of the last character: the line's end
      {5, 200, {1, 0, 0}},   // below the text: the last line
      {12, 20, {1, 0, 1}},   // the right half of "y": before it
      {7, 4, {0, 0, 0}},     // the right half of "a"
      {8, 4, {0, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(view.HitTest(POINT{c.x, c.y}, true), c.caret) << c.x << "," << c.y;
}

// The blanks of "ab cde fgh" are at 2 and 6. Going back stops on the blank before a word: from 8,
// inside "fgh", to 2. Going forward stops on a first letter: from 0 to 3, and from the blank at 2
// past "cde" to 7.
TEST_F(FormatHtmlWindowTest, WordAndLineMoves) {
  CFormatHtml& view = Open(u"ab cde fgh\nnext line");
  EXPECT_EQ(view.PrevWordStart(TextOffset{0, 8}), (TextOffset{0, 2}));
  EXPECT_EQ(view.PrevWordStart(TextOffset{0, 2}), (TextOffset{0, 0}));
  EXPECT_EQ(view.NextWordStart(TextOffset{0, 2}), (TextOffset{0, 7}));
  EXPECT_EQ(view.NextWordStart(TextOffset{0, 0}), (TextOffset{0, 3}));
  EXPECT_EQ(view.NextWordStart(TextOffset{0, 8}), (TextOffset{1, 0})) << "from the last word: the next paragraph";
  // From a paragraph's start the move back goes to the end of the previous one, offset 10, and not
  // to the start of its last word.
  EXPECT_EQ(view.PrevWordStart(TextOffset{1, 0}), (TextOffset{0, 10}));
  // At most one paragraph boundary a move.
  view.PlaceCaret(CaretPos{0, 0, 4}, false);
  // Five lines down are asked for, but the move ends in the next paragraph; column 4 is kept.
  EXPECT_EQ(view.MoveByLines(view.Caret(), 5), (CaretPos{1, 0, 4}));
  // Column 10 is the end of the first paragraph, so one character further is the start of the
  // second, not a column past the end.
  EXPECT_EQ(view.MoveByChars(CaretPos{0, 0, 10}, 1, false), (CaretPos{1, 0, 0}));
}

TEST_F(FormatHtmlWindowTest, TheCaretsShape) {
  CFormatHtml& view = Open(u"abc");
  HWND window = nullptr;
  RECT caret{};
  // The shape is set when the caret is placed, which is why each change of mode below is followed
  // by another PlaceCaret.
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  ASSERT_TRUE(VisibleCaret(&window, &caret));
  EXPECT_EQ(caret.right - caret.left, 1) << "insert mode: one pixel";
  EXPECT_EQ(caret.bottom - caret.top, 16);
  // One character of width 8 lies before column 1.
  EXPECT_EQ(caret.left, 8);
  SetApplicationInsertMode(false);
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  ASSERT_TRUE(VisibleCaret(&window, &caret));
  EXPECT_EQ(caret.right - caret.left, 8) << "overwrite: the character's width";
  // Behind the last character there is nothing to overwrite, so there is no width to take.
  view.PlaceCaret(CaretPos{0, 0, 3}, false);
  ASSERT_TRUE(VisibleCaret(&window, &caret));
  EXPECT_EQ(caret.right - caret.left, 1) << "at the line's end: one pixel";
  EXPECT_FALSE(CaretIsGrey());
  view.ReadOnly(1, 1);
  EXPECT_TRUE(CaretIsGrey());
}

TEST_F(FormatHtmlWindowTest, SelectingWithTheMouse) {
  CFormatHtml& view = Open(u"one two three\nfour five");
  // A drag made backwards survives the release.
  Send(WM_LBUTTONDOWN, 60, 4, MK_LBUTTON);
  Send(WM_MOUSEMOVE, 20, 4, MK_LBUTTON);
  Send(WM_LBUTTONUP, 20, 4);
  ASSERT_NE(view.Flags() & CFormatHtml::kSelection, 0);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{0, 2}));
  EXPECT_EQ(view.SelectionEnd(), (TextOffset{0, 7}));
  // A release inside it without moving cancels it and places the caret.
  Click(40, 4);
  EXPECT_EQ(view.Flags() & CFormatHtml::kSelection, 0);
  EXPECT_EQ(view.Caret(), (CaretPos{0, 0, 5}));
  // A double click selects the word under the point.
  Click(70, 4);
  Send(WM_LBUTTONDBLCLK, 70, 4, MK_LBUTTON);
  Send(WM_LBUTTONUP, 70, 4);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{0, 8}));
  EXPECT_EQ(view.SelectionEnd(), (TextOffset{0, 13}));
  // Deleting from the middle of one paragraph to the middle of the next
  // keeps the break.
  view.PlaceCaret(CaretPos{0, 0, 4}, false);
  view.PlaceCaret(CaretPos{1, 0, 5}, true);
  view.DeleteSelection();
  ASSERT_EQ(view.Paragraphs().Count(), 2);
  EXPECT_EQ(view.Paragraphs().At(0)->text, u"one ");
  EXPECT_EQ(view.Paragraphs().At(1)->text, u"five");
}

// While the text has one line the window keeps its given height. Once it needs more, the height
// follows the text both ways: three lines give 3 * 16 = 48, and going back to one line gives 16.
TEST_F(FormatHtmlWindowTest, GrowsToItsTextOnceItHadMoreThanOneLine) {
  settings_.Set(S::kFixedHeight, 0);
  EditHost host(host_);
  CFormatHtml& view = Open(u"a", 200, 50, &host);
  const auto clientHeight = [&] {
    RECT client{};
    GetClientRect(view.hwnd, &client);
    return client.bottom;
  };
  const int32_t clientAtStart = clientHeight();
  EXPECT_GT(clientAtStart, 16) << "one line: no resize yet";
  EXPECT_TRUE(host.resizes.empty());
  // Setting the property sends the change notice, on which the view reads the text, lays it out
  // and resizes.
  SetPropertyText(host_, u"text", u"a\nb\nc");
  EXPECT_EQ(clientHeight(), 48);
  RECT window{};
  GetWindowRect(view.hwnd, &window);
  // What the window adds to its client area. Taking it from the window itself keeps the numbers
  // below independent of the frame's thickness.
  const int frame = (window.bottom - window.top) - 48;
  ASSERT_EQ(host.resizes.size(), 1u);
  // The host is asked for the height of the whole window, not of the client area.
  EXPECT_EQ(host.resizes[0].cy, 48 + frame);
  EXPECT_NE(view.Flags() & CFormatHtml::kResizedOnce, 0);
  // Shrinking uncovers the parent, which paints the strip again.
  ValidateRect(parent_.hwnd, nullptr);
  SetPropertyText(host_, u"text", u"a");
  EXPECT_EQ(clientHeight(), 16);
  RECT stale{};
  ASSERT_TRUE(GetUpdateRect(parent_.hwnd, &stale, kFalse));
  // The window's top is at 10. Its bottom edge went from 10 + 48 + frame up to 10 + 16 + frame,
  // and the strip between the two is what the parent must paint.
  EXPECT_EQ(stale.top, 10 + 16 + frame);
  EXPECT_EQ(stale.bottom, 10 + 48 + frame);
  view_.reset();  // before its host
}

TEST_F(FormatHtmlWindowTest, ABuiltApplicationsEditorKeepsItsSize) {
  settings_.Set(S::kFixedHeight, 0);
  EditHost host(host_);
  CFormatHtml& view = Open(u"a", 200, 50, &host);
  RECT before{};
  GetWindowRect(view.hwnd, &before);
  // 0 when 200 lines typed in change nothing of the window's size and mark
  // the text modified once.
  const auto check = [&] {
    // Switches the whole process to running as a built application. The check therefore runs
    // inside EXPECT_EXIT, in a process of its own, and the other tests keep their mode.
    SetRunningAsRuntime();
    for (int i = 0; i < 200; ++i) {
      Type(u"line");
      Key(VK_RETURN);
    }
    RECT after{};
    GetWindowRect(view.hwnd, &after);
    return int(after.bottom - after.top != before.bottom - before.top) + int(!host.resizes.empty()) +
           int(host.modifiedCalls != std::vector<bool>{true}) + int(view.Paragraphs().Count() < 200);
  };
  // The sum becomes the exit code, so any other value than 0 fails the test.
  EXPECT_EXIT(std::exit(check()), ::testing::ExitedWithCode(0), "");
  view_.reset();  // before its host
}

// The plain object has no interface 69, so nobody can be asked for the new size; the view moves
// its window by itself, to 2 * 16 = 32 pixels.
TEST_F(FormatHtmlWindowTest, AHostWithoutInterface69StillGetsItsWindowMoved) {
  settings_.Set(S::kFixedHeight, 0);
  CFormatHtml& view = Open(u"a\nb", 200, 50);
  RECT client{};
  GetClientRect(view.hwnd, &client);
  EXPECT_EQ(client.bottom, 32);
}

// The view scrolls no further than needed to show the caret's line: going down that line becomes
// the last visible one, going up the first.
TEST_F(FormatHtmlWindowTest, FixedHeightScrollsOneLineAtATimeToTheCaret) {
  // Four lines show: scroll bars off, the window shows none.
  CFormatHtml& view = Open(u"1\n2\n3\n4\n5\n6\n7\n8", 200, 64);
  EXPECT_FALSE(GetWindowLongW(view.hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
  view.PlaceCaret(CaretPos{5, 0, 0}, false);
  EXPECT_EQ(view.TopLine(), 2) << "line 5 shows as the last visible";
  view.PlaceCaret(CaretPos{7, 0, 0}, false);
  EXPECT_EQ(view.TopLine(), 4);
  view.PlaceCaret(CaretPos{1, 0, 0}, false);
  EXPECT_EQ(view.TopLine(), 1);
  // A jump far down ends with the caret's line the last visible one.
  std::u16string lines;
  for (int i = 0; i < 2000; ++i) lines += u"x\n";
  // From here on the earlier reference is no longer valid, as Open has replaced the view.
  CFormatHtml& tall = Open(lines.c_str(), 200, 64);
  tall.PlaceCaret(CaretPos{1500, 0, 0}, false);
  // 1500 - 3: the three lines above it and the caret's line fill the window.
  EXPECT_EQ(tall.TopLine(), 1497);
  // Page down in a text that fits leaves the first line.
  CFormatHtml& small = Open(u"1\n2", 200, 48);
  // Three lines fit and the text has two, so a page down has nowhere to go. The computed top line
  // and the scroll message must agree on that.
  EXPECT_EQ(small.PageDownTopLine(), 0);
  SendMessageW(small.hwnd, WM_VSCROLL, SB_PAGEDOWN, 0);
  EXPECT_EQ(small.TopLine(), 0);
}

// Without wrapping the text is one line of 76 * 8 = 608 pixels in a view 200 wide, so the caret
// can leave the view sideways.
TEST_F(FormatHtmlWindowTest, FollowingTheCaretHorizontally) {
  settings_.Set(S::kWrap, 0);
  settings_.Set(S::kFollowCaret, 1);
  settings_.Set(S::kScrollBarMode, 1);
  CFormatHtml& view = Open(u"0123456789012345678901234567890123456789012345678901234567890123456789012345", 200, 48);
  view.PlaceCaret(CaretPos{0, 0, 30}, false);
  // The caret is at 30 * 8 = 240. The offset puts it a sixth of the view's width from the left:
  // 240 - 33 = 207.
  EXPECT_EQ(view.HorizontalOffset(), 240 - 200 / 6);
  // The page of a text three times as wide as the room between margins.
  SCROLLINFO info{};
  // GetScrollInfo checks this size and fails when it is not set.
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(view.hwnd, SB_HORZ, &info);
  EXPECT_EQ(info.nMax, 76 * 8);
  EXPECT_EQ(static_cast<int>(info.nPage), 608 / 200);
  // Steps of at least 360 units, pages of three, never past the widest line
  // or below 0.
  SendMessageW(view.hwnd, WM_HSCROLL, SB_LINELEFT, 0);
  EXPECT_EQ(view.HorizontalOffset(), 0);
  SendMessageW(view.hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(view.HorizontalOffset(), 360);
  // A page is 3 * 360 = 1080, which from 360 would give 1440; the widest line, 608, is the limit.
  SendMessageW(view.hwnd, WM_HSCROLL, SB_PAGERIGHT, 0);
  EXPECT_EQ(view.HorizontalOffset(), 608);
  SendMessageW(view.hwnd, WM_HSCROLL, SB_PAGELEFT, 0);
  EXPECT_EQ(view.HorizontalOffset(), 0);
}

// The sizes are sent by hand while the window stays as it is. A minimised window or one with a
// side of 0 must not become the layout width, or the text would be wrapped to a width nobody sees.
TEST_F(FormatHtmlWindowTest, MinimisingOrAZeroSizeKeepsTheWidth) {
  CFormatHtml& view = Open(u"abc", 200, 48);
  SendMessageW(view.hwnd, WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(50, 20));
  SendMessageW(view.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 20));
  SendMessageW(view.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(50, 0));
  EXPECT_EQ(view.ViewWidth(), 200);
  SendMessageW(view.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 40));
  EXPECT_EQ(view.ViewWidth(), 120);
  // An accepted width is stored in the settings as well, so view and settings do not drift apart.
  EXPECT_EQ(settings_.Get(S::kViewWidth), 120);
}

// Drawing on the fixed-metric context: what is drawn where.
TEST_F(FormatHtmlWindowTest, DrawsBulletsJustifiedLinesTurnedLinesAndTheSelection) {
  // This view has no window: setting the text, laying it out and drawing need just the context and
  // the settings.
  CFormatHtml view(&settings_);
  HDC dc = measure_;
  settings_.Set(S::kViewWidth, 400);
  // A numbered list: "2. " ends where the second item's text starts.
  view.SetText(u"<ol><li>a</li><li>b</li></ol>");
  view.FullLayout(dc);
  ASSERT_EQ(view.Lines().Count(), 2);
  const CLineListEntry& second = *view.Lines().At(1);
  // Throws away what the layout has left in the record; the next Take then holds the drawing
  // alone.
  TakeFixedMetricRecord(dc);
  view.DrawLineAt(dc, second, second.xOffset, 0);
  const std::string drawn = TakeFixedMetricRecord(dc);
  // An item's text starts two indent steps in for each list level, on top of the line's own offset
  // and alignment.
  const int32_t textX = second.xOffset + second.alignmentOffset + 2 * second.listLevel * second.indentStep;
  // "2. " is three characters, so it starts 24 pixels before the item's text and ends exactly
  // where that begins.
  EXPECT_NE(drawn.find("text " + std::to_string(textX - 3 * 8) + ",0 h=16 c=000000 2. "), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text " + std::to_string(textX) + ",0 h=16 c=000000 b"), std::string::npos) << drawn;

  // Justified: a line of one run spreads its slack over its gaps; a line of
  // several runs does not.
  settings_.Set(S::kLineAlignment, 3);
  settings_.Set(S::kEditing, 0);
  // The fourteen characters need 112 pixels, so "ee" goes to the second line. A paragraph's last
  // line would not show the spreading.
  settings_.Set(S::kViewWidth, 100);
  view.SetText(u"aa bb cc dd ee");
  view.FullLayout(dc);
  ASSERT_GE(view.Lines().Count(), 2);
  TakeFixedMetricRecord(dc);
  view.DrawLineAt(dc, *view.Lines().At(0), 0, 0);
  // Without its last blank the line is 11 * 8 = 88 wide. The slack of 100 - 88 = 12 is spread over
  // the three gaps between the words, which is the 12/3 in the record.
  EXPECT_EQ(TakeFixedMetricRecord(dc), "text 0,0 h=16 c=000000 j=12/3 aa bb cc dd \n");
  view.SetText(u"aa <b>bb</b> cc dd ee");
  view.FullLayout(dc);
  TakeFixedMetricRecord(dc);
  view.DrawLineAt(dc, *view.Lines().At(0), 0, 0);
  // The bold word splits the line into several runs, so no slack is handed out.
  EXPECT_EQ(TakeFixedMetricRecord(dc).find("j="), std::string::npos);
  settings_.Set(S::kLineAlignment, 0);

  // Turned twice: upside down from the rectangle's right edge leftwards.
  settings_.Set(S::kRotation, 2);
  settings_.Set(S::kViewWidth, 400);
  view.SetText(u"abc");
  view.FullLayout(dc);
  TakeFixedMetricRecord(dc);
  view.DrawLineAt(dc, *view.Lines().At(0), 0, 0);
  EXPECT_EQ(TakeFixedMetricRecord(dc), "text 24,16 h=16 c=000000 abc\n");
  settings_.Set(S::kRotation, 0);
}

// Each line has its own rectangle. The first runs from column 1, pixel 8, to the view's right
// edge, the middle one over the full width, and the last up to column 2, pixel 16.
TEST_F(FormatHtmlWindowTest, ASelectionOverThreeLinesIsInvertedFromColumnToColumn) {
  CFormatHtml& view = Open(u"abcd\nefgh\nijkl", 200, 100);
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  view.PlaceCaret(CaretPos{2, 0, 2}, true);
  TakeFixedMetricRecord(measure_);
  view.PaintLinesDirect(measure_, RECT{0, 0, 200, 100});
  std::string inverted;
  const std::string record = TakeFixedMetricRecord(measure_);
  // Picks the "invert" entries out of the record, each with its line end, and skips the text
  // entries around them.
  for (size_t at = record.find("invert "); at != std::string::npos; at = record.find("invert ", at + 1))
    inverted += record.substr(at, record.find('\n', at) - at + 1);
  EXPECT_EQ(inverted, "invert 8,0,200,16\ninvert 0,16,200,32\ninvert 0,32,16,48\n");
}

// After a change in a line, just that line and the one behind it may need to be broken anew; the
// remaining lines are moved along by the inserted length. Laying out all 50 again would show in
// the counter.
TEST_F(FormatHtmlWindowTest, TypingInALongParagraphRedoesTwoLines) {
  std::u16string text;
  for (int i = 0; i < 50; ++i) text += u"word" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" ";
  // A word with its blank is 6 * 8 = 48 pixels. With the typed "x" it is 56 and still fits
  // exactly, so no line breaks differently.
  CFormatHtml& view = Open(text.c_str(), 56, 2000);  // one word and its blank a line
  ASSERT_EQ(view.Lines().Count(), 50);
  view.PlaceCaret(CaretPos{0, 25, 1}, false);
  // The counter runs on over the view's life, so the difference is what the typing cost.
  const int before = view.LinesRedone();
  Type(u"x");
  EXPECT_LE(view.LinesRedone() - before, 2);
  EXPECT_EQ(view.Lines().Count(), 50);
  EXPECT_EQ(view.Paragraphs().At(0)->text.substr(150, 7), u"wxordz ");
  EXPECT_EQ(view.Lines().At(26)->firstChar, 157u) << "the lines behind start where their text now stands";
}

// Keys: one table of text, keys and the text written back.
TEST_F(FormatHtmlWindowTest, KeysEditTheText) {
  // Return at a heading's end starts an ordinary paragraph, in its middle it makes two headings.
  // Delete behind the last character changes nothing. The tab typed at column 1 becomes three
  // blanks, which puts the caret at 4.
  struct Case {
    const char16_t* text;
    CaretPos caret;
    std::vector<int> keys;  // virtual keys; negative: the character -key
    const char16_t* result;
    TextOffset caretAfter;
  } cases[] = {
      {u"<h1>Head</h1>", {0, 0, 4}, {VK_RETURN}, u"<h1>Head</h1><p></p>", {1, 0}},
      {u"<h1>Head</h1>", {0, 0, 2}, {VK_RETURN}, u"<h1>He</h1><h1>ad</h1>", {1, 0}},
      {u"one\ntwo", {1, 0, 0}, {VK_BACK}, u"onetwo", {0, 3}},
      {u"ab cd\nef gh", {1, 0, 5}, {VK_DELETE}, u"ab cd\r\nef gh", {1, 5}},
      {u"ab cd\nef", {0, 0, 5}, {VK_DELETE}, u"ab cdef", {0, 5}},
      {u"abc", {0, 0, 1}, {-u'x', -u'y'}, u"axybc", {0, 3}},
      {u"abc", {0, 0, 3}, {VK_LEFT, VK_BACK}, u"ac", {0, 1}},
      {u"abc def", {0, 0, 7}, {VK_HOME, VK_DELETE}, u"bc def", {0, 0}},
      {u"abc", {0, 0, 1}, {-u'\t'}, u"a   bc", {0, 4}},
  };
  for (const Case& c : cases) {
    // Names the failing row by its text. Copying unit by unit to char is enough because the rows
    // hold plain ASCII.
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    CFormatHtml& view = Open(c.text);
    view.PlaceCaret(c.caret, false);
    for (int key : c.keys) {
      // A negated char16_t is an int, so -u'x' is -120 and cannot be mistaken for a virtual key,
      // which is positive.
      if (key < 0)
        SendMessageW(view.hwnd, WM_CHAR, static_cast<WPARAM>(-key), 0);
      else
        Key(key);
    }
    // Text writes line ends as \r\n even though the rows are given with \n, and it uses paragraph
    // tags when the text is HTML.
    EXPECT_EQ(view.Text(), c.result);
    EXPECT_EQ(CaretOffset(), c.caretAfter);
  }
}

TEST_F(FormatHtmlWindowTest, AHostRefusingChangesStillSeesTheCaretMoveAndItsKeys) {
  CFormatHtml& view = Open(u"abc\ndef");
  // An answer of 0 refuses each change the view asks about. Moving the caret is no change and is
  // not held back.
  parent_.answers[kNoticeMayEdit] = 0;
  view.PlaceCaret(CaretPos{1, 0, 0}, false);
  // Each of the four would alter the text from here: join with the paragraph above, take the "d",
  // split the paragraph, insert.
  Key(VK_BACK);
  Key(VK_DELETE);
  Key(VK_RETURN);
  Type(u"x");
  EXPECT_EQ(view.Text(), u"abc\r\ndef");
  EXPECT_EQ(view.IsModified(), 0);
  Key(VK_RIGHT);
  EXPECT_EQ(view.Caret(), (CaretPos{1, 0, 1}));
  // Drops the permission questions of the refused keys, so that what follows is just Escape and
  // F1.
  parent_.Take();
  Key(VK_ESCAPE);
  Key(VK_F1);
  EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{kNoticeCloseRequest, kNoticeHelp}));
  // Tab with tab-moves-focus: -1012, nothing typed.
  parent_.answers.clear();
  settings_.Set(S::kTabMovesFocus, 1);
  Type(u"\t");
  EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{kNoticeLeaveByKey}));
  EXPECT_EQ(view.Text(), u"abc\r\ndef");
  // Overwrite mode replaces, but at a paragraph's end still inserts.
  SetApplicationInsertMode(false);
  view.PlaceCaret(CaretPos{1, 0, 1}, false);
  // The caret stands after the "d": X replaces "e", Y replaces "f", and Z, at the end, is added.
  Type(u"XYZ");
  EXPECT_EQ(view.Text(), u"abc\r\ndXYZ");
}


// The exchange: the selection as the view's text form, the clipboard and
// text files.
TEST_F(FormatHtmlWindowTest, CopyingAndPasting) {
  CFormatHtml& view = Open(u"Hello <b>world</b>");
  view.PlaceCaret(CaretPos{0, 0, 6}, false);
  view.PlaceCaret(CaretPos{0, 0, 11}, true);
  CVar text;
  // Gives the value a defined empty state before the view writes to it. It is used for two answers
  // and released after the second.
  text.MakeEmpty();
  ASSERT_EQ(view.GetSelectedText(text), 1);
  EXPECT_EQ(std::u16string(text.AsString(), text.StrLen()), u"<b>world</b>") << "HTML: the view's text has tags";
  Type(u"\x03");  // Ctrl+C
  // Replaces the first view. What was copied has to outlive it, as it is pasted further down.
  CFormatHtml& plain = Open(u"ab\ncd\nef");
  plain.SelectAll();
  ASSERT_EQ(plain.GetSelectedText(text), 1);
  EXPECT_EQ(std::u16string(text.AsString(), text.StrLen()), u"ab\r\ncd\r\nef") << "no line end after the last";
  text.Release();

  // Two lines pasted in a paragraph's middle go in whole after it.
  plain.PlaceCaret(CaretPos{0, 0, 1}, false);
  // The caret is between "a" and "b", yet "ab" is not split: text of several lines is put in as
  // paragraphs of its own.
  plain.InsertText(u"x1\r\nx2");
  EXPECT_EQ(plain.Text(), u"ab\r\nx1\r\nx2\r\ncd\r\nef");
  // One line goes at the caret, which stands after it.
  plain.PlaceCaret(CaretPos{3, 0, 1}, false);
  // After the paste above, paragraph 3 is "cd". The two characters go in behind its "c", which
  // takes the caret from 1 to 3.
  plain.InsertText(u"ZZ");
  EXPECT_EQ(plain.Text(), u"ab\r\nx1\r\nx2\r\ncZZd\r\nef");
  EXPECT_EQ(CaretOffset(), (TextOffset{3, 3}));
  // What Ctrl+C put on the clipboard comes back with Ctrl+V.
  Type(u"\x16");
  EXPECT_EQ(plain.Text(), u"<p>ab</p><p>x1</p><p>x2</p><p>cZZ<b>world</b>d</p><p>ef</p>")
      << "a tagged text pasted into a plain one keeps its tag, and the text is HTML now";
  // Ctrl+X without a selection does nothing.
  const std::u16string before = plain.Text();
  Type(u"\x18");
  EXPECT_EQ(plain.Text(), before);
  // Undo stays disabled; copy only with a selection.
  struct Update : CommandUpdate {
    // Starts as true, so that the check fails if the view does not call Enable at all.
    bool enabled = true;
    void Enable(bool on) override { enabled = on; }
  } update;
  HandlerCall call;
  call.update = &update;
  // A command that is disabled still counts as handled, which is why true is expected together
  // with a disabled state.
  ASSERT_TRUE(plain.OnCmdMsg(kEditUndo, kUpdateCommandCode, call));
  EXPECT_FALSE(update.enabled);
  ASSERT_TRUE(plain.OnCmdMsg(kEditCopy, kUpdateCommandCode, call));
  EXPECT_FALSE(update.enabled);
}

TEST_F(FormatHtmlWindowTest, TextFiles) {
  const std::string folder = ::testing::TempDir();
  const std::u16string saved = Utf8ToUtf16(folder + "ftext_saved.txt");
  CFormatHtml& view = Open(u"one two\nthree");
  view.PlaceCaret(CaretPos{0, 0, 4}, false);
  // Selects "two" of the first paragraph and "th" of the second. The file gets the line end
  // between them and none at its end.
  view.PlaceCaret(CaretPos{1, 0, 2}, true);
  view.SaveToFile(saved);
  std::string bytes;
  ASSERT_TRUE(ReadFileCapped(folder + "ftext_saved.txt", 1000, bytes));
  EXPECT_EQ(bytes, "two\r\nth") << "only the selection";
  // Placing the caret without extending drops the selection, so the file is inserted and replaces
  // nothing.
  view.PlaceCaret(CaretPos{0, 0, 0}, false);
  view.InsertFile(saved);
  EXPECT_EQ(view.Text(), u"one two\r\ntwo\r\nth\r\nthree") << "two lines go in whole after the caret's paragraph";
  const std::u16string before = view.Text();
  // The missing file must be noticed before the text is touched; the comparison after it holds the
  // view to that.
  EXPECT_THROW(view.InsertFile(Utf8ToUtf16(folder + "ftext_missing.txt")), RuntimeError);
  EXPECT_EQ(view.Text(), before);
  // The temporary folder is shared, so the test takes its file away again.
  std::remove((folder + "ftext_saved.txt").c_str());
}


// Formatting commands: one table of text, selection, commands and the text
// written back.
TEST_F(FormatHtmlWindowTest, FormattingCommands) {
  // As the results show, 2750, 2751 and 2752 set bold, italic and underline, and a second time
  // over formatted text take them off. Without a selection the format waits for the next typed
  // character and is used up by it: "xy" after bold gives a bold "x" and a plain "y".
  struct Case {
    const char16_t* text;
    TextOffset from, to;  // from == to: no selection, the caret there
    // Sent in turn. 2720 given twice makes the list and then dissolves it, so the text is free of
    // tags again.
    std::vector<UINT> commands;
    // Typed after the commands, to show the format pending at the caret; an empty text types
    // nothing.
    const char16_t* typed;
    const char16_t* result;
  } cases[] = {
      {u"", {0, 0}, {0, 0}, {2750}, u"xy", u"<b>x</b>y"},
      {u"ab", {0, 1}, {0, 1}, {2751}, u"Z", u"a<i>Z</i>b"},
      {u"<b>one two three</b>", {0, 4}, {0, 7}, {2750}, u"", u"<b>one </b>two<b> three</b>"},
      {u"one two", {0, 4}, {0, 7}, {2752}, u"", u"one <u>two</u>"},
      {u"a\nb", {0, 0}, {1, 1}, {2720}, u"", u"<ol><li>a</li><li>b</li></ol>"},
      {u"a\nb", {0, 0}, {1, 1}, {2720, 2720}, u"", u"a\r\nb"},
      {u"<ul><li>a</li></ul>", {0, 0}, {0, 0}, {2745}, u"", u"a"},
      {u"<p align=center>a</p><p>b</p>", {0, 0}, {0, 0}, {2730}, u"", u"<h1>a</h1><p>b</p>"},
      {u"a\nb", {1, 0}, {1, 0}, {2781}, u"", u"<p>a</p><p align=center>b</p>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    CFormatHtml& view = Open(c.text);
    // The rows give offsets, which do not depend on line breaks. They can be turned into caret
    // positions just after Open, when the lines exist.
    view.PlaceCaret(view.ToCaretPos(c.from), false);
    if (!(c.from == c.to)) view.PlaceCaret(view.ToCaretPos(c.to), true);
    // A command with lParam 0 arrives as from a menu, not from a control.
    for (UINT command : c.commands) SendMessageW(view.hwnd, WM_COMMAND, command, 0);
    Type(c.typed);
    EXPECT_EQ(view.Text(), c.result);
  }
}

TEST_F(FormatHtmlWindowTest, FormattingStates) {
  // Stands in for a menu item. The start values, disabled and -1, differ from what an enabled
  // command sets, so an update that was not made is noticed.
  struct Update : CommandUpdate {
    bool enabled = false;
    int check = -1;
    void Enable(bool on) override { enabled = on; }
    void SetCheck(int value) override { check = value; }
  };
  const auto state = [&](CFormatHtml& view, UINT id) {
    Update update;
    HandlerCall call;
    call.update = &update;
    EXPECT_TRUE(view.OnCmdMsg(id, kUpdateCommandCode, call));
    return std::make_pair(update.enabled, update.check);
  };
  CFormatHtml& view = Open(u"<h1>a</h1><p>b <b>c</b></p>");
  view.PlaceCaret(CaretPos{0, 0, 0}, false);
  EXPECT_EQ(state(view, 2730), std::make_pair(true, 1));
  // Extends the selection from the heading into the second paragraph, so neither the heading
  // command nor 2711 for plain paragraphs may be ticked.
  view.PlaceCaret(CaretPos{1, 0, 1}, true);
  EXPECT_EQ(state(view, 2730).second, 0) << "paragraphs of different kinds";
  EXPECT_EQ(state(view, 2711).second, 0);
  view.PlaceCaret(CaretPos{1, 0, 2}, false);
  // Takes just the "c", which is the bold part of "b c".
  view.PlaceCaret(CaretPos{1, 0, 3}, true);
  EXPECT_EQ(state(view, 2750).second, 1) << "bold over the whole selection";
  view.ReadOnly(1, 1);
  EXPECT_FALSE(state(view, 2750).first) << "no formatting of a read-only text";
}


// An application that answers the engine's questions quietly.
struct QuietTestApp : ErrorSettingsApplication {
  bool Ready() override { return true; }
  bool StartupFinished() override { return true; }
  std::u16string ExeName() override { return u"test"; }
  // Questions are answered at once, as a dialog would stop the test run.
  ErrorChoice ErrorDialog(const ErrorReport&) override { return ErrorChoice::Cancel; }
  int MessageBox(std::u16string_view, std::u16string_view, unsigned) override { return 1; }
  void InterruptCheck() override {}
  // No test asks for a shutdown; should one happen, the run stops visibly. The function may not
  // return, which abort fulfils.
  [[noreturn]] void Shutdown() override { std::abort(); }
};

// An application whose font dialog answers what the test gives it.
struct FontDialogApp final : QuietTestApp {
  // Records the question before answering, so a cancelled dialog can be inspected as well. On
  // cancel the caller's font stays as it was.
  bool ChooseFontDialog(const std::u16string* caption, FontChoice& font) override {
    captions.push_back(caption ? *caption : u"");
    asked.push_back(font);
    if (!answer) return false;
    font = *answer;
    return true;
  }
  // Empty stands for a cancelled dialog.
  std::optional<FontChoice> answer;
  std::vector<std::u16string> captions;
  std::vector<FontChoice> asked;
};

// Font face, colour and size over a selection or pending at the caret;
// the attribute in effect comes back through the states.
TEST_F(FormatHtmlWindowTest, FontCommands) {
  // Plays the control a command comes from. Commands that need a value, such as a colour or a
  // face, read it as the text of the window named in lParam.
  CWnd source;
  source.CreateEx(0, nullptr, u"red", WS_CHILD, RECT{0, 0, 10, 10}, &parent_, 0);
  const auto command = [&](CFormatHtml& view, UINT id, const char16_t* text = nullptr) {
    // Without a text lParam is 0 and the command carries its meaning in its number alone.
    if (text) source.SetWindowText(text);
    SendMessageW(view.hwnd, WM_COMMAND, id, text ? reinterpret_cast<LPARAM>(source.hwnd) : 0);
  };
  // New attributes join the tag that is already there, and a relative size becomes a number: +1 on
  // the usual 3 is 4. A change inside a tagged stretch splits it in three. Quotes are dropped from
  // a face name, since one inside would end the attribute early.
  struct Case {
    const char16_t* text;
    TextOffset from, to;
    UINT id;
    const char16_t* carried;
    const char16_t* typed;
    const char16_t* result;
  } cases[] = {
      {u"one two", {0, 4}, {0, 7}, 2703, u"red", u"", u"one <font color=\"red\">two</font>"},
      {u"<font size=+1>abc</font>", {0, 0}, {0, 3}, 2703, u"blue", u"", u"<font size=4 color=\"blue\">abc</font>"},
      {u"<font color=red>abcd</font>", {0, 1}, {0, 3}, 2703, u"blue", u"",
       u"<font color=red>a</font><font color=\"blue\">bc</font><font color=red>d</font>"},
      {u"ab", {0, 1}, {0, 1}, 2764, nullptr, u"x", u"a<font size=5>x</font>b"},
      {u"ab", {0, 0}, {0, 2}, 2701, u"Ar\"ial x=\"1", u"", u"<font face=\"Arial x=1\">ab</font>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    CFormatHtml& view = Open(c.text);
    view.PlaceCaret(view.ToCaretPos(c.from), false);
    if (!(c.from == c.to)) view.PlaceCaret(view.ToCaretPos(c.to), true);
    command(view, c.id, c.carried);
    Type(c.typed);
    EXPECT_EQ(view.Text(), c.result);
  }

  // The size in effect ticks its command; a mixed selection ticks none.
  struct Update : CommandUpdate {
    int check = -1;
    void SetCheck(int value) override { check = value; }
  };
  const auto ticked = [&](CFormatHtml& view, UINT id) {
    Update update;
    HandlerCall call;
    call.update = &update;
    view.OnCmdMsg(id, kUpdateCommandCode, call);
    return update.check;
  };
  // +2 on the usual size 3 is 5, the size 2764 stood for in the rows above.
  CFormatHtml& view = Open(u"a<font size=+2 color=green>bc</font>");
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  view.PlaceCaret(CaretPos{0, 0, 3}, true);
  EXPECT_EQ(ticked(view, 2764), 1);
  EXPECT_EQ(view.GetAttributeText(kTagIdFontColor), u"green");
  view.PlaceCaret(CaretPos{0, 0, 0}, false);
  view.PlaceCaret(CaretPos{0, 0, 2}, true);
  EXPECT_EQ(ticked(view, 2764), 0);
  EXPECT_EQ(ticked(view, 2762), 0) << "a selection mixing sizes ticks no size";
  bool varies = false;
  // An empty answer could also mean that nothing is set, so the second value tells that the
  // selection mixes several.
  EXPECT_EQ(view.GetAttributeText(kTagIdFontSize, &varies), u"");
  EXPECT_TRUE(varies);
  view.PlaceCaret(CaretPos{0, 0, 0}, false);
  EXPECT_EQ(ticked(view, 2762), 1) << "the default size where no tag sets one";

  // The font dialog, offering the colour in effect: cancelled changes
  // nothing; OK puts face, size number and the colour chosen on the
  // selection.
  FontDialogApp app;
  // The services point to a local object, so they are taken back before it goes. The asserts that
  // could leave the test early come after that.
  RegisterApplicationServices(&app);
  CFormatHtml& dialogView = Open(u"x<font color=green>y</font>");
  dialogView.PlaceCaret(CaretPos{0, 0, 1}, false);
  dialogView.PlaceCaret(CaretPos{0, 0, 2}, true);
  // No answer has been given yet, so the dialog counts as cancelled.
  SendMessageW(dialogView.hwnd, WM_COMMAND, 2748, 0);
  EXPECT_EQ(dialogView.Text(), u"x<font color=green>y</font>");
  FontChoice choice;
  choice.face = u"Courier";
  choice.pointSize = 30;
  choice.withColor = true;
  // Colours are stored with red in the lowest byte, so this is red and 0x00FFFF would be yellow.
  choice.color = 0x0000FF;  // red
  app.answer = choice;
  dialogView.SelectAll();
  SendMessageW(dialogView.hwnd, WM_COMMAND, 2748, 0);
  RegisterApplicationServices(nullptr);
  EXPECT_EQ(dialogView.Text(), u"<font face=\"Courier\" size=6 color=\"red\">xy</font>");
  ASSERT_EQ(app.captions.size(), 2u);
  EXPECT_EQ(app.captions[0], u"Font");
  ASSERT_EQ(app.asked.size(), 2u);
  EXPECT_TRUE(app.asked[0].withColor);
  EXPECT_EQ(app.asked[0].color, 0x008000u) << "green in effect";
  // The selection holds an uncoloured "x" and a green "y", so no single colour can be offered.
  EXPECT_EQ(app.asked[1].color, 0u) << "the colour varies: the text's own";
}

// An application with a format bar: its window, whether it shows, and the
// toggles asked of it.
struct FormatBarApp final : QuietTestApp {
  uintptr_t FormatBarWindow() override { return reinterpret_cast<uintptr_t>(bar); }
  bool FormatBarShown() override { return shown; }
  // The flag changes at once, so the command's tick can be compared with it directly after the
  // command.
  void ToggleFormatBar() override { shown = !shown; }
  HWND bar = nullptr;
  bool shown = false;
};

// Command 4566 shows or hides the format bar and is ticked while it shows;
// in format-bar-host mode the focus going to the bar has its own notice.
TEST_F(FormatHtmlWindowTest, TheFormatBarCommandAndTheFocusLostToTheBar) {
  CWnd frame, bar;
  // The frame is a separate top-level window and the bar is its child; this is how a floating bar
  // stands apart from the view's parent.
  frame.CreateEx(0, nullptr, u"", WS_OVERLAPPED | WS_VISIBLE, RECT{500, 0, 700, 100}, nullptr, 0);
  bar.CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &frame, 0);
  FormatBarApp app;
  app.bar = bar.hwnd;
  RegisterApplicationServices(&app);
  struct Update : CommandUpdate {
    // Integers instead of a bool, so that -1 can show that the view did not answer at all.
    int enabled = -1, check = -1;
    void Enable(bool on) override { enabled = on ? 1 : 0; }
    void SetCheck(int value) override { check = value; }
  };
  const auto state = [&](CFormatHtml& view) {
    Update update;
    HandlerCall call;
    call.update = &update;
    view.OnCmdMsg(4566, kUpdateCommandCode, call);
    return std::pair<int, int>{update.enabled, update.check};
  };
  CFormatHtml& view = Open(u"abc");
  EXPECT_EQ(state(view), (std::pair<int, int>{0, 0})) << "the window holding the view has no parent";
  // Sent directly, the command does its work whatever the state reported for a menu item.
  SendMessageW(view.hwnd, WM_COMMAND, 4566, 0);
  EXPECT_TRUE(app.shown);
  EXPECT_EQ(state(view).second, 1);
  // The notices: the bar (or a window of its frame) and any other window.
  struct Case {
    int hostMode;
    HWND to;
    int32_t notice;
  } cases[] = {{1, bar.hwnd, kNoticeFocusLostByTab},
               {1, frame.hwnd, kNoticeFocusLostByTab},
               {1, parent_.hwnd, kNoticeFocusLost},
               {0, bar.hwnd, kNoticeFocusLost}};
  for (const Case& c : cases) {
    view.formatBarHost = c.hostMode;
    // Each row starts from a focused view, and the notices of getting there are dropped.
    view.SetFocus();
    parent_.Take();
    SetFocus(c.to);
    EXPECT_EQ(parent_.Take(), (std::vector<int32_t>{c.notice})) << c.hostMode;
  }
  // Ends the use of the local application object before it goes out of scope.
  RegisterApplicationServices(nullptr);
  bar.DestroyWindow();
  frame.DestroyWindow();
}

// Declared here because tests above its definition use it too.
void WriteBitmapFile(const std::string& path, int width, int height);

// The number the go-to-line prompt was asked with, and what it answers.
struct NumberPrompt {
  static inline std::u16string caption;
  // The prompt is registered as a bare function, so what it was asked and what it answers are
  // static. They keep their values after a test.
  static inline int32_t maximum = 0, start = 0, answer = 0;
  static bool Ask(NumberQuestion& question) {
    caption = question.caption;
    maximum = question.maximum;
    start = question.value;
    // An answer of 0 stands for cancel and leaves the question's value alone.
    if (answer == 0) return false;
    question.value = answer;
    return true;
  }
};

TEST_F(FormatHtmlWindowTest, GoToLineAndTheContextMenu) {
  FormatHtmlDialogs& dialogs = RegisteredFormatHtmlDialogs();
  // The registered dialogs belong to the process. They are copied, emptied to test the case
  // without any, and put back below.
  const FormatHtmlDialogs kept = dialogs;
  dialogs = FormatHtmlDialogs{};
  CFormatHtml& view = Open(u"a\nb\nc");
  view.PlaceCaret(CaretPos{1, 0, 0}, false);
  EXPECT_THROW(view.GoToLine(), RuntimeError) << "no prompt registered: not available";
  EXPECT_THROW(view.OpenFindDialog(), RuntimeError);
  SetNumberPromptRunner(NumberPrompt::Ask);
  NumberPrompt::answer = 3;
  SendMessageW(view.hwnd, WM_COMMAND, 2065, 0);
  EXPECT_EQ(NumberPrompt::caption, u"Go to Line");
  EXPECT_EQ(NumberPrompt::maximum, 3);
  EXPECT_EQ(NumberPrompt::start, 2) << "the caret's line counted from 1";
  EXPECT_EQ(view.Caret(), (CaretPos{2, 0, 0}));
  NumberPrompt::answer = 0;
  SendMessageW(view.hwnd, WM_COMMAND, 2065, 0);
  EXPECT_EQ(view.Caret(), (CaretPos{2, 0, 0})) << "cancelled: the caret stays";
  SetNumberPromptRunner(nullptr);
  dialogs = kept;

  // The menu only with the host's setting on; its command runs at once, a
  // grayed one (remove formatting without a selection) does not.
  EXPECT_EQ(view.ShowContextMenu(POINT{5, 5}), 0u);
  settings_.Set(S::kPopupMenu, 1);
  // The answer has to be queued before the menu opens, as the call returns only when the menu has
  // been closed.
  PushModalAnswer(u"menu 4564");
  EXPECT_EQ(view.ShowContextMenu(POINT{5, 5}), 4564u);
  // 4564 switches wrapping, which SetUp had turned on. The chosen command has taken effect by the
  // time the call returns.
  EXPECT_EQ(settings_.Get(S::kWrap), 0);
  PushModalAnswer(u"menu 2795");
  // A grayed item counts as nothing chosen, hence 0 and not its number.
  EXPECT_EQ(view.ShowContextMenu(POINT{5, 5}), 0u);
  // The right button's release opens it.
  PushModalAnswer(u"menu 4565");
  Send(WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
  Send(WM_RBUTTONUP, 5, 5);
  EXPECT_EQ(settings_.Get(S::kEvalTags), 0);
  // Takes away an answer that was not used, or the next modal question of another test would get
  // it.
  ClearModalAnswers();
}

TEST_F(FormatHtmlWindowTest, DroppedFilesAndNarrowText) {
  const std::string folder = ::testing::TempDir();
  const std::u16string text = Utf8ToUtf16(folder + "ftext_drop.txt"), table = Utf8ToUtf16(folder + "ftext_drop.dbf"),
                       picture = Utf8ToUtf16(folder + "ftext_drop.bmp");
  ASSERT_EQ(ReplaceFileContents(folder + "ftext_drop.txt", "hello", false), 0);
  ASSERT_EQ(ReplaceFileContents(folder + "ftext_drop.dbf", "x", false), 0);
  WriteBitmapFile(folder + "ftext_drop.bmp", 4, 4);
  // Turns the outcome into a number that can be compared: the error's number, or 0 when the drop
  // went through.
  const auto drop = [&](CFormatHtml& view, std::vector<std::u16string> names) {
    try {
      view.DropFiles(DropFilesBlock(names, POINT{0, 0}, false));
    } catch (const RuntimeError& error) {
      return static_cast<int>(error.number);
    }
    return 0;
  };
  CFormatHtml& view = Open(u"");
  EXPECT_EQ(drop(view, {text}), 0);
  EXPECT_EQ(view.Text(), u"hello");
  EXPECT_EQ(drop(view, {text, text}), 268) << "one file at a time";
  EXPECT_EQ(drop(view, {table}), 268) << "a table is no text";
  // Both refused drops have left the text alone.
  EXPECT_EQ(view.Text(), u"hello");
  CFormatHtml& images = Open(u"");
  EXPECT_EQ(drop(images, {picture}), 0);
  EXPECT_NE(images.Text().find(u"<img"), std::u16string::npos) << "a picture becomes an image tag";
  CFormatHtml& readOnly = Open(u"a");
  readOnly.ReadOnly(1, 1);
  // A read-only view refuses with a different number, 401, than it does for an unsuitable file.
  EXPECT_EQ(drop(readOnly, {text}), 401);

  // Narrow text in a global block goes in at the caret.
  CFormatHtml& narrow = Open(u"ab");
  narrow.PlaceCaret(CaretPos{0, 0, 1}, false);
  // Larger than the text in it: eight bytes, of which four are written.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  // The text ends at the zero byte, not at the end of the block; the "zz" behind it must not turn
  // up in the view.
  std::memcpy(GlobalLock(block), "Z\0zz", 4);
  GlobalUnlock(block);
  narrow.InsertGlobalText(block);
  // The block remains the caller's, so the test frees it after the insertion.
  GlobalFree(block);
  EXPECT_EQ(narrow.Text(), u"aZb");
}

TEST_F(FormatHtmlWindowTest, ParagraphLevelsOfTheSameKind) {
  CFormatHtml& view = Open(u"a");
  view.SetParagraphFormat(kTagIdLi, 2, 0);
  // The kind is the same as before, so the new level 3 is not taken over.
  view.SetParagraphFormat(kTagIdLi, 3, 0);
  EXPECT_EQ(view.Paragraphs().At(0)->listLevel, 2) << "the same kind keeps its level";
}

// Drags injected as the mouse makes them: the press reaches the view,
// whose drag loop takes the rest.
class FormatHtmlDragTest : public FormatHtmlWindowTest {
 protected:
  void TearDown() override {
    // The second view uses the parent window and the measuring context, both of which the base
    // class takes down, so it has to go first.
    other_.reset();
    // Null in a test that did not open a second view.
    if (otherHost_) otherHost_->Release();
    FormatHtmlWindowTest::TearDown();
  }
  // A second view below the first.
  CFormatHtml& OpenOther(const char16_t* text) {
    otherHost_ = NewPlainObject()->Self();
    SetPropertyText(otherHost_, u"text", text);
    // A copy, so that making one view read-only or changing its layout leaves the other's settings
    // alone.
    otherSettings_ = settings_;
    other_ = std::make_unique<CFormatHtml>(&otherSettings_);
    other_->SetMeasureDC(measure_);
    // Starts at 150, below the first view's bottom edge at 110, so each point on the screen
    // belongs to one view at most.
    const RECT place{10, 150, 210, 250};
    const POINT at{10, 150};
    EXPECT_EQ(other_->BeginEdit(otherHost_, parent_.hwnd, &place, &at), 1);
    return *other_;
  }
  // Pressed at a point of one view, moved and let go at a point of another.
  void Drag(CFormatHtml& from, POINT press, CFormatHtml& to, POINT release, int button = 0,
            std::vector<int> keys = {}) {
    POINT a = press, b = release;
    // The injected mouse works in screen coordinates, while the points are given in each view's
    // own.
    ClientToScreen(from.hwnd, &a);
    ClientToScreen(to.hwnd, &b);
    // The keys go down before the press and up after the release, so they are held at the moment
    // of the drop, when the effect is chosen.
    for (int key : keys) InjectKey(key, true);
    InjectMouseButton(button, true, a.x, a.y);
    // Equal points inject no move at all, which makes the press and release a plain click.
    if (a.x != b.x || a.y != b.y) {
      // A short move first, still near the press, then the jump to the goal, so the drag begins in
      // the view where it was pressed.
      InjectMouseMove(a.x + 3, a.y);
      InjectMouseMove(b.x, b.y);
    }
    // The release is injected before the press has been handled. The whole gesture then waits in
    // the queue, and a drag loop entered on the press finds its end there.
    InjectMouseButton(button, false, b.x, b.y);
    for (int key : keys) InjectKey(key, false);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  void SelectTwo(CFormatHtml& view) {
    // Selects "two" in "one two three", which covers the pixels 32 to 56; the presses below are
    // within that range.
    view.PlaceCaret(CaretPos{0, 0, 4}, false);
    view.PlaceCaret(CaretPos{0, 0, 7}, true);
  }

  ISupports* otherHost_ = nullptr;
  HtmlTextSettings otherSettings_;
  std::unique_ptr<CFormatHtml> other_;
};

TEST_F(FormatHtmlDragTest, DraggingWithinAndBetweenViews) {
  CFormatHtml& view = Open(u"one two three");
  // Onto itself, moved or copied: nothing.
  // (Presses in a row stand apart, or they would make a double click.)
  SelectTwo(view);
  Drag(view, POINT{36, 4}, view, POINT{50, 4});
  SelectTwo(view);
  Drag(view, POINT{52, 4}, view, POINT{40, 4}, 0, {VK_CONTROL});
  EXPECT_EQ(view.Text(), u"one two three");
  // Pressed and let go without moving: a click there.
  SelectTwo(view);
  Drag(view, POINT{44, 4}, view, POINT{44, 4});
  EXPECT_EQ(view.Flags() & CFormatHtml::kSelection, 0);
  // 44 / 8 is column 5.
  EXPECT_EQ(view.Caret(), (CaretPos{0, 0, 5}));
  // Moved within the view: the source goes once.
  SelectTwo(view);
  Drag(view, POINT{34, 4}, view, POINT{0, 4});
  // Only the word moves. The blanks that stood on its two sides stay, which is why there are two
  // in a row.
  EXPECT_EQ(view.Text(), u"twoone  three");

  CFormatHtml& first = Open(u"one two three");
  // A view with its own host below the first; replacing or resetting the fixture's view does not
  // touch it.
  CFormatHtml& second = OpenOther(u"xy");
  SelectTwo(first);
  Drag(first, POINT{44, 4}, second, POINT{8, 4});
  // x = 8 is column 1, between "x" and "y".
  EXPECT_EQ(second.Text(), u"xtwoy");
  EXPECT_EQ(first.Text(), u"one  three") << "moved out: deleted after the drop";
  // Copied with Ctrl: the source stays.
  first.PlaceCaret(CaretPos{0, 0, 0}, false);
  first.PlaceCaret(CaretPos{0, 0, 3}, true);
  Drag(first, POINT{4, 4}, second, POINT{0, 4}, 0, {VK_CONTROL});
  EXPECT_EQ(second.Text(), u"onextwoy");
  EXPECT_EQ(first.Text(), u"one  three");
  // Ctrl and Shift together: no drop.
  first.PlaceCaret(CaretPos{0, 0, 0}, false);
  first.PlaceCaret(CaretPos{0, 0, 3}, true);
  Drag(first, POINT{18, 4}, second, POINT{0, 4}, 0, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(second.Text(), u"onextwoy");
  // The right button asks; neither command drops nothing, copy copies.
  const auto selectOne = [&] {
    first.PlaceCaret(CaretPos{0, 0, 0}, false);
    first.PlaceCaret(CaretPos{0, 0, 3}, true);
  };
  selectOne();
  PushModalAnswer(u"menu 4563");
  Drag(first, POINT{4, 4}, second, POINT{0, 4}, 1);
  EXPECT_EQ(second.Text(), u"onextwoy");
  selectOne();
  // The answer waits before the drag starts, since the menu opens inside the drop.
  PushModalAnswer(u"menu 4562");
  Drag(first, POINT{18, 4}, second, POINT{0, 4}, 1);
  EXPECT_EQ(second.Text(), u"oneonextwoy");
  EXPECT_EQ(first.Text(), u"one  three");
  // The menu's default item is the effect the keys propose: copy with
  // Ctrl, else move.
  selectOne();
  PushModalAnswer(u"menu default");
  Drag(first, POINT{4, 4}, second, POINT{0, 4}, 1, {VK_CONTROL});
  EXPECT_EQ(second.Text(), u"oneoneonextwoy");
  EXPECT_EQ(first.Text(), u"one  three");
  selectOne();
  PushModalAnswer(u"menu default");
  Drag(first, POINT{18, 4}, second, POINT{0, 4}, 1);
  EXPECT_EQ(second.Text(), u"oneoneoneonextwoy");
  EXPECT_EQ(first.Text(), u"  three") << "moved";
  // Both texts are put back to a known state and laid out again, so that the last case does not
  // depend on the drops before it.
  first.SetText(u"one  three");
  first.FullLayout();
  second.SetText(u"oneonextwoy");
  second.FullLayout();
  // Onto a read-only view nothing happens on either side.
  second.ReadOnly(1, 1);
  first.PlaceCaret(CaretPos{0, 0, 0}, false);
  first.PlaceCaret(CaretPos{0, 0, 3}, true);
  Drag(first, POINT{4, 4}, second, POINT{0, 4});
  EXPECT_EQ(second.Text(), u"oneonextwoy");
  // The source is deleted only after a drop that was accepted, so a refused move leaves it whole.
  EXPECT_EQ(first.Text(), u"one  three");
  ClearModalAnswers();
}

// The format bar's style list shows the selected paragraphs' style; the
// edit commands of the form find the view's edit state on its window.
TEST_F(FormatHtmlWindowTest, TheStyleListAndTheEditState) {
  CFormatHtml& view = Open(u"<h1>a</h1><p>b</p>");
  CWnd list;
  ASSERT_TRUE(list.CreateEx(0, u"ComboBox", u"", WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 80, 100}, &parent_, 0));
  const std::pair<const char16_t*, UINT> entries[] = {{u"Normal", 2711}, {u"Heading 1", 2730}};
  for (const auto& [text, command] : entries) {
    const LRESULT at = SendMessageW(list.hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // Each entry carries its command number as data. The order of the entries and their wording
    // are then free.
    SendMessageW(list.hwnd, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(command));
  }
  const auto shown = [&] {
    CommandUpdate update;
    update.control = list.hwnd;
    HandlerCall call;
    call.update = &update;
    EXPECT_TRUE(view.OnCmdMsg(2700, kUpdateCommandCode, call));
    // The position of the chosen entry, or -1 when none is chosen.
    return SendMessageW(list.hwnd, CB_GETCURSEL, 0, 0);
  };
  view.PlaceCaret(CaretPos{0, 0, 0}, false);
  EXPECT_EQ(shown(), 1);
  view.PlaceCaret(CaretPos{1, 0, 1}, true);
  EXPECT_EQ(shown(), -1) << "paragraphs of different kinds: no entry";
  view.PlaceCaret(CaretPos{1, 0, 0}, false);
  EXPECT_EQ(shown(), 0);

  auto* state = static_cast<IControlClipEdit*>(QueryWndInterface(&view, kIidControlClipEdit));
  ASSERT_NE(state, nullptr);
  EXPECT_FALSE(state->CanCopy());
  EXPECT_FALSE(state->CanUndo());
  // Selecting all needs neither a selection nor the right to change the text, unlike copying and
  // cutting.
  EXPECT_TRUE(state->CanSelectAll());
  view.SelectAll();
  EXPECT_TRUE(state->CanCopy());
  EXPECT_TRUE(state->CanCut());
  view.ReadOnly(1, 1);
  view.SelectAll();
  EXPECT_TRUE(state->CanCopy());
  EXPECT_FALSE(state->CanCut()) << "a read-only text is copied, not cut";
  list.DestroyWindow();
}

// Find and replace through the search state the dialogs fill.
TEST_F(FormatHtmlWindowTest, FindAndReplace) {
  CFormatHtml& view = Open(u"concatenate cat_1 cat. Cat\nthe cat");
  // A reference to the view's own record, so what is set here is what the next search uses.
  SearchState& state = view.SearchStateRecord();
  const auto find = [&](const char16_t* text, uint32_t flags) {
    // Copies without a terminator, which the next line adds. The texts here stay well below the
    // limit of 79 characters.
    std::u16string_view(text).copy(state.findText, 79);
    state.findText[std::char_traits<char16_t>::length(text)] = 0;
    state.flags = flags;
    return view.FindNext();
  };
  // Whole words: not in "concatenate" nor "cat_1", but in "cat." and at a
  // paragraph's end.
  view.PlaceCaret(CaretPos{}, false);
  ASSERT_EQ(find(u"cat", SearchState::kWholeWords | SearchState::kMatchCase), 1);
  // "concatenate" takes 0 to 10 and "cat_1" 12 to 16, where the underscore counts as part of the
  // word. The full stop after the match at 18 does not.
  EXPECT_EQ(view.SelectionStart(), (TextOffset{0, 18}));
  // Goes on behind the selected match with the same text and flags.
  ASSERT_EQ(view.FindNext(), 1);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{1, 4}));
  EXPECT_EQ(view.FindNext(), 0);
  EXPECT_EQ(view.LastSearchMessage(), 33231u) << "after earlier matches: the end was reached";
  // Without match case "Cat" is found for "cat"; with it not.
  view.PlaceCaret(CaretPos{0, 0, 19}, false);
  ASSERT_EQ(find(u"cat", SearchState::kWholeWords), 1);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{0, 23}));
  view.PlaceCaret(CaretPos{0, 0, 19}, false);
  state.flags = SearchState::kWholeWords | SearchState::kMatchCase;
  state.replaceCount = 0;
  ASSERT_EQ(view.FindNext(), 1);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{1, 4}));
  // Backwards the search ends at the caret.
  view.PlaceCaret(CaretPos{0, 0, 21}, false);
  ASSERT_EQ(find(u"cat", SearchState::kBackwards), 1);
  EXPECT_EQ(view.SelectionStart(), (TextOffset{0, 18}));
  // Nothing at all: 33233; a text longer than every paragraph never matches.
  view.PlaceCaret(CaretPos{}, false);
  EXPECT_EQ(find(u"dog", 0), 0);
  EXPECT_EQ(view.LastSearchMessage(), 33233u);
  EXPECT_EQ(find(u"the cat and more than that", 0), 0);

  // Replace with a match selected replaces exactly that one; with none it
  // finds the next and replaces it; replace all counts what it did.
  view.PlaceCaret(CaretPos{}, false);
  // Selects the match at 18, which is the one the first Replace works on.
  find(u"cat", SearchState::kWholeWords | SearchState::kMatchCase);
  std::u16string_view(u"dog").copy(state.replaceText, 79);
  state.replaceText[3] = 0;
  EXPECT_EQ(view.Replace(0), 1);
  EXPECT_EQ(view.Text(), u"concatenate cat_1 dog. Cat\r\nthe cat");
  EXPECT_EQ(view.Replace(0), 1);
  EXPECT_EQ(view.Text(), u"concatenate cat_1 dog. Cat\r\nthe dog");
  state.flags = 0;
  state.replaceCount = 0;
  // Without flags, parts of words and other cases count too. Left are the one in "concatenate",
  // "cat_1" and "Cat", which makes three.
  EXPECT_EQ(view.Replace(1), 3);
  EXPECT_EQ(state.replaceCount, 3);
  EXPECT_EQ(view.Text(), u"condogenate dog_1 dog. dog\r\nthe dog");
}

// The host's font and colours come with its change notices; the colours
// only while the view has no focus.
TEST_F(FormatHtmlWindowTest, TheHostsFontAndColoursComeWithItsNotices) {
  CFormatHtml& view = Open(u"a");
  CVar yes;
  yes.MakeEmpty();
  yes.SetLogical(1);
  SetPropertyText(host_, u"fontBold", u"");  // made, then given its value
  SetMemberByName(host_, u"fontBold", yes);
  SetPropertyText(host_, u"colorNormal", u"red/yellow");
  // 700 is the weight of bold; the font is taken over even while the view has the focus.
  EXPECT_EQ(settings_.Font().lfWeight, 700);
  EXPECT_EQ(settings_.Get(S::kTextColour), 0x000000) << "no colours while the view has the focus";
  // Losing the focus alone does not fetch the colours; the next change notice, here from the text,
  // brings them.
  parent_.SetFocus();
  SetPropertyText(host_, u"text", u"b");
  EXPECT_EQ(settings_.Get(S::kTextColour), 0x0000FF);
  // Yellow is red and green together, the two lower bytes. The part before the slash colours the
  // text, the part after it the background.
  EXPECT_EQ(settings_.Get(S::kBackgroundColour), 0x00FFFF);
  EXPECT_EQ(settings_.ColourText(), u"red/yellow");
  EXPECT_EQ(view.FirstParagraphText(), u"b");
}


TEST_F(FormatHtmlWindowTest, RemovingFormattingLeavesLinks) {
  CFormatHtml& view = Open(u"<b><a href=x>l</a></b> <i>m</i> <font color=red>n</font>");
  view.SelectAll();
  SendMessageW(view.hwnd, WM_COMMAND, 2795, 0);
  // Bold, italic and the font tag go, while the link stays with its attribute as it was written.
  EXPECT_EQ(view.Text(), u"<a href=x>l</a> m n");
  view.PlaceCaret(CaretPos{0, 0, 2}, false);
  // 2066 takes the caret from column 2 to the start of the text.
  SendMessageW(view.hwnd, WM_COMMAND, 2066, 0);
  EXPECT_EQ(view.Caret(), (CaretPos{}));
}


// A picture file of `width` by `height` pixels, 24 bits.
void WriteBitmapFile(const std::string& path, int width, int height) {
  // Rows of a bitmap file are filled up to a multiple of four bytes. Ten pixels need 30 bytes and
  // take 32; four need 12 and take 12.
  const int row = (width * 3 + 3) & ~3;
  // The pixels follow 14 bytes of file header and 40 of picture header. A picture of 10 by 6 gives
  // 54 + 32 * 6 = 246 bytes.
  const uint32_t size = 54 + static_cast<uint32_t>(row * height);
  // Filled with zeros, so the header fields not set below are 0 and the picture is black.
  std::string bytes(size, '\0');
  // Writes the low n bytes of a value with the lowest first, the byte order of the format,
  // whatever the machine's own is.
  const auto put = [&](size_t at, uint32_t value, int n) {
    for (int k = 0; k < n; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  // A failed assert ends this function alone; the calling test goes on and then fails at loading
  // the picture.
  ASSERT_EQ(ReplaceFileContents(path, bytes, false), 0);
}

TEST_F(FormatHtmlWindowTest, ImageTagProperties) {
  const std::string path = ::testing::TempDir() + "ftext_picture.bmp";
  WriteBitmapFile(path, 10, 6);
  CFormatHtml& view = Open(u"ab");
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  EXPECT_EQ(view.ImageWidth(0, 0), 0) << "no image selected";
  EXPECT_THROW(view.ImageSource(Utf8ToUtf16(::testing::TempDir() + "ftext_none.bmp"), 1), RuntimeError);
  EXPECT_EQ(view.FirstParagraphText(), u"ab") << "a picture that does not load changes nothing";
  view.ImageSource(Utf8ToUtf16(path), 1);
  ASSERT_NE(view.SelectedImage(), nullptr);
  // In the paragraph's text an image is one special character, so offsets and caret moves treat it
  // like a letter.
  EXPECT_EQ(view.FirstParagraphText(), std::u16string(u"a") + kImageCharacter + u"b");
  EXPECT_EQ(view.ImageWidth(0, 0), 10) << "without a width of its own: the picture's";
  EXPECT_EQ(view.ImageHeight(0, 0), 6);
  // A negative border is held at 0, and the call returns the value that now applies.
  EXPECT_EQ(view.ImageBorder(-3, 1), 0);
  EXPECT_EQ(view.ImageAlign(6, 1), 6);
  view.ImageWidth(20, 1);
  // Brings the changed properties into the tag, which is why the text is looked at only after it.
  view.ApplyImageProps();
  const std::u16string text = view.Text();
  EXPECT_NE(text.find(u"align=absmiddle"), std::u16string::npos) << std::string(text.begin(), text.end());
  EXPECT_NE(text.find(u"width=20"), std::u16string::npos);
  ASSERT_NE(view.SelectedImage(), nullptr) << "selected again at its new size";
  EXPECT_EQ(view.ImageRectOnScreen(*view.SelectedImage(), 0).right - view.ImageRectOnScreen(*view.SelectedImage(), 0).left, 20);

  // An image at the client's left edge: its handles are cut to the client.
  CFormatHtml& edge = Open((u"<img src=\"" + Utf8ToUtf16(path) + u"\">x").c_str());
  Click(3, 3);
  ASSERT_NE(edge.SelectedImage(), nullptr) << "a click on an image selects it";
  POINT origin{0, 0};
  ClientToScreen(edge.hwnd, &origin);
  EXPECT_EQ(edge.NibRect(0).left, origin.x);
  EXPECT_EQ(edge.NibRect(0).top, origin.y);
  // The point is in screen coordinates, as the handle rectangles are; the result is the handle's
  // index.
  EXPECT_EQ(edge.NibAt(POINT{origin.x + 1, origin.y + 1}), 0);
  Click(60, 3);
  EXPECT_EQ(edge.SelectedImage(), nullptr) << "a click elsewhere deselects it";
  std::remove(path.c_str());
}

TEST_F(FormatHtmlWindowTest, ResizingAnImageByItsHandles) {
  const std::string path = ::testing::TempDir() + "ftext_resize.bmp";
  WriteBitmapFile(path, 10, 6);
  CFormatHtml& view = Open(u"ab");
  view.PlaceCaret(CaretPos{0, 0, 1}, false);
  view.ImageSource(Utf8ToUtf16(path), 1);
  ASSERT_NE(view.SelectedImage(), nullptr);
  // A press on a handle, as the view sees it.
  const auto pressOn = [&](int nib) {
    // Presses in the middle of the handle. Its rectangle is in screen coordinates and the message
    // needs the view's, hence the conversion.
    RECT handle = view.NibRect(nib);
    POINT at{(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
    ScreenToClient(view.hwnd, &at);
    Send(WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
  };
  RECT image = view.ImageRectOnScreen(*view.SelectedImage(), 0);
  // Handle 7 moves the right and the bottom edge, so the size grows by the way the mouse went: 10
  // + 10 wide and 6 + 4 high.
  pressOn(7);
  ASSERT_TRUE(view.ImageResizing());
  EXPECT_EQ(view.ImageRubberRect().right, image.right) << "the rubber starts as the image";
  Send(WM_MOUSEMOVE, image.right + 10, image.bottom + 4, MK_LBUTTON);
  Send(WM_LBUTTONUP, image.right + 10, image.bottom + 4);
  EXPECT_FALSE(view.ImageResizing());
  EXPECT_EQ(view.ImageWidth(0, 0), 20);
  EXPECT_EQ(view.ImageHeight(0, 0), 10);
  ASSERT_NE(view.SelectedImage(), nullptr) << "selected again at its new size";
  // The top-left handle dragged past the opposite corner: normalised.
  image = view.ImageRectOnScreen(*view.SelectedImage(), 0);
  pressOn(0);
  // The right and bottom edges stay fixed. The handle ends 6 to the right of one and 3 below the
  // other, which leaves a rectangle of 6 by 3 with its corners swapped.
  Send(WM_MOUSEMOVE, image.right + 6, image.bottom + 3, MK_LBUTTON);
  Send(WM_LBUTTONUP, image.right + 6, image.bottom + 3);
  EXPECT_EQ(view.ImageWidth(0, 0), 6);
  EXPECT_EQ(view.ImageHeight(0, 0), 3);
  RECT clip{};
  GetClipCursor(&clip);
  // Wider than the parent's 400 pixels, so the cursor is no longer confined to the view as during
  // the drag.
  EXPECT_GT(clip.right - clip.left, 400) << "the cursor is free again";
  std::remove(path.c_str());
}

}  // namespace
}  // namespace vorn
