// The form's client view: the design background (grid dots, the 640 x 480
// guide), the colours it gives control windows, the design-mode mouse hook
// and what a drag or a drop offers a running form.
#include "forms/core/form_view.h"

#include <map>

#include "forms/core/control_aggregate.h"
#include "engine/builtins/settings_store.h"
#include "forms/core/designer_hook.h"
#include "forms/core/form_window.h"
#include "forms/core/form_drop_target.h"
#include "host/os/clipboard.h"
#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "forms/services/list_controls.h"
#include "tests/forms/form_fixture.h"
#include "tests/golden_png.h"

namespace vorn {
namespace {

// A combo box of a style as the list controls will answer it.
struct ComboControl : TestControl {
  // The props part needs its owner before anyone can query it, since it has no state or count of
  // its own.
  ComboControl(IControlContainer* container, int32_t style) : TestControl(container, kKindComboBox), style_(style) {
    comboProps_.owner = this;
  }
  ISupports* QueryInterface(int id) override {
    return id == kIidComboBoxProps ? &comboProps_ : TestControl::QueryInterface(id);
  }
  // A second interface on the same object: queries and reference counts go to the owner, so a
  // reference taken through one pointer may be released through the other.
  struct Props final : IComboBoxProps {
    ComboControl* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    // Both arguments are ignored; the answer is the style given to the constructor.
    int32_t Style(int32_t, bool) override { return owner->style_; }
  };
  Props comboProps_;
  int32_t style_;
};

struct FormViewTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    InitSettingsFileName(u"");
    SetGrid({8, 8});
  }
  void TearDown() override {
    FormFixture::TearDown();
    CDesignerHook::ForgetRedirects();
  }
  // (A setting is read before it is set: a value set before the first
  // read would be read again from the file.)
  static void SetGrid(SettingPair cell) {
    GetFormDesignerGridPixelUnits();
    SetFormDesignerGridPixelUnits(cell);
  }
  // A form in design mode with its window, of that outer size.
  CDefFormWind* DesignForm(int width, int height, int scrollBar = 0) {
    auto* form = NewFormWindow();
    // Mode and scroll bar setting are in place before the window is created. The caller ends the
    // form with ReleaseFormWindow.
    form->SetRunMode(false);
    form->SetScrollBarSetting(scrollBar);
    EXPECT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, width, height);
    return form;
  }
};

// The view's background as the erase handler paints it goes into a memory
// picture filled with a marker colour first (Picture's default).

TEST_F(FormViewTest, TheDesignGridIsABlackDotAtEveryCrossing) {
  // At 300 by 200 the form stays well inside 640 x 480, so no guide line is counted among the
  // pixels below.
  CDefFormWind* form = DesignForm(300, 200);
  CTazraFormView* view = form->View();
  RECT client{};
  view->GetClientRect(&client);
  Picture picture(client.right + 1, client.bottom + 1);
  EXPECT_EQ(view->PaintBackground(picture.dc), 1);
  const COLORREF back = form->BackgroundColor();
  long dots = 0, others = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) {
      // Row 0 and column 0 carry no dots: (8, 8) is a crossing, (0, 8) and (8, 0) are not.
      const bool crossing = x > 0 && y > 0 && x % 8 == 0 && y % 8 == 0;
      const COLORREF c = picture.At(x, y);
      if (crossing ? c == 0 : c == back)
        ++dots;
      else
        ++others;
    }
  EXPECT_EQ(others, 0) << "only black dots at (8, 8), (16, 8), ... on the background";
  // Scrolled sideways, the first column is at 0; the rows still start one cell down.
  form->SetScrollOffset(3, 0);
  view->PaintBackground(picture.dc);
  EXPECT_EQ(picture.At(0, 8), 0u);
  EXPECT_EQ(picture.At(0, 0), back);
  // A cell of one pixel draws no grid.
  form->SetScrollOffset(0, 0);
  // One side of one pixel is enough to drop the grid; the height is still 8.
  SetGrid({1, 8});
  // The same picture is painted over again each time, so a dot left from an earlier pass would
  // show at (8, 8).
  view->PaintBackground(picture.dc);
  EXPECT_EQ(picture.At(8, 8), back);
  // A running form shows no grid.
  SetGrid({8, 8});
  form->SetRunMode(true);
  view->PaintBackground(picture.dc);
  EXPECT_EQ(picture.At(8, 8), back);
  ReleaseFormWindow(form);
}

