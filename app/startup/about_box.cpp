#include "app/startup/about_box.h"

#include <sys/sysinfo.h>

#include <string>
#include <vector>

#include "controls/fonts/default_fonts.h"
#include "engine/builtins/file_functions.h"
#include "engine/interp/text_utils.h"
#include "host/framework/gdi_object.h"
#include "host/framework/win_app.h"
#include "host/os/clock.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextVersion = 20583;
constexpr int kVersionItem = 203, kEngineItem = 204, kPictureItem = 205, kMemoryItem = 210;
constexpr int kPicture = 811;
constexpr UINT_PTR kTimer = 1;
constexpr int kCreditsFont = 5;
// The dissolve has 140 * 60 = 8400 cells, and random draws find the last ones slowly. With 10
// cells left, 1000 draws miss them all about three times in ten.
constexpr int kDrawsWithoutNewCell = 1000;

// The credit lines; the empty text ends them.
constexpr const char* kCredits[] = {
    "VORN",
    "a database application system",
    "the language, its compiler and its engine",
    "tables, indexes and queries",
    "",
};

std::u16string EngineVersionText() { return u"Not Available"; }

// Physical memory and swap free, in bytes, with the thousands separators.
std::u16string AvailableMemoryText() {
  struct sysinfo info {};
  sysinfo(&info);
  // freeram and freeswap are counted in units of mem_unit bytes: 1000 and 500 with a unit of 4096
  // give 6144000.
  const unsigned long long bytes =
      (static_cast<unsigned long long>(info.freeram) + info.freeswap) * static_cast<unsigned long long>(info.mem_unit);
  std::u16string digits = Utf8ToUtf16(std::to_string(bytes));
  InsertThousandsSeparators(digits);
  return digits;
}

}  // namespace

// ---- the animation base

void CAnimationBase::StartTimer() {
  if (running) SetTimer(owner, kTimer, interval, nullptr);
}

void CAnimationBase::StopTimer() { KillTimer(owner, kTimer); }

// The timer is stopped before drawing and started after it, so the interval runs from the end of
// one dissolve to the next tick.
void CAnimationBase::Step() {
  StopTimer();
  if (!running) return;
  if (IsDone()) {
    Stop(true);
    return;
  }
  DrawNext();
  StartTimer();
}

// ---- the credits

CCreditsAnimation::CCreditsAnimation(HWND owner, HWND target, HBITMAP* shown)
    : CAnimationBase(owner, kInterval), target(target), shown(shown) {}

CCreditsAnimation::~CCreditsAnimation() {
  if (running) Stop(false);
}

void CCreditsAnimation::Start() {
  if (running) return;
  running = true;
  RECT r;
  GetWindowRect(target, &r);
  width = r.right - r.left;
  height = r.bottom - r.top;
  HDC screen = GetDC(target);
  memory = CreateCompatibleDC(screen);
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
  // with that would have no colours.
  work = CreateCompatibleBitmap(screen, width, height);
  saved = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(target, screen);
  CFont* font = GetStockUIFont(kCreditsFont);
  if (font) SelectObject(memory, font->GetSafeHandle());
  GetTextMetricsW(memory, &metrics);
  SelectObject(memory, GetStockObject(NULL_BRUSH));
  SelectObject(memory, GetStockObject(NULL_PEN));
  // The picture as it stands, kept to come back to.
  oldBitmap = SelectObject(memory, saved);
  HDC picture = CreateCompatibleDC(memory);
  HGDIOBJ before = SelectObject(picture, *shown);
  BitBlt(memory, 0, 0, width, height, picture, 0, 0, SRCCOPY);
  SelectObject(picture, before);
  DeleteDC(picture);
  SelectObject(memory, work);
  const int lineHeight = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);
  // Text starts half a line down, so one line is given up. With 16-pixel lines and a height of
  // 195, 195 / 16 - 1 = 11 lines end at 8 + 176 = 184, where 12 would end at 200. The minimum of
  // one keeps the pages advancing.
  linesPerPage = std::max(height / lineHeight - 1, 1);
  lineCount = 0;
  while (kCredits[lineCount][0]) ++lineCount;
  shownLines = 0;
  random.seed(static_cast<unsigned>(GetTickCount()));
  DrawNext();
  StartTimer();
}

