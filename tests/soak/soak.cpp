/*
 * Sets up a long run of actions on the form designer and keeps the records needed to explain a
 * failure. Three forms are built as text, written to files and opened for editing; message boxes
 * are answered at once and counted. The constructor makes the application, but main is set only by
 * Start, which must come before the helpers that ask for the current form. Pump handles what is
 * waiting, and Settle also waits for the loader.
 */
#include "soak.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "inspector/loader.h"
#include "platform/user/user.h"
#include "shell/formfiles.h"
#include "shell/startup.h"
#include "threads/scheduler.h"

namespace brevan::soak {

namespace {

// Indents each line of the body two blanks deeper than the object. Children are therefore made
// with an empty indent and put into the body of their parent: a label in Panel1, itself at 2, ends
// up at 4 and its properties at 6.
std::string Object(const std::string& indent, const std::string& name, const std::string& type,
                   const std::string& body) {
  std::string text = indent + "object " + name + ": " + type + "\n";
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) text += indent + "  " + line + "\n";
  return text + indent + "end\n";
}

std::string Bounds(int left, int top, int width, int height) {
  return "Left = " + std::to_string(left) + "\nTop = " + std::to_string(top) + "\nWidth = " +
         std::to_string(width) + "\nHeight = " + std::to_string(height) + "\n";
}

std::string FormText(const std::string& name, int left, int top, int width, int height, const std::string& body) {
  std::string text = "object " + name + ": TForm\n";
  std::istringstream lines(Bounds(left, top, width, height) + "Caption = '" + name + "'\nAutoScroll = False\n");
  for (std::string line; std::getline(lines, line);) text += "  " + line + "\n";
  // The body goes in as it stands, so its objects must bring their own two blanks and a final line
  // break.
  return text + body + "end\n";
}

// A form of the common controls, non-visual components and a container.
std::string FirstForm() {
  std::string panel = Bounds(180, 90, 180, 120) + "TabOrder = 2\n" + Object("", "CheckBox1", "TCheckBox", Bounds(8, 8, 97, 17) +
                                                            "Caption = 'Check'\nTabOrder = 0\n") +
                      Object("", "Label2", "TLabel", Bounds(8, 40, 40, 13) + "Caption = 'Inner'\n");
  return FormText("Pumps", 200, 90, 400, 300,
                  Object("  ", "Label1", "TLabel", Bounds(16, 16, 60, 13) + "Caption = 'Pressure'\n") +
                      Object("  ", "Edit1", "TEdit", Bounds(16, 40, 121, 20) + "TabOrder = 0\nText = 'Edit1'\n") +
                      Object("  ", "Button1", "TButton", Bounds(16, 80, 75, 25) + "Caption = 'Go'\nTabOrder = 1\n") +
                      Object("  ", "Panel1", "TPanel", panel) +
                      Object("  ", "OpenDialog1", "TOpenDialog", "Left = 300\nTop = 16\n") +
                      Object("  ", "Timer1", "TTimer", "Left = 340\nTop = 16\n"));
}

std::string SecondForm() {
  std::string group = Bounds(200, 20, 140, 90) + "Caption = 'Mode'\nTabOrder = 2\n" +
                      Object("", "RadioButton1", "TRadioButton", Bounds(8, 20, 100, 17) + "Caption = 'One'\nTabOrder = 0\n") +
                      Object("", "RadioButton2", "TRadioButton", Bounds(8, 44, 100, 17) + "Caption = 'Two'\nTabOrder = 1\n");
  return FormText("Tanks", 610, 90, 400, 300,
                  Object("  ", "Memo1", "TMemo", Bounds(8, 8, 180, 89) + "Lines.Strings = (\n  'Memo1')\nTabOrder = 0\n") +
                      Object("  ", "ListBox1", "TListBox", Bounds(8, 110, 120, 97) + "TabOrder = 1\n") +
                      Object("  ", "GroupBox1", "TGroupBox", group) +
                      Object("  ", "Shape1", "TShape", Bounds(140, 130, 65, 65) + "Shape = stCircle\n") +
                      Object("  ", "Bevel1", "TBevel", Bounds(220, 130, 120, 50)) +
                      Object("  ", "ComboBox1", "TComboBox", Bounds(8, 220, 145, 21) + "TabOrder = 3\n") +
                      Object("  ", "OpenDialog1", "TOpenDialog", "Left = 300\nTop = 200\n"));
}

// Many components, nested two deep, as the larger forms in use are.
std::string ThirdForm() {
  std::string body;
  int labels = 0, edits = 0, panels = 0;
  const auto child = [&](const std::string& indent, int x, int y) {
    if ((x + y) % 2)
      return Object(indent, "Label" + std::to_string(++labels), "TLabel", Bounds(x, y, 30, 14) + "Caption = 'L'\n");
    return Object(indent, "Edit" + std::to_string(++edits), "TEdit", Bounds(x, y, 30, 18));
  };
  for (int p = 0; p < 12; ++p) {
    std::string inner = Bounds(4, 50, 100, 38);
    for (int c = 0; c < 2; ++c) inner += child("", 4 + c * 40, 4);
    // Five panels to a row: p = 7 gives left 8 + 2 * 120 = 248 and top 8 + 1 * 100 = 108. At 112
    // by 92 the panels leave gaps of 8.
    std::string outer = Bounds(8 + (p % 5) * 120, 8 + (p / 5) * 100, 112, 92);
    for (int c = 0; c < 6; ++c) outer += child("", 4 + (c % 3) * 36, 4 + (c / 3) * 22);
    // The inner panel takes the higher number, Panel2 inside Panel1, then Panel4 inside Panel3;
    // the counter moves by two once both are named.
    outer += Object("", "Panel" + std::to_string(panels + 2), "TPanel", inner);
    body += Object("  ", "Panel" + std::to_string(panels + 1), "TPanel", outer);
    panels += 2;
  }
  for (int d = 0; d < 4; ++d)
    body += Object("  ", "OpenDialog" + std::to_string(d + 1), "TOpenDialog",
                   "Left = 420\nTop = " + std::to_string(220 + d * 30) + "\n");
  // Top 400 puts this form below the other two, which end at 390, and 400 + 360 still fits the 768
  // rows of the desktop.
  return FormText("Plant", 240, 400, 640, 360, body);
}

}  // namespace

