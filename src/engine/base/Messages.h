// SPDX-FileCopyrightText: The Posyvale developers
// SPDX-License-Identifier: MIT
// The message catalogue: every text a child or a parent reads, in the chosen language, from
// the gettext catalogue <artDir>/locale/<lang>/LC_MESSAGES/posyvale.mo, read into memory.
// English is the messages themselves and needs no file; anything a catalogue lacks stays
// English. Choosing a language never touches the process's environment or locale.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Marks a message with a context for extraction (scripts/extract_messages.py) where it is
// written; the lookup happens later, through Messages::text(context, id).
#define NC_(context, id) id

namespace pv {

class Messages {
public:
    // The languages shipped, English first: en de fr es it pt_BR nl pl.
    static const std::vector<std::string>& languages();
    // "en de fr ..." for messages.
    static std::string languageList();
    // The shipped language a code names ("de", "de_DE.UTF-8", "pt" -> "pt_BR", "C" -> "en"),
    // or "" when it names none of them.
    static std::string shippedLanguage(const std::string& code);
    // The desktop's language: the first of LANGUAGE's list that is shipped, else the locale of
    // LC_ALL, LC_MESSAGES, LANG (the first set), else "en". getenv is replaceable for tests.
    static std::string desktopLanguage(const std::function<const char*(const char*)>& getenv = nullptr);

    // Uses the catalogue of a shipped language from localeDir. A missing or damaged catalogue
    // leaves English in use and says why in *why (false). "en" needs no catalogue.
    static bool select(const std::string& localeDir, const std::string& language, std::string* why = nullptr);
    // The language in use ("en" until a catalogue is selected).
    static const std::string& language();

    // The translation of a message, or the message itself.
    static std::string text(const std::string& msgid);
    static std::string text(const std::string& context, const std::string& msgid);
    // The path of a language's catalogue under localeDir.
    static std::string catalogueFile(const std::string& localeDir, const std::string& language);
};

}  // namespace pv
