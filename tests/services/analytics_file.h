// Reading the analytics file back in tests: one parsed JSON object per line.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace phom::testing {

// Every line of the file parsed; a line that is not JSON fails the test.
inline std::vector<nlohmann::json> ReadHits(const std::filesystem::path& path) {
  std::vector<nlohmann::json> hits;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json hit = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(hit.is_discarded()) << "not a JSON line: " << line;
    hits.push_back(std::move(hit));
  }
  return hits;
}

// The actions of the hits, in file order.
inline std::vector<std::string> Actions(const std::vector<nlohmann::json>& hits) {
  std::vector<std::string> actions;
  for (const nlohmann::json& hit : hits) actions.push_back(hit.value("action", "(none)"));
  return actions;
}

}  // namespace phom::testing
