/*
 * Converts RTF into a QTextDocument or into plain text. Input that does not start with "{\rtf"
 * after whitespace is taken as plain text with its newlines normalised. Otherwise RtfParser walks
 * the bytes once and keeps a stack of GroupState, copied on each '{' and dropped on each '}'. It
 * gathers text of one format in text_ and hands it to a Sink whenever the format, the group or the
 * paragraph changes. Font and colour tables are read into maps, so each run carries a resolved
 * family and colours. DocumentSink turns runs and paragraphs into formatted blocks through a
 * QTextCursor; PlainTextSink turns them into newline-separated text.
 */
#include "app/RtfReader.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "package/AnsiText.h"

namespace velmorax {
namespace {

// Groups nested deeper than this share the state of the deepest one kept.
constexpr std::size_t kMaxGroupDepth = 1000;
// Control word names longer than this are cut (RTF itself allows 32 letters).
constexpr std::size_t kMaxWordLength = 32;

// Emitted for \line. PlainTextSink turns it into '\n'; in the document it breaks the line inside
// the same paragraph.
constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// Set from the table's \froman to \ftech words; Tech also marks a font as a symbol font.
enum class FontKind { Unknown, Roman, Swiss, Modern, Script, Decor, Tech };

// nameComplete is set by the ';' that ends the entry; after that, further name text is ignored.
struct FontEntry {
  std::string name;
  FontKind kind = FontKind::Unknown;
  bool symbolCharset = false;
  bool nameComplete = false;
};

// Says where character data goes: Skip drops it, and the two table destinations feed fonts_ and
// colours_.
enum class Destination { Text, Skip, FontTable, ColourTable };
enum class Alignment { Left, Centre, Right, Justify };

struct ParagraphFormat {
  int leftTwips = 0;
  int firstTwips = 0;
  int rightTwips = 0;
  Alignment alignment = Alignment::Left;
};

// The formatting state a group carries and restores when it ends.
struct GroupState {
  Destination destination = Destination::Text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int font = -1;  // -1: the document's default font
  // Measured in half-points, so 24 is 12 points.
  int halfPoints = 24;
  int colour = 0;
  int highlight = 0;
  int unicodeSkip = 1;
  ParagraphFormat paragraph;
  int fontTableEntry = -1;  // in the font table: the entry being described
};

// The character formatting of a run of text, resolved against the font and colour tables.
struct RunFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  double pointSize = 12.0;
  std::string family;
  FontKind kind = FontKind::Unknown;
  std::optional<Rgb> foreground;
  std::optional<Rgb> background;
};

// Receives the text as the reader finds it. Paragraph breaks come before the first text of the
// next paragraph, so the notes never end with an empty paragraph.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Insert(const std::string& utf8, const RunFormat& format) = 0;
  virtual void FormatParagraph(const ParagraphFormat& format) = 0;
  virtual void BreakParagraph(const RunFormat& format) = 0;
};

// Clamps in 64 bits before narrowing, so parameters as large as the parser allows (about 2^40)
// cannot wrap when cast to int.
int Clamp(std::int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

// Encodes one code point as UTF-8 in one to four bytes. For example, 0xE9 gives 0xC3 (0xC0 | 3)
// and 0xA9 (0x80 | 0x29). Callers keep cp at or below 0x10FFFF.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Lower-cases ASCII letters only, which is enough for comparing font names.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Trims only spaces and tabs; an all-blank name becomes empty.
std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Bullet characters of the symbol fonts rich-edit bullets are drawn with, as Unicode.
std::optional<std::uint32_t> SymbolFontCharacter(const std::string& fontName, unsigned char byte) {
  // Names that begin with wingdings use the first table, and every other font uses the second. An
  // unknown byte gives nullopt, and AnsiByte then falls back to the ANSI conversion.
  const std::string name = Lower(Trim(fontName));
  if (name.rfind("wingdings", 0) == 0) {
    switch (byte) {
      case 0x6C: return 0x25CF;  // black circle
      case 0x6E: return 0x25A0;  // black square
      case 0x71: return 0x2751;  // shadowed square
      case 0x76: return 0x2756;  // diamond minus white X
      case 0xA7: return 0x25AA;  // small black square
      case 0xD8: return 0x27A2;  // arrowhead
      case 0xFC: return 0x2713;  // check mark
      default: return std::nullopt;
    }
  }
  switch (byte) {
    case 0xB7: return 0x2022;  // bullet
    case 0xA8: return 0x2666;  // diamond suit
    case 0xDE: return 0x21D2;  // double arrow right
    case 0xAE: return 0x2192;  // arrow right
    default: return std::nullopt;
  }
}

// A group that opens with one of these words switches to Skip, so nothing inside it is shown until
// its closing brace restores the outer state.
bool IsSkippedDestination(std::string_view word) {
  static constexpr std::string_view kSkipped[] = {
      "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "author", "bkmkend",
      "bkmkstart", "buptim", "category", "colorschememapping", "comment", "company", "creatim",
      "datastore", "doccomm", "docvar", "filetbl", "fldinst", "footer", "footerf", "footerl",
      "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "header", "headerf",
      "headerl", "headerr", "hlinkbase", "info", "keywords", "latentstyles", "listoverridetable",
      "listtable", "manager", "nonshppict", "object", "operator", "pgdsctbl", "pict", "pn",
      "printim", "revtbl", "revtim", "rsidtbl", "shp", "shpinst", "stylesheet", "subject", "tc",
      "template", "themedata", "title", "userprops", "xe", "xmlnstbl"};
  return std::find(std::begin(kSkipped), std::end(kSkipped), word) != std::end(kSkipped);
}

class RtfParser {
 public:
  // stack_ always holds at least one state, the one outside every group, so State() is always
  // valid.
  explicit RtfParser(Sink& sink) : sink_(sink) { stack_.emplace_back(); }

  void Parse(std::string_view in) {
    std::size_t at = 0;
    // Reading stops once the outermost group has closed, so anything after it is ignored; the
    // final Flush emits any text still held.
    while (at < in.size() && !finished_) {
      const char c = in[at];
      if (c == '{') {
        ++at;
        OpenGroup();
      } else if (c == '}') {
        ++at;
        CloseGroup();
      } else if (c == '\\') {
        at = ReadControl(in, at + 1);
      } else {
        ++at;
        Character(c);
      }
    }
    Flush();
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    Flush();
    skipRemaining_ = 0;
    // Past kMaxGroupDepth no state is pushed. overflowDepth_ counts those groups so that their
    // closing braces are matched without popping a kept state.
    if (stack_.size() < kMaxGroupDepth) {
      stack_.push_back(stack_.back());
    } else {
      ++overflowDepth_;
    }
  }

  void CloseGroup() {
    Flush();
    skipRemaining_ = 0;
    if (overflowDepth_ > 0) {
      --overflowDepth_;
      return;
    }
    // Popping restores the formatting from before the group; this is how a \b, an \f or a
    // destination set inside the group ends.
    stack_.pop_back();
    // The outermost group closed: the document ends here.
    if (stack_.size() <= 1) {
      finished_ = true;
      // Keeps State() valid if more braces close than were opened.
      if (stack_.empty()) stack_.emplace_back();
    }
  }

  // Reads the control word or symbol after a backslash at `at`; returns where reading goes on.
  std::size_t ReadControl(std::string_view in, std::size_t at) {
    // A backslash at the very end reads nothing.
    if (at >= in.size()) return at;
    const char c = in[at];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) return ReadControlSymbol(in, at);

    std::string word;
    while (at < in.size() && ((in[at] >= 'a' && in[at] <= 'z') || (in[at] >= 'A' && in[at] <= 'Z'))) {
      if (word.size() < kMaxWordLength) word += in[at];
      ++at;
    }
    bool negative = false;
    std::optional<std::int64_t> parameter;
    // A minus counts only when a digit follows it. So \fs-5 gives -5, while in \b- the '-' is left
    // as text.
    if (at + 1 < in.size() && in[at] == '-' && in[at + 1] >= '0' && in[at + 1] <= '9') {
      negative = true;
      ++at;
    }
    if (at < in.size() && in[at] >= '0' && in[at] <= '9') {
      std::int64_t value = 0;
      while (at < in.size() && in[at] >= '0' && in[at] <= '9') {
        // Once the value reaches 2^40, further digits are read but not added, which keeps it far
        // from overflow; Clamp brings it into range later.
        if (value < (std::int64_t{1} << 40)) value = value * 10 + (in[at] - '0');
        ++at;
      }
      parameter = negative ? -value : value;
    }
    // A single space after the word is its delimiter, not text.
    if (at < in.size() && in[at] == ' ') ++at;

    if (word == "bin") {
      // Raw bytes follow; they are never text.
      const std::int64_t length = std::max<std::int64_t>(parameter.value_or(0), 0);
      const std::size_t left = in.size() - at;
      at += static_cast<std::size_t>(std::min<std::int64_t>(length, static_cast<std::int64_t>(left)));
      return at;
    }
    ControlWord(word, parameter);
    return at;
  }

  std::size_t ReadControlSymbol(std::string_view in, std::size_t at) {
    const char c = in[at++];
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      // Reads at most two hex digits. \'4 followed by a non-hex character gives 0x04, and \' with
      // no digit emits nothing.
      while (digits < 2 && at < in.size()) {
        const char h = in[at];
        int digit = -1;
        if (h >= '0' && h <= '9') digit = h - '0';
        else if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
        if (digit < 0) break;
        value = value * 16 + digit;
        ++digits;
        ++at;
      }
      if (digits > 0) AnsiByte(static_cast<unsigned char>(value));
      return at;
    }
    // A \' byte is checked against the fallback count inside AnsiByte; every other symbol is
    // checked here.
    if (ConsumeFallback()) return at;
    switch (c) {
      case '\\': case '{': case '}':
        Text(std::string(1, c));
        break;
      case '~':
        Text("\xC2\xA0");  // no-break space
        break;
      case '_':
        Text("\xE2\x80\x91");  // non-breaking hyphen
        break;
      case '\r': case '\n':
        // A backslash followed by a raw line break is a paragraph break.
        Paragraph();
        break;
      case '\t':
        Text("\t");
        break;
      case '*':
        // An optional destination: none of them are shown.
        Flush();
        // Only the current group is skipped; its closing brace restores the outer destination.
        State().destination = Destination::Skip;
        break;
      default:
        // \- (optional hyphen), \| and \: have nothing to show.
        break;
    }
    return at;
  }

  // A character or control that stands in for the preceding \u character is dropped.
  bool ConsumeFallback() {
    if (skipRemaining_ == 0) return false;
    --skipRemaining_;
    return true;
  }

  void Character(char c) {
    // Raw line breaks are never text; only control words and symbols make paragraphs.
    if (c == '\r' || c == '\n') return;
    if (ConsumeFallback()) return;
    GroupState& state = State();
    switch (state.destination) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (c == ';') {
          // A ';' ends a font entry's name; control characters in a name are dropped.
          if (FontEntry* entry = TableEntry()) entry->nameComplete = true;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
          FontName(std::string(1, c));
        }
        return;
      case Destination::ColourTable:
        if (c == ';') {
          // An entry with no colour words is stored as nullopt, which means the default colour, so
          // the indexes stay aligned with the \cf and \highlight numbers.
          colours_.push_back(colourSeen_ ? std::optional<Rgb>(pendingColour_) : std::nullopt);
          pendingColour_ = Rgb{};
          colourSeen_ = false;
        }
        return;
      case Destination::Text:
        break;
    }
    if (c == '\t') {
      Text("\t");
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      Text(std::string(1, c));
    }
  }

  void AnsiByte(unsigned char byte) {
    if (ConsumeFallback()) return;
    if (State().destination == Destination::Text) {
      const FontEntry* font = CurrentFont();
      // Symbol-font bytes map to Unicode only in the text destination, and only for the bytes that
      // SymbolFontCharacter knows.
      if (font != nullptr && IsSymbolFont(*font)) {
        if (const auto cp = SymbolFontCharacter(font->name, byte)) {
          std::string text;
          AppendCodePoint(text, *cp);
          Text(text);
          return;
        }
      }
    }
    const char raw = static_cast<char>(byte);
    if (byte < 0x20) {
      if (byte == '\t') Text("\t");
      return;
    }
    const std::string text = AnsiToUtf8(std::string_view(&raw, 1));
    if (State().destination == Destination::FontTable) {
      FontName(text);
    } else {
      Text(text);
    }
  }

  void Unicode(std::int64_t value) {
    if (value < 0) value += 0x10000;
    // The fallback count is set even for a zero value, so that value's fallback is still dropped.
    skipRemaining_ = State().unicodeSkip;
    if (value <= 0) return;
    std::uint32_t cp = static_cast<std::uint32_t>(std::min<std::int64_t>(value, 0x110000));
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (highSurrogate_) Text("\xEF\xBF\xBD");
      highSurrogate_ = cp;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (!highSurrogate_) {
        Text("\xEF\xBF\xBD");
        return;
      }
      cp = 0x10000 + ((*highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
      highSurrogate_.reset();
    }
    if (cp > 0x10FFFF) cp = 0xFFFD;
    // Control characters other than tab are dropped, as they are in AnsiByte.
    if (cp < 0x20 && cp != '\t') return;
    std::string text;
    AppendCodePoint(text, cp);
    if (State().destination == Destination::FontTable) {
      FontName(text);
    } else {
      Text(text);
    }
  }

  void ControlWord(const std::string& word, std::optional<std::int64_t> parameter) {
    // A control word that serves as a fallback is dropped whole, including its parameter.
    if (ConsumeFallback()) return;
    GroupState& state = State();
    if (state.destination == Destination::Skip) return;

    if (word == "u") {
      Unicode(parameter.value_or(0));
      return;
    }
    if (word == "uc") {
      state.unicodeSkip = Clamp(parameter.value_or(1), 0, 16);
      return;
    }
    if (state.destination == Destination::FontTable) {
      FontTableWord(word, parameter);
      return;
    }
    if (state.destination == Destination::ColourTable) {
      const int component = Clamp(parameter.value_or(0), 0, 255);
      if (word == "red") pendingColour_.red = component;
      else if (word == "green") pendingColour_.green = component;
      else if (word == "blue") pendingColour_.blue = component;
      else return;
      colourSeen_ = true;
      return;
    }

    // Character words are tested before the Flush below, so a \tab or an \emdash joins the current
    // run instead of splitting it.
    if (TextWord(word)) return;

    Flush();
    // A missing or non-zero parameter turns a toggle on; \b0 turns bold off.
    const bool on = parameter.value_or(1) != 0;
    if (word == "fonttbl") {
      state.destination = Destination::FontTable;
    } else if (word == "colortbl") {
      state.destination = Destination::ColourTable;
      // A second colour table replaces the first.
      colours_.clear();
      pendingColour_ = Rgb{};
      colourSeen_ = false;
    } else if (IsSkippedDestination(word)) {
      state.destination = Destination::Skip;
    } else if (word == "deff") {
      defaultFont_ = Clamp(parameter.value_or(0), 0, 1 << 20);
    } else if (word == "par" || word == "sect" || word == "page" || word == "row") {
      // Section, page and row ends are all shown as paragraph breaks.
      Paragraph();
    } else if (word == "pard") {
      state.paragraph = ParagraphFormat{};
    } else if (word == "plain") {
      const GroupState defaults;
      state.bold = defaults.bold;
      state.italic = defaults.italic;
      state.underline = defaults.underline;
      state.strike = defaults.strike;
      state.font = defaults.font;
      state.halfPoints = defaults.halfPoints;
      state.colour = defaults.colour;
      state.highlight = defaults.highlight;
    } else if (word == "b") {
      state.bold = on;
    } else if (word == "i") {
      state.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "uldash" ||
               word == "ulth" || word == "ulwave") {
      state.underline = on;
    } else if (word == "ulnone") {
      state.underline = false;
    } else if (word == "strike") {
      state.strike = on;
    } else if (word == "fs") {
      // The range is 2 to 2000 half-points, that is 1 to 1000 points; a missing parameter gives 12
      // points.
      state.halfPoints = Clamp(parameter.value_or(24), 2, 2000);
    } else if (word == "f") {
      state.font = Clamp(parameter.value_or(0), 0, 1 << 20);
    } else if (word == "cf") {
      state.colour = Clamp(parameter.value_or(0), 0, 1 << 20);
    } else if (word == "highlight" || word == "cb") {
      state.highlight = Clamp(parameter.value_or(0), 0, 1 << 20);
    } else if (word == "li") {
      // Indents are kept within ±31680 twips, which is 22 inches.
      state.paragraph.leftTwips = Clamp(parameter.value_or(0), -31680, 31680);
    } else if (word == "fi") {
      state.paragraph.firstTwips = Clamp(parameter.value_or(0), -31680, 31680);
    } else if (word == "ri") {
      state.paragraph.rightTwips = Clamp(parameter.value_or(0), -31680, 31680);
    } else if (word == "ql") {
      state.paragraph.alignment = Alignment::Left;
    } else if (word == "qc") {
      state.paragraph.alignment = Alignment::Centre;
    } else if (word == "qr") {
      state.paragraph.alignment = Alignment::Right;
    } else if (word == "qj") {
      state.paragraph.alignment = Alignment::Justify;
    }
    // Everything else (\rtf, \ansi, \ansicpg, \deflang, \viewkind, \pntext, ...) is ignored.
  }

  // Control words that stand for characters.
  bool TextWord(const std::string& word) {
    // std::less<> allows lookup without converting the key; the table is built once.
    static const std::map<std::string, std::string, std::less<>> kCharacters = {
        {"tab", "\t"},
        {"cell", "\t"},
        {"nestcell", "\t"},
        {"line", std::string(kLineSeparator)},
        {"endash", "\xE2\x80\x93"},
        {"emdash", "\xE2\x80\x94"},
        {"bullet", "\xE2\x80\xA2"},
        {"lquote", "\xE2\x80\x98"},
        {"rquote", "\xE2\x80\x99"},
        {"ldblquote", "\xE2\x80\x9C"},
        {"rdblquote", "\xE2\x80\x9D"},
        {"enspace", "\xE2\x80\x82"},
        {"emspace", "\xE2\x80\x83"},
        {"qmspace", "\xE2\x80\x85"},
        {"zwj", "\xE2\x80\x8D"},
        {"zwnj", "\xE2\x80\x8C"},
    };
    const auto found = kCharacters.find(word);
    if (found == kCharacters.end()) return false;
    Text(found->second);
    return true;
  }

  void FontTableWord(const std::string& word, std::optional<std::int64_t> parameter) {
    GroupState& state = State();
    if (word == "f") {
      state.fontTableEntry = Clamp(parameter.value_or(0), 0, 1 << 20);
      // \f starts a new entry, replacing any earlier entry with the same number.
      fonts_[state.fontTableEntry] = FontEntry{};
      return;
    }
    FontEntry* entry = TableEntry();
    if (entry == nullptr) return;
    if (word == "froman") entry->kind = FontKind::Roman;
    else if (word == "fswiss") entry->kind = FontKind::Swiss;
    else if (word == "fmodern") entry->kind = FontKind::Modern;
    else if (word == "fscript") entry->kind = FontKind::Script;
    else if (word == "fdecor") entry->kind = FontKind::Decor;
    else if (word == "ftech") entry->kind = FontKind::Tech;
    else if (word == "fcharset") entry->symbolCharset = parameter.value_or(0) == 2;
  }

  FontEntry* TableEntry() {
    const int index = State().fontTableEntry;
    if (index < 0) return nullptr;
    const auto found = fonts_.find(index);
    return found == fonts_.end() ? nullptr : &found->second;
  }

  void FontName(const std::string& text) {
    FontEntry* entry = TableEntry();
    // A name stops growing at 256 bytes or at the entry's ';'.
    if (entry != nullptr && !entry->nameComplete && entry->name.size() < 256) entry->name += text;
  }

  const FontEntry* CurrentFont() const {
    // A font of -1 falls back to the \deff font. A number missing from the table gives nullptr, so
    // the run gets no family.
    const int index = stack_.back().font >= 0 ? stack_.back().font : defaultFont_;
    const auto found = fonts_.find(index);
    return found == fonts_.end() ? nullptr : &found->second;
  }

  static bool IsSymbolFont(const FontEntry& font) {
    // A symbol charset, \ftech, or the name Symbol, Webdings or Wingdings followed by anything
    // each makes a symbol font.
    if (font.symbolCharset || font.kind == FontKind::Tech) return true;
    const std::string name = Lower(Trim(font.name));
    return name == "symbol" || name.rfind("wingdings", 0) == 0 || name == "webdings";
  }

  std::optional<Rgb> Colour(int index) const {
    // Index 0 and any number past the table mean the default colour (nullopt), as do table entries
    // that had no colour words.
    if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
    return colours_[static_cast<std::size_t>(index)];
  }

  RunFormat CurrentRun() const {
    const GroupState& state = stack_.back();
    RunFormat run;
    run.bold = state.bold;
    run.italic = state.italic;
    run.underline = state.underline;
    run.strike = state.strike;
    // Example: \fs21 gives 10.5 points.
    run.pointSize = state.halfPoints / 2.0;
    if (const FontEntry* font = CurrentFont()) {
      run.kind = font->kind;
      // A symbol font's characters are already mapped to Unicode; the face itself is not wanted.
      if (!IsSymbolFont(*font)) run.family = Trim(font->name);
    }
    run.foreground = Colour(state.colour);
    run.background = Colour(state.highlight);
    return run;
  }

  void Text(const std::string& utf8) {
    // Text outside the text destination is dropped here, whichever path produced it.
    if (State().destination != Destination::Text) return;
    // A high surrogate that was not followed by a low one becomes the replacement character,
    // placed before the new text.
    if (highSurrogate_) {
      highSurrogate_.reset();
      text_ += "\xEF\xBF\xBD";
    }
    text_ += utf8;
  }

  void Flush() {
    if (highSurrogate_) {
      highSurrogate_.reset();
      text_ += "\xEF\xBF\xBD";
    }
    // Nothing is sent for an empty run, so a pending break waits for real text.
    if (text_.empty()) return;
    const RunFormat run = CurrentRun();
    // The break goes out just before the new paragraph's first text and takes that text's format
    // for the new block.
    if (breakPending_) {
      sink_.BreakParagraph(run);
      breakPending_ = false;
    }
    // Reapplying the paragraph format on each run lets a \pard, \li or \qc given mid-paragraph
    // affect the block that holds the text.
    sink_.FormatParagraph(State().paragraph);
    sink_.Insert(text_, run);
    text_.clear();
  }

  void Paragraph() {
    if (State().destination != Destination::Text) return;
    Flush();
    // A break that is already pending means the previous paragraph was empty, so it is emitted
    // now. Thus "a\par\par b" yields a, an empty paragraph and b, while a final \par adds nothing.
    if (breakPending_) sink_.BreakParagraph(CurrentRun());
    sink_.FormatParagraph(State().paragraph);
    breakPending_ = true;
  }

  Sink& sink_;
  std::vector<GroupState> stack_;
  std::size_t overflowDepth_ = 0;
  bool finished_ = false;
  std::map<int, FontEntry> fonts_;
  int defaultFont_ = 0;
  std::vector<std::optional<Rgb>> colours_;
  Rgb pendingColour_;
  bool colourSeen_ = false;
  int skipRemaining_ = 0;
  std::optional<std::uint32_t> highSurrogate_;
  std::string text_;
  bool breakPending_ = false;
};

