#pragma once
// Reads the METADATA document into the presentation model.
#include <string>
#include <string_view>

#include "model/Records.h"
#include "package/ResultCodes.h"

namespace velmorax {

// Fills `model` from the document text. The four sections must sit directly under a METADATA
// element; hide levels and slides may stand anywhere. Missing sections and elements keep their
// defaults; only a document that does not parse fails.
HRESULT ReadMetadataDocument(std::string_view documentText, PresentationModel& model);

// "width,height": the characters before the first comma give the width, every later character
// that is not a comma the height; without a comma the whole text is the height and the width 0.
SizeValue ParseSizeValue(std::string_view text);

// A slide's link address as the player keeps it: "http://" is put in front of text without
// "//", and only http, https and ftp addresses are kept (anything else becomes empty).
std::string NormaliseAddress(std::string_view text);

// Slide notes are stored as Base64 of their Windows-1252 text.
std::string DecodeNotes(std::string_view base64Text);

}  // namespace velmorax
