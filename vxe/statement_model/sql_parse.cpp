// Reading a SELECT text into the query model. The form read:
//   SELECT [DISTINCT] entries FROM tables [WHERE c] [GROUP BY fields]
//   [HAVING c] [ORDER BY positions or entries [ASC|DESC]]
// with tables joined by commas or by [INNER|LEFT|RIGHT|FULL [OUTER]] JOIN
// ... ON pairs of fields joined by AND, and conditions of comparisons,
// LIKE, IN, IS NULL, BETWEEN and EXISTS under AND, OR and NOT. Anything
// else that is SQL answers kNotGraphical; what is no SQL answers kSqlSyntax.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "vxe/statement_model/sql_model.h"
#include "vxe/statement_model/sql_tokens.h"

namespace vorn::vxe::sqlmodel {

// Recursive-descent reader that fills a Statement straight from the token list. Run splits the
// statement into clauses at parenthesis depth 0, then reads FROM first, because the fields named
// in every other clause are looked up in the tables FROM adds. Conditions descend through Or, And,
// Not, Primary and Comparison, and each level works on a half-open token range [b, e) and returns
// a node or null. The first failure is kept in failure and why, and the callers unwind on false or
// null. Nodes are created through the statement, so a branch given up halfway needs no cleanup
// here.
struct Statement::Parser {
  Statement& s;
  // A reference, not a copy: the string must outlive the parser, since token offsets index into
  // it.
  const std::string& text;
  std::vector<Token> t;
  // Filled by Prepare and indexed by token. Entries for tokens other than parentheses stay 0 and
  // mean nothing, so test for a parenthesis before reading one.
  std::vector<size_t> match;  // the matching parenthesis of each "(" and ")"
  uint16_t failure = kModelOk;
  std::string why;
  // Counts the NOTs open at this moment, not all in the text: Not raises it on the way down and
  // lowers it on the way back.
  int nots = 0;  // NOTs in a row: bounded as parentheses are

  Parser(Statement& statement, const std::string& source) : s(statement), text(source) {}

  // Only the first failure is recorded, so the innermost cause survives while outer levels report
  // their own. Returning false lets callers write "return Fail(...)".
  bool Fail(uint16_t code, const std::string& message) {
    if (!failure) {
      failure = code;
      why = message;
    }
    return false;
  }
  Node* FailNode(uint16_t code, const std::string& message) {
    Fail(code, message);
    return nullptr;
  }
  // Cuts the source from the start of the first token to the end of the last, so the spacing
  // between them stays as typed.
  std::string Text(size_t b, size_t e) const { return b >= e ? std::string() : text.substr(t[b].at, t[e - 1].end - t[b].at); }
  // True only when the opening parenthesis closes at the very end: "(a) OR (b)" starts and ends
  // with parentheses, but the first one closes at index 2, so it is not wrapped.
  bool Wraps(size_t b, size_t e) const { return e > b + 1 && t[b].Is("(") && match[b] == e - 1; }

  // Must run before anything else, because every scan jumps over groups through match and relies
  // on balanced parentheses.
  bool Prepare() {
    if (!Tokenize(text, t, why)) return Fail(kSqlSyntax, why);
    std::vector<size_t> open;
    match.assign(t.size(), 0);
    for (size_t k = 0; k < t.size(); ++k) {
      if (t[k].Is("(")) open.push_back(k);
      if (t[k].Is(")")) {
        if (open.empty()) return Fail(kSqlSyntax, "unbalanced parentheses");
        match[k] = open.back();
        match[open.back()] = k;
        open.pop_back();
      }
    }
    if (!open.empty()) return Fail(kSqlSyntax, "unbalanced parentheses");
    // One closing semicolon is dropped. Another one left at depth 0 makes Run fail.
    if (!t.empty() && t.back().Is(";")) t.pop_back();
    return true;
  }

