#pragma once
// Form files: opening, reading and writing forms in the binary (".BVX") and
// text (".TXT") form file formats, and the conversion between the two.
#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/rtl/streams.h"

namespace brevan {

// Open modes of form files: editing, running (and conversion source), and
// conversion destination.
constexpr unsigned FormEditMode = 0x22;
constexpr unsigned FormRunMode = 0x40;
constexpr unsigned FormConvertDestMode = 0x12;

// Whether the name is a text form file: its extension is ".TXT" in any case.
bool IsTextFormFile(const std::string& fileName);

// A stream at the start of the file's data in binary form file form (a text
// file is converted into memory). The handle goes to *handle when given, and
// the caller closes it; without a place for it the file is read into memory
// and closed. Raises EFOpenError "Cannot open file <name>".
std::unique_ptr<TStream> OpenFormFile(const std::string& fileName, int* handle, unsigned mode);

// Reads a form stream, behind a resource header or bare, into root (or a
// root of the stream's class when null) and returns it.
TComponent* ReadForm(TStream& stream, TComponent* root);

// Replaces the contents of the open file with the form, in the format its
// name gives. The whole file is made in memory first; if writing it fails,
// the old contents are put back and the error is raised. The handle stays open.
void WriteFormFile(TComponent* form, const std::string& fileName, int handle);

enum class TConversion { BinaryToText, TextToBinary };

// Converts source into a new destination; on failure the destination is
// deleted and the error raised. Raises EFOpenError "Cannot open file <name>"
// and EFCreateError "Could not create file <name>".
void ConvertFormFile(const std::string& source, const std::string& destination,
                     TConversion conversion);
// The conversion the two names call for; raises EConvertError when both
// are of the same kind.
TConversion ConversionFor(const std::string& source, const std::string& destination);
// "<source> converted to <destination> as text OK" or "... as BVX format OK".
std::string ConversionMessage(const std::string& source, const std::string& destination,
                              TConversion conversion);

// The command-line conversion: the success message on stdout and 0, or the
// error on stderr and 1.
int ConvertCommand(const std::string& source, const std::string& destination);

}  // namespace brevan
