// Runs the benchmarks as a person would, on tiny archives written here: a small good archive from
// the fixture writer, a file that is not an archive, and the good archive cut inside the data of
// its last message. Nothing is timed; what counts is each run's exit status and its reason.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "tools/fixture/OlmArchiveBuilder.h"

// What a benchmark run ended with: its exit status (-1 when it did not exit) and its standard
// output and error together.
struct BenchOutcome {
  int status = -1;
  std::string output;
};

inline std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A program of the build's bin/ folder.
inline std::string Bin(const std::string& program) {
  return OLM_BINARY_DIR "/bin/" + program;
}

// Runs the program (the first word) with the other words as its arguments.
inline BenchOutcome RunCommand(const std::vector<std::string>& words) {
  std::string command;
  for (const std::string& word : words) command += ShellQuoted(word) + " ";
  command += "2>&1";
  BenchOutcome outcome;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

// The run passed: exit status 0.
#define EXPECT_BENCH_PASSES(outcome) \
  EXPECT_EQ((outcome).status, 0) << "output:\n" << (outcome).output

// The run failed with exit status 1 and gave this reason.
#define EXPECT_BENCH_FAILS_WITH(outcome, reason)                                        \
  do {                                                                                  \
    const BenchOutcome& ran = (outcome);                                                \
    EXPECT_EQ(ran.status, 1) << "output:\n" << ran.output;                              \
    EXPECT_NE(ran.output.find(reason), std::string::npos) << "output:\n" << ran.output; \
  } while (false)

class BenchChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const OlmFixtureSummary summary = BuildOlmArchive(good_, {.foldersPerAccount = 1,
                                                              .messagesPerFolder = 3,
                                                              .contacts = 3,
                                                              .groups = 1,
                                                              .calendarEvents = 1,
                                                              .notes = 1});
    goodEntries_ = summary.entries.size();
    std::ofstream(notArchive_) << "not an archive\n";
    CutInsideLastMessage(summary);
    for (const ZipWrittenEntry& entry : summary.entries) {
      if (entry.name.find("/message_") != std::string::npos) {
        mailFolder_ = entry.name.substr(0, entry.name.rfind('/'));
      }
    }
  }

  // Copies the good archive and cuts the copy in the middle of its last message's data: the
  // scan still lists that entry, its read fails.
  void CutInsideLastMessage(const OlmFixtureSummary& summary) {
    std::filesystem::copy_file(good_, cut_);
    for (auto entry = summary.entries.rbegin(); entry != summary.entries.rend(); ++entry) {
      if (entry->name.find("/message_") != std::string::npos) {
        std::filesystem::resize_file(cut_, entry->dataOffset + entry->compressedSize / 2);
        return;
      }
    }
    FAIL() << "the fixture holds no message";
  }

  TempDir scratch_;
  const std::string good_ = scratch_.File("good.olm");
  const std::string notArchive_ = scratch_.File("not-an-archive.olm");
  const std::string cut_ = scratch_.File("cut.olm");
  std::size_t goodEntries_ = 0;
  // The path of the mail folder's entry without its closing "/".
  std::string mailFolder_;
};
