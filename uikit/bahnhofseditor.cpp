/*
 * Runs two modal dialogs, one for a station and one for a single track, which leave the caller's
 * data alone until the user confirms. SetupWindow converts the Windows-1252 texts and fills the
 * controls, the button handlers change the working list EditGleise and redraw it through
 * gleiseZeigen, and OK makes all its checks before it writes the first field. Row i of the list
 * box is EditGleise[i] and stands for track i + 1, so the two must stay in step. Modified flags
 * decide whether short name, Eigner, designation and info are read back at all, because a field
 * may show less than the record holds.
 */
#include "uikit/bahnhofseditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>

#include "bfstore.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "uikit/laufzeitfehler.h"
#include "uikit/numericedit.h"
#include "uikit/tabdelegate.h"
#include "ui_bahnhofseditor.h"
#include "ui_gleiseditor.h"

using namespace platform;

namespace {

template <class T>
T *control(TDialog *d, int id) {
  // ControlAs uses qobject_cast, so a control with the right number but another class counts as
  // missing too.
  T *c = d->ControlAs<T>(id);
  if (!c) Laufzeitfehler(0, QStringLiteral("Das Dialogelement %1 fehlt in der Vorlage.").arg(id));
  return c;
}

QString zeigen(const std::string &s) { return fromCp1252(s); }

// The cut is made after the conversion, so max counts Windows-1252 bytes. A negative max becomes
// 0; cast to size_t directly it would turn into a huge count and cut nothing.
std::string lesen(const QLineEdit *e, int max) { return toCp1252(e->text()).substr(0, size_t(std::max(0, max))); }

// Strips spaces only, not tabs. For "  Abc " a is 2 and the last non-space is at 4, so 4 - 2 + 1 =
// 3 characters remain; a text of nothing but spaces gives an empty string.
std::string trimmen(const std::string &s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The info text with line feeds only, as the edit field holds it, and back.
QString infoZeigen(const std::string &info) {
  QString t = fromCp1252(info);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}
std::string infoLesen(const QString &t) {
  QString s = t;
  // Existing CR LF pairs are reduced to LF first; otherwise the next step would turn them into CR
  // CR LF.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return toCp1252(s);
}

void fehler(QWidget *owner, const char *text, const char *caption) {
  MessageBox(owner, QString::fromUtf8(text), QString::fromUtf8(caption), MB_OK | MB_ICONSTOP);
}

// A whole number 0..65535 of digits only.
bool nutzlaenge(const QString &t, uint16_t &wert) {
  if (t.isEmpty() || t.size() > 9) return false;
  uint32_t v = 0;
  for (QChar c : t) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    v = v * 10 + uint32_t(c.unicode() - '0');
    // Checking after each digit keeps v at 65535 or less before the next multiplication, so it
    // cannot overflow: "65536" passes 6553 and is refused at the last digit. On refusal wert keeps
    // its old value.
    if (v > 65535) return false;
  }
  wert = uint16_t(v);
  return true;
}

}  // namespace

// Bit 0 stays clear because the colours count from 1: n = 3 gives 16 - 2 = 14 (bits 1 to 3), n = 5
// gives 62, and n = 0 gives the empty set. The clamp to 15 keeps the highest bit inside 16 bits.
uint16_t ReglerAnzahl2Set(int n) {
  n = std::clamp(n, 0, 15);
  return uint16_t(((1u << (n + 1)) - 2u) & 0xFFFFu);
}

// Compares with the three sets the radio buttons can stand for: 14 gives 3, 30 gives 4 and 62
// gives 5.
int ReglerSet2Anzahl(uint16_t set) {
  for (int n = 3; n <= 5; ++n)
    if (set == ReglerAnzahl2Set(n)) return n;
  return 0;
}

// ---- track editor -----------------------------------------------------------

void SemikolonFehler(QWidget *owner) {
  MessageBox(owner,
             QStringLiteral("Ein \";\" ist in Name, Kurzname, Eigner, Gleisbezeichnung und Info nicht möglich: "
                            "die Bahnhofsdatei liest alles ab einem \";\" als Kommentar."),
             QStringLiteral("Eingabefehler"), MB_OK | MB_ICONERROR);
}

