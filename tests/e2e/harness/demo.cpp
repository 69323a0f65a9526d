/*
 * Launches the demo in a terminal and, once it is over, turns its result file into a map by name.
 */
#include "harness/demo.h"

#include <gtest/gtest.h>

#include <sstream>

std::unique_ptr<Terminal> startDemo(const std::vector<std::string>& args,
                                    const std::string& shown) {
  LaunchOptions options;
  options.program = "test-formdemo";
  options.args = args;
  auto t = std::make_unique<Terminal>(options);
  if (!shown.empty()) {
    EXPECT_TRUE(t->waitFor(shown));
    t->waitQuiet();
  }
  return t;
}

std::map<std::string, std::string> finishDemo(Terminal& t) {
  std::map<std::string, std::string> values;
  EXPECT_TRUE(t.waitFor("FINISHED"));
  std::istringstream in(t.readFile("result.txt"));
  std::string line;
  while (std::getline(in, line)) {
    // Splitting at the first '=' lets a value hold one itself; a line without any is skipped, and
    // a repeated name keeps its last value.
    const size_t eq = line.find('=');
    if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
  }
  t.type("x");
  EXPECT_EQ(t.waitExit(), 0);
  return values;
}
