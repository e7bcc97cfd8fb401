/*
 * Turns a mask string into a list of positions and lets that list govern an edit control. The
 * control holds the shown text, with literals and blanks in place, while callers read and write
 * the stored text; ToEdit and FromEdit convert between the two. Typed keys bypass that conversion:
 * KeyPress and KeyDown change the shown text position by position and put it back through Show.
 * The shown text is noted when the edit gains the focus, so that Escape can restore it, and is
 * checked for completeness when the focus leaves.
 */
#include "platform/widgets/maskedit.h"

#include "platform/display/keys.h"
#include "platform/user/user.h"
#include "platform/widgets/publishing.h"

namespace brevan {

namespace pub = publishing;

BREVAN_ABSTRACT_CLASS_INFO(TCustomMaskEdit)

BREVAN_PUBLISHED(TMaskEdit) {
  p.Property<&TMaskEdit::AutoSelect, &TMaskEdit::SetAutoSelect>("AutoSelect").Default(true);
  p.Property<&TMaskEdit::AutoSize, &TMaskEdit::SetAutoSize>("AutoSize").Default(true);
  p.Property<&TMaskEdit::BorderStyle, &TMaskEdit::SetBorderStyle>("BorderStyle")
      .OfType(TypeInfoBorderStyle)
      .Default(bsSingle);
  p.Property<&TMaskEdit::CharCase, &TMaskEdit::SetCharCase>("CharCase").Default(ecNormal);
  pub::Color(p, clWindow);
  pub::Ctl3D(p);
  pub::Drag(p);
  p.Property<&TMaskEdit::EditMask, &TMaskEdit::SetEditMask>("EditMask");
  pub::Enabled(p);
  pub::Font(p);
  p.Property<&TMaskEdit::MaxLength, &TMaskEdit::SetMaxLength>("MaxLength").Default(0);
  pub::ParentColor(p, false);
  pub::ParentCtl3D(p);
  pub::ParentFont(p);
  pub::ParentShowHint(p);
  p.Property<&TMaskEdit::PasswordChar, &TMaskEdit::SetPasswordChar>("PasswordChar").Default(0);
  pub::PopupMenu(p);
  p.Property<&TMaskEdit::ReadOnly, &TMaskEdit::SetReadOnly>("ReadOnly").Default(false);
  pub::ShowHint(p);
  pub::TabOrderAndStop(p, true);
  p.Property<&TMaskEdit::Text, &TMaskEdit::SetText>("Text").OfType(TypeInfoCaption);
  pub::Visible(p);
  p.Event<&TMaskEdit::OnChange>("OnChange");
  pub::MouseEvents(p, true);
  pub::FocusEvents(p);
  pub::KeyEvents(p);
  pub::MouseButtonEvents(p);
}

// Masks

TEditMask::TEditMask(std::string_view mask) {
  // The fields after the positions: "1" or "0" for the literals, then the blank.
  size_t end = mask.size();
  std::vector<std::string_view> fields;
  // At most two fields are cut off, from the right, so any earlier ';' stays among the positions
  // as a literal. "000;0;*" gives the fields "0" and "*" and leaves end at 3. A ';' after a
  // backslash does not cut.
  for (int i = 0; i < 2; ++i) {
    size_t cut = std::string_view::npos;
    for (size_t at = end; at-- > 0;) {
      if (mask[at] != ';') continue;
      if (at > 0 && mask[at - 1] == '\\') continue;
      cut = at;
      break;
    }
    if (cut == std::string_view::npos) break;
    // Fields are found last to first, so each goes in at the front to keep the mask's order.
    fields.insert(fields.begin(), mask.substr(cut + 1, end - cut - 1));
    end = cut;
  }
  if (fields.size() == 2) {
    saveLiterals_ = fields[0] != "0";
    if (!fields[1].empty()) blank_ = fields[1][0];
  } else if (fields.size() == 1) {
    // One field after the positions: the literals flag when it is one digit.
    if (fields[0] == "0" || fields[0] == "1")
      saveLiterals_ = fields[0] == "1";
    else if (!fields[0].empty())
      blank_ = fields[0][0];
  }
  Case casing = asTyped;
  // Stopping at end keeps the fields out of the positions. ">LL-00" gives five positions: two
  // upper case letters, the literal '-' and two digits.
  for (size_t i = 0; i < end; ++i) {
    const char c = mask[i];
    switch (c) {
      case '>':
        casing = upper;
        break;
      case '<':
        if (i + 1 < end && mask[i + 1] == '>') {
          casing = asTyped;
          ++i;
        } else {
          casing = lower;
        }
        break;
      // Takes up no position and changes nothing else.
      case '!':
        break;
      case '\\':
        // The increment consumes the escaped character, so it is not read again as a rule. A
        // backslash with nothing after it adds no position.
        if (i + 1 < end) positions_.push_back({0, mask[++i], casing});
        break;
      case '_':
        positions_.push_back({0, ' ', casing});
        break;
      case 'L': case 'l': case 'A': case 'a': case 'C': case 'c': case '0': case '9': case '#':
        positions_.push_back({c, 0, casing});
        break;
      default:
        positions_.push_back({0, c, casing});
        break;
    }
  }
}

namespace {
// The cast matters: where char is signed, bytes from 0xC0 up would be negative and fail the range
// test.
bool IsLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes 0xE0 to 0xFE, except 0xF7, move down by 32, so 0xE9 becomes 0xC9. 0xFF stays, as 0xDF is
// not a byte that Lower would turn back.
char Upper(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u != 0xF7 && u != 0xFF)) return static_cast<char>(u - 32);
  return c;
}
char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 32);
  return c;
}
bool Required(char rule) { return rule == 'L' || rule == 'A' || rule == 'C' || rule == '0'; }
}  // namespace

