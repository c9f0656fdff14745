#include "engine/services/debugger_link.h"

namespace vorn {

namespace {
struct NoDebuggerLink : IDebuggerLink {
  void StartDebuggerWithFile(std::u16string_view) override {}
};
NoDebuggerLink none;
IDebuggerLink* current = &none;
}  // namespace

IDebuggerLink& DebuggerLink() { return *current; }
void RegisterDebuggerLink(IDebuggerLink* link) { current = link ? link : &none; }

}  // namespace vorn
