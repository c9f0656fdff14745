/*
 * Stores a dialog's window rectangle as text when the window is destroyed and moves the next
 * window with the same key to that place. OnInitDialog restores before the base class initialises,
 * and the WM_DESTROY handler saves. Both directions use the order left, top, right, bottom, which
 * SavePosition writes and ParseRectSetting reads, so the two must change together. A stored value
 * that fails a check is ignored and the window stays where it was created.
 */
#include "design/dialogs/save_position_dialog.h"

#include <string>

#include "engine/builtins/settings_store.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CSavePositionDialog::messageEntries[] = {
    VORN_MESSAGE(WM_DESTROY, CSavePositionDialog::OnDestroy),
    VORN_COMMAND(kHelpButtonId, CSavePositionDialog::OnHelpButton),
};
const MessageMap CSavePositionDialog::messageMap{"CSavePositionDialog", &CDialog::messageMap,
                                                 CSavePositionDialog::messageEntries};

namespace {
constexpr size_t kSavedPositionCapacity = 80;  // at most 79 characters are read

std::u16string Decimal(LONG value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}
}  // namespace

// Reads one number per pass: "10 -20 410 280" gives left 10, top -20, right 410, bottom 280. On
// failure out is left untouched.
bool ParseRectSetting(std::u16string_view text, RECT& out) {
  long long values[4] = {};
  int count = 0;
  size_t i = 0;
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  for (;;) {
    while (i < text.size() && blank(text[i])) ++i;
    if (i == text.size()) break;
    // Blanks are skipped and the end tested first, so trailing blanks after the fourth number are
    // accepted and only a fifth item fails.
    if (count == 4) return false;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+') negative = text[i++] == u'-';
    const size_t start = i;
    long long v = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
      v = v * 10 + (text[i++] - u'0');
      // Testing after each digit keeps v from overflowing. The limit is one above the largest
      // positive value so that -2147483648 gets through; the test after the sign is applied
      // refuses +2147483648.
      if (v > 0x7FFFFFFFLL + 1) return false;
    }
    // Refuses a sign without digits, and a number that runs into another character, as in "12,".
    if (i == start || (i < text.size() && !blank(text[i]))) return false;
    v = negative ? -v : v;
    if (v > 0x7FFFFFFFLL) return false;
    values[count++] = v;
  }
  if (count != 4) return false;
  out = RECT{static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[2]),
             static_cast<LONG>(values[3])};
  return true;
}

CSavePositionDialog::CSavePositionDialog(UINT id, CWnd* parent, const char16_t* positionKey)
    : CDialog(id, parent), positionKey_(positionKey ? positionKey : u"") {}

bool CSavePositionDialog::OnInitDialog() {
  RestorePosition();
  return CDialog::OnInitDialog();
}

void CSavePositionDialog::RestorePosition() {
  RECT now{};
  GetWindowRect(&now);
  if (positionKey_.empty()) {
    CenterWindow();
    return;
  }
  const std::u16string value =
      ReadSettingString(kDialogPositionSection, positionKey_, u"", kSavedPositionCapacity);
  RECT saved{};
  if (value.empty() || !ParseRectSetting(value, saved)) return;
  const LONG width = now.right - now.left, height = now.bottom - now.top;
  // "100 100 500 400" is taken only by a window of exactly 400 by 300, so the move below never
  // resizes the dialog.
  if (saved.right - saved.left != width || saved.bottom - saved.top != height) return;
  // A place saved on a larger screen that would put the whole dialog out of
  // reach is not taken.
  const LONG screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Partly visible places pass: on a screen 1920 wide a left edge of 1919 is accepted and 1920 is
  // not.
  if (saved.right <= 0 || saved.bottom <= 0 || saved.left >= screenWidth || saved.top >= screenHeight) return;
  MoveWindow(saved.left, saved.top, width, height, true);
}

void CSavePositionDialog::SavePosition() {
  if (positionKey_.empty()) return;
  RECT r{};
  GetWindowRect(&r);
  // Four 32-bit numbers of at most 11 characters and three blanks make 47, well within what
  // RestorePosition reads.
  const std::u16string value =
      Decimal(r.left) + u" " + Decimal(r.top) + u" " + Decimal(r.right) + u" " + Decimal(r.bottom);
  WriteSettingString(kDialogPositionSection, positionKey_, value);
}

// The rectangle is read while the window still exists, before the default handling.
LRESULT CSavePositionDialog::OnDestroy(WPARAM, LPARAM) {
  SavePosition();
  return Default();
}

void CSavePositionDialog::OnHelpButton() { RequestHelpTopic(HelpContext(templateId)); }

}  // namespace vorn
