// The in-process server of the SQL statement object: DllGetClassObject
// hands out a class object whose creation call makes a statement object
// over one query model (IQStmt), whose tables, fields, projectors, nodes,
// joins, pairs and items go out as the model's own objects with their
// tables of functions stamped on them.
#include <array>
#include <atomic>
#include <string>

#include "vxe/result_codes.h"
#include "vxe/statement_model/engine_catalog.h"
#include "vxe/statement_model/qstmt_contract.h"
#include "vxe/statement_model/sql_model.h"

namespace vorn::qstmt {
namespace {

namespace sm = vxe::sqlmodel;

// The object's own refusals use the engine's codes, so the caller reads one set of codes whether
// the refusal comes from here or from the model.
constexpr QResult kBadArgument = vxe::kInvalidParameter;
constexpr QResult kNotOffered = vxe::kNotSupported;

// Declared ahead because Out and OwnerOf handle pointers to it before the class is defined.
class StatementObject;

// The tables are defined after StatementObject, since their functions call its members, while its
// Out functions need the tables' addresses. The extern declarations break that circle.
extern const QTableFns kTableFns;
extern const QFieldFns kFieldFns;
extern const QProjectorFns kProjectorFns;
extern const QNodeFns kNodeFns;
extern const QJoinFns kJoinFns;
extern const QPairFns kPairFns;
extern const QGroupFns kGroupFns;
extern const QOrderFns kOrderFns;

// The model's objects as they go out, and back.
template <typename Q, typename M>
Q* Out(StatementObject* owner, M* object, const void* fns) {
  // A null model object goes out as a null identity, so callers can pass a lookup's or a failed
  // creation's result through without a test of their own. For a real object the table and the
  // owner are written at each handing out; writing them again changes nothing.
  if (!object) return nullptr;
  object->face = fns;
  object->owner = owner;
  return reinterpret_cast<Q*>(static_cast<sm::FaceSlot*>(object));
}
// The reverse of Out: back to the FaceSlot base, then down to the model type. Nothing checks that
// the object really is an M, so each caller must name the type that belongs to its Q. Null stays
// null, which lets optional arguments such as "before" pass through.
template <typename M, typename Q>
M* In(Q* object) {
  return object ? static_cast<M*>(reinterpret_cast<sm::FaceSlot*>(object)) : nullptr;
}
// Reads the owner that Out stored in the slot, which is how a plain function given just an object
// finds its statement. It works only for objects that have gone through Out.
StatementObject* OwnerOf(const void* object) {
  return object ? static_cast<StatementObject*>(reinterpret_cast<const sm::FaceSlot*>(object)->owner) : nullptr;
}

// Turns each interface call into a call on the one model it holds: identities are changed back
// with In, the model does the work, and what it made goes out through the Out functions. Null
// texts become empty ones or are refused here, before a std::string is built from them.
class StatementObject final : public IQStmt {
 public:
  // The catalog callback reads db_ when the model asks for fields, not when the object is made, so
  // it follows the database of the latest SetText. It captures this, so the object must stay at
  // its address; CreateInstance makes it on the heap.
  StatementObject() : model_([this](const std::string& t, const std::string& d, const std::string& r,
                                    std::vector<std::string>& f) { return sm::EngineCatalog(db_)(t, d, r, f); }) {}

