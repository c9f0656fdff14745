/*
 * Turns one source stream into a numbered temporary file: the entry points reset the macro table,
 * condition stack and output, then ProcessFile runs the line loop. Each line loses its comments,
 * is tried as a directive, is dropped if the innermost condition is not taken, and otherwise has
 * its macros expanded and is written with its number. An include directive calls ProcessFile again
 * on the same output, so macros and conditions are shared through the object by the whole tree of
 * files. Errors pass through Error, where the hook may throw an exception that ProcessFile catches
 * to carry on with the next line.
 */
#include "engine/compiler/preprocessor.h"

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/builtins/set_state.h"
#include "platform/char_services.h"
#include "engine/compiler/codegen.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/version_text.h"
#include "engine/interp/errors.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/interp/talk_progress.h"
#include "engine/objects/text_stream.h"
#include "engine/services/output.h"

namespace vorn {

namespace {

constexpr size_t kMaxLine = 4096;
constexpr size_t kMaxConditionDepth = 100;
// Bounds the rescanning in Expand, so a macro whose value contains its own name stops growing
// after this many passes.
constexpr int kMaxExpansionPasses = 21;
constexpr size_t kMaxLookedUpIdentifier = 255;
// Includes nest at most this deep: a cycle of includes ends here, long
// before the native stack could run out.
constexpr int kMaxIncludeDepth = 32;
// Include refuses to go deeper when less native stack than this is left, even if the depth limit
// is not reached.
constexpr size_t kIncludeStackMargin = 64 * 1024;
// A candidate path, folder and name together, must be shorter than this or Include passes over it.
constexpr size_t kMaxIncludePath = 260;

PreprocessorErrorHook errorHook = nullptr;

// A tilde counts as a letter, like the underscore, so macro names may begin with it or contain it.
bool IsIdentStart(char16_t c) { return IsAlphaChar(c) || c == u'_' || c == u'~'; }
bool IsIdentChar(char16_t c) { return IsAlnumChar(c) || c == u'_' || c == u'~'; }

bool IsIdentifier(std::u16string_view s) {
  if (s.empty() || !IsIdentStart(s[0])) return false;
  for (char16_t c : s)
    if (!IsIdentChar(c)) return false;
  return true;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (CharToUpper(a[i]) != CharToUpper(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

// Strips spaces and no other character. The result is a view into the caller's text, which must
// outlive it.
std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

std::u16string_view FirstWord(std::u16string_view s) {
  s = Trim(s);
  const size_t blank = s.find(u' ');
  return blank == s.npos ? s : s.substr(0, blank);
}

// Adds up the bytes of each upper-cased character, so names that EqualNoCase treats as equal share
// a bucket, which Find relies on. For "a" the sum is 4 * 65 = 260, and 260 % 113 gives bucket 34.
// The divisor must stay equal to kBucketCount, or the index could leave the array.
int MacroHash(std::u16string_view name) {
  uint32_t sum = 0;
  for (char16_t c : name) {
    const char16_t u = CharToUpper(c);
    sum += 4u * (u & 0xFF) + 4u * (u >> 8);
  }
  return static_cast<int>(sum % 113);
}

// A variable that exists but is empty counts as not set.
bool EnvironmentSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Bytes of native stack left below the current frame.
size_t NativeStackLeft() {
  pthread_attr_t attr;
  // When the bounds cannot be read, the largest value is answered, so the include depth limit
  // alone decides.
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return std::numeric_limits<size_t>::max();
  void* low = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attr, &low, &size);
  pthread_attr_destroy(&attr);
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const auto bottom = reinterpret_cast<uintptr_t>(low);
  // A frame outside the reported range means the bounds describe some other stack, and the
  // subtraction below would be meaningless.
  if (here < bottom || here > bottom + size) return std::numeric_limits<size_t>::max();
  return here - bottom;
}

bool IsRegularFile(std::u16string_view name) {
  const std::string path = ResolveExistingPath(name);
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasFolder(std::u16string_view name) { return name.find_first_of(u"/\\:") != name.npos; }

// A dot counts only after the last slash: "lib.v2/defs" has no extension, "lib/defs.h" has one.
bool HasExtension(std::u16string_view name) {
  const size_t slash = name.find_last_of(u"/\\");
  const size_t dot = name.rfind(u'.');
  return dot != name.npos && (slash == name.npos || dot > slash);
}

// An empty folder stays empty; adding a separator would turn "no folder" into the root.
std::u16string WithSeparator(std::u16string folder) {
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder.push_back(u'\\');
  return folder;
}

std::u16string HomeFolder() {
  if (const CVar* cell = SystemVarCell(kSysHome); cell && cell->type == kTypeString)
    return std::u16string(cell->View());
  return u"\\TAZRAWIN\\";
}

// A comment line of the language: "*" first, or NOTE as the first word.
bool IsCommentLine(const std::u16string& line) {
  const size_t first = line.find_first_not_of(u' ');
  if (first == line.npos) return false;
  if (line[first] == u'*') return true;
  std::u16string_view rest(line);
  rest.remove_prefix(first);
  return StartsWithNoCase(rest, u"NOTE") && (rest.size() == 4 || rest[4] == u' ');
}

// Reads the leading digits and dots and stops at anything else, a sign included: "12.5abc" gives
// 12.5, and text without a leading digit or dot gives 0.
double LeadingNumber(std::u16string_view s) {
  std::string ascii;
  for (char16_t c : s) {
    if (!(IsAsciiDigit(c) || c == u'.')) break;
    ascii.push_back(static_cast<char>(c));
  }
  return std::strtod(ascii.c_str(), nullptr);
}

enum class DirectiveKind { Define, Undef, Ifdef, Ifndef, If, Else, Endif, Line, Pragma, Include };

struct DirectiveRow {
  const char16_t* word;
  bool takesText;  // a blank (or the end of the line) must follow the word
  DirectiveKind kind;
};
// clang-format off
const DirectiveRow kDirectives[] = {
  // word        text   kind
  {u"define",   true,  DirectiveKind::Define},   // 0
  {u"undef",    true,  DirectiveKind::Undef},    // 1
  {u"ifdef",    true,  DirectiveKind::Ifdef},    // 2
  {u"ifndef",   true,  DirectiveKind::Ifndef},   // 3
  {u"if",       true,  DirectiveKind::If},       // 4
  {u"else",     false, DirectiveKind::Else},     // 5
  {u"endif",    false, DirectiveKind::Endif},    // 6
  {u"line",     true,  DirectiveKind::Line},     // 7
  {u"pragma",   true,  DirectiveKind::Pragma},   // 8
  {u"include",  true,  DirectiveKind::Include},  // 9
};
// clang-format on

}  // namespace

void SetPreprocessorErrorHook(PreprocessorErrorHook hook) { errorHook = hook; }

CPreProcessor::CPreProcessor(std::u16string tempFolder)
    : tempFolder_(std::move(tempFolder)),
      savedCoverage_(GetSetState().switches[kSwitchCoverage]),
      savedIdentifierLength_(MaxIdentifierLength()) {
  // -1 marks an empty bucket and ends a chain; Find follows indexes until one is negative.
  std::fill(std::begin(buckets_), std::end(buckets_), -1);
}

CPreProcessor::~CPreProcessor() {
  GetSetState().switches[kSwitchCoverage] = savedCoverage_;
  MaxIdentifierLength() = savedIdentifierLength_;
  RemoveOutput();
}

void CPreProcessor::RemoveOutput() {
  if (!outputName_.empty() && !keepOutput_) ::unlink(ToUtf8(outputName_).c_str());
  // The name is cleared even when the file is kept, so a second call does nothing.
  outputName_.clear();
}

// Warnings return to the caller, which is why callers still leave with a return after calling
// this. For other errors the hook runs first and may throw; if it returns, the error is raised
// here.
void CPreProcessor::Error(unsigned n, std::u16string_view argument) {
  if (ErrorCategory(n) == kErrorWarning) {
    RaiseErrorArg(n, argument);  // shown; the line goes on
    return;
  }
  lastError_ = n;
  if (errorHook && n != 107) errorHook(n, argument, currentLine_);
  // The report of the compile error names the line the preprocessor is on.
  Compiler().currentLine = static_cast<uint16_t>(currentLine_);
  RaiseErrorArg(n, argument);
}

bool CPreProcessor::MacroValue(std::u16string_view name, std::u16string* value) const {
  const int m = Find(name);
  if (m < 0) return false;
  if (value) *value = macros_[static_cast<size_t>(m)].value;
  return true;
}

// Walks one bucket's chain and answers an index into macros_, or -1. Indexes are used rather than
// pointers because the vector may move its entries as it grows.
int CPreProcessor::Find(std::u16string_view name) const {
  for (int m = buckets_[MacroHash(name)]; m >= 0; m = macros_[static_cast<size_t>(m)].next)
    if (EqualNoCase(macros_[static_cast<size_t>(m)].name, name)) return m;
  return -1;
}

std::u16string CPreProcessor::PreprocessFile(std::u16string_view sourceName,
                                             const std::vector<std::u16string>* definitions) {
  auto source = NewTextFileStream(false);
  FileException e;
  if (!source->Open(sourceName, kModeRead | kShareDenyNone, &e)) RaiseFileException(e, 0);
  return PreprocessStream(*source, definitions);
}

std::u16string CPreProcessor::PreprocessStream(CTextFileStream& source,
                                               const std::vector<std::u16string>* definitions) {
  DefinePredefined(definitions);
  conditions_.clear();
  // Deletes the output of an earlier run on this object. It comes before keepOutput_ is read
  // again, so that file is treated by the setting it was made under.
  RemoveOutput();
  debug_ = EnvironmentSet("PREDEBUG");
  noLineNumbers_ = EnvironmentSet("PRENOLINE");
  keepOutput_ = EnvironmentSet("PREKEEP");
  linesDone_ = 0;
  // The name is stored before any line is processed, so the destructor can still remove the file
  // if a later step throws.
  outputName_ = CreateTempFile(tempFolder_, u"tmp");
  if (outputName_.empty()) Error(1, tempFolder_.empty() ? TemporaryFolder() : tempFolder_);
  auto out = NewTextFileStreamEx(true, true);
  FileException e;
  if (!out->Open(outputName_, kModeCreate | kModeReadWrite | kShareExclusive, &e)) RaiseFileException(e, 0x1002);
  // A forced line of -1 lets the top file number its own lines; included files receive the number
  // of the include line instead.
  ProcessFile(source, *out, -1, 0);
  out->Close();
  return outputName_;
}

void CPreProcessor::DefinePredefined(const std::vector<std::u16string>* definitions) {
  macros_.clear();
  std::fill(std::begin(buckets_), std::end(buckets_), -1);
  nameChars_ = valueChars_ = 0;
  macrosDefined_ = false;
  Define(std::u16string(u"__version__ ") + kProgramVersionText);
  Define(u"__zqv__ 2000");
  if (definitions)
    for (const std::u16string& text : *definitions) Define(text);
  // __asian__ belongs to double-byte systems; this one reads UTF-16 throughout.
}

void CPreProcessor::ProcessFile(CTextFileStream& in, CTextFileStream& out, long forcedLine, int depth) {
  // Conditions opened by the including file lie below this mark and must still be there when this
  // file ends.
  const size_t startDepth = conditions_.size();
  long offset = 0;  // set by a line directive
  std::u16string line;
  for (;;) {
    // A line too long for the reader is reported with its own number.
    Compiler().currentLine = static_cast<uint16_t>(forcedLine >= 0 ? forcedLine : in.LineNumber() + 1 + offset);
    in.ReadLine(line);
    if (in.AtEnd()) break;
    try {
      const bool commentLine = IsCommentLine(line);
      // Comments are removed in skipped regions too, since a block comment can span lines there
      // and may hide a "#endif" that must not count. This can read further lines from the stream,
      // so the line number is taken afterwards.
      if (!commentLine) RemoveComments(line, in);
      const long lineNo = forcedLine >= 0 ? forcedLine : in.LineNumber() + offset;
      currentLine_ = lineNo;
      if (debug_) ShowProgressCount(++linesDone_, u"%ld lines preprocessed.");
      const size_t first = line.find_first_not_of(u' ');
      if (first != line.npos && line[first] == u'#' &&
          Directive(line, first + 1, in, out, lineNo, forcedLine, depth, offset))
        continue;
      if (!Taken()) continue;
      if (!commentLine && macrosDefined_ && first != line.npos) Expand(line, nullptr);
      WriteOutputLine(out, line, lineNo);
    } catch (const CEndIntExecException& e) {
      // A reported parse error costs just the current line; every other exception leaves the loop
      // and ends the run.
      if (e.code != Resumption::ReportedParseError) throw;
    }
  }
  if (conditions_.size() != startDepth) {
    // The stack is restored before the error is raised, because Error may throw. An "#if" left
    // open in an included file therefore cannot switch off the rest of the including file.
    conditions_.resize(startDepth);
    try {
      Error(228);
    } catch (const CEndIntExecException& e) {
      if (e.code != Resumption::ReportedParseError) throw;
    }
  }
}

// Answers true when the line was a directive and is used up. The word must follow "#" directly: "#
// define X" is not recognised and goes on as an ordinary line.
bool CPreProcessor::Directive(const std::u16string& line, size_t at, CTextFileStream& in, CTextFileStream& out,
                              long lineNo, long forcedLine, int depth, long& offset) {
  std::u16string_view rest(line);
  rest.remove_prefix(at);
  const DirectiveRow* row = nullptr;
  for (const DirectiveRow& r : kDirectives) {
    const std::u16string_view word(r.word);
    if (!StartsWithNoCase(rest, word)) continue;
    // Else and endif may be followed by any character that cannot continue a word, so "#endif;"
    // matches and "#elsewhere" does not. The other words need a space or the end of the line,
    // which also keeps "#ifdef" from matching "if".
    const bool boundary = rest.size() == word.size() || rest[word.size()] == u' ' ||
                          (!r.takesText && !IsIdentChar(rest[word.size()]));
    if (boundary) {
      row = &r;
      break;
    }
  }
  if (!row) return false;  // not a directive: an ordinary line
  std::u16string_view text = Trim(rest.substr(std::u16string_view(row->word).size()));
  // The conditional directives act even when this is false, as nesting has to be tracked through
  // skipped regions; the remaining ones are ignored there.
  const bool taken = Taken();
  switch (row->kind) {
    case DirectiveKind::Define:
      if (taken) Define(text);
      break;
    case DirectiveKind::Undef:
      if (taken) Undefine(text);
      break;
    case DirectiveKind::Ifdef: Push(Find(FirstWord(text)) >= 0); break;
    case DirectiveKind::Ifndef: Push(Find(FirstWord(text)) < 0); break;
    // The condition is not evaluated inside a skipped region, where Push records 2 whatever the
    // value.
    case DirectiveKind::If: Push(taken && Condition(text)); break;
    case DirectiveKind::Else:
      if (conditions_.empty())
        Error(225);
      else if (conditions_.back() != 2)
        conditions_.back() = conditions_.back() == 1 ? 0 : 1;
      break;
    case DirectiveKind::Endif:
      if (conditions_.empty())
        Error(226);
      else
        conditions_.pop_back();
      break;
    case DirectiveKind::Line:
      // Ignored in included files, whose lines all carry the number of the include line.
      if (taken && forcedLine < 0 && !text.empty() && IsAsciiDigit(text[0])) {
        const long n = static_cast<long>(LeadingNumber(text));
        offset = n - (in.LineNumber() + 1);  // the next line is number n
      }
      break;
    case DirectiveKind::Pragma:
      if (taken) Pragma(text);
      break;
    case DirectiveKind::Include:
      if (taken) Include(text, in, out, lineNo, depth);
      break;
  }
  return true;
}

void CPreProcessor::Push(bool value) {
  if (conditions_.size() >= kMaxConditionDepth) {
    Error(227);
    return;
  }
  conditions_.push_back(Taken() ? (value ? 1 : 0) : 2);
}

// Accepts .T., .F., a macro name alone, or a macro name, an operator and a text. Only the left
// side is looked up; the right side is compared as written. An unknown name makes the condition
// false for every operator, "<>" included.
bool CPreProcessor::Condition(std::u16string_view text) const {
  text = Trim(text);
  if (EqualNoCase(text, u".T.")) return true;
  if (EqualNoCase(text, u".F.")) return false;
  size_t n = 0;
  while (n < text.size() && IsIdentChar(text[n])) ++n;
  const std::u16string_view name = text.substr(0, n);
  if (!IsIdentifier(name)) return false;
  const int m = Find(name);
  if (m < 0) return false;
  const std::u16string_view value = Trim(macros_[static_cast<size_t>(m)].value);
  std::u16string_view rest = Trim(text.substr(n));
  // A name alone is true just when its value is .T.; being defined is not enough, which is what
  // ifdef tests.
  if (rest.empty()) return EqualNoCase(value, u".T.");
  // Operators, two-character ones first.
  static const std::u16string_view kOperators[] = {u"==", u"<=", u"<>", u">=", u"=", u"<", u">"};
  std::u16string_view op;
  for (std::u16string_view candidate : kOperators)
    if (rest.substr(0, candidate.size()) == candidate) {
      op = candidate;
      break;
    }
  if (op.empty()) return false;
  const std::u16string_view other = Trim(rest.substr(op.size()));
  int order;
  // Two texts that begin with digits compare as numbers. With __zqv__ at 2000, "__zqv__ >= 900" is
  // true, whereas as text "2000" sorts before "900". Other texts compare by character code, so
  // case matters.
  if (!value.empty() && !other.empty() && IsAsciiDigit(value[0]) && IsAsciiDigit(other[0])) {
    const double a = LeadingNumber(value), b = LeadingNumber(other);
    order = std::fabs(a - b) < 1e-7 ? 0 : (a < b ? -1 : 1);
  } else {
    const int c = value.compare(other);
    order = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  if (op == u"=" || op == u"==") return order == 0;
  if (op == u"<>") return order != 0;
  if (op == u"<") return order < 0;
  if (op == u"<=") return order <= 0;
  if (op == u">") return order > 0;
  return order >= 0;
}

// Parses "NAME value" or "NAME(a, b) value". The parenthesis must touch the name: "F(x) x" has one
// parameter, while "F (x) x" has none and the value "(x) x".
void CPreProcessor::Define(std::u16string_view text) {
  text = Trim(text);
  size_t n = 0;
  while (n < text.size() && text[n] != u' ' && text[n] != u'(') ++n;
  const std::u16string_view name = text.substr(0, n);
  if (!IsIdentifier(name)) {
    Error(321, text);
    return;
  }
  Macro macro;
  macro.name = std::u16string(name);
  if (n < text.size() && text[n] == u'(') {
    const size_t close = text.find(u')', n);
    if (close == text.npos) {
      Error(321, text);
      return;
    }
    std::u16string_view list = text.substr(n + 1, close - n - 1);
    macro.hasParams = true;
    // "F()" leaves the list empty, giving a macro that has parentheses but no parameters.
    while (!Trim(list).empty()) {
      const size_t comma = list.find(u',');
      macro.params.emplace_back(Trim(list.substr(0, comma)));
      if (comma == list.npos) break;
      list.remove_prefix(comma + 1);
    }
    n = close + 1;
  }
  macro.value = std::u16string(Trim(text.substr(n)));
  // Macros known now are expanded into the value at once, so undefining them later does not change
  // it. Parameter names are left out, or a macro of the same name would replace them before
  // Substitute could.
  if (macrosDefined_ && !macro.value.empty()) Expand(macro.value, &macro.params);
  if (const int existing = Find(name); existing >= 0) {
    const Macro& old = macros_[static_cast<size_t>(existing)];
    // Repeating a definition with the same expanded value and parameters is accepted silently; any
    // difference is an error and the first definition stays.
    if (old.value != macro.value || old.params != macro.params) Error(298, text);
    return;  // a macro is never replaced
  }
  // Space is counted in characters against two fixed budgets. "F(a,b) a+b" takes 1 + 3 + 2 + 2 = 8
  // from the name area and 3 + 1 = 4 from the value area.
  size_t entryChars = macro.name.size() + 3;  // name, terminator, bucket link and value reference
  for (const std::u16string& p : macro.params) entryChars += p.size() + 1;
  if (nameChars_ + entryChars > capacityChars_ || valueChars_ + macro.value.size() + 1 > capacityChars_) {
    Error(107);
    return;
  }
  nameChars_ += entryChars;
  valueChars_ += macro.value.size() + 1;
  const int bucket = MacroHash(macro.name);
  // The new entry goes to the head of its chain, and its index is the table size before the push,
  // so the link must be made first.
  macro.next = buckets_[bucket];
  buckets_[bucket] = static_cast<int>(macros_.size());
  macros_.push_back(std::move(macro));
  macrosDefined_ = true;
}

void CPreProcessor::Undefine(std::u16string_view text) {
  const int m = Find(FirstWord(text));
  if (m < 0) return;
  // The name becomes one that no identifier can match; its room stays used.
  std::u16string& name = macros_[static_cast<size_t>(m)].name;
  // The entry stays in its chain, so the indexes and links of other macros remain valid, and the
  // name can be defined again as a new entry.
  name.assign(name.size(), u'$');
}

void CPreProcessor::Pragma(std::u16string_view text) {
  text = Trim(text);
  if (StartsWithNoCase(text, u"maxid(")) {
    const std::u16string_view arg = text.substr(6);
    // The saved length is left alone, so this setting ends when the object is destroyed.
    if (EqualNoCase(arg, u"on)")) MaxIdentifierLength() = 32;
    if (EqualNoCase(arg, u"off)")) MaxIdentifierLength() = 10;
  } else if (StartsWithNoCase(text, u"coverage(")) {
    const std::u16string_view arg = text.substr(9);
    int value = -1;
    if (EqualNoCase(arg, u"on)")) value = 1;
    if (EqualNoCase(arg, u"off)")) value = 0;
    if (value >= 0) {
      GetSetState().switches[kSwitchCoverage] = value;
      // Without this the destructor would put the old setting back.
      savedCoverage_ = value;  // the setting outlives the compile
    }
  } else if (StartsWithNoCase(text, u"message(") && text.back() == u')') {
    // Drops the 8 characters of "message(" and the closing parenthesis: "message(hi)" has 11
    // characters, and 11 - 9 = 2 leaves "hi".
    std::u16string message(text.substr(8, text.size() - 9));
    message.push_back(u'\n');
    OutputText(message);
  }
}

void CPreProcessor::Include(std::u16string_view text, CTextFileStream& in, CTextFileStream& out, long lineNo,
                            int depth) {
  std::u16string_view name = Trim(text);
  if (!name.empty() && (name[0] == u'"' || name[0] == u'<')) {
    const char16_t close = name[0] == u'"' ? u'"' : u'>';
    name.remove_prefix(1);
    // Text after the closing mark is ignored, and a missing mark takes the whole rest as the name.
    // Quotes and angle brackets lead to the same search.
    name = name.substr(0, name.find(close));
  } else {
    name = name.substr(0, name.find(u' '));
  }
  const std::u16string given(name);
  std::vector<std::u16string> names{given};
  // In each folder the name is tried as given first, then with ".h".
  if (!HasExtension(given)) names.push_back(given + u".h");
  std::u16string found;
  auto tryIn = [&](const std::u16string& folder) {
    for (const std::u16string& n : names) {
      const std::u16string candidate = folder + n;
      if (candidate.size() < kMaxIncludePath && IsRegularFile(candidate)) {
        found = candidate;
        return true;
      }
    }
    return false;
  };
  // The name as written comes first; one that contains a folder is not searched for anywhere else.
  if (!tryIn(u"") && !HasFolder(given) && !given.empty()) {
    // Beside the including file, then the home folder's include folder, then INCLUDE.
    const std::u16string& including = in.FileName();
    const size_t slash = including.find_last_of(u"/\\");
    const bool beside = slash != including.npos && tryIn(including.substr(0, slash + 1));
    if (!beside && !tryIn(WithSeparator(HomeFolder()) + u"include\\")) {
      if (const char* env = std::getenv("INCLUDE")) {
        const std::u16string list = FromUtf8(env);
        size_t start = 0;
        // Splits at semicolons. For "a;b" start runs 0, 2, 4 and the loop ends once it passes the
        // size 3; empty entries are skipped.
        while (start <= list.size()) {
          size_t semi = list.find(u';', start);
          if (semi == list.npos) semi = list.size();
          const std::u16string folder = list.substr(start, semi - start);
          start = semi + 1;
          if (!folder.empty() && tryIn(WithSeparator(folder))) break;
        }
      }
    }
  }
  if (found.empty()) {
    Error(230, given);
    return;
  }
  if (depth + 1 > kMaxIncludeDepth || NativeStackLeft() < kIncludeStackMargin) {
    Error(327, given);
    return;
  }
  auto included = NewTextFileStream(false);
  FileException e;
  if (!included->Open(found, kModeRead | kShareDenyNone, &e)) RaiseFileException(e, 0);
  // Passing lineNo as the forced line gives every line of the included file, and of files nested
  // in it, the number of the outermost include line.
  ProcessFile(*included, out, lineNo, depth + 1);
}

// Works on the line in place and reads more lines while a block comment is open. Comment signs
// inside quotes, square brackets or braces are passed over as text.
void CPreProcessor::RemoveComments(std::u16string& line, CTextFileStream& in) {
  size_t i = 0;
  while (i < line.size()) {
    const char16_t c = line[i];
    const char16_t close = c == u'\'' ? u'\'' : c == u'"' ? u'"' : c == u'[' ? u']' : c == u'{' ? u'}' : 0;
    if (close) {
      const size_t j = line.find(close, i + 1);
      if (j == line.npos) return;  // an open text runs to the end of the line
      i = j + 1;
      continue;
    }
    const char16_t d = i + 1 < line.size() ? line[i + 1] : 0;
    if ((c == u'/' && d == u'/') || (c == u'&' && d == u'&')) {
      line.resize(i);
      return;
    }
    if (c == u'/' && d == u'*') {
      size_t from = i + 2, end;
      while ((end = line.find(u"*/", from)) == line.npos) {
        std::u16string next;
        in.ReadLine(next);
        if (in.AtEnd()) {  // the comment runs to the end of the file
          line.resize(i);
          line.push_back(u' ');
          return;
        }
        line.push_back(u' ');  // keeps a "*" and a "/" of two lines apart
        from = line.size();
        line += next;
      }
      std::u16string joined = line.substr(0, i);
      joined.push_back(u' ');
      joined.append(line, end + 2);
      line.swap(joined);
      ++i;
      continue;
    }
    ++i;
  }
}

// Rescans the line until a pass changes nothing, so macros whose values name other macros unfold
// step by step. Each pass builds a new text and swaps it in at the end. Text in single or double
// quotes is copied untouched.
void CPreProcessor::Expand(std::u16string& line, const std::vector<std::u16string>* exclude) {
  auto excluded = [exclude](std::u16string_view word) {
    if (!exclude) return false;
    for (const std::u16string& p : *exclude)
      if (EqualNoCase(p, word)) return true;
    return false;
  };
  for (int pass = 0; pass < kMaxExpansionPasses; ++pass) {
    std::u16string out;
    out.reserve(line.size());
    bool changed = false;
    const size_t n = line.size();
    size_t i = 0;
    while (i < n) {
      const char16_t c = line[i];
      if (c == u'\'' || c == u'"') {
        size_t j = line.find(c, i + 1);
        j = j == line.npos ? n : j + 1;
        out.append(line, i, j - i);
        i = j;
        continue;
      }
      // A word beginning with a digit is taken whole but not looked up, so "1abc" does not expand
      // a macro named abc.
      if (IsIdentStart(c) || IsAsciiDigit(c)) {
        size_t j = i + 1;
        while (j < n && IsIdentChar(line[j])) ++j;
        const std::u16string_view word(line.data() + i, j - i);
        const int m = IsIdentStart(c) && word.size() < kMaxLookedUpIdentifier && !excluded(word) ? Find(word) : -1;
        if (m < 0) {
          out.append(word);
          i = j;
          continue;
        }
        const Macro& macro = macros_[static_cast<size_t>(m)];
        changed = true;
        if (macro.hasParams) {
          size_t k = j;
          while (k < n && line[k] == u' ') ++k;
          if (k < n && line[k] == u'(') {
            std::vector<std::u16string> args;
            size_t end = 0;
            if (!SplitArguments(line, k, &args, &end)) return;
            out += Substitute(macro, args);
            i = end;
            continue;
          }
        }
        out += macro.value;
        i = j;
        continue;
      }
      out.push_back(c);
      ++i;
    }
    if (out.size() > kMaxLine) {
      Error(229);
      return;
    }
    // The second test stops a macro defined as its own name, which counts as changed although the
    // text is the same.
    if (!changed || out == line) return;
    line.swap(out);
  }
}

// Collects the arguments from the parenthesis at open to its match and sets end just past it.
// Commas inside quotes or inner parentheses do not separate: F(a, g(b, c)) gives "a" and "g(b,
// c)". Empty parentheses give one empty argument.
bool CPreProcessor::SplitArguments(const std::u16string& line, size_t open, std::vector<std::u16string>* args,
                                   size_t* end) {
  int depth = 1;
  bool innerClosed = false;
  std::u16string current;
  size_t i = open + 1;
  while (i < line.size()) {
    const char16_t c = line[i];
    if (c == u'\'' || c == u'"') {
      size_t j = line.find(c, i + 1);
      j = j == line.npos ? line.size() : j + 1;
      current.append(line, i, j - i);
      i = j;
      continue;
    }
    if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (--depth == 0) {
        args->emplace_back(Trim(current));
        *end = i + 1;
        return true;
      }
      innerClosed = true;
    } else if (c == u',' && depth == 1) {
      args->emplace_back(Trim(current));
      current.clear();
      ++i;
      continue;
    }
    current.push_back(c);
    ++i;
  }
  // The error number depends on whether an inner pair was closed before the line ran out.
  Error(innerClosed ? 117 : 62);
  return false;
}

// Replaces parameters in a single walk over the value, so argument text is not searched for
// parameter names. With parameters a, b, the value "b,a" and arguments "b" and "x", the result is
// "x,b". Missing arguments become empty text and extra ones are ignored.
std::u16string CPreProcessor::Substitute(const Macro& macro, const std::vector<std::u16string>& args) const {
  const std::u16string& value = macro.value;
  std::u16string out;
  size_t i = 0;
  while (i < value.size()) {
    const char16_t c = value[i];
    if (!IsIdentStart(c) && !IsAsciiDigit(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < value.size() && IsIdentChar(value[j])) ++j;
    const std::u16string_view word(value.data() + i, j - i);
    size_t p = 0;
    while (p < macro.params.size() && !(IsIdentStart(c) && EqualNoCase(macro.params[p], word))) ++p;
    if (p < macro.params.size())
      out += p < args.size() ? args[p] : std::u16string();
    else
      out.append(word);
    i = j;
  }
  return out;
}

void CPreProcessor::WriteOutputLine(CTextFileStream& out, const std::u16string& text, long lineNo) {
  out.WriteString(text);
  out.WriteText(u"\r\n", 2);
  if (noLineNumbers_) return;
  // Five digits are all the mark has room for, so the number is held between 0 and 99999.
  long n = lineNo < 0 ? 0 : (lineNo > 99999 ? 99999 : lineNo);
  char16_t mark[6];
  mark[0] = kLineNumberMark;
  // Filled from the right because the remainder gives the lowest digit first; 42 becomes 00042.
  for (int k = 5; k >= 1; --k) {
    mark[k] = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  }
  out.WriteText(mark, 6);
}

}  // namespace vorn
