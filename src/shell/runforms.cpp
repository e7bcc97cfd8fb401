// Run-time forms: form files opened as live windows that rescale with
// their width.
#include <unordered_map>

#include "platform/rtl/files.h"
#include "platform/rtl/resources.h"
#include "platform/user/user.h"
#include "platform/widgets/application.h"
#include "platform/widgets/screen.h"
#include "shell/formfiles.h"
#include "shell/mainform.h"
#include "shell/splash.h"

namespace brevan {

namespace {

// Shared by every run-time form: the resizes ScaleRunForm makes itself.
uint8_t ScalingRunForm = 0;

// The width goes into the high 16 bits and the height into the low 16, so 640 by 480 becomes
// 0x028001E0. Each side keeps just its low 16 bits.
int32_t PackSize(int width, int height) {
  return static_cast<int32_t>((static_cast<uint32_t>(width & 0xFFFF) << 16) | static_cast<uint32_t>(height & 0xFFFF));
}
int PackedWidth(int32_t size) { return static_cast<int>((static_cast<uint32_t>(size) >> 16) & 0xFFFF); }
int PackedHeight(int32_t size) { return static_cast<int>(static_cast<uint32_t>(size) & 0xFFFF); }

// The product is taken in 64 bits so that it cannot overflow before the division. With value 5,
// multiplier 3 and divisor 2, (15 + 1) / 2 gives 8, and -5 gives -8. The divisor must be positive.
int Scale(int value, int multiplier, int divisor) {
  const int64_t product = static_cast<int64_t>(value) * multiplier;
  // Rounded half away from zero, as MulDiv rounds.
  return static_cast<int>((product >= 0 ? product + divisor / 2 : product - divisor / 2) / divisor);
}

// What a run-time form and its controls were at opening; every scaling is
// taken from it, so a form brought back to its opening width is exactly as
// it was opened.
struct OpeningLayout {
  struct Item {
    TControl* control;
    win::RECT bounds;
    int32_t fontHeight;
  };
  int32_t fontHeight = 0;
  std::vector<Item> items;
};

// Keyed by the form's address. An entry must go when its form closes: a later form at the same
// address would otherwise have its items appended to the old ones.
std::unordered_map<TCustomForm*, OpeningLayout>& OpeningLayouts() {
  static std::unordered_map<TCustomForm*, OpeningLayout> layouts;
  return layouts;
}

// Goes depth first and lists a container ahead of its children, so ScaleRunForm resizes parents
// before what lies in them.
void Record(TWinControl* parent, OpeningLayout& layout) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    layout.items.push_back({control, control->BoundsRect(), control->Font()->Height()});
    if (auto* container = dynamic_cast<TWinControl*>(control)) Record(container, layout);
  }
}

}  // namespace

TForm* TBrevanMainForm_Vusk::BuildRunForm(TStream& Stream) {
  auto* form = new TForm(Application);
  try {
    if (FindResource(ResourceType::Icon, "RUNTIMEICON")) form->Icon()->LoadFromResourceName("RUNTIMEICON");
    ReadForm(Stream, form);
    // Set after ReadForm, so these handlers replace whatever reading the stream put there.
    form->OnClose = [this](TObject* sender, TCloseAction& action) { RunFormClose(sender, action); };
    form->OnResize = [this](TObject* sender) { ScaleRunForm(sender); };
    form->Show();
    form->SetHelpContext(20);
  } catch (...) {
    delete form;
    throw;
  }
  // DesignInfo keeps the opening size for good, while Tag follows the latest size. Resizes during
  // Show find no layout recorded yet, so ScaleRunForm leaves them alone.
  form->Tag = PackSize(form->Width(), form->Height());
  form->DesignInfo = static_cast<int32_t>(form->Tag);
  OpeningLayout& layout = OpeningLayouts()[form];
  layout.fontHeight = form->Font()->Height();
  Record(form, layout);
  AddWindowEntry(form, form->Caption(), false);
  RunFormOpened = 1;
  return form;
}

TForm* TBrevanMainForm_Vusk::OpenForRun(const std::string& Name) {
  int handle = -1;
  TForm* form = nullptr;
  try {
    // The stream lives inside the try block, so it is gone before FileClose runs on either path.
    // The handle stays -1 unless OpenFormFile sets it.
    std::unique_ptr<TStream> stream = OpenFormFile(Name.substr(0, FileNameLimit), &handle, FormRunMode);
    form = BuildRunForm(*stream);
  } catch (...) {
    if (handle >= 0) FileClose(handle);
    UpdateCommands();
    throw;
  }
  if (handle >= 0) FileClose(handle);
  UpdateCommands();
  return form;
}

// A file that fails to open is reported and the dialog comes back; the first success ends the
// loop. Cancelling closes the main window unless DesignMode is set.
void TBrevanMainForm_Vusk::RunOpenLoop() {
  while (OpenDialog->Execute()) {
    try {
      FreeSplashForm();
      OpenForRun(OpenDialog->FileName);
      return;
    } catch (...) {
      Application->HandleException(this);
    }
  }
  if (!DesignMode) Close();
}

void TBrevanMainForm_Vusk::RunFormClose(TObject* Sender, TCloseAction& Action) {
  Action = caFree;
  auto* form = static_cast<TCustomForm*>(Sender);
  OpeningLayouts().erase(form);
  RemoveWindowEntry(form);
  if (LabelForm == form) SetCurrentForm(nullptr);
  // Posted rather than sent, so that the visibility is settled after this close handler has
  // returned.
  win::PostMessage(Handle(), PWM_FIXDESIGNMODE, 0, 2);
}

void TBrevanMainForm_Vusk::ScaleRunForm(TObject* Sender) {
  auto* form = static_cast<TForm*>(Sender);
  // The SetBounds on the form further down can raise OnResize again, and the flag stops that from
  // recursing.
  if (ScalingRunForm || form->WindowState() == wsMinimized) return;
  const auto found = OpeningLayouts().find(form);
  if (found == OpeningLayouts().end()) return;
  const int w0 = PackedWidth(form->DesignInfo);
  const int h0 = PackedHeight(form->DesignInfo);
  const int w1 = form->Width();
  if (w0 == 0 || w1 == 0) return;
  ScalingRunForm = 1;
  try {
    const OpeningLayout& layout = found->second;
    // A form opened at 400 by 300 and dragged to 600 wide scales by 600/400: a control 75 wide
    // becomes 113, and the form's height becomes 450 whatever height the drag gave it.
    form->Font()->SetHeight(Scale(layout.fontHeight, w1, w0));
    for (const OpeningLayout::Item& item : layout.items) {
      // A control with ParentFont set takes its font from its parent, so only fonts of its own are
      // scaled here.
      if (!item.control->ParentFont()) item.control->Font()->SetHeight(Scale(item.fontHeight, w1, w0));
      item.control->SetBounds(Scale(item.bounds.left, w1, w0), Scale(item.bounds.top, w1, w0),
                              Scale(item.bounds.Width(), w1, w0), Scale(item.bounds.Height(), w1, w0));
    }
    form->SetBounds(form->Left(), form->Top(), w1, Scale(h0, w1, w0));
    form->Tag = PackSize(form->Width(), form->Height());
    form->Invalidate();
  } catch (...) {
    // Without this reset one failed scaling would stop every run-time form from scaling again.
    ScalingRunForm = 0;
    throw;
  }
  ScalingRunForm = 0;
}

}  // namespace brevan
