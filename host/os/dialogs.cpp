#include "host/os/dialogs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/os/back_end.h"
#include "host/os/controls.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/characters.h"
#include "host/os/common_controls.h"
#include "host/os/list_view.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/snapshot.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_lookup.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

constexpr const char16_t* kDialogClass = u"#32770";
constexpr size_t kMostItems = 1000;

// ---- templates
//
// The in-memory dialog template (little-endian, as callers build it):
//   DWORD style, DWORD extended style, WORD item count, short x, y, cx, cy
//   menu, class: 0x0000 none | 0xFFFF then a WORD ordinal | a 0-ended text
//   title: 0-ended text
//   with DS_SETFONT: WORD point size, 0-ended face name
//   then each item, starting on a DWORD boundary from the template's start:
//     DWORD style, DWORD extended style, short x, y, cx, cy, WORD id
//     class and title as above (class ordinals 0x80-0x85: Button, Edit,
//     Static, ListBox, ScrollBar, ComboBox), WORD count of creation bytes,
//     the creation bytes.
class Reader {
 public:
  Reader(const BYTE* data, size_t size) : data_(data), size_(size) {}
  bool Word(WORD& out) {
    if (at_ + 2 > size_) return false;
    std::memcpy(&out, data_ + at_, 2);
    at_ += 2;
    return true;
  }
  bool Dword(DWORD& out) {
    if (at_ + 4 > size_) return false;
    std::memcpy(&out, data_ + at_, 4);
    at_ += 4;
    return true;
  }
  bool Short(short& out) {
    WORD w;
    if (!Word(w)) return false;
    out = static_cast<short>(w);
    return true;
  }
  bool Text(std::u16string& out) {
    for (WORD c; Word(c);) {
      if (!c) return true;
      out += static_cast<char16_t>(c);
    }
    return false;
  }
  // A name or an ordinal (given as "#n"); `ordinal` receives the number.
  bool NameOrOrdinal(std::u16string& out, WORD* ordinal = nullptr) {
    WORD first;
    if (!Word(first)) return false;
    if (first == 0) return true;
    if (first == 0xFFFF) {
      WORD n;
      if (!Word(n)) return false;
      if (ordinal) *ordinal = n;
      out = u"#" + Utf8ToUtf16(std::to_string(n));
      return true;
    }
    out += static_cast<char16_t>(first);
    return Text(out);
  }
  bool Align() {
    at_ = (at_ + 3) & ~size_t{3};
    return at_ <= size_;
  }
  bool Bytes(size_t n, std::vector<BYTE>& out) {
    if (n > size_ - at_) return false;
    out.assign(data_ + at_, data_ + at_ + n);
    at_ += n;
    return true;
  }

 private:
  const BYTE* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size) {
  if (!data) return std::nullopt;
  Reader r(static_cast<const BYTE*>(data), size);
  DialogTemplate t;
  WORD count;
  if (!r.Dword(t.style) || !r.Dword(t.exStyle) || !r.Word(count) || !r.Short(t.x) || !r.Short(t.y) ||
      !r.Short(t.cx) || !r.Short(t.cy))
    return std::nullopt;
  if ((t.style & 0xFFFF0000u) == 0xFFFF0000u || count > kMostItems) return std::nullopt;  // the extended layout is not ours
  if (!r.NameOrOrdinal(t.menu, &t.menuOrdinal) || !r.NameOrOrdinal(t.className) || !r.Text(t.title)) return std::nullopt;
  if ((t.style & DS_SETFONT) && (!r.Word(t.pointSize) || !r.Text(t.face))) return std::nullopt;
  for (WORD i = 0; i < count; ++i) {
    ItemTemplate item;
    WORD extra;
    if (!r.Align() || !r.Dword(item.style) || !r.Dword(item.exStyle) || !r.Short(item.x) || !r.Short(item.y) ||
        !r.Short(item.cx) || !r.Short(item.cy) || !r.Word(item.id))
      return std::nullopt;
    WORD classOrdinal = 0;
    if (!r.NameOrOrdinal(item.className, &classOrdinal) || !r.NameOrOrdinal(item.title) || !r.Word(extra) ||
        !r.Bytes(extra, item.creation))
      return std::nullopt;
    static constexpr const char16_t* kClasses[] = {u"Button", u"Edit", u"Static", u"ListBox", u"ScrollBar", u"ComboBox"};
    if (classOrdinal) {
      if (classOrdinal < 0x80 || classOrdinal > 0x85) return std::nullopt;
      item.className = kClasses[classOrdinal - 0x80];
    }
    if (item.className.empty()) return std::nullopt;
    if (!item.title.empty() && item.title[0] == u'#') item.title.clear();  // an icon's ordinal, not a text
    t.items.push_back(std::move(item));
  }
  return t;
}

DialogTemplate ModalDialogFrame(std::u16string_view title, short cx, short cy) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = cx;
  t.cy = cy;
  t.title = std::u16string(title);
  t.face = u"MS Sans Serif";
  t.pointSize = 8;
  return t;
}

void AddOkCancelButtons(DialogTemplate& t, short x, short y) {
  constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  t.items.push_back({kButton | BS_DEFPUSHBUTTON, 0, x, y, 50, 14, IDOK, u"Button", u"OK", {}});
  t.items.push_back({kButton, 0, static_cast<short>(x + 60), y, 50, 14, IDCANCEL, u"Button", u"Cancel", {}});
}

