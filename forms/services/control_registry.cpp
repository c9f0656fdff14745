#include "forms/services/control_registry.h"

#include "platform/char_services.h"

namespace vorn {

namespace {

std::vector<ControlRegisterItem>& Rows() {
  static std::vector<ControlRegisterItem> rows;
  return rows;
}

}  // namespace

bool RegisterControlItem(const ControlRegisterItem& item) {
  if (!item.listed || FindControlRegisterItem(item.className)) return false;
  Rows().push_back(item);
  return true;
}

bool RemoveControlItem(std::u16string_view className) {
  const ControlRegisterItem* row = FindControlRegisterItem(className);
  if (!row) return false;
  Rows().erase(Rows().begin() + (row - Rows().data()));
  return true;
}

const std::vector<ControlRegisterItem>& ControlRegistry() { return Rows(); }

bool RuntimeRegistersControl(std::u16string_view className) {
  static constexpr std::u16string_view kRuntimeClasses[] = {u"POINTER", u"TEXT",  u"ENTRYFIELD", u"CHECKBOX",
                                                            u"EDITOR",  u"IMAGE", u"GRID",       u"SOUND",
                                                            u"SPINBOX", u"OLE",   u"ACTIVEX",    u"REPORTVIEWER"};
  const std::u16string wanted = UpperText(className);
  for (std::u16string_view name : kRuntimeClasses)
    if (name == wanted) return true;
  return false;
}

const ControlRegisterItem* FindControlRegisterItem(std::u16string_view className) {
  const std::u16string wanted = UpperText(className);
  for (const ControlRegisterItem& row : Rows())
    if (UpperText(row.className) == wanted) return &row;
  return nullptr;
}

}  // namespace vorn
