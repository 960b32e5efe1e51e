// The main form's start-up over a recording backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingBackend.h"
#include "launcher/BuiltinIcon.h"
#include "launcher/MainUnit.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/Application.h"

namespace {

// The tray icon is shown with the built-in image and an empty tip while the form's
// components load, before anything is read: a start that finds no runtime (and so never
// reads its profile) shows it first, then the report.
TEST(MainForm, BuiltInIconIsShownBeforeAnythingIsRead) {
  testsupport::TempDir machine;
  testsupport::ScopedEnvVar registry("TARVEL_REGISTRY", machine.Path("registry.reg"));
  testsupport::ScopedEnvVar system("TARVEL_SYSTEM_DIR", machine.MakeDir("system"));
  testsupport::ScopedEnvVar path("PATH", machine.MakeDir("path"));
  testsupport::ScopedEnvVar javaHome("JAVA_HOME", std::nullopt);
  testsupport::ScopedEnvVar jvmDirs("TARVEL_JVM_DIRS", "");
  char prog[] = "TarvelLauncher", profile[] = "app";
  char* argv[] = {prog, profile, nullptr};
  tarvel_test::RecordingBackend* backend = nullptr;
  ui::Application.Initialize(2, argv, [&backend](ui::BackendHost&) {
    auto made = std::make_unique<tarvel_test::RecordingBackend>();
    backend = made.get();
    return made;
  });
  ui::Application.SetTitle("TarvelLauncher");
  {
    TMainForm form;
    ASSERT_NE(backend, nullptr);
    const std::vector<std::string> expected = {
        "tray|" + launcher::BuiltinIconBytes() + "|",
        "error|TarvelLauncher|MS Java runtime not found.",
    };
    EXPECT_EQ(backend->Calls(), expected);
  }
  ui::Application.Initialize(0, nullptr, nullptr);
}

}  // namespace