  // The depth-0 positions in [b, e) of `word`; an AND that closes a BETWEEN
  // is no separator.
  std::vector<std::pair<size_t, size_t>> Split(size_t b, size_t e, const char* word) const {
    std::vector<std::pair<size_t, size_t>> parts;
    // Set by BETWEEN and cleared by the next AND. In "a BETWEEN 1 AND 5 AND b = 2" the AND at
    // token 3 belongs to BETWEEN, the one at token 5 separates, and the parts are [0, 5) and [6,
    // 9).
    bool between = false;
    size_t start = b;
    for (size_t k = b; k < e; ++k) {
      if (t[k].Is("(")) {
        // Jumps to the closing parenthesis, so words inside a group or sub-select never separate
        // at this level.
        k = match[k];
        continue;
      }
      // A quoted name is no separator, even one spelled AND or OR.
      if (t[k].kind != TokenKind::kName) continue;
      if (t[k].Is("BETWEEN")) between = true;
      if (!t[k].Is(word)) continue;
      if (std::string(word) == "AND" && between) {
        between = false;
        continue;
      }
      parts.emplace_back(start, k);
      start = k + 1;
    }
    // The last part is added even when empty, so there is always at least one part, and "a = 1
    // AND" yields an empty one that Not reports as a missing condition.
    parts.emplace_back(start, e);
    return parts;
  }
  std::vector<std::pair<size_t, size_t>> SplitCommas(size_t b, size_t e) const {
    std::vector<std::pair<size_t, size_t>> parts;
    size_t start = b;
    for (size_t k = b; k < e; ++k) {
      if (t[k].Is("(")) k = match[k];
      else if (t[k].Is(",")) {
        parts.emplace_back(start, k);
        start = k + 1;
      }
    }
    // Empty parts are kept here too, so a doubled or trailing comma reaches the caller as an empty
    // range to refuse.
    parts.emplace_back(start, e);
    return parts;
  }

  Node* Adopt(Node* parent, Node* child) {
    // A null child passes through untouched, so callers can wrap a parse call in Adopt and test
    // the result once.
    if (child) {
      child->parent = parent;
      parent->children.push_back(child);
    }
    return child;
  }

  // A field the range names, or none.
  Field* RangeField(size_t b, size_t e) const {
    // A bare name is looked up in all tables, a name with a point in the table of that qualifier.
    // Only tables already added can match.
    if (e == b + 1 && t[b].IsName()) return s.FindFieldOf(nullptr, t[b].text);
    if (e == b + 3 && t[b].IsName() && t[b + 1].Is(".") && t[b + 2].IsName())
      return s.FindFieldOf(&t[b].text, t[b + 2].text);
    return nullptr;
  }
  bool IsSummaryCall(size_t b, size_t e) const {
    // The call must fill the range: "SUM(a)" is a summary, while "SUM(a) + 1" closes too early and
    // ends up as free text.
    if (e < b + 3 || t[b].kind != TokenKind::kName || !t[b + 1].Is("(") || match[b + 1] != e - 1) return false;
    for (int32_t code = kAvg; code <= kSum; ++code)
      if (t[b].upper == SummaryText(code)) return true;
    return false;
  }
  Node* TextNode(size_t b, size_t e) {
    if (b >= e) return FailNode(kSqlSyntax, "an operand is missing");
    Node* n = s.NewNode(kNodeText);
    bool bad = false, ended = false;
    n->text = s.CanonicalTokens(Text(b, e), nullptr, &ended, &bad);
    // Words that would begin another clause cannot be held within one operand, so the whole
    // statement is refused.
    if (ended) return FailNode(kNotGraphical, "a clause inside an operand");
    return n;
  }
  // A field, a summary or a text.
  Node* Operand(size_t b, size_t e) {
    if (b >= e) return FailNode(kSqlSyntax, "an operand is missing");
    if (Field* f = RangeField(b, e)) {
      Node* n = s.NewNode(kFieldRef);
      n->field = f;
      return n;
    }
    if (IsSummaryCall(b, e)) {
      // The search has no upper bound of its own. It ends because IsSummaryCall has just matched
      // one of the codes from kAvg to kSum.
      int32_t code = kAvg;
      while (t[b].upper != SummaryText(code)) ++code;
      Node* n = s.NewNode(code);
      size_t ib = b + 2, ie = e - 1;
      if (ib < ie && t[ib].Is("DISTINCT")) {
        n->distinct = true;
        ++ib;
      }
      if (ib == ie) return FailNode(kSqlSyntax, "a summary without its argument");
      // The argument is read as an operand in turn, so COUNT(*) gets a text child "*" and
      // SUM(price) a field child when price is known.
      if (!Adopt(n, Operand(ib, ie))) return nullptr;
      return n;
    }
    return TextNode(b, e);
  }