std::string BuildDialogTemplate(const DialogTemplate& t) {
  std::string out;
  auto word = [&](WORD w) {
    out += static_cast<char>(w & 0xFF);
    out += static_cast<char>(w >> 8);
  };
  auto dword = [&](DWORD d) {
    word(static_cast<WORD>(d));
    word(static_cast<WORD>(d >> 16));
  };
  auto text = [&](const std::u16string& s) {
    for (char16_t c : s) word(c);
    word(0);
  };
  auto nameOrOrdinal = [&](const std::u16string& s, WORD ordinal) {
    if (ordinal) {
      word(0xFFFF);
      word(ordinal);
    } else {
      text(s);
    }
  };
  const DWORD style = t.face.empty() ? t.style & ~DS_SETFONT : t.style | DS_SETFONT;
  dword(style);
  dword(t.exStyle);
  word(static_cast<WORD>(t.items.size()));
  for (short v : {t.x, t.y, t.cx, t.cy}) word(static_cast<WORD>(v));
  nameOrOrdinal(t.menu, t.menuOrdinal);
  text(t.className);
  text(t.title);
  if (style & DS_SETFONT) {
    word(t.pointSize);
    text(t.face);
  }
  for (const ItemTemplate& item : t.items) {
    while (out.size() % 4) out += '\0';
    dword(item.style);
    dword(item.exStyle);
    for (short v : {item.x, item.y, item.cx, item.cy}) word(static_cast<WORD>(v));
    word(item.id);
    text(item.className);
    text(item.title);
    word(static_cast<WORD>(item.creation.size()));
    out.append(item.creation.begin(), item.creation.end());
  }
  return out;
}

namespace {

// ---- dialog state

struct DialogState {
  bool modal = false, ended = false;
  intptr_t result = 0;
  UINT defId = IDOK;
  int baseX = 8, baseY = 16;
  HWND lastFocus = nullptr;
  HWND activeBefore = nullptr;  // gets the activation back when a modal run ends
  HFONT font = nullptr;
};

struct Dialogs {
  std::mutex lock;
  std::map<HWND, DialogState> states;
  int snapshots = 0;
  std::set<std::string> snapshotFaults;  // the folders already told to take no pictures
};
Dialogs& All() {
  static Dialogs dialogs;
  return dialogs;
}

template <class F>
auto WithState(HWND dialog, F f) -> decltype(f(std::declval<DialogState&>())) {
  Dialogs& d = All();
  std::lock_guard<std::mutex> guard(d.lock);
  auto it = d.states.find(dialog);
  if (it == d.states.end()) return decltype(f(std::declval<DialogState&>()))();
  return f(it->second);
}

void RegisterDialogClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = 24;  // DWLP_MSGRESULT, DWLP_DLGPROC, DWLP_USER
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.lpszClassName = kDialogClass;
    RegisterClassExW(&wc);
  });
}

LRESULT DialogCode(HWND control, const MSG* msg = nullptr) {
  return SendMessageW(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

// Visible and enabled in itself: the dialog may not be shown yet.
bool Usable(HWND h) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The controls of a dialog in tab order, descending into child dialogs
// (WS_EX_CONTROLPARENT) in their place.
void Controls(HWND parent, std::vector<HWND>& out) {
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) {
      Controls(h, out);
      continue;
    }
    out.push_back(h);
  }
}

void FocusControl(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  WithState(dialog, [&](DialogState& s) {
    s.lastFocus = control;
    return 0;
  });
}

