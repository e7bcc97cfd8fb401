#pragma once
// TMaskEdit: an edit whose text follows an edit mask. The mask is three
// fields separated by ';': the positions, whether the stored text keeps the
// literal characters ('1', the default) or only what was typed ('0'), and
// the character that shows an empty position ('_' unless given).
//
// Positions: L letter, A letter or digit, C any character, 0 digit (each
// required), l, a, c, 9 the same but optional, # digit or sign (optional);
// > makes what follows upper case, < lower case, <> neither; \ takes the
// next character literally; _ stands for a space; anything else is a literal.
#include <string>
#include <vector>

#include "platform/widgets/edits.h"

namespace brevan {

BREVAN_EXCEPTION_CLASS(EDBEditError, Exception)

class TEditMask {
 public:
  explicit TEditMask(std::string_view mask = {});

  bool Empty() const { return positions_.empty(); }
  bool SaveLiterals() const { return saveLiterals_; }
  char Blank() const { return blank_; }
  int Length() const { return static_cast<int>(positions_.size()); }
  bool IsLiteral(int index) const { return positions_[static_cast<size_t>(index)].rule == 0; }
  // The character typed at an editable position, cased as the mask says;
  // 0 when the position does not take it.
  char Accept(int index, char c) const;
  // Every required position filled.
  bool Complete(const std::string& editText) const;

  // The shown text (literals, and blanks where nothing is) from the stored text.
  std::string ToEdit(std::string_view text) const;
  // The stored text from the shown one: blanks become spaces, literals stay
  // only when the mask saves them.
  std::string FromEdit(const std::string& editText) const;
  // The first editable position at or after index, Length() if none.
  int NextEditable(int index) const;
  // The last editable position before index, -1 if none.
  int PreviousEditable(int index) const;

 private:
  enum Case : uint8_t { asTyped, upper, lower };
  struct Position {
    char rule;     // 0 for a literal
    char literal;  // the literal character
    Case casing;
  };
  std::vector<Position> positions_;
  bool saveLiterals_ = true;
  char blank_ = '_';
};

class TCustomMaskEdit : public TCustomEdit {
  BREVAN_CLASS(TCustomMaskEdit, TCustomEdit)
  explicit TCustomMaskEdit(TComponent* AOwner);

  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(const std::string& value);
  bool IsMasked() const { return !mask_.Empty(); }
  // The text as shown, with literals and blanks.
  std::string EditText() const;
  void SetEditText(const std::string& value);
  // Raises EDBEditError when a required position is empty.
  void ValidateEdit();

 protected:
  std::string GetText() const override;
  void SetTextBuf(const std::string& value) override;
  void KeyDown(win::WORD& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

 private:
  // Blanks the editable positions from first to before last.
  void ClearPositions(std::string& text, int first, int last) const;
  void Show(const std::string& text, int caret);

  std::string editMask_;
  TEditMask mask_;
  std::string entered_;
};

class TMaskEdit : public TCustomMaskEdit {
  BREVAN_CLASS(TMaskEdit, TCustomMaskEdit)
  using TCustomMaskEdit::TCustomMaskEdit;
};

}  // namespace brevan
