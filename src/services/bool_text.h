// Flags in the services' log lines read True or False, as the lines have always read.
#pragma once

#include <string_view>

namespace phom {

inline std::string_view BoolText(bool flag) { return flag ? "True" : "False"; }

}  // namespace phom
