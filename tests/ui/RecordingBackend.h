// A backend that records every call, for the tests of the toolkit's shared logic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Backend.h"

namespace testsupport {

// Stands in for a real user interface by turning each backend call into a line of text in one log,
// which a test reads through Calls(). Nothing is shown or started. The tray and form peers it
// creates write to the same log, so calls on the backend and on its peers appear in the order they
// happened, including the destruction of a peer.
class RecordingBackend : public ui::Backend {
 public:
  // Each call as one text: "<what>|<caption or argument>|<text>".
  std::vector<std::string>& Calls() { return *FCalls; }
  // Returned by ConfirmInformation as it stands at the time of the call, so a test that needs a
  // yes sets it beforehand.
  bool ConfirmAnswer = false;

  const char* Name() const override { return "recording"; }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    Add("message|" + caption + "|" + text);
  }
  void ShowErrorReport(const std::string& caption, const std::string& text) override {
    Add("error|" + caption + "|" + text);
  }
  bool ConfirmInformation(const std::string& caption, const std::string& text) override {
    Add("confirm|" + caption + "|" + text);
    return ConfirmAnswer;
  }
  std::unique_ptr<ui::TrayIconPeer> CreateTrayIcon(ui::TLMDTrayIcon&, const platform::TIcon& icon,
                                                   const std::string& tip) override {
    Add("tray|" + icon.Bytes() + "|" + tip);
    return std::make_unique<Tray>(FCalls);
  }
  std::unique_ptr<ui::FormPeer> CreateForm(ui::TForm&) override {
    Add("form");
    return std::make_unique<Form>(FCalls);
  }
  // Empty arguments keep their separators: "notepad", "a.log" and "" give "start|notepad|a.log|".
  void Start(const std::string& command, const std::string& parameters,
             const std::string& defaultDir) override {
    Add("start|" + command + "|" + parameters + "|" + defaultDir);
  }
  void OpenAddress(const std::string& address) override { Add("open|" + address); }
  // Returns at once instead of blocking, so the caller carries on as if the loop had ended.
  void RunMessageLoop() override { Add("loop"); }
  void Wake() override { Add("wake"); }

 private:
  using Log = std::shared_ptr<std::vector<std::string>>;
  // Shares ownership of the log, so the destructor can still write to it after the backend is
  // gone.
  struct Tray : ui::TrayIconPeer {
    explicit Tray(Log log) : FLog(std::move(log)) {}
    ~Tray() override { FLog->push_back("tray removed"); }
    void SetTip(const std::string& tip) override { FLog->push_back("tip|" + tip); }
    void SetIcon(const platform::TIcon& icon, const std::string& fileName) override {
      FLog->push_back("icon|" + icon.Bytes() + "|" + fileName);
    }
    Log FLog;
  };
  struct Form : ui::FormPeer {
    explicit Form(Log log) : FLog(std::move(log)) {}
    ~Form() override { FLog->push_back("form destroyed"); }
    void SetCaption(const std::string& caption) override { FLog->push_back("caption|" + caption); }
    void Show() override { FLog->push_back("show"); }
    void Hide() override { FLog->push_back("hide"); }
    Log FLog;
  };
  void Add(std::string call) { FCalls->push_back(std::move(call)); }

  Log FCalls = std::make_shared<std::vector<std::string>>();
};

}  // namespace testsupport