  sm::Statement& Model() { return model_; }
  // Texts handed out live in a ring: each stays until sixteen later ones.
  const char* Keep(std::string text) {
    // The counter picks the slot modulo 16: calls 0 to 15 fill slots 0 to 15, and call 16 takes
    // slot 0 again, ending the first pointer's life. Several texts can thus be out at once, as the
    // two of a node's operand are.
    std::string& slot = texts_[next_++ % texts_.size()];
    slot = std::move(text);
    return slot.c_str();
  }
  QTable* OutTable(sm::Table* t) { return Out<QTable>(this, t, &kTableFns); }
  QField* OutField(sm::Field* f) { return Out<QField>(this, f, &kFieldFns); }
  QProjector* OutProjector(sm::Projector* p) { return Out<QProjector>(this, p, &kProjectorFns); }
  QNode* OutNode(sm::Node* n) { return Out<QNode>(this, n, &kNodeFns); }
  QJoin* OutJoin(sm::Join* j) { return Out<QJoin>(this, j, &kJoinFns); }
  QPair* OutPair(sm::Pair* p) { return Out<QPair>(this, p, &kPairFns); }
  QGroup* OutGroup(sm::GroupItem* g) { return Out<QGroup>(this, g, &kGroupFns); }
  QOrder* OutOrder(sm::OrderItem* o) { return Out<QOrder>(this, o, &kOrderFns); }

  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The creation call may ask with kInstanceIid instead of the interface's own id; the three ids
    // all give the same IQStmt pointer.
    if (iid == IID_IUnknown || iid == kIQStmtIid || iid == kInstanceIid) {
      *out = static_cast<IQStmt*>(this);
      AddRef();
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    // The count is taken into a local because the member is gone once the object has deleted
    // itself.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  QResult SetText(uint32_t database, const char* text) override {
    // Set before the model parses, because the parse may ask the catalog for a table's fields and
    // the catalog reads db_.
    db_ = database;
    return model_.SetText(text ? text : "");
  }
  // The reserved calls must stay in the class and in order: the editor calls by slot position, so
  // dropping one would shift all later slots.
  QResult Reserved4() override { return kNotOffered; }
  template <typename List>
  static QResult Count(const List& list, uint16_t* out) {
    if (!out) return kBadArgument;
    *out = static_cast<uint16_t>(list.size());
    return 0;
  }
  QResult GetTableCount(uint16_t* out) override { return Count(model_.Tables(), out); }
  QResult GetProjectorCount(uint16_t* out) override { return Count(model_.Projectors(), out); }
  QResult GetGroupCount(uint16_t* out) override { return Count(model_.Groups(), out); }
  QResult GetOrderCount(uint16_t* out) override { return Count(model_.Orders(), out); }
  QResult GetJoinCount(uint16_t* out) override { return Count(model_.Joins(), out); }
  QResult Reserved10() override { return kNotOffered; }
  QResult Reserved11() override { return kNotOffered; }
  // True goes out as -1 and false as 0, here and in the other flags this server answers. On the
  // way in, any value but 0 counts as true.
  QResult GetDistinct(int32_t* out) override {
    if (!out) return kBadArgument;
    *out = model_.Distinct() ? -1 : 0;
    return 0;
  }
  QResult SetDistinct(int32_t flag) override {
    model_.SetDistinct(flag != 0);
    return 0;
  }
  QResult GetText(const char** text, uint32_t* mask, int32_t, int32_t) override {
    if (!text) return kBadArgument;
    uint32_t bits = 0;
    // Kept in a string of its own and not in the ring, so the statement's text stays valid through
    // later small texts, until the next GetText. The bits go to a local first because mask may be
    // null.
    text_ = model_.GetText(&bits);
    *text = text_.c_str();
    if (mask) *mask = bits;
    return 0;
  }
  // Shared by the five position lookups. Positions count from 1: in a list of three, position 3
  // reads element 2, while 0 and 4 give a null object. Being out of range is still a success, so a
  // caller must test the object and not the result.
  template <typename Q, typename List, typename Make>
  static QResult At(const List& list, uint16_t position, Q** out, Make make) {
    if (!out) return kBadArgument;
    *out = position >= 1 && position <= list.size() ? make(list[position - 1]) : nullptr;
    return 0;
  }
  QResult GetTable(uint16_t position, QTable** out) override {
    return At(model_.Tables(), position, out, [this](sm::Table* t) { return OutTable(t); });
  }
  QResult GetProjector(uint16_t position, QProjector** out) override {
    return At(model_.Projectors(), position, out, [this](sm::Projector* p) { return OutProjector(p); });
  }
  QResult GetGroup(uint16_t position, QGroup** out) override {
    return At(model_.Groups(), position, out, [this](sm::GroupItem* g) { return OutGroup(g); });
  }
  QResult GetOrder(uint16_t position, QOrder** out) override {
    return At(model_.Orders(), position, out, [this](sm::OrderItem* o) { return OutOrder(o); });
  }
  QResult GetJoin(uint16_t position, QJoin** out) override {
    return At(model_.Joins(), position, out, [this](sm::Join* j) { return OutJoin(j); });
  }
  QResult GetWhere(QNode** out) override {
    if (!out) return kBadArgument;
    *out = OutNode(model_.WhereRoot());
    return 0;
  }
  QResult GetHaving(QNode** out) override {
    if (!out) return kBadArgument;
    *out = OutNode(model_.HavingRoot());
    return 0;
  }
  QResult Reserved22() override { return kNotOffered; }
  QResult Reserved23() override { return kNotOffered; }
  QResult Reserved24() override { return kNotOffered; }
  QResult Reserved25() override { return kNotOffered; }
  QResult Reserved26() override { return kNotOffered; }
  QResult AddTable(const char* name, const char* database, const char* driver, const char* alias, QTable** out,
                   int32_t) override {
    // Only the name is required; a null database, driver or alias reaches the model as an empty
    // text.
    if (!out || !name) return kBadArgument;
    // Starts as null so that a refusal which makes nothing hands out null instead of an undefined
    // pointer. The other Add calls follow the same pattern, and return the model's result after
    // filling out.
    sm::Table* t = nullptr;
    const QResult r = model_.AddTable(name, database ? database : "", driver ? driver : "", alias ? alias : "", t);
    *out = OutTable(t);
    return r;
  }
  QResult RemoveTable(QTable* table, RemovalReport** report) override {
    const sm::RemovalLists* lists = nullptr;
    const QResult r = model_.RemoveTable(In<sm::Table>(table), lists);
    // The report is refilled whole on each call, so no count or address of an earlier removal
    // survives. Without lists from the model all six counts are 0, and an empty list goes out as a
    // null address. The arrays are not copied: the addresses point into the model's own vectors.
    for (int k = 0; k < 6; ++k) {
      report_.counts[k] = lists ? static_cast<uint16_t>(lists->lists[k].size()) : 0;
      report_.lists[k] = lists && !lists->lists[k].empty() ? lists->lists[k].data() : nullptr;
    }
    if (report) *report = &report_;
    return r;
  }
  QResult AddJoin(QTable* first, QTable* second, int32_t kind, QJoin** out, int32_t) override {
    if (!out) return kBadArgument;
    sm::Join* j = nullptr;
    const QResult r = model_.AddJoin(In<sm::Table>(first), In<sm::Table>(second), kind, j);
    *out = OutJoin(j);
    return r;
  }
  QResult RemoveJoin(QJoin* join) override { return model_.RemoveJoin(In<sm::Join>(join)); }
  // The field is given by its position within the table and handed on unchecked; the model decides
  // whether it exists. The last two arguments have no effect.
  QResult AddFieldProjector(QTable* table, uint16_t field, QProjector** out, int32_t, int32_t) override {
    if (!out) return kBadArgument;
    sm::Projector* p = nullptr;
    const QResult r = model_.AddFieldProjector(In<sm::Table>(table), field, p);
    *out = OutProjector(p);
    return r;
  }
  QResult AddFieldRefProjector(QField* field, QProjector** out, QProjector* before, int32_t) override {
    if (!out) return kBadArgument;
    sm::Projector* p = nullptr;
    const QResult r = model_.AddFieldRefProjector(In<sm::Field>(field), In<sm::Projector>(before), p);
    *out = OutProjector(p);
    return r;
  }
  QResult AddTextProjector(const char* text, QProjector** out, QProjector* before) override {
    if (!out || !text) return kBadArgument;
    sm::Projector* p = nullptr;
    const QResult r = model_.AddTextProjector(text, In<sm::Projector>(before), p);
    *out = OutProjector(p);
    return r;
  }
  QResult AddSummaryProjector(int32_t code, QProjector** out, QProjector* before, int32_t) override {
    if (!out) return kBadArgument;
    sm::Projector* p = nullptr;
    const QResult r = model_.AddSummaryProjector(code, In<sm::Projector>(before), p);
    *out = OutProjector(p);
    return r;
  }
  QResult RemoveProjector(QProjector* projector, int32_t* ignored) override {
    // Written even when the removal is refused, so the caller does not read an unset value.
    if (ignored) *ignored = 0;
    return model_.RemoveProjector(In<sm::Projector>(projector));
  }
  QResult ClearProjectorName(QProjector* projector) override {
    // An empty name is how the model's entry says it has no name of its own; the projector's Name
    // function then falls back to the field's name.
    return model_.SetProjectorName(In<sm::Projector>(projector), "");
  }
  QResult FindField(const char* reference, QField** out) override {
    // A null reference is treated like a name that matches nothing: out becomes null and the
    // answer is kNamesNothing, not kBadArgument.
    if (!out) return kBadArgument;
    *out = OutField(reference ? model_.FindField(reference) : nullptr);
    return *out ? 0 : kNamesNothing;
  }
  QResult Reserved38() override { return kNotOffered; }
  QResult AddGroup(QField* field, QGroup** out, QGroup* before) override {
    if (!out) return kBadArgument;
    sm::GroupItem* g = nullptr;
    const QResult r = model_.AddGroup(In<sm::Field>(field), In<sm::GroupItem>(before), g);
    *out = OutGroup(g);
    return r;
  }
  QResult RemoveGroup(QGroup* item) override { return model_.RemoveGroup(In<sm::GroupItem>(item)); }
  QResult Reserved41() override { return kNotOffered; }
  QResult AddOrder(QProjector* projector, uint16_t position, int32_t descending, QOrder** out, int32_t) override {
    if (!out) return kBadArgument;
    sm::OrderItem* o = nullptr;
    const QResult r = model_.AddOrder(In<sm::Projector>(projector), position, descending != 0, o);
    *out = OutOrder(o);
    return r;
  }
  QResult RemoveOrder(QOrder* item) override { return model_.RemoveOrder(In<sm::OrderItem>(item)); }
  QResult SetTableAlias(QTable* table, const char* alias) override {
    return model_.SetTableAlias(In<sm::Table>(table), alias ? alias : "");
  }
  QResult SetProjectorName(QProjector* projector, const char* name) override {
    return model_.SetProjectorName(In<sm::Projector>(projector), name ? name : "");
  }
  QResult MoveProjector(uint16_t from, uint16_t to) override { return model_.MoveProjector(from, to); }
  QResult Reserved47() override { return kNotOffered; }
  QResult Reserved48() override { return kNotOffered; }
  QResult MoveOrder(QOrder* item, QOrder* before) override {
    return model_.MoveOrder(In<sm::OrderItem>(item), In<sm::OrderItem>(before));
  }
  QResult Reserved50() override { return kNotOffered; }
  // Takes the address of a node pointer but only reads it; the caller's pointer is never replaced.
  // The context and scope arguments are ignored.
  QResult CheckNode(QNode** node, int32_t, QNode*) override {
    if (!node || !*node) return kBadArgument;
    return model_.CheckNode(In<sm::Node>(*node));
  }
  QResult Reserved52() override { return kNotOffered; }
  QResult CheckProjector(QProjector* projector) override {
    return model_.CheckProjector(In<sm::Projector>(projector));
  }
  QResult Reserved54() override { return kNotOffered; }
  QResult Reserved55() override { return kNotOffered; }
  // Same lookup and same answers as FindField; the contract just has a second slot for it.
  QResult FindFieldRef(const char* reference, QField** out) override { return FindField(reference, out); }
  QResult Reconcile(int32_t) override {
    model_.Reconcile();
    return 0;
  }

