#pragma once
// Slide notes arrive as rich text (RTF 1, as a rich-edit control writes it). This small reader
// turns them into a QTextDocument for the notes window, or into plain text. It understands the
// character and paragraph formatting such notes use (fonts, sizes, colours, bold, italic,
// underline, indents, bullets, Windows-1252 and Unicode escapes) and ignores everything else.
// Text that does not start with "{\rtf" is taken as plain text. Malformed input never fails:
// the reader shows what it can make of it.
#include <string>

class QTextDocument;

namespace velmorax {

// Replaces the contents of `document` with the formatted notes. `rtf` is UTF-8 (bytes given as
// \'hh escapes are Windows-1252).
void RtfToDocument(const std::string& rtf, QTextDocument& document);

// The notes' text without formatting, in UTF-8: paragraphs and line breaks become "\n", tabs
// stay tabs, bullets keep their bullet character.
std::string RtfToPlainText(const std::string& rtf);

}  // namespace velmorax
