/*
 * Lets the user rename, recolour and mark trains for deletion on a working copy, Kopie, and writes
 * it to the plan only on OK. The list model reads Kopie by reference, so an edit shows as soon as
 * the view is told to repaint. A typed name stays pending in the edit field until UpdateZugname
 * stores it under Angewaehlt, so that call has to come before Angewaehlt moves to another entry.
 * Refresh_Data sets Angewaehlt from the selection in the view, while Refresh_Listbox sets the
 * selection from Angewaehlt.
 */
#include "zugliste.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <cstring>

#include "editordaten.h"
#include "einstellungen.h"
#include "farben.h"
#include "fahrplandaten.h"
#include "listdialoge.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "schritt.h"
#include "ui_zugliste.h"

using namespace platform;

// The lines of the list box, read from the working copy as the view asks.
class TZugListenModell : public QAbstractListModel {
 public:
  // Holds a reference, not a copy. The model announces no inserted or removed rows, so the vector
  // has to keep its length while a view is attached.
  TZugListenModell(const std::vector<TListenZug> &kopie, QObject *parent) : QAbstractListModel(parent), kopie_(kopie) {}
  int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(kopie_.size()); }
  QVariant data(const QModelIndex &i, int role) const override {
    if (role != Qt::DisplayRole || !i.isValid() || i.row() >= int(kopie_.size())) return {};
    return ZugListenZeile(kopie_[size_t(i.row())]);
  }
  void alleGeaendert() {
    // Without the guard an empty copy would ask for row -1 as the end of the range.
    if (!kopie_.empty()) emit dataChanged(index(0), index(int(kopie_.size()) - 1), {Qt::DisplayRole});
  }

 private:
  const std::vector<TListenZug> &kopie_;
};

QString ReglerFarbenName(unsigned farbe) { return fromCp1252(GetReglerFarbeName(farbe)); }

QString ZugListenZeile(const TListenZug &z) {
  QString name = fromCp1252(z.name);
  if (z.Deleted) name = QLatin1Char('(') + name + QLatin1Char(')');
  // Pads but does not cut: "ICE" marked for deletion becomes "(ICE)" plus 15 blanks, while a name
  // longer than 20 characters stays whole and pushes the tab out.
  return name.leftJustified(20, QLatin1Char(' ')) + QLatin1Char('\t') + ReglerFarbenName(z.Regler);
}

QString ZugLaufText(const TFahrplanDaten &plan, uint16_t zug) {
  const TZug *z = plan.ZugArray.GetZug(zug);
  if (!z) return QString();
  std::string lauf;
  // Stops collecting once 97 bytes are reached; the last name may overshoot, and the substr below
  // cuts it. The text is still Windows-1252 here, one byte per character, so the cut cannot split
  // one. A stop without a node keeps its separators: "A -  - B".
  for (uint16_t i = 1; i <= z->GetAnzahl() && lauf.size() < 97; ++i) {
    if (i > 1) lauf += " - ";
    if (const Tnode *k = z->GetRec(i)->Ort.Knoten) lauf += k->Bahnhof.GetKurzName();
  }
  return fromCp1252(std::string_view(lauf).substr(0, 97));
}

QString ZugLaufzeitText(const TFahrplanDaten &plan, uint16_t zug) {
  TZeit a = 0, b = 0;
  if (plan.GetZeitRange(zug, a, b) != 0) return QString();
  return fromCp1252(Zeit2hmin(a, true) + " - " + Zeit2hmin(b, true));
}

std::unique_ptr<TListboxDialog> ReglerfarbeDialog(QWidget *parent, uint8_t farbe) {
  QStringList namen;
  for (int f = 0; f < AnzahlEditorReglerFarben; ++f) namen << ReglerFarbenName(unsigned(f));
  // A colour the editor does not offer (from a file) is not preselected.
  const int start = farbe < AnzahlEditorReglerFarben ? farbe + 1 : 0;
  return std::make_unique<TListboxDialog>(parent, QStringLiteral("Reglerfarbe ändern"), namen, start, 0);
}

bool ExecuteReglerfarbeDialog(QWidget *parent, uint8_t &farbe) {
  auto d = ReglerfarbeDialog(parent, farbe);
  if (d->Execute() != TDialog::IDOK) return false;
  // The list counts from 1 and uses 0 for no choice: colour 2 is preselected as 3 and comes back
  // as 3 - 1 = 2.
  farbe = static_cast<uint8_t>(d->Edit - 1);
  return true;
}

