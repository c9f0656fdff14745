// Property sheets: PropertySheetW builds the sheet as a dialog of its own
// (a tab control over the pages and the OK, Cancel and Apply buttons),
// modal through the dialog manager's loop (so the modal script and the
// snapshots treat it as any dialog) or modeless. Each page's template is
// checked before the sheet opens and made into a DS_CONTROL child dialog
// only when the page is first shown. Leaving a page asks it
// (PSN_KILLACTIVE), OK and Apply ask every page that was made
// (PSN_APPLY), Cancel tells them (PSN_RESET). A wizard steps through its
// pages in order with Back and Next and ends with Finish.
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

struct SheetPage {
  PROPSHEETPAGEW page{};      // what the page's WM_INITDIALOG points at
  std::string childTemplate;  // the template made a DS_CONTROL child
  std::u16string title;
  short cx = 0, cy = 0;
  HWND hwnd = nullptr;
};

struct Sheet {
  PROPSHEETHEADERW header{};
  std::vector<std::unique_ptr<SheetPage>> pages;
  HWND hwnd = nullptr, tab = nullptr;
  int current = -1;
  bool modeless = false;
  bool wizard() const { return header.dwFlags & PSH_WIZARD; }
};

// ---- page handles

std::mutex g_lock;
std::map<uint32_t, PROPSHEETPAGEW> g_pages;
uint32_t g_nextPage = 0x7000;

std::optional<PROPSHEETPAGEW> PageOfHandle(HPROPSHEETPAGE handle) {
  std::lock_guard<std::mutex> guard(g_lock);
  auto it = g_pages.find(IdOfHandle(handle));
  if (it == g_pages.end()) return std::nullopt;
  return it->second;
}

// A template with a name or number in a module, or given in memory.
std::optional<DialogTemplate> PageTemplate(const PROPSHEETPAGEW& page) {
  if (page.dwFlags & PSP_DLGINDIRECT) {
    // The caller's own template in memory, its size not given: read as far
    // as its counts say, within the 64 KiB a template can take.
    return page.pszTemplate ? ParseDialogTemplate(page.pszTemplate, 0x10000) : std::nullopt;
  }
  HRSRC found = FindResourceW(page.hInstance, static_cast<LPCWSTR>(page.pszTemplate), MAKEINTRESOURCEW(RT_DIALOG));
  if (!found) return std::nullopt;
  const void* data = LockResource(LoadResource(page.hInstance, found));
  return data ? ParseDialogTemplate(data, SizeofResource(page.hInstance, found)) : std::nullopt;
}

std::u16string TextOf(HINSTANCE instance, LPCWSTR text) {
  if (!text) return {};
  if (!IS_INTRESOURCE(text)) return text;
  const char16_t* found = nullptr;
  const int n = LoadStringW(instance, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)),
                            reinterpret_cast<char16_t*>(&found), 0);
  return n > 0 && found ? std::u16string(found, static_cast<size_t>(n)) : std::u16string();
}

