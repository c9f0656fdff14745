#include "engine/interp/short_commands.h"

#include <map>

#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/output_files.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_access.h"
#include "engine/objects/file_object.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/low_files.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

constexpr uint16_t kFirstUserVariable = 30;

void EndCommand() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

// The colours DEFINE COLOR named: name id -> index in the output colour table.
std::map<uint16_t, uint8_t>& DefinedColors() {
  static std::map<uint16_t, uint8_t> colors;
  return colors;
}

ProcedureFileCloser procedureFileCloser = nullptr;
SecurityLogon logoutLogon = nullptr;

// ---- CLOSE ALL, CLOSE ALL PERSISTENT, LOGOUT ----

// Every memory variable holding a File object has its file closed.
void CloseFileObjectsOfVariables() {
  for (int id = kFirstUserVariable; id < NameTableCount(); ++id) {
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    if (!e || !e->variable || !e->variable->Is(kFlagObjectKind)) continue;
    ISupports* object = e->variable->GetObject();
    if (!object) continue;
    if (auto* file = static_cast<IFileObject*>(object->QueryInterface(kIidFileObject)))
      static_cast<CFileObject*>(file)->CloseQuietly();
  }
}

void CloseEverything(bool all) {
  WorkAreas().CloseAllWorkAreas();
  ClosePrintDriver(DeviceVariables().AlternateDevice);
  GetSetState().switches[kSetAlternate] = 0;
  if (procedureFileCloser) procedureFileCloser(all);
  CloseFileObjectsOfVariables();
  LowFileCloseAll();
  WorkAreas().SelectArea(0);
}

void OpCloseAll() {
  CloseEverything(false);
  EndCommand();
}

void OpCloseAllPersistent() {
  CloseEverything(true);
  EndCommand();
}

// 255: CLEAR ALL, then the security log-on once more.
void OpLogout() {
  ClearAll();
  if (logoutLogon) logoutLogon();
  EndCommand();
}

// ---- SHOW, RELEASE OBJECT ----

// 323 SHOW OBJECT x: the value is dropped, nothing else happens.
void OpShow() {
  VmDrop();
  EndCommand();
}

// 294 RELEASE OBJECT x: the object is released through its member
// container (its members go, later access gives 281); no object gives 163.
void OpReleaseObject() {
  CVar& top = *Regs.sp;
  ISupports* object = top.Is(kFlagObjectKind) ? top.GetObject() : nullptr;
  if (!object) RaiseErrorArg(163, CompilerMessageText(kKindObject));
  ReleaseRoutine(object);
  VmDrop();
  EndCommand();
}

// ---- DEFINE COLOR ----

// 205 line: the name id, the components, their count on top.
void OpDefineColor() {
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count != 3) {
    if (count > 0 && count <= Regs.fp - Regs.sp) VmPopN(static_cast<uint32_t>(count));
    if (Regs.sp < Regs.fp) VmDrop();
    RaiseError(63);
  }
  int32_t component[3];
  for (int i = 2; i >= 0; --i) {
    component[i] = ValueToShort(*Regs.sp);
    VmDrop();
  }
  const uint16_t nameId = static_cast<uint16_t>(CountOf(*Regs.sp));
  VmDrop();
  for (int32_t c : component)
    if (c < 0 || c > 255) RaiseError(192);
  DefineColor(nameId, component[0], component[1], component[2]);
  EndCommand();
}

}  // namespace

int DefineColor(uint16_t nameId, int red, int green, int blue) {
  OutputColors& table = OutputColorTable();
  const uint32_t value = static_cast<uint32_t>(red) | static_cast<uint32_t>(green) << 8 |
                         static_cast<uint32_t>(blue) << 16;
  auto it = DefinedColors().find(nameId);
  if (it != DefinedColors().end()) {
    table.colors[it->second] = value;
    return it->second;
  }
  const uint8_t index = table.TakeEntry();
  table.colors[index] = value;
  DefinedColors()[nameId] = index;
  return index;
}

bool DefinedColorLookup(uint16_t nameId, int& index) {
  auto it = DefinedColors().find(nameId);
  if (it == DefinedColors().end()) return false;
  index = it->second;
  return true;
}

int DefinedColorNameId(int index) {
  for (const auto& [nameId, entry] : DefinedColors())
    if (entry == index) return nameId;
  return -1;
}

void SetProcedureFileCloser(ProcedureFileCloser closer) { procedureFileCloser = closer; }
void SetLogoutSecurityLogon(SecurityLogon logon) { logoutLogon = logon; }

void RegisterShortCommandHandlers() {
  struct Row {
    unsigned op;
    OpcodeHandler handler;
  };
  // opcode                    handler
  const Row rows[] = {
      {OP_CLOSE_ALL,            OpCloseAll},            // CLOSE ALL
      {OP_CLOSE_ALL_PERSISTENT, OpCloseAllPersistent},  // CLOSE ALL PERSISTENT
      {OP_LOGOUT,               OpLogout},              // LOGOUT
      {OP_SHOW,                 OpShow},                // SHOW OBJECT
      {OP_RELEASE_OBJECT,       OpReleaseObject},       // RELEASE OBJECT
      {OP_DEFINE_COLOR,         OpDefineColor},         // DEFINE COLOR
  };
  for (const Row& r : rows) RegisterOpcodeHandler(r.op, r.handler);
}

}  // namespace vorn