void Press(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKELPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The dialog's static texts in creation order, so that an unattended run's
// log says what the dialog told (an error panel's message, a question).
std::u16string StaticTexts(HWND dialog) {
  std::u16string texts;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char16_t name[16], text[512];
    GetClassNameW(child, name, 16);
    if (std::u16string_view(name) != u"Static" || !(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
    if (GetWindowTextW(child, text, 512) <= 0) continue;
    if (!texts.empty()) texts += u' ';
    texts += text;
  }
  return texts;
}

void AnswerFromScript(HWND dialog) {
  char16_t caption[256];
  GetWindowTextW(dialog, caption, 256);
  const std::u16string told = StaticTexts(dialog);
  const std::optional<ModalAnswer> answer = TakeModalAnswer(u"dialog");
  if (!answer || answer->kind != u"dialog") {
    LogModalRun(u"dialog", caption, told, u"cancel");
    Press(dialog, IDCANCEL);
    if (!WithState(dialog, [](DialogState& s) { return s.ended; })) EndDialog(dialog, IDCANCEL);
    return;
  }
  LogModalRun(u"dialog", caption, told, MaskedAnswer(dialog, answer->value));
  AnswerDialog(dialog, answer->value);
}

bool IsDialogWindow(HWND hwnd) {
  Dialogs& d = All();
  std::lock_guard<std::mutex> guard(d.lock);
  return d.states.count(hwnd) > 0;
}

// An item the script names: the dialog's own, else one of a child dialog
// inside it (the caller's template of a common dialog).
HWND ScriptItem(HWND dialog, int item) {
  if (HWND own = GetDlgItem(dialog, item)) return own;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsDialogWindow(child))
      if (HWND inner = GetDlgItem(child, item)) return inner;
  return nullptr;
}

// The script's text for an item: a drop-down list chooses the entry of that
// text as a click would (its parent hears CBN_SELCHANGE); any other item
// takes the text.
void SetScriptText(HWND item, const std::u16string& text) {
  char16_t name[32] = {};
  GetClassNameW(item, name, 32);
  const bool dropList = CompareNoCase(name, u"ComboBox") == 0 && (GetWindowLongPtrW(item, GWL_STYLE) & 3) == 3;
  if (!dropList) {
    SetWindowTextW(item, text.c_str());
    return;
  }
  const LRESULT at = SendMessageW(item, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
  if (at < 0) return;
  SendMessageW(item, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  const WPARAM command = static_cast<WPARAM>(GetDlgCtrlID(item)) | (static_cast<WPARAM>(CBN_SELCHANGE) << 16);
  SendMessageW(GetParent(item), WM_COMMAND, command, reinterpret_cast<LPARAM>(item));
}

}  // namespace

// ---- the script's dialog answers
//
// "BUTTON ACTION ACTION ...", the actions taken in order, then BUTTON
// pressed (0: none; a dialog still open then is cancelled with one line):
//   ITEM=TEXT   the item takes the text (a drop-down list chooses that entry)
//   ITEM:TEXT   the item takes the focus as a user moves it (the field left
//               is checked) and TEXT is typed as keys; {ENTER}, {TAB} ...
//               name keys (the host's key names and the KEYBOARD spellings)
//   ITEM@TEXT   the list or combo box entry of exactly that text is chosen,
//               with the notices a click sends
//   ITEM#N      row N of a list, combo box or list view is chosen, tab N
//               of a tab control (a list of several choices adds row N)
//   ITEM^X,Y    a left click at X,Y of the item (pixels of its client
//               area), to the window a click there reaches; ITEM^X,Y,2
//               a double click there
//   ITEM+ ITEM- a button is checked or unchecked, with its click notice
//   !ITEM       a button is clicked (a modal run it starts takes the next line)
//   ?ITEM=TEXT  the item's text must be TEXT, else the run is cancelled
//   ?ITEM+ ?ITEM-  the item must be within the user's reach (enabled and
//               shown), or out of it (disabled or hidden), else the same
// A text runs up to the next blank that starts an action.

namespace {

struct ScriptAction {
  char16_t kind = 0;
  int item = 0;
  std::u16string text;
};

constexpr std::u16string_view kActionKinds = u"=#+-:@^";

// The action that starts at `at`, and where its text starts.
bool ActionAt(std::u16string_view v, size_t at, ScriptAction& out, size_t& textStart) {
  size_t i = at;
  char16_t prefix = 0;
  if (i < v.size() && (v[i] == u'!' || v[i] == u'?')) prefix = v[i++];
  const size_t digits = i;
  while (i < v.size() && v[i] >= u'0' && v[i] <= u'9') ++i;
  if (i == digits || i - digits > 9) return false;
  out.item = std::atoi(Utf16ToUtf8(v.substr(digits, i - digits)).c_str());
  if (prefix == u'!') {
    if (i < v.size() && v[i] != u' ') return false;
    out.kind = u'!';
    textStart = i;
    return true;
  }
  if (i >= v.size() || kActionKinds.find(v[i]) == std::u16string_view::npos) return false;
  if (prefix == u'?' && v[i] != u'=' && v[i] != u'+' && v[i] != u'-') return false;
  if ((v[i] == u'+' || v[i] == u'-') && i + 1 < v.size() && v[i + 1] != u' ') return false;
  // A reach check keeps its sign as its text.
  if (prefix == u'?' && v[i] != u'=') {
    out.kind = u'~';
    out.text.assign(1, v[i]);
    textStart = i + 1;
    return true;
  }
  out.kind = prefix == u'?' ? u'?' : v[i];
  textStart = i + 1;
  return true;
}

bool TakesText(char16_t kind) { return kind != u'!' && kind != u'+' && kind != u'-' && kind != u'~'; }

int ParseScriptAnswer(std::u16string_view v, std::vector<ScriptAction>& actions, std::u16string_view& rest) {
  size_t at = v.find(u' ');
  const int button = std::atoi(Utf16ToUtf8(v.substr(0, at)).c_str());
  rest = {};
  while (at != std::u16string_view::npos && at < v.size()) {
    ScriptAction action;
    size_t textStart = 0;
    if (!ActionAt(v, at + 1, action, textStart)) {
      rest = v.substr(at);
      break;
    }
    size_t end = textStart;
    if (TakesText(action.kind)) {
      for (;;) {
        const size_t space = v.find(u' ', end);
        if (space == std::u16string_view::npos) {
          end = v.size();
          break;
        }
        ScriptAction probe;
        size_t probeText = 0;
        if (ActionAt(v, space + 1, probe, probeText)) {
          end = space;
          break;
        }
        end = space + 1;
      }
      action.text.assign(v.substr(textStart, end - textStart));
    }
    actions.push_back(std::move(action));
    at = end < v.size() ? end : std::u16string_view::npos;
  }
  return button;
}

bool IsPasswordEdit(HWND item) {
  char16_t name[16] = {};
  GetClassNameW(item, name, 16);
  return CompareNoCase(name, u"Edit") == 0 && (GetWindowLongW(item, GWL_STYLE) & ES_PASSWORD);
}

bool Ended(HWND dialog) {
  return !IsWindow(dialog) || WithState(dialog, [](DialogState& s) { return s.ended; });
}

void CancelScriptRun(HWND dialog, std::u16string_view why) {
  char16_t caption[256] = {};
  GetWindowTextW(dialog, caption, 256);
  LogModalRun(u"dialog", caption, why, u"cancel");
  Press(dialog, IDCANCEL);
  if (!Ended(dialog)) EndDialog(dialog, IDCANCEL);
}

// What the dialog's queue holds, through its manager, as its modal loop runs it.
void PumpScriptedDialog(HWND dialog) {
  MSG msg;
  while (!Ended(dialog) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (!IsDialogMessageW(dialog, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

struct BraceKey {
  std::u16string_view name;
  int vk;
  bool shift;
};
// The KEYBOARD command's spellings that the host's key names do not share.
constexpr BraceKey kBraceKeys[] = {
    {u"LEFTARROW", VK_LEFT, false}, {u"RIGHTARROW", VK_RIGHT, false}, {u"UPARROW", VK_UP, false},
    {u"DNARROW", VK_DOWN, false},   {u"DN", VK_DOWN, false},          {u"PGUP", VK_PRIOR, false},
    {u"PGDN", VK_NEXT, false},      {u"DEL", VK_DELETE, false},       {u"INS", VK_INSERT, false},
    {u"SPACEBAR", VK_SPACE, false}, {u"BACK", VK_BACK, false},        {u"BACKTAB", VK_TAB, true},
};

void StrokeKey(HWND dialog, int vk, bool shift, bool ctrl) {
  if (shift) InjectKey(VK_SHIFT, true);
  if (ctrl) InjectKey(VK_CONTROL, true);
  InjectKey(vk, true);
  PumpScriptedDialog(dialog);
  InjectKey(vk, false);
  if (ctrl) InjectKey(VK_CONTROL, false);
  if (shift) InjectKey(VK_SHIFT, false);
  PumpScriptedDialog(dialog);
}

void TypeScriptText(HWND dialog, std::u16string_view text) {
  for (size_t i = 0; i < text.size() && !Ended(dialog); ++i) {
    if (text[i] == u'{') {
      const size_t close = text.find(u'}', i + 1);
      if (close != std::u16string_view::npos) {
        const std::u16string_view name = text.substr(i + 1, close - i - 1);
        int vk = VirtualKeyOfKeyName(name);
        bool shift = false;
        for (const BraceKey& k : kBraceKeys)
          if (vk == 0 && CompareNoCase(k.name, name) == 0) {
            vk = k.vk;
            shift = k.shift;
          }
        if (vk) {
          StrokeKey(dialog, vk, shift, false);
          i = close;
          continue;
        }
      }
    }
    const SHORT scan = VkKeyScanW(text[i]);
    if (scan == -1) {
      InjectChar(text[i]);
      PumpScriptedDialog(dialog);
      continue;
    }
    StrokeKey(dialog, scan & 0xFF, (scan >> 8) & 1, (scan >> 8) & 2);
  }
}

void ChooseRow(HWND item, int row) {
  char16_t name[32] = {};
  GetClassNameW(item, name, 32);
  const WPARAM id = static_cast<WPARAM>(GetDlgCtrlID(item));
  if (CompareNoCase(name, u"ListBox") == 0) {
    // A list of several choices adds the row to those chosen.
    if (GetWindowLongW(item, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))
      SendMessageW(item, LB_SETSEL, 1, static_cast<LPARAM>(row));
    else
      SendMessageW(item, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(GetParent(item), WM_COMMAND, id | (static_cast<WPARAM>(LBN_SELCHANGE) << 16),
                 reinterpret_cast<LPARAM>(item));
  } else if (CompareNoCase(name, u"ComboBox") == 0) {
    SendMessageW(item, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(GetParent(item), WM_COMMAND, id | (static_cast<WPARAM>(CBN_SELCHANGE) << 16),
                 reinterpret_cast<LPARAM>(item));
  } else if (CompareNoCase(name, WC_TABCONTROLW) == 0) {
    SendMessageW(item, TCM_SETCURSEL, static_cast<WPARAM>(row), 0);
    NMHDR notice{item, static_cast<UINT_PTR>(id), TCN_SELCHANGE};
    SendMessageW(GetParent(item), WM_NOTIFY, id, reinterpret_cast<LPARAM>(&notice));
  } else {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(item, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  }
}

// The entry of exactly `text`; false when the item lists none.
bool ChooseEntry(HWND item, const std::u16string& text) {
  char16_t name[32] = {};
  GetClassNameW(item, name, 32);
  const bool list = CompareNoCase(name, u"ListBox") == 0;
  const LRESULT at = SendMessageW(item, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(text.c_str()));
  if (at < 0) return false;
  ChooseRow(item, static_cast<int>(at));
  return true;
}

// A press and release of the left button at "X,Y" of the item: sent to the
// item, or to the first window below it that does not let the click pass
// (a plain static lets it through to its dialog).
void ClickAt(HWND item, const std::u16string& where) {
  const std::string text = Utf16ToUtf8(where);
  const size_t comma = text.find(',');
  POINT at{std::atoi(text.c_str()), comma == std::string::npos ? 0 : std::atoi(text.c_str() + comma + 1)};
  HWND target = item;
  while (target && SendMessageW(target, WM_NCHITTEST, 0, 0) == HTTRANSPARENT) {
    HWND parent = GetParent(target);
    if (!parent) break;
    MapWindowPoints(target, parent, &at, 1);
    target = parent;
  }
  const LPARAM position = MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y));
  SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
  SendMessageW(target, WM_LBUTTONUP, 0, position);
  // ",2" after the point: the second click of a double click follows.
  const size_t second = comma == std::string::npos ? std::string::npos : text.find(',', comma + 1);
  if (second != std::string::npos && std::atoi(text.c_str() + second + 1) == 2) {
    SendMessageW(target, WM_LBUTTONDBLCLK, MK_LBUTTON, position);
    SendMessageW(target, WM_LBUTTONUP, 0, position);
  }
}

void CheckButton(HWND item, bool checked) {
  SendMessageW(item, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(GetParent(item), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(item)) | (static_cast<WPARAM>(BN_CLICKED) << 16),
               reinterpret_cast<LPARAM>(item));
}

std::u16string ItemText(HWND item) {
  const int length = GetWindowTextLengthW(item);
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(item, text.data(), length + 1)));
  return text;
}

std::u16string Quoted(std::u16string_view text) { return u"\"" + std::u16string(text) + u"\""; }

}  // namespace

std::u16string MaskedAnswer(HWND dialog, const std::u16string& v) {
  std::vector<ScriptAction> actions;
  std::u16string_view rest;
  const size_t at = v.find(u' ');
  ParseScriptAnswer(v, actions, rest);
  std::u16string out = v.substr(0, at);
  for (const ScriptAction& a : actions) {
    out += u' ';
    if (a.kind == u'!' || a.kind == u'?' || a.kind == u'~') out += a.kind == u'~' ? u'?' : a.kind;
    out += Utf8ToUtf16(std::to_string(a.item));
    if (a.kind == u'~') {
      out += a.text;
      continue;
    }
    if (a.kind != u'!') out += a.kind == u'?' ? u'=' : a.kind;
    const HWND item = ScriptItem(dialog, a.item);
    const bool masked = item && IsPasswordEdit(item) && (a.kind == u'=' || a.kind == u':' || a.kind == u'?');
    out += masked ? std::u16string(a.text.size(), u'*') : a.text;
  }
  out += rest;
  return out;
}

void AnswerDialog(HWND dialog, const std::u16string& v) {
  std::vector<ScriptAction> actions;
  std::u16string_view rest;
  const int button = ParseScriptAnswer(v, actions, rest);
  for (const ScriptAction& a : actions) {
    if (Ended(dialog)) return;
    HWND target = ScriptItem(dialog, a.item);
    if (!target) {
      CancelScriptRun(dialog, u"no item " + Utf8ToUtf16(std::to_string(a.item)));
      return;
    }
    switch (a.kind) {
      case u'=':
        SetScriptText(target, a.text);
        break;
      case u':':
        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
        PumpScriptedDialog(dialog);
        TypeScriptText(dialog, a.text);
        break;
      case u'@':
        if (!ChooseEntry(target, a.text)) {
          CancelScriptRun(dialog, u"item " + Utf8ToUtf16(std::to_string(a.item)) + u" lists no " + Quoted(a.text));
          return;
        }
        break;
      case u'#':
        ChooseRow(target, std::atoi(Utf16ToUtf8(a.text).c_str()));
        break;
      case u'^':
        ClickAt(target, a.text);
        break;
      case u'+':
      case u'-':
        CheckButton(target, a.kind == u'+');
        break;
      case u'!':
        SendMessageW(target, BM_CLICK, 0, 0);
        break;
      case u'~': {
        const bool reachable = IsWindowEnabled(target) && IsWindowVisible(target);
        if (reachable != (a.text == u"+")) {
          CancelScriptRun(dialog, u"item " + Utf8ToUtf16(std::to_string(a.item)) +
                                      (reachable ? u" is within reach" : u" is out of reach"));
          return;
        }
        break;
      }
      case u'?': {
        const std::u16string now = ItemText(target);
        if (now != a.text) {
          const bool masked = IsPasswordEdit(target);
          CancelScriptRun(dialog, u"item " + Utf8ToUtf16(std::to_string(a.item)) + u" holds " +
                                      Quoted(masked ? std::u16string(now.size(), u'*') : now) + u", not " +
                                      Quoted(masked ? std::u16string(a.text.size(), u'*') : a.text));
          return;
        }
        break;
      }
      default:
        break;
    }
    PumpScriptedDialog(dialog);
  }
  if (Ended(dialog)) return;
  if (button) {
    Press(dialog, button);
  } else if (!Ended(dialog)) {
    CancelScriptRun(dialog, u"still open after its answer");
  }
}

// ---- creation

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* dialogTemplate, size_t size, HWND parent,
                              DLGPROC proc, LPARAM param) {
  const std::optional<DialogTemplate> parsed = ParseDialogTemplate(dialogTemplate, size);
  if (!parsed) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const DialogTemplate& t = *parsed;
  RegisterDialogClass();
  DialogState state;
  if (t.style & DS_SETFONT) {
    LOGFONTW lf{};
    lf.lfHeight = -(t.pointSize * 96 + 36) / 72;
    lf.lfWeight = 400;
    CopyTruncated(t.face, lf.lfFaceName, LF_FACESIZE);
    state.font = CreateFontIndirectW(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, state.font);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SIZE letters{};
    static constexpr char16_t kLetters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    state.baseX = std::max<int>(1, (letters.cx / 26 + 1) / 2);
    state.baseY = std::max<int>(1, tm.tmHeight);
  }
  auto map = [&](int v, bool horizontal) { return horizontal ? v * state.baseX / 4 : v * state.baseY / 8; };

  DWORD style = t.style & ~WS_VISIBLE, exStyle = t.exStyle;
  if (t.style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
  if (t.style & DS_CONTROL) {
    style = (style & ~(WS_CAPTION | WS_SYSMENU | WS_POPUP)) | WS_CHILD;
    exStyle |= WS_EX_CONTROLPARENT;
  }
  HMENU menu = nullptr;
  if (!(style & WS_CHILD) && (t.menuOrdinal || !t.menu.empty()))
    menu = LoadMenuW(instance, t.menuOrdinal ? MAKEINTRESOURCEW(t.menuOrdinal) : t.menu.c_str());
  RECT frame{0, 0, map(t.cx, true), map(t.cy, false)};
  AdjustWindowRectEx(&frame, style, menu != nullptr, exStyle);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  int x = map(t.x, true), y = map(t.y, false);
  HWND owner = parent && !(style & WS_CHILD) ? GetAncestor(parent, GA_ROOT) : parent;
  if (!(style & WS_CHILD)) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (t.style & DS_CENTER) {
      if (owner) GetWindowRect(owner, &area);
      x = area.left + (area.right - area.left - width) / 2;
      y = area.top + (area.bottom - area.top - height) / 2;
    } else if (owner && !(t.style & DS_ABSALIGN)) {
      POINT origin{0, 0};
      ClientToScreen(owner, &origin);
      x += origin.x;
      y += origin.y;
    }
  }
  const std::u16string className = t.className.empty() ? std::u16string(kDialogClass) : t.className;
  // Taken before the dialog's procedure can move the focus into it.
  state.activeBefore = GetActiveWindow();
  HWND dialog = CreateWindowExW(exStyle, className.c_str(), t.title.c_str(), style, x, y, width, height, owner, menu,
                                instance, nullptr);
  if (!dialog) {
    if (state.font) DeleteObject(state.font);
    return nullptr;
  }
  {
    Dialogs& d = All();
    std::lock_guard<std::mutex> guard(d.lock);
    d.states[dialog] = state;
  }
  SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  if (state.font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), 0);
  for (const ItemTemplate& item : t.items) {
    // A control's creation data reaches it as the NT platform hands it over:
    // its WORD byte count, then the bytes, so the control can check the size.
    std::vector<BYTE> creation;
    if (!item.creation.empty()) {
      const WORD count = static_cast<WORD>(item.creation.size());
      creation = {static_cast<BYTE>(count & 0xFF), static_cast<BYTE>(count >> 8)};
      creation.insert(creation.end(), item.creation.begin(), item.creation.end());
    }
    HWND control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.title.c_str(),
                                   item.style | WS_CHILD, map(item.x, true), map(item.y, false), map(item.cx, true),
                                   map(item.cy, false), dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)),
                                   instance, creation.empty() ? nullptr : creation.data());
    if (!control) {  // a control that cannot be made fails the dialog
      DestroyWindow(dialog);
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (state.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), 0);
    if (DialogCode(control) & DLGC_DEFPUSHBUTTON)
      WithState(dialog, [&](DialogState& s) {
        s.defId = item.id;
        return 0;
      });
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, kFalse);
  LRESULT focusFirst = 0;
  try {
    focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  } catch (...) {
    // A procedure that throws while it starts leaves no half-made dialog;
    // a second failure on the way out is dropped so the first one goes on.
    try {
      DestroyWindow(dialog);
    } catch (...) {
    }
    Dialogs& d = All();
    std::lock_guard<std::mutex> guard(d.lock);
    d.states.erase(dialog);
    throw;
  }
  if (focusFirst && first) FocusControl(dialog, first);
  if (HWND focus = GetFocus(); focus && IsChild(dialog, focus))  // where the procedure put it
    WithState(dialog, [&](DialogState& s) {
      s.lastFocus = focus;
      return 0;
    });
  if (!IsWindow(dialog)) return nullptr;
  if (t.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param) {
  return CreateDialogFromTemplate(instance, dialogTemplate, 0x100000, parent, proc, param);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  HRSRC r = FindResourceW(instance, name, MAKEINTRESOURCEW(5));  // RT_DIALOG
  if (!r) return nullptr;
  return CreateDialogFromTemplate(instance, LockResource(LoadResource(instance, r)), SizeofResource(instance, r),
                                  parent, proc, param);
}

// ---- the modal loop

namespace {
// Why pictures cannot be saved in `folder`.
std::string FolderFault(const std::string& folder) {
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "not a folder";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "the picture could not be written";
}
}  // namespace

void SnapshotModal(HWND dialog, const char* kind) {
  const char* folder = std::getenv("VORN_SNAPSHOTS");
  if (!folder || !*folder) return;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
  const int n = WithState(dialog, [](DialogState&) { return ++All().snapshots; });
  if (SaveWindowPng(dialog, std::string(folder) + "/" + kind + "-" + std::to_string(n) + ".png")) return;
  // A folder that takes no pictures is told once; the modal run goes on.
  Dialogs& d = All();
  {
    std::lock_guard<std::mutex> guard(d.lock);
    if (!d.snapshotFaults.insert(folder).second) return;
  }
  std::fprintf(stderr, "VORN_SNAPSHOTS: cannot save snapshots in %s: %s\n", folder, FolderFault(folder).c_str());
}

intptr_t RunModalDialog(HWND dialog, HWND owner, void (*answer)(HWND dialog), const char* kind) {
  WithState(dialog, [](DialogState& s) {
    s.modal = true;
    return 0;
  });
  // The window that was active before the dialog gets the activation back
  // (a top-level window the owner's box covered, not only the owner itself).
  const HWND previous = WithState(dialog, [](DialogState& s) { return s.activeBefore; });
  const bool disabled = owner && IsWindowEnabled(owner);
  if (disabled) EnableWindow(owner, kFalse);
  ShowWindow(dialog, SW_SHOW);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  SetActiveWindow(dialog);
  if (HWND focus = GetFocus(); !focus || !IsChild(dialog, focus)) {
    HWND last = WithState(dialog, [](DialogState& s) { return s.lastFocus; });
    FocusControl(dialog, last && IsWindow(last) ? last : GetNextDlgTabItem(dialog, nullptr, kFalse));
  }
  // The owner enabled again and the dialog gone, also when a procedure
  // of the dialog threw (its exception goes on to the caller).
  const auto finish = [&] {
    if (disabled) EnableWindow(owner, kTrue);
    if (previous && IsWindow(previous) && IsWindowVisible(previous) && IsWindowEnabled(previous))
      SetActiveWindow(previous);
    else if (owner)
      SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    Dialogs& d = All();
    std::lock_guard<std::mutex> guard(d.lock);
    d.states.erase(dialog);
  };
  try {
    auto ended = [&] { return !IsWindow(dialog) || WithState(dialog, [](DialogState& s) { return s.ended; }); };
    while (!ended()) {
      MSG msg;
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (owner) SendMessageW(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(dialog));
        if (ended()) break;
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
          // On a display a person answers; headless the script does.
          if (DisplayBackEndAttached()) {
            WaitMessage();
            continue;
          }
          SnapshotModal(dialog, kind);
          answer(dialog);
          continue;
        }
      }
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        EndDialog(dialog, IDCANCEL);
        break;
      }
      if (CallMsgFilterW(&msg, static_cast<int>(MSGF_DIALOGBOX))) continue;  // a filter hook took it
      if (!IsDialogMessageW(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  const intptr_t result = WithState(dialog, [](DialogState& s) { return s.result; });
  finish();
  return result;
}

intptr_t DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                 LPARAM param) {
  HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, parent, proc, param);
  if (!dialog) return -1;
  return RunModalDialog(dialog, parent ? GetAncestor(parent, GA_ROOT) : nullptr, AnswerFromScript, "dialog");
}

