// The language's file dialog: the one file chooser of GETFILE(), PUTFILE(),
// the commands that ask for a file with "?" and every other caller of the
// engine's file-dialog service. Over the explorer-style common dialog it
// builds the type list from a types text ("prg,.wfm,xyz") or takes a ready
// filter, proposes a name and a folder, completes a typed name with the
// type's extensions, asks before a save dialog replaces a file, refuses a
// name that is missing in an open dialog, and with databases offered shows
// a look-in list (the file system, then the session's databases) from
// which a table may be chosen instead of a file.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/app.h"
#include "host/os/user_types.h"

namespace vorn {

// One entry of a file dialog's type list.
struct FileTypeEntry {
  std::u16string text, patterns;  // patterns separated by ";"
};
struct FileTypeFilter {
  std::vector<FileTypeEntry> entries;
  int index = 0;  // the entry to start with, from 1; 0 for the first
};

// The type list of a types text: pieces cut at "," and ";", trimmed, given
// a leading "." when they lack one; a known extension gives its kind's
// entry, an unknown one ".xyz Files (*.xyz)". A piece that is empty or holds
// a wildcard or a path separator is dropped; without any usable piece the
// list is the all-files entry alone. The start entry is the one whose
// extension the initial name has (the number of entries when it has another
// extension, 0 when it has none).
FileTypeFilter BuildTypesFilter(std::u16string_view types, std::u16string_view initialName);
// A ready filter "text|pattern|text|pattern|..." read into entries.
FileTypeFilter ReadFilterText(std::u16string_view filter, std::u16string_view initialName);

// The session's databases as the look-in list offers them; none registered
// shows the file-system entry alone.
struct ILookInDatabases {
  virtual ~ILookInDatabases() = default;
  virtual std::vector<std::u16string> DatabaseNames() = 0;
  // The table names of one database; false when it cannot be opened.
  virtual bool TableNames(std::u16string_view database, std::vector<std::u16string>& names) = 0;
  virtual bool TableExists(std::u16string_view database, std::u16string_view table) = 0;
};
void RegisterLookInDatabases(ILookInDatabases* databases);  // null: none

// What a table dialog (a table inside one of the engine's databases, the
// dialog kit's open-table dialog) reads and answers. The file dialog with
// databases offers it through its button 210; the table dialog may offer
// the way back (it then ends with kTableDialogBack).
struct TableDialogRequest {
  std::u16string caption;
  bool openExisting = true;        // the table must exist; else a new or replaced table is named
  bool overwriteQuestion = false;  // the question's other text (32184 in place of 32183)
  int* kindChoice = nullptr;       // receives 211 or 212 on OK (null: no choice offered)
  bool fromFileDialog = false;     // opened by the file dialog, which shows again on the way back
  // The file dialog the table dialog runs in its place when it was not
  // opened by one (its end is the table dialog's); none: no way to it.
  std::function<intptr_t()> fileDialog;
  // The table chosen and its database (the database may name the one to
  // start in).
  std::u16string table, database;
};
inline constexpr intptr_t kTableDialogBack = 10;
using TableDialogRunner = intptr_t (*)(TableDialogRequest& request);
void RegisterTableDialog(TableDialogRunner runner);  // null: none

// The action choice of a dialog that offers one: radio 212 carries the
// type's first action (run), 211 its second (design).
inline constexpr int kChoiceSecondAction = 211, kChoiceFirstAction = 212;

// Runs the dialog over `parent` (null: the focused dialog, else the main
// frame); false on cancel. A table chosen gives its name and the database.
// A dialog that cannot run raises error 185 for an invalid name, else 107.
// With `actionChoice` the dialog offers the chosen type's two actions,
// preset to the caller's value; accepted, the value becomes the radio
// picked (the name's own kind decides when its extension is not the
// type's: 212 for tables, 211 for anything else). Cancelled, it is kept.
bool RunLanguageFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer, HWND parent,
                           int* actionChoice = nullptr);

// The folder the next dialog starts in when its name gives none (the one
// the last dialog chose from; empty: the current folder).
std::u16string& RememberedDialogFolder();

}  // namespace vorn
