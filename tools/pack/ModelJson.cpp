/*
 * Renders the presentation model (project, company, author, player configuration, hide levels and
 * slides) as JSON for inspection reports and as a short text listing. AddModelJson adds keys to an
 * object that InspectionJson has already filled, and reads that object's "result" to decide
 * whether to list the visible slides. The slides it is given are the list as read; PrintModel also
 * lists the presentation's own slides, which are the ones left after the hide-level filter.
 */
#include "tools/pack/ModelJson.h"

namespace velmorax::pack {
namespace {

// Maps cx to "width" and cy to "height".
nlohmann::json SizeJson(const SizeValue& size) { return {{"width", size.cx}, {"height", size.cy}}; }

nlohmann::json ProjectJson(const Project& p) {
  return {{"Title", p.Title},
          {"Version", p.Version},
          {"URL", p.URL},
          {"PresentationGUID", p.PresentationGUID},
          {"BrandingFileName", p.BrandingFileName},
          {"ChangeBrandingBackColour", p.ChangeBrandingBackColour},
          {"BrandingBackColour", p.BrandingBackColour},
          {"BrandingURL", p.BrandingURL},
          {"BrandingSizeMode", p.BrandingSizeMode}};
}

nlohmann::json ConfigurationJson(const PlayerConfiguration& c) {
  return {{"SetInitialSize", c.SetInitialSize},
          {"InitialSize", SizeJson(c.InitialSize)},
          {"InitialSizeMode", c.InitialSizeMode},
          {"SetMinimumSize", c.SetMinimumSize},
          {"MinimumSize", SizeJson(c.MinimumSize)},
          {"SetMaximumSize", c.SetMaximumSize},
          {"MaximumSize", SizeJson(c.MaximumSize)},
          {"AllowResize", c.AllowResize},
          {"StartMode", c.StartMode},
          {"PlaylistVisible", c.PlaylistVisible},
          {"AllowModeSwitching", c.AllowModeSwitching},
          {"ShowControlsAtFullscreen", c.ShowControlsAtFullscreen},
          {"MuteDefault", c.MuteDefault},
          {"VolumeDefault", c.VolumeDefault},
          {"ThumbSize", SizeJson(c.ThumbSize)},
          {"AutoPlay", c.AutoPlay},
          {"Completion", c.Completion},
          {"AllowAutoResume", c.AllowAutoResume},
          {"AllowMultiUserSupport", c.AllowMultiUserSupport},
          {"AllowNavigation", c.AllowNavigation},
          {"CanAdvance", c.CanAdvance},
          {"CanGoBack", c.CanGoBack},
          {"AllowKeyboardNavigation", c.AllowKeyboardNavigation},
          {"ShowMediaControls", c.ShowMediaControls}};
}

// visibleSlides is filled only for these two results; for any other start-up result it is left as
// an empty array.
bool Filtered(StartupResult result) {
  return result == StartupResult::Loaded || result == StartupResult::NoSlides;
}

}  // namespace

// Every slide field appears under its own name, including the slide password, PassRetries and the
// locked flag.
nlohmann::json SlideJson(const Slide& s) {
  return {{"Title", s.Title},
          {"Duration", s.Duration},
          {"ForceDuration", s.ForceDuration},
          {"AllowAdvance", s.AllowAdvance},
          {"SizeMode", s.SizeMode},
          {"ChangeBackColour", s.ChangeBackColour},
          {"BackColour", s.BackColour},
          {"FileName", s.FileName},
          {"ThumbnailFileName", s.ThumbnailFileName},
          {"MediaFileName", s.MediaFileName},
          {"MediaPlacement", s.MediaPlacement},
          {"RetainPreviousMedia", s.RetainPreviousMedia},
          {"FailOnError", s.FailOnError},
          {"UseCustomErrorMessage", s.UseCustomErrorMessage},
          {"CustomErrorMessage", s.CustomErrorMessage},
          {"PassProtected", s.PassProtected},
          {"Password", s.Password},
          {"PassRetries", s.PassRetries},
          {"HideLevel", s.HideLevel},
          {"BrandingFileName", s.BrandingFileName},
          {"ChangeBrandingBackColour", s.ChangeBrandingBackColour},
          {"BrandingBackColour", s.BrandingBackColour},
          {"BrandingURL", s.BrandingURL},
          {"BrandingSizeMode", s.BrandingSizeMode},
          {"Notes", s.Notes},
          {"URL", s.URL},
          {"Position", s.Position},
          {"KeyWords", s.KeyWords},
          {"locked", s.locked}};
}

void AddModelJson(nlohmann::json& json, const Presentation& presentation,
                  const std::vector<Slide>& allSlides) {
  const Company& company = presentation.GetCompany();
  const Author& author = presentation.GetAuthor();
  json["Project"] = ProjectJson(presentation.GetProject());
  json["Company"] = {{"Name", company.Name}, {"Email", company.Email}, {"URL", company.URL},
                     {"Tel", company.Tel}};
  json["Author"] = {{"Name", author.Name}, {"Email", author.Email}, {"Bio", author.Bio}};
  json["PlayerConfiguration"] = ConfigurationJson(presentation.GetPlayerConfiguration());
  // Each hide level is listed with its number and password exactly as stored; no hide levels gives
  // an empty array.
  nlohmann::json levels = nlohmann::json::array();
  for (const HideLevel& level : presentation.HideLevels()) {
    levels.push_back({{"Level", level.Level}, {"Password", level.Password}});
  }
  json["HideLevels"] = levels;
  // "level" is the hide level the presentation ended at, which is what the visibility test below
  // compares against.
  json["level"] = presentation.CurrentHideLevel();
  nlohmann::json slides = nlohmann::json::array();
  for (const Slide& slide : allSlides) slides.push_back(SlideJson(slide));
  json["Slides"] = slides;
  nlohmann::json visible = nlohmann::json::array();
  // The result is read back from `json` itself. On a non-const object, operator[] inserts null
  // when the key is missing, and get<int> then throws, so the caller must have set "result"
  // beforehand.
  if (Filtered(static_cast<StartupResult>(json["result"].get<int>()))) {
    for (std::size_t i = 0; i < allSlides.size(); ++i) {
      // A slide is visible when its HideLevel is at most the current level: at level 2, slides
      // with levels 0, 1 and 2 are kept and a slide with level 3 is dropped. "index" is the
      // position in allSlides, not in the filtered list.
      if (allSlides[i].HideLevel <= presentation.CurrentHideLevel()) {
        visible.push_back({{"index", i}, {"Title", allSlides[i].Title}});
      }
    }
  }
  json["visibleSlides"] = visible;
}

void PrintModel(std::ostream& out, const Presentation& presentation,
                const std::vector<Slide>& allSlides) {
  const Project& project = presentation.GetProject();
  out << "project   '" << project.Title << "' version '" << project.Version << "'\n"
      << "levels    " << presentation.HideLevels().size() << " hide levels, level "
      << presentation.CurrentHideLevel() << "\n"
      << "slides    " << allSlides.size() << " read, " << presentation.SlideCount()
      << " visible\n";
  // Walks the filtered slides, numbered from 1, while the "read" count above comes from allSlides.
  // An empty FileName shows as "-", the media name appears only when there is one, and locked
  // slides are marked.
  for (std::size_t i = 0; i < presentation.SlideCount(); ++i) {
    const Slide& slide = presentation.Slides()[i];
    out << "  " << i + 1 << ". " << slide.Title << " [" << (slide.FileName.empty() ? "-" : slide.FileName)
        << "]" << (slide.MediaFileName.empty() ? "" : " media " + slide.MediaFileName)
        << (slide.locked ? " (locked)" : "") << " " << slide.Duration << " ms\n";
  }
}

}  // namespace velmorax::pack
