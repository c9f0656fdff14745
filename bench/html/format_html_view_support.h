// What the benchmarks of the formatted-text view share: a view over a text
// of a plain object in a window of its own, headless, and texts of lines.
#pragma once
#include <memory>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "host/framework/wnd.h"
#include "html/text/format_html_view.h"

namespace vorn::html_bench {

using S = HtmlTextSettings;

// The view is given the address of settings, so the settings are filled in before the view is made
// and, as members destroyed after the destructor body, outlive it. Focus comes last, once
// BeginEdit has put the view into the visible parent window.
struct ViewInWindow {
  explicit ViewInWindow(const std::u16string& text, int width, int height, bool wrap = true) {
    InitNameTable();
    InitObjectNameId();
    InstallNotifySinks();
    SetApplicationInsertMode(true);
    host = NewPlainObject()->Self();
    SetPropertyText(host, u"text", text);
    settings.Set(S::kTagReading, 1);
    settings.Set(S::kEvalTags, 1);
    settings.Set(S::kWrap, wrap ? 1 : 0);
    settings.Set(S::kFixedHeight, 1);
    settings.Set(S::kScrollBarMode, 1);
    settings.Set(S::kBackgroundColour, 0xFFFFFF);
    LOGFONTW font{};
    font.lfHeight = -13;
    font.lfWeight = 400;
    settings.SetFont(font);
    parent.CreateEx(0, nullptr, u"", WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, width + 40, height + 40}, nullptr, 0);
    view = std::make_unique<CFormatHtml>(&settings);
    const RECT place{0, 0, width, height};
    const POINT at{0, 0};
    view->BeginEdit(host, parent.hwnd, &place, &at);
    view->SetFocus();
  }
  // Teardown runs against the order of construction: the view goes while its parent window and
  // host object still exist.
  ~ViewInWindow() {
    view.reset();
    parent.DestroyWindow();
    host->Release();
  }
  ISupports* host = nullptr;
  HtmlTextSettings settings;
  CWnd parent;
  std::unique_ptr<CFormatHtml> view;
};

// Every seventh character is a space, which gives wrapping a place to break, and the letters shift
// by one per line: Lines(2, 8) gives "abcdef h" and "bcdefg i", each ended by a newline.
inline std::u16string Lines(int count, int length) {
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    for (int k = 0; k < length; ++k) text += static_cast<char16_t>(k % 7 == 6 ? u' ' : u'a' + (i + k) % 26);
    text += u"\n";
  }
  return text;
}

}  // namespace vorn::html_bench