  Node* Or(size_t b, size_t e) {
    // OR is split before AND and so binds loosest: "a = 1 OR b = 2 AND c = 3" becomes an any block
    // holding "a = 1" and an all block of the other two.
    auto parts = Split(b, e, "OR");
    if (parts.size() == 1) return And(b, e);
    Node* block = s.NewNode(kBlockAny);
    for (auto [pb, pe] : parts)
      if (!Adopt(block, And(pb, pe))) return nullptr;
    return block;
  }
  Node* And(size_t b, size_t e) {
    auto parts = Split(b, e, "AND");
    // A single part passes straight down, so a block exists only where there are at least two
    // conditions to join.
    if (parts.size() == 1) return Not(b, e);
    Node* block = s.NewNode(kBlockAll);
    for (auto [pb, pe] : parts)
      if (!Adopt(block, Not(pb, pe))) return nullptr;
    return block;
  }
  Node* Not(size_t b, size_t e) {
    if (b >= e) return FailNode(kSqlSyntax, "a condition is missing");
    // NOT EXISTS has an operator code of its own and goes to Primary whole instead of becoming a
    // negated block.
    if (!t[b].Is("NOT") || (b + 1 < e && t[b + 1].Is("EXISTS"))) return Primary(b, e);
    // Each NOT costs a level of recursion, so the limit keeps a long run of them from exhausting
    // the stack.
    if (++nots > 200) return FailNode(kSqlSyntax, "conditions nested too deeply");
    Node* inner = Not(b + 1, e);
    --nots;
    if (!inner) return nullptr;
    Node* block = s.NewNode(kBlockNone);
    // Folds the negation into the block below it: NOT (a = 1 AND b = 2) becomes one not-all block
    // with two children, and NOT over an OR becomes a none block. Any other inner node becomes the
    // only child of a none block.
    if ((inner->code == kBlockAll || inner->code == kBlockAny) && inner->children.size() > 1) {
      block->code = inner->code == kBlockAll ? kBlockNotAll : kBlockNone;
      // The children move to the new block, so their parent pointers must follow before the inner
      // block is emptied.
      for (Node* child : inner->children) child->parent = block;
      block->children = std::move(inner->children);
      inner->children.clear();
    } else {
      Adopt(block, inner);
    }
    return block;
  }
  Node* Primary(size_t b, size_t e) {
    // Grouping parentheses leave no node of their own; the shape of the blocks carries them.
    if (Wraps(b, e)) return Or(b + 1, e - 1);
    const bool notExists = t[b].Is("NOT") && b + 1 < e && t[b + 1].Is("EXISTS");
    if (t[b].Is("EXISTS") || notExists) {
      const size_t open = b + (notExists ? 2 : 1);
      if (!(open < e && Wraps(open, e))) return FailNode(kSqlSyntax, "EXISTS wants a sub-select in parentheses");
      if (!t[open + 1].Is("SELECT")) return FailNode(kSqlSyntax, "EXISTS wants a sub-select");
      Node* row = s.NewNode(notExists ? kOpNotExists : kOpExists);
      Node* sub = s.NewNode(kNodeText);
      // The sub-select is kept as text and never parsed. No flags are asked for, so its own
      // clauses do not count as a failure here.
      sub->text = s.CanonicalTokens(Text(open + 1, e - 1), nullptr, nullptr, nullptr);
      Adopt(row, sub);
      return row;
    }
    return Comparison(b, e);
  }
  // Takes the first operator at depth 0 and reads an operand on each side. For "price NOT BETWEEN
  // 1 AND 5" it stops at k = 1 with length 2, so the right side starts at token 3.
  Node* Comparison(size_t b, size_t e) {
    size_t k = b;
    int32_t code = kNoOperator;
    size_t length = 1;
    for (; k < e; ++k) {
      if (t[k].Is("(")) {
        k = match[k];
        continue;
      }
      const Token& w = t[k];
      auto next = [&](const char* word) { return k + 1 < e && t[k + 1].Is(word); };
      if (w.kind == TokenKind::kSymbol) {
        code = OperatorCodeOf(w.text);
        if (code != kNoOperator && !w.Is("IN")) break;
        // Arithmetic and other symbols are no comparison, so the scan goes on: "a + b > 3" stops
        // at ">" and keeps "a + b" as the left operand.
        code = kNoOperator;
      } else if (w.kind == TokenKind::kName) {
        if (w.Is("LIKE")) code = kOpLike;
        else if (w.Is("IN")) code = kOpIn;
        else if (w.Is("BETWEEN")) code = kOpBetween;
        else if (w.Is("IS") && next("NULL")) code = kOpIsNull, length = 2;
        else if (w.Is("IS") && next("NOT") && k + 2 < e && t[k + 2].Is("NULL")) code = kOpIsNotNull, length = 3;
        else if (w.Is("NOT") && next("LIKE")) code = kOpNotLike, length = 2;
        else if (w.Is("NOT") && next("IN")) code = kOpNotIn, length = 2;
        else if (w.Is("NOT") && next("BETWEEN")) code = kOpNotBetween, length = 2;
        else if (w.Is("IS")) return FailNode(kNotGraphical, "IS without NULL");
        if (code != kNoOperator) break;
      }
    }
    if (code == kNoOperator) {
      // A condition of its own: free SQL text.
      return TextNode(b, e);
    }
    if (k == b) return FailNode(kSqlSyntax, "an operand is missing before the operator");
    Node* row = s.NewNode(code);
    if (!Adopt(row, Operand(b, k))) return nullptr;
    const size_t rb = k + length;
    if (code == kOpIsNull || code == kOpIsNotNull) {
      if (rb != e) return FailNode(kSqlSyntax, "text after IS NULL");
      return row;
    }
    if (code == kOpBetween || code == kOpNotBetween) {
      // Finds the AND that Split left inside this range, skipping groups. The row then has three
      // children in order: the value, the lower and the upper bound.
      size_t andAt = rb;
      while (andAt < e && !t[andAt].Is("AND")) andAt = t[andAt].Is("(") ? match[andAt] + 1 : andAt + 1;
      if (andAt >= e) return FailNode(kSqlSyntax, "BETWEEN without AND");
      if (!Adopt(row, Operand(rb, andAt)) || !Adopt(row, Operand(andAt + 1, e))) return nullptr;
      return row;
    }
    if (code == kOpIn || code == kOpNotIn) {
      if (!Wraps(rb, e)) return FailNode(kSqlSyntax, "IN wants a list in parentheses");
      // The list stays one text operand, parentheses included, rather than a child for each value.
      if (!Adopt(row, TextNode(rb, e))) return nullptr;
      return row;
    }
    if (!Adopt(row, Operand(rb, e))) return nullptr;
    return row;
  }