int SoakActions(int fallback) {
  const char* text = std::getenv("BREVAN_SOAK_ACTIONS");
  // Unset and empty both mean the fallback, but text that is no number gives 0 from atoi.
  return text && *text ? std::atoi(text) : fallback;
}

uint32_t SoakSeed(uint32_t fallback) {
  const char* text = std::getenv("BREVAN_SOAK_SEED");
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// Visible has the same 1024 and 768 as its limits; the two must change together.
Soak::Soak() : driver(win::SIZE{1024, 768}) {
  InitializeUnits();
  app = new TApplication(nullptr);
  // Every box a user would see is recorded and answered at once.
  previousBox = SetPlatformMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
    ++boxes[text];
    newBoxes.push_back(text);
    return win::IDOK;
  });
}

// gtest calls this before the destructor, so the directory is still there to be copied.
void Soak::TearDown() {
  // The files as the failure left them, for a look at what was saved.
  if (const char* keep = std::getenv("BREVAN_SOAK_KEEP"); keep && *keep && HasFailure()) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy(dir.Dir(), keep, std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
  }
}

Soak::~Soak() {
  // The loop walks a copy, so editors that leave FormEditors as they close do not upset it.
  for (TFormEditor2* editor : std::vector<TFormEditor2*>(FormEditors))
    if (TForm* form = editor->EditedForm()) {
      editor->FormChanged = 0;
      main->CloseEditor(form, false);
    }
  // Closing may leave messages behind, and handling them needs the application. The old box
  // handler comes back last, so a box raised while app is deleted is still answered here.
  Settle();
  delete app;
  SetPlatformMessageBoxHandler(previousBox);
}

