/*
 * Runs the path search dialog: it fills the fields from the line's stations and a model train,
 * turns them into a query and lists the paths found. The result stays in erg_, and the list's
 * current row picks the path in it, so rows and paths must keep the same order. Each row change
 * hands the paths as ghost trains to the caller's callback. After an accepted OK the caller reads
 * the chosen path and the name from the dialog, which must still exist then.
 */
#include "trassendialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QTimeEdit>

#include "fahrplandaten.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "ui_trassesuchen.h"
#include "uikit/numericedit.h"

using namespace platform;

namespace {

// Splits minutes since midnight and pads both parts: 485 gives "08:05".
QString Zeit(int t) { return QStringLiteral("%1:%2").arg(t / 60, 2, 10, QChar('0')).arg(t % 60, 2, 10, QChar('0')); }

}  // namespace

// Makes one ghost per path in the same order, so a list row serves directly as markiert; without
// paths the mark is -1.
RGeisterzuege GeisterAusTrassen(const TFahrplanDaten &plan, const RTrassenErgebnis &e, int markiert) {
  RGeisterzuege g;
  for (const RTrasse &t : e.Trassen) {
    RGeisterzug z;
    z.Regler = e.Regler;
    for (const RTrassenHalt &h : t.Halte)
      z.Halte.push_back(
          RHalt{ROrtRef{plan.NetzGraph.GetKnoten(h.Bf), h.Gleis}, static_cast<TZeit>(h.an), static_cast<TZeit>(h.ab)});
    g.Zuege.push_back(std::move(z));
  }
  g.Markiert = g.Zuege.empty() ? -1 : markiert;
  return g;
}

TTrassenDialog::TTrassenDialog(QWidget *parent, const TFahrplanDaten &plan, std::vector<uint16_t> bahnhoefe,
                               uint16_t vorbild, TGeisterZeigen geister)
    : TDialog(parent, UiTemplate<Ui::trassesuchen>()),
      Plan(plan),
      bahnhoefe_(std::move(bahnhoefe)),
      vorbild_(vorbild),
      geister_(std::move(geister)) {
  Von = ControlAs<QComboBox>(201);
  Nach = ControlAs<QComboBox>(202);
  Vorbild = ControlAs<QComboBox>(203);
  Farbe = ControlAs<QComboBox>(204);
  Ab = ControlAs<QTimeEdit>(301);
  Name = ControlAs<QLineEdit>(302);
  Warten = TNumericEdit::InitResource(this, 303, 0, TrassenTagesende, 4);
  Liste = ControlAs<QListWidget>(401);
  Status = ControlAs<QLabel>(103);
  if (Name) {
    // A Windows-1252 character takes one byte, so the limit in characters also bounds the bytes of
    // ZugName.
    Name->setValidator(new Cp1252Validator(Name, static_cast<int>(MaxZugName)));
    Name->setMaxLength(static_cast<int>(MaxZugName));
  }
  if (auto *b = ControlAs<QPushButton>(101)) connect(b, &QPushButton::clicked, this, [this] { IDSuchen(); });
  if (Liste) connect(Liste, &QListWidget::currentRowChanged, this, [this] { IDListe(); });
  // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
  // SetupWindow calls IDVorbild itself.
  if (Vorbild) connect(Vorbild, &QComboBox::activated, this, [this] { IDVorbild(); });
}

// The empty set replaces the ghosts last shown, whichever way the dialog was closed.
TTrassenDialog::~TTrassenDialog() {
  if (geister_) geister_(RGeisterzuege{});
}

void TTrassenDialog::SetupWindow() {
  QStringList namen;
  for (uint16_t bf : bahnhoefe_) namen << fromCp1252(Plan.NetzGraph.GetKnoten(bf)->Bahnhof.GetName());
  for (QComboBox *c : {Von, Nach}) {
    c->addItems(namen);
    c->setMaxVisibleItems(20);
  }
  // The model train's first and last station, when the line has them.
  int von = 0, nach = static_cast<int>(bahnhoefe_.size()) - 1;
  const TZug *z = Plan.ZugArray.GetZug(vorbild_);
  int ab = 0;
  if (z != nullptr && z->GetAnzahl() >= 2) {
    // Finds the stop's node on the line and gives its place there, or -1 when the line doesn't
    // have it.
    auto position = [&](const RLibWaypoint *w) {
      for (std::size_t i = 0; i < bahnhoefe_.size(); ++i)
        if (w->Ort.Knoten == Plan.NetzGraph.GetKnoten(bahnhoefe_[i])) return static_cast<int>(i);
      return -1;
    };
    const int a = position(z->GetRec(1)), b = position(z->GetRec(z->GetAnzahl()));
    // Taken only when both ends lie on the line and differ; otherwise the whole line stays preset.
    // a may exceed b: on a line of three stations, a train running from the last to the first
    // gives 2 and 0.
    if (a >= 0 && b >= 0 && a != b) von = a, nach = b;
    ab = std::clamp<int>(z->GetRec(1)->abZeit, 0, TrassenTagesende);
  }
  Von->setCurrentIndex(von);
  Nach->setCurrentIndex(nach);
  Ab->setTime(QTime(ab / 60, ab % 60));

  // The trains as a list model: a plan may hold thousands.
  QStringList zuege{QStringLiteral("(keiner)")};
  zuege.reserve(Plan.ZuegeGetAnzahl() + 1);
  // Row 0 is "(keiner)", so row i is train i and the row can be used as the train number.
  for (uint16_t i = 1; i <= Plan.ZuegeGetAnzahl(); ++i) zuege << fromCp1252(Plan.ZugArray.GetZug(i)->GetName());
  auto *modell = new QStringListModel(zuege, Vorbild);
  Vorbild->setModel(modell);
  Vorbild->setCurrentIndex(z != nullptr ? vorbild_ : 0);
  // Added in colour order, so the row is the colour number that IDVorbild sets and IDSuchen reads.
  for (int f = 0; f <= rf_violett; ++f) Farbe->addItem(fromCp1252(GetReglerFarbeName(f)));
  IDVorbild();
  Name->setText(QStringLiteral("Zug #%1").arg(Plan.ZuegeGetAnzahl() + 1));
}