  // The criteria root of a clause.
  bool Criteria(size_t b, size_t e, Node*& root) {
    // A block takes the place of the clause's root, while a lone condition is hung below the
    // existing root, which must therefore not be null.
    Node* node = Or(b, e);
    if (!node) return false;
    if (IsBlockCode(node->code)) {
      root = node;
      root->parent = nullptr;
    } else {
      Adopt(root, node);
    }
    return true;
  }

  // Advances k past the name and alias. For "orders.dbf o" the name becomes "orders.dbf" and the
  // alias "o".
  bool TableRef(size_t& k, size_t e, Table*& out) {
    if (k >= e) return Fail(kSqlSyntax, "a table name is missing");
    if (t[k].Is("(")) return Fail(kNotGraphical, "a sub-select in FROM");
    // An unquoted form word cannot name a table, so "FROM WHERE" fails here, while the same word
    // in quotes is accepted.
    if (!t[k].IsName() || (t[k].kind == TokenKind::kName && IsFormWord(t[k].upper)))
      return Fail(kSqlSyntax, "a table name is missing");
    std::string name = t[k].text;
    ++k;
    // An unquoted file name: orders.dbf.
    while (k + 1 < e && t[k].Is(".") && t[k + 1].IsName()) {
      name += "." + t[k + 1].text;
      k += 2;
    }
    std::string alias;
    if (k < e && t[k].Is("AS")) {
      if (k + 1 >= e || !t[k + 1].IsName()) return Fail(kSqlSyntax, "an alias is missing after AS");
      alias = t[k + 1].text;
      // Without AS, an unquoted form word is not taken as an alias; otherwise the WHERE or JOIN
      // that follows a table would be swallowed.
      k += 2;
    } else if (k < e && (t[k].kind == TokenKind::kQuotedName ||
                         (t[k].kind == TokenKind::kName && !IsFormWord(t[k].upper)))) {
      alias = t[k].text;
      ++k;
    }
    if (uint16_t r = s.AddTable(name, "", "", alias, out)) return Fail(r, "the table \"" + name + "\" cannot be read");
    return true;
  }

