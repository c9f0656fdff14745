/*
 * Decodes the operands of two test verbs and drives the form builder or the scheme functions with
 * them, leaving the answer in the result cell. Operands start at index 1, and a missing or wrongly
 * typed one reads as empty text, null or zero instead of raising an error. The builder verb makes
 * a fresh builder for each call and keeps nothing. The scheme verb keeps one list object alive
 * between calls, so "list" has to run before "valid", "save", "delete", "taken" or "restore" can
 * answer true.
 */
#include "design/testing/form_builder_verbs.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/experts/design_schemes.h"
#include "design/experts/form_builder.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/value.h"
#include "forms/core/form_window.h"
#include "forms/language/form_object.h"

namespace vorn {

namespace {

std::u16string BuilderArgText(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
ISupports* BuilderArgObject(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeObject ? args[i]->GetObject() : nullptr;
}
// The fraction is dropped, so 2.9 reads as 2. A missing number can't be told from a given 0.
int32_t BuilderArgInt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<int32_t>(args[i]->ToDouble()) : 0;
}

// With keepEmpty "a||b" gives "a", "", "b"; without it "a", "b". The loop also runs at start ==
// size, so with keepEmpty "a|" ends in an empty item and empty text gives one empty item.
std::vector<std::u16string> SplitOn(std::u16string_view text, char16_t by, bool keepEmpty) {
  std::vector<std::u16string> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(by, start);
    if (end == std::u16string_view::npos) end = text.size();
    if (keepEmpty || end > start) items.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The word after `word` in the options, empty when it is not there.
bool OptionValue(std::u16string_view options, std::u16string_view word, std::u16string& value) {
  // Words are cut at spaces, so a file name after "build" can't hold one. The first match wins.
  const std::vector<std::u16string> words = SplitOn(options, u' ', false);
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i] == word) {
      // A word at the very end is still found, with an empty value; flag words such as "run" and
      // "rowset" rely on that.
      value = i + 1 < words.size() ? words[i + 1] : std::u16string();
      return true;
    }
  return false;
}

// Empty parts are kept because the position decides which text is set: "a||c" puts "c" in text 2,
// not 1. Texts past the end of a short list stay as the constructor left them, and surplus parts
// are ignored.
CScheme SchemeFromText(std::u16string_view text) {
  CScheme scheme;
  const std::vector<std::u16string> parts = SplitOn(text, u'|', true);
  for (size_t i = 0; i < parts.size() && i < kSchemeTextCount; ++i) scheme[static_cast<int>(i)] = parts[i];
  return scheme;
}

// The reverse of SchemeFromText, as long as no text holds a "|" itself.
std::u16string SchemeText(const CScheme& scheme) {
  std::u16string text;
  for (int i = 0; i < kSchemeTextCount; ++i) text += (i ? u"|" : u"") + scheme[i];
  return text;
}

// Returns a reference to the static pointer, so the caller can replace or clear the list that
// later calls see.
CSchemesList*& OpenTestList() {
  static CSchemesList* list = nullptr;
  return list;
}

int32_t RunFormBuilder(uint32_t argc, CVar* const* args) {
  CFormObject* form = FormObjectOf(BuilderArgObject(argc, args, 1));
  CDefFormWind* window = form ? form->FormWindow() : nullptr;
  ISupports* source = BuilderArgObject(argc, args, 2);
  if (!window) return -1;
  const std::u16string options = BuilderArgText(argc, args, 7);
  CFormExpertInfo builder;
  ISupports* rowset = nullptr;
  std::u16string unused;
  // The field lookup below needs a rowset in both cases: with the option the source is the rowset
  // itself, otherwise it is taken from the query.
  if (OptionValue(options, u"rowset", unused)) {
    rowset = source;
    builder.SetRowset(source);
  } else if (source) {
    builder.SetDataSource(source);
    rowset = data::QueryRowsetObject(source);
  }
  builder.SetLayoutStyle(BuilderArgInt(argc, args, 3));
  builder.SetPaging(BuilderArgInt(argc, args, 4));
  builder.SetTitle(BuilderArgText(argc, args, 6));
  builder.LoadSchemeTexts();
  // Names the rowset doesn't know are skipped without an error. An empty list adds no object at
  // all.
  for (const std::u16string& name : SplitOn(BuilderArgText(argc, args, 5), u',', false))
    if (ISupports* field = data::RowsetFieldByName(data::RowsetOf(rowset), name)) builder.AddObject(field);
  RECT rect{};
  std::u16string rectText;
  const bool withRect = OptionValue(options, u"rect", rectText);
  if (withRect) {
    const std::vector<std::u16string> n = SplitOn(rectText, u',', false);
    LONG* sides[] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    // "rect 10,20,300,200" fills left, top, right and bottom in that order. Sides not given stay
    // 0, and a part that isn't a number counts as 0.
    for (size_t i = 0; i < n.size() && i < 4; ++i) *sides[i] = std::atoi(std::string(n[i].begin(), n[i].end()).c_str());
  }
  std::u16string file;
  if (OptionValue(options, u"build", file)) {
    window->SetFileName(file);
    if (!builder.BuildForm(window, withRect ? &rect : nullptr)) return -1;
    // "run" is looked at only together with "build", since it opens the form that was just saved.
    if (OptionValue(options, u"run", unused) && !builder.OpenResult(window, false)) return -1;
    return builder.PageCount();
  }
  builder.PlaceControls(window, withRect ? &rect : nullptr);
  return builder.PageCount();
}

void RunSchemeVerb(uint32_t argc, CVar* const* args, CVar& result) {
  const std::u16string what = BuilderArgText(argc, args, 1);
  CSchemesList*& list = OpenTestList();
  // Clears the static pointer as well as releasing, so that later verbs see no list rather than a
  // released one.
  auto closeList = [&list] {
    if (list) list->Release();
    list = nullptr;
  };
  if (what == u"current") {
    CScheme scheme;
    LoadCurrentScheme(scheme);
    result.SetString(SchemeText(scheme));
  } else if (what == u"store") {
    StoreCurrentScheme(SchemeFromText(BuilderArgText(argc, args, 2)));
    result.SetLogical(1);
  } else if (what == u"layout") {
    result.SetInt(GetFormDesignerFieldsLayoutStyle());
  } else if (what == u"setting") {
    result.SetLogical(SetSchemeSetting(BuilderArgText(argc, args, 2), BuilderArgText(argc, args, 3)) ? 1 : 0);
  } else if (what == u"forget") {
    ForgetCurrentScheme();
    result.SetLogical(1);
  } else if (what == u"default") {
    result.SetString(SchemeText(DefaultScheme()));
  } else if (what == u"list") {
    // The earlier list goes first, since the pointer holds just one reference.
    closeList();
    list = CSchemesList::Create();
    const std::u16string path = BuilderArgText(argc, args, 2);
    if (!path.empty()) list->SetPath(path);
    std::u16string names;
    // If the open fails the answer is empty text, but the list object stays held and "valid" can
    // still ask it.
    if (list->Open()) {
      list->Rewind();
      // Each scheme read belongs to this loop, which deletes it once the name is copied. Null ends
      // the reading.
      while (CScheme* scheme = list->ReadCurrent()) {
        names += (names.empty() ? u"" : u",") + scheme->Name();
        delete scheme;
      }
    }
    result.SetString(names);
  } else if (what == u"valid") {
    result.SetLogical(list && list->IsValid() ? 1 : 0);
  } else if (what == u"save") {
    result.SetLogical(list && list->Save(SchemeFromText(BuilderArgText(argc, args, 2)), BuilderArgInt(argc, args, 3) != 0) ? 1 : 0);
  } else if (what == u"delete") {
    result.SetLogical(list && list->Delete(BuilderArgText(argc, args, 2)) ? 1 : 0);
  } else if (what == u"taken") {
    result.SetLogical(list && list->IsNameTaken(BuilderArgText(argc, args, 2)) ? 1 : 0);
  } else if (what == u"restore") {
    result.SetLogical(list && list->RestoreOriginal() ? 1 : 0);
  } else if (what == u"close") {
    closeList();
    result.SetLogical(1);
  } else if (what == u"askname") {
    // Borrows the open list when there is one; only a list made just for this question is released
    // afterwards.
    CSchemesList* asking = list ? list : CSchemesList::Create();
    std::u16string name;
    const bool ok = asking->AskName(name, nullptr);
    if (asking != list) asking->Release();
    result.SetString(ok ? name : std::u16string());
  } else if (what == u"apply") {
    CFormObject* form = FormObjectOf(BuilderArgObject(argc, args, 2));
    // The answer tells whether the operand was a form. A form without a window also gives true,
    // with nothing applied.
    if (form && form->FormWindow()) ApplySchemeToForm(*form->FormWindow(), SchemeFromText(BuilderArgText(argc, args, 3)));
    result.SetLogical(form ? 1 : 0);
  } else {
    result.SetLogical(0);
  }
}

}  // namespace

// An unknown verb leaves the result untouched, so the caller can offer it elsewhere.
bool FormBuilderVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"formbuilder") {
    result.SetInt(RunFormBuilder(argc, args));
  } else if (verb == u"scheme") {
    RunSchemeVerb(argc, args, result);
  } else {
    return false;
  }
  return true;
}

}  // namespace vorn
