// Network connections of local device names (a printer port such as LPT3
// to a shared printer "\\server\printer"). This machine has no network
// provider: every connection is answered with ERROR_NO_NETWORK (1222), so a
// caller reports the missing network by its own error instead of printing
// into nowhere.
#pragma once
#include "host/os/win_types.h"

namespace vorn {

struct NETRESOURCEW {
  DWORD dwScope, dwType, dwDisplayType, dwUsage;
  LPWSTR lpLocalName, lpRemoteName, lpComment, lpProvider;
};
inline constexpr DWORD RESOURCETYPE_PRINT = 2;
inline constexpr DWORD CONNECT_UPDATE_PROFILE = 1;
inline constexpr DWORD ERROR_ALREADY_ASSIGNED = 85, ERROR_INVALID_PASSWORD = 86, ERROR_BAD_NET_NAME = 67,
                       ERROR_BAD_DEVICE = 1200, ERROR_NOT_CONNECTED = 2250;

DWORD WNetAddConnection2W(const NETRESOURCEW* resource, LPCWSTR password, LPCWSTR user, DWORD flags);
DWORD WNetCancelConnection2W(LPCWSTR name, DWORD flags, BOOL force);

}  // namespace vorn
