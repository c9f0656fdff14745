/*
 * Wraps a multi-line edit control as the plain text editor and lets its parent window rule on what
 * the user does there. Keys, characters, edit commands and mouse messages enter WindowProc and go
 * to the parent as synchronous WM_NOTIFY messages, whose answer can hold many of them back from
 * the control. Changes to the text are detected through the control's modify flag and noted in the
 * FormatRecord that the editor and its window share. OpenEditor creates the window from that
 * record's style and font; before it, SetWrap, SetReadOnly and SetPosition change just the record.
 */
#include "forms/services/html_text.h"

#include <cstring>

#include "host/framework/gdi_object.h"
#include "host/framework/standard_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

// ---- the editor window ----

namespace {

constexpr DWORD kEditorStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
constexpr UINT kEditorId = 1;
constexpr int kTwipsPerPoint = 20;
constexpr char16_t kCopyCharacter = 3;  // Ctrl+C

// The mouse messages and what they are called.
struct MouseNotice {
  UINT message;
  FormatHtmlNoticeCode code;
};
// Messages not listed here, and not handled in WindowProc's switch, reach the edit control without
// a notice.
const MouseNotice kMouseNotices[] = {
    {WM_LBUTTONDOWN, kNoticeLeftButtonDown},     {WM_LBUTTONUP, kNoticeLeftButtonUp},
    {WM_LBUTTONDBLCLK, kNoticeLeftDoubleClick},  {WM_MBUTTONDOWN, kNoticeMiddleButtonDown},
    {WM_MBUTTONUP, kNoticeMiddleButtonUp},       {WM_MBUTTONDBLCLK, kNoticeMiddleDoubleClick},
    {WM_RBUTTONDOWN, kNoticeRightButtonDown},    {WM_RBUTTONUP, kNoticeRightButtonUp},
    {WM_RBUTTONDBLCLK, kNoticeRightDoubleClick}, {WM_MOUSEMOVE, kNoticeMouseMove},
};

// The range VK_LEFT to VK_DOWN covers the four arrow keys, whose codes are consecutive; Home and
// End are not counted.
bool IsNavigationKey(WPARAM key) {
  return key == VK_TAB || key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN);
}

// A multi-line edit window whose parent hears of focus, typing, edits,
// navigation keys and the mouse before they happen.
class FormatHtmlEditWindow final : public CEdit {
 public:
  explicit FormatHtmlEditWindow(FormatRecord& record) : record_(record) {}

  // Sends a notice and answers its result (preset to `result`).
  intptr_t Notify(FormatHtmlNoticeCode code, intptr_t result = 1, uint16_t key = 0, char16_t* character = nullptr,
                  WPARAM flags = 0, LPARAM position = 0) {
    FormatHtmlNotice notice{};
    notice.header = NMHDR{hwnd, kEditorId, kFormatHtmlNotify};
    notice.subCode = code;
    notice.key = key;
    notice.flags = static_cast<uint32_t>(flags);
    // The signed 16-bit step keeps negative coordinates: a low word of 0xFFFF becomes -1, not
    // 65535.
    notice.x = static_cast<int16_t>(position & 0xFFFF);
    notice.y = static_cast<int16_t>((position >> 16) & 0xFFFF);
    notice.result = result;
    notice.character = character ? *character : 0;
    HWND parent = ::vorn::GetParent(hwnd);
    if (parent) ::vorn::SendMessageW(parent, WM_NOTIFY, kEditorId, reinterpret_cast<LPARAM>(&notice));
    if (character) *character = notice.character;
    return notice.result;
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SETFOCUS: {
        // The control handles a focus message first, so the parent hears of it when the control's
        // own focus work is done.
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        Notify(kNoticeFocusGained);
        return r;
      }
      case WM_KILLFOCUS: {
        const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
        // The flag is set while OnKeyDown or OnChar waits in Notify, and a parent that moves the
        // focus in that time makes this message arrive inside the call. That is how a loss by Tab
        // is told from any other.
        Notify(leavingByTab_ ? kNoticeFocusLostByTab : kNoticeFocusLost);
        leavingByTab_ = false;
        return r;
      }
      case WM_KEYDOWN: return OnKeyDown(message, wParam, lParam);
      case WM_CHAR: return OnChar(message, wParam, lParam);
      case WM_CUT:
      case WM_PASTE:
      case WM_CLEAR:
      case WM_UNDO:
      case EM_UNDO:
        // These commands can come from outside the keyboard, such as a menu, so they need their
        // own permission; a zero answer drops the command.
        if (!Notify(kNoticeMayEdit)) return 0;
        return Edit(message, wParam, lParam);
      default: break;
    }
    for (const MouseNotice& mouse : kMouseNotices) {
      if (mouse.message != message) continue;
      const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
      // A press that would bring the focus here needs two approvals, first for the focus and then
      // for the button itself. A zero from either keeps the press from the control, so the caret
      // and focus stay as they are.
      if (press && ::vorn::GetFocus() != hwnd && !Notify(kNoticeFocusRequested)) return 0;
      if (!Notify(mouse.code, 1, 0, nullptr, wParam, lParam)) return 0;
      break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
  }

