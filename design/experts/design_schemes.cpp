/*
 * Keeps the form designer's colour and font schemes, each a set of texts, in three places: rows of
 * a schemes table, the designer's settings and one cache shared by the whole process. CSchemesList
 * finds, reads, writes and deletes the rows. LoadCurrentScheme answers from the cache when it is
 * filled, otherwise from the table or the settings, and fills the cache with the result. A CScheme
 * is turned into a FormScheme before it is applied to a window or control. A non-empty title font
 * is what marks the cache as filled.
 */
#include "design/experts/design_schemes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "controls/fonts/default_fonts.h"
#include "data/engine/data_objects.h"
#include "data/objects/field_object.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/dialogs/msg_edit.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/form_window.h"
#include "forms/services/experts.h"
#include "host/framework/dialog.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/find_file.h"
#include "platform/text_api.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// An entry's position is the index of its text in a CScheme, so reordering entries would read and
// write texts in the wrong columns. The width serves twice: Open rejects a table whose column is
// wider, and Save cuts the text to it.
constexpr SchemeFieldInfo kSchemeFields[kSchemeTextCount] = {
    {u"SCHEMENAME", 30}, {u"FONTTITLE", 55},  {u"FONTTEXT", 55},   {u"FONTEDIT", 55},   {u"FONTPUSH", 55},
    {u"CLRBGFORM", 20},  {u"CLRFGTITLE", 20}, {u"CLRFGTEXT", 20},  {u"CLRFGEDIT", 20},  {u"CLRBGEDIT", 20},
    {u"CLRFGPUSH", 20},  {u"CLRBGPUSH", 20},  {u"CLRFGSHAPE", 20}, {u"CLRBGSHAPE", 20}, {u"IMAGEFORM", 105},
};

// The FormDesigner settings the current scheme is read from, in the order
// they are overlaid on the defaults, with the text each sets.
struct SchemeSetting {
  // The name SetSchemeSetting looks for, in any letter case.
  const char16_t* key;
  std::u16string (*get)();
  void (*set)(std::u16string_view);
  // Where the setting's text stands in a CScheme.
  int index;
};
// StoreCurrentScheme and SetSchemeSetting look settings up here too, so a scheme text without an
// entry would be neither read nor stored.
constexpr SchemeSetting kReadOrder[] = {
    {u"SchemeName", GetFormDesignerSchemeName, SetFormDesignerSchemeName, kSchemeTextName},
    {u"SchemeFontTitle", GetFormDesignerSchemeFontTitle, SetFormDesignerSchemeFontTitle, kSchemeFontTitle},
    {u"SchemeFontNonEdit", GetFormDesignerSchemeFontNonEdit, SetFormDesignerSchemeFontNonEdit, kSchemeFontText},
    {u"SchemeColorTitleForeground", GetFormDesignerSchemeColorTitleForeground, SetFormDesignerSchemeColorTitleForeground, kSchemeColorTitleFore},
    {u"SchemeColorNonEditForeground", GetFormDesignerSchemeColorNonEditForeground, SetFormDesignerSchemeColorNonEditForeground, kSchemeColorTextFore},
    {u"SchemeColorFormBackground", GetFormDesignerSchemeColorFormBackground, SetFormDesignerSchemeColorFormBackground, kSchemeColorForm},
    {u"SchemeImageForm", GetFormDesignerSchemeImageForm, SetFormDesignerSchemeImageForm, kSchemeImageForm},
    {u"SchemeFontEdit", GetFormDesignerSchemeFontEdit, SetFormDesignerSchemeFontEdit, kSchemeFontEdit},
    {u"SchemeFontPush", GetFormDesignerSchemeFontPush, SetFormDesignerSchemeFontPush, kSchemeFontPush},
    {u"SchemeColorEditForeground", GetFormDesignerSchemeColorEditForeground, SetFormDesignerSchemeColorEditForeground, kSchemeColorEditFore},
    {u"SchemeColorEditBackground", GetFormDesignerSchemeColorEditBackground, SetFormDesignerSchemeColorEditBackground, kSchemeColorEditBack},
    {u"SchemeColorPushForeground", GetFormDesignerSchemeColorPushForeground, SetFormDesignerSchemeColorPushForeground, kSchemeColorPushFore},
    {u"SchemeColorPushBackground", GetFormDesignerSchemeColorPushBackground, SetFormDesignerSchemeColorPushBackground, kSchemeColorPushBack},
    {u"SchemeColorShapeForeground", GetFormDesignerSchemeColorShapeForeground, SetFormDesignerSchemeColorShapeForeground, kSchemeColorShapeFore},
    {u"SchemeColorShapeBackground", GetFormDesignerSchemeColorShapeBackground, SetFormDesignerSchemeColorShapeBackground, kSchemeColorShapeBack},
};
// The order in which StoreCurrentScheme writes the settings. It is separate from the read order,
// and an index left out here would not be stored.
constexpr int kWriteOrder[] = {kSchemeTextName,       kSchemeColorTitleFore, kSchemeColorTextFore, kSchemeColorEditFore,
                               kSchemeColorEditBack,  kSchemeColorPushFore,  kSchemeColorPushBack, kSchemeColorShapeFore,
                               kSchemeColorShapeBack, kSchemeColorForm,      kSchemeFontTitle,     kSchemeFontText,
                               kSchemeFontEdit,       kSchemeFontPush,       kSchemeImageForm};

