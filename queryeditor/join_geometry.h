// A join line's shape between two table windows: the path from an anchor
// of the first window (11 pixels below its top, on the side facing the
// second) through two 20-pixel stubs to an anchor of the second, the
// control's bounds around it, the thin band that takes the mouse, and the
// join's pairs as the editor shows them (field names, operators, the
// statement's pair objects).
#pragma once
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn::queryeditor {

struct JoinPath {
  POINT points[4]{};  // in the control's coordinates
  RECT bounds{};      // the control's bounds in the panel's coordinates
  POINT band[8]{};    // around the path, in the control's coordinates
};
// The path between windows `a` (first table) and `b` (second), given in
// the panel's coordinates.
JoinPath ComputeJoinPath(const RECT& a, const RECT& b);
// Whether a point of the control lies in the band (the band's winding fill).
bool InJoinBand(const JoinPath& path, POINT p);

class TJoinPairs {
 public:
  void SetPairs(const std::vector<std::string>& first, const std::vector<std::string>& second,
                const std::vector<int32_t>& operators);
  // A row past the pairs appends; another replaces that pair.
  void SetPair(void* pairObject, int row, const std::string& first, const std::string& second,
               const std::string& op);
  void DeletePair(int row);
  int PairCount() const { return static_cast<int>(first_.size()); }
  std::string FirstFieldAt(int index) const;
  std::string SecondFieldAt(int index) const;
  // EQueryError beyond the operators.
  int32_t OperatorAt(int index) const;
  void* PairObjectAt(int row) const;
  void SetPairObject(int index, void* object);
  // Appends the other join's pairs; `crosswise` when its first table is
  // this one's second.
  void MergeFrom(const TJoinPairs& other, bool crosswise);

 private:
  std::vector<std::string> first_, second_;
  std::vector<int32_t> operators_;
  std::vector<void*> objects_;
};

}  // namespace vorn::queryeditor
