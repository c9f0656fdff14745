/*
 * Seals DBF tables with their memo and production index, and lets the engine work on them through
 * a decrypted private copy. An open locks the protected file, gets the tables key from the
 * administrator or a log-on, unseals the table key and the pieces with it, writes them to a
 * private folder and opens that copy as an ordinary cursor. The ProtectedCopy attached to the
 * cursor carries the lock, the table key, the rights and a digest of the copy. On saving, the
 * digest tells whether the pieces must be sealed again and swapped in. This has to happen while
 * the ProtectedCopy still lives, because its destructor deletes the working files. Protecting a
 * table and changing its rights go through the same sealing and swapping steps.
 */
#include "vxe/protected_table.h"
#include "vxe/journal.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"
#include "vxe/session.h"

namespace vorn::vxe {

// A protected table's files:
//
//   table (.dbf): the clear header (prefix and field descriptors as in any
//   DBF; byte 15 = 1, the header size at offset 8 counting the block below),
//   then the security block, then the record area (records and end mark)
//   encrypted as one piece.
//   security block (B bytes, ending at the header's end):
//     0  16  id of the users file whose tables key seals the table key
//    16  12  nonce  \  the table key sealed (AES-256-GCM) under the users
//    28  32  sealed  > file's tables key, the id authenticated with it
//    60  16  tag    /
//    76   9  group name (zero padded)
//    85   8  access levels for read, append, edit and delete (16-bit each)
//    93   2  n: field-rights entries that are not full
//    95  4n  entry: level (1-8), field number (16-bit, 1-based), right (0 none, 1 read-only)
//   95+4n 84  three seals (nonce 12, tag 16): records, memo file, production index
//   B-8   4  "VSEC"
//   B-4   2  version (1)
//   B-2   2  B
//   memo (.dbt) and production index (.mdx): each the whole plain file
//   encrypted as one piece (same length).
// Every piece is authenticated with the table's bytes before the three seals
// and the 8-byte trailer, and its own number (0 records, 1 memo, 2 index),
// so changed levels or rights, or a piece moved to another table, are found.
// This is the engine's own scheme; outside readers see the encryption byte.

namespace {

// One seal is 28 bytes, nonce first and tag behind it. An all-zero seal means that the piece did
// not exist when the table was sealed.
constexpr size_t kSeal = kNonceSize + kTagSize;
constexpr size_t kTrailer = 8;
// The size of a block without field-rights entries: 95 + 84 + 8 = 187 bytes. Each entry adds 4, so
// a block with two entries has 195.
constexpr size_t kFixedBlock = 95 + 3 * kSeal + kTrailer;
// 12 + 32 + 16 = 60 bytes, in the order nonce, sealed key, tag.
constexpr size_t kSealedKey = kNonceSize + 32 + kTagSize;
constexpr uint8_t kProtectedByte = 1;

// Copies at most room - 1 bytes, so the field always ends in a zero: the 9-byte group field holds
// up to 8 characters, and longer text is cut.
void PutText(uint8_t* p, size_t room, const std::string& text) {
  std::memset(p, 0, room);
  std::memcpy(p, text.data(), std::min(text.size(), room - 1));
}

// With an `fd` given, the bytes come from that open file, `path` serves just for messages, and the
// descriptor stays open for the caller. Without one the file is opened and closed here.
Result ReadWhole(const std::string& path, std::vector<uint8_t>& bytes, int fd = -1) {
  const bool own = fd < 0;
  if (own) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(errno == ENOENT ? kTableNotFound : 0x2406, kContextFile, path, errno);
  uint64_t size = 0;
  // Pieces are held in memory as a whole, so files of 4 GiB and more are refused.
  bool ok = FileSize(fd, size) && size < (1ull << 32);
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    ok = bytes.empty() || ReadAt(fd, 0, bytes.data(), bytes.size());
  }
  // Kept before close, which may overwrite errno.
  const int e = errno;
  if (own) close(fd);
  return ok ? kOk : Fail(0x2406, kContextFile, path, e);
}

// Writes `bytes` under a new name beside `path` (synced); answers the name.
Result WriteBeside(const std::string& path, const std::vector<uint8_t>& bytes, std::string& temp) {
  const int fd = CreateUniqueBeside(path, "ZQV", ".tmp", temp);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  // Synced before any swap, so that a rename cannot put a name on bytes that are not yet on disk.
  const bool ok = (bytes.empty() || WriteAt(fd, 0, bytes.data(), bytes.size())) && fdatasync(fd) == 0;
  const int e = errno;
  close(fd);
  if (!ok) {
    unlink(temp.c_str());
    return Fail(kNoWriteAccess, kContextFile, path, e);
  }
  return kOk;
}

Result WriteNew(const std::string& path, const std::vector<uint8_t>& bytes) {
  // O_EXCL refuses a file that already exists, and mode 0600 keeps the decrypted bytes to the
  // owner. There is no sync, as a working file need not outlast a crash.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  const bool ok = bytes.empty() || WriteAt(fd, 0, bytes.data(), bytes.size());
  const int e = errno;
  close(fd);
  return ok ? kOk : Fail(kNoWriteAccess, kContextFile, path, e);
}

// The bytes are overwritten before clear, which by itself would leave them in the freed memory.
void Wipe(std::vector<uint8_t>& bytes) {
  WipeBytes(bytes.data(), bytes.size());
  bytes.clear();
}

// SHA-256 over each part's length followed by its bytes. The lengths keep the borders apart: a
// byte moved from the end of the table to the start of the memo gives another digest, though the
// joined bytes are the same.
std::vector<uint8_t> Digest(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> out(32);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  unsigned n = 0;
  EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
  for (const std::vector<uint8_t>& p : parts) {
    const uint64_t size = p.size();
    EVP_DigestUpdate(ctx, &size, sizeof size);
    EVP_DigestUpdate(ctx, p.data(), p.size());
  }
  EVP_DigestFinal_ex(ctx, out.data(), &n);
  EVP_MD_CTX_free(ctx);
  return out;
}

// The three plain pieces of a table family.
struct PlainFamily {
  std::vector<uint8_t> table, memo, index;  // memo/index empty when there are none
  // Flags apart from the vectors, because a memo or index file of zero length is still a file that
  // exists.
  bool hasMemo = false, hasIndex = false;
  // Clears the plain bytes on each way out of the functions that hold a family, early error
  // returns included.
  ~PlainFamily() {
    Wipe(table);
    Wipe(memo);
    Wipe(index);
  }
};

// The decoded security block. seals is indexed by piece number (0 records, 1 memo, 2 index) and
// size is B, the number of bytes by which the protected header is longer than the plain one.
struct Block {
  UsersFileId id{};
  std::vector<uint8_t> sealedKey;
  TableRights rights;
  uint8_t seals[3][kSeal] = {};
  size_t size = 0;
};

// Works from the header's end backwards: the trailer gives the block's size, and that gives its
// start. `file` may hold the header alone, as when just the rights are read. Each size is checked
// before the bytes that depend on it are touched.
Result DecodeBlock(const std::vector<uint8_t>& file, uint16_t headerSize, Block& b) {
  if (headerSize < kDbfPrefixSize + kFixedBlock || file.size() < headerSize) return Fail(kHeaderCorrupt);
  const uint8_t* t = file.data() + headerSize - kTrailer;
  if (std::memcmp(t, "VSEC", 4) != 0 || Get16(t + 4) != 1) return Fail(kHeaderCorrupt);
  b.size = Get16(t + 6);
  // The block may not reach back into the DBF prefix. The subtraction cannot wrap, since the
  // header was found to be longer than prefix and fixed block together.
  if (b.size < kFixedBlock || b.size > headerSize - kDbfPrefixSize) return Fail(kHeaderCorrupt);
  const uint8_t* p = file.data() + headerSize - b.size;
  std::memcpy(b.id.data(), p, 16);
  b.sealedKey.assign(p + 16, p + 16 + kSealedKey);
  size_t n = 0;
  while (n < 8 && p[76 + n]) ++n;
  b.rights.group.assign(reinterpret_cast<const char*>(p + 76), n);
  for (int i = 0; i < 4; ++i) b.rights.levels[i] = Get16(p + 85 + 2 * i);
  const uint16_t count = Get16(p + 93);
  // The entry count and the block size must agree exactly, which also keeps the entry loop and the
  // copying of the seals inside the block.
  if (kFixedBlock + 4ull * count != b.size) return Fail(kHeaderCorrupt);
  // Starts all eight levels afresh, so entries from an earlier decode into the same Block do not
  // pile up. Level g + 1 stands at index g.
  for (int g = 0; g < 8; ++g) {
    b.rights.groups[g] = GroupRights{};
    b.rights.groups[g].group = static_cast<uint16_t>(g + 1);
  }
  for (uint16_t i = 0; i < count; ++i) {
    const uint8_t* e = p + 95 + 4 * i;
    // Only rights 0 and 1 are stored; a field with full right has no entry, so anything higher
    // marks a damaged block.
    if (e[0] < 1 || e[0] > 8 || e[3] > 1) return Fail(kHeaderCorrupt);
    b.rights.groups[e[0] - 1].fields.push_back({Get16(e + 1), e[3]});
  }
  std::memcpy(b.seals, p + 95 + 4 * count, sizeof b.seals);
  return kOk;
}

// Builds the part of the block from offset 76 up to the seals: 9 bytes of group, 4 levels of 2
// bytes and the count make the 19 fixed bytes, then 4 for each entry. DecodeBlock reads the same
// layout.
std::vector<uint8_t> EncodeRights(const TableRights& rights) {
  std::vector<uint8_t> out(19);
  PutText(out.data(), 9, rights.group);
  for (int i = 0; i < 4; ++i) Put16(out.data() + 9 + 2 * i, rights.levels[i]);
  uint16_t count = 0;
  for (int g = 0; g < 8; ++g) {
    for (const GroupRights::Entry& e : rights.groups[g].fields) {
      // 31 is the full right in memory. It is left out, and a field without an entry reads back as
      // full. Of the others, 1 stays 1 and the rest become 0.
      if (e.right == 31) continue;
      uint8_t entry[4] = {static_cast<uint8_t>(g + 1), 0, 0, static_cast<uint8_t>(e.right == 1 ? 1 : 0)};
      Put16(entry + 1, e.field);
      out.insert(out.end(), entry, entry + 4);
      ++count;
    }
  }
  // The count comes last, when the skipped entries are known. Its place at 17 in this piece is
  // offset 93 of the block.
  Put16(out.data() + 17, count);
  return out;
}

// The authenticated bytes are the header up to the seals, the trailer and the piece number. They
// take in the DBF prefix, the field descriptors and the rights, so changing any of these means
// sealing all pieces again. The number keeps memo and index from being exchanged.
std::vector<uint8_t> AadOf(const std::vector<uint8_t>& file, uint16_t headerSize, int part) {
  std::vector<uint8_t> aad(file.begin(), file.begin() + (headerSize - kTrailer - 3 * kSeal));
  aad.insert(aad.end(), file.begin() + (headerSize - kTrailer), file.begin() + headerSize);
  aad.push_back(static_cast<uint8_t>(part));
  return aad;
}

// Answers the name as it is on disk, whatever its case, or an empty string when there is no such
// file; callers take empty to mean no memo. IndexOf works alike.
std::string MemoOf(const std::string& path) { return FindFileAnyCase(MemoPathOf(path)); }
std::string IndexOf(const std::string& path) { return FindFileAnyCase(ProductionIndexPathOf(path)); }

// Reads and decrypts a protected family with the users file's tables key.
Result Decrypt(const std::string& path, int fd, const Key& tablesKey, const UsersFileId& id, PlainFamily& plain,
               Block& block, Key& tableKey) {
  std::vector<uint8_t> file;
  if (Result r = ReadWhole(path, file, fd)) return r;
  DbfLayout layout;
  if (file.size() < kDbfPrefixSize) return Fail(kHeaderCorrupt, kContextTable, path);
  if (Result r = DecodeDbfPrefix(file.data(), kDbfPrefixSize, layout)) return Fail(r, kContextTable, path);
  if (file[15] != kProtectedByte) return Fail(kNoSuchObject, kContextTable, path);
  if (Result r = DecodeBlock(file, layout.headerSize, block)) return Fail(r, kContextTable, path);
  // The table key is sealed under one users file, so another one cannot open it. Comparing the ids
  // finds this before any decryption is tried.
  if (block.id != id) return Fail(kNotAuthorised, kContextTable, path);
  const uint8_t* sk = block.sealedKey.data();
  if (!Unseal(tablesKey, sk + kNonceSize, 32, id.data(), id.size(), sk, sk + kNonceSize + 32, tableKey.data())) {
    return Fail(kNotAuthorised, kContextTable, path);
  }
  // Takes the block out of the header size again. For example, a plain header of 161 bytes with no
  // entries was stored as 161 + 187 = 348, and 348 - 187 gives 161 back.
  const uint16_t plainHeader = static_cast<uint16_t>(layout.headerSize - block.size);
  plain.table.assign(file.begin(), file.begin() + plainHeader);
  // With byte 15 cleared and the plain header size written back, the result is an ordinary DBF
  // that the engine opens like any other.
  plain.table[15] = 0;
  Put16(plain.table.data() + 8, plainHeader);
  // The encrypted record area is as long as the plain one, so the room is made first and Unseal
  // writes straight into it.
  plain.table.resize(plainHeader + (file.size() - layout.headerSize));
  const std::vector<uint8_t> aad0 = AadOf(file, layout.headerSize, 0);
  if (!Unseal(tableKey, file.data() + layout.headerSize, file.size() - layout.headerSize, aad0.data(), aad0.size(),
              block.seals[0], block.seals[0] + kNonceSize, plain.table.data() + plainHeader)) {
    return Fail(kFileCorrupt, kContextTable, path);
  }
  const std::string companions[2] = {MemoOf(path), IndexOf(path)};
  std::vector<uint8_t>* outs[2] = {&plain.memo, &plain.index};
  bool* has[2] = {&plain.hasMemo, &plain.hasIndex};
  for (int part = 1; part <= 2; ++part) {
    const std::string& companion = companions[part - 1];
    static const uint8_t kNoSeal[kSeal] = {};
    const bool sealed = std::memcmp(block.seals[part], kNoSeal, kSeal) != 0;
    // A companion file that lies beside the table but has no seal does not belong to it and is
    // ignored.
    if (!sealed) continue;
    // A sealed piece whose file is gone fails the whole open; the table is not opened without it.
    if (companion.empty()) return Fail(part == 1 ? kMemoMissing : kIndexMissing, kContextTable, path);
    std::vector<uint8_t> bytes;
    if (Result r = ReadWhole(companion, bytes)) return r;
    const std::vector<uint8_t> aad = AadOf(file, layout.headerSize, part);
    outs[part - 1]->resize(bytes.size());
    if (!Unseal(tableKey, bytes.data(), bytes.size(), aad.data(), aad.size(), block.seals[part],
                block.seals[part] + kNonceSize, outs[part - 1]->data())) {
      return Fail(part == 1 ? kMemoCorrupt : kIndexMissing, kContextFile, companion);
    }
    *has[part - 1] = true;
  }
  return kOk;
}

// The protected pieces of a plain family.
Result Encrypt(const PlainFamily& plain, const Key& tableKey, const UsersFileId& id,
               const std::vector<uint8_t>& sealedKey, const TableRights& rights, std::vector<uint8_t>& table,
               std::vector<uint8_t>& memo, std::vector<uint8_t>& index) {
  DbfLayout layout;
  if (plain.table.size() < kDbfPrefixSize) return Fail(kHeaderCorrupt);
  if (Result r = DecodeDbfPrefix(plain.table.data(), kDbfPrefixSize, layout)) return r;
  const std::vector<uint8_t> encodedRights = EncodeRights(rights);
  // 76 bytes of id and sealed key, the rights, three seals and the trailer: 187 bytes plus 4 for
  // each entry, the size DecodeBlock insists on.
  const size_t blockSize = 76 + encodedRights.size() + 3 * kSeal + kTrailer;
  // The DBF header size is a 16-bit field and must hold the plain header and the block together.
  // This also stops a list of entries too long for the 16-bit count.
  if (layout.headerSize + blockSize > 0xFFFF || plain.table.size() < layout.headerSize) return Fail(kValueTooBig);
  const uint16_t headerSize = static_cast<uint16_t>(layout.headerSize + blockSize);
  table.assign(plain.table.begin(), plain.table.begin() + layout.headerSize);
  // Byte 15 and the new header size must be in place before the first AadOf, because they are
  // among the authenticated bytes.
  table[15] = kProtectedByte;
  Put16(table.data() + 8, headerSize);
  table.insert(table.end(), id.begin(), id.end());
  table.insert(table.end(), sealedKey.begin(), sealedKey.end());
  table.insert(table.end(), encodedRights.begin(), encodedRights.end());
  // The seals start as zeros, and those of pieces that do not exist stay so; Decrypt knows an
  // absent memo or index by that.
  table.resize(table.size() + 3 * kSeal);
  const uint8_t trailer[kTrailer] = {'V', 'S', 'E', 'C', 1, 0, static_cast<uint8_t>(blockSize),
                                     static_cast<uint8_t>(blockSize >> 8)};
  table.insert(table.end(), trailer, trailer + kTrailer);
  const size_t records = plain.table.size() - layout.headerSize;
  table.resize(headerSize + records);
  // Taken after the last resize of `table`; a later one could move the buffer and leave this
  // pointer dangling.
  uint8_t* seals = table.data() + headerSize - kTrailer - 3 * kSeal;
  const std::vector<uint8_t> aad0 = AadOf(table, headerSize, 0);
  // The seals are outside what is authenticated, so writing them keeps the aad.
  if (!Seal(tableKey, plain.table.data() + layout.headerSize, records, aad0.data(), aad0.size(),
            table.data() + headerSize, seals, seals + kNonceSize)) {
    return Fail(kNotSupported);
  }
  const std::vector<uint8_t>* ins[2] = {&plain.memo, &plain.index};
  std::vector<uint8_t>* outs[2] = {&memo, &index};
  const bool has[2] = {plain.hasMemo, plain.hasIndex};
  for (int part = 1; part <= 2; ++part) {
    outs[part - 1]->clear();
    // The output is already empty and the seal remains zero, so there is nothing to do for a piece
    // that does not exist.
    if (!has[part - 1]) continue;
    const std::vector<uint8_t> aad = AadOf(table, headerSize, part);
    outs[part - 1]->resize(ins[part - 1]->size());
    uint8_t* seal = seals + part * kSeal;
    if (!Seal(tableKey, ins[part - 1]->data(), ins[part - 1]->size(), aad.data(), aad.size(),
              outs[part - 1]->data(), seal, seal + kNonceSize)) {
      return Fail(kNotSupported);
    }
  }
  return kOk;
}

// Writes the protected pieces beside their targets, then swaps them in.
Result WriteFamily(const std::string& tablePath, const std::vector<uint8_t>& table, const std::string& memoPath,
                   const std::vector<uint8_t>* memo, const std::string& indexPath, const std::vector<uint8_t>* index) {
  // All new files are written and synced before the first swap, so a full disk or a failed write
  // leaves the protected files as they were. A null memo or index means there is none to write.
  std::string tableTemp, memoTemp, indexTemp;
  Result r = WriteBeside(tablePath, table, tableTemp);
  if (r == kOk && memo) r = WriteBeside(memoPath, *memo, memoTemp);
  if (r == kOk && index) r = WriteBeside(indexPath, *index, indexTemp);
  if (r != kOk) {
    for (const std::string* t : {&tableTemp, &memoTemp, &indexTemp}) {
      // Names still empty belong to files that were not reached. WriteBeside has already removed
      // the one that failed, and unlinking it again does no harm.
      if (!t->empty()) unlink(t->c_str());
    }
    return r;
  }
  // The index is swapped in by itself, before the table and memo go in as a pair. When this step
  // fails, the old table and memo are still in place and their new files are dropped.
  if (index && (r = SwapIn(indexTemp, indexPath)) != kOk) {
    unlink(tableTemp.c_str());
    if (memo) unlink(memoTemp.c_str());
    return r;
  }
  if (memo) return SwapInPair(tableTemp, tablePath, memoTemp, memoPath);
  return SwapIn(tableTemp, tablePath);
}

Result MakeWorkingFolder(std::string& folder) {
  // Memory-backed storage keeps the decrypted copy off the disk where there is some.
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::string(tmp && *tmp ? tmp : "/tmp");
  folder = base + "/vxe-protected-XXXXXX";
  // mkdtemp replaces the X's in `folder` itself and makes the folder with access for the owner
  // alone.
  if (!mkdtemp(folder.data())) return Fail(kNoWriteAccess, kContextFile, base, errno);
  NotePrivateFolder(folder);
  return kOk;
}

// Without a slash find_last_of answers npos, and npos + 1 wraps to 0, so the whole name is
// returned.
std::string LeafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A plain table with its memo and index (each path empty when there is none).
Result ReadPlainFamily(const std::string& path, const std::string& memo, const std::string& index, PlainFamily& plain) {
  if (Result r = ReadWhole(path, plain.table)) return r;
  if (!memo.empty()) {
    if (Result r = ReadWhole(memo, plain.memo)) return r;
    plain.hasMemo = true;
  }
  if (!index.empty()) {
    if (Result r = ReadWhole(index, plain.index)) return r;
    plain.hasIndex = true;
  }
  return kOk;
}

// Looks for memo and index on disk anew, so files created or dropped in the working folder since
// the open are taken as they now are.
Result ReadWorkingCopy(const ProtectedCopy& copy, PlainFamily& plain) {
  return ReadPlainFamily(copy.copyPath, MemoOf(copy.copyPath), IndexOf(copy.copyPath), plain);
}

// The log-on the open goes by: the session's, else what the log-on callback gives.
bool LogonOf(Session& s, std::string& user, std::string& group, std::string& password) {
  // A session that already has a user is not asked again; the callback runs just for the first
  // log-on.
  if (!s.user.empty()) {
    user = s.user;
    group = s.group;
    password = s.password;
    return true;
  }
  // Three fields of 32 bytes: user at 0, group at 32, password at 64. Each is read up to its zero,
  // and at most 31 characters of it.
  char info[96] = {};
  const uint16_t answer = InvokeCallback(0, kCallbackLogOn, info, sizeof info);
  auto text = [&](int at) { return std::string(info + at, strnlen(info + at, 31)); };
  if (answer == 3) {
    user = text(0);
    group = text(32);
    password = text(64);
  }
  // The buffer may hold a password, so it is cleared whether the answer was taken or not.
  WipeBytes(info, sizeof info);
  if (answer != 3 || user.empty()) return false;
  s.user = user.substr(0, 8);
  s.group = group.substr(0, 8);
  WipeText(s.password);
  s.password = password.substr(0, 16);
  return true;
}

}  // namespace