// Made empty on first use. It is returned by reference because callers replace the cached scheme
// by assigning to it.
CScheme& CurrentSchemeCache() {
  static CScheme cache;
  return cache;
}

std::u16string TrimTrailing(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

// "BtnText" and "BtnFace" give "BtnText/BtnFace". The slash is there even when one side is empty.
std::u16string Pair(const std::u16string& fore, const std::u16string& back) { return fore + u"/" + back; }


// The field's text on the current row, trailing blanks cut; empty when it
// cannot be read.
std::u16string ReadSchemeField(data::CRowset* rowset, std::u16string_view name) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  CVar value = LogicalFalseCell();
  // Releases the cell on each return below, including the one after a caught error.
  ReleaseCellOnExit guard{value};
  if (!field) return {};
  try {
    if (!GetMemberByName(field, u"value", value) || !value.Is(kFlagCharacter)) return {};
  } catch (const RuntimeError&) {
    // Catching is not enough: the current error number is cleared as well, so that an unreadable
    // field leaves no error behind.
    Errors().current = 0;
    return {};
  }
  return TrimTrailing(std::u16string(value.View()));
}

// Keeps only the face; the size and style in the text are dropped. A text that is empty or does
// not parse gives an empty face.
std::u16string FontFace(const std::u16string& fontText) {
  FontSpec spec;
  if (fontText.empty() || !ParseFontSpec(fontText, &spec, true)) return {};
  return spec.face;
}

// What a host path of a table is, for the file operations of the restore.
bool HostPath(const std::u16string& path, std::filesystem::path& out) {
  std::string host;
  // Zero means success here. On failure out is left untouched.
  if (WindowsToHostPath(path, host) != 0) return false;
  out = host;
  return true;
}

// ---- the name dialog ----

constexpr UINT kSchemeNameTemplate = 1300;
// The length equals the width of SCHEMENAME in kSchemeFields, so a name accepted here is not cut
// when Save writes it.
constexpr int kSchemeNameEdit = 200, kSchemeNameLength = 30;

