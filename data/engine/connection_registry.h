// The connections that Database objects share: before an open, a database
// that allows sharing asks for an open connection of the same name (case
// ignored), web client, engine session and engine; every connection opened is
// registered with one use, each database that closes releases one, and the
// last release closes the connection through its engine. Called by the
// engine database's open and close.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn::data {

void RegisterConnectionInfo(std::u16string_view name, uint32_t handle, uint32_t client, uint32_t session,
                            int engine);
// The handle of the first matching connection, its use count raised; 0 when none.
uint32_t FindSharedConnection(std::u16string_view name, uint32_t client, uint32_t session, int engine);
// One use less; at 0 the connection closes and its entry goes. An unknown
// handle changes nothing.
void ReleaseConnection(uint32_t handle);
// The use count of a registered handle (0 when none holds it).
int ConnectionUses(uint32_t handle);
// Program exit: the entries go without closing their connections.
void FreeConnectionRegistry();

}  // namespace vorn::data