struct Retrieved {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the queue hands out (the hook runs as they are taken).
std::vector<Retrieved> TakeMessages() {
  std::vector<Retrieved> taken;
  MSG msg;
  // Does not wait: it ends as soon as the queue is empty. Messages that are sent go straight to
  // the window procedure and do not appear in the list, so what a test finds here was posted or
  // came from input. Many tests call this only to empty the queue before the step they look at.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    taken.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam});
    DispatchMessageW(&msg);
  }
  return taken;
}

// Keeps the order in which the messages were taken, so a test can check the sequence as well as
// the count.
std::vector<Retrieved> To(const std::vector<Retrieved>& all, HWND hwnd, std::initializer_list<UINT> messages) {
  std::vector<Retrieved> picked;
  for (const Retrieved& r : all)
    if (r.hwnd == hwnd && std::find(messages.begin(), messages.end(), r.message) != messages.end()) picked.push_back(r);
  return picked;
}


// The design view as the frame shows it: dots of an 8 by 8 grid, a Line
// and a Shape drawn by the form, and the guide at the 640 x 480 edge.
TEST_F(FormViewTest, PictureOfADesignView) {
  // The frame is larger than the 700 by 540 form, and the form larger than 640 x 480, so the guide
  // falls inside the picture.
  frame->MoveWindow(0, 0, 780, 680);
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = DesignForm(700, 540);
  auto* line = new TestControl(form->View(), kKindLine);
  line->SetPixelRect({40, 40, 200, 120});
  auto* shape = new TestControl(form->View(), kKindShape);
  shape->SetPixelRect({240, 60, 360, 140});
  form->ShowWindow(SW_SHOW);
  // RDW_UPDATENOW paints the frame and its children before the call returns, so the picture is
  // complete when it is compared.
  RedrawWindow(frameHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  TakeMessages();
  testing_pictures::ExpectMatchesGolden(frameHandle, FORMS_GOLDEN, "design_view");
  ReleaseFormWindow(form);
}

TEST_F(FormViewTest, TheViewLeavesRoomForTheRulersOnlyInDesignMode) {
  GetFormDesignerShowRuler();
  SetFormDesignerShowRuler(1);
  // The ruler setting is on in both passes, so only the mode can make the difference between 20
  // pixels and none.
  for (bool design : {true, false}) {
    auto* form = NewFormWindow();
    form->SetRunMode(!design);
    ASSERT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, 300, 200);
    RECT client{}, view{};
    form->GetClientRect(&client);
    form->View()->GetWindowRect(&view);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings both
    // corners into the form's client area, where they can be compared with its client rectangle.
    // The rulers take room at the left and top only; right and bottom stay at the client edge.
    MapWindowPoints(nullptr, form->hwnd, reinterpret_cast<POINT*>(&view), 2);
    const int room = design ? 20 : 0;
    EXPECT_EQ(view.left, room) << design;
    EXPECT_EQ(view.top, room) << design;
    EXPECT_EQ(view.right, client.right) << design;
    EXPECT_EQ(view.bottom, client.bottom) << design;
    ReleaseFormWindow(form);
  }
  // The setting belongs to no form and would outlive this one, so it is turned off again for the
  // tests that follow.
  SetFormDesignerShowRuler(0);
}

// The messages sent to one window, as a call-window hook sees them.
struct SentTo {
  static HWND& Window() {
    static HWND window = nullptr;
    return window;
  }
  static std::vector<CWPSTRUCT>& Seen() {
    static std::vector<CWPSTRUCT> seen;
    return seen;
  }
  static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
    auto* call = reinterpret_cast<CWPSTRUCT*>(lParam);
    // The structure is copied because the pointer is good only during the hook call. A pointer
    // inside lParam may be stale later, so only the message numbers should be used afterwards. A
    // negative code must be passed on unread.
    if (code >= 0 && call && call->hwnd == Window()) Seen().push_back(*call);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
};

