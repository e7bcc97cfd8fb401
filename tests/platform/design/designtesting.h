#pragma once
// A form designer that behaves as the Design Centre's does (no event
// methods at all), and a fixture with a designed form on a headless display.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/design/propedit.h"
#include "platform/widgets/application.h"
#include "platform/widgets/form.h"
#include "support/driver.h"

namespace brevan::designtest {

class TNullDesigner : public TFormDesigner {
 public:
  bool IsDesignMsg(TControl*, TMessage&) override { return false; }
  void Modified() override { ++Modifications; }
  void Notification(TComponent*, TOperation) override {}
  void PaintGrid() override {}
  void ValidateRename(TComponent*, const std::string& CurName,
                      const std::string& NewName) override {
    Renames.push_back(CurName + ">" + NewName);
  }
  TMethod CreateMethod(const std::string&, const TTypeInfo*) override { return {}; }
  std::string GetMethodName(const TMethod&) override { return "NullName"; }
  void GetMethods(const TTypeInfo*, const TGetStrProc& Proc) override { Proc("NoNamesAtAll"); }
  std::string GetPrivateDirectory() override { return {}; }
  bool MethodExists(const std::string&) override { return false; }
  void RenameMethod(const std::string&, const std::string&) override {}
  void ShowMethod(const std::string&) override {}

  int Modifications = 0;
  std::vector<std::string> Renames;
};

// The editors the Design Centre registers at start-up, in its order.
void RegisterDesignCentreEditors();

class DesignTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  DesignTest();
  ~DesignTest() override;

  void Pump();
  // Runs one step each time the program idles, as a user acting on a modal
  // box would; the steps after the box closes never run.
  void WhileModal(std::vector<std::function<void()>> steps);
  // The editors GetComponentProperties hands out for these components.
  std::vector<std::unique_ptr<TPropertyEditor>> Editors(std::initializer_list<TComponent*> components,
                                                        TTypeKinds filter = tkProperties);
  std::vector<std::string> Names(const std::vector<std::unique_ptr<TPropertyEditor>>& editors);
  // The editor of one property (dotted for sub-properties: "Font.Style.fsBold").
  std::unique_ptr<TPropertyEditor> Editor(std::initializer_list<TComponent*> components,
                                          const std::string& path,
                                          TTypeKinds filter = tkProperties);

  testing::Driver driver;
  TApplication* app;
  TForm* form;
  TNullDesigner designer;
};

}  // namespace brevan::designtest
