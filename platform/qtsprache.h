// Qt's own translations (the page set-up and print dialogs, the file dialog,
// the standard buttons) in the user's language: German when the suite speaks
// German, so that Qt's dialogs do not answer in English. English stays English.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QTranslator;

namespace platform {

// Whether Qt's texts are to be German: the suite's language setting (key
// "Sprache" of section "MERVAK" in fahrplan.ini, as the tool library keeps it)
// when it is there; else the locale's language for messages (the first of
// LC_ALL, LC_MESSAGES, LANG that is set): German for "de...", and for no
// locale or "C"/"POSIX", since the suite speaks German; English for any other.
bool qtTextsGerman(const std::optional<std::string> &sprache, const QString &locale);
// The same for this process (profile and environment).
bool qtTextsGerman();

// Loads Qt's German translations (qtbase_de.qm from Qt's translation folder,
// Debian's qt6-translations-l10n) into the running application when the user
// language is German; the suite's own German words stay above them. Answers the
// installed translator (owned by the application; deleting it removes it), or
// nullptr when the language is English or the file is missing.
QTranslator *installQtTranslations();

}  // namespace platform
