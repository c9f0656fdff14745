// What other parts ask of an Editor: the edit commands' state, the memo
// editor of a viewer, the grid's cell editor (the host window its keys and
// notes go to, the cell flags, PaintCell) and the format record it keeps
// as its settings change.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/mdi_child.h"
#include "forms/core/editor_interfaces.h"
#include "controls/editor/editor_control.h"
#include "forms/core/metrics.h"
#include "forms/core/form_window.h"
#include "host/os/controls.h"
#include "host/os/fixed_metric_dc.h"
#include "host/os/input.h"
#include "report/output/colors.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using EditorInterfacesTest = FormFixture;

// The window a cell editor serves: keeps the keys and notes it is sent.
class HostWindow : public CWnd {
 public:
  struct Heard {
    UINT message;
    WPARAM wParam;
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == kMessageEditorToHost) heard.push_back({message, wParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

struct RunningEditor {
  CDefFormWind* form;
  CPellanModiComm* editor;
  explicit RunningEditor(FormFixture& fixture) {
    form = fixture.RunningFormWindow(400, 300);
    form->SetMetric(kMetricPixels);
    editor = new CPellanModiComm(form);
    editor->CreateWindowIfNeeded();
    EXPECT_NE(editor->EditorWindow(), nullptr);
  }
  ~RunningEditor() { FormFixture::ReleaseFormWindow(form); }
  HWND Inner() const { return editor->EditorWindow()->hwnd; }
  void Type(char16_t c) const { SendMessageW(Inner(), WM_CHAR, c, 0); }
  // Selects from the `from`-th character to the `to`-th (a line end counts two).
  void Select(int from, int to) const {
    CFormatHtml* view = editor->EditorWindow();
    view->PlaceCaret(view->ToCaretPos(view->OffsetOfCharacter(from)), false);
    view->PlaceCaret(view->ToCaretPos(view->OffsetOfCharacter(to)), true);
  }
};

TEST_F(EditorInterfacesTest, EveryEditCommandMayActAndUndoFollowsAChange) {
  RunningEditor t(*this);
  auto* clip = QueryAs<IControlClipEdit>(static_cast<CPellanPanelObject*>(t.editor), kIidControlClipEdit);
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->CanUndo());
  EXPECT_TRUE(clip->CanCut() && clip->CanCopy() && clip->CanPaste() && clip->CanClear() && clip->CanSelectAll());
  SetFocus(t.Inner());
  t.Type(u'a');
  EXPECT_TRUE(clip->CanUndo());
}

// The standard edit commands, sent to the control (the form's edit items)
// or through the language's methods to its focus window, act on the text;
// the view has no undo.
TEST_F(EditorInterfacesTest, TheStandardEditCommandsActOnTheText) {
  RunningEditor t(*this);
  t.editor->SetEditorText(u"hello");
  t.editor->UpdateDisplay();
  SetFocus(t.Inner());
  const auto shown = [&] { return t.editor->CurrentText(); };
  SendMessageW(t.editor->hwnd, WM_COMMAND, kEditSelectAll, 0);
  t.editor->Aggregate()->EditCommand(kEditCopy);
  t.Select(5, 5);
  SendMessageW(t.editor->hwnd, WM_COMMAND, kEditPaste, 0);
  EXPECT_EQ(shown(), u"hellohello");
  t.Select(0, 5);
  t.editor->Aggregate()->EditCommand(kEditCut);
  EXPECT_EQ(shown(), u"hello");
  t.Select(0, 1);
  SendMessageW(t.editor->hwnd, WM_COMMAND, kEditClear, 0);
  EXPECT_EQ(shown(), u"ello");
  SendMessageW(t.editor->hwnd, WM_COMMAND, kEditUndo, 0);
  EXPECT_EQ(shown(), u"ello");
  EXPECT_TRUE(t.editor->IsModified());
}

// A viewer's Editor edits for its owner: it tells its host when it is
// left, its text is taken by Accept, and it has no size of its own.
TEST_F(EditorInterfacesTest, TheMemoEditorOfAViewerAnswersItsOwner) {
  RunningEditor t(*this);
  auto* memo = QueryAs<IMemoEditor>(static_cast<CPellanPanelObject*>(t.editor), kIidMemoEditor);
  ASSERT_NE(memo, nullptr);
  auto* owner = new CPellanModiComm(t.form);
  memo->SetMemoOwner(true, owner);
  EXPECT_EQ(t.editor->MemoOwner(), owner);
  EXPECT_EQ(memo->MemoViewerKind(), 3);
  EXPECT_EQ(memo->OwnerFrame(), static_cast<CWnd*>(t.form));
  EXPECT_EQ(memo->MemoCanClose(), 1);
  EXPECT_EQ(memo->MemoSlot5(), 0);
  int32_t width = 7, height = 9;
  EXPECT_EQ(memo->MemoNaturalSize(&width, &height), 0);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);

  HostWindow host;
  host.Create(nullptr, u"", WS_CHILD, RECT{0, 0, 10, 10}, t.form, 9);
  QueryAs<IColumnEditor>(static_cast<CPellanPanelObject*>(t.editor), kIidColumnEditor)->SetHostWindow(host.hwnd);
  SetFocus(t.Inner());
  t.Type(u'x');
  EXPECT_TRUE(memo->MemoIsModified());
  EXPECT_EQ(t.editor->Format().Get(FormatRecord::kModified), 1);
  EXPECT_EQ(memo->AcceptMemo(), 1);
  EXPECT_FALSE(memo->MemoIsModified());
  EXPECT_EQ(t.editor->Format().Get(FormatRecord::kModified), 0);
  SetFocus(t.form->hwnd);
  EXPECT_EQ(host.heard, (std::vector<HostWindow::Heard>{{kMessageEditorToHost, 1}}));
  host.DestroyWindow();
}

// As a grid's cell editor entered and not clicked into yet, the Editor
// sends the host the keys that move between cells; Home and End stay in
// the text. A click into the entered cell is announced, and from then on
// only Tab leaves it.
TEST_F(EditorInterfacesTest, ACellEditorSendsItsHostTheKeysThatLeaveTheCell) {
  RunningEditor t(*this);
  t.editor->SetEditorText(u"one\r\ntwo");
  t.editor->UpdateDisplay();
  HostWindow host;
  host.Create(nullptr, u"", WS_CHILD, RECT{0, 0, 10, 10}, t.form, 9);
  auto* column = QueryAs<IColumnEditor>(static_cast<CPellanPanelObject*>(t.editor), kIidColumnEditor);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetHostWindow(), nullptr);
  column->SetHostWindow(host.hwnd);
  EXPECT_EQ(column->GetHostWindow(), host.hwnd);
  SetFocus(t.Inner());

