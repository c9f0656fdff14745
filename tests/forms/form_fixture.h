// The application frame started headless (the main frame of resource 1100
// with its MDI client) for the forms and control-base tests, and a small
// control of any kind over a window class of the window layer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/main_frame_fixture.h"
#include "forms/core/control_base.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_update.h"
#include "forms/language/form_object.h"
#include "forms/core/form_window.h"
#include "forms/core/form_window_base.h"
#include "forms/startup/forms_layer.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

// A control of a kind: a window of a class of the window layer and the
// control base, listed by the container it is made for.
class TestControl : public CWnd, public CPellanPanelObject {
 public:
  TestControl(IControlContainer* container, int kind, const char16_t* windowClass = u"BUTTON")
      : CPellanPanelObject(container, this) {
    kind_ = kind;
    className = windowClass;
    style = WS_CHILD;
    container->AddControl(this);
  }
  ISupports* QueryInterface(int id) override { return CPellanPanelObject::QueryInterface(id); }
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  // Every message the window got, in order.
  std::vector<UINT> messages;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool Got(UINT message) const { return std::find(messages.begin(), messages.end(), message) != messages.end(); }

 protected:
  ~TestControl() override {
    if (hwnd) DestroyWindow();
  }
  void PostNcDestroy() override {}
};

// A memory context of a size holding a bitmap filled with one colour (a
// marker magenta unless given), for what a window or control draws.
struct Picture {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  Picture(int width, int height, COLORREF fill = RGB(255, 0, 255)) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

// The error a call raises, as "number argument"; "none" when it raises none.
template <class F>
std::string ErrorOf(F call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return std::to_string(e.number) + " " + Utf16ToUtf8(e.argument);
  }
  return "none";
}

// A window's rectangle in the client coordinates of another.
inline RECT RectIn(HWND window, HWND parent) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The application's name, as the frame's caption shows it.
struct FormsApp : CWinApp {
  FormsApp() : CWinApp(u"VORN") {}
};

struct FormFixture : testing_frames::MainFrameFixture<FormsApp> {
  void SetUp() override {
    InitNameTable();
    InitObjectNameId();
    Errors() = ErrorState{};
    RegisterFormsLayer();
    ResetControlUpdate();
    MainFrameFixture::SetUp();
  }
  void TearDown() override {
    // What a test left: a form goes with its language object, a bare window
    // with its own reference.
    for (int n = CDefWind::OpenWindowCount(); n > 0; --n)
      if (CDefWind* w = CDefWind::OpenWindowAt(n - 1)) ReleaseFormWindow(w);
    MainFrameFixture::TearDown();
    ResetControlUpdate();
  }
  // A form window with its Windows window.
  CDefWind* OpenForm(int32_t key = -1) {
    auto* form = new CDefWind(key);
    EXPECT_TRUE(form->CreateFormWindow());
    return form;
  }
  // A running form window (a form's own kind) with its window, of that outer size.
  CDefFormWind* RunningFormWindow(int width, int height) {
    auto* form = new CDefFormWind();
    form->SetRunMode(true);
    EXPECT_TRUE(form->CreateFormWindow());
    form->MoveWindow(0, 0, width, height);
    return form;
  }
  // A form window made as NEW Form() makes it: the window of a new Form
  // language object, whose reference is the caller's.
  static CDefFormWind* NewFormWindow(int32_t key = -1) {
    return FormObjectOf(NewFormLanguageObject(key, false))->FormWindow();
  }
  // Lets go of a form: its language object, and the window with it (a
  // window without a form object lets go of its own reference).
  static void ReleaseFormWindow(CDefWind* window) {
    if (CFormObject* form = FormObjectOfWindow(window))
      form->LanguageObject()->Release();
    else
      window->Release();
  }
  static uint16_t Name(const char16_t* text) { return InternNameString(text); }
  // The bag of an object's dynamic member of that name, with its member id
  // (null when the object has no such member).
  static IBDispatchBag* DynamicMemberOf(ISupports* object, const char16_t* name, uint32_t* id) {
    IBDispatch* members = GetMemberContainer(object);
    if (!members || !members->FindMember(Name(name), id, 0)) return nullptr;
    return QueryAs<IBDispatchBag>(object, kIidDispatchBag);
  }
  // Gives an object a member of that name (made when it has none).
  static void SetMember(ISupports* object, const char16_t* name, const VarType& value) {
    IBDispatch* members = GetMemberContainer(object);
    uint32_t id = 0;
    ASSERT_TRUE(members && members->FindMember(Name(name), &id, 8));
    members->SetMember(id, value);
  }
};

}  // namespace vorn
