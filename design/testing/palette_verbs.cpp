#include "design/testing/palette_verbs.h"

#include <cstring>
#include <string>
#include <vector>

#include "design/designer/design_files.h"
#include "design/designer/place_item.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "engine/interp/value.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::u16string PaletteTextArg(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

CPaletteBar* PaletteOfName(std::u16string_view kind) {
  if (kind == u"form") return &GetFormControlPalette();
  if (kind == u"report") return &GetReportControlPalette();
  if (kind == u"datamodule") return &GetDataModuleControlPalette();
  if (kind == u"formfield") return &GetFormFieldPalette();
  if (kind == u"reportfield") return &GetReportFieldPalette();
  return nullptr;
}

// The field palette follows the active design window.
void FollowActiveDesign() {
  CDefFormWind* window = ActiveDesignWindow();
  GetFormFieldPalette().SetSource(window ? window->LanguageObject() : nullptr);
}

// The screen point of (x, y) in the form's metric on its view; false
// without a form window.
bool FormScreenPoint(uint32_t argc, CVar* const* args, uint32_t at, POINT& point) {
  if (argc < at + 2 || args[at - 1]->type != kTypeObject) return false;
  CFormObject* form = FormObjectOf(args[at - 1]->GetObject());
  CDefFormWind* window = form ? form->FormWindow() : nullptr;
  CTazraFormView* view = window ? window->View() : nullptr;
  if (!view || !view->hwnd) return false;
  point = {form->Props().ToPixels(args[at]->ToDouble(), false), form->Props().ToPixels(args[at + 1]->ToDouble(), true)};
  ClientToScreen(view->hwnd, &point);
  return true;
}

// A palette drag's data: the drop format of the form designer with a token.
class ToolData final : public IDataObject {
 public:
  ToolData(UINT format, uint32_t token) : format_(format), token_(token) {}
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return --refs_; }  // lives on the verb's stack
  HRESULT QueryGetData(const FORMATETC* f) override { return f && f->cfFormat == format_ ? S_OK : DV_E_FORMATETC; }
  HRESULT GetData(const FORMATETC* f, STGMEDIUM* medium) override {
    if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof token_);
    if (!block) return E_FAIL;
    std::memcpy(GlobalLock(block), &token_, sizeof token_);
    GlobalUnlock(block);
    *medium = {TYMED_HGLOBAL, block, nullptr};
    return S_OK;
  }

 private:
  UINT format_;
  uint32_t token_;
  ULONG refs_ = 1;
};

// The drag runs over injected input: the mouse moves to the point and the
// button is let go there before the drag loop looks.
int32_t DragTokenTo(POINT screen, uint32_t token) {
  InjectMouseMove(screen.x, screen.y);
  InjectMouseButton(0, false, screen.x, screen.y);
  ToolData data(FormControlDropFormat(), token);
  CButtonDropSource source(MK_LBUTTON);
  DWORD effect = DROPEFFECT_NONE;
  DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
  return static_cast<int32_t>(effect);
}

CPlaceItem* FindTool(std::u16string_view name, CPaletteBar** owner) {
  FollowActiveDesign();
  for (CPaletteBar* bar : {static_cast<CPaletteBar*>(&GetFormControlPalette()),
                           static_cast<CPaletteBar*>(&GetFormFieldPalette())})
    if (CPlaceItem* item = bar->List().FindByName(name)) {
      *owner = bar;
      return item;
    }
  return nullptr;
}

}  // namespace

bool PaletteVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"tool") {
    const std::u16string name = PaletteTextArg(argc, args, 1);
    CPaletteBar* bar = nullptr;
    if (name == u"Pointer" || name == u"POINTER") {
      GetFormControlPalette().PressPointer();
      GetFormFieldPalette().PressPointer();
      result.SetLogical(1);
    } else {
      result.SetLogical(FindTool(name, &bar) && bar->PressTool(name) ? 1 : 0);
    }
  } else if (verb == u"dragtool") {
    CPaletteBar* bar = nullptr;
    CPlaceItem* item = FindTool(PaletteTextArg(argc, args, 1), &bar);
    POINT screen{};
    result.SetInt(item && FormScreenPoint(argc, args, 3, screen) ? DragTokenTo(screen, bar->TokenOf(item)) : -1);
  } else if (verb == u"droptoken") {
    POINT screen{};
    const uint32_t token = argc > 1 ? static_cast<uint32_t>(args[1]->ToDouble()) : 0;
    result.SetInt(FormScreenPoint(argc, args, 3, screen) ? DragTokenTo(screen, token) : -1);
  } else if (verb == u"token") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    if (bar == &GetFormFieldPalette()) FollowActiveDesign();
    CPlaceItem* item = bar ? bar->List().FindByName(PaletteTextArg(argc, args, 2)) : nullptr;
    result.SetDouble(item ? static_cast<double>(bar->TokenOf(item)) : 0);
  } else if (verb == u"dropat") {
    POINT screen{};
    std::vector<std::u16string> names;
    for (uint32_t i = 4; i < argc; ++i) names.push_back(PaletteTextArg(argc, args, i));
    result.SetLogical(FormScreenPoint(argc, args, 2, screen) && InjectDropFiles(screen, names) != nullptr ? 1 : 0);
  } else if (verb == u"palette" || verb == u"pages") {
    CPaletteBar* bar = PaletteOfName(PaletteTextArg(argc, args, 1));
    if (bar == &GetFormFieldPalette()) FollowActiveDesign();
    std::u16string text;
    if (bar && verb == u"palette") {
      for (const auto& item : bar->List().Items()) text += (text.empty() ? u"" : u" ") + item->ClassName();
    } else if (bar) {
      for (const PalettePage& page : bar->Pages())
        text += (text.empty() ? u"" : u",") + bar->List().PageName(page.page);
    }
    result.SetString(text);
  } else {
    return false;
  }
  return true;
}

}  // namespace vorn
