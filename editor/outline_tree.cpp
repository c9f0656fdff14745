/*
 * Turns the parser's reports about a source text into nodes of a Win32 tree view and maps between
 * those nodes and line numbers. A fill saves the open and selected states by node text, drops the
 * old tree, then runs the inherited scan, which calls back for each class, object and method.
 * Members gather in groups under the current class node and are sorted and nested when the class
 * ends. A positive node parameter is an index into a table of lines, and the table's entries point
 * back at their nodes, so both directions work without searching the text.
 */
#include "editor/outline_tree.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"

namespace vorn::editor {

namespace {

std::u16string FileNamePart(std::u16string_view path) {
  size_t at = path.find_last_of(u"/\\");
  return std::u16string(at == std::u16string_view::npos ? path : path.substr(at + 1));
}

// Pixels of this colour become transparent when a strip is added to the image list.
constexpr COLORREF kIconMaskColor = 0x800080;
constexpr int kIconWidth = 16, kIconHeight = 15;
constexpr int kOutlineStrip = 1090, kPaletteStrip = 400, kFileKindStrip = 501;

// The pictures by name: the strip and its cell.
struct IconCell {
  const char16_t* name;
  int strip, cell;
};
// Cells count from 0 within their own strip and the numbers have gaps, so a row's place in this
// table means nothing. Names must be in upper case, because lookups upper-case what they are
// given. The number after "FT" is the file kind, not the cell: FT23 is cell 5.
constexpr IconCell kIconCells[] = {
    // name           strip           cell
    {u"UNKNOWN",      kOutlineStrip,  0},
    {u"TOP",          kOutlineStrip,  1},
    {u"BOTTOM",       kOutlineStrip,  2},
    {u"CLASS",        kOutlineStrip,  3},
    {u"METHOD",       kOutlineStrip,  4},
    {u"OBJECT",       kOutlineStrip,  5},
    {u"CONSTRUCTOR",  kOutlineStrip,  6},
    {u"GENERIC",      kOutlineStrip,  7},
    {u"MENU",         kOutlineStrip,  8},
    {u"SCROLLBAR",    kOutlineStrip,  9},
    {u"TEXTLABEL",    kPaletteStrip,  1},
    {u"RECTANGLE",    kPaletteStrip,  2},
    {u"LINE",         kPaletteStrip,  3},
    {u"TEXT",         kPaletteStrip,  4},
    {u"PUSHBUTTON",   kPaletteStrip,  5},
    {u"ENTRYFIELD",   kPaletteStrip,  6},
    {u"HSCROLLBAR",   kPaletteStrip,  7},
    {u"OLE",          kPaletteStrip,  8},
    {u"VSCROLLBAR",   kPaletteStrip,  9},
    {u"LISTBOX",      kPaletteStrip, 10},
    {u"COMBOBOX",     kPaletteStrip, 11},
    {u"RADIOBUTTON",  kPaletteStrip, 12},
    {u"CHECKBOX",     kPaletteStrip, 13},
    {u"SPINBOX",      kPaletteStrip, 14},
    {u"EDITOR",       kPaletteStrip, 15},
    {u"IMAGE",        kPaletteStrip, 16},
    {u"SHAPE",        kPaletteStrip, 18},
    {u"TABBOX",       kPaletteStrip, 19},
    {u"PAINTBOX",     kPaletteStrip, 20},
    {u"SLIDER",       kPaletteStrip, 21},
    {u"PROGRESS",     kPaletteStrip, 22},
    {u"NOTEBOOK",     kPaletteStrip, 23},
    {u"CONTAINER",    kPaletteStrip, 24},
    {u"TREEVIEW",     kPaletteStrip, 26},
    {u"QUERY",        kPaletteStrip, 48},
    {u"DATABASE",     kPaletteStrip, 49},
    {u"SESSION",      kPaletteStrip, 50},
    {u"STOREDPROC",   kPaletteStrip, 51},
    {u"DATAMODREF",   kPaletteStrip, 54},
    {u"STREAMFRAME",  kPaletteStrip, 56},
    {u"STREAMSOURCE", kPaletteStrip, 57},
    {u"GRID",         kPaletteStrip, 58},
    {u"ROWSET",       kPaletteStrip, 60},
    {u"PAGETEMPLATE", kPaletteStrip, 61},
    {u"PRINTER",      kPaletteStrip, 62},
    {u"FOOTERBAND",   kPaletteStrip, 63},
    {u"HEADERBAND",   kPaletteStrip, 64},
    {u"DETAILBAND",   kPaletteStrip, 65},
    {u"FT32",         kFileKindStrip, 1},   // .sql
    {u"FT1",          kFileKindStrip, 2},   // .wfm
    {u"FT9",          kFileKindStrip, 3},   // .rep
    {u"FT17",         kFileKindStrip, 4},   // .lab
    {u"FT23",         kFileKindStrip, 5},   // .prg
    {u"FT0",          kFileKindStrip, 8},   // .prj
    {u"FT3",          kFileKindStrip, 9},   // .cfm
    {u"FT11",         kFileKindStrip, 10},  // .crp
    {u"FT5",          kFileKindStrip, 11},  // .mnu
    {u"FT7",          kFileKindStrip, 12},  // .pop
    {u"FT56",         kFileKindStrip, 13},  // .cc
    {u"FT64",         kFileKindStrip, 14},  // .txt
    {u"FT58",         kFileKindStrip, 17},  // .h
    {u"FT38",         kFileKindStrip, 19},  // .dmd
    {u"FT40",         kFileKindStrip, 20},  // .cdm
};

struct OutlineIcons {
  HIMAGELIST list = nullptr;
  std::map<std::u16string, int> index;
};

// Built on the first call and never freed, so the list handle and the indexes stay valid until the
// process ends.
OutlineIcons& Icons() {
  static OutlineIcons* icons = [] {
    auto* made = new OutlineIcons;
    made->list = ImageList_Create(kIconWidth, kIconHeight, ILC_MASK | ILC_COLOR24, 64, 16);
    std::map<int, int> first;  // strip -> index of its cell 0
    for (int strip : {kOutlineStrip, kPaletteStrip, kFileKindStrip}) {
      HBITMAP bitmap = LoadBitmapW(CurrentResourceHandle(), MAKEINTRESOURCEW(strip));
      // A strip that cannot be loaded is left out; its names then get no index and count as
      // unknown.
      if (bitmap == nullptr) continue;
      const int at = ImageList_AddMasked(made->list, bitmap, kIconMaskColor);
      // The image list keeps its own copy of the pixels, so the bitmap can go at once.
      DeleteObject(bitmap);
      if (at >= 0) first[strip] = at;
    }
    const int count = ImageList_GetImageCount(made->list);
    for (const IconCell& cell : kIconCells) {
      auto it = first.find(cell.strip);
      // All strips share one numbering in the list. If the first strip added 10 pictures, the
      // palette strip starts at 10 and PUSHBUTTON, its cell 5, becomes index 15. A sum at or past
      // the picture count gets no entry.
      if (it != first.end() && it->second + cell.cell < count) made->index[cell.name] = it->second + cell.cell;
    }
    return made;
  }();
  return *icons;
}

// Changes only a to z, which is enough to match the ASCII names of the table and does not depend
// on the locale.
std::u16string UpperAscii(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper)
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
  return upper;
}

}  // namespace

