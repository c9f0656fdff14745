/*
 * Builds the text of a design file by wrapping freshly written object source in the parts a user
 * wrote by hand. One DesignFileText takes those parts from a file on disk through ReadKeptSource,
 * the other from an open editor's procedures. Both put the header first, then the source from
 * WriteObjectSource, then the methods with the closing line. A small writer object narrows the
 * finished text to the locale's characters, and RegisterDesignLayer hands out the single instance
 * of it.
 */
#include "design/designer/design_source.h"

#include "design/designer/place_item.h"

#include "design/designer/design_files.h"
#include "design/designer/stream_object.h"
#include "engine/objects/file_streams.h"
#include "forms/language/designer_class.h"
#include "host/os/file_bytes.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kHeaderMarkerText = 33126;
constexpr size_t kMaxKeptBytes = 16u << 20;

// The first word of a line (letters, digits and "_"), upper-cased.
std::u16string FirstWord(std::u16string_view line, size_t* after = nullptr) {
  // On a blank line the function returns before it writes to after, so a caller must set that
  // variable beforehand, as ReadKeptSource does with 0.
  size_t i = line.find_first_not_of(u" \t");
  if (i == std::u16string_view::npos) return {};
  size_t end = i;
  while (end < line.size() && (IsAlnumChar(line[end]) || line[end] == u'_')) ++end;
  if (after) *after = end;
  return UpperText(line.substr(i, end - i));
}

// A routine's first line: its keyword, not a member of that name being
// assigned (an EntryField's "function = ..." inside its WITH block).
bool IsMethodStart(std::u16string_view word, std::u16string_view rest) {
  if (word != u"FUNCTION" && word != u"FUNC" && word != u"PROCEDURE" && word != u"PROC") return false;
  const size_t next = rest.find_first_not_of(u" \t");
  // A keyword alone on its line counts as a start. In "function = x" the first character after the
  // blanks is "=", so that line is taken for an assignment.
  return next == std::u16string_view::npos || rest[next] != u'=';
}

// A line that holds only a comment.
bool IsCommentLine(std::u16string_view line) {
  const size_t i = line.find_first_not_of(u" \t");
  if (i == std::u16string_view::npos) return false;
  const std::u16string_view rest = line.substr(i);
  return rest.starts_with(u"//") || rest.starts_with(u"&&") || rest.starts_with(u"*") || rest.starts_with(u"/*");
}

class DesignSourceWriter final : public IDesignSourceWriter {
 public:
  std::string WriteSource(ISupports* object, std::u16string_view className, bool custom,
                          std::u16string_view sourceFile) override {
    std::string narrow;
    LocaleWideToNarrow(narrow, DesignFileText(object, className, custom, sourceFile));
    return narrow;
  }
  // The unnamed argument is the source file name. It is not used here, because header and methods
  // come from procedures, which is dereferenced and so must not be null.
  std::string WriteSourceWithProcedures(ISupports* object, std::u16string_view className, bool custom,
                                        std::u16string_view, IProcedureDesign* procedures) override {
    std::string narrow;
    LocaleWideToNarrow(narrow, DesignFileText(object, className, custom, *procedures));
    return narrow;
  }
};

}  // namespace

