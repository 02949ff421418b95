#pragma once

// Running the built program from the program's tests (LUNAVIA_EXECUTABLE names it).

#include "TempDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace lunavia::test {

/// AText quoted for the shell.
inline std::string Quoted(const std::string& AText) {
  std::string quoted = "'";
  for (char c : AText) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

/// What the program printed and returned.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

/// Runs the built program with `AArgs`, no input, its output kept in `ADir`; `AEnv`
/// ("NAME=value ...") is added to its environment.
inline Outcome RunProgram(const TempDir& ADir, const std::vector<std::string>& AArgs,
                          const std::string& AEnv = {}) {
  std::string command = AEnv.empty() ? std::string() : "env " + AEnv + " ";
  command += Quoted(LUNAVIA_EXECUTABLE);
  for (const auto& arg : AArgs) command += " " + Quoted(arg);
  const std::string out = ADir.File("stdout.txt"), err = ADir.File("stderr.txt");
  command += " </dev/null >" + Quoted(out) + " 2>" + Quoted(err);
  const int raw = std::system(command.c_str());
  Outcome outcome;
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  outcome.out = ReadBytes(out);
  outcome.err = ReadBytes(err);
  return outcome;
}

inline bool Contains(const std::string& AText, const std::string& APart) {
  return AText.find(APart) != std::string::npos;
}

}  // namespace lunavia::test
