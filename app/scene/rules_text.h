// The rules of Phom as this game plays them, in Vietnamese, for the rules panel: sections with
// a heading and paragraphs, wrapped into lines that fit the panel.
//
// Conventions: text is UTF-8; widths are counted in characters (code points), which the
// panel's font draws at a near-even width. A paragraph starting with "• " is a list item whose
// wrapped lines are indented under its text. In the written text a tilde ties two words with a
// space that never breaks ("10~lá", "8~chip"): a number never ends a line without its unit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace phom::scene {

struct RulesLine {
  enum class Kind { kHeading, kText, kGap };
  Kind kind = Kind::kText;
  std::string text;
  // A text line that ends a sentence or its paragraph: a page may end after it without cutting a
  // sentence in two.
  bool endsSentence = false;
};

// The whole text wrapped at `width` characters: a heading, its paragraphs, a gap before the
// next heading.
std::vector<RulesLine> RulesLines(int width);

// The whole text as a player reads it, unwrapped: each heading and each paragraph on a line of
// its own, the ties shown as the spaces they are.
std::string RulesText();

// The headings of the sections, in order.
std::vector<std::string> RulesHeadings();

// One paragraph wrapped at word boundaries into lines of at most `width` characters (a word
// longer than that gets a line of its own); `indent` characters of spaces start every line but
// the first.
std::vector<std::string> Wrap(std::string_view paragraph, int width, int indent = 0);

}  // namespace phom::scene