// Asks for a scheme name and stores it through result_ only when the dialog ends with OK. Both
// pointers are borrowed and must stay valid while the dialog runs. Without a list the check for a
// taken name is skipped.
class CSchemeNameDialog final : public CDialog {
 public:
  CSchemeNameDialog(CWnd* owner, std::u16string* result, CSchemesList* list)
      : CDialog(kSchemeNameTemplate, owner), result_(result), list_(list) {}
  UINT HelpContext(UINT) override { return 1478; }
  bool OnInitDialog() override {
    const bool answer = CDialog::OnInitDialog();
    edit_.Attach(kSchemeNameEdit, this, 0, 0);
    SendDlgItemMessageW(hwnd, kSchemeNameEdit, EM_LIMITTEXT, kSchemeNameLength, 0);
    CenterWindow();
    return answer;
  }
  void OnOK() override {
    // The count given to GetDlgItemTextW includes the closing null, so 32 leaves room for the 30
    // characters the edit accepts. The returned length, which excludes the null, then cuts the
    // buffer to the text.
    std::u16string typed(kSchemeNameLength + 2, u'\0');
    typed.resize(static_cast<size_t>(GetDlgItemTextW(hwnd, kSchemeNameEdit, typed.data(), kSchemeNameLength + 2)));
    // Blanks go from both ends: "  Blue " becomes "Blue". A name of blanks alone becomes empty and
    // counts as missing.
    const size_t first = typed.find_first_not_of(u' ');
    typed = first == std::u16string::npos ? std::u16string() : TrimTrailing(typed.substr(first));
    if (typed.empty()) {
      App().MessageBox(ResourceString(kSchemeNameMissing), GetWindowText(), kMbOk | kMbIconExclamation);
      // The dialog stays open with the focus back in the edit.
      vorn::SetFocus(vorn::GetDlgItem(hwnd, kSchemeNameEdit));
      return;
    }
    if (list_ && list_->IsNameTaken(typed)) {
      std::u16string question(ResourceString(kSchemeReplaceQuestion));
      // Plain replacement of the first %s; the typed name is never used as a format, so a percent
      // sign in it does no harm.
      if (const size_t at = question.find(u"%s"); at != std::u16string::npos) question.replace(at, 2, typed);
      question = std::u16string(ResourceString(kSchemeNameQuestion)) + u"\n" + question;
      // Any answer but Yes returns without ending the dialog, so another name can be typed.
      if (App().MessageBox(question, GetWindowText(), kMbYesNo | kMbIconQuestion) != kIdYes) return;
    }
    if (result_) *result_ = typed;
    EndDialog(IDOK);
  }

 private:
  std::u16string* result_;
  CSchemesList* list_;
  CMsgEdit edit_;
};

// The forms ask for the current scheme through the expert services.
struct SchemeServices final : IExpertServices {
  bool CurrentDesignScheme(std::vector<std::u16string>* texts) override {
    CScheme scheme;
    LoadCurrentScheme(scheme);
    // For the default scheme the answer is false and texts is left as it was.
    if (IsDefaultSchemeName(scheme.Name())) return false;
    if (texts) texts->assign(scheme.texts.begin(), scheme.texts.end());
    return true;
  }
  void ApplyScheme(const std::vector<std::u16string>& texts, CPellanPanelObject* control) override {
    // The loop below indexes the vector without a check, so a list of any other length is ignored
    // as a whole.
    if (!control || texts.size() != kSchemeTextCount) return;
    CScheme scheme;
    for (int i = 0; i < kSchemeTextCount; ++i) scheme[i] = texts[static_cast<size_t>(i)];
    const FormScheme look = scheme.ToFormScheme();
    ApplySchemeToControl(look, control);
  }
};

}  // namespace

// The index is not checked; it must be from 0 to kSchemeTextCount - 1.
const SchemeFieldInfo& SchemeField(int index) { return kSchemeFields[index]; }

