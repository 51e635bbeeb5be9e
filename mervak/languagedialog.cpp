/*
 * Offers one radio button per language and applies the choice only on OK. The buttons' ids are 100
 * plus the language number, so the array index is also the value given to Language::set.
 */
#include "languagedialog.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "dialogs.h"
#include "language.h"

namespace mervak {

namespace {
constexpr int kIdFirstLanguage = 100;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
}  // namespace

bool runLanguageDialog(TOOL_HWND parent) {
  if (!haveGui()) return false;
  QDialog dialog(ownerWidget(parent));
  if (!applyTemplate(&dialog, "SPRACHE")) return false;
  QRadioButton *buttons[2] = {control<QRadioButton>(&dialog, kIdFirstLanguage),
                              control<QRadioButton>(&dialog, kIdFirstLanguage + 1)};
  // Indexing is in range because Language holds only 0 or 1.
  if (QRadioButton *current = buttons[currentLanguage()]) current->setChecked(true);
  if (auto *ok = control<QAbstractButton>(&dialog, kIdOk))
    QObject::connect(ok, &QAbstractButton::clicked, &dialog, [&dialog, &buttons] {
      for (uint16_t language = 0; language < 2; ++language) {
        // With no button checked the loop ends without accept(), so OK leaves the dialog open.
        if (buttons[language] && buttons[language]->isChecked()) {
          Language::instance().set(language);
          dialog.accept();
          return;
        }
      }
    });
  if (auto *cancel = control<QAbstractButton>(&dialog, kIdCancel))
    QObject::connect(cancel, &QAbstractButton::clicked, &dialog, &QDialog::reject);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace mervak
