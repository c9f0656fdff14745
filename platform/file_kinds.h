// File kinds: every file the system opens, lists, compiles, runs or offers
// in a file dialog is classified by a kind number 0 to 102 that stands for
// one default extension and its texts, category, flags and picture. The
// numbers are the rows of one table (file_kinds.cpp) and are shared by the
// whole system. 97 is the kind of an unknown extension, 98 all files, and a
// name that begins with ":" (a table of a database alias) is kind 30. Also
// the extension operations that name a source's compiled file and the
// file-type lists from which file dialogs build their filters. A kind
// outside the table is treated as 97 by every operation.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

using FileKind = int;
constexpr int kFileKindCount = 103;
constexpr FileKind kFileKindUnknown = 97;
constexpr FileKind kFileKindAllFiles = 98;

// The kinds the system names in code.
constexpr FileKind FileKindWfm() { return 1; }
constexpr FileKind FileKindWfo() { return 2; }
constexpr FileKind FileKindCfm() { return 3; }
constexpr FileKind FileKindCfo() { return 4; }
constexpr FileKind FileKindRep() { return 9; }
constexpr FileKind FileKindReo() { return 10; }
constexpr FileKind FileKindCrp() { return 11; }
constexpr FileKind FileKindCro() { return 12; }
constexpr FileKind FileKindLab() { return 17; }
constexpr FileKind FileKindPrg() { return 23; }
constexpr FileKind FileKindPro() { return 24; }
constexpr FileKind FileKindDmd() { return 38; }
constexpr FileKind FileKindDmo() { return 39; }
constexpr FileKind FileKindCdm() { return 40; }
constexpr FileKind FileKindCdo() { return 41; }
// The backups a restructure keeps: table, index, memo, and a table kept by
// a language-driver conversion.
constexpr FileKind FileKindDbk() { return 73; }
constexpr FileKind FileKindTbk() { return 74; }
constexpr FileKind FileKindMbk() { return 75; }
constexpr FileKind FileKindCvt() { return 76; }
// The kind of the default table type (SET DBTYPE): type 2 gives 31, any other 30.
constexpr FileKind CurrentTableFileKind(int tableType) { return tableType == 2 ? 31 : 30; }

// ---- lookups ----

std::u16string_view GetFileKindExtension(FileKind kind);  // with its dot; empty for 97
// A name in the user's temporary folder for a scrap of text, at most 260
// characters: the leading word (string 34278), a blank, an apostrophe, at
// most 14 characters of the text (those no file name may hold removed,
// other control characters as blanks; fewer when the name would be too
// long), "...", an apostrophe and the extension of `kind`.
std::u16string MakeScrapFileName(std::u16string_view text, FileKind kind);
// The first kind whose extension (dot included) equals the text, case
// ignored; 97 when none does.
FileKind FileKindFromName(std::u16string_view extension);
// 30 for a name that begins with ":", else the kind of the path's extension.
FileKind FileKindOfName(std::u16string_view path);
int FileKindCategory(FileKind kind);
bool IsImageFileKind(FileKind kind);
bool IsTableFileKind(FileKind kind);
int FileKindRunVerbId(FileKind kind);     // -1 for none
int FileKindDesignVerbId(FileKind kind);  // -1 for none
std::u16string FileKindRunVerb(FileKind kind);     // the text; empty for none
std::u16string FileKindDesignVerb(FileKind kind);  // the text; empty for none
bool HasRunVerb(FileKind kind);
bool HasDesignVerb(FileKind kind);
bool DesignsInSourceEditor(FileKind kind);
int FileKindLabelId(FileKind kind);
int FileKindImageIndex(FileKind kind);
// "label (*.ext)" with the extension lower-cased; "(*.*)" for kind 97.
std::u16string FileKindFilterEntry(FileKind kind);
// "*" and the extension; empty for a kind without one.
std::u16string FileKindPattern(FileKind kind);

bool IsListedFileKind(FileKind kind);
bool IsTextSourceKind(FileKind kind);
bool IsCompiledSourceKind(FileKind kind);
bool IsRunnableFileKind(FileKind kind);
bool IsCompiledSourceKindNotHeader(FileKind kind);
// The object file of a compiled source: the extension ends in "o" (".ico" not).
bool IsCompiledFileKind(FileKind kind);
bool IsCompiledSourceFileName(std::u16string_view path);
bool IsCompiledSourceFileNameNotHeader(std::u16string_view path);
bool IsRunnableFileName(std::u16string_view path);
bool IsCompiledFileName(std::u16string_view path);

// ";"-separated extensions without their dots, in kind order.
std::u16string TextSourceExtensionList();
std::u16string DescribedExtensionList();
std::u16string SecondTextExtensionList();
std::u16string CompiledSourceExtensionList();

// ---- extension operations ----

// Replaces the path's extension (or adds one) by the kind's.
std::u16string& ChangeExtensionToKind(std::u16string& path, FileKind kind);
// The compiled file's name of a source: a.prg -> a.pro, x.wfm -> x.wfo,
// a -> a.pro, "a." -> a.pro. Answers 1 when the name already ends in "o"
// and is left as it is, else 0.
int MakeCompiledFileName(std::u16string& path);
// A temporary source file removed with the compiled file made from it.
void RemoveTempFile(const std::u16string& fileName);

// ---- preferred kinds ----

// Makes the kind the only preferred one of its category.
void SetPreferredFileKind(FileKind kind);
// The first preferred kind of the category; 97 when none.
FileKind PreferredFileKindOfCategory(int category);

// ---- file-type lists ----

class CFileTypeList {
 public:
  CFileTypeList() = default;
  // The kinds of one category, the preferred one first.
  explicit CFileTypeList(int category, bool includeCompiled = false);
  const std::vector<uint16_t>& Kinds() const { return kinds_; }
  void Add(FileKind kind) { kinds_.push_back(static_cast<uint16_t>(kind)); }
  // Every kind of the category in table order, leaving out compiled kinds
  // unless asked and kinds 15 and 16 on double-byte systems; the preferred
  // kind (or `first`) goes where this call began.
  void AddCategoryPreferredFirst(int category, bool includeCompiled);
  void AddCategory(int category, FileKind first, bool includeCompiled);
  // Every listed kind with `first` in front, or the one kind of the pattern
  // ("*.prg") when it is known but not listed.
  void FillForFilter(std::u16string_view pattern, FileKind first);
  // The filter text of a file dialog ("label (*.ext)|*.ext|...||" and a
  // zero character); answers the 1-based entry to preselect. `currentName`
  // holds the dialog's file name: its extension is the default one; the
  // grouped form may replace it by the default category's patterns.
  int BuildFilter(std::u16string& out, std::u16string& currentName, bool grouped, bool store) const;

 private:
  std::vector<uint16_t> kinds_;
};

}  // namespace vorn
