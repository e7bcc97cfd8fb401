#pragma once
// TOutline: a tree of text items shown as indented rows of a one-column
// grid, each item with children opened and closed by the user. The tree is
// its Lines: one item a line, its level told by the tabs or spaces it
// starts with. Items are numbered from 1, in line order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/grids.h"
#include "platform/widgets/notifyingstrings.h"

namespace brevan {

class TOutline;

// One item; the outline makes its nodes again when its lines change.
class TOutlineNode {
 public:
  TOutlineNode(TOutline* outline, int index) : outline_(outline), index_(index) {}

  int Index() const { return index_; }
  std::string Text() const;
  void SetText(const std::string& value);
  int Level() const;
  bool HasItems() const;
  bool Expanded() const;
  // Opening and closing tell the outline's OnExpand and OnCollapse.
  void Expand();
  void Collapse();
  void FullExpand();
  // The parent item, or null for a top-level one.
  TOutlineNode* Parent() const;
  // The texts from the top-level item down, joined by the item separator.
  std::string FullPath() const;

 private:
  TOutline* outline_;
  int index_;
};

enum TOutlineStyle : uint8_t {
  osText,
  osPlusMinusText,
  osPictureText,
  osPlusMinusPictureText,
  osTreeText,
  osTreePictureText,
};
BREVAN_ENUM_TYPE(TOutlineStyle, "osText", "osPlusMinusText", "osPictureText", "osPlusMinusPictureText",
                 "osTreeText", "osTreePictureText")
enum TOutlineOption : uint8_t { ooDrawTreeRoot, ooDrawFocusRect, ooStretchBitmaps };
BREVAN_ENUM_TYPE(TOutlineOption, "ooDrawTreeRoot", "ooDrawFocusRect", "ooStretchBitmaps")
BREVAN_SET_TYPE(TOutlineOptions, TOutlineOption)
enum TOutlineType : uint8_t { otStandard, otOwnerDraw };
BREVAN_ENUM_TYPE(TOutlineType, "otStandard", "otOwnerDraw")

using TOutlineEvent = std::function<void(TObject* Sender, int Index)>;
using TDrawItemEvent =
    std::function<void(TObject* Control, int Index, win::RECT Rect, TGridDrawState State)>;
extern const TTypeInfo TypeInfoOutlineEvent;
extern const TTypeInfo TypeInfoOutlineDrawItemEvent;

class TOutline : public TCustomGrid {
  BREVAN_CLASS(TOutline, TCustomGrid)
  explicit TOutline(TComponent* AOwner);
  ~TOutline() override;

  TPersistentStrings* Lines() const { return lines_.get(); }
  void SetLines(TPersistentStrings* value) { lines_->Assign(value); }
  int ItemCount() const { return lines_->Count(); }
  // Index from 1 to ItemCount.
  TOutlineNode* Items(int index) const;
  // Adds an item after the last child of Index's parent (0: at the top
  // level), or as Index's last child; the new item's index is answered.
  int Add(int index, const std::string& text);
  int AddChild(int index, const std::string& text);
  void Delete(int index);
  void FullExpand();
  void FullCollapse();
  // The item of the row under a point of the client area, or 0.
  int GetItem(int X, int Y);
  // The item of the current row, or 0 when there are none.
  int SelectedItem() const;
  void SetSelectedItem(int index);
  int RowOfItem(int index) const;

  TOutlineStyle OutlineStyle() const { return outlineStyle_; }
  void SetOutlineStyle(TOutlineStyle value);
  TOutlineOptions OutlineOptions() const { return outlineOptions_; }
  void SetOutlineOptions(TOutlineOptions value);
  TOutlineType Style() const { return style_; }
  void SetStyle(TOutlineType value);
  int ItemHeight() const { return DefaultRowHeight(); }
  void SetItemHeight(int value) { SetDefaultRowHeight(value); }
  const std::string& ItemSeparator() const { return itemSeparator_; }
  void SetItemSeparator(const std::string& value) { itemSeparator_ = value; }
  bool IsItemSeparatorStored() const { return itemSeparator_ != "\\"; }

  // The one column is as wide as the outline and rows are ItemHeight high:
  // neither is stored as a grid's sizes are.
  void DefineProperties(TFiler& filer) override { TCustomControl::DefineProperties(filer); }

  TOutlineEvent OnExpand;
  TOutlineEvent OnCollapse;
  TDrawItemEvent OnDrawItem;

  static constexpr int IndentWidth = 16;

 protected:
  friend class TOutlineNode;

  void DrawCell(int ACol, int ARow, const win::RECT& ARect, TGridDrawState AState) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void KeyPress(char& Key) override;
  void WMSize(TWMSize& Message) override;

 private:
  int LevelOf(int index) const;
  int ParentOf(int index) const;
  // The last line of an item's subtree.
  int SubtreeEnd(int index) const;
  bool HasChildren(int index) const;
  bool HasNextSibling(int index) const;
  void SetExpanded(int index, bool value);
  // Lines changed: new nodes, the rows shown made again.
  void Rebuild();
  void UpdateRows();
  bool HasPlusMinus() const;
  bool HasTree() const;
  bool HasPictures() const;
  int TextLeft(int index) const;
  void DrawGlyphs(int index, const win::RECT& rect);

  std::unique_ptr<TNotifyingStrings> lines_;
  std::vector<std::unique_ptr<TOutlineNode>> nodes_;  // nodes_[i] is item i + 1
  std::vector<bool> expanded_;
  std::vector<int> rows_;  // the item shown on each row
  TOutlineStyle outlineStyle_ = osTreePictureText;
  TOutlineOptions outlineOptions_{ooDrawTreeRoot, ooDrawFocusRect};
  TOutlineType style_ = otStandard;
  std::string itemSeparator_ = "\\";
  bool rebuilding_ = false;
};

}  // namespace brevan
