#include "forms/services/builders.h"

#include "engine/interp/errors.h"

namespace vorn {

namespace {
// Until the designer's dialogs register theirs, each builder says by name
// that it is not there (error 198) rather than answering cancel.
struct MissingPickers final : IPropertyPickers {
  bool RunColorPropertyDialog(std::u16string_view, std::u16string&, HWND) override {
    RaiseNotAvailable(u"RunColorPropertyDialog");
  }
  bool RunFieldPicker(HWND, std::u16string&) override { RaiseNotAvailable(u"RunFieldPicker"); }
  bool RunFieldObjectPicker(HWND, const std::vector<ISupports*>&, ISupports*&) override {
    RaiseNotAvailable(u"RunFieldObjectPicker");
  }
  bool RunEntryTemplateTool(HWND, std::u16string&) override { RaiseNotAvailable(u"RunTemplateTool"); }
  bool RunEdDataSourceDialog(HWND, VarType&, ISupports*) override { RaiseNotAvailable(u"RunEdDataSourceDialog"); }
  bool RunNamedBuilder(std::u16string_view launcher, int, std::u16string&, ISupports*, HWND) override {
    RaiseNotAvailable(launcher);
  }
};
MissingPickers none;
IPropertyPickers* current = &none;
}  // namespace

IPropertyPickers& PropertyPickers() { return *current; }
void RegisterPropertyPickers(IPropertyPickers* pickers) { current = pickers ? pickers : &none; }

}  // namespace vorn
