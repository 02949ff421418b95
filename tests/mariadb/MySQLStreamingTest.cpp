/*
 * Checks that MySQL cursors stream their rows. A table of kRows rows, each carrying a
 * kPayload-byte text, is filled on the server and read back through the path without values and
 * the path with a value. Meanwhile ResidentKb samples the process's resident memory. The test
 * confirms order, content and the id sum, and bounds memory growth.
 */
#include "TestMySQL.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace lunavia {
namespace {

using test::TestMySQLSchema;
using I = std::int64_t;

constexpr I kRows = 100000;
constexpr int kPayload = 1000;

/// Resident memory of this process in kilobytes.
long ResidentKb() {
  // Reads /proc/self/status word by word. At VmRSS: it returns the next number, which is in kB;
  // any other line is skipped for up to 1024 characters. Returns -1 when the file cannot be read
  // or has no such line.
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 10, '\n');
  }
  return -1;
}

// 100,000 rows of 1000 bytes (about 100 MB) read through both kinds of cursor: every row
// arrives in order and intact, and memory stays flat because rows are not buffered.
TEST(MySQLStreaming, HundredThousandRowsWithFlatMemory) {
  TestMySQLSchema schema;
  TMySQLConnection& db = schema.Connection();
  db.Execute("CREATE TABLE big (id INT PRIMARY KEY, payload VARCHAR(1000) NOT NULL)");
  // The server's seq_1_to_100000 table supplies ids 1 to 100000. Each payload repeats one letter
  // chosen by id % 26; for example, id 27 gives B.
  EXPECT_EQ(db.Execute("INSERT INTO big SELECT seq, REPEAT(CHAR(65 + seq % 26), 1000) "
                       "FROM seq_1_to_100000"),
            kRows);

  for (const std::vector<Value>& params : {std::vector<Value>{}, std::vector<Value>{I{0}}}) {
    SCOPED_TRACE(params.empty() ? "text protocol" : "prepared statement");
    const long baseline = ResidentKb();
    auto cursor =
        db.OpenCursor(params.empty() ? "SELECT id, payload FROM big ORDER BY id"
                                     : "SELECT id, payload FROM big WHERE id > ? ORDER BY id",
                      params);
    Row row;
    I count = 0, sum = 0;
    long peak = baseline;
    bool intact = true;
    while (cursor->Fetch(row)) {
      ++count;
      const I id = std::get<I>(row[0]);
      sum += id;
      const std::string& payload = std::get<std::string>(row[1]);
      // id must equal the running count, which proves order with no row missing or repeated. The
      // first and last bytes must both be the letter for that id.
      intact = intact && id == count && payload.size() == kPayload &&
               payload.front() == char('A' + id % 26) && payload.back() == payload.front();
      // Memory is sampled every 10000 rows, ten times per pass. Growth beyond 20 * 1024 kB fails
      // the pass, against roughly 100 MB of data read.
      if (count % 10000 == 0) peak = std::max(peak, ResidentKb());
    }
    EXPECT_EQ(count, kRows);
    EXPECT_EQ(sum, I{5000050000});  // 1 + 2 + ... + 100000
    EXPECT_TRUE(intact);
    EXPECT_LT(peak - baseline, 20 * 1024) << "resident memory grew by " << peak - baseline << " kB";
  }
}

}  // namespace
}  // namespace lunavia
