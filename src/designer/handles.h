#pragma once
// The eight sizing handles around a single selected item: small black child
// windows of the designed form, one window class per sizing cursor.
#include <cstdint>

#include "platform/classes/component.h"
#include "platform/classes/publisher.h"
#include "platform/rtl/wintypes.h"
#include "platform/widgets/control.h"

namespace brevan {

enum THandlePosition : uint8_t {
  hpTop,
  hpTopRight,
  hpRight,
  hpBottomRight,
  hpBottom,
  hpBottomLeft,
  hpLeft,
  hpTopLeft,
};

// The sizing cursor of each handle position.
extern const int16_t HandleCursorTable[8];
// Handle windows and corner marks are this wide and high.
constexpr int HandleSize = 7;

class TXControlHandle : public TComponent {
  BREVAN_CLASS(TXControlHandle, TComponent)
  TXControlHandle(TComponent* Owner, uint8_t Index);
  // The window never outlives its handle.
  ~TXControlHandle() override;

  void EnsureWindow(win::HWND Parent);
  void SetHandleBounds(win::HWND Parent, bool Show, int X, int Y, int Width, int Height);
  void ShowHandle(win::HWND Parent, bool Show);
  void RaiseHandle();

  win::HWND HandleWindow = 0;
  win::HWND ParentWindow = 0;
  uint8_t HandleIndex = 0;
  uint8_t HandleShown = 0;
  int16_t HandleCursor = 0;
};

// "TXControlhandle" and the cursor kind of the handle: the first position
// whose cursor is the handle's.
std::string HandleClassName(int16_t Cursor);

}  // namespace brevan
