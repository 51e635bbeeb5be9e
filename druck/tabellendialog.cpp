/*
 * Lets the user choose which trains, stations or lines of a plan a table job prints, along with
 * its title and number of copies. SetupWindow loads the job into the controls, ArtWaehlen switches
 * between the three kinds, and ListeFuellen rebuilds the list for the kind in art_. Each list
 * entry carries a number as its user data, from which OK builds the selection again. The job
 * itself is written only at the end of OK, so leaving the dialog earlier keeps it as it was.
 */
#include "tabellendialog.h"

#include <QCollator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>
#include <vector>

#include "pflichtfeld.h"
#include "platform/text.h"
#include "ui_tabellen.h"
#include "uikit/numericedit.h"

namespace {

using tabellen::TArt;

// Indexed by the value of TArt, as are the label texts in ListeFuellen and Zaehlen; a change to
// the order of the kinds must be made in all of them.
constexpr int IdArt[3] = {301, 302, 303};

int ArtIndex(TArt a) { return static_cast<int>(a); }

QString Q(const std::string &cp) { return platform::fromCp1252(cp); }

// Lines are listed by colour and direction in one number.
int LinienSchluessel(const tabellen::RLinienWahl &l) { return l.Farbe * 2 + (l.Gedreht ? 1 : 0); }

}  // namespace

TTabellenDialog::TTabellenDialog(QWidget *parent, RDruckAuftrag &auftrag, const tabellen::RPlan &plan)
    : TDialog(parent, UiTemplate<Ui::TABELLEN>()), auftrag_(auftrag), plan_(plan) {
  kopien_ = TNumericEdit::InitResource(this, 151, 1, 255, 3);
  // The title is stored as Windows-1252, so other characters are kept out while typing.
  platform::restrictToCp1252(ControlAs<QLineEdit>(150));
  // The clicked signal comes from the user, not from setChecked, so setting a button in code does
  // not call ArtWaehlen again.
  for (int i = 0; i < 3; ++i)
    connect(ControlAs<QRadioButton>(IdArt[i]), &QRadioButton::clicked, this,
            [this, i] { ArtWaehlen(static_cast<TArt>(i)); });
  connect(ControlAs<QPushButton>(311), &QPushButton::clicked, this, [this] { Alle(); });
  connect(ControlAs<QPushButton>(312), &QPushButton::clicked, this, [this] { Keinen(); });
  connect(Liste(), &QListWidget::itemSelectionChanged, this, [this] { Zaehlen(); });
}

QListWidget *TTabellenDialog::Liste() const { return ControlAs<QListWidget>(310); }

// A job without a table selection starts with the defaults of RAuswahl. art_ must be set before
// ListeFuellen, which goes by it and not by wahl.Art.
void TTabellenDialog::SetupWindow() {
  const tabellen::RAuswahl wahl = auftrag_.Tabelle.value_or(tabellen::RAuswahl{});
  art_ = wahl.Art;
  ControlAs<QRadioButton>(IdArt[ArtIndex(art_)])->setChecked(true);
  ControlAs<QLineEdit>(150)->setText(Q(auftrag_.Titel));
  kopien_->SetValue(auftrag_.Kopien);
  ListeFuellen(wahl);
}

void TTabellenDialog::ArtWaehlen(TArt art) {
  ControlAs<QRadioButton>(IdArt[ArtIndex(art)])->setChecked(true);
  // Choosing the current kind again keeps the marks made in the list.
  if (art == art_) return;
  // A title still at its default follows the kind: "Buchfahrplan #3" becomes "Aushangfahrplan #3".
  auto *titel = ControlAs<QLineEdit>(150);
  const QString alt = QString::fromLatin1(tabellen::ArtName(art_)) + QStringLiteral(" #");
  bool zahl = false;
  const QString nummer = titel->text().mid(alt.size());
  // zahl stays false unless the prefix fits and the whole rest is a number: "Buchfahrplan #3"
  // leaves "3" and is renamed, "Buchfahrplan #3b" stays.
  if (titel->text().startsWith(alt)) nummer.toInt(&zahl);
  if (zahl) titel->setText(QString::fromLatin1(tabellen::ArtName(art)) + QStringLiteral(" #") + nummer);
  art_ = art;
  const tabellen::RAuswahl gespeichert = auftrag_.Tabelle.value_or(tabellen::RAuswahl{});
  tabellen::RAuswahl wahl;
  // Marks come back from the job, not from the list: returning to the job's kind shows its stored
  // selection, and marks made since then are gone.
  if (gespeichert.Art == art) wahl = gespeichert;
  wahl.Art = art;
  ListeFuellen(wahl);
}

