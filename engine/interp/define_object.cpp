#include "engine/interp/define_object.h"

#include <string>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/compiler/names_compile.h"
#include "engine/interp/calls.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_access.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/schedule.h"

namespace vorn {

namespace {

// Operand flags.
constexpr unsigned kOf = 1, kExisting = 4, kAt = 0x20, kCustom = 0x80;
constexpr int kPositionInterface = 86;
// Cells from the deepest: class, object name, a third name, a spare cell,
// the parent, the four position values; then the PROPERTY pairs.
constexpr int32_t kFixedCells = 9, kClassCell = 0, kNameCell = 1, kThirdNameCell = 2, kParentCell = 4, kFirstPair = 9;

std::u16string NameText(int32_t id) {
  const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
  return text ? std::u16string(text) : std::u16string();
}

bool IsPlainName(std::u16string_view name) {
  if (name.empty()) return false;
  for (char16_t c : name)
    if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
      return false;
  return !(name[0] >= u'0' && name[0] <= u'9');
}

// Holds the statement's object until it is handed on.
struct ObjectReference {
  ISupports* object = nullptr;
  ~ObjectReference() {
    if (object) object->Release();
  }
};

// A new object of the class named by the name id (error 343 with the
// name when there is no such class), its constructor given `arguments`.
ISupports* CreateObjectOfClass(const std::u16string& className, const std::vector<const VarType*>& arguments) {
  if (!IsPlainName(className)) RaiseErrorArg(343, className);
  if (!arguments.empty() && !FindClassMapByName(className)) {
    // A class of the program's own must be loaded: its constructor is linked
    // in the name table.
    const std::u16string constructor = MakeConstructorName(className);
    if (!FindRoutineRecord(NameTableIntern(constructor.data(), constructor.size()))) RaiseErrorArg(343, className);
  }
  std::u16string parameters, passed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string name = u"a" + std::u16string(1, static_cast<char16_t>(u'1' + i));
    parameters += (i ? u"," : u"") + name;
    passed += (i ? u"," : u"") + name;
  }
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* block = EvaluateExpressionText(u"{|" + parameters + u"| NEW " + className + u"(" + passed + u")}", buffer.data());
  if (!block || block->type != kTypeCodeblock) {
    if (block) block->Clear();
    RaiseErrorArg(343, className);
  }
  CVar code{};
  code.MakeEmpty();
  AssignValue(*block, code);
  block->Clear();
  ITazraSchedule& queue = GetNotifier();
  TaskCells cells = queue.AllocTempCellArray(static_cast<uint32_t>(arguments.size()));
  for (size_t i = 0; i < arguments.size() && i < cells.size(); ++i) {
    cells[i]->Release();
    cells[i]->MakeOwnedCopy(*arguments[i]);
  }
  CVar result{};
  result.MakeEmpty();
  try {
    queue.RunNow(nullptr, reinterpret_cast<TaskTarget>(code.GetCodeblock()), static_cast<uint32_t>(arguments.size()),
                 std::move(cells), &result);
  } catch (...) {
    code.Release();
    throw;
  }
  code.Release();
  ISupports* object = result.Is(kFlagObjectKind) ? result.GetObject() : nullptr;
  if (object) object->AddRef();
  result.Release();
  if (!object) RaiseErrorArg(343, className);
  return object;
}

// Sets `count` pairs from cell `first` on; CUSTOM creates missing members.
void SetProperties(ISupports* object, CVar* (*cell)(int32_t), int32_t first, int32_t count, bool create) {
  IBDispatch* container = GetMemberContainer(object);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t nameId = CountOf(*cell(first + 2 * i));
    uint32_t member = 0;
    if (!container || !container->FindMember(static_cast<uint16_t>(nameId), &member, create ? static_cast<uint32_t>(kSlotCreate) : 0u))
      RaiseErrorArg(285, NameText(nameId));
    container->SetMember(member, *cell(first + 2 * i + 1));
  }
}

int32_t totalCells = 0;
CVar* CellFromDeepest(int32_t k) { return Regs.sp + (totalCells - 1 - k); }