  // Reads an ON condition into a join whose second table is the one just added. The join is
  // created with the first pair, so a condition that fails at once adds none.
  bool Pairs(size_t b, size_t e, Table* joined, Join*& join, int32_t kind) {
    for (auto [pb, pe] : Split(b, e, "AND")) {
      while (Wraps(pb, pe)) ++pb, --pe;
      size_t k = pb;
      while (k < pe && t[k].kind != TokenKind::kSymbol) ++k;
      // In "o.id = c.oid" the first symbol is the point at token 1. The loop moves on to "=" at
      // token 3, leaving [0, 3) and [4, 7) as the two fields.
      while (k < pe && t[k].Is(".")) {  // past a qualifier's point
        ++k;
        while (k < pe && t[k].kind != TokenKind::kSymbol) ++k;
      }
      const int32_t op = k < pe ? OperatorCodeOf(t[k].text) : kNoOperator;
      Field* a = RangeField(pb, k);
      Field* c = k < pe ? RangeField(k + 1, pe) : nullptr;
      if (op == kNoOperator || !a || !c) return Fail(kNotGraphical, "a join condition that is no pair of fields");
      int32_t pairOp = op;
      // Pairs are stored with the joined table's field second. When the text has it first, the
      // sides are swapped and the comparison is mirrored: with c joined, "c.oid > o.id" is stored
      // as o.id < c.oid.
      if (a->table == joined) {
        std::swap(a, c);
        static const std::pair<int32_t, int32_t> kMirror[] = {{kOpLt, kOpGt}, {kOpGt, kOpLt}, {kOpLe, kOpGe}, {kOpGe, kOpLe}};
        // Compares with op, not pairOp, so a later row cannot turn the mirrored operator back.
        for (auto [from, to] : kMirror)
          if (op == from) pairOp = to;
      }
      // Tables are compared by address. This also refuses a pair whose two fields both belong to
      // the joined table.
      if (c->table != joined || a->table == joined) return Fail(kNotGraphical, "a join condition of other tables");
      if (!join) {
        if (uint16_t r = s.AddJoin(a->table, joined, kind, join)) return Fail(r, "a join");
      } else if (join->first != a->table) {
        return Fail(kNotGraphical, "a join over three tables");
      }
      Pair* pair = nullptr;
      if (uint16_t r = s.AddPair(join, a->name, c->name, pairOp, nullptr, pair)) return Fail(r, "a join pair");
    }
    return true;
  }

  bool From(size_t b, size_t e) {
    size_t k = b;
    Table* table = nullptr;
    if (!TableRef(k, e, table)) return false;
    while (k < e) {
      // A comma adds a table without a join; any condition between the two stays in WHERE.
      if (t[k].Is(",")) {
        ++k;
        if (!TableRef(k, e, table)) return false;
        continue;
      }
      int32_t kind = 0;
      if (t[k].Is("JOIN")) kind = 1, k += 1;
      else if (t[k].Is("INNER") && k + 1 < e && t[k + 1].Is("JOIN")) kind = 1, k += 2;
      else if (t[k].Is("LEFT") || t[k].Is("RIGHT") || t[k].Is("FULL")) {
        // These are the kinds of Join: 2 keeps the first table's unmatched rows, 3 the second's, 4
        // both.
        kind = t[k].Is("LEFT") ? 2 : t[k].Is("RIGHT") ? 3 : 4;
        ++k;
        if (k < e && t[k].Is("OUTER")) ++k;
        if (!(k < e && t[k].Is("JOIN"))) return Fail(kSqlSyntax, "JOIN expected");
        ++k;
      } else if (t[k].Is("CROSS") || t[k].Is("NATURAL")) {
        return Fail(kNotGraphical, "a join the model does not hold");
      } else {
        return Fail(kSqlSyntax, "unexpected \"" + t[k].text + "\" in FROM");
      }
      if (!TableRef(k, e, table)) return false;
      if (k < e && t[k].Is("USING")) return Fail(kNotGraphical, "a join the model does not hold");
      Join* join = nullptr;
      if (k < e && t[k].Is("ON")) {
        const size_t ob = ++k;
        // The condition runs to the next comma or join word at depth 0. Groups are stepped over
        // whole.
        while (k < e && !t[k].Is(",") && !t[k].Is("JOIN") && !t[k].Is("INNER") && !t[k].Is("LEFT") &&
               !t[k].Is("RIGHT") && !t[k].Is("FULL") && !t[k].Is("CROSS") && !t[k].Is("NATURAL"))
          k = t[k].Is("(") ? match[k] + 1 : k + 1;
        if (ob == k) return Fail(kSqlSyntax, "ON without a condition");
        if (!Pairs(ob, k, table, join, kind)) return false;
      } else if (s.tables_.size() >= 2) {
        // A JOIN without ON gets a join without pairs between the last two tables of the list.
        if (uint16_t r = s.AddJoin(s.tables_[s.tables_.size() - 2], table, kind, join)) return Fail(r, "a join");
      }
    }
    return true;
  }

