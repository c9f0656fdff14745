/*
 * Takes the source text of a codeblock value apart for editing and builds a new value from the
 * edited text. On opening, the source is split into parameter names and statements, and the
 * statements are laid out one per line with tabs for nesting. On OK the path runs back: names are
 * lexed, lines are joined with ";", and the composed source is compiled by evaluating it between
 * braces. The dialog works on its own copy, which RunCodeBlockTool fills before the dialog runs
 * and copies back only after IDOK.
 */
#include "design/builders/code_block_tool.h"

#include <cstdint>
#include <string>
#include <vector>

#include "design/inspector/keeping_errors.h"
#include "design/builders/small_tools.h"
#include "design/dialogs/dialog_items.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/token_table.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"

namespace vorn {

const MessageMapEntry CCodeBlockTool::messageEntries[] = {
    VORN_COMMAND(kCodeBlockStatementsRadio, CCodeBlockTool::OnStatementsClicked),
    VORN_COMMAND(kCodeBlockExpressionRadio, CCodeBlockTool::OnExpressionClicked),
    VORN_CONTROL(EN_CHANGE, kCodeBlockBody, CCodeBlockTool::OnBodyChanged),
};
const MessageMap CCodeBlockTool::messageMap{"CCodeBlockTool", &CSavePositionDialog::messageMap,
                                            CCodeBlockTool::messageEntries};

namespace {

bool IsCodeBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string TrimCode(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsCodeBlank(text[begin])) ++begin;
  while (end > begin && IsCodeBlank(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

// Where the part that opens at `at` (a quote, "[", "(" or "{") closes; the
// text's end when it does not. Quotes close at the same quote; brackets
// count further openers of their own kind.
size_t PartEnd(std::u16string_view text, size_t at) {
  // The opener itself is counted on the first pass, so depth is 1 after it and the match is the
  // closer that brings it back to 0. In "(a(b)c)" from 0, depth runs 1, 2, 1, 0 and the result is
  // 6.
  const char16_t open = text[at];
  if (open == u'"' || open == u'\'') {
    const size_t close = text.find(open, at + 1);
    return close == std::u16string_view::npos ? text.size() : close;
  }
  const char16_t close = open == u'[' ? u']' : open == u'(' ? u')' : u'}';
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == open) ++depth;
    else if (text[i] == close && --depth == 0) return i;
  }
  return text.size();
}

// A ";" between these and their closer does not end a statement in SplitCodeblockSource: f("a;b")
// stays whole.
bool OpensPart(char16_t c) { return c == u'"' || c == u'\'' || c == u'[' || c == u'(' || c == u'{'; }

// The tokens of one statement, at most the tool's capacity; error 55 when
// the statement holds more.
std::vector<TokenRecord> LexStatement(const std::u16string& text) {
  std::vector<TokenRecord> tokens(kCodeBlockTokenCapacity);
  LexerState& lexer = TheLexerState();
  const int savedMax = lexer.maxTokens;
  // The lexer's limit is shared state, so it is lowered for this call only and kept two records
  // below the size of the vector it writes to.
  lexer.maxTokens = kCodeBlockTokenCapacity - 2;
  lexer.tokensDropped = false;
  const char16_t* p = text.c_str();
  TokenRecord* out = tokens.data();
  LexToken(p, out, kLexMayTruncate);
  // The flag is read first and the limit put back before error 55 is thrown, so a statement that
  // is too long leaves the shared lexer state as it was for the next caller.
  const bool dropped = lexer.tokensDropped;
  lexer.maxTokens = savedMax;
  lexer.tokensDropped = false;
  if (dropped) ThrowRuntimeError(55);
  tokens.resize(static_cast<size_t>(out - tokens.data()));
  while (!tokens.empty() && tokens.back().code == kTokEol) tokens.pop_back();
  return tokens;
}

// Codes below kKeywordCount go through KeywordFullForm, so NestingOf compares with one code per
// keyword; other codes pass unchanged.
int FullCode(const TokenRecord& token) {
  return token.code < kKeywordCount ? KeywordFullForm(token.code) : static_cast<int>(token.code);
}

// Opening indents the lines after it, Closing ends that indent from its own line on, and Middle
// stands one level out without changing the depth.
enum class Nesting { None, Opening, Middle, Closing };

// The statement's place in the nesting, judged by its first word: a
// keyword further on is a clause (REPLACE ... WITH, LOCATE FOR, LIST NEXT)
// and changes nothing.
Nesting NestingOf(const std::vector<TokenRecord>& tokens) {
  if (tokens.empty()) return Nesting::None;
  const int first = FullCode(tokens[0]);
  const int second = tokens.size() > 1 ? FullCode(tokens[1]) : -1;
  switch (first) {
    case kTokIf: case kTokScan: case kTokTry: case kTokWith:
      return Nesting::Opening;
    case kTokFor:
      // FOR followed by "(" is not taken as a loop head.
      return second == kTokLParen ? Nesting::None : Nesting::Opening;
    case kTokDo:
      // DO opens a level alone or before CASE or WHILE; with anything else after it, the line
      // leaves the depth unchanged.
      return second == -1 || second == kTokCase || second == kTokWhile ? Nesting::Opening : Nesting::None;
    case kTokEndCase: case kTokEndDo: case kTokEndFor: case kTokEndIf: case kTokEndScan: case kTokEndTry:
    case kTokEndWith: case kTokNext: case kTokUntil:
      return Nesting::Closing;
    case kTokCatch: case kTokElse: case kTokElseIf: case kTokFinally:
      return Nesting::Middle;
    default:
      return Nesting::None;
  }
}

}  // namespace

// Splits "|a, b| x = a;y = b" into the parameters "a" and "b" and the statements "x = a;" and "y =
// b". Each statement keeps its closing ";", and a leading ";" stays on the first one, where
// LayOutCodeblockBody reads it as the mark of the statement kind.
CodeblockParts SplitCodeblockSource(std::u16string_view source) {
  CodeblockParts parts;
  size_t at = 0;
  while (at < source.size() && IsCodeBlank(source[at])) ++at;
  if (at < source.size() && source[at] == u'|') {
    const size_t close = source.find(u'|', at + 1);
    // Without a closing bar the whole rest is read as names and the body is empty.
    const std::u16string_view names =
        source.substr(at + 1, close == std::u16string_view::npos ? std::u16string_view::npos : close - at - 1);
    size_t from = 0;
    for (;;) {
      const size_t comma = names.find(u',', from);
      std::u16string name = TrimCode(names.substr(from, comma == std::u16string_view::npos ? names.npos : comma - from));
      // Empty names are dropped, so "|a,,b|" and "||" give two names and none.
      if (!name.empty()) parts.parameters.push_back(std::move(name));
      if (comma == std::u16string_view::npos) break;
      from = comma + 1;
    }
    at = close == std::u16string_view::npos ? source.size() : close + 1;
  }
  const std::u16string body = TrimCode(source.substr(at));
  if (body.empty()) return parts;
  size_t start = 0;
  size_t i = body[0] == u';' ? 1 : 0;  // the leading ";" belongs to the first statement
  for (; i < body.size(); ++i) {
    if (OpensPart(body[i])) {
      // An unclosed part moves i to the end of the body, and the text since `start` becomes the
      // last statement.
      i = PartEnd(body, i);
      continue;
    }
    if (body[i] == u';') {
      parts.statements.push_back(body.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  if (start < body.size()) parts.statements.push_back(body.substr(start));
  return parts;
}

// Turns the split statements into the edit's text and reports the kind through `statementKind`:
// true for a leading ";" or when there is nothing to show. The ";" separators are removed, since
// line breaks take their place. IF a, b, ELSE, c, ENDIF get 0, 1, 0, 1 and 0 tabs.
std::u16string LayOutCodeblockBody(const std::vector<std::u16string>& statements, bool& statementKind) {
  statementKind = true;
  std::u16string out;
  int depth = 0;
  bool any = false;
  for (size_t n = 0; n < statements.size(); ++n) {
    std::u16string text = statements[n];
    if (n == 0) {
      size_t lead = 0;
      while (lead < text.size() && IsCodeBlank(text[lead])) ++lead;
      statementKind = lead < text.size() && text[lead] == u';';
      if (statementKind) text.erase(0, lead + 1);
    }
    if (!text.empty() && text.back() == u';') text.pop_back();
    text = TrimCode(text);
    if (n == 0 && !statementKind && text.empty()) statementKind = true;
    // A statement too long for the token buffer is shown as it stands.
    Nesting nesting = Nesting::None;
    RunKeepingError([&] { nesting = NestingOf(LexStatement(text)); });
    if (nesting == Nesting::Opening) ++depth;
    // A closing word with no opener leaves the depth at 0, as a negative one would turn into a
    // huge tab count in the append below.
    if (nesting == Nesting::Closing && depth > 0) --depth;
    int tabs = depth;
    if ((nesting == Nesting::Opening || nesting == Nesting::Middle) && tabs > 0) --tabs;
    if (n == 0 && text.empty() && statements.size() == 1) break;
    if (any) out += u"\r\n";
    out.append(static_cast<size_t>(tabs), u'\t');
    out += text;
    any = true;
  }
  return out;
}

// Undoes the layout: with `statementKind` set, the lines "IF a", tab "b" and "ENDIF" become ";IF
// a;b;ENDIF". An empty body gives ";" for statements and an empty text for an expression.
std::u16string NormalizeCodeblockBody(std::u16string_view body, bool statementKind) {
  size_t lead = 0;
  while (lead < body.size() && body[lead] == u' ') ++lead;
  body.remove_prefix(lead);
  if (body.empty()) return statementKind ? u";" : u"";
  std::u16string out;
  size_t i = 0;
  if (body[0] == u';') {
    out += u';';
    i = 1;
  } else if (statementKind) {
    out += u';';
  }
  for (; i < body.size(); ++i) {
    const char16_t c = body[i];
    // Quoted, "[" and "{" parts are copied unchanged, blanks and line breaks included. "(" is left
    // out here, so text in parentheses is condensed like the rest.
    if (c == u'"' || c == u'\'' || c == u'[' || c == u'{') {
      const size_t end = PartEnd(body, i);
      // The extra 1 takes the closing character along; an unclosed part has none and runs to the
      // end of the body.
      out.append(body.substr(i, end - i + (end < body.size() ? 1 : 0)));
      i = end;
      continue;
    }
    // A line ends at "\r", "\r\n" or a "\n" alone (what an edit gives back).
    if (c == u'\t' || (c == u'\n' && i > 0 && body[i - 1] == u'\r')) continue;
    // Only the last space of a run is copied.
    if (c == u' ' && i + 1 < body.size() && body[i + 1] == u' ') continue;
    if (c == u'\r' || c == u'\n') {
      // A line already ending in ";" gets no second one, and empty lines disappear for the same
      // reason.
      if (out.empty() || out.back() != u';') out += u';';
      continue;
    }
    out += c;
  }
  return out;
}

// Gives "|a,b|" and the body with parameters. Without them an expression gets "||", as in "||x",
// while a body opening with ";" stands without bars.
std::u16string ComposeCodeblockSource(const std::vector<std::u16string>& parameters, std::u16string_view body) {
  std::u16string out;
  if (!parameters.empty()) {
    out += u'|';
    for (size_t i = 0; i < parameters.size(); ++i) {
      if (i) out += u',';
      out += parameters[i];
    }
    out += u'|';
  } else if (body.empty() || body[0] != u';') {
    out += u"||";
  }
  out += body;
  return out;
}

std::vector<std::u16string> LexParameterNames(std::u16string_view text) {
  // LexStatement needs a terminated string, which a view does not guarantee.
  const std::u16string copy(text);
  std::vector<std::u16string> names;
  for (const TokenRecord& token : LexStatement(copy)) {
    // Commas are skipped rather than required, and no token is checked for being a name; the trial
    // compile in OnOK judges the list.
    if (token.code == kTokComma) continue;
    if (token.length > 0 && token.text[0] == u'\t') continue;
    names.emplace_back(token.Text());
  }
  return names;
}

// Returns true only when `cell` ends up holding a codeblock. A null result raises the pending
// error, or 63 if none is pending, and a value of another type also counts as error 63. In that
// last case `cell` already holds the value, so the caller has to release it on failure too.
bool CompileCodeblockSource(std::u16string_view source, CVar& cell, unsigned& error, std::u16string& argument) {
  error = RunKeepingError(
      [&] {
        std::vector<uint8_t> buffer(kNestedBufferSize);
        CVar* result = EvaluateExpressionText(u"{" + std::u16string(source) + u"}", buffer.data());
        if (!result) ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : 63, Errors().sharedArgument);
        AssignValue(*result, cell);
        result->Clear();
      },
      &argument);
  if (!error && cell.type != kTypeCodeblock) error = 63;
  return error == 0;
}

// ---- the dialog

CCodeBlockTool::CCodeBlockTool(ISupports* edited, CWnd* parent)
    : CSavePositionDialog(kCodeBlockToolTemplate, parent, u"CodeBlockTool"), object(edited) {}

CCodeBlockTool::~CCodeBlockTool() { value.Release(); }

bool CCodeBlockTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  CodeblockParts parts;
  // A value of another type leaves the parts empty, so the dialog opens with empty boxes and the
  // statements kind.
  if (value.type == kTypeCodeblock) parts = SplitCodeblockSource(CodeblockSource(value));
  std::u16string names;
  for (size_t i = 0; i < parts.parameters.size(); ++i) {
    if (i) names += u", ";
    names += parts.parameters[i];
  }
  SetDlgItemTextW(hwnd, kCodeBlockParameters, names.c_str());
  // Sets `statementKind`, which the radio buttons below depend on.
  const std::u16string body = LayOutCodeblockBody(parts.statements, statementKind);
  // One tab stop of the dialog font's average character width.
  HWND bodyEdit = vorn::GetDlgItem(hwnd, kCodeBlockBody);
  if (bodyEdit) {
    HDC dc = GetDC(bodyEdit);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(bodyEdit, dc);
    int stop = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
    // With a count of 1 the edit repeats this stop at regular intervals, so deeper nesting needs
    // no further entries.
    SendMessageW(bodyEdit, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  }
  SetDlgItemTextW(hwnd, kCodeBlockBody, body.c_str());
  CheckRadioButton(hwnd, kCodeBlockStatementsRadio, kCodeBlockExpressionRadio,
                   statementKind ? kCodeBlockStatementsRadio : kCodeBlockExpressionRadio);
  return result;
}

// A ";" typed as the first character switches an expression to statements; taking it out again
// does not switch back.
void CCodeBlockTool::OnBodyChanged() {
  const std::u16string body = DialogItemText(hwnd, kCodeBlockBody, 0x7FFF);
  if (body.empty() || body[0] != u';' || statementKind) return;
  statementKind = true;  // typing never resets the kind
  CheckRadioButton(hwnd, kCodeBlockStatementsRadio, kCodeBlockExpressionRadio, kCodeBlockStatementsRadio);
}

// Compiles twice to tell which box is at fault. The names are first tried with the plain body "x",
// as in "|a,b|x", and an error there puts the focus on the parameters; the second compile uses the
// real body and sends the focus there. Either failure keeps the dialog open and `value` unchanged.
void CCodeBlockTool::OnOK() {
  const std::u16string typedNames = DialogItemText(hwnd, kCodeBlockParameters, 0x7FFF);
  const std::u16string typedBody = DialogItemText(hwnd, kCodeBlockBody, 0x7FFF);
  std::vector<std::u16string> names;
  std::u16string argument;
  unsigned error = RunKeepingError([&] { names = LexParameterNames(typedNames); }, &argument);
  CVar built = LogicalFalseCell();
  if (!error) CompileCodeblockSource(ComposeCodeblockSource(names, u"x"), built, error, argument);
  if (error) {
    built.Release();
    ShowErrorText(error, argument);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kCodeBlockParameters));
    return;
  }
  const std::u16string body = NormalizeCodeblockBody(typedBody, statementKind);
  if (!CompileCodeblockSource(ComposeCodeblockSource(names, body), built, error, argument)) {
    built.Release();
    ShowErrorText(error, argument);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kCodeBlockBody));
    return;
  }
  AssignValue(built, value);
  built.Release();
  EndDialog(IDOK);
}

bool RunCodeBlockTool(ISupports* object, CVar& value, HWND owner) {
  CCodeBlockTool tool(object, OwnerOf(owner));
  AssignValue(value, tool.value);
  if (tool.DoModal() != IDOK) return false;
  AssignValue(tool.value, value);
  return true;
}

}  // namespace vorn