// The page made ready: its template checked and turned into a child's;
// null (and one line on standard error) when it cannot be made.
std::unique_ptr<SheetPage> PreparePage(const PROPSHEETPAGEW& given, size_t number) {
  auto p = std::make_unique<SheetPage>();
  p->page = given;
  std::optional<DialogTemplate> t = PageTemplate(p->page);
  if (!t) {
    std::fprintf(stderr, "property sheet: page %zu is left out: its dialog template cannot be read\n", number);
    return nullptr;
  }
  t->style = (t->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
             WS_CHILD | DS_CONTROL;
  t->exStyle |= WS_EX_CONTROLPARENT;
  p->cx = t->cx;
  p->cy = t->cy;
  p->title = (given.dwFlags & PSP_USETITLE) ? TextOf(given.hInstance, given.pszTitle) : t->title;
  p->childTemplate = BuildDialogTemplate(*t);
  return p;
}

Sheet* SheetOf(HWND hwnd) { return reinterpret_cast<Sheet*>(GetWindowLongPtrW(hwnd, DWLP_USER)); }

LRESULT NotifyPage(Sheet* s, int index, UINT code) {
  SheetPage& p = *s->pages[static_cast<size_t>(index)];
  if (!p.hwnd) return 0;
  PSHNOTIFY n{};
  n.hdr.hwndFrom = s->hwnd;
  n.hdr.code = code;
  return SendMessageW(p.hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// The display area of the tab control in the sheet's client coordinates.
RECT PageArea(Sheet* s) {
  RECT r;
  GetClientRect(s->tab, &r);
  SendMessageW(s->tab, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&r));
  MapWindowPoints(s->tab, s->hwnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Asks the page shown whether it may be left; true when it may.
bool Leave(Sheet* s) { return s->current < 0 || NotifyPage(s, s->current, PSN_KILLACTIVE) == 0; }

// Shows page `index`, making it first when it has never been shown.
bool Enter(Sheet* s, int index) {
  if (index < 0 || index >= static_cast<int>(s->pages.size())) return false;
  SheetPage& p = *s->pages[static_cast<size_t>(index)];
  if (!p.hwnd) {
    // The page's callback hears of the creation just before it (and may refuse it).
    if ((p.page.dwFlags & PSP_USECALLBACK) && p.page.pfnCallback &&
        !p.page.pfnCallback(nullptr, 2 /* PSPCB_CREATE */, &p.page))
      return false;
    p.hwnd = CreateDialogIndirectParamW(p.page.hInstance, p.childTemplate.data(), s->hwnd, p.page.pfnDlgProc,
                                        reinterpret_cast<LPARAM>(&p.page));
    if (!p.hwnd) {
      std::fprintf(stderr, "property sheet: page %d cannot be made\n", index + 1);
      return false;
    }
    const RECT area = PageArea(s);
    SetWindowPos(p.hwnd, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (s->current >= 0 && s->current != index) ShowWindow(s->pages[static_cast<size_t>(s->current)]->hwnd, SW_HIDE);
  s->current = index;
  SendMessageW(s->tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NotifyPage(s, index, PSN_SETACTIVE);
  ShowWindow(p.hwnd, SW_SHOW);
  return true;
}

// PSN_APPLY to every page made; false when one refused (the sheet then
// shows that page when it asked so).
bool ApplyAll(Sheet* s) {
  for (int k = 0; k < static_cast<int>(s->pages.size()); ++k) {
    const LRESULT r = NotifyPage(s, k, PSN_APPLY);
    if (r == PSNRET_INVALID_NOCHANGEPAGE) {
      if (k != s->current) Enter(s, k);
      return false;
    }
    if (r == PSNRET_INVALID) return false;
  }
  if (HWND apply = GetDlgItem(s->hwnd, kSheetApplyId)) EnableWindow(apply, kFalse);
  return true;
}

void ReleasePage(SheetPage& p) {
  if ((p.page.dwFlags & PSP_USECALLBACK) && p.page.pfnCallback) p.page.pfnCallback(nullptr, 1 /* PSPCB_RELEASE */, &p.page);
}

void InsertTab(Sheet* s, size_t index) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = s->pages[index]->title.data();
  SendMessageW(s->tab, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
}

// The index of the page whose record a handle holds; -1 when none.
int IndexOfHandle(const Sheet* s, HPROPSHEETPAGE handle) {
  const std::optional<PROPSHEETPAGEW> wanted = PageOfHandle(handle);
  for (size_t k = 0; wanted && k < s->pages.size(); ++k)
    if (s->pages[k]->page.pszTemplate == wanted->pszTemplate && s->pages[k]->page.lParam == wanted->lParam)
      return static_cast<int>(k);
  return -1;
}

bool AddPage(Sheet* s, HPROPSHEETPAGE handle) {
  const std::optional<PROPSHEETPAGEW> page = PageOfHandle(handle);
  if (!page) return false;
  auto prepared = PreparePage(*page, s->pages.size() + 1);
  if (!prepared) return false;
  s->pages.push_back(std::move(prepared));
  InsertTab(s, s->pages.size() - 1);
  return true;
}

// Takes a page away (its window too); the one shown goes to its neighbour.
void RemovePage(Sheet* s, int index) {
  if (index < 0 || index >= static_cast<int>(s->pages.size())) return;
  std::unique_ptr<SheetPage> gone = std::move(s->pages[static_cast<size_t>(index)]);
  s->pages.erase(s->pages.begin() + index);
  SendMessageW(s->tab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  const bool wasShown = index == s->current;
  if (gone->hwnd) DestroyWindow(gone->hwnd);
  ReleasePage(*gone);
  if (s->current > index) --s->current;
  if (wasShown) {
    s->current = -1;
    if (!s->pages.empty()) Enter(s, std::min(index, static_cast<int>(s->pages.size()) - 1));
  }
}

void SetWizardButtons(Sheet* s, LPARAM flags) {
  const bool finish = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
  EnableWindow(GetDlgItem(s->hwnd, kSheetBackId), (flags & PSWIZB_BACK) ? kTrue : kFalse);
  HWND next = GetDlgItem(s->hwnd, kSheetNextId), done = GetDlgItem(s->hwnd, kSheetFinishId);
  ShowWindow(next, finish ? SW_HIDE : SW_SHOW);
  EnableWindow(next, (flags & PSWIZB_NEXT) ? kTrue : kFalse);
  ShowWindow(done, finish ? SW_SHOW : SW_HIDE);
  EnableWindow(done, (flags & PSWIZB_FINISH) ? kTrue : kFalse);
}

// Back or Next: the page may stay (-1), else the sheet moves one page.
void Step(Sheet* s, int by) {
  if (s->current < 0) return;
  if (NotifyPage(s, s->current, by < 0 ? PSN_WIZBACK : PSN_WIZNEXT) == -1) return;
  const int to = s->current + by;
  if (to < 0 || to >= static_cast<int>(s->pages.size())) return;
  if (Leave(s)) Enter(s, to);
}

void Finish(Sheet* s, intptr_t result) {
  if (s->modeless)
    DestroyWindow(s->hwnd);
  else
    EndDialog(s->hwnd, result);
}

void SetTitle(Sheet* s, WPARAM style, LPCWSTR text) {
  std::u16string title = TextOf(s->header.hInstance, text);
  if (style & PSH_PROPTITLE) title = u"Properties for " + title;
  SetWindowTextW(s->hwnd, title.c_str());
}

intptr_t Answer(HWND hwnd, LRESULT result) {
  SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return 1;
}

void Init(HWND hwnd, Sheet* s) {
  s->hwnd = hwnd;
  s->tab = GetDlgItem(hwnd, kSheetTabId);
  for (size_t k = 0; k < s->pages.size(); ++k) InsertTab(s, k);
  if (HWND apply = GetDlgItem(hwnd, kSheetApplyId)) {
    EnableWindow(apply, kFalse);
    if (s->header.dwFlags & PSH_NOAPPLYNOW) ShowWindow(apply, SW_HIDE);
  }
  if (s->wizard()) SetWizardButtons(s, PSWIZB_BACK | PSWIZB_NEXT);
  SetTitle(s, s->header.dwFlags & PSH_PROPTITLE, s->header.pszCaption);
  const UINT start = s->header.nStartPage < s->pages.size() ? s->header.nStartPage : 0;
  Enter(s, static_cast<int>(start));
  if ((s->header.dwFlags & PSH_USECALLBACK) && s->header.pfnCallback)
    s->header.pfnCallback(hwnd, PSCB_INITIALIZED, 0);
}

intptr_t SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    Init(hwnd, reinterpret_cast<Sheet*>(lParam));
    return 1;
  }
  Sheet* s = SheetOf(hwnd);
  if (!s) return 0;
  switch (message) {
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!h || h->hwndFrom != s->tab) return 0;
      if (h->code == TCN_SELCHANGING) return Answer(hwnd, Leave(s) ? 0 : 1);
      if (h->code == TCN_SELCHANGE) Enter(s, static_cast<int>(SendMessageW(s->tab, TCM_GETCURSEL, 0, 0)));
      return Answer(hwnd, 0);
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Leave(s) && ApplyAll(s)) Finish(s, 1);
          return 1;
        case IDCANCEL:
          for (int k = 0; k < static_cast<int>(s->pages.size()); ++k) NotifyPage(s, k, PSN_RESET);
          Finish(s, 0);
          return 1;
        case kSheetApplyId:
          if (Leave(s)) ApplyAll(s);
          return 1;
        case kSheetBackId: Step(s, -1); return 1;
        case kSheetNextId: Step(s, 1); return 1;
        case kSheetFinishId:
          if (s->current >= 0 && NotifyPage(s, s->current, PSN_WIZFINISH) == 0) Finish(s, 1);
          return 1;
        default: return 0;
      }
    case PSM_SETTITLEW: SetTitle(s, wParam, reinterpret_cast<LPCWSTR>(lParam)); return Answer(hwnd, 0);
    case PSM_SETFINISHTEXTW: {
      // A wizard then offers only Finish (with that text) and Cancel.
      const std::u16string text = TextOf(s->header.hInstance, reinterpret_cast<LPCWSTR>(lParam));
      if (s->wizard()) {
        SetDlgItemTextW(hwnd, kSheetFinishId, text.c_str());
        SetWizardButtons(s, PSWIZB_FINISH);
        ShowWindow(GetDlgItem(hwnd, kSheetBackId), SW_HIDE);
      } else {
        SetDlgItemTextW(hwnd, IDOK, text.c_str());
      }
      return Answer(hwnd, 0);
    }
    case PSM_SETWIZBUTTONS: SetWizardButtons(s, lParam); return Answer(hwnd, 0);
    case PSM_ADDPAGE: return Answer(hwnd, AddPage(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)) ? 1 : 0);
    case PSM_REMOVEPAGE:
      RemovePage(s, lParam ? IndexOfHandle(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam));
      return Answer(hwnd, 0);
    case PSM_CHANGED:
    case PSM_UNCHANGED:
      if (HWND apply = GetDlgItem(hwnd, kSheetApplyId)) EnableWindow(apply, message == PSM_CHANGED);
      return Answer(hwnd, 0);
    case PSM_CANCELTOCLOSE:
      SetDlgItemTextW(hwnd, IDOK, u"Close");
      EnableWindow(GetDlgItem(hwnd, IDCANCEL), kFalse);
      return Answer(hwnd, 0);
    case PSM_SETCURSEL: {
      // By page handle: the page whose record it holds.
      const int index =
          lParam ? IndexOfHandle(s, reinterpret_cast<HPROPSHEETPAGE>(lParam)) : static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s->pages.size())) return Answer(hwnd, 0);
      if (index == s->current) return Answer(hwnd, 1);
      return Answer(hwnd, Leave(s) && Enter(s, index));
    }
    case PSM_GETCURRENTPAGEHWND:
      return Answer(hwnd,
                    s->current < 0 ? 0 : reinterpret_cast<LRESULT>(s->pages[static_cast<size_t>(s->current)]->hwnd));
    case PSM_GETTABCONTROL: return Answer(hwnd, reinterpret_cast<LRESULT>(s->tab));
    case PSM_APPLY: return Answer(hwnd, Leave(s) && ApplyAll(s));
    case PSM_PRESSBUTTON: {
      const int id = wParam == PSBTN_OK         ? IDOK
                     : wParam == PSBTN_CANCEL   ? IDCANCEL
                     : wParam == PSBTN_APPLYNOW ? kSheetApplyId
                     : wParam == PSBTN_BACK     ? kSheetBackId
                     : wParam == PSBTN_NEXT     ? kSheetNextId
                     : wParam == PSBTN_FINISH   ? kSheetFinishId
                                                : 0;
      if (id) PostMessageW(hwnd, WM_COMMAND, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, id)));
      return Answer(hwnd, 0);
    }
    case WM_NCDESTROY:
      for (const auto& p : s->pages) ReleasePage(*p);
      SetWindowLongPtrW(hwnd, DWLP_USER, 0);
      if (s->modeless) delete s;
      return 0;
    default: return 0;
  }
}

