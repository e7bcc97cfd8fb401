// The rules checked after every action of the soak.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "controls/utilities.h"
#include "designer/handles.h"
#include "designer/tokens.h"
#include "inspector/inspector.h"
#include "platform/classes/converters.h"
#include "inspector/loader.h"
#include "inspector/peedit2.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/user.h"
#include "shell/formcheck.h"
#include "shell/formfiles.h"
#include "soak.h"

namespace brevan::soak {

namespace {

std::string Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A form file's bytes, and the form stream behind its header (a text
// file's binary form).
struct TContents {
  std::string Bytes;
  std::string Stream;
};

TContents Contents(const std::string& file) { return {Bytes(file), FormFileStream(file)}; }

// A conversion names a binary file's resource after the form's class, a
// save after the file: binary files are compared behind their headers.
bool SameForm(const std::string& file, const TContents& before, bool text) {
  const TContents now = Contents(file);
  return text ? now.Bytes == before.Bytes : now.Stream == before.Stream;
}

std::vector<std::string> NamesOf(TComponent* form) {
  std::vector<std::string> names;
  for (int i = 0; i < form->ComponentCount(); ++i) names.push_back(form->Components(i)->Name());
  std::sort(names.begin(), names.end());
  return names;
}

// The first line, as text, where the file's form differs from a stream.
std::string Difference(const std::string& stream, const std::string& file) {
  std::string was, now;
  BinaryToText(stream, was);
  BinaryToText(FormFileStream(file), now);
  std::istringstream a(was), b(now);
  std::string x, y, object;
  for (;;) {
    const bool more = static_cast<bool>(std::getline(a, x)) | static_cast<bool>(std::getline(b, y));
    if (!more) return ", ";
    if (x.find("object ") != std::string::npos) object = x;
    if (x != y) return "\n  in: " + object + "\n  was: " + x + "\n  now: " + y + "\n";
    x.clear();
    y.clear();
  }
}

}  // namespace

void Soak::CheckAll() {
  ASSERT_EQ(FormEditors.size(), files.size()) << Where();
  for (TFormEditor2* editor : FormEditors) {
    CheckEditor(editor);
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(win::GetCapture(), 0u) << Where();
  CheckInspector();
  if (HasFatalFailure()) return;
  CheckBoxes();
}

void Soak::CheckEditor(TFormEditor2* editor) {
  TForm* form = editor->EditedForm();
  ASSERT_NE(form, nullptr) << Where();
  const std::string where = form->Name() + " at " + Where();
  // Between actions no gesture is under way; a press whose release went to
  // another window waits for the next move over the form to end it.
  ASSERT_TRUE(editor->MouseState == msIdle || editor->MouseState == msPressed)
      << static_cast<int>(editor->MouseState) << " " << where;

  // The selection: items of this form, each once, the form itself never.
  const std::vector<TControl*>& sel = editor->Selection();
  std::set<TControl*> seen;
  for (TControl* item : sel) {
    ASSERT_TRUE(seen.insert(item).second) << where;
    ASSERT_NE(item, form) << where;
    ASSERT_TRUE(editor->IsSelected(item)) << where;
    ASSERT_EQ(editor->ComponentOf(item)->Owner(), form) << where;
    bool onForm = false;
    for (TWinControl* p = item->Parent(); p; p = p->Parent()) onForm |= p == form;
    ASSERT_TRUE(onForm) << item->Name() << " under " << (item->Parent() ? item->Parent()->Name() : "nothing") << ", "
                        << where;
  }
  std::vector<TControl*> top;
  for (TControl* item : sel) {
    bool under = false;
    for (TWinControl* p = item->Parent(); p && p != form; p = p->Parent()) under |= seen.contains(p);
    if (!under) top.push_back(item);
  }
  ASSERT_EQ(editor->TopSelection(), top) << where;

  // The handles show exactly around a single selected item.
  for (int i = 0; i < 8; ++i) {
    const win::HWND handle = editor->Handle(i) ? editor->Handle(i)->HandleWindow : 0;
    const bool shown = handle && win::IsWindowVisible(handle);
    if (sel.size() != 1) {
      ASSERT_FALSE(shown) << "handle " << i << " with " << sel.size() << " selected, " << where;
      continue;
    }
    const win::RECT expected = editor->HandleRect(i, sel[0]);
    if (expected.IsEmpty()) continue;
    ASSERT_TRUE(shown) << "handle " << i << " of " << sel[0]->Name() << ", " << where;
    win::RECT r{};
    win::GetWindowRect(handle, &r);
    const win::POINT at = form->ScreenToClient({r.left, r.top});
    const std::string place = "handle " + std::to_string(i) + " of " + sel[0]->Name() + " (form scrolled by " +
                              std::to_string(form->HorzScrollBar()->Position()) + "," +
                              std::to_string(form->VertScrollBar()->Position()) + "), ";
    ASSERT_EQ(at.x, expected.left) << place << where;
    ASSERT_EQ(at.y, expected.top) << place << where;
  }

  // Components: owned by the form, named uniquely, the non-visual ones
  // each with its token on the form.
  // (The form's own name is checked among the forms, so a component may
  // share it.)
  std::set<std::string> names;
  std::set<TComponent*> components;
  int nonVisual = 0;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TComponent* c = form->Components(i);
    components.insert(c);
    ASSERT_EQ(c->Owner(), form) << where;
    // A component may be left without a name; a name is an identifier.
    if (!c->Name().empty()) {
      ASSERT_TRUE(IsValidIdent(c->Name())) << "'" << c->Name() << "' " << where;
      ASSERT_TRUE(names.insert(Upper(c->Name())).second) << c->Name() << " twice, " << where;
    }
    if (Is<TControl>(c)) continue;
    ++nonVisual;
    TComponentHolder* token = editor->TokenOf(c);
    ASSERT_NE(token, nullptr) << c->Name() << " without its token, " << where;
    ASSERT_EQ(token->Component, c) << where;
    ASSERT_NE(token->Parent(), nullptr) << c->Name() << "'s token, " << where;
  }
  // Every control on the form is a live token or owned by the form, itself
  // or through the component it is part of (a notebook's pages).
  std::vector<TControl*> controls;
  Controls(form, controls);
  int tokens = 0;
  for (TControl* c : controls) {
    if (auto* token = As<TComponentHolder>(c)) {
      ++tokens;
      ASSERT_TRUE(components.contains(token->Component)) << "a token of nothing, " << where;
      continue;
    }
    TComponent* owner = c;
    while (owner && !components.contains(owner)) owner = owner->Owner();
    ASSERT_NE(owner, nullptr) << c->Name() << " (" << c->ClassName() << ") without owner, " << where;
  }
  ASSERT_EQ(tokens, nonVisual) << where;
}

void Soak::CheckInspector() {
  TInspector* inspector = main->InspectorWindow;
  TFormEditor2* editor = CurrentEditor();
  if (!editor) {
    ASSERT_EQ(inspector->CurrentForm(), nullptr) << Where();
    return;
  }
  TForm* form = editor->EditedForm();
  ASSERT_EQ(inspector->CurrentDesigner(), editor) << Where();
  ASSERT_EQ(inspector->CurrentForm(), form) << Where();
  std::vector<TComponent*> expected;
  for (TControl* item : editor->Selection()) expected.push_back(editor->ComponentOf(item));
  if (expected.empty()) expected.push_back(form);
  // The control line is made when a selection arrives; a rename in the
  // inspector leaves the old name on it until the next one.
  const std::string line = inspector->LCurrentControl->Caption();
  if (!editor->Selection().empty()) {
    ASSERT_EQ(line.substr(line.find(' ') + 1), ShortClassName(expected[0]->ClassName())) << Where();
  }
  const std::set<TComponent*> wanted(expected.begin(), expected.end());
  int rows = 0;
  for (int i = 0; i < inspector->ComponentCount(); ++i) {
    auto* cell = dynamic_cast<TVpe*>(inspector->Components(i));
    if (!cell || !cell->PropertyEditor()) continue;
    ++rows;
    TPropertyEditor* property = cell->PropertyEditor();
    std::set<TComponent*> edited;
    for (int k = 0; k < property->PropCount(); ++k) edited.insert(dynamic_cast<TComponent*>(property->GetComponent(k)));
    ASSERT_EQ(edited, wanted) << "row " << property->GetName() << ", " << Where();
    // The row shows the value the components hold now. (The Window menu
    // restores a minimised form through its WindowState, which the designer
    // is not told of, so that row may show the state it was given.)
    if (cell->VisualEditor() && cell->VisualEditor()->GetModified()) continue;
    if (property->GetName() == "WindowState") continue;
    const std::string shown = property->AllEqual() ? NiceValueName(property, property->GetValue()) : "";
    ASSERT_EQ(cell->Caption(), shown) << "row " << property->GetName() << ", " << Where();
  }
  ASSERT_GT(rows, 0) << Where();
}

TFormEditor2* Soak::Reopen(const std::string& file) {
  if (TFormEditor2* editor = EditorOfFile(file)) {
    EXPECT_TRUE(main->CloseEditor(editor->EditedForm(), false)) << file << ", " << Where();
    Settle();
  }
  main->OpenForEdit(file);
  Settle();
  TFormEditor2* editor = EditorOfFile(file);
  EXPECT_NE(editor, nullptr) << file << ", " << Where();
  return editor;
}

void Soak::SavedAgain(TFormEditor2* editor) {
  main->SetCurrentForm(editor->EditedForm());
  EXPECT_TRUE(main->SaveForm(editor->EditedForm(), false)) << Where();
  Settle();
}

void Soak::CheckSavedFile(const std::string& file) {
  const std::vector<std::string> names = NamesOf(EditorOfFile(file)->EditedForm());
  // The same form in the other format: converted there and back to what
  // was saved, and opened there and saved again to what it holds.
  const bool text = IsTextFormFile(file);
  const std::string other = dir.Path(text ? "other.BVX" : "other.TXT");
  const std::string back = dir.Path(text ? "back.TXT" : "back.BVX");
  std::filesystem::remove(other);
  std::filesystem::remove(back);
  ConvertFormFile(file, other, text ? TConversion::TextToBinary : TConversion::BinaryToText);
  ConvertFormFile(other, back, text ? TConversion::BinaryToText : TConversion::TextToBinary);
  ASSERT_TRUE(SameForm(back, Contents(file), text)) << file << " through " << other << ", " << Where();
  const TContents converted = Contents(other);
  TFormEditor2* editor = Reopen(other);
  ASSERT_NE(editor, nullptr);
  SavedAgain(editor);
  ASSERT_TRUE(SameForm(other, converted, !text)) << other << Difference(converted.Stream, other) << Where();
  ASSERT_TRUE(main->CloseEditor(editor->EditedForm(), false)) << Where();
  Settle();
  // The file itself, reopened and saved again.
  const TContents saved = Contents(file);
  editor = Reopen(file);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(NamesOf(editor->EditedForm()), names) << Where();
  SavedAgain(editor);
  ASSERT_TRUE(SameForm(file, saved, text)) << file << Difference(saved.Stream, file) << Where();
}

void Soak::CheckBoxes() {
  // A value typed into the inspector that the property refuses is told in a
  // box, and nothing changes; after any other action a box is a fault.
  if (!typed) {
    for (const std::string& text : newBoxes) ADD_FAILURE() << "the box \"" << text << "\", " << Where();
  }
  newBoxes.clear();
  typed = false;
}

}  // namespace brevan::soak