// The list is shared between trees, and a tree view does not destroy the normal image list it was
// given, so a window that closes must leave it alone.
HIMAGELIST OutlineImageList() { return Icons().list; }

int OutlineIconIndex(std::u16string_view name, bool fallback) {
  const OutlineIcons& icons = Icons();
  auto it = icons.index.find(UpperAscii(name));
  if (it != icons.index.end()) return it->second;
  if (!fallback) return -1;
  // The generic picture is itself missing when its strip did not load, so -1 is possible even with
  // fallback.
  it = icons.index.find(u"GENERIC");
  return it != icons.index.end() ? it->second : -1;
}

int CScrivoContentToTree::ImageOf(HTREEITEM item) const {
  TVITEMW it{};
  it.mask = TVIF_IMAGE | TVIF_HANDLE;
  it.hItem = item;
  if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return -1;
  return it.iImage;
}

// A negative image leaves the picture fields out of the mask. A positive param must already have
// its table entry, because the new handle is written back into it. Inserting again with the same
// param therefore points the entry at the newest node, which keeps nested names reachable by line.
HTREEITEM CScrivoContentToTree::Insert(HTREEITEM parent, HTREEITEM after, const std::u16string& text, LPARAM param,
                                       int image) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  if (image >= 0) {
    insert.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.iImage = insert.item.iSelectedImage = image;
  }
  // The item structure takes a mutable pointer, so it gets a copy that lives until the message
  // returns.
  std::u16string copy = text;
  insert.item.pszText = copy.data();
  insert.item.lParam = param;
  auto node = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (param > 0 && size_t(param) <= lines_.size()) lines_[size_t(param) - 1].node = node;
  return node;
}

// Returns the new entry's index plus one, which leaves 0 for nodes without lines: the first entry
// gives 1 and is read back as lines_[0]. Its node stays null until Insert fills it in.
LPARAM CScrivoContentToTree::LinesParam(int32_t first, int32_t last, bool group) {
  lines_.push_back(NodeLinesEntry{first, last, nullptr, group});
  return LPARAM(lines_.size());
}

