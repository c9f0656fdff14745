#include "controls/toolbar/tool_bar.h"
#include "host/os/controls.h"
#include "forms/testing/test_ui.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/message_que.h"
#include "app/the_app.h"
#include "forms/core/control_input.h"
#include "forms/core/control_base.h"
#include "engine/interp/errors.h"
#include "engine/objects/frame_window_object.h"
#include "engine/services/browse_form.h"
#include "engine/services/frame_window.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "engine/services/keyboard.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/commands/design_commands.h"
#include "forms/commands/form_commands.h"
#include "forms/core/form_window_base.h"
#include "forms/core/window_lock_manager.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/status_bar.h"
#include "host/framework/win_app.h"
#include "host/os/clock.h"
#include "host/os/codepage.h"
#include "host/os/drag_drop.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/snapshot.h"
#include "host/os/sound.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "report/output/output_window.h"
#include "report/output_window/display_window.h"

namespace vorn {

namespace {

TestUiVerbHook verbHook = nullptr;

constexpr int kPumpLimit = 100000;  // a queue that never empties still ends the pump

// The next message as the application's loop takes it: what waits in the
// type-ahead buffer first (the messages controls queue there, not typed
// keys, which stay for the program), then the thread's queue.
bool NextMessage(MSG* msg) {
  CTheApp* app = TheApp();
  if (app && app->typeAhead && app->typeAhead->Search(nullptr, 0, 0, kQueOther, true, msg)) return true;
  return PeekMessageW(msg, nullptr, 0, 0, 1 /* PM_REMOVE */);
}

void Pump() {
  MSG msg;
  for (int i = 0; i < kPumpLimit && NextMessage(&msg); ++i) {
    // As the application's loop: the windows' own translation first.
    if (CWinApp* app = CurrentWinApp(); app && app->PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The main frame's bars as the application's idle pass updates them.
void IdleUpdateBars() {
  CWinApp* app = CurrentWinApp();
  if (!app || !app->mainWindow || !app->mainWindow->hwnd) return;
  SendMessageW(app->mainWindow->hwnd, WM_IDLEUPDATECMDUI, 1, 0);
  app->mainWindow->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, true, true);
}

// The texts of the main frame's status bar panes after the idle update,
// joined by "|" (the message pane first); "" without a status bar.
std::u16string StatusPaneTexts() {
  IdleUpdateBars();
  CWinApp* app = CurrentWinApp();
  auto* frame = dynamic_cast<CFrameWnd*>(app ? app->mainWindow : nullptr);
  CStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
  std::u16string texts;
  for (int k = 0; bar && k < bar->GetCount(); ++k) texts += (k ? u"|" : u"") + bar->GetPaneText(k);
  return texts;
}

// The rows the program's output window shows, blanks cut from their ends,
// each ending in a line feed, down to the last row that holds a character.
std::u16string OutputWindowText() {
  auto* shown = dynamic_cast<CDisplayWindow*>(CurrentOutputWindow());
  if (!shown || !shown->HasGrid()) return {};
  std::vector<std::u16string> rows;
  for (int row = 0; row < shown->Rows(); ++row) {
    std::u16string text = shown->RowText(row);
    text.erase(text.find_last_not_of(u' ') + 1);
    rows.push_back(std::move(text));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::u16string all;
  for (const std::u16string& row : rows) all += row + u"\n";
  return all;
}

// The titles of the main frame's MDI children that are shown, the one in
// front first, joined by "|".
std::u16string FrameChildTitles() {
  CWinApp* app = CurrentWinApp();
  auto* frame = dynamic_cast<CMDIFrameWnd*>(app ? app->mainWindow : nullptr);
  std::u16string titles;
  if (!frame || !frame->mdiClient) return titles;
  for (HWND child = GetWindow(frame->mdiClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    char16_t title[256] = {};
    GetWindowTextW(child, title, 256);
    titles += (titles.empty() ? u"" : u"|") + std::u16string(title);
  }
  return titles;
}

std::u16string TextArgument(uint32_t argc, CVar* const* args, uint32_t i) {
  if (i >= argc || !args[i]->Is(kFlagCharacter)) ThrowRuntimeError(163, u"Character");
  return std::u16string(args[i]->View());
}

// The window of a form or control object, and its form for the metric.
HWND WindowOf(const CVar& value, CFormObject** formOut) {
  *formOut = nullptr;
  // "active": the view of the active MDI child (its first pane), in pixels.
  if (value.Is(kFlagCharacter) && value.View() == u"active") {
    CWinApp* app = CurrentWinApp();
    auto* frame = app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (!child) return nullptr;
    HWND view = GetDlgItem(child->hwnd, static_cast<int>(AFX_IDW_PANE_FIRST));
    return view ? view : child->hwnd;
  }
  ISupports* object = value.type == kTypeObject ? value.GetObject() : nullptr;
  if (CFormObject* form = FormObjectOf(object)) {
    *formOut = form;
    return form->Handle();
  }
  if (auto* control = QueryAs<CPellanPanelObject>(object, kIidControl)) {
    if (CDefWind* window = control->FormWindow()) *formOut = FormObjectOfWindow(window);
    return control->WindowHandle();
  }
  // A ToolBar's window (none until it is attached).
  if (auto* bar = QueryAs<IToolBarFace>(object, kIidToolBarProps)) return bar->ToolBar()->Window();
  // The main frame (_app.frameWin), while one is registered.
  if (object && object == FrameWindowObject())
    if (IFrameWindowServices* frame = RegisteredFrameWindow()) return reinterpret_cast<HWND>(frame->FrameHandle());
  ThrowRuntimeError(163, u"Object");
}

// The screen point of (x, y) in the form's metric inside the window, else
// of the window's centre.
POINT ScreenPoint(HWND hwnd, CFormObject* form, uint32_t argc, CVar* const* args) {
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT at{client.right / 2, client.bottom / 2};
  if (argc >= 4 && form) {
    at.x = form->Props().ToPixels(args[2]->ToDouble(), false);
    at.y = form->Props().ToPixels(args[3]->ToDouble(), true);
  } else if (argc >= 4) {
    at = {args[2]->ToLong(), args[3]->ToLong()};
  }
  ClientToScreen(hwnd, &at);
  return at;
}

// The screen point of the mouse verbs' arguments.
POINT MousePoint(uint32_t argc, CVar* const* args) {
  if (argc < 2) ThrowRuntimeError(58, u"2");
  CFormObject* form = nullptr;
  HWND hwnd = WindowOf(*args[1], &form);
  if (!hwnd) ThrowRuntimeError(291);
  // A form's points are those of its client view, where its controls sit.
  if (form && args[1]->GetObject() == form->LanguageObject() && form->FormWindow())
    if (CTazraFormView* view = form->FormWindow()->View(); view && view->hwnd) hwnd = view->hwnd;
  return ScreenPoint(hwnd, form, argc, args);
}

void Mouse(std::u16string_view verb, uint32_t argc, CVar* const* args) {
  const POINT at = MousePoint(argc, args);
  if (verb == u"drag") {
    if (argc < 6) ThrowRuntimeError(58, u"6");
    CVar* const second[] = {args[0], args[1], args[4], args[5]};
    const POINT to = MousePoint(4, second);
    InjectMouseMove(at.x, at.y);
    StartNewClick();
    InjectMouseButton(0, true, at.x, at.y);
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(0, false, to.x, to.y);
    Pump();
    return;
  }
  InjectMouseMove(at.x, at.y);
  const int button = verb == u"rclick" ? 1 : 0;
  // A button held across moves (drags): pressed or let go at the point.
  if (verb == u"down" || verb == u"up") {
    if (verb == u"down") StartNewClick();
    InjectMouseButton(button, verb == u"down", at.x, at.y);
    Pump();
    return;
  }
  const int clicks = verb == u"move" ? 0 : verb == u"dblclick" ? 2 : 1;
  // Clicks one after the other are a user's separate clicks; only
  // "dblclick" makes a double click.
  if (clicks > 0) StartNewClick();
  for (int i = 0; i < clicks; ++i) {
    InjectMouseButton(button, true, at.x, at.y);
    InjectMouseButton(button, false, at.x, at.y);
  }
  Pump();
}

// The keys of KEYBOARD's brace names, with the modifier prefixes.
struct KeyName {
  const char16_t* name;
  int virtualKey;
};
const KeyName kKeyNames[] = {
    {u"ENTER", 0x0D}, {u"ESC", 0x1B},   {u"TAB", 0x09},    {u"BACKSPACE", 0x08}, {u"LEFT", 0x25},
    {u"UP", 0x26},    {u"RIGHT", 0x27}, {u"DOWN", 0x28},   {u"HOME", 0x24},      {u"END", 0x23},
    {u"DEL", 0x2E},   {u"INS", 0x2D},   {u"PGUP", 0x21},   {u"PGDN", 0x22},      {u"F1", 0x70},
    {u"F2", 0x71},    {u"F3", 0x72},    {u"F4", 0x73},     {u"F5", 0x74},        {u"F6", 0x75},
    {u"F7", 0x76},    {u"F8", 0x77},    {u"F9", 0x78},     {u"F10", 0x79},       {u"F11", 0x7A},
    {u"F12", 0x7B},   {u"APPS", 0x5D},  {u"SPACE", 0x20},
};
const KeyName kModifiers[] = {{u"CTRL-", 0x11}, {u"ALT-", 0x12}, {u"SHIFT-", 0x10}};

// One brace name as key strokes; false when it names no key.
bool TypeKeyName(std::u16string name) {
  for (char16_t& c : name)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  std::vector<int> held;
  for (bool more = true; more;) {
    more = false;
    for (const KeyName& m : kModifiers)
      if (name.rfind(m.name, 0) == 0 && name.size() > std::u16string_view(m.name).size()) {
        held.push_back(m.virtualKey);
        name.erase(0, std::u16string_view(m.name).size());
        more = true;
      }
  }
  int key = 0;
  for (const KeyName& k : kKeyNames)
    if (name == k.name) key = k.virtualKey;
  if (!key && name.size() == 1 && ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'0' && name[0] <= u'9')))
    key = name[0];
  if (!key) return false;
  for (int m : held) InjectKey(m, true);
  InjectKey(key, true);
  InjectKey(key, false);
  for (auto it = held.rbegin(); it != held.rend(); ++it) InjectKey(*it, false);
  return true;
}

// Plain characters as typed characters, {NAME} as the key it names. Each
// key is handled before the next is typed, as a user's are: a Tab or a full
// field moves the focus, and the keys after it go to the next control.
void TypeKeys(std::u16string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      const size_t close = text.find(u'}', i + 1);
      if (close != std::u16string_view::npos && TypeKeyName(std::u16string(text.substr(i + 1, close - i - 1)))) {
        i = close;
        Pump();
        continue;
      }
    }
    // A blank is the space bar, pressed and let go as on a display: a
    // button presses on its key-down and clicks on its key-up.
    if (text[i] == u' ') TypeKeyName(u"SPACE");
    else InjectChar(text[i]);
    Pump();
  }
}

// The object whose window has the focus: a control of an open form, or
// the form itself; a window inside a control (an Editor's editor) counts
// as the control's.
ISupports* FocusObject() {
  for (HWND focus = GetFocus(); focus; focus = GetParent(focus)) {
    // A control inside a Container is no control of the form's own list.
    if (CPellanPanelObject* c = ControlOfWindow(focus)) return c->LanguageObject();
    for (int i = 0; i < CDefWind::OpenWindowCount(); ++i) {
      CDefWind* w = CDefWind::OpenWindowAt(i);
      if (!w) continue;
      for (int k = 0; k < w->ControlCount(); ++k)
        if (CPellanPanelObject* c = w->ControlAt(k); c && c->WindowHandle() == focus) return c->LanguageObject();
      if (w->hwnd == focus) return w->LanguageObject();
    }
  }
  return nullptr;
}

// A menu command sent to the form's window, or its update handler asked
// through a recording update target.
void FormCommandVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (argc < 3) ThrowRuntimeError(58, u"3");
  CFormObject* form = args[1]->type == kTypeObject ? FormObjectOf(args[1]->GetObject()) : nullptr;
  CDefFormWind* window = form ? form->FormWindow() : nullptr;
  if (!window) ThrowRuntimeError(163, u"Object");
  const UINT id = static_cast<UINT>(args[2]->ToLong());
  if (verb == u"command") {
    if (window->hwnd) SendMessageW(window->hwnd, WM_COMMAND, id, 0);
    Pump();
    return;
  }
  RecordedCommandUpdate update;
  update.id = id;
  update.DoUpdate(window, true);
  result.SetString(update.Describe());
}

// The form drawn into a memory context of its window's size (or its
// client's, for its controls alone): "r,g,b" of a pixel of the drawing.
std::u16string DrawnPixel(uint32_t argc, CVar* const* args) {
  if (argc < 5) ThrowRuntimeError(58, u"5");
  CFormObject* form = args[1]->type == kTypeObject ? FormObjectOf(args[1]->GetObject()) : nullptr;
  CDefFormWind* window = form ? form->FormWindow() : nullptr;
  if (!window || !window->hwnd) ThrowRuntimeError(163, u"Object");
  const bool whole = args[2]->ToLogical();
  RECT size{};
  if (whole) {
    GetWindowRect(window->hwnd, &size);
    OffsetRect(&size, -size.left, -size.top);
  } else {
    GetClientRect(window->hwnd, &size);
  }
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max<LONG>(size.right, 1), std::max<LONG>(size.bottom, 1));
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  FillRect(dc, &size, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (whole) window->DrawToDC(dc, 0);
  else window->DrawControlsToDC(dc, 0);
  const COLORREF c = GetPixel(dc, args[3]->ToLong(), args[4]->ToLong());
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return Utf8ToUtf16(std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
                     std::to_string((c >> 16) & 0xFF));
}

// The form as a web page, driven as the web link drives it: "send" renders
// it unforced, "submit" applies a posted block (the text's strings joined
// by CHR(0), in the system code page) and answers the receiving
// Container or null for the form itself, "close" closes the page.
void WebVerb(uint32_t argc, CVar* const* args, CVar& result) {
  if (argc < 3) ThrowRuntimeError(58, u"3");
  CFormObject* form = args[1]->type == kTypeObject ? FormObjectOf(args[1]->GetObject()) : nullptr;
  CDefWind* window = form ? form->Window() : nullptr;
  if (!window) ThrowRuntimeError(163, u"Object");
  const std::u16string what = TextArgument(argc, args, 2);
  if (what == u"send") {
    window->SendHtml();
  } else if (what == u"close") {
    window->CloseHtmlForm();
  } else if (what == u"submit") {
    const std::u16string block = TextArgument(argc, args, 3);
    std::string narrow(block.size() * 2 + 1, '\0');
    const int n = WideCharToMultiByte(CP_ACP, 0, block.data(), static_cast<int>(block.size()), narrow.data(),
                                      static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(n > 0 ? static_cast<size_t>(n) : 0);
    IControlContainer* receiver = window->SubmitHtmlForm(narrow.data(), narrow.size(), 0);
    if (ISupports* object = receiver ? receiver->ContainerObject() : nullptr) result.SetObject(object);
    else result.SetFixedString(kTypeNullObject, 0);
  } else {
    RaiseNotAvailable(u"TESTUI web " + what);
  }
}

// A Designer's design surface, as the property inspector talks to it:
// "select" (object or NULL) chooses the inspected object, "modified"
// (logical) sends a change notice, "inspected" answers the inspected object.
void DesignerVerb(uint32_t argc, CVar* const* args, CVar& result) {
  if (argc < 3) ThrowRuntimeError(58, u"3");
  ISupports* object = args[1]->type == kTypeObject ? args[1]->GetObject() : nullptr;
  auto* surface = object ? QueryAs<IDesignSurface>(object, kIidDesignSurface) : nullptr;
  if (!surface) ThrowRuntimeError(163, u"Object");
  const std::u16string what = TextArgument(argc, args, 2);
  if (what == u"select") {
    surface->SelectObject(argc > 3 && args[3]->type == kTypeObject ? args[3]->GetObject() : nullptr, 0);
  } else if (what == u"modified") {
    surface->SetModified(argc > 3 && args[3]->ToLogical());
  } else if (what == u"inspected") {
    if (ISupports* inspected = surface->InspectedObject()) result.SetObject(inspected);
    else result.SetFixedString(kTypeNullObject, 0);
  } else {
    RaiseNotAvailable(u"TESTUI designer " + what);
  }
}

void NativeTestUi(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  const std::u16string verb = TextArgument(argc, args, 0);
  result.SetLogical(1);
  if (verb == u"click" || verb == u"rclick" || verb == u"dblclick" || verb == u"move" || verb == u"down" ||
      verb == u"up" || verb == u"drag") {
    Mouse(verb, argc, args);
  } else if (verb == u"keys") {
    TypeKeys(TextArgument(argc, args, 1));
    Pump();
  } else if (verb == u"pump") {
    Pump();
  } else if (verb == u"advance") {
    const DWORD ms = argc >= 2 ? static_cast<DWORD>(args[1]->ToLong()) : 0;
    if (TestClockActive()) AdvanceTestClock(ms);
    else Sleep(ms);
    Pump();
  } else if (verb == u"snapshot") {
    CFormObject* form = nullptr;
    HWND hwnd = argc >= 2 ? WindowOf(*args[1], &form) : nullptr;
    const std::string file = Utf16ToUtf8(TextArgument(argc, args, 2));
    // The bars' idle update and the paint the window still owes first (a
    // form just opened), so that the picture shows what the user would see
    // once the program waits, not a blank window or empty panes.
    IdleUpdateBars();
    MSG owed;
    while (PeekMessageW(&owed, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&owed);
    result.SetLogical(hwnd && SaveWindowPng(GetAncestor(hwnd, GA_ROOT), file));
  } else if (verb == u"compare") {
    const PngDifference d = ComparePng(Utf16ToUtf8(TextArgument(argc, args, 1)),
                                       Utf16ToUtf8(TextArgument(argc, args, 2)), argc >= 4 ? args[3]->ToLong() : 0);
    result.SetInt(d.loaded && d.sameSize ? static_cast<int32_t>(d.differing) : -1);
  } else if (verb == u"screen") {
    const POINT at = MousePoint(argc, args);
    result.SetString(Utf8ToUtf16(std::to_string(at.x) + " " + std::to_string(at.y)));
  } else if (verb == u"syscolor") {
    // The element's colour before; with a colour given, the scheme changes.
    const int index = argc > 1 ? static_cast<int>(args[1]->ToLong()) : -1;
    const COLORREF c = GetSysColor(index);
    if (argc > 4) {
      const COLORREF now = RGB(args[2]->ToLong(), args[3]->ToLong(), args[4]->ToLong());
      SetSysColors(1, &index, &now);
    }
    result.SetString(Utf8ToUtf16(std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
                                 std::to_string((c >> 16) & 0xFF)));
  } else if (verb == u"sendactive") {
    // A message to the active MDI child's frame; its answer.
    CWinApp* app = CurrentWinApp();
    auto* frame = app ? dynamic_cast<CMDIFrameWnd*>(app->mainWindow) : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    const auto message = static_cast<UINT>(argc > 1 ? args[1]->ToLong() : 0);
    const auto wParam = static_cast<WPARAM>(argc > 2 ? args[2]->ToLong() : 0);
    result.SetInt(child ? static_cast<int32_t>(SendMessageW(child->hwnd, message, wParam, 0)) : -1);
  } else if (verb == u"pixel") {
    if (argc < 4) ThrowRuntimeError(58, u"4");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    POINT at{args[2]->ToLong(), args[3]->ToLong()};
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (hwnd) MapWindowPoints(hwnd, root, &at, 1);
    RECT frame{};
    if (root) GetWindowRect(root, &frame);
    POINT origin{0, 0};
    if (root) ClientToScreen(root, &origin);
    const COLORREF c = root ? WindowPixel(root, at.x + origin.x - frame.left, at.y + origin.y - frame.top) : 0;
    const std::u16string text = Utf8ToUtf16(std::to_string(c & 0xFF) + "," + std::to_string((c >> 8) & 0xFF) + "," +
                                            std::to_string((c >> 16) & 0xFF));
    result.SetString(text);
  } else if (verb == u"cursor") {
    // A system cursor's handle is its IDC_ number.
    const auto cursor = reinterpret_cast<uintptr_t>(GetCursor());
    result.SetInt(cursor >= IDC_ARROW && cursor <= IDC_HELP ? static_cast<int32_t>(cursor) : cursor ? -1 : 0);
  } else if (verb == u"focus") {
    ISupports* object = FocusObject();
    if (object) result.SetObject(object);
    else result.SetFixedString(kTypeNullObject, 0);
  } else if ((verb == u"command" && (argc < 2 || args[1]->type != kTypeObject)) || verb == u"enabled") {
    // A menu command (with no form named) to the window with the focus, or
    // whether its update handler enables it.
    if (argc < 2) ThrowRuntimeError(58, u"2");
    const UINT id = static_cast<UINT>(args[1]->ToLong());
    HWND focus = GetFocus();
    if (verb == u"command") {
      if (focus) SendMessageW(focus, WM_COMMAND, id, 0);
      Pump();
    } else {
      struct Probe final : CommandUpdate {
        bool on = false;
        void Enable(bool enable) override { on = enable; }
      } probe;
      probe.id = id;
      CWnd* window = focus ? CWnd::FromHandlePermanent(focus) : nullptr;
      if (window) probe.DoUpdate(window, true);
      result.SetLogical(window && probe.on);
    }
  } else if (verb == u"frameclick") {
    // A right click on the frame at (x, y) pixels of the window rectangle.
    if (argc < 4) ThrowRuntimeError(58, u"4");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    const int x = frame.left + args[2]->ToLong(), y = frame.top + args[3]->ToLong();
    SendMessageW(hwnd, kWmNcRButtonDown, HTCAPTION, static_cast<LPARAM>((x & 0xFFFF) | ((y & 0xFFFF) << 16)));
    Pump();
  } else if (verb == u"command" || verb == u"update") {
    FormCommandVerb(verb, argc, args, result);
  } else if (verb == u"text") {
    // What a control's window shows (its window text), as a user reads it.
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    std::u16string text;
    if (hwnd) {
      text.resize(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1);
      text.resize(static_cast<size_t>(GetWindowTextW(hwnd, reinterpret_cast<LPWSTR>(text.data()),
                                                     static_cast<int>(text.size()))));
    }
    result.SetString(text);
  } else if (verb == u"tip") {
    // The tip of a tool bar's button (by its place from 0), as its tip window holds it.
    if (argc < 3) ThrowRuntimeError(58, u"3");
    ISupports* object = args[1]->type == kTypeObject ? args[1]->GetObject() : nullptr;
    auto* bar = QueryAs<IToolBarFace>(object, kIidToolBarProps);
    if (!bar) ThrowRuntimeError(163, u"Object");
    result.SetString(bar->ToolBar()->TipText(args[2]->ToLong()));
  } else if (verb == u"shown") {
    // Whether a control's window shows (its own and its parents' visible bits).
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    result.SetLogical(hwnd && IsWindowVisible(hwnd));
  } else if (verb == u"dropped") {
    // A combo box's face and dropped list: "face height,dropped height,open"
    // (pixels, and whether the list is dropped now).
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    RECT face{}, dropped{};
    if (hwnd) {
      GetWindowRect(hwnd, &face);
      SendMessageW(hwnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    }
    const bool open = hwnd && SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    result.SetString(Utf8ToUtf16(std::to_string(face.bottom - face.top) + "," +
                                 std::to_string(dropped.bottom - dropped.top) + (open ? ",open" : ",closed")));
  } else if (verb == u"activate") {
    // The object's window told it is activated (.T.) or deactivated, as a
    // window manager tells a window of its own (children are never told
    // on this host), then a pump.
    if (argc < 3) ThrowRuntimeError(58, u"3");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    if (!hwnd) ThrowRuntimeError(291);
    SendMessageW(hwnd, WM_NCACTIVATE, args[2]->ToLogical() != 0 ? 1 : 0, 0);
    Pump();
  } else if (verb == u"active") {
    // Whether a form's (or subform's) caption is drawn active.
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    result.SetLogical(hwnd && FrameDrawnActive(hwnd));
  } else if (verb == u"class") {
    // The window class a control's window is of ("" without a window).
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CFormObject* form = nullptr;
    HWND hwnd = WindowOf(*args[1], &form);
    char16_t name[256] = {};
    if (hwnd) GetClassNameW(hwnd, reinterpret_cast<LPWSTR>(name), 256);
    result.SetString(std::u16string(name));
  } else if (verb == u"framecommand") {
    // A command of the main frame's menu bar, as choosing it sends it.
    if (argc < 2) ThrowRuntimeError(58, u"2");
    CWinApp* app = CurrentWinApp();
    if (app && app->mainWindow && app->mainWindow->hwnd)
      SendMessageW(app->mainWindow->hwnd, WM_COMMAND, static_cast<WPARAM>(args[1]->ToLong()), 0);
    Pump();
  } else if (verb == u"status") {
    result.SetString(StatusPaneTexts());
  } else if (verb == u"output") {
    result.SetString(OutputWindowText());
  } else if (verb == u"windows") {
    result.SetString(FrameChildTitles());
  } else if (verb == u"holds") {
    // The windows held while their messages are handled, innermost last.
    result.SetInt(static_cast<int32_t>(CWindowLockManager::Instance().HeldCount()));
  } else if (verb == u"formwindows") {
    // Form window objects alive, with or without a window on the screen.
    result.SetInt(CDefWind::OpenWindowCount());
  } else if (verb == u"boxowner") {
    // The caption of the window that owned the last message box.
    char16_t caption[256] = {};
    if (HWND owner = LastMessageBoxOwner()) GetWindowTextW(owner, caption, 256);
    result.SetString(std::u16string(caption));
  } else if (verb == u"sounds") {
    // What the recording player was asked: plays, stops, and the last
    // sound's rate, channels, bits and frames.
    const RecordedSound& r = RecordedSounds();
    const std::string text = std::to_string(r.plays) + "," + std::to_string(r.stops) + "," +
                             std::to_string(r.format.samplesPerSecond) + "," + std::to_string(r.format.channels) +
                             "," + std::to_string(r.format.bitsPerSample) + "," +
                             std::to_string(r.format.FrameCount());
    result.SetString(Utf8ToUtf16(text));
  } else if (verb == u"soundflags") {
    // How the last sound started: its flags and whether it came from a file.
    const RecordedSound& r = RecordedSounds();
    result.SetString(Utf8ToUtf16(std::to_string(r.lastFlags) + (r.lastFromFile ? ",file" : ",memory")));
  } else if (verb == u"dropfiles") {
    // Files dropped at the centre of the object's window, then a pump.
    CFormObject* form = nullptr;
    HWND hwnd = argc >= 2 ? WindowOf(*args[1], &form) : nullptr;
    std::vector<std::u16string> names;
    for (uint32_t i = 2; i < argc; ++i) names.push_back(TextArgument(argc, args, i));
    RECT r{};
    if (hwnd) GetWindowRect(hwnd, &r);
    result.SetLogical(hwnd && InjectDropFiles({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, names) != nullptr);
    Pump();
  } else if (verb == u"beeps") {
    result.SetInt(static_cast<int32_t>(MessageBeepCount()));
  } else if (verb == u"lastkey") {
    // The program's last key as an entry field received it.
    result.SetInt(static_cast<int32_t>(LastKeyWord()));
  } else if (verb == u"web") {
    WebVerb(argc, args, result);
  } else if (verb == u"designer") {
    DesignerVerb(argc, args, result);
  } else if (verb == u"drawn") {
    result.SetString(DrawnPixel(argc, args));
  } else if (verb == u"browse") {
    // The browse form of a table or SQL file by name, as the navigator and
    // the previews open one.
    BrowseFormRequest request;
    request.statement = u"BROWSE";
    request.name = TextArgument(argc, args, 1);
    request.layout = argc > 2 && args[2]->Is(kFlagNumeric) ? static_cast<int32_t>(args[2]->ToDouble()) : kBrowseLayoutSetting;
    request.isTable = !(argc > 3 && args[3]->ToLogical());
    OpenBrowseForm(request);
  } else if (verbHook && verbHook(verb, argc, args, result)) {
  } else {
    RaiseNotAvailable(u"TESTUI " + verb);
  }
}

}  // namespace

void SetTestUiVerbHook(TestUiVerbHook hook) { verbHook = hook; }

void RegisterTestUiRoutine() {
  const char* on = std::getenv("VORN_TEST_UI");
  if (!on || std::string_view(on) != "1") return;
  RegisterClassName({u"TESTUI", NativeTestUi, kRoutineFunction, 2, kNativeVariadic});
}

}  // namespace vorn
