// Through cadhost: rows typed by hand, multiplied, sorted, saved to an exchange file, opened
// again into a new dialog and printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_cadhost.h"

namespace {

std::vector<std::string> TypeRow(const std::string& mark, const std::string& diameter,
                                 const std::string& length, const std::string& count) {
  return {"DLG CLICK 1021",         "DLG SET 1019 " + mark,  "DLG SET 1020 " + diameter,
          "DLG SET 1021 " + length, "DLG SET 1022 " + count, "DLG CLICK 1"};
}

// Closing with button 2 frees the dialog, so the second KORVANE opens a new one with an empty list.
TEST(ListScript, TypedRowsGoThroughAnExchangeFile) {
  std::vector<std::string> script = {"APPLOAD " + libFolder() + "/korvane.arx", "KORVANE"};
  for (const auto& row : {TypeRow("A2", "D13", "3.5", "4"), TypeRow("A10", "D13", "2", "3"),
                          TypeRow("B1", "D22", "1.230", "5"), TypeRow("A1-2", "D10", "12.5", "1")})
    script.insert(script.end(), row.begin(), row.end());
  for (const char* line : {"DLG CLICK 1040", "DLG SET 1022 1.5", "DLG CLICK 1",  // x 1.5
                           "DLG CLICK 1017",                                     // sort
                           "DLG ROWS 1007", "DLG CLICK 1042", "rows.bar",        // save
                           "DLG CLICK 2", "KORVANE",                             // a new dialog
                           "DLG CLICK 1043", "rows.bar", "DLG ROWS 1007", "DLG CLICK 2", "QUIT"})
    script.push_back(line);

  const CadhostRun run = runCadhost(script);
  EXPECT_EQ(run.status, 0) << run.err;
  // Sorted by diameter descending, then mark; 4.5 and 7.5 round to even.
  const std::string typed =
      "B1\tD22\t1.230\t8\nA2\tD13\t3.5\t6\nA10\tD13\t2\t4\nA1-2\tD10\t12.5\t2\n";
  const std::string opened =
      "B1\tD22\t1.23\t8\nA2\tD13\t3.5\t6\nA10\tD13\t2\t4\nA1-2\tD10\t12.5\t2\n";
  const auto first = run.out.find(typed);
  ASSERT_NE(first, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(opened, first + typed.size()), std::string::npos) << run.out;
}

}  // namespace
