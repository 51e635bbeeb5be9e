/*
 * Decides whether Qt's own texts appear in German and, if so, loads Qt's translation file into the
 * application. The suite's setting is asked first and the locale variables only when it is
 * missing. The suite's own words are then raised above Qt's.
 */
#include "platform/qtsprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/profile.h"
#include "platform/qttexts.h"

namespace platform {

bool qtTextsGerman(const std::optional<std::string> &sprache, const QString &locale) {
  if (sprache == "English") return false;
  // Any other value selects German, as in the tool library.
  if (sprache) return true;
  if (locale.isEmpty() || locale == QLatin1String("C") || locale.startsWith(QLatin1String("C.")) ||
      locale == QLatin1String("POSIX"))
    return true;
  return locale.startsWith(QLatin1String("de"));
}

bool qtTextsGerman() {
  // A value no language has is the sign of a missing key.
  constexpr std::string_view fehlt = "\x01";
  // Works because profileString hands back its default unchanged.
  std::string s = profileString("MERVAK", "Sprache", fehlt, QStringLiteral("fahrplan.ini"));
  std::optional<std::string> sprache;
  if (s != fehlt) sprache = s.substr(0, 100);
  QString locale;
  // An empty variable counts as unset, so the next one is asked.
  for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (!qEnvironmentVariableIsEmpty(v)) {
      locale = qEnvironmentVariable(v);
      break;
    }
  return qtTextsGerman(sprache, locale);
}

QTranslator *installQtTranslations() {
  QCoreApplication *app = QCoreApplication::instance();
  if (!app || !qtTextsGerman()) return nullptr;
  auto *t = new QTranslator(app);
  if (!t->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(t)) {
    delete t;
    return nullptr;
  }
  // Qt asks the translator installed last first, so the file just loaded would otherwise hide the
  // suite's words.
  raiseGermanQtTexts();
  return t;
}

}  // namespace platform
