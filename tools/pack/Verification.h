#pragma once
// What `velmorax-pack verify` checks in an opened package: the checksum over the directory and
// its documents, every catalog entry deciphered (and decoded when it is a picture), and every
// slide's media played to its end through the player's own media graph, as fast as the decoders
// go. The slides are the list as read, so media hidden by a hide level is checked too.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/Presentation.h"
#include "package/ResultCodes.h"

namespace velmorax::pack {

struct ChecksumCheck {
  std::string stored;    // the CRC text the package carries
  std::string computed;  // the CRC of the bytes it covers; empty when they cannot be read
  bool Ok() const { return !computed.empty() && stored == computed; }
};

struct EntryCheck {
  std::string name;
  std::string error;  // empty when the entry is sound
  bool Ok() const { return error.empty(); }
};

struct MediaCheck {
  std::string name;
  std::string type;
  bool played = false;  // false for Flash movies, which are only deciphered
  std::string error;    // empty when the media played to its end
  double durationS = 0.0;
  double playedToS = 0.0;  // the stream time of the last buffer that reached an output
  double endedAtS = 0.0;   // the furthest position any output reached
  std::optional<std::pair<int, int>> video;  // width, height
  std::optional<std::pair<int, int>> audio;  // sample rate, channels
  std::int64_t plainLength = 0;
  bool readsWithinEntry = true;
  bool Ok() const { return error.empty(); }
};

struct SlideCheck {
  std::size_t index = 0;  // in the slide list as read
  std::string title;
  std::optional<MediaCheck> media;
};

struct VerificationReport {
  std::string path;
  StartupResult result = StartupResult::CannotLoad;
  ChecksumCheck checksum;
  std::vector<EntryCheck> entries;
  std::vector<SlideCheck> slides;

  std::size_t MediaSlides() const;
  std::size_t Problems() const;
  bool Ok() const { return result == StartupResult::Loaded && Problems() == 0; }
};

struct VerifyOptions {
  int mediaTimeoutMs = 60000;  // media that has not ended by then counts as failed
};

// Checks an opened (Loaded) presentation. `slidesAsRead` is the slide list before the hide-level
// filter.
VerificationReport VerifyPresentation(const Presentation& presentation, const std::vector<Slide>& slidesAsRead,
                                      const VerifyOptions& options = {});

nlohmann::json VerificationJson(const VerificationReport& report);
// One line per problem, then the summary line.
void PrintVerification(std::ostream& out, const VerificationReport& report);

}  // namespace velmorax::pack
