// The console input cut into command lines: LF and CR LF endings, a line split over
// reads, the unfinished last line once the input has ended, and an overlong line that
// is dropped up to its line feed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/console/LineBuffer.h"

namespace {

using ui::console::LineBuffer;

std::vector<std::string> TakeAll(LineBuffer& buffer, bool ended) {
  std::vector<std::string> lines;
  std::string line;
  while (buffer.TakeLine(line, ended)) lines.push_back(line);
  return lines;
}

TEST(LineBuffer, CutsLinesAsTheyArrive) {
  struct Case {
    std::vector<std::string> reads;
    std::vector<std::string> beforeEnd, afterEnd;
  };
  const std::string big(LineBuffer::MaxLine + 1, 'x');
  const std::string longest(LineBuffer::MaxLine, 'y');
  const Case cases[] = {
      {{"About\nExit\n"}, {"About", "Exit"}, {}},
      {{"Edit Logs\r\n", "\r\n"}, {"Edit Logs", ""}, {}},
      {{"Ab", "out\nEx", "it"}, {"About"}, {"Exit"}},
      {{"a\r"}, {}, {"a"}},
      {{longest + "\n"}, {longest}, {}},
      {{"keep\n" + big, "tail\nnext\n"}, {"keep", "next"}, {}},
      {{big.substr(0, 10), big.substr(10), "\nAbout\n"}, {"About"}, {}},
      {{"keep\n" + big}, {"keep"}, {}},
  };
  for (const Case& c : cases) {
    LineBuffer buffer;
    for (const std::string& read : c.reads) buffer.Append(read.data(), read.size());
    EXPECT_EQ(TakeAll(buffer, false), c.beforeEnd) << c.reads.front().substr(0, 20);
    EXPECT_EQ(TakeAll(buffer, true), c.afterEnd) << c.reads.front().substr(0, 20);
  }
}

}  // namespace