 private:
  // An edit passed on, then the notice that the text changed when it did.
  LRESULT Edit(UINT message, WPARAM wParam, LPARAM lParam) {
    // The modify flag is cleared so that, after the message, it tells whether this one message
    // changed the text. The earlier state is then merged back: with a modified text, a Backspace
    // at the very start changes nothing, so the flag returns to 1 and no notice is sent.
    const bool wasModified = SendMessage(EM_GETMODIFY) != 0;
    SendMessage(EM_SETMODIFY, 0);
    const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
    const bool changed = SendMessage(EM_GETMODIFY) != 0;
    SendMessage(EM_SETMODIFY, wasModified || changed ? 1 : 0);
    if (changed) {
      record_.Set(FormatRecord::kModified, 1);
      Notify(kNoticeTextChanged);
    }
    return r;
  }

  LRESULT OnKeyDown(UINT message, WPARAM key, LPARAM lParam) {
    const bool control = (::vorn::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (key == VK_F1) return Notify(kNoticeHelp), 0;
    if (key == VK_ESCAPE) return Notify(kNoticeCloseRequest), 0;
    if (key == VK_TAB && control) {
      // The parent moves the focus on.
      leavingByTab_ = true;
      Notify(kNoticeLeaveByKey, 1, static_cast<uint16_t>(key));
      leavingByTab_ = false;  // heard with the focus when it went
      return 0;
    }
    if (IsNavigationKey(key) && !Notify(kNoticeNavigationKey, 1, static_cast<uint16_t>(key))) return 0;
    // Delete produces no WM_CHAR, so permission is asked here; Backspace does, and is asked about
    // in OnChar.
    if (key == VK_DELETE) return Notify(kNoticeMayEdit) ? Edit(message, key, lParam) : 0;
    return CEdit::WindowProc(message, key, lParam);
  }

  LRESULT OnChar(UINT message, WPARAM wParam, LPARAM lParam) {
    auto character = static_cast<char16_t>(wParam);
    if (character == u'\t' && record_.Get(FormatRecord::kTabMovesFocus)) {
      // The parent moves the focus on; the window does not take the Tab.
      leavingByTab_ = true;
      Notify(kNoticeCharacterTyped, 1, 0, &character);
      leavingByTab_ = false;  // heard with the focus when it went
      return 0;
    }
    // Ctrl+C copies: no edit to ask about.
    if (character == kCopyCharacter) return CEdit::WindowProc(message, wParam, lParam);
    if (!Notify(kNoticeMayEdit)) return 0;
    // The parent may replace the character through the pointer: 'a' changed to 'A' is inserted as
    // 'A', and a zero swallows it.
    Notify(kNoticeCharacterTyped, 1, 0, &character);
    if (!character) return 0;
    return Edit(message, character, lParam);
  }

  FormatRecord& record_;
  bool leavingByTab_ = false;  // the focus goes because of a Tab
};

class PlainFormatHtml final : public IPlainTextEditor {
 public:
  explicit PlainFormatHtml(FormatRecord& record) : record_(record), window_(record) {}
  ~PlainFormatHtml() override { Close(); }

