// The design surface the inspector's tests and benchmark give it: one
// object inspected, the calls it receives written down.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "forms/core/form_interfaces.h"

namespace vorn {

// A design surface over one object: what the inspector asks of it. It
// lists `listed` (with the names in `heldAs`) for every class asked.
struct FakeDesignSurface final : IDesignSurface {
  ISupports* design = nullptr;
  ISupports* inspected = nullptr;
  ISupports* kept = nullptr;
  std::u16string fileName = u"orders.wfm";
  std::vector<ISupports*> selected;
  std::vector<UINT> routed;
  bool keepsNoHistory = false;  // a design window that answers 104
  ISupports* QueryInterface(int id) override {
    return id == kIidDesignSurface || (id == 104 && keepsNoHistory) ? this : nullptr;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  ISupports* SurfaceObject() override { return design; }
  std::u16string& FileNameBuffer() override { return fileName; }
  void SetModified(bool) override {}
  ISupports* InspectedObject() override { return inspected; }
  void SelectObject(ISupports* object, int) override { selected.push_back(object); }
  void ApplyAnchor(ISupports*, int, SIZE, RECT*) override {}
  RECT SurfaceWindowRect() override { return RECT{}; }
  int IsFormSurface() override { return 1; }
  int IsTableSurface() override { return 0; }
  CDocTemplate* SurfaceTemplate(int) override { return nullptr; }
  int SourceFileKind() override { return 1; }
  bool RouteCommand(UINT id) override {
    routed.push_back(id);
    return true;
  }
  std::vector<ISupports*> listed;
  std::vector<std::u16string> heldAs;
  void CollectQueries(std::u16string_view, std::vector<ISupports*>& out, std::vector<std::u16string>* names) override {
    out = listed;
    if (names) *names = heldAs;
  }
  std::u16string RelativeToFolder(std::u16string_view path) override { return std::u16string(path); }
  bool SaveSource() override { return false; }
  void ActivateDesignWindow() override {}
  ISupports* GetKeptObject() override { return kept; }
  void SetKeptObject(ISupports* object) override {
    if (object) object->AddRef();
    if (kept) kept->Release();
    kept = object;
  }
};

}  // namespace vorn
