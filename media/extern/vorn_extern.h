/* The extension object for outside libraries that EXTERN functions call:
   through it a library's function reads and sets the value cells it was
   given (CVAR parameters), reaches object properties, evaluates
   expressions, keeps one data word per library and ends the running call
   with a run-time error of its own. A library finds the object with
   dlsym(RTLD_DEFAULT, "TazraGetExternManager"), which the programs export.

   Operations that answer a status give 0 on success, else the run-time
   error number, its message then in GetErrorText (8-bit text, valid until
   the next operation). Texts cross as 8-bit text of the active code page.
   An operation the system does not offer yet answers error 198 (or a null
   pointer), with its name in the error text.

   Ending a call with an error: SetReturnError("text") then
   ThrowReturnError(). ThrowReturnError does not return: it jumps straight
   back to the call site (siglongjmp), so no code, cleanup or C++
   destructor of the library's frames runs on the way; free what you hold
   first. The call then ends with error 306 and the text. Without a pending
   error the call ends without one. Outside a running call ThrowReturnError
   returns and does nothing. */
#ifndef VORN_EXTERN_H
#define VORN_EXTERN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A value cell of the system (opaque to a library). */
typedef struct TazraValueCell TazraValueCell;
typedef struct TazraExternManager TazraExternManager;

/* The operations, in their fixed slot order. */
typedef struct TazraExternManagerTable {
  void* (*QueryInterface)(TazraExternManager* self, int32_t iid);
  int32_t (*GetVersion)(TazraExternManager* self);
  int32_t (*SetDllData)(TazraExternManager* self, int32_t value);
  int32_t (*GetDllData)(TazraExternManager* self);
  const char* (*GetErrorText)(TazraExternManager* self);
  void (*SetReturnError)(TazraExternManager* self, const char* text);
  void (*ThrowReturnError)(TazraExternManager* self);
  TazraValueCell* (*AllocTempCell)(TazraExternManager* self);
  void (*ReleaseTempCell)(TazraExternManager* self, TazraValueCell* cell);
  TazraValueCell* (*GetThis)(TazraExternManager* self);
  /* I integer, N number, L logical, D date, C string, T time, S date-time,
     O object, F code block or function pointer, B bookmark, U other. */
  char (*GetValueType)(TazraExternManager* self, const TazraValueCell* cell);
  int32_t (*GetLogical)(TazraExternManager* self, const TazraValueCell* cell, int32_t* out);
  int32_t (*GetDouble)(TazraExternManager* self, const TazraValueCell* cell, double* out);
  int32_t (*GetLong)(TazraExternManager* self, const TazraValueCell* cell, int32_t* out);
  int32_t (*GetText)(TazraExternManager* self, const TazraValueCell* cell, const uint16_t** out);
  /* *out stays valid until the next GetAnsiText. */
  int32_t (*GetAnsiText)(TazraExternManager* self, const TazraValueCell* cell, const char** out);
  int32_t (*GetProperty)(TazraExternManager* self, const TazraValueCell* object, const char* name,
                         TazraValueCell* out);
  int32_t (*GetElement)(TazraExternManager* self, const TazraValueCell* object, TazraValueCell* out,
                        int32_t keyCount, const TazraValueCell* const* keys);
  int32_t (*CallFunction)(TazraExternManager* self, const TazraValueCell* function, TazraValueCell* result,
                          int32_t argumentCount, const TazraValueCell* const* arguments);
  void (*SetLogical)(TazraExternManager* self, TazraValueCell* cell, int32_t value);
  void (*SetDouble)(TazraExternManager* self, TazraValueCell* cell, double value);
  void (*SetLong)(TazraExternManager* self, TazraValueCell* cell, int32_t value);
  void (*SetText)(TazraExternManager* self, TazraValueCell* cell, const char* text);
  void (*NewString)(TazraExternManager* self, TazraValueCell* cell, int32_t length);
  const uint16_t* (*GetTextPointer)(TazraExternManager* self, const TazraValueCell* cell);
  /* Creates the property when the object has none of that name. */
  int32_t (*SetProperty)(TazraExternManager* self, const TazraValueCell* object, const char* name,
                         const TazraValueCell* value);
  int32_t (*SetElement)(TazraExternManager* self, const TazraValueCell* object, int32_t keyCount,
                        const TazraValueCell* const* keys, const TazraValueCell* value);
  int32_t (*Evaluate)(TazraExternManager* self, const char* expression, TazraValueCell* out);
  void (*CopyValue)(TazraExternManager* self, const TazraValueCell* source, TazraValueCell* target);
} TazraExternManagerTable;

struct TazraExternManager {
  const TazraExternManagerTable* table;
};

/* The one extension object of the process. */
TazraExternManager* TazraGetExternManager(void);

#ifdef __cplusplus
}
#endif

#endif /* VORN_EXTERN_H */