  bool Entry(size_t b, size_t e) {
    std::string name;
    // At least one token must stand before AS. Only the AS form gives an output name here.
    if (e >= b + 3 && t[e - 2].Is("AS") && t[e - 1].IsName()) {
      name = t[e - 1].text;
      e -= 2;
    }
    if (b >= e) return Fail(kSqlSyntax, "a select entry is missing");
    Projector* p = nullptr;
    if (Field* f = RangeField(b, e)) {
      s.AddFieldRefProjector(f, nullptr, p);
    } else if (IsSummaryCall(b, e)) {
      Node* expression = Operand(b, e);
      if (!expression) return false;
      // The expression tree, with its argument and DISTINCT, is already built, so the projector is
      // made directly around it and numbered from the statement's counter.
      s.ownProjectors_.push_back(std::make_unique<Projector>());
      p = s.ownProjectors_.back().get();
      p->expression = expression;
      p->number = s.nextProjector_++;
      s.projectors_.push_back(p);
    } else {
      bool ended = false, bad = false;
      // Run only for its flags; the text it returns is dropped. Unknown names are not asked about,
      // so they do not stop the entry.
      s.CanonicalTokens(Text(b, e), nullptr, &ended, &bad);
      if (ended || bad) return Fail(kNotGraphical, "a select entry the model does not hold");
      s.AddTextProjector(Text(b, e), nullptr, p);
    }
    p->name = name;
    return true;
  }

  bool Order(size_t b, size_t e) {
    bool descending = false;
    // The direction word is cut off the range as it is read. "2 DESC" leaves just "2", a
    // descending item on position 2 with no projector.
    if (e > b && (t[e - 1].Is("DESC") || t[e - 1].Is("ASC"))) descending = t[--e].Is("DESC");
    if (b >= e) return Fail(kSqlSyntax, "an ORDER BY entry is missing");
    OrderItem* item = nullptr;
    if (e == b + 1 && t[b].kind == TokenKind::kNumber) {
      const long position = std::strtol(t[b].text.c_str(), nullptr, 10);
      // The position is held in 16 bits, so it is checked before the cast.
      if (position < 1 || position > 65535) return Fail(kSqlSyntax, "an ORDER BY position out of range");
      return s.AddOrder(nullptr, static_cast<uint16_t>(position), descending, item) == kModelOk;
    }
    Projector* found = nullptr;
    if (Node* n = Operand(b, e)) {
      // Compares the model's text of both expressions instead of what was typed, so differences in
      // spacing or case of the source need not matter. The first matching entry wins.
      const std::string wanted = s.NodeText(n);
      for (Projector* p : s.projectors_)
        if (!found && s.NodeText(p->expression) == wanted) found = p;
    } else {
      // An unreadable operand is not final, since the word may still be an output name. The
      // failure must be cleared, as Fail would otherwise keep the old code.
      failure = kModelOk;
    }
    // Output names are tried only after expressions, and must match exactly, including case.
    if (!found && e == b + 1 && t[b].IsName())
      for (Projector* p : s.projectors_)
        if (!found && !p->name.empty() && p->name == t[b].text) found = p;
    if (!found) return Fail(kNotGraphical, "ORDER BY an entry the select list does not hold");
    return s.AddOrder(found, 0, descending, item) == kModelOk;
  }

