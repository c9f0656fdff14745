// A Text edited in place, as the form designer edits it: the engine's editor
// over the control's format record, the notices its window sends its
// parent, and what the control keeps when the editor closes.
#include <map>
#include <vector>

#include "app/mdi_child.h"
#include "controls/simple/text.h"
#include "forms/language/form_ag.h"
#include "forms/services/html_text.h"
#include "host/os/controls.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "host/os/fixed_metric_dc.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using TextInPlaceTest = FormFixture;

// The editor's parent: keeps the sub-codes it is sent and answers some.
class NoticeListener : public CWnd {
 public:
  std::vector<int32_t> codes;
  std::map<int32_t, intptr_t> answers;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* notice = reinterpret_cast<FormatHtmlNotice*>(lParam);
      if (notice->header.code != kFormatHtmlNotify) return 0;
      codes.push_back(notice->subCode);
      if (auto it = answers.find(notice->subCode); it != answers.end()) notice->result = it->second;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool Heard(int32_t code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
};

struct InPlace {
  CDefFormWind* form = nullptr;
  CPellanText* text = nullptr;
  NoticeListener listener;
  explicit InPlace(FormFixture&) {
    form = new CDefFormWind();
    EXPECT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, 400, 300);
    text = new CPellanText(form);
    text->SetText(u"Hello");
    text->SetInitialRect({10, 10, 200, 40});
    text->CreateWindowIfNeeded();
    listener.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, form, 7);
  }
  ~InPlace() {
    text->EndInPlaceEdit();
    listener.DestroyWindow();
    FormFixture::ReleaseFormWindow(form);
  }
  HWND Editor() const { return text->InPlaceEditorWindow(); }
  void Type(char16_t c) const { SendMessageW(Editor(), WM_CHAR, c, 0); }
  std::u16string Shown() const { return text->InPlaceEditor()->Text(); }
};

