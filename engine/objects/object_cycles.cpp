#include "engine/objects/object_cycles.h"

#include <unordered_map>
#include <vector>

#include "engine/objects/array_object.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

struct Node {
  CBDispatchBag* bag;
  std::vector<size_t> holds;  // the nodes that this node's cells hold a reference to
  int32_t heldInside = 0;     // references to this node from cells of nodes
  bool reached = false;
};

// The array behind an Array object when nothing but the object holds it;
// then its elements count as the object's own cells.
CFixedArray* OwnArray(CAutoDispatch& object) {
  auto* array = dynamic_cast<CFixedArray*>(object.Inner());
  return array && array->RefCount() == 1 ? array : nullptr;
}

// Plain objects and Qel class objects (bags of their own) and Arrays. Other
// built-in objects have outside state (windows, timers, tables) and are left
// alone: whatever they hold counts as held from outside.
bool Collectable(CBDispatchBag& bag, CFixedArray** array) {
  *array = nullptr;
  if (bag.Released()) return false;
  auto* object = dynamic_cast<CAutoDispatch*>(&bag);
  if (!object) return true;
  *array = OwnArray(*object);
  return *array != nullptr;
}

}  // namespace

unsigned ReleaseUnreachableObjects() {
  std::vector<Node> nodes;
  std::vector<CFixedArray*> arrays;
  std::unordered_map<const ISupports*, size_t> index;
  for (CBDispatchBag* bag : LiveBags()) {
    CFixedArray* array = nullptr;
    if (!Collectable(*bag, &array)) continue;
    index.emplace(bag->Self(), nodes.size());
    nodes.push_back({bag, {}, 0, false});
    arrays.push_back(array);
  }
  if (nodes.empty()) return 0;
  // A cell counts only when it holds the object's own base pointer, the one
  // a reference of the object is taken through.
  auto note = [&](size_t from, const VarType& cell) {
    const ISupports* held = HeldObject(cell);
    if (!held) return;
    auto it = index.find(held);
    if (it == index.end()) return;
    nodes[from].holds.push_back(it->second);
    ++nodes[it->second].heldInside;
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    CBDispatchBag& bag = *nodes[i].bag;
    for (uint32_t slot = 0; slot < bag.SlotCount(); ++slot) note(i, bag.SlotCell(slot));
    if (CFixedArray* array = arrays[i]) {
      for (int32_t k = 0; k < array->Count(); ++k) note(i, array->Cells()[k]);
      note(i, array->Extra());
    }
  }
  // Held from outside: more references than the nodes' cells explain.
  std::vector<size_t> work;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].bag->RefCount() > nodes[i].heldInside) {
      nodes[i].reached = true;
      work.push_back(i);
    }
  while (!work.empty()) {
    const size_t i = work.back();
    work.pop_back();
    for (size_t j : nodes[i].holds)
      if (!nodes[j].reached) {
        nodes[j].reached = true;
        work.push_back(j);
      }
  }
  std::vector<CBDispatchBag*> unreached;
  for (Node& node : nodes)
    if (!node.reached) unreached.push_back(node.bag);
  // Each is held while the group is emptied, so that none goes before all
  // are empty; the last releases free them.
  for (CBDispatchBag* bag : unreached) bag->AddRef();
  for (CBDispatchBag* bag : unreached) bag->ReleaseObject();
  for (CBDispatchBag* bag : unreached) bag->Release();
  return static_cast<unsigned>(unreached.size());
}

}  // namespace vorn
