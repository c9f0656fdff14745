// The short commands: CLOSE ALL and CLOSE ALL PERSISTENT (work areas, the
// alternate file, procedure files, File objects and low-level files),
// LOGOUT, SHOW OBJECT, RELEASE OBJECT and DEFINE COLOR with its table of
// named colours. The interpreter's start-up calls RegisterShortCommandHandlers.
#pragma once
#include <cstdint>

namespace vorn {

void RegisterShortCommandHandlers();

// Names a colour: a name already defined keeps its entry of the output
// colour table, a new one takes the next free entry (18 first; entry 255
// once the table is full). Answers the entry.
int DefineColor(uint16_t nameId, int red, int green, int blue);
bool DefinedColorLookup(uint16_t nameId, int& index);
// The name id of a colour DEFINE COLOR bound to an entry, or -1.
int DefinedColorNameId(int index);

// The procedure files' part of CLOSE ALL (all: the persistent ones too),
// registered by the unit that keeps them.
using ProcedureFileCloser = void (*)(bool all);
void SetProcedureFileCloser(ProcedureFileCloser closer);
// What LOGOUT asks after CLEAR ALL: the table-security log-on again when the
// engine requires one (registered by the data layer).
using SecurityLogon = void (*)();
void SetLogoutSecurityLogon(SecurityLogon logon);

}  // namespace vorn
