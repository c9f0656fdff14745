// The DDE management layer, in-process: instances with their callbacks,
// string handles (wide text compared without case, shared while one
// exists, reference counted), service names, conversations between two
// instances of this process (one instance may talk to itself), client
// transactions (synchronous, or TIMEOUT_ASYNC: the server's callback and
// the client's XTYP_XACT_COMPLETE are delivered through the thread's
// message queue), data handles and advise loops. No program outside this
// process takes part: a connection to a service that no instance here
// registered fails with DMLERR_NO_CONV_ESTABLISHED at once.
#pragma once
#include <cstdint>

#include "host/os/clipboard.h"
#include "host/os/codepage.h"
#include "host/os/win_types.h"

namespace vorn {

struct DdeStringEntry;
struct DdeConversation;
struct DdeDataBlock;
using HSZ = DdeStringEntry*;
using HCONV = DdeConversation*;
using HDDEDATA = DdeDataBlock*;
using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR data1, ULONG_PTR data2);

// clang-format off
inline constexpr UINT XTYP_ERROR = 0x8002, XTYP_ADVDATA = 0x4010, XTYP_ADVREQ = 0x2022, XTYP_ADVSTART = 0x1030,
                      XTYP_ADVSTOP = 0x8040, XTYP_EXECUTE = 0x4050, XTYP_CONNECT = 0x1062,
                      XTYP_CONNECT_CONFIRM = 0x8072, XTYP_XACT_COMPLETE = 0x8080, XTYP_POKE = 0x4090,
                      XTYP_REGISTER = 0x80A2, XTYP_REQUEST = 0x20B0, XTYP_DISCONNECT = 0x80C2,
                      XTYP_UNREGISTER = 0x80D2, XTYP_WILDCONNECT = 0x20E2;
inline constexpr UINT DDE_FACK = 0x8000, DDE_FBUSY = 0x4000, DDE_FNOTPROCESSED = 0;
inline constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;
inline constexpr UINT DNS_REGISTER = 1, DNS_UNREGISTER = 2;
inline constexpr DWORD CBF_SKIP_REGISTRATIONS = 0x00080000, CBF_SKIP_UNREGISTRATIONS = 0x00100000,
                       APPCLASS_STANDARD = 0;
inline constexpr UINT DMLERR_NO_ERROR = 0, DMLERR_ADVACKTIMEOUT = 0x4000, DMLERR_BUSY = 0x4001,
                      DMLERR_DATAACKTIMEOUT = 0x4002, DMLERR_DLL_NOT_INITIALIZED = 0x4003,
                      DMLERR_EXECACKTIMEOUT = 0x4005, DMLERR_INVALIDPARAMETER = 0x4006,
                      DMLERR_MEMORY_ERROR = 0x4008, DMLERR_NOTPROCESSED = 0x4009,
                      DMLERR_NO_CONV_ESTABLISHED = 0x400A, DMLERR_POKEACKTIMEOUT = 0x400B,
                      DMLERR_SYS_ERROR = 0x400F, DMLERR_UNADVACKTIMEOUT = 0x4010;
// clang-format on

UINT DdeInitializeW(DWORD* instance, PFNCALLBACK callback, DWORD command, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);
UINT DdeGetLastError(DWORD instance);  // and clears it

HSZ DdeCreateStringHandleW(DWORD instance, LPCWSTR text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ hsz);
BOOL DdeKeepStringHandle(DWORD instance, HSZ hsz);
// The characters copied (without the ending zero); with no buffer, the length.
DWORD DdeQueryStringW(DWORD instance, HSZ hsz, LPWSTR buffer, DWORD size, int codePage);
int DdeCmpStringHandles(HSZ a, HSZ b);  // 0 equal, -1 or 1

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ reserved, UINT command);
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, const void* context);
BOOL DdeDisconnect(HCONV conversation);
HCONV DdeReconnect(HCONV conversation);
HDDEDATA DdeClientTransaction(const BYTE* data, DWORD size, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeout, DWORD* result);
BOOL DdeAbandonTransaction(DWORD instance, HCONV conversation, DWORD transaction);
BOOL DdePostAdvise(DWORD instance, HSZ topic, HSZ item);

HDDEDATA DdeCreateDataHandle(DWORD instance, const BYTE* source, DWORD size, DWORD offset, HSZ item, UINT format,
                             UINT command);
BYTE* DdeAccessData(HDDEDATA data, DWORD* size);
BOOL DdeUnaccessData(HDDEDATA data);
BOOL DdeFreeDataHandle(HDDEDATA data);

// What tests see of the layer: the calls made into it, and a switch that
// keeps asynchronous transactions from being delivered (they wait until
// abandoned); DdeTestDisconnect ends a conversation from its server's side.
struct DdeTestState {
  uint64_t calls = 0;
  bool holdTransactions = false;
  bool refuseReconnect = false;
};
DdeTestState& DdeTesting();
void DdeTestDisconnect(HCONV clientConversation);

}  // namespace vorn
