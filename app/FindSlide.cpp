/*
 * Walks the slide list one step at a time from the current slide, in the query's direction. It
 * returns the first slide whose KeyWords contain the query text. ShowFindDialog gets the query
 * from PlayerUi first.
 */
#include "app/FindSlide.h"

#include <QString>

#include "app/StringTable.h"
#include "model/Presentation.h"

namespace velmorax {
namespace {

bool KeyWordsMatch(const std::string& keyWords, const PlayerUi::FindQuery& query) {
  if (keyWords.empty()) return false;
  if (query.matchCase) return keyWords.find(query.text) != std::string::npos;
  // Case-insensitive matching goes through QString, so lower-casing is not limited to ASCII. An
  // empty needle is contained in any non-empty text.
  const QString haystack = QString::fromStdString(keyWords).toLower();
  const QString needle = QString::fromStdString(query.text).toLower();
  return haystack.contains(needle);
}

}  // namespace

std::optional<std::size_t> FindSlide(const Presentation& presentation, std::size_t current,
                                     const PlayerUi::FindQuery& query) {
  const std::size_t count = presentation.SlideCount();
  if (current >= count) return std::nullopt;
  const auto step = [&](std::size_t from) -> std::size_t {
    // step returns its input at the end it moves towards, and the loop treats that as the signal
    // to stop.
    if (query.searchDown) return from + 1 < count ? from + 1 : from;
    return from == 0 ? 0 : from - 1;
  };

  std::size_t candidate = step(current);
  // Example: with 5 slides, current slide 4 and searching down, step(4) is 4, so no slide is
  // tested.
  if (candidate == current) return std::nullopt;  // already at the end searched towards
  for (;;) {
    if (KeyWordsMatch(presentation.Slides()[candidate].KeyWords, query)) return candidate;
    const std::size_t next = step(candidate);
    if (next == candidate) return std::nullopt;
    candidate = next;
  }
}

std::optional<std::size_t> ShowFindDialog(const Presentation& presentation, std::size_t current,
                                          PlayerUi& ui) {
  const std::optional<PlayerUi::FindQuery> query = ui.AskFind(LoadString(IDS_FIND_CAPTION));
  if (!query) return std::nullopt;
  return FindSlide(presentation, current, *query);
}

}  // namespace velmorax