// The sheet's own template, in dialog units: the tab control sized for
// the largest page, the buttons in a row under it at the right.
std::string SheetTemplate(const Sheet& s) {
  short cx = 0, cy = 0;
  for (const auto& p : s.pages) {
    cx = std::max(cx, p->cx);
    cy = std::max(cy, p->cy);
  }
  constexpr short kMargin = 4, kTabs = 24, kButtonW = 50, kButtonH = 14;
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | DS_CENTER;
  t.exStyle = WS_EX_CONTROLPARENT;
  t.cx = static_cast<short>(std::max<int>(cx + 2 * kMargin + 4, 3 * (kButtonW + kMargin) + kMargin));
  t.cy = static_cast<short>(cy + kTabs + 2 * kMargin + kButtonH + kMargin);
  t.face = u"MS Shell Dlg";
  t.pointSize = 8;
  const bool wizard = s.header.dwFlags & PSH_WIZARD;
  ItemTemplate tab;  // a wizard keeps it hidden: it only gives the pages their place
  tab.style = WS_CHILD | (wizard ? 0 : WS_VISIBLE | WS_TABSTOP) | WS_CLIPSIBLINGS;
  tab.x = kMargin;
  tab.y = kMargin;
  tab.cx = static_cast<short>(t.cx - 2 * kMargin);
  tab.cy = static_cast<short>(cy + kTabs);
  tab.id = static_cast<WORD>(kSheetTabId);
  tab.className = WC_TABCONTROLW;
  t.items.push_back(tab);
  struct Button {
    int id;
    const char16_t* text;
    DWORD kind;
    int slot;  // from the left of the row of three
  };
  const Button sheetButtons[] = {{IDOK, u"OK", BS_DEFPUSHBUTTON, 0},
                                 {IDCANCEL, u"Cancel", BS_PUSHBUTTON, 1},
                                 {kSheetApplyId, u"&Apply", BS_PUSHBUTTON, 2}};
  // Next and Finish share a place; only one of them shows.
  const Button wizardButtons[] = {{kSheetBackId, u"< &Back", BS_PUSHBUTTON, 0},
                                  {kSheetNextId, u"&Next >", BS_DEFPUSHBUTTON, 1},
                                  {kSheetFinishId, u"Finish", BS_PUSHBUTTON, 1},
                                  {IDCANCEL, u"Cancel", BS_PUSHBUTTON, 2}};
  const short left = static_cast<short>(t.cx - 3 * (kButtonW + kMargin));
  for (const Button& b : wizard ? std::vector<Button>(std::begin(wizardButtons), std::end(wizardButtons))
                                : std::vector<Button>(std::begin(sheetButtons), std::end(sheetButtons))) {
    const short x = static_cast<short>(left + b.slot * (kButtonW + kMargin));
    ItemTemplate button;
    button.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.kind;
    button.x = x;
    button.y = static_cast<short>(t.cy - kMargin - kButtonH);
    button.cx = kButtonW;
    button.cy = kButtonH;
    button.id = static_cast<WORD>(b.id);
    button.className = u"Button";
    button.title = b.text;
    t.items.push_back(button);
  }
  return BuildDialogTemplate(t);
}

}  // namespace

