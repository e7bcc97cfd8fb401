// The inspector behind a real form editor: a click on a control shows its
// rows, and the form going out of view empties the inspector.
#include <gtest/gtest.h>

#include "designertesting.h"
#include "inspector/inspector.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "support/tempdir.h"
#include "threads/scheduler.h"
#include "threads/threadstacks.h"

#include <fstream>

namespace brevan::designertest {
namespace {

class TSettingsHost : public TInspectorHost {
 public:
  TSettingsHost() {
    const std::string path = dir.Path("Property.map");
    std::ofstream(path) << "[TComponent]\n_All=All\n";
    settings = std::make_unique<TIniFile>(path);
  }
  void SetCurrentForm(TForm* Form) override { Current = Form; }
  const TIniFile* SettingsFile() const override { return settings.get(); }
  TForm* Current = nullptr;
  testing::ScopedTempDir dir;
  std::unique_ptr<TIniFile> settings;
};

class InspectorWithDesigner : public DesignerTest {
 protected:
  InspectorWithDesigner() {
    StartThreadLibrary();
    SetRootStackTop(RootStackBottom() - 17000 * StackScale);
    Inspector = nullptr;
    real = new TInspector(app, &host);
    real->Show();
  }
  ~InspectorWithDesigner() override {
    editor.reset();
    delete real;
  }
  void Settle() {
    Pump();
    while (TheLoader->Running) Yield();
    Pump();
  }

  TSettingsHost host;
  TInspector* real;
};

TEST_F(InspectorWithDesigner, ClickedControlShowsItsRows) {
  Open(FormText("  object Edit1: TEdit\n    Left = 16\n    Top = 16\n    Width = 75\n"
                "    Height = 25\n  end\n"));
  Settle();
  win::POINT p = At(30, 25);
  driver.Click(p.x, p.y);
  Settle();
  EXPECT_EQ(real->CurrentForm(), form);
  EXPECT_EQ(host.Current, form);
  EXPECT_EQ(real->LCurrentControl->Caption(), "Edit1 Edit");
  bool named = false;
  for (int i = 0; i < real->ComponentCount(); ++i)
    if (auto* cell = dynamic_cast<TVpe*>(real->Components(i)); cell && cell->PropertyEditor()->GetName() == "Name")
      named = cell->Caption() == "Edit1";
  EXPECT_TRUE(named);
  editor.reset();
  Settle();
  EXPECT_EQ(real->CurrentForm(), nullptr);
  EXPECT_EQ(real->LCurrentForm->Caption(), "");
}

}  // namespace
}  // namespace brevan::designertest
