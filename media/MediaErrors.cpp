/*
 * Maps each result code the player produces to the sentence shown to the user, and gives one
 * generic text for anything else.
 */
#include "media/MediaErrors.h"

namespace velmorax {

std::string MediaErrorText(HRESULT result) {
  switch (result) {
    case S_OK: return "The operation completed successfully";
    case E_FAIL: return "This kind of media cannot be played";
    case E_INVALIDARG: return "The media could not be read from the presentation";
    case E_OUTOFMEMORY: return "There is not enough memory to play the media";
    case VFW_E_WRONG_STATE: return "The media source is in the wrong state";
    // This is a success code, yet it gets a sentence. MediaGraph::Build returns it when some
    // stream of the entry could not be linked to a branch.
    case VFW_S_PARTIAL_RENDER: return "Some of the streams in this media are in an unsupported format";
    case VFW_E_CANNOT_RENDER: return "No combination of decoders could be found to play the media";
    case VFW_E_TIMEOUT: return "The media did not start within the time allowed";
    case VFW_E_INVALID_FILE_FORMAT: return "The media file is damaged or its format is invalid";
    case VFW_E_UNSUPPORTED_STREAM: return "The format of the media is not supported";
    default: return "Unknown error.";
  }
}

}  // namespace velmorax