TZugListe::TZugListe(QWidget *parent, TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen)
    : TDialog(parent, UiTemplate<Ui::zugliste>()), Plan(plan), Einstellungen(einstellungen) {
  const uint16_t n = plan.ZuegeGetAnzahl();
  Kopie.reserve(n);
  for (uint16_t i = 1; i <= n; ++i) {
    const TZug *z = plan.ZugArray.GetZug(i);
    Kopie.push_back(TListenZug{z->GetRegler(), z->GetName().substr(0, MaxZugName), false});
  }
  ListBox = ControlAs<QListView>(101);
  ZugName = ControlAs<QLineEdit>(111);
  ReglerFarbe = ControlAs<QLabel>(112);
  LoeschZug = ControlAs<QCheckBox>(107);
  // Created after the copy is filled, since the model would not report rows that are added later.
  modell_ = new TZugListenModell(Kopie, this);
  ListBox->setUniformItemSizes(true);
  ListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox->setModel(modell_);
  ZugName->setMaxLength(MaxZugName);
  restrictToCp1252(ZugName);
  // textEdited reports typing only, not setText, so filling the field from Refresh_Data does not
  // count as a change of name.
  connect(ZugName, &QLineEdit::textEdited, this, [this] { nameGeaendert_ = true; });
  // The selection model belongs to the model set above, so this connection has to follow setModel.
  // The flag keeps selections made by auswaehlen from being handled as a user's choice.
  connect(ListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    if (!beimFuellen_) IDListBox();
  });
  if (auto *b = ControlAs<QPushButton>(103))
    connect(b, &QPushButton::clicked, this, [this] { IDreglerfarbeaendern(); });
  // clicked is not emitted by setChecked, so showing another train's mark does not write it back
  // into the copy.
  connect(LoeschZug, &QCheckBox::clicked, this, [this] { IDLoeschzug(); });
}

TZugListe::~TZugListe() = default;

bool TZugListe::autoCheck() const { return Einstellungen.AutoCheck.GetValue(); }

void TZugListe::SetupWindow() {
  Refresh_Listbox();
  Refresh_Data();
}

// Selects entry nr without running IDListBox; a number outside 1..size, such as 0, clears the
// selection.
void TZugListe::auswaehlen(int nr) {
  beimFuellen_ = true;
  QItemSelectionModel *s = ListBox->selectionModel();
  if (nr > 0 && nr <= int(Kopie.size())) {
    const QModelIndex i = modell_->index(nr - 1);
    s->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  } else {
    s->clearSelection();
  }
  beimFuellen_ = false;
}

void TZugListe::Refresh_Listbox() {
  modell_->alleGeaendert();
  auswaehlen(Angewaehlt);
}

void TZugListe::Refresh_Data() {
  // Angewaehlt still names the previous entry here, which is the one a pending name belongs to.
  UpdateZugname();
  const QModelIndexList sel = ListBox->selectionModel()->selectedIndexes();
  const bool da = !sel.isEmpty();
  Angewaehlt = da ? sel.first().row() + 1 : 0;
  if (da) {
    const TListenZug &z = Kopie[size_t(Angewaehlt - 1)];
    ZugName->setText(fromCp1252(z.name));
    ReglerFarbe->setText(ReglerFarbenName(z.Regler));
    // The stops and times come from the plan itself, which works because entry n of the copy stays
    // train n until OK.
    if (auto *l = ControlAs<QLabel>(113)) l->setText(ZugLaufText(Plan, uint16_t(Angewaehlt)));
    if (auto *l = ControlAs<QLabel>(114)) l->setText(ZugLaufzeitText(Plan, uint16_t(Angewaehlt)));
    LoeschZug->setChecked(z.Deleted);
  } else {
    ZugName->clear();
    ReglerFarbe->clear();
    if (auto *l = ControlAs<QLabel>(113)) l->clear();
    if (auto *l = ControlAs<QLabel>(114)) l->clear();
    LoeschZug->setChecked(false);
  }
  nameGeaendert_ = false;
  ZugName->setEnabled(da);
  if (QWidget *b = Control(103)) b->setEnabled(da);
  LoeschZug->setEnabled(da);
}