// Titles and plain texts have no background of their own and take the form's colour: the default
// scheme gives "Highlight/BtnFace" here.
std::u16string CScheme::GetTitleColors() const { return Pair(texts[kSchemeColorTitleFore], texts[kSchemeColorForm]); }
std::u16string CScheme::GetTextColors() const { return Pair(texts[kSchemeColorTextFore], texts[kSchemeColorForm]); }
std::u16string CScheme::GetEditColors() const { return Pair(texts[kSchemeColorEditFore], texts[kSchemeColorEditBack]); }
std::u16string CScheme::GetPushButtonColors() const {
  return Pair(texts[kSchemeColorPushFore], texts[kSchemeColorPushBack]);
}
std::u16string CScheme::GetShapeColors() const {
  return Pair(texts[kSchemeColorShapeFore], texts[kSchemeColorShapeBack]);
}

bool CScheme::SameLook(const CScheme& other) const {
  // Starts at 1 to leave out the name, so two schemes with different names can have the same look.
  // Font texts are compared whole, so a different size counts as a difference.
  for (int i = 1; i < kSchemeTextCount; ++i)
    if (!StrCompareNoCase((*this)[i], other[i])) return false;
  return true;
}

// Spreads the scheme's few colours and fonts over the control categories; entry fields, lists,
// browses and grids all share the edit colours and font. The font sizes and the form image do not
// go into the result.
FormScheme CScheme::ToFormScheme() const {
  FormScheme look;
  look.formColor = GetFormColor();
  // A font index of -1 leaves the category's fontName as FormScheme made it; lines and shapes are
  // set that way.
  auto set = [&](SchemeCategory category, std::u16string colors, int font) {
    look.entries[category].colorNormal = std::move(colors);
    if (font >= 0) look.entries[category].fontName = FontFace((*this)[font]);
  };
  set(kSchemeTitle, GetTitleColors(), kSchemeFontTitle);
  set(kSchemeText, GetTextColors(), kSchemeFontText);
  set(kSchemeLine, GetShapeForeColor(), -1);
  set(kSchemeButton, GetPushButtonColors(), kSchemeFontPush);
  set(kSchemeEntry, GetEditColors(), kSchemeFontEdit);
  set(kSchemeList, GetEditColors(), kSchemeFontEdit);
  set(kSchemeBrowse, GetEditColors(), kSchemeFontEdit);
  set(kSchemeShape, GetShapeColors(), -1);
  set(kSchemeTabBox, GetTextColors(), kSchemeFontText);
  set(kSchemeContainer, GetTextColors(), kSchemeFontText);
  set(kSchemeCategory4, GetTextColors(), kSchemeFontText);
  set(kSchemeGrid, GetEditColors(), kSchemeFontEdit);
  return look;
}

// Builds the scheme from the default control font and fixed colour names. The form image stays
// empty.
CScheme DefaultScheme() {
  const DefaultFontSettings& fonts = DefaultFonts();
  const std::u16string face = fonts.controlFace;
  auto number = [](int n) {
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
  };
  CScheme scheme;
  scheme[kSchemeTextName] = ResourceString(kDefaultSchemeName);
  // The title is 8 larger than the control font: with a control size of 10 the text ends in ",
  // 18".
  scheme[kSchemeFontTitle] = face + u", " + number(fonts.controlSize + 8);
  if (!DbcsEnabled) scheme[kSchemeFontTitle] += u" " + std::u16string(ResourceString(31210));
  scheme[kSchemeFontText] = face + u", " + number(fonts.controlSize);
  scheme[kSchemeFontEdit] = scheme[kSchemeFontText];
  scheme[kSchemeFontPush] = scheme[kSchemeFontText];
  scheme[kSchemeColorForm] = u"BtnFace";
  scheme[kSchemeColorTitleFore] = u"Highlight";
  scheme[kSchemeColorTextFore] = u"BtnText";
  scheme[kSchemeColorEditFore] = u"WindowText";
  scheme[kSchemeColorEditBack] = u"Window";
  scheme[kSchemeColorPushFore] = u"BtnText";
  scheme[kSchemeColorPushBack] = u"BtnFace";
  scheme[kSchemeColorShapeFore] = u"WindowText";
  scheme[kSchemeColorShapeBack] = u"Window";
  return scheme;
}

