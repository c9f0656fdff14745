/*
 * Gives typed access to the project control behind a document: a table maps each ProjectMember to
 * the control's member name and value kind, and the getters, setters and calls look the name up
 * there and pass VARIANTs or strings to the CActiveXDoc base. On top of these stand the parsed
 * parameters and defines, the lists of files for the target, and the document's steps from
 * creation through saving to closing. The New Project dialog is plugged in from outside with
 * SetNewProjectDialog before a new document is made. Its callback and the cancelled flag are
 * shared by all documents, while the chosen file and folder and the reserved file name belong to
 * one document.
 */
#include "ide/explorer/project_explorer_doc.h"

#include "engine/objects/file_names.h"

#include "engine/builtins/recent_lists.h"
#include "engine/interp/message_boxes.h"
#include "engine/services/navigator.h"
#include "host/os/text.h"
#include "ide/explorer/project_verbs.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {
namespace {

using M = ProjectMember;
using K = MemberKind;

// Rows must stand in the order of the ProjectMember enumerators, because ProjectMemberInfo uses
// the enumerator as index. The last column tells whether MemberName may add "AsTitle";
// GetSelectedFileNamesAsTitle is a row of its own and so has false there.
constexpr ProjectMemberRow kMembers[] = {
    {M::RegistryRootKey, u"RegistryRootKey", K::Text, false},
    {M::GlobalSettingsFileName, u"GlobalSettingsFileName", K::Text, false},
    {M::FileName, u"FileName", K::Text, false},
    {M::ProjectLocation, u"ProjectLocation", K::Text, false},
    {M::ProjectsRootLocation, u"ProjectsRootLocation", K::Text, false},
    {M::IsModified, u"IsModified", K::Flag, false},
    {M::ProjectPropertiesModified, u"ProjectPropertiesModified", K::Flag, false},
    {M::MainProjectFileExtensions, u"MainProjectFileExtensions", K::Text, false},
    {M::ExcludeFromBuildExtensions, u"ExcludeFromBuildExtensions", K::Text, false},
    {M::MainProjectFileName, u"MainProjectFileName", K::Text, true},
    {M::BuildFileName, u"BuildFileName", K::Text, true},
    {M::IconFileName, u"IconFileName", K::Text, true},
    {M::BmpFileName, u"BmpFileName", K::Text, true},
    {M::LogFileName, u"LogFileName", K::Text, false},
    {M::Parameters, u"Parameters", K::Text, false},
    {M::Defines, u"Defines", K::Text, false},
    {M::Author, u"Author", K::Text, false},
    {M::Description, u"Description", K::Text, false},
    {M::WebApplication, u"WebApplication", K::Long, false},
    {M::ListViewType, u"ListViewType", K::Short, false},
    {M::IsMainProjectFileSelectedItem, u"IsMainProjectFileSelectedItem", K::Flag, false},
    {M::ExcludeFromBuildSelectedItems, u"ExcludeFromBuildSelectedItems", K::Flag, false},
    {M::IncludeInTargetSelectedItems, u"IncludeInTargetSelectedItems", K::Flag, false},
    {M::SelectedFolderName, u"SelectedFolderName", K::Text, false},
    {M::SelectedFolderExtensions, u"SelectedFolderExtensions", K::Text, false},
    {M::SelectedFolderIsCustom, u"SelectedFolderIsCustom", K::Flag, false},
    {M::OpenDocument, u"OpenDocument", K::StringMethod, false},
    {M::NewDocument, u"NewDocument", K::StringMethod, false},
    {M::SaveDocument, u"SaveDocument", K::BoolMethod, false},
    {M::CloseDocument, u"CloseDocument", K::BoolMethod, false},
    {M::GetFileNames, u"GetFileNames", K::ListMethod, false},
    {M::GetSelectedFileNames, u"GetSelectedFileNames", K::ListMethod, false},
    {M::GetSelectedFileNamesAsTitle, u"GetSelectedFileNamesAsTitle", K::ListMethod, false},
    {M::GetBuildFileNames, u"GetBuildFileNames", K::ListMethod, false},
    {M::GetFileNamesForTarget, u"GetFileNamesForTarget", K::ListMethod, false},
    {M::GetPossibleMainFileNames, u"GetPossibleMainFileNames", K::ListMethod, true},
    {M::GetPossibleIconFileNames, u"GetPossibleIconFileNames", K::ListMethod, true},
    {M::GetPossibleBmpFileNames, u"GetPossibleBmpFileNames", K::ListMethod, true},
    {M::AddFileName, u"AddFileName", K::BoolMethod, false},
    {M::RefreshViewerForSelectedFile, u"RefreshViewerForSelectedFile", K::BoolMethod, false},
    {M::AddFolder, u"AddFolder", K::BoolMethod, false},
    {M::DeleteSelectedItems, u"DeleteSelectedItems", K::BoolMethod, false},
    {M::CanDeleteSelectedItems, u"CanDeleteSelectedItems", K::BoolMethod, false},
    // The control's member is spelled so.
    {M::CanExcludeFromBuilSelectedItems, u"CanExcludeFromBuilSelectedItems", K::BoolMethod, false},
    {M::CanIncludeInTargetSelectedItems, u"CanIncludeInTargetSelectedItems", K::BoolMethod, false},
    {M::CanSetSelectedAsMainProjectFile, u"CanSetSelectedAsMainProjectFile", K::BoolMethod, false},
    {M::CanChangeListViewType, u"CanChangeListViewType", K::BoolMethod, false},
    {M::IsSelectedFolderRoot, u"IsSelectedFolderRoot", K::BoolMethod, false},
    {M::UpdateListViewInfo, u"UpdateListViewInfo", K::BoolMethod, false},
    {M::UpdateForSelectedFolderChange, u"UpdateForSelectedFolderChange", K::BoolMethod, false},
};
// Catches a row left out or added, but not two rows exchanged; the order has to be kept by hand.
static_assert(std::size(kMembers) == static_cast<size_t>(ProjectMember::Count));

// A static inside a function is built on first use, so the callback can be set even while other
// static objects are being initialized.
CProjectExplorerDoc::NewProjectDialog& Dialog() {
  static CProjectExplorerDoc::NewProjectDialog dialog;
  return dialog;
}
// Set when a new document ends without a chosen project, and kept until the next OnNewDocument or
// ClearNewProjectCancelled. OnCloseDocument reads it too.
bool gNewProjectCancelled = false;

// Only space and tab count as blanks; a line break would stay part of an argument or value.
bool IsProjectBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The result points into the caller's text and is valid only as long as that text lives.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsProjectBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsProjectBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A quoted run from `i` (the opening quote) to its closing quote, both kept;
// false when it is never closed.
bool QuotedRun(std::u16string_view text, size_t& i, std::u16string& out) {
  const char16_t quote = text[i];
  const size_t close = text.find(quote, i + 1);
  // i and out change only on success. The closing quote must be the same character as the opening
  // one, so "it's" in double quotes is one run; there is no escape for a quote inside.
  if (close == std::u16string_view::npos) return false;
  out = std::u16string(text.substr(i, close - i + 1));
  i = close + 1;
  return true;
}

}  // namespace

