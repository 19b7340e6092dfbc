// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The debug trace: one diagnostic per line; optionally echoed to standard output (--trace).
#pragma once

#include <string>
#include <vector>

namespace pv {

class Trace {
public:
    void line(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& exactLine) const;
    void clear() { lines_.clear(); }
    void setEcho(bool e) { echo_ = e; }

private:
    std::vector<std::string> lines_;
    bool echo_ = false;
};

}  // namespace pv
