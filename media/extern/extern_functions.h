// Functions of outside shared libraries called from Qel: EXTERN declares a
// C function of a library under a Qel name (its result and parameter types,
// its calling kind, the export name), LOAD DLL loads libraries ahead of
// time and RELEASE DLL unloads them. A library's TazraInitInstance runs
// once after it is loaded (its answer decides whether the load stands) and
// its TazraExitInstance before it goes; the libraries still loaded go when
// the program ends, last loaded first. Calls convert the arguments by the
// declared types, call through libffi and write changed by-reference
// arguments back; a fault inside the library ends the call with error 398.
// EXTERN SQL binds a name to a stored procedure of a database instead,
// which runs through a StoredProc query of that database when called.
#pragma once

namespace vorn {

// The handlers of EXTERN, LOAD DLL and RELEASE DLL (with and without names).
void RegisterExternStatements();

// Unloads every loaded library, last loaded first (their exit entries run).
void UnloadExternDlls();

}  // namespace vorn
