// The clipboard and its mirror on the desktop's clipboard.
#include "platform/user/clipboard.h"

#include <cstring>
#include <map>
#include <string>

#include "platform/rtl/globalmem.h"
#include "platform/rtl/sysutils.h"
#include "platform/user/constants.h"
#include "platform/user/desktop.h"
#include "platform/user/message.h"
#include "platform/user/messagequeue.h"
#include "platform/user/windowobject.h"

namespace brevan::win {

namespace {

// The board's whole state. The owner is the window that last emptied it, the opener the one that
// has it open now; they can differ while another window is reading.
struct Clipboard {
  bool open = false;
  HWND opener = 0;
  HWND owner = 0;
  bool changed = false;         // set since opened: mirror on close
  std::map<UINT, HANDLE> data;  // blocks the clipboard owns
  std::string mirrored;         // the UTF-8 text last given to the desktop
  Utf8Loss loss;                // what converting the desktop's text lost
};

Clipboard& Board() {
  static Clipboard board;
  return board;
}

// Reading, changing and closing the board need it opened first.
bool RequireOpen(const Clipboard& b) {
  if (!b.open) SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return b.open;
}

// Also forgets the recorded loss, which describes only the text block being freed.
void FreeAll() {
  for (auto& [format, block] : Board().data) GlobalFree(block);
  Board().data.clear();
  Board().loss = Utf8Loss{};
}

std::string BlockText(HANDLE block) {
  const char* p = static_cast<const char*>(GlobalLock(block));
  if (!p) return {};
  const size_t size = GlobalSize(block);
  // The scan stops at the block's size, so text without a terminating zero is still read within
  // bounds.
  const std::string text(p, strnlen(p, size));
  GlobalUnlock(block);
  return text;
}

HANDLE TextBlock(const std::string& text) {
  // One byte more than the text, for the terminating zero that the copy below includes.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
  if (char* p = static_cast<char*>(GlobalLock(block))) {
    std::memcpy(p, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
  }
  return block;
}

// Text another program put on the desktop's clipboard replaces ours.
void ImportDesktopText() {
  DisplayBackend* display = CurrentDisplay();
  if (!display) return;
  const std::string utf8 = display->ClipboardText();
  Clipboard& b = Board();
  // Text equal to the mirror is what was last given or taken, so the blocks, other formats and
  // owner stay. An empty desktop clipboard changes nothing either.
  if (utf8.empty() || utf8 == b.mirrored) return;
  FreeAll();
  // No window of this program owns text that came from outside.
  b.owner = 0;
  b.mirrored = utf8;
  Utf8Loss loss;
  b.data[CF_TEXT] = TextBlock(Utf8ToCp1252(utf8, '?', loss));
  b.loss = loss;
}

}  // namespace

void ResetClipboard() {
  // The map holds bare handles, so the blocks must be freed before the state is overwritten.
  FreeAll();
  Board() = Clipboard{};
}

BOOL OpenClipboard(HWND owner) {
  Clipboard& b = Board();
  if (b.open) return FALSE;
  if (owner && !FindWindowObject(owner)) return FALSE;
  b.open = true;
  b.opener = owner;
  b.changed = false;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& b = Board();
  if (!RequireOpen(b)) return FALSE;
  b.open = false;
  b.opener = 0;
  if (b.changed) {
    auto it = b.data.find(CF_TEXT);
    // Without CF_TEXT the desktop gets an empty string, so text from before the change does not
    // linger there.
    b.mirrored = it == b.data.end() ? std::string() : Cp1252ToUtf8(BlockText(it->second));
    if (DisplayBackend* display = CurrentDisplay()) display->SetClipboardText(b.mirrored);
    b.changed = false;
  }
  return TRUE;
}

BOOL EmptyClipboard() {
  Clipboard& b = Board();
  if (!RequireOpen(b)) return FALSE;
  // Sent before the blocks go and only to an owner that still exists and is not the window now
  // emptying the board.
  if (b.owner && b.owner != b.opener && IsWindow(b.owner)) SendMessage(b.owner, WM_DESTROYCLIPBOARD, 0, 0);
  FreeAll();
  b.owner = b.opener;
  b.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& b = Board();
  if (!RequireOpen(b)) return 0;
  // A handle without a size is not a usable global block, so it is refused and stays the caller's.
  if (!data || !GlobalSize(data)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto it = b.data.find(format);
  // The block being replaced belongs to the board and is freed, unless the caller hands in the
  // same one again.
  if (it != b.data.end() && it->second != data) GlobalFree(it->second);
  b.data[format] = data;
  if (format == CF_TEXT) b.loss = Utf8Loss{};
  b.changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  Clipboard& b = Board();
  if (!RequireOpen(b)) return 0;
  // After a change the desktop still holds the older text until closing; importing it now would
  // wipe the new blocks.
  if (format == CF_TEXT && !b.changed) ImportDesktopText();
  auto it = b.data.find(format);
  return it == b.data.end() ? 0 : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& b = Board();
  if (format == CF_TEXT && !b.changed) ImportDesktopText();
  return b.data.count(format) ? TRUE : FALSE;
}

// Needs no open clipboard, yet may import first, so merely counting can replace the blocks held
// here.
int CountClipboardFormats() {
  if (!Board().changed) ImportDesktopText();
  return static_cast<int>(Board().data.size());
}

Utf8Loss GetClipboardTextLoss() { return Board().loss; }

HWND GetClipboardOwner() {
  const HWND owner = Board().owner;
  // An owner destroyed since then is reported as 0, though the board keeps its data.
  return IsWindow(owner) ? owner : 0;
}

HWND GetOpenClipboardWindow() { return Board().open ? Board().opener : 0; }

}  // namespace brevan::win
