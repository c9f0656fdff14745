// The disk-file commands COPY FILE, ERASE / DELETE FILE, MD / MKDIR and
// RENAME (their opcode handlers), and the system's general file routines
// under them: the checked copy, move, rename and delete that the File class
// and the designers share.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

// Copies one file in 1024-byte chunks and gives the target the source's
// times. Copying a file onto itself (same name, or the same file reached by
// another name) raises 9 with the source name; open, read and write failures
// raise the mapped file error with the failing file's name.
void CopyDiskFile(std::u16string_view source, std::u16string_view target, bool progress);
// 0 when the source does not exist; else copies it and answers 1.
int CopyFileIfExists(std::u16string_view source, std::u16string_view target);
// 0 when the source is missing or the target exists; else moves the file
// (renames it on one drive, copies and deletes across drives) and answers 1.
int MoveDiskFile(std::u16string_view source, std::u16string_view target);
// Renames without ever replacing an existing target: false (last error
// ERROR_ALREADY_EXISTS) when the target exists.
bool RenameNoReplace(std::u16string_view source, std::u16string_view target);
// Deletes a file: false when it is not there (string 20538 under TALK);
// error 24 for a read-only or system file, 9 for a name the system holds.
// With `recycle` the file moves into the user's trash folder.
bool DeleteFileChecked(std::u16string_view name, bool message, bool recycle, bool confirm);
// RENAME old TO new from the two names on top of the stack (old on top).
void RenameFileCommand();
// Opens the help file of SET HELP on a topic through the platform's help
// engine: an empty topic is the one SET TOPIC's expression gives now (its
// errors raised), else the default topic; in the language's own help file
// the leading keywords are looked up in full. Without a help engine the
// status line says that help is not available, and the user is told once;
// the answer is false.
bool HelpOnTopic(std::u16string topic);
// The help key: HELP without a topic.
void HelpKey();
// The topic SET TOPIC's expression gives, run in the work area it was set
// in (at most 255 characters; empty when none is set). With `raise` its
// error, or 163 for a result that is no text, is raised.
std::u16string EvaluateHelpTopic(bool raise);
// Replaces the keywords at the start of a topic (abbreviated as the
// compiler takes them) by their full spelling; the rest from the first
// word that is no keyword stays.
void ExpandHelpKeywords(std::u16string& topic);

void RegisterFileCommandHandlers();

}  // namespace vorn
