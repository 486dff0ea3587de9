#pragma once
// The launcher's cache of unpacked runtime folders: <root>/runtime-<hash>, one per archive, shared
// by every portable file that carries the same archive and by concurrent starts.
#include <cstdint>
#include <span>
#include <string>

namespace velmorax::portable {

enum class CacheOutcome {
  kReady,     // `folder` holds the unpacked runtime, stamp checked
  kUnusable,  // the root could not be created or written; another root may do
  kDamaged,   // the archive itself is bad; no root will do
};

struct CacheResult {
  CacheOutcome outcome = CacheOutcome::kUnusable;
  std::string folder;
  std::string error;
};

// Uses <root>/runtime-<hash> when its stamp holds `hash`; otherwise unpacks `archive` into a
// temporary sibling, writes the stamp last and renames the sibling into place. When another
// launcher renamed its copy first, ours is removed and the winner's is used.
CacheResult FindOrUnpackRuntime(const std::string& root, const std::string& hash,
                                std::span<const std::uint8_t> archive);

// <root>/runtime-<hash> when an earlier start finished unpacking it (its stamp holds `hash`);
// empty otherwise. Needs no archive, so a warm start never reads it.
std::string ReadyRuntimeFolder(const std::string& root, const std::string& hash);

// Creates `path` and any missing parents (new folders get mode 0700).
bool MakeFolders(const std::string& path, std::string& error);

// <tmp>/velmorax-<uid>, for when the user's cache cannot be used: created with mode 0700, and
// refused when it exists as anything but a folder of this user that others cannot write.
bool PrivateTempRoot(const std::string& tmp, std::string& root, std::string& error);
// Its path, without creating or checking anything.
std::string PrivateTempRootPath(const std::string& tmp);

}  // namespace velmorax::portable