 private:
  // Private, so that the object can be neither placed on the stack nor deleted from outside; its
  // life ends in Release.
  ~StatementObject() = default;
  // Starts at 1 for the maker, who must release it. Only this count is atomic: the ring, text_ and
  // report_ are written without a lock, so calls on one object must not overlap.
  std::atomic<ULONG> references_{1};
  uint32_t db_ = 0;
  sm::Statement model_;
  std::string text_;
  std::array<std::string, 16> texts_;
  size_t next_ = 0;
  // Lives in the object because RemoveTable hands out its address; the next removal overwrites it.
  RemovalReport report_{};
};

// ---- the tables of functions ----

QResult PutText(const void* object, const char** out, std::string text) {
  // Tested before Keep, so a refused call does not use up a ring slot.
  if (!out) return kBadArgument;
  *out = OwnerOf(object)->Keep(std::move(text));
  return 0;
}
// For texts where the contract tells "none" from a value: an empty text goes out as a null
// pointer, where PutText would give a pointer to an empty string.
QResult PutNullableText(const void* object, const char** out, const std::string& text) {
  if (!out) return kBadArgument;
  *out = text.empty() ? nullptr : OwnerOf(object)->Keep(text);
  return 0;
}

// Opens the functions below: turns the parameter, which must be called q, into its model object,
// and returns from the calling function when it is null, before any out argument is touched. The
// owner is looked up only after that test. The cast to void keeps functions that do not use s free
// of warnings.
#define VORN_QSTMT_OBJECT(Q, M, var) \
  M* var = In<M>(q);                  \
  if (!var) return kBadArgument;      \
  StatementObject* s = OwnerOf(q);    \
  (void)s

// Entries are matched to QTableFns by position alone. Name and DriverType have the same signature,
// so swapping them would still compile and answer the wrong text. The same holds for the tables
// that follow.
const QTableFns kTableFns = {
    [](QTable* q, const char** out) { VORN_QSTMT_OBJECT(QTable, sm::Table, t); return PutText(q, out, t->name); },
    [](QTable* q, const char** out) { VORN_QSTMT_OBJECT(QTable, sm::Table, t); return PutNullableText(q, out, t->database); },
    [](QTable* q, const char** out) { VORN_QSTMT_OBJECT(QTable, sm::Table, t); return PutText(q, out, t->driver); },
    [](QTable* q, const char** out) { VORN_QSTMT_OBJECT(QTable, sm::Table, t); return PutNullableText(q, out, t->alias); },
    [](QTable* q, uint16_t position, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QTable, sm::Table, t);
      // The fields are held by value, so an identity is the address of an element inside the
      // table's vector. Anything that makes this vector move its elements would invalidate the
      // identities handed out.
      if (!out) return kBadArgument;
      *out = position >= 1 && position <= t->fields.size() ? s->OutField(&t->fields[position - 1]) : nullptr;
      return 0;
    },
    [](QTable* q, const char* name, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QTable, sm::Table, t);
      if (!out || !name) return kBadArgument;
      *out = s->OutField(t->FieldNamed(name));
      return *out ? 0 : kNamesNothing;
    },
};

