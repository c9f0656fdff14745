// The program's DDE service and its language classes. The service is one
// instance of the host's DDE layer: it answers connections for the
// Application object's ddeServiceName ("TAZRA" from start-up), routes the
// server's transactions to the topics that programs create (NEW
// DDETopic(name)) and to the built-in "System" topic, and delivers the
// client's completions, hot-link data and disconnections to the DDELink
// objects (NEW DDELink()). Data travels as CF_TEXT in the ANSI code page;
// incoming data is cut to 32768 bytes. The callback is not re-entrant: a
// transaction that arrives while one is handled is answered busy.
#pragma once
#include <cstdint>
#include <string>

#include "host/os/dde.h"

namespace vorn {

// Binds NEW DDETopic() and NEW DDELink() and the classes' members (once).
void RegisterDdeClasses();
// Start-up and exit of the service; Start answers false when the layer
// gave no instance.
bool StartDdeService();
void StopDdeService();
// The layer's callback of the service.
HDDEDATA DdeCallback(UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                     ULONG_PTR data1, ULONG_PTR data2);

}  // namespace vorn