// Ends the open's hold on the table and removes the decrypted files. It also runs when an open
// fails half way, so it copes with a folder that was not made yet. rmdir removes the folder just
// when it is empty.
ProtectedCopy::~ProtectedCopy() {
  WipeBytes(tableKey.data(), tableKey.size());
  CloseLocked(lockFd);
  if (!folder.empty()) {
    for (const std::string& f : {copyPath, MemoPathOf(copyPath), ProductionIndexPathOf(copyPath)}) {
      // The working memo or index may carry its name in another case than the derived one, so it
      // is looked up first.
      const std::string found = FindFileAnyCase(f);
      if (!found.empty()) unlink(found.c_str());
    }
    rmdir(folder.c_str());
  }
}

// A failed read answers false, so such a file goes on as an unprotected table.
bool HeaderSaysProtected(int fd) {
  uint8_t prefix[16];
  return ReadAt(fd, 0, prefix, sizeof prefix) && prefix[15] == kProtectedByte;
}

Result OpenProtectedTable(DatabaseHandle db, const OpenTableArgs& args, const std::string& path,
                          CursorHandle& handle) {
  handle = 0;
  Database* d = Databases().Find(db);
  Session* s = d ? Sessions().Find(d->session) : nullptr;
  if (!s) return Fail(kInvalidHandle);
  // From here each early return destroys the copy, which gives back the lock and deletes what was
  // written to the working folder.
  auto copy = std::make_shared<ProtectedCopy>();
  copy->tablePath = path;
  // Each writer works on its own copy, so a writer has the table to itself.
  const bool exclusive = !args.readOnly;
  // Opened for writing when the cursor will write, so that missing write access shows now and not
  // when the changes are saved.
  copy->lockFd = open(path.c_str(), (args.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (copy->lockFd < 0) {
    const int e = errno;
    if (!args.readOnly && (e == EACCES || e == EROFS || e == EPERM)) return Fail(kNoWriteAccess, kContextTable, path, e);
    return Fail(e == ENOENT ? kTableNotFound : 0x2406, kContextTable, path, e);
  }
  // Readers share this lock and a writer takes it exclusively: many readers or one writer. It is
  // held as long as the copy lives.
  if (!TryLock(copy->lockFd, exclusive, kOpenModeRegion)) {
    return Fail(args.exclusive ? kTableInUse : kFileLocked, kContextTable, path);
  }
  std::string user, group, password;
  Key tablesKey{};
  // The security administrator of this process (who gave the administrator
  // password) opens every protected table, as its most trusted user: the
  // rights of a table are edited over its fields.
  const bool administration = AdministrationTablesKey(tablesKey, copy->usersFile) == kOk;
  // An administrator needs no log-on, and the group and read-level tests below are passed over.
  if (administration) {
    copy->level = 1;
  } else {
    if (!LogonOf(*s, user, group, password)) return Fail(kNotAuthorised, kContextTable, path);
    const Result unlocked =
        UnlockTablesKey(s->usersFile, user, group, password, tablesKey, copy->usersFile, copy->level);
    WipeText(password);
    // Whatever went wrong with the log-on is answered as kNotAuthorised; just a users file in use
    // is told apart, since the program can try again then.
    if (unlocked != kOk) {
      WipeBytes(tablesKey.data(), tablesKey.size());
      return Fail(unlocked == kUsersFileInUse ? kUsersFileInUse : kNotAuthorised, kContextTable, path);
    }
  }
  PlainFamily plain;
  Block block;
  // Reads through the locked descriptor, so the decrypted bytes are those of the very file the
  // lock is on.
  const Result decrypted = Decrypt(path, copy->lockFd, tablesKey, copy->usersFile, plain, block, copy->tableKey);
  // The tables key is cleared before the result is looked at. It is not needed later, because the
  // copy keeps the table's own key.
  WipeBytes(tablesKey.data(), tablesKey.size());
  if (decrypted != kOk) return decrypted;
  // Kept as stored, so that saving can write the key back without the tables key.
  copy->sealedKey = block.sealedKey;
  copy->rights = block.rights;
  // The table belongs to its group; its read level must admit the user.
  if (!administration &&
      ((!copy->rights.group.empty() && copy->rights.group != group) || copy->rights.levels[0] < copy->level)) {
    // Lower levels have more rights: with a read level of 3, users of level 1 to 3 come in, and
    // level 4 is refused as 3 < 4. A table with an empty group admits every group.
    return Fail(kNotAuthorised, kContextTable, path);
  }
  if (plain.hasMemo) copy->memoPath = MemoOf(path);
  if (plain.hasIndex) copy->indexPath = IndexOf(path);
  if (Result r = MakeWorkingFolder(copy->folder)) return r;
  // The leaf name is kept, so the memo and index are found beside the working table by the usual
  // naming.
  copy->copyPath = copy->folder + "/" + LeafOf(path);
  if (Result r = WriteNew(copy->copyPath, plain.table)) return r;
  if (plain.hasMemo) {
    if (Result r = WriteNew(copy->folder + "/" + LeafOf(copy->memoPath), plain.memo)) return r;
  }
  if (plain.hasIndex) {
    const std::string index = copy->folder + "/" + LeafOf(copy->indexPath);
    if (Result r = WriteNew(index, plain.index)) return r;
    // A copied table's index still names the table it was copied from.
    if (Result r = NameIndexTable(index, copy->copyPath)) return r;
    // Read again after the renaming, so that the digest covers the index as it now stands. With
    // the earlier bytes an untouched table would look changed and be sealed again on saving.
    if (Result r = ReadWhole(index, plain.index)) return r;
  }
  copy->digest = Digest({plain.table, plain.memo, plain.index});
  OpenTableArgs copyArgs = args;
  copyArgs.name = copy->copyPath;
  copyArgs.driverType = "TAZRA";
  // The working copy belongs to this cursor alone, so it is opened exclusively. What the caller
  // asked for is put back on the cursor below, as is the table name.
  copyArgs.exclusive = true;
  if (Result r = OpenTable(db, copyArgs, handle)) return r;
  Cursor* c = FindCursor(handle);
  c->name = args.name;
  c->exclusive = args.exclusive && !args.readOnly;
  c->protectedCopy = std::move(copy);
  UpdatePlainScan(*c);
  return kOk;
}

Result SaveProtectedCopy(const ProtectedCopy& copy) {
  PlainFamily plain;
  if (Result r = ReadWorkingCopy(copy, plain)) return r;
  // An unchanged copy leaves the protected files untouched, which is also the way out for a cursor
  // that merely read.
  if (Digest({plain.table, plain.memo, plain.index}) == copy.digest) return kOk;
  std::vector<uint8_t> table, memo, index;
  if (Result r = Encrypt(plain, copy.tableKey, copy.usersFile, copy.sealedKey, copy.rights, table, memo, index)) {
    return Fail(r, kContextTable, copy.tablePath);
  }
  // Empty when the table had no memo at the open; one created since gets the standard name beside
  // the table. The same holds for the index.
  const std::string memoPath = copy.memoPath.empty() ? MemoPathOf(copy.tablePath) : copy.memoPath;
  const std::string indexPath = copy.indexPath.empty() ? ProductionIndexPathOf(copy.tablePath) : copy.indexPath;
  return WriteFamily(copy.tablePath, table, memoPath, plain.hasMemo ? &memo : nullptr, indexPath,
                     plain.hasIndex ? &index : nullptr);
}

// The rights stand unencrypted in the header, so neither a key nor a log-on is needed, and the
// record area is not read.
Result ReadProtectedRights(const std::string& path, TableRights& rights) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kTableNotFound, kContextTable, path, errno);
  uint8_t prefix[kDbfPrefixSize];
  DbfLayout layout;
  Result r = ReadAt(fd, 0, prefix, sizeof prefix) ? DecodeDbfPrefix(prefix, sizeof prefix, layout) : kHeaderCorrupt;
  std::vector<uint8_t> header;
  if (r == kOk && prefix[15] != kProtectedByte) r = kNoSuchObject;
  if (r == kOk) {
    header.resize(layout.headerSize);
    if (!ReadAt(fd, 0, header.data(), header.size())) r = kHeaderCorrupt;
  }
  close(fd);
  Block block;
  if (r == kOk) r = DecodeBlock(header, layout.headerSize, block);
  if (r != kOk) return Fail(r, kContextTable, path);
  rights = block.rights;
  return kOk;
}

