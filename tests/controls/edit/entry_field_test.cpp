// The EntryField control: its registry row, the designer's field that
// shows its name, and the editing picture of a focused numeric field
// against the full one once it is left.
#include "controls/edit/entry_field.h"

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/clip_edit.h"
#include "engine/services/keyboard.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "engine/objects/window_objects.h"
#include "forms/services/control_registry.h"
#include "host/os/window_tree.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

struct PellanEntryTest : FormFixture {
  static CPellanEntry* EntryOf(ISupports* object) {
    return dynamic_cast<CPellanEntry*>(QueryAs<CPellanPanelObject>(object, kIidControl));
  }
  // A field the designer placed on an open form, with the focus; the
  // fixture releases it.
  CPellanEntry* FocusedEntry() {
    form_ = OpenForm();
    object_ = FindControlRegisterItem(u"EntryField")->create(form_, RECT{10, 10, 200, 32}, nullptr);
    CPellanEntry* entry = EntryOf(object_);
    if (entry) ::vorn::SetFocus(entry->WindowHandle());
    return entry;
  }
  void TearDown() override {
    if (object_) object_->Release();
    FormFixture::TearDown();
  }
  CDefWind* form_ = nullptr;
  ISupports* object_ = nullptr;
};

TEST_F(PellanEntryTest, TheRegistryRecordMakesEntryFields) {
  const CControlRegisterItem* row = FindControlRegisterItem(u"entryfield");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->className, u"EntryField");
  EXPECT_EQ(row->classId, kKindEntryField);
  EXPECT_EQ(row->create, &EntryFieldModule::DesignerCreate);
}

TEST_F(PellanEntryTest, ADesignedFieldShowsItsNameInAWindowOfItsClass) {
  CDefWind* form = OpenForm();
  ISupports* object = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 200, 32}, nullptr);
  CPellanEntry* entry = EntryOf(object);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text.substr(0, 11), u"Entryfield1");
  EXPECT_EQ(entry->width, 25);
  ASSERT_NE(entry->WindowHandle(), nullptr);
  char16_t name[16] = {};
  GetClassNameW(entry->WindowHandle(), name, 16);
  EXPECT_EQ(std::u16string(name), u"BEntry");
  object->Release();
}

TEST_F(PellanEntryTest, AFocusedNumberEditsDollarPlacesAsDigits) {
  CDefWind* form = OpenForm();
  ISupports* object = FindControlRegisterItem(u"EntryField")->create(form, RECT{10, 10, 200, 32}, nullptr);
  CPellanEntry* entry = EntryOf(object);
  ASSERT_NE(entry, nullptr);
  entry->SetPictureProperty(u"$$$,$$9.99");
  CVar value;
  value.MakeEmpty();
  value.SetDouble(12.5);
  entry->ValueMember(value, true);
  EXPECT_EQ(entry->text, u"$$$$$12.50");
  ::vorn::SetFocus(entry->WindowHandle());
  EXPECT_EQ(entry->text, u"     12.50");
  EXPECT_EQ(entry->simplifiedTemplate, 1);
  ::vorn::SetFocus(form->hwnd);
  EXPECT_EQ(entry->text, u"$$$$$12.50");
  object->Release();
}

// The designer writes maxLength of a field of its own only when it is not
// the default width; picture, function and colorDisabled name the template
// builder, which raises 198 with its name until the designer's dialogs exist.
TEST_F(PellanEntryTest, MaxLengthIsStoredOffItsDefaultAndTheTemplateBuilderIsNotHere) {
  CPellanEntry* entry = FocusedEntry();
  ASSERT_NE(entry, nullptr);
  const MemberRecord* maxLength = nullptr;
  std::vector<const MemberRecord*> built;
  for (uint32_t n = kEntryFieldRecords; n < kEntryFieldRecords + 12; ++n) {
    const MemberRecord* record = FindMemberRecord(n);
    if (!record) continue;
    if (std::u16string_view(record->name) == u"maxLength") maxLength = record;
    if (record->flags & kRecordHasBuilder) built.push_back(record);
  }
  ASSERT_NE(maxLength, nullptr);
  ASSERT_TRUE(maxLength->flags & kRecordConditional);
  InterfaceOperation stored = FindInterfaceOperation(kIidEntryFieldProps, unsigned(maxLength->condition));
  ASSERT_NE(stored, nullptr);
  ISupports* props = static_cast<CPellanPanelObject*>(entry);
  EXPECT_EQ(stored(props, nullptr, 0), 0);
  entry->MaxLength(40, true);
  EXPECT_EQ(stored(props, nullptr, 0), 1);

  ASSERT_EQ(built.size(), 3u);
  for (const MemberRecord* record : built) {
    InterfaceOperation builder = FindInterfaceOperation(kIidEntryFieldProps, unsigned(record->builder));
    ASSERT_NE(builder, nullptr);
    AccessorValue value;
    try {
      builder(props, &value, 0);
      ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 198);
      EXPECT_EQ(e.argument, u"(RunTemplateTool)");
    }
  }
}

