#pragma once

// The one table of a benchmark run: every registered benchmark's output turned into rows,
// each ratio computed one way, ours / reference (below 1: ours is faster).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::bench {

struct SuiteEntry {
  std::string name, command, quick;
};

// bench/suite.txt: "name | command | quick arguments" per line; '#' starts a comment line.
std::vector<SuiteEntry> parseSuite(std::string_view text);

struct Row {
  std::string bench, kase;
  std::string ours, reference;  // "<label> <value> <unit>" as given
  std::string ratio;            // the number, or "failed", "not built", "peer missing"
  std::string spread;           // "min - max" of the pairs, when given
  std::string note;             // a quoted line or an exit status
  bool failed = false;          // failed or not built: the run exits non-zero
};

// The rows of one benchmark from its whole output, or from none when its command was not
// built. The driver appends "exit: <status>" ("not built" when the command is absent).
std::vector<Row> rowsOf(const std::string& bench, const std::optional<std::string>& output);

std::string textTable(const std::vector<Row>& rows);
std::string markdownTable(const std::vector<Row>& rows);
bool anyFailed(const std::vector<Row>& rows);

}  // namespace vexa::bench
