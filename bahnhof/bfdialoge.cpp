/*
 * Builds and runs the library's modal dialogs on forms made in Qt Designer, whose controls are
 * mostly found by a numeric "id" property through Control. The two file dialogs share one request
 * and differ in a flag. The station selection keeps a handle and asks the registry again whenever
 * it fills its list or confirms, because the database can change or be closed while the dialog's
 * event loop runs. The status dialog works on a list of entries taken once before it is shown.
 */
#include "bfdialoge.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <vector>

#include "bfmodul.h"
#include "platform/dateiwaechter.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "ui_bahnhofsauswahl.h"
#include "ui_databaseinfo.h"
#include "ui_statusbox.h"

#ifndef BAHNHOF_VERSION
// Used when the build defines no version. It must be a string literal, since VersionsText joins it
// to the literal next to it.
#define BAHNHOF_VERSION "0.0"
#endif

namespace bfdlg {

// Searches the descendants at any depth and returns the first match. Callers cast the result
// without a check, so a form must contain the ids used here on widgets of the expected class.
QWidget *Control(QWidget *dialog, int id) {
  const auto kinder = dialog->findChildren<QWidget *>();
  for (QWidget *w : kinder) {
    const QVariant v = w->property("id");
    // An unset property would convert to 0, so without isValid an id of 0 would match the first
    // widget that has no id.
    if (v.isValid() && v.toInt() == id) return w;
  }
  return nullptr;
}

// qVersion() answers the Qt version found at run time, which can differ from the one compiled
// against.
QString VersionsText() { return QStringLiteral(BAHNHOF_VERSION " (Linux, Qt %1)").arg(QLatin1String(qVersion())); }

namespace {

std::optional<QString> DateiDialog(QWidget *owner, bool erzeugen) {
  platform::FileDialogRequest r;
  r.mode = erzeugen ? platform::FileDialogRequest::Save : platform::FileDialogRequest::Open;
  r.owner = owner;
  r.title = erzeugen ? QStringLiteral("Bahnhofsdatenbank erzeugen") : QStringLiteral("Bahnhofsdatenbank laden");
  r.filters = {{QStringLiteral("Bahnhofsdatenbanken"), {QStringLiteral("*.bf")}},
               {QStringLiteral("alte Bahnhofsliste"), {QStringLiteral("bahnhof.lst")}},
               {QStringLiteral("alle Dateien"), {QStringLiteral("*")}}};
  r.filterIndex = 0;
  r.defaultExtension = QStringLiteral("bf");
  // Opening insists on an existing file; creating accepts a new name and asks before an existing
  // file is replaced.
  r.fileMustExist = !erzeugen;
  r.pathMustExist = true;
  r.confirmOverwrite = erzeugen;
  std::optional<QString> pfad = platform::fileDialogService().run(r);
  // An empty path counts as cancelled, so callers need not test for it.
  if (pfad && pfad->isEmpty()) return std::nullopt;
  return pfad;
}

// Sort key of the selection list: case and umlauts do not separate names.
QString SortSchluessel(const QString &s) {
  QString k;
  k.reserve(s.size() + 2);
  for (QChar c : s) {
    // Both cases of an umlaut map to the base letter, since by code value they would sort behind
    // z. "Köln" gets the key "koln" and "Gießen" the key "giessen".
    switch (c.unicode()) {
      case 0xC4:
      case 0xE4: k += QLatin1Char('a'); break;
      case 0xD6:
      case 0xF6: k += QLatin1Char('o'); break;
      case 0xDC:
      case 0xFC: k += QLatin1Char('u'); break;
      case 0xDF: k += QLatin1String("ss"); break;
      default: k += c.toLower();
    }
  }
  return k;
}

// Compares Windows-1252 bytes and folds A to Z alone: "ULM" equals "ulm", but "Ä" and "ä" stay
// different.
bool GleichOhneGrossKlein(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto klein = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (klein(a[i]) != klein(b[i])) return false;
  }
  return true;
}

// The station selection. After exec() is accepted, Ergebnis() holds the station number, or 0 when
// the chosen name was no longer found.
class TBahnhofsAuswahl : public QDialog {
 public:
  TBahnhofsAuswahl(QWidget *owner, uint16_t handle, const QString &titel) : QDialog(owner), handle_(handle) {
    ui_.setupUi(this);
    setWindowTitle(titel);
    // The form owns the list; this pointer must be set before Fuellen uses it.
    liste_ = static_cast<QListWidget *>(Control(this, 42));
    Fuellen();
    // Another program's save shows at once: the list follows the file.
    if (const bf::TBahnhofsDatei *db = bfmod::Modul().Registry.Datei(handle))
      waechter_.beobachten(QFile::decodeName(QByteArray::fromStdString(db->DateiName())));
    connect(&waechter_, &platform::DateiWaechter::geaendert, this, [this] {
      // Abgleichen answers false when nothing was read again, for example because the database has
      // changes of its own; the list then stays as it is.
      if (bfmod::Modul().Registry.Abgleichen(handle_)) Fuellen();
    });
    connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });
    connect(static_cast<QPushButton *>(Control(this, 1)), &QPushButton::clicked, this, [this] { Ok(); });
    connect(static_cast<QPushButton *>(Control(this, 2)), &QPushButton::clicked, this, &QDialog::reject);
    connect(static_cast<QPushButton *>(Control(this, 998)), &QPushButton::clicked, this, [this] {
      platform::MessageBox(this, QStringLiteral("Hilf dir selbst!"), QStringLiteral("Hilfe"), platform::MB_OK);
    });
  }

  uint16_t Ergebnis() const { return ergebnis_; }

 private:
  // The names of the stations, sorted; the selected name stays selected.
  void Fuellen() {
    // The selection is remembered as text, because clear() below deletes the items. Rows could not
    // serve, as they shift when stations come or go.
    const QList<QListWidgetItem *> gewaehlt = liste_->selectedItems();
    const QString vorher = gewaehlt.isEmpty() ? QString() : gewaehlt.front()->text();
    const bf::TBahnhofsDatei *db = bfmod::Modul().Registry.Datei(handle_);
    QStringList namen;
    // Slots count from 1 and may be empty, hence the test in the loop. When the handle has been
    // closed, db is null and the list ends up empty.
    for (uint16_t nr = 1; db && nr <= db->SlotAnzahl(); ++nr)
      if (const bf::TBfBahnhof *b = db->Bahnhof(nr)) namen << platform::fromCp1252(bf::GetName(b->Daten));
    std::stable_sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
      const int c = SortSchluessel(a).compare(SortSchluessel(b));
      // Equal keys are decided by the plain text, which keeps the order the same on each refill:
      // "Koln" comes before "Köln" although both have the key "koln".
      return c != 0 ? c < 0 : a < b;
    });
    liste_->clear();
    liste_->addItems(namen);
    if (!vorher.isEmpty()) {
      const QList<QListWidgetItem *> wieder = liste_->findItems(vorher, Qt::MatchExactly);
      if (!wieder.isEmpty()) liste_->setCurrentItem(wieder.front());
    }
  }

  void Ok() {
    const QList<QListWidgetItem *> gewaehlt = liste_->selectedItems();
    // Confirming without a selection counts as cancel.
    if (gewaehlt.isEmpty()) {
      reject();
      return;
    }
    // The name is looked up again: the database may have changed while the dialog was shown.
    const std::string text = platform::toCp1252(gewaehlt.front()->text());
    ergebnis_ = 0;
    if (const bf::TBahnhofsDatei *db = bfmod::Modul().Registry.Datei(handle_)) {
      // The search goes upwards and stops at the first match: if stations 3 and 7 share the name,
      // the answer is 3.
      for (uint16_t nr = 1; nr <= db->SlotAnzahl(); ++nr) {
        const bf::TBfBahnhof *b = db->Bahnhof(nr);
        if (b && GleichOhneGrossKlein(bf::GetName(b->Daten), text)) {
          ergebnis_ = nr;
          break;
        }
      }
    }
    // Accepted even when the name or the database is gone; the result 0 then tells the caller the
    // same as a cancel.
    accept();
  }

  Ui::bahnhofsauswahl ui_;
  QListWidget *liste_ = nullptr;
  // A handle instead of a pointer, so that a database closed meanwhile is noticed at the next
  // lookup.
  uint16_t handle_;
  platform::DateiWaechter waechter_;
  uint16_t ergebnis_ = 0;
};

