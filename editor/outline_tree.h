// The outline as a tree in the host's tree view: the file as root, a top
// and a bottom node to jump to either end, each class with its objects
// (dotted names nested, "this" first for the class's own code) and its
// methods in two sorted groups, and the functions and objects outside
// classes. A node's parameter indexes the builder's table of first and
// last lines, so texts of more than 65,535 lines navigate to the right
// line. Picking a node posts the editor's navigation command; the node of
// a cursor line is found for the idle update; the groups' open states are
// the bits of the setting "ExpandedTrees" and survive a rebuild by text.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/outline_parser.h"
#include "host/os/common_controls.h"
#include "host/os/tree_view.h"
#include "host/os/win_types.h"

namespace vorn::editor {

// The editor's navigation commands (WM_COMMAND, the line in lParam).
inline constexpr UINT kOutlineGoTop = 1024, kOutlineGoLine = 1025, kOutlineGoLineStart = 1026,
                      kOutlineGoBottom = 1027;
// Bits of "ExpandedTrees".
inline constexpr int kExpandedRoot = 0x1, kExpandedObjects = 0x2, kExpandedMethods = 0x4;

// The nodes' pictures: one process-wide list of 16 x 15 cells cut from the
// outline's own strip (1090), the controls' palette strip (400) and the
// file kinds' strip (501), made at the first use. The index of a name
// (upper case, "FT" and a file kind's number for a file), -1 when it has
// none; with fallback the "generic" picture then.
HIMAGELIST OutlineImageList();
int OutlineIconIndex(std::u16string_view name, bool fallback);

class CScrivoContentToTree : public CScrivoContentParser {
 public:
  void ClassBegins(int32_t first, int32_t last, const std::u16string& name) override;
  void ObjectFound(int32_t first, int32_t last, const std::u16string& name, const std::u16string& className) override;
  void MethodFound(int32_t first, int32_t last, const std::u16string& name) override;
  void ClassEnds(int32_t line) override;

  // Builds the tree of the text; the root's text is the file-name part.
  // The open and selected states of the nodes are carried over by text.
  void Fill(OutlineText* source, std::u16string_view fileName, HWND tree);
  // A node's lines; false for the groups and the nodes made for nesting.
  bool NodeLines(HTREEITEM item, int32_t* first, int32_t* last) const;
  // The node with the greatest first line whose lines hold the line, in
  // tree order (the first of equal ones); null when none holds it.
  HTREEITEM NodeAtLine(int32_t line) const;
  // Selects the node of the line (its parents opened); false when it was
  // the selection already or no node holds the line.
  bool FollowCursor(int32_t line);
  // Posts the node's navigation to the editor's window.
  bool Navigate(HTREEITEM item, bool doubleClick, HWND editor) const;
  // Keeps a node's new open state in "ExpandedTrees" (the root opening
  // opens its children too).
  void StoreExpandedState(HTREEITEM item, bool expanding);

  HTREEITEM Root() const { return root_; }
  HTREEITEM TopNode() const { return top_; }
  HTREEITEM BottomNode() const { return bottom_; }
  std::u16string TextOf(HTREEITEM item) const;
  // The children of a node, in order.
  std::vector<HTREEITEM> Children(HTREEITEM item) const;

 private:
  HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, const std::u16string& text, LPARAM param, int image = -1);
  int ImageOf(HTREEITEM item) const;
  LPARAM LinesParam(int32_t first, int32_t last, bool group = false);
  void NestDottedNames(HTREEITEM group);
  void Expand(HTREEITEM item, bool open);
  void CollectStates(HTREEITEM item);
  void ApplyStates(HTREEITEM item);

  HWND tree_ = nullptr;
  HTREEITEM root_ = nullptr, top_ = nullptr, bottom_ = nullptr;
  HTREEITEM classNode_ = nullptr, objects_ = nullptr, methods_ = nullptr, lastGroup_ = nullptr;
  bool hasConstructor_ = false;
  int32_t constructorFirst_ = 0, constructorLast_ = 0;
  // Parameter n (from 1) is lines_[n - 1]: first and last line, the node
  // that carries it now, and whether it is a group (which comes before its
  // children in tree order).
  struct NodeLinesEntry {
    int32_t first, last;
    HTREEITEM node;
    bool group;
  };
  std::vector<NodeLinesEntry> lines_;
  // Node texts with their state bits (TVIS_SELECTED, TVIS_EXPANDED).
  std::map<std::u16string, UINT> states_;
};

}  // namespace vorn::editor
