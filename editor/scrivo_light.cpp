/*
 * Puts an editor view inside a plain child window that shows a prepared text. The constructor
 * works in a fixed order: the window, the view over the host's kernel, settings and fonts, the
 * text, the language, and last the window handle and size, because the view ignores a size given
 * before its font metrics are known. The handlers then pass size, paint and scroll on to the view,
 * each testing view_ first, since messages can arrive while the window is still being made.
 */
#include "editor/scrivo_light.h"

#include "editor/requests.h"
#include "editor/scrivo_global.h"
#include "editor/source_colouring.h"
#include "host/framework/dc.h"
#include "host/os/gdi.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn::editor {

namespace {
constexpr unsigned kLightBlockFormat = 34243;
// Sign-extends the low half, so 0xFFFF gives -1 and not 65535.
int16_t LightLow(LPARAM v) { return int16_t(uint32_t(v) & 0xFFFF); }
int16_t LightHigh(LPARAM v) { return int16_t((uint32_t(v) >> 16) & 0xFFFF); }
}  // namespace

const MessageMapEntry CScrivoLight::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CScrivoLight::OnSize),
    VORN_MESSAGE(WM_PAINT, CScrivoLight::OnPaint),
    VORN_MESSAGE(WM_HSCROLL, CScrivoLight::OnHScroll),
    VORN_MESSAGE(WM_VSCROLL, CScrivoLight::OnVScroll),
};
const MessageMap CScrivoLight::messageMap{"CScrivoLight", &CWnd::messageMap, CScrivoLight::messageEntries};

CScrivoLight::CScrivoLight(CWnd* parent, const RECT& place, EditorHost* host, uint8_t language, const char16_t* text,
                           int32_t firstLine) {
  if (host == nullptr || host->kernel == nullptr) return;
  if (!CreateEx(0, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, place, parent, 0)) return;
  view_ = std::make_unique<CScrivoEditWindow>(host, std::u16string(ResourceString(kLightBlockFormat)).c_str());
  // A view without a kernel instance is useless here: dropping both view and window makes
  // Created() false.
  if (view_->Instance() == nullptr) {
    view_.reset();
    DestroyWindow();
    return;
  }
  // The global settings apply only to the global object's own host, compared by address.
  if (CScrivoGlobal* global = TheScrivoGlobal(); global != nullptr && &global->Host() == host)
    global->ApplyEditorSettingsToWindow(*view_);
  if (EditorFontSet().fonts[0] == nullptr) {
    HDC dc = GetDC(hwnd);
    BuildEditorFontSet(dc, u"Courier New", -13, 0, host->colors);
    vorn::ReleaseDC(hwnd, dc);
  }
  // The sample must look untouched: the block is hidden, then the undo records and the modified
  // mark left by the insertion are removed.
  if (text != nullptr && *text != 0) {
    IDEApi_InsertText(host->kernel->runCommands, view_->Position(), text);
    uint8_t hide[] = {63, 0, 35, 0};  // HideBlock, EndList
    view_->Run(hide);
    IDEApi_ClearUndo(host->kernel->runCommands, view_->Position());
    view_->ResetModified();
  }
  SelectColouringLanguage(language);
  view_->MoveTo(firstLine > 0 ? firstLine : 1, 1);
  view_->AttachWindow(NativeWindow(hwnd));
  RECT client{};
  GetClientRect(&client);
  view_->SetClientSize(client.right, client.bottom);
  view_->InvalidateRect(ViewRect{0, 0, client.right, client.bottom});
}

CScrivoLight::~CScrivoLight() {
  if (hwnd != nullptr) DestroyWindow();
}

void CScrivoLight::SelectColouringLanguage(uint8_t language) {
  if (view_) SetColouringLanguage(*view_, language);
}

LRESULT CScrivoLight::OnSize(WPARAM, LPARAM lParam) {
  if (view_) view_->SetClientSize(LightLow(lParam), LightHigh(lParam));
  return 0;
}

LRESULT CScrivoLight::OnPaint(WPARAM, LPARAM) {
  RECT area{};
  {
    // The paint DC must be gone before the view draws, because the view acquires a DC of its own;
    // the rectangle is copied out first.
    CPaintDC dc(this);
    area = dc.paint.rcPaint;
  }
  if (view_) view_->InvalidateRect(ViewRect{area.left, area.top, area.right, area.bottom});
  return 0;
}

LRESULT CScrivoLight::OnHScroll(WPARAM wParam, LPARAM) {
  if (view_) view_->HandleHScroll(LightLow(LPARAM(wParam)), LightHigh(LPARAM(wParam)));
  return 0;
}

LRESULT CScrivoLight::OnVScroll(WPARAM wParam, LPARAM) {
  if (view_) view_->HandleVScroll(LightLow(LPARAM(wParam)), LightHigh(LPARAM(wParam)));
  return 0;
}

CScrivoLight* CreateScrivoLight(CWnd* parent, const RECT& place, EditorHost* host, uint8_t language,
                                const char16_t* text, int32_t firstLine) {
  auto* light = new CScrivoLight(parent, place, host, language, text, firstLine);
  if (!light->Created()) {
    delete light;
    return nullptr;
  }
  return light;
}

}  // namespace vorn::editor
