// What the property builders of controls and the inspector need of the
// designer dialogs: the colour dialog, the two field pickers, the template builder and the
// Editor's data-source builder (a field of the open work areas,
// or a Field object of the form's queries). The dialogs register theirs
// when they land; until then each raises 198 with its name, but for the
// colour builder, whose place the common colour dialog takes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

struct ISupports;
struct VarType;

struct IPropertyPickers {
  virtual ~IPropertyPickers() = default;
  // The colour text chosen from `text`; false when cancelled.
  virtual bool RunColorPropertyDialog(std::u16string_view /*title*/, std::u16string& /*text*/, HWND /*owner*/) {
    return false;
  }
  // A field of the open work areas ("alias->field"), starting from `text`;
  // only the fields that suit the control `object` (when given) are offered.
  virtual bool RunFieldPicker(HWND /*owner*/, std::u16string& /*text*/, ISupports* /*object*/) { return false; }
  // A Field object of the queries; `picked` starts as the current one. Only
  // the fields that suit the control `forControl` (when given) are offered.
  virtual bool RunFieldObjectPicker(HWND /*owner*/, const std::vector<ISupports*>& /*queries*/,
                                    ISupports*& /*picked*/, ISupports* /*forControl*/ = nullptr) {
    return false;
  }
  // The picture and function template builder over `templateText` (an
  // "@", the function codes, a blank and the picture; or the picture alone)
  // of the control `object` (a spin box has no character codes).
  virtual bool RunEntryTemplateTool(HWND /*owner*/, std::u16string& /*templateText*/, ISupports* /*object*/) {
    return false;
  }
  // The data-source builder over an Editor's dataLink `value` (a text or a
  // Field object) of `object`; on OK `value` holds the new text or object.
  virtual bool RunEdDataSourceDialog(HWND /*owner*/, VarType& /*value*/, ISupports* /*object*/) { return false; }
  // The inspector's other builders by their launcher's name (the long-text
  // editor, image, file, menu and view files, field list, data source,
  // shortcut, code block, paper size and source) over the row's `text` of
  // a member of value kind `kind` of `object`; on OK `text` holds the result.
  virtual bool RunNamedBuilder(std::u16string_view /*launcher*/, int /*kind*/, std::u16string& /*text*/,
                               ISupports* /*object*/, HWND /*owner*/) {
    return false;
  }
};

IPropertyPickers& PropertyPickers();
// Builders registered by their launcher's name, asked before the pickers'
// RunNamedBuilder; true when the text changed.
using NamedPropertyBuilder = bool (*)(int kind, std::u16string& text, ISupports* object, HWND owner);
void RegisterNamedBuilder(std::u16string_view launcher, NamedPropertyBuilder builder);
bool RunNamedPropertyBuilder(std::u16string_view launcher, int kind, std::u16string& text, ISupports* object,
                             HWND owner);
void RegisterPropertyPickers(IPropertyPickers* pickers);  // null: the cancelling ones again

// The parameters a report viewer hands to its report (its `params`
// associative array) edited in a list dialog, values typed as expressions
// with `this` the context object; the array is rewritten on OK only. The
// inspector registers it; until then it raises 198 with its name.
using ParamsDialogRunner = void (*)(ISupports* params, ISupports* context);
void RegisterParamsDialog(ParamsDialogRunner runner);
void RunParamsDialog(ISupports* params, ISupports* context);

// The form and report field palettes rebuilt after the controls chosen for
// the field kinds changed; the palettes register it (nothing without them).
void RegisterFieldPaletteRefresh(void (*refresh)());
void RefreshFieldPalettesAfterChoice();

}  // namespace vorn
