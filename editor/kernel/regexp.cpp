/*
 * Turns a pattern into a node program and walks it over one line. Compile runs the same recursive
 * parser twice, first to count units and then to write them, and turns a parse failure into a
 * kernel exception. Execute needs a compiled program; it uses facts gathered by Compile to rule
 * out hopeless starts, then lets Try match at a given start. Try is greedy and keeps untried
 * choices and overwritten group values on two stacks instead of recursing. When case is ignored,
 * literals are compared with the upper-cased subject, so the caller must pass an upper-cased
 * pattern, as PrepareSearchPattern builds it.
 */
#include "editor/kernel/regexp.h"

#include <algorithm>
#include <vector>

namespace vorn::editor {

namespace {

// Node opcodes.
enum : uint16_t {
  kEnd = 0,
  kBol = 1,
  kEol = 2,
  kAny = 3,
  kAnyOf = 4,
  kAnyBut = 5,
  kBranch = 6,
  kBack = 7,
  kExactly = 8,
  kNothing = 9,
  kStar = 10,
  kPlus = 11,
  kWordStart = 12,
  kWordEnd = 13,
  kCursorMark = 14,
  kOpen = 15,
  kClose = 16,
  // Groups 1 to 9 take opcodes 21 to 29 here and 31 to 39 for their ends. Try recognises them by
  // range, so a new opcode must stay out of both.
  kOpenGroup = 20,   // + group 1-9
  kCloseGroup = 30,  // + group 1-9
};

constexpr uint16_t kMarker = 156;
constexpr int kNodeUnits = 3;
// Limits a program to 16383 units, so the distance between two nodes always fits the two link
// bytes.
constexpr int32_t kMaxUnits = 32766 / 2;

// Parse flags of a construct.
constexpr int kWorst = 0, kHasWidth = 1, kSimple = 2, kStartsAnywhere = 4;

// Thrown by Fail to leave the nested parse calls at once; Compile catches it, so it does not reach
// callers.
struct Failure {
  int16_t code;
};

bool IsRepeat(char16_t c) { return c == u'*' || c == u'+' || c == u'?'; }
// Characters that end a run of ordinary ones in Atom. Zero is among them so that the scan stops at
// the pattern's end; `]` is not, so outside a set it stands for itself.
bool IsMeta(char16_t c) {
  switch (c) {
    case u'^': case u'$': case u'.': case u'[': case u'(': case u')': case u'{': case u'}':
    case u'|': case u'?': case u'+': case u'*': case u'\\': case u'\n': case 0:
      return true;
    default:
      return false;
  }
}
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

void RegExp::Fail(int16_t code) { throw Failure{code}; }

void RegExp::Release() {
  if (program_ != nullptr) shared_->storage.Free(program_, programUnits_ * 2);
  program_ = nullptr;
  programUnits_ = 0;
}

// ---- emitting ----

int RegExp::Node(uint16_t op) {
  // While sizing, emit_ stands still and the returned offset is only a placeholder. Compile sets
  // it to 1 because Reg reads a negative offset as no node.
  int at = emit_;
  if (sizing_) {
    size_ += kNodeUnits;
    if (size_ > kMaxUnits) Fail(kRegTooLarge);
    return at;
  }
  program_[emit_++] = op;
  program_[emit_++] = 0;
  program_[emit_++] = 0;
  return at;
}

void RegExp::Unit(char16_t c) {
  if (sizing_) {
    if (++size_ > kMaxUnits) Fail(kRegTooLarge);
    return;
  }
  program_[emit_++] = c;
}

// Puts a node in front of the operand that starts at `at`.
void RegExp::Insert(uint16_t op, int at) {
  if (sizing_) {
    size_ += kNodeUnits;
    if (size_ > kMaxUnits) Fail(kRegTooLarge);
    return;
  }
  // The operand moves as a whole, so the relative links inside it stay right. A link from an
  // earlier piece to `at` would not be corrected, but Branch makes that link only after Piece
  // returns.
  std::copy_backward(program_ + at, program_ + emit_, program_ + emit_ + kNodeUnits);
  emit_ += kNodeUnits;
  program_[at] = op;
  program_[at + 1] = 0;
  program_[at + 2] = 0;
}

int RegExp::Next(int p) const {
  // A distance of 300 is stored as 1 and 44 and read back as 1 * 256 + 44. Zero is free to mean no
  // link, since no node links to itself.
  int offset = (program_[p + 1] << 8) | program_[p + 2];
  if (offset == 0) return -1;
  return program_[p] == kBack ? p - offset : p + offset;
}

// Links the last node of the chain from p to `value`.
void RegExp::Tail(int p, int value) {
  // No program exists in the sizing pass, so the links must not be touched.
  if (sizing_) return;
  int scan = p;
  for (int next; (next = Next(scan)) >= 0;) scan = next;
  int offset = program_[scan] == kBack ? scan - value : value - scan;
  program_[scan + 1] = static_cast<uint16_t>((offset >> 8) & 0xFF);
  program_[scan + 2] = static_cast<uint16_t>(offset & 0xFF);
}

void RegExp::OperandTail(int p, int value) {
  // Follows the chain inside an alternative, which begins right behind its branch node, and not
  // the chain of alternatives. Other nodes are skipped, so Reg can call this on everything in its
  // chain.
  if (sizing_ || program_[p] != kBranch) return;
  Tail(p + kNodeUnits, value);
}

// ---- parsing ----

// paren: 0 the whole pattern, 1 `(`, 2 `{`.
int RegExp::Reg(int paren, int* flags) {
  *flags = kHasWidth;
  int ret = -1, group = 0;
  if (paren == 2) {
    // Numbering starts at 1, because entry 0 holds the whole match; the tenth `{` therefore fails.
    // Groups are numbered in the order of their opening braces.
    if (groups_ >= 10) Fail(kRegTooManyGroups);
    group = groups_++;
    ret = Node(static_cast<uint16_t>(kOpenGroup + group));
  } else if (paren == 1) {
    ret = Node(kOpen);
  }
  int branchFlags;
  int br = Branch(&branchFlags);
  if (ret >= 0)
    Tail(ret, br);
  else
    ret = br;
  // The construct has width only if each alternative has: `a|b` does, while `a|` can match nothing
  // and does not.
  if (!(branchFlags & kHasWidth)) *flags &= ~kHasWidth;
  *flags |= branchFlags & kStartsAnywhere;
  while (*parse_ == u'|' || *parse_ == u'\n') {
    ++parse_;
    br = Branch(&branchFlags);
    Tail(ret, br);
    if (!(branchFlags & kHasWidth)) *flags &= ~kHasWidth;
    *flags |= branchFlags & kStartsAnywhere;
  }
  uint16_t endOp = paren == 0 ? uint16_t{kEnd} : paren == 1 ? uint16_t{kClose} : static_cast<uint16_t>(kCloseGroup + group);
  int ender = Node(endOp);
  Tail(ret, ender);
  // The chain from ret links the alternatives to each other, but the contents of each one still
  // end open. This leads them all to the same closing node, so whichever alternative matched goes
  // on there.
  if (!sizing_)
    for (int b = ret; b >= 0; b = Next(b)) OperandTail(b, ender);
  if (paren == 1) {
    if (*parse_ != u')') Fail(kRegParenthesis);
    ++parse_;
  } else if (paren == 2) {
    if (*parse_ != u'}') Fail(kRegBrace);
    ++parse_;
  } else if (*parse_ != 0) {
    Fail(*parse_ == u')' ? kRegParenthesis : *parse_ == u'}' ? kRegBrace : kRegMalformed);
  }
  return ret;
}

int RegExp::Branch(int* flags) {
  *flags = kWorst;
  int ret = Node(kBranch), chain = -1;
  while (*parse_ != 0 && *parse_ != u'|' && *parse_ != u'\n' && *parse_ != u')' && *parse_ != u'}') {
    int pieceFlags;
    int latest = Piece(&pieceFlags);
    *flags |= pieceFlags & kHasWidth;
    if (chain < 0)
      *flags |= pieceFlags & kStartsAnywhere;
    else
      Tail(chain, latest);
    chain = latest;
  }
  // An empty alternative still needs a node behind its branch, since Try steps straight into the
  // operand.
  if (chain < 0) Node(kNothing);
  return ret;
}

int RegExp::Piece(int* flags) {
  int atomFlags;
  int ret = Atom(&atomFlags);
  char16_t op = *parse_;
  if (!IsRepeat(op)) {
    *flags = atomFlags;
    return ret;
  }
  // An operand that can match nothing is refused for `*` and `+`, as its loop could go round
  // without consuming a character. `?` tries its operand just once, so it may take one.
  if (!(atomFlags & kHasWidth) && op != u'?') Fail(kRegEmptyRepeat);
  *flags = op != u'+' ? (kWorst | kStartsAnywhere) : (kWorst | kHasWidth);
  if (op == u'*' && (atomFlags & kSimple)) {
    Insert(kStar, ret);
  } else if (op == u'*') {
    // x* as (x back-to-the-branch | nothing).
    Insert(kBranch, ret);
    // Each call extends the chain that the one before left, so their order matters. For the
    // pattern `{a}*` the branch is at unit 4, the back node at 21 with a distance of 17, the
    // second branch at 24 and the empty node at 27.
    OperandTail(ret, Node(kBack));
    OperandTail(ret, ret);
    Tail(ret, Node(kBranch));
    Tail(ret, Node(kNothing));
  } else if (op == u'+' && (atomFlags & kSimple)) {
    Insert(kPlus, ret);
  } else if (op == u'+') {
    // x+ as x (back-to-x | nothing).
    int next = Node(kBranch);
    // The operand comes before the branch and so is matched once unconditionally; the back node
    // then returns to the operand itself, not to the branch.
    Tail(ret, next);
    Tail(Node(kBack), ret);
    Tail(next, Node(kBranch));
    Tail(ret, Node(kNothing));
  } else {
    // x? as (x | nothing).
    Insert(kBranch, ret);
    Tail(ret, Node(kBranch));
    int next = Node(kNothing);
    Tail(ret, next);
    OperandTail(ret, next);
  }
  ++parse_;
  if (IsRepeat(*parse_)) Fail(kRegNestedRepeat);
  return ret;
}

int RegExp::Literal(char16_t c, int* flags) {
  if (c == 0) Fail(kRegMalformed);  // a character code 0 cannot stand in a run
  int ret = Node(kExactly);
  Unit(c);
  Unit(0);
  *flags = kHasWidth | kSimple;
  return ret;
}

int RegExp::Set() {
  bool negated = *parse_ == u'^';
  if (negated) ++parse_;
  int ret = Node(negated ? kAnyBut : kAnyOf);
  // Directly after `[` or `[^`, a `]` or `-` is a member of the set, not its end or a range sign.
  if (*parse_ == u']' || *parse_ == u'-') Unit(*parse_++);
  while (*parse_ != 0 && *parse_ != u']') {
    if (*parse_ == u'-') {
      ++parse_;
      if (*parse_ == u']' || *parse_ == 0) {
        Unit(u'-');
        continue;
      }
      // parse_ is at the upper end here, so the lower end lies two characters back. It has already
      // been emitted, hence the start at from + 1: `[a-d]` emits a, then b, c and d.
      int from = parse_[-2] & 0xFF, to = *parse_ & 0xFF;
      if (from > to) Fail(kRegBadRange);
      for (int c = from + 1; c <= to; ++c) Unit(static_cast<char16_t>(c));
      ++parse_;
      continue;
    }
    Unit(*parse_++);
  }
  if (*parse_ != u']') Fail(kRegUnclosedSet);
  ++parse_;
  Unit(0);
  return ret;
}

int RegExp::Atom(int* flags) {
  *flags = kWorst;
  char16_t c = *parse_++;
  switch (c) {
    case u'^':
      return Node(kBol);
    case u'$':
      return Node(kEol);
    case u'.':
      *flags = kHasWidth | kSimple;
      return Node(kAny);
    case u'[': {
      *flags = kHasWidth | kSimple;
      return Set();
    }
    case u'(':
    case u'{': {
      int inner;
      int ret = Reg(c == u'(' ? 1 : 2, &inner);
      *flags |= inner & (kHasWidth | kStartsAnywhere);
      return ret;
    }
    case 0:
    case u'|':
    case u'\n':
    case u')':
    case u'}':
      Fail(kRegMalformed);
      return -1;
    case u'?':
    case u'+':
    case u'*':
      Fail(kRegNothingToRepeat);
      return -1;
    case u'\\': {
      char16_t e = *parse_++;
      switch (e) {
        case 0:
          Fail(kRegTrailingBackslash);
          return -1;
        case u'<':
          return Node(kWordStart);
        case u'>':
          return Node(kWordEnd);
        case u'c':
          return Node(kCursorMark);
        case u't':
          return Literal(u'\t', flags);
        case u'd': {
          if (*parse_ < u'0' || *parse_ > u'9') return Literal(u'd', flags);
          // The value saturates at 0x10000, so a long row of digits cannot overflow and is still
          // recognised as too large. `\d65` gives `A`.
          uint32_t code = 0;
          while (*parse_ >= u'0' && *parse_ <= u'9') code = std::min<uint32_t>(code * 10 + (*parse_++ - u'0'), 0x10000);
          if (code > 0xFFFF) Fail(kRegMalformed);
          return Literal(static_cast<char16_t>(code), flags);
        }
        case u'x': {
          if (HexValue(*parse_) < 0) return Literal(u'x', flags);
          uint32_t code = 0;
          // At most four digits are taken: `\x00411` is the character 0x41 followed by an ordinary
          // `1`.
          for (int i = 0; i < 4 && HexValue(*parse_) >= 0; ++i) code = code * 16 + HexValue(*parse_++);
          return Literal(static_cast<char16_t>(code), flags);
        }
        default:
          return Literal(e, flags);
      }
    }
    default: {
      // A run of ordinary characters; before a repetition its last one
      // stands alone so that the operator applies to it only.
      const char16_t* start = parse_ - 1;
      int length = 1;
      while (!IsMeta(start[length])) ++length;
      // For `abc*` the run is cut to `ab`, and the next call to Atom reads `c` alone. A lone
      // character keeps its length and is marked kSimple, which MatchOne relies on because it
      // looks at one unit only.
      if (length > 1 && IsRepeat(start[length])) --length;
      parse_ = start + length;
      int ret = Node(kExactly);
      for (int i = 0; i < length; ++i) Unit(start[i]);
      Unit(0);
      *flags = kHasWidth | (length == 1 ? kSimple : 0);
      return ret;
    }
  }
}

void RegExp::Compile(const char16_t* pattern, bool caseSensitive) {
  Release();
  caseSensitive_ = caseSensitive;
  firstChar = 0;
  anchored = false;
  mustStart = -1;
  mustLength = 0;
  int16_t code = 0;
  try {
    if (pattern == nullptr || *pattern == 0) Fail(kRegEmpty);
    // With the prefix gone, `.*abc` reports a match that begins at the `a` and not at the start of
    // the search. `.*` alone becomes empty and raises kRegEmpty.
    if (pattern[0] == u'.' && pattern[1] == u'*') pattern += 2;
    if (*pattern == 0) Fail(kRegEmpty);
    int flags;
    // Sizing pass.
    sizing_ = true;
    parse_ = pattern;
    groups_ = 1;
    // The count starts at 1 for the marker unit, which is written without Node or Unit.
    size_ = 1;
    emit_ = 1;
    Reg(0, &flags);
    // Emitting pass into a program of the measured size.
    auto* program = static_cast<uint16_t*>(shared_->storage.Alloc(size_ * 2));
    if (program == nullptr) Fail(kRegOutOfMemory);
    // Stored before the emitting pass, so that Release below frees the memory if that pass fails.
    program_ = program;
    programUnits_ = size_;
    sizing_ = false;
    parse_ = pattern;
    groups_ = 1;
    emit_ = 0;
    program_[emit_++] = kMarker;
    Reg(0, &flags);
    if (emit_ != size_) Fail(kRegMalformed);
    // Facts for a quick start: the top branch's first node.
    int scan = 1;
    // True only when there is a single alternative. With several, no one of them has to match, so
    // nothing could be concluded from the first.
    if (program_[Next(scan)] == kEnd) {
      scan += kNodeUnits;
      if (program_[scan] == kExactly)
        firstChar = program_[scan + kNodeUnits];
      else if (program_[scan] == kBol)
        anchored = true;
      if (!anchored) {
        // Visits only the top-level chain, so literals inside groups or under a repetition are
        // left out and each run seen must occur in any match. `ab*cde` yields firstChar `a` and
        // the run `cde` with length 3; among equal lengths the first is kept.
        for (int s = scan; s >= 0; s = Next(s)) {
          if (program_[s] != kExactly) continue;
          int n = 0;
          while (program_[s + kNodeUnits + n] != 0) ++n;
          if (n > mustLength) {
            mustLength = n;
            mustStart = s + kNodeUnits;
          }
        }
      }
    }
  } catch (const Failure& failure) {
    code = failure.code;
  }
  if (code == 0) return;
  // Freed before raising, so Compiled() is already false when the error reaches the caller.
  Release();
  shared_->exception.Raise(code);
}

// ---- matching ----

bool RegExp::SameChar(char16_t subject, char16_t pattern) const {
  if (caseSensitive_) return subject == pattern;
  // Only the subject's character is converted here, whereas MatchOne converts both sides for sets.
  return shared_->host->toUpper(subject) == pattern;
}

bool RegExp::IsWord(char16_t c) const { return c == u'_' || shared_->host->isWordChar(c) != 0; }

bool RegExp::MatchOne(int node, char16_t c) const {
  switch (program_[node]) {
    case kAny:
      return true;
    case kExactly:
      return SameChar(c, program_[node + kNodeUnits]);
    case kAnyOf:
    case kAnyBut: {
      bool in = false;
      char16_t probe = caseSensitive_ ? c : shared_->host->toUpper(c);
      for (const uint16_t* s = program_ + node + kNodeUnits; *s != 0 && !in; ++s)
        in = caseSensitive_ ? *s == probe : shared_->host->toUpper(*s) == probe;
      return in == (program_[node] == kAnyOf);
    }
    default:
      return false;
  }
}

// Counts how many characters in a row fit the one-character operand, stopping before max; this is
// the greedy first count of a repetition.
int RegExp::CountRepeat(int node, int pos, int max) const {
  int n = 0;
  while (pos + n < max && MatchOne(node, subject_[pos + n])) ++n;
  return n;
}

namespace {

// A place to go back to: an alternative not tried yet, or a repetition that
// can give back characters.
struct Choice {
  int32_t node;   // the branch node to try, or the repetition node
  int32_t pos;    // the input position there (a repetition: where it began)
  int32_t count;  // a repetition: the count to try next
  int32_t trail;  // the undo trail's size when the choice was made
};

// A group or cursor slot with the value it held before being overwritten, so that backtracking can
// restore it.
struct Saved {
  const char16_t** slot;
  const char16_t* value;
};

}  // namespace

bool RegExp::Try(const char16_t* at) {
  std::fill(std::begin(starts), std::end(starts), nullptr);
  std::fill(std::begin(ends), std::end(ends), nullptr);
  cursor = nullptr;
  // Shared by all matchers on a thread to reuse their memory. A nested Try on the same thread
  // would clear them, so the host's character callbacks must not start a match.
  thread_local std::vector<Choice> choices;
  thread_local std::vector<Saved> trail;
  choices.clear();
  trail.clear();
  int pos = static_cast<int>(at - subject_);
  int scan = 1;
  auto record = [&](const char16_t** slot, const char16_t* value) {
    trail.push_back(Saved{slot, *slot});
    *slot = value;
  };
  // Takes the next repetition count whose following literal fits; false
  // when none is left.
  auto repeatFrom = [&](Choice& c) {
    int node = c.node, next = Next(node);
    int minimum = program_[node] == kStar ? 0 : 1;
    bool literalNext = next >= 0 && program_[next] == kExactly;
    for (; c.count >= minimum; --c.count) {
      int end = c.pos + c.count;
      // Skips counts that the following literal rules out at once. For `a*ab` on `aaab` the count
      // starts at 3, but position 3 holds `b`; count 2 fits, and `ab` then matches from position
      // 2.
      if (literalNext && (end >= length_ || !SameChar(subject_[end], program_[next + kNodeUnits]))) continue;
      pos = end;
      scan = next;
      // Moves on to the count to try next, so that coming back to this choice does not repeat the
      // one just taken.
      --c.count;
      return true;
    }
    return false;
  };
  for (;;) {
    bool failed = false;
    if (++steps_ > kStepBound) {
      // A pattern that would take too long ends the search with an error.
      shared_->exception.Raise(kRegMalformed);
      return false;
    }
    // The mask works as a remainder only because kStopCheckSteps is a power of two.
    if ((steps_ & (kStopCheckSteps - 1)) == 0 && shared_->StopRequested()) {
      shared_->exception.Raise(kErrorStopped);
      return false;
    }
    uint16_t op = program_[scan];
    int next = Next(scan);
    switch (op) {
      case kEnd:
        starts[0] = at;
        ends[0] = subject_ + pos;
        return true;
      case kBol:
        failed = pos != 0;
        break;
      case kEol:
        failed = pos != length_;
        break;
      case kAny:
        if (pos >= length_) failed = true; else ++pos;
        break;
      case kAnyOf:
      case kAnyBut:
        if (pos >= length_ || !MatchOne(scan, subject_[pos])) failed = true; else ++pos;
        break;
      case kExactly: {
        const uint16_t* s = program_ + scan + kNodeUnits;
        int p = pos;
        for (; *s != 0; ++s, ++p)
          if (p >= length_ || !SameChar(subject_[p], *s)) break;
        if (*s != 0) failed = true; else pos = p;
        break;
      }
      case kNothing:
      case kBack:
        break;
      case kWordStart:
        failed = !(pos < length_ && IsWord(subject_[pos]) && (pos == 0 || !IsWord(subject_[pos - 1])));
        break;
      case kWordEnd:
        failed = !(pos >= length_ || !IsWord(subject_[pos]));
        break;
      case kCursorMark:
        record(&cursor, subject_ + pos);
        break;
      case kOpen:
      case kClose:
        break;
      case kBranch:
        // The next alternative is remembered only if there is one; the last one leaves no choice
        // behind.
        if (next >= 0 && program_[next] == kBranch)
          choices.push_back(Choice{next, pos, 0, static_cast<int32_t>(trail.size())});
        next = scan + kNodeUnits;
        break;
      case kStar:
      case kPlus: {
        Choice c{scan, pos, CountRepeat(scan + kNodeUnits, pos, length_), static_cast<int32_t>(trail.size())};
        if (repeatFrom(c)) {
          choices.push_back(c);
          // repeatFrom has already set pos and scan, so the common step to `next` must be skipped.
          continue;
        }
        failed = true;
        break;
      }
      default:
        if (op > kOpenGroup && op < kOpenGroup + 10) {
          record(&starts[op - kOpenGroup], subject_ + pos);
        } else if (op > kCloseGroup && op < kCloseGroup + 10) {
          record(&ends[op - kCloseGroup], subject_ + pos);
        } else {
          shared_->exception.Raise(kRegMalformed);  // a damaged program
          return false;
        }
        break;
    }
    if (!failed) {
      if (next < 0) {
        shared_->exception.Raise(kRegMalformed);
        return false;
      }
      scan = next;
      continue;
    }
    // Back to the newest choice.
    for (;;) {
      if (choices.empty()) return false;
      Choice& c = choices.back();
      // Undone newest first, so a slot written several times since the choice ends with its oldest
      // value.
      while (trail.size() > size_t(c.trail)) {
        *trail.back().slot = trail.back().value;
        trail.pop_back();
      }
      if (program_[c.node] == kBranch) {
        // Copied because pop_back ends the life of the element that c refers to.
        Choice taken = c;
        choices.pop_back();
        int after = Next(taken.node);
        if (after >= 0 && program_[after] == kBranch)
          choices.push_back(Choice{after, taken.pos, 0, taken.trail});
        pos = taken.pos;
        scan = taken.node + kNodeUnits;
        break;
      }
      // A repetition stays on the stack while it has counts left, and its entry is updated in
      // place.
      if (repeatFrom(c)) break;
      choices.pop_back();
    }
  }
}

bool RegExp::Execute(const char16_t* subject, int length, int from) {
  if (program_ == nullptr) {
    shared_->exception.Raise(kRegEmpty);
    return false;
  }
  if (program_[0] != kMarker) {
    shared_->exception.Raise(kRegMalformed);
    return false;
  }
  // The tries of one line share the bound: a search that goes on along the
  // same line (the next match, every match of a backward search) keeps the
  // steps it took, so that a pattern that is slow at every start ends with
  // the error once and not after the bound at each start.
  if (subject != subject_ || length != length_ || from <= lastFrom_) steps_ = 0;
  subject_ = subject;
  length_ = length;
  lastFrom_ = from;
  if (steps_ > kStepBound) {
    shared_->exception.Raise(kRegMalformed);
    return false;
  }
  // `from` may equal length, which lets `$` match at the end. Returns ahead of Try leave the group
  // tables as an earlier call set them, so read them only after a true result.
  if (from < 0 || from > length) return false;
  // A match from here on must contain this run somewhere, so one plain scan can rule out the line
  // without any tries.
  if (mustStart >= 0) {
    bool found = false;
    for (int p = from; p + mustLength <= length && !found; ++p) {
      int i = 0;
      while (i < mustLength && SameChar(subject[p + i], program_[mustStart + i])) ++i;
      found = i == mustLength;
    }
    if (!found) return false;
  }
  // `^` holds only at position 0, so later starts could not match.
  if (anchored) return Try(subject + from);
  for (int p = from; p <= length; ++p) {
    if (firstChar != 0 && (p >= length || !SameChar(subject[p], firstChar))) continue;
    if (Try(subject + p)) return true;
  }
  return false;
}

}  // namespace vorn::editor
