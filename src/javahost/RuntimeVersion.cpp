// Version numbers and their order.
#include "javahost/RuntimeVersion.h"

namespace {

// Reads version texts as lists of numbers and orders them by those. RawNumbers collects the runs
// of digits, VersionNumbers drops the leading 1 of the old form, and CompareVersions works on the
// result, so old and new spellings compare directly. ReleaseJavaVersion stands apart and only cuts
// the version text out of a release file.
constexpr std::uint32_t NumberCap = 999999999;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The numbers as written, the old "1." not yet dropped.
std::vector<std::uint32_t> RawNumbers(std::string_view text) {
  std::vector<std::uint32_t> numbers;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsDigit(text[i])) {
      ++i;
      continue;
    }
    std::uint32_t n = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      // The test precedes the multiplication: n is then at most 99999999, so the result is at most
      // 999999999 and fits 32 bits. A capped number stays capped.
      n = n > NumberCap / 10 ? NumberCap : n * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

std::vector<std::uint32_t> VersionNumbers(std::string_view text) {
  std::vector<std::uint32_t> numbers = RawNumbers(text);
  // "1.1.8" and a lone "1" keep their 1, so Java 1.1 sorts below "1.2", which becomes 2.
  if (numbers.size() >= 2 && numbers[0] == 1 && numbers[1] >= 2) numbers.erase(numbers.begin());
  return numbers;
}

int CompareVersions(std::string_view a, std::string_view b) {
  const std::vector<std::uint32_t> x = VersionNumbers(a);
  const std::vector<std::uint32_t> y = VersionNumbers(b);
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  // The shared numbers are equal here, so 17 is older than 17.0.1, and also older than 17.0.
  return x.size() < y.size() ? -1 : 1;
}

bool IsJava11Version(std::string_view text) {
  const std::vector<std::uint32_t> numbers = RawNumbers(text);
  return numbers.size() >= 2 && numbers[0] == 1 && numbers[1] <= 1;
}

std::string ReleaseJavaVersion(std::string_view releaseText) {
  constexpr std::string_view Key = "JAVA_VERSION=";
  std::size_t at = 0;
  while (at < releaseText.size()) {
    std::size_t end = releaseText.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = releaseText.size();
    std::string_view line = releaseText.substr(at, end - at);
    // After "\r\n" the "\n" remains and gives an empty line, which cannot match the key.
    at = end + 1;
    if (line.substr(0, Key.size()) != Key) continue;
    line.remove_prefix(Key.size());
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
      line = line.substr(1, line.size() - 2);
    return std::string(line);
  }
  return {};
}
