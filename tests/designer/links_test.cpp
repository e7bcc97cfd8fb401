/*
 * Checks that a non-visual component which names its container in a property is shown inside that
 * container. The fixture writes a settings file pairing a class with its link property and the
 * container classes allowed, and each test then places, copies, deletes or reads such components.
 * The component itself has no place on the form; its token does, so the checks compare the token's
 * parent with the Host property.
 */
#include <cstdio>
#include <fstream>

#include "designer/tokens.h"
#include "designertesting.h"
#include "platform/classes/registry.h"
#include "platform/widgets/extctrls.h"
#include "platform/widgets/notebooks.h"
#include "support/tempdir.h"

namespace brevan {

// A non-visual component that lives in a container it names, and one that
// inherits the link of its class.
class TLinkedThing : public TComponent {
  BREVAN_CLASS(TLinkedThing, TComponent)
  using TComponent::TComponent;
  TComponent* Host() const { return host_; }
  void SetHost(TComponent* value) { host_ = value; }

 private:
  TComponent* host_ = nullptr;
};
class TLinkedChild : public TLinkedThing {
  BREVAN_CLASS(TLinkedChild, TLinkedThing)
  using TLinkedThing::TLinkedThing;
};
// Host is published with the type TWinControl though its accessors pass TComponent, and the child
// class adds no property and inherits this one.
BREVAN_PUBLISHED(TLinkedThing) { p.Property<&TLinkedThing::Host, &TLinkedThing::SetHost>("Host").OfType(TWinControl::StaticClass()->TypeInfo); }
BREVAN_CLASS_INFO(TLinkedChild)

namespace designertest {
namespace {

class LinksTest : public DesignerTest {
 protected:
  LinksTest() {
    RegisterClasses({TLinkedThing::StaticClass(), TLinkedChild::StaticClass()});
    settings = temp.Path("links.map");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before its path is handed on.
    std::ofstream(settings) << "[Freakers]\nTLinkedThing=Host,TPanel\nTNotebook=\n";
    centre.Settings = settings;
  }
  void Click(int x, int y) {
    const win::POINT p = At(x, y);
    driver.AdvanceTime(1000);
    driver.Click(p.x, p.y);
    Pump();
  }
  TLinkedThing* Place(TClass cls, int x, int y) {
    centre.Picked = cls;
    Click(x, y);
    // The placed component becomes the selection; the selected item is its token, so ComponentOf
    // leads back to it. The cast holds just for TLinkedThing and its descendants.
    return static_cast<TLinkedThing*>(editor->ComponentOf(editor->Selection().at(0)));
  }
  testing::ScopedTempDir temp;
  std::string settings;
};

const std::string Containers = FormText(
    "  object Panel1: TPanel\n    Left = 8\n    Top = 8\n    Width = 150\n    Height = 120\n  end\n"
    "  object GroupBox1: TGroupBox\n    Left = 160\n    Top = 8\n    Width = 150\n    Height = 120\n  end\n");

TEST_F(LinksTest, PlacedOnTheFormInAListedContainerAndInAnUnlistedOne) {
  Open(Containers);
  TLinkedThing* onForm = Place(TLinkedThing::StaticClass(), 100, 180);
  EXPECT_EQ(onForm->Host(), nullptr);
  EXPECT_EQ(editor->TokenOf(onForm)->Parent(), form);
  // The parent class's entry links the child class.
  TLinkedThing* inPanel = Place(TLinkedChild::StaticClass(), 40, 40);
  EXPECT_EQ(inPanel->Host(), Find("Panel1"));
  EXPECT_EQ(editor->TokenOf(inPanel)->Parent(), Find("Panel1"));
  EXPECT_EQ(editor->TokenOf(inPanel)->Left(), 40 - 8);
  // Not a listed container: onto the form, where it was on the screen.
  TLinkedThing* inGroup = Place(TLinkedThing::StaticClass(), 200, 40);
  EXPECT_EQ(inGroup->Host(), nullptr);
  EXPECT_EQ(editor->TokenOf(inGroup)->Parent(), form);
  EXPECT_EQ(editor->TokenOf(inGroup)->Left(), 200);
  EXPECT_EQ(editor->LinkedComponents.size(), 3u);
}

TEST_F(LinksTest, SettingThePropertyMovesItAtTheNextChange) {
  Open(Containers);
  TLinkedThing* thing = Place(TLinkedThing::StaticClass(), 100, 180);
  TComponentHolder* token = editor->TokenOf(thing);
  thing->SetHost(Find("Panel1"));
  editor->Modified();
  EXPECT_EQ(token->Parent(), Find("Panel1"));
  // The click at 100 had been snapped: 100 + 4 = 104 is a multiple of 8.
  EXPECT_EQ(token->Left(), 104);  // the numbers kept, in the new parent
  thing->SetHost(nullptr);
  editor->Modified();
  EXPECT_EQ(token->Parent(), form);
}

TEST_F(LinksTest, CopyingAndDeletingAContainerTakeItsLinkedComponents) {
  Open(Containers);
  TLinkedThing* thing = Place(TLinkedThing::StaticClass(), 40, 40);
  // Only the panel is selected; the component comes along through its Host link.
  editor->SelectOnly(Find("Panel1"));
  editor->CopySelection();
  editor->DeleteSelection();
  EXPECT_EQ(form->FindComponent("LinkedThing1"), nullptr);
  (void)thing;
  editor->PasteClipboard();
  // The deleted object is gone and this is a new one, so it is looked up by name.
  auto* pasted = static_cast<TLinkedThing*>(form->FindComponent("LinkedThing1"));
  ASSERT_NE(pasted, nullptr);
  ASSERT_NE(Find("Panel1"), nullptr);
  EXPECT_EQ(pasted->Host(), Find("Panel1"));
  EXPECT_EQ(editor->TokenOf(pasted)->Parent(), Find("Panel1"));
}

TEST_F(LinksTest, AFormReadWithLinksAndAnUnknownContainerClass) {
  std::ofstream(settings) << "[Freakers]\nTLinkedThing=Host,TNoSuchClass,TPanel\n";
  // The last four characters are the form's closing line; it is taken off to add one more object
  // and put back at the end.
  Open(Containers.substr(0, Containers.size() - 4) +
       "  object LinkedThing1: TLinkedThing\n    Left = 20\n    Top = 30\n    Host = Panel1\n  end\nend\n");
  auto* thing = static_cast<TLinkedThing*>(form->FindComponent("LinkedThing1"));
  EXPECT_EQ(editor->TokenOf(thing)->Parent(), Find("Panel1"));
  EXPECT_EQ(thing->Host(), Find("Panel1"));
}

}  // namespace
}  // namespace designertest
}  // namespace brevan
