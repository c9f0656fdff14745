#include "forms/services/builders.h"

namespace vorn {

namespace {
IPropertyPickers none;
IPropertyPickers* current = &none;
}  // namespace

IPropertyPickers& PropertyPickers() { return *current; }
void RegisterPropertyPickers(IPropertyPickers* pickers) { current = pickers ? pickers : &none; }

}  // namespace vorn