  struct Case {
    bool clicked;
    UINT key;
    bool forwarded;
  };
  const Case cases[] = {
      {false, VK_TAB, true},   {false, VK_NEXT, true},  {false, VK_DOWN, true}, {false, VK_LEFT, true},
      {false, VK_PRIOR, true}, {false, VK_HOME, false}, {false, VK_END, false}, {true, VK_TAB, true},
      {true, VK_LEFT, false},  {true, VK_NEXT, false},
  };
  t.editor->SetCellEditor(true, true);
  EXPECT_TRUE(t.editor->IsCellEditor());
  host.heard.clear();
  SendMessageW(t.Inner(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(t.Inner(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_TRUE(host.heard.empty()) << "a cell not entered is not announced";
  for (const Case& c : cases) {
    t.editor->SetCellActive(true, false);
    host.heard.clear();
    if (c.clicked) {
      SendMessageW(t.Inner(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      SendMessageW(t.Inner(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      EXPECT_EQ(host.heard, (std::vector<HostWindow::Heard>{{kMessageEditorToHost, 0}}));
    }
    host.heard.clear();
    SendMessageW(t.Inner(), WM_KEYDOWN, c.key, 0);
    const std::vector<HostWindow::Heard> expected =
        c.forwarded ? std::vector<HostWindow::Heard>{{WM_KEYDOWN, c.key}} : std::vector<HostWindow::Heard>{};
    EXPECT_EQ(host.heard, expected) << c.key << " clicked " << c.clicked;
  }
  host.DestroyWindow();
}

// A grid cell entered with the reload flag opens a text that was shut.
TEST_F(EditorInterfacesTest, AReloadedGridCellTakesTyping) {
  RunningEditor t(*this);
  t.editor->Modify(false, true);
  t.editor->SetCellEditor(true, true);
  t.editor->SetCellActive(true, false);
  t.editor->UpdateDisplay();
  EXPECT_FALSE(t.editor->Modify(false, false));
  t.editor->SetCellActive(true, true);
  t.editor->UpdateDisplay();
  EXPECT_TRUE(t.editor->Modify(false, false));
}

// PaintCell draws a cell in the editor's colours with its text inside,
// nothing outside, leaving the device context as it was; an empty cell paints
// nothing. (A printed form's Editor prints black on the page's white in the
// printer's font: the form printing test reads that back.)
TEST_F(EditorInterfacesTest, PaintCellDrawsTheTextInTheEditorsColours) {
  RunningEditor t(*this);
  t.editor->colorNormal = u"white/blue";
  uint32_t white = 0, blue = 0;
  ParseColorPair(u"white/blue", white, blue);
  t.editor->SetEditorText(u"Cell text");
  const RECT area{20, 10, 180, 50};
  Picture picture(area.right + 20, area.bottom + 20);
  const COLORREF textBefore = GetTextColor(picture.dc);
  t.editor->PaintCell(picture.dc, area);
  EXPECT_EQ(picture.At(area.right + 5, area.bottom + 5), RGB(255, 0, 255)) << "outside";
  EXPECT_EQ(picture.At(area.right - 2, area.bottom - 2), blue) << "the background";
  int lit = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) lit += picture.At(x, y) == white;
  EXPECT_GT(lit, 10) << "the text";
  EXPECT_EQ(GetTextColor(picture.dc), textBefore);
  Picture empty(200, 60);
  t.editor->PaintCell(empty.dc, RECT{50, 50, 50, 60});
  EXPECT_EQ(empty.At(50, 55), RGB(255, 0, 255));

  // A text whose tags format it shows as the view lays it out, without
  // its tags; with evalTags off the tags show.
  const auto whiteIn = [&](bool tags) {
    t.editor->EvalTags(tags, true);
    t.editor->SetEditorText(u"<b>Cell</b> text");
    Picture cell(area.right + 20, area.bottom + 20);
    t.editor->PaintCell(cell.dc, area);
    EXPECT_EQ(cell.At(area.right + 5, area.bottom + 5), RGB(255, 0, 255)) << "outside";
    EXPECT_EQ(cell.At(area.right - 2, area.bottom - 2), blue) << "the background";
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) count += cell.At(x, y) != blue;
    return count;
  };
  const int formatted = whiteIn(true), literal = whiteIn(false);
  EXPECT_GT(formatted, 10);
  EXPECT_LT(formatted * 4, literal * 3) << "the tags are not drawn";
}

// The record holds the Editor's settings by position as they change.
TEST_F(EditorInterfacesTest, TheFormatRecordFollowsTheEditorsSettings) {
  RunningEditor t(*this);
  using F = FormatRecord;
  const FormatRecord& r = t.editor->Format();
  struct Start {
    F::Field field;
    int32_t value;
  };
  for (const Start& s : {Start{F::kAnchorFlag, 1}, Start{F::kEngineFlag24, 1}, Start{F::kNotWrap, 1},
                         Start{F::kInterpretTags, 1}, Start{F::kPopupMenu, 1}, Start{F::kPrefix, 0},
                         Start{F::kEngineFlag72, 0}, Start{F::kScrollBarMode, 2}, Start{F::kReadOnly, 0},
                         Start{F::kLineNumber, 1}, Start{F::kColumnNumber, 1}, Start{F::kTabMovesFocus, 1}})
    EXPECT_EQ(r.Get(s.field), s.value) << s.field;

  t.editor->Modify(false, true);
  EXPECT_EQ(r.Get(F::kReadOnly), 1);
  t.editor->Modify(true, true);
  EXPECT_EQ(r.Get(F::kReadOnly), 0);
  t.editor->Wrap(false, true);
  EXPECT_EQ(r.Get(F::kWrap), 0);
  EXPECT_EQ(r.Get(F::kNotWrap), 1);
  t.editor->Wrap(true, true);
  EXPECT_EQ(r.Get(F::kWrap), 1);
  EXPECT_EQ(r.Get(F::kNotWrap), 0);
  t.editor->EvalTags(false, true);
  t.editor->PopupEnable(false, true);
  t.editor->ScrollBar(0, true);
  EXPECT_EQ(r.Get(F::kInterpretTags), 0);
  EXPECT_EQ(r.Get(F::kPopupMenu), 0);
  EXPECT_EQ(r.Get(F::kScrollBarMode), 0);
  t.editor->Margin(false, 3, true);  // pixels
  EXPECT_EQ(r.Get(F::kMarginHorizontal), 45);
  t.editor->Aggregate()->cuaTab = false;
  t.editor->UpdateDisplay();
  EXPECT_EQ(r.Get(F::kTabMovesFocus), 0);

  t.editor->SetEditorText(u"a\r\nb\r\nc");
  t.editor->UpdateDisplay();
  t.editor->LineNo(3, true);
  EXPECT_EQ(r.Get(F::kLineNumber), 3);

  // The colours painted in: colorHighLight while focused.
  t.editor->colorNormal = u"black/white";
  t.editor->SetColorHighLight(u"white/blue");
  uint32_t white = 0, blue = 0;
  ParseColorPair(u"white/blue", white, blue);
  SetFocus(t.Inner());
  EXPECT_EQ(r.Get(F::kTextColour), static_cast<int32_t>(white));
  EXPECT_EQ(r.Get(F::kBackgroundColour), static_cast<int32_t>(blue));
  EXPECT_EQ(r.Get(F::kRepaintNeeded), 1);
  SetFocus(nullptr);  // the form itself would hand the focus back to its control
  EXPECT_EQ(r.Get(F::kTextColour), 0);
  EXPECT_EQ(r.Get(F::kBackgroundColour), static_cast<int32_t>(white));
}

// A display update (a refresh, a window made again) reads the bound file
// as it is on the disk now; a text typed and not yet saved stays as typed.
TEST_F(EditorInterfacesTest, ADisplayUpdateRereadsTheFileButKeepsUnsavedTyping) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("editor-display-" + std::to_string(::getpid()) + ".txt");
  const auto write = [&](const char* text) { std::ofstream(file, std::ios::trunc) << text; };
  write("one");
  RunningEditor t(*this);
  CVar link{};
  link.SetString(u"filename " + file.u16string());
  t.editor->DataLinkMember(link, true);
  link.Release();
  EXPECT_EQ(t.editor->CurrentText(), u"one");
  write("two words");
  t.editor->UpdateDisplay();
  EXPECT_EQ(t.editor->CurrentText(), u"two words");

  SetFocus(t.Inner());
  t.Type(u'x');
  const std::u16string typed = t.editor->CurrentText();
  ASSERT_NE(typed, u"two words");
  write("three");
  t.editor->UpdateDisplay();
  EXPECT_EQ(t.editor->CurrentText(), typed);
  EXPECT_TRUE(t.editor->IsModified());
  std::filesystem::remove(file);
}

// A bound file removed from the disk shows empty after a display update or
// a cell paint, and neither makes it again; a cell paint of an unchanged
// file leaves the text the program set alone.
TEST_F(EditorInterfacesTest, ARemovedFileStaysRemoved) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("editor-removed-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file, std::ios::trunc) << "on disk";
  RunningEditor t(*this);
  CVar link{};
  link.SetString(u"filename " + file.u16string());
  t.editor->DataLinkMember(link, true);
  link.Release();
  Picture picture(200, 60);
  t.editor->SetEditorText(u"set by the program");
  t.editor->PaintCell(picture.dc, RECT{0, 0, 200, 60});
  EXPECT_EQ(t.editor->GetEditorText(), u"set by the program");
  std::filesystem::remove(file);
  for (int i = 0; i < 3; ++i) {
    t.editor->PaintCell(picture.dc, RECT{0, 0, 200, 60});
    t.editor->UpdateDisplay();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(t.editor->CurrentText(), u"");
  EXPECT_TRUE(t.editor->Modify(false, false));
}

// The Editor's own print job goes on from page to page with its whole text,
// past the control's size; the open editor's selection prints when chosen.
TEST_F(EditorInterfacesTest, APrintedEditorGoesOnFromPageToPage) {
  RunningEditor t(*this);
  t.editor->SetEditorText(u"one\r\ntwo\r\nthree\r\nfour\r\nfive");
  t.editor->UpdateDisplay();
  FixedMetrics metrics;
  metrics.printer = true;
  metrics.vertRes = 1500;  // lines of 200 twips; margins of 500 leave room for two
  HDC dc = CreateFixedMetricDC(metrics);
  const auto print = [&](DWORD flags) {
    CTZWPrintInfo request;
    t.editor->PreparePrint(request);
    EXPECT_EQ(request.GetMaxPage(), kUnknownLastPage);
    request.dialog.Flags |= flags;
    t.editor->BeginPrint(dc, request);
    std::string pages;
    for (request.currentPage = 1; t.editor->PrintFits(request); ++request.currentPage) {
      TakeFixedMetricRecord(dc);
      t.editor->PrintPage(dc, request);
      pages += "page " + std::to_string(request.currentPage) + "\n";
      std::istringstream record(TakeFixedMetricRecord(dc));
      for (std::string line; std::getline(record, line);)
        if (line.rfind("text 0,", 0) == 0) pages += line + "\n";
    }
    t.editor->EndPrint(dc, request);
    return pages;
  };
  EXPECT_EQ(print(0),
            "page 1\ntext 0,500 h=200 c=000000 one\ntext 0,700 h=200 c=000000 two\n"
            "page 2\ntext 0,500 h=200 c=000000 three\ntext 0,700 h=200 c=000000 four\n"
            "page 3\ntext 0,500 h=200 c=000000 five\n");
  t.Select(5, 8);
  EXPECT_EQ(print(PD_SELECTION), "page 1\ntext 0,500 h=200 c=000000 two\n");
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn
