// The slide-notes reader: the formatting a rich-edit note carries, the escapes, and input that is
// broken in every way we could think of.
#include "app/RtfReader.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <fstream>
#include <iterator>
#include <string>

namespace velmorax {
namespace {

std::string ReadNote(const std::string& name) {
  std::ifstream file(std::string(VELMORAX_TESTDATA_DIR) + "/notes/" + name, std::ios::binary);
  EXPECT_TRUE(file.good()) << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// The format of `text` where it first occurs; every character of it must share that format.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text) {
  // Finds the first case-sensitive match, then reads formats through a second cursor. A cursor
  // reports the format of the character just before its position, so position selectionStart()+1
  // gives the first matched character. Each later position up to selectionEnd() is compared
  // against it. A missing text records a failure and returns a default format, so the test's later
  // checks fail instead of crashing.
  const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
  if (found.isNull()) {
    ADD_FAILURE() << "not in the document: " << text.toStdString();
    return {};
  }
  // QTextCursor only takes a non-const document pointer; this cursor just moves and reads formats.
  QTextCursor at(const_cast<QTextDocument*>(&document));
  at.setPosition(found.selectionStart() + 1);
  const QTextCharFormat first = at.charFormat();
  for (int position = found.selectionStart() + 2; position <= found.selectionEnd(); ++position) {
    at.setPosition(position);
    EXPECT_EQ(at.charFormat(), first) << "mixed formatting in " << text.toStdString();
  }
  return first;
}

// The cursor returned by find() reports the format at its selection end, which is that of the
// match's last character. That is how the full stop of "review." is checked without knowing the
// format of the text before it.
QTextCharFormat FormatOfLastCharacter(const QTextDocument& document, const QString& text) {
  const QTextCursor found = document.find(text, 0, QTextDocument::FindCaseSensitively);
  EXPECT_FALSE(found.isNull()) << text.toStdString();
  return found.charFormat();  // the format of the character before the end of the match
}

// Masking out the vertical flags lets the value be compared directly with Qt::AlignHCenter,
// Qt::AlignRight or Qt::AlignLeft.
int HorizontalAlignment(const QTextBlock& block) {
  return (block.blockFormat().alignment() & Qt::AlignHorizontal_Mask).toInt();
}

// With no match the cursor is null and its block is invalid, so checks on that block read an empty
// default format.
QTextBlock BlockWith(const QTextDocument& document, const QString& text) {
  return document.find(text, 0, QTextDocument::FindCaseSensitively).block();
}

// A format with no foreground property yields an invalid QColor, which the tests treat as the
// automatic colour. An explicit black entry stays a valid QColor(0, 0, 0).
QColor Foreground(const QTextCharFormat& format) {
  return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

QStringList Families(const QTextCharFormat& format) { return format.fontFamilies().toStringList(); }

class QuarterlyNote : public ::testing::Test {
 protected:
  // Each test gets a freshly parsed document, so no test sees formats changed by another.
  void SetUp() override { RtfToDocument(ReadNote("quarterly.rtf"), document); }
  QTextDocument document;
};

TEST_F(QuarterlyNote, TextReadsAsTheViewerSeesIt) {
  EXPECT_EQ(RtfToPlainText(ReadNote("quarterly.rtf")),
            "Welcome to the quarterly review.\n"
            "\n"
            "\xE2\x80\xA2\tRevenue grew by 12% \xE2\x80\x93 see slide 4.\n"
            "\xE2\x80\xA2\tCaf\xC3\xA9 expansion in M\xC3\xBCnchen and Z\xC3\xBCrich.\n"
            "Large serif line with a euro sign: \xE2\x82\xAC and \xE2\x82\xAC again.\n"
            "Green text, then a tab:\tafter the tab.");
  // Six lines give six blocks, and the blank second line is a real empty block rather than a gap
  // inside the first one.
  ASSERT_EQ(document.blockCount(), 6);
  EXPECT_EQ(document.findBlockByNumber(1).text(), QString());
  EXPECT_EQ(document.findBlockByNumber(3).text(), Q("\xE2\x80\xA2\tCaf\xC3\xA9 expansion in M\xC3\xBCnchen and Z\xC3\xBCrich."));
}

TEST_F(QuarterlyNote, BoldStartsAndStopsWithTheWords) {
  EXPECT_EQ(FormatOf(document, "quarterly review").fontWeight(), QFont::Bold);
  EXPECT_EQ(FormatOf(document, "Welcome to the ").fontWeight(), QFont::Normal);
  // The bold stops before the full stop, so only the last character of "review." is checked.
  EXPECT_EQ(FormatOfLastCharacter(document, "review.").fontWeight(), QFont::Normal) << "the full stop";
  const QTextCharFormat body = FormatOf(document, "Welcome");
  EXPECT_DOUBLE_EQ(body.fontPointSize(), 10.0);
  ASSERT_FALSE(Families(body).isEmpty());
  EXPECT_EQ(Families(body).front(), "Arial");
  EXPECT_EQ(body.fontStyleHint(), QFont::SansSerif);
  EXPECT_FALSE(Foreground(body).isValid()) << "colour 0 is the automatic colour";
}

TEST_F(QuarterlyNote, RevenueIsARedBoldBulletItemWithAHangingIndent) {
  const QTextCharFormat revenue = FormatOf(document, "Revenue");
  EXPECT_EQ(revenue.fontWeight(), QFont::Bold);
  EXPECT_EQ(Foreground(revenue), QColor(255, 0, 0));
  const QTextCharFormat after = FormatOf(document, " grew by ");
  EXPECT_EQ(after.fontWeight(), QFont::Normal);
  EXPECT_FALSE(Foreground(after).isValid());

  const QTextBlock item = BlockWith(document, "Revenue");
  EXPECT_TRUE(item.text().startsWith(Q("\xE2\x80\xA2\tRevenue")));
  // Twips are divided by 15 to get these units: 720 gives 48 here, and \li300 gives 20 in the
  // alignment test.
  EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 48.0);  // 720 twips
  // A first-line indent equal to minus the margin pulls the bullet back to 0, making a hanging
  // indent.
  EXPECT_DOUBLE_EQ(item.blockFormat().textIndent(), -48.0);
  // The bullet's tab reaches the indent, where the item's text lines up.
  const QList<QTextOption::Tab> tabs = item.blockFormat().tabPositions();
  ASSERT_EQ(tabs.size(), 1);
  EXPECT_DOUBLE_EQ(tabs.front().position, 48.0);
  EXPECT_TRUE(BlockWith(document, "Green").blockFormat().tabPositions().isEmpty());
  // The bullet comes from the symbol font but is shown as a real bullet, not in that face.
  EXPECT_FALSE(Families(FormatOf(document, Q("\xE2\x80\xA2"))).contains("Symbol"));
  // The next item keeps the indent; the serif line after \pard does not.
  EXPECT_DOUBLE_EQ(BlockWith(document, "expansion").blockFormat().leftMargin(), 48.0);
  // \pard clears the list indent, so the serif line and the opening line both sit at margin 0.
  EXPECT_DOUBLE_EQ(BlockWith(document, "Large serif").blockFormat().leftMargin(), 0.0);
  EXPECT_DOUBLE_EQ(BlockWith(document, "Welcome").blockFormat().leftMargin(), 0.0);
}

TEST_F(QuarterlyNote, ItalicPercentageAndEnDash) {
  EXPECT_TRUE(FormatOf(document, "12%").fontItalic());
  EXPECT_FALSE(FormatOf(document, "grew").fontItalic());
  EXPECT_FALSE(FormatOf(document, " see slide").fontItalic());
  EXPECT_TRUE(BlockWith(document, "Revenue").text().contains(Q("12% \xE2\x80\x93 see")));
}

TEST_F(QuarterlyNote, BlueUnderlinedCafeExpansionWithAccentedCities) {
  const QTextCharFormat cafe = FormatOf(document, Q("Caf\xC3\xA9 expansion"));
  EXPECT_TRUE(cafe.fontUnderline());
  EXPECT_EQ(Foreground(cafe), QColor(0, 0, 255));
  const QTextCharFormat rest = FormatOf(document, " in ");
  EXPECT_FALSE(rest.fontUnderline());
  EXPECT_FALSE(Foreground(rest).isValid());
  EXPECT_FALSE(document.find(Q("M\xC3\xBCnchen")).isNull());
  EXPECT_FALSE(document.find(Q("Z\xC3\xBCrich")).isNull());
}

TEST_F(QuarterlyNote, FourteenPointSerifLineWithTwoEuroSigns) {
  const QTextCharFormat serif = FormatOf(document, "Large serif line with a euro sign: ");
  EXPECT_DOUBLE_EQ(serif.fontPointSize(), 14.0);
  ASSERT_FALSE(Families(serif).isEmpty());
  EXPECT_EQ(Families(serif).front(), "Times New Roman");
  EXPECT_EQ(serif.fontStyleHint(), QFont::Serif);
  const QString line = BlockWith(document, "Large serif").text();
  // The code point is counted in the block's text rather than with find(), so both occurrences are
  // checked and not just the first.
  EXPECT_EQ(line.count(QChar(0x20AC)), 2) << line.toStdString();
  EXPECT_DOUBLE_EQ(FormatOf(document, "again.").fontPointSize(), 14.0);
  // \f0\fs20 before the \par: the next line is back to 10-point Arial.
  EXPECT_DOUBLE_EQ(FormatOf(document, "Green").fontPointSize(), 10.0);
  EXPECT_EQ(Families(FormatOf(document, "Green")).front(), "Arial");
}

TEST_F(QuarterlyNote, GreenTextThenATab) {
  EXPECT_EQ(Foreground(FormatOf(document, "Green text")), QColor(0, 128, 0));
  EXPECT_FALSE(Foreground(FormatOf(document, ", then")).isValid());
  EXPECT_EQ(BlockWith(document, "Green").text(), "Green text, then a tab:\tafter the tab.");
}

TEST(RtfReader, PlainNote) {
  const std::string rtf = ReadNote("plain.rtf");
  EXPECT_EQ(RtfToPlainText(rtf), "Plain note with no formatting.");
  QTextDocument document;
  RtfToDocument(rtf, document);
  EXPECT_EQ(document.toPlainText(), "Plain note with no formatting.");
  const QTextCharFormat format = FormatOf(document, "Plain note with no formatting.");
  EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
  EXPECT_EQ(format.fontWeight(), QFont::Normal);
  // The whole family list is compared, so it must hold "Arial" and nothing else.
  EXPECT_EQ(Families(format), QStringList{"Arial"});
}

// Input that does not open with the RTF header is passed through unparsed. Braces and "\b" stay
// literal, and only CR LF becomes LF. In the document the final newline ends the second block
// rather than adding text to it.
TEST(RtfReader, TextThatIsNotRichTextIsShownAsItIs) {
  const std::string text = "First line {not rtf} \\b\r\nSecond line\n";
  EXPECT_EQ(RtfToPlainText(text), "First line {not rtf} \\b\nSecond line\n");
  QTextDocument document;
  RtfToDocument(text, document);
  EXPECT_EQ(document.findBlockByNumber(0).text(), "First line {not rtf} \\b");
  EXPECT_EQ(document.findBlockByNumber(1).text(), "Second line");
}

TEST(RtfReader, ReplacesWhatTheDocumentHeldBefore) {
  QTextDocument document;
  document.setPlainText("old text");
  // The earlier plain text must be gone, not kept ahead of the new content.
  RtfToDocument("{\\rtf1 new}", document);
  EXPECT_EQ(document.toPlainText(), "new");
}

// name is the test-name suffix and what PrintTo prints; rtf is the input; text is the expected
// UTF-8 output of both reading paths.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }

class RtfText : public ::testing::TestWithParam<TextCase> {};

// Each case runs through both entry points. The document's blocks are joined with '\n', and the
// line separators that \line produces also become '\n'. Under that rule, "ParagraphsAndLines"
// expects "a\n\nb\nc" from the blocks "a", "" and "b<line separator>c".
TEST_P(RtfText, ReadsAs) {
  EXPECT_EQ(RtfToPlainText(GetParam().rtf), GetParam().text);
  QTextDocument document;
  RtfToDocument(GetParam().rtf, document);  // the same input through the document path
  QString expected = QString::fromStdString(GetParam().text);
  QString shown;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) shown += '\n';
    shown += block.text();
  }
  shown.replace(QChar(QChar::LineSeparator), '\n');
  EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Escapes, RtfText,
    ::testing::Values(
        TextCase{"EscapedSpecials", "{\\rtf1 a\\\\b\\{c\\}d}", "a\\b{c}d"},
        TextCase{"AnsiBytes", "{\\rtf1\\ansi\\ansicpg1252 \\'e9\\'80\\'96\\'93\\'FC}",
                 "\xC3\xA9\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x9C\xC3\xBC"},
        TextCase{"NamedCharacters", "{\\rtf1 \\endash\\emdash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}",
                 "\xE2\x80\x93\xE2\x80\x94\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        TextCase{"NoBreakSpaceAndSoftHyphen", "{\\rtf1 a\\~b co\\-op}", "a\xC2\xA0" "b coop"},
        TextCase{"UnicodeSkipsOneFallback", "{\\rtf1\\uc1 \\u8364?x}", "\xE2\x82\xACx"},
        TextCase{"UnicodeFallbackMayBeAnEscape", "{\\rtf1 \\u8364\\'80x}", "\xE2\x82\xACx"},
        TextCase{"UnicodeSkipsTwoFallbacks", "{\\rtf1\\uc2 \\u8364 EUx}", "\xE2\x82\xACx"},
        TextCase{"UnicodeWithoutFallback", "{\\rtf1\\uc0 \\u8364 x}", "\xE2\x82\xACx"},
        TextCase{"UnicodeSkipCountIsPerGroup", "{\\rtf1 {\\uc3 a}\\u8364?b}", "a\xE2\x82\xAC" "b"},
        TextCase{"NegativeUnicode", "{\\rtf1 \\u-4064?}", "\xEF\x80\xA0"},
        TextCase{"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        TextCase{"LoneSurrogate", "{\\rtf1 \\u-10179?x}", "\xEF\xBF\xBDx"},
        TextCase{"ParagraphsAndLines", "{\\rtf1 a\\par\\par b\\line c\\par}", "a\n\nb\nc"},
        TextCase{"LeadingParagraph", "{\\rtf1 \\par a}", "\na"},
        TextCase{"BackslashNewlineIsAParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"NewlinesInTheSourceAreNotText", "{\\rtf1 a\r\nb\nc}", "abc"},
        TextCase{"TabsWordAndCharacter", "{\\rtf1 a\\tab b\tc}", "a\tb\tc"},
        TextCase{"SymbolFontBullet", "{\\rtf1{\\fonttbl{\\f2\\fnil\\fcharset2 Symbol;}}{\\f2\\'B7}\\'B7}",
                 "\xE2\x80\xA2\xC2\xB7"},
        TextCase{"StarredDestinationsAreSkipped",
                 "{\\rtf1{\\*\\generator Riched20;}{\\*\\unknown {{deep}} x}shown}", "shown"},
        TextCase{"KnownDestinationsAreSkipped",
                 "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\pn\\pnlvlblt{\\pntxtb x}}text}", "text"},
        TextCase{"FieldShowsItsResult",
                 "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}}}", "link"},
        TextCase{"TablesAreNotText", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}x}", "x"},
        TextCase{"UnknownWordsAreIgnored", "{\\rtf1\\viewkind4\\deflang2057\\frobnicate12 x\\zz-3 y}", "xy"},
        TextCase{"BinaryDataIsSkipped", "{\\rtf1 \\bin5 {{{\\}after}", "after"},
        TextCase{"ContentAfterTheDocumentEnds", "{\\rtf1 a} trailing {\\b b}", "a"},
        TextCase{"LeadingWhitespace", "  \r\n{\\rtf1 lead}", "lead"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

// Each broken input must still yield whatever text came before the break. "AlmostRtf" lacks the
// full header, so it is shown as it is. In "HexEscapeWithOneDigit" the single digit is dropped and
// the "g" is kept as text. "NulAndControlBytes" passes its length, 13, so the string keeps the
// embedded NUL byte, which a plain C-string constructor would stop at.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfText,
    ::testing::Values(
        TextCase{"Empty", "", ""},
        TextCase{"OnlyTheOpening", "{\\rtf", ""},
        TextCase{"AlmostRtf", "{\\rt x", "{\\rt x"},
        TextCase{"UnclosedGroups", "{\\rtf1 open {\\b bold {\\i deeper", "open bold deeper"},
        TextCase{"ExtraClosingBraces", "{\\rtf1 a}}}} b", "a"},
        TextCase{"BackslashAtTheEnd", "{\\rtf1 end\\", "end"},
        TextCase{"HexEscapeCutShort", "{\\rtf1 x\\'", "x"},
        TextCase{"HexEscapeWithOneDigit", "{\\rtf1 x\\'4g}", "xg"},
        TextCase{"HexEscapeWithNoDigits", "{\\rtf1 x\\'zz}", "xzz"},
        TextCase{"UnicodeWithoutNumber", "{\\rtf1 \\u", ""},
        TextCase{"HugeNegativeUnicode", "{\\rtf1 \\u-99999999999999999999 ?x}", "x"},
        TextCase{"HugeUnicode", "{\\rtf1 \\u99999999999999999999 ?x}", "\xEF\xBF\xBDx"},
        TextCase{"HugeParameters",
                 "{\\rtf1 \\fs99999999999999999999999\\f99999999999\\cf-99999999999\\li99999999999999\\uc999999999 big}",
                 "big"},
        TextCase{"HugeBinaryLength", "{\\rtf1 a\\bin99999999999999999999 lost}", "a"},
        TextCase{"VeryLongControlWord", "{\\rtf1 " "\\" + std::string(5000, 'q') + " text}", "text"},
        TextCase{"FontTableNeverClosed", "{\\rtf1{\\fonttbl{\\f0 Arial", ""},
        TextCase{"ColourTableWithoutSemicolons", "{\\rtf1{\\colortbl\\red9}\\cf1 x}", "x"},
        TextCase{"MissingFontAndColour", "{\\rtf1 \\f7\\cf9\\highlight4 x}", "x"},
        TextCase{"NulAndControlBytes", std::string("{\\rtf1 a\0b\x01" "c}", 13), "abc"},
        TextCase{"InvalidUtf8IsReplaced", "{\\rtf1 a\xFF" "b}", "a\xEF\xBF\xBD" "b"},
        TextCase{"StarWithoutDestination", "{\\rtf1 a{\\*}b}", "ab"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(RtfReader, DeepNestingNeitherCrashesNorLosesText) {
  // The depths fall on both sides of 1000 and one goes far past it. At each depth the bold inside
  // the groups and the normal format after them must both come out right.
  for (const std::size_t depth : {std::size_t{999}, std::size_t{1000}, std::size_t{1001}, std::size_t{200000}}) {
    const std::string rtf = "{\\rtf1 " + std::string(depth, '{') + "\\b deep" + std::string(depth, '}') + " after}";
    EXPECT_EQ(RtfToPlainText(rtf), "deep after") << depth;
    QTextDocument document;
    RtfToDocument(rtf, document);
    EXPECT_EQ(document.toPlainText(), "deep after") << depth;
    EXPECT_EQ(FormatOf(document, "deep").fontWeight(), QFont::Bold) << depth;
    EXPECT_EQ(FormatOf(document, " after").fontWeight(), QFont::Normal) << depth;
  }
}

TEST(RtfReader, UnclosedDeepNestingStillShowsItsText) {
  // One hundred thousand groups are never closed, yet the single character inside them must still
  // be read.
  const std::string rtf = "{\\rtf1 " + std::string(100000, '{') + "x";
  EXPECT_EQ(RtfToPlainText(rtf), "x");
}

TEST(RtfReader, GroupsRestoreFormattingAndPlainResetsIt) {
  QTextDocument document;
  // "\fs40" is 40 half-points, so "inner" is 20 points. "\plain" is followed by two spaces: the
  // first ends the word and the second is text, which is why the checked word is " reset ". After
  // \plain the size falls back to 12 points.
  RtfToDocument("{\\rtf1{\\colortbl;\\red10\\green20\\blue30;}"
                "{\\b\\i\\ul\\cf1\\fs40 inner}outer \\b\\i\\ul\\cf1\\fs40 set\\plain  reset \\ul under\\ul0  off}",
                document);
  const QTextCharFormat inner = FormatOf(document, "inner");
  EXPECT_EQ(inner.fontWeight(), QFont::Bold);
  EXPECT_TRUE(inner.fontItalic());
  EXPECT_TRUE(inner.fontUnderline());
  EXPECT_EQ(Foreground(inner), QColor(10, 20, 30));
  EXPECT_DOUBLE_EQ(inner.fontPointSize(), 20.0);
  for (const char* word : {"outer", " reset ", " off"}) {
    const QTextCharFormat format = FormatOf(document, word);
    EXPECT_EQ(format.fontWeight(), QFont::Normal) << word;
    EXPECT_FALSE(format.fontItalic()) << word;
    EXPECT_FALSE(format.fontUnderline()) << word;
    EXPECT_FALSE(Foreground(format).isValid()) << word;
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0) << word;
  }
  EXPECT_EQ(FormatOf(document, "set").fontWeight(), QFont::Bold);
  EXPECT_TRUE(FormatOf(document, "under").fontUnderline());
}

TEST(RtfReader, ColourTableValuesAreClampedAndHighlightIsTheBackground) {
  QTextDocument document;
  // Entry 0 is empty, so \cf0 is automatic. \red300 is clamped to 255, giving entry 1 as (255, 0,
  // 10). ";;" makes entry 2 empty and automatic, and entry 3 is explicit black. \highlight reads
  // the same table but sets the background.
  RtfToDocument("{\\rtf1{\\colortbl;\\red300\\green0\\blue10;;\\red0\\green0\\blue0;}"
                "\\cf1 a\\cf2 b\\cf3 c\\cf0\\highlight1 d}",
                document);
  EXPECT_EQ(Foreground(FormatOf(document, "a")), QColor(255, 0, 10));
  EXPECT_FALSE(Foreground(FormatOf(document, "b")).isValid()) << "an empty entry is automatic";
  EXPECT_EQ(Foreground(FormatOf(document, "c")), QColor(0, 0, 0));
  const QTextCharFormat highlighted = FormatOf(document, "d");
  ASSERT_TRUE(highlighted.hasProperty(QTextFormat::BackgroundBrush));
  EXPECT_EQ(highlighted.background().color(), QColor(255, 0, 10));
}

TEST(RtfReader, FontFamiliesAndSizesFromTheTable) {
  QTextDocument document;
  // \deff1 makes Georgia the font before any \f. \fmodern, \froman and \fswiss become the
  // Monospace, Serif and SansSerif style hints. \fs9 gives 4.5 points, while a bare \fs without a
  // number returns to 12 points and keeps Verdana.
  RtfToDocument("{\\rtf1\\deff1{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\froman Georgia;}{\\f2\\fswiss Verdana;}}"
                "default \\f0\\fs16 mono \\f2\\fs9 sans \\fs huge-less}",
                document);
  const struct {
    const char* word;
    const char* family;
    QFont::StyleHint hint;
    double points;
  } cases[] = {
      {"default", "Georgia", QFont::Serif, 12.0},
      {"mono", "Courier New", QFont::Monospace, 8.0},
      {"sans", "Verdana", QFont::SansSerif, 4.5},
      {"huge-less", "Verdana", QFont::SansSerif, 12.0},
  };
  for (const auto& expected : cases) {
    const QTextCharFormat format = FormatOf(document, expected.word);
    ASSERT_FALSE(Families(format).isEmpty()) << expected.word;
    EXPECT_EQ(Families(format).front(), expected.family) << expected.word;
    EXPECT_EQ(format.fontStyleHint(), expected.hint) << expected.word;
    EXPECT_DOUBLE_EQ(format.fontPointSize(), expected.points) << expected.word;
  }
}

TEST(RtfReader, HugeFontSizeIsKeptWithinReason) {
  QTextDocument document;
  RtfToDocument("{\\rtf1 \\fs99999999999999 big}", document);
  const double points = FormatOf(document, "big").fontPointSize();
  // The size must grow past the 12-point default but stay at or below 1000 points.
  EXPECT_GT(points, 12.0);
  EXPECT_LE(points, 1000.0);
}

TEST(RtfReader, ParagraphAlignmentAndPardReset) {
  QTextDocument document;
  // \li300 holds across \par until \pard, so "right" keeps the 20-unit margin. \pard also restores
  // left alignment. The closing \par adds no fourth block.
  RtfToDocument("{\\rtf1 \\qc\\li300 centred\\par \\qr right\\par \\pard plain\\par}", document);
  EXPECT_EQ(HorizontalAlignment(BlockWith(document, "centred")), Qt::AlignHCenter);
  EXPECT_DOUBLE_EQ(BlockWith(document, "centred").blockFormat().leftMargin(), 20.0);
  EXPECT_EQ(HorizontalAlignment(BlockWith(document, "right")), Qt::AlignRight);
  EXPECT_DOUBLE_EQ(BlockWith(document, "right").blockFormat().leftMargin(), 20.0);
  EXPECT_EQ(HorizontalAlignment(BlockWith(document, "plain")), Qt::AlignLeft);
  EXPECT_DOUBLE_EQ(BlockWith(document, "plain").blockFormat().leftMargin(), 0.0);
  EXPECT_EQ(document.blockCount(), 3);
}

}  // namespace
}  // namespace velmorax