Result ProtectTableFiles(const std::string& path, const TableRights& rights) {
  Key tablesKey{};
  UsersFileId id{};
  if (Result r = AdministrationTablesKey(tablesKey, id)) return Fail(r, kContextTable, path);
  // The files are replaced as a whole, so nobody may have the table open. The key is already in
  // memory here and must be cleared on this way out too.
  if (Result r = CheckNotInUse(path)) {
    WipeBytes(tablesKey.data(), tablesKey.size());
    return r;
  }
  PlainFamily plain;
  Key tableKey{};
  std::vector<uint8_t> sealedKey;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Result r = fd < 0 ? Fail(kTableNotFound, kContextTable, path, errno) : kOk;
  // A table already protected keeps its key and the sealed form of it; just the rights are new.
  // All pieces are still sealed again, because the rights are part of what their seals
  // authenticate.
  if (r == kOk && HeaderSaysProtected(fd)) {
    Block block;
    r = Decrypt(path, fd, tablesKey, id, plain, block, tableKey);
    sealedKey = block.sealedKey;
  } else if (r == kOk) {
    r = ReadWhole(path, plain.table, fd);
    DbfLayout layout;
    // Checks that the file has a usable table layout before anything is sealed.
    if (r == kOk) r = LoadLayout(fd, layout);
    const std::string memo = MemoOf(path), index = IndexOf(path);
    if (r == kOk && !memo.empty() && (r = ReadWhole(memo, plain.memo)) == kOk) plain.hasMemo = true;
    if (r == kOk && !index.empty() && (r = ReadWhole(index, plain.index)) == kOk) plain.hasIndex = true;
    sealedKey.resize(kSealedKey);
    uint8_t* sk = sealedKey.data();
    // A table protected for the first time gets a random key of its own, sealed under the tables
    // key with the users file id authenticated. In the 60 bytes the nonce is at 0, the key at 12
    // and the tag at 44, as Decrypt expects.
    if (r == kOk && (!RandomBytes(tableKey.data(), tableKey.size()) ||
                     !Seal(tablesKey, tableKey.data(), 32, id.data(), id.size(), sk + kNonceSize, sk,
                           sk + kNonceSize + 32))) {
      r = Fail(kNotSupported);
    }
  }
  if (fd >= 0) close(fd);
  // Both keys are cleared before the result is tested, so failures clear them as well. No file has
  // been changed up to WriteFamily.
  WipeBytes(tablesKey.data(), tablesKey.size());
  std::vector<uint8_t> table, memo, index;
  if (r == kOk) r = Encrypt(plain, tableKey, id, sealedKey, rights, table, memo, index);
  WipeBytes(tableKey.data(), tableKey.size());
  if (r != kOk) return Fail(r, kContextTable, path);
  const std::string memoPath = plain.hasMemo ? MemoOf(path) : std::string();
  const std::string indexPath = plain.hasIndex ? IndexOf(path) : std::string();
  return WriteFamily(path, table, memoPath, plain.hasMemo ? &memo : nullptr, indexPath,
                     plain.hasIndex ? &index : nullptr);
}