  // The plain engine evaluates no tags: it needs nothing of the owner.
  bool OpenEditor(ISupports* /*owner*/, HWND parent, const RECT& place, std::u16string_view text, int caret) override {
    // One editor holds one window at a time; a second OpenEditor fails until Close.
    if (window_.hwnd || !parent) return false;
    CWnd* parentWindow = CWnd::FromHandle(parent);
    if (!window_.Create(StyleBits(), place, parentWindow, kEditorId)) return false;
    LOGFONTW log = record_.Font();
    // A rotation in the record's font is dropped for editing.
    log.lfEscapement = log.lfOrientation = 0;
    if (log.lfHeight == 0 && record_.Get(FormatRecord::kBaseFontSize) > 0) {
      // A record read in twips: the size in pixels of the screen.
      HDC screen = ::vorn::GetDC(nullptr);
      const int dpi = screen ? ::vorn::GetDeviceCaps(screen, LOGPIXELSY) : 96;
      if (screen) ::vorn::ReleaseDC(nullptr, screen);
      // Points become twips and then pixels: size 12 at 96 dpi gives 12 * 20 * 96 / 1440 = 16. The
      // minus sign asks for the character height instead of the cell height.
      log.lfHeight = -record_.Get(FormatRecord::kBaseFontSize) * kTwipsPerPoint * dpi / 1440;
    }
    if (log.lfFaceName[0] && font_.CreateFontIndirect(&log))
      window_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font_.GetSafeHandle()), 0);
    // Zero lifts the edit control's default length limit, and must come before the user types into
    // a long text.
    window_.LimitText(0);
    SetText(text);
    // A negative caret selects the whole text; otherwise it is a character offset with nothing
    // selected.
    if (caret < 0) window_.SetSel(0, -1);
    else window_.SetSel(caret, caret);
    return true;
  }

  HWND Window() const override { return window_.hwnd; }
  bool IsModified() const override { return window_.hwnd && window_.SendMessage(EM_GETMODIFY) != 0; }
  std::u16string Text() const override { return window_.hwnd ? window_.GetWindowText() : std::u16string(); }

  std::u16string SelectedText() const override {
    if (!window_.hwnd) return {};
    DWORD start = 0, end = 0;
    window_.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::u16string text = Text();
    // Offsets that don't fit the text just read give an empty string, which also keeps substr from
    // throwing.
    if (start > end || end > text.size()) return {};
    return text.substr(start, end - start);
  }

  void SetText(std::u16string_view text) override {
    if (!window_.hwnd) return;
    window_.SetWindowText(std::u16string(text));
    // Text set by the program counts as unmodified, so both the control's flag and the record's
    // are cleared.
    window_.SendMessage(EM_SETMODIFY, 0);
    record_.Set(FormatRecord::kModified, 0);
  }

  void SetWrap(bool wrap, bool notWrap) override {
    record_.Set(FormatRecord::kWrap, wrap);
    record_.Set(FormatRecord::kNotWrap, notWrap);
    ApplyStyle();
  }

  void SetReadOnly(bool readOnly) override {
    record_.Set(FormatRecord::kReadOnly, readOnly);
    if (window_.hwnd) window_.SendMessage(EM_SETREADONLY, readOnly ? 1 : 0);
  }

  void SetPosition(int32_t line, int32_t column) override {
    record_.Set(FormatRecord::kLineNumber, line);
    record_.Set(FormatRecord::kColumnNumber, column);
    if (!window_.hwnd) return;
    const auto start = window_.SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line > 0 ? line - 1 : 0));
    if (start < 0) return;
    const auto at = static_cast<int>(start) + (column > 0 ? column - 1 : 0);
    window_.SetSel(at, at);
  }

  void Close() override {
    // The window goes first because it draws with font_ without owning it. The destructor calls
    // this too, so closing twice has to stay harmless.
    if (window_.hwnd) window_.DestroyWindow();
    font_.DeleteObject();
  }

 private:
  DWORD StyleBits() const {
    DWORD style = kEditorStyle;
    if (record_.Get(FormatRecord::kReadOnly)) style |= ES_READONLY;
    // Without horizontal scrolling the control wraps lines at its width.
    if (!record_.Get(FormatRecord::kWrap)) style |= ES_AUTOHSCROLL;  // one line per line end
    return style;
  }
  void ApplyStyle() {
    if (!window_.hwnd) return;
    ::vorn::SetWindowLongW(window_.hwnd, GWL_STYLE, static_cast<LONG>(StyleBits()));
    window_.Invalidate();
  }

  // Held by reference here and in window_, so the record must outlive the editor.
  FormatRecord& record_;
  FormatHtmlEditWindow window_;
  CFont font_;
};

}  // namespace

std::unique_ptr<IPlainTextEditor> NewPlainTextEditor(FormatRecord& record) { return std::make_unique<PlainFormatHtml>(record); }

}  // namespace vorn
