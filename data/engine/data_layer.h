// The data layer's start-up and shutdown, the engine objects by kind, the
// default session, and the data-object slot table: a number for every live
// table driver and rowset (the driver handle that work areas store). The
// program calls InitDataLayer once after the interpreter starts and
// ShutdownDataLayer once before it ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/supports.h"

namespace vorn::data {

class CDbSession;
class CDatabase;
class CVXE;

void InitDataLayer();
void ShutdownDataLayer();

// 1 the database engine, 2 the ODBC driver manager, any other kind null.
ISupports* GetDatabaseEngine(int kind);
CVXE* VxeEngine();
CDbSession* DefaultSession();
// The application's databases: the default session's database first.
const std::vector<CDatabase*>& OpenDatabases();

constexpr size_t kInitialSlotCount = 227;
// The first empty slot from 0; the table grows by one when none is empty.
int RegisterDataObjectSlot(ISupports* object);
void FreeDataObjectSlot(int slot);
ISupports* DataObjectAt(int slot);
size_t DataObjectSlotCount();
// Counts every change of a slot (registered or freed) and of a table's
// field cells (a table opened or closed): an answer kept from a slot's
// object (its driver, a field cell of its table) holds while the count
// stands.
extern uint32_t dataObjectSlotChanges;

// "Not Available", or the engine's version for kind 1 when it is known.
void EngineNotAvailableText(std::u16string& text, int kind);
void CreateEngine();
void DestroyEngine();

// Member ids of the rowset's methods and events, registered at start-up.
struct RowsetMemberName {
  uint32_t memberId;
  const char16_t* name;
};
const std::vector<RowsetMemberName>& RowsetMemberNames();
// The name id of a rowset member id (interned when asked); 0 when none.
uint16_t RowsetMemberNameId(uint32_t memberId);

}  // namespace vorn::data
