/*
 * Holds the game's rules as Vietnamese text and turns them into lines for display. Sections keeps
 * headings and paragraphs in one table, from which the three functions for callers read:
 * RulesLines wraps the paragraphs to a width and marks where a page may end, RulesText gives the
 * same words unwrapped, and RulesHeadings gives the headings alone. Wrapping counts UTF-8 code
 * points and breaks at spaces; a "~" in the table ties two words together until the line is cut,
 * and is then turned into a space.
 */
#include "scene/rules_text.h"

#include <algorithm>

namespace phom::scene {

namespace {

// Both members point at string literals, which live as long as the program, so nothing here owns
// or frees text.
struct Section {
  const char* heading;
  std::vector<const char*> paragraphs;
};

// Written for this game: every statement below is what the table does, and the rules text test
// plays the ones a table can check through the table itself.
const std::vector<Section>& Sections() {
  // Built on the first call and kept, so the returned reference stays valid. When editing, mind
  // that adjacent literals are joined as they stand, so each piece needs its own space at the
  // join; that "~" cannot appear as a visible character; and that a bullet paragraph must begin
  // with "• " exactly, or RulesLines will not indent it.
  static const std::vector<Section> kSections = {
      {"Bàn chơi",
       {"Phỏm (còn gọi là tá lả) chơi bốn người với một bộ bài 52~lá: bạn ngồi phía dưới, "
        "Máy~1 bên phải, Máy~2 phía trên, Máy~3 bên trái. Lượt đi theo thứ tự đó, nên nhà "
        "trên của bạn, người đánh ngay trước bạn, là Máy~3.",
        "• Nhà cái được chia 10~lá, ba người kia mỗi người 9~lá. 15~lá còn lại úp giữa bàn "
        "làm nọc; con số trên nọc là số lá còn lại.",
        "• Ván đầu tiên bạn làm nhà cái, sau khi “Đặt lại tất cả” trong Cài đặt cũng vậy. Sau "
        "mỗi ván, người thắng (người ù, hoặc người về Nhất khi hết nọc) làm nhà cái ván sau.",
        "• Mỗi người bắt đầu với 5000~chip; chip được giữ qua các ván và khi tắt game."}},
      {"Phỏm, cạ và rác",
       {"• Phỏm là ba hoặc bốn lá cùng số (7♠~7♥~7♦), hoặc từ ba lá trở lên cùng chất, liên "
        "tiếp nhau (4♥~5♥~6♥). A luôn là lá nhỏ nhất và bài không vòng: A-2-3 là phỏm, còn "
        "Q-K-A hay K-A-2 thì không.",
        "• Cạ là hai lá có thể thành phỏm khi có thêm một lá: cùng số, hoặc cùng chất và cách "
        "nhau không quá~2 (5♣ với~7♣). A♠ với~2♠ hay Q♠ với~K♠ là cạ; riêng A với K thì không, "
        "vì bài không vòng.",
        "• Lá không nằm trong phỏm nào là rác."}},
      {"Một lượt chơi",
       {"Nhà cái mở ván bằng cách đánh ra một lá, không bốc. Sau đó, đến lượt mình, mỗi người "
        "bốc một lá ở nọc hoặc ăn lá nhà trên vừa đánh, rồi đánh ra một lá.",
        "• Chỉ ăn được khi lá đó cùng bài trên tay tạo thành phỏm, và mỗi phỏm chỉ chứa một lá "
        "ăn. Khi ăn được, nút “Ăn” hiện lên và mũi tên chỉ vào lá đó.",
        "• Lá đã ăn hiện màu tối trên tay. Không được đánh lá đã ăn, và lá đánh ra phải để lại "
        "đủ bài giữ phỏm cho mọi lá đã ăn. Bấm “Đánh” với lá không hợp lệ thì chỉ hiện lời "
        "nhắc vì sao.",
        "• Nhà trên bị ăn phải trả cho người ăn: cây ăn thứ nhất trả 2~chip, thứ hai~4, thứ "
        "ba~6 (đếm các lá người ăn đã ăn trong ván).",
        "• Ăn chốt: nếu lá bị ăn là lá thứ tư trong hàng bài đánh trước mặt nhà trên, nhà "
        "trên phải trả 8~chip thay cho 2, 4 hay~6, không cộng thêm."}},
      {"Hạ phỏm",
       {"Mỗi người hạ phỏm ngay sau lá đánh làm hàng bài trước mặt mình đủ 4~lá. Người hạ đầu "
        "là người sẽ hạ trước nhất: đầu ván là nhà cái.",
        "• Chuyển bài: khi có người ăn, nếu người bị ăn không phải người hạ đầu thì lá đánh "
        "cuối cùng của người hạ đầu được chuyển sang hàng bài của người bị ăn. Sau mỗi lần ăn, "
        "người ngồi sau người hạ đầu trở thành người hạ đầu.",
        "• Vì thế, không ai ăn thì mỗi người hạ ngay sau lá đánh thứ tư của mình. Mỗi lần có "
        "người ăn, người hạ đầu lúc đó mất một lá khỏi hàng bài (lá bị ăn, hoặc lá chuyển đi), "
        "nên phải đánh thêm một lá nữa mới hạ: sau lá đánh thứ năm. Người đã hạ rồi mà mất lá "
        "như thế thì hạ thêm một lần nữa khi hàng bài lại đủ 4~lá.",
        "• Đến lượt bạn hạ, các lá của cách hạ được nhiều điểm nhất đã được nâng sẵn. Chạm vào "
        "một lá để bỏ chọn hoặc chọn thêm, rồi bấm “Hạ”. “Hạ” hạ đúng các lá đang nâng: chúng "
        "phải thành trọn các phỏm, mỗi lá đã ăn nằm trong một phỏm riêng. Không nâng lá nào "
        "thì không hạ gì.",
        "• Người không hạ được phỏm nào là bị móm: hết nọc thì phải trả 8~chip."}},
      {"Gửi bài",
       {"Nếu “Gửi bài sau khi hạ” đang bật trong Cài đặt, người vừa hạ được ít nhất một phỏm "
        "mà trên tay vẫn còn bài thì được gửi ngay sau khi hạ những lá hợp với các phỏm đã hạ "
        "trên bàn, của mình hay của người khác. Tuỳ chọn này áp dụng cho cả bốn người, các máy "
        "cũng vậy.",
        "• Bấm “Gửi” để gửi hết các lá gửi được, hoặc “Bỏ qua”. Khi không có lá nào gửi được, "
        "nút “Gửi” mờ đi."}},
      {"Ù",
       {"Ù là thắng ngay, ván kết thúc. Chỉ ù được với bài vừa chia, ngay sau khi bốc hoặc ăn "
        "một lá tạo thành phỏm, hoặc khi hạ hoặc gửi hết sạch bài trên tay.",
        "• Ù tròn: mọi lá trên tay đều nằm trong phỏm, và các phỏm, kể cả các phỏm đã hạ, có "
        "tổng cộng từ 10~lá trở lên. Mỗi người phải trả 20~chip.",
        "• Ù thường: thừa không quá một lá rác, và các phỏm, kể cả các phỏm đã hạ, có tổng "
        "cộng từ 9~lá trở lên; hoặc hết sạch bài sau khi hạ hoặc gửi. Mỗi người phải trả "
        "10~chip.",
        "• Ù khan: bài vừa chia có từ 8~lá trở lên không có cạ. Mỗi người phải trả 10~chip.",
        "• Đền làng: nếu người ù đã ăn đúng 3~lá trong ván (ăn 4~lá thì không), nhà trên của "
        "người ù trả thay cả làng, hai người kia không trả: 36~chip, hoặc 38~chip nếu trước "
        "mặt người trả có đúng 3~lá; ù tròn thì 66 hoặc 68~chip."}},
      {"Hết nọc",
       {"Khi nọc hết, mọi bài được lật lên và xếp hạng theo tổng điểm bài rác còn trên tay "
        "(A là~1, J là~11, Q là~12, K là~13): ít điểm nhất về Nhất. Bằng điểm thì ai hạ trước "
        "xếp trên.",
        "• Nhì trả 2~chip, Ba trả 4~chip, Bét trả 6~chip; tất cả về tay người Nhất.",
        "• Người bị móm xếp sau mọi người có phỏm; nhiều người cùng móm thì xếp với nhau theo "
        "thứ tự hạ bài. Người móm phải trả 8~chip dù đứng thứ mấy, và hiện chữ “Móm” thay cho "
        "thứ hạng.",
        "• Nếu cả bốn người cùng móm, người đầu tiên theo thứ tự hạ bài về Nhất và không phải "
        "trả; ba người kia mỗi người trả 8~chip cho người đó."}},
      {"Cách chơi trên màn hình",
       {"• Chạm vào nọc hoặc bấm “Bốc” để bốc; chạm vào lá có mũi tên hoặc bấm “Ăn” để ăn.",
        "• Chạm một lá để chọn, chạm lần nữa để bỏ chọn, rồi bấm “Đánh”.",
        "• “Xếp” sắp bài của bạn theo phỏm và cạ.",
        "• Bấm một nút chưa đúng lúc thì lời nhắc phía trên bài của bạn nói vì sao, và không có "
        "gì thay đổi.",
        "• Các nút ở góc trên bên trái tạm dừng ván, mở Cài đặt, Luật chơi và Thống kê. Phím "
        "Esc (nút Quay lại trên điện thoại) cũng tạm dừng, đóng bảng đang mở, hoặc hỏi thoát "
        "khi ở màn hình chính.",
        "• Bảng luật này lật trang bằng hai nút mũi tên hoặc các phím Page~Up, Page~Down; con "
        "lăn chuột, kéo chữ lên xuống và các phím mũi tên lên, xuống cuộn từng dòng; Home và "
        "End về trang đầu, trang cuối.",
        "• Ván dở được lưu sau mỗi nước đi: tắt game rồi mở lại, bạn sẽ được hỏi có chơi tiếp "
        "ván dở không."}},
      {"Phím tắt",
       {"• ← → chọn lá trên tay (một khung vàng quanh lá), ↑ nâng lá đó lên, ↓ để lá xuống. Lần "
        "bấm mũi tên đầu tiên chỉ hiện khung.",
        "• Enter đánh lá đã chọn, hoặc hạ phỏm khi tới lúc hạ. Space bốc, E ăn, S xếp bài, G gửi "
        "bài, B bỏ qua không gửi, H xin gợi ý cho bước đang tới lượt bạn.",
        "• N chơi ván mới ở màn hình chính (còn ván chơi dở thì được hỏi trước), hoặc khi ván đã "
        "xong. P hoặc Esc tạm dừng, P lần nữa để chơi tiếp. F1 mở bảng luật này.",
        "• Phím của mỗi nút ghi nhỏ ở góc nút. Khi một bảng đang mở, các phím không tác động tới "
        "bàn chơi.",
        "• Kéo một lá trên tay sang trái hay phải để đổi chỗ: bài giữ đúng thứ tự bạn xếp, cả "
        "khi tắt game rồi chơi tiếp."}},
  };
  return kSections;
}

// The byte length of the UTF-8 code point starting with this byte.
int CodePointBytes(unsigned char lead) {
  // The high bits of the first byte give the length: "đ" starts with 0xC4, and 0xC4 >> 5 is 6, so
  // two bytes; "♠" starts with 0xE2, and 0xE2 >> 4 is 0xe, so three.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  // A byte that cannot start a code point counts as one, so that a loop stepping by this length
  // always moves on.
  return 1;
}

// The length that Wrap measures in. Bytes would make Vietnamese words and card suits look too
// long: "7♠" is two code points but 1 + 3 = 4 bytes. A sequence cut off at the end still counts as
// one, and the loop then stops without reading past the text.
int CodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();
       i += CodePointBytes(static_cast<unsigned char>(text[i]))) {
    ++count;
  }
  return count;
}

// The text as it is drawn: each tie becomes the space it stands for, now that no line can break
// there any more.
std::string Untied(std::string text) {
  // One byte replaces one byte, and a tie counted as one code point while wrapping, so the line
  // keeps the length it was measured with.
  std::replace(text.begin(), text.end(), '~', ' ');
  return text;
}

// Whether the line's last word closes a sentence: a full stop, a question or an exclamation
// mark, maybe inside a closing quote or bracket.
bool ClosesSentence(std::string_view line) {
  // Repeats until a pass removes nothing, because closers may be nested in either order: for a
  // line ending in .)” the first pass takes the quote, the second the bracket, and the third finds
  // the full stop. The quote is several bytes long, hence the removal by its size. An empty line
  // gives false.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view closer : {")", "”"}) {
      if (line.ends_with(closer)) {
        line.remove_suffix(closer.size());
        trimmed = true;
      }
    }
  }
  return line.ends_with('.') || line.ends_with('!') || line.ends_with('?');
}

}  // namespace

// Fills each line with as many words as fit, measuring in code points. The indent goes to every
// line but the first. Wrap("• aa bb cc", 7, 2) gives "• aa bb", exactly 7 long, and then "  cc",
// since 7 + 1 + 2 is over the width. Runs of spaces count as one break, and a paragraph without
// words gives no lines.
std::vector<std::string> Wrap(std::string_view paragraph, int width, int indent) {
  std::vector<std::string> lines;
  std::string line;
  int lineLength = 0;
  bool hasWord = false;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    if (paragraph[at] == ' ') {
      ++at;
      continue;
    }
    // For the last word find returns npos, which the minimum turns into the end of the paragraph.
    const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string_view word = paragraph.substr(at, end - at);
    at = end;
    const int length = CodePoints(word);
    // The 1 is the space that would join the word to the line. A line with no word yet is never
    // broken, so a word longer than the width stands alone and overruns it, and no empty line is
    // produced.
    if (hasWord && lineLength + 1 + length > width) {
      lines.push_back(std::move(line));
      // The string has just been moved from; assign gives it a known content again, the indent of
      // the next line.
      line.assign(static_cast<std::size_t>(indent), ' ');
      lineLength = indent;
      hasWord = false;
    }
    // After a break hasWord is false, so the first word follows the indent directly, without a
    // joining space.
    if (hasWord) {
      line += ' ';
      ++lineLength;
    }
    line += word;
    lineLength += length;
    hasWord = true;
  }
  if (hasWord) lines.push_back(std::move(line));
  return lines;
}