// A result of 0 can only mean refusal, since characters below 32 are turned away first. Literal
// positions have rule 0, reach the default case and refuse everything.
char TEditMask::Accept(int index, char c) const {
  if (index < 0 || index >= Length() || static_cast<unsigned char>(c) < 32) return 0;
  const Position& p = positions_[static_cast<size_t>(index)];
  bool ok = false;
  switch (p.rule) {
    case 'L': case 'l': ok = IsLetter(c); break;
    case 'A': case 'a': ok = IsLetter(c) || IsDigit(c); break;
    case 'C': case 'c': ok = true; break;
    case '0': case '9': ok = IsDigit(c); break;
    case '#': ok = IsDigit(c) || c == '+' || c == '-'; break;
    default: break;
  }
  if (!ok) return 0;
  return p.casing == upper ? Upper(c) : p.casing == lower ? Lower(c) : c;
}

// A space counts as unfilled even when the blank is another character. With "00-99", "12-__" is
// complete and "1_-__" is not. A text shorter than the mask fails at the first required position
// it lacks.
bool TEditMask::Complete(const std::string& editText) const {
  for (int i = 0; i < Length(); ++i) {
    if (!Required(positions_[static_cast<size_t>(i)].rule)) continue;
    if (i >= static_cast<int>(editText.size()) || editText[static_cast<size_t>(i)] == blank_ ||
        editText[static_cast<size_t>(i)] == ' ')
      return false;
  }
  return true;
}

// The result has exactly Length() characters. For "000-0000", a mask that saves literals reads
// "555-1234" by position, while one that does not reads "5551234" through next, which moves only
// at editable positions.
std::string TEditMask::ToEdit(std::string_view text) const {
  std::string edit;
  size_t next = 0;  // the next character of text not saving literals
  for (int i = 0; i < Length(); ++i) {
    const Position& p = positions_[static_cast<size_t>(i)];
    const size_t from = saveLiterals_ ? static_cast<size_t>(i) : next;
    if (p.rule == 0) {
      edit += p.literal;
      continue;
    }
    // A text that runs out reads as spaces. Letter and digit positions refuse them and show the
    // blank, but C and c positions take the space itself.
    char c = from < text.size() ? text[from] : ' ';
    // A refused character still uses up its position: "5x5" under "000;0" shows as "5_5".
    if (!saveLiterals_) ++next;
    const char accepted = Accept(i, c);
    edit += accepted ? accepted : blank_;
  }
  return edit;
}

// Empty positions stay in the result as spaces, trailing ones too, so that ToEdit can put each
// character back where it was. "12-__" becomes "12-" and two spaces, or "12" and two spaces when
// literals are not saved.
std::string TEditMask::FromEdit(const std::string& editText) const {
  std::string text;
  for (int i = 0; i < Length(); ++i) {
    const Position& p = positions_[static_cast<size_t>(i)];
    if (p.rule == 0) {
      if (saveLiterals_) text += p.literal;
      continue;
    }
    const char c = i < static_cast<int>(editText.size()) ? editText[static_cast<size_t>(i)] : blank_;
    text += c == blank_ ? ' ' : c;
  }
  return text;
}

// Length() doubles as the caret place after the last position, so callers must check it before
// using it as an index.
int TEditMask::NextEditable(int index) const {
  for (int i = std::max(index, 0); i < Length(); ++i)
    if (!IsLiteral(i)) return i;
  return Length();
}

int TEditMask::PreviousEditable(int index) const {
  for (int i = std::min(index, Length()) - 1; i >= 0; --i)
    if (!IsLiteral(i)) return i;
  return -1;
}

// Mask edits

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TCustomMaskEdit::SetEditMask(const std::string& value) {
  if (value == editMask_) return;
  // The text has to be read while the old mask is still in place, since GetText decodes the shown
  // text through mask_. It is then laid out again under the new mask.
  const std::string text = GetText();
  editMask_ = value;
  mask_ = TEditMask(value);
  if (IsMasked()) SetMaxLength(mask_.Length());
  SetTextBuf(text);
}

