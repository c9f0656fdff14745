#include "data/engine/connection_registry.h"

#include <string>
#include <vector>

#include "data/engine/data_layer.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_engine.h"

namespace vorn::data {

namespace {

struct ConnectionInfo {
  std::u16string name;
  uint32_t handle, client, session;
  int uses;
  int engine;
};

std::vector<ConnectionInfo>& Registry() {
  static std::vector<ConnectionInfo> registry;
  return registry;
}

}  // namespace

void RegisterConnectionInfo(std::u16string_view name, uint32_t handle, uint32_t client, uint32_t session,
                            int engine) {
  Registry().push_back(ConnectionInfo{std::u16string(name), handle, client, session, 1, engine});
}

uint32_t FindSharedConnection(std::u16string_view name, uint32_t client, uint32_t session, int engine) {
  for (ConnectionInfo& c : Registry())
    if (c.client == client && c.engine == engine && c.session == session && EqualsNoCase(c.name, name)) {
      ++c.uses;
      return c.handle;
    }
  return 0;
}

void ReleaseConnection(uint32_t handle) {
  std::vector<ConnectionInfo>& registry = Registry();
  for (auto it = registry.begin(); it != registry.end(); ++it) {
    if (it->handle != handle) continue;
    if (--it->uses > 0) return;
    const int engine = it->engine;
    registry.erase(it);
    if (engine == 1)
      if (CVXE* vxe = VxeEngine()) {
        DatabaseHandle closing = handle;
        vxe->CloseDatabase(closing);
      }
    return;
  }
}

int ConnectionUses(uint32_t handle) {
  for (const ConnectionInfo& c : Registry())
    if (c.handle == handle) return c.uses;
  return 0;
}

void FreeConnectionRegistry() { Registry().clear(); }

}  // namespace vorn::data
