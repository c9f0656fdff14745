// What the memo file needs of the work-area layer: the blob of a memo or
// binary field of the current record, opened, read and written in parts and
// resized. The field is a field cell (kinds 1-31). The work-area layer
// registers its implementation; until then every call raises error 198.
#pragma once
#include <string>
#include <string_view>
#include <cstdint>

namespace vorn {

struct VarType;

struct IBlobFields {
  virtual ~IBlobFields() = default;
  // Whether the field's work area stands on no record (at its beginning or end).
  virtual bool NoCurrentRecord(VarType& field) = 0;
  // Opens the blob (mode 0 writing, 1 reading); the engine's error code, 0
  // when done, with the size in bytes.
  virtual uint32_t Open(VarType& field, int mode, uint32_t* size) = 0;
  // Up to count bytes from the position; 0 at the end.
  virtual uint32_t Read(VarType& field, uint32_t position, uint32_t count, void* buffer) = 0;
  virtual void Write(VarType& field, uint32_t position, uint32_t count, const void* bytes) = 0;
  // The engine's error code, 0 when done.
  virtual uint32_t SetSize(VarType& field, uint32_t size) = 0;
  virtual void PrepareRewrite(VarType& field, int flag) = 0;
  virtual void Close(VarType& field) = 0;
  // Text of the field's table's character set to UTF-16 and back; by
  // default the current locale's (a layer whose tables carry their own
  // language driver converts by it).
  virtual std::u16string TextOfBytes(VarType& field, std::string_view bytes);
  virtual std::string BytesOfText(VarType& field, std::u16string_view text);
};

IBlobFields& GetBlobFields();
// Text of the current locale's character set to UTF-16 and back.
std::u16string CurrentLocaleText(std::string_view bytes);
std::string CurrentLocaleBytes(std::u16string_view text);
void RegisterBlobFields(IBlobFields* fields);  // null restores the default

}  // namespace vorn
