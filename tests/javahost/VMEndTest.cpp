// The report of a creation the runtime failed or ended: its explanation's last lines
// only, so that a runtime that wrote megabytes still gives a message box of a few lines.
#include "javahost/VMEnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vmend::CreationFailureMessage;

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// The same lines as the report writes them, CR between them.
std::string Report(int from, int to) {
  std::string text = Lines(from, to);
  text.pop_back();
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}

TEST(CreationFailureMessage, ShowsTheLastLinesOfTheRuntimesText) {
  const std::string ellipsis = "\xE2\x80\xA6";
  const std::string big(10 << 20, 'x');
  const std::pair<std::string, std::string> cases[] = {
      {"", "Could not create JVM"},
      {"\n\n", "Could not create JVM"},
      {"Error occurred during initialization of VM\r\nToo small maximum heap\n",
       "Could not create JVM\rError occurred during initialization of VM\rToo small maximum heap"},
      {Lines(1, 20), "Could not create JVM\r" + Report(1, 20)},
      {Lines(1, 21), "Could not create JVM\r" + ellipsis + "\r" + Report(2, 21)},
      {Lines(1, 100000), "Could not create JVM\r" + ellipsis + "\r" + Report(99981, 100000)},
      // One line longer than the limit: its end, without a cut character of UTF-8.
      {big + "\n", "Could not create JVM\r" + ellipsis + std::string(4096, 'x')},
      {"\xC3\xA9" + std::string(4095, 'y'),
       "Could not create JVM\r" + ellipsis + std::string(4095, 'y')},
  };
  for (const auto& [text, message] : cases)
    EXPECT_EQ(CreationFailureMessage(text), message) << text.substr(0, 80);
  // Long lines: 4 KB in all.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += std::string(1000, 'a' + i) + "\n";
  const std::string report = CreationFailureMessage(wide);
  EXPECT_EQ(report.size(), std::string("Could not create JVM\r").size() + ellipsis.size() + 4096);
  EXPECT_EQ(report.substr(report.size() - 1000), std::string(1000, 't'));
}

}  // namespace
