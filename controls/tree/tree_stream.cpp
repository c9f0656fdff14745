// A tree's items as a program: streamChildren writes a small program whose
// parameter receives a TreeView and which makes the items under it (each
// item by its name, its properties, then its children, in creation order);
// loadChildren runs such a program for the tree. The file name never
// becomes Qel: it is quoted by the command line's helper or refused.
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "controls/tree/tree_view.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/schedule.h"
#include "host/os/file_bytes.h"
#include "host/os/paths.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr char16_t kTreeParameter[] = u"TreeView";

// A text as a Qel expression: one literal between delimiters it does not
// hold, else pieces joined with CHR() of the characters no literal holds
// (a double quote, a line break).
std::u16string TextLiteral(std::u16string_view text) {
  if (text.find_first_of(u"\r\n") == std::u16string_view::npos)
    if (std::optional<std::u16string> quoted = QuoteQelWord(text)) return *quoted;
  std::u16string out, piece;
  auto flush = [&] {
    if (piece.empty()) return;
    if (!out.empty()) out += u" + ";
    out += u"\"" + piece + u"\"";
    piece.clear();
  };
  for (char16_t c : text) {
    if (c == u'"' || c == u'\r' || c == u'\n') {
      flush();
      if (!out.empty()) out += u" + ";
      out += u"CHR(" + FromUtf8(std::to_string(static_cast<int>(c))) + u")";
    } else {
      piece += c;
    }
  }
  flush();
  return out.empty() ? u"\"\"" : out;
}

// One call a line: each item is made by the program's own routine with its
// parent (the tree, or the variable holding the item of the level above),
// its name, text, check mark, bold and pictures; a branch opens after its
// children are made. Runs of plain leaves (no children, nothing but a name
// and perhaps a text) share one call, so that a tree of ten thousand items
// stays within the code one program can hold.
class TreeSourceWriter {
 public:
  std::u16string Write(const CPellanTreeView& tree) {
    text_ = u"PARAMETER " + std::u16string(kTreeParameter) + u"\r\n";
    Children(tree.Roots(), 1);
    text_ +=
        u"RETURN\r\n"
        u"\r\n"
        u"FUNCTION TREEITEM_MADE(parent, name, text, checked, bold, image, selectedImage)\r\n"
        u"   LOCAL item, n\r\n"
        u"   n = ARGCOUNT()\r\n"
        u"   item = new TREEITEM(parent, name)\r\n"
        u"   IF n >= 3\r\n"
        u"      item.text = text\r\n"
        u"   ENDIF\r\n"
        u"   IF n >= 4\r\n"
        u"      item.checked = checked\r\n"
        u"   ENDIF\r\n"
        u"   IF n >= 5\r\n"
        u"      item.bold = bold\r\n"
        u"   ENDIF\r\n"
        u"   IF n >= 6 .AND. .NOT. EMPTY(image)\r\n"
        u"      item.image = image\r\n"
        u"   ENDIF\r\n"
        u"   IF n >= 7\r\n"
        u"      item.selectedImage = selectedImage\r\n"
        u"   ENDIF\r\n"
        u"RETURN item\r\n"
        u"\r\n"
        u"FUNCTION TREEITEM_NAMES(parent)\r\n"
        u"   LOCAL k\r\n"
        u"   FOR k = 2 TO ARGCOUNT()\r\n"
        u"      new TREEITEM(parent, ARGVECTOR(k))\r\n"
        u"   NEXT\r\n"
        u"RETURN .T.\r\n"
        u"\r\n"
        u"FUNCTION TREEITEM_TEXTS(parent)\r\n"
        u"   LOCAL k, item\r\n"
        u"   FOR k = 2 TO ARGCOUNT() - 1 STEP 2\r\n"
        u"      item = new TREEITEM(parent, ARGVECTOR(k))\r\n"
        u"      item.text = ARGVECTOR(k + 1)\r\n"
        u"   NEXT\r\n"
        u"RETURN .T.\r\n";
    return std::move(text_);
  }

 private:
  // How many leaves one shared call takes, and how much literal text: a
  // statement must fit in one code block.
  static constexpr size_t kLeavesPerCall = 32;
  static constexpr size_t kLeafTextPerCall = 1200;

  static std::u16string Level(int level) {
    return level == 0 ? std::u16string(kTreeParameter) : u"ITEM" + FromUtf8(std::to_string(level));
  }

  struct Leaf {
    std::u16string name;
    std::u16string text;  // the literal, empty when the text is the default
  };

  std::u16string ItemName(CPellanTreeItem& item) {
    std::u16string name = item.Name(u"", false);
    if (name.empty()) name = u"TREEITEM" + FromUtf8(std::to_string(++unnamed_));
    return name;
  }

  // A leaf whose only stored properties are its name and text.
  static bool PlainLeaf(CPellanTreeItem& item) {
    if (!item.Children().empty() || item.Expanded(false, false)) return false;
    if (item.Checked(false, false) || item.Bold(false, false)) return false;
    const std::vector<CPellanTreeItem::StoredPicture> pictures = item.StoredPictures();
    return pictures[0].value.empty() && pictures[1].value.empty();
  }

