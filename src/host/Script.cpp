// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "host/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/base/MessageText.h"

namespace pv {

namespace {

// Carries the message for one bad line from any depth of the helpers up to parseScript, which adds
// the line number.
struct SyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A string of nothing but blanks gives "". Taking off "\r" matters too: std::getline splits at
// "\n" only, so a line ending in "\r\n" would otherwise keep the "\r" in its last word.
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits a line into words; double quotes group (and are removed), \" and \\ escape inside
// them, and a word starting with "#" outside quotes ends the line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Tested only where a word begins, so a "#" further in, as in a#b, stays part of the word.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            if (line[i] != '"') {
                word += line[i++];
                continue;
            }
            // A quote may open in the middle of a word, and what follows the closing quote still
            // belongs to it: text="a b" becomes the single word text=a b.
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash before any other character is kept as it stands, so "a\b" keeps its
                // backslash.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) throw SyntaxError("unterminated quoted text");
        }
        // Pushed even when empty, so that "" in quotes counts as an argument.
        out.push_back(word);
    }
    return out;
}

// True only if the whole string is one finite number: "12px" and "" fail. Callers should use out
// only after true.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* first = s.data();
    // std::from_chars takes a leading minus but no plus.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), out);
    // std::from_chars also reads "inf" and "nan", which would slip through later range checks and
    // comparisons.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// parseNumber for a required value; what names the value in the message.
double number(const std::string& s, const char* what) {
    double v = 0;
    if (!parseNumber(s, v)) throw SyntaxError(std::string(what) + " must be a number, not " + shownText(s));
    return v;
}

int count(const std::string& s, const char* what, int minimum) {
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    bool whole = ptr == s.data() + s.size() && !s.empty();
    if (ec == std::errc::result_out_of_range && whole) v = std::numeric_limits<std::int64_t>::max();
    else if (ec != std::errc() || !whole)
        throw SyntaxError(std::string(what) + " must be a whole number, not " + shownText(s));
    if (v < minimum) throw SyntaxError(std::string(what) + " must be at least " + std::to_string(minimum));
    if (v > MaxScriptTicks)
        throw SyntaxError(std::string(what) + " must be at most " + std::to_string(MaxScriptTicks) + " ticks");
    return static_cast<int>(v);
}

// Counts the words after the verb, so w must hold at least the verb; parseScript skips empty lines
// before this can run.
void arity(const std::vector<std::string>& w, std::size_t least, std::size_t most, const char* usage) {
    std::size_t args = w.size() - 1;
    if (args < least || args > most) throw SyntaxError(std::string("usage: ") + usage);
}

const std::map<std::string, ValueKind>& objectKeys() {
    static const std::map<std::string, ValueKind> keys = {
        {"frame", ValueKind::Number},  {"totalFrames", ValueKind::Number}, {"label", ValueKind::Text},
        {"visible", ValueKind::Bool},  {"alpha", ValueKind::Number},       {"x", ValueKind::Number},
        {"y", ValueKind::Number},      {"scaleX", ValueKind::Number},      {"scaleY", ValueKind::Number},
        {"rotation", ValueKind::Number}, {"text", ValueKind::Text},        {"exists", ValueKind::Bool},
        {"playing", ValueKind::Bool},  {"left", ValueKind::Number},        {"right", ValueKind::Number},
    };
    return keys;
}

const std::map<std::string, ValueKind>& traceKeys() {
    static const std::map<std::string, ValueKind> keys = {{"contains", ValueKind::Text}};
    return keys;
}

const std::map<std::string, ValueKind>& soundKeys() {
    static const std::map<std::string, ValueKind> keys = {
        {"asset", ValueKind::Text},  {"count", ValueKind::Number}, {"playing", ValueKind::Bool},
        {"gain", ValueKind::Number}, {"loops", ValueKind::Number}, {"volume", ValueKind::Number},
    };
    return keys;
}

const std::map<std::string, ValueKind>& stageKeys() {
    static const std::map<std::string, ValueKind> keys = {
        {"frameRate", ValueKind::Number}, {"quality", ValueKind::Number}, {"pointerVisible", ValueKind::Bool}};
    return keys;
}

