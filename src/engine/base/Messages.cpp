// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
#include "engine/base/Messages.h"

#include <libintl.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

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

bool Messages::readableCatalogue(const std::string& path, std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("no file " + path);
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size < 28 || size > (64u << 20)) return fail(path + " is not a catalogue (size)");
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 28> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return fail("cannot read " + path);
    bool big = head[0] == 0x95 && head[1] == 0x04 && head[2] == 0x12 && head[3] == 0xde;
    bool little = head[3] == 0x95 && head[2] == 0x04 && head[1] == 0x12 && head[0] == 0xde;
    if (!big && !little) return fail(path + " is damaged (not a gettext catalogue)");
    std::uint64_t count = word(&head[8], big), originals = word(&head[12], big), translations = word(&head[16], big);
    if (originals + count * 8 > size || translations + count * 8 > size) return fail(path + " is damaged (its tables run past its end)");
    // Every string the tables name must lie inside the file.
    for (std::uint64_t table : {originals, translations}) {
        in.seekg(static_cast<std::streamoff>(table));
        for (std::uint64_t i = 0; i < count; ++i) {
            unsigned char entry[8];
            if (!in.read(reinterpret_cast<char*>(entry), 8)) return fail("cannot read " + path);
            if (std::uint64_t(word(entry, big)) + word(entry + 4, big) + 1 > size)
                return fail(path + " is damaged (a message runs past its end)");
        }
    }
    return true;
}

bool Messages::select(const std::string& localeDir, const std::string& language, std::string* why) {
    current() = "en";
    // English is the messages themselves; an empty LANGUAGE makes gettext answer them too.
    std::string lang = shippedLanguage(language);
    if (lang.empty()) {
        if (why) *why = "no language \"" + language + "\" (" + languageList() + ")";
        setenv("LANGUAGE", "en", 1);
        return false;
    }
    if (lang == "en") {
        setenv("LANGUAGE", "en", 1);
        setlocale(LC_MESSAGES, nullptr);
        return true;
    }
    if (!readableCatalogue(catalogueFile(localeDir, lang), why)) {
        setenv("LANGUAGE", "en", 1);
        return false;
    }
    // gettext follows LANGUAGE unless the messages locale is plain "C"; only LC_MESSAGES is
    // set, so numbers keep their C form.
    setenv("LANGUAGE", lang.c_str(), 1);
    const char* now = setlocale(LC_MESSAGES, nullptr);
    std::string messagesLocale = now ? now : "C";
    if (messagesLocale == "C" || messagesLocale == "POSIX") messagesLocale = "C.UTF-8";
    setlocale(LC_MESSAGES, messagesLocale.c_str());
    bindtextdomain(Domain, localeDir.c_str());
    bind_textdomain_codeset(Domain, "UTF-8");
    // Setting the text domain (even to itself) tells gettext that the catalogues changed, so
    // its answers from an earlier language are not reused.
    textdomain(textdomain(nullptr));
    current() = lang;
    return true;
}

const std::string& Messages::language() { return current(); }

std::string Messages::text(const std::string& msgid) {
    if (current() == "en" || msgid.empty()) return msgid;
    return dgettext(Domain, msgid.c_str());
}

std::string Messages::text(const std::string& context, const std::string& msgid) {
    if (context.empty()) return text(msgid);
    if (current() == "en" || msgid.empty()) return msgid;
    // A message with a context is stored under "context\4message" (gettext's pgettext).
    std::string key = context + '\004' + msgid;
    const char* found = dgettext(Domain, key.c_str());
    return found == key.c_str() || key == found ? msgid : std::string(found);
}

}  // namespace pv