KeptSource ReadKeptSource(std::u16string_view fileName, std::u16string_view className) {
  KeptSource kept;
  if (fileName.empty()) return kept;
  const std::string host = ResolveWindowsPath(fileName);
  std::string bytes;
  if (host.empty() || !ReadFileCapped(host, kMaxKeptBytes, bytes)) return kept;
  std::u16string text;
  LocaleNarrowToWide(text, bytes);
  std::vector<std::u16string_view> lines;
  // The step end + 1 passes the LF and a CR before it is trimmed, so CR LF and plain LF files
  // split alike. Text that ends in a newline gives no extra empty line, since start then equals
  // the size. The views point into text, which must stay unchanged while lines is in use.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  // The lines above the marker, when the file has one.
  for (size_t i = 0; i < lines.size(); ++i)
    if (UpperText(lines[i]).starts_with(u"** END HEADER")) {
      // The marker line itself is left out, because DesignFileText writes its own when the design
      // is not custom.
      for (size_t j = 0; j < i; ++j) kept.header += std::u16string(lines[j]) + u"\r\n";
      break;
    }
  // The methods of the class: from its first routine line to its ENDCLASS.
  const std::u16string wanted = UpperText(className);
  bool inClass = false, inMethods = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view line = lines[i];
    size_t after = 0;
    const std::u16string word = FirstWord(line, &after);
    if (!inClass) {
      // Both names are upper-cased, so case does not matter. For "class fooForm of FORM" the
      // second FirstWord starts after "class" and stops at the next blank, which gives FOOFORM.
      if (word == u"CLASS" && FirstWord(line.substr(after)) == wanted) inClass = true;
      continue;
    }
    if (word == u"ENDCLASS") {
      // What follows the class (routines of the file) is the user's too.
      for (size_t j = i + 1; j < lines.size(); ++j) kept.trailer += std::u16string(lines[j]) + u"\r\n";
      break;
    }
    if (!inMethods && IsMethodStart(word, line.substr(after))) {
      // Set once and not cleared again: from here to ENDCLASS the lines are copied as they stand,
      // later routine lines included.
      inMethods = true;
      // The comment lines right above the first method are its own.
      size_t first = i;
      while (first > 0 && IsCommentLine(lines[first - 1])) --first;
      for (size_t j = first; j < i; ++j) kept.methods += std::u16string(lines[j]) + u"\r\n";
    }
    if (inMethods) kept.methods += std::u16string(line) + u"\r\n";
  }
  return kept;
}

std::u16string DesignFileText(ISupports* object, std::u16string_view className, bool custom,
                              std::u16string_view sourceFile, const DesignRebase* rebase) {
  const KeptSource kept = ReadKeptSource(sourceFile, className);
  MemoryTextStream stream;
  if (!custom) {
    stream.WriteString(kept.header);
    stream.WriteLine(u"** END HEADER" + std::u16string(ResourceString(kHeaderMarkerText)));
  }
  WriteObjectSource(object, stream, className, custom, rebase);
  stream.WriteString(kept.methods);
  // The closing line is written unconditionally, since ReadKeptSource stops in front of ENDCLASS
  // and leaves it out of the methods.
  stream.WriteLine(u"endclass");
  stream.WriteString(kept.trailer);
  return stream.Text();
}

std::u16string DesignFileText(ISupports* object, std::u16string_view className, bool custom,
                              IProcedureDesign& procedures, const DesignRebase* rebase) {
  MemoryTextStream stream;
  if (!custom) {
    CMemTextFileStream header;
    procedures.WriteDesignHeader(header);
    stream.WriteString(header.Text());
  }
  WriteObjectSource(object, stream, className, custom, rebase);
  CMemTextFileStream methods;
  procedures.WriteClassMethods(methods, true);
  // A text whose class went still closes the one written here; the empty
  // line before the first method is there once.
  std::u16string_view kept = methods.Text();
  // Two line ends at the end of the stream and one at the start of the methods would show as two
  // empty lines. Dropping two characters leaves one.
  if (kept.starts_with(u"\r\n") && stream.Text().ends_with(u"\r\n\r\n")) kept.remove_prefix(2);
  // Methods that are not empty are written without a closing line being added, so that text has to
  // bring its own.
  if (kept.empty())
    stream.WriteLine(u"endclass");
  else
    stream.WriteString(std::u16string(kept));
  return stream.Text();
}

void RegisterDesignLayer() {
  // The writer is registered by address and must outlive this call. As a local static it is built
  // once, and a second call passes the same pointer.
  static DesignSourceWriter writer;
  RegisterDesignSourceWriter(&writer);
  RegisterDesignWindows();
  RegisterDataComponentRoutines();
}

}  // namespace vorn