// 207 flags, line: the cells above, all dropped at the end.
void OpDefine() {
  const unsigned flags = OperandWord(1);
  RequireFrameCells(1);
  const int32_t top = CountOf(*Regs.sp);
  int32_t propertyCount = top, customCount = 0;
  if (top < 0) RaiseError(147);
  if (flags & kCustom) {
    customCount = top;
    RequireFrameCells(int64_t{2} * customCount + 2);
    propertyCount = CountOf(Regs.sp[2 * customCount + 1]);
    if (propertyCount < 0) RaiseError(147);
  }
  const int64_t total = kFixedCells + int64_t{2} * propertyCount + 1 + ((flags & kCustom) ? int64_t{2} * customCount + 1 : 0);
  RequireFrameCells(total);
  totalCells = static_cast<int32_t>(total);
  const std::u16string className = NameText(CountOf(*CellFromDeepest(kClassCell)));
  const int32_t nameId = CountOf(*CellFromDeepest(kNameCell));

  IBDispatch* parent = nullptr;
  if (flags & kOf) {
    CVar& parentCell = *CellFromDeepest(kParentCell);
    ISupports* p = parentCell.Is(kFlagObjectKind) ? parentCell.GetObject() : nullptr;
    parent = p ? GetMemberContainer(p) : nullptr;
    if (!parent) RaiseErrorArg(163, CompilerMessageText(kKindObject));
  }

  ObjectReference made;
  if (flags & kExisting) {
    CVar current{};
    current.MakeEmpty();
    if (parent) {
      uint32_t member = 0;
      if (nameId < 0 || !parent->FindMember(static_cast<uint16_t>(nameId), &member, 0))
        RaiseErrorArg(285, NameText(nameId));
      parent->GetMember(member, current);
    } else {
      VarType* variable = nameId >= 0 ? MemoryVariableCell(static_cast<uint16_t>(nameId)) : nullptr;
      if (!variable) RaiseErrorArg(167, NameText(nameId));
      current.MakeOwnedCopy(*variable);
    }
    ISupports* object = current.Is(kFlagObjectKind) ? current.GetObject() : nullptr;
    if (object) object->AddRef();
    current.Release();
    if (!object) RaiseErrorArg(163, CompilerMessageText(kKindObject));
    made.object = object;
  } else {
    // The constructor gets the parent (with OF), the object's name and the
    // third name, each when there is one, as NEW would be given them: a
    // control is made on its form under its name. A plain Object takes no
    // arguments.
    std::vector<const VarType*> arguments;
    const bool builtin = EqualsAsciiNoCase(className, u"OBJECT");
    CVar nameText{}, thirdText{};
    nameText.MakeEmpty();
    thirdText.MakeEmpty();
    if (parent && !builtin) arguments.push_back(CellFromDeepest(kParentCell));
    if (nameId >= 0 && !builtin) {
      nameText.SetString(std::u16string_view(NameText(nameId)));
      arguments.push_back(&nameText);
    }
    const int32_t thirdId = CountOf(*CellFromDeepest(kThirdNameCell));
    if (thirdId >= 0 && !builtin) {
      thirdText.SetString(std::u16string_view(NameText(thirdId)));
      arguments.push_back(&thirdText);
    }
    try {
      made.object = CreateObjectOfClass(className, arguments);
    } catch (...) {
      nameText.Release();
      thirdText.Release();
      throw;
    }
    nameText.Release();
    thirdText.Release();
  }

  // The object is named only once every clause has been applied, so that a
  // failing one leaves nothing half made behind.
  if ((flags & kAt) && !made.object->QueryInterface(kPositionInterface)) RaiseError(63);
  SetProperties(made.object, CellFromDeepest, kFirstPair, propertyCount, false);
  if (flags & kCustom) SetProperties(made.object, CellFromDeepest, kFirstPair + 2 * propertyCount + 1, customCount, true);

  if (!(flags & kExisting) && nameId >= 0) {
    CVar value{};
    value.MakeEmpty();
    value.SetObject(made.object);
    if (parent) {
      // A control or menu made on its parent is already its member under
      // that name (and read-only there): it is not assigned again.
      uint32_t member = 0;
      bool same = false;
      if (parent->FindMember(static_cast<uint16_t>(nameId), &member, 0)) {
        CVar current{};
        current.MakeEmpty();
        parent->GetMember(member, current);
        same = current.Is(kFlagObjectKind) && current.GetObject() == made.object;
        current.Release();
      }
      if (!same && parent->FindMember(static_cast<uint16_t>(nameId), &member, kSlotCreate)) parent->SetMember(member, value);
    } else {
      AssignValue(value, *VariableForAssignment(static_cast<uint16_t>(nameId), false));
    }
    value.Release();
  }
  VmPopN(static_cast<uint32_t>(total));
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

}  // namespace

void RegisterDefineObjectHandler() { RegisterOpcodeHandler(OP_DEFINE, OpDefine); }

}  // namespace vorn
