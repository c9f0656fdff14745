// What the forms need of the experts and data dialogs: the current design
// scheme (the texts the form designer's settings give it; no scheme list
// is built yet, so there is none and placing skips the scheme step), and
// the question what an empty binary field is to hold (the data dialogs
// register theirs; without it the question answers as cancelled).
#pragma once
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

class CPellanPanelObject;

struct IExpertServices {
  virtual ~IExpertServices() = default;
  // The current design scheme's texts, false when no scheme list can be
  // made or the scheme is the default one.
  virtual bool CurrentDesignScheme(std::vector<std::u16string>*) { return false; }
  virtual void ApplyScheme(const std::vector<std::u16string>&, CPellanPanelObject*) {}
  // 1 an image, 2 a sound, 0 when cancelled; the keyboard focus goes back
  // to the window that had it.
  virtual int AskBinaryType(HWND parent);
};

using BinaryTypeQuestion = int (*)(HWND parent);
void SetBinaryTypeQuestion(BinaryTypeQuestion question);  // what AskBinaryType asks by default

IExpertServices& Experts();
void RegisterExpertServices(IExpertServices* services);  // null: none again

}  // namespace vorn
