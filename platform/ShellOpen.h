// Opening a web page or a document with the desktop's default program, as a replaceable
// service: tests and headless runs install a recorder so nothing is launched.
#pragma once

#include <mutex>
#include <vector>

#include "platform/WString.h"

class ShellOpenService {
 public:
  virtual ~ShellOpenService() = default;
  // Opens a URL (http:, https:, file:) or a local document path; true when it was handed over.
  virtual bool Open(const WString& target) = 0;
};

// Installs the service (nullptr restores the default, which opens nothing and reports false);
// returns the previous one.
ShellOpenService* SetShellOpenService(ShellOpenService* service);
bool ShellOpen(const WString& target);

class ShellOpenRecorder : public ShellOpenService {
 public:
  bool Open(const WString& target) override;
  std::vector<WString> Opened() const;

 private:
  mutable std::mutex mutex_;
  std::vector<WString> opened_;
};
