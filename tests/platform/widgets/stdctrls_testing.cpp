#include "stdctrls_testing.h"

#include "platform/classes/converters.h"
#include "platform/classes/writer.h"
#include "platform/graphics/colors.h"
#include "platform/widgets/standardclasses.h"

namespace brevan::widgetstest {

StdCtrlsTest::StdCtrlsTest() { RegisterStandardClasses(); }

TForm* StdCtrlsTest::ReadForm(const std::string& text, bool show) {
  std::string binary;
  TextToBinary(text, binary);
  auto* form = new TForm(app);
  TReadOnlyMemoryStream stream(binary.data(), static_cast<int64_t>(binary.size()));
  form->ReadFrom(stream);
  if (show) {
    form->Show();
    Pump();
  }
  return form;
}

std::string StdCtrlsTest::WriteForm(TComponent* form) {
  TMemoryStream binary;
  {
    TWriter writer(binary);
    writer.WriteRootComponent(form);
  }
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(binary, text);
  std::string lines;
  const auto* bytes = reinterpret_cast<const char*>(text.Memory());
  for (int64_t i = 0; i < text.Size(); ++i)
    if (bytes[i] != '\r') lines += bytes[i];
  return lines;
}

int StdCtrlsTest::CountColor(TControl* control, const win::RECT& r, uint32_t rgb) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += Pixel(control, x, y) == rgb;
  return n;
}

}  // namespace brevan::widgetstest