// The names come out in the map's alphabetical order, not in the order of the table.
std::string keyList(const std::map<std::string, ValueKind>& keys) {
    std::string out;
    for (auto& [k, v] : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

// Splits a word into key, operator and value. The key ends at the first character that is not a
// letter, digit or underscore, and the operator must start right there: frame>=12 gives "frame",
// GreaterEqual and 12. Later operators belong to the value, so label=a=b looks for the label
// "a=b".
Check parseCheck(const std::string& word, const std::map<std::string, ValueKind>& keys) {
    std::size_t k = 0;
    while (k < word.size() && (std::isalnum(static_cast<unsigned char>(word[k])) || word[k] == '_')) ++k;
    Check c;
    c.key = word.substr(0, k);
    std::string rest = word.substr(k);
    // Tried in order, so the two-character operators must come first. With "<" ahead of "<=",
    // alpha<=1 would be read as Less with the value "=1".
    static const std::pair<const char*, CompareOp> ops[] = {
        {"<=", CompareOp::LessEqual}, {">=", CompareOp::GreaterEqual}, {"!=", CompareOp::NotEqual},
        {"=", CompareOp::Equal},      {"<", CompareOp::Less},          {">", CompareOp::Greater}};
    bool found = false;
    for (auto& [text, op] : ops) {
        std::string t = text;
        if (rest.compare(0, t.size(), t) == 0) {
            c.op = op;
            c.text = rest.substr(t.size());
            found = true;
            break;
        }
    }
    if (c.key.empty() || !found) throw SyntaxError("expected key=value, not " + shownText(word));
    auto it = keys.find(c.key);
    if (it == keys.end()) throw SyntaxError("unknown key " + shownText(c.key) + " (known: " + keyList(keys) + ")");
    c.kind = it->second;
    // Only numbers have an order here. Refusing < and > for the other kinds lets holds treat every
    // operator but Equal as NotEqual.
    bool ordering = c.op != CompareOp::Equal && c.op != CompareOp::NotEqual;
    if (c.kind == ValueKind::Number) {
        c.number = number(c.text, c.key.c_str());
    } else if (ordering) {
        throw SyntaxError("\"" + c.key + "\" compares only with = or !=");
    } else if (c.kind == ValueKind::Bool) {
        if (c.text != "true" && c.text != "false")
            throw SyntaxError("\"" + c.key + "\" is true or false, not " + shownText(c.text));
        c.flag = c.text == "true";
    }
    return c;
}

ScriptCommand parseLine(const std::vector<std::string>& w) {
    static const std::map<std::string, CommandKind> simple = {
        {"down", CommandKind::Down}, {"move", CommandKind::Move}, {"up", CommandKind::Up},
        {"click", CommandKind::Click}};
    ScriptCommand c;
    const std::string& verb = w[0];
    if (verb == "wait") {
        arity(w, 1, 1, "wait TICKS | wait SECONDSs");
        const std::string& a = w[1];
        if (!a.empty() && a.back() == 's') {
            c.kind = CommandKind::WaitSeconds;
            c.seconds = number(a.substr(0, a.size() - 1), "the wait");
            if (c.seconds < 0) throw SyntaxError("the wait must not be negative");
            if (c.seconds > MaxScriptSeconds)
                throw SyntaxError("the wait must be at most " + std::to_string(static_cast<long>(MaxScriptSeconds)) + "s");
        } else {
            c.kind = CommandKind::Wait;
            c.ticks = count(a, "the wait", 0);
        }
    } else if (auto it = simple.find(verb); it != simple.end()) {
        arity(w, 2, 2, (verb + " X Y").c_str());
        c.kind = it->second;
        c.x = number(w[1], "X");
        c.y = number(w[2], "Y");
    } else if (verb == "tap" || verb == "press") {
        arity(w, 1, 1, (verb + " PATH").c_str());
        c.kind = verb == "tap" ? CommandKind::Tap : CommandKind::Press;
        c.path = w[1];
    } else if (verb == "drag") {
        arity(w, 3, 4, "drag PATH X Y [TICKS]");
        c.kind = CommandKind::Drag;
        c.path = w[1];
        c.x = number(w[2], "X");
        c.y = number(w[3], "Y");
        c.ticks = w.size() > 4 ? count(w[4], "TICKS", 1) : 10;
    } else if (verb == "sweep") {
        arity(w, 1, 2, "sweep PATH [SPACING]");
        c.kind = CommandKind::Sweep;
        c.path = w[1];
        if (w.size() > 2) {
            c.spacing = number(w[2], "SPACING");
            if (!(c.spacing >= 1)) throw SyntaxError("SPACING must be at least 1");
        }
    } else if (verb == "release" || verb == "deactivate" || verb == "activate") {
        arity(w, 0, 0, verb.c_str());
        c.kind = verb == "release" ? CommandKind::Release
                 : verb == "activate" ? CommandKind::Activate : CommandKind::Deactivate;
    } else if (verb == "screenshot" || verb == "dump") {
        arity(w, 1, 1, (verb + " FILE").c_str());
        c.kind = verb == "dump" ? CommandKind::Dump : CommandKind::Screenshot;
        c.file = w[1];
    } else if (verb == "expect") {
        if (w.size() < 3) throw SyntaxError("usage: expect PATH key=value ...");
        c.kind = CommandKind::Expect;
        const std::map<std::string, ValueKind>* keys = &objectKeys();
        if (w[1] == "trace") {
            c.subject = ExpectSubject::Trace;
            keys = &traceKeys();
        } else if (w[1] == "stage") {
            c.subject = ExpectSubject::Stage;
            keys = &stageKeys();
        } else if (w[1] == "sound") {
            c.subject = ExpectSubject::Sound;
            keys = &soundKeys();
        } else {
            c.path = w[1];
        }
        for (std::size_t i = 2; i < w.size(); ++i) c.checks.push_back(parseCheck(w[i], *keys));
        if (c.subject == ExpectSubject::Sound) {
            // count, playing, gain and loops describe the asset named before them.
            bool asset = false;
            for (const Check& k : c.checks) {
                if (k.key == "asset") asset = true;
                else if (k.key != "volume" && !asset)
                    throw SyntaxError("\"" + k.key + "\" needs asset=NAME before it");
            }
        }
    } else {
        throw SyntaxError("unknown command " + shownText(verb));
    }
    return c;
}

}  // namespace

// Gives back the spelling parseCheck accepts, so a failure message shows the check as the script
// wrote it.
const char* opText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "=";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::Greater: return ">";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::GreaterEqual: return ">=";
    }
    return "?";
}

ParsedScript parseScript(const std::string& text) {
    ParsedScript out;
    // A byte order mark, as some editors write at the start: not part of the first line.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0 ? text.substr(ByteOrderMark.size()) : text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        try {
            auto w = words(line);
            if (w.empty()) continue;
            ScriptCommand c = parseLine(w);
            c.line = lineNo;
            c.source = line;
            out.commands.push_back(std::move(c));
        } catch (const SyntaxError& e) {
            out.commands.clear();
            out.errorLine = lineNo;
            out.error = e.what();
            return out;
        }
    }
    return out;
}

}  // namespace pv
