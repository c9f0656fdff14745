#include "forms/services/experts.h"

namespace vorn {

namespace {
IExpertServices none;
IExpertServices* current = &none;
}  // namespace

IExpertServices& Experts() { return *current; }
void RegisterExpertServices(IExpertServices* services) { current = services ? services : &none; }

}  // namespace vorn
