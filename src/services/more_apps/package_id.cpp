#include "services/more_apps/package_id.h"

namespace phom::more_apps {

namespace {

// ASCII only: the <cctype> tests follow the locale and take ints.
bool Letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsPlainPackageId(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageIdLength) return false;
  bool segmentStart = true;
  for (char c : id) {
    if (segmentStart) {
      if (!Letter(c)) return false;
      segmentStart = false;
    } else if (c == '.') {
      segmentStart = true;
    } else if (!Letter(c) && !Digit(c) && c != '_') {
      return false;
    }
  }
  return !segmentStart;  // no trailing dot
}

std::string StoreLink(std::string_view id) {
  if (!IsPlainPackageId(id)) return {};
  std::string link(kStoreLinkPrefix);
  link += id;
  return link;
}

}  // namespace phom::more_apps