// Reads at most 259 characters plus the terminator; a longer text comes back cut, and a failed
// query gives an empty string.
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

// A failed query gives 0, the same value as a node without lines.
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

// A null item, a parameter of 0 and an index past the table all give false and leave the outputs
// untouched.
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
  // The end of the class is not taken from the report: the entry covers just the first line until
  // ClassEnds writes the last one.
  classNode_ = Insert(root_, TVI_LAST, name, LinesParam(first, first), OutlineIconIndex(u"class", false));
  // A handle left from the previous class would put this class's members under the wrong node.
  objects_ = methods_ = lastGroup_ = nullptr;
  hasConstructor_ = false;
}

void CScrivoContentToTree::ObjectFound(int32_t first, int32_t last, const std::u16string& name,
                                       const std::u16string& cls) {
  // The class's own code may be reported in several pieces, which are merged into one range from
  // the first start to the latest end: pieces 12-15 and 30-34 become 12-34. No node is made yet,
  // as sorting would move it.
  if (name == u"this" && cls == u"constructor") {
    if (!hasConstructor_) constructorFirst_ = first;
    hasConstructor_ = true;
    constructorLast_ = last;
    return;
  }
  // className is the base's member, the class being scanned; the parameter is called cls here so
  // that it does not hide it.
  if (classNode_ != nullptr && !className.empty()) {
    if (objects_ == nullptr) {
      // lastGroup_ puts the second group behind the first, so the two stand in the order in which
      // their first members were found. Parameter 0 means that this group has no lines of its own.
      objects_ = Insert(classNode_, lastGroup_ != nullptr ? lastGroup_ : TVI_FIRST, objectsLabel, 0,
                        OutlineIconIndex(u"object", false));
      lastGroup_ = objects_;
    }
    Insert(objects_, TVI_FIRST, name, LinesParam(first, last), OutlineIconIndex(cls, true));
  } else {
    Insert(root_, TVI_LAST, name, LinesParam(first, last), OutlineIconIndex(cls, true));
  }
}

void CScrivoContentToTree::MethodFound(int32_t first, int32_t last, const std::u16string& name) {
  if (classNode_ != nullptr && !className.empty()) {
    if (methods_ == nullptr) {
      // Unlike the objects group, this one carries the start line of the first method found, so
      // picking it goes there even when sorting puts another method on top.
      methods_ = Insert(classNode_, lastGroup_ != nullptr ? lastGroup_ : TVI_FIRST, methodsLabel,
                        LinesParam(first, first, true), OutlineIconIndex(u"method", false));
      lastGroup_ = methods_;
    }
    Insert(methods_, TVI_FIRST, name, LinesParam(first, last), OutlineIconIndex(u"method", false));
  } else {
    Insert(root_, TVI_LAST, name, LinesParam(first, last), OutlineIconIndex(u"method", false));
  }
}

void CScrivoContentToTree::ClassEnds(int32_t line) {
  if (classNode_ != nullptr) {
    LPARAM p = OutlineTreeParam(tree_, classNode_);
    if (p > 0 && size_t(p) <= lines_.size()) lines_[size_t(p) - 1].last = line;
    int expanded = GetScrivoEditorExpandedTrees();
    if (objects_ != nullptr) {
      // Nesting sorts the group, so "this" has to be inserted afterwards to stay at the top
      // instead of in its alphabetical place.
      NestDottedNames(objects_);
      if (hasConstructor_)
        Insert(objects_, TVI_FIRST, u"this", LinesParam(constructorFirst_, constructorLast_),
               OutlineIconIndex(u"constructor", true));
      if (expanded & kExpandedObjects) Expand(objects_, true);
    }
    if (methods_ != nullptr) {
      SendMessageW(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(methods_));
      if (expanded & kExpandedMethods) Expand(methods_, true);
    }
  }
  // With these cleared, later functions and objects go under the root, and Fill does not end the
  // same class a second time.
  classNode_ = objects_ = methods_ = lastGroup_ = nullptr;
  hasConstructor_ = false;
  CScrivoContentParser::ClassEnds(line);
}

