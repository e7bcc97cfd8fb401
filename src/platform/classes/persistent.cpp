/*
 * Copies one persistent object into another and streams a string list. Assign hands the work to
 * the source's AssignTo, whose base version raises EConvertError, so a class supports copying by
 * overriding either side. The string list copies from another one directly and streams its lines
 * as a list of string values.
 */
#include "platform/classes/persistent.h"

#include "platform/classes/publisher.h"
#include "platform/classes/reader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TPersistent)
BREVAN_CLASS_INFO(TPersistentStrings)

void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError(Format("Cannot assign a %s to a %s", {"nil", ClassName()}));
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError(Format("Cannot assign a %s to a %s", {ClassName(), dest->ClassName()}));
}

void TPersistentStrings::Assign(const TPersistent* source) {
  // As gives null for a null source as well as for another class, so both cases fall through to
  // TPersistent::Assign.
  if (auto* strings = As<TPersistentStrings>(const_cast<TPersistent*>(source))) {
    TStrings::Assign(*strings);
    return;
  }
  TPersistent::Assign(source);
}

void TPersistentStrings::DefineProperties(TFiler& filer) {
  filer.DefineProperty(
      "Strings",
      [this](TReader& reader) {
        BeginUpdate();
        Clear();
        reader.ReadListBegin();
        while (!reader.EndOfList()) Add(reader.ReadString());
        reader.ReadListEnd();
        EndUpdate();
      },
      [this](TWriter& writer) {
        writer.WriteListBegin();
        for (int i = 0; i < Count(); ++i) writer.WriteString(Get(i));
        writer.WriteListEnd();
      },
      Count() > 0);
}

}  // namespace brevan
