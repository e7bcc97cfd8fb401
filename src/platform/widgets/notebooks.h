#pragma once
// The two notebooks: TNotebook, a stack of pages of which one is shown, and
// TTabbedNotebook, the same with a row of tabs across its top that choose
// the page. Their pages are unnamed children the notebook owns; a page
// that is not shown gives up its window handles.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/customcontrol.h"

namespace brevan {

class TNotebookBase;

// The pages as a string list: one line per page, its caption, with the page
// as the line's object. Adding a line makes a page, deleting one frees it.
class TPageList : public TPersistentStrings {
  BREVAN_CLASS(TPageList, TPersistentStrings)
  explicit TPageList(TNotebookBase* notebook = nullptr) : notebook_(notebook) {}

  int Count() const override;
  std::string Get(int index) const override;
  void Put(int index, const std::string& s) override;
  void* GetObject(int index) const override;
  void PutObject(int, void*) override {}
  void Insert(int index, const std::string& s) override;
  int Add(const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  int IndexOf(std::string_view s) const override;
  void DefineProperties(TFiler&) override {}

 private:
  TNotebookBase* notebook_;
};

// A page of a notebook: a container filling the notebook's page area.
class TPage : public TCustomControl {
  BREVAN_CLASS(TPage, TCustomControl)
  explicit TPage(TComponent* AOwner);
  ~TPage() override;

  bool IsSizeStored() const override { return false; }
  // Read into a notebook, a page takes the place of the notebook's own.
  void SetParentComponent(TComponent* value) override;

 protected:
  void Paint() override;
  void CMTextChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
};

// The page of a tabbed notebook; the same, of its own class in the files.
class TTabPage : public TPage {
  BREVAN_CLASS(TTabPage, TPage)
  explicit TTabPage(TComponent* AOwner);
};

// What the two notebooks share: the pages, the one shown, the page list.
class TNotebookBase : public TCustomControl {
  BREVAN_CLASS(TNotebookBase, TCustomControl)
  explicit TNotebookBase(TComponent* AOwner);
  ~TNotebookBase() override;

  TPersistentStrings* Pages() const { return pageList_.get(); }
  void SetPages(TPersistentStrings* value) { pageList_->Assign(value); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TPage* Page(int index) const { return pages_.at(index); }
  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int value);
  // The caption of the page shown; setting it shows the page of that caption.
  std::string ActivePage() const;
  void SetActivePage(const std::string& value);

  TNotifyEvent OnPageChanged;

  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  // Pages read from a stream are the notebook's from the start, as its own
  // are: a paste, which names what the form owns afresh, leaves them be.
  TComponent* GetChildOwner() override { return this; }
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  friend class TPageList;
  friend class TPage;

  virtual TPage* NewPage() = 0;
  TPage* InsertPage(int index, const std::string& caption);
  void DeletePage(int index);
  // A page read from a stream: the first one read replaces the pages the
  // notebook made for itself.
  void AdoptPage(TPage* page);
  void ForgetPage(TPage* page);
  // Shows the page at pageIndex_, hides and frees the windows of the others.
  void ShowActivePage();
  // The area the pages fill, in client coordinates.
  virtual win::RECT PageRect();
  virtual void PagesChanged() {}
  virtual void PageChanged();
  void AlignControls(TControl* AControl, win::RECT& Rect) override;

  std::vector<TPage*> pages_;
  int pageIndex_ = 0;

 private:
  std::unique_ptr<TPageList> pageList_;
  bool readingPages_ = false;
  TPage* adopting_ = nullptr;
};

class TNotebook : public TNotebookBase {
  BREVAN_CLASS(TNotebook, TNotebookBase)
  explicit TNotebook(TComponent* AOwner);

 protected:
  TPage* NewPage() override;
  void Paint() override;
};

class TTabbedNotebook : public TNotebookBase {
  BREVAN_CLASS(TTabbedNotebook, TNotebookBase)
  explicit TTabbedNotebook(TComponent* AOwner);

  int TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int value);
  TFont* TabFont() const { return tabFont_.get(); }
  void SetTabFont(TFont* value) { tabFont_->Assign(value); }
  // The page whose tab is under a point of the client area, or -1.
  int TabAtPos(win::POINT pos);
  win::RECT TabRect(int index);

  // Asked before the page changes; NewTab is the page's index.
  std::function<void(TObject* Sender, int NewTab, bool& AllowChange)> OnChange;

 protected:
  TPage* NewPage() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void Dispatch(TMessage& Message) override;
  win::RECT PageRect() override;
  void PagesChanged() override;

 private:
  int Rows() const;
  int RowHeight();
  // The row a page's tab is drawn in, counting from the bottom row, which
  // always holds the selected tab.
  int VisualRow(int row) const;
  // Turns to a page as a click on its tab does: OnChange may refuse.
  void TurnTo(int index);

  int tabsPerRow_ = 3;
  int rowHeight_ = 0;
  std::unique_ptr<TFont> tabFont_;
};

}  // namespace brevan