// The index is not checked, so ProjectMember::Count must not be passed.
const ProjectMemberRow& ProjectMemberInfo(ProjectMember member) { return kMembers[static_cast<size_t>(member)]; }

// The text a, "b c" 'd' gives three arguments: a, "b c" and 'd', the last two with their quotes.
// Blanks and commas separate alike, and several in a row make no empty argument.
std::vector<std::u16string> SplitProjectParameters(std::u16string_view raw) {
  std::vector<std::u16string> arguments;
  const std::u16string_view text = Trimmed(raw);
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (IsProjectBlank(text[i]) || text[i] == u',')) ++i;
    if (i >= text.size()) break;
    // A quote opens a run only at the start of an argument; further in, it is an ordinary
    // character.
    if (text[i] == u'"' || text[i] == u'\'') {
      std::u16string argument;
      // An opening quote that is never closed ends the splitting; the arguments found before it
      // are returned.
      if (!QuotedRun(text, i, argument)) break;
      arguments.push_back(std::move(argument));
      continue;
    }
    const size_t start = i;
    while (i < text.size() && !IsProjectBlank(text[i]) && text[i] != u',') ++i;
    arguments.emplace_back(text.substr(start, i - start));
  }
  return arguments;
}

// Appends to names and keeps values at the same length, so equal indexes belong together. The text
// A=1, B, C = "x y" adds A, B and C with the values 1, an empty one and "x y" in its quotes. True
// means that at least one name was added.
bool SplitProjectDefines(std::u16string_view raw, std::vector<std::u16string>& names,
                         std::vector<std::u16string>& values) {
  const size_t before = names.size();
  const std::u16string_view text = Trimmed(raw);
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && IsProjectBlank(text[i])) ++i;
  };
  while (i < text.size()) {
    while (i < text.size() && (IsProjectBlank(text[i]) || text[i] == u',')) ++i;
    if (i >= text.size()) break;
    const size_t start = i;
    while (i < text.size() && !IsProjectBlank(text[i]) && text[i] != u'=' && text[i] != u',') ++i;
    if (i == start) {
      ++i;  // a value without a name
      continue;
    }
    names.emplace_back(text.substr(start, i - start));
    // Gives the new name an empty value at once, so values.back() below is its slot and a name
    // without "=" needs nothing more.
    values.resize(names.size());
    skipBlanks();
    // Blanks may stand before the equals sign, so they are skipped before looking for it. Anything
    // else found there begins the next name: A B gives two names with empty values.
    if (i >= text.size() || text[i] != u'=') continue;
    ++i;
    skipBlanks();
    if (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
      std::u16string value;
      // For an unclosed quote the name stays with its empty value, and the rest of the text is
      // dropped.
      if (!QuotedRun(text, i, value)) break;
      values.back() = std::move(value);
      continue;
    }
    // The run may be empty, as in "A=, B" or when the text ends after the equals sign; the value
    // is then empty.
    const size_t valueStart = i;
    while (i < text.size() && !IsProjectBlank(text[i]) && text[i] != u',') ++i;
    values.back() = std::u16string(text.substr(valueStart, i - valueStart));
  }
  // Also brings the lengths together when the loop added no name at all.
  values.resize(names.size());
  return names.size() > before;
}

