// Short cuts: a virtual key with its shift keys in one word, and the texts
// menus show and forms store for them.
#include <cctype>

#include "platform/display/keys.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/menus.h"

namespace brevan {

const TTypeInfo TypeInfoShortCut{.Kind = TTypeKind::Integer, .Name = "TShortCut",
                                 .OrdType = TOrdType::UWord, .MinValue = 0, .MaxValue = 65535};

namespace {

struct KeyName {
  win::WORD Key;
  const char* Name;
};

// The keys that have names of their own; letters and digits are themselves.
constexpr KeyName keyNames[] = {
    {win::VK_BACK, "BkSp"},       {win::VK_TAB, "Tab"},       {win::VK_RETURN, "Enter"},
    {win::VK_ESCAPE, "Esc"},      {win::VK_SPACE, "Space"},   {win::VK_PRIOR, "PgUp"},
    {win::VK_NEXT, "PgDn"},       {win::VK_END, "End"},       {win::VK_HOME, "Home"},
    {win::VK_LEFT, "Left"},       {win::VK_UP, "Up"},         {win::VK_RIGHT, "Right"},
    {win::VK_DOWN, "Down"},       {win::VK_INSERT, "Ins"},    {win::VK_DELETE, "Del"},
    {win::VK_MULTIPLY, "*"},      {win::VK_ADD, "+"},         {win::VK_SUBTRACT, "-"},
    {win::VK_DIVIDE, "/"},        {win::VK_DECIMAL, "."},
};

struct Modifier {
  TShortCut Flag;
  std::string_view Prefix;
};
// The order here is the order of the prefixes in shown text: Ctrl and Shift with S reads
// "Shift+Ctrl+S".
constexpr Modifier modifiers[] = {{scShift, "Shift+"}, {scCtrl, "Ctrl+"}, {scAlt, "Alt+"}};

std::string KeyText(win::WORD key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key >= win::VK_F1 && key <= win::VK_F12) return "F" + std::to_string(key - win::VK_F1 + 1);
  for (const KeyName& k : keyNames)
    if (k.Key == key) return k.Name;
  // Empty text marks a key without a name; ShortCutToText then returns nothing, whatever the
  // modifiers.
  return {};
}

win::WORD KeyOfText(std::string_view text) {
  if (text.size() == 1) {
    // The cast matters: toupper is undefined for negative values, which a plain char above 127 may
    // have.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<win::WORD>(c);
  }
  if (text.size() >= 2 && (text[0] == 'F' || text[0] == 'f')) {
    int n = 0;
    for (char c : text.substr(1)) {
      // Testing n before it grows keeps a long run of digits from overflowing: "F1234" reaches 123
      // and is refused at the 4.
      if (c < '0' || c > '9' || n > 12) return 0;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<win::WORD>(win::VK_F1 + n - 1);
    return 0;
  }
  // Single signs such as "+" get here from the one-character test above. Empty or unknown text
  // ends at 0.
  for (const KeyName& k : keyNames)
    if (SameText(text, k.Name)) return k.Key;
  return 0;
}

}  // namespace

TShortCut ShortCut(win::WORD Key, TShiftState Shift) {
  // ShortCutToKey reads the key from the low byte alone, so a wider code is refused instead of
  // being mixed with the flags.
  if (Key & 0xFF00) return scNone;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut ShortCut, win::WORD& Key, TShiftState& Shift) {
  Key = ShortCut & 0xFF;
  Shift = {};
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

std::string ShortCutToText(TShortCut ShortCut) {
  std::string name = KeyText(ShortCut & 0xFF);
  if (name.empty()) return {};
  std::string text;
  for (const Modifier& m : modifiers)
    if (ShortCut & m.Flag) text += m.Prefix;
  return text + name;
}

// Strips prefixes in whatever order they stand until a full pass finds none. "Ctrl+Shift+S" loses
// "Ctrl+" in the first pass and "Shift+" in the second; the third finds nothing and leaves S.
TShortCut TextToShortCut(std::string_view Text) {
  TShortCut flags = 0;
  for (bool found = true; found;) {
    found = false;
    // Text must be longer than the prefix so that a key is left over: "Ctrl++" gives Ctrl with the
    // + key, while "Ctrl+" stays whole, names no key and ends as scNone.
    for (const Modifier& m : modifiers)
      if (Text.size() > m.Prefix.size() && SameText(Text.substr(0, m.Prefix.size()), m.Prefix)) {
        flags |= m.Flag;
        Text.remove_prefix(m.Prefix.size());
        found = true;
      }
  }
  const win::WORD key = KeyOfText(Text);
  return key ? static_cast<TShortCut>(key | flags) : scNone;
}

std::string StripHotkey(std::string_view Text) {
  std::string result;
  result.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    // Skips the mark and copies what follows it, even another mark: "Save && E&xit" becomes "Save
    // & Exit". A lone mark at the end is dropped.
    if (Text[i] == '&' && i + 1 < Text.size()) ++i;
    else if (Text[i] == '&') continue;
    result += Text[i];
  }
  return result;
}

}  // namespace brevan
