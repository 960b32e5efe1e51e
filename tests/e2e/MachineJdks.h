// The JDKs of this machine, for the end-to-end tests that start a real VM on each.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace e2e {

// The major version of a home's release file (8 of 1.8.0_392, 17 of 17.0.15); 0 when
// there is none.
int MajorVersion(const std::string& home);

struct MachineJdk {
  std::string name;  // the directory's name, as a test name
  std::string home;  // its real path
  int major;
  friend void PrintTo(const MachineJdk& jdk, std::ostream* os) { *os << jdk.home; }
};

// The JDKs under /usr/lib/jvm, each real directory once, in name order.
std::vector<MachineJdk> MachineJdks();

}  // namespace e2e