// An empty callback may be set; OnNewDocument then behaves as if the user had cancelled.
void CProjectExplorerDoc::SetNewProjectDialog(NewProjectDialog dialog) { Dialog() = std::move(dialog); }
bool CProjectExplorerDoc::NewProjectCancelled() { return gNewProjectCancelled; }
void CProjectExplorerDoc::ClearNewProjectCancelled() { gNewProjectCancelled = false; }

// A document without a path has nothing to open, so the control is started with its NewDocument
// member instead.
std::u16string CProjectExplorerDoc::GetOpenMethodName() const {
  return GetPathName().empty() ? u"NewDocument" : u"OpenDocument";
}

// asTitle is ignored for a member whose row has no title form, so callers may pass it on without
// checking.
std::u16string CProjectExplorerDoc::MemberName(ProjectMember member, bool asTitle) const {
  const ProjectMemberRow& row = ProjectMemberInfo(member);
  std::u16string name = row.name;
  if (asTitle && row.hasTitleForm) name += u"AsTitle";
  return name;
}

bool CProjectExplorerDoc::GetText(ProjectMember member, std::u16string& out, bool asTitle) {
  // Only for the project location does a failed read leave an empty text; for other members out
  // keeps what the caller had in it.
  if (member == M::ProjectLocation) out.clear();
  VARIANT v;
  VariantInit(&v);
  if (!GetProperty(MemberName(member, asTitle), VT_BSTR, v)) return false;
  // A null BSTR is a valid empty string. Taking the length from SysStringLen keeps characters
  // after an embedded zero.
  out = v.bstrVal ? std::u16string(v.bstrVal, SysStringLen(v.bstrVal)) : std::u16string();
  VariantClear(&v);
  return true;
}

bool CProjectExplorerDoc::SetText(ProjectMember member, std::u16string_view text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  // A string_view need not end in a zero, so the length is passed. The BSTR belongs to this method
  // and is freed by VariantClear whether or not the property was set.
  v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  const bool done = SetProperty(MemberName(member, false), v);
  VariantClear(&v);
  return done;
}

bool CProjectExplorerDoc::GetFlag(ProjectMember member) {
  VARIANT v;
  VariantInit(&v);
  // A failed read and a property that is false give the same answer; the caller cannot tell them
  // apart.
  if (!GetProperty(MemberName(member, false), VT_BOOL, v)) return false;
  // VARIANT_TRUE is -1, not 1, so the value is compared with VARIANT_FALSE.
  return v.boolVal != VARIANT_FALSE;
}

