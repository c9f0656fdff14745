// What placing a new control needs of the experts: the current design
// scheme (the texts the form designer's settings give it). No scheme list
// is built yet, so there is none and placing skips the scheme step.
#pragma once
#include <string>
#include <vector>

namespace vorn {

class CPellanPanelObject;

struct IExpertServices {
  virtual ~IExpertServices() = default;
  // The current design scheme's texts, false when no scheme list can be
  // made or the scheme is the default one.
  virtual bool CurrentDesignScheme(std::vector<std::u16string>*) { return false; }
  virtual void ApplyScheme(const std::vector<std::u16string>&, CPellanPanelObject*) {}
};

IExpertServices& Experts();
void RegisterExpertServices(IExpertServices* services);  // null: none again

}  // namespace vorn
