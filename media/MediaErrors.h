#pragma once
// The result codes media playback produces beyond the package's, and the readable text of each.
#include <string>

#include "package/ResultCodes.h"

namespace velmorax {

inline constexpr HRESULT VFW_S_PARTIAL_RENDER = 0x00040242;
inline constexpr HRESULT VFW_E_CANNOT_RENDER = static_cast<HRESULT>(0x80040218u);
inline constexpr HRESULT VFW_E_TIMEOUT = static_cast<HRESULT>(0x8004022Eu);
inline constexpr HRESULT VFW_E_INVALID_FILE_FORMAT = static_cast<HRESULT>(0x8004022Fu);
inline constexpr HRESULT VFW_E_UNSUPPORTED_STREAM = static_cast<HRESULT>(0x80040265u);

// The text shown for a result; "Unknown error." for a result this player never produces.
std::string MediaErrorText(HRESULT result);

}  // namespace velmorax