// The editor opens once over a hidden control, takes the focus for it, and
// its changed text becomes the control's text when it closes.
TEST_F(TextInPlaceTest, AnEditedTextBecomesTheControlsText) {
  InPlace t(*this);
  ISupports* object = t.text->GetLanguageObject();
  uint32_t textMember = 0;
  ASSERT_TRUE(GetMemberContainer(object)->FindMember(InternNameString(u"text"), &textMember, 0));
  auto* properties = QueryAs<IProperties>(object, kIidProperties);
  ASSERT_NE(properties, nullptr);
  properties->MarkMemberChanged(textMember, 0);
  ASSERT_EQ(t.text->BeginInPlaceEdit(t.listener.hwnd, {10, 10, 200, 40}, 5), 1);
  EXPECT_EQ(t.text->BeginInPlaceEdit(t.listener.hwnd, {10, 10, 200, 40}, 0), 0);  // one editor at a time
  ASSERT_NE(t.Editor(), nullptr);
  EXPECT_FALSE(GetWindowLongW(t.text->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(t.text->GetFocusWindow()->hwnd, t.Editor());
  EXPECT_EQ(t.Shown(), u"Hello");
  t.Type(u'!');
  EXPECT_EQ((std::vector<int32_t>{kNoticeMayEdit, kNoticeTextChanged, kNoticeCharacterTyped}), t.listener.codes);
  EXPECT_EQ(t.text->Text(), u"Hello");  // not yet the control's
  t.text->EndInPlaceEdit();
  EXPECT_EQ(t.Editor(), nullptr);
  EXPECT_EQ(t.text->Text(), u"Hello!");
  EXPECT_EQ(properties->MarkMemberChanged(textMember, 1), 1);  // marked for the designer to record
  EXPECT_TRUE(GetWindowLongW(t.text->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(t.text->GetFocusWindow(), static_cast<CWnd*>(t.text));
}

// The parent hears of focus, keys and the mouse first and may refuse what
// would change the text; the caret still moves.
TEST_F(TextInPlaceTest, TheParentHearsFirstAndMayRefuse) {
  InPlace t(*this);
  ASSERT_EQ(t.text->BeginInPlaceEdit(t.listener.hwnd, {10, 10, 200, 40}, 5), 1);
  NoticeListener& parent = t.listener;
  CFormatHtml* view = t.text->InPlaceEditor();
  ASSERT_NE(view, nullptr);
  const auto caret = [&] { return view->ToTextOffset(view->Caret()).offset; };

  parent.answers[kNoticeFocusRequested] = 0;  // a press does not take the focus
  SendMessageW(t.Editor(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
  EXPECT_NE(GetFocus(), t.Editor());
  EXPECT_EQ(parent.codes, (std::vector<int32_t>{kNoticeFocusRequested}));
  parent.answers.erase(kNoticeFocusRequested);
  EXPECT_EQ(t.Shown(), u"Hello");
  SetFocus(t.Editor());
  EXPECT_EQ(t.Shown(), u"Hello");
  EXPECT_TRUE(parent.Heard(kNoticeFocusGained));
  view->PlaceCaret(view->ToCaretPos(TextOffset{0, 5}), false);

  parent.codes.clear();
  parent.answers[kNoticeMayEdit] = 0;
  t.Type(u'x');
  SendMessageW(t.Editor(), WM_KEYDOWN, VK_DELETE, 0);
  SendMessageW(t.Editor(), WM_KEYDOWN, VK_BACK, 0);
  EXPECT_EQ(t.Shown(), u"Hello");
  EXPECT_FALSE(parent.Heard(kNoticeTextChanged));
  EXPECT_FALSE(parent.Heard(kNoticeCharacterTyped));
  SendMessageW(t.Editor(), WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(caret(), 4);
  parent.answers.erase(kNoticeMayEdit);
  t.Type(u'y');
  EXPECT_EQ(t.Shown(), u"Hellyo");
  t.Type(u'\t');  // moves the focus on (the parent's job), never into the text
  EXPECT_EQ(t.Shown(), u"Hellyo");
  EXPECT_TRUE(parent.Heard(kNoticeLeaveByKey));

  parent.codes.clear();
  const struct {
    UINT message;
    WPARAM key;
    int32_t heard;
  } told[] = {
      {WM_KEYDOWN, VK_ESCAPE, kNoticeCloseRequest}, {WM_KEYDOWN, VK_F1, kNoticeHelp},
      {WM_RBUTTONDOWN, MK_RBUTTON, kNoticeRightButtonDown}, {WM_MOUSEMOVE, 0, kNoticeMouseMove},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, kNoticeLeftDoubleClick},
  };
  for (const auto& c : told) {
    SendMessageW(t.Editor(), c.message, c.key, MAKELPARAM(2, 2));
    EXPECT_TRUE(parent.Heard(c.heard)) << c.heard;
  }
  SetFocus(parent.hwnd);
  EXPECT_TRUE(parent.Heard(kNoticeFocusLost));
}

// The record the engine reads, at its positions: wrap and its negation,
// the rotation with the font's turn, the colours, the twips unit; a wrap
// written while the editor is open reaches it, and the editor's font does
// not turn.
TEST_F(TextInPlaceTest, TheFormatRecordHoldsTheControlsStateByPosition) {
  InPlace t(*this);
  t.text->colorNormal = u"red/yellow";
  t.text->Rotate(1, true);
  t.text->Wrap(false, true);
  const FormatRecord& record = t.text->Format();
  const uint8_t* bytes = record.Bytes();
  const auto word = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
  EXPECT_EQ(word(0), 1440);
  EXPECT_EQ(word(8), 1);
  EXPECT_EQ(word(32), 0);
  EXPECT_EQ(word(36), 1);
  EXPECT_EQ(word(88), 1);
  EXPECT_EQ(word(96 + 8), -900);  // the font's escapement
  EXPECT_EQ(word(188), 0x0000FF);
  EXPECT_EQ(word(192), 0x00FFFF);
  EXPECT_EQ(word(60), 1);  // prefix
  ASSERT_EQ(t.text->BeginInPlaceEdit(t.listener.hwnd, {0, 0, 100, 20}, 0), 1);
  EXPECT_EQ(word(60), 0);  // no mnemonics while editing
  EXPECT_EQ(word(96 + 8), 0);
  t.text->Wrap(true, true);
  EXPECT_EQ(word(32), 1);
  EXPECT_EQ(word(36), 0);
  t.text->EndInPlaceEdit();
  EXPECT_EQ(word(60), 1);
}

// An editor that cannot open its window leaves no editor behind.
TEST_F(TextInPlaceTest, AnEditorWithoutParentWindowDoesNotOpen) {
  InPlace t(*this);
  EXPECT_EQ(t.text->BeginInPlaceEdit(nullptr, {0, 0, 100, 20}, 0), 0);
  EXPECT_EQ(t.Editor(), nullptr);
  EXPECT_TRUE(GetWindowLongW(t.text->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(t.text->Format().Get(FormatRecord::kPrefix), 1);
}

// Opened through the container, the editor lies in the container's window
// at the control's own place.
TEST_F(TextInPlaceTest, FromTheContainerTheEditorTakesTheControlsPlace) {
  InPlace t(*this);
  ASSERT_EQ(t.text->BeginInPlaceEditFromContainer(0), 1);
  CWnd* window = t.form->ContainerWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(t.Editor()), window->hwnd);
  const RECT place = RectIn(t.Editor(), window->hwnd);
  EXPECT_EQ(place.left, 10);
  EXPECT_EQ(place.top, 10);
  EXPECT_EQ(place.right, 200);
  EXPECT_EQ(place.bottom, 40);
}

// A form that closes while one of its Texts is edited in place takes the
// editor with it.
TEST_F(TextInPlaceTest, AFormClosingWhileEditingLetsTheEditorGo) {
  auto* form = new CDefFormWind();
  ASSERT_TRUE(form->CreateFormWindow());
  auto* text = new CPellanText(form);
  text->SetInitialRect({10, 10, 200, 40});
  text->CreateWindowIfNeeded();
  ASSERT_EQ(text->BeginInPlaceEditFromContainer(0), 1);
  HWND editor = text->InPlaceEditorWindow();
  ASSERT_TRUE(IsWindow(editor));
  ReleaseFormWindow(form);
  EXPECT_FALSE(IsWindow(editor));
}

// While the editor holds a selection, the print dialog offers it, and a
// print of the selection prints only the selected text.
TEST_F(TextInPlaceTest, ThePrintOfTheSelectionPrintsTheSelectedText) {
  InPlace t(*this);
  ASSERT_EQ(t.text->BeginInPlaceEdit(t.listener.hwnd, {10, 10, 200, 40}, 0), 1);
  CTZWPrintInfo request;
  request.dialog.Flags = PD_NOSELECTION;
  t.text->PreparePrint(request);
  EXPECT_TRUE(request.dialog.Flags & PD_NOSELECTION);  // nothing selected
  CFormatHtml* view = t.text->InPlaceEditor();
  view->PlaceCaret(CaretPos{0, 0, 1}, false);
  view->PlaceCaret(CaretPos{0, 0, 4}, true);
  t.text->PreparePrint(request);
  EXPECT_FALSE(request.dialog.Flags & PD_NOSELECTION);
  FixedMetrics metrics;
  metrics.printer = true;
  HDC dc = CreateFixedMetricDC(metrics);
  request.dialog.Flags |= PD_SELECTION;
  t.text->BeginPrint(dc, request);
  ASSERT_TRUE(t.text->PrintFits(request));
  TakeFixedMetricRecord(dc);
  t.text->PrintPage(dc, request);
  EXPECT_NE(TakeFixedMetricRecord(dc).find(" ell\n"), std::string::npos);
  EXPECT_FALSE(t.text->PrintFits(request));
  t.text->EndPrint(dc, request);
  DeleteDC(dc);
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

// Closing the editor tells the form that holds the Text that its member
// changed (the designer's baseline mark goes, the member's changed word
// is set), edited or not; no link orders the source while it is open.
// Its links show in the form's link colour.
TEST_F(TextInPlaceTest, ClosingTheEditorMarksTheFormsMemberChangedAndNoLinkOrdersItMeanwhile) {
  CDefFormWind* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  auto* text = new CPellanText(form, InternNameString(u"TEXT1"));
  text->CreateWindowIfNeeded();
  ISupports* formObject = form->LanguageObject();
  ISupports* object = text->GetLanguageObject();
  CVar held{};
  held.SetObject(object);
  SetMember(formObject, u"text1", held);
  held.Release();
  uint32_t id = 0;
  IBDispatchBag* bag = DynamicMemberOf(formObject, u"text1", &id);
  ASSERT_NE(bag, nullptr);
  bag->SetDynamicFlags(id, bag->GetDynamicFlags(id) | kSlotUnchanged);
  bag->SetDynamicWord(id, 0);

  EXPECT_EQ(text->LinkOrderCode(), -1);
  ASSERT_EQ(text->BeginInPlaceEditFromContainer(0), 1);
  EXPECT_EQ(text->LinkOrderCode(), 0);
  text->EndInPlaceEdit();
  EXPECT_EQ(text->LinkOrderCode(), -1);
  EXPECT_EQ(bag->GetDynamicFlags(id) & kSlotUnchanged, 0u);
  EXPECT_EQ(bag->GetDynamicWord(id) & kAttrChanged, kAttrChanged);
  EXPECT_EQ(text->Text(), u"Text1");

  // Links show in the form's linkColor, blue while it names none.
  EXPECT_EQ(text->Format().Get(FormatRecord::kLinkColour), 0xFF0000);
  auto* formAggregate = QueryAs<CFormAg>(formObject, kIidFormAggregateProps);
  ASSERT_NE(formAggregate, nullptr);
  formAggregate->HtmlText(0) = u"red";
  EXPECT_EQ(text->Format().Get(FormatRecord::kLinkColour), 0x0000FF);
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
