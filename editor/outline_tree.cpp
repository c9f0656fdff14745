#include "editor/outline_tree.h"

#include <algorithm>

#include "engine/builtins/settings_store.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

namespace {

std::u16string FileNamePart(std::u16string_view path) {
  size_t at = path.find_last_of(u"/\\");
  return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

}  // namespace

HTREEITEM CScrivoContentToTree::Insert(HTREEITEM parent, HTREEITEM after, const std::u16string& text, LPARAM param) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  std::u16string copy = text;
  insert.item.pszText = copy.data();
  insert.item.lParam = param;
  auto node = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (param > 0 && size_t(param) <= lines_.size()) lines_[size_t(param) - 1].node = node;
  return node;
}

LPARAM CScrivoContentToTree::LinesParam(int32_t first, int32_t last, bool group) {
  lines_.push_back(NodeLinesEntry{first, last, nullptr, group});
  return LPARAM(lines_.size());
}

std::u16string CScrivoContentToTree::TextOf(HTREEITEM item) const {
  char16_t buffer[260] = {};
  TVITEMW it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = buffer;
  it.cchTextMax = 260;
  if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return {};
  return buffer;
}

static LPARAM OutlineTreeParam(HWND tree, HTREEITEM item) {
  TVITEMW it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return 0;
  return it.lParam;
}

static HTREEITEM OutlineTreeNext(HWND tree, HTREEITEM item, UINT how) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

std::vector<HTREEITEM> CScrivoContentToTree::Children(HTREEITEM item) const {
  std::vector<HTREEITEM> out;
  for (HTREEITEM c = OutlineTreeNext(tree_, item, TVGN_CHILD); c != nullptr; c = OutlineTreeNext(tree_, c, TVGN_NEXT))
    out.push_back(c);
  return out;
}

bool CScrivoContentToTree::NodeLines(HTREEITEM item, int32_t* first, int32_t* last) const {
  LPARAM p = item != nullptr ? OutlineTreeParam(tree_, item) : 0;
  if (p <= 0 || size_t(p) > lines_.size()) return false;
  *first = lines_[size_t(p) - 1].first;
  *last = lines_[size_t(p) - 1].last;
  return true;
}

void CScrivoContentToTree::Expand(HTREEITEM item, bool open) {
  SendMessageW(tree_, TVM_EXPAND, open ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
}

void CScrivoContentToTree::ClassBegins(int32_t first, int32_t last, const std::u16string& name) {
  CScrivoContentParser::ClassBegins(first, last, name);
  classNode_ = Insert(root_, TVI_LAST, name, LinesParam(first, first));
  objects_ = methods_ = lastGroup_ = nullptr;
  hasConstructor_ = false;
}

void CScrivoContentToTree::ObjectFound(int32_t first, int32_t last, const std::u16string& name,
                                       const std::u16string& cls) {
  if (name == u"this" && cls == u"constructor") {
    if (!hasConstructor_) constructorFirst_ = first;
    hasConstructor_ = true;
    constructorLast_ = last;
    return;
  }
  if (classNode_ != nullptr && !className.empty()) {
    if (objects_ == nullptr) {
      objects_ = Insert(classNode_, lastGroup_ != nullptr ? lastGroup_ : TVI_FIRST, objectsLabel, 0);
      lastGroup_ = objects_;
    }
    Insert(objects_, TVI_FIRST, name, LinesParam(first, last));
  } else {
    Insert(root_, TVI_LAST, name, LinesParam(first, last));
  }
}

void CScrivoContentToTree::MethodFound(int32_t first, int32_t last, const std::u16string& name) {
  if (classNode_ != nullptr && !className.empty()) {
    if (methods_ == nullptr) {
      methods_ = Insert(classNode_, lastGroup_ != nullptr ? lastGroup_ : TVI_FIRST, methodsLabel,
                        LinesParam(first, first, true));
      lastGroup_ = methods_;
    }
    Insert(methods_, TVI_FIRST, name, LinesParam(first, last));
  } else {
    Insert(root_, TVI_LAST, name, LinesParam(first, last));
  }
}

void CScrivoContentToTree::ClassEnds(int32_t line) {
  if (classNode_ != nullptr) {
    LPARAM p = OutlineTreeParam(tree_, classNode_);
    if (p > 0 && size_t(p) <= lines_.size()) lines_[size_t(p) - 1].last = line;
    int expanded = GetScrivoEditorExpandedTrees();
    if (objects_ != nullptr) {
      NestDottedNames(objects_);
      if (hasConstructor_) Insert(objects_, TVI_FIRST, u"this", LinesParam(constructorFirst_, constructorLast_));
      if (expanded & kExpandedObjects) Expand(objects_, true);
    }
    if (methods_ != nullptr) {
      SendMessageW(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(methods_));
      if (expanded & kExpandedMethods) Expand(methods_, true);
    }
  }
  classNode_ = objects_ = methods_ = lastGroup_ = nullptr;
  hasConstructor_ = false;
  CScrivoContentParser::ClassEnds(line);
}

void CScrivoContentToTree::NestDottedNames(HTREEITEM group) {
  SendMessageW(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(group));
  HTREEITEM previous = nullptr, run = nullptr;
  HTREEITEM child = OutlineTreeNext(tree_, group, TVGN_CHILD);
  while (child != nullptr) {
    HTREEITEM next = OutlineTreeNext(tree_, child, TVGN_NEXT);
    std::u16string text = TextOf(child);
    size_t dot = text.find(u'.');
    if (dot == std::u16string::npos) {
      if (run != nullptr) NestDottedNames(run);
      run = nullptr;
      previous = child;
      child = next;
      continue;
    }
    std::u16string prefix = text.substr(0, dot), rest = text.substr(dot + 1);
    if (previous != nullptr && TextOf(previous) == prefix) {
      Insert(previous, TVI_FIRST, rest, OutlineTreeParam(tree_, child));
      SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
      run = previous;
      child = next;
      continue;
    }
    // A parent that has no node of its own gets one in the child's place;
    // the child is nested under it on the next pass.
    HTREEITEM before = OutlineTreeNext(tree_, child, TVGN_PREVIOUS);
    if (run != nullptr) NestDottedNames(run);
    previous = Insert(group, before != nullptr ? before : TVI_FIRST, prefix, 0);
    run = previous;
  }
  if (run != nullptr) NestDottedNames(run);
}

void CScrivoContentToTree::CollectStates(HTREEITEM item) {
  for (HTREEITEM c : Children(item)) {
    TVITEMW it{};
    it.mask = TVIF_STATE | TVIF_HANDLE;
    it.hItem = c;
    it.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
    SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
    UINT state = it.state & (TVIS_SELECTED | TVIS_EXPANDED);
    if (state != 0) states_[TextOf(c)] |= state;
    CollectStates(c);
  }
}

void CScrivoContentToTree::ApplyStates(HTREEITEM item) {
  for (HTREEITEM c : Children(item)) {
    auto it = states_.find(TextOf(c));
    if (it != states_.end()) {
      if (it->second & TVIS_EXPANDED) Expand(c, true);
      if (it->second & TVIS_SELECTED) SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c));
    }
    ApplyStates(c);
  }
}