void TTabellenDialog::ListeFuellen(const tabellen::RAuswahl &wahl) {
  QListWidget *l = Liste();
  // Clearing and marking would otherwise run Zaehlen at each step; it is called once at the end
  // instead.
  const QSignalBlocker block(l);
  l->clear();
  static const char *const beschriftung[3] = {"Z&üge", "&Bahnhöfe", "&Linien mit Richtung"};
  ControlAs<QLabel>(309)->setText(QString::fromUtf8(beschriftung[ArtIndex(art_)]));
  auto eintrag = [l](const QString &text, int schluessel, bool gewaehlt) {
    // The item is created in the list, which owns it, before it is marked: selection is kept by
    // the list, and an item outside one cannot be selected.
    auto *i = new QListWidgetItem(text, l);
    i->setData(Qt::UserRole, schluessel);
    i->setSelected(gewaehlt);
  };
  switch (art_) {
    case TArt::Buchfahrplan:
      for (std::size_t z = 0; z < plan_.Zuege.size(); ++z) {
        const tabellen::RZug &zug = plan_.Zuege[z];
        QString t = Q(zug.Name);
        if (!zug.Halte.empty())
          t += QStringLiteral("   %1 %2 \u2013 %3")
                   .arg(Q(plan_.BahnhofsName(zug.Halte.front().Bahnhof)), Q(tabellen::ZeitText(zug.Halte.front().ab)),
                        Q(plan_.BahnhofsName(zug.Halte.back().Bahnhof)));
        // Trains and stations are numbered from 1, so index 0 is stored as 1.
        const uint16_t nr = static_cast<uint16_t>(z + 1);
        eintrag(t, nr, std::find(wahl.Zuege.begin(), wahl.Zuege.end(), nr) != wahl.Zuege.end());
      }
      break;
    case TArt::Aushang: {
      // By name in German order, so that a station is found in a long list.
      std::vector<std::pair<QString, uint16_t>> namen;
      for (std::size_t b = 0; b < plan_.Bahnhoefe.size(); ++b)
        namen.emplace_back(Q(plan_.Bahnhoefe[b].Name), static_cast<uint16_t>(b + 1));
      QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
      deutsch.setCaseSensitivity(Qt::CaseInsensitive);
      // The number travels with the name through the sort, and stations with equal names stay in
      // plan order.
      std::stable_sort(namen.begin(), namen.end(),
                       [&](const auto &a, const auto &b) { return deutsch.compare(a.first, b.first) < 0; });
      for (const auto &[name, nr] : namen)
        eintrag(name, nr, std::find(wahl.Bahnhoefe.begin(), wahl.Bahnhoefe.end(), nr) != wahl.Bahnhoefe.end());
      break;
    }
    case TArt::Streckenfahrplan:
      for (const tabellen::RLinie &li : plan_.Linien)
        for (const bool gedreht : {false, true}) {
          QString von = li.Bahnhoefe.empty() ? QString() : Q(plan_.BahnhofsName(li.Bahnhoefe.front()));
          QString nach = li.Bahnhoefe.empty() ? QString() : Q(plan_.BahnhofsName(li.Bahnhoefe.back()));
          if (gedreht) std::swap(von, nach);
          const QString t = QStringLiteral("%1 (%2)%3: %4 \u2013 %5")
                                .arg(Q(li.Name), Q(tabellen::LinienFarbName(li.Farbe)),
                                     gedreht ? QStringLiteral(", Gegenrichtung") : QString(), von, nach);
          const tabellen::RLinienWahl w{li.Farbe, gedreht};
          eintrag(t, LinienSchluessel(w), std::find(wahl.Linien.begin(), wahl.Linien.end(), w) != wahl.Linien.end());
        }
      break;
  }
  Zaehlen();
}

// Both buttons change the selection, and its signal brings the count up to date.
void TTabellenDialog::Alle() { Liste()->selectAll(); }
void TTabellenDialog::Keinen() { Liste()->clearSelection(); }

// Shows for instance "3 von 12 Züge gewählt" and enables OK only while something is selected.
void TTabellenDialog::Zaehlen() {
  const int n = static_cast<int>(Liste()->selectedItems().size());
  const int von = Liste()->count();
  static const char *const was[3] = {"Züge", "Bahnhöfe", "Linien"};
  ControlAs<QLabel>(15)->setText(
      von == 0 ? QStringLiteral("-- der Fahrplan hat keine %1 --").arg(QString::fromUtf8(was[ArtIndex(art_)]))
               : QStringLiteral("%1 von %2 %3 gewählt").arg(n).arg(von).arg(QString::fromUtf8(was[ArtIndex(art_)])));
  Control(IDOK)->setEnabled(n > 0);
}

// Title, selection and CanClose are checked first, and each failure returns with the dialog open
// and the job untouched.
void TTabellenDialog::OK() {
  const std::optional<std::string> t = AuftragsTitel(this, ControlAs<QLineEdit>(150));
  if (!t) return;
  if (Liste()->selectedItems().isEmpty()) return;
  if (!CanClose()) return;
  int32_t kopien = 1;
  kopien_->GetValue(kopien);
  tabellen::RAuswahl wahl;
  wahl.Art = art_;
  // Going by row stores the selection in list order, whatever order it was clicked in; stations
  // therefore end up sorted by name.
  for (int i = 0; i < Liste()->count(); ++i) {
    const QListWidgetItem *it = Liste()->item(i);
    if (!it->isSelected()) continue;
    const int k = it->data(Qt::UserRole).toInt();
    switch (art_) {
      case TArt::Buchfahrplan: wahl.Zuege.push_back(static_cast<uint16_t>(k)); break;
      case TArt::Aushang: wahl.Bahnhoefe.push_back(static_cast<uint16_t>(k)); break;
      // Undoes LinienSchluessel: colour 3 in the opposite direction is 3 * 2 + 1 = 7, and 7 / 2 =
      // 3 with remainder 1.
      case TArt::Streckenfahrplan: wahl.Linien.push_back({static_cast<uint8_t>(k / 2), k % 2 == 1}); break;
    }
  }
  auftrag_.Titel = *t;
  auftrag_.Kopien = static_cast<uint16_t>(kopien);
  // Replaces the old selection as a whole; just the list of the current kind is filled.
  auftrag_.Tabelle = wahl;
  done(IDOK);
}