// Works on sorted siblings, one dot per level. From "a", "a.b" and "a.b.c", the last two become
// "b" and "b.c" under "a"; the recursion into "a" then puts "c" under "b". A run is the parent
// that is currently taking children, and it is recursed into only when it is complete.
void CScrivoContentToTree::NestDottedNames(HTREEITEM group) {
  SendMessageW(tree_, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(group));
  HTREEITEM previous = nullptr, run = nullptr;
  HTREEITEM child = OutlineTreeNext(tree_, group, TVGN_CHILD);
  while (child != nullptr) {
    // Fetched first, because the child may be deleted below and could not be asked for its sibling
    // then.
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
      // A tree view item cannot change its parent, so it is made anew with the same parameter and
      // picture and the old one deleted. The old one has no children yet, since deeper levels
      // arise only in the recursion, so nothing is lost with it.
      Insert(previous, TVI_FIRST, rest, OutlineTreeParam(tree_, child), ImageOf(child));
      SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child));
      run = previous;
      child = next;
      continue;
    }
    // A parent that has no node of its own gets one in the child's place;
    // the child is nested under it on the next pass.
    HTREEITEM before = OutlineTreeNext(tree_, child, TVGN_PREVIOUS);
    if (run != nullptr) NestDottedNames(run);
    // Parameter 0 marks a node without lines, so navigation passes on to its first child. The loop
    // keeps the same child, which now finds its prefix in previous.
    previous = Insert(group, before != nullptr ? before : TVI_FIRST, prefix, 0, OutlineIconIndex(prefix, true));
    run = previous;
  }
  // The last run has no later sibling to close it.
  if (run != nullptr) NestDottedNames(run);
}

// States are kept by text alone, so nodes with equal texts share one entry and their bits are
// merged.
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

// Opens nodes but never closes them, so whatever the setting opened stays open. If several nodes
// have the text of the remembered selection, the last one visited ends up selected.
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
  // The whole outline hangs from one root, so deleting it removes the old nodes together; their
  // states have to be read before that.
  if (HTREEITEM old = OutlineTreeNext(tree_, nullptr, TVGN_ROOT)) {
    CollectStates(TVI_ROOT);
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(old));
  }
  lines_.clear();
  // The pictures only while "TreeViewGraphics" is on.
  const bool pictures = GetScrivoEditorTreeViewGraphics() != 0;
  SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL,
               reinterpret_cast<LPARAM>(pictures ? OutlineImageList() : nullptr));
  // The root shows the file's kind (a name of no known kind the generic
  // picture, and its outline all the same).
  const std::u16string rootName = FileNamePart(fileName);
  const size_t dot = rootName.rfind(u'.');
  const std::string kind =
      std::to_string(int(FileKindFromName(dot == std::u16string::npos ? std::u16string_view() : std::u16string_view(rootName).substr(dot))));
  // The kind's number makes the picture name: kind 23 looks up "FT23", and a number that is not in
  // the table falls back to the generic picture.
  root_ = Insert(TVI_ROOT, TVI_FIRST, rootName, 0, OutlineIconIndex(u"FT" + std::u16string(kind.begin(), kind.end()), true));
  classNode_ = objects_ = methods_ = lastGroup_ = nullptr;
  text = source;
  // The scan calls the overridden handlers as it goes, so the root, the emptied table and the
  // cleared class handles must be in place before it starts.
  Parse();
  // A class left open at the end of the text still gets its groups sorted.
  if (classNode_ != nullptr) ClassEnds(source != nullptr ? source->LineCount() : 0);
  // Both end nodes wait for the scan: the handlers append under the root with TVI_LAST, which
  // would push an earlier bottom node up.
  top_ = Insert(root_, TVI_FIRST, topLabel, 0, OutlineIconIndex(u"top", false));
  bottom_ = Insert(root_, TVI_LAST, bottomLabel, 0, OutlineIconIndex(u"bottom", false));
  if (GetScrivoEditorExpandedTrees() & kExpandedRoot) {
    Expand(root_, true);
    for (HTREEITEM c : Children(root_)) Expand(c, true);
  }
  // Comes last because a node can only be opened once it has children.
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
  // When the node is already selected nothing is opened or scrolled, so repeated calls for one
  // line leave the tree as it is.
  if (OutlineTreeNext(tree_, nullptr, TVGN_CARET) == node) return false;
  for (HTREEITEM p = OutlineTreeNext(tree_, node, TVGN_PARENT); p != nullptr; p = OutlineTreeNext(tree_, p, TVGN_PARENT))
    Expand(p, true);
  SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
  SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
  return true;
}

// True means only that the message was queued; the editor acts on it later. The root gives false,
// because the search below goes to its first child, the top node, which has neither lines nor
// children.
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

// Groups are recognised by their label, so the classes share one bit for each kind of group. With
// bits 0x7, closing an objects group stores 0x5.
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
  // Other nodes have no bit in the setting; their open state is carried over only by text at the
  // next fill.
  if (bit == 0) return;
  SetScrivoEditorExpandedTrees(expanding ? (bits | bit) : (bits & ~bit));
}

}  // namespace vorn::editor
