/*
 * Supplies German words for some texts of Qt's dialogs and edit menus from a built-in table,
 * through a translator installed in the application. Qt hands each text it wants translated to
 * that translator, which looks it up by context and source text. A single guarded pointer
 * remembers the installed translator, so that it is installed once per application and can be
 * moved back to the front after others are added.
 */
#include "platform/qttexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace platform {

namespace {

struct Text {
  const char *context;
  const char *source;
  const char *german;  // UTF-8
};

// Context and source must match Qt's strings byte for byte, including "&" and "%1", or the entry
// is never found. The German text keeps "%1" where Qt fills in a name, and "&" marks its shortcut
// letter.
const Text kTexts[] = {
    {"QFileDialog", "Back", "Zurück"},
    {"QFileDialog", "Forward", "Vor"},
    {"QFileDialog", "Parent Directory", "Übergeordnetes Verzeichnis"},
    {"QFileDialog", "Create New Folder", "Neues Verzeichnis anlegen"},
    {"QFileDialog", "List View", "Liste"},
    {"QFileDialog", "Detail View", "Details"},
    {"QFileDialog", "&Rename", "&Umbenennen"},
    {"QFileDialog", "&Delete", "&Löschen"},
    {"QFileDialog", "Show &hidden files", "&Versteckte Dateien zeigen"},
    {"QFileDialog", "&New Folder", "&Neues Verzeichnis"},
    {"QFileDialog", "New Folder", "Neues Verzeichnis"},
    {"QFileDialog", "Recent Places", "Zuletzt besucht"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Soll '%1' wirklich gelöscht werden?"},
    {"QFileDialog", "Delete", "Löschen"},
    {"QFileDialog", "Could not delete directory.", "Das Verzeichnis kann nicht gelöscht werden."},
    {"QFileDialog", "All Files (*)", "Alle Dateien (*)"},
    {"QFileSystemModel", "Name", "Name"},
    {"QFileSystemModel", "Size", "Größe"},
    {"QFileSystemModel", "Type", "Typ"},
    {"QFileSystemModel", "Date Modified", "Geändert am"},
    {"QFileSystemModel", "Computer", "Computer"},
    {"QFileSystemModel", "My Computer", "Arbeitsplatz"},
    {"QAbstractFileIconProvider", "Folder", "Verzeichnis"},
    {"QAbstractFileIconProvider", "Drive", "Laufwerk"},
    {"QAbstractFileIconProvider", "File", "Datei"},
    {"QAbstractFileIconProvider", "%1 File", "%1-Datei"},
    {"QLineEdit", "&Undo", "&Rückgängig"},
    {"QLineEdit", "&Redo", "Wieder&herstellen"},
    {"QLineEdit", "Cu&t", "&Ausschneiden"},
    {"QLineEdit", "&Copy", "&Kopieren"},
    {"QLineEdit", "&Paste", "Einf&ügen"},
    {"QLineEdit", "Delete", "Löschen"},
    {"QLineEdit", "Select All", "Alles markieren"},
    {"QWidgetTextControl", "&Undo", "&Rückgängig"},
    {"QWidgetTextControl", "&Redo", "Wieder&herstellen"},
    {"QWidgetTextControl", "Cu&t", "&Ausschneiden"},
    {"QWidgetTextControl", "&Copy", "&Kopieren"},
    {"QWidgetTextControl", "Copy &Link Location", "&Linkadresse kopieren"},
    {"QWidgetTextControl", "&Paste", "Einf&ügen"},
    {"QWidgetTextControl", "Delete", "Löschen"},
    {"QWidgetTextControl", "Select All", "Alles markieren"},
};

class GermanQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // No file is loaded, so the base class would report itself empty, and installTranslator answers
  // false for an empty translator.
  bool isEmpty() const override { return false; }
  // The disambiguation and the plural number are ignored; the table has one wording per text.
  QString translate(const char *context, const char *sourceText, const char *, int) const override {
    return germanQtText(context, sourceText);
  }
};

}  // namespace

QString germanQtText(const char *context, const char *sourceText) {
  if (!context || !sourceText) return QString();
  for (const Text &t : kTexts)
    if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
      return QString::fromUtf8(t.german);
  // A null string tells Qt that there is no translation here, so it goes on to the next
  // translator.
  return QString();
}

namespace {
// Clears itself when the application deletes the translator, which lets installGermanQtTexts start
// afresh with a new application.
QPointer<QTranslator> installed;
}

// Removing and installing again makes it the latest one, which Qt asks first. Before
// installGermanQtTexts has run this does nothing, and a later install lands in front anyway.
void raiseGermanQtTexts() {
  if (!installed) return;
  QCoreApplication::removeTranslator(installed);
  QCoreApplication::installTranslator(installed);
}

void installGermanQtTexts() {
  QCoreApplication *app = QCoreApplication::instance();
  // A second call changes nothing, not even the order of the translators; raiseGermanQtTexts is
  // there for that.
  if (!app || installed) return;
  // Owned by the application, so that it ends with it (and a new one gets its own).
  installed = new GermanQtTexts(app);
  QCoreApplication::installTranslator(installed);
}

}  // namespace platform
