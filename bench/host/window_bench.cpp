// The window layer's hot paths, measured headless: an empty PeekMessage,
// GetQueueStatus, a posted message taken and dispatched, a send on the same
// thread, a solid FillRect and a SRCCOPY BitBlt of 800 x 600 between 32-bit
// surfaces, a line added at the end of a multi-line edit of 1,000, 2,000 and
// 3,000 lines, LB_ADDSTRING into plain and sorted lists of 5,000 items with
// redraw off, and a full repaint of a frame with 20 controls and two MDI
// children. Each row prints the best of five runs. Never run by the suite.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/host/best_of_five.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/gdi.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

using namespace vorn;
using vorn::bench::Best;
using vorn::bench::Row;

namespace {

// Measures one thing after another on a single thread, each body timed by Best and printed by Row.
// A plain window takes the message tests and is the parent of the edits and list boxes; a frame
// with controls and an MDI client is built afterwards for the repaint test. Pump runs between the
// stages so that leftover messages and paints do not fall into the next measurement. The count
// given to Best must equal the operations its body does, since the time is divided by it.
LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefFrameProcW(hwnd, nullptr, message, wParam, lParam);
}

// An MDI child has to end in DefMDIChildProcW rather than DefWindowProcW, or activating and
// maximizing it inside the client would not work.
LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcW(hwnd, message, wParam, lParam);
}

void Register(const char16_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  // A class background may be a system colour index plus one in place of a brush; the one is added
  // because index 0 would otherwise read as no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
  RegisterClassExW(&wc);
}

// PeekMessageW returns at once when nothing is left, so this ends where a GetMessage loop would
// wait. Paint messages come up once the posted ones are gone, so pumping also paints invalid
// windows.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

HWND Child(const char16_t* cls, const char16_t* text, DWORD style, int x, int y, int w, int h, HWND parent) {
  return CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

// Every line ends in a line break, so the text closes with an empty line and whatever is appended
// starts on a line of its own.
std::u16string Lines(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i) text += u"The quick brown fox jumps over the lazy dog 42\r\n";
  return text;
}

}  // namespace

