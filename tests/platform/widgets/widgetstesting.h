#pragma once
// Small controls and a designer for the control framework's tests, and the
// application fixture, titled for them.
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/form.h"
#include "platform/widgets/screen.h"
#include "support/appfixture.h"

namespace brevan::widgetstest {

// A container that paints itself in its colour.
class TTestPanel : public TCustomControl {
  BREVAN_CLASS(TTestPanel, TCustomControl)
  explicit TTestPanel(TComponent* AOwner);
  int Paints = 0;

 protected:
  void Paint() override;
};

// A windowless control that fills itself and counts its clicks.
class TTestShape : public TGraphicControl {
  BREVAN_CLASS(TTestShape, TGraphicControl)
  explicit TTestShape(TComponent* AOwner);
  int Clicks = 0;
  int Paints = 0;

 protected:
  void Click() override;
  void Paint() override;
};

// The window system's edit control as a component.
class TTestEdit : public TWinControl {
  BREVAN_CLASS(TTestEdit, TWinControl)
  explicit TTestEdit(TComponent* AOwner);
  std::vector<win::WORD> Commands;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
};

// A windowed control that is clicked (and so may end a modal loop).
class TTestButton : public TCustomControl {
  BREVAN_CLASS(TTestButton, TCustomControl)
  explicit TTestButton(TComponent* AOwner);
  TModalResult ModalResult = mrNone;

 protected:
  void Click() override;
};

// Records what a designed form hands over; consumes what it is told to.
class TRecordingDesigner : public TDesigner {
 public:
  struct Offered {
    TControl* Sender;
    win::UINT Msg;
  };
  bool IsDesignMsg(TControl* Sender, TMessage& Message) override;
  void Modified() override {}
  void Notification(TComponent* AComponent, TOperation Operation) override {
    Notifications.push_back({AComponent, Operation});
  }
  void PaintGrid() override { ++GridPaints; }
  void ValidateRename(TComponent* AComponent, const std::string& CurName,
                      const std::string& NewName) override {
    Renames.push_back(CurName + ">" + NewName);
    static_cast<void>(AComponent);
  }

  std::function<bool(TControl*, TMessage&)> Hook;
  std::vector<Offered> Messages;
  std::vector<std::pair<TComponent*, TOperation>> Notifications;
  std::vector<std::string> Renames;
  int GridPaints = 0;

  bool Saw(TControl* sender, win::UINT msg) const;
};

// The head of a text form of a 200 by 100 holder, as the files' writer puts it.
inline constexpr const char* HolderHead =
    "object Holder: THolder\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  AutoScroll = False\n"
    "  ClientHeight = 100\n"
    "  ClientWidth = 200\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 13\n";

class WidgetsTest : public testing::AppTest {
 protected:
  WidgetsTest() : AppTest("Widgets", true) {}

  // A text form (LF line ends) as the binary form it stands for.
  static std::string Binary(const std::string& text);
  // A new run-time form read from a binary form.
  TForm* ReadBinary(const std::string& binary);
  // A form read from a text form, shown unless told not to.
  TForm* ReadForm(const std::string& text, bool show = true);
  // A form as the form editor has it: shown, designing under designer (who
  // must outlive it), and read from a binary form when one is given.
  TForm* DesignedForm(TRecordingDesigner& designer, const std::string& binary = {});
  // The form written back as a binary form, and as a text form with LF line ends.
  static std::string WriteBinary(TComponent* root);
  static std::string WriteForm(TComponent* root);
};

}  // namespace brevan::widgetstest
