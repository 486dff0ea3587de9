#pragma once
// Result codes shared by the package, model and media layers. They keep the values of the
// Windows result codes the player's design was written against, so that logs and tests can
// compare them with recorded behaviour.
#include <cstdint>

namespace velmorax {

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT VFW_E_WRONG_STATE = static_cast<HRESULT>(0x80040227u);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

}  // namespace velmorax

namespace velmorax {

// Results of starting the player on a package; each selects the message start-up shows.
enum class StartupResult : int {
  Loaded = 0,
  CannotLoad = 1,
  IncorrectPassword = 2,
  Cancelled = 3,
  SkinFailed = 6,
  NoUserName = 8,
  NoSlides = 9,
};

}  // namespace velmorax