bool CProjectExplorerDoc::SetFlag(ProjectMember member, bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return SetProperty(MemberName(member, false), v);
}

bool CProjectExplorerDoc::GetNumber(ProjectMember member, int32_t& out) {
  // The table's kind selects the type asked for, and the same type selects the VARIANT field to
  // read; iVal is widened to 32 bits with its sign.
  const VARTYPE type = ProjectMemberInfo(member).kind == K::Short ? VT_I2 : VT_I4;
  VARIANT v;
  VariantInit(&v);
  if (!GetProperty(MemberName(member, false), type, v)) return false;
  out = type == VT_I2 ? v.iVal : v.lVal;
  return true;
}

bool CProjectExplorerDoc::SetNumber(ProjectMember member, int32_t value) {
  VARIANT v;
  VariantInit(&v);
  if (ProjectMemberInfo(member).kind == K::Short) {
    v.vt = VT_I2;
    // Only -32768 to 32767 fit a Short member; 70000 would arrive as 4464.
    v.iVal = static_cast<int16_t>(value);
  } else {
    v.vt = VT_I4;
    v.lVal = value;
  }
  return SetProperty(MemberName(member, false), v);
}

bool CProjectExplorerDoc::Call(ProjectMember member) { return InvokeBoolMethod(MemberName(member, false)); }

bool CProjectExplorerDoc::CallWithText(ProjectMember member, std::u16string_view text) {
  return InvokeStringArgMethod(MemberName(member, false), text);
}

bool CProjectExplorerDoc::GetList(ProjectMember member, std::vector<std::u16string>& list, bool asTitle) {
  return InvokeStringListMethod(MemberName(member, asTitle), list);
}

std::u16string CProjectExplorerDoc::GetFileName() {
  std::u16string name;
  GetText(M::FileName, name);
  return name;
}

std::u16string CProjectExplorerDoc::GetProjectLocation() {
  std::u16string folder;
  GetText(M::ProjectLocation, folder);
  return folder;
}

bool CProjectExplorerDoc::SaveDocument() {
  // A failed save returns before the navigator and the recent list are touched, so only a saved
  // project gets listed.
  if (!Call(M::SaveDocument)) return false;
  RefreshNavigator();
  const std::u16string name = GetFileName();
  if (!name.empty()) RecentListManager().AddFile(name, 0, 4);
  return true;
}

// True only when the control took the file. After a refusal, refresh asks for the viewer to be
// redrawn if that file is the first selected one, compared without case; the answer is still
// false.
bool CProjectExplorerDoc::AddFileName(std::u16string_view file, bool reportExisting, bool refresh) {
  if (InvokeStringBoolArgMethod(MemberName(M::AddFileName, false), file, reportExisting)) return true;
  if (!refresh) return false;
  std::vector<std::u16string> selected;
  GetList(M::GetSelectedFileNames, selected);
  if (!selected.empty() && EqualNoCase(selected.front(), file)) Call(M::RefreshViewerForSelectedFile);
  return false;
}

bool CProjectExplorerDoc::AddFolder(std::u16string_view name, std::u16string_view extensions) {
  return InvokeTwoStringArgMethod(MemberName(M::AddFolder, false), name, extensions);
}

std::vector<std::u16string> CProjectExplorerDoc::ParseParameters() {
  std::u16string text;
  GetText(M::Parameters, text);
  return SplitProjectParameters(text);
}

// Quoted arguments keep their quotes, so with a comma as separator the text a "b c" becomes a,"b
// c". No argument is ever empty, which is why a non-empty out is enough to tell that a separator
// is due.
std::u16string CProjectExplorerDoc::JoinParameters(char16_t separator) {
  std::u16string out;
  for (const std::u16string& argument : ParseParameters()) {
    if (!out.empty()) out.push_back(separator);
    out += argument;
  }
  return out;
}

bool CProjectExplorerDoc::ParseDefines(std::vector<std::u16string>& names, std::vector<std::u16string>& values) {
  std::u16string text;
  GetText(M::Defines, text);
  return SplitProjectDefines(text, names, values);
}