// The result says that an edit was pending, not that it was accepted: a refused name also gives
// true, after the old one is put back into the field.
bool TZugListe::UpdateZugname() {
  if (Angewaehlt == 0 || !nameGeaendert_) return false;
  // Cleared before a message box can open, so a call arriving while the box is shown finds nothing
  // pending and does not ask again.
  nameGeaendert_ = false;
  TListenZug &z = Kopie[size_t(Angewaehlt - 1)];
  const std::string name = toCp1252(ZugName->text()).substr(0, MaxZugName);
  bool angenommen = true;
  if (name.empty()) {
    MessageBox(this, QStringLiteral("Zugname darf nicht eine Länge von 0 haben!\rDer vorherige Name wird restauriert."),
               QStringLiteral("Hopla"), MB_OK | MB_ICONSTOP);
    angenommen = false;
  } else if (autoCheck()) {
    // Compares with the other names in the copy, including entries marked for deletion. Each
    // duplicate asks its own question, and the first Cancel ends the search and restores the old
    // name.
    for (size_t i = 0; i < Kopie.size(); ++i) {
      if (int(i) + 1 == Angewaehlt || Kopie[i].name != name) continue;
      const QString text =
          QStringLiteral("Züge #%1 und #%2 haben jetzt den gleichen Namen.\rWoll'n wa dat nu so lassen?")
              .arg(i + 1)
              .arg(Angewaehlt);
      if (MessageBox(this, text, QStringLiteral("Daten inkonsistent!"), MB_OKCANCEL) == IDCANCEL) {
        angenommen = false;
        break;
      }
    }
  }
  if (angenommen)
    z.name = name;
  else
    ZugName->setText(fromCp1252(z.name));
  return true;
}

// The view has already moved on while Angewaehlt still holds the old entry, so the name is stored
// first. Refresh_Data then adopts the new selection. Refresh_Listbox comes last because it
// reselects Angewaehlt and would otherwise jump back to the old entry.
void TZugListe::IDListBox() {
  const bool uebernommen = UpdateZugname();
  Refresh_Data();
  if (uebernommen) Refresh_Listbox();
}

bool TZugListe::farbeAnnehmen(uint16_t zug, uint8_t farbe) {
  // Trains without a regulator never drive one at the same time.
  if (farbe == rf_keine) return true;
  TZeit a = 0, b = 0;
  if (Plan.GetZeitRange(zug, a, b) != 0) return true;
  const std::string name = Plan.ZugArray.GetZug(zug)->GetName();
  for (uint16_t i = 1; i <= Plan.ZuegeGetAnzahl(); ++i) {
    if (i == zug) continue;
    const TZug *z = Plan.ZugArray.GetZug(i);
    TZeit ia = 0, ib = 0;
    if (z->GetRegler() != farbe || !z->GetTimeRange(ia, ib)) continue;
    // Touching times do not overlap: 540 to 600 and 600 to 660 pass without a question, because
    // 600 < 600 is false.
    if (!(ia < b && a < ib)) continue;
    const QString text =
        QStringLiteral("Jetzt überschneiden sich \"") + fromCp1252(name) + QStringLiteral("\" und \"") +
        fromCp1252(z->GetName()) +
        QStringLiteral("\", zeitlich, obwohl sie die gleiche Farbe haben!\rAber, wenn das so sein muß...");
    if (MessageBox(this, text, QStringLiteral("Daten inkonsistent!"), MB_OKCANCEL) == IDCANCEL) return false;
  }
  return true;
}

void TZugListe::IDreglerfarbeaendern() {
  // Stores a pending name first, because the Refresh_Data at the end would otherwise meet it only
  // after the list was repainted.
  if (UpdateZugname()) Refresh_Listbox();
  if (Angewaehlt == 0) return;
  TListenZug &z = Kopie[size_t(Angewaehlt - 1)];
  uint8_t farbe = z.Regler;
  if (!FarbWahl || !FarbWahl(this, farbe)) return;
  // Asked before the copy is touched, so a refusal leaves the old colour. Choosing the same colour
  // again asks nothing.
  if (farbe != z.Regler && autoCheck() && !farbeAnnehmen(uint16_t(Angewaehlt), farbe)) return;
  z.Regler = farbe;
  Refresh_Listbox();
  Refresh_Data();
}