  void FlushLeaves(int level) {
    if (leaves_.empty()) return;
    const bool texts = leavesWithText_;
    text_ += (texts ? u"TREEITEM_TEXTS(" : u"TREEITEM_NAMES(") + Level(level - 1);
    for (const Leaf& leaf : leaves_) {
      text_ += u", \"" + leaf.name + u"\"";
      if (texts) text_ += u", " + leaf.text;
    }
    text_ += u")\r\n";
    leaves_.clear();
    leafText_ = 0;
  }

  void Children(const std::vector<CPellanTreeItem*>& items, int level) {
    for (CPellanTreeItem* child : items) {
      if (child->Released()) continue;
      if (!PlainLeaf(*child)) {
        FlushLeaves(level);
        Item(*child, level);
        continue;
      }
      Leaf leaf;
      leaf.name = ItemName(*child);
      const std::u16string text = child->Text(u"", false);
      if (text != UpperText(leaf.name)) leaf.text = TextLiteral(text);
      if (leaf.text.size() > kLeafTextPerCall) {
        // A text too long to share a statement gets a call of its own.
        FlushLeaves(level);
        Item(*child, level, std::move(leaf.name));
        continue;
      }
      const bool withText = !leaf.text.empty();
      if (!leaves_.empty() && (withText != leavesWithText_ || leaves_.size() >= kLeavesPerCall ||
                               leafText_ + leaf.name.size() + leaf.text.size() > kLeafTextPerCall))
        FlushLeaves(level);
      leavesWithText_ = withText;
      leafText_ += leaf.name.size() + leaf.text.size();
      leaves_.push_back(std::move(leaf));
    }
    FlushLeaves(level);
  }

  void Item(CPellanTreeItem& item, int level, std::u16string name = {}) {
    if (name.empty()) name = ItemName(item);
    const std::vector<CPellanTreeItem::StoredPicture> pictures = item.StoredPictures();
    // The arguments after the name, the ones left at their defaults at the
    // end left out (a new item's text is its name in capitals).
    const std::u16string text = item.Text(u"", false);
    std::vector<std::u16string> arguments = {
        TextLiteral(text),
        item.Checked(false, false) ? u".T." : u".F.",
        item.Bold(false, false) ? u".T." : u".F.",
        TextLiteral(pictures[0].value),
        TextLiteral(pictures[1].value),
    };
    const bool kept[] = {text == UpperText(name), !item.Checked(false, false), !item.Bold(false, false),
                         pictures[0].value.empty(), pictures[1].value.empty()};
    size_t count = arguments.size();
    while (count > 0 && kept[count - 1]) --count;
    text_ += Level(level) + u" = TREEITEM_MADE(" + Level(level - 1) + u", \"" + name + u"\"";
    for (size_t k = 0; k < count; ++k) text_ += u", " + arguments[k];
    text_ += u")\r\n";
    Children(item.Children(), level + 1);
    if (item.Expanded(false, false)) text_ += Level(level) + u".expanded = .T.\r\n";
  }

  std::u16string text_;
  int unnamed_ = 0;
  std::vector<Leaf> leaves_;
  bool leavesWithText_ = false;
  size_t leafText_ = 0;
};

}  // namespace

bool CPellanTreeView::StreamChildren(std::u16string_view fileName) {
  const std::string target = ResolveWindowsPathForCreate(fileName);
  if (target.empty()) ThrowRuntimeError(kErrorInvalidFile, fileName);
  std::string bytes;
  LocaleWideToNarrow(bytes, TreeSourceWriter().Write(*this));
  if (ReplaceFileContents(target, bytes, false) != 0) ThrowRuntimeError(kErrorInvalidFile, fileName);
  return true;
}

bool CPellanTreeView::LoadChildren(std::u16string_view fileName) {
  const std::optional<std::u16string> quoted = QuoteNameIfNeeded(fileName);
  if (!quoted) ThrowRuntimeError(kErrorInvalidFile, fileName);
  std::vector<uint8_t> buffer(kNestedBufferSize);
  CVar* made = EvaluateExpressionText(u"{;do " + *quoted + u" with this}", buffer.data());
  if (!made || made->type != kTypeCodeblock) {
    const unsigned n = PendingErrorNumber();
    if (made) made->Clear();
    ShowErrorText(n ? n : 63, Errors().sharedArgument);
    return false;
  }
  CVar code{};
  code.MakeEmpty();
  AssignValue(*made, code);
  made->Clear();
  CVar result{};
  result.MakeEmpty();
  try {
    GetNotifier().RunNow(LanguageObject(), reinterpret_cast<TaskTarget>(code.GetCodeblock()), 0, {}, &result);
  } catch (...) {
    code.Release();
    throw;
  }
  code.Release();
  result.Release();
  return true;
}

}  // namespace vorn
