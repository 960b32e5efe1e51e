// The program starter (the TLMDStarter component as the launcher uses it).
#pragma once

#include <string>

namespace ui {

class TLMDStarter {
 public:
  std::string Command;
  std::string Parameters;
  std::string DefaultDir;

  // Starts Command with Parameters through the backend; does not wait and reports
  // nothing on failure.
  void Execute();
};

}  // namespace ui