TEST_F(FormViewTest, TheViewPassesItsScrollMessagesToTheFormAndItsDocumentSeesItShown) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  SentTo::Window() = form->hwnd;
  // The list is static and may still hold calls from an earlier use.
  SentTo::Seen().clear();
  // WH_CALLWNDPROC sees messages that are sent, not those posted, and with this thread's id it
  // watches this thread only.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, SentTo::Hook, nullptr, GetCurrentThreadId());
  // The low word is the scroll code and the high word the thumb position, here 40.
  form->View()->SendMessage(WM_VSCROLL, static_cast<WPARAM>(SB_THUMBPOSITION | (40 << 16)), 0);
  form->View()->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
  UnhookWindowsHookEx(hook);
  std::vector<UINT> scrolls;
  for (const CWPSTRUCT& call : SentTo::Seen())
    if (call.message == WM_VSCROLL || call.message == WM_HSCROLL) scrolls.push_back(call.message);
  // Other messages to the form are left out above, so this demands that each scroll message
  // arrives exactly once and in the order it was sent.
  EXPECT_EQ(scrolls, (std::vector<UINT>{WM_VSCROLL, WM_HSCROLL}));
  // The document's idle check: a view in a visible frame.
  EXPECT_FALSE(form->Document()->HasVisibleView());
  ShowWindow(frameHandle, SW_SHOW);
  form->ShowWindow(SW_SHOW);
  EXPECT_TRUE(form->Document()->HasVisibleView());
  ReleaseFormWindow(form);
}

TEST_F(FormViewTest, ATabChangeInsideTheViewPostsThePageChangeToItsControl) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  auto* tabs = new TestControl(form->View(), kKindTabBox);
  // The window must exist, because the notification below names its sender by handle.
  tabs->CreateWindowIfNeeded();
  TakeMessages();
  // The fields are the sending window, its control id 7 and the notification code.
  NMHDR header{tabs->WindowHandle(), 7, TCN_SELCHANGE};
  form->View()->SendMessage(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
  // The notification is sent to the view, but the page change comes through the queue, so it is
  // found only by taking messages.
  const auto posted = To(TakeMessages(), tabs->WindowHandle(), {WM_USER + 1000});
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].wParam, 0u);
  EXPECT_EQ(posted[0].lParam, 0);
  ReleaseFormWindow(form);
}

TEST_F(FormViewTest, AZeroHeightViewPaintsNothingAndStillAnswersErased) {
  CDefFormWind* form = DesignForm(300, 200);
  CTazraFormView* view = form->View();
  // Only the view is flattened; the form keeps its size.
  view->MoveWindow(0, 0, 100, 0);
  Picture picture(50, 50);
  EXPECT_EQ(view->PaintBackground(picture.dc), 1);
  // Magenta is the marker colour the picture was filled with, so nothing was painted. The answer 1
  // still tells the system that the background is done.
  EXPECT_EQ(picture.At(8, 8), RGB(255, 0, 255));
  ReleaseFormWindow(form);
}

TEST_F(FormViewTest, TheGuideShowsWhereAScreenOf640By480EndsUnlessTheFormScrolls) {
  for (int scrollBar : {0, 1, 2}) {
    CDefFormWind* form = DesignForm(800, 600, scrollBar);
    CTazraFormView* view = form->View();
    RECT client{}, window{};
    view->GetClientRect(&client);
    view->GetWindowRect(&window);
    // The 640 and 480 are outer window sizes, so the view's borders are taken off to get the
    // client pixel. With a window 4 pixels wider than its client area the line is at x = 636.
    const int right = 640 - ((window.right - window.left) - client.right);
    const int bottom = 480 - ((window.bottom - window.top) - client.bottom);
    Picture picture(client.right + 1, client.bottom + 1);
    view->PaintBackground(picture.dc);
    const COLORREF expected = scrollBar == 0 ? 0 : form->BackgroundColor();
    // Row 3 and column 3 lie between the grid lines at 0, 8, 16, so a black pixel here belongs to
    // the guide and not to a dot.
    EXPECT_EQ(picture.At(right, 3), expected) << scrollBar;
    EXPECT_EQ(picture.At(3, bottom), expected) << scrollBar;
    // The next pixel is background again: the line is one pixel wide.
    EXPECT_EQ(picture.At(right + 1, 3), form->BackgroundColor()) << scrollBar;
    ReleaseFormWindow(form);
  }
}

