#include "scene/rules_text.h"

#include <array>

namespace phom::scene {

namespace {

struct Section {
  const char* heading;
  std::vector<const char*> paragraphs;
};

// Written for this game: every number below is what the table actually does.
const std::vector<Section>& Sections() {
  static const std::vector<Section> kSections = {
      {"Bàn chơi",
       {"Phỏm (còn gọi là tá lả) chơi bốn người với một bộ bài 52 lá: bạn ngồi phía dưới, "
        "Máy 1 bên phải, Máy 2 phía trên, Máy 3 bên trái. Lượt đi theo thứ tự đó.",
        "• Người cầm cái được chia 10 lá, ba người kia mỗi người 9 lá. 15 lá còn lại úp giữa "
        "bàn làm nọc; con số bên dưới nọc là số lá còn lại.",
        "• Ai thắng ván trước thì cầm cái ván sau.",
        "• Mỗi người bắt đầu với 5000 chip; chip được giữ qua các ván và khi tắt game."}},
      {"Phỏm và cạ",
       {"• Phỏm là ba hoặc bốn lá cùng số (7♠ 7♥ 7♦), hoặc từ ba lá trở lên cùng chất, liên "
        "tiếp nhau (4♥ 5♥ 6♥). A luôn là lá nhỏ nhất: A-2-3 là phỏm, Q-K-A thì không.",
        "• Cạ là hai lá có thể thành phỏm: cùng số, hoặc cùng chất và cách nhau không quá 2 "
        "(5♣ với 7♣). A và K không bao giờ là cạ."}},
      {"Một lượt chơi",
       {"Cái đánh ra một lá trước. Sau đó, đến lượt mình, mỗi người bốc một lá ở nọc hoặc ăn lá "
        "người ngồi trước vừa đánh, rồi đánh ra một lá.",
        "• Chỉ ăn được khi lá đó cùng bài trên tay tạo thành phỏm, và mỗi phỏm chỉ chứa một lá "
        "ăn. Khi ăn được, nút \"Ăn\" hiện lên và mũi tên chỉ vào lá đó.",
        "• Lá đã ăn hiện màu tối trên tay. Không được đánh lá đã ăn, và lá đánh ra phải để lại "
        "đủ bài giữ phỏm cho mọi lá đã ăn; lá không hợp lệ thì nút \"Đánh\" không có tác dụng.",
        "• Người bị ăn trả tiền cho người ăn: 2 chip cho lá đầu tiên người ăn ăn được trong "
        "ván, 4 chip cho lá thứ hai, 6 chip cho lá thứ ba. Ăn lá đánh thứ tư của một người "
        "(ăn chốt) giá 8 chip.",
        "• Khi có người ăn, một lá đánh của người sắp hạ trước được chuyển sang người bị ăn, "
        "để ai cũng hạ bài sau đúng bốn lá đánh."}},
      {"Hạ phỏm và gửi bài",
       {"• Ngay sau lá đánh thứ tư của mình, mỗi người hạ các phỏm xuống bàn. Máy chọn sẵn cho "
        "bạn cách hạ được nhiều điểm nhất: chạm vào lá để bỏ chọn hoặc chọn thêm, rồi bấm "
        "\"Hạ\". Mọi lá đã ăn phải nằm trong phỏm được hạ.",
        "• Nếu \"Gửi bài\" đang bật trong Cài đặt, sau khi hạ bạn được gửi những lá hợp với "
        "các phỏm đã hạ trên bàn, của mình hay của người khác: bấm \"Gửi\" để gửi hết các lá "
        "gửi được, hoặc \"Bỏ qua\".",
        "• Người không hạ được phỏm nào là móm."}},
      {"Ù",
       {"Ù là thắng ngay. Chỉ ù được với bài vừa chia, hoặc ngay sau khi bốc hay ăn một lá tạo "
        "thành phỏm, hoặc khi hạ và gửi hết sạch bài trên tay.",
        "• Ù tròn: mọi lá trên tay đều thành phỏm và các phỏm có từ 10 lá. Mỗi người trả "
        "20 chip.",
        "• Ù thường: chỉ thừa nhiều nhất một lá và các phỏm có từ 9 lá, hoặc hết sạch bài. "
        "Mỗi người trả 10 chip.",
        "• Ù khan: bài vừa chia có từ 8 lá không có cạ nào. Mỗi người trả 10 chip.",
        "• Đền làng: nếu người ù đã ăn đủ 3 lá, người ngồi ngay trước người ù trả thay cả "
        "bàn: 36 chip (38 nếu người đó đã đánh đúng 3 lá); ù tròn thì 66 (hoặc 68)."}},
      {"Hết nọc",
       {"Khi nọc hết, mọi bài được lật lên và xếp hạng theo tổng điểm các lá còn trên tay "
        "(A là 1, J là 11, Q là 12, K là 13): ít điểm nhất là Nhất. Bằng điểm thì ai hạ "
        "trước xếp trên.",
        "• Nhì trả 2 chip, Ba trả 4 chip, Bét trả 6 chip; tất cả về tay người Nhất.",
        "• Người móm xếp cuối và trả 8 chip."}},
      {"Cách chơi trên màn hình",
       {"• Chạm vào nọc hoặc bấm \"Bốc\" để bốc; chạm vào lá có mũi tên hoặc bấm \"Ăn\" để ăn.",
        "• Chạm một lá để chọn, chạm lần nữa để bỏ chọn, rồi bấm \"Đánh\".",
        "• \"Xếp\" sắp bài của bạn theo phỏm và cạ.",
        "• Nút hai vạch ở góc trên bên trái tạm dừng ván; hai nút bên cạnh mở Cài đặt và Luật "
        "chơi. Phím Esc (nút Quay lại trên điện thoại) cũng tạm dừng, "
        "đóng bảng đang mở, hoặc hỏi thoát khi ở màn hình chính.",
        "• Bảng luật này cuộn bằng hai nút mũi tên, con lăn chuột, kéo chữ lên xuống, hoặc các "
        "phím Page Up, Page Down, mũi tên lên, xuống; Home và End về đầu và cuối.",
        "• Ván đang chơi được lưu sau mỗi nước đi: tắt game rồi mở lại, bạn sẽ được hỏi có chơi "
        "tiếp không."}},
      {"Phím tắt",
       {"• ← → chọn lá trên tay (một khung vàng quanh lá), ↑ nâng lá đó lên, ↓ để lá xuống. Lần "
        "bấm mũi tên đầu tiên chỉ hiện khung.",
        "• Enter đánh lá đã chọn, hoặc hạ phỏm khi tới lúc hạ. Space bốc, E ăn, S xếp bài, G gửi "
        "bài, B bỏ qua không gửi.",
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
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;
}

int CodePoints(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size();
       i += CodePointBytes(static_cast<unsigned char>(text[i]))) {
    ++count;
  }
  return count;
}

}  // namespace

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
    const std::size_t end = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string_view word = paragraph.substr(at, end - at);
    at = end;
    const int length = CodePoints(word);
    if (hasWord && lineLength + 1 + length > width) {
      lines.push_back(std::move(line));
      line.assign(static_cast<std::size_t>(indent), ' ');
      lineLength = indent;
      hasWord = false;
    }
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

std::vector<RulesLine> RulesLines(int width) {
  std::vector<RulesLine> out;
  for (const Section& section : Sections()) {
    if (!out.empty()) out.push_back({RulesLine::Kind::kGap, ""});
    out.push_back({RulesLine::Kind::kHeading, section.heading});
    for (const char* paragraph : section.paragraphs) {
      const std::string_view text = paragraph;
      const int indent = text.starts_with("• ") ? 2 : 0;
      for (std::string& line : Wrap(text, width, indent)) {
        out.push_back({RulesLine::Kind::kText, std::move(line)});
      }
    }
  }
  return out;
}

}  // namespace phom::scene