void CScrivoContentToTree::Fill(OutlineText* source, std::u16string_view fileName, HWND tree) {
  tree_ = tree;
  states_.clear();
  if (HTREEITEM old = OutlineTreeNext(tree_, nullptr, TVGN_ROOT)) {
    CollectStates(TVI_ROOT);
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(old));
  }
  lines_.clear();
  root_ = Insert(TVI_ROOT, TVI_FIRST, FileNamePart(fileName), 0);
  classNode_ = objects_ = methods_ = lastGroup_ = nullptr;
  text = source;
  Parse();
  // A class left open at the end of the text still gets its groups sorted.
  if (classNode_ != nullptr) ClassEnds(source != nullptr ? source->LineCount() : 0);
  top_ = Insert(root_, TVI_FIRST, topLabel, 0);
  bottom_ = Insert(root_, TVI_LAST, bottomLabel, 0);
  if (GetScrivoEditorExpandedTrees() & kExpandedRoot) {
    Expand(root_, true);
    for (HTREEITEM c : Children(root_)) Expand(c, true);
  }
  ApplyStates(TVI_ROOT);
}

HTREEITEM CScrivoContentToTree::NodeAtLine(int32_t line) const {
  // Over the table rather than the tree: the greatest first line wins, and
  // of equal ones the group, which precedes its children in tree order.
  const NodeLinesEntry* best = nullptr;
  for (const NodeLinesEntry& e : lines_) {
    if (e.node == nullptr || e.first > line || e.last < line) continue;
    if (best == nullptr || e.first > best->first || (e.first == best->first && e.group && !best->group)) best = &e;
  }
  return best != nullptr ? best->node : nullptr;
}

bool CScrivoContentToTree::FollowCursor(int32_t line) {
  HTREEITEM node = NodeAtLine(line);
  if (node == nullptr) return false;
  if (OutlineTreeNext(tree_, nullptr, TVGN_CARET) == node) return false;
  for (HTREEITEM p = OutlineTreeNext(tree_, node, TVGN_PARENT); p != nullptr; p = OutlineTreeNext(tree_, p, TVGN_PARENT))
    Expand(p, true);
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
  SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
  return true;
}

bool CScrivoContentToTree::Navigate(HTREEITEM item, bool doubleClick, HWND editor) const {
  if (item == nullptr || editor == nullptr) return false;
  if (item == top_) return PostMessageW(editor, WM_COMMAND, kOutlineGoTop, 0);
  if (item == bottom_) return PostMessageW(editor, WM_COMMAND, kOutlineGoBottom, 0);
  int32_t first = 0, last = 0;
  HTREEITEM node = item;
  // A group or a nesting node goes where its first child goes.
  while (!NodeLines(node, &first, &last)) {
    node = OutlineTreeNext(tree_, node, TVGN_CHILD);
    if (node == nullptr) return false;
  }
  return PostMessageW(editor, WM_COMMAND, doubleClick ? kOutlineGoLineStart : kOutlineGoLine, LPARAM(first));
}

void CScrivoContentToTree::StoreExpandedState(HTREEITEM item, bool expanding) {
  int bits = GetScrivoEditorExpandedTrees();
  int bit = 0;
  if (item == root_) {
    bit = kExpandedRoot;
    if (expanding)
      for (HTREEITEM c : Children(root_)) Expand(c, true);
  } else {
    std::u16string text = TextOf(item);
    if (text == objectsLabel) bit = kExpandedObjects;
    if (text == methodsLabel) bit = kExpandedMethods;
  }
  if (bit == 0) return;
  SetScrivoEditorExpandedTrees(expanding ? (bits | bit) : (bits & ~bit));
}

}  // namespace vorn::editor
