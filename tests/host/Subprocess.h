// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// Running the real posyvale binary from tests.
#pragma once

#include <string>
#include <vector>

namespace pv::test {

struct ProcessResult {
    int exitCode = -1;   // -1: did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs the program with the arguments (no shell), extra environment entries "NAME=value".
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& env = {});

std::string posyvaleBinary();

}  // namespace pv::test
