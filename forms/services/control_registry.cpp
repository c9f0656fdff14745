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

const std::vector<ControlRegisterItem>& ControlRegistry() { return Rows(); }

const ControlRegisterItem* FindControlRegisterItem(std::u16string_view className) {
  const std::u16string wanted = UpperText(className);
  for (const ControlRegisterItem& row : Rows())
    if (UpperText(row.className) == wanted) return &row;
  return nullptr;
}

}  // namespace vorn