// The frame and the form ask the window for interface 103 and enable their
// edit commands by its answers.
TEST_F(PellanEntryTest, TheWindowAnswersTheEditState) {
  CPellanEntry* entry = FocusedEntry();
  ASSERT_NE(entry, nullptr);
  auto* state = static_cast<IControlClipEdit*>(QueryWndInterface(entry, kIidControlClipEdit));
  ASSERT_NE(state, nullptr);
  entry->Select(0, entry->TextLength());
  EXPECT_FALSE(state->CanUndo());
  EXPECT_TRUE(state->CanCut());
  EXPECT_TRUE(state->CanCopy());
  EXPECT_TRUE(state->CanClear());
  EXPECT_FALSE(state->CanSelectAll());  // all of it is selected already
  entry->CancelSelection();
  EXPECT_FALSE(state->CanCut());
  EXPECT_FALSE(state->CanCopy());
  EXPECT_TRUE(state->CanSelectAll());
  entry->SetCursor(0, false);
  entry->SendMessage(WM_CHAR, u'x', 0);
  EXPECT_TRUE(state->CanUndo());
  entry->SendMessage(WM_COMMAND, kEditUndo, 0);
  EXPECT_FALSE(state->CanUndo());
  // A locked field copies a selection but is neither cut, pasted nor cleared.
  entry->CEntryContext::flags |= kEntryReadOnly;
  entry->Select(0, 3);
  EXPECT_TRUE(state->CanCopy());
  EXPECT_FALSE(state->CanCut());
  EXPECT_FALSE(state->CanPaste());
  EXPECT_FALSE(state->CanClear());
}

// Every key the field receives is the program's last key with its shift
// state; Shift+F2 under SET DESIGN asks the form to switch (posted, since
// the switch remakes this very window).
TEST_F(PellanEntryTest, KeysAreRecordedAndShiftF2SwitchesTheForm) {
  CPellanEntry* entry = FocusedEntry();
  ASSERT_NE(entry, nullptr);
  entry->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(LastKeyWord(), static_cast<uint32_t>(VK_HOME));
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  SetState& set = GetSetState();
  const int32_t design = set.switches[kSetDesign];
  set.switches[kSetDesign] = 1;
  MSG msg;
  while (PeekMessageW(&msg, form_->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
  }
  entry->SendMessage(WM_KEYDOWN, VK_F1 + 1, 0);
  EXPECT_EQ(LastKeyWord(), (1u << 8) | (VK_F1 + 1));
  ASSERT_TRUE(PeekMessageW(&msg, form_->hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, form_->RunMode() ? 2562u : 2561u);
  set.switches[kSetDesign] = design;
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

// F9 and a double click on a memo open the viewer the viewer forms
// register; without one nothing opens and the text stays unmodified.
TEST_F(PellanEntryTest, AMemoOpensTheRegisteredViewer) {
  CPellanEntry* entry = FocusedEntry();
  ASSERT_NE(entry, nullptr);
  entry->memo = 1;
  SetEntryMemoViewer(nullptr);  // the forms layer registers its own at start-up
  entry->SendMessage(WM_KEYDOWN, VK_F1 + 8, 0);
  EXPECT_EQ(entry->modified, 0);
  static int opened = 0;
  opened = 0;
  SetEntryMemoViewer([](CPellanEntry&) { ++opened; });
  entry->SendMessage(WM_KEYDOWN, VK_F1 + 8, 0);
  entry->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(entry->modified, 1);
  SetEntryMemoViewer(nullptr);
  entry->memo = 0;
  entry->modified = 0;
}

}  // namespace
}  // namespace vorn