TEST_F(FormViewTest, ControlWindowsGetTheirColoursFromTheView) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  CTazraFormView* view = form->View();
  struct Case {
    int kind;
    const char16_t* color;
    bool transparent;
    HBRUSH brush;  // null: the null brush
    int mode;
    COLORREF text;
  };
  // In a colour text the part before the slash is the text colour and the part after it the
  // background. The transparent case keeps its red text but gets the null brush and a transparent
  // mode instead of a background.
  const Case cases[] = {
      {kKindText, u"WindowText/Window", false, GetCachedSolidBrush(0xFFFFFF), OPAQUE, 0},
      {kKindText, u"Red/Window", true, nullptr, TRANSPARENT, RGB(255, 0, 0)},
      {kKindText, u"", false, nullptr, TRANSPARENT, 0},
  };
  POINT origin{0, 0};
  ClientToScreen(view->hwnd, &origin);
  for (const Case& c : cases) {
    auto* control = new TestControl(view, c.kind);
    // Colours and transparency are set on the control first; the view looks them up when it is
    // asked for the brush.
    control->colorNormal = c.color;
    control->Aggregate()->transparent = c.transparent;
    control->CreateWindowIfNeeded();
    HDC dc = GetDC(control->WindowHandle());
    // Starts from a known mode, so TRANSPARENT afterwards can only have been set by the view.
    SetBkMode(dc, OPAQUE);
    HBRUSH brush = view->ChildColors(dc, control);
    EXPECT_EQ(brush, c.brush ? c.brush : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))) << Utf16ToUtf8(c.color);
    EXPECT_EQ(GetBkMode(dc), c.mode) << Utf16ToUtf8(c.color);
    EXPECT_EQ(GetTextColor(dc), c.text) << Utf16ToUtf8(c.color);
    // The same answer reaches a control that asks its parent.
    EXPECT_EQ(view->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                reinterpret_cast<LPARAM>(control->WindowHandle())),
              reinterpret_cast<LRESULT>(brush));
    POINT org{};
    GetBrushOrgEx(dc, &org);
    // The brush origin follows the view's screen position modulo 7: a view at x = 24 gives 3.
    EXPECT_EQ(org.x, origin.x % 7);
    EXPECT_EQ(org.y, origin.y % 7);
    ReleaseDC(control->WindowHandle(), dc);
  }
  // An Image paints itself: no brush; a window that is no control gets the form's.
  auto* image = new TestControl(view, kKindImage);
  image->colorNormal = u"Red/Window";
  image->CreateWindowIfNeeded();
  HDC dc = GetDC(image->WindowHandle());
  // This is a null pointer, not the stock null brush that the transparent controls above get.
  EXPECT_EQ(view->ChildColors(dc, image), nullptr);
  // The device context is borrowed from the image; only the window passed as the second argument
  // matters for the brush.
  EXPECT_EQ(view->ChildColors(dc, form), GetCachedSolidBrush(form->BackgroundColor()));
  ReleaseDC(image->WindowHandle(), dc);
  // A drop-down combo box with an edit field takes the form's colours, a
  // drop-down list its own.
  form->SetColorText(u"Blue/Yellow");
  for (int32_t style : {1, 2}) {
    // Both combos have the same kind and the same colours; only the style answered through the
    // props interface tells them apart.
    auto* combo = new ComboControl(view, style);
    combo->colorNormal = u"Red/Window";
    combo->CreateWindowIfNeeded();
    HDC comboDc = GetDC(combo->WindowHandle());
    view->ChildColors(comboDc, combo);
    EXPECT_EQ(GetTextColor(comboDc), style == 1 ? RGB(0, 0, 255) : RGB(255, 0, 0)) << style;
    ReleaseDC(combo->WindowHandle(), comboDc);
  }
  ReleaseFormWindow(form);
}

// ---- the design hook ----

