/*
 * Sets up a form designer whose Design Centre and inspector are recorders inside the test fixture.
 * The constructor registers the standard classes, creates the application and points the shared
 * links at the recorders. Open then converts a text form to binary and loads it into a new editor;
 * Find and At need that form, so Open has to come first.
 */
#include "designertesting.h"

#include "platform/classes/converters.h"
#include "platform/widgets/standardclasses.h"

namespace brevan::designertest {

void RecordingInspector::SelectionChanged(std::unique_ptr<TComponentList> List,
                                          TFormDesigner* Designer) {
  Last.clear();
  if (!List) {
    Last.push_back("none");
    // Only the designer that is current may clear this; a null list from another one leaves the
    // current designer in place.
    if (Designer == Current) Current = nullptr;
    Log.push_back("selection none");
    return;
  }
  Current = Designer;
  std::string entry = "selection";
  for (int i = 0; i < List->Count(); ++i) {
    Last.push_back(List->Items(i)->Name());
    entry += " " + List->Items(i)->Name();
  }
  Log.push_back(entry);
}

DesignerTest::DesignerTest() {
  RegisterStandardClasses();
  app = new TApplication(nullptr);
  DesignCentre = &centre;
  Inspector = &inspector;
}

DesignerTest::~DesignerTest() {
  // The editor goes first, while the application and both links it may still use are alive.
  editor.reset();
  delete app;
  DesignCentre = nullptr;
  Inspector = nullptr;
}

void DesignerTest::Pump() {
  app->ProcessMessages();
  driver.RunUntilIdle();
}

TForm* DesignerTest::Open(const std::string& text, const std::string& name, int handle) {
  std::string binary;
  TextToBinary(text, binary);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  editor = std::make_unique<TFormEditor2>();
  editor->LoadForm(&stream, name, handle);
  form = editor->EditedForm();
  Pump();
  return form;
}

TControl* DesignerTest::Find(const std::string& name) const {
  return As<TControl>(form->FindComponent(name));
}

win::POINT DesignerTest::At(int x, int y) const { return form->ClientToScreen({x, y}); }

std::vector<std::string> DesignerTest::Names(const std::vector<TControl*>& items) {
  std::vector<std::string> names;
  for (TControl* c : items) names.push_back(c->Name());
  return names;
}

std::string FormText(const std::string& children) {
  return "object Form1: TForm\n  Left = 40\n  Top = 30\n  Width = 320\n  Height = 240\n"
         "  Caption = 'Form1'\n" +
         children + "end\n";
}

}  // namespace brevan::designertest
