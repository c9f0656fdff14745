/*
 * Routes calls to one registered object, not owned here, or to a default that does nothing; the
 * pointer is never null.
 */
#include "forms/services/value_viewers.h"

namespace vorn {

namespace {
IValueViewerServices noValueViewers;
IValueViewerServices* currentValueViewers = &noValueViewers;
}  // namespace

IValueViewerServices& ValueViewerServices() { return *currentValueViewers; }
void RegisterValueViewerServices(IValueViewerServices* services) { currentValueViewers = services ? services : &noValueViewers; }

}  // namespace vorn
