#include "design/dialogs/paged_dialog.h"

#include <cstring>

#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/global_memory.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

// ---- the template merge
//
// A dialog template in memory (the standard layout, little-endian; offsets
// from the template's start, which is 4-aligned):
//   header   0  DWORD style          4  DWORD extended style
//            8  WORD item count     10  short x, y, cx, cy (dialog units)
//           18  menu:  0x0000 none | 0xFFFF, WORD ordinal | 0-ended UTF-16 text
//               class: the same;  title: 0-ended UTF-16 text
//               with DS_SETFONT: WORD point size, 0-ended typeface text
//   items    each at the next multiple of 4:
//            0  DWORD style          4  DWORD extended style
//            8  short x, y, cx, cy  16  WORD id
//           18  class: 0xFFFF, WORD ordinal (0x0080 button ... 0x0085 combo box) | 0-ended text
//               title: 0xFFFF, WORD ordinal | 0-ended text
//               WORD creation-data size, then that many bytes
// The merged template is the first template's header with the item count
// set to the total, followed by every template's items in load order, each
// template's block starting at the next multiple of 4. Every count, text
// and creation-data length is read within the template's own size: a
// template that runs past its end makes the whole merge fail.

namespace {

constexpr size_t kHeaderFixed = 18, kItemFixed = 18;
constexpr UINT kShareableMemory = GMEM_MOVEABLE | GMEM_ZEROINIT | 0x2000;  // GMEM_DDESHARE

size_t TemplateAlign4(size_t at) { return (at + 3) & ~size_t{3}; }

WORD TemplateWord(const BYTE* data, size_t at) { return static_cast<WORD>(data[at] | (data[at + 1] << 8)); }

// Skips a 0-ended UTF-16 text at `at`; false when it does not end within `size`.
bool SkipTemplateText(const BYTE* data, size_t size, size_t& at) {
  while (at + 2 <= size) {
    const WORD w = TemplateWord(data, at);
    at += 2;
    if (w == 0) return true;
  }
  return false;
}

// A field that is an ordinal (0xFFFF and a word) or a text.
bool SkipNameOrOrdinal(const BYTE* data, size_t size, size_t& at) {
  if (at + 2 > size) return false;
  if (TemplateWord(data, at) == 0xFFFF) {
    if (at + 4 > size) return false;
    at += 4;
    return true;
  }
  return SkipTemplateText(data, size, at);
}

struct TemplateLayout {
  size_t itemsStart = 0;  // the header's size
  size_t itemsEnd = 0;    // where the last item's bytes end
  size_t blockSize = 0;   // itemsEnd - itemsStart, rounded up to 4
  int count = 0;
};

bool WalkTemplate(const TemplateBytes& t, TemplateLayout& out) {
  const BYTE* d = t.data;
  const size_t size = t.size;
  if (!d || size < kHeaderFixed) return false;
  const DWORD style = static_cast<DWORD>(TemplateWord(d, 0) | (TemplateWord(d, 2) << 16));
  if ((style & 0xFFFF0000u) == 0xFFFF0000u) return false;  // the extended layout
  size_t at = kHeaderFixed;
  if (!SkipNameOrOrdinal(d, size, at) || !SkipNameOrOrdinal(d, size, at) || !SkipTemplateText(d, size, at)) return false;
  if (style & DS_SETFONT) {
    if (at + 2 > size) return false;
    at += 2;
    if (!SkipTemplateText(d, size, at)) return false;
  }
  at = TemplateAlign4(at);
  out.itemsStart = at;
  out.count = TemplateWord(d, 8);
  size_t end = at;
  for (int i = 0; i < out.count; ++i) {
    at = TemplateAlign4(end);
    if (at + kItemFixed > size) return false;
    at += kItemFixed;
    if (!SkipNameOrOrdinal(d, size, at) || !SkipNameOrOrdinal(d, size, at)) return false;
    if (at + 2 > size) return false;
    const size_t extra = TemplateWord(d, at);
    at += 2;
    if (extra > size - at) return false;
    end = at + extra;
  }
  out.itemsEnd = end;
  out.blockSize = TemplateAlign4(end) - out.itemsStart;
  return true;
}

}  // namespace

MergedTemplate MergeDialogTemplates(const std::vector<TemplateBytes>& templates) {
  MergedTemplate merged;
  if (templates.empty()) return merged;
  std::vector<TemplateLayout> layouts(templates.size());
  size_t total = 0, blocks = 0;
  for (size_t i = 0; i < templates.size(); ++i) {
    if (!WalkTemplate(templates[i], layouts[i])) return merged;
    merged.itemCounts.push_back(layouts[i].count);
    total += static_cast<size_t>(layouts[i].count);
    blocks += layouts[i].blockSize;
  }
  if (total > 0xFFFF) return {};
  const size_t header = layouts[0].itemsStart;
  merged.allocationSize = 2 * (header + blocks + 4 * templates.size() + 4);
  std::vector<BYTE>& out = merged.bytes;
  out.reserve(merged.allocationSize);
  out.assign(templates[0].data, templates[0].data + std::min(header, templates[0].size));
  out.resize(header, 0);
  out[8] = static_cast<BYTE>(total & 0xFF);
  out[9] = static_cast<BYTE>(total >> 8);
  for (size_t i = 0; i < templates.size(); ++i) {
    out.resize(TemplateAlign4(out.size()), 0);
    const TemplateLayout& l = layouts[i];
    out.insert(out.end(), templates[i].data + l.itemsStart, templates[i].data + l.itemsEnd);
    out.resize(out.size() + (l.blockSize - (l.itemsEnd - l.itemsStart)), 0);
  }
  return merged;
}

