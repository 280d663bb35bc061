// olm-bench and the Python reader bench/compare measures it against stop with the reason, and
// print no figure, when their work did not do what it claims.
#include <filesystem>
#include <regex>
#include <string>

#include "BenchRun.h"

namespace {

using OlmBenchChecksTest = BenchChecksTest;

// The not-archive reason is the path followed by the same words that the window benchmarks expect,
// and scan and read must both stop with it.
TEST_F(OlmBenchChecksTest, ScanAndReadRefuseWhatIsNoArchiveOrLostAnEntry) {
  const std::string notArchive = notArchive_ + " holds no entries: it is not an archive";
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "scan", notArchive_}), notArchive);
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "read", notArchive_}), notArchive);
  // The cut archive is matched by a pattern because only the one failed entry and the exit status
  // 1 are pinned here. The total count of item entries is left open.
  const BenchOutcome cut = RunCommand({Bin("olm-bench"), "read", cut_});
  EXPECT_EQ(cut.status, 1);
  EXPECT_TRUE(std::regex_search(
      cut.output, std::regex("1 of [0-9]+ item entries of " + cut_ + " failed to read")))
      << cut.output;

  const BenchOutcome scan = RunCommand({Bin("olm-bench"), "scan", good_});
  EXPECT_BENCH_PASSES(scan);
  // The scan must report exactly goodEntries_ entries, so a scan that skipped or doubled an entry
  // fails even though it exits cleanly.
  EXPECT_NE(scan.output.find("scan: " + std::to_string(goodEntries_) + " entries"),
            std::string::npos)
      << scan.output;
  const BenchOutcome read = RunCommand({Bin("olm-bench"), "read", good_});
  EXPECT_BENCH_PASSES(read);
  // Three messages and the categories list, which the walk takes for a message entry.
  EXPECT_NE(read.output.find("read: 4 messages, 1 notes, 3 contacts, 1 groups, 1 events"),
            std::string::npos)
      << read.output;
}

TEST_F(OlmBenchChecksTest, SnapshotCommandsCheckTheirFiles) {
  // These three paths are used in order. The snapshot written at the snapshot step feeds load,
  // save and write, and save and write must find their targets absent the first time.
  const std::string snapshot = scratch_.File("index.OLMKOVRIN");
  const std::string saved = scratch_.File("saved.OLMKOVRIN");
  const std::string written = scratch_.File("written.OLMKOVRIN");
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "snapshot", notArchive_, "10", snapshot}),
                          "it is not an archive");
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-bench"), "snapshot", good_, "100", snapshot}));

  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-bench"), "load", snapshot}));
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-bench"), "save", snapshot, saved}));
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-bench"), "write", snapshot, written}));
  // The save and the plain write must each produce a file as long as the snapshot they copied.
  EXPECT_EQ(std::filesystem::file_size(saved), std::filesystem::file_size(snapshot));
  EXPECT_EQ(std::filesystem::file_size(written), std::filesystem::file_size(snapshot));

  // Each is timed on a new file only.
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "save", snapshot, saved}),
                          saved + " exists: the save is timed on a new file");
  // Both targets now exist from the passing runs above, so the second run of each command must
  // refuse instead of timing an overwrite.
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "write", snapshot, written}),
                          written + " exists: the plain write is timed on a new file");
  // other.OLMKOVRIN does not exist, so save and write can only fail here because the source is no
  // snapshot, not because of the existing-file rule.
  const std::string noSnapshot = notArchive_ + " is not a scan snapshot";
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-bench"), "load", notArchive_}), noSnapshot);
  EXPECT_BENCH_FAILS_WITH(
      RunCommand({Bin("olm-bench"), "save", notArchive_, scratch_.File("other.OLMKOVRIN")}),
      noSnapshot);
  EXPECT_BENCH_FAILS_WITH(
      RunCommand({Bin("olm-bench"), "write", notArchive_, scratch_.File("other.OLMKOVRIN")}),
      noSnapshot);
}

// bench/compare times the Python reader only after its item counts equal olm-bench's.
TEST_F(OlmBenchChecksTest, PythonReaderRefusesWhatIsNoArchiveAndCountsAsOlmBench) {
  const std::string interpreter = "/usr/bin/python3";
  // The test is skipped, not failed, when no interpreter is at that path.
  if (!std::filesystem::exists(interpreter)) GTEST_SKIP() << "no " << interpreter;
  const auto runPython = [&](const std::string& archive) {
    return RunCommand({interpreter, OLM_SOURCE_DIR "/bench/olm_read.py", archive});
  };
  EXPECT_BENCH_FAILS_WITH(runPython(notArchive_), "File is not a zip file");
  const BenchOutcome python = runPython(good_);
  EXPECT_BENCH_PASSES(python);
  const BenchOutcome bench = RunCommand({Bin("olm-bench"), "read", good_});
  // The group runs from the message count through the events count, so the whole line of counts is
  // compared as one string.
  const std::regex counts("read: ([0-9]+ messages, .* events)");
  std::smatch pythonCounts;
  std::smatch benchCounts;
  ASSERT_TRUE(std::regex_search(python.output, pythonCounts, counts)) << python.output;
  ASSERT_TRUE(std::regex_search(bench.output, benchCounts, counts)) << bench.output;
  // Any count that differs between the Python reader and olm-bench makes these substrings unequal.
  EXPECT_EQ(pythonCounts[1], benchCounts[1]);
}

}  // namespace
