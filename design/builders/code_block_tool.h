// CCodeBlockTool (template 1262): a code block edited as its parameter names
// (edit 201) and its body, one statement per line with its nesting shown by
// tabs (edit 204); radio 202 says the body is a statement list, 203 an
// expression. OK composes the block again and compiles it: a parameter
// list or body that does not compile shows the compiler's message and puts
// the focus on the edit at fault. The pieces the dialog works with are
// free functions so that the layout and normalisation can be checked alone.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "design/dialogs/save_position_dialog.h"
#include "engine/interp/value.h"

namespace vorn {

inline constexpr UINT kCodeBlockToolTemplate = 1262;
inline constexpr int kCodeBlockParameters = 201, kCodeBlockStatementsRadio = 202, kCodeBlockExpressionRadio = 203,
                     kCodeBlockBody = 204;
inline constexpr UINT kCodeBlockToolHelp = 1460;
// The tokens one statement or parameter list is lexed into at most.
inline constexpr int kCodeBlockTokenCapacity = 640;

// A code block's source cut into its parameter names and its statements:
// each statement keeps its ";" but the last; a leading ";" stays with the
// first. Quoted texts, brackets, parentheses and braces are not cut.
struct CodeblockParts {
  std::vector<std::u16string> parameters;
  std::vector<std::u16string> statements;
};
CodeblockParts SplitCodeblockSource(std::u16string_view source);

// The body laid out for editing: one statement a line ("\r\n" between),
// indented by tabs after the opening, middle and closing keywords.
// `statementKind` answers whether the body is a statement list (a leading
// ";", or no statements at all).
std::u16string LayOutCodeblockBody(const std::vector<std::u16string>& statements, bool& statementKind);

// A typed body made one line again: in the statement kind it begins with
// ";"; outside quotes, brackets and braces line feeds and tabs are
// dropped, runs of blanks kept as one, and a line end becomes ";" unless
// one stands there already.
std::u16string NormalizeCodeblockBody(std::u16string_view body, bool statementKind);

// The source text of parameters and a normalised body as the compiler reads
// it between braces: "|a,b|" before the body; "||" before an expression
// without parameters; a statement body without parameters stands alone.
std::u16string ComposeCodeblockSource(const std::vector<std::u16string>& parameters, std::u16string_view body);

// The parameter names of a typed list, through the lexer; error 55 when the
// list has more tokens than the tool's buffer.
std::vector<std::u16string> LexParameterNames(std::u16string_view text);

// Compiles "{" source "}" into `cell`; false with the error's number and
// argument when it does not give a code block.
bool CompileCodeblockSource(std::u16string_view source, CVar& cell, unsigned& error, std::u16string& argument);

class CCodeBlockTool : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  CCodeBlockTool(ISupports* object, CWnd* parent);
  ~CCodeBlockTool() override;
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return kCodeBlockToolHelp; }

  ISupports* object;
  CVar value = LogicalFalseCell();  // the block being edited; on OK the new one
  bool statementKind = false;

 private:
  void OnStatementsClicked() { statementKind = true; }
  void OnExpressionClicked() { statementKind = false; }
  void OnBodyChanged();
};

// Opens the tool over `value` (a code block, or anything else for an empty
// one); on OK `value` receives the new block.
bool RunCodeBlockTool(ISupports* object, CVar& value, HWND owner);

}  // namespace vorn