intptr_t DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
  HRSRC r = FindResourceW(instance, name, MAKEINTRESOURCEW(5));
  if (!r) return -1;
  HWND dialog = CreateDialogFromTemplate(instance, LockResource(LoadResource(instance, r)), SizeofResource(instance, r),
                                         parent, proc, param);
  if (!dialog) return -1;
  return RunModalDialog(dialog, parent ? GetAncestor(parent, GA_ROOT) : nullptr, AnswerFromScript, "dialog");
}

BOOL EndDialog(HWND dialog, intptr_t result) {
  const bool known = WithState(dialog, [&](DialogState& s) {
    s.ended = true;
    s.result = result;
    return true;
  });
  if (!known) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return kFalse;
  }
  ShowWindow(dialog, SW_HIDE);
  return kTrue;
}

// ---- the dialog procedure's defaults

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(dialog, DWLP_DLGPROC))) {
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 0);
    if (const intptr_t handled = proc(dialog, message, wParam, lParam)) {
      // These answer with the procedure's own value; the rest through DWLP_MSGRESULT.
      if (message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) return handled;
      return GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
    }
  }
  switch (message) {
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return 0;
      }
      Press(dialog, IDCANCEL);
      return 0;
    }
    case DM_GETDEFID: {
      const UINT id = WithState(dialog, [](DialogState& s) { return s.defId; });
      return id ? static_cast<LRESULT>(static_cast<DWORD>(MAKELPARAM(static_cast<int>(id), DC_HASDEFID))) : 0;
    }
    case DM_SETDEFID:
      WithState(dialog, [&](DialogState& s) {
        s.defId = static_cast<UINT>(wParam);
        return 0;
      });
      return kTrue;
    case WM_NEXTDLGCTL:
      FocusControl(dialog, lParam ? reinterpret_cast<HWND>(wParam)
                                  : GetNextDlgTabItem(dialog, GetFocus(), wParam ? kTrue : kFalse));
      return 0;
    case WM_SETFOCUS: {
      HWND last = WithState(dialog, [](DialogState& s) { return s.lastFocus; });
      if (!last || !IsWindow(last)) last = GetNextDlgTabItem(dialog, nullptr, kFalse);
      if (last) SetFocus(last);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND last = WithState(dialog, [](DialogState& s) { return s.lastFocus; });
        if (!last || !IsWindow(last)) last = GetNextDlgTabItem(dialog, nullptr, kFalse);
        if (last) SetFocus(last);
      } else {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus))
          WithState(dialog, [&](DialogState& s) {
            s.lastFocus = focus;
            return 0;
          });
      }
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(WithState(dialog, [](DialogState& s) { return s.font; }));
    case WM_NCDESTROY: {
      HFONT font = nullptr;
      {
        Dialogs& d = All();
        std::lock_guard<std::mutex> guard(d.lock);
        auto it = d.states.find(dialog);
        if (it != d.states.end() && !it->second.modal) {
          font = it->second.font;
          d.states.erase(it);
        } else if (it != d.states.end()) {
          font = it->second.font;
          it->second.font = nullptr;
          it->second.ended = true;
        }
      }
      if (font) DeleteObject(font);
      return DefWindowProcW(dialog, message, wParam, lParam);
    }
    default:
      if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // Edits and lists stay white on a grey dialog.
        const int colour = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(colour));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
      }
      return DefWindowProcW(dialog, message, wParam, lParam);
  }
}