// ---- the paged dialog

CPagedDialog::CPagedDialog(int first, int last, int common, CWnd* parent)
    : firstTemplate(first), lastTemplate(last), hasCommonPart(common != -1) {
  parentWindow = parent;
  for (int id = first; id <= last; ++id) LoadTemplate(id);
  if (hasCommonPart) LoadTemplate(common);
  if (!MergeTemplates()) mergeFailed_ = true;
}

CPagedDialog::~CPagedDialog() {
  if (mergedHandle_) {
    GlobalUnlock(mergedHandle_);
    GlobalFree(mergedHandle_);
  }
}

void CPagedDialog::AddTemplate(const void* dialogTemplate, size_t size) {
  templates_.push_back({static_cast<const BYTE*>(dialogTemplate), size});
}

bool CPagedDialog::LoadTemplate(int id) {
  HMODULE module = CurrentResourceHandle();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(RT_DIALOG));
  const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
  if (!data) return false;
  AddTemplate(data, SizeofResource(module, found));
  return true;
}

bool CPagedDialog::MergeTemplates() {
  MergedTemplate merged = MergeDialogTemplates(templates_);
  if (merged.bytes.empty()) return false;
  HGLOBAL handle = GlobalAlloc(kShareableMemory, merged.allocationSize);
  BYTE* block = handle ? static_cast<BYTE*>(GlobalLock(handle)) : nullptr;
  if (!block) {
    if (handle) GlobalFree(handle);
    return false;
  }
  std::memcpy(block, merged.bytes.data(), merged.bytes.size());
  if (mergedHandle_) {
    GlobalUnlock(mergedHandle_);
    GlobalFree(mergedHandle_);
  }
  mergedHandle_ = handle;
  merged_ = block;
  mergedSize_ = merged.allocationSize;
  itemCounts_ = std::move(merged.itemCounts);
  return true;
}

namespace {
HWND PagedDialogOwner(CWnd* parent) {
  if (parent) return parent->hwnd;
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
}
}  // namespace

intptr_t CPagedDialog::DoModal() {
  if (mergeFailed_ || !merged_ || hwnd) return -1;
  FrameworkCreation creation(this);
  return DialogBoxIndirectParamW(CurrentResourceHandle(), merged_, PagedDialogOwner(parentWindow), &FrameworkDialogProc,
                                 reinterpret_cast<LPARAM>(this));
}

bool CPagedDialog::CreateModeless(CWnd* parent) {
  if (parent) parentWindow = parent;
  if (mergeFailed_ || !merged_ || hwnd) return false;
  FrameworkCreation creation(this);
  HWND made = CreateDialogFromTemplate(CurrentResourceHandle(), merged_, mergedSize_, PagedDialogOwner(parentWindow),
                                       &FrameworkDialogProc, reinterpret_cast<LPARAM>(this));
  return made && made == hwnd;
}

namespace {

bool IsEditControl(HWND control) {
  char16_t name[9] = {};
  GetClassNameW(control, name, 9);
  return EqualNoCase(name, u"EDIT");
}

// Replaces every `from` in the control's text with `to`; writes only on a change.
void SwapAccessMarks(HWND control, char16_t from, char16_t to) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return;
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), length + 1)));
  bool changed = false;
  for (char16_t& c : text)
    if (c == from) {
      c = to;
      changed = true;
    }
  if (changed) SetWindowTextW(control, text.c_str());
}

}  // namespace

CPagedDialog* CPagedDialog::ShowPage(uint32_t index) {
  if (!CanChangePage(index)) return nullptr;
  currentPage = index;
  if (!hwnd) return this;
  const size_t pages = templates_.size() - (hasCommonPart ? 1 : 0);
  constexpr UINT kOnlyVisibility = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  std::vector<HWND> hidden;
  HDWP batch = BeginDeferWindowPos(27);
  HWND child = GetWindow(hwnd, GW_CHILD);
  for (size_t page = 0; page < pages && child; ++page) {
    for (int n = 0; n < itemCounts_[page] && child; ++n, child = GetWindow(child, GW_HWNDNEXT)) {
      const bool shown = page == index;
      if (batch)
        batch = DeferWindowPos(batch, child, nullptr, 0, 0, 0, 0,
                               kOnlyVisibility | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
      if (IsEditControl(child)) continue;
      if (shown) {
        SwapAccessMarks(child, u'|', u'&');
      } else {
        hidden.push_back(child);
      }
    }
  }
  if (batch) EndDeferWindowPos(batch);
  for (HWND h : hidden) SwapAccessMarks(h, u'&', u'|');
  if (focusFirstControl) {
    // The page's first control, an edit included.
    HWND first = GetWindow(hwnd, GW_CHILD);
    for (size_t page = 0; page < index && page < pages && first; ++page)
      for (int n = 0; n < itemCounts_[page] && first; ++n) first = GetWindow(first, GW_HWNDNEXT);
    if (first && index < pages && itemCounts_[index] > 0) GotoDlgCtrl(CWnd::FromHandle(first));
  }
  return this;
}

}  // namespace vorn
