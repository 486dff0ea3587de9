// Player timings: opening a 1,000-slide package with enciphered metadata, and switching between
// two 1920 x 1080 JPEG slides in the real frame (decode, scale and paint).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "app/MainFrame.h"
#include "model/StartPresentation.h"
#include "skin/ControlIds.h"
#include "tools/pack/PackageWriter.h"

namespace velmorax {
namespace {

// Built once on the first call. The large package written here by an earlier run is reused.
std::filesystem::path BenchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "velmorax-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return dir;
}

std::vector<std::uint8_t> Jpeg1080(int seed) {
  // Each seed gives a different starting colour and caption, so the two slides differ. For
  // example, seed 1 starts at (60, 80, 200) and seed 2 at (120, 80, 200).
  QImage image(1920, 1080, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 1920, 1080);
  gradient.setColorAt(0, QColor(seed * 60 % 256, 80, 200));
  gradient.setColorAt(1, QColor(20, 20, 30));
  painter.fillRect(image.rect(), gradient);
  painter.setPen(Qt::white);
  painter.setFont(QFont("DejaVu Sans", 96));
  painter.drawText(image.rect(), Qt::AlignCenter, QString("Slide %1").arg(seed));
  painter.end();
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  // Encoded in memory as JPEG at quality 90. The bytes become a package entry.
  image.save(&buffer, "JPG", 90);
  return {data.begin(), data.end()};
}

std::string LargePackage() {
  const std::string path = (BenchDir() / "thousand.vmx").string();
  // Written only once. Later runs reuse the file, so after changing the contents below the cached
  // file must be deleted.
  if (std::filesystem::exists(path)) return path;
  pack::PackageContents contents;
  // With password protection, enciphered metadata and an enciphered catalog, each open includes
  // deciphering the 1,000-slide document.
  contents.security.PassProtected = true;
  contents.security.Password = "bench";
  contents.security.EncryptMetaData = true;
  contents.security.EncryptCatalogPlaylist = true;
  std::string metadata = "<METADATA><Slides>";
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    metadata += "<Slide><Title>Slide " + n + "</Title><Duration>5000</Duration><FileName>s" + n +
                ".jpg</FileName><ThumbnailFileName>t" + n + ".jpg</ThumbnailFileName><KeyWords>key " + n +
                "</KeyWords></Slide>";
    // Each slide's picture and thumbnail are 64 and 32 repeated bytes, not real images.
    contents.files.push_back({"s" + n + ".jpg", {}, {}, std::vector<std::uint8_t>(64, 1), false});
    contents.files.push_back({"t" + n + ".jpg", {}, {}, std::vector<std::uint8_t>(32, 2), false});
  }
  contents.metadataDocument = metadata + "</Slides></METADATA>";
  std::string error;
  pack::WritePackageFile(contents, path, error);
  return path;
}

void BM_OpenThousandSlidePackage(benchmark::State& state) {
  const std::string path = LargePackage();
  for (auto _ : state) {
    Presentation presentation(path);
    // The first callback supplies the password "bench"; the second returns nothing.
    const StartupResult result = StartPresentation(
        presentation, [] { return std::optional<std::string>("bench"); }, [] { return std::nullopt; });
    // An iteration counts only if the package loaded with all 1,000 slides.
    if (result != StartupResult::Loaded || presentation.SlideCount() != 1000) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(presentation.SlideCount());
  }
}
BENCHMARK(BM_OpenThousandSlidePackage)->Unit(benchmark::kMillisecond);

// A PlayerUi that shows nothing and answers every question with no or with nothing.
class SilentUi final : public PlayerUi {
 public:
  void ShowMessage(const std::string&, const std::string&, Icon, bool) override {}
  bool AskYesNo(const std::string&, const std::string&, Icon) override { return false; }
  std::optional<std::string> AskPassword(const PasswordRequest&) override { return std::nullopt; }
  std::optional<std::string> AskViewerName(const std::string&, const std::string&) override { return std::nullopt; }
  std::optional<FindQuery> AskFind(const std::string&) override { return std::nullopt; }
  void ShowPresentationInfo(const Presentation&, bool) override {}
  void ShowSlideNotes(const std::string&, bool) override {}
  void OpenUrl(const std::string&) override {}
};

void BM_SlideSwitch1080p(benchmark::State& state) {
  // This package is written again on every run, unlike the large one.
  const std::string path = (BenchDir() / "hd.vmx").string();
  pack::PackageContents contents;
  contents.metadataDocument =
      "<METADATA><PlayerConfiguration><CanAdvance>True</CanAdvance><CanGoBack>True</CanGoBack>"
      "</PlayerConfiguration><Slides><Slide><SizeMode>3</SizeMode><FileName>a.jpg</FileName></Slide>"
      "<Slide><SizeMode>3</SizeMode><FileName>b.jpg</FileName></Slide></Slides></METADATA>";
  contents.files.push_back({"a.jpg", {}, {}, Jpeg1080(1), false});
  contents.files.push_back({"b.jpg", {}, {}, Jpeg1080(2), false});
  std::string error;
  pack::WritePackageFile(contents, path, error);

  SilentUi ui;
  CMainFrame::Services services;
  services.ui = &ui;
  // Every timer the frame asks for is a ManualTimer.
  services.timers = [] { return std::unique_ptr<Timer>(std::make_unique<ManualTimer>()); };
  services.withTooltip = false;
  CMainFrame frame(services);
  // A nonzero result from Initialise marks the benchmark as skipped.
  if (frame.Initialise(path) != 0) state.SkipWithError("no frame");
  frame.resize(1280, 800);
  // The forward and back controls are looked up once by id and reused in every iteration.
  CControl* forward = frame.Root().FindById(IDC_FORWARD);
  CControl* back = frame.Root().FindById(IDC_BACK);
  // Alternating between forward and back moves between the two slides, so each iteration shows the
  // other picture.
  bool toSecond = true;
  for (auto _ : state) {
    frame.OnControlNotify(4, toSecond ? forward : back, 0);
    // The render result goes through DoNotOptimize so the paint is not optimised away.
    benchmark::DoNotOptimize(frame.RenderClient());
    toSecond = !toSecond;
  }
}
BENCHMARK(BM_SlideSwitch1080p)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmorax

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Created before the benchmarks run, because they build widgets and paint text with fonts.
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
