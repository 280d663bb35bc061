// The benchmarks that run windows stop with the reason, and print no figure, when their work did
// not do what it claims; on a small good archive (or a small size) they pass. Run under Xvfb,
// which the benchmarks' windows inherit.
#include <string>

#include "BenchRun.h"

namespace {

using GuiBenchChecksTest = BenchChecksTest;

const std::string kNotArchiveReason = " holds no entries: it is not an archive";

TEST_F(GuiBenchChecksTest, ListingComparesTheWindowWithTheHeadlessRead) {
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-listing-bench"), notArchive_, mailFolder_, "1"}),
                          notArchive_ + kNotArchiveReason);
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-listing-bench"), good_, "Local/Nothing", "1"}),
                          "no folder entry Local/Nothing/");
  // The cut message's entry cannot be read: the window would list one row fewer and agree.
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-listing-bench"), cut_, mailFolder_, "1"}),
                          "1 of 3 item entries of the folder " + mailFolder_ + " failed to read");
  const BenchOutcome listed = RunCommand({Bin("olm-listing-bench"), good_, mailFolder_, "2"});
  EXPECT_BENCH_PASSES(listed);
  EXPECT_NE(listed.output.find(": 3 rows (headless read: 3 items)"), std::string::npos)
      << listed.output;
}

TEST_F(GuiBenchChecksTest, PreviewChecksThePanesAndTheMessageBoxes) {
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-preview-bench"), notArchive_}),
                          notArchive_ + kNotArchiveReason);
  // The cut message cannot be read: the preview says so in a box, which the benchmark records.
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-preview-bench"), cut_}),
                          "the preview showed 1 message boxes, not 0: \"Exception Thrown\"");
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-preview-bench"), good_}));
}

TEST_F(GuiBenchChecksTest, SnapshotLoadInTheWindowChecksEachStep) {
  EXPECT_BENCH_FAILS_WITH(RunCommand({Bin("olm-snapshot-gui-bench"), notArchive_, "1"}),
                          notArchive_ + kNotArchiveReason);
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-snapshot-gui-bench"), good_, "2"}));
}

// These make their own rows and folders; a small size runs every check.
TEST_F(GuiBenchChecksTest, GridReportAndTreePassAtASmallSize) {
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-grid-bench"), "2000"}));
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-report-bench"), "1000"}));
  EXPECT_BENCH_PASSES(RunCommand({Bin("olm-tree-bench"), "1000"}));
}

}  // namespace
