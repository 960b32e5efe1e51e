// The capture of the standard output and error while the VM is created: what is written
// reaches the real streams as it comes, only a bounded tail is kept, and an end of the
// process on any thread still passes on what the capture holds.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/ProcessExit.h"

namespace {

using platform::OutputCapture;
using namespace std::chrono_literals;

void WriteFd(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ASSERT_GT(n, 0);
    done += static_cast<std::size_t>(n);
  }
}

// Descriptors 1 and 2 of this process replaced by pipes that a thread reads, for the
// life of the object; what arrived can be waited for.
class StreamsToPipes {
 public:
  StreamsToPipes() {
    std::fflush(nullptr);
    for (int i = 0; i < 2; ++i) {
      int ends[2];
      EXPECT_EQ(::pipe(ends), 0);
      FRead[i] = ends[0];
      FSaved[i] = ::dup(i + 1);
      ::dup2(ends[1], i + 1);
      ::close(ends[1]);
    }
    FReader = std::thread([this] { Read(); });
  }
  ~StreamsToPipes() {
    std::fflush(nullptr);
    for (int i = 0; i < 2; ++i) {
      ::dup2(FSaved[i], i + 1);  // the pipe's last writer goes: the reader sees the end
      ::close(FSaved[i]);
    }
    FReader.join();
    for (int fd : FRead) ::close(fd);
    // The test's own failure messages went into the pipes too: their end is shown.
    if (::testing::Test::HasFailure()) {
      for (int i = 0; i < 2; ++i) {
        const std::string& got = FGot[i];
        const std::string end = got.size() > 4096 ? got.substr(got.size() - 4096) : got;
        if (::write(i + 1, end.data(), end.size()) < 0) break;
      }
    }
  }

  // What reached descriptor 1 (`stream` 0) or 2 (1) so far.
  std::string Got(int stream) {
    const std::lock_guard<std::mutex> guard(FLock);
    return FGot[stream];
  }
  // Waits until `text` has reached `stream`, at most `limit`.
  bool WaitFor(int stream, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Got(stream).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

 private:
  void Read() {
    bool open[2] = {true, true};
    while (open[0] || open[1]) {
      pollfd fds[2] = {{open[0] ? FRead[0] : -1, POLLIN, 0}, {open[1] ? FRead[1] : -1, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        char chunk[65536];
        const ssize_t got = ::read(FRead[i], chunk, sizeof chunk);
        if (got <= 0) {
          open[i] = false;
          continue;
        }
        const std::lock_guard<std::mutex> guard(FLock);
        FGot[i].append(chunk, static_cast<std::size_t>(got));
      }
    }
  }

  int FRead[2] = {-1, -1};
  int FSaved[2] = {-1, -1};
  std::mutex FLock;
  std::string FGot[2];
  std::thread FReader;
};

TEST(OutputCaptureTest, OutputReachesItsStreamAsItComesAndATailIsKept) {
  StreamsToPipes streams;
  {
    OutputCapture capture;
    // A runtime that writes and then waits: its text is on the streams meanwhile.
    WriteFd(2, "Picked up JAVA_TOOL_OPTIONS: -Xmx1k\n");
    WriteFd(1, "to the output\n");
    EXPECT_TRUE(streams.WaitFor(1, "Picked up JAVA_TOOL_OPTIONS: -Xmx1k\n", 20s))
        << "the standard error was held back";
    EXPECT_TRUE(streams.WaitFor(0, "to the output\n", 20s)) << "the standard output was held back";

    // A runtime that writes a great deal: all of it passes, the last part is kept.
    std::string chunk(1 << 20, 'a');
    for (int i = 0; i < 8; ++i) {
      chunk.back() = static_cast<char>('0' + i);
      WriteFd(1, chunk);
    }
    // Once that has passed, so that the two streams' order is known.
    EXPECT_TRUE(streams.WaitFor(0, "a7", 20s));
    WriteFd(2, "the end\n");
    capture.Release();
    const std::string kept = capture.Text();
    EXPECT_LE(kept.size(), OutputCapture::TailBytes);
    EXPECT_GE(kept.size(), OutputCapture::TailBytes - 8);
    EXPECT_EQ(kept.substr(kept.size() - 10), "a7the end\n");
    EXPECT_EQ(kept.find("Picked up"), std::string::npos);
  }
  EXPECT_TRUE(streams.WaitFor(1, "the end\n", 20s));
  EXPECT_EQ(streams.Got(0).size(), std::string("to the output\n").size() + (8u << 20));
  EXPECT_EQ(streams.Got(1), "Picked up JAVA_TOOL_OPTIONS: -Xmx1k\nthe end\n");
}

// A capture before its release keeps the last bytes of both streams in their order.
TEST(OutputCaptureTest, TextKeepsTheOrderOfBothStreams) {
  StreamsToPipes streams;
  OutputCapture capture;
  WriteFd(2, "first\n");
  ASSERT_TRUE(streams.WaitFor(1, "first\n", 20s));
  WriteFd(1, "second\n");
  ASSERT_TRUE(streams.WaitFor(0, "second\n", 20s));
  WriteFd(2, "third\n");
  capture.Release();
  EXPECT_EQ(capture.Text(), "first\nsecond\nthird\n");
}

// An end of the process on another thread while the capture lives (System.exit or
// Runtime.halt on a thread of the VM during the creation) still passes on everything.
TEST(OutputCaptureDeathTest, EndOnAnotherThreadPassesOnWhatWasWritten) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::ExitWatch watch([](int) {});
        OutputCapture capture;
        WriteFd(2, "written before the end\n");
        std::thread([] { platform::EndProcessNow(3); }).join();
      },
      ::testing::ExitedWithCode(3), "written before the end");
  EXPECT_EXIT(
      {
        platform::ExitWatch watch([](int) {});
        OutputCapture capture;
        WriteFd(2, "written before exit\n");
        std::thread([] { std::exit(4); }).join();
      },
      ::testing::ExitedWithCode(4), "written before exit");
}

}  // namespace