// ---- navigation

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all;
  Controls(dialog, all);
  const int n = static_cast<int>(all.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (all[static_cast<size_t>(i)] == control) at = i;
  if (at < 0) at = previous ? 0 : n - 1;  // from the start (or the end)
  for (int step = 1; step <= n; ++step) {
    HWND h = all[static_cast<size_t>(((at + (previous ? -step : step)) % n + n) % n)];
    if ((GetWindowLongW(h, GWL_STYLE) & WS_TABSTOP) && Usable(h)) return h;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> all;
  Controls(dialog, all);
  int at = -1;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == control) at = static_cast<int>(i);
  if (at < 0) return control;
  // The group: from the item with WS_GROUP at or before it, to the next one.
  int first = at;
  while (first > 0 && !(GetWindowLongW(all[static_cast<size_t>(first)], GWL_STYLE) & WS_GROUP)) --first;
  int last = at;
  while (last + 1 < static_cast<int>(all.size()) &&
         !(GetWindowLongW(all[static_cast<size_t>(last + 1)], GWL_STYLE) & WS_GROUP))
    ++last;
  const int n = last - first + 1;
  for (int step = 1; step < n; ++step) {
    HWND h = all[static_cast<size_t>(first + ((at - first + (previous ? -step : step)) % n + n) % n)];
    if (Usable(h)) return h;
  }
  return control;
}