class PlainTextSink : public Sink {
 public:
  // Copies the run byte by byte and turns each line separator into '\n'; formatting is ignored.
  void Insert(const std::string& utf8, const RunFormat&) override {
    for (std::size_t at = 0; at < utf8.size();) {
      if (utf8.compare(at, kLineSeparator.size(), kLineSeparator) == 0) {
        text += '\n';
        at += kLineSeparator.size();
      } else {
        text += utf8[at++];
      }
    }
  }
  void FormatParagraph(const ParagraphFormat&) override {}
  void BreakParagraph(const RunFormat&) override { text += '\n'; }

  std::string text;
};

QTextCharFormat ToCharFormat(const RunFormat& run) {
  QTextCharFormat format;
  format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(run.italic);
  format.setFontUnderline(run.underline);
  format.setFontStrikeOut(run.strike);
  format.setFontPointSize(run.pointSize);
  QStringList families;
  // The table's face name comes first and a generic family follows it as a fallback; Script and
  // Decor set only a style hint.
  if (!run.family.empty()) families << QString::fromStdString(run.family);
  switch (run.kind) {
    case FontKind::Roman:
      format.setFontStyleHint(QFont::Serif);
      families << QStringLiteral("serif");
      break;
    case FontKind::Swiss:
      format.setFontStyleHint(QFont::SansSerif);
      families << QStringLiteral("sans-serif");
      break;
    case FontKind::Modern:
      format.setFontStyleHint(QFont::Monospace);
      families << QStringLiteral("monospace");
      break;
    case FontKind::Script:
      format.setFontStyleHint(QFont::Cursive);
      break;
    case FontKind::Decor:
      format.setFontStyleHint(QFont::Decorative);
      break;
    case FontKind::Tech:
    case FontKind::Unknown:
      break;
  }
  // Without any family, the document's default font stays in place.
  if (!families.isEmpty()) format.setFontFamilies(families);
  if (run.foreground) {
    format.setForeground(QColor(run.foreground->red, run.foreground->green, run.foreground->blue));
  }
  if (run.background) {
    format.setBackground(QColor(run.background->red, run.background->green, run.background->blue));
  }
  return format;
}

class DocumentSink : public Sink {
 public:
  explicit DocumentSink(QTextDocument& document) : cursor_(&document) {}

  void Insert(const std::string& utf8, const RunFormat& format) override {
    cursor_.insertText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                       ToCharFormat(format));
  }

  void FormatParagraph(const ParagraphFormat& format) override {
    // Indents are in twips; the document measures in pixels of 1/96 inch.
    QTextBlockFormat block;
    // 1440 twips per inch divided by 96 pixels gives 15 twips per pixel, so \li720 becomes 48
    // pixels.
    block.setLeftMargin(format.leftTwips / 15.0);
    block.setTextIndent(format.firstTwips / 15.0);
    block.setRightMargin(format.rightTwips / 15.0);
    // With a hanging indent the first tab of the first line goes to the indent (a bullet's tab).
    if (format.firstTwips < 0 && format.leftTwips > 0) {
      // Example: \fi-360\li720 puts the tab stop at 48 pixels, so the text after a bullet lines up
      // with the indent.
      block.setTabPositions({QTextOption::Tab(format.leftTwips / 15.0, QTextOption::LeftTab)});
    }
    switch (format.alignment) {
      case Alignment::Left: block.setAlignment(Qt::AlignLeft); break;
      case Alignment::Centre: block.setAlignment(Qt::AlignHCenter); break;
      case Alignment::Right: block.setAlignment(Qt::AlignRight); break;
      case Alignment::Justify: block.setAlignment(Qt::AlignJustify); break;
    }
    cursor_.setBlockFormat(block);
  }

  void BreakParagraph(const RunFormat& format) override {
    // The new block copies the current block format; the FormatParagraph call that follows then
    // sets the block's own format.
    cursor_.insertBlock(cursor_.blockFormat(), ToCharFormat(format));
  }

 private:
  QTextCursor cursor_;
};