// `which` indexes the levels; 0, the read level, is refused here because the open has tested it.
// For example, with an edit level of 1 a user of level 2 is refused, since 1 < 2.
Result CheckProtectedRight(const ProtectedCopy& copy, int which) {
  if (which < 1 || which > 3 || copy.rights.levels[which] < copy.level) return Fail(kNotAuthorised, kContextTable, copy.tablePath);
  return kOk;
}

// The new table gets the same table key and sealed key as `copy`, so the same users file opens it.
// Its seals are its own, made over its own header and the rights given.
Result SealLikeProtected(const ProtectedCopy& copy, const TableRights& rights, const std::string& path,
                         const std::string& memoPath, const std::string& indexPath) {
  PlainFamily plain;
  if (Result r = ReadPlainFamily(path, memoPath, indexPath, plain)) return r;
  std::vector<uint8_t> table, memo, index;
  if (Result r = Encrypt(plain, copy.tableKey, copy.usersFile, copy.sealedKey, rights, table, memo, index))
    return Fail(r, kContextTable, path);
  return WriteFamily(path, table, memoPath, plain.hasMemo ? &memo : nullptr, indexPath,
                     plain.hasIndex ? &index : nullptr);
}

uint16_t ProtectedFieldRight(const ProtectedCopy& copy, uint16_t field) {
  if (copy.level < 1 || copy.level > 8) return 0;
  for (const GroupRights::Entry& e : copy.rights.groups[copy.level - 1].fields) {
    // Turns the stored right into the cursor's numbering: 31 becomes 0, 1 stays 1, and the rest
    // become 2. A field without an entry falls through to 0, full, matching what EncodeRights
    // leaves out.
    if (e.field == field) return e.right == 31 ? 0 : e.right == 1 ? 1 : 2;
  }
  return 0;
}

}  // namespace vorn::vxe
