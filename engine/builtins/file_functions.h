// The low-level file functions (FCREATE(), FOPEN(), FCLOSE(), FEOF(),
// FERROR(), FFLUSH(), FGETS(), FPUTS(), FREAD(), FWRITE(), FSEEK()) over the
// low-level file layer of engine/services/low_files.h, and the file and disk
// queries (FILE(), FDATE(), FTIME(), FSIZE(), FCREATEDATE(), FCREATETIME(),
// FACCESSDATE(), FSHORTNAME(), FNAMEMAX(), FUNIQUE(), DISKSPACE(),
// VALIDDRIVE(), HOME()). The function table calls them; the File class
// shares the queries through the helpers at the end.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct CVar;

void BuiltinFCREATE();
void BuiltinFOPEN();
void BuiltinFCLOSE();
void BuiltinFEOF();
void BuiltinFERROR();
void BuiltinFFLUSH();
void BuiltinFGETS();
void BuiltinFPUTS();
void BuiltinFREAD();
void BuiltinFWRITE();
void BuiltinFSEEK();
void BuiltinFILES();
void BuiltinFDATE();
void BuiltinFTIME();
void BuiltinFSIZE();
void BuiltinFCREATEDATE();
void BuiltinFCREATETIME();
void BuiltinFACCESSDATE();
void BuiltinFSHORTNAME();
void BuiltinFNAMEMAX();
void BuiltinFUNIQUE();
void BuiltinDISKSPACE();
void BuiltinVALIDDRIVE();
void BuiltinHOME();

// The times and size of a file found by name (no wildcards): false when it
// does not exist. Times are local; a time the file system does not keep is
// reported as absent.
struct FileFacts {
  int64_t size = 0;
  bool hasCreation = false;
  int32_t writeDay = 0, writeTimeMs = 0;
  int32_t accessDay = 0;
  int32_t createDay = 0, createTimeMs = 0;
};
bool QueryFileFacts(std::u16string_view name, FileFacts& facts);
// FILE()'s test: false for an empty name or one with wildcards; else whether
// the file is found as given or in a folder of SET PATH.
bool FileExistsAlongPath(std::u16string name);
// Free and total bytes of the volume holding a Windows path; false (both 0)
// on failure.
bool DiskSpaceOfPath(std::u16string_view path, double& total, double& free);
// Argument helpers the File class shares: a count limited to 0 ..
// 0x3FFFFFFF; an end-of-line text of 1 or 2 narrow bytes (else error 192
// and CR LF); whether a name holds * or ?; a name made absolute (trailing
// blanks dropped).
uint32_t CountArgument(const CVar& cell);
std::string EndOfLineArgument(CVar& cell);
bool HasWildcard(std::u16string_view name);
std::u16string FullPathName(const std::u16string& name);
// "stdin", "stdout" or "stderr", case ignored: the standard handles.
bool IsStandardFileName(std::u16string_view name);
// "1234567" -> "1,234,567" with the SET SEPARATOR character.
void InsertThousandsSeparators(std::u16string& digits);

}  // namespace vorn