// Gives the compiled names of the build files in their own order, but with the main file moved to
// the front: for the build files a.prg, b.prg and c.prg with b.prg as main, the order is b, a, c.
std::vector<std::u16string> CProjectExplorerDoc::GetTargetObjectFileNames() {
  std::u16string main;
  GetText(M::MainProjectFileName, main);
  std::vector<std::u16string> build, targets;
  GetList(M::GetBuildFileNames, build);
  for (const std::u16string& file : build) {
    // The copy is renamed in place, while the source name is kept for the comparison with the main
    // file, which is a source name too.
    std::u16string compiled = file;
    MakeCompiledFileName(compiled);
    // Without a main file the order stays that of the build list; the test for empty keeps an
    // empty entry from matching.
    if (!main.empty() && EqualNoCase(file, main)) targets.insert(targets.begin(), compiled);
    else targets.push_back(compiled);
  }
  return targets;
}

std::vector<std::u16string> CProjectExplorerDoc::GetTargetFileNames() {
  // The compiled names are fetched first, and the same vector is then handed to the control's own
  // list call.
  std::vector<std::u16string> targets = GetTargetObjectFileNames();
  GetList(M::GetFileNamesForTarget, targets);
  return targets;
}

// Needs the control to be reachable, since the registry root is read from it and both extension
// lists are written back to it. The lists are extensions without dots, joined by semicolons.
void CProjectExplorerDoc::LoadProjectVerbs() {
  std::u16string root;
  GetText(M::RegistryRootKey, root);
  LoadProjectVerbList(root);
  SetText(M::ExcludeFromBuildExtensions, CompiledSourceExtensionList());
  SetText(M::MainProjectFileExtensions, u"wfm;rep;lab;prg");
}

bool CProjectExplorerDoc::OnNewDocument() {
  // Reset first, so a failure in the base class is not mistaken for an earlier cancel: both return
  // false, but only a cancel sets the flag.
  gNewProjectCancelled = false;
  if (!CActiveXDoc::OnNewDocument()) return false;
  std::u16string file, folder;
  // The dialog runs only after the base class has accepted the new document. Choices from an
  // earlier run are cleared on cancel, so they cannot be taken for new ones.
  if (!Dialog() || !Dialog()(file, folder)) {
    newFile_.clear();
    newFolder_.clear();
    gNewProjectCancelled = true;
    return false;
  }
  newFile_ = std::move(file);
  newFolder_ = std::move(folder);
  return true;
}

// True lets the caller go on, false holds it back. Answer 2 passes on the result of the save, so a
// failed save also holds it back; answer 3 gives up the changes and clears the modified flag; any
// other answer returns false.
bool CProjectExplorerDoc::SaveModified() {
  if (!GetIsModified()) return true;
  const std::u16string_view word = ResourceString(35242);
  // The word from the resources names the kind of document in the question; "Project" stands in
  // when the string is empty.
  switch (AskSaveChanges(GetPathName(), word.empty() ? std::u16string_view(u"Project") : word, false)) {
    case 2: return SaveDocument();
    case 3: SetFlag(M::IsModified, false); return true;
    default: return false;
  }
}

void CProjectExplorerDoc::ReserveProjectFile(const std::u16string& file) {
  // The same file in other letter case keeps its hold, and an empty name does not end the present
  // one.
  if (file.empty() || UpperText(file) == UpperText(reservedFile_)) return;
  // One document holds at most one name, so the old hold is given back before the new one is
  // taken; reservedFile_ records what OnCloseDocument has to release.
  if (!reservedFile_.empty()) GetFileNameManager().Release(reservedFile_);
  GetFileNameManager().Reserve(file, true);
  reservedFile_ = file;
}

void CProjectExplorerDoc::OnCloseDocument() {
  // After a cancelled New Project no project was opened in the control, so there is none to close;
  // without a dispatch there is no control to call.
  if (Dispatch() && !gNewProjectCancelled) Call(M::CloseDocument);
  // The hold taken when the project was shown ends with the window.
  if (!reservedFile_.empty()) GetFileNameManager().Release(reservedFile_);
  // Emptied so that a second close does not release the name again. The base class closes last,
  // and nothing here uses the document after that.
  reservedFile_.clear();
  CActiveXDoc::OnCloseDocument();
}

}  // namespace vorn
