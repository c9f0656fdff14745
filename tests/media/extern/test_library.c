/* An outside library for the EXTERN tests. TazraInitInstance answers the
   number in the file init_answer.txt of the current folder (0 when there is
   none); the init and exit entries append a line to the file VORNTEST_LOG
   names, so that a test can read their order after the program ended. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "media/extern/vorn_extern.h"

/* The program's extension object, found by its exported name. */
static TazraExternManager* manager(void) {
  static TazraExternManager* found;
  if (!found) {
    TazraExternManager* (*get)(void) = (TazraExternManager * (*)(void)) dlsym(RTLD_DEFAULT, "TazraGetExternManager");
    if (get) found = get();
  }
  return found;
}

static void note(const char* what) {
  const char* log = getenv("VORNTEST_LOG");
  if (!log) return;
  FILE* f = fopen(log, "a");
  if (!f) return;
  fprintf(f, "%s\n", what);
  fclose(f);
}

int TazraInitInstance(void) {
  note("init vorntest");
  if (manager()) manager()->table->SetDllData(manager(), 4242);
  FILE* f = fopen("init_answer.txt", "r");
  int answer = 0;
  if (f) {
    if (fscanf(f, "%d", &answer) != 1) answer = 0;
    fclose(f);
  }
  return answer;
}

int TazraExitInstance(void) {
  note("exit vorntest");
  return 0;
}

int add(int a, int b) { return a + b; }
int _under(int a) { return a * 10; }
unsigned int big_unsigned(int which) { return which ? 4000000000u : 5u; }
int big_signed(void) { return 100000000; }
unsigned short all_ones_u(void) { return 0xFFFF; }
short all_ones_s(void) { return (short)0xFFFF; }
double half(double x) { return x / 2; }
float quarter(void) { return 0.25f; }
long double ld_twice(long double x) { return x * 2; }
int ld_is(long double x) { return x == 1.5L; }
int negate_short(short* p) {
  *p = (short)-1;
  return 1;
}
int bump(int* p) {
  *p += 1;
  return *p;
}
int shorten(char* text) {
  size_t n = strlen(text);
  if (n > 2) text[2] = 0;
  return (int)n;
}
int upper_first(char* text) {
  if (text && text[0] >= 'a' && text[0] <= 'z') text[0] -= 32;
  return text ? 1 : 0;
}
int is_null(const char* text) { return text == NULL; }
const char* greeting(void) { return "hello from the library"; }
int char_code(char c) { return c; }
int flip(int logical) { return !logical; }
/* Declared arguments, the count of extra ones, then their cells' addresses. */
int count_extra(int first, int extra, ...) { return first * 100 + extra; }
int crash(int* p) { return *(volatile int*)0 + (p ? *p : 0); }

/* Through the extension object. */
int mgr_version(void) { return manager()->table->GetVersion(manager()); }
int dll_data(void) { return manager()->table->GetDllData(manager()); }
const char* value_type(void* cell) {
  static char letter[2];
  letter[0] = manager()->table->GetValueType(manager(), (TazraValueCell*)cell);
  return letter;
}
const char* last_error(void) { return manager()->table->GetErrorText(manager()); }
/* GetLong of a and GetLogical of b: a + 100 when b is true; the failing
   status otherwise. */
