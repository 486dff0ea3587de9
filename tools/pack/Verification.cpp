#include "tools/pack/Verification.h"

#include <QImage>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <iomanip>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "media/MediaErrors.h"
#include "media/MediaGraph.h"
#include "media/SlideMediaRequest.h"
#include "package/ContentCrypto.h"
#include "package/Crc32.h"
#include "package/PackageFile.h"
#include "package/Rc2.h"
#include "tools/pack/EntryRoles.h"
#include "tools/pack/Inspection.h"

namespace velmorax::pack {
namespace {

constexpr auto kCipherBlock = static_cast<std::int64_t>(Rc2::kBlockSize);
// Media whose streams stop short of its duration by more than this (the larger of the two) has
// lost its end: demultiplexers end a stream quietly where its data is damaged or cut off.
constexpr double kEndToleranceS = 0.25;
constexpr double kEndToleranceShare = 0.05;
// A constant-rate video stream that skips more than this many frame intervals (and at least the
// seconds below) has lost data there: the demultiplexer drops what it cannot parse and goes on.
constexpr double kGapIntervals = 4.0;
constexpr double kGapMinimumS = 0.2;
// The share of intervals within a tenth of the frame interval that makes a stream constant-rate.
// Variable-rate video pauses on purpose, so its gaps prove nothing.
constexpr double kRegularShare = 0.8;

// The checksum covers the bytes from the directory's STX up to the checksum text itself.
ChecksumCheck CheckChecksum(const Presentation& presentation) {
  ChecksumCheck check;
  check.stored = presentation.Checksum();
  const PackageEntry entry = FindEntry(presentation.Directory(), "CRC");
  const std::int64_t start = presentation.DirectoryPosition();
  const std::int64_t end = entry.Exists() ? entry.AbsolutePosition(presentation.DirectoryDataBase()) : -1;
  const std::optional<PackageFile> file = PackageFile::Open(presentation.Path());
  if (!file || start < 0 || end < start || end > file->Size()) return check;
  Crc32 crc;
  std::vector<std::uint8_t> chunk(1 << 16);
  for (std::int64_t at = start; at < end;) {
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), end - at));
    const std::span<std::uint8_t> piece(chunk.data(), count);
    if (!file->ReadExactlyAt(at, piece)) return check;
    crc.Update(piece);
    at += static_cast<std::int64_t>(count);
  }
  check.computed = std::to_string(static_cast<std::int32_t>(crc.Value()));
  return check;
}

bool IsPicture(EntryKind kind, const PackageEntry& entry) {
  // A slide whose file is a Flash movie shows the movie instead of a picture.
  return kind != EntryKind::Media && entry.type != ".swf";
}

// Why an entry cannot be used, or empty text when it can.
std::string EntryProblem(const Presentation& presentation, const std::vector<EntryUse>& uses,
                         const PackageEntry& entry, std::int64_t fileSize) {
  EntryKind kind = EntryKind::SlideImage;
  const bool used = KindOfEntry(uses, entry.name, kind);
  const bool decrypt = used && IsEncrypted(kind, presentation.Security());
  const std::int64_t position = entry.AbsolutePosition(static_cast<double>(presentation.PackageBase()));
  if (position < 0 || entry.length < 0 || position > fileSize || entry.length > fileSize - position) {
    return "the entry reaches past the end of the file";
  }
  if (decrypt && (entry.length < 2 * kCipherBlock || entry.length % kCipherBlock != 0)) {
    return "the enciphered entry is not made of whole cipher blocks (truncated?)";
  }
  std::vector<std::uint8_t> bytes;
  if (Failed(presentation.LoadEntryBytes(entry, decrypt, bytes))) {
    return decrypt ? "the entry cannot be deciphered" : "the entry cannot be read";
  }
  // The packer pads enciphered content to whole cipher blocks; a final block without a valid
  // padding has been damaged or cut off.
  if (decrypt && !StripBlockPadding(bytes)) return "the final cipher block holds no valid padding (damaged or truncated)";
  if (used && IsPicture(kind, entry)) {
    QImage image;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX) ||
        !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) {
      return std::string("the ") + EntryKindName(kind) + " cannot be decoded";
    }
  }
  return {};
}

