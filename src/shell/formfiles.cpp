/*
 * Opens, saves and converts form files, choosing the format by the file name alone. Loading goes
 * through OpenFormFile, which hands out binary data whatever the format, and then ReadForm; saving
 * builds the whole file in memory before WriteFormFile touches the handle. ConvertCommand asks
 * ConversionFor for the direction first, so two names of one kind fail before a file is opened.
 */
#include "shell/formfiles.h"

#include <cstdio>
#include <filesystem>

#include "controls/utilities.h"
#include "platform/classes/converters.h"
#include "platform/classes/reader.h"
#include "platform/classes/resheader.h"
#include "platform/classes/writer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/files.h"
#include "platform/rtl/paths.h"
#include "platform/rtl/sysutils.h"

namespace brevan {

bool IsTextFormFile(const std::string& fileName) {
  // Anything else counts as binary, a name without an extension too; the contents are not looked
  // at.
  return UpperCase(ExtractFileExt(fileName)) == ".TXT";
}

std::unique_ptr<TStream> OpenFormFile(const std::string& fileName, int* handle, unsigned mode) {
  const int h = FileOpen(fileName, mode);
  // Stored before the test, so the caller sees the negative value when opening fails.
  if (handle) *handle = h;
  if (h < 0) throw EFOpenError("Cannot open file " + fileName);
  // Closes the file on every way out, a failed conversion included, when no caller took the
  // handle; a caller that did must close it even after an error. The stream below is declared
  // later and so is gone before the close.
  struct CloseUnlessKept {
    int h;
    bool keep;
    ~CloseUnlessKept() {
      if (!keep) FileClose(h);
    }
  } closer{h, handle != nullptr};
  THandleStream file(h);
  if (IsTextFormFile(fileName)) {
    auto binary = std::make_unique<TMemoryStream>();
    ObjectTextToResource(file, *binary);
    binary->SetPosition(0);
    return binary;
  }
  // This stream works on the open handle itself, so it is usable only while the caller keeps that
  // open.
  if (handle) return std::make_unique<THandleStream>(h);
  auto copy = std::make_unique<TMemoryStream>();
  copy->LoadFromStream(file);
  return copy;
}

TComponent* ReadForm(TStream& stream, TComponent* root) {
  SkipResourceHeader(stream);
  TReader reader(stream);
  return reader.ReadRootComponent(root);
}

namespace {

// The whole file as the form should be saved under its name.
std::string FormFileBytes(TComponent* form, const std::string& fileName) {
  TMemoryStream binary;
  if (IsTextFormFile(fileName)) {
    {
      TWriter writer(binary);
      writer.WriteRootComponent(form);
      // The bytes must leave the writer's buffer before the stream's memory is read below.
      writer.FlushBuffer();
    }
    std::string text;
    BinaryToText({reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())},
                 text);
    return text;
  }
  TResourceHeaderWriter header(binary, ExtractFileName(fileName));
  {
    TWriter writer(binary);
    writer.WriteRootComponent(form);
    writer.FlushBuffer();
  }
  // Finish comes after the flush, when the form's full length is in the stream.
  header.Finish();
  return {reinterpret_cast<const char*>(binary.Memory()), static_cast<size_t>(binary.Size())};
}

// Cuts the file at its start and writes bytes; false when it fails.
bool ReplaceContents(int handle, const std::string& bytes) {
  // A write of zero bytes cuts the file at the current position, so the seek must come first.
  if (FileSeek(handle, 0, 0) != 0 || FileWrite(handle, nullptr, 0) != 0) return false;
  return bytes.empty() ||
         FileWrite(handle, bytes.data(), static_cast<int64_t>(bytes.size())) ==
             static_cast<int>(bytes.size());
}

}  // namespace

void WriteFormFile(TComponent* form, const std::string& fileName, int handle) {
  // An error while the form is written out is raised here, with the file still untouched.
  const std::string bytes = FormFileBytes(form, fileName);
  const int64_t oldSize = FileSeek(handle, 0, 2);
  // A failed seek gives a negative size; taking it as 0 avoids a huge allocation and leaves the
  // raising to the test below.
  std::string old(static_cast<size_t>(std::max<int64_t>(oldSize, 0)), '\0');
  if (oldSize < 0 || FileSeek(handle, 0, 0) != 0 ||
      (!old.empty() && FileRead(handle, old.data(), oldSize) != oldSize))
    throw EReadError("Stream read error");
  if (!ReplaceContents(handle, bytes)) {
    ReplaceContents(handle, old);
    throw EWriteError("Stream write error");
  }
}

TConversion ConversionFor(const std::string& source, const std::string& destination) {
  const bool fromText = IsTextFormFile(source), toText = IsTextFormFile(destination);
  if (fromText == toText)
    throw EConvertError(Format(fromText ? "%s and %s are both text form files"
                                        : "%s and %s are both binary form files",
                               {source, destination}));
  // The kinds differ here, so the destination alone decides: a.bvx to a.txt is BinaryToText.
  return toText ? TConversion::BinaryToText : TConversion::TextToBinary;
}

std::string ConversionMessage(const std::string& source, const std::string& destination,
                              TConversion conversion) {
  return source + " converted to " + destination +
         (conversion == TConversion::BinaryToText ? " as text OK" : " as BVX format OK");
}

void ConvertFormFile(const std::string& source, const std::string& destination,
                     TConversion conversion) {
  // The source is opened first, so a missing one leaves no empty destination behind.
  const int in = FileOpen(source, FormRunMode);
  if (in < 0) throw EFOpenError("Cannot open file " + source);
  // Creating the destination cuts it, so a link to the source would lose it.
  std::error_code unused;
  // A destination that does not exist yet sets the error code and gives false, which lets the
  // conversion go on.
  if (std::filesystem::equivalent(source, destination, unused)) {
    FileClose(in);
    throw EFCreateError("Could not create file " + destination + ": it is the source file");
  }
  const int out = CreateTruncated(destination, FormConvertDestMode);
  if (out < 0) {
    FileClose(in);
    throw EFCreateError("Could not create file " + destination);
  }
  try {
    THandleStream input(in), output(out);
    if (conversion == TConversion::BinaryToText)
      ObjectResourceToText(input, output);
    else
      ObjectTextToResource(input, output);
  } catch (...) {
    // Both streams are already gone here, and the files are closed before the unfinished
    // destination is deleted.
    FileClose(in);
    FileClose(out);
    DeleteFile(destination);
    throw;
  }
  FileClose(in);
  FileClose(out);
}

int ConvertCommand(const std::string& source, const std::string& destination) {
  try {
    const TConversion conversion = ConversionFor(source, destination);
    ConvertFormFile(source, destination, conversion);
    std::printf("%s\n", ConversionMessage(source, destination, conversion).c_str());
    return 0;
  } catch (const Exception& e) {
    std::fprintf(stderr, "brevan: %s\n", e.what());
    return 1;
  }
}

}  // namespace brevan
