#include "engine/store_files.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <system_error>

namespace phom::engine {

namespace {

// The log's header, as SQLite's file format describes it: eight big-endian 32-bit words, the
// magic, the format version, the page size, the checkpoint sequence, two salts and a checksum
// of the first six words in two words.
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kWalVersion = 3007000;

std::uint32_t BigEndian(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

std::uint32_t LittleEndian(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[3]) << 24 | static_cast<std::uint32_t>(bytes[2]) << 16 |
         static_cast<std::uint32_t>(bytes[1]) << 8 | static_cast<std::uint32_t>(bytes[0]);
}

// The log's running checksum over whole pairs of words, the byte order of the words named by the
// magic number.
std::array<std::uint32_t, 2> Checksum(const unsigned char* bytes, std::size_t size,
                                      bool bigEndian) {
  std::uint32_t s0 = 0, s1 = 0;
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    s0 += (bigEndian ? BigEndian(bytes + i) : LittleEndian(bytes + i)) + s1;
    s1 += (bigEndian ? BigEndian(bytes + i + 4) : LittleEndian(bytes + i + 4)) + s0;
  }
  return {s0, s1};
}

bool PowerOfTwo(std::uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

std::filesystem::path AsideName(const std::filesystem::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = path.string() + ".corrupt-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(aside, ignored); ++n) {
    aside = base + "-" + std::to_string(n);
  }
  return aside;
}

}  // namespace

std::filesystem::path WalPath(const std::filesystem::path& store) {
  return store.string() + "-wal";
}

std::string WalHeaderProblem(const std::filesystem::path& store) {
  std::ifstream in(WalPath(store), std::ios::binary);
  if (!in) return {};
  std::array<unsigned char, kWalHeaderBytes + 1> bytes{};
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A log no longer than its header holds no frame: nothing in it can be lost.
  if (static_cast<std::size_t>(in.gcount()) <= kWalHeaderBytes) return {};
  const std::uint32_t magic = BigEndian(bytes.data());
  if (magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) {
    return "its write-ahead log has a damaged header (not a log's magic number)";
  }
  if (BigEndian(bytes.data() + 4) != kWalVersion) {
    return "its write-ahead log has a damaged header (unknown format version)";
  }
  // 1 stands for 65536, which does not fit the field's 16 significant bits.
  const std::uint32_t pageSize = BigEndian(bytes.data() + 8);
  if (pageSize != 1 && (!PowerOfTwo(pageSize) || pageSize < 512 || pageSize > 32768)) {
    return "its write-ahead log has a damaged header (page size " + std::to_string(pageSize) + ")";
  }
  const auto sum = Checksum(bytes.data(), 24, magic == kMagicBigEndianSums);
  if (sum[0] != BigEndian(bytes.data() + 24) || sum[1] != BigEndian(bytes.data() + 28)) {
    return "its write-ahead log has a damaged header (checksum mismatch)";
  }
  return {};
}

std::filesystem::path MoveStoreAside(const std::filesystem::path& store, std::string& error) {
  const std::filesystem::path aside = AsideName(store);
  std::error_code failure;
  std::filesystem::rename(store, aside, failure);
  if (failure) {
    error = failure.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path side = store.string() + suffix;
    if (std::filesystem::exists(side, failure)) {
      std::filesystem::rename(side, aside.string() + suffix, failure);
    }
  }
  return aside;
}

}  // namespace phom::engine
