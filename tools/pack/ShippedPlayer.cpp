/*
 * Prepares the player executable shipped ahead of a package. LoadShippedPlayer takes the given
 * path, or velmorax-player beside the running packer as located through /proc/self/exe, and reads
 * it whole. It then trims a 64-bit little-endian ELF image to the bytes its program headers cover.
 * Any other file is still accepted, unchanged, with a warning.
 */
#include "tools/pack/ShippedPlayer.h"

#include "tools/pack/AtomicFile.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace velmorax::pack {

bool StripToLoadedImage(std::vector<std::uint8_t>& image) {
  Elf64_Ehdr header;
  if (image.size() < sizeof header) return false;
  std::memcpy(&header, image.data(), sizeof header);
  // Also requires at least one program header of the standard 64-bit entry size, because the loop
  // below reads entries with that layout.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0) {
    return false;
  }
  // The program header table itself is kept: end starts at its last byte, even if no segment
  // covers it.
  const std::uint64_t tableEnd = header.e_phoff + std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
  if (header.e_phoff < sizeof header || tableEnd > image.size()) return false;
  std::uint64_t end = tableEnd;
  for (std::uint16_t i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr program;
    std::memcpy(&program, image.data() + header.e_phoff + i * sizeof program, sizeof program);
    // Bounds are tested by subtraction, so a huge p_filesz cannot overflow p_offset + p_filesz and
    // slip past the check.
    if (program.p_offset > image.size() || program.p_filesz > image.size() - program.p_offset) return false;
    // For example, segments ending at 0x1200 and 0x3400 keep the first 0x3400 bytes. The image is
    // resized only after every header has passed, so a rejected image is left unchanged.
    end = std::max<std::uint64_t>(end, program.p_offset + program.p_filesz);
  }
  image.resize(end);
  // Section headers, if any were inside the kept bytes, are no longer described.
  header.e_shoff = 0;
  header.e_shnum = 0;
  header.e_shstrndx = SHN_UNDEF;
  std::memcpy(image.data(), &header, sizeof header);
  return true;
}

std::string InstalledBesidePacker(const std::string& name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the bare name is returned, which then resolves against the current
  // directory.
  return error ? name : (self.parent_path() / name).string();
}

std::string InstalledPlayerPath() { return InstalledBesidePacker("velmorax-player"); }

bool LoadShippedPlayer(const std::optional<std::string>& given, std::vector<std::uint8_t>& image,
                       std::vector<std::string>& warnings, std::string& error) {
  const std::string path = given ? *given : InstalledPlayerPath();
  if (!std::filesystem::is_regular_file(path)) {
    error = given ? "'" + path + "' does not exist or is not a file"
                  : "no player is installed beside velmorax-pack ('" + path + "'); name one with --player EXE";
    return false;
  }
  if (!ReadWholeFile(path, image)) {
    error = "cannot read '" + path + "'";
    return false;
  }
  // A failed strip does not fail the load: the bytes read are shipped as they are.
  if (!StripToLoadedImage(image)) {
    warnings.push_back("'" + path + "' is not a 64-bit ELF executable; it is shipped as it is");
  }
  return true;
}

}  // namespace velmorax::pack