namespace {

bool mitSemikolon(const std::string &s) { return s.find(';') != std::string::npos; }

// Refuses a ";" in the field: message, the field selected for correction.
bool semikolonAbgelehnt(QWidget *owner, QLineEdit *feld) {
  if (!feld->text().contains(QLatin1Char(';'))) return false;
  SemikolonFehler(owner);
  feld->selectAll();
  feld->setFocus(Qt::OtherFocusReason);
  return true;
}

}  // namespace

TGleisEditor::TGleisEditor(QWidget *parent, const RBfGleis &gleis, int maxBezeichnung, bool semikolon)
    : TDialog(parent, UiTemplate<Ui::GleisEditor>()),
      Buffer(gleis),
      maxBezeichnung_(maxBezeichnung),
      semikolon_(semikolon) {
  auto *bez = control<QLineEdit>(this, 110);
  bez->setMaxLength(std::max(0, maxBezeichnung));
  restrictToCp1252(bez);
  control<QLineEdit>(this, 111)->setMaxLength(9);
}

// setText cuts the text to the field's maximum length and clears its modified flag. Buffer still
// holds the full designation, which is why OK reads the field back only after the user has changed
// it.
void TGleisEditor::SetupWindow() {
  control<QLineEdit>(this, 110)->setText(zeigen(Buffer.Bezeichnung));
  control<QLineEdit>(this, 111)->setText(QString::number(Buffer.Nutzlaenge));
}

// Both fields are checked before Buffer is written, so a refused entry leaves Buffer unchanged and
// the dialog open with the faulty field selected.
void TGleisEditor::OK() {
  uint16_t laenge = 0;
  QLineEdit *feld = control<QLineEdit>(this, 111);
  if (!nutzlaenge(feld->text(), laenge)) {
    MessageBox(this, QStringLiteral("Die Nutzlänge muß ein ganzzahliger numerischer Wert (1..65535) sein!"),
               QStringLiteral("Eingabefehler"), MB_OK | MB_ICONERROR);
    feld->selectAll();
    feld->setFocus(Qt::OtherFocusReason);
    return;
  }
  auto *bez = control<QLineEdit>(this, 110);
  if (!semikolon_ && semikolonAbgelehnt(this, bez)) return;
  // A designation the user did not touch stays as it was.
  if (bez->isModified()) Buffer.Bezeichnung = lesen(bez, maxBezeichnung_);
  Buffer.Nutzlaenge = laenge;
  done(IDOK);
}

bool GleisEditor(RBfGleis &gleis, QWidget *parent, int maxBezeichnung, bool semikolon) {
  TGleisEditor d(parent, gleis, maxBezeichnung, semikolon);
  if (d.Execute() != TDialog::IDOK) return false;
  gleis = d.Buffer;
  return true;
}

// ---- station editor ---------------------------------------------------------

