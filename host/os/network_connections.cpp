/*
 * Both calls ignore their arguments and fail alike, giving one code as last error and as result.
 */
#include "host/os/network_connections.h"

#include "host/os/errors.h"

namespace vorn {

DWORD WNetAddConnection2W(const NETRESOURCEW*, LPCWSTR, LPCWSTR, DWORD) {
  SetLastError(ERROR_NO_NETWORK);
  return ERROR_NO_NETWORK;
}

DWORD WNetCancelConnection2W(LPCWSTR, DWORD, BOOL) {
  SetLastError(ERROR_NO_NETWORK);
  return ERROR_NO_NETWORK;
}

}  // namespace vorn