// Shows the values as they are when the dialog opens; they are not refreshed while it is shown.
void DatenbankInfo(QWidget *owner, const bf::TBfRegistry::StatusEintrag &e) {
  QDialog dlg(owner);
  Ui::DatabaseInfo ui;
  ui.setupUi(&dlg);
  dlg.setWindowTitle(QFile::decodeName(QByteArray::fromStdString(e.Datei->DateiName())));
  static_cast<QLabel *>(Control(&dlg, 100))->setText(QString::number(e.Datei->BahnhofAnzahl()));
  static_cast<QLabel *>(Control(&dlg, 101))
      ->setText(e.Datei->Veraendert() ? QStringLiteral("ja") : QStringLiteral("nein"));
  static_cast<QLabel *>(Control(&dlg, 102))->setText(QString::number(e.Programme));
  QObject::connect(static_cast<QPushButton *>(Control(&dlg, 1)), &QPushButton::clicked, &dlg, &QDialog::accept);
  dlg.exec();
}

}  // namespace

std::optional<QString> DateiOeffnenDialog(QWidget *owner) { return DateiDialog(owner, false); }
std::optional<QString> DateiErzeugenDialog(QWidget *owner) { return DateiDialog(owner, true); }

uint16_t BahnhofsAuswahlDialog(QWidget *owner, uint16_t handle, const QString &titel) {
  TBahnhofsAuswahl dlg(owner, handle, titel);
  if (dlg.exec() != QDialog::Accepted) return 0;
  return dlg.Ergebnis();
}

void StatusDialog(QWidget *owner) {
  QDialog dlg(owner);
  Ui::StatusBox ui;
  ui.setupUi(&dlg);
  ui.wendrix->setPixmap(platform::loadIcon(QStringLiteral("wendrix")).pixmap(32, 32));
  static_cast<QLabel *>(Control(&dlg, 101))->setText(VersionsText());
  // Must outlive exec(), since the double-click handler refers to it.
  const std::vector<bf::TBfRegistry::StatusEintrag> eintraege = bfmod::Modul().Registry.Status();
  auto *liste = static_cast<QListWidget *>(Control(&dlg, 103));
  for (const auto &e : eintraege) liste->addItem(QFile::decodeName(QByteArray::fromStdString(e.Datei->DateiName())));
  QObject::connect(liste, &QListWidget::itemDoubleClicked, &dlg, [&](QListWidgetItem *item) {
    // Rows are added in the order of eintraege, so the row number is also the index. Sorting the
    // list would break this link.
    const int i = liste->row(item);
    if (i >= 0 && static_cast<size_t>(i) < eintraege.size()) DatenbankInfo(&dlg, eintraege[i]);
  });
  QObject::connect(static_cast<QPushButton *>(Control(&dlg, 1)), &QPushButton::clicked, &dlg, &QDialog::accept);
  dlg.exec();
}

}  // namespace bfdlg
