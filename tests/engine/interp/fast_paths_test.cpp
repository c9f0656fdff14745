// The dispatch routine's fast paths change nothing a program can observe:
// each case runs with them on and off and must print the same text and stop
// with the same error numbers, messages and lines.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/execute.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/stack.h"
#include "engine/interp/value_text.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/sysvars.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "tests/engine/test_support.h"

namespace vorn {
namespace {

// Collects the output and, for every error dialog, its number, line and texts.
struct RecordingApp final : testing::TestApplication, testing::CaptureOutput {
  // Holds the dialogs in the order they fell, apart from the printed text in out. The tests append
  // to it too: the [prompt] mark and the watcher's notices.
  std::u16string record;
  ErrorChoice ErrorDialog(const ErrorReport& report) override {
    record += u"[error " + ToUtf16(std::to_string(report.number)) + u" line " + ToUtf16(std::to_string(report.line)) +
              u": " + std::u16string(report.message) + u" | " + std::u16string(report.details) + u"]";
    // Answers at once, with no user to ask, and the same way in both runs, so a difference between
    // their texts does not come from the dialog.
    return ErrorChoice::Cancel;
  }
  // Widens one char to one UTF-16 unit, which is right for ASCII such as the digits of
  // std::to_string. Static, because NoticeRecorder and the debugger hooks use it without an app at
  // hand.
  static std::u16string ToUtf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
};

// One program that FastPaths runs twice. The struct holds bare pointers, so the texts must outlive
// the tests: string literals do, and the one program that is built at run time is kept in
// kPushesBeforeEachCall. Lines of a program count from 1, one for each newline, which gives the
// line number in an expected error.
struct ParityCase {
  const char* name;
  const char* program;
  // Null leaves a case with the comparison alone. With a text, two runs that both lost the error
  // no longer pass just because they agree.
  const char* expected = nullptr;  // a text the record must hold (the error that must fall)
};
// The test's name in listings is the case's name, not the bytes of the record.
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

// A routine whose every call pushes `depth` values before it calls itself
// again: at the stack's end a push, not the call, finds the last free cell.
std::string PushesBeforeEachCall(int depth) {
  std::string text = "? r(1)\nFUNCTION r(n)\nRETURN ";
  for (int i = 0; i < depth; ++i) text += "1 + (";
  // Closes as many parentheses as the loop opened; with another count the line would not be a
  // valid expression.
  text += "r(n + 1)" + std::string(static_cast<size_t>(depth), ')') + "\n";
  return text;
}
// Must stand before kCases, which takes this string's c_str(): objects of one source file are
// initialized in the order of their definitions. Being const and at namespace scope, the string
// keeps that pointer valid while the tests run.
const std::string kPushesBeforeEachCall = PushesBeforeEachCall(123);

// clang-format off
const ParityCase kCases[] = {
  {"integer overflow of + and -",
   "n = 2147483647\n? n + 1, n - -1\nm = -2147483648\n? m - 1, m + -1\n"
   "n = n + 1\n? n\nm = m - 1\n? m\n"},
  {"NEXT past 32 bits",
   "FOR i = 2147483645 TO 2147483647\n? i\nNEXT\n? i\n"
   "FOR j = -2147483646 TO -2147483648 STEP -1\n? j\nNEXT\n? j\n"},
  {"products of integers, past 32 bits and of other kinds",
   "a = 65536\nb = 32768\n? a * b, a * 2, -a * b, a * 0.5, 3 * 7, b * -1\nc = 2147483647\n? c * c, c * -1, c * 2\n"
   "n = NULL\n? a * n\nFOR i = 1 TO 3\nb = b * i\nNEXT\n? b\n? a * 'x'\n? 'never'\n", "[error "},
  {"text literals pushed, joined and compared",
   "s = 'ab' + 'cd'\n? s, 'x' + '', '' + '', LEN('' + 'q')\nt = 'pre' + s + 'post'\n? t, LEN(t)\n"
   "? 'a' < 'b', 'abc' = 'ab', 'q' + STR(12, 4) + '|'\nu = ''\nFOR i = 1 TO 3\nu = u + 'k' + 'l'\nNEXT\n? u\n"},
  {"modulus by zero and by -1",
   "a = 7\nb = 0\n? a % b\n? -7 % -1, a % -1\n? -7 % 3, 7 % -3\n"},
  {"a name-add of a variable's modulus by a literal of -1, 1, -3 and 0",
   "s = 0\nFOR i = -3 TO 3\ns = s + i % -1\ns = s + i % 1\ns = s - i % -3\nNEXT\n? s, i\n"
   "FOR i = 1 TO 2\ns = s + i % 0\nNEXT\n? s\n"},
  {"comparisons of integers and mixed kinds",
   "a = 3\nb = 4\n? a < b, a <= b, a > b, a >= b, a = b, a # b\n"
   "? a < 3.5, 2.5 < a, a = 3.0, a + 0.5, a - 0.25\n"},
  {"nulls",
   "x = NULL\na = 1\n? a + x\n? x + a\n? a < x\n? a % x\n"},
  {"mixed kinds raise at their line",
   "a = 1\n? 'first'\n? a + 'x'\n? 'never'\n"},
  {"a number and a text joined by + and -, of literals and of variables",
   "a = 1\nt = 'x  '\n? 1 + 'a', 'a' + 1, a + t, t + a, t - a, a - t\nt = t + a\n? t\n? .T. + a\n", "[error 188"},
  {"a logical of another kind in IF",
   "a = 1\nIF a\n? 'yes'\nENDIF\n"},
  {"undefined name in an expression",
   "a = 1\n? a + b\n"},
  {"name-add on an undefined variable",
   "FOR i = 1 TO 2\nt = t + i\nNEXT\n"},
  {"name-add of mixed kinds and texts",
   "t = 1\nt = t + 0.5\n? t\ns = 'a'\ns = s + 'b'\n? s\nd = DATE(2020, 1, 1)\nd = d + 1\n? DTOS(d)\n"},
  {"system variable in a loop",
   "_pageno = 1\nFOR i = 1 TO 3\n_pageno = _pageno + i\nNEXT\n? _pageno\n_pageno = -5\n? _pageno\n"},
  {"SET TALK ON echoes the assignments",
   "SET TALK ON\nn = 1\nFOR i = 1 TO 3\nn = n + i\nNEXT\nSET TALK OFF\n? n\n"},
  {"the FOR variable released inside the loop",
   "FOR i = 1 TO 3\n? i\nRELEASE i\nNEXT\n? 'never'\n"},
  {"the FOR variable made PRIVATE inside a routine's loop",
   "i = 10\np()\n? i\nPROCEDURE p\nFOR i = 1 TO 3\n? i\nPRIVATE i\nNEXT\nRETURN\n"},
  {"a loop variable of another kind",
   "FOR i = 1 TO 3\ni = 'x'\nNEXT\n"},
  {"deep recursion runs out of room",
   "? r(1)\nFUNCTION r(n)\nRETURN r(n + 1) + n\n", "[error 221 line 3"},
  {"recursion and arithmetic",
   "? fib(15)\nFUNCTION fib(n)\nIF n < 2\nRETURN n\nENDIF\nRETURN fib(n - 1) + fib(n - 2)\n"},
  {"texts growing in place, shared and appended to themselves",
   "s = REPLICATE('x', 100000)\nt = s\ns = s + 'y'\n? LEN(s), LEN(t), RIGHT(s, 2), RIGHT(t, 2)\n"
   "FOR i = 1 TO 100\ns = s + 'z'\nNEXT\n? LEN(s), RIGHT(s, 3)\ns = s + s\n? LEN(s)\n"
   "u = 'ab'\nu = u + SUBSTR(u, 2)\nu = u + RIGHT(u, 2)\n? u\nv = ''\nv = v + ''\nv = v + 'q'\n? v, LEN(v)\n"
   "w = 'abc'\nw = w - 'x  '\n? w + '|'\nn = NULL\nz = 'k'\nz = z + n\n? z\n"},
  {"string building",
   "s = ''\nFOR i = 1 TO 3000\ns = s + CHR(65 + i % 26)\nIF LEN(s) > 100\ns = SUBSTR(s, 50)\nENDIF\nNEXT\n? LEN(s), s\n"},
  {"TRY inside a hot loop",
   "n = 0\nFOR i = 1 TO 5\nTRY\nn = n + i % (3 - i)\nCATCH (Exception e)\n? 'caught', e.code, e.lineNo\nENDTRY\nNEXT\n? n\n"},
  {"one free stack cell: pushes before a call meet the stack's end",
   kPushesBeforeEachCall.c_str(), "[error 148 line 3"},
  {"one-character texts stay what they are when appended to",
   "a = CHR(65)\nb = CHR(65)\na = a + 'x'\nc = SUBSTR('ABC', 1, 1)\nc = c + CHR(66)\n? a, b, c, CHR(65), LEN(b)\n"
   "s = ''\nFOR i = 1 TO 5\ns = s + CHR(64 + i)\nt = s\nNEXT\n? s, t\n"},
  {"a FOR loop over a parameter passed by reference, and steps of other kinds",
   "i = 0\nDO q WITH i\n? i\nFOR j = 5 TO 1 STEP -2\n? j\nNEXT\nFOR k = 1 TO 2 STEP 0.5\n? k\nNEXT\n"
   "FOR m = 1 TO 3.5\n? m\nNEXT\n? m\n"
   "PROCEDURE q\nPARAMETERS v\nFOR v = 1 TO 3\n? v\nNEXT\nRETURN\n"},
  {"calls with missing, extra and by-reference arguments",
   "x = 5\n? f(1), f(), f(1, 2)\nDO g WITH x\n? x\n"
   "FUNCTION f(a)\nRETURN IIF(TYPE('a') = 'L', -1, a * 2)\n"
   "PROCEDURE g\nPARAMETERS y\ny = y + 1\nRETURN\n"},
  {"a literal and the operator or IF after it",
   "a = 2147483647\nb = 7\nc = 2.5\n? a + 1, a - 2147483647, b % 3, b % -1, 7\n"
   "? b < 8, b > 8, b = 7, b # 7, b <= 6, b >= 7, c + 1, c < 3\n"
   "IF b < 10\n? 'small'\nENDIF\nIF b > 10\n? 'big'\nELSE\n? 'not big'\nENDIF\n"
   "_pageno = 2\n? _pageno + 1, _pageno < 3, b - 10, b = 8\nIF c < 3\n? 'c small'\nENDIF\nIF b = 7\n? 'seven'\nENDIF\n? b % 0\n? 'next'\nIF b < 'x'\n? 'never'\nENDIF\n"},
  {"a variable passed by reference, compared with and added to a literal",
   "k = 3\nDO r WITH k\nj = 1\nDO r WITH j\nx = 2.5\nDO r WITH x\ns = 'a'\nDO r WITH s\n"
   "PROCEDURE r\nPARAMETERS v\nIF v < 3\n? 'less', v - 1\nELSE\n? 'not less', v + 1, v % 2\nENDIF\nRETURN\n",
   "[error "},
  {"comparisons of two variables and their IF jumps",
   "a = 3\nb = 4\nIF a < b\n? 'less'\nENDIF\nIF a >= b\n? 'never'\nENDIF\nDO WHILE a < b\na = a + 1\n? a\nENDDO\n"},
  {"NEXT and the FOR test it returns to: steps, nested loops, LOOP and EXIT",
   "n = 0\nFOR i = 1 TO 9 STEP 2\nFOR j = i TO 1 STEP -1\nn = n + j\nIF j = 2\nLOOP\nENDIF\nNEXT\n"
   "IF i > 6\nEXIT\nENDIF\nNEXT\n? n, i, j\n"
   "FOR k = 1 TO 3\nk = k + 0.5\n? k\nNEXT\nFOR m = 1 TO 2\nm = NULL\nNEXT\n? m\n"},
  {"PARAMETERS of many names, of fewer arguments and of a system variable",
   "? many(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17), few(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)\n"
   "? two(5), two()\nDO sysp WITH 3\n? 'never'\n"
   "FUNCTION many(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17)\nRETURN a1 + a17\n"
   "FUNCTION few(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16)\nRETURN a2 + a16\n"
   "FUNCTION two(a, b)\nRETURN TYPE('a') + TYPE('b')\n"
   "PROCEDURE sysp\nPARAMETERS _pageno\nRETURN\n",
   "[error 116 line 12"},
  {"a second PARAMETERS in one call",
   "twice(1)\n? 'never'\nPROCEDURE twice\nPARAMETERS p\n? p\nPARAMETERS q\nRETURN\n", "[error 117 line 6"},
  {"a caller's variable of a parameter's name, restored after each call",
   "n = 5\np = 7\n? f(1), n\nDO g WITH 2\n? n, p\n"
   "FUNCTION f(n)\nRETURN n + 1\n"
   "PROCEDURE g\nPARAMETERS p\nPRIVATE n\nn = p * 10\n? f(n), n\nRETURN\n"},
  {"calls in a routine's loop and an error inside a callee",
   "? s(10)\n? sq('x')\n? 'never'\n"
   "FUNCTION s(n)\nt = 0\nFOR i = 1 TO n\nt = t + sq(i)\nNEXT\nRETURN t\n"
   "FUNCTION sq(k)\nRETURN k * k\n",
   "[error 163 line 11"},
  {"what a routine sees of the call that bound its parameters: PCOUNT, PROGRAM, the saves LIST MEMORY shows, "
   "a name given twice and a parameter named THIS",
   "a = 1\n? f(2, 3), a\n? g(4, 5), h(7)\n"
   "FUNCTION f(a, b)\n? PCOUNT(), PROGRAM(), TYPE('a'), a, b\nLIST MEMORY\nRETURN a + b\n"
   "FUNCTION g\nPARAMETERS x, x\nRETURN x\n"
   "FUNCTION h\nPARAMETERS this\nRETURN this + 1\n"},
  {"LIST MEMORY in a callee's callee (after a line that puts the column where each run finds it)",
   "?\na = 1\n? f(2), a\nFUNCTION f(a)\n? k(a + 1)\nRETURN a\nFUNCTION k(b)\nLIST MEMORY\nRETURN b + a\n"},
  {"RELEASE and PUBLIC of a parameter's name inside its routine (memory cleared first: the name stays public)",
   "CLEAR MEMORY\n? g(3), TYPE('p'), p\n"
   "FUNCTION g(p)\nRELEASE p\n? TYPE('p')\nPUBLIC p\np = p + 2\n? TYPE('p'), h(p)\nRETURN p\n"
   "FUNCTION h(p)\nRETURN p * 10\n"},
  {"PUBLIC of a bound parameter's name", "? f(1)\n? 'never'\nFUNCTION f(n)\nPUBLIC n\nRETURN n\n", "[error 190"},
  {"an error deep in calls caught by a TRY in a caller, and the caller's names after it",
   "n = 'outer'\n? t(3), n\nTRY\n? d(4)\nCATCH (Exception e)\n? 'caught', e.code, n\nENDTRY\n? d(1.5), n\n"
   "FUNCTION t(n)\nTRY\n? d(n)\nCATCH (Exception e)\n? 'inner', e.code, n\nENDTRY\nRETURN n * 2\n"
   "FUNCTION d(n)\nIF n < 2\nRETURN n + nosuch\nENDIF\nRETURN d(n - 1)\n",
   "[error 167 line 18"},
  {"RETURN TO MASTER from a deep call gives every save back",
   "n = 1\nDO p1 WITH 5\n? 'back', n, TYPE('m')\nDO p1 WITH 6\n? 'again', n\n"
   "PROCEDURE p1\nPARAMETERS n\nPRIVATE m\nm = n\nf(n)\n? 'never'\nRETURN\n"
   "PROCEDURE f\nPARAMETERS n\nIF n > 8\nRETURN TO MASTER\nENDIF\nf(n + 1)\n? 'never either'\nRETURN\n"},
  {"a call of a routine that does not exist",
   "? 'before'\n? nosuch(1)\n? 'never'\n", "[error 7 line 2"},
  {"a loop body of `name = name + var % n` over the loop variable itself and over a parameter by reference",
   "FOR i = 1 TO 30\ni = i + i % 4\n? i\nNEXT\n? i\nt = 0\nk = 0\nDO r WITH k\n? t, k\n"
   "PROCEDURE r\nPARAMETERS v\nFOR v = 1 TO 9 STEP 2\nt = t + v % 4\nNEXT\nRETURN\n"},
  {"PRIVATE in a recursive routine, and PARAMETERS after another statement of a routine",
   "x = 'outer'\n? rp(3), x\n? late(4), late(5, 6)\n"
   "FUNCTION rp(n)\nPRIVATE x\nx = n\nIF n > 0\n? rp(n - 1), x\nENDIF\nRETURN x\n"
   "FUNCTION late\ny = 1\nPARAMETERS a\nRETURN a + y\n"},
  {"THIS in a method that calls itself and in a routine the method calls",
   "c = NEW Counter()\n? c.down(3), c.calls, TYPE('this')\n"
   "CLASS Counter\nthis.calls = 0\nFUNCTION down(n)\nthis.calls = this.calls + 1\n"
   "IF n > 0\nRETURN this.down(n - 1) + plain(n)\nENDIF\nRETURN this.calls\nENDCLASS\n"
   "FUNCTION plain(k)\nRETURN IIF(TYPE('this') = 'O', 100, k)\n"},
  {"RETRY from a routine that the statement after `name = name + 1` calls",
   "n = 0\nk = 0\nDO WHILE k < 2\nk = k + 1\nDO p WITH k\n? 'after', k, n\nENDDO\n"
   "PROCEDURE p\nPARAMETERS q\nn = n + 1\nIF n % 3 <> 0\nRETRY\nENDIF\n? 'ran', q\n",
   "ran          2"},
  {"an error deep in a recursive function of one parameter, then the same recursion again",
   "? d(6)\n? d(1)\nFUNCTION d(n)\nIF n = 3\n? n + nosuch\nENDIF\nIF n < 1\nRETURN 0\nENDIF\nRETURN d(n - 1) + n\n",
   "[error 167 line 5"},
  {"recursion of two parameters, of texts, logicals and objects as arguments, and deeper than frames are kept aside",
   "? two(6, 1), txt(4, 'a'), lg(.T.)\no = NEW Object()\no.k = 3\n? ob(o)\n? deep(200)\n"
   "FUNCTION two(a, b)\nIF a < 1\nRETURN b\nENDIF\nRETURN two(a - 1, b * 2) + a\n"
   "FUNCTION txt(n, t)\nIF n < 1\nRETURN t\nENDIF\nRETURN txt(n - 1, t + STR(n, 1))\n"
   "FUNCTION lg(v)\nRETURN IIF(v, lg2(.F.), 'never')\nFUNCTION lg2(v)\nRETURN v\n"
   "FUNCTION ob(p)\np.k = p.k - 1\nIF p.k < 1\nRETURN 0\nENDIF\nRETURN ob(p) + 1\n"
   "FUNCTION deep(n)\nIF n < 1\nRETURN 0\nENDIF\nRETURN deep(n - 1) + 1\n"},
  {"macro text and nested evaluation in a loop",
   "n = 0\nc = 'n + i'\nFOR i = 1 TO 5\nn = &c\nNEXT\n? n, EVALUATE('n % 4')\n"},
  // Parameters and LOCALs of routines, which a call binds without the
  // statements' handlers where it can: what every other way of naming
  // them sees must not change.
  {"LOCALs of a recursive routine, a PRIVATE declared after them and the caller's names of the same spelling",
   "a = 'outer a'\nc = 'outer c'\n? lp(3), a, c\n"
   "FUNCTION lp(n)\nLOCAL a, b\na = n * 10\nb = a + 1\nPRIVATE c\nc = n\nIF n > 0\n? lp(n - 1), a, b, c, TYPE('a'), TYPE('c')\nENDIF\n"
   "RETURN a + b + c\n"},
  {"a macro naming a LOCAL or a parameter (which it does not see: it finds the caller's name), and TYPE of them",
   "k = 'caller k'\n? m(4)\n? k\n"
   "FUNCTION m(p)\nLOCAL k\nPRIVATE t\nk = p + 1\nt = 'k'\n? &t, &t + p, TYPE('k'), TYPE('p'), TYPE('t'), k\n"
   "t = 'p'\n&t = &t + 100\n? 'never'\nRETURN p + k\n",
   "[error 167 line 11"},
  {"TYPE of a parameter passed, missing and by reference, and of the caller's name of its spelling",
   "q = 'x'\nv = 2\n? kindof(1), kindof(), kindof('s'), kindof(.T.), TYPE('q')\nDO byref WITH v\n? v\n"
   "FUNCTION kindof(q)\nRETURN TYPE('q') + TYPE('m.q')\n"
   "PROCEDURE byref\nPARAMETERS r\n? TYPE('r'), r\nr = r + 1\nRETURN\n"},
  {"TYPE from a code block of a parameter, of a LOCAL and of a PARAMETERS name",
   "? bp(5), bq(6)\nn = 'caller'\n? bp(7)\n"
   "FUNCTION bp(n)\nLOCAL k\nk = n\nRETURN {|| TYPE('n') + TYPE('k')}() + {|x| TYPE('x')}(n) + STR(k, 2)\n"
   "FUNCTION bq\nPARAMETERS n\nRETURN {|| TYPE('n')}() + STR(n, 2)\n"},
  {"RELEASE of a parameter and of a LOCAL, then their names used again",
   "p = 'caller'\n? rel(5), p\n"
   "FUNCTION rel(p)\nLOCAL w\nw = p * 2\nRELEASE p\n? TYPE('p'), w\nRELEASE w\n? TYPE('w')\n? p\nRETURN 1\n",
   "[error "},
  {"LOCAL and PRIVATE of unbound and bound names, at the command level and in routines, one name and many",
   "PRIVATE u\n? TYPE('u')\nu = 1\nPRIVATE u\n? u\n? p(2), u, TYPE('w')\n"
   "FUNCTION p(n)\nPRIVATE w, u\n? TYPE('u'), TYPE('w')\nw = n\nu = n * 2\n"
   "LOCAL a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17\na17 = 17\n"
   "IF n > 0\n? p(n - 1), w, u\nENDIF\nLOCAL a17\n? a17\nRETURN w + u\n"},
  {"recursion with more arguments than parameters: objects, texts and code blocks that the returns release",
   "? f(1, NEW Object()), f(2, 'x' + 'y'), f(3, {|| 1})\no = NEW Object()\n? f(4, o), TYPE('o')\n"
   "FUNCTION f(a)\nIF a < 2\nRETURN f(a + 1, o2())\nENDIF\nRETURN a\nFUNCTION o2\nRETURN NEW Object()\n"},
  // Assignments of plain values and texts, which make the variable of an
  // unbound name inside a deferred frame without writing the frame out.
  {"names a recursive routine assigns: more than its frame record keeps, texts, dates, reassigned, shown and released",
   "a = 'outer a'\nSET TALK OFF\n? asg(3), a, TYPE('b'), TYPE('e')\n? lr(6), lr(1), TYPE('r')\n"
   "FUNCTION lr(n)\nLOCAL r\nIF n < 2\nRETURN n\nENDIF\nr = lr(n - 1) + lr(n - 2)\nRETURN r\n"
   "FUNCTION asg(n)\nLOCAL a, b\na = n * 10\nb = 'x' + STR(n, 1)\nc = DATE() - DATE()\nd = a + 1\ne = b\na = b\nb = n\n"
   "IF n > 0\nk = asg(n - 1)\n? k, a, b, c, d, e, TYPE('e'), TYPE('k')\nENDIF\nRETURN a + STR(b + c + d, 4)\n"},
  {"a sum of two variables assigned with TALK on, to an object's variable and to a new name, and returned",
   "a = 1\nb = 2\nSET TALK ON\nx = a + b\nSET TALK OFF\n? x\no = NEW Object()\no = a + b\n? o\ny = a + b\n? y\n"
   "? s(3, 4)\nFUNCTION s(p, q)\nRETURN p + q\n"},
  {"an assignment to a parameter, to one passed by reference, to a caller's variable and with TALK on",
   "v = 1\nw = 'caller'\nDO byref WITH v\n? v, w\n? pval(5), w\nSET TALK ON\n? tk(2)\nSET TALK OFF\n"
   "PROCEDURE byref\nPARAMETERS r\nr = 'text ' + STR(r, 1)\nw = r\nRETURN\n"
   "FUNCTION pval(p)\np = p * 2\nw = 'set by pv'\nIF p < 20\nRETURN pval(p)\nENDIF\nRETURN p\n"
   "FUNCTION tk(n)\nLOCAL q\nq = n + 1\nIF n > 0\nRETURN tk(n - 1) + q\nENDIF\nRETURN q\n"},
  {"texts in the LOCALs of recursive calls, given back by their returns and moved when a deeper call writes the frames out",
   "? tw(3, 'ab'), TYPE('u')\n? tr(3, 'cd'), TYPE('u')\n"
   "FUNCTION tw(n, s)\nLOCAL u, t\nu = s\nt = n\nIF n > 0\nRETURN tw(n - 1, s) + u + STR(t, 1)\nENDIF\n"
   "? TYPE('u'), u, t\nRETURN u\n"
   "FUNCTION tr(n, s)\nLOCAL u\nu = s\nIF n > 0\nRETURN tr(n - 1, s) + u\nENDIF\nRETURN u\n"},
  {"a name made by an assignment in a deferred frame, then a statement that writes the frames out and an error",
   "? made(2)\n? TYPE('z')\n"
   "FUNCTION made(n)\nz = n + 1\n? TYPE('z'), z\nIF n > 0\nRETURN made(n - 1) + z\nENDIF\nz = nosuch + z\nRETURN z\n",
   "[error 167 line 9"},
  {"RETURN of a parameter, of a LOCAL text and of a sum",
   "? rn(3, 'ab'), rn(0, 'x'), rs(2147483647, 1), TYPE('u')\n? rs(1, .T.)\n? 'never'\n"
   "FUNCTION rn(n, s)\nLOCAL u\nu = s + STR(n, 1)\nIF n < 1\nRETURN u\nENDIF\nIF n < 2\nRETURN n\nENDIF\nRETURN rn(n - 1, u)\n"
   "FUNCTION rs(a, b)\nRETURN a + b\n",
   "[error 188 line 15"},
  {"a LOCAL or PRIVATE right after the parameters: of names the caller binds, of five names, and recursion until the value stack is full",
   "x = 'caller x'\n? pr(2), x, TYPE('y')\n? l5(1)\n? dl(1)\n? 'never'\n"
   "FUNCTION pr(n)\nPRIVATE x, y\n? TYPE('x'), TYPE('y')\nx = n\nIF n > 0\nRETURN pr(n - 1) + x\nENDIF\nRETURN x\n"
   "FUNCTION l5(n)\nLOCAL a, b, c, d, e\nIF n > 0\nRETURN l5(n - 1) + n\nENDIF\n? TYPE('a'), TYPE('e')\nRETURN 0\n"
   "FUNCTION dl(n)\nLOCAL y\nRETURN dl(n + 1) + n\n",
   "[error 221 line 23"},
  // A routine's calls of itself from its deferred frame keep no state of
  // their caller: writing such frames out gives each the state the call
  // would have saved.
  {"recursion inside a caller's FOR and DO WHILE loops, its frames written out by a statement, a FOR loop and "
   "PROGRAM() in the innermost call, and an EXIT after it",
   "k = 0\nDO WHILE .T.\nk = k + 1\nFOR i = 1 TO 2\n? rf(3, i), rg(2)\nNEXT\nIF k > 1\nEXIT\nENDIF\nENDDO\n? k, i\n"
   "FUNCTION rf(n, m)\nIF n < 1\nFOR j = 1 TO 2\n?? j\nNEXT\n? PROGRAM(), PCOUNT(), m\nRETURN m\nENDIF\n"
   "RETURN rf(n - 1, m) + n\n"
   "FUNCTION rg(n)\n? n\nIF n < 1\nRETURN 0\nENDIF\nRETURN rg(n - 1) + rg(n - 1) + 1\n"},
  {"a LOCAL right after the parameters naming a parameter, and one naming a LOCAL its recursive caller has assigned",
   "? lp(3), lq(2), TYPE('r')\n"
   "FUNCTION lp(n)\nLOCAL n\n? TYPE('n')\nRETURN 1\n"
   "FUNCTION lq(n)\nLOCAL r\n? TYPE('r'), n\nr = n\nIF n > 0\n? lq(n - 1), r\nENDIF\nRETURN r\n"},
  {"recursion with LOCALs until the value stack is full",
   "? deep(1)\n? 'never'\nFUNCTION deep(n)\nLOCAL x\nx = n\nRETURN deep(x + 1) + x\n", "[error 221 line 6"},
  {"a routine's call of itself with a name and a literal: a number, a sum past 32 bits, a caller's name, an undefined one",
   "x = 2\n? f(3), f(2.5), g(2147483646), k(3)\n? u(2)\n? 'never'\n"
   "FUNCTION f(n)\nIF n < 1\nRETURN n\nENDIF\nRETURN f(n - 1) + f(n - 1.5)\n"
   "FUNCTION g(n)\nIF n > 2147483647\nRETURN n\nENDIF\nRETURN g(n + 1)\n"
   "FUNCTION k(n)\nx = x - 1\nIF x < -2\nRETURN n\nENDIF\nRETURN k(x + 10)\n"
   "FUNCTION u(n)\nIF n < 1\nRETURN u(nosuch - 1)\nENDIF\nRETURN u(n - 1)\n",
   "[error 167 line 23"},
  {"`name = value` then `RETURN name` in recursion: a number, a text, a name the caller binds, with TALK on, past a stack's end",
   "r = 'caller r'\n? ar(4), tx(3), TYPE('v'), TYPE('t')\nr = 1\n? ab(3), r\nSET TALK ON\n? ar(2)\nSET TALK OFF\n? ad(1)\n"
   "FUNCTION ar(n)\nIF n < 1\nRETURN 0.5\nENDIF\nv = ar(n - 1) + n\nRETURN v\n"
   "FUNCTION tx(n)\nIF n < 1\nRETURN 'x'\nENDIF\nt = tx(n - 1) + STR(n, 1)\nRETURN t\n"
   "FUNCTION ab(n)\nIF n < 1\nRETURN r\nENDIF\nr = ab(n - 1) + 10\nRETURN r\n"
   "FUNCTION ad(n)\nw = ad(n + 1) + n\nRETURN w\n",
   "[error 221 line 28"},
  {"`name = a + b` then `RETURN name` in recursion: LOCAL sums, past 32 bits, of a number, a name the caller binds, with TALK on, past a stack's end",
   "? lf(10), big(2), mix(3)\nr = 5\n? cb(3), r\nSET TALK ON\n? lf(2)\nSET TALK OFF\n? deep(1)\n"
   "FUNCTION lf(n)\nLOCAL r\nIF n < 2\nRETURN n\nENDIF\nr = lf(n - 1) + lf(n - 2)\nRETURN r\n"
   "FUNCTION big(n)\nIF n < 1\nRETURN 2147483647\nENDIF\ns = big(n - 1) + n\nRETURN s\n"
   "FUNCTION mix(n)\nIF n < 1\nRETURN 0.5\nENDIF\nm = mix(n - 1) + n\nRETURN m\n"
   "FUNCTION cb(n)\nIF n < 1\nRETURN r\nENDIF\nr = cb(n - 1) + 1\nRETURN r\n"
   "FUNCTION deep(n)\nLOCAL w\nw = deep(n + 1) + n\nRETURN w\n",
   "[error 221 line 35"},
  // A routine's own parameter read from its deferred frame's record in its
  // calls of itself and its RETURN: what it holds after an assignment, the
  // second parameter of two, and a caller's name of the same spelling.
  {"a parameter read by a routine's call of itself and by RETURN: reassigned to a number, a text and a sum, the second of two",
   "n = 'caller n'\n? re(3), re(4.5), TYPE('n')\n? sec(3, 7), rt(2)\n? rx(2)\n"
   "FUNCTION re(n)\nIF n < 1\nRETURN n\nENDIF\nn = n + 0.25\nRETURN re(n - 1)\n"
   "FUNCTION sec(a, b)\nIF a < 1\nRETURN b\nENDIF\nRETURN sec(a - 1, b + 1)\n"
   "FUNCTION rt(p)\nIF p < 1\nRETURN p\nENDIF\np = STR(p, 1)\nRETURN p\n"
   "FUNCTION rx(q)\nIF q < 1\nq = .T.\nRETURN rx(q - 1)\nENDIF\nRETURN rx(q - 1)\n",
   "[error "},
  {"a routine's call of itself past its LOCAL or PRIVATE: after making another name, and after assigning the PRIVATE",
   "? sk(3), TYPE('z'), TYPE('r')\n? sp(2), TYPE('q')\n"
   "FUNCTION sk(n)\nLOCAL r\nIF n < 1\nRETURN TYPE('r') + TYPE('z')\nENDIF\nz = n\nRETURN sk(n - 1) + STR(n, 1)\n"
   "FUNCTION sp(n)\nPRIVATE q\n? TYPE('q'), n\nq = n\nIF n < 1\nRETURN 0\nENDIF\nRETURN sp(n - 1) + q\n",
   "UN123"},
  {"a code block reading a routine's LOCAL and parameter, evaluated in it and in a recursive call",
   "k = 'caller k'\n? cb(2)\n"
   "FUNCTION cb(n)\nLOCAL k\nk = n * 10\nb = {|| TYPE('k') + TYPE('n') + STR(n, 2) + STR(k, 3)}\n? b(), k\n"
   "IF n > 0\n? cb(n - 1) + n, b()\nENDIF\nRETURN n\n",
   "CU 1 10"},
};
// clang-format on

class FastPaths : public testing::QelTest, public ::testing::WithParamInterface<ParityCase> {
 protected:
  // Run puts the flag back itself, but an exception it does not catch leaves it before that line.
  // The flag belongs to the interpreter, which later tests use too, so it is set here again
  // whichever way the test body ended.
  void TearDown() override { Interp().fastPaths = true; }