bool IsDefaultSchemeName(std::u16string_view name) {
  // StrCompareNoCase answers non-zero when the texts match, so this is true for the default name
  // in any letter case.
  return StrCompareNoCase(name, ResourceString(kDefaultSchemeName)) != 0;
}

std::u16string SchemesTablePath() {
  // The parts are joined without adding separators, so the home folder and the two folder strings
  // have to bring their own.
  return LoadedHomeFolder() + std::u16string(ResourceString(kSchemesFolder)) +
         std::u16string(ResourceString(kSchemesSubFolder)) + std::u16string(ResourceString(kSchemesTableName));
}

std::u16string SchemesRestorePath() {
  std::u16string path = SchemesTablePath();
  const size_t dot = path.rfind(u'.');
  const size_t slash = path.find_last_of(u"\\/");
  // A dot counts as the start of an extension only after the last slash: "C:\app\schemes.dbf"
  // gives "C:\app\schemes.org", while "C:\app.v1\schemes" is not cut and gives
  // "C:\app.v1\schemes.org".
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) path.resize(dot);
  return path + u".org";
}

// ---- the list ----

CSchemesList::~CSchemesList() { Close(); }

// Can be called at any time, also when nothing is open. path_ is kept, so that Open can be called
// again for the same table.
void CSchemesList::Close() {
  // Worked out before query_ is cleared, because the packing below depends on a table having been
  // open.
  const bool compact = compactOnClose_ && query_;
  if (query_) query_->Release();
  query_ = nullptr;
  // Only forgotten, not released: no count on the rowset object is held here.
  rowset_ = nullptr;
  valid_ = false;
  // Deleted rows are packed away once the table is closed.
  if (compact) {
    try {
      // A failure to pack is dropped, since closing has already been done by then.
      data::PackTableInDefaultDatabase(path_);
    } catch (const RuntimeError&) {
      Errors().current = 0;
    }
  }
  compactOnClose_ = false;
}

bool CSchemesList::Open() {
  // Opening again starts afresh, and rows deleted earlier are packed first.
  Close();
  if (path_.empty()) path_ = SchemesTablePath();
  if (!FileExists(path_)) return false;
  try {
    query_ = data::CreateDefaultQuery(path_, true, true);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    query_ = nullptr;
  }
  rowset_ = query_ ? data::QueryRowsetObject(query_) : nullptr;
  data::CRowset* rowset = data::RowsetOf(rowset_);
  bool sound = rowset != nullptr;
  // Each expected column must exist, hold characters and be no wider than its entry: SCHEMENAME
  // passes with 30 and fails with 31. The first misfit ends the loop, and the table is closed
  // again.
  for (int i = 0; sound && i < kSchemeTextCount; ++i) {
    data::CFieldProps* field = data::FieldOfObject(data::RowsetFieldByName(rowset, kSchemeFields[i].field));
    sound = field && (TypeFlags(field->valueType) & kFlagCharacter) && field->length <= kSchemeFields[i].width;
  }
  if (!sound) {
    Close();
    return false;
  }
  // Open can answer true with valid_ false. The reading methods then still work, as they ask only
  // for a rowset, but Save, Delete and RestoreOriginal refuse.
  valid_ = rowset->live;
  return true;
}

// Hands out a new scheme that the caller must delete and steps to the next row, so repeated calls
// after Rewind walk the table until null marks its end.
CScheme* CSchemesList::ReadCurrent() {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!rowset || rowset->endOfSet) return nullptr;
  auto scheme = std::make_unique<CScheme>();
  for (int i = 0; i < kSchemeTextCount; ++i) (*scheme)[i] = ReadSchemeField(rowset, kSchemeFields[i].field);
  // The unique_ptr still owns the scheme during this step, so an error thrown here does not leak
  // it.
  rowset->Next();
  return scheme.release();
}

