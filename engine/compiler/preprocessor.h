// The preprocessor: copies a source file line by line into a temporary
// wide-character file, executing the "#" directives (define, undef, ifdef,
// ifndef, if, else, endif, include, line, pragma), removing comments and
// expanding macros. Every output line ends with CR LF and, unless PRENOLINE
// is set, the mark U+FFFF and five digits: the number of the source line it
// came from, which the text stream reads back as the line's number. The
// compile driver makes one per compiled file, compiles the output and
// destroys it; the destructor deletes the output (unless PREKEEP is set) and
// restores SET COVERAGE and the significant identifier length.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class CTextFileStream;

// The compile manager's part of the error step: called with every error but
// 107 (warnings are shown and the line goes on). It may throw
// CEndIntExecException(Resumption::ReportedParseError) to go on with the next line;
// when it returns, the error is raised.
using PreprocessorErrorHook = void (*)(unsigned number, std::u16string_view argument, long line);
void SetPreprocessorErrorHook(PreprocessorErrorHook hook);

class CPreProcessor {
 public:
  // The output goes to `tempFolder` (the temporary folder when empty).
  explicit CPreProcessor(std::u16string tempFolder = {});
  ~CPreProcessor();
  CPreProcessor(const CPreProcessor&) = delete;
  CPreProcessor& operator=(const CPreProcessor&) = delete;

  // Preprocesses a source file (found regardless of case); `definitions` are
  // define texts ("NAME value") made before the first line. Answers the
  // name of the output file.
  std::u16string PreprocessFile(std::u16string_view sourceName,
                                const std::vector<std::u16string>* definitions = nullptr);
  // The same over a stream the caller opened.
  std::u16string PreprocessStream(CTextFileStream& source,
                                  const std::vector<std::u16string>* definitions = nullptr);
  // Clears the macros and defines __version__, __zqv__ and the caller's texts.
  void DefinePredefined(const std::vector<std::u16string>* definitions);

  const std::u16string& OutputName() const { return outputName_; }
  unsigned LastError() const { return lastError_; }
  // The value of a defined macro (names compare regardless of case).
  bool MacroValue(std::u16string_view name, std::u16string* value) const;

 private:
  struct Macro {
    std::u16string name;
    std::vector<std::u16string> params;
    bool hasParams = false;
    std::u16string value;
    int next = -1;  // the next entry of its bucket
  };
  static constexpr int kBucketCount = 113;

  void ProcessFile(CTextFileStream& in, CTextFileStream& out, long forcedLine, int depth);
  bool Directive(const std::u16string& line, size_t at, CTextFileStream& in, CTextFileStream& out,
                 long lineNo, long forcedLine, int depth, long& offset);
  void Define(std::u16string_view text);
  void Undefine(std::u16string_view text);
  void Include(std::u16string_view text, CTextFileStream& in, CTextFileStream& out, long lineNo, int depth);
  void Pragma(std::u16string_view text);
  bool Condition(std::u16string_view text) const;
  void Push(bool value);
  bool Taken() const { return conditions_.empty() || conditions_.back() == 1; }
  void RemoveComments(std::u16string& line, CTextFileStream& in);
  void Expand(std::u16string& line, const std::vector<std::u16string>* exclude);
  bool SplitArguments(const std::u16string& line, size_t open, std::vector<std::u16string>* args,
                      size_t* end);
  std::u16string Substitute(const Macro& macro, const std::vector<std::u16string>& args) const;
  int Find(std::u16string_view name) const;
  void WriteOutputLine(CTextFileStream& out, const std::u16string& text, long lineNo);
  void Error(unsigned n, std::u16string_view argument = {});
  void RemoveOutput();

  std::vector<Macro> macros_;
  int buckets_[kBucketCount];
  size_t nameChars_ = 0, valueChars_ = 0;
  size_t capacityChars_ = 0x10000;  // usable characters of each macro area
  bool macrosDefined_ = false;
  std::vector<uint8_t> conditions_;  // 1 taken, 0 skipped by its condition, 2 skipped by an enclosing level
  std::u16string tempFolder_;
  std::u16string outputName_;
  int32_t savedCoverage_;
  int savedIdentifierLength_;
  bool debug_ = false, noLineNumbers_ = false, keepOutput_ = false;
  long linesDone_ = 0;
  long currentLine_ = 0;
  unsigned lastError_ = 0;
};

}  // namespace vorn
