// Relations between work areas. Every table that takes part in a relation
// gets a relation layer (engine cursor layer kind 6) on its cursor: a move of
// a parent marks its children stale, and the first read of a child brings it
// in line, positioning it on the records whose key matches the relation
// expression evaluated on the parent (a key search, a key range with
// CONSTRAIN, or a record number for a child in natural order). A child
// marked by SET SKIP makes its parent's moves step through every matching
// child record first. The key is made by the key generator the work-area
// layer registers at start. Results are engine result codes. Called by the
// table driver's relation operations.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vxe/types.h"

namespace vorn::data {

class CFenwaDriver;
class RelationNode;

constexpr vxe::Result kRelationRefused = 0x2702;  // a cycle, a second link to a child, no such link
constexpr vxe::Result kRelationFull = 0x2501;     // nine links or nine parents
constexpr size_t kMaxRelationLinks = 9;

// Relation flags: bit 0 integrity (never kept here), bit 3 CONSTRAIN.
constexpr uint16_t kRelationConstrain = 8;

struct RelationLink {
  RelationNode* child = nullptr;
  std::u16string keyText;
  uint16_t flags = 0;
  std::vector<uint8_t> code;  // the key text compiled (on first use)
  uint32_t codeTraits = 0;
  bool compiled = false;
  // CONSTRAIN: the key whose range is installed on the child.
  bool rangeInstalled = false;
  std::vector<uint8_t> rangeKey;
};

// Makes the key of a link for the parent's current record: 0 with the key
// (length 0: nothing usable), kKeyCallbackFailed with the program's error
// left in the pending error. Never throws.
using RelationKeyGenerator = vxe::Result (*)(RelationLink& link, CFenwaDriver& parent, CFenwaDriver& child,
                                             std::vector<uint8_t>& key, uint16_t& length);
void RegisterRelationKeyGenerator(RelationKeyGenerator generator);
// Registers the work-area layer's key generator (at start).
void StartRelations();

// Links parent to child (stacking relation layers where there are none).
// kRelationRefused for a cycle or a second link to the same child,
// kRelationFull past nine links or nine parents; nothing changes then.
vxe::Result RelationAdd(CFenwaDriver& parent, CFenwaDriver& child, const std::u16string& keyText, uint16_t flags);
// Removes every link from the table (with alsoAsChild, every link to it
// too); layers left without links are removed.
void RelationClearAll(CFenwaDriver& driver, bool alsoAsChild);
// The relation layer of a table (null when it has none).
RelationNode* RelationNodeOf(CFenwaDriver& driver);
size_t RelationCount(CFenwaDriver& driver);
// Link i (0-based) of the table: null when there is none.
const RelationLink* RelationLinkAt(CFenwaDriver& driver, size_t i);
CFenwaDriver* RelationChildDriver(CFenwaDriver& driver, size_t i);
// Whether `other` lies below `driver` in the relation tree.
bool RelationIsDescendant(CFenwaDriver& driver, CFenwaDriver& other);
bool RelationHasParents(CFenwaDriver& driver);
// The SET SKIP mark of a table: its parents step through its matching records.
vxe::Result RelationSetSkip(CFenwaDriver& driver, bool mark);
bool RelationSkipMark(CFenwaDriver& driver);
// Brings the table in line with its parent now (the record it should show).
void RelationFollow(CFenwaDriver& driver);
// The record the table shows changed without a move of its cursor (a
// record lent for a condition, and taken back): its children follow it
// again on their next read.
void RelationRecordChanged(CFenwaDriver& driver);

}  // namespace vorn::data
