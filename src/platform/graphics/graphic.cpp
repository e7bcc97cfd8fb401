/*
 * Gives graphics their file and property streaming on top of the virtual stream methods; files
 * pass through memory whole, so a failed SaveToStream never reaches the file.
 */
#include "platform/graphics/graphic.h"

#include "platform/classes/filer.h"
#include "platform/classes/publisher.h"

namespace brevan {

BREVAN_ABSTRACT_CLASS_INFO(TGraphic)

void TGraphic::LoadFromFile(const std::string& fileName) {
  TMemoryStream stream;
  stream.LoadFromFile(fileName);
  LoadFromStream(stream);
}

void TGraphic::SaveToFile(const std::string& fileName) const {
  TMemoryStream stream;
  SaveToStream(stream);
  stream.SaveToFile(fileName);
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::DefineProperties(TFiler& filer) {
  // The last argument says whether there is data to write.
  filer.DefineBinaryProperty(
      "Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); }, !Empty());
}

}  // namespace brevan
