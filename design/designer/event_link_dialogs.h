// The two dialogs through which the source editor links methods of a form's
// class to events. EditEventLink lists the form and its controls by name
// and, for the one selected, its events, each marked by what is linked to
// it (a code block, a method, a routine the class does not hold, or
// nothing); OK or a double click on an event answers that object and event
// name. UnlinkEvents lists the events linked to a method, several may be
// chosen, and OK sets the flag of each chosen one to 1.
#pragma once
#include <string>
#include <vector>

#include "controls/classes/owner_drawn_lists.h"
#include "host/framework/dialog.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kEventEditTemplate = 1101, kEventUnlinkTemplate = 1102;
inline constexpr int kEventObjectList = 200, kEventNameList = 201, kEventCaptionText = 203, kEventHelpButton = 9;
// The event list's glyphs: a code block, a method, a routine outside the class.
inline constexpr UINT kGlyphCodeblockLinked = 663, kGlyphMethodLinked = 664, kGlyphOutsideRoutine = 665;
// Help contexts: the edit dialog without and with a caption, the unlink dialog.
inline constexpr UINT kHelpEventEdit = 1017, kHelpEventEditCaption = 1018, kHelpEventUnlink = 1019;

class CEventEditDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CEventEditDialog(ISupports* object, ISupports*& outObject, std::u16string& outEvent, const std::u16string* caption);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(0); }
  UINT HelpContext(UINT) override { return captionGiven ? kHelpEventEditCaption : kHelpEventEdit; }

  ISupports* object;
  std::vector<ISupports*> objects;  // in list order
  std::vector<std::u16string> names;
  ISupports*& outObject;
  std::u16string& outEvent;
  std::u16string caption;
  bool captionGiven;
  CGlyphListBox events;

  // The events of the object of list entry `entry` into the event list.
  void FillEvents();

 private:
  void OnHelpButton() { RequestHelpTopic(HelpContext(0)); }
};

class CEventUnlinkDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CEventUnlinkDialog(const std::vector<std::u16string>& names, std::vector<int>& flags, const std::u16string& caption);
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override { EndDialog(0); }
  UINT HelpContext(UINT) override { return kHelpEventUnlink; }

  const std::vector<std::u16string>& names;
  std::vector<int>& flags;
  std::u16string caption;

 private:
  void OnHelpButton() { RequestHelpTopic(kHelpEventUnlink); }
};

// The dialogs' results (IDOK when confirmed, 0 when cancelled). `caption`
// null: none given.
intptr_t EditEventLink(ISupports* object, ISupports*& outObject, std::u16string& outEvent,
                       const std::u16string* caption);
intptr_t UnlinkEvents(const std::vector<std::u16string>& names, std::vector<int>& flags, const std::u16string& caption);

}  // namespace vorn
