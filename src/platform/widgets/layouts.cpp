// Stored layouts: a form class of the program is built from the binary form
// resource named after its class in upper case.
#include "platform/rtl/resources.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"
#include "platform/widgets/form.h"

namespace brevan {

void TCustomForm::ReadLayout() {
  const std::string name = CutShort(UpperCase(ClassName()), ResourceNameMax);
  const ResourceEntry* resource = FindResource(ResourceType::RCData, name);
  if (!resource) throw EResNotFound(Format("Resource %s not found", {name}));
  TReadOnlyMemoryStream stream(resource->data, resource->size);
  ReadFrom(stream);
  // Published fields: a class-typed property of the form's class named like
  // one of its components points at it.
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* component = Components(i);
    const TPropInfo* field = ClassType()->FindProperty(component->Name());
    if (field && field->Kind() == TTypeKind::Class && field->SetObj &&
        component->InheritsFrom(field->PropType->ClassType))
      field->SetObj(this, component);
  }
  if (OnCreate) OnCreate(this);
}

}  // namespace brevan