// shownLines moves on by a full page even when fewer lines were left: 4 lines at 3 a page end at
// 6, which IsDone accepts.
void CCreditsAnimation::DrawNext() {
  const RECT all{0, 0, width, height};
  FillRect(memory, &all, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
  for (int i = 0; i < linesPerPage && shownLines + i < lineCount; ++i) {
    const std::u16string line = Utf8ToUtf16(kCredits[shownLines + i]);
    TextOutW(memory, 0, metrics.tmHeight / 2 + i * lineHeight, line.c_str(), static_cast<int>(line.size()));
  }
  Dissolve();
  shownLines += linesPerPage;
}

void CCreditsAnimation::Dissolve() {
  // One pixel more than the whole-number share, so the grid covers the picture: width 300 gives
  // 440 / 140 = 3, and 140 cells of 3 reach 420. The DC clips what lies beyond.
  const int cellWidth = (width + kColumns) / kColumns, cellHeight = (height + kRows) / kRows;
  std::vector<bool> copied(kColumns * kRows, false);
  HDC screen = GetDC(target);
  HDC keep = CreateCompatibleDC(memory);
  // A bitmap can be selected into only one DC at a time, so the picture is taken out again below
  // before OnDrawItem needs it.
  HGDIOBJ before = SelectObject(keep, *shown);
  std::uniform_int_distribution<int> cell(0, kColumns * kRows - 1);
  for (int misses = 0; misses < kDrawsWithoutNewCell;) {
    const int k = cell(random);
    if (copied[static_cast<size_t>(k)]) {
      ++misses;
      continue;
    }
    misses = 0;
    copied[static_cast<size_t>(k)] = true;
    const int x = (k % kColumns) * cellWidth, y = (k / kColumns) * cellHeight;
    BitBlt(screen, x, y, cellWidth, cellHeight, memory, x, y, SRCCOPY);
    BitBlt(keep, x, y, cellWidth, cellHeight, memory, x, y, SRCCOPY);
  }
  // The cells the draws did not find, all at once.
  BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  BitBlt(keep, 0, 0, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(keep, before);
  DeleteDC(keep);
  ReleaseDC(target, screen);
}

// A second call ends at the running test, so the destructor may follow an earlier Stop. With
// restore, the saved picture replaces the page in the memory DC and Dissolve brings it back.
void CCreditsAnimation::Stop(bool restore) {
  StopTimer();
  if (!running) return;
  if (restore) {
    SelectObject(memory, saved);
    Dissolve();
  }
  // Both bitmaps must be out of the DC before they can be deleted.
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(work);
  DeleteObject(saved);
  memory = nullptr;
  work = saved = nullptr;
  running = false;
}

// ---- the dialog

const MessageMapEntry CAboutDialog::messageEntries[] = {
    VORN_MESSAGE(WM_SYSCOMMAND, CAboutDialog::OnSysCommand),
    VORN_MESSAGE(WM_TIMER, CAboutDialog::OnTimer),
    VORN_MESSAGE(WM_DRAWITEM, CAboutDialog::OnDrawItem),
    VORN_MESSAGE(WM_DESTROY, CAboutDialog::OnDestroyDialog),
};
const MessageMap CAboutDialog::messageMap{"CAboutDialog", &CDialog::messageMap, CAboutDialog::messageEntries};

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(u"AboutBox", parent) {}

CAboutDialog::~CAboutDialog() {
  animation.reset();
  if (picture) DeleteObject(picture);
}

bool CAboutDialog::OnInitDialog() {
  const std::u16string version = FormatMessageText(ResourceString(kTextVersion), {u"2.21", u"1755", u"03/12/2004"});
  SetDlgItemTextW(hwnd, kVersionItem, version.c_str());
  SetDlgItemTextW(hwnd, kEngineItem, EngineVersionText().c_str());
  SetDlgItemTextW(hwnd, kMemoryItem, AvailableMemoryText().c_str());
  // The picture window takes the picture's size.
  HBITMAP loaded = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(kPicture));
  HWND target = ::vorn::GetDlgItem(hwnd, kPictureItem);
  RECT place;
  ::vorn::GetWindowRect(target, &place);
  BITMAP info{};
  if (loaded && GetObjectW(loaded, sizeof info, &info)) {
    POINT corner{place.left, place.top};
    // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect gives
    // screen ones.
    ScreenToClient(hwnd, &corner);
    ::vorn::SetWindowPos(target, nullptr, corner.x, corner.y, info.bmWidth, info.bmHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A picture of its own that the credits draw into; the loaded one goes.
  RECT r;
  ::vorn::GetWindowRect(target, &r);
  HDC screen = GetDC(target);
  picture = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HDC to = CreateCompatibleDC(screen), from = CreateCompatibleDC(screen);
  ReleaseDC(target, screen);
  HGDIOBJ oldTo = SelectObject(to, picture);
  const RECT all{0, 0, r.right - r.left, r.bottom - r.top};
  // Without a loaded picture, this background is what the window shows and what the credits return
  // to.
  FillRect(to, &all, GetSysColorBrush(COLOR_BTNFACE));
  if (loaded) {
    HGDIOBJ oldFrom = SelectObject(from, loaded);
    BitBlt(to, 0, 0, all.right, all.bottom, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    DeleteObject(loaded);
  }
  SelectObject(to, oldTo);
  DeleteDC(to);
  DeleteDC(from);
  CenterWindow();
  return CDialog::OnInitDialog();
}

LRESULT CAboutDialog::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  // The system uses the low four bits of wParam itself, so they are masked off. For SC_KEYMENU,
  // lParam is the character typed with Alt. While there is no animation, other such keys are
  // answered with 0; during one they go to Default.
  if (!animation && (wParam & 0xFFF0) == SC_KEYMENU) {
    if (lParam == u'i' || lParam == u'I') {
      animation = std::make_unique<CCreditsAnimation>(hwnd, ::vorn::GetDlgItem(hwnd, kPictureItem), &picture);
      animation->Start();
    }
    return 0;
  }
  return Default();
}

LRESULT CAboutDialog::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam != kTimer || !animation) return 0;
  if (animation->IsDone()) {
    animation->Stop(true);
    animation.reset();
    return 0;
  }
  animation->Step();
  return 0;
}

// Dissolve updates the bitmap painted here as well as the screen, so a credits page stays in place
// when the window is redrawn.
LRESULT CAboutDialog::OnDrawItem(WPARAM wParam, LPARAM lParam) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (static_cast<int>(wParam) != kPictureItem || !item || !picture) return Default();
  HDC from = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(from, picture);
  BitBlt(item->hDC, 0, 0, item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top, from, 0, 0,
         SRCCOPY);
  SelectObject(from, old);
  DeleteDC(from);
  return 1;
}

LRESULT CAboutDialog::OnDestroyDialog(WPARAM, LPARAM) {
  // Closed during the credits: stopped without the way back, timer and bitmaps gone.
  if (animation) animation->Stop(false);
  animation.reset();
  return Default();
}

void ShowAboutBox(CWnd* parent) {
  CAboutDialog about(parent);
  about.DoModal();
}

}  // namespace vorn
