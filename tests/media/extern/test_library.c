/* An outside library for the EXTERN tests. TazraInitInstance answers the
   number in the file init_answer.txt of the current folder (0 when there is
   none); the init and exit entries append a line to the file VORNTEST_LOG
   names, so that a test can read their order after the program ended. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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
