// CPellanSound: the Sound control (kind 70), a framed pair of bitmap push
// buttons, play and stop, that plays the wave sound of the binary field it
// is linked to (dataLink). A sound file is loaded into the field from the
// context menu or by dropping it on the control (once a field viewer made
// it writable). The sound is played only after its RIFF header has been
// checked, from one buffer the whole program shares (the blob and 8192
// bytes more); a new sound frees the one before.
#pragma once
#include <cstdint>
#include <string_view>

#include "controls/classes/glyph_button.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/core/editor_interfaces.h"
#include "host/framework/wnd.h"

namespace vorn {

class CPellanSound;

inline constexpr UINT kSoundStopId = 200, kSoundPlayId = 201, kSoundFrameId = 202, kSoundOpenCommand = 2038;

// A play or stop button: Tab and the arrow keys move to the other button,
// Enter presses it, and the focused one is the default button.
class CSoundButton final : public CGlyphButton {
  VORN_MESSAGE_MAP()

 public:
  CPellanSound* owner = nullptr;

 private:
  LRESULT OnCharMessage(WPARAM, LPARAM);
  LRESULT OnKeyDownMessage(WPARAM, LPARAM);
  LRESULT OnSetFocusMessage(WPARAM, LPARAM);
};

class CPellanSound final : public CWnd, public CPellanPanelObject, public IMemoEditor {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanSound(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  void SetDefaultSize() override;
  void CreateWindowIfNeeded() override;
  void AfterWindowCreated() override;
  void DisplayStep() override { RefreshPlayButton(); }
  void UpdateDisplay() override { RefreshPlayButton(); }

  // The linked field's sound starts (nothing for a value of no memo kind);
  // stop ends what plays (nothing when nothing ever played).
  void Play();
  static void Stop();
  // A file's sound into the linked field: 188 for no RIFF WAVE file (or
  // one under 10 bytes), the field unchanged; then play is enabled.
  void LoadSoundFile(std::u16string_view path);
  // The frame and the buttons follow the client size.
  void Layout();
  // Play is enabled while the field holds something.
  void RefreshPlayButton();
  CSoundButton& PlayButton() { return play_; }
  CSoundButton& StopButton() { return stop_; }
  CWnd& Frame() { return frame_; }
  CSoundButton& OtherButton(const CSoundButton& button) { return &button == &play_ ? stop_ : play_; }

  // ---- IMemoEditor, in a field viewer ----
  void SetMemoOwner(bool viewer, CPellanPanelObject* owner) override;
  int AcceptMemo() override;
  CWnd* OwnerFrame() override;
  int32_t MemoViewerKind() override { return 2; }
  bool MemoIsModified() override { return false; }
  int MemoSlot5() override { return playing_ ? 1 : 0; }
  int MemoNaturalSize(int32_t* width, int32_t* height) override;
  int MemoCanClose() override;
  void CloseOwnerFrame() override;

 protected:
  ~CPellanSound() override;
  void PostNcDestroy() override {}

 private:
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnDropFilesMessage(WPARAM, LPARAM);
  LRESULT OnRButtonUpMessage(WPARAM, LPARAM);
  void OnPlayCommand();
  void OnStopCommand();
  void OnOpenCommand();
  LRESULT OnCtlColorMessage(WPARAM, LPARAM);
  void OpenSoundFile();
  void EnablePlay(bool focus);

  CSoundButton play_, stop_;
  CWnd frame_;
  HBITMAP bitmaps_[3] = {nullptr, nullptr, nullptr};
  bool laidOut_ = false, readOnly_ = false, playing_ = false;
  CPellanPanelObject* viewerOwner_ = nullptr;
};

extern const ControlClassInfo kSoundInfo;
struct SoundModule {
  static void Register();
};

}  // namespace vorn
