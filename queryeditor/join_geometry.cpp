/*
 * Works out the line drawn between two joined tables, tests whether a point lies on it, and keeps
 * the field pairs of a join. ComputeJoinPath gives a path of four points and an eight-cornered
 * band around it, both relative to the corner of `bounds`; InJoinBand therefore needs its point in
 * those coordinates too. TJoinPairs keeps fields, operators and pair objects in parallel vectors,
 * where row r of a pair is index r - 1.
 */
#include "queryeditor/join_geometry.h"

#include <algorithm>

#include "queryeditor/query_services.h"

namespace vorn::queryeditor {

JoinPath ComputeJoinPath(const RECT& a, const RECT& b) {
  auto leftAnchor = [](const RECT& r) { return POINT{r.left, r.top + 11}; };
  auto rightAnchor = [](const RECT& r) { return POINT{r.right, r.top + 11}; };
  POINT start, end;
  int startOffset, endOffset;
  // Tables side by side are joined between their facing edges. If they overlap horizontally, the
  // line leaves both on the same side: with `a` from 0 to 100, a `b` starting at 40 gives the left
  // sides, one starting at 60 the right.
  if (b.right < a.left) {
    start = leftAnchor(a), end = rightAnchor(b), startOffset = -20, endOffset = 20;
  } else if (a.right < b.left) {
    start = rightAnchor(a), end = leftAnchor(b), startOffset = 20, endOffset = -20;
  } else if (b.left < a.left + (a.right - a.left) / 2) {
    start = leftAnchor(a), end = leftAnchor(b), startOffset = endOffset = -20;
  } else {
    start = rightAnchor(a), end = rightAnchor(b), startOffset = endOffset = 20;
  }
  JoinPath path;
  POINT* p = path.points;
  p[0] = start;
  p[1] = POINT{start.x + startOffset, start.y};
  p[2] = POINT{end.x + endOffset, end.y};
  p[3] = end;
  RECT box{p[0].x, p[0].y, p[0].x, p[0].y};
  for (const POINT& q : path.points) {
    box.left = std::min(box.left, q.x), box.top = std::min(box.top, q.y);
    box.right = std::max(box.right, q.x), box.bottom = std::max(box.bottom, q.y);
  }
  path.bounds = RECT{box.left - 4, box.top - 4, box.right + 4, box.bottom + 4};
  // For `a` {0, 0, 100, 80} and `b` {200, 50, 300, 130} the path runs from (100, 11) to (200, 61)
  // and the bounds are {96, 7, 204, 65}. The points become (4, 4), (24, 4), (84, 54) and (104,
  // 54).
  for (POINT& q : path.points) q.x -= path.bounds.left, q.y -= path.bounds.top;
  // Shifts the band's corners sideways so that the slanted middle part keeps some width. Where
  // that part is vertical or runs back to the left the shift doubles, making it 12 pixels wide
  // instead of 6.
  int d = p[3].y < p[0].y ? -3 : 3;
  if (!(p[1].x < p[2].x)) d *= 2;
  POINT* h = path.band;
  h[0] = {p[0].x, p[0].y - 3}, h[1] = {p[1].x + d, p[1].y - 3}, h[2] = {p[2].x + d, p[2].y - 3};
  h[3] = {p[3].x, p[3].y - 3}, h[4] = {p[3].x, p[3].y + 3}, h[5] = {p[2].x - d, p[2].y + 3};
  h[6] = {p[1].x - d, p[1].y + 3}, h[7] = {p[0].x, p[0].y + 3};
  return path;
}

bool InJoinBand(const JoinPath& path, POINT p) {
  // The winding number of the band around the point.
  int winding = 0;
  for (int i = 0; i < 8; ++i) {
    const POINT a = path.band[i], b = path.band[(i + 1) % 8];
    const long long cross = static_cast<long long>(b.x - a.x) * (p.y - a.y) - static_cast<long long>(p.x - a.x) * (b.y - a.y);
    // Each edge counts its upper end but not its lower one, so a corner shared by two edges is not
    // counted twice. The band may run round in either direction, so any winding but 0 is inside.
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

void TJoinPairs::SetPairs(const std::vector<std::string>& first, const std::vector<std::string>& second,
                          const std::vector<int32_t>& operators) {
  first_ = first;
  second_ = second;
  second_.resize(first_.size());
  operators_.assign(first_.size(), 11);
  // A single operator holds for all pairs; otherwise they go by index and the rest get 11. Three
  // pairs with operators 5 and 6 end up with 5, 6 and 11.
  for (size_t i = 0; i < operators_.size() && !operators.empty(); ++i)
    operators_[i] = operators.size() == 1 ? operators[0] : i < operators.size() ? operators[i] : 11;
}

void TJoinPairs::SetPair(void* pairObject, int row, const std::string& first, const std::string& second,
                         const std::string& op) {
  const int32_t code = OperatorCode(op);
  // A row out of range appends: with 2 pairs, row 5 becomes row 3. `objects_` may be shorter than
  // the fields, so it is first brought to length, to put the new object at the same index as its
  // pair.
  if (row > PairCount() || row < 1) {
    first_.push_back(first);
    second_.push_back(second);
    operators_.push_back(code);
    objects_.resize(first_.size() - 1);
    objects_.push_back(pairObject);
    return;
  }
  first_[row - 1] = first;
  second_[row - 1] = second;
  operators_[row - 1] = code;
  if (objects_.size() < first_.size()) objects_.resize(first_.size());
  objects_[row - 1] = pairObject;
}

void TJoinPairs::DeletePair(int row) {
  if (row < 1 || row > PairCount()) return;
  const auto at = static_cast<size_t>(row - 1);
  first_.erase(first_.begin() + at);
  second_.erase(second_.begin() + at);
  // Operators and objects can be fewer than the pairs, so each is erased only where it exists.
  if (at < operators_.size()) operators_.erase(operators_.begin() + at);
  if (at < objects_.size()) objects_.erase(objects_.begin() + at);
}

std::string TJoinPairs::FirstFieldAt(int index) const {
  return index >= 0 && index < PairCount() ? first_[index] : std::string();
}
std::string TJoinPairs::SecondFieldAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < second_.size() ? second_[index] : std::string();
}
int32_t TJoinPairs::OperatorAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= operators_.size())
    throw EQueryError("Error: Requested Join Op index out of bounds");
  return operators_[index];
}
// Takes a 1-based row, unlike SetPairObject and the field and operator getters, which take a
// 0-based index.
void* TJoinPairs::PairObjectAt(int row) const {
  return row >= 1 && static_cast<size_t>(row) <= objects_.size() ? objects_[row - 1] : nullptr;
}
void TJoinPairs::SetPairObject(int index, void* object) {
  if (index >= 0 && static_cast<size_t>(index) < objects_.size()) objects_[index] = object;
  else objects_.push_back(object);
}

// Crosswise swaps the two fields of each pair, for a join that names the same tables in the
// opposite order. `other` must be a different object, as its count is read again on each turn
// while this one grows.
void TJoinPairs::MergeFrom(const TJoinPairs& other, bool crosswise) {
  for (int i = 0; i < other.PairCount(); ++i) {
    first_.push_back(crosswise ? other.SecondFieldAt(i) : other.FirstFieldAt(i));
    second_.push_back(crosswise ? other.FirstFieldAt(i) : other.SecondFieldAt(i));
    operators_.push_back(i < static_cast<int>(other.operators_.size()) ? other.operators_[i] : 11);
    objects_.resize(first_.size() - 1);
    objects_.push_back(other.PairObjectAt(i + 1));
  }
}

}  // namespace vorn::queryeditor