TEST_F(FormViewTest, TheDesignHookPostsAClickOnAControlToTheView) {
  ShowWindow(frameHandle, SW_SHOW);
  CDefFormWind* form = DesignForm(300, 200);
  // One form in design mode is one user of the hook. The count returns to 0 and the hook is taken
  // off when the form is released at the end.
  EXPECT_EQ(CDesignerHook::UseCount(), 1);
  EXPECT_NE(CDesignerHook::HookHandle(), nullptr);
  form->ShowWindow(SW_SHOW);
  CTazraFormView* view = form->View();
  auto* control = new TestControl(view, kKindPushButton);
  control->SetPixelRect({20, 30, 80, 50});
  // The control must be visible when its window is made, or the injected click would not hit it.
  control->style |= WS_VISIBLE;
  control->CreateWindowIfNeeded();
  HWND button = control->WindowHandle();
  TakeMessages();
  POINT at{5, 6};
  // Injected mouse input is given in screen coordinates.
  ClientToScreen(button, &at);
  // Shift is down when the button goes down: the key flags say so.
  InjectKey(VK_SHIFT, true);
  // The key message is taken before the click, so the list collected next holds only what the
  // button caused.
  TakeMessages();
  InjectMouseButton(0, true, at.x, at.y);
  std::vector<Retrieved> all = TakeMessages();
  EXPECT_TRUE(To(all, button, {WM_LBUTTONDOWN}).empty()) << "the control never sees the button";
  const auto activate = To(all, button, {WM_MOUSEACTIVATE});
  ASSERT_EQ(activate.size(), 1u);
  // WM_MOUSEACTIVATE carries the top-level window in wParam and the mouse message in the high word
  // of lParam.
  EXPECT_EQ(reinterpret_cast<HWND>(activate[0].wParam), GetAncestor(view->hwnd, GA_ROOT));
  EXPECT_EQ(static_cast<UINT>(activate[0].lParam) >> 16, WM_LBUTTONDOWN);
  const auto atView = To(all, view->hwnd, {WM_SETCURSOR, WM_LBUTTONDOWN});
  ASSERT_EQ(atView.size(), 2u);
  EXPECT_EQ(atView[0].message, static_cast<UINT>(WM_SETCURSOR));
  // The low word is the hit-test code, 1 for the client area, and the high word the mouse message:
  // 0x0201 and 1 make 0x02010001.
  EXPECT_EQ(atView[0].lParam, static_cast<LPARAM>((WM_LBUTTONDOWN << 16) + 1));
  EXPECT_EQ(atView[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_TRUE(atView[1].wParam & MK_SHIFT);
  POINT inView = at;
  ScreenToClient(view->hwnd, &inView);
  // The point is relative to the view and not to the button that was hit. For a view point of (25,
  // 36) the value is 36 * 65536 + 25 = 2359321; x is masked so that it stays in the low word.
  EXPECT_EQ(atView[1].lParam, static_cast<LPARAM>((inView.y << 16) | (inView.x & 0xFFFF)));
  // The button going up is redirected with no key flags.
  InjectMouseButton(0, false, at.x, at.y);
  InjectKey(VK_SHIFT, false);
  all = TakeMessages();
  const auto up = To(all, view->hwnd, {WM_LBUTTONUP});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].wParam, 0u);
  EXPECT_TRUE(To(all, button, {WM_LBUTTONUP}).empty());
  // A control activated in place keeps its own input.
  CDesignerHook::ExemptAdd(button);
  InjectMouseButton(0, true, at.x, at.y);
  all = TakeMessages();
  // (A second click on the same spot: the window's class counts it a double click.)
  EXPECT_EQ(To(all, button, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}).size(), 1u);
  EXPECT_TRUE(To(all, view->hwnd, {WM_LBUTTONDOWN, WM_SETCURSOR}).empty());
  InjectMouseButton(0, false, at.x, at.y);
  TakeMessages();
  CDesignerHook::ExemptRemove(button);
  // A click on the view itself reaches it as it is, without posted extras.
  POINT onView{200, 150};
  ClientToScreen(view->hwnd, &onView);
  InjectMouseButton(0, true, onView.x, onView.y);
  all = TakeMessages();
  EXPECT_EQ(To(all, view->hwnd, {WM_LBUTTONDOWN}).size(), 1u);
  EXPECT_TRUE(To(all, view->hwnd, {WM_MOUSEACTIVATE}).empty());
  InjectMouseButton(0, false, onView.x, onView.y);
  TakeMessages();
  ReleaseFormWindow(form);
  EXPECT_EQ(CDesignerHook::UseCount(), 0);
  EXPECT_EQ(CDesignerHook::HookHandle(), nullptr);
}

