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

// An error's message in the error box; the run goes on.
void ShowErrorText(unsigned number, std::u16string_view argument) {
  const std::u16string message = ErrorMessageText(number, argument);
  ErrorReport report;
  report.number = number;
  report.message = message;
  App().ErrorMessageBox(report);
}

class TreeSourceWriter {
 public:
  std::u16string Write(const CPellanTreeView& tree) {
    text_ = u"PARAMETER " + std::u16string(kTreeParameter) + u"\r\n";
    for (CPellanTreeItem* item : tree.Roots()) Item(*item, kTreeParameter);
    return std::move(text_);
  }

 private:
  void Line(std::u16string_view indent, std::u16string_view line) {
    text_ += indent;
    text_ += line;
    text_ += u"\r\n";
  }
  void Item(CPellanTreeItem& item, const std::u16string& parent) {
    if (item.Released()) return;
    std::u16string name = item.Name(u"", false);
    if (name.empty()) name = u"TREEITEM" + FromUtf8(std::to_string(++unnamed_));
    const std::u16string path = parent + u"." + name;
    Line(u"", u"new TREEITEM(" + parent + u", \"" + name + u"\")");
    Line(u"", u"with (" + path + u")");
    Line(u"   ", u"text = " + TextLiteral(item.Text(u"", false)));
    for (const auto& [member, value] : item.StoredPictures())
      if (!value.empty()) Line(u"   ", std::u16string(member) + u" = " + TextLiteral(value));
    if (item.Checked(false, false)) Line(u"   ", u"checked = true");
    if (item.Bold(false, false)) Line(u"   ", u"bold = true");
    Line(u"", u"endwith");
    for (CPellanTreeItem* child : item.Children()) Item(*child, path);
    // An item opens once it has children to show.
    if (item.Expanded(false, false)) Line(u"", path + u".expanded = true");
  }

  std::u16string text_;
  int unnamed_ = 0;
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
