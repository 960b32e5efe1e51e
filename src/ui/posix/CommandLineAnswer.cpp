// The command line's answers on POSIX: on standard output, as a command-line program
// gives them.
#include <cstdio>

#include "ui/Dialogs.h"

namespace ui {

void ShowCommandLineAnswer(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace ui
