// What the engine needs of the form designer and inspector: the designer's
// busy flag (set while a designer builds or loads a form; a constructor's
// RETURN then makes no refresh call) and the inspector's entry point from
// Qel (the built-in routine "inspect"). The designer sets the flag and
// registers the inspector at start-up; without one, inspect() answers
// error 306 with "INSPECT". The data objects' own builders (a query's or a
// field's SQL text, a query's parameters) and the database's integrity
// rules are dialogs of the design tools, which register them here; until
// then each raises 198 with its name. The companion windows of data
// components on a design surface are made by the maker the design library
// registers; without one no component shows a companion.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

struct CVar;
struct ISupports;
struct ICompanionPositionObject;
struct ICompanionWindow;

bool& DesignerBusyFlag();

// Makes the companion of a component on a design window (ShowCompanion's
// work once no companion exists): null when the window holds no controls.
using CompanionMaker = ICompanionWindow* (*)(ISupports* window, ISupports* object,
                                            ICompanionPositionObject& position, bool create);
void RegisterCompanionMaker(CompanionMaker maker);
CompanionMaker RegisteredCompanionMaker();  // null until a designer registers one

// The inspector opened on an object (its arguments as the call gave them).
using InspectEntry = void (*)(CVar& result, unsigned argc, CVar* const* args);
void RegisterInspectRoutine(InspectEntry entry);
InspectEntry InspectRoutine();  // null until a designer registers one

// The notice after an executable was built, which the designers' dialogs
// register; until then the builder shows its own.
using ExecutableSizeNotice = void (*)(std::u16string_view file);
void RegisterExecutableSizeNotice(ExecutableSizeNotice notice);
ExecutableSizeNotice ExecutableSizeNoticeEntry();

// The data objects' dialogs. The SQL text is a statement or "@" and an SQL
// file's name; true when it was accepted (`text` then holds the new value).
// The parameters are the query's params array: plain values (valuesMode)
// or Parameter objects (a StoredProc's); true when they were written back.
// The integrity rules are those of the current database for the table type.
struct IDataDesignDialogs {
  virtual ~IDataDesignDialogs() = default;
  virtual bool RunSqlPropertyDialog(std::u16string& text, ISupports* dataObject, HWND owner) = 0;
  virtual bool RunQueryParamsDialog(HWND owner, ISupports* params, ISupports* query, bool valuesMode) = 0;
  virtual void RunIntegrityRulesDialog(HWND owner, std::u16string_view tableType) = 0;
};
void RegisterDataDesignDialogs(IDataDesignDialogs* dialogs);  // null: none again
// The registered dialogs, or the ones that raise 198 with their names.
IDataDesignDialogs& DataDesignDialogs();

// The name and value dialogs of the data objects (a field's custom
// properties, a table's constraints), texts only. EditNameValue edits one
// pair: the name typed or picked from the controls' property names
// (nameChoice) or shown disabled, the value editable or not; a title of -1
// keeps the dialog's own. RunNamesValuesDialog edits parallel lists with
// Add, Edit and Delete, each line through the single dialog; headers of -1
// are the dialog's "Name" and "Value". Both answer true on OK (the texts
// then hold the new values). Unregistered, each raises 198 with its name.
struct NameValueDialogs {
  bool (*editNameValue)(HWND parent, std::u16string& name, std::u16string& value, int title, unsigned help,
                        bool nameChoice, bool valueEditable) = nullptr;
  bool (*runNamesValues)(HWND parent, std::vector<std::u16string>& names, std::vector<std::u16string>& values,
                         int title, int singleTitle, unsigned help, unsigned singleHelp, bool nameChoice,
                         bool valueEditable, bool readOnly, int header0, int header1) = nullptr;
};
void RegisterNameValueDialogs(const NameValueDialogs& dialogs);
bool EditNameValue(HWND parent, std::u16string& name, std::u16string& value, int title, unsigned help,
                   bool nameChoice, bool valueEditable);
bool RunNamesValuesDialog(HWND parent, std::vector<std::u16string>& names, std::vector<std::u16string>& values,
                          int title, int singleTitle, unsigned help, unsigned singleHelp, bool nameChoice,
                          bool valueEditable, bool readOnly, int header0 = -1, int header1 = -1);

}  // namespace vorn
