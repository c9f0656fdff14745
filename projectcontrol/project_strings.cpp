// The string table of the project control (project_strings.h).
#include "projectcontrol/project_strings.h"

#include <iterator>

#include "host/os/locale_info.h"

namespace vorn::project {

namespace {

// Looks up interface texts and month names by number in fixed tables, one column per language.
// Both lookups take their column from LanguageColumn, which maps the id from ProjectLanguage: the
// chosen language if one is set, otherwise the one of the user's locale. That choice is the state
// the functions share, and it is read again on each call, so a change takes effect with the next
// text fetched. The column order is spelled out in four places that must agree: these fields, the
// array in ProjectString, the cases of LanguageColumn and the rows of kMonths.
struct StringRow {
  unsigned id;
  const char16_t* english;
  const char16_t* german;
  const char16_t* spanish;
  const char16_t* italian;
  const char16_t* japanese;
};

// clang-format off
//  id   English / German / Spanish / Italian / Japanese
const StringRow kStrings[] = {
    {100, u"Tazra Vorn Project Control", u"Projektkontrolle", u"Control del proyecto", u"Controllo del progetto",
          u"\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84\uFF7A\uFF9D\uFF84\uFF9B\uFF70\uFF99"},
    {101, u"Project Property Page", u"Projekteigenschaftsseite", u"Hoja de propiedades del proyecto",
          u"Pagina Propriet\u00E0 del progetto",
          u"\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84\uFF8C\uFF9F\uFF9B\uFF8A\uFF9F\uFF83\uFF68\uFF8D\uFF9F\uFF70\uFF7C\uFF9E"},
    {102, u"General", u"Allgemein", u"General", u"Generali", u"\u4E00\u822C"},
    {200, u"List View", u"Liste", u"Ver lista", u"Vista elenco", u"\uFF98\uFF7D\uFF84\uFF8B\uFF9E\uFF6D\uFF70"},
    {201, u"Project File - generated ", u"Projektdatei - generiert ", u"Archivo del proyecto - generado",
          u"File di progetto - generato il ",
          u"\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84\uFF8C\uFF67\uFF72\uFF99 - \u4F5C\u6210\u6E08 "},
    {202, u"File(s) already exist in this project:\n\n", u"In diesem Projekt gibt es bereits Dateien:\n\n",
          u"Ya existe este archivo en el proyecto:\n\n", u"File gi\u00E0 presenti nel progetto:\n\n",
          u"\u3053\u306E\uFF8C\uFF67\uFF72\uFF99\u306F\u3059\u3067\u306B\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84"
          u"\u306B\u5B58\u5728\u3057\u307E\u3059:\n\n"},
    {203, u"Cannot add that item to the project file.\n\nOnly file names are allowed in a project.",
          u"Dieses Element kann der Projektdatei nicht hinzugef\u00FCgt werden.\n\n"
          u"In einem Projekt sind nur Dateinamen erlaubt.",
          u"Imposible a\u00F1adir elemento al archivo de proyecto.\n\n"
          u"S\u00F3lo se permiten nombres de archivo en los proyectos.",
          u"Impossibile aggiungere l'elemento al file di progetto.\n\n"
          u"In un progettoi sono ammesi solo nomi di file.",
          u"\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84\u306B\u9805\u76EE\u306F\u8FFD\u52A0\u3067\u304D\u307E\u305B"
          u"\u3093.\n\n\uFF8C\uFF67\uFF72\uFF99\u540D\u306E\u307F\uFF8C\uFF9F\uFF9B\uFF7C\uFF9E\uFF6A\uFF78\uFF84\u306B"
          u"\u8FFD\u52A0\u3067\u304D\u307E\u3059"},
    {240, u"File name", u"Dateiname", u"Nombre de archivo", u"Nome file", u"\uFF8C\uFF67\uFF72\uFF99\u540D"},
    {241, u"Exclude from build", u"Vom Erstellen ausschlie\u00DFen", u"Excluir de generaci\u00F3n",
          u"Escludi dalla generazione", u"\u69CB\u7BC9\u304B\u3089\u9664\u5916"},
    {242, u"Include in target", u"In Ziel einschlie\u00DFen", u"Incluir en destino", u"Includi nella destinazione",
          u"\uFF80\uFF70\uFF79\uFF9E\uFF6F\uFF84\u306B\u542B\u3081\u308B"},
    {243, u"Folder name", u"Ordnername", u"Nombre de carpeta", u"Nome della cartella",
          u"\uFF8C\uFF6B\uFF99\uFF80\uFF9E\u540D"},
    {244, u"Folder extensions", u"Ordnererweiterungen", u"Extensiones de carpeta", u"Estensioni della cartella",
          u"\uFF8C\uFF6B\uFF99\uFF80\uFF9E\u62E1\u5F35\u5B50"},
    {245, u"Folder type", u"Ordnertyp", u"Tipo de carpeta", u"Tipo di cartella",
          u"\uFF8C\uFF6B\uFF99\uFF80\uFF9E\uFF80\uFF72\uFF8C\uFF9F"},
    {246, u"Custom", u"Benutzerdefiniert", u"Personalizada", u"Custom", u"\uFF76\uFF7D\uFF80\uFF91"},
    {247, u"Standard", u"Standard", u"Est\u00E1ndar", u"Standard", u"\u6A19\u6E96"},
    {250, u"True", u"Wahr", u"Verdadero", u"True", u"True"},
    {251, u"False", u"Falsch", u"Falso", u"False", u"False"},
    {252, u"Not applicable", u"Nicht anwendbar", u"No procede", u"Non applicabile", u"\u9069\u7528\u4E0D\u53EF"},
};

// The first index is the value of LanguageColumn, the second the month less one. A further
// language needs a row here as well as a text in each row of kStrings, since both tables are read
// with the same column.
const char16_t* const kMonths[5][12] = {
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"},
    {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September",
     u"Oktober", u"November", u"Dezember"},
    {u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio", u"julio", u"agosto", u"septiembre",
     u"octubre", u"noviembre", u"diciembre"},
    {u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno", u"luglio", u"agosto", u"settembre",
     u"ottobre", u"novembre", u"dicembre"},
    {u"1\u6708", u"2\u6708", u"3\u6708", u"4\u6708", u"5\u6708", u"6\u6708", u"7\u6708", u"8\u6708",
     u"9\u6708", u"10\u6708", u"11\u6708", u"12\u6708"},
};
// clang-format on

uint16_t chosenLanguage = 0;

// The column of the current language: 0 English ... 4 Japanese.
int LanguageColumn() {
  // A language without a column falls to the default, so English needs no case of its own. French,
  // primary id 0x0C, gives 0 and so English texts.
  switch (ProjectLanguage()) {
    case kLangGerman: return 1;
    case kLangSpanish: return 2;
    case kLangItalian: return 3;
    case kLangJapanese: return 4;
    default: return 0;
  }
}

}  // namespace

uint16_t ProjectLanguage() {
  // Zero means that no language is chosen, so it can't serve as a language id here.
  if (chosenLanguage) return chosenLanguage;
  // The low ten bits of a locale id are its primary language; the rest tells regional variants
  // apart. Austrian German, 0x0C07, becomes 0x07 and matches kLangGerman. Unmasked it would match
  // no case and show English.
  return static_cast<uint16_t>(GetUserDefaultLCID() & 0x3FF);
}

// The value is kept as given, without the mask used for the locale. It has to be a bare primary
// id: a full 0x0407 would match no case in LanguageColumn and select English.
void SetProjectLanguage(uint16_t primaryLanguage) { chosenLanguage = primaryLanguage; }

std::u16string ProjectString(unsigned id) {
  for (const StringRow& row : kStrings)
    if (row.id == id) {
      // Each row must fill all five texts. A column left out of an initializer would be a null
      // pointer, and building the returned string from null is undefined.
      const char16_t* const columns[] = {row.english, row.german, row.spanish, row.italian, row.japanese};
      return columns[LanguageColumn()];
    }
  return {};
}

std::u16string ProjectMonthName(int month) {
  // The range is tested before the subtraction, so 0 and 13 give an empty string instead of
  // reading outside the row. Month 8 in Italian reads kMonths[3][7], "agosto".
  if (month < 1 || month > 12) return {};
  return kMonths[LanguageColumn()][month - 1];
}

}  // namespace vorn::project
