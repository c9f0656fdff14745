/*
 * Keeps user entries and log-on data in fixed-size binary slots and hands out one random key, the
 * tables' key, to whoever proves a password. CreateUsersFile makes that key and seals it for the
 * administrator. An administration open unseals it into the UsersFile object, and PutUser then
 * seals the same key again for each user it gives a password. A log-on runs the other way:
 * FindSlot, then PasswordOpens, which yields the key. Open files live in one handle table shared
 * by the process, while slots are read from disk on every call and just the header stays in
 * memory.
 */
#include "vxe/users_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "vxe/dbf_format.h"
#include "vxe/engine_state.h"
#include "vxe/file_io.h"
#include "vxe/handle_table.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

// Users file layout (little-endian, written field by field):
//
//   header, 144 bytes
//     0   8  "VXEUSERS"
//     8   2  version (1)
//    10   2  flags: bit 0 a log-on is required
//    12   4  PBKDF2-SHA-256 iterations (1000 to 10,000,000)
//    16  16  file id (random; protected tables name the file by it)
//    32  16  administrator salt
//    48  32  administrator verifier (first half of PBKDF2(password, salt))
//    80  12  nonce   \  the tables' key sealed (AES-256-GCM) under the
//    92  32  sealed   > second half of the administrator's PBKDF2
//   124  16  tag     /
//   140   4  number of entry slots
//   entries, 176 bytes each, slot n at 144 + (n - 1) * 176
//     0   1  1 used, 0 empty
//     1   1  zero
//     2   2  entry number (n)
//     4   9  user name (zero padded)
//    13   9  group
//    22  32  full name
//    54   2  access level (1-8)
//    56  16  salt
//    72  32  verifier
//   104  12  nonce   \  the tables' key sealed under the second half of the
//   116  32  sealed   > user's PBKDF2
//   148  16  tag     /
//   164  12  zero
// No password is ever written; a verifier tells a right password from a
// wrong one and cannot be turned back into the password.

