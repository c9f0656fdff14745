// The handlers of APPEND FROM ARRAY, REPLACE FROM ARRAY and GENERATE: rows
// of an array into new or existing records of the selected work area, and
// records of random values. Registered when the work areas start.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/interp/value.h"

namespace vorn::data {

class CFenwaDriver;

void RegisterArrayTransferHandlers();

// One new record of an APPEND: `fill` writes it, and it is saved when the
// FOR code (null: none) holds for it, else abandoned; true when saved. With
// `skipRefused` a record the engine refuses for a field value or a key
// (category 0x26) is abandoned too, and false answered; any other failure
// is raised.
bool AppendRecordWhen(CFenwaDriver& d, const uint16_t* condition, const std::function<void()>& fill,
                      bool skipRefused = false);

// The cells of a field list (popped with its count above them), in the
// order written; empty for none.
std::vector<VarType> PopFieldCells();

}  // namespace vorn::data
