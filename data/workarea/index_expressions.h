// The index-expression callbacks: how the engine keys records on Qel
// expressions. The engine asks for an expression object per key or FOR
// text; the object compiles the text once, finds its key type and length by
// a probe, and then evaluates the expression for each record the engine
// passes, in the work area of the table it was made for, into key bytes.
// Registered with the engine at the data layer's start-up; the table driver
// tells the callbacks which driver the following engine calls concern.
#pragma once
#include <cstdint>
#include <string>

#include "vxe/index.h"

namespace vorn::data {

class CFenwaDriver;
class CVXERowSet;

// The record the engine object keeps for the index callbacks.
struct IndexCallbackContext {
  CFenwaDriver* driver = nullptr;
  uint16_t flag = 0;            // 0 while a table is opened or created
  int16_t driverHandle = -1;    // -1: none
  std::u16string tableFileName;
  CVXERowSet* rowset = nullptr;  // a data object's rowset writing its records (RowsetKeyScope)
};
IndexCallbackContext& EngineCallbackContext();
// Before an engine operation that may build keys (mode 2 REINDEX, PACK,
// ZAP; 3 INDEX ON and SET INDEX; 1 other steps).
void SetEngineCallbackDriver(CFenwaDriver* driver, uint16_t flag);
constexpr uint16_t kCallbackIndexOn = 3, kCallbackReindex = 2, kCallbackOther = 1;

// While a rowset writes records through its own engine cursor (a query's
// rowset, in no work area), keys of its tags that no field plan makes are
// made on the record the engine gives, the rowset's fields in scope.
class RowsetKeyScope {
 public:
  explicit RowsetKeyScope(CVXERowSet* rowset);
  ~RowsetKeyScope();
  RowsetKeyScope(const RowsetKeyScope&) = delete;
  RowsetKeyScope& operator=(const RowsetKeyScope&) = delete;

 private:
  CVXERowSet* previous_;
};

uint16_t FenwaIndexExpressionCB(uint16_t type, uintptr_t clientData, vxe::IndexCallbackInfo* info);
uint16_t FenwaIndexObjectKeyGenCB(vxe::ExpObj* object, const uint8_t* record, uint32_t recordNo, uint8_t* key);
uint16_t FenwaIndexObjectRecFilterCB(vxe::ExpObj* object, const uint8_t* record, uint32_t recordNo, uint32_t* result);
uint16_t FenwaIndexObjectKeyInfoCB(vxe::ExpObj* object, uint16_t* keyType, uint16_t* keyLength, uint32_t*, uint32_t*);
uint16_t FenwaIndexObjectExprEqualCB(vxe::ExpObj* object, const char* text);
uint16_t FenwaIndexObjectSetExactCB(vxe::ExpObj* object, uint32_t, uint16_t);
uint16_t FenwaIndexObjectGetExactCB(vxe::ExpObj* object, uint32_t, uint16_t*);
uint16_t FenwaIndexObjectKeyEndCB(vxe::ExpObj* object);

// 1 when both texts compile to the same code and literals.
int ExpressionTextsEqual(std::u16string_view a, std::u16string_view b);
// Objects made and not yet ended (for leak checks).
int LiveExpressionObjects();

void RegisterIndexExpressionCallbacks();

}  // namespace vorn::data
