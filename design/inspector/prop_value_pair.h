// The records of the inspector's rows: `GroupPart`, the 21 categories with
// their string numbers (one static table, index = category id), the
// remembered rows of a design surface (`CPropInspState`), and
// `PropValuePair`, one row of the current page (a member of the inspected
// object, or a category's header).
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

struct IEnumProps;

constexpr int kCategoryCount = 21;

struct GroupPart {
  int id;
  int alwaysExpanded;  // 0 in every record
  unsigned stringId;
  // The category's name, loaded the first time it is asked for.
  const std::u16string& Name() const;
};
// The record of a category id (0 to 20).
const GroupPart& CategoryRecord(int id);

// The remembered current row name of each page of a design surface;
// answers interface query 1 with itself. A new one remembers "Text" on the
// properties page.
class CPropInspState final : public CSupports {
 public:
  CPropInspState() { names[0] = u"Text"; }
  ISupports* QueryInterface(int id) override { return id == 1 ? static_cast<CSupports*>(this) : nullptr; }
  std::u16string names[3];
};

struct PropValuePair {
  PropValuePair() { value.Init(); }
  ~PropValuePair() { value.Release(); }
  PropValuePair(const PropValuePair&) = delete;
  PropValuePair& operator=(const PropValuePair&) = delete;

  const GroupPart* category = nullptr;  // null with the category view off or no category
  std::u16string name;                  // the member's name, a header's category name
  std::u16string valueText;
  std::unique_ptr<std::deque<std::u16string>> recentTexts;  // most recent first; made on demand
  CVar value{};
  IEnumProps* enumerator = nullptr;     // not counted: lives as long as the inspector's enumerator object
  std::vector<uint8_t> memberKey;       // the enumerator's position on the member
  int kind = 5;                         // refined value kind
  int memberKind = 5;                   // the kind the member table gives
  uint32_t memberFlags = 0;
  int listIndex = -1;
  int nullable = 0;
  bool header = false;
};

}  // namespace vorn
