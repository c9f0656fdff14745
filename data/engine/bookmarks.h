// Bookmarks of engine cursors: the bookmark record a Rowset's bookmark value
// holds, the key buffer that bookmarks and ranges share, and the bookmark
// manager every engine cursor (CVXERowSet) owns; the positions a report
// saves of its queries before it runs.
//
// The manager is the cursor's holder of what it hands out. The cursor's
// GetBookmark marks each bookmark as issued by its manager; GoToBookmark
// and CompareBookmarks take the bookmarks their own manager issued while
// the cursor was open. When the cursor closes or ends, every bookmark it
// issued is refused from then on by a cursor on another table (a bookmark
// value may outlive its cursor, and cursor numbers are used again by the
// next table of a rowset or work area: a bookmark never leads into another
// table); the owner's next cursor on the same table takes them. Bookmark records are
// values: a copy is the same bookmark, and nothing of one points into a
// cursor.
//
// API (small on purpose): Issue, Issued, Revoke, Compare.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "vxe/types.h"

namespace vorn::data {

// A place in a cursor's table, with the order it was taken in.
struct CDbBookmark {
  vxe::Bookmark mark;
  uint16_t blockSize = 0;  // the cursor's bookmark size when taken
  std::u16string indexName;
  uint16_t cursorNumber = 0xFFFF;  // 0xFFFF: not valid
  bool ordered = false;
  bool rangeValid = false;
  std::weak_ptr<const char> issuer;  // the open cursor that made it (its manager's)
  std::string table;                 // the table of that cursor, as the engine opened it
};

// A key buffer: a bookmark's saved range and the cursor's range key.
struct CIndexKeyInfo {
  std::vector<uint8_t> data;
  bool valid = false;
  uint16_t keyLength = 0;
  uint16_t fieldCount = 0;
};
// 1 when both are valid with the same field count and key length and the
// engine's comparison of the two keys on the cursor's index finds them equal.
int SameKey(const CIndexKeyInfo& a, vxe::CursorHandle cursor, const CIndexKeyInfo& b);

class CBookmarkManager {
 public:
  // The comparison object: <0, 0, >0 of two bookmarks (b null: the cursor's
  // current row), 5 when they cannot be compared.
  using Comparison = std::function<int(const CDbBookmark& a, const CDbBookmark* b)>;
  explicit CBookmarkManager(Comparison compare) : compare_(std::move(compare)) {}
  CBookmarkManager(const CBookmarkManager&) = delete;
  CBookmarkManager& operator=(const CBookmarkManager&) = delete;
  // Every bookmark issued is refused once the manager ends.
  ~CBookmarkManager() = default;

  // Marks a bookmark as made by this cursor.
  void Issue(CDbBookmark& bookmark) { bookmark.issuer = token_; }
  // Whether this manager issued the bookmark since its last Revoke.
  bool Issued(const CDbBookmark& bookmark) const {
    const std::shared_ptr<const char> issuer = bookmark.issuer.lock();
    return issuer && issuer == token_;
  }
  // Refuses every bookmark issued so far (the cursor closed).
  void Revoke() { token_ = std::make_shared<const char>(0); }
  int Compare(const CDbBookmark& a, const CDbBookmark* b) const { return compare_(a, b); }

 private:
  Comparison compare_;
  std::shared_ptr<const char> token_ = std::make_shared<const char>(0);
};

// The positions of a report's queries: one entry per Query object of the
// report, in member order, a bookmark value (kind 48, as the Rowset's
// bookmark() makes it) of the rowset's row, or null when the rowset stood at
// its end of set, and the rowset's language object, kept in step. The array
// owns the cells and counts the rowsets; its end releases both.
struct CBookMarkArray {
  std::vector<CVar*> cells;
  std::vector<ISupports*> rowsets;
  CBookMarkArray() = default;
  CBookMarkArray(const CBookMarkArray&) = delete;
  CBookMarkArray& operator=(const CBookMarkArray&) = delete;
  ~CBookMarkArray();
};
// The Query objects held in the members of a form or report (those the
// program assigned), in member order; not counted.
std::vector<ISupports*> CollectFormQueries(ISupports* container);
// Appends the positions of the bag's queries; a query whose rowset has no
// engine cursor is left out.
void SaveQueryPositions(CBookMarkArray& array, ISupports* bag);

}  // namespace vorn::data
