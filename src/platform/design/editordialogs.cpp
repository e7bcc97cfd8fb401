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
  RegisterStandardClasses();
  std::unique_ptr<F> box(new F(Application));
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
  const int index = PageList->ItemIndex() + 1;
  PageList->Items()->Insert(index, name);
  Choose(index);
}

void TNotebookPagesEditor::RenameButtonClick(TObject*) {
  const std::string name = Trim(PageName->Text());
  const int index = PageList->ItemIndex();
  if (name.empty() || index < 0) return;
  void* page = PageList->Items()->GetObject(index);
  PageList->Items()->Put(index, name);
  PageList->Items()->PutObject(index, page);
  Choose(index);
}

void TNotebookPagesEditor::DeleteButtonClick(TObject*) {
  const int index = PageList->ItemIndex();
  if (index < 0) return;
  PageList->Items()->Delete(index);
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
        for (int i = Pages.Count() - 1; i >= 0; --i)
          if (lines->IndexOfObject(Pages.GetObject(i)) < 0) Pages.Delete(i);
        // Kept pages stay in their order, so each line is at its page's place
        // once the new ones before it are in.
        for (int i = 0; i < lines->Count(); ++i) {
          if (lines->GetObject(i) && i < Pages.Count() && Pages.GetObject(i) == lines->GetObject(i)) {
            if (Pages.Get(i) != lines->Get(i)) Pages.Put(i, lines->Get(i));
          } else {
            Pages.Insert(i, lines->Get(i));
          }
        }
      });
}

}  // namespace brevan