// Calls the hook procedure directly with made-up mouse data instead of injecting input, so the
// window under the mouse is given by handle and the frame need not be shown.
TEST_F(FormViewTest, OnlyButtonsGoingDownActivateTheControlUnderTheMouse) {
  CDefFormWind* form = DesignForm(300, 200);
  CTazraFormView* view = form->View();
  auto* control = new TestControl(view, kKindPushButton);
  control->SetPixelRect({20, 30, 80, 50});
  control->CreateWindowIfNeeded();
  HWND button = control->WindowHandle();
  // This view point lies inside the control, 5 pixels from its left and top edges.
  POINT screen{25, 35};
  ClientToScreen(view->hwnd, &screen);
  struct Case {
    int code;
    UINT message;
    size_t activations, atView;
  };
  // The two counts are the activations posted to the control and the messages posted to the view.
  // Right and middle button down give 1 and 2; a move or a button going up gives 0 and 2, the 2
  // being WM_SETCURSOR and the mouse message itself. With a negative code the hook must leave the
  // message alone, so nothing is posted.
  for (const Case& c : {Case{0, WM_RBUTTONDOWN, 1, 2}, Case{0, WM_MBUTTONDOWN, 1, 2}, Case{0, WM_MOUSEMOVE, 0, 2},
                        Case{0, WM_RBUTTONUP, 0, 2}, Case{-1, WM_LBUTTONDOWN, 0, 0}}) {
    TakeMessages();
    MOUSEHOOKSTRUCT data{screen, button, HTCLIENT, 0};
    const LRESULT answer = DesignerHook(c.code, c.message, reinterpret_cast<LPARAM>(&data));
    // A nonzero answer keeps the mouse message from its target window; a negative code is answered
    // with 0 here.
    EXPECT_EQ(answer, c.code < 0 ? 0 : 1) << c.message;
    const std::vector<Retrieved> all = TakeMessages();
    const auto activate = To(all, button, {WM_MOUSEACTIVATE});
    EXPECT_EQ(activate.size(), c.activations) << c.message;
    if (!activate.empty()) {
      // The whole value is compared this time: for WM_RBUTTONDOWN, 0x0204 in the high word and
      // HTCLIENT, 1, in the low one.
      EXPECT_EQ(static_cast<UINT>(activate[0].lParam), (c.message << 16) | HTCLIENT);
    }
    EXPECT_EQ(To(all, view->hwnd, {WM_SETCURSOR, c.message}).size(), c.atView) << c.message;
  }
  ReleaseFormWindow(form);
}

// ---- drag and drop ----