std::vector<EntryCheck> CheckEntries(const Presentation& presentation, const std::vector<EntryUse>& uses) {
  std::vector<EntryCheck> checks;
  const std::optional<PackageFile> file = PackageFile::Open(presentation.Path());
  const std::int64_t fileSize = file ? file->Size() : 0;
  for (const PackageEntry& entry : presentation.Catalog()) {
    checks.push_back({entry.name, EntryProblem(presentation, uses, entry, fileSize)});
  }
  // Pictures the slides name but the catalog lacks. Missing media is reported with its slide.
  std::set<std::string> reported;
  for (const EntryUse& use : uses) {
    if (use.kind == EntryKind::Media || FindEntry(presentation.Catalog(), use.name).Exists() ||
        !reported.insert(use.name).second) {
      continue;
    }
    const std::string where = use.slideNumber == 0 ? std::string("the project") : "slide " + std::to_string(use.slideNumber);
    checks.push_back({use.name, where + "'s " + use.element + " names it, but the catalog has no such entry"});
  }
  return checks;
}

// The video frames' stream times as they reach the output (streaming threads add them).
class FrameTimes {
 public:
  void Add(double time) {
    std::lock_guard guard(lock_);
    if (time >= 0.0) times_.push_back(time);
  }

  // The widest gap in a constant-rate stream that is wide enough to mean lost frames.
  std::optional<std::pair<double, double>> MissingFrames() {
    std::vector<double> times;
    {
      std::lock_guard guard(lock_);
      times = times_;
    }
    // The first frame arrives twice: once when the graph prerolls, again when it runs.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    if (times.size() < 3) return std::nullopt;
    std::vector<double> intervals;
    for (std::size_t i = 1; i < times.size(); ++i) intervals.push_back(times[i] - times[i - 1]);
    // Frames lost in a run leave the frame interval everywhere else: the shortest interval.
    const double typical = *std::min_element(intervals.begin(), intervals.end());
    const auto regular = std::count_if(intervals.begin(), intervals.end(),
                                       [typical](double interval) { return interval <= 1.1 * typical; });
    if (typical <= 0.0 || static_cast<double>(regular) < kRegularShare * static_cast<double>(intervals.size())) {
      return std::nullopt;
    }
    const auto widest = std::max_element(intervals.begin(), intervals.end());
    if (*widest <= std::max(kGapIntervals * typical, kGapMinimumS)) return std::nullopt;
    const auto at = static_cast<std::size_t>(widest - intervals.begin());
    return std::make_pair(times[at], times[at + 1]);
  }

 private:
  std::mutex lock_;
  std::vector<double> times_;
};

// Waits for the graph's end: the first of EC_COMPLETE and EC_ERRORABORT.
class MediaEnd {
 public:
  void Signal(int code) {
    {
      std::lock_guard guard(lock_);
      if (code != EC_COMPLETE && code != EC_ERRORABORT) return;
      if (!code_) code_ = code;
    }
    changed_.notify_all();
  }

