// CDataLink: what binds a control to data. A control's dataLink is a text
// naming a field of a work area ("alias->field", or a field of the
// selected area) or a memory variable ("name", "m->name", "m.name"), an
// expression giving an object, or a Field object itself. A field becomes a
// Field over its work area's rowset; with a Field the control keeps its
// own copy of the value, re-read at every move of the rowset and written
// back through the Field. Every assignment first ends the previous link,
// so a control listens to at most one rowset for its link and at most one
// attached through AttachRowset.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "data/engine/data_objects.h"
#include "engine/interp/value.h"

namespace vorn {

class CPellanPanelObject;
class CDefWind;
namespace data {
class CFieldProps;
class CRowset;
}  // namespace data

// The properties a program gave a Field object go over to the control
// that it is linked to, once per link: each member of the Field that the
// program added, or that is marked as the Field's own, whose name the
// control also has. A character member takes the value as it is; a logical
// one ".T."/"true" or ".F."/"false" (any other text leaves it); any other
// the value of the text as an expression when it gives the same kind
// (numbers, or code blocks). The control's member then counts as not set.
void CopyFieldProperties(ISupports* control, ISupports* field);

class CDataLink {
 public:
  explicit CDataLink(CPellanPanelObject& control);
  ~CDataLink();
  CDataLink(const CDataLink&) = delete;
  CDataLink& operator=(const CDataLink&) = delete;

  // dataLink: a text (empty ends the link), the null object (the same) or
  // a Field object. Errors: 63 for a text that names no field or variable
  // (the old link stays), 163 for another kind of value, 388 for an object
  // without a field. Reading answers the text, or the Field given as object.
  void Assign(const VarType& value);
  void Read(CVar& out) const;
  // Ends the current link.
  void Detach();

  // A rowset the control listens to besides its link (null: none).
  ISupports* AttachRowset(ISupports* rowset, bool set);

  // The value the control shows: the control's own cell, the linked
  // variable or the linked object's cell; null when the link has none.
  VarType* LinkedValue();
  // Stores a value in the control, or writes it through the link: 0 when
  // the link has nothing to write to, 395 for a field without a Field.
  int AssignValue(const VarType& value);
  // The text converted to the linked value's kind, then AssignValue.
  int AssignValueFromText(std::u16string_view text);
  // The control's copy of the linked Field's value, read again (a CheckBox
  // over a rowset at its end shows false).
  void ReadLinkedValue();

  // Linked: to a Field, a variable or a field reference, or an object.
  bool IsLinked() const;
  // Bound: to a Field, or to a field of a work area.
  bool IsBound() const;
  // The driver handle of the work area a field reference names, while that
  // area is open; kNoWorkArea otherwise.
  uint16_t DataLinkWorkArea() const;
  // A value is being written into the linked Field.
  bool WritingField() const { return writing_; }
  data::CFieldProps* Field() const { return field_; }
  const std::u16string& Text() const { return text_; }

 private:
  // Hears the moves of the link's rowset and refreshes the control's copy
  // (the control's aggregate, told after it, redraws).
  struct Reader final : data::IRowSetNotifiee {
    CDataLink* owner = nullptr;
    ISupports* QueryInterface(int id) override;
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    bool Notify(ISupports* sender, int code, int a, int b) override;
  };
  // The reference a text names, compiled into the cell; false when the
  // text is no reference (the caller then evaluates it).
  bool CompileReference(std::u16string_view text, CVar& cell);
  // A Field of a work area's field (null when the area has none of the name).
  data::CFieldProps* FieldOfWorkArea(uint16_t driverHandle, uint16_t nameId);
  void LinkField(ISupports* object, data::CFieldProps* field, bool givenAsObject);
  void Listen(data::CRowset* rowset, bool formToo);
  void StopListening(data::CRowset*& rowset);

  CPellanPanelObject& control_;
  std::u16string text_;
  CVar linkCell_{};
  ISupports* fieldHolder_ = nullptr;  // counted: the Field, or the object that gave it
  data::CFieldProps* field_ = nullptr;
  bool fieldGivenAsObject_ = false;
  data::CRowset* linkRowset_ = nullptr;  // counted while listened to
  // The rowset's language object, counted too: a program's end may release
  // the query before the control, and the control still reaches its rowset
  // through that object until it goes.
  ISupports* linkRowsetObject_ = nullptr;
  ISupports* attached_ = nullptr;        // counted
  data::CRowset* attachedRowset_ = nullptr;  // counted while listened to
  bool writing_ = false;
  bool formHears_ = false;  // the form's aggregate was told to hear the link's rowset
  Reader reader_;
};

// A new Field (the caller's reference) over field `nameId` of the table
// open in the work area of a driver handle; null when the area has no open
// table or no field of that name.
data::CFieldProps* NewWorkAreaFieldProps(uint16_t driverHandle, uint16_t nameId);

// Whether the control is linked to a Field of a memo field, whose value
// reads as plain text but opens in a viewer.
bool LinksMemoField(CPellanPanelObject& control);

// Every control with a window that is bound to a field reads its value
// again, a pending edit of it included (its row changed under it); the
// first failure is raised after every control was tried.
void RefreshLinkedControls(CDefWind& window);

}  // namespace vorn