// The base class is named outright because our own GetText calls this method when masked; a
// virtual call would recurse without end.
std::string TCustomMaskEdit::EditText() const { return TCustomEdit::GetText(); }

// The value goes in without passing through the mask, so it must already be in shown form.
void TCustomMaskEdit::SetEditText(const std::string& value) {
  TCustomEdit::SetTextBuf(value);
  Perform(CM_TEXTCHANGED, 0, 0);
}

std::string TCustomMaskEdit::GetText() const {
  if (!IsMasked()) return TCustomEdit::GetText();
  return mask_.FromEdit(EditText());
}

void TCustomMaskEdit::SetTextBuf(const std::string& value) {
  TCustomEdit::SetTextBuf(IsMasked() ? mask_.ToEdit(value) : value);
}

// The text goes in before the caret, which refers to the new text. The edit is left marked as
// modified, which a caller that restores text must undo.
void TCustomMaskEdit::Show(const std::string& text, int caret) {
  SetEditText(text);
  SetModified(true);
  SetSelStart(caret);
  SetSelLength(0);
}

// Literals in the range are passed over, and a range running past the end of the text is cut
// short, so Delete at the very end blanks nothing.
void TCustomMaskEdit::ClearPositions(std::string& text, int first, int last) const {
  for (int i = first; i < last && i < static_cast<int>(text.size()); ++i)
    if (!mask_.IsLiteral(i)) text[static_cast<size_t>(i)] = mask_.Blank();
}

// The edit overwrites: a character takes the next position that accepts it.
void TCustomMaskEdit::KeyPress(char& Key) {
  // Key is passed by reference, so the base class may set it to 0, and then nothing more is done
  // here.
  TCustomEdit::KeyPress(Key);
  if (!IsMasked() || Key == 0 || ReadOnly()) return;
  if (Key == '\x1b') return;
  std::string text = EditText();
  int start = SelStart();
  const int length = SelLength();
  if (Key == '\b') {
    Key = 0;
    if (length > 0) {
      ClearPositions(text, start, start + length);
      Show(text, start);
      return;
    }
    // Steps back over literals: in "12-34" with the caret at 3, this finds 1, so the '2' is
    // blanked and the caret lands before it.
    const int at = mask_.PreviousEditable(start);
    if (at < 0) return;
    ClearPositions(text, at, at + 1);
    Show(text, at);
    return;
  }
  if (static_cast<unsigned char>(Key) < 32) return;
  const char typed = Key;
  Key = 0;
  // Only the first editable position from the caret on is tried. Under "00-00" with the caret at
  // 2, a typed '3' goes to position 3, past the '-', and the caret moves to 4.
  const int at = mask_.NextEditable(start);
  const char accepted = at < mask_.Length() ? mask_.Accept(at, typed) : 0;
  if (!accepted) {
    win::MessageBeep(0);
    return;
  }
  // The selection is blanked only once the character is accepted, so a refused key loses nothing.
  // It comes before the write, which may fall inside the selection.
  if (length > 0) ClearPositions(text, start, start + length);
  text[static_cast<size_t>(at)] = accepted;
  Show(text, mask_.NextEditable(at + 1));
}

void TCustomMaskEdit::KeyDown(win::WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (!IsMasked() || ReadOnly()) return;
  if (Key == win::VK_DELETE) {
    Key = 0;
    std::string text = EditText();
    const int start = SelStart();
    // With no selection, the one position at the caret is blanked; on a literal nothing changes
    // and the caret stays.
    ClearPositions(text, start, start + std::max(SelLength(), 1));
    Show(text, start);
  } else if (Key == win::VK_ESCAPE && EditText() != entered_) {
    // Escape gives up the changes made since the edit took the focus.
    Key = 0;
    Show(entered_, 0);
    // Must follow Show, which marks the edit as modified.
    SetModified(false);
  }
}

void TCustomMaskEdit::CMEnter(TMessage& Message) {
  // Kept in shown form, so that Escape can hand it straight to Show. It is taken before the base
  // call, so changes made during that call can be undone too.
  entered_ = EditText();
  TCustomEdit::CMEnter(Message);
}

void TCustomMaskEdit::ValidateEdit() {
  if (!IsMasked() || mask_.Complete(EditText())) return;
  win::MessageBeep(0);
  throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
}

// Leaving an incomplete entry goes back to it and says so.
void TCustomMaskEdit::CMExit(TMessage& Message) {
  if (IsMasked() && !ComponentState().Contains(csDesigning) && !mask_.Complete(EditText())) {
    // The focus and caret are moved first because ValidateEdit throws: nothing after it runs, and
    // the base class does not see this exit.
    SetFocus();
    SetSelStart(0);
    ValidateEdit();
  }
  TCustomEdit::CMExit(Message);
}

}  // namespace brevan
