/*
 * Keeps the current language in one process-wide object that is filled from the profile on first
 * use. A change updates the memory first, then the profile, then tells the windows, so they
 * already see the new language when they reload.
 */
#include "language.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "host.h"

namespace mervak {

namespace {

const char *const kTabelle[] = {"Deutsch", "English"};
constexpr const char *kProfile = "fahrplan.ini";
constexpr const char *kSection = "MERVAK";
constexpr const char *kKey = "Sprache";

}  // namespace

Language &Language::instance() {
  static Language language;
  return language;
}

Language::Language() {
  int id = QEvent::registerEventType();
  if (id <= 0 || id > 65535) {
    std::fprintf(stderr, "libmervak: Laufzeitfehler 0 (SpracheGeaendert nicht registriert)\n");
    std::_Exit(1);
  }
  messageId_ = uint16_t(id);
  std::string value = host::readProfileString(kProfile, kSection, kKey, kTabelle[0], 100);
  current_ = 0;
  for (uint16_t i = 0; i < 2; ++i) {
    // The match is exact, case included; any other value leaves German, index 0.
    if (value == kTabelle[i]) {
      current_ = i;
      break;
    }
  }
}

bool Language::set(uint16_t language) {
  if (language > 1) return false;
  current_ = language;
  host::writeProfileString(kProfile, kSection, kKey, kTabelle[language]);
  if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
    const auto type = static_cast<QEvent::Type>(messageId_);
    // Each widget gets its own event because postEvent takes ownership and deletes it after
    // delivery.
    for (QWidget *w : QApplication::topLevelWidgets()) QCoreApplication::postEvent(w, new QEvent(type));
  }
  return true;
}

}  // namespace mervak
