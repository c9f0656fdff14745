#include "data/workarea/work_areas.h"

#include "data/engine/data_layer.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/commands/record_commands.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/services/fields.h"

namespace vorn::data {

CWorkAreaContext::CWorkAreaContext() {
  for (int32_t& d : drivers_) d = -1;
}

void CWorkAreaContext::Select(int area) {
  if (area < 0 || area >= kAreaCount) RaiseError(157);
  selected_ = area;
}

int32_t CWorkAreaContext::DriverHandleOf(int area) const {
  return area >= 0 && area < kAreaCount ? drivers_[area] : -1;
}

CFenwaDriver* CWorkAreaContext::DriverOf(int area) const { return DriverOfHandle(DriverHandleOf(area)); }

void CWorkAreaContext::SetDriver(int area, int32_t handle) {
  if (area >= 0 && area < kAreaCount) drivers_[area] = handle;
}

int CWorkAreaContext::FirstFreeArea() const {
  for (int i = 0; i < kDefaultWorkAreaCount - 1; ++i)
    if (drivers_[i] == -1) return i;
  return 0xFFFF;
}

void CWorkAreaContext::ReleaseDrivers() {
  for (int area = 0; area < kAreaCount; ++area) CloseWorkArea(area);
}

CWorkAreaContext& CurrentWorkAreaSet() {
  static CWorkAreaContext set;
  return set;
}

CFenwaDriver* DriverOfHandle(int32_t handle) {
  if (handle < 0) return nullptr;
  ISupports* object = DataObjectAt(handle);
  return object ? static_cast<CFenwaDriver*>(static_cast<ITableDriver*>(object->QueryInterface(kIidTableDriver)))
                : nullptr;
}

void CloseWorkArea(int area) {
  CWorkAreaContext& set = CurrentWorkAreaSet();
  CFenwaDriver* driver = set.DriverOf(area);
  if (!driver) return;
  set.SetDriver(area, -1);
  struct Release {
    CFenwaDriver* d;
    ~Release() { d->Release(); }
  } release{driver};
  driver->CloseTable();
}

void UseTable(int area, const TableOpenRequest& request, uint16_t flags, int aliasIndex) {
  CloseWorkArea(area);
  auto* driver = new CFenwaDriver(static_cast<uint16_t>(area));
  if (driver->OpenTable(request, flags, aliasIndex) != 0 && !driver->IsOpen()) {
    driver->Release();
    const unsigned number = Errors().current;
    const std::u16string text = Errors().sharedArgument;
    Errors().current = 0;
    RaiseErrorArg(number ? number : 239, std::u16string_view(text));
    return;
  }
  CurrentWorkAreaSet().SetDriver(area, driver->DriverHandle());
}

namespace {

// The field layer: reads of field cells through the cursor of the cell's driver.
class TableFieldLayer final : public IFieldLayer {
 public:
  int32_t ReadInteger(VarType& f) override { return Fields(f).AsInteger(f); }
  double ReadNumber(VarType& f) override { return Fields(f).AsNumber(f); }
  int ReadLogical(VarType& f) override { return Fields(f).AsLogical(f); }
  int32_t ReadDate(VarType& f) override { return Fields(f).AsDayNumber(f); }
  int32_t ReadTime(VarType& f) override { return Fields(f).AsTime(f); }
  void ReadTimestamp(VarType& f, int32_t& day, int32_t& time) override {
    int32_t pair[2];
    Fields(f).AsDateTime(f, pair);
    day = pair[0];
    time = pair[1];
  }
  uint32_t ReadChars(VarType& f, char16_t* out, uint32_t max, int mode) override {
    std::u16string text;
    const uint32_t n = Fields(f).ReadText(f, text, 0, max, mode | 2);
    std::copy(text.begin(), text.begin() + std::min<size_t>(n, max), out);
    return std::min(n, max);
  }
  uint32_t MemoLength(VarType&, bool) override {
    RaiseErrorArg(198, u"(memo)");
    return 0;
  }
  std::u16string FieldText(VarType& f) override {
    std::u16string text;
    Driver(f).FieldDisplayText(f, text);
    return text;
  }
  char16_t FieldTypeLetter(VarType& f) override { return Driver(f).FieldTypeLetter(f); }

 private:
  static CFenwaDriver& Driver(const VarType& f) {
    CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(f.FieldDriver()));
    if (!driver || !driver->IsOpen()) ThrowRuntimeError(188);
    return *driver;
  }
  static CVXEField& Fields(const VarType& f) { return Driver(f).Rowset().Native()->Fields(); }
};

class WorkAreaLayer final : public IWorkAreas {
 public:
  int SelectedWorkArea() override { return CurrentWorkAreaSet().Selected(); }
  int WorkAreaCount() override { return kDefaultWorkAreaCount; }
  int32_t DriverHandle(int area) override { return CurrentWorkAreaSet().DriverHandleOf(area); }
  int WorkAreaOfDriver(int32_t handle) override {
    CFenwaDriver* driver = DriverOfHandle(handle);
    return driver && driver->WorkAreaNumber() != kNoWorkArea ? driver->WorkAreaNumber() : -1;
  }
  int AliasWorkArea(uint16_t nameId) override {
    NameEntry* entry = NameTableEntry(nameId);
    if (!entry || entry->aliasArea < 0) return -1;
    CFenwaDriver* driver = CurrentWorkAreaSet().DriverOf(entry->aliasArea);
    return driver && driver->AliasIndex() == nameId ? entry->aliasArea : -1;
  }
  VarType* CachedField(uint16_t nameId, int32_t driverHandle) override {
    CFenwaDriver* driver = DriverOfHandle(driverHandle);
    if (!driver || !driver->IsOpen()) return nullptr;
    const char16_t* name = NameTableText(nameId);
    return name ? driver->FieldCellByName(name) : nullptr;
  }
  bool HasFieldList(int) override { return false; }
  VarType* FieldListFind(uint16_t, int32_t) override { return nullptr; }
  void EvaluateFieldExpression(VarType&, CVar&) override { ThrowRuntimeError(188); }
  void AssignField(VarType& field, const VarType& value) override {
    CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()));
    if (!driver || !driver->IsOpen()) ThrowRuntimeError(188);
    driver->StoreValueInField(field, value);
  }
  IFieldLayer& FieldLayer() override { return fields_; }
  TableFieldLayer fields_;
};

WorkAreaLayer& Layer() {
  static WorkAreaLayer layer;
  return layer;
}

}  // namespace

void StartWorkAreas() {
  RegisterRecordCommandHandlers();
  RegisterWorkAreas(&Layer());
  RegisterFieldLayer(&Layer().fields_);
}

void StopWorkAreas() {
  CurrentWorkAreaSet().ReleaseDrivers();
  RegisterFieldLayer(nullptr);
  RegisterWorkAreas(nullptr);
}

}  // namespace vorn::data