const QFieldFns kFieldFns = {
    [](QField* q, const char** out) { VORN_QSTMT_OBJECT(QField, sm::Field, f); return PutText(q, out, f->name); },
    [](QField* q, QTable** out) -> QResult {
      VORN_QSTMT_OBJECT(QField, sm::Field, f);
      if (!out) return kBadArgument;
      *out = s->OutTable(f->table);
      return 0;
    },
    [](QField*) -> QResult { return kNotOffered; },
    [](QField* q, const char** out) {
      VORN_QSTMT_OBJECT(QField, sm::Field, f);
      // The text comes from the model and not from the field's bare name, because how a reference
      // is written is the model's decision.
      return PutText(q, out, s->Model().FieldReference(f));
    },
};

const QProjectorFns kProjectorFns = {
    [](QProjector* q, const char** out) {
      VORN_QSTMT_OBJECT(QProjector, sm::Projector, p);
      return PutText(q, out, s->Model().NodeText(p->expression));
    },
    [](QProjector* q, const char** out) {
      // A field entry without a name of its own is called by its field.
      VORN_QSTMT_OBJECT(QProjector, sm::Projector, p);
      // For an entry that is just the field CITY, an empty name gives "CITY". Once it is named
      // TOWN this function gives "TOWN", while FieldName still gives "CITY". A computed entry
      // without a name gives an empty text.
      const sm::Node* e = p->expression;
      const bool field = p->name.empty() && e && e->code == sm::kFieldRef && e->field;
      return PutText(q, out, field ? e->field->name : p->name);
    },
    [](QProjector* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QProjector, sm::Projector, p);
      if (!out) return kBadArgument;
      *out = p->number;
      return 0;
    },
    [](QProjector* q, const char** out) {
      VORN_QSTMT_OBJECT(QProjector, sm::Projector, p);
      const sm::Node* e = p->expression;
      // Anything but a plain field reference gives an empty text, not a null pointer and not an
      // error.
      return PutText(q, out, e && e->code == sm::kFieldRef && e->field ? e->field->name : std::string());
    },
    [](QProjector* q, QNode** out) -> QResult {
      VORN_QSTMT_OBJECT(QProjector, sm::Projector, p);
      if (!out) return kBadArgument;
      *out = s->OutNode(p->expression);
      return 0;
    },
};

