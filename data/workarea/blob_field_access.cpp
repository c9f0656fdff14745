// Memo and binary fields of the current record opened as files: what the
// memo file (and the memo stream over it) asks of the work-area layer.
//
// An open blob is held as its bytes while it is open: reads come from them,
// and every write or resize puts the whole value back into the field, so
// the record carries the change as any REPLACE would (it is posted when the
// record is left or the table closed). Text converts by the language driver
// of the field's table.
#include <algorithm>
#include <map>
#include <utility>

#include "data/engine/engine_text.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/services/blob_fields.h"
#include "vxe/result_codes.h"

namespace vorn::data {

namespace {

class TableBlobFields final : public IBlobFields {
 public:
  bool NoCurrentRecord(VarType& field) override {
    CVXERowSet& cursor = CursorFieldsOfCell(field).Cursor();
    cursor.RefreshRecord();
    const uint16_t state = cursor.RecordState();
    return state == CVXERowSet::kBeforeFirst || state == CVXERowSet::kAfterLast;
  }
  uint32_t Open(VarType& field, int, uint32_t* size) override {
    if (!IsBlobKind(field)) return kNotABlob;
    std::string bytes = CursorFieldsOfCell(field).ReadMemoBytes(field);
    if (size) *size = static_cast<uint32_t>(bytes.size());
    open_[KeyOf(field)] = std::move(bytes);
    return 0;
  }
  uint32_t Read(VarType& field, uint32_t position, uint32_t count, void* buffer) override {
    const std::string& bytes = Bytes(field);
    if (position >= bytes.size()) return 0;
    const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(bytes.size()) - position);
    std::copy_n(bytes.data() + position, n, static_cast<char*>(buffer));
    return n;
  }
  void Write(VarType& field, uint32_t position, uint32_t count, const void* from) override {
    std::string& bytes = Bytes(field);
    if (bytes.size() < position + static_cast<size_t>(count)) bytes.resize(position + static_cast<size_t>(count));
    std::copy_n(static_cast<const char*>(from), count, bytes.data() + position);
    Store(field, bytes);
  }
  uint32_t SetSize(VarType& field, uint32_t size) override {
    std::string& bytes = Bytes(field);
    bytes.resize(size);
    Store(field, bytes);
    return 0;
  }
  // The whole value is written again on each change: nothing to prepare.
  void PrepareRewrite(VarType&, int) override {}
  void Close(VarType& field) override { open_.erase(KeyOf(field)); }
  std::u16string TextOfBytes(VarType& field, std::string_view bytes) override {
    std::u16string text;
    CursorFieldsOfCell(field).Cursor().OwnerLocale().ToWide(bytes, text);
    return text;
  }
  std::string BytesOfText(VarType& field, std::u16string_view text) override {
    std::string bytes;
    CursorFieldsOfCell(field).Cursor().OwnerLocale().ToEngine(text, bytes);
    return bytes;
  }

 private:
  // The cell is no memo or blob field.
  static constexpr uint32_t kNotABlob = vxe::kNotSupported;
  using Key = std::pair<uint16_t, uint16_t>;
  static bool IsBlobKind(const VarType& field) { return field.type == 3 || field.type == 26; }
  static Key KeyOf(const VarType& field) { return {field.FieldDriver(), FieldCell::Position(field)}; }
  std::string& Bytes(VarType& field) {
    auto it = open_.find(KeyOf(field));
    if (it == open_.end()) ThrowRuntimeError(188);
    return it->second;
  }
  static void Store(VarType& field, const std::string& bytes) {
    if (CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()))) {
      driver->StoreBytesInField(field, bytes);
      return;
    }
    std::u16string argument;
    if (const uint32_t r = CursorFieldsOfCell(field).PutBlobBytes(field, bytes, true, &argument); r && r <= 4096)
      RaiseErrorArg(r, std::u16string_view(argument));
  }
  std::map<Key, std::string> open_;
};

TableBlobFields& Blobs() {
  static TableBlobFields blobs;
  return blobs;
}

}  // namespace

void RegisterBlobFieldAccess(bool on) { RegisterBlobFields(on ? &Blobs() : nullptr); }

}  // namespace vorn::data