int long_and_logical(void* a, void* b) {
  TazraExternManager* m = manager();
  int32_t n = 0, l = 0;
  int status = m->table->GetLong(m, (TazraValueCell*)a, &n);
  if (status) return -status;
  status = m->table->GetLogical(m, (TazraValueCell*)b, &l);
  if (status) return -status;
  return n + (l ? 100 : 0);
}
/* The cell doubled in place (a number), or its status. */
int double_in_place(void* cell) {
  TazraExternManager* m = manager();
  double d = 0;
  int status = m->table->GetDouble(m, (TazraValueCell*)cell, &d);
  if (status) return status;
  m->table->SetDouble(m, (TazraValueCell*)cell, d * 2);
  return 0;
}
/* CVAR result: the text of the source with "!" after it. */
void shout(void* result, void* source) {
  TazraExternManager* m = manager();
  const char* text = NULL;
  char buffer[256];
  if (m->table->GetAnsiText(m, (TazraValueCell*)source, &text)) {
    m->table->SetLong(m, (TazraValueCell*)result, -1);
    return;
  }
  snprintf(buffer, sizeof buffer, "%s!", text);
  m->table->SetText(m, (TazraValueCell*)result, buffer);
}
void copy_value(void* result, void* source) {
  manager()->table->CopyValue(manager(), (TazraValueCell*)source, (TazraValueCell*)result);
}
void logical_true(void* result) { manager()->table->SetLogical(manager(), (TazraValueCell*)result, 1); }
/* Reads the named property of obj into out; the status. */
int get_prop(void* object, void* out, const char* name) {
  return manager()->table->GetProperty(manager(), (TazraValueCell*)object, name, (TazraValueCell*)out);
}
int set_prop(void* object, const char* name, void* value) {
  return manager()->table->SetProperty(manager(), (TazraValueCell*)object, name, (TazraValueCell*)value);
}
/* Runs the function with no arguments and no result. */
int call_function(void* function) {
  return manager()->table->CallFunction(manager(), (TazraValueCell*)function, NULL, 0, NULL);
}
/* Runs the function with two arguments; its answer goes to result. */
int call_with_two(void* function, void* result, void* a, void* b) {
  const TazraValueCell* args[2] = {(TazraValueCell*)a, (TazraValueCell*)b};
  return manager()->table->CallFunction(manager(), (TazraValueCell*)function, (TazraValueCell*)result, 2, args);
}
/* object[key] into out, and object[key] := value. */
int get_element(void* object, void* out, void* key) {
  const TazraValueCell* keys[1] = {(TazraValueCell*)key};
  return manager()->table->GetElement(manager(), (TazraValueCell*)object, (TazraValueCell*)out, 1, keys);
}
int get_element2(void* object, void* out, void* row, void* column) {
  const TazraValueCell* keys[2] = {(TazraValueCell*)row, (TazraValueCell*)column};
  return manager()->table->GetElement(manager(), (TazraValueCell*)object, (TazraValueCell*)out, 2, keys);
}
int set_element(void* object, void* key, void* value) {
  const TazraValueCell* keys[1] = {(TazraValueCell*)key};
  return manager()->table->SetElement(manager(), (TazraValueCell*)object, 1, keys, (TazraValueCell*)value);
}
/* The wide text of a string cell: its length, -1 for a cell of another kind
   (the status then in the error text). */
int text_length(void* cell) {
  const uint16_t* text = 0;
  if (manager()->table->GetText(manager(), (TazraValueCell*)cell, &text) != 0) return -1;
  const uint16_t* same = manager()->table->GetTextPointer(manager(), (TazraValueCell*)cell);
  int n = 0;
  while (text[n]) ++n;
  return same == text ? n : -2;
}
/* A temporary cell holds a value until it is given back. */
int temp_cell(int value) {
  TazraValueCell* cell = manager()->table->AllocTempCell(manager());
  int read = 0;
  manager()->table->SetLong(manager(), cell, value);
  manager()->table->GetLong(manager(), cell, &read);
  manager()->table->ReleaseTempCell(manager(), cell);
  return read;
}
/* Whether the application object answers the interface. */
int app_answers(int iid) { return manager()->table->QueryInterface(manager(), iid) != 0; }
/* Ends the call with an error of its own: nothing after the throw runs. */
int fail_bad(int* p) {
  manager()->table->SetReturnError(manager(), "bad");
  manager()->table->ThrowReturnError(manager());
  *p = 99;
  return 7;
}
int end_quietly(int* p) {
  manager()->table->ThrowReturnError(manager());
  *p = 99;
  return 7;
}
int evaluate(const char* expression, void* out) {
  return manager()->table->Evaluate(manager(), expression, (TazraValueCell*)out);
}