// Needed before a listing, because ReadCurrent and FindRow both move the current row.
void CSchemesList::Rewind() {
  if (data::CRowset* rowset = data::RowsetOf(rowset_)) rowset->First();
}

// Searches from the first row and leaves the match as the current row, which LoadCurrent, Save and
// Delete rely on. After a miss the rowset stands at its end.
bool CSchemesList::FindRow(std::u16string_view name) {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!rowset) return false;
  rowset->First();
  while (!rowset->endOfSet) {
    if (StrCompareNoCase(ReadSchemeField(rowset, kSchemeFields[kSchemeTextName].field), name)) return true;
    rowset->Next();
  }
  return false;
}

// Tries three sources in turn: the filled cache, the scheme named in the settings, and, when no
// name is set, the default scheme overlaid with the single settings that are not empty.
void CSchemesList::LoadCurrent(CScheme& scheme) {
  scheme = CurrentSchemeCache();
  if (!scheme[kSchemeFontTitle].empty()) return;
  const std::u16string name = GetFormDesignerSchemeName();
  if (!name.empty()) {
    if (IsDefaultSchemeName(name)) {
      scheme = DefaultScheme();
    } else {
      // FindRow has to run first, as ReadCurrent reads whatever row is current. The unique_ptr
      // takes over the scheme that ReadCurrent allocates.
      std::unique_ptr<CScheme> row(query_ && FindRow(name) ? ReadCurrent() : nullptr);
      // A name no row has (the table gone or changed) answers the default
      // scheme, never a scheme of empty texts.
      scheme = row ? *row : DefaultScheme();
    }
  } else {
    scheme = DefaultScheme();
    bool applied = false;
    for (const SchemeSetting& setting : kReadOrder) {
      const std::u16string text = setting.get();
      if (text.empty()) continue;
      if (setting.index == kSchemeImageForm) {
        // An image is taken only when its file exists. It does not set applied, so the defaults
        // with nothing but an image added keep the default name.
        if (FileExists(text)) scheme[kSchemeImageForm] = text;
        continue;
      }
      scheme[setting.index] = text;
      applied = true;
    }
    // A mixture of single settings is a scheme of no name.
    if (applied) scheme[kSchemeTextName].clear();
  }
  // Kept whichever source it came from, so a later load does not see settings changed in the
  // meantime until ForgetCurrentScheme or StoreCurrentScheme runs.
  CurrentSchemeCache() = scheme;
}

bool CSchemesList::AskName(std::u16string& name, HWND owner) {
  // The dialog gets this list to look for a taken name, and that search moves the current row.
  CSchemeNameDialog dialog(owner ? CWnd::FromHandle(owner) : nullptr, &name, this);
  return dialog.DoModal() == IDOK;
}

bool CSchemesList::IsNameTaken(std::u16string_view name) {
  // The default name is reserved even when no table is open.
  if (IsDefaultSchemeName(name)) return true;
  return FindRow(name);
}

bool CSchemesList::Save(const CScheme& scheme, bool isNew) {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!valid_ || !rowset) return false;
  try {
    // A new scheme goes into an appended row; an existing one overwrites the row that FindRow
    // makes current, so it has to carry the name the row already has.
    if (isNew ? !rowset->BeginAppend() : !FindRow(scheme.Name())) return true;
    for (int i = 0; i < kSchemeTextCount; ++i) {
      ISupports* field = data::RowsetFieldByName(rowset, kSchemeFields[i].field);
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      // Cut to the listed width: of a font text with 60 characters the first 55 are stored.
      value.SetString(scheme[i].substr(0, static_cast<size_t>(kSchemeFields[i].width)));
      if (field) SetMemberByName(field, u"value", value);
    }
    rowset->Save();
  } catch (const RuntimeError&) {
    Errors().current = 0;
    // Drops the pending changes, so a row that was only partly filled in is not saved later.
    rowset->Abandon();
  }
  return true;
}

