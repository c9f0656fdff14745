// The handlers of the table commands and work-area functions that programs
// reach first: USE, GO, SKIP, APPEND BLANK, REPLACE, DELETE, RECALL, DISPLAY
// and LIST of records and structure, and RECNO(), RECCOUNT(), EOF(), BOF(),
// DELETED(), FOUND(), FIELD(). Each pops the operands its statement compiler
// pushed and works through the table driver of the work area. Registered
// with the interpreter when the work areas start.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"

namespace vorn::data {

// A memo's text to a file (its narrow form; added at the end of an existing
// file when `additive`) and a whole file as text, for COPY MEMO, APPEND MEMO
// and the Field object's copyToFile and replaceFromFile. A file that cannot
// be made, opened or written raises the file error with its name.
void WriteTextFile(const std::u16string& path, std::u16string_view text, bool additive);
std::u16string ReadTextFile(const std::u16string& path);

class CFenwaDriver;

// A memo field's text of the current record; the record's memo replaced by
// a text (locked for the change, saved); a file's text into it, added at
// the end when `additive` (APPEND MEMO, REPLACE MEMO ... WITH file).
std::u16string ReplaceMemoText(const VarType& field);
void StoreMemoText(CFenwaDriver& owner, VarType& field, const std::u16string& text);
void ReplaceMemoFromFile(CFenwaDriver& owner, VarType& field, const std::u16string& name, bool additive);

// The fields of a command that got asterisks in place of a number too wide
// for them (each named once): said on the message stream with the position,
// as a warning (the run does not fail). Nothing when there are none.
void ReportNumericOverflow(const std::vector<std::u16string>& fields);

void RegisterRecordCommandHandlers();
// BLANK, REPLACE MEMO/BINARY/OLE ... WITH, REFRESH and FLUSH.
void RegisterBlankAndBlobHandlers();

}  // namespace vorn::data