bool IsRtf(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  // Spaces, tabs and line breaks may come before "{\rtf".
  return start != std::string_view::npos && text.compare(start, 5, "{\\rtf") == 0;
}

std::string NormaliseNewlines(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    // A CR LF pair and a lone CR both become one LF.
    if (text[at] == '\r') {
      out += '\n';
      if (at + 1 < text.size() && text[at + 1] == '\n') ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

}  // namespace

void RtfToDocument(const std::string& rtf, QTextDocument& document) {
  // Cleared first, so the document holds only this text, whether it is RTF or plain.
  document.clear();
  if (!IsRtf(rtf)) {
    document.setPlainText(QString::fromUtf8(NormaliseNewlines(rtf)));
    return;
  }
  DocumentSink sink(document);
  RtfParser parser(sink);
  // Parsing starts at the first '{', which IsRtf has just found after any leading whitespace.
  parser.Parse(std::string_view(rtf).substr(rtf.find('{')));
}

std::string RtfToPlainText(const std::string& rtf) {
  std::string text;
  if (!IsRtf(rtf)) {
    text = NormaliseNewlines(rtf);
  } else {
    PlainTextSink sink;
    RtfParser parser(sink);
    parser.Parse(std::string_view(rtf).substr(rtf.find('{')));
    text = std::move(sink.text);
  }
  // Literal bytes in the input are meant to be UTF-8; anything that is not comes out replaced.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

}  // namespace velmorax
