/*
 * Keeps one current services pointer that is never null: registering null brings back the static
 * default, so callers need no test.
 */
#include "forms/services/designer.h"

namespace vorn {

namespace {
IDesignerServices noDesigner;
IDesignerServices* current = &noDesigner;
}  // namespace

IDesignerServices& Designer() { return *current; }
void RegisterDesignerServices(IDesignerServices* services) { current = services ? services : &noDesigner; }

}  // namespace vorn