// Flattens the sections into one list. The flag on each line says whether a page may end after it:
// true for a gap, false for a heading, which must stay with the text below it.
std::vector<RulesLine> RulesLines(int width) {
  std::vector<RulesLine> out;
  for (const Section& section : Sections()) {
    // Gaps go between sections: none before the first heading and none after the last paragraph.
    if (!out.empty()) out.push_back({RulesLine::Kind::kGap, "", true});
    // Headings are neither wrapped nor untied, so they must be short enough for the width and
    // written without "~".
    out.push_back({RulesLine::Kind::kHeading, section.heading, false});
    for (const char* paragraph : section.paragraphs) {
      const std::string_view text = paragraph;
      // The bullet and its space are two code points, so an indent of two sets the following lines
      // level with the text after the bullet, counted in characters.
      const int indent = text.starts_with("• ") ? 2 : 0;
      std::vector<std::string> lines = Wrap(text, width, indent);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = Untied(std::move(lines[i]));
        // A paragraph's last line may end a page whatever mark it closes with. An earlier line may
        // do so only if a sentence happens to finish exactly where the line was cut.
        const bool ends = i + 1 == lines.size() || ClosesSentence(line);
        out.push_back({RulesLine::Kind::kText, std::move(line), ends});
      }
    }
  }
  return out;
}

// The rules as plain text: each heading and each paragraph on a line of its own, closed by a
// newline, with no gaps between sections. Ties become spaces here too, so that a phrase can be
// found as it is read on screen.
std::string RulesText() {
  std::string text;
  for (const Section& section : Sections()) {
    text += section.heading;
    text += '\n';
    for (const char* paragraph : section.paragraphs) text += Untied(paragraph) + '\n';
  }
  return text;
}

// In the order of the table, and spelled exactly as in the heading lines of RulesLines, so the two
// can be compared directly.
std::vector<std::string> RulesHeadings() {
  std::vector<std::string> headings;
  for (const Section& section : Sections()) headings.emplace_back(section.heading);
  return headings;
}

}  // namespace phom::scene
