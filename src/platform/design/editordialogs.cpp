/*
 * Runs the modal boxes that edit string lists, pictures, notebook pages, input masks and filters.
 * Each Edit function gives RunModal one step that loads the caller's value into the box and one
 * that copies the result back on OK. Between the two, the event handlers work on the box's
 * controls. The published blocks name those controls and handlers, and each constructor calls
 * ReadLayout before it touches a control.
 */
#include "platform/design/editordialogs.h"

#include <algorithm>
#include <memory>

#include "platform/classes/publisher.h"
#include "platform/classes/registry.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/application.h"
#include "platform/widgets/standardclasses.h"

namespace brevan {

namespace {

// Shows a box of class F modally and frees it; Apply runs only on OK.
template <class F, class Prepare, class Apply>
bool RunModal(const std::string& caption, Prepare prepare, Apply apply) {
  // Both registrations come before the box is made, because its constructor reads the layout. They
  // run for each box shown, so they must bear repeating.
  RegisterStandardClasses();
  RegisterDialogClasses();
  std::unique_ptr<F> box(new F(Application));
  // An empty caption leaves the box the one it already has.
  if (!caption.empty()) box->SetCaption(caption);
  prepare(*box);
  if (box->ShowModal() != mrOk) return false;
  apply(*box);
  return true;
}

}  // namespace

// ---------------------------------------------------------- string lists

BREVAN_ABSTRACT_PUBLISHED(TStringListEditor) {
  p.Property<&TStringListEditor::Memo>("Memo").Stored(false);
  p.Property<&TStringListEditor::LineCount>("LineCount").Stored(false);
  p.Method<&TStringListEditor::MemoChange>("MemoChange");
}

TStringListEditor::TStringListEditor(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }

// The sender is not used, which lets EditStringList call this with null to show the count before
// the first change.
void TStringListEditor::MemoChange(TObject*) {
  const int count = Memo->Lines()->Count();
  LineCount->SetCaption(Format(count == 1 ? "%d line" : "%d lines", {count}));
}

bool EditStringList(TStrings& Strings, const std::string& Caption) {
  return RunModal<TStringListEditor>(
      Caption,
      [&](TStringListEditor& box) {
        box.Memo->Lines()->Assign(Strings);
        box.MemoChange(nullptr);
      },
      [&](TStringListEditor& box) { Strings.Assign(*box.Memo->Lines()); });
}

// --------------------------------------------------------------- pictures

BREVAN_ABSTRACT_PUBLISHED(TPictureEditor) {
  p.Property<&TPictureEditor::Image>("Image").Stored(false);
  p.Property<&TPictureEditor::OpenDialog>("OpenDialog").Stored(false);
  p.Method<&TPictureEditor::LoadButtonClick>("LoadButtonClick");
  p.Method<&TPictureEditor::ClearButtonClick>("ClearButtonClick");
}

TPictureEditor::TPictureEditor(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }

void TPictureEditor::LoadButtonClick(TObject*) {
  if (!OpenDialog->Execute()) return;
  // A file that is not a picture leaves the shown one as it was.
  TPicture loaded;
  loaded.LoadFromFile(OpenDialog->FileName);
  Image->SetPicture(&loaded);
}

// Empties only the box's picture; EditPicture assigns the result to the caller's after OK.
void TPictureEditor::ClearButtonClick(TObject*) { Image->Picture()->SetGraphic(nullptr); }

bool EditPicture(TPicture& Picture, const std::string& Caption) {
  return RunModal<TPictureEditor>(
      Caption, [&](TPictureEditor& box) { box.Image->SetPicture(&Picture); },
      [&](TPictureEditor& box) { Picture.Assign(box.Image->Picture()); });
}

// --------------------------------------------------------- notebook pages

BREVAN_ABSTRACT_PUBLISHED(TNotebookPagesEditor) {
  p.Property<&TNotebookPagesEditor::PageList>("PageList").Stored(false);
  p.Property<&TNotebookPagesEditor::PageName>("PageName").Stored(false);
  p.Method<&TNotebookPagesEditor::PageListClick>("PageListClick");
  p.Method<&TNotebookPagesEditor::AddButtonClick>("AddButtonClick");
  p.Method<&TNotebookPagesEditor::RenameButtonClick>("RenameButtonClick");
  p.Method<&TNotebookPagesEditor::DeleteButtonClick>("DeleteButtonClick");
}

TNotebookPagesEditor::TNotebookPagesEditor(TComponent* AOwner) : TForm(AOwner) { ReadLayout(); }

// Selects a line and shows its name, pulling the index into range so callers need not check it.
// With no selection, -1 becomes 0; after the last of three lines is deleted, 2 becomes 1.
void TNotebookPagesEditor::Choose(int index) {
  TStrings* items = PageList->Items();
  if (items->Count() == 0) {
    PageName->SetText("");
    return;
  }
  index = std::clamp(index, 0, items->Count() - 1);
  PageList->SetItemIndex(index);
  PageName->SetText(items->Get(index));
  // Ready to be typed over for the next name.
  PageName->SelectAll();
}

void TNotebookPagesEditor::PageListClick(TObject*) { Choose(PageList->ItemIndex()); }

void TNotebookPagesEditor::AddButtonClick(TObject*) {
  const std::string name = Trim(PageName->Text());
  if (name.empty()) return;
  // The new line goes below the selected one, or first when nothing is selected (-1 + 1 = 0). It
  // gets no page object, which is how EditNotebookPages knows it as new.
  const int index = PageList->ItemIndex() + 1;
  PageList->Items()->Insert(index, name);
  Choose(index);
}

void TNotebookPagesEditor::RenameButtonClick(TObject*) {
  const std::string name = Trim(PageName->Text());
  const int index = PageList->ItemIndex();
  if (name.empty() || index < 0) return;
  // The page object is read before Put and set again after it, so the renamed line still stands
  // for the same page.
  void* page = PageList->Items()->GetObject(index);
  PageList->Items()->Put(index, name);
  PageList->Items()->PutObject(index, page);
  Choose(index);
}

void TNotebookPagesEditor::DeleteButtonClick(TObject*) {
  const int index = PageList->ItemIndex();
  if (index < 0) return;
  PageList->Items()->Delete(index);
  // The same index now holds the line that followed, or Choose falls back to the last one.
  Choose(index);
}

bool EditNotebookPages(TStrings& Pages, const std::string& Caption) {
  return RunModal<TNotebookPagesEditor>(
      Caption,
      [&](TNotebookPagesEditor& box) {
        // Each line remembers the page it stands for; new lines have none.
        for (int i = 0; i < Pages.Count(); ++i) box.PageList->Items()->AddObject(Pages.Get(i), Pages.GetObject(i));
        box.Choose(0);
      },
      [&](TNotebookPagesEditor& box) {
        TStrings* lines = box.PageList->Items();
        // Goes backward so that a deletion does not shift pages still to be checked. Pages are
        // matched by object and not by name, so each needs a non-null object of its own.
        for (int i = Pages.Count() - 1; i >= 0; --i)
          if (lines->IndexOfObject(Pages.GetObject(i)) < 0) Pages.Delete(i);
        // Kept pages stay in their order, so each line is at its page's place
        // once the new ones before it are in.
        for (int i = 0; i < lines->Count(); ++i) {
          // Take pages A, B, C and lines A, new X, C renamed to D. B is already gone, leaving A,
          // C. A matches, X is inserted at 1, and C, now at 2, matches and is renamed.
          if (lines->GetObject(i) && i < Pages.Count() && Pages.GetObject(i) == lines->GetObject(i)) {
            // Pages whose name did not change are not touched.
            if (Pages.Get(i) != lines->Get(i)) Pages.Put(i, lines->Get(i));
          } else {
            Pages.Insert(i, lines->Get(i));
          }
        }
      });
}

// ------------------------------------------------------------ input masks

BREVAN_ABSTRACT_PUBLISHED(TInputMaskEditor) {
  p.Property<&TInputMaskEditor::InputMask>("InputMask").Stored(false);
  p.Property<&TInputMaskEditor::TestInput>("TestInput").Stored(false);
  p.Property<&TInputMaskEditor::SampleList>("SampleList").Stored(false);
  p.Method<&TInputMaskEditor::InputMaskChange>("InputMaskChange");
  p.Method<&TInputMaskEditor::SampleListClick>("SampleListClick");
}

// The order counts: the constructor fills SampleList in it, and SampleListClick uses the chosen
// row as an index into it.
const std::vector<TSampleMask>& SampleMasks() {
  static const std::vector<TSampleMask> samples = {
      {"Phone", "!\\(999\\)000-0000;1;_", "(415)555-1212"},
      {"Extension", "!99999;1;_", "15450"},
      {"Social Security", "000\\-00\\-0000;1;_", "555-55-5555"},
      {"Short Zip Code", "00000;1;_", "90504"},
      {"Long Zip Code", "00000\\-9999;1;_", "90504-0000"},
      {"Date", "!99/99/00;1;_", "06/27/94"},
      {"Long Time", "!90:00:00>LL;1;_", "09:05:15PM"},
      {"Short Time", "!90:00;1;_", "13:45"},
  };
  return samples;
}

TInputMaskEditor::TInputMaskEditor(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout();
  for (const TSampleMask& sample : SampleMasks())
    SampleList->Items()->Add(std::string(sample.Name) + " | " + sample.Example);
}

// TestInput follows the mask as it is typed, so it can be tried out before OK.
void TInputMaskEditor::InputMaskChange(TObject*) { TestInput->SetEditMask(InputMask->Text()); }

void TInputMaskEditor::SampleListClick(TObject*) {
  const int index = SampleList->ItemIndex();
  if (index >= 0 && index < static_cast<int>(SampleMasks().size()))
    InputMask->SetText(SampleMasks()[index].Mask);
}

// Only the mask is returned; what was typed into TestInput is dropped with the box.
bool EditInputMask(std::string& Mask, const std::string& Caption) {
  return RunModal<TInputMaskEditor>(
      Caption, [&](TInputMaskEditor& box) { box.InputMask->SetText(Mask); },
      [&](TInputMaskEditor& box) { Mask = box.InputMask->Text(); });
}

// ---------------------------------------------------------------- filters

BREVAN_ABSTRACT_PUBLISHED(TFilterEditor) {
  p.Property<&TFilterEditor::Grid>("Grid").Stored(false);
}

TFilterEditor::TFilterEditor(TComponent* AOwner) : TForm(AOwner) {
  ReadLayout();
  Grid->SetCells(0, 0, "Filter Name");
  Grid->SetCells(1, 0, "Filter");
  // Names are short; the patterns take the rest, beside the scroll bar.
  Grid->SetColWidths(0, 120);
  // A grid 400 wide gets a column of 240, which leaves 40 beside the two columns.
  Grid->SetColWidths(1, Grid->Width() - 160);
}

// Cuts the filter at each bar and lays the parts out in pairs below the heading row.
// "Text|*.txt|All|*.*" gives four parts: the first two fill row 1, the others row 2.
void TFilterEditor::SetFilter(const std::string& Filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar; (bar = Filter.find('|', start)) != std::string::npos; start = bar + 1)
    parts.push_back(Filter.substr(start, bar - start));
  // The part behind the last bar; for an empty filter this is the single empty part.
  parts.push_back(Filter.substr(start));
  // Rounds up, so an odd part still gets a row: three parts need (3 + 1) / 2 = 2.
  const int rows = static_cast<int>(parts.size() + 1) / 2;
  // One more row for the headings. The grid only grows here, so a short filter leaves blank rows
  // to fill in.
  if (rows + 1 > Grid->RowCount()) Grid->SetRowCount(rows + 1);
  for (size_t i = 0; i < parts.size(); ++i)
    Grid->SetCells(static_cast<int>(i % 2), static_cast<int>(i / 2) + 1, parts[i]);
}

std::string TFilterEditor::GetFilter() const {
  std::string filter;
  for (int row = 1; row < Grid->RowCount(); ++row) {
    const std::string name = Trim(Grid->Cells(0, row)), patterns = Trim(Grid->Cells(1, row));
    // Only rows blank in both cells are left out. A name alone still gets its bar, as in "Text|",
    // so names and patterns stay paired.
    if (name.empty() && patterns.empty()) continue;
    if (!filter.empty()) filter += '|';
    filter += name + "|" + patterns;
  }
  return filter;
}

// Even an unedited filter can come back changed after OK, because GetFilter trims the cells: "Text
// | *.txt" returns as "Text|*.txt".
bool EditFilter(std::string& Filter, const std::string& Caption) {
  return RunModal<TFilterEditor>(
      Caption, [&](TFilterEditor& box) { box.SetFilter(Filter); },
      [&](TFilterEditor& box) { Filter = box.GetFilter(); });
}

}  // namespace brevan
