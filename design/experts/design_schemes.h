// Colour and font schemes of new forms: a scheme is fifteen texts (a name,
// four font texts, nine colour texts and a background image) that the form
// expert and the form designer apply to a form. CScheme is the value and
// its derived colour pairs; CSchemesList reads, finds, saves, deletes and
// restores the schemes stored in the shipped schemes table (below the home
// folder, its restore copy ".org" beside it) and answers the current scheme
// (LoadCurrent: the program-wide cache, else the FormDesigner settings,
// else the built-in default); StoreCurrentScheme writes a scheme to the
// settings and the cache. RegisterSchemeServices hands the current scheme
// to the forms (controls placed on a designed form take it).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

class CDefFormWind;
struct ISupports;
struct FormScheme;

// The texts in their fixed order, which also names the table's fields.
enum SchemeText : int {
  kSchemeTextName, kSchemeFontTitle, kSchemeFontText, kSchemeFontEdit, kSchemeFontPush, kSchemeColorForm,
  kSchemeColorTitleFore, kSchemeColorTextFore, kSchemeColorEditFore, kSchemeColorEditBack, kSchemeColorPushFore,
  kSchemeColorPushBack, kSchemeColorShapeFore, kSchemeColorShapeBack, kSchemeImageForm, kSchemeTextCount,
};
struct SchemeFieldInfo {
  const char16_t* field;  // the table's field, "SCHEMENAME" ...
  int32_t width;          // the widest the field may be
};
const SchemeFieldInfo& SchemeField(int index);

inline constexpr unsigned kDefaultSchemeName = 33708, kSchemesTableName = 33711, kSchemesFolder = 33718,
                          kSchemesSubFolder = 33720, kSchemeNameQuestion = 33696, kSchemeReplaceQuestion = 33697,
                          kSchemeNameMissing = 33698;

class CScheme {
 public:
  std::array<std::u16string, kSchemeTextCount> texts;

  std::u16string& operator[](int i) { return texts[static_cast<size_t>(i)]; }
  const std::u16string& operator[](int i) const { return texts[static_cast<size_t>(i)]; }
  const std::u16string& Name() const { return texts[kSchemeTextName]; }

  std::u16string GetTitleColors() const;       // title fore / form
  std::u16string GetTextColors() const;        // text fore / form
  std::u16string GetTextColors2() const { return GetTextColors(); }
  std::u16string GetEditColors() const;        // edit fore / edit back
  std::u16string GetPushButtonColors() const;  // push fore / push back
  std::u16string GetShapeColors() const;       // shape fore / shape back
  std::u16string GetFormColor() const { return texts[kSchemeColorForm]; }
  std::u16string GetFormColor2() const { return GetFormColor(); }
  std::u16string GetShapeForeColor() const { return texts[kSchemeColorShapeFore]; }
  // Texts 1 to 14 equal in collation order, case ignored (the name is not compared).
  bool SameLook(const CScheme& other) const;
  // What a form window applies: the form colour and per kind of control
  // its colours and font face (a font text that does not parse leaves the
  // control's font).
  FormScheme ToFormScheme() const;
};

// The built-in default: the name of string 33708, the control font (the
// title 8 points larger and bold), the system's colours, no image.
CScheme DefaultScheme();
bool IsDefaultSchemeName(std::u16string_view name);
// The schemes table: the home folder, strings 33718, 33720 and 33711; its
// restore copy with ".org" for the extension.
std::u16string SchemesTablePath();
std::u16string SchemesRestorePath();

struct ISchemesList {
  virtual void Release() = 0;                                      // 0
  virtual bool Open() = 0;                                         // 1
  virtual CScheme* NewDefault() = 0;                               // 2
  virtual CScheme* ReadCurrent() = 0;                              // 3: null at the end
  virtual void LoadCurrent(CScheme& scheme) = 0;                   // 4
  virtual bool AskName(std::u16string& name, HWND owner) = 0;      // 5
  virtual bool IsNameTaken(std::u16string_view name) = 0;          // 6
  virtual bool IsDefaultName(std::u16string_view name) = 0;        // 7
  virtual bool Save(const CScheme& scheme, bool isNew) = 0;        // 8
  virtual bool Delete(std::u16string_view name) = 0;               // 9
  virtual bool RestoreOriginal() = 0;                              // 10
  virtual bool IsValid() = 0;                                      // 11

 protected:
  virtual ~ISchemesList() = default;
};

class CSchemesList final : public ISchemesList {
 public:
  // A closed list; Release deletes it.
  static CSchemesList* Create() { return new CSchemesList; }

  void Release() override { delete this; }
  // The table opened live, its fifteen fields checked: each must exist, be
  // a character field and be no wider than its width. False (and closed)
  // for a missing, unreadable or unsound table.
  bool Open() override;
  CScheme* NewDefault() override { return new CScheme(DefaultScheme()); }
  // The current row's texts (trailing blanks cut), then the next row.
  CScheme* ReadCurrent() override;
  void LoadCurrent(CScheme& scheme) override;
  bool AskName(std::u16string& name, HWND owner) override;
  // The default name (case ignored) or a stored row of that name.
  bool IsNameTaken(std::u16string_view name) override;
  bool IsDefaultName(std::u16string_view name) override { return IsDefaultSchemeName(name); }
  // The row of the scheme's name (or a new one) takes the fifteen texts.
  bool Save(const CScheme& scheme, bool isNew) override;
  bool Delete(std::u16string_view name) override;
  // Closes the table and puts the restore copy in its place (through a
  // temporary copy renamed over it, so that a failed copy keeps the table).
  bool RestoreOriginal() override;
  bool IsValid() override { return valid_; }
  // The list's table instead of the shipped one (before Open).
  void SetPath(std::u16string_view path) { path_ = path; }
  // To the first row (ReadCurrent reads from there).
  void Rewind();
  // Finds the row of the name from the first (case ignored).
  bool FindRow(std::u16string_view name);

 private:
  CSchemesList() = default;
  ~CSchemesList() override;
  void Close();

  ISupports* query_ = nullptr;  // counted
  ISupports* rowset_ = nullptr;
  bool valid_ = false;
  bool compactOnClose_ = false;
  std::u16string path_;
};

// A list made, LoadCurrent into the scheme, the list released.
void LoadCurrentScheme(CScheme& scheme);
// Every text to its FormDesigner setting, and the scheme into the cache.
void StoreCurrentScheme(const CScheme& scheme);
// One FormDesigner scheme setting by its key ("SchemeName",
// "SchemeColorFormBackground", ...); false for another key.
bool SetSchemeSetting(std::u16string_view key, std::u16string_view value);
// The cache emptied (the next LoadCurrent reads the settings again).
void ForgetCurrentScheme();

// The scheme on a form window: its colour and the controls' colours and fonts.
void ApplySchemeToForm(CDefFormWind& window, const CScheme& scheme);

// The forms' expert services answer the current scheme from here.
void RegisterSchemeServices();

}  // namespace vorn
