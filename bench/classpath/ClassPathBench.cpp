// Times the assembly of the default class path (AssembleDefaultClassPath, then AsText)
// over a JARS_DIR of 1,000, 10,000 and 100,000 empty archives and a CLASSPATH of 10,000
// pieces, every fifth of which names one of those archives again. Also times the list
// alone, adding the same entries with no directory search. Prints figures only.
//
// Usage: classpath_bench [runs]   (default 5 runs per size; the best and the median
// are printed)
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "javahost/ClassPath.h"
#include "javahost/JavaRuntime.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Touch(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    perror(path.c_str());
    exit(1);
  }
  close(fd);
}

std::string ClassPathPieces(const std::string& jars, std::size_t archives, std::size_t pieces) {
  std::string list;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (!list.empty()) list += ':';
    if (i % 5 == 0)
      list += jars + "/a" + std::to_string(i % archives) + ".jar";
    else
      list += "/opt/classpath/piece" + std::to_string(i) + ".jar";
  }
  return list;
}

struct Figures {
  double best = 0;
  double median = 0;
};

template <typename Work>
Figures Time(int runs, Work work) {
  std::vector<double> seconds;
  for (int r = 0; r < runs; ++r) {
    const auto start = Clock::now();
    work();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return {seconds.front(), seconds[seconds.size() / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const std::size_t pieces = 10000;

  std::string pattern = (fs::temp_directory_path() / "tarvel-classpath-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    perror("mkdtemp");
    return 1;
  }
  const std::string root = pattern;

  // A Java 2 runtime with a few archives in lib/ext and lib, registered for discovery.
  const std::string home = root + "/jre";
  fs::create_directories(home + "/bin/classic");
  fs::create_directories(home + "/lib/ext");
  Touch(home + "/bin/classic/libjvm.so");
  for (int i = 0; i < 8; ++i) {
    Touch(home + "/lib/ext/ext" + std::to_string(i) + ".jar");
    Touch(home + "/lib/base" + std::to_string(i) + ".jar");
  }
  {
    std::ofstream reg(root + "/registry.reg");
    reg << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\1.3]\n"
        << "\"RuntimeLib\"=\"" << home << "/bin/classic/libjvm.so\"\n";
  }
  fs::create_directories(root + "/start");
  fs::create_directories(root + "/empty");
  setenv("TARVEL_REGISTRY", (root + "/registry.reg").c_str(), 1);
  setenv("TARVEL_SYSTEM_DIR", (root + "/empty").c_str(), 1);
  setenv("PATH", (root + "/empty").c_str(), 1);
  unsetenv("CLASSPATH");
  setenv("JARS_DIR", (root + "/empty").c_str(), 1);
  if (chdir((root + "/start").c_str()) != 0) {
    perror("chdir");
    return 1;
  }
  // Discovery once; its constructor builds the (small) process-wide default class path.
  std::unique_ptr<TJavaRuntime> runtime(TJavaRuntime::Instance());

  std::printf("classpath_bench: %d runs per size, CLASSPATH of %zu pieces\n", runs, pieces);
  std::printf("%10s %9s %12s %12s %14s %12s %14s\n", "archives", "entries", "best ms", "median ms",
              "entries/s", "list ms", "list entries/s");

  for (const std::size_t archives : {std::size_t{1000}, std::size_t{10000}, std::size_t{100000}}) {
    const std::string jars = root + "/jars" + std::to_string(archives);
    fs::create_directories(jars);
    for (std::size_t i = 0; i < archives; ++i) Touch(jars + "/a" + std::to_string(i) + ".jar");
    const std::string list = ClassPathPieces(jars, archives, pieces);
    setenv("JARS_DIR", jars.c_str(), 1);
    setenv("CLASSPATH", list.c_str(), 1);

    std::size_t entries = 0;
    std::size_t textLength = 0;
    std::vector<std::string> added;
    const Figures assembly = Time(runs, [&] {
      TClassPath path;
      AssembleDefaultClassPath(path);
      const std::string text = path.AsText();
      entries = path.Count();
      textLength = text.size();
      if (added.empty()) added = path.Entries();
    });

    // The list alone: the same entries, oldest first, then the CLASSPATH pieces again.
    const Figures listOnly = Time(runs, [&] {
      TClassPath path;
      for (const std::string& entry : added) path.AddEntry(entry);
      path.AddList(list);
      const std::string text = path.AsText();
      textLength = std::max(textLength, text.size());
    });
    const std::size_t listAdds = added.size() + pieces;

    std::printf("%10zu %9zu %12.2f %12.2f %14.0f %12.2f %14.0f\n", archives, entries,
                assembly.best * 1e3, assembly.median * 1e3, entries / assembly.median,
                listOnly.median * 1e3, listAdds / listOnly.median);
    std::fflush(stdout);
    fs::remove_all(jars);
  }

  runtime.reset();
  if (chdir("/") != 0) perror("chdir");
  fs::remove_all(root);
  return 0;
}