HWND NextDlgCtrl(HWND dialog, BOOL previous) {
  HWND next = GetNextDlgTabItem(dialog, GetFocus(), previous);
  FocusControl(dialog, next);
  return next;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return kFalse;
  HWND focus = GetFocus();
  HWND target = msg->hwnd;
  // F1 asks for help wherever the focus is, as the platform's input does
  // (a control need not pass the key on): WM_HELP to the control, whose
  // default handling passes it up to the dialog.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
      GetKeyState(VK_CONTROL) >= 0) {
    POINT at{};
    GetCursorPos(&at);
    HELPINFO info{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(target), target, 0, at};
    SendMessageW(target, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    return kTrue;
  }
  const LRESULT code = DialogCode(target, msg);
  if (code & DLGC_WANTMESSAGE && msg->message == WM_KEYDOWN) {
    // The control wants every key: it gets this one as any other message.
  } else if (msg->message == WM_KEYDOWN) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg->wParam) {
      case VK_TAB:
        if (code & DLGC_WANTTAB) break;
        FocusControl(dialog, GetNextDlgTabItem(dialog, focus, shift ? kTrue : kFalse));
        return kTrue;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (code & DLGC_WANTARROWS) break;
        const bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, focus, back ? kTrue : kFalse);
        FocusControl(dialog, next);
        if (next && (DialogCode(next) & DLGC_RADIOBUTTON)) SendMessageW(next, BM_CLICK, 0, 0);
        return kTrue;
      }
      case VK_RETURN: {
        int id = IDOK;
        if (focus && (DialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
          id = GetDlgCtrlID(focus);
        } else {
          const LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
          if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
        }
        Press(dialog, id);
        return kTrue;
      }
      case VK_ESCAPE:
        Press(dialog, IDCANCEL);
        return kTrue;
      default:
        break;
    }
  } else if (msg->message == WM_CHAR || msg->message == WM_SYSCHAR) {
    const bool plain = msg->message == WM_CHAR;
    if (!(plain && (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)))) {
      const char16_t wanted = FoldChar(static_cast<char16_t>(msg->wParam));
      std::vector<HWND> all;
      Controls(dialog, all);
      for (size_t i = 0; i < all.size(); ++i) {
        HWND h = all[i];
        if (!Usable(h) || WindowMnemonic(h) != wanted || !wanted) continue;
        const LRESULT hc = DialogCode(h);
        if (hc & DLGC_STATIC) {
          // A label gives the focus to the control after it.
          for (size_t k = i + 1; k < all.size(); ++k)
            if (Usable(all[k]) && !(DialogCode(all[k]) & DLGC_STATIC)) {
              FocusControl(dialog, all[k]);
              break;
            }
        } else if (hc & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON)) {
          FocusControl(dialog, h);
          SendMessageW(h, BM_CLICK, 0, 0);
        } else {
          FocusControl(dialog, h);
        }
        return kTrue;
      }
      if (!plain) {
        MessageBeep(0);
        return kTrue;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return kTrue;
}

