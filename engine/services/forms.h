// What the object layer needs of the forms layer: the entry-field date
// routine that takes an entered date's digits from their picture positions,
// and the constructors of the Form and SubForm classes. The forms layer
// registers its own at start-up (SetFormServices, FormConstructors); until
// then the picture is the SET DATE picture (SET CENTURY, the format's
// positions) and a two-digit year is put into the SET EPOCH window, and
// NEW Form() is refused as a class this build lacks (343).
#pragma once
#include <string_view>

#include "engine/objects/native_routines.h"

namespace vorn {

struct IFormServices {
  virtual ~IFormServices() = default;
  // Fills digits with the eight narrow characters YYYYMMDD of an entered
  // date (blanks where the entry has none); true when the entry is blank.
  virtual bool EntryDateDigits(std::u16string_view dateText, char digits[8]);
};

IFormServices& FormServices();
void SetFormServices(IFormServices* services);  // null: the default again

// NEW Form(...) and NEW SubForm(...), and the form commands of the
// interpreter (CLOSE FORMS, CLOSE FORM names, CLOSE FORM WITH value, OPEN
// FORM); null while no forms layer is there.
struct FormConstructorEntries {
  NativeEntry newForm = nullptr;
  NativeEntry newSubForm = nullptr;
  void (*closeAllForms)() = nullptr;
  // The open form of that name id, else the form the variable of that name
  // holds (293 with the name when neither).
  void (*closeFormNamed)(uint16_t nameId) = nullptr;
  // The innermost modal form closes with the value as its readModal's
  // answer (293 without one).
  void (*closeModalWith)(const VarType& value) = nullptr;
  // The form object opens with the control (an object, or the name id of
  // one of its controls or of a variable holding one; -1 and null: none)
  // current; answers open()'s answer.
  bool (*openFormAt)(const VarType& form, const VarType* control, int32_t controlNameId) = nullptr;
};
FormConstructorEntries& FormConstructors();
// The routines the built-in registry binds to "Form::Form" and
// "SubForm::SubForm": the registered constructor, else 343 with the name.
void LanguageNewFormEntry(ISupports* self, CVar& result, uint32_t argc, CVar* const* args);
void LanguageNewSubFormEntry(ISupports* self, CVar& result, uint32_t argc, CVar* const* args);

inline bool EntryDateDigits(std::u16string_view dateText, char digits[8]) {
  return FormServices().EntryDateDigits(dateText, digits);
}

}  // namespace vorn
