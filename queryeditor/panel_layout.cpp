/*
 * Works out the alias and the free place for a new table window, and the size a resize may give
 * one. The three entry points don't call each other and keep no state between calls.
 * MakeTableAlias may call itself to rename a clashing window before it looks for a free name, so
 * it can change the tables it is given. FindFreeCoords only reads its rectangle list, moving a
 * band down the panel from one bottom edge to the next.
 */
#include "queryeditor/panel_layout.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "queryeditor/query_services.h"

namespace vorn::queryeditor {
namespace {

bool EndsWith(const std::string& text, const char* tail) {
  const size_t n = std::char_traits<char>::length(tail);
  return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}
bool FileThere(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string MakeTableAlias(std::vector<PanelTable*>& tables, const std::string& tableName,
                           const std::string& driverName, bool rename, const AliasRenamed& renamed) {
  // Clashing windows are renamed first so that the list of taken names below holds their new
  // aliases. With table CUSTOMER shown as Customer, adding CUSTOMER again makes the old alias
  // Customer_1; the new window then finds CUSTOMER and CUSTOMER_1 taken and becomes Customer_2.
  // The inner call passes rename as true, so it goes no deeper.
  if (!rename)
    for (PanelTable* t : tables)
      if (UpperName(t->alias) == UpperName(tableName)) {
        const std::string fresh = MakeTableAlias(tables, t->tableName, t->driverName, true, renamed);
        // The host takes the new alias (a rename through it); without one
        // it is set here.
        if (renamed) renamed(*t, fresh);
        else t->alias = fresh;
      }
  std::string name = UpperName(tableName);
  const std::string driver = UpperName(driverName);
  if (driver == "STANDARD" || driver == "CANTRIX" || driver == "TAZRA") {
    // The file test uses the name as given, because the upper-case copy could miss a file on a
    // case-sensitive system. The folder is cut only when such a file exists; the extension below
    // is cut either way.
    if (FileThere(tableName) || FileThere(tableName + ".DBF") || FileThere(tableName + ".dbf") ||
        FileThere(tableName + ".DB") || FileThere(tableName + ".db")) {
      const size_t cut = name.find_last_of("\\/");
      if (cut != std::string::npos) name.erase(0, cut + 1);
    }
    if (EndsWith(name, ".DBF")) name.resize(name.size() - 4);
    else if (EndsWith(name, ".DB")) name.resize(name.size() - 3);
  }
  // Letters stay; digits, ":", ";" and "_" stay unless first; anything
  // else goes when first and becomes "_" elsewhere.
  std::string kept;
  // For example, "2ND ORDER" loses its leading digit and becomes "ND_ORDER".
  for (unsigned char c : name) {
    const bool first = kept.empty();
    if (std::isalpha(c) || c >= 0x80) kept += static_cast<char>(c);
    else if ((c >= '0' && c <= ';') || c == '_') {
      if (!first) kept += static_cast<char>(c);
    } else if (!first) {
      kept += '_';
    }
  }
  name = kept;
  // A name such as "123" leaves nothing, and the caller gets an empty alias.
  if (name.empty()) return name;
  std::vector<std::string> taken;
  for (PanelTable* t : tables) {
    taken.push_back(UpperName(t->alias));
    taken.push_back(UpperName(t->tableName));
  }
  auto isTaken = [&](const std::string& c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); };
  std::string candidate = rename ? name + "_1" : name;
  for (int n = 1; isTaken(candidate); ++n) candidate = name + "_" + std::to_string(n);
  for (size_t i = 0; i < candidate.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(candidate[i]);
    candidate[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return candidate;
}

POINT FindFreeCoords(const TRectList& rects, size_t tableCount, int panelWidth, const RECT& bounds) {
  const int need = (bounds.right - bounds.left) + 80 + 2;
  const int height = (bounds.bottom - bounds.top) + 30 + 1;
  if (tableCount <= 1) return POINT{30, 30};
  RECT band{0, 0, panelWidth, height};
  for (;;) {
    const std::vector<TRectNode*> meeting = rects.FindOverlapping(band);
    if (meeting.empty()) return POINT{30, band.top + 30};
    // x is the right edge of the last window visited, so measuring gaps this way relies on the
    // windows coming from left to right. A new window 200 wide needs more than 282: on a panel 800
    // wide with one window from 30 to 230, the left gap of 30 fails, the 570 on the right fits,
    // and the result is (270, 30).
    int x = 0;
    for (TRectNode* n : meeting) {
      const RECT b = n->window->Bounds();
      if (b.left - x > need) return POINT{x, band.top};
      x = b.right;
    }
    if (panelWidth - x > need) return POINT{x + 40, std::max<LONG>(band.top + 15, 30)};
    TRectNode* below = rects.GetNextEdge(eBottom, band.top);
    if (!below) {
      // No room found below the band: the window goes under the lowest one
      // rather than the user seeing the layout's own complaint.
      std::fprintf(stderr, "Layout logic went awry.  Check out FindFreeCoords()!\n");
      int lowest = 0;
      for (TRectNode* n = rects.Head(eBottom); n; n = n->next[eBottom]) lowest = TRectList::EdgeValue(n, eBottom);
      return POINT{30, lowest + 16};
    }
    const int bottom = TRectList::EdgeValue(below, eBottom);
    band.top = bottom + 1;
    band.bottom = bottom + height;
  }
}

TableWindowSize SnapTableWindowSize(int proposedWidth, int proposedHeight, int itemHeight, int edgeWidth,
                                    int edgeHeight) {
  TableWindowSize size;
  size.width = std::max(proposedWidth, 2 * edgeWidth + 170);
  if (itemHeight <= 0) itemHeight = 1;
  const int above = proposedHeight - edgeHeight - 22;
  const int rows = above / itemHeight;
  // With rows of 16 and edges of 4, a proposed height of 100 leaves 74 above: 4 rows and 10 over,
  // which is more than 8, so 5 rows and a height of 118. A proposed 95 leaves 5 over and snaps
  // back to 4 rows, 102.
  if (above % itemHeight > itemHeight / 2.0) {
    size.expanded = true;
    size.height = 4 * edgeHeight + itemHeight * (rows + 1) + 22;
  } else if (rows <= 0) {
    size.height = 2 * edgeHeight + 22;
  } else {
    size.expanded = true;
    size.height = 4 * edgeHeight + itemHeight * rows + 22;
  }
  return size;
}

}  // namespace vorn::queryeditor
