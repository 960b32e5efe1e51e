// Profile and configuration files in the encodings Windows editors write (Notepad's
// UTF-8 with and without a mark, PowerShell 5's UTF-16, an old editor's code page): the
// same profile saved each way gives the same tip, About caption and log file.
#include <string>

#include "E2eFixture.h"

namespace e2e {
namespace {

using namespace std::string_literals;

// UTF-16 LE with its mark, of text that is ASCII apart from "ä" (U+00E4), which is
// written here as the byte 0xE4 of Latin-1.
std::string Utf16LeWithMark(const std::string& latin1) {
  std::string out = "\xFF\xFE";
  for (const char c : latin1) {
    out += c;
    out += '\0';
  }
  return out;
}

// Latin-1 text with "ä" as UTF-8.
std::string Utf8(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) out += c == '\xE4' ? "\xC3\xA4"s : std::string(1, c);
  return out;
}

const std::string Profile =
    "[app]\r\nMainClass=org.example.App\r\nIcon=icon.ico\r\nLabel=\"Pomodoro-Z\xE4hler\"\r\n"
    "Configfile=z\xE4hler.cfg\r\nConfigFileLogItem=log\r\n";
const std::string Config = "[tarvel]\r\nlog=logs/z\xE4hler.log\r\n";

TEST_F(FakeRuntimeTest, ProfileAndConfigurationInEveryEncodingReadTheSame) {
  const struct {
    const char* encoding;
    std::string (*save)(const std::string&);
    std::string shownAs;  // how "ä" is shown
  } cases[] = {
      {"UTF-8", &Utf8, "\xC3\xA4"},
      {"UTF-8 with a mark", [](const std::string& t) { return "\xEF\xBB\xBF" + Utf8(t); },
       "\xC3\xA4"},
      {"UTF-16 LE with a mark", &Utf16LeWithMark, "\xC3\xA4"},
      // No code page to read it in on Linux: the byte as it is.
      {"the ANSI code page", [](const std::string& t) { return t; }, "\xE4"},
  };
  launcher.CopyFile(TARVEL_E2E_ICON, "icon.ico");
  for (const auto& c : cases) {
    const std::string config = "z" + c.shownAs + "hler.cfg";
    WriteProfile(c.save(Profile));
    launcher.WriteFile(config, c.save(Config));
    const RunResult r = Run({"app"}, "Edit Logs\nAbout\nExit\n");
    ExpectCleanExit(r);
    const std::string label = "Pomodoro-Z" + c.shownAs + "hler";
    EXPECT_EQ(r.err, Transcript({"tray: hint: " + label, "tray: icon: " + Dir() + "icon.ico",
                                 "start: notepad " + Dir() + "logs/z" + c.shownAs + "hler.log",
                                 "about: About - " + label}))
        << c.encoding;
  }
}

}  // namespace
}  // namespace e2e
