/*
 * Converts the stored bytes of memo, binary and OLE fields from one kind to another, in parts that
 * fit a work buffer. BlobXFormHandler sets up the buffer and looks up the pair of kinds in a
 * table, which gives the first state, the scan flags and the later states. xMemo2Memo then runs as
 * a state machine that does no input or output itself: it puts a request in the record, names the
 * state to resume in and returns. The next call finds the outcome in the same record and buffer,
 * so record, context and buffer must last from call to call. Text is cut at the control bytes
 * MemoScanLine finds; OLE objects get a new header before their data is copied.
 */
#include "data/workarea/blob_transforms.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vorn::data {

namespace {

// Little-endian and read byte by byte, so p needs no alignment: 15 1C gives 0x1C15.
uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift; a top byte of 0x80 or more shifted as an int would reach
// the sign bit.
uint32_t Long(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
// A stored 32-bit length as the context's signed count.
int32_t ClampedLength(const uint8_t* p) { return static_cast<int32_t>(std::min<uint32_t>(Long(p), 2147483647u)); }
void PutWord(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLong(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The pairs of kinds that convert: the first state, scan flags, final state
// and header state of each.
enum KindMatch : uint8_t { kExact, kAboveOtherKinds, kFromOtherKinds };
struct KindSet {
  uint16_t kinds[2];  // 0 ends the list
  KindMatch others;   // whether kinds of other drivers match too
};
// headerState is where the machine goes once the translation table (state 11) or the size (state
// 24) is in; finalState is where it goes when the text is used up. A plain to formatted memo runs
// 10, 11, 0, then 3 to 6 for the text, then 7 to fill in the header; 43 is the end.
struct TransformPair {
  KindSet source, destination;
  uint16_t firstState, scanFlags, finalState, headerState;
};
// A set with no wildcard matches just the kinds it lists.
constexpr KindMatch kNone = kExact;
// source                                   destination                                state flags final header
constexpr TransformPair kPairs[] = {
    {{{kCantrixMemo, 0}, kNone},             {{kCantrixFormattedMemo, 0}, kNone},         10,  40,   7,  0},
    {{{kCantrixMemo, 0}, kNone},             {{kTazraMemo, 0}, kNone},                    10,  40,  43,  3},
    {{{kCantrixMemo, 0}, kNone},             {{0, 0}, kAboveOtherKinds},                  10, 256,  43, 13},
    {{{kCantrixFormattedMemo, 0}, kNone},    {{kCantrixMemo, 0}, kNone},                  10,  98,  43,  1},
    {{{kCantrixFormattedMemo, 0}, kNone},    {{kCantrixFormattedMemo, 0}, kNone},         10, 256,  43, 16},
    {{{kCantrixFormattedMemo, 0}, kNone},    {{kTazraMemo, 0}, kAboveOtherKinds},         10,  96,  43,  1},
    {{{kCantrixOle, 0}, kNone},              {{kTazraOle, 0}, kNone},                     24, 256,  43, 25},
    {{{kCantrixGraphic, kTazraBinary}, kNone}, {{kTazraMemo, 0}, kFromOtherKinds},        42, 256,  43,  3},
    {{{kTazraMemo, 0}, kNone},               {{kCantrixMemo, 0}, kNone},                  10,  51,  43,  3},
    {{{kTazraMemo, 0}, kNone},               {{kCantrixFormattedMemo, 0}, kNone},         10,  49,   7,  0},
    {{{kTazraMemo, 0}, kNone},               {{0, 0}, kAboveOtherKinds},                   9, 256,  43, 13},
    {{{kTazraOle, 0}, kNone},                {{kCantrixOle, 0}, kNone},                   24, 256,  43, 36},
    {{{kTazraOle, 0}, kNone},                {{kTazraMemo, 0}, kNone},                    42, 256,  43,  3},
    {{{0, 0}, kAboveOtherKinds},             {{kCantrixMemo, kTazraMemo}, kNone},         10, 256,  43, 13},
    {{{0, 0}, kAboveOtherKinds},             {{kCantrixFormattedMemo, 0}, kNone},         10,  49,   7,  0},
};

bool Matches(const KindSet& set, uint16_t kind) {
  // This wildcard leaves out the boundary kind itself; the next one takes it in.
  if (set.others == kAboveOtherKinds && kind > kOtherDriverKinds) return true;
  if (set.others == kFromOtherKinds && kind >= kOtherDriverKinds) return true;
  // The zero test keeps an unused slot from matching a kind of 0.
  return (set.kinds[0] && kind == set.kinds[0]) || (set.kinds[1] && kind == set.kinds[1]);
}

// Every field but the offset is set anew, so a state that needs an offset or a secondCount of its
// own must set it after this call. `next` is the state the following call resumes in.
int Request(BlobTransformRecord& r, int32_t request, uint8_t* buffer, uint32_t length, uint32_t next) {
  r.request = request;
  r.buffer = buffer;
  r.length = length;
  r.secondCount = 0;
  r.state = next;
  return 1;
}

// The offset is left alone, so successive reads go on through the source; a state that must jump
// changes r.offset first.
int Read(BlobTransformContext& c, BlobTransformRecord& r, uint32_t length, uint32_t next) {
  return Request(r, kRequestRead, c.work.data(), std::min(length, kTransformBufferSize), next);
}

// A read of the next part of what remains of the value.
int ReadRemaining(BlobTransformContext& c, BlobTransformRecord& r, uint32_t next) {
  // What remains is reduced by the amount asked for, not by what arrives. A value of unknown
  // length starts at 2147483647 and ends by a part that is not full.
  const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(std::max(c.remaining, 0)), kTransformBufferSize);
  c.remaining -= static_cast<int32_t>(n);
  return Read(c, r, n, next);
}

// A write of bytes of the work buffer, through the translation table when
// there is one; the total counts what is written.
int Write(BlobTransformContext& c, BlobTransformRecord& r, int32_t request, uint8_t* bytes, uint32_t length,
          uint32_t next) {
  // The translation happens in place, so bytes already written must not be scanned or written
  // again from the buffer.
  if (c.translation) MemoTranslateBytes(bytes, length, *c.translation);
  c.total += static_cast<int32_t>(length);
  return Request(r, request, bytes, length, next);
}

// A source read goes back one byte: a line break split by the end of the
// buffer is read again whole with the next part.
void StepBack(BlobTransformContext& c, BlobTransformRecord& r) {
  // Both counts move together, or the re-read byte would be taken from the end of the value.
  r.offset -= 1;
  c.remaining += 1;
}

// The presentation formats whose extents go into a Tazra object header.
bool KnownPresentationFormat(const uint8_t* name, uint16_t size) {
  for (const char* known : {"METAFILEPICT", "BITMAP", "DIB"}) {
    // The terminating zero is part of the comparison: "DIB" needs 4 bytes, and a longer name that
    // merely begins with DIB does not match.
    const size_t n = std::strlen(known) + 1;
    if (size >= n && std::memcmp(name, known, n) == 0) return true;
  }
  return false;
}

}  // namespace

// Answers 1 when a step is done, 4 when the pair of kinds can be converted, 2 when it cannot and 0
// for a request it does not know. xMemo2Memo works in the buffer that kTransformBegin allocates
// and starts from the state that kTransformNegotiate picks, so both must come before it.
int BlobXFormHandler(int, BlobTransformContext& c, BlobTransformRecord& r) {
  switch (r.request) {
    case kTransformBegin:
      c.work.assign(kTransformBufferSize, 0);
      r.buffer = c.work.data();
      r.bufferSize = kTransformBufferSize;
      r.offset = 0;
      r.secondCount = 0;
      // Stands for an unknown length until a header or a size request gives the real one.
      c.remaining = 2147483647;
      c.total = 0;
      c.translation.reset();
      return 1;
    case kTransformEnd:
      c.work.clear();
      c.work.shrink_to_fit();
      c.translation.reset();
      r.bufferSize = 0;
      return 1;
    case kTransformNegotiate:
      c.scanFlags = 0;
      for (const TransformPair& p : kPairs) {
        // The first row that matches wins.
        if (!Matches(p.source, r.sourceKind) || !Matches(p.destination, r.destinationKind)) continue;
        r.state = p.firstState;
        c.scanFlags = p.scanFlags;
        c.finalState = p.finalState;
        c.headerState = p.headerState;
        break;
      }
      // Zero flags mean that no row matched, so rows whose states never scan still carry a nonzero
      // value, 256.
      if (!c.scanFlags) return 2;
      r.transform = xMemo2Memo;
      return 4;
    default: return 0;
  }
}

// Looks from scanPosition for the next control byte that scanFlags asks for and returns its kind,
// with its place in scanPosition and its length in controlCount. Controls not asked for stay in
// the text. With none found, scanPosition is the end of the buffer, so the caller's segment takes
// in all the rest.
uint16_t MemoScanLine(BlobTransformContext& c) {
  const uint8_t* b = c.work.data();
  const uint16_t end = c.bytesInBuffer;
  const bool full = end == kTransformBufferSize;
  for (uint16_t p = c.scanPosition; p < end; ++p) {
    // Byte 141 passes here as text; a soft return is recognized only at the LF after it.
    if (b[p] >= 32) continue;
    uint16_t result = kScanOtherControl, at = p, count = 1;
    switch (b[p]) {
      case 0: case 26: result = kScanEndOfText; break;
      case 9: case 20: case 21: continue;  // kept as text
      case 10:
        // The match starts one byte back so that the 141 goes with its LF.
        if ((c.scanFlags & kScanSoftReturn) && p > 0 && b[p - 1] == 141) {
          result = kScanSoftReturn;
          at = p - 1;
          count = 2;
        } else {
          result = kScanLoneLf;
        }
        break;
      case 12: result = kScanFormFeed; break;
      case 13:
        // Only a full buffer is read on: a CR that ends the value is a lone CR.
        if ((c.scanFlags & (kScanCrLf | kScanCrAtEnd)) && p + 1 == end && full) result = kScanCrAtEnd;
        else if (p + 1 < end && b[p + 1] == 10) {
          result = kScanCrLf;
          count = 2;
        } else {
          result = kScanLoneCr;
        }
        break;
      default: break;
    }
    if (c.scanFlags & result) {
      c.scanPosition = at;
      c.controlCount = count;
      return result;
    }
    // Steps over the LF of a CR LF that was not asked for; otherwise the next round would report
    // it as a lone LF.
    p = static_cast<uint16_t>(p + count - 1);
  }
  c.scanPosition = end;
  c.controlCount = 0;
  // A 141 that ends a full buffer may have its LF in the next part, so it is handed back to be
  // read again. The test of `full` also keeps b[end - 1] from being reached when the buffer is
  // empty.
  if ((c.scanFlags & kScanSoftReturn) && full && b[end - 1] == 141) {
    c.scanPosition = static_cast<uint16_t>(end - 1);
    c.controlCount = 1;
    return kScanCrAtEnd;
  }
  return kScanNothing;
}

void MemoTranslateBytes(uint8_t* bytes, uint32_t count, const std::array<uint8_t, 256>& table) {
  for (uint32_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

// Folding the two halves at the end makes this the XOR of all the bytes, for odd counts too: 1, 2,
// 4 give x = 1 ^ 0x0402 = 0x0403, then 3 ^ 4 = 7. The checksums of parts can therefore be XORed
// together, however the value was divided.
uint8_t MemoChecksum(const uint8_t* bytes, uint32_t count) {
  uint16_t x = 0;
  uint32_t i = 0;
  if (count & 1) x = bytes[i++];
  for (; i + 1 < count; i += 2) x ^= Word(bytes + i);
  return static_cast<uint8_t>((x & 0xFF) ^ (x >> 8));
}

// Returns 1 with a request to carry out, and 2 when there is nothing more to do, whether the value
// is finished or its header was refused. A case that breaks goes straight on to the next state
// without a request. After a read, r.length is the number of bytes that came.
int xMemo2Memo(int, BlobTransformContext& c, BlobTransformRecord& r) {
  uint8_t* w = c.work.data();
  for (;;) {
    switch (r.state) {
      case 0:  // a placeholder for the formatted-memo header
        std::fill(w, w + 8, 0);
        // Goes through Request and not Write, so these 8 bytes stay out of c.total, which state 7
        // stores as the text's length.
        return Request(r, kRequestWrite, w, 8, 3);
      case 1: return Read(c, r, 8, 2);
      case 2: {
        const uint16_t n = Word(w);
        // The header is a count n and n entries of 6 bytes, the first of which must have a zero
        // word and gives the text's length. The text starts at 6n + 2: at 8 for one entry, at 14
        // for two.
        if (r.length < 8 || n == 0 || Word(w + 2) != 0) return 2;
        c.remaining = ClampedLength(w + 4);
        r.offset = n * 6 + 2;
        r.state = 3;
        break;
      }
      case 3: return ReadRemaining(c, r, 4);
      case 4:
        c.scanPosition = c.segmentStart = 0;
        c.bytesInBuffer = static_cast<uint16_t>(std::min(r.length, kTransformBufferSize));
        r.state = 5;
        break;
      case 5: {
        const uint16_t result = MemoScanLine(c);
        const uint16_t at = c.scanPosition;
        uint8_t* segment = w + c.segmentStart;
        const uint32_t length = at - c.segmentStart;
        const bool full = c.bytesInBuffer == kTransformBufferSize;
        switch (result) {
          // Ends the text here: what precedes the control byte is written with kRequestEnd and
          // nothing more is read.
          case kScanOtherControl: return Write(c, r, kRequestEnd, segment, length, 43);
          case kScanCrLf:  // the pair becomes one LF
            // "ab\r\ncd" has its CR at 2: that byte becomes the LF, 3 bytes are written and the
            // next segment starts at 4.
            w[at] = '\n';
            c.segmentStart = c.scanPosition = static_cast<uint16_t>(at + 2);
            return Write(c, r, kRequestWrite, segment, length + 1, 5);
          case kScanLoneLf:
            // The added byte would fall outside a full buffer, so the LF is read again at the
            // start of the next part.
            if (at + 1 == c.bytesInBuffer && full) {
              StepBack(c, r);
              return Write(c, r, kRequestWrite, segment, length, 3);
            }
            // The LF becomes CR LF: the byte after it is kept aside meanwhile.
            c.savedByte = w[at + 1];
            // "a\nb" has its LF at 1: 'b' is saved, "a\r\n" is written from bytes 0 to 2, and
            // state 6 puts 'b' back at 2, where scanning resumes. The saved byte is also untouched
            // by the translation of the write.
            w[at] = '\r';
            w[at + 1] = '\n';
            c.segmentStart = c.scanPosition = static_cast<uint16_t>(at + 1);
            return Write(c, r, kRequestWrite, segment, length + 2, 6);
          case kScanSoftReturn:
            // The 141 and its LF are both left out, which joins the wrapped line to the next.
            c.segmentStart = c.scanPosition = static_cast<uint16_t>(at + 2);
            return Write(c, r, kRequestWrite, segment, length, 5);
          case kScanCrAtEnd:
            StepBack(c, r);
            return Write(c, r, kRequestWrite, segment, length, 3);
          case kScanEndOfText: return Write(c, r, kRequestWrite, segment, length, c.finalState);
          // A full buffer may have more behind it. If the value ended exactly there, one more read
          // brings nothing, the buffer is no longer full and finalState follows.
          default: return Write(c, r, kRequestWrite, segment, length, full ? 3 : c.finalState);
        }
      }
      case 6:
        w[c.scanPosition] = static_cast<uint8_t>(c.savedByte);
        r.state = 5;
        break;
      case 7:  // the formatted-memo header over its placeholder
        PutWord(w, 1);
        PutWord(w + 2, 0);
        PutLong(w + 4, static_cast<uint32_t>(c.total));
        Request(r, kRequestWrite, w, 8, 43);
        // Set after Request, which clears secondCount; the two together send the header back to
        // the start of the value.
        r.offset = 0;
        r.secondCount = kWriteAtOffset;
        return 1;
      case 9: return Request(r, kRequestPresentation, w, kTransformBufferSize, 12);
      case 10: return Request(r, kRequestTranslation, w, 256, 11);
      case 11:
        // Any other length means no table, and the text is written with its bytes unchanged.
        if (r.length == 256) {
          c.translation = std::make_unique<std::array<uint8_t, 256>>();
          std::copy(w, w + 256, c.translation->begin());
        }
        r.state = c.headerState;
        break;
      case 12:
        // Only this answer leads to a copy through the translation table; any other has the whole
        // value copied untranslated by a single request.
        if (Word(w) == 22) {
          r.state = 10;
          break;
        }
        return Request(r, kRequestSize, w, 0, 15);
      case 13: return Read(c, r, kTransformBufferSize, 14);
      // A part shorter than the buffer is the last one.
      case 14: return Write(c, r, kRequestWrite, w, r.length, r.length == kTransformBufferSize ? 13 : 43);
      case 15: {
        // The answer to a size request comes back in r.offset, so it is taken out before the
        // offset is set to the start.
        const uint32_t size = static_cast<uint32_t>(r.offset);
        Request(r, kRequestCopy, w, size, 43);
        r.offset = 0;
        return 1;
      }
      case 16: return Request(r, kRequestSize, w, 0, 17);
      case 17:
        // From here to state 23 c.total holds the bytes not yet accounted for: first the whole
        // size, then less the header, then less the text.
        c.total = r.offset;
        r.offset = 0;
        return Read(c, r, 2, 18);
      case 18: return Request(r, kRequestWrite, w, 2, 19);
      case 19:
        // The write in between left the buffer as it was, so the count is still in it.
        c.controlCount = Word(w);
        c.total -= c.controlCount * 6 + 2;
        return Read(c, r, c.controlCount * 6u, 20);
      case 20: return Request(r, kRequestWrite, w, r.length, 21);
      case 21:
        if (c.controlCount < 1 || c.controlCount > 20 || Word(w) != 0) return 2;
        c.remaining = ClampedLength(w + 2);
        c.total -= c.remaining;
        r.state = 22;
        break;
      case 22: return ReadRemaining(c, r, 23);
      case 23: {
        // The text is translated; what follows it is copied as it is.
        uint32_t next = 22;
        const uint32_t count = r.length;
        const int32_t before = c.total;
        Write(c, r, kRequestWrite, w, count, next);
        // Write added this part to c.total, which here holds the length of what follows the text,
        // so the old value is put back.
        c.total = before;
        if (c.remaining <= 0) {
          // The text is done, and the same two states now copy the rest without the table. With a
          // size of 30, one entry and 10 bytes of text, c.total is 30 - 8 - 10 = 12: the second
          // round copies those 12 and finds c.total at 0.
          c.translation.reset();
          c.remaining = std::max(c.total, 0);
          c.total = 0;
          if (c.remaining == 0) next = c.finalState;
        }
        if (count == 0) next = c.finalState;  // the source ended early
        r.state = next;
        return 1;
      }
      case 24: return Request(r, kRequestSize, w, 0, c.headerState);
      case 25:
        c.remaining = r.offset;
        r.offset = 0;
        return Read(c, r, 2, 26);
      case 26: {
        const uint16_t n = Word(w);
        if (n != 1 && n != 2) return 2;
        c.controlCount = n;
        return Read(c, r, n * 6u + 2, 27);
      }
      case 27: {
        // The directory: a word 512, then n entries of a length and a word.
        const uint16_t n = c.controlCount;
        if (r.length < n * 6u + 2 || Word(w) != 512) return 2;
        // The lengths in the directory must account for the whole value. One entry around 100
        // bytes of data has a length of 342, and 2 + 6 + 342 = 350 is the size, which is also what
        // state 38 makes: 250 + 100.
        int64_t sum = 2 + 6 * n;
        for (uint16_t i = 0; i < n; ++i) sum += Long(w + 2 + 6 * i);
        if (sum != c.remaining || Word(w + 2 + 6 * (n - 1) + 4) == 0) return 2;
        r.offset += 240;
        // Remembers where the object's stream begins. States 28 to 32 only walk through it to
        // collect the names and extents; state 33 comes back here to copy it.
        c.total = r.offset;
        c.checksum = 0;
        return Read(c, r, 12, 28);
      }
      case 28: {
        c.objectKind = Long(w + 4);
        const uint16_t length = Word(w + 8);
        // This kind has no class name, topic or item to pass, so the presentation part is read at
        // once.
        if (c.objectKind == 3) {
          c.presentationSize = length;
          c.sourceClassNameLength = 0;
          if (length + 8u > kTransformBufferSize / 2) return 2;
          return Read(c, r, length + 8u, 33);
        }
        c.sourceClassNameLength = length;
        if (length + 4u > kTransformBufferSize / 4) return 2;
        return Read(c, r, length + 4u, 29);
      }
      case 29: {
        const uint16_t length = c.sourceClassNameLength;
        // Parks the class name at the end of the buffer, out of reach of the smaller reads that
        // follow, until state 33 needs it. The limit of a quarter of the buffer in state 28 leaves
        // room for that.
        std::memmove(w + kTransformBufferSize - length, w, length);
        // The long behind the class name is the topic's length; the topic is skipped, and state 30
        // does the same with the item.
        r.offset += static_cast<int32_t>(Long(w + length));
        return Read(c, r, 4, 30);
      }
      case 30:
        r.offset += static_cast<int32_t>(Long(w));
        return Read(c, r, 4, 31);
      case 31:
        // An embedded object (2) has its native data here; otherwise a network name is followed by
        // two longs, the 8 extra bytes.
        r.offset += static_cast<int32_t>(Long(w)) + (c.objectKind == 2 ? 0 : 8);
        return Read(c, r, 12, 32);
      case 32:
        c.presentationSize = Word(w + 8);
        // The name and its two extents must stay in the lower half, as state 33 builds the header
        // in the upper one.
        if (c.presentationSize + 8u > kTransformBufferSize / 2) return 2;
        return Read(c, r, c.presentationSize + 8u, 33);
      case 33: {
        // The Tazra object header, made behind the presentation data just read.
        const uint16_t classLength = c.sourceClassNameLength;
        const uint8_t* className = w + kTransformBufferSize - classLength;
        uint8_t* h = w + kTransformBufferSize / 2;
        const bool extents = KnownPresentationFormat(w, c.presentationSize);
        PutWord(h, 7189);
        // The header's length: 20 fixed bytes, 9 for "TazraObj" with its zero, and the class name.
        // A class name of 9 bytes gives 38, with the names at 20 and 29.
        PutWord(h + 2, static_cast<uint16_t>(9 + classLength + 20));
        PutLong(h + 4, c.objectKind);
        PutWord(h + 8, 9);
        PutWord(h + 10, classLength);
        PutWord(h + 12, 20);
        PutWord(h + 14, 29);
        // With no known format name the extents are 0 and the bytes behind the name are not looked
        // at.
        PutWord(h + 16, extents ? Word(w + c.presentationSize) : 0);
        PutWord(h + 18, extents ? Word(w + c.presentationSize + 4) : 0);
        std::memcpy(h + 20, "TazraObj", 9);
        std::memmove(h + 29, className, classLength);
        c.writtenClassNameLength = classLength;
        // What is left to copy is the size less everything before the stream.
        c.remaining -= c.total;
        r.offset = c.total;
        return Request(r, kRequestWrite, h, 29u + classLength, 34);
      }
      case 34: {
        if (c.remaining <= 0) {
          // The trailer follows the last part, when the checksum has taken in all the data.
          PutLong(w, 0xFE05AD00u | c.checksum);
          return Request(r, kRequestWrite, w, 4, 43);
        }
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(c.remaining), kTransformBufferSize);
        c.remaining -= static_cast<int32_t>(n);
        return Read(c, r, n, 35);
      }
      case 35:
        c.checksum = static_cast<uint16_t>((c.checksum ^ MemoChecksum(w, r.length)) & 0xFF);
        if (r.length == 0) c.remaining = 0;  // the source ended early
        return Request(r, kRequestWrite, w, r.length, 34);
      case 36:
        c.remaining = r.offset;
        r.offset = 0;
        return Read(c, r, 4, 37);
      case 37: {
        if (r.length < 4 || Word(w) != 7189) return 2;
        const uint16_t headerLength = Word(w + 2);
        // The lower bound keeps the subtraction from wrapping; the upper one makes the rest of the
        // header fit the buffer.
        if (headerLength < 20 || headerLength - 4u > kTransformBufferSize) return 2;
        c.controlCount = headerLength;
        return Read(c, r, headerLength - 4u, 38);
      }
      case 38: {
        const uint16_t headerLength = c.controlCount;
        // The buffer starts at the header's byte 4, so these are the two name lengths at 8 and 10.
        // With the 20 fixed bytes they must make up the whole header: 9 + 9 + 20 = 38.
        if (Word(w + 4) + Word(w + 6) + 20 != headerLength) return 2;
        // The 4 bytes are the trailer with the checksum, which is not copied.
        const int32_t data = c.remaining - headerLength - 4;
        if (data < 0) return 2;
        // Overwrites the header just checked, so the lengths have to be taken from it first.
        std::fill(w, w + 250, 0);
        w[0] = 1;
        w[1] = 0;
        PutWord(w + 2, 512);
        // The entry's length counts 242 bytes besides the data, in step with the check in state
        // 27.
        PutLong(w + 4, static_cast<uint32_t>(data) + 242);
        w[8] = 1;
        w[9] = 0;
        c.total = data;
        return Request(r, kRequestWrite, w, 250, 40);
      }
      case 40: {
        // The normal end of the copy as well as that of an object with no data.
        if (c.total <= 0) return 2;
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(c.total), kTransformBufferSize);
        c.total -= static_cast<int32_t>(n);
        return Read(c, r, n, 41);
      }
      case 41:
        if (r.length == 0) c.total = 0;  // the source ended early
        return Request(r, kRequestWrite, w, r.length, 40);
      case 42: {
        // Everything after the 8-byte header, whatever its length.
        Request(r, kRequestCopy, w, kRestOfValue, 43);
        r.offset = 8;
        return 1;
      }
      // State 43 has no case of its own, so a finished conversion ends here.
      default: return 2;
    }
  }
}

}  // namespace vorn::data