  std::optional<int> Wait(std::chrono::milliseconds timeout) {
    std::unique_lock guard(lock_);
    changed_.wait_for(guard, timeout, [this] { return code_.has_value(); });
    return code_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::optional<int> code_;
};

std::string ErrorWithDetail(HRESULT result, const std::string& detail) {
  std::string text = MediaErrorText(result);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

void RecordFacts(const MediaGraph& graph, MediaCheck& check) {
  const MediaStreamFacts facts = graph.Facts();
  if (facts.video) check.video = std::make_pair(facts.width, facts.height);
  if (facts.audio) check.audio = std::make_pair(facts.sampleRate, facts.channels);
}

// Flash movies are not played here: reading and deciphering the movie is their check.
MediaCheck CheckFlashMovie(const Presentation& presentation, const PackageEntry& entry, MediaCheck check) {
  const bool decrypt = presentation.Security().EncryptMediaFiles;
  std::vector<std::uint8_t> bytes;
  if (Failed(presentation.LoadEntryBytes(entry, decrypt, bytes)) || (decrypt && !StripBlockPadding(bytes))) {
    check.error = decrypt ? "the Flash movie cannot be deciphered" : "the Flash movie cannot be read";
    return check;
  }
  check.plainLength = static_cast<std::int64_t>(bytes.size());
  return check;
}

// Plays the entry as the player does for a slide, unpaced and without any view, to its end.
MediaCheck PlayMedia(const Presentation& presentation, const std::string& name, const VerifyOptions& options) {
  MediaCheck check;
  check.name = name;
  PackageEntry entry = FindEntry(presentation.Catalog(), name);
  if (!entry.Exists()) {
    check.error = "the package has no entry named '" + name + "'";
    return check;
  }
  check.type = entry.type;
  if (entry.type == ".swf") return CheckFlashMovie(presentation, entry, std::move(check));

  entry.startpos += static_cast<double>(presentation.PackageBase());  // as the player asks for it
  MediaGraphRequest request = MediaRequestForEntry(presentation, entry);
  request.paced = false;

  // Both outlive the graph, whose streaming threads use them.
  MediaEnd end;
  FrameTimes frames;
  MediaGraph::Callbacks callbacks;
  callbacks.mediaEvent = [&end](int code) { end.Signal(code); };
  callbacks.videoFrame = [&frames](const VideoFrameView& frame) { frames.Add(frame.streamTime); };
  std::unique_ptr<MediaGraph> graph;
  std::string detail;
  const HRESULT built = MediaGraph::Build(request, std::move(callbacks), graph, &detail);
  if (!graph) {
    // A partial rendering builds nothing either, though its result is not a failure code.
    check.error = ErrorWithDetail(built == S_OK ? VFW_E_CANNOT_RENDER : built, detail);
    return check;
  }
  const double prerolledDuration = graph->Duration();
  graph->Run();
  const std::optional<int> code = end.Wait(std::chrono::milliseconds(options.mediaTimeoutMs));
  check.played = true;
  check.durationS = graph->Duration();
  if (check.durationS <= 0.0) check.durationS = prerolledDuration;
  check.playedToS = graph->LastRenderedTime();
  // Once every output has its end of stream, the position is the furthest any of them got.
  check.endedAtS = std::max(check.playedToS, graph->Position());
  RecordFacts(*graph, check);
  check.plainLength = graph->PlainLength();
  check.readsWithinEntry = graph->ReadStatistics().outsideRequests == 0;
  if (!code) {
    std::ostringstream text;
    text << "playback did not reach the end within " << options.mediaTimeoutMs / 1000.0 << " s";
    check.error = text.str();
  } else if (*code == EC_ERRORABORT || Failed(graph->PlaybackError())) {
    check.error = ErrorWithDetail(graph->PlaybackError(), graph->PlaybackErrorDetail());
  } else if (!check.readsWithinEntry) {
    check.error = "the media asked for bytes outside its entry";
  } else if (const auto missing = frames.MissingFrames()) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "video frames are missing between " << missing->first << " s and "
         << missing->second << " s: the media is damaged";
    check.error = text.str();
  } else if (check.endedAtS < check.durationS - std::max(kEndToleranceS, kEndToleranceShare * check.durationS)) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << "playback ended at " << check.endedAtS << " s of "
         << check.durationS << " s: the media is damaged or cut short";
    check.error = text.str();
  }
  return check;
}

nlohmann::json Nullable(const std::string& error) {
  return error.empty() ? nlohmann::json(nullptr) : nlohmann::json(error);
}

nlohmann::json MediaJson(const MediaCheck& media) {
  nlohmann::json json = {{"name", media.name},
                         {"type", media.type},
                         {"checked", media.played ? "playback" : "decryption"},
                         {"playable", media.Ok()},
                         {"error", Nullable(media.error)},
                         {"duration_s", media.played ? nlohmann::json(media.durationS) : nlohmann::json(nullptr)},
                         {"played_to_s", media.played ? nlohmann::json(media.playedToS) : nlohmann::json(nullptr)},
                         {"ended_at_s", media.played ? nlohmann::json(media.endedAtS) : nlohmann::json(nullptr)},
                         {"video", nullptr},
                         {"audio", nullptr},
                         {"plain_length", media.plainLength},
                         {"reads_within_entry", media.readsWithinEntry}};
  if (media.video) json["video"] = {{"width", media.video->first}, {"height", media.video->second}};
  if (media.audio) json["audio"] = {{"sample_rate", media.audio->first}, {"channels", media.audio->second}};
  return json;
}

