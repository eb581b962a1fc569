// A fresh directory per test, removed with everything in it when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace phom::engine::testing {

class TempDir {
 public:
  TempDir() {
    // current_test_info() is null outside a running test, so a TempDir must be made inside one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Two of them alive in one test would share this path, and the second would empty the first.
    path_ = std::filesystem::temp_directory_path() /
            ("phom-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" +
             std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    // With an error code remove_all reports failure without throwing, as a destructor must.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace phom::engine::testing
