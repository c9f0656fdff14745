// The shape of a Qel source text without compiling it: the outline parser
// reads the text line by line (block, "//" and "&&" comments taken out, the
// "** END HEADER" marker noted) with the language's own lexer and reports
// classes, the objects a class creates (its own property and constructor
// code as "this"), and the methods and functions with their first and last
// lines. CScrivoContentToArray keeps the reports as outline entries and
// answers the queries the method commands, the procedure design and the
// outline tree ask (the entry at a line, where a new method may go, a free
// method name, a cursor mapped from an older outline). The parser reads its
// text through OutlineText, so that it runs over an editor or a plain string.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compiler/lexer.h"

namespace vorn::editor {

// The lines of a text (1-based), for a scan.
class OutlineText {
 public:
  virtual ~OutlineText() = default;
  virtual int32_t LineCount() = 0;
  virtual int TabWidth() = 0;
  // The line's text with tabs expanded; at most `room` characters.
  virtual std::u16string LineText(int32_t line, int room) = 0;
  virtual int LineLength(int32_t line) = 0;
  // The remembered cursor of the text's view (1, 1 without one).
  virtual int32_t CursorLine() { return 1; }
  virtual int CursorColumn() { return 1; }
  virtual int32_t TopLine() { return 1; }
};

// An outline text over a string: lines split at CR LF, LF or CR.
class StringOutlineText : public OutlineText {
 public:
  explicit StringOutlineText(std::u16string_view text, int tabWidth = 4);
  int32_t LineCount() override { return int32_t(lines_.size()); }
  int TabWidth() override { return tabWidth_; }
  std::u16string LineText(int32_t line, int room) override;
  int LineLength(int32_t line) override;
  int32_t CursorLine() override { return cursorLine; }
  int CursorColumn() override { return cursorColumn; }
  int32_t cursorLine = 1;
  int cursorColumn = 1;

 private:
  std::vector<std::u16string> lines_;
  int tabWidth_;
};

// One code line: its visible text and the lexer's records over it.
struct OutlineCodeLine {
  std::u16string text;
  std::vector<TokenRecord> tokens;
};

// The lexer's output buffer of a scan: 4096 records and the end record.
struct OutlineTokenBuffer {
  std::unique_ptr<TokenRecord[]> records;
};

enum OutlineEntryKind : int32_t {
  kOutlineClass = 1,
  kOutlineObject = 2,
  kOutlineMethod = 3,
  kOutlineEventHandler = 4,
};

class CScrivoContentParser {
 public:
  CScrivoContentParser();
  virtual ~CScrivoContentParser() = default;
  CScrivoContentParser(const CScrivoContentParser&) = delete;
  CScrivoContentParser& operator=(const CScrivoContentParser&) = delete;

  virtual void ClassBegins(int32_t first, int32_t last, const std::u16string& name);
  virtual void ObjectFound(int32_t first, int32_t last, const std::u16string& name, const std::u16string& className);
  virtual void MethodFound(int32_t first, int32_t last, const std::u16string& name);
  virtual void ClassEnds(int32_t line);

  // Scans the whole text of `text` and reports what it finds.
  void Parse();
  // The first code line after `line` as the reader gives it (comments taken
  // out, leading blanks skipped); empty when none follows.
  std::u16string CodeLineAfter(int32_t line);

  OutlineText* text = nullptr;  // set by the caller before a scan
  std::u16string className;     // the class being scanned; empty outside one
  std::u16string topLabel, bottomLabel, methodsLabel, objectsLabel;
  int32_t headerLine = 1;  // the "** END HEADER" line; 1 until a scan finds one

 protected:
  // The reader's state at a line, so that a look-ahead can be taken back.
  struct ReadState {
    int32_t line = 0;
    bool inBlockComment = false;
  };
  bool ReadCodeLine(ReadState& state, OutlineCodeLine& out);
  bool FindBodyEnd(ReadState& state, bool classMode);
  int32_t SkipWith(ReadState& state);
  bool FindWith(ReadState& state, const std::u16string& name);
  // The dotted name of ".a .b" records from index i (leading dot dropped);
  // i moves past them.
  static std::u16string DottedName(const OutlineCodeLine& line, size_t& i);