std::string Plural(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::size_t VerificationReport::MediaSlides() const {
  std::size_t count = 0;
  for (const SlideCheck& slide : slides) count += slide.media ? 1 : 0;
  return count;
}

std::size_t VerificationReport::Problems() const {
  std::size_t count = result == StartupResult::Loaded && !checksum.Ok() ? 1 : 0;
  for (const EntryCheck& entry : entries) count += entry.Ok() ? 0 : 1;
  for (const SlideCheck& slide : slides) count += slide.media && !slide.media->Ok() ? 1 : 0;
  return count;
}

VerificationReport VerifyPresentation(const Presentation& presentation, const std::vector<Slide>& slidesAsRead,
                                      const VerifyOptions& options) {
  VerificationReport report;
  report.path = presentation.Path();
  report.result = StartupResult::Loaded;
  report.checksum = CheckChecksum(presentation);

  // Entry uses from every slide as read: the hide-level filter must not hide an entry's cipher.
  PresentationModel asRead = presentation.Model();
  asRead.slides = slidesAsRead;
  report.entries = CheckEntries(presentation, CatalogEntryUses(asRead));

  std::map<std::string, MediaCheck> played;  // an entry shown by several slides plays once
  for (std::size_t index = 0; index < slidesAsRead.size(); ++index) {
    const Slide& slide = slidesAsRead[index];
    SlideCheck check{index, slide.Title, std::nullopt};
    if (!slide.MediaFileName.empty()) {
      auto found = played.find(slide.MediaFileName);
      if (found == played.end()) {
        found = played.emplace(slide.MediaFileName, PlayMedia(presentation, slide.MediaFileName, options)).first;
      }
      check.media = found->second;
    }
    report.slides.push_back(std::move(check));
  }
  return report;
}

nlohmann::json VerificationJson(const VerificationReport& report) {
  nlohmann::json entries = nlohmann::json::array();
  for (const EntryCheck& entry : report.entries) {
    entries.push_back({{"name", entry.name}, {"ok", entry.Ok()}, {"error", Nullable(entry.error)}});
  }
  nlohmann::json slides = nlohmann::json::array();
  for (const SlideCheck& slide : report.slides) {
    slides.push_back({{"index", slide.index},
                      {"Title", slide.title},
                      {"media", slide.media ? MediaJson(*slide.media) : nlohmann::json(nullptr)}});
  }
  nlohmann::json checksum = nullptr;
  if (report.result == StartupResult::Loaded) {
    checksum = {{"ok", report.checksum.Ok()},
                {"stored", report.checksum.stored},
                {"computed", report.checksum.computed}};
  }
  return {{"path", report.path},
          {"result", static_cast<int>(report.result)},
          {"resultName", StartupResultName(report.result)},
          {"ok", report.Ok()},
          {"problems", report.Problems()},
          {"CRC", checksum},
          {"entries", entries},
          {"slides", slides}};
}

void PrintVerification(std::ostream& out, const VerificationReport& report) {
  if (!report.checksum.Ok()) {
    out << "CRC: " << (report.checksum.computed.empty()
                           ? "the bytes it covers cannot be read"
                           : "the package says " + report.checksum.stored + ", its directory and documents give " +
                                 report.checksum.computed)
        << "\n";
  }
  for (const EntryCheck& entry : report.entries) {
    if (!entry.Ok()) out << "entry '" << entry.name << "': " << entry.error << "\n";
  }
  for (const SlideCheck& slide : report.slides) {
    if (slide.media && !slide.media->Ok()) {
      out << "slide " << slide.index + 1 << " '" << slide.title << "', media '" << slide.media->name
          << "': " << slide.media->error << "\n";
    }
  }
  const std::size_t problems = report.Problems();
  out << "verified " << Plural(report.entries.size(), "entry", "entries") << " and "
      << Plural(report.MediaSlides(), "media slide", "media slides") << ": "
      << (problems == 0 ? std::string("ok") : Plural(problems, "problem", "problems")) << "\n";
}

}  // namespace velmorax::pack
