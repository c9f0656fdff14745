// Record filters on cursors: a filter is a callback, a filter expression tree
// or both, with a priority; the cursor's moves offer each record to its
// active filters, lowest priority first and a filter's tree before its
// callback. A tree is compiled once into an evaluator over the raw record
// bytes, so conditions on fields and constants never leave the engine.
// Called by the data layer's filter objects (record scopes, SET FILTER,
// Rowset filters) and by the cursor unit's moves.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "vxe/types.h"

namespace vorn::vxe {

using FilterHandle = uint32_t;

// Answers of a filter callback (also what a whole chain answers a move).
constexpr uint16_t kFilterReject = 0;
constexpr uint16_t kFilterPass = 1;
constexpr uint16_t kFilterStop = 0xFFFE;

// Called with the filter's client data, a copy of the record (as stored,
// deletion byte first) and its physical record number.
using FilterCallback = uint16_t (*)(void* clientData, uint8_t* record, uint32_t recordNo);

// Filter expression trees, as the callers serialize them:
//   offset  size  meaning
//   0       2     version, 1
//   2       2     total size in bytes
//   4       2     node count
//   6       2     offset of the node area, 10
//   8       2     offset of the literal area, 10 + 18 x node count
//   10      18n   node slots; the root is the first
//   ...           the literal area
// Each slot starts with its class (u32) and operator (u32); the operands
// follow at +8 (u16 each; child offsets count from the node area):
//   class 1 unary         child
//   class 2 binary        left, right
//   class 3 comparison    case-insensitive flag, partial length, left, right
//   class 4 field         field number (1-based), name offset in the literals
//   class 5 constant      type, size, value offset in the literals
//   class 8 text          0, 0, 2, text offset (operator 28): refused here
enum FilterNodeClass : uint32_t {
  kNodeUnary = 1, kNodeBinary = 2, kNodeComparison = 3, kNodeField = 4, kNodeConstant = 5, kNodeText = 8,
};
enum FilterOperator : uint32_t {
  kOpIsBlank = 1, kOpNotBlank = 2, kOpEqual = 3, kOpNotEqual = 4, kOpGreater = 5, kOpLess = 6,
  kOpGreaterEqual = 7, kOpLessEqual = 8, kOpNot = 9, kOpAnd = 10, kOpOr = 11, kOpField = 13,
  kOpConstant = 14, kOpText = 28,
};
// Constant types of the literal area: strings (zero-terminated, size counts
// the terminator), engine dates (i32 days), logicals (i16), integers, 8-byte
// reals, engine timestamps (8-byte ms).
enum FilterConstantType : uint16_t {
  kConstString = 1, kConstDate = 2, kConstLogical = 4, kConstInt16 = 5, kConstInt32 = 6, kConstNumber = 7,
  kConstTimeStamp = 11, kConstUInt16 = 12, kConstUInt32 = 13,
};
constexpr uint16_t kFilterNodeSlot = 18;
constexpr uint16_t kFilterHeaderSize = 10;

// What FilterInfo tells of a filter.
struct FilterDesc {
  FilterHandle handle = 0;
  uint16_t priority = 0;
  bool mayAbort = false;
  bool active = false;
  bool hasTree = false;
  bool hasCallback = false;
  void* clientData = nullptr;
};

// Adds a filter (inactive) to the cursor. The engine copies the tree. A tree
// it cannot take (a text node, a field it cannot compare, a damaged tree)
// answers kNotSupported or kInvalidParameter and adds nothing; the caller may
// retry with the callback alone. A null tree and a null callback is refused.
Result AddFilter(CursorHandle cursor, void* clientData, uint16_t priority, bool mayAbort, const uint8_t* tree,
                 FilterCallback callback, FilterHandle& filter);
Result ActivateFilter(CursorHandle cursor, FilterHandle filter);
Result DeactivateFilter(CursorHandle cursor, FilterHandle filter);
Result DropFilter(CursorHandle cursor, FilterHandle filter);
Result FilterInfo(CursorHandle cursor, FilterHandle filter, FilterDesc& desc);
// The cursor's filters, active or not.
Result ListFilters(CursorHandle cursor, std::vector<FilterDesc>& filters);

}  // namespace vorn::vxe

namespace vorn::vxe {

// Builds the serialized form of a filter tree: nodes are made children
// first, and Finish lays them out from the root down (the root first, each
// child after its parent), with the literals after the node slots.
class FilterTreeWriter {
 public:
  using Node = uint16_t;
  Node Field(uint16_t number, std::string_view name);
  Node Constant(uint16_t type, const void* bytes, uint16_t size);
  Node Number(double value) { return Constant(kConstNumber, &value, 8); }
  Node Logical(bool value);
  Node Int32(int32_t value);
  Node Date(int32_t engineDays);
  Node String(std::string_view text);  // stored with its terminator
  Node Text(std::string_view expression);
  Node Unary(uint32_t op, Node child);
  Node Binary(uint32_t op, Node left, Node right);
  Node Comparison(uint32_t op, bool caseInsensitive, uint16_t partial, Node left, Node right);
  size_t NodeCount() const { return nodes_.size(); }
  // The tree under `root`; empty when it does not fit the 16-bit sizes.
  std::vector<uint8_t> Finish(Node root) const;

 private:
  struct Item {
    uint32_t cls = 0, op = 0;
    uint16_t words[4] = {};
    int children[2] = {-1, -1};
    std::string literal;
  };
  Node Add(Item item);
  std::vector<Item> nodes_;
};

}  // namespace vorn::vxe