bool CSchemesList::Delete(std::u16string_view name) {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!valid_ || !rowset || !FindRow(name)) return false;
  try {
    if (!rowset->Delete()) return false;
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
  // The row is only deleted here; Close packs the table. The mark is set after the deletion has
  // succeeded, so a failed one causes no packing.
  compactOnClose_ = true;
  return true;
}

bool CSchemesList::RestoreOriginal() {
  if (!valid_) return false;
  std::u16string table = path_;
  // The table's file must not be open while it is replaced. The list stays closed afterwards,
  // whatever the outcome, so the caller has to call Open before using it again.
  Close();
  std::u16string original = table;
  const size_t dot = original.rfind(u'.');
  const size_t slash = original.find_last_of(u"\\/");
  if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash)) original.resize(dot);
  original += u".org";
  std::filesystem::path from, to;
  // Without a copy to restore from, the table's file is not replaced.
  if (!FileExists(original) || !HostPath(original, from) || !HostPath(table, to)) return false;
  // Copied beside the table first, then renamed over it: a copy that fails
  // half way leaves the table as it was.
  std::filesystem::path temporary = to;
  // Appended to the full name: "schemes.dbf" is copied to "schemes.dbf.restore".
  temporary += ".restore";
  std::error_code error;
  std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, error);
  if (!error) std::filesystem::rename(temporary, to, error);
  if (error) {
    // Reusing error loses the first failure's code, which is not needed any more: the answer is
    // false either way.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

void LoadCurrentScheme(CScheme& scheme) {
  CSchemesList* list = CSchemesList::Create();
  // The table is opened only when it may be needed, that is, with a scheme name set and the cache
  // not filled. The result of Open is not looked at, because LoadCurrent falls back to the default
  // scheme when no row can be read.
  if (!GetFormDesignerSchemeName().empty() && CurrentSchemeCache()[kSchemeFontTitle].empty()) list->Open();
  list->LoadCurrent(scheme);
  list->Release();
}

void StoreCurrentScheme(const CScheme& scheme) {
  // Walks the write order and finds the matching setter for each index. Empty texts are written
  // too, so nothing of the scheme before is left in the settings.
  for (int index : kWriteOrder)
    for (const SchemeSetting& setting : kReadOrder)
      if (setting.index == index) setting.set(scheme[index]);
  // The next load then answers with this scheme without opening the table.
  CurrentSchemeCache() = scheme;
}

// Changes the stored setting and not the cache; an already filled cache goes on answering the old
// text until ForgetCurrentScheme is called. A key that matches no entry gives false and changes
// nothing.
bool SetSchemeSetting(std::u16string_view key, std::u16string_view value) {
  for (const SchemeSetting& setting : kReadOrder)
    if (StrCompareNoCase(key, setting.key)) {
      setting.set(value);
      return true;
    }
  return false;
}

// The empty title font of a new CScheme is what makes the next LoadCurrent read the settings
// again.
void ForgetCurrentScheme() { CurrentSchemeCache() = CScheme(); }

void ApplySchemeToForm(CDefFormWind& window, const CScheme& scheme) {
  window.ApplyScheme(scheme.ToFormScheme());
  // The form's own property holds its colour too: the design source writes it.
  if (ISupports* form = window.LanguageObject(); form && !scheme.GetFormColor().empty()) {
    CVar color = LogicalFalseCell();
    ReleaseCellOnExit guard{color};
    color.SetString(scheme.GetFormColor());
    try {
      SetMemberByName(form, u"colorNormal", color);
    } catch (const RuntimeError&) {
      // The window already has the new look by now, so a form that refuses the property value is
      // not treated as a failure.
      Errors().current = 0;
    }
  }
}

void RegisterSchemeServices() {
  // Static because a pointer to it is registered, so it has to outlive this call.
  static SchemeServices services;
  RegisterExpertServices(&services);
}

}  // namespace vorn