int main() {
  RegisterStandardControls();
  Register(u"BenchPlain", DefWindowProcW);
  Register(u"BenchFrame", FrameProc);
  Register(u"BenchChild", ChildProc);
  HWND plain = CreateWindowExW(0, u"BenchPlain", u"Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
  // The window's first paint must be done here: a pending WM_PAINT would be found by each
  // PeekMessage of the empty queue test.
  Pump();
  MSG msg;

  const long many = 1000000;
  Row("PeekMessage on an empty queue", Best(many, [&] {
        for (long i = 0; i < many; ++i) PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
      }), "<= 100 ns");
  Row("GetQueueStatus", Best(many, [&] {
        for (long i = 0; i < many; ++i) GetQueueStatus(QS_ALLINPUT);
      }), "<= 100 ns");
  // Each message is taken before the next is posted, so the queue does not grow over the 250,000
  // rounds.
  Row("PostMessage, PeekMessage and DispatchMessage of one message", Best(many / 4, [&] {
        for (long i = 0; i < many / 4; ++i) {
          PostMessageW(plain, WM_USER, 0, 0);
          PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
          DispatchMessageW(&msg);
        }
      }), "<= 500 ns");
  Row("SendMessage on the same thread", Best(many, [&] {
        for (long i = 0; i < many; ++i) SendMessageW(plain, WM_USER, 0, 0);
      }), "<= 100 ns");

  HDC screen = GetDC(nullptr);
  HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
  HBITMAP bitsA = CreateBitmap(800, 600, 1, 32, nullptr), bitsB = CreateBitmap(800, 600, 1, 32, nullptr);
  // A new memory DC holds a 1 x 1 monochrome bitmap, so without these selections the fills and
  // blits would touch almost nothing.
  SelectObject(a, bitsA);
  SelectObject(b, bitsB);
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
  const RECT whole{0, 0, 800, 600};
  Row("FillRect of 800 x 600 with a solid brush", Best(50, [&] {
        for (int i = 0; i < 50; ++i) FillRect(a, &whole, brush);
      }), "<= 0.5 ms");
  Row("BitBlt SRCCOPY of 800 x 600 between 32-bit surfaces", Best(50, [&] {
        for (int i = 0; i < 50; ++i) BitBlt(b, 0, 0, 800, 600, a, 0, 0, SRCCOPY);
      }), "<= 0.5 ms");
  DeleteObject(brush);
  // The DCs go before the bitmaps, because a bitmap still selected into a DC cannot be deleted.
  DeleteDC(a);
  DeleteDC(b);
  DeleteObject(bitsA);
  DeleteObject(bitsB);
  ReleaseDC(nullptr, screen);

  for (int lines : {1000, 2000, 3000}) {
    HWND edit = Child(u"Edit", u"", ES_MULTILINE | WS_VSCROLL, 0, 0, 280, 160, plain);
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);  // past the default 30,000 characters
    // A line is 46 characters and its break 2, so 1,000 lines already make 48,000 characters.
    const std::u16string start = Lines(lines), line = u"The quick brown fox jumps over the lazy dog 42\r\n";
    const int adds = 20;
    // The setup puts the starting text back before each run, so the 1,000-line case grows to 1,020
    // lines in every run and no further.
    const double ns = Best(adds, [&] {
          for (int i = 0; i < adds; ++i) {
            const int end = GetWindowTextLengthW(edit);
            // Equal start and end make an empty selection at the end, so the replacement inserts.
            // The length is read again each time because every add moves the end by 48.
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
            SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line.c_str()));
          }
        }, [&] {
          SetWindowTextW(edit, start.c_str());
          SendMessageW(edit, EM_GETLINECOUNT, 0, 0);  // laid out once before the clock runs
        });
    const std::string what = "a 46-character line added to a multi-line edit of " + std::to_string(lines) + " lines";
    Row(what.c_str(), ns, "<= 50 us, flat");
    DestroyWindow(edit);
  }

  for (DWORD sorted : {0ul, static_cast<unsigned long>(LBS_SORT)}) {
    HWND list = Child(u"ListBox", u"", static_cast<DWORD>(sorted) | WS_VSCROLL, 0, 0, 200, 160, plain);
    const int items = 5000;
    const double ns = Best(items, [&] {
          char16_t text[32];
          for (int i = 0; i < items; ++i) {
            // Unsigned wraparound scatters the keys, the same way in every run: i = 1 gives 35761
            // and i = 2 gives 4226. The sorted list therefore inserts at varied places instead of
            // always at its end.
            const unsigned key = static_cast<unsigned>(i) * 2654435761u % 100000u;
            std::u16string s = u"Item ";
            for (char c : std::to_string(key)) s += static_cast<char16_t>(c);
            std::copy(s.begin(), s.end(), text);
            text[s.size()] = 0;
            SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
          }
        }, [&] {
          // Emptied before each run, so that all five fill from 0 to 5,000 items. Redraw stays
          // off, as the list is destroyed afterwards.
          SendMessageW(list, LB_RESETCONTENT, 0, 0);
          SendMessageW(list, WM_SETREDRAW, 0, 0);
        });
    Row(sorted ? "LB_ADDSTRING with redraw off, 5,000 items, sorted" : "LB_ADDSTRING with redraw off, 5,000 items",
        ns, "<= 5 us each");
    DestroyWindow(list);
  }
  DestroyWindow(plain);
  Pump();

  HMENU bar = CreateMenu(), window = CreatePopupMenu();
  AppendMenuW(window, MF_STRING, 3001, u"&Cascade");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(window), u"&Window");
  HWND frame = CreateWindowExW(0, u"BenchFrame", u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720, 520,
                               nullptr, bar, nullptr, nullptr);
  const char16_t* kinds[] = {u"Button", u"Edit", u"Static", u"ListBox", u"ComboBox"};
  const DWORD styles[] = {BS_PUSHBUTTON, WS_BORDER, SS_LEFT, WS_BORDER | WS_VSCROLL, CBS_DROPDOWNLIST};
  // Four columns of 100 by rows of 30: i = 7 is a Static at 308, 38. The last row ends at y = 152,
  // above the MDI client at 160.
  for (int i = 0; i < 20; ++i)
    Child(kinds[i % 5], u"Control", styles[i % 5], 8 + (i % 4) * 100, 8 + (i / 4) * 30, 92, 24, frame);
  // The client lists its children in the Window menu with ids from 100 up, here 100 and 101, clear
  // of the 3001 of Cascade.
  CLIENTCREATESTRUCT ccs{window, 100};
  HWND client = CreateWindowExW(WS_EX_CLIENTEDGE, u"MDIClient", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0,
                                160, 700, 300, frame, nullptr, nullptr, &ccs);
  for (const char16_t* title : {u"First", u"Second"}) {
    MDICREATESTRUCTW cs{u"BenchChild", title, nullptr, CW_USEDEFAULT, CW_USEDEFAULT, 300, 200, 0, 0};
    SendMessageW(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs));
  }
  Pump();
  Row("full repaint of a 720 x 520 frame with 20 controls and two MDI children", Best(50, [&] {
        for (int i = 0; i < 50; ++i) {
          // RDW_UPDATENOW paints before the call returns, so the painting falls inside the timed
          // body; Pump then takes what was left queued.
          RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
          Pump();
        }
      }), "<= 2 ms");
  DestroyWindow(frame);
  Pump();
  return 0;
}