void TTrassenDialog::IDVorbild() {
  const TZug *z = Plan.ZugArray.GetZug(static_cast<uint16_t>(Vorbild->currentIndex()));
  // No model train, or a colour beyond rf_violett, which has no row, falls back to colour 0.
  Farbe->setCurrentIndex(z != nullptr && z->GetRegler() <= rf_violett ? z->GetRegler() : 0);
}

void TTrassenDialog::IDSuchen() {
  int32_t warten = 0;
  if (!Warten || !Warten->CanClose() || !Warten->GetValue(warten)) return;
  RTrassenAnfrage a;
  // Both boxes were filled from bahnhoefe_ in its order, so their rows index it.
  a.Von = bahnhoefe_[static_cast<std::size_t>(Von->currentIndex())];
  a.Nach = bahnhoefe_[static_cast<std::size_t>(Nach->currentIndex())];
  a.Ab = Ab->time().hour() * 60 + Ab->time().minute();
  a.Vorbild = static_cast<uint16_t>(Vorbild->currentIndex());
  a.Farbe = Farbe->currentIndex();
  a.Warten = warten;
  a.Anzahl = MaxKandidaten;
  erg_ = TrasseSuchen(Plan, a);
  Liste->clear();
  if (erg_.Fehler != TTrassenFehler::Keiner) {
    Status->setText(fromCp1252(erg_.Text));
    // Sent before the message box opens, so the ghosts of an earlier search don't stay behind it.
    geisterZeigen();
    MessageBox(this, fromCp1252(erg_.Text), QStringLiteral("Trasse suchen"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  for (const RTrasse &t : erg_.Trassen)
    Liste->addItem(QStringLiteral("ab %1 an %2 warten %3").arg(Zeit(t.Ab), Zeit(t.An)).arg(t.Warten));
  if (erg_.Trassen.empty()) {
    Status->setText(QStringLiteral("Keine konfliktfreie Trasse bis 23:59 gefunden."));
    // The list stays empty here, so no row gets selected that would update the ghosts.
    geisterZeigen();
    return;
  }
  Status->setText(erg_.Trassen.size() == 1 ? QStringLiteral("1 Trasse gefunden.")
                                           : QStringLiteral("%1 Trassen gefunden.").arg(erg_.Trassen.size()));
  Liste->setCurrentRow(0);  // shows the ghosts
}

void TTrassenDialog::IDListe() { geisterZeigen(); }

void TTrassenDialog::geisterZeigen() {
  if (geister_) geister_(GeisterAusTrassen(Plan, erg_, Liste->currentRow()));
}

// Needs at least one path: the max only turns a missing row into 0. The reference points into
// erg_, so it ends with the next search or the dialog.
const RTrasse &TTrassenDialog::Gewaehlt() const {
  return erg_.Trassen[static_cast<std::size_t>(std::max(0, Liste->currentRow()))];
}

std::string TTrassenDialog::ZugName() const { return toCp1252(Name->text()); }

// Each failed check leaves the dialog open for correction. Trimming serves only the test for a
// blank name; ZugName returns the text with its spaces.
void TTrassenDialog::OK() {
  if (erg_.Trassen.empty() || Liste->currentRow() < 0) {
    MessageBox(this, QStringLiteral("Erst eine Trasse suchen und auswählen!"), QStringLiteral("Trasse suchen"),
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (Name->text().trimmed().isEmpty()) {
    MessageBox(this, QStringLiteral("Der neue Zug braucht einen Namen."), QStringLiteral("Trasse suchen"),
               MB_OK | MB_ICONEXCLAMATION);
    Name->setFocus();
    return;
  }
  if (CanClose()) done(IDOK);
}