const QNodeFns kNodeFns = {
    [](QNode* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      *out = n->code;
      return 0;
    },
    [](QNode* q, uint16_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      // Counts direct children only; a child's own children are reached by asking that child.
      if (!out) return kBadArgument;
      *out = static_cast<uint16_t>(n->children.size());
      return 0;
    },
    [](QNode* q, const char** out) { VORN_QSTMT_OBJECT(QNode, sm::Node, n); return PutText(q, out, s->Model().NodeText(n)); },
    [](QNode* q, uint16_t position, QNode** out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      *out = position >= 1 && position <= n->children.size() ? s->OutNode(n->children[position - 1]) : nullptr;
      return 0;
    },
    [](QNode* q, const char* text, QNode** out, QNode* before) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out || !text) return kBadArgument;
      // Stays null if the model makes no node, and then goes out as null next to the model's
      // result.
      sm::Node* made = nullptr;
      const QResult r = s->Model().AddTextChild(n, text, In<sm::Node>(before), made);
      *out = s->OutNode(made);
      return r;
    },
    [](QNode* q, int32_t code, QNode** out, QNode* before) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      sm::Node* made = nullptr;
      const QResult r = s->Model().AddOperatorChild(n, code, In<sm::Node>(before), made);
      *out = s->OutNode(made);
      return r;
    },
    [](QNode* q, QField* field, QNode** out, void*) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      sm::Node* made = nullptr;
      const QResult r = s->Model().AddFieldChild(n, In<sm::Field>(field), made);
      *out = s->OutNode(made);
      return r;
    },
    [](QNode* q, int32_t code) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      return s->Model().SetBlockOperator(n, code);
    },
    [](QNode* q, QNode* child) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      return s->Model().RemoveChild(n, In<sm::Node>(child));
    },
    [](QNode*) -> QResult { return kNotOffered; },
    [](QNode* q, QNode*, QNode** parent, uint32_t* second) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      // The root argument is ignored and the stored parent link answers. A node without a parent
      // gives a null parent together with kNamesNothing, which ends a walk upwards.
      if (!parent) return kBadArgument;
      *parent = s->OutNode(n->parent);
      if (second) *second = 0;
      return n->parent ? 0 : kNamesNothing;
    },
    [](QNode* q, uint16_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      *out = static_cast<uint16_t>(s->Model().Operands(n).size());
      return 0;
    },
    [](QNode* q, uint16_t position, QNode** operand, const char** first, const char** second) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!operand) return kBadArgument;
      // The operand list is asked from the model anew on each call, so a position is good only
      // while the expression is unchanged.
      const std::vector<sm::Node*> operands = s->Model().Operands(n);
      *operand = nullptr;
      // Out of range leaves the operand null but does not write the two texts, so a caller must
      // look at the result before reading them.
      if (position < 1 || position > operands.size()) return kNamesNothing;
      std::string a, b;
      s->Model().OperandTexts(operands[position - 1], a, b);
      *operand = s->OutNode(operands[position - 1]);
      // Each text asked for takes a ring slot of its own, so the second does not overwrite the
      // first. A null argument skips its text and uses no slot.
      if (first) *first = s->Keep(a);
      if (second) *second = s->Keep(b);
      return 0;
    },
    [](QNode* q, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      *out = s->OutField(n->code == sm::kFieldRef ? n->field : nullptr);
      // Success always comes with a field: a node of another kind and a reference without a field
      // both answer kNamesNothing.
      return *out ? 0 : kNamesNothing;
    },
    [](QNode* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!out) return kBadArgument;
      // Only summary nodes carry the flag. For others the answer is kNamesNothing and out keeps
      // its old value.
      if (!sm::IsSummaryCode(n->code)) return kNamesNothing;
      *out = n->distinct ? -1 : 0;
      return 0;
    },
    [](QNode* q, int32_t flag) -> QResult {
      VORN_QSTMT_OBJECT(QNode, sm::Node, n);
      if (!sm::IsSummaryCode(n->code)) return kNamesNothing;
      // Written straight into the node without a model call, so the model is not told of the
      // change.
      n->distinct = flag != 0;
      return 0;
    },
};