  bool Run() {
    if (!Prepare()) return false;
    // Empty text, or a lone semicolon, succeeds and leaves the model as Reset made it.
    if (t.empty()) return true;
    if (!t[0].Is("SELECT")) return Fail(kNotGraphical, "not a SELECT");
    // The clauses at depth 0, in their order.
    enum { kFrom, kWhere, kGroup, kHaving, kOrder, kClauses };
    size_t at[kClauses];
    // The token count stands for a clause that is absent.
    std::fill(at, at + kClauses, t.size());
    int last = -1;
    for (size_t k = 1; k < t.size(); ++k) {
      if (t[k].Is("(")) {
        k = match[k];
        continue;
      }
      const Token& w = t[k];
      int clause = -1;
      if (w.Is("FROM")) clause = kFrom;
      else if (w.Is("WHERE")) clause = kWhere;
      else if (w.Is("GROUP") && k + 1 < t.size() && t[k + 1].Is("BY")) clause = kGroup;
      else if (w.Is("HAVING")) clause = kHaving;
      else if (w.Is("ORDER") && k + 1 < t.size() && t[k + 1].Is("BY")) clause = kOrder;
      else if (w.Is("UNION") || w.Is("INTERSECT") || w.Is("EXCEPT") || w.Is("LIMIT") || w.Is("OFFSET"))
        return Fail(kNotGraphical, "a clause the model does not hold");
      else if (w.Is(";")) return Fail(kSqlSyntax, "one statement at a time");
      if (clause < 0) continue;
      // Refuses both a repeated clause and one that comes too early. WHERE after ORDER BY has 1
      // against 4.
      if (clause <= last) return Fail(kSqlSyntax, "a clause out of order");
      at[clause] = k;
      last = clause;
    }
    if (at[kFrom] == t.size()) return Fail(kNotGraphical, "a SELECT without FROM");
    // A clause ends where the next present one starts, or at the end of the tokens. This holds
    // because the clauses were checked to be in order.
    auto end = [&](int clause) {
      for (int c = clause + 1; c < kClauses; ++c)
        if (at[c] != t.size()) return at[c];
      return t.size();
    };
    size_t sb = 1;
    if (sb < t.size() && t[sb].Is("DISTINCT")) s.distinct_ = true, ++sb;
    else if (sb < t.size() && t[sb].Is("ALL")) ++sb;
    if (sb >= at[kFrom]) return Fail(kSqlSyntax, "the select list is missing");
    // Read before the select list although it follows it in the text, since entries resolve their
    // fields through the tables.
    if (!From(at[kFrom] + 1, end(kFrom))) return false;
    for (auto [b, e] : SplitCommas(sb, at[kFrom]))
      if (!Entry(b, e)) return false;
    if (at[kWhere] != t.size() && !Criteria(at[kWhere] + 1, end(kWhere), s.where_)) return false;
    if (at[kGroup] != t.size())
      for (auto [b, e] : SplitCommas(at[kGroup] + 2, end(kGroup))) {
        Field* f = RangeField(b, e);
        // An empty entry is a syntax error, while an expression or unknown name is only outside
        // the form the model holds.
        if (!f) return Fail(b < e ? kNotGraphical : kSqlSyntax, "GROUP BY wants fields");
        GroupItem* g = nullptr;
        s.AddGroup(f, nullptr, g);
      }
    if (at[kHaving] != t.size() && !Criteria(at[kHaving] + 1, end(kHaving), s.having_)) return false;
    // Comes after the select list has been read, because items are matched against its projectors.
    if (at[kOrder] != t.size())
      for (auto [b, e] : SplitCommas(at[kOrder] + 2, t.size()))
        if (!Order(b, e)) return false;
    return true;
  }
};

// The old model is dropped before parsing, so a failure does not bring it back.
uint16_t Statement::SetText(const std::string& text) {
  Reset();
  syntaxMessage_.clear();
  Parser parser(*this, text);
  if (parser.Run() && !parser.failure) return kModelOk;
  syntaxMessage_ = parser.why;
  // Clears whatever the parser had already added, so a failed text does not leave half a query
  // behind.
  Reset();
  // Order can return false without a recorded failure when AddOrder refuses, so a syntax error is
  // the fallback and success is never reported by mistake.
  return parser.failure ? parser.failure : kSqlSyntax;
}

}  // namespace vorn::vxe::sqlmodel
