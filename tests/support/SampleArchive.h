// Where the real sample archive is: the build is configured with its folder (OLM_SAMPLE_DIR). A
// clone without it skips the tests that read it and says why.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline std::filesystem::path SampleArchivePath() {
  return OLM_SAMPLE_ARCHIVE;
}

// Empty while the sample is there, else why a test that reads it is skipped.
inline std::string MissingSampleReason() {
  if (std::filesystem::is_regular_file(SampleArchivePath())) return std::string();
  return "no sample archive at " + SampleArchivePath().string() +
         " (configure with -DOLM_SAMPLE_DIR=<its folder> to run this test)";
}

// Ends the test as skipped, with the reason, when the sample archive is missing.
#define SKIP_WITHOUT_SAMPLE_ARCHIVE() \
  if (const std::string reason = MissingSampleReason(); !reason.empty()) GTEST_SKIP() << reason