 private:
  OutlineCodeLine scratch_;
  OutlineTokenBuffer tokenBuffer_;
};

// One outline entry.
struct CScrivoContextInfo {
  int32_t kind = 0;
  std::u16string className;
  std::u16string name;
  int32_t firstLine = 0;
  int32_t lastLine = 0;
  std::u16string lineText;  // at the cursor's entry: the first code line after the cursor
};

class CScrivoContentToArray : public CScrivoContentParser {
 public:
  CScrivoContentToArray() = default;
  ~CScrivoContentToArray() override;

  void ClassBegins(int32_t first, int32_t last, const std::u16string& name) override;
  void ObjectFound(int32_t first, int32_t last, const std::u16string& name, const std::u16string& className) override;
  void MethodFound(int32_t first, int32_t last, const std::u16string& name) override;
  void ClassEnds(int32_t line) override;

  // On an empty array: scans `source` and keeps the code line after its
  // cursor in the entry at the cursor. The event handlers are marked by the
  // caller (MarkEventHandlers) when the text has a designed object.
  void Build(OutlineText* source);
  // Returns the entries to the pool.
  void Clear();
  bool Empty() const { return entries_.empty(); }
  size_t Count() const { return entries_.size(); }
  CScrivoContextInfo* At(size_t i) const { return entries_[i]; }
  const std::vector<CScrivoContextInfo*>& Entries() const { return entries_; }

  CScrivoContextInfo* FindEntryAtLine(int32_t line) const;
  int32_t EntryKindAtLine(int32_t line);
  int FindFirstClass() const;
  const std::u16string* GetFirstClassName() const;
  int FindClass(std::u16string_view name) const;
  CScrivoContextInfo* FindMethod(std::u16string_view className, std::u16string_view member) const;
  CScrivoContextInfo* FindClassAtLine(int32_t line) const;
  // The entry's first line, and the line before the next method of the same
  // class (else the entry's last line); false for an index out of range.
  bool MethodRange(size_t index, int32_t* first, int32_t* last) const;
  bool CheckLineRegion(int32_t line) const;
  std::u16string IndentFor(int32_t line) const;
  std::u16string UniqueMethodName(std::u16string_view base) const;
  // Turns the methods that events are bound to ("CLASS::METHOD" name ids)
  // into event handlers.
  void MarkEventHandlers(const std::vector<uint16_t>& handlerIds);
  void RestorePosition(const CScrivoContentToArray& snapshot, int32_t* line, int* column);
  void SkipMethodHeader(int32_t* line, int* column) const;
  int IndexOf(const CScrivoContextInfo* entry) const;

 protected:
  CScrivoContextInfo* Append(int32_t kind, const std::u16string& className, const std::u16string& name,
                             int32_t first, int32_t last);
  std::vector<CScrivoContextInfo*> entries_;
};

// An outline with a remembered cursor.
class CParseInfo : public CScrivoContentToArray {
 public:
  ~CParseInfo() override { Clear(); }
  void MakeSnapshot() {
    topLine = 1;
    cursorLine = 1;
    cursorColumn = 1;
  }
  void TakeCursor(OutlineText* source) {
    topLine = source->TopLine();
    cursorLine = source->CursorLine();
    cursorColumn = int16_t(source->CursorColumn());
  }
  // Takes the snapshot's cursor, mapped onto this outline.
  void RestoreFromSnapshot(const CParseInfo& snapshot);
  int32_t topLine = 1;
  int32_t cursorLine = 1;
  int16_t cursorColumn = 1;
};

// Builds the outline when it is empty and takes the text's cursor.
void EnsureContentArray(CParseInfo& outline, OutlineText* source);

// Three blanks per level.
std::u16string IndentBlanks(int levels);
// "class::member" interned in the name table (upper-cased there).
uint16_t InternQualifiedName(std::u16string_view className, std::u16string_view member);
// The name's text split at its first "::"; both empty when it has none.
void SplitQualifiedName(uint16_t nameId, std::u16string* className, std::u16string* member);
// The header marker line with its remark.
void AppendEndHeaderLine(std::u16string* text);
inline constexpr std::u16string_view kEndHeaderMarker = u"** END HEADER";
// Whether a line's text begins with the marker.
bool IsEndHeaderLine(std::u16string_view text);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

// Entries in the process-wide pool, for tests.
size_t ContextInfoPoolSize();

}  // namespace vorn::editor