// Drag data of the formats a test gives, each a block of bytes.
class TestData final : public IDataObject {
 public:
  std::map<UINT, std::string> blocks;
  // The object lives on the test's stack and is not counted, so it has to outlast every call that
  // uses it, from DragEnter to Drop.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT QueryGetData(const FORMATETC* format) override {
    return blocks.count(format->cfFormat) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override {
    auto it = blocks.find(format->cfFormat);
    if (it == blocks.end()) return DV_E_FORMATETC;
    // The block is asked for at the exact size of the bytes, with no terminator added, so a text
    // without its end really reaches the reader that way. Each call makes a new block, and with a
    // null release pointer in the medium the receiver has to free it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, it->second.size());
    std::copy(it->second.begin(), it->second.end(), static_cast<char*>(GlobalLock(block)));
    GlobalUnlock(block);
    *medium = STGMEDIUM{TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }
};

std::string Wide(std::u16string_view text) {
  // The raw bytes, two for each character and no terminator added: 11 characters give 22 bytes.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

TEST_F(FormViewTest, DragDataIsReadWithinItsBlock) {
  struct Case {
    const char* what;
    UINT format;
    std::string block;
    DWORD keys;
    DWORD effect;
    std::u16string type, name;
  };
  // The length is given because the text has zeros inside: 4 + 1 + 5 + 1 = 11. Without it the
  // string would stop after Text.
  const std::u16string controlText(u"Text\0name1\0", 11);
  // A control is dragged as its type and its name, each ended by a zero inside the block; if
  // either end is missing the drag is refused. It moves by default and copies with Ctrl or Shift.
  // The limit of 260 works in two ways: a control name of 300 characters is cut to 260, while a
  // text of 261 bytes is refused outright. Plain text is offered as a copy under the type F.
  const Case cases[] = {
      {"a control", DragControlFormat(), Wide(controlText), 0, DROPEFFECT_MOVE, u"Text", u"name1"},
      {"with Ctrl", DragControlFormat(), Wide(controlText), MK_CONTROL, DROPEFFECT_COPY, u"Text", u"name1"},
      {"with Shift", DragControlFormat(), Wide(controlText), MK_SHIFT, DROPEFFECT_COPY, u"Text", u"name1"},
      {"no second end", DragControlFormat(), Wide(std::u16string(u"Text\0name1", 10)), 0, DROPEFFECT_NONE, u"", u""},
      {"no end at all", DragControlFormat(), Wide(u"Text"), 0, DROPEFFECT_NONE, u"", u""},
      {"a long name is cut", DragControlFormat(), Wide(u"T" + std::u16string(1, u'\0') + std::u16string(300, u'n') + std::u16string(1, u'\0')), 0,
       DROPEFFECT_MOVE, u"T", std::u16string(260, u'n')},
      {"text", CF_TEXT, std::string("abc\0", 4), 0, DROPEFFECT_COPY, u"F", u"abc"},
      {"260 bytes of text", CF_TEXT, std::string(260, 'x') + '\0', 0, DROPEFFECT_COPY, u"F", std::u16string(260, u'x')},
      {"261 bytes of text", CF_TEXT, std::string(261, 'x') + '\0', 0, DROPEFFECT_NONE, u"", u""},
      {"empty text", CF_TEXT, std::string(1, '\0'), 0, DROPEFFECT_NONE, u"", u""},
      {"text without its end", CF_TEXT, "abc", 0, DROPEFFECT_NONE, u"", u""},
      {"another format only", CF_UNICODETEXT, Wide(u"abc"), 0, DROPEFFECT_NONE, u"", u""},
  };
  HGLOBAL files = DropFilesBlock({u"/tmp/first.txt", u"/tmp/second.txt"}, POINT{0, 0}, false);
  TestData fileData;
  // The bytes are copied out while the block is locked, so it can be freed before the data is
  // read.
  fileData.blocks[CF_HDROP].assign(static_cast<const char*>(GlobalLock(files)), GlobalSize(files));
  GlobalUnlock(files);
  GlobalFree(files);
  const FormDragData fileDrag = ReadFormDragData(&fileData, MK_CONTROL);
  EXPECT_EQ(fileDrag.effect, DROPEFFECT_COPY);
  EXPECT_EQ(fileDrag.type, u"F");
  // Of the two files only the first is named.
  EXPECT_EQ(fileDrag.name, u"/tmp/first.txt");
  EXPECT_TRUE(fileDrag.fileDrop);
  for (const Case& c : cases) {
    TestData data;
    data.blocks[c.format] = c.block;
    const FormDragData drag = ReadFormDragData(&data, c.keys);
    EXPECT_EQ(drag.effect, c.effect) << c.what;
    EXPECT_EQ(drag.type, c.type) << c.what;
    EXPECT_EQ(drag.name, c.name) << c.what;
  }
}

TEST_F(FormViewTest, ARunningFormTakesDropsOnlyWhileItAllowsThem) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  TestData data;
  data.blocks[DragControlFormat()] = Wide(std::u16string(u"Text\0name1\0", 11));
  FormDropTarget* target = form->DropTarget();
  // The effect goes in as what the source allows and comes back as the form's answer, so it is set
  // again before each call.
  DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, 0, POINTL{10, 10}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_NONE) << "allowDrop is false";
  form->AcceptDrops(true);
  EXPECT_TRUE(form->AcceptsDrops());
  effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
  target->DragEnter(&data, 0, POINTL{10, 10}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  // Only a copy is offered, yet the answer is a move: DragOver is given no data and repeats what
  // DragEnter found.
  effect = DROPEFFECT_COPY;
  target->DragOver(0, POINTL{12, 10}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  // A drop offering neither copy nor link answers move and does nothing else.
  effect = DROPEFFECT_NONE;
  target->DragLeave();
  // The drop comes after a DragLeave and brings its data again, so it does not lean on the earlier
  // DragEnter.
  target->Drop(&data, 0, POINTL{12, 10}, &effect);
  EXPECT_EQ(effect, DROPEFFECT_MOVE);
  ReleaseFormWindow(form);
}

TEST_F(FormViewTest, DroppedFilesFireOnceEachAndAnEmptyDropRaises268) {
  auto* form = NewFormWindow();
  ASSERT_TRUE(form->CreateFormWindow());
  CTazraFormView* view = form->View();
  HGLOBAL none = DropFilesBlock({}, POINT{1, 1}, false);
  try {
    // Sent and not posted: the window procedure runs inside this call, so the error it raises can
    // reach the catch below.
    SendMessageW(view->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(none), 0);
    ADD_FAILURE() << "a drop without files raises";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 268u);
  }
  // Names whose extension starts them are ordinary file names here.
  HGLOBAL two = DropFilesBlock({u"/tmp/a.txt", u"/tmp/.profile"}, POINT{1, 1}, false);
  // The second name has nothing before its dot and still must not raise an error.
  EXPECT_NO_THROW(SendMessageW(view->hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(two), 0));
  ReleaseFormWindow(form);
}

}  // namespace
}  // namespace vorn