const QJoinFns kJoinFns = {
    [](QJoin* q, QTable** out) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out) return kBadArgument;
      *out = s->OutTable(j->first);
      return 0;
    },
    [](QJoin* q, QTable** out) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out) return kBadArgument;
      *out = s->OutTable(j->second);
      return 0;
    },
    [](QJoin* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out) return kBadArgument;
      *out = j->kind;
      return 0;
    },
    [](QJoin* q, uint16_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out) return kBadArgument;
      *out = static_cast<uint16_t>(j->pairs.size());
      return 0;
    },
    [](QJoin*) -> QResult { return kNotOffered; },
    [](QJoin* q, uint16_t position, QPair** out) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out) return kBadArgument;
      *out = position >= 1 && position <= j->pairs.size() ? s->OutPair(j->pairs[position - 1]) : nullptr;
      // Unlike the statement's own position lookups, a position out of range is reported here, as
      // kNamesNothing beside the null pair.
      return *out ? 0 : kNamesNothing;
    },
    [](QJoin*) -> QResult { return kNotOffered; },
    [](QJoin*) -> QResult { return kNotOffered; },
    [](QJoin* q, const char* first, const char* second, int32_t op, QPair** out, QPair* before) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      if (!out || !first || !second) return kBadArgument;
      sm::Pair* made = nullptr;
      const QResult r = s->Model().AddPair(j, first, second, op, In<sm::Pair>(before), made);
      *out = s->OutPair(made);
      return r;
    },
    [](QJoin* q, QPair* pair) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      return s->Model().RemovePair(j, In<sm::Pair>(pair));
    },
    [](QJoin* q, int32_t kind) -> QResult {
      VORN_QSTMT_OBJECT(QJoin, sm::Join, j);
      return s->Model().SetJoinKind(j, kind);
    },
};

