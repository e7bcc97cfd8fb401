// The application: running, hints, help; and what the system relies on of
// streams, scaling in OnResize, raw child windows and cursors.
#include <gtest/gtest.h>

#include "platform/classes/converters.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/user/user.h"
#include "widgetstesting.h"

namespace brevan::widgetstest {
namespace {

using Running = WidgetsTest;

TEST_F(Running, RunShowsTheMainFormAndClosingItEndsTheProgram) {
  auto* splash = new TForm(app);  // made before the first CreateForm: not the main form
  splash->Show();
  TForm* main = nullptr;
  app->CreateForm(main);
  EXPECT_EQ(app->MainForm(), main);
  EXPECT_FALSE(main->Visible());
  // Posted rather than sent, so the close waits in the queue until the form has finished showing
  // and Run takes messages.
  main->OnShow = [&](TObject*) { win::PostMessage(main->Handle(), win::WM_CLOSE, 0, 0); };
  app->Run();
  EXPECT_TRUE(app->Terminated());
  // Closing the main form ends the loop without hiding the form.
  EXPECT_TRUE(main->Visible());
}

TEST_F(Running, TheIdleHandlerIsCalledAgainWhileItIsNotDone) {
  // Empties the queue, so that the calls of HandleMessage below find no message and go idle.
  Pump();
  int calls = 0;
  // Leaves done false on the first two calls and sets it on the third.
  app->OnIdle = [&](TObject*, bool& done) { done = ++calls >= 3; };
  // Each HandleMessage without a message idles once; not done means no wait.
  for (int i = 0; i < 3; ++i) app->HandleMessage();
  EXPECT_EQ(calls, 3);
}

using Hints = WidgetsTest;

TEST_F(Hints, TheShortHintShowsAfterThePauseAndTheLongOneGoesToOnHint) {
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetBounds(10, 10, 100, 40);
  // The part before the bar is the short hint, shown in the window; the part after it is the long
  // one, which app->Hint() returns.
  panel->SetHint("Save|Write a form to disk");
  panel->SetShowHint(true);
  panel->SetParent(form);
  Pump();
  std::vector<std::string> hints;
  app->OnHint = [&](TObject*) { hints.push_back(app->Hint()); };
  int maxWidth = 0;
  app->OnShowHint = [&](std::string& text, bool&, THintInfo& info) {
    EXPECT_EQ(text, "Save");
    EXPECT_EQ(info.HintControl, panel);
    info.HintMaxWidth = Screen->Width() / 4;  // as the system limits it
    maxWidth = info.HintMaxWidth;
  };
  const win::POINT p = testing::Driver::ScreenPoint(panel->Handle(), 20, 20);
  driver.MoveTo(p.x, p.y);
  Pump();
  // The long hint comes with the move itself, before any time has passed; the window has to wait
  // for HintPause.
  EXPECT_EQ(hints, (std::vector<std::string>{"Write a form to disk"}));
  THintWindow* window = app->HintWindow();
  // HandleAllocated is asked first, so Handle is called only where a window already exists.
  EXPECT_FALSE(window->HandleAllocated() && win::IsWindowVisible(window->Handle()));
  driver.AdvanceTime(app->HintPause + 10);
  Pump();
  ASSERT_TRUE(window->HandleAllocated());
  EXPECT_TRUE(win::IsWindowVisible(window->Handle()));
  EXPECT_EQ(window->Caption(), "Save");
  EXPECT_LE(window->Width(), maxWidth + 6);
  // A quarter of a screen 640 wide. As maxWidth starts at 0, this also shows that OnShowHint was
  // called.
  EXPECT_EQ(maxWidth, 160);
  // A press takes it away.
  driver.Press();
  driver.Release();
  Pump();
  EXPECT_FALSE(win::IsWindowVisible(window->Handle()));
}

using Help = WidgetsTest;

TEST_F(Help, ContextsOpenTheirPagesOrSayThereIsNone) {
  std::vector<std::string> opened;
  app->HelpFile = "/opt/prog/help";
  // Stands in for the viewer and reports failure for a page with "40" anywhere in its path, so
  // HelpFile itself must not contain those digits.
  app->HelpOpener = [&](const std::string& page) {
    opened.push_back(page);
    return page.find("40") == std::string::npos;
  };
  EXPECT_TRUE(app->HelpContext(10));
  EXPECT_TRUE(app->HelpOnHelp());
  // The opener is still asked for the page, which is why three paths are recorded; its false is
  // then passed on and the message box appears.
  EXPECT_FALSE(app->HelpContext(40));
  EXPECT_EQ(opened, (std::vector<std::string>{"/opt/prog/help/10.html", "/opt/prog/help/help-on-help.html",
                                              "/opt/prog/help/40.html"}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Widgets: No help is available for topic 40"}));
}

using Streams = WidgetsTest;

TEST_F(Streams, PastedControlsTakeTheReadersParentAndWritingOneTakesOnlyWhatTheRootOwns) {
  TForm* form = MakeForm();
  form->SetName("Form1");
  auto* target = new TTestPanel(form);
  target->SetName("Target");
  target->SetParent(form);
  std::string clip;
  TextToBinary("object Panel1: TTestPanel\n  object Shape1: TTestShape\n  end\nend\n", clip);
  std::string second;
  TextToBinary("object Shape2: TTestShape\nend\n", second);
  // Two top-level objects now follow each other in one stream, as when several controls are pasted
  // at once.
  clip += second;
  TReadOnlyMemoryStream stream(clip.data(), static_cast<int64_t>(clip.size()));
  TReader reader(stream);
  std::vector<std::string> named;
  // The name comes by reference, so the handler can change it before the component gets it. Nested
  // components pass through here too, a parent before its child.
  reader.OnSetName = [&](TReader&, TComponent*, std::string& name) {
    named.push_back(name);
    name += "_p";
  };
  std::vector<TComponent*> read;
  // The form becomes the owner and the target the parent. The callback gets only the top-level
  // components, so Shape1 inside the panel is not among the two.
  reader.ReadComponents(form, target, [&](TComponent* c) { read.push_back(c); });
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(named, (std::vector<std::string>{"Panel1", "Shape1", "Shape2"}));
  auto* panel = As<TTestPanel>(form->FindComponent("Panel1_p"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Parent(), target);
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Shape2_p"))->Parent(), target);
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Shape1_p"))->Parent(), panel);

  // A child owned by someone else is not written with the panel.
  TComponent other(nullptr);
  auto* foreign = new TTestShape(&other);
  foreign->SetName("Foreign");
  foreign->SetParent(panel);
  TMemoryStream out;
  {
    TWriter writer(out);
    // The root decides what is written along with the panel: Shape1_p is owned by the form,
    // Foreign by another component.
    writer.SetRoot(form);
    writer.WriteSignature();
    writer.WriteComponent(panel);
  }
  out.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(out, text);
  const std::string written(reinterpret_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
  EXPECT_NE(written.find("Shape1_p"), std::string::npos);
  EXPECT_EQ(written.find("Foreign"), std::string::npos);
  delete foreign;
}

using RunTimeScaling = WidgetsTest;

TEST_F(RunTimeScaling, AFormScaledFromItsOwnResizeEventFollowsItsWidth) {
  TForm* form = MakeForm(200, 100);
  auto* panel = new TTestPanel(form);
  panel->SetBounds(20, 10, 100, 40);
  panel->SetParent(form);
  // With a font of its own the panel is scaled by its own height, not by following the form's
  // font.
  panel->SetParentFont(false);
  panel->Font()->SetHeight(-12);
  const int w0 = form->Width();
  const int h0 = form->Height();
  // The run-time form's resize: back to the last size, then scaled from it.
  bool guard = false;
  int lastWidth = w0, lastHeight = h0;
  form->OnResize = [&](TObject*) {
    // SetBounds and ScaleBy below change the form's size and so raise OnResize again; the guard
    // stops that from scaling a second time.
    if (guard) return;
    guard = true;
    // Must be read before the old size is put back. Without going back, a form widened to 1.5
    // times its width would be scaled by 1.5 once more, to 2.25 times.
    const int w1 = form->Width();
    form->SetBounds(form->Left(), form->Top(), lastWidth, lastHeight);
    form->ScaleBy(w1, lastWidth);
    lastWidth = form->Width();
    lastHeight = form->Height();
    guard = false;
  };
  // The factor is 3/2: the panel's edges 20, 10, 120, 50 become 30, 15, 180, 75 and the font
  // height -12 becomes -18. Setting w0 again scales by 2/3 and brings back the exact numbers.
  form->SetWidth(w0 * 3 / 2);
  EXPECT_EQ(form->Width(), w0 * 3 / 2);
  EXPECT_EQ(form->Height(), MulDiv(h0, 3, 2));
  EXPECT_EQ(panel->BoundsRect(), (win::RECT{30, 15, 180, 75}));
  EXPECT_EQ(panel->Font()->Height(), -18);
  form->SetWidth(w0);
  EXPECT_EQ(panel->BoundsRect(), (win::RECT{20, 10, 120, 50}));
  EXPECT_EQ(panel->Font()->Height(), -12);
}

// Hands every message to the default procedure, so no control object stands behind such a window.
win::LRESULT RawProc(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
  return win::DefWindowProc(hwnd, msg, wParam, lParam);
}

using RawWindows = WidgetsTest;

TEST_F(RawWindows, ChildWindowsThatAreNoControlsAreTolerated) {
  TForm* form = MakeForm();
  win::WNDCLASS wc;
  // The class is registered only if its name is not known yet, so running the test again in one
  // process does not register it twice.
  if (!win::GetClassInfo(0, "WidgetsRawChild", &wc)) {
    wc = {};
    wc.lpfnWndProc = &RawProc;
    wc.lpszClassName = "WidgetsRawChild";
    win::RegisterClass(wc);
  }
  const win::HWND raw = win::CreateWindow("WidgetsRawChild", "", win::WS_CHILD | win::WS_VISIBLE, 50, 60, 5, 5,
                                          form->Handle(), 0, 0, nullptr);
  auto* panel = new TTestPanel(form);
  panel->SetAlign(alTop);
  panel->SetParent(form);
  EXPECT_EQ(TWinControl::FindControl(raw), nullptr);
  EXPECT_EQ(form->ControlCount(), 1);
  win::InvalidateRect(form->Handle(), nullptr, win::TRUE);
  // The message names the raw window as its sender, for which FindControl has no control; the form
  // must get by without one.
  win::SendMessage(form->Handle(), win::WM_COMMAND, 1, static_cast<win::LPARAM>(raw));
  form->ScrollBy(0, 10);
  Pump();
  win::RECT r;
  win::GetWindowRect(raw, &r);
  // Scrolling moves the raw window as well, from 60 to 70. GetWindowRect gives screen coordinates,
  // hence the client origin is taken off.
  EXPECT_EQ(r.top - form->ClientOrigin().y, 70);
}

using Cursors = WidgetsTest;

TEST_F(Cursors, TheClassicConstantsHaveTheirImagesAndTheScreensCursorWins) {
  EXPECT_EQ(crSizeNS, -7);
  EXPECT_EQ(crSizeNESW, -6);
  EXPECT_EQ(crSizeWE, -9);
  EXPECT_EQ(crSizeNWSE, -8);
  // Comparing handles works because LoadCursor returns the same handle each time for a system
  // cursor.
  EXPECT_EQ(Screen->Cursors(crSizeNS), win::LoadCursor(0, win::IDC_SIZENS));
  EXPECT_EQ(Screen->Cursors(crHSplit), win::LoadCursor(0, win::IDC_HSPLIT));
  EXPECT_EQ(Screen->Cursors(crVSplit), win::LoadCursor(0, win::IDC_VSPLIT));
  TForm* form = MakeForm();
  auto* panel = new TTestPanel(form);
  panel->SetCursor(crSizeWE);
  panel->SetParent(form);
  Pump();
  const win::POINT p = testing::Driver::ScreenPoint(panel->Handle(), 5, 5);
  driver.MoveTo(p.x, p.y);
  Pump();
  EXPECT_EQ(win::GetCursor(), win::LoadCursor(0, win::IDC_SIZEWE));
  Screen->SetCursor(crHourGlass);
  // Still over the panel, whose own cursor is crSizeWE, but the one set on the screen goes before
  // it.
  driver.MoveTo(p.x + 1, p.y);
  Pump();
  EXPECT_EQ(win::GetCursor(), win::LoadCursor(0, win::IDC_WAIT));
  // The screen object was not made by this test, so the override is taken back for whatever runs
  // next.
  Screen->SetCursor(crDefault);
}

}  // namespace
}  // namespace brevan::widgetstest