  // What the program prints and raises with the fast paths on or off.
  std::u16string Run(bool fast) {
    // A new app for each run starts both with empty texts. It is registered by address as
    // application services and as output device, so it must stay alive until both registrations
    // are cleared below.
    RecordingApp app;
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    SetEngineRunning(true);
    // Set before the program starts and left alone until it has ended, so that the whole run is
    // made under one setting.
    Interp().fastPaths = fast;
    // Both runs start on the first line of the page (LIST MEMORY shows it).
    SystemVarCell(kSysPLineNo)->SetInt(0);
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file. A named stream would still be open, perhaps with text in its buffer, when
    // RunProgramFile comes to read the program.
    std::ofstream("parity.prg") << GetParam().program;
    // Leaving by CEndPromptException is one of the outcomes to compare, so it becomes a mark in
    // the record, and a run that ends this way differs from one that returns. Other exceptions
    // pass through and fail the test.
    try {
      RunProgramFile(u"parity");
    } catch (const CEndPromptException&) {
      app.record += u"[prompt]";
    }
    // The global state is taken back before app goes out of scope, above all the two
    // registrations, which hold its address.
    Interp().fastPaths = true;
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
    // Printed text first, then the record, as two blocks. Cases that print 'never' after a failing
    // line show in the first block whether the program went on past its error.
    return app.out + u"\n" + app.record;
  }
  // GoogleTest builds a new fixture object for each case, so a case gets its own ScratchFolder,
  // and its two runs share it along with the parity.prg they write.
  testing::ScratchFolder folder_{"fastpaths", testing::ScratchFolder::kEnter};
};

// The run through the handlers is the reference, so a new case needs no written-out output: what
// the handlers print is what the fast paths must print. The EXPECT checks do not end the test, so
// a difference between the runs and a lost expected text are reported together.
TEST_P(FastPaths, GiveWhatTheHandlersGive) {
  const std::u16string slow = Run(false);
  const std::u16string fast = Run(true);
  EXPECT_EQ(fast, slow) << GetParam().name;
  EXPECT_FALSE(slow.empty());
  // The text is looked for in the slow run only; the equality above carries the result over to the
  // fast one.
  if (const char* expected = GetParam().expected) {
    // The case holds narrow chars and the record UTF-16, so the text is widened unit by unit
    // before the search, which suits the ASCII texts of the cases.
    const std::u16string text(expected, expected + std::char_traits<char>::length(expected));
    // A substring search, so a case can name the start of an error or a printed value. UN123, for
    // example, comes from sk(3): the innermost sk(0) returns U for its unassigned LOCAL r and N
    // for the caller's z, and the returns on the way out append 1, 2 and 3.
    EXPECT_NE(slow.find(text), std::u16string::npos) << GetParam().name;
  }
}

// Apart from FastPaths because its test takes no parameter and compares the interpreter's
// registers before and after a program, not the texts of two runs.
class FastPathsStack : public testing::QelTest {
 protected:
  testing::ScratchFolder folder_{"fastpathsstack", testing::ScratchFolder::kEnter};
};

// A watcher of one cell: it notes each notice the cell's assignments give.
struct NoticeRecorder final : INotify {
  // Points at the record of the current run's app and does not own it. It must be set before the
  // recorder is attached to a cell, as Notify writes through it without a check.
  std::u16string* record = nullptr;
  // Gives itself out for the notify interface alone and null for any other id.
  ISupports* QueryInterface(int id) override { return id == kIidNotify ? this : nullptr; }
  // The count is a constant and nothing is deleted when a reference is released: the recorder is a
  // local variable of the test, whose scope decides its lifetime. UnwatchCell must therefore come
  // before the end of that scope.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  // The recorder takes notices and sends none, so this and the other sink functions down to
  // SetSinkData have nothing to keep or to do.
  uint32_t Advise(uint32_t, NotifyCallback, uint32_t, uint32_t, uintptr_t) override { return 0; }
  void Unadvise(uint32_t) override {}
  void EnableSink(uint32_t, int) override {}
  bool IsEmpty() override { return false; }
  void FireChange(uint32_t) override {}
  void FireRelease() override {}
  void SetSender(ISupports*) override {}
  void SetSinkData(uint32_t, uintptr_t) override {}
  // Writes to the same record as the error dialogs, so the number of notices, their codes and
  // their order all enter the comparison. A fast path that stored into the cell without giving
  // notice would leave an entry fewer.
  void Notify(int code) override { *record += u"[notice " + RecordingApp::ToUtf16(std::to_string(code)) + u"]"; }
};

// A watched memory variable in a hot loop: every assignment is noticed, with
// the fast paths on as with them off.
class WatchedCell : public testing::QelTest {};

TEST_F(WatchedCell, InAHotLoopIsNoticedWithTheFastPathsOnOrOff) {
  // The fixture has no folder of its own; this one is declared outside the lambda so that it lasts
  // through both runs.
  testing::ScratchFolder folder{"watched", testing::ScratchFolder::kEnter};
  const auto run = [](bool fast) {
    RecordingApp app;
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    SetEngineRunning(true);
    // Setting w to 0 gives both runs the same start, since a run ends with w at 12. The assignment
    // comes before WatchCell and so leaves no notice in the record.
    std::ofstream("declare.prg") << "PUBLIC w\nw = 0\n";
    RunProgramFile(u"declare");
    // The lookup is by the upper-case name although the program writes it small. A negative id
    // means that the name was not found; the cell then stays null and the table is not asked with
    // a bad index.
    const int id = NameTableFind(u"W");
    VarType* cell = id >= 0 ? NameTableVariable(static_cast<uint16_t>(id)) : nullptr;
    NoticeRecorder watcher;
    watcher.record = &app.record;
    // A missing cell is passed over here so that the run still reaches its cleanup; the check on
    // cell further down reports it.
    if (cell) WatchCell(cell, &watcher);
    // Set after declare.prg has run, so that the setting under test covers the watched loop and
    // not the declaration.
    Interp().fastPaths = fast;
    // w goes 1, 3, 6 in the loop and 12 after it: four assignments, three that add a variable and
    // one that multiplies by a literal. The reads in between show that each new value is seen at
    // once: the third pass prints 6, 7 and false.
    std::ofstream("watched.prg") << "FOR i = 1 TO 3\nw = w + i\n? w, w + 1, w < 5\nNEXT\nw = w * 2\n? w\n";
    RunProgramFile(u"watched");
    Interp().fastPaths = true;
    // The watcher is a local of this lambda, so the cell must let go of it before the return; a
    // later assignment to the variable would otherwise notify an object that no longer exists.
    if (cell) UnwatchCell(cell);
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
    // Checked after the cleanup, and with EXPECT because an ASSERT macro returns without a value,
    // which a lambda returning a string does not allow.
    EXPECT_NE(cell, nullptr);
    return app.out + u"\n" + app.record;
  };
  const std::u16string slow = run(false);
  EXPECT_EQ(run(true), slow);
  // Two runs without a single notice would be equal too, so this asks for at least one notice of
  // code 1 in the reference run.
  EXPECT_NE(slow.find(u"[notice 1]"), std::u16string::npos) << std::string(slow.begin(), slow.end());
}

// A stepped program: the debugger hook sees every line start of every pass,
// with the fast paths on as with them off.
std::u16string* steppedLines = nullptr;
// The hook's one argument gives it no place to write to, so it goes through the global
// steppedLines, which Run points at its own text while a program runs. With the pointer null the
// call does nothing.
void RecordLine(unsigned) {
  // A space follows every number, so a test can look for a sequence of lines as plain text.
  if (steppedLines) *steppedLines += RecordingApp::ToUtf16(std::to_string(CurrentLineNumber())) + u" ";
}

const char kSteppedLoop[] = "s = 0\nFOR i = 1 TO 3\ns = s + i % 7\nIF s > 2\ns = s - 1\nENDIF\nNEXT\n? f(2), s\n"
                           "FUNCTION f(n)\nIF n < 2\nRETURN n\nENDIF\nRETURN f(n - 1) + n\n";

// Runs a program with a debugger hook in place. Program and hook are parameters of Run, so the
// fixture serves both the test that records line numbers and the one that records variables.
class SteppedProgram : public testing::QelTest {
 protected:
  // The program's output, errors and what the hook recorded.
  std::u16string Run(bool fast, const char* program = kSteppedLoop, DebuggerHook hook = RecordLine) {
    RecordingApp app;
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    SetEngineRunning(true);
    std::u16string lines;
    // The text is local to this call, so the global pointer is set back to null before the return;
    // a hook called later then finds nothing to write to.
    steppedLines = &lines;
    SetDebuggerHook(hook);
    // Hook and flag are global and would outlast this run, so both are set before the program
    // starts and both taken back once it has ended.
    Interp().debuggerAttached = true;
    Interp().fastPaths = fast;
    std::ofstream("stepped.prg") << program;
    // No exception is caught here, unlike in FastPaths, so a program given to this function should
    // run to its end: one that threw would skip the resets below.
    RunProgramFile(u"stepped");
    Interp().fastPaths = true;
    Interp().debuggerAttached = false;
    SetDebuggerHook(nullptr);
    steppedLines = nullptr;
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
    // Output, error record and what the hook wrote, one under the other, so two runs are equal
    // only when all three parts are.
    return app.out + u"\n" + app.record + u"\n" + lines;
  }
  testing::ScratchFolder folder_{"stepped", testing::ScratchFolder::kEnter};
};

TEST_F(SteppedProgram, HookSeesEveryLineWithTheFastPathsOnOrOff) {
  // The first run compiles the program, which the hook sees too; the two
  // that are compared load it.
  (void)Run(false);
  const std::u16string slow = Run(false);
  const std::u16string fast = Run(true);
  EXPECT_EQ(fast, slow);
  // Each of the three passes shows the loop's body lines.
  size_t passes = 0;
  for (size_t at = 0; (at = fast.find(u" 3 4 ", at)) != std::u16string::npos; ++at) ++passes;
  // Equality with the slow run would also hold if both had missed lines, so the passes are counted
  // as well: one for each value of i from 1 to 3.
  EXPECT_EQ(passes, 3u) << std::string(fast.begin(), fast.end());
}

// Calls until the value stack is full (the call's own room check, 221,
// falls before a frame could find no room): the error leaves the stack and frame
// pointers where they were before the program ran, with the fast paths on
// or off, and a second run goes as deep.
TEST_F(FastPathsStack, RecursionToTheStackEndLeavesTheOutermostFrame) {
  // One round without the fast paths and two with them: the second fast round starts from whatever
  // the first one left behind, so cells or frames that were not given back can show there.
  for (const bool fast : {false, true, true}) {
    RecordingApp app;
    RegisterApplicationServices(&app);
    RegisterOutputDevices(&app);
    SetEngineRunning(true);
    Interp().fastPaths = fast;
    std::ofstream("full.prg") << "? d(1)\nFUNCTION d(n)\nLOCAL k\nk = n + 1\nRETURN d(k) + n\n";
    // The pointers and the frame count are read once the engine is set up and right before the
    // program, anew in each round, so the checks below measure the effect of the program alone.
    CVar* const sp = Regs.sp;
    CVar* const fp = Regs.fp;
    const size_t frames = FrameStore.count;
    // The registers must be the same whether the program ends by returning or by this exception,
    // so the exception is swallowed and the checks run in both cases.
    try {
      RunProgramFile(u"full");
    } catch (const CEndPromptException&) {
    }
    Interp().fastPaths = true;
    // An equal sp means that the values of the abandoned calls are gone, an equal fp that the
    // outermost frame is current again, and an equal count that no frame record stays behind.
    EXPECT_EQ(Regs.sp, sp);
    EXPECT_EQ(Regs.fp, fp);
    EXPECT_EQ(FrameStore.count, frames);
    // A program that stopped early would leave the pointers right as well, so this shows that the
    // recursion did reach the end of the stack. If it did not, the record and the output are
    // printed, narrowed to char.
    EXPECT_NE(app.record.find(u"[error 221 line 5"), std::u16string::npos)
        << std::string(app.record.begin(), app.record.end()) << "|" << std::string(app.out.begin(), app.out.end());
    // Reached after failed checks too, since EXPECT does not leave the function, so the next round
    // finds nothing of this app still registered.
    SetEngineRunning(false);
    RegisterApplicationServices(nullptr);
    RegisterOutputDevices(nullptr);
  }
}

// A debugger stepping a routine with parameters and LOCALs sees, at every
// line, the values the routine's names hold, with the fast paths on or off.
void RecordLocals(unsigned) {
  // With no run recording there is no text to append to.
  if (!steppedLines) return;
  *steppedLines += RecordingApp::ToUtf16(std::to_string(CurrentLineNumber()));
  // A line start adds an entry made of the line number, both names with their values and a closing
  // semicolon. ValueToText pads these numbers to ten places, so the expected texts below hold nine
  // blanks before a 1 and eight before a 12.
  for (const char16_t* name : {u"N", u"K"}) {
    const int id = FindLocalVariableName(name);
    // A name that is not found and a name without a variable both show as a dash, so a LOCAL k
    // before its first assignment reads K=-.
    const VarType* cell = id >= 0 ? NameTableVariable(static_cast<uint16_t>(id)) : nullptr;
    *steppedLines += std::u16string(u" ") + name + u"=" + (cell ? ValueToText(*cell) : u"-");
  }
  *steppedLines += u"; ";
}

TEST_F(SteppedProgram, HookSeesTheLocalsOfEachLineWithTheFastPathsOnOrOff) {
  struct Stepped {
    const char* program;
    // Each text runs from the line number to the semicolon, so the value must match to its last
    // digit. They guard against two runs that agree on the same wrong values.
    const char16_t* seen[2];  // what the hook must have recorded at two lines
  };
  const Stepped cases[] = {
      // The innermost call's LOCAL seen after its assignment, and the outer
      // call's again after the inner one returned.
      {"? f(3)\nFUNCTION f(n)\nLOCAL k\nk = n * 2\nIF n < 2\nRETURN k\nENDIF\nk = k + f(n - 1)\nRETURN k\n",
       {u"6 N=         1 K=         2; ", u"9 N=         3 K=        12; "}},
      // The recursive benchmarks' shape (a LOCAL right after the parameter,
      // the parameter compared with a literal, calls of itself with `n - 1`
      // and `n - 2`, their sum assigned and returned): a leaf's parameter
      // at its RETURN, and the outermost call's LOCAL once both of its calls
      // have returned.
      {"? f(4)\nFUNCTION f(n)\nLOCAL k\nIF n < 2\nRETURN n\nENDIF\nk = f(n - 1) + f(n - 2)\nRETURN k\n",
       {u"5 N=         1 K=-; ", u"8 N=         4 K=         3; "}},
  };
  for (const Stepped& c : cases) {
    // Passes RecordLocals in place of the default hook, so the entries compared hold values as
    // well as line numbers.
    const auto run = [&](bool fast) { return Run(fast, c.program, RecordLocals); };
    (void)run(false);
    // Each program replaces the last one in stepped.prg, so the discarded run before this line is
    // made for every case and not just once: it compiles the new text, and the hook's view of that
    // stays out of the comparison.
    const std::u16string slow = run(false);
    EXPECT_EQ(run(true), slow) << c.program;
    // Searched in the slow run alone, as the equality above already ties the fast run to it.
    for (const char16_t* seen : c.seen)
      EXPECT_NE(slow.find(seen), std::u16string::npos) << std::string(slow.begin(), slow.end());
  }
}

// GoogleTest wants unique test names of letters, digits and underscores, while the case names hold
// spaces and punctuation, so the index serves instead. Inserting a case renumbers those after it,
// and a filter by number then picks another case; a failed check prints the case's own name.
INSTANTIATE_TEST_SUITE_P(Cases, FastPaths, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParityCase>& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace vorn