TBahnhofsEditor::TBahnhofsEditor(QWidget *parent, TBfEditDaten &bf, const RBfFeldLaengen &laengen,
                                 uint16_t minGleisZahl)
    : TDialog(parent, UiTemplate<Ui::BahnhofsEditor>()),
      Bf(bf),
      StreckenEdit(new TNumericEdit(control<QLineEdit>(this, 106), 1, 99, 2)),
      GleiseListbox(control<QListWidget>(this, 120)),
      FarbenSchaltfeld{control<QRadioButton>(this, 114), control<QRadioButton>(this, 115),
                       control<QRadioButton>(this, 116)},
      InfoEdit(control<QPlainTextEdit>(this, 140)),
      MinGleisZahl(minGleisZahl),
      laengen_(laengen) {
  const std::pair<int, int> felder[] = {{103, laengen.Name}, {104, laengen.KurzName}, {105, laengen.Eigner}};
  for (auto [id, max] : felder) {
    auto *e = control<QLineEdit>(this, id);
    e->setMaxLength(std::max(0, max));
    restrictToCp1252(e);
  }
  restrictToCp1252(InfoEdit, 32767);
  // The default GleisDialog lets semicolons through, so for a record that cannot hold them it is
  // replaced by one that passes false.
  if (!laengen.Semikolon) GleisDialog = [](RBfGleis &g, QWidget *p, int max) { return GleisEditor(g, p, max, false); };
  GleiseListbox->setItemDelegate(new TTabDelegate(GleiseListbox));
  // Wide enough for the longest designation the record holds and the length behind it.
  const QFontMetrics fm(GleiseListbox->font());
  const int text = fm.horizontalAdvance(QString(std::max(0, laengen.Bezeichnung), QLatin1Char('n'))) +
                   fm.horizontalAdvance(QStringLiteral("  [65535cm]"));
  GleiseListbox->setMinimumWidth(text + 6 + 2 * GleiseListbox->frameWidth() +
                                 GleiseListbox->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  connect(control<QAbstractButton>(this, 121), &QAbstractButton::clicked, this, [this] { GleisDazu(); });
  connect(control<QAbstractButton>(this, 122), &QAbstractButton::clicked, this, [this] { GleisLoeschen(); });
  connect(control<QAbstractButton>(this, 123), &QAbstractButton::clicked, this, [this] { GleisEditieren(); });
  connect(GleiseListbox, &QListWidget::itemDoubleClicked, this, [this] { GleisEditieren(); });
  // Filling the field from the program also fires textChanged, so SetupWindow must reset the flag
  // after setPlainText.
  connect(InfoEdit, &QPlainTextEdit::textChanged, this, [this] { infoGeaendert_ = true; });
}

QString TBahnhofsEditor::GleisText(const RBfGleis &g) {
  QString t = zeigen(g.Bezeichnung);
  if (g.Nutzlaenge != 0) t += QStringLiteral("\t[") + QString::number(g.Nutzlaenge) + QStringLiteral("cm]");
  return t;
}

void TBahnhofsEditor::SetupWindow() {
  control<QLineEdit>(this, 103)->setText(zeigen(Bf.Name));
  control<QLineEdit>(this, 104)->setText(zeigen(Bf.KurzName));
  control<QLineEdit>(this, 105)->setText(zeigen(Bf.Eigner));
  StreckenEdit->SetValue(Bf.Strecken);
  // A set other than 1..3, 1..4, 1..5 sets no button and stays unless one is picked.
  const int n = ReglerSet2Anzahl(Bf.ReglerFarben);
  for (int i = 0; i < 3; ++i) {
    // Qt does not let the checked button of an auto-exclusive group be unchecked directly.
    // Exclusivity is lifted for the moment so that all three can end up off, as for the set 6,
    // where n is 0.
    FarbenSchaltfeld[i]->setAutoExclusive(false);
    FarbenSchaltfeld[i]->setChecked(n == i + 3);
    FarbenSchaltfeld[i]->setAutoExclusive(true);
  }
  // The track buttons work on this copy, so Cancel drops added, deleted and edited tracks without
  // touching Bf.
  EditGleise = Bf.Gleise;
  gleiseZeigen(EditGleise.empty() ? -1 : 0);
  if (Bf.Info) InfoEdit->setPlainText(infoZeigen(*Bf.Info));
  infoGeaendert_ = false;
}

// Rebuilds the whole list from EditGleise and must follow each change to it. An auswahl outside
// the list, such as -1 for an empty one, selects nothing; the delete and edit buttons are enabled
// only while there are tracks.
void TBahnhofsEditor::gleiseZeigen(int auswahl) {
  GleiseListbox->clear();
  for (const RBfGleis &g : EditGleise) GleiseListbox->addItem(GleisText(g));
  if (auswahl >= 0 && auswahl < GleiseListbox->count()) GleiseListbox->setCurrentRow(auswahl);
  const bool da = !EditGleise.empty();
  control<QWidget>(this, 122)->setEnabled(da);
  control<QWidget>(this, 123)->setEnabled(da);
}

void TBahnhofsEditor::GleisDazu() {
  RBfGleis g;
  if (!GleisDialog(g, this, laengen_.Bezeichnung)) return;
  // Appending at the end leaves the numbers of the existing tracks as they are.
  EditGleise.push_back(g);
  gleiseZeigen(int(EditGleise.size()) - 1);
}

void TBahnhofsEditor::GleisLoeschen() {
  const int i = GleiseListbox->currentRow();
  // A current row need not be selected, hence the extra test. The range test comes first because
  // currentItem() is null when there is no current row.
  if (i < 0 || i >= int(EditGleise.size()) || !GleiseListbox->currentItem()->isSelected()) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  // Trains use tracks 1..MinGleisZahl: removing one of them would renumber them.
  if (i < MinGleisZahl) {
    fehler(this,
           "Dieses Gleis kann nicht gelöscht werden: es wird im Fahrplan benutzt, oder ein benutztes Gleis "
           "dahinter bekäme eine andere Nummer.",
           "So geht´s nich!");
    return;
  }
  EditGleise.erase(EditGleise.begin() + i);
  // Selects the track that moved up into the gap, or the new last one: deleting row 3 of 4 gives
  // min(3, 2) = 2. Deleting the only track gives -1, no selection.
  gleiseZeigen(std::min(i, int(EditGleise.size()) - 1));
}

void TBahnhofsEditor::GleisEditieren() {
  const int i = GleiseListbox->currentRow();
  if (i < 0 || i >= int(EditGleise.size()) || !GleiseListbox->currentItem()->isSelected()) {
    MessageBeep(MB_ICONHAND);
    return;
  }
  if (GleisDialog(EditGleise[size_t(i)], this, laengen_.Bezeichnung)) gleiseZeigen(i);
}

// Each refusal returns before Bf is touched, and after the first assignment to Bf nothing can
// refuse any more. New checks belong above that point, or a cancelled dialog could leave the
// station half changed.
void TBahnhofsEditor::OK() {
  if (!CanClose()) return;  // field 106: 1..99
  if (MinGleisZahl == 0 && EditGleise.empty()) {
    fehler(this, "Der Bahnhof muss mindestens ein Gleis haben!", "So geht´s nich!");
    return;
  }
  // Deleting cannot take the list below the minimum, so this catches a station that already came
  // in with too few tracks.
  if (MinGleisZahl > 0 && EditGleise.size() < MinGleisZahl) {
    fehler(this, "Der Bahnhof hat jetzt weniger Gleise, als im Fahrplan benutzt werden", "So geht´s nich!");
    return;
  }
  auto *nameFeld = control<QLineEdit>(this, 103);
  auto *kurzFeld = control<QLineEdit>(this, 104);
  auto *eignerFeld = control<QLineEdit>(this, 105);
  // Trimming comes before the test, so a name of spaces only is refused as empty.
  const std::string name = trimmen(lesen(nameFeld, laengen_.Name));
  if (name.empty()) {
    fehler(this, "Der Bahnhof muss einen Namen haben!", "So geht´s auch nich!");
    return;
  }
  if (!laengen_.Semikolon) {
    for (QLineEdit *feld : {nameFeld, kurzFeld, eignerFeld})
      if (semikolonAbgelehnt(this, feld)) return;
    if (InfoEdit->toPlainText().contains(QLatin1Char(';'))) {
      SemikolonFehler(this);
      InfoEdit->setFocus(Qt::OtherFocusReason);
      return;
    }
    // Designations that came with the station never passed through the track editor's check, so
    // the whole list is searched and the first offending track is selected.
    for (size_t i = 0; i < EditGleise.size(); ++i)
      if (mitSemikolon(EditGleise[i].Bezeichnung)) {
        SemikolonFehler(this);
        GleiseListbox->setCurrentRow(int(i));
        GleiseListbox->setFocus(Qt::OtherFocusReason);
        return;
      }
  }
  int32_t strecken = 0;
  StreckenEdit->GetValue(strecken);

  Bf.Name = name;
  // Untouched fields keep their exact text; an empty short name is made from the name.
  if (kurzFeld->isModified()) Bf.KurzName = lesen(kurzFeld, laengen_.KurzName);
  // Also applies to a short name that was empty from the start. The derived text is cut to what
  // the record holds, for example 6 characters for a database station.
  if (Bf.KurzName.empty()) Bf.KurzName = bf::KurzNameAbleiten(name).substr(0, size_t(std::max(0, laengen_.KurzName)));
  if (eignerFeld->isModified()) Bf.Eigner = lesen(eignerFeld, laengen_.Eigner);
  Bf.Strecken = uint16_t(strecken);
  for (int i = 0; i < 3; ++i)
    if (FarbenSchaltfeld[i]->isChecked()) Bf.ReglerFarben = ReglerAnzahl2Set(i + 3);
  Bf.Gleise = EditGleise;
  // An untouched info keeps its exact line ends, or stays absent if there was none. Once edited,
  // even an emptied field is stored as a present but empty text.
  if (infoGeaendert_) Bf.Info = infoLesen(InfoEdit->toPlainText());
  done(IDOK);
}

// The dialog holds bf by reference and its OK writes straight into it, so nothing has to be copied
// back here.
bool ExecuteBahnhofsEditor(QWidget *parent, TBfEditDaten &bf, const RBfFeldLaengen &laengen, uint16_t minGleisZahl) {
  TBahnhofsEditor d(parent, bf, laengen, minGleisZahl);
  return d.Execute() == TDialog::IDOK;
}
