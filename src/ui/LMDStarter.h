// The starter of another program (the editor of Edit Logs and Edit Configuration):
// a command, its parameters and its directory, started without waiting.
#pragma once

#include <string>

namespace ui {

class TLMDStarter {
 public:
  std::string Command;
  std::string Parameters;
  std::string DefaultDir;

  // Starts Command with Parameters through the backend and does not wait. A start that
  // fails (no editor, or it cannot be started) is said in a plain message that names the
  // file; the console backend starts nothing and writes its transcript line.
  void Execute();
};

}  // namespace ui
