#include "forms/services/builders.h"

#include <cstdint>
#include <string>
#include <vector>

#include "app/color_and_font_dialogs.h"
#include "engine/interp/errors.h"
#include "report/output/colors.h"

namespace vorn {

namespace {
// Until the designer's dialogs register theirs, each builder says by name
// that it is not there (error 198) rather than answering cancel; the colour
// builder's place is taken by the common colour dialog, starting on the
// text's colour (black for a text that names none) and answering the
// chosen colour's text.
struct MissingPickers final : IPropertyPickers {
  bool RunColorPropertyDialog(std::u16string_view title, std::u16string& text, HWND owner) override {
    uint32_t color = 0;
    try {
      color = ParseColorName(text, false).value_or(0) & 0xFFFFFF;
    } catch (const RuntimeError&) {
      Errors().current = 0;  // a text that is no colour starts on black
    }
    const std::u16string caption(title);
    if (!ChooseColorDialog(&caption, color, owner)) return false;
    text = LookupColorName(color, true);
    return true;
  }
  bool RunFieldPicker(HWND, std::u16string&, ISupports*) override { RaiseNotAvailable(u"RunFieldPicker"); }
  bool RunFieldObjectPicker(HWND, const std::vector<ISupports*>&, ISupports*&, ISupports*) override {
    RaiseNotAvailable(u"RunFieldObjectPicker");
  }
  bool RunEntryTemplateTool(HWND, std::u16string&, ISupports*) override { RaiseNotAvailable(u"RunTemplateTool"); }
  bool RunEdDataSourceDialog(HWND, VarType&, ISupports*) override { RaiseNotAvailable(u"RunEdDataSourceDialog"); }
  bool RunNamedBuilder(std::u16string_view launcher, int, std::u16string&, ISupports*, HWND) override {
    RaiseNotAvailable(launcher);
  }
};
MissingPickers none;
IPropertyPickers* current = &none;
}  // namespace

IPropertyPickers& PropertyPickers() { return *current; }

namespace {
struct NamedBuilderRow {
  std::u16string launcher;
  NamedPropertyBuilder builder;
};
std::vector<NamedBuilderRow>& NamedBuilders() {
  static std::vector<NamedBuilderRow> rows;
  return rows;
}
}  // namespace

void RegisterNamedBuilder(std::u16string_view launcher, NamedPropertyBuilder builder) {
  for (NamedBuilderRow& row : NamedBuilders())
    if (row.launcher == launcher) {
      row.builder = builder;
      return;
    }
  NamedBuilders().push_back({std::u16string(launcher), builder});
}

bool RunNamedPropertyBuilder(std::u16string_view launcher, int kind, std::u16string& text, ISupports* object,
                             HWND owner) {
  for (const NamedBuilderRow& row : NamedBuilders())
    if (row.launcher == launcher && row.builder) return row.builder(kind, text, object, owner);
  return PropertyPickers().RunNamedBuilder(launcher, kind, text, object, owner);
}
void RegisterPropertyPickers(IPropertyPickers* pickers) { current = pickers ? pickers : &none; }

namespace {
ParamsDialogRunner paramsDialog = nullptr;
}
void RegisterParamsDialog(ParamsDialogRunner runner) { paramsDialog = runner; }
void RunParamsDialog(ISupports* params, ISupports* context) {
  if (!paramsDialog) RaiseNotAvailable(u"RunParamsDialog");
  paramsDialog(params, context);
}

namespace {
void (*fieldPaletteRefresh)() = nullptr;
}  // namespace
void RegisterFieldPaletteRefresh(void (*refresh)()) { fieldPaletteRefresh = refresh; }
void RefreshFieldPalettesAfterChoice() {
  if (fieldPaletteRefresh) fieldPaletteRefresh();
}

}  // namespace vorn
