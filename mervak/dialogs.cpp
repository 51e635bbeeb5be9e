/*
 * Builds dialogs from compiled Qt forms chosen by name and finds their widgets by number. A caller
 * gets the name for the current language from name2Resource, passes it to applyTemplate to fill an
 * empty dialog, and then fetches widgets through control by their "id" property. The window
 * helpers need a running QApplication and otherwise give null or false.
 */
#include "dialogs.h"

#include <QApplication>
#include <QVariant>

#include <cctype>

#include "language.h"
#include "ui_ABOUTDLLS_DEU.h"
#include "ui_ABOUTDLLS_ENG.h"
#include "ui_ERROR_DEU.h"
#include "ui_ERROR_ENG.h"
#include "ui_FILECOMMDLG_DEU.h"
#include "ui_FILECOMMDLG_ENG.h"
#include "ui_SPRACHE.h"
#include "ui_TEXTDLG_DEU.h"
#include "ui_TEXTDLG_ENG.h"

namespace mervak {

namespace {

template <class Ui>
void setup(QDialog *dialog) {
  // The Ui object with its widget pointers is dropped here; the widgets live on as children of the
  // dialog, so they are looked up by id later.
  Ui ui;
  ui.setupUi(dialog);
}

struct Template {
  const char *name;
  void (*setup)(QDialog *);
};

const Template kTemplates[] = {
    {"ABOUTDLLS_DEU", setup<Ui::ABOUTDLLS_DEU>},
    {"ABOUTDLLS_ENG", setup<Ui::ABOUTDLLS_ENG>},
    {"ERROR_DEU", setup<Ui::ERROR_DEU>},
    {"ERROR_ENG", setup<Ui::ERROR_ENG>},
    {"FILECOMMDLG_DEU", setup<Ui::FILECOMMDLG_DEU>},
    {"FILECOMMDLG_ENG", setup<Ui::FILECOMMDLG_ENG>},
    {"SPRACHE", setup<Ui::SPRACHE>},
    {"TEXTDLG_DEU", setup<Ui::TEXTDLG_DEU>},
    {"TEXTDLG_ENG", setup<Ui::TEXTDLG_ENG>},
};

// Changes only a to z, whatever the locale.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

}  // namespace

std::string name2Resource(std::string_view name) {
  std::string out(name.substr(0, 42));
  out += currentLanguage() == 1 ? "_eng" : "_deu";
  // The limit of 42 includes the suffix: "aboutdlls" becomes "aboutdlls_eng", but a name of more
  // than 38 characters loses part of the suffix, and one of 42 all of it.
  if (out.size() > 42) out.resize(42);
  return out;
}

bool applyTemplate(QDialog *dialog, std::string_view templateName) {
  const std::string wanted = upper(templateName);
  for (const Template &t : kTemplates) {
    if (wanted == t.name) {
      t.setup(dialog);
      // Set after setup, so that it replaces an object name given by the form.
      dialog->setObjectName(QString::fromLatin1(t.name));
      return true;
    }
  }
  return false;
}

QWidget *control(const QWidget *dialog, int id) {
  if (!dialog) return nullptr;
  const auto children = dialog->findChildren<QWidget *>();
  for (QWidget *w : children) {
    QVariant v = w->property("id");
    // With duplicate ids the first widget found wins.
    if (v.isValid() && v.toInt() == id) return w;
  }
  return nullptr;
}

QWidget *ownerWidget(TOOL_HWND window) {
  if (!window || !haveGui()) return nullptr;
  const auto all = QApplication::allWidgets();
  for (QWidget *w : all)
    if (static_cast<void *>(w) == window) return w;
  return nullptr;
}

// A plain QCoreApplication, or none at all, counts as no GUI.
bool haveGui() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

}  // namespace mervak
