// Every standard class is made as its published defaults say: a property the
// writer leaves out because it holds its default must read back as that
// value, or a form loses it on the way through its file.
#include <gtest/gtest.h>

#include "platform/classes/registry.h"
#include "stdctrls_testing.h"

namespace brevan::widgetstest {
namespace {

using Defaults = StdCtrlsTest;

TEST_F(Defaults, AFreshComponentHoldsEveryStoredDefault) {
  static const char* const classes[] = {
      "TForm",        "TLabel",       "TEdit",          "TMemo",       "TButton",     "TCheckBox",
      "TRadioButton", "TListBox",     "TComboBox",      "TScrollBar",  "TGroupBox",   "TRadioGroup",
      "TPanel",       "TBitBtn",      "TSpeedButton",   "TMaskEdit",   "TStringGrid", "TDrawGrid",
      "TImage",       "TShape",       "TBevel",         "TScrollBox",  "TTabSet",     "TNotebook",
      "TTabbedNotebook", "THeader",   "TOutline",       "TPaintBox",   "TSpinEdit",   "TColorGrid",
      "TTimer",       "TMainMenu",    "TPopupMenu",     "TMenuItem"};
  TForm* form = MakeForm();
  for (const char* name : classes) {
    SCOPED_TRACE(name);
    const TClass c = GetClass(name);
    ASSERT_NE(c, nullptr);
    TObject* made = c->Create(form);
    auto* component = static_cast<TComponent*>(made);
    for (const TPropInfo& prop : c->Properties()) {
      if (!prop.HasDefault || !prop.GetOrd) continue;
      EXPECT_EQ(prop.GetOrd(made), prop.Default) << prop.Name;
    }
    delete component;
  }
}

}  // namespace
}  // namespace brevan::widgetstest
