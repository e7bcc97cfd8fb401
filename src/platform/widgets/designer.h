#pragma once
// The designer as the control framework sees it: what a designed form hands
// over (its messages, its grid, insertions, removals and renames). The
// design-time library derives its form designer from this class.
#include <string>

#include "platform/classes/component.h"
#include "platform/widgets/messages.h"

namespace brevan {

class TControl;
class TCustomForm;

class TDesigner {
 public:
  TDesigner() = default;
  // A designer freed before its form leaves the form without one.
  virtual ~TDesigner();
  TDesigner(const TDesigner&) = delete;
  TDesigner& operator=(const TDesigner&) = delete;

  // Offered every message of a designing control before the control sees
  // it; true consumes it. The message may be rewritten in place.
  virtual bool IsDesignMsg(TControl* Sender, TMessage& Message) = 0;
  virtual void Modified() = 0;
  virtual void Notification(TComponent* AComponent, TOperation Operation) = 0;
  // Paints the designed form's background instead of its own paint handler.
  virtual void PaintGrid() = 0;
  virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                              const std::string& NewName) = 0;

  // The designed form; set and cleared by the form's Designer property.
  TCustomForm* Form() const { return form_; }

 private:
  friend class TCustomForm;
  TCustomForm* form_ = nullptr;
};

}  // namespace brevan
