// Following link addresses: the player's own sites open at once, any other only after the viewer
// confirms it.
#include <gtest/gtest.h>

#include "app/LinkActivation.h"
#include "tests/support/ScriptedPlayerUi.h"

namespace velmorax {
namespace {

using test::ScriptedPlayerUi;
using Kind = ScriptedPlayerUi::Kind;

// Each parameter is an address that IsTrustedLink accepts; the scheme and the host may differ in
// case.
class TrustedLinks : public ::testing::TestWithParam<const char*> {};

TEST_P(TrustedLinks, OpenWithoutAsking) {
  ScriptedPlayerUi ui;
  ActivateLink(GetParam(), ui);
  // Exactly one recorded call shows that no question came before the opening.
  ASSERT_EQ(ui.Calls().size(), 1u);
  EXPECT_EQ(ui.Calls()[0].kind, Kind::OpenUrl);
  EXPECT_EQ(ui.Calls()[0].text, GetParam());  // opened as given, not lower-cased
}

INSTANTIATE_TEST_SUITE_P(Sites, TrustedLinks,
                         ::testing::Values("https://velmorax.example/", "http://velmorax.example/",
                                           "HTTPS://Velmorax.Example/"));

class OtherLinks : public ::testing::TestWithParam<const char*> {};

TEST_P(OtherLinks, AskFirstAndOpenOnYes) {
  const std::string url = GetParam();
  ScriptedPlayerUi ui;
  // The answer is scripted before ActivateLink because the question is asked inside that call.
  ui.Yes();
  ActivateLink(url, ui);
  ASSERT_EQ(ui.Calls().size(), 2u);
  const auto& question = ui.Calls()[0];
  EXPECT_EQ(question.kind, Kind::YesNo);
  EXPECT_EQ(question.caption, "Slide URL Reference");
  EXPECT_EQ(question.text, "The presentation is trying to connect to the site:\n'" + url +
                               "'\nIf you trust this site click 'Yes', otherwise click 'No'.");
  EXPECT_EQ(question.icon, PlayerUi::Icon::Question);
  EXPECT_EQ(ui.Calls()[1].kind, Kind::OpenUrl);
  EXPECT_EQ(ui.Calls()[1].text, url);
}

// Each address differs from a trusted one in a single detail: a missing slash, an extra path, a
// longer host, a leading space or another scheme.
INSTANTIATE_TEST_SUITE_P(Sites, OtherLinks,
                         ::testing::Values("http://elsewhere.example/",
                                           "https://velmorax.example",          // no final slash
                                           "https://velmorax.example/page",
                                           "https://velmorax.example.evil/",
                                           " https://velmorax.example/",
                                           "ftp://velmorax.example/"));

TEST(LinkActivation, NoOpensNothing) {
  ScriptedPlayerUi ui;
  ui.No();
  ActivateLink("http://elsewhere.example/", ui);
  // The question is still asked once; a No answer only stops the call before OpenUrl.
  EXPECT_EQ(ui.Count(Kind::YesNo), 1u);
  EXPECT_EQ(ui.Count(Kind::OpenUrl), 0u);
}

TEST(LinkActivation, EmptyAddressDoesNothing) {
  ScriptedPlayerUi ui;
  ActivateLink("", ui);
  // An empty address neither asks nor opens, even though it is not on the trusted list.
  EXPECT_TRUE(ui.Calls().empty());
}

TEST(LinkActivation, TrustedListIsExact) {
  // Case is ignored but nothing else is, so a path after the slash already fails.
  EXPECT_TRUE(IsTrustedLink("http://VELMORAX.example/"));
  EXPECT_FALSE(IsTrustedLink("http://velmorax.example/x"));
  EXPECT_FALSE(IsTrustedLink(""));
}

}  // namespace
}  // namespace velmorax