namespace {

// Exactly eight characters without a terminating zero, so it is compared with memcmp and a fixed
// length.
constexpr char kMagic[8] = {'V', 'X', 'E', 'U', 'S', 'E', 'R', 'S'};
constexpr size_t kHeaderSize = 144;
constexpr size_t kSlotSize = 176;
// The count for new files. Existing files go on with the count in their header, so a change here
// leaves their passwords valid.
constexpr uint32_t kIterations = 100000;
constexpr uint32_t kMinIterations = 1000, kMaxIterations = 10000000;
// Entry numbers are 16-bit, so 65535 is the highest a slot can carry.
constexpr uint32_t kMaxSlots = 65535;

// A 32-byte key in sealed form. The nonce and tag must stay with the data, as Unseal needs all
// three.
struct Sealed {
  uint8_t nonce[kNonceSize] = {};
  uint8_t data[32] = {};
  uint8_t tag[kTagSize] = {};
};

// One iteration count serves the administrator and every user: changing it in an existing file
// would make all stored verifiers fail.
struct Header {
  uint16_t flags = 0;
  uint32_t iterations = kIterations;
  UsersFileId id{};
  uint8_t salt[kSaltSize] = {};
  Key verifier{};
  Sealed key;
  uint32_t slots = 0;
};

struct Slot {
  bool used = false;
  uint16_t entry = 0;
  std::string user, group, fullName;
  uint16_t level = 0;
  uint8_t salt[kSaltSize] = {};
  Key verifier{};
  Sealed key;
};

// Cuts the text to room - 1 bytes so that a zero always follows: a room of 9 holds 8 characters.
// PutUser refuses longer texts beforehand, so nothing is cut silently there.
void PutText(uint8_t* p, size_t room, const std::string& text) {
  std::memset(p, 0, room);
  std::memcpy(p, text.data(), std::min(text.size(), room - 1));
}
// Stops at the first zero or after room - 1 bytes, so a field without a terminator is not read
// past its end.
std::string GetText(const uint8_t* p, size_t room) {
  size_t n = 0;
  while (n < room - 1 && p[n]) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}
// Writes 60 bytes without gaps: from offset 80 of the header they end at 140, where the slot count
// begins. GetSealed must keep the same order.
void PutSealed(uint8_t* p, const Sealed& s) {
  std::memcpy(p, s.nonce, kNonceSize);
  std::memcpy(p + kNonceSize, s.data, 32);
  std::memcpy(p + kNonceSize + 32, s.tag, kTagSize);
}
void GetSealed(const uint8_t* p, Sealed& s) {
  std::memcpy(s.nonce, p, kNonceSize);
  std::memcpy(s.data, p + kNonceSize, 32);
  std::memcpy(s.tag, p + kNonceSize + 32, kTagSize);
}

// Clears the buffer first, so no stack contents reach the file.
void EncodeHeader(const Header& h, uint8_t* b) {
  std::memset(b, 0, kHeaderSize);
  std::memcpy(b, kMagic, 8);
  Put16(b + 8, 1);
  Put16(b + 10, h.flags);
  Put32(b + 12, h.iterations);
  std::memcpy(b + 16, h.id.data(), 16);
  std::memcpy(b + 32, h.salt, kSaltSize);
  std::memcpy(b + 48, h.verifier.data(), 32);
  PutSealed(b + 80, h.key);
  Put32(b + 140, h.slots);
}

// An empty slot still gets its entry number, because DecodeSlot refuses a slot whose number
// differs from its position. The rest stays zero.
void EncodeSlot(const Slot& s, uint8_t* b) {
  std::memset(b, 0, kSlotSize);
  b[0] = s.used ? 1 : 0;
  Put16(b + 2, s.entry);
  if (!s.used) return;
  PutText(b + 4, 9, s.user);
  PutText(b + 13, 9, s.group);
  PutText(b + 22, 32, s.fullName);
  Put16(b + 54, s.level);
  std::memcpy(b + 56, s.salt, kSaltSize);
  std::memcpy(b + 72, s.verifier.data(), 32);
  PutSealed(b + 104, s.key);
}

// False means damage, not an empty slot: an empty one answers true with used false. A used slot
// must have a user, a group and a level from 1 to 8.
bool DecodeSlot(const uint8_t* b, uint16_t number, Slot& s) {
  if (b[0] > 1 || Get16(b + 2) != number) return false;
  s = Slot{};
  s.entry = number;
  s.used = b[0] == 1;
  if (!s.used) return true;
  s.user = GetText(b + 4, 9);
  s.group = GetText(b + 13, 9);
  s.fullName = GetText(b + 22, 32);
  s.level = Get16(b + 54);
  std::memcpy(s.salt, b + 56, kSaltSize);
  std::memcpy(s.verifier.data(), b + 72, 32);
  GetSealed(b + 104, s.key);
  return !s.user.empty() && !s.group.empty() && s.level >= 1 && s.level <= 8;
}

// Owns the descriptor and closes it when destroyed, so every early return after an open cleans up.
// It must not be copied, or two objects would close the same descriptor.
struct UsersFile {
  int fd = -1;
  bool administration = false;
  Header header;
  bool haveKey = false;
  Key tablesKey{};  // only while the administrator's password was given
  ~UsersFile() {
    WipeBytes(tablesKey.data(), tablesKey.size());
    if (fd >= 0) close(fd);
  }
};

using UsersFileTable = HandleTable<UsersFile, HandleKind::kUsersFile>;
UsersFileTable& UsersFiles() {
  static UsersFileTable table;
  return table;
}

// Checks everything later code relies on: size, magic, version, iteration range and room for all
// slots. Three slots need 144 + 3 * 176 = 672 bytes. A longer file is accepted, which matters when
// a slot was appended but the header not yet updated.
Result ReadHeader(int fd, Header& h) {
  uint64_t size = 0;
  uint8_t b[kHeaderSize];
  if (!FileSize(fd, size) || size < kHeaderSize || !ReadAt(fd, 0, b, sizeof b)) return Fail(kFileCorrupt);
  if (std::memcmp(b, kMagic, 8) != 0 || Get16(b + 8) != 1) return Fail(kFileCorrupt);
  h.flags = Get16(b + 10);
  h.iterations = Get32(b + 12);
  std::memcpy(h.id.data(), b + 16, 16);
  std::memcpy(h.salt, b + 32, kSaltSize);
  std::memcpy(h.verifier.data(), b + 48, 32);
  GetSealed(b + 80, h.key);
  h.slots = Get32(b + 140);
  if (h.iterations < kMinIterations || h.iterations > kMaxIterations || h.slots > kMaxSlots ||
      size < kHeaderSize + static_cast<uint64_t>(h.slots) * kSlotSize) {
    return Fail(kFileCorrupt);
  }
  return kOk;
}

// n is 1-based and must not be 0, since n - 1 would wrap. Slot 3 lies at 144 + 2 * 176 = 496.
Result ReadSlot(const UsersFile& f, uint32_t n, Slot& s) {
  uint8_t b[kSlotSize];
  if (!ReadAt(f.fd, kHeaderSize + static_cast<uint64_t>(n - 1) * kSlotSize, b, sizeof b) ||
      !DecodeSlot(b, static_cast<uint16_t>(n), s)) {
    return Fail(kFileCorrupt);
  }
  return kOk;
}

// Does not flush; the caller follows with fdatasync or WriteHeader.
Result WriteSlot(UsersFile& f, const Slot& s) {
  uint8_t b[kSlotSize];
  EncodeSlot(s, b);
  if (!WriteAt(f.fd, kHeaderSize + static_cast<uint64_t>(s.entry - 1) * kSlotSize, b, sizeof b)) {
    return Fail(0x2406, 0, {}, errno);
  }
  return kOk;
}

// The fdatasync covers the whole file, so a slot written just before is flushed along with the
// header.
Result WriteHeader(UsersFile& f) {
  uint8_t b[kHeaderSize];
  EncodeHeader(f.header, b);
  if (!WriteAt(f.fd, 0, b, sizeof b) || fdatasync(f.fd) != 0) return Fail(0x2406, 0, {}, errno);
  return kOk;
}

// The verifier and key of `password` under `salt`; true when the verifier matches.
bool PasswordOpens(const std::string& password, const uint8_t* salt, uint32_t iterations, const Key& stored,
                   const Sealed& sealed, Key& tablesKey) {
  Key verifier{}, key{};
  // The order matters: the key is unsealed only after the verifier matches, so a wrong password
  // leaves tablesKey untouched. Unseal can still fail if the sealed data was altered.
  bool ok = DerivePasswordKeys(password, salt, iterations, verifier, key) &&
            SameBytes(verifier.data(), stored.data(), verifier.size()) &&
            Unseal(key, sealed.data, 32, nullptr, 0, sealed.nonce, sealed.tag, tablesKey.data());
  // Wiped on success and failure alike, since key could open the sealed copy.
  WipeBytes(verifier.data(), verifier.size());
  WipeBytes(key.data(), key.size());
  return ok;
}

// A salt, verifier and the tables' key sealed for `password`.
bool SealForPassword(const std::string& password, uint32_t iterations, const Key& tablesKey, uint8_t* salt,
                     Key& verifier, Sealed& sealed) {
  Key key{};
  // Each call draws a new salt, so the same password given to two users yields different
  // verifiers. On failure the outputs may be half filled and must not be stored.
  const bool ok = RandomBytes(salt, kSaltSize) && DerivePasswordKeys(password, salt, iterations, verifier, key) &&
                  Seal(key, tablesKey.data(), 32, nullptr, 0, sealed.data, sealed.nonce, sealed.tag);
  WipeBytes(key.data(), key.size());
  return ok;
}

// Counts bytes, not letters. `most` has to be one less than the field's room in the slot.
bool ValidText(const std::string& text, size_t most, bool required) {
  return (!required || !text.empty()) && text.size() <= most;
}

// The lock is taken before the header is read, so the header is not read in the middle of an
// administrator's change. Until Add takes the object over, the unique_ptr closes the file on each
// failure.
Result OpenFile(const std::string& path, bool administration, const std::string& password, UsersFileHandle& handle) {
  handle = 0;
  auto f = std::make_unique<UsersFile>();
  f->fd = open(path.c_str(), (administration ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (f->fd < 0) return Fail(errno == ENOENT ? kTableNotFound : 0x2406, kContextFile, path, errno);
  if (!TryLock(f->fd, administration, kOpenModeRegion)) return Fail(kUsersFileInUse, kContextFile, path);
  if (Result r = ReadHeader(f->fd, f->header)) return Fail(r, kContextFile, path);
  // Administration always checks the password, even an empty one. A plain open without a password
  // skips the check and leaves haveKey false, which is enough for log-on checks and listings.
  if (administration || !password.empty()) {
    if (!PasswordOpens(password, f->header.salt, f->header.iterations, f->header.verifier, f->header.key,
                       f->tablesKey)) {
      return Fail(kNotAuthorised, kContextFile, path);
    }
    f->haveKey = true;
  }
  f->administration = administration;
  handle = UsersFiles().Add(std::move(f));
  return handle ? kOk : Fail(0x250D);
}

UsersFile* Find(UsersFileHandle h) { return UsersFiles().Find(h); }

// The used slot of user and group, or 0.
Result FindSlot(const UsersFile& f, const std::string& user, const std::string& group, Slot& found) {
  // A linear scan that reads each slot from disk; the first match wins. Names are compared
  // exactly, case included. An unreadable slot ahead of the match ends the search with its error.
  for (uint32_t n = 1; n <= f.header.slots; ++n) {
    Slot s;
    if (Result r = ReadSlot(f, n, s)) return r;
    if (s.used && s.user == user && s.group == group) {
      found = std::move(s);
      return kOk;
    }
  }
  // Returned without Fail, because for PutUser adding a user this is the expected outcome.
  return kNoSuchObject;
}

Result CheckSlotLogin(const UsersFile& f, const std::string& user, const std::string& group,
                      const std::string& password, Slot& s, Key& tablesKey) {
  if (user.empty() || group.empty() || password.empty()) return Fail(kNotAuthorised);
  const Result r = FindSlot(f, user, group, s);
  // An unknown user gets the same code as a wrong password, so the result does not tell which
  // names exist.
  if (r == kNoSuchObject) return Fail(kNotAuthorised);
  if (r != kOk) return r;
  if (!PasswordOpens(password, s.salt, f.header.iterations, s.verifier, s.key, tablesKey)) return Fail(kNotAuthorised);
  return kOk;
}

}  // namespace

UserRecord::~UserRecord() { WipeText(password); }

Result CreateUsersFile(const std::string& path, const std::string& adminPassword) {
  if (!ValidText(adminPassword, 16, true)) return Fail(kInvalidParameter);
  UsersFile f;
  // O_EXCL makes the existence check and the creation one step, so an existing users file is never
  // overwritten. Mode 0600 leaves it to its owner.
  f.fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (f.fd < 0) return Fail(errno == EEXIST ? kTargetExists : kNoWriteAccess, kContextFile, path, errno);
  Key tablesKey{};
  const bool ok = RandomBytes(tablesKey.data(), tablesKey.size()) && RandomBytes(f.header.id.data(), 16) &&
                  SealForPassword(adminPassword, f.header.iterations, tablesKey, f.header.salt, f.header.verifier,
                                  f.header.key);
  WipeBytes(tablesKey.data(), tablesKey.size());
  const Result r = ok ? WriteHeader(f) : Fail(kNotSupported);
  // Reached only when this call created the file, so a file that was there before is not removed.
  if (r != kOk) unlink(path.c_str());
  return r;
}

Result OpenUsersFile(const std::string& path, const std::string& password, UsersFileHandle& handle) {
  return OpenFile(path, false, password, handle);
}

Result OpenSecurityAdmin(const std::string& path, const std::string& adminPassword, int mode,
                         UsersFileHandle& handle) {
  handle = 0;
  if (mode != 1) return Fail(kInvalidParameter);
  return OpenFile(path, true, adminPassword, handle);
}

// The handle is taken by reference and zeroed, so a second close with the same variable finds no
// file.
Result CloseUsersFile(UsersFileHandle& handle) {
  if (!Find(handle)) return Fail(kInvalidHandle);
  UsersFiles().Remove(handle);
  handle = 0;
  return kOk;
}

Result GetUser(UsersFileHandle handle, UserRecord& record) {
  const UsersFile* f = Find(handle);
  if (!f) return Fail(kInvalidHandle);
  Slot s;
  if (record.entry == 0) {
    Key key{};
    const Result r = CheckSlotLogin(*f, record.user, record.group, record.password, s, key);
    WipeBytes(key.data(), key.size());
    if (r != kOk) return r;
  } else {
    // A listing counts entry up from 1, skips kRecordDeleted and stops at kEndOfFile. No password
    // is needed on this path.
    if (record.entry > f->header.slots) return kEndOfFile;
    if (Result r = ReadSlot(*f, record.entry, s)) return r;
    if (!s.used) return kRecordDeleted;
  }
  record.entry = s.entry;
  record.user = s.user;
  record.group = s.group;
  record.fullName = s.fullName;
  record.level = s.level;
  WipeText(record.password);  // never answered
  return kOk;
}

Result PutUser(UsersFileHandle handle, const UserRecord& record, int mode) {
  UsersFile* f = Find(handle);
  if (!f) return Fail(kInvalidHandle);
  if (!f->administration || !f->haveKey) return Fail(kNotAuthorised);
  if (!ValidText(record.user, 8, true) || !ValidText(record.group, 8, true) ||
      !ValidText(record.password, 16, mode == 1) || !ValidText(record.fullName, 31, false) || record.level < 1 ||
      record.level > 8 || (mode != 0 && mode != 1)) {
    return Fail(kInvalidParameter);
  }
  Slot s;
  // The search comes before both modes: adding needs the names free, changing needs the slot with
  // its salt, verifier and sealed key.
  const Result found = FindSlot(*f, record.user, record.group, s);
  if (found != kOk && found != kNoSuchObject) return found;
  if (mode == 1) {
    if (found == kOk) return Fail(kTargetExists, kContextUser, record.user);
    s = Slot{};
    // Takes the lowest empty slot. With five slots and entry 2 deleted the new user becomes entry
    // 2; with all five in use it becomes entry 6 and the file grows.
    for (uint32_t n = 1; n <= f->header.slots && !s.entry; ++n) {
      Slot free;
      if (Result r = ReadSlot(*f, n, free)) return r;
      if (!free.used) s.entry = free.entry;
    }
    if (!s.entry) {
      if (f->header.slots >= kMaxSlots) return Fail(kValueTooBig);
      s.entry = static_cast<uint16_t>(f->header.slots + 1);
    }
    s.used = true;
    s.user = record.user;
    s.group = record.group;
  } else if (found != kOk) {
    return Fail(kNoSuchObject, kContextUser, record.user);
  }
  s.fullName = record.fullName;
  s.level = record.level;
  // With an empty password, possible in mode 0 only, the old salt, verifier and sealed key stay
  // together as they were. A new password replaces all three around the same tables' key, so other
  // users and existing tables are not affected.
  if (!record.password.empty() &&
      !SealForPassword(record.password, f->header.iterations, f->tablesKey, s.salt, s.verifier, s.key)) {
    return Fail(kNotSupported);
  }
  if (Result r = WriteSlot(*f, s)) return r;
  // An appended slot is written before the count that makes it visible. If the work stops in
  // between, the old count still describes a valid file.
  if (s.entry > f->header.slots) {
    f->header.slots = s.entry;
    return WriteHeader(*f);
  }
  return fdatasync(f->fd) == 0 ? kOk : Fail(0x2406, 0, {}, errno);
}

Result DeleteUser(UsersFileHandle handle, const UserRecord& record) {
  UsersFile* f = Find(handle);
  if (!f) return Fail(kInvalidHandle);
  if (!f->administration) return Fail(kNotAuthorised);
  Slot s;
  const Result found = FindSlot(*f, record.user, record.group, s);
  if (found == kNoSuchObject) return Fail(kNoSuchObject, kContextUser, record.user);
  if (found != kOk) return found;
  // Overwrites the whole slot, so the verifier and the sealed key go with the names. The slot
  // count and the other entry numbers stay, and a later PutUser can fill the gap.
  Slot empty;
  empty.entry = s.entry;
  if (Result r = WriteSlot(*f, empty)) return r;
  return fdatasync(f->fd) == 0 ? kOk : Fail(0x2406, 0, {}, errno);
}

Result CheckLogin(UsersFileHandle handle, const std::string& user, const std::string& group,
                  const std::string& password) {
  const UsersFile* f = Find(handle);
  if (!f) return Fail(kInvalidHandle);
  Slot s;
  Key key{};
  const Result r = CheckSlotLogin(*f, user, group, password, s, key);
  WipeBytes(key.data(), key.size());
  return r;
}

Result GetLoginRequired(UsersFileHandle handle, uint16_t& flag) {
  const UsersFile* f = Find(handle);
  flag = 0;
  if (!f) return Fail(kInvalidHandle);
  flag = f->header.flags & 1;
  return kOk;
}

Result SetLoginRequired(UsersFileHandle handle, uint16_t flag) {
  UsersFile* f = Find(handle);
  if (!f) return Fail(kInvalidHandle);
  if (!f->administration) return Fail(kNotAuthorised);
  // Any nonzero flag is stored as 1; the other bits of the field are kept.
  f->header.flags = static_cast<uint16_t>((f->header.flags & ~1u) | (flag ? 1u : 0u));
  return WriteHeader(*f);
}

Result UnlockTablesKey(const std::string& path, const std::string& user, const std::string& group,
                       const std::string& password, Key& key, UsersFileId& id, uint16_t& level) {
  UsersFileHandle h = 0;
  if (Result r = OpenFile(path, false, {}, h)) return r;
  const UsersFile* f = Find(h);
  Slot s;
  const Result r = CheckSlotLogin(*f, user, group, password, s, key);
  // Copied before CloseUsersFile, as f is not to be used once its handle is removed. Callers must
  // go by the result, since id is filled after a failed log-on too.
  id = f->header.id;
  level = s.level;
  CloseUsersFile(h);
  return r;
}

Result SessionAccessLevel(SessionHandle session, uint16_t& level) {
  level = 0;
  const Session* s = Sessions().Find(session);
  if (!s) return Fail(kInvalidHandle);
  if (s->user.empty() || s->usersFile.empty()) return Fail(kNotAuthorised);
  Key key{};
  UsersFileId id{};
  const Result r = UnlockTablesKey(s->usersFile, s->user, s->group, s->password, key, id, level);
  WipeBytes(key.data(), key.size());
  // After a wrong password UnlockTablesKey may already have set the level of the slot it found, so
  // it is cleared here.
  if (r != kOk) level = 0;
  return r;
}

Result AdministrationTablesKey(Key& key, UsersFileId& id) {
  Result r = Fail(kNotAuthorised);
  UsersFiles().ForEach([&](UsersFileHandle, const UsersFile& f) {
    // The test on r keeps the first match when several files are open for administration. Files
    // opened plainly are passed over even if the administrator's password was given. Without a
    // match key and id stay unchanged.
    if (f.administration && f.haveKey && r != kOk) {
      key = f.tablesKey;
      id = f.header.id;
      r = kOk;
    }
  });
  return r;
}

}  // namespace vorn::vxe