void TZugListe::IDLoeschzug() {
  if (Angewaehlt == 0) return;
  Kopie[size_t(Angewaehlt - 1)].Deleted = LoeschZug->isChecked();
  // The result is not needed, since the list is repainted anyway for the parentheses.
  UpdateZugname();
  Refresh_Listbox();
}

namespace {
// The name as the plan stores it.
std::string gespeicherterName(const std::string &name) {
  return name.substr(0, std::min(name.size(), size_t(MaxZugName)));
}
}  // namespace

// Counts deletions and changes separately; a deleted entry does not also count as changed. Names
// are taken from the plan, so renaming "A" to "B" yields a step that names "A".
std::string ZugListenSchritt(const TFahrplanDaten &plan, const std::vector<TListenZug> &kopie) {
  std::size_t geloescht = 0, geaendert = 0;
  std::string letzter;
  bool name = false, farbe = false;
  for (std::size_t i = 0; i < kopie.size() && i < plan.ZuegeGetAnzahl(); ++i) {
    const TZug &z = *plan.ZugArray.GetZug(static_cast<uint16_t>(i + 1));
    if (kopie[i].Deleted) {
      ++geloescht;
      letzter = z.GetName();
      continue;
    }
    const bool n = gespeicherterName(kopie[i].name) != z.GetName(), f = kopie[i].Regler != z.GetRegler();
    if (!n && !f) continue;
    // Only the first change sets these flags; they are read only when it remains the only one.
    if (++geaendert == 1) name = n, farbe = f;
    if (geloescht == 0) letzter = z.GetName();
  }
  const std::string zug = SchrittName("Zug „%s“", letzter);
  if (geloescht > 0 && geaendert > 0) return SchrittName("Züge geändert");
  if (geloescht == 1) return zug + SchrittName(" gelöscht");
  if (geloescht > 1) return std::to_string(geloescht) + SchrittName(" Züge gelöscht");
  if (geaendert > 1) return std::to_string(geaendert) + SchrittName(" Züge geändert");
  if (geaendert == 1) return zug + SchrittName(name && farbe ? " geändert" : name ? " umbenannt" : " umgefärbt");
  return std::string();
}

void TZugListe::OK() {
  // Takes over a name still being typed, so that it takes part in the step name and in the writing
  // below.
  if (UpdateZugname()) Refresh_Listbox();
  int markiert = 0;
  for (const TListenZug &z : Kopie) markiert += z.Deleted ? 1 : 0;
  if (markiert > 0 &&
      MessageBox(this, QStringLiteral("Sie haben %1 Züge zum löschen markiert! Löschen druchführen?").arg(markiert),
                 QStringLiteral("Wiiiiiirklich?"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  // The step name compares the copy with the plan, so it has to be formed before the loop changes
  // the plan.
  const TSchritt schritt(Plan, "%s", ZugListenSchritt(Plan, Kopie));
  // Runs from the last train to the first, so a deletion can shift only numbers already dealt
  // with. With three trains and the second marked, 3 is written, 2 deleted, then 1 written under
  // its unchanged number.
  for (size_t i = Kopie.size(); i >= 1; --i) {
    const TListenZug &z = Kopie[i - 1];
    const auto nr = static_cast<uint16_t>(i);
    if (z.Deleted) {
      Plan.ZugLoeschen(nr);
      continue;
    }
    RZugDaten d{};
    // Reads the whole record first so that the fields this dialog does not edit are written back
    // unchanged.
    Plan.GetZugDaten(nr, d);
    d.Regler = z.Regler;
    // Cleared first, so a shorter new name leaves no tail of the old one.
    std::memset(d.name, 0, sizeof d.name);
    std::memcpy(d.name, z.name.data(), std::min(z.name.size(), size_t(MaxZugName)));
    Plan.SetZugDaten(nr, d);
  }
  done(IDOK);
}

bool ExecuteZugListeDialog(QWidget *parent, TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen) {
  if (plan.ZuegeGetAnzahl() == 0) {
    MessageBox(parent, QStringLiteral("Malen sie erst einmal ein paar Züge in den Fahrplan, dann sehen wir weiter..."),
               QStringLiteral("- keine Zugliste -"), MB_OK | MB_ICONSTOP);
    return false;
  }
  TZugListe d(parent, plan, einstellungen);
  return d.Execute() == TDialog::IDOK;
}