HPROPSHEETPAGE CreatePropertySheetPageW(const PROPSHEETPAGEW* page) {
  if (!page) return nullptr;
  std::lock_guard<std::mutex> guard(g_lock);
  const uint32_t id = ++g_nextPage;
  g_pages.emplace(id, *page);
  return reinterpret_cast<HPROPSHEETPAGE>(HandleFromId(id));
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_pages.erase(IdOfHandle(page)) ? 1 : 0;
}

intptr_t PropertySheetW(const PROPSHEETHEADERW* header) {
  if (!header || header->nPages == 0) return -1;
  RegisterCommonControls();
  auto sheet = std::make_unique<Sheet>();
  sheet->header = *header;
  sheet->modeless = header->dwFlags & PSH_MODELESS;
  for (UINT k = 0; k < header->nPages; ++k) {
    std::optional<PROPSHEETPAGEW> page;
    if (header->dwFlags & PSH_PROPSHEETPAGE) {
      if (header->ppsp) page = header->ppsp[k];
    } else if (header->phpage) {
      page = PageOfHandle(header->phpage[k]);
    }
    if (!page) {
      std::fprintf(stderr, "property sheet: page %u is left out: it is not there\n", k + 1);
      continue;
    }
    if (auto prepared = PreparePage(*page, k + 1)) sheet->pages.push_back(std::move(prepared));
  }
  if (sheet->pages.empty()) return -1;
  if (sheet->header.nStartPage >= sheet->pages.size()) sheet->header.nStartPage = 0;
  const std::string t = SheetTemplate(*sheet);
  if (sheet->modeless) {
    Sheet* s = sheet.release();  // freed with the window
    HWND hwnd = CreateDialogIndirectParamW(header->hInstance, t.data(), header->hwndParent, SheetProc,
                                           reinterpret_cast<LPARAM>(s));
    if (!hwnd) {
      delete s;
      return -1;
    }
    ShowWindow(hwnd, SW_SHOW);
    return reinterpret_cast<intptr_t>(hwnd);
  }
  return DialogBoxIndirectParamW(header->hInstance, t.data(), header->hwndParent, SheetProc,
                                 reinterpret_cast<LPARAM>(sheet.get()));
}

}  // namespace vorn
