/*
 * Shifts chosen trains by a number of minutes, earlier or later. The list shows the trains in plan
 * order, so a row plus one is the train's number, and the dialog relies on that from filling the
 * list to moving the trains. OK checks the number, the selection and the room left in the day,
 * asks for confirmation, and then moves the trains under one named step. A failed check or a
 * refusal leaves the dialog open and the plan as it was.
 */
#include "verschieben.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>
#include <cstdlib>

#include "editordaten.h"
#include "fahrplandaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "schritt.h"
#include "ui_zuegeverschieben.h"
#include "uikit/numericedit.h"

using namespace platform;

// The largest shift in the direction of d that keeps every arrival and departure between minZeit
// and maxZeit. If the earliest time lies 20 above minZeit, the result for d = -25 is 20 and OK
// refuses; -20 would pass. Numbers without a train are skipped, and without a single waypoint the
// result is maxZeit.
int VerschiebeSpielraum(const TFahrplanDaten &plan, const std::vector<uint16_t> &zuege, int d) {
  int raum = maxZeit;
  for (uint16_t nr : zuege) {
    const TZug *z = plan.ZugArray.GetZug(nr);
    if (!z) continue;
    for (const RLibWaypoint &w : z->Arr)
      for (int t : {int(w.anZeit), int(w.abZeit)}) raum = std::min(raum, d < 0 ? t - minZeit : maxZeit - t);
  }
  return raum;
}

TZuegeVerschieben::TZuegeVerschieben(QWidget *parent, TEditorFahrplanDaten &plan)
    : TDialog(parent, UiTemplate<Ui::zuegeverschieben>()), Plan(plan) {
  ListBox = ControlAs<QListView>(201);
  Static = ControlAs<QLabel>(103);
  // The bounds are one minute less than a day of 1440 minutes, either way.
  Edit = TNumericEdit::InitResource(this, 301, -1439, 1439, 5);
  modell_ = new QStringListModel(this);
  ListBox->setUniformItemSizes(true);
  ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox->setModel(modell_);
  // Connected after setModel, because setModel gives the view a new selection model and a
  // connection to the earlier one would miss the changes.
  connect(ListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { IDlistbox(); });
  if (auto *b = ControlAs<QPushButton>(101)) connect(b, &QPushButton::clicked, this, [this] { IDalle(); });
  if (auto *b = ControlAs<QPushButton>(102)) connect(b, &QPushButton::clicked, this, [this] { IDkeiner(); });
}

void TZuegeVerschieben::SetupWindow() {
  QStringList namen;
  const uint16_t n = Plan.ZuegeGetAnzahl();
  namen.reserve(n);
  for (uint16_t i = 1; i <= n; ++i) namen << fromCp1252(Plan.ZugArray.GetZug(i)->GetName());
  modell_->setStringList(namen);
  if (Edit) Edit->Edit()->setText(QStringLiteral("0"));
  // Called by hand, since resetting the model clears the selection without a selectionChanged
  // signal.
  IDlistbox();
}

std::vector<uint16_t> TZuegeVerschieben::Ausgewaehlt() const {
  std::vector<uint16_t> v;
  for (const QModelIndex &i : ListBox->selectionModel()->selectedRows()) v.push_back(uint16_t(i.row() + 1));
  // selectedRows promises no order; sorting gives ascending train numbers.
  std::sort(v.begin(), v.end());
  return v;
}

void TZuegeVerschieben::IDalle() { ListBox->selectAll(); }

void TZuegeVerschieben::IDkeiner() { ListBox->clearSelection(); }

void TZuegeVerschieben::IDlistbox() {
  const qsizetype n = ListBox->selectionModel()->selectedRows().size();
  Static->setText(QStringLiteral("%1 von %2").arg(n).arg(modell_->rowCount()));
}

// Counts just the trains that have waypoints, as the others have no times to shift. Three chosen
// trains, one of them without waypoints, give "2 Züge verschoben"; a single one is named, and none
// gives an empty string.
std::string VerschiebeSchritt(const TFahrplanDaten &plan, const std::vector<uint16_t> &zuege) {
  std::size_t n = 0;
  std::string name;
  for (uint16_t nr : zuege)
    if (const TZug *z = plan.ZugArray.GetZug(nr); z && z->GetAnzahl() > 0) {
      ++n;
      name = z->GetName();
    }
  if (n == 0) return std::string();
  if (n == 1) return SchrittName("Zug „%s“ verschoben", name);
  return std::to_string(n) + SchrittName(" Züge verschoben");
}

void TZuegeVerschieben::OK() {
  int32_t d = 0;
  if (!Edit || !Edit->CanClose() || !Edit->GetValue(d)) return;
  if (d == 0) {
    MessageBox(this, QStringLiteral("Aha, du willst also Züge um gigantische 0 Minuten verschieben! Wie aufregend!"),
               QStringLiteral("Hihihihi"), MB_OK);
    return;
  }
  const std::vector<uint16_t> zuege = Ausgewaehlt();
  const auto n = zuege.size();
  if (n < 1) {
    MessageBox(this, QStringLiteral("Du hast keine Züge angewählt!!! Welcher soll denn nun verschoben werden???"),
               QStringLiteral("Du Schmied!"), MB_OK);
    return;
  }
  // One train without enough room refuses the whole selection, so no part of it is moved.
  if (std::abs(d) > VerschiebeSpielraum(Plan, zuege, d)) {
    MessageBox(this,
               d > 0 ? QStringLiteral("Du hast versucht, einen Zug so weit in den Abend zu verschieben, \rdaß er "
                                      "nach 24 Uhr ankäme!")
                     : QStringLiteral("Du hast versucht, einen Zug so weit in die Frühe zu verschieben, \rdaß er "
                                      "vor 0 Uhr ankäme!"),
               QStringLiteral("Sooo geht das leider nicht!"), MB_OK);
    return;
  }
  const QString frage = QStringLiteral(
                            "Du willst also %1 Züg(e) um %2min in %3 verschieben.\rAchtung! Es findet "
                            "kein automatischer Check der Datenintegrität statt.")
                            .arg(n)
                            .arg(std::abs(d))
                            .arg(d > 0 ? QStringLiteral("den Abend") : QStringLiteral("die Fruehe"));
  if (MessageBox(this, frage, QStringLiteral("Aha"), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) return;
  // The name is worked out before the loop, and one step object spans the moves of all chosen
  // trains.
  const TSchritt schritt(Plan, "%s", VerschiebeSchritt(Plan, zuege));
  // The bounds given to Edit, 1439 either way, fit into int16_t.
  for (uint16_t nr : zuege) Plan.VerschiebZug(nr, static_cast<int16_t>(d));
  done(IDOK);
}

bool ExecuteZuegeVerschieben(QWidget *parent, TEditorFahrplanDaten &plan) {
  if (plan.ZuegeGetAnzahl() == 0) {
    MessageBox(parent, QStringLiteral("Bevor Züge verschoben werden können, müssen sie erstmal existieren"),
               QStringLiteral("Blödmann! Aber netter Versuch..."), MB_OK);
    return false;
  }
  TZuegeVerschieben d(parent, plan);
  return d.Execute() == TDialog::IDOK;
}