// ---- dialog units and items

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect) return kFalse;
  int bx = 8, by = 16;
  if (!WithState(dialog, [&](DialogState& s) {
        bx = s.baseX;
        by = s.baseY;
        return true;
      }))
    return kFalse;
  *rect = {rect->left * bx / 4, rect->top * by / 8, rect->right * bx / 4, rect->bottom * by / 8};
  return kTrue;
}

LONG GetDialogBaseUnits() { return static_cast<LONG>(MAKELPARAM(8, 16)); }

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SetWindowTextW(item, text) : kFalse;
}

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  const std::string digits = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemTextW(dialog, id, Utf8ToUtf16(digits).c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  char16_t text[64];
  GetDlgItemTextW(dialog, id, text, 64);
  std::string s = Utf16ToUtf8(text);
  size_t at = s.find_first_not_of(' ');
  bool negative = false;
  if (at != std::string::npos && isSigned && s[at] == '-') {
    negative = true;
    ++at;
  }
  uint64_t v = 0;
  bool digits = false, ok = at != std::string::npos;
  for (; ok && at < s.size() && s[at] != ' '; ++at) {
    if (s[at] < '0' || s[at] > '9') ok = false;
    v = v * 10 + static_cast<uint64_t>(s[at] - '0');
    digits = true;
    if (v > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) ok = false;
  }
  ok = ok && digits && (!isSigned || negative || v <= 0x7FFFFFFF);
  if (translated) *translated = ok ? kTrue : kFalse;
  if (!ok) return 0;
  return negative ? static_cast<UINT>(-static_cast<int64_t>(v)) : static_cast<UINT>(v);
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessageW(item, message, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) return kFalse;
  SendMessageW(item, BM_SETCHECK, check, 0);
  return kTrue;
}

UINT IsDlgButtonChecked(HWND dialog, int id) { return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0)); }

BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id) CheckDlgButton(dialog, id, id == check ? BST_CHECKED : BST_UNCHECKED);
  return kTrue;
}

char16_t WindowMnemonic(HWND h) {
  char16_t text[256];
  const int n = GetWindowTextW(h, text, 256);
  for (int i = 0; i + 1 < n; ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return FoldChar(text[i + 1]);
  }
  return 0;
}

}  // namespace vorn