void Soak::Start() {
  main = CreateWindows(app, {});
  main->SetVisible(true);
  Pump();
  const std::vector<std::pair<std::string, std::string>> forms = {
      {"PUMPS.BVX", FirstForm()}, {"TANKS.TXT", SecondForm()}, {"PLANT.BVX", ThirdForm()}};
  for (const auto& [name, text] : forms) {
    const std::string path = dir.Path(name);
    if (IsTextFormFile(name)) {
      std::ofstream(path, std::ios::binary) << text;
    } else {
      const std::string source = dir.Path(name + ".TXT");
      std::ofstream(source, std::ios::binary) << text;
      ConvertFormFile(source, path, TConversion::TextToBinary);
    }
    files.push_back(path);
    main->OpenForEdit(path);
    Settle();
  }
}

void Soak::Pump() {
  app->ProcessMessages();
  driver.RunUntilIdle();
}

// Each round yields so that the loader can go on, then handles what has come in meanwhile. The cap
// keeps a loader that does not finish from holding up the run; Settle returns either way.
void Soak::Settle() {
  Pump();
  for (int i = 0; i < 100000 && TheLoader && TheLoader->Running; ++i) {
    Yield();
    Pump();
  }
  Pump();
}

// Steps count from 0, so reaching step 41 again takes 42 actions.
std::string Soak::Where() const {
  std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step) +
                      " (again with BREVAN_SOAK_SEED=" + std::to_string(seed) +
                      " BREVAN_SOAK_ACTIONS=" + std::to_string(step + 1) + "); the last actions:";
  for (const std::string& r : recent) where += "\n  " + r;
  return where;
}

void Soak::Log(const std::string& what) {
  recent.push_back(std::to_string(step) + ": " + what);
  if (recent.size() > 12) recent.pop_front();
  // The first word is the key: "click Button1" counts under click. Without a blank, find gives
  // npos and the whole text is the key.
  ++actions[what.substr(0, what.find(' '))];
}

TFormEditor2* Soak::CurrentEditor() const { return EditorOf(main->CurrentForm()); }

TForm* Soak::CurrentForm() const {
  TFormEditor2* editor = CurrentEditor();
  return editor ? editor->EditedForm() : nullptr;
}

TFormEditor2* Soak::EditorOfFile(const std::string& file) const { return FindEditorByFile(file); }

// The screen point is filled in even when the answer is false. Right and bottom edges lie outside
// the area.
bool Soak::Visible(TForm* form, win::POINT client, win::POINT& screen) const {
  screen = form->ClientToScreen(client);
  const win::RECT area = form->ClientRect();
  if (client.x < 0 || client.y < 0 || client.x >= area.right || client.y >= area.bottom) return false;
  if (screen.x < 0 || screen.y < 0 || screen.x >= 1024 || screen.y >= 768) return false;
  // The window found may be a control on the form, so its parents are followed up. At a point
  // covered by some other window the chain ends without meeting the form.
  for (win::HWND h = win::WindowFromPoint(screen); h; h = win::GetParent(h))
    if (h == form->Handle()) return true;
  return false;
}

bool Soak::RandomPoint(TForm* form, win::POINT& screen) {
  const win::RECT area = form->ClientRect();
  // An empty client area still gives Pick a range of 1. After eight misses the answer is false and
  // screen holds the last point tried, which is not to be used.
  for (int tries = 0; tries < 8; ++tries)
    if (Visible(form, {Pick(std::max(1, area.right)), Pick(std::max(1, area.bottom))}, screen)) return true;
  return false;
}

// Adds to out without clearing it, each parent before its own children.
void Soak::Controls(TWinControl* parent, std::vector<TControl*>& out) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    out.push_back(c);
    if (auto* w = As<TWinControl>(c)) Controls(w, out);
  }
}

}  // namespace brevan::soak