// A named function, because the array of reserved slots needs the same address fifteen times. All
// fifteen must be listed: an element left out would be a null pointer, and a call through it would
// crash.
QResult PairNotOffered(QPair*) { return kNotOffered; }
const QPairFns kPairFns = {
    [](QPair* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QPair, sm::Pair, p);
      if (!out) return kBadArgument;
      *out = p->op;
      return 0;
    },
    {PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered,
     PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered, PairNotOffered,
     PairNotOffered},
    [](QPair* q, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QPair, sm::Pair, p);
      if (!out) return kBadArgument;
      *out = s->OutField(p->first);
      return 0;
    },
    [](QPair* q, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QPair, sm::Pair, p);
      if (!out) return kBadArgument;
      *out = s->OutField(p->second);
      return 0;
    },
};

const QGroupFns kGroupFns = {
    [](QGroup* q, QField** out) -> QResult {
      VORN_QSTMT_OBJECT(QGroup, sm::GroupItem, g);
      if (!out) return kBadArgument;
      *out = s->OutField(g->field);
      return 0;
    },
};

const QOrderFns kOrderFns = {
    [](QOrder* q, uint16_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QOrder, sm::OrderItem, o);
      if (!out) return kBadArgument;
      *out = s->Model().OrderPosition(o);
      return 0;
    },
    [](QOrder* q, int32_t* out) -> QResult {
      VORN_QSTMT_OBJECT(QOrder, sm::OrderItem, o);
      if (!out) return kBadArgument;
      *out = o->descending ? -1 : 0;
      return 0;
    },
    [](QOrder* q, int32_t flag) -> QResult {
      VORN_QSTMT_OBJECT(QOrder, sm::OrderItem, o);
      o->descending = flag != 0;
      return 0;
    },
    [](QOrder* q, QProjector** out) -> QResult {
      // An entry given by position only has no projector; it answers null with kNamesNothing, and
      // its place is then read through the Position function.
      VORN_QSTMT_OBJECT(QOrder, sm::OrderItem, o);
      if (!out) return kBadArgument;
      *out = s->OutProjector(o->projector);
      return o->projector ? 0 : kNamesNothing;
    },
};

#undef VORN_QSTMT_OBJECT

// The class object: its creation call makes a statement object.
class ClassObject final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown || iid == IID_IClassFactory || iid == kClassObjectIid) {
      *out = static_cast<IClassFactory*>(this);
      // No reference is counted, because the class object is a static one that no release
      // destroys.
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  // Fixed answers in place of a count: the object lives as long as the library is loaded, so calls
  // need not balance.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The statement object has no support for an outer object, so aggregation is refused before
    // anything is made.
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* object = new StatementObject();
    // The new object starts with one reference and a successful query adds a second, so the
    // Release below leaves the caller's one. If the interface is unknown, the count goes from 1 to
    // 0 and the object deletes itself.
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

}  // namespace
}  // namespace vorn::qstmt

extern "C" __attribute__((visibility("default"))) vorn::HRESULT DllGetClassObject(const vorn::GUID& id,
                                                                                  const vorn::GUID& iid, void** out) {
  // One object serves all requests; it is built on the first call, and the language makes that
  // first construction happen once even with several threads.
  static vorn::qstmt::ClassObject classObject;
  if (!out) return vorn::E_POINTER;
  *out = nullptr;
  // The class is checked before the interface, so a wrong class id gives its own error whatever
  // interface was asked for.
  if (id != vorn::qstmt::kClassId) return vorn::CLASS_E_CLASSNOTAVAILABLE;
  return classObject.QueryInterface(iid, out);
}
