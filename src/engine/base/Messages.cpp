// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/Messages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_map>

namespace pv {

namespace {

constexpr const char* Domain = "posyvale";

std::string& current() {
    static std::string lang = "en";
    return lang;
}

std::uint32_t word(const unsigned char* p, bool bigEndian) {
    return bigEndian ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3])
                     : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
}

}  // namespace

const std::vector<std::string>& Messages::languages() {
    static const std::vector<std::string> list = {"en", "de", "fr", "es", "it", "pt_BR", "nl", "pl"};
    return list;
}

std::string Messages::languageList() {
    std::string out;
    for (const std::string& l : languages()) out += (out.empty() ? "" : " ") + l;
    return out;
}

std::string Messages::shippedLanguage(const std::string& code) {
    // A locale name: language[_territory][.codeset][@modifier].
    std::string name = code.substr(0, code.find_first_of(".@"));
    if (name == "C" || name == "POSIX") return "en";
    std::string lang = name.substr(0, name.find('_'));
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string territory = name.find('_') == std::string::npos ? "" : name.substr(name.find('_') + 1);
    std::transform(territory.begin(), territory.end(), territory.begin(), [](unsigned char c) { return std::toupper(c); });
    if (lang == "pt") return "pt_BR";  // the one Portuguese shipped serves every Portuguese
    if (territory.size() > 3) return {};
    for (const std::string& l : languages())
        if (l == lang) return l;
    return {};
}

std::string Messages::desktopLanguage(const std::function<const char*(const char*)>& getenvFn) {
    auto env = [&](const char* name) -> std::string {
        const char* v = getenvFn ? getenvFn(name) : std::getenv(name);
        return v ? v : "";
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = env(name);
        if (!locale.empty()) break;
    }
    // gettext reads LANGUAGE only when a locale is set at all, and then before it.
    if (!locale.empty() && locale != "C" && locale != "POSIX") {
        std::string list = env("LANGUAGE");
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            if (std::string l = shippedLanguage(list.substr(start, end - start)); !l.empty() && end > start) return l;
            start = end + 1;
        }
    }
    std::string l = locale.empty() ? "" : shippedLanguage(locale);
    return l.empty() ? "en" : l;
}

std::string Messages::catalogueFile(const std::string& localeDir, const std::string& language) {
    return localeDir + "/" + language + "/LC_MESSAGES/" + Domain + ".mo";
}

namespace {

using Catalogue = std::unordered_map<std::string, std::string>;

Catalogue& catalogue() {
    static Catalogue table;
    return table;
}

// Reads a compiled gettext catalogue (the .mo format msgfmt writes) into `into`: each
// message (its context and U+0004 before it where it has one) to its translation. A plural
// message is kept under its singular form with its first translation. Every count and offset
// is checked against the file's size before it is used.
bool readCatalogue(const std::string& path, Catalogue& into, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no file " + path);
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size < 28 || size > (64u << 20)) return fail(path + " is not a catalogue (size)");
    std::ifstream in(path, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return fail("cannot read " + path);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    bool big = data[0] == 0x95 && data[1] == 0x04 && data[2] == 0x12 && data[3] == 0xde;
    bool little = data[3] == 0x95 && data[2] == 0x04 && data[1] == 0x12 && data[0] == 0xde;
    if (!big && !little) return fail(path + " is damaged (not a gettext catalogue)");
    std::uint64_t count = word(data + 8, big), originals = word(data + 12, big), translations = word(data + 16, big);
    if (originals + count * 8 > size || translations + count * 8 > size)
        return fail(path + " is damaged (its tables run past its end)");
    // A table's i-th string (its length, then its offset), which must end inside the file.
    auto text = [&](std::uint64_t table, std::uint64_t i, std::string_view& out) {
        std::uint64_t length = word(data + table + i * 8, big), offset = word(data + table + i * 8 + 4, big);
        if (offset + length + 1 > size) return false;
        out = std::string_view(bytes).substr(offset, length);
        out = out.substr(0, out.find('\0'));  // a plural message's singular, its first translation
        return true;
    };
    Catalogue table;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!text(originals, i, original) || !text(translations, i, translation))
            return fail(path + " is damaged (a message runs past its end)");
        // The empty message is the catalogue's own header; an empty translation is none.
        if (!original.empty() && !translation.empty()) table.emplace(original, translation);
    }
    into = std::move(table);
    return true;
}

}  // namespace

bool Messages::select(const std::string& localeDir, const std::string& language, std::string* why) {
    // The catalogue is read here and looked up in memory. gettext would take the language from
    // the environment, and changing the environment while the sound and window threads read it
    // is not safe.
    current() = "en";
    catalogue().clear();
    std::string lang = shippedLanguage(language);
    if (lang.empty()) {
        if (why) *why = "no language \"" + language + "\" (" + languageList() + ")";
        return false;
    }
    // English is the messages themselves and needs no file.
    if (lang == "en") return true;
    if (!readCatalogue(catalogueFile(localeDir, lang), catalogue(), why)) return false;
    current() = lang;
    return true;
}

const std::string& Messages::language() { return current(); }

std::string Messages::text(const std::string& msgid) {
    auto found = catalogue().find(msgid);
    return found == catalogue().end() ? msgid : found->second;
}

std::string Messages::text(const std::string& context, const std::string& msgid) {
    if (context.empty()) return text(msgid);
    // A message with a context is stored under "context\4message", as gettext stores it.
    auto found = catalogue().find(context + '\004' + msgid);
    return found == catalogue().end() ? msgid : found->second;
}

}  // namespace pv
