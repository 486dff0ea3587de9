#pragma once
// The player an author ships in front of a package. Shipped players carry no debug information:
// a 64-bit ELF executable is cut down to the bytes its program headers load (the code, data and
// everything the dynamic loader reads); debug sections, symbol tables and section headers go.
// Without a player named on the command line, the packer ships the player installed beside it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmorax::pack {

// Cuts a 64-bit little-endian ELF image down to what its program headers map. False, and the
// bytes unchanged, for anything else (another format, a damaged header).
bool StripToLoadedImage(std::vector<std::uint8_t>& image);

// A program installed in the folder of the running packer (the player, the launcher).
std::string InstalledBesidePacker(const std::string& name);

// "velmorax-player" in the folder of the running packer.
std::string InstalledPlayerPath();

// Reads the player to ship (`given`, or the installed one), stripped. A file that is not an ELF
// executable is shipped as it is, with a warning.
bool LoadShippedPlayer(const std::optional<std::string>& given, std::vector<std::uint8_t>& image,
                       std::vector<std::string>& warnings, std::string& error);

}  // namespace velmorax::pack
