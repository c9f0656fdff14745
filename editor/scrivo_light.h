// The light editor window the designers and the editor's settings dialog
// show: a child window holding an editor window over the global object's
// host, coloured in one language, with no key map of its own (it shows a
// sample or a snippet; keys are not taken). Size, paint and the scroll bars
// go to the editor window.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/scrivo_edit_window.h"
#include "host/framework/wnd.h"

namespace vorn::editor {

struct EditorHost;

class CScrivoLight : public CWnd {
  VORN_MESSAGE_MAP()

 public:
  // A child of the parent over the place, an editor window over the host
  // with the global settings applied, the text inserted and shown from the
  // given line, coloured in the language. Created() is false when the
  // window could not be made or the host has no kernel.
  CScrivoLight(CWnd* parent, const RECT& place, EditorHost* host, uint8_t language, const char16_t* text,
               int32_t firstLine);
  ~CScrivoLight() override;
  bool Created() const { return view_ != nullptr && hwnd != nullptr; }
  CScrivoEditWindow& View() { return *view_; }
  // SetSyntaxMode, the end of the list, and the font metrics again.
  void SelectColouringLanguage(uint8_t language);

 private:
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnHScroll(WPARAM, LPARAM);
  LRESULT OnVScroll(WPARAM, LPARAM);
  std::unique_ptr<CScrivoEditWindow> view_;
};

// Allocates a light window (null when it could not be made).
CScrivoLight* CreateScrivoLight(CWnd* parent, const RECT& place, EditorHost* host, uint8_t language,
                                const char16_t* text, int32_t firstLine);

}  // namespace vorn::editor
