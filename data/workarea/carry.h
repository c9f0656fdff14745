// The SET CARRY list: the fields whose values a new record takes from the
// record that was current (an empty list with SET CARRY on: every field).
// Set by the SET CARRY handler, read by APPEND BLANK.
#pragma once
#include <cstdint>
#include <vector>

namespace vorn::data {

struct CarriedField {
  int16_t driver = -1;  // the table's driver handle
  uint16_t field = 0;   // 0-based
};
constexpr size_t kMaxCarriedFields = 1024;
std::vector<CarriedField>& CarryList();

}  // namespace vorn::data
