/*
 * Holds the state that the open timetable windows share and passes changes on to them. Windows
 * enter themselves in one list; a new mark or new ghost trains are stored first, then the list is
 * walked to repaint. Train entry and drag selection get the module as their TUmgebung, which gives
 * them the status line, message boxes and beeps. The start dialog and the zoom setter are
 * functions supplied from outside, so both are tested before they are called.
 */
#include "modul.h"

#include <QImage>

#include <algorithm>

#include "editorfenster.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "uikit/laufzeitfehler.h"
#include "uikit/mdiwindow.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stands outside the anonymous
// one.
static void resourcenLaden() { Q_INIT_RESOURCE(timetable); }

namespace {

struct RZeigerBild {
  const char *name;
  QPoint hotSpot;
};
// Each name is both the cursor key and the .xpm file name, and must match the names the
// constructor fetches below.
const RZeigerBild zeigerBilder[] = {{"totenkopf", {15, 15}}, {"start", {8, 8}}, {"weiter", {8, 8}}, {"ziel", {8, 8}}};

}  // namespace

bool TTimetableModul::ZoomSchritt(int richtung) {
  // Relies on consecutive enum values: a step up from Zoom_drei exceeds the range and returns
  // false.
  const int neu = int(Einstellungen.ZeitZoom()) + (richtung > 0 ? 1 : -1);
  if (!ZoomSetzen || neu < Zoom_eins || neu > Zoom_drei) return false;
  ZoomSetzen(static_cast<TZeitZoom>(neu));
  return true;
}

TTimetableModul::TTimetableModul(TPlanZugriff &plan, const TEditorEinstellungen &einstellungen)
    : Plan(plan),
      Einstellungen(einstellungen),
      InsertZug(plan, einstellungen, *this),
      DragZug(plan, einstellungen, *this) {
  resourcenLaden();
  for (const RZeigerBild &z : zeigerBilder) {
    bool da = false;
    platform::loadCursor(QString::fromLatin1(z.name), &da);
    // Only cursors the platform does not know yet are read from the resources and registered.
    if (!da) {
      const QImage img(QStringLiteral(":/timetable/cursors/%1.xpm").arg(QLatin1String(z.name)));
      if (img.isNull()) Laufzeitfehler(0, QStringLiteral("Mauszeiger \"%1\" fehlt").arg(QLatin1String(z.name)));
      platform::registerCursor(QString::fromLatin1(z.name), img, z.hotSpot);
    }
  }
  zeiger_[int(TZeiger::totenkopf)] = platform::loadCursor(QStringLiteral("totenkopf"));
  zeiger_[int(TZeiger::pfeil)] = QCursor(Qt::ArrowCursor);
  zeiger_[int(TZeiger::start)] = platform::loadCursor(QStringLiteral("start"));
  zeiger_[int(TZeiger::weiter)] = platform::loadCursor(QStringLiteral("weiter"));
  zeiger_[int(TZeiger::ziel)] = platform::loadCursor(QStringLiteral("ziel"));
  zeiger_[int(TZeiger::horizontalPfeil)] = QCursor(Qt::SizeHorCursor);
  zeiger_[int(TZeiger::vertikalPfeil)] = QCursor(Qt::SizeVerCursor);
}

TTimetableModul::~TTimetableModul() {
  // Windows still open belong to their lines; they must not reach a dead module.
  for (TEditorFenster *f : std::vector<TEditorFenster *>(fenster_)) f->ModulWeg();
}

void TTimetableModul::Anmelden(TEditorFenster *f) {
  if (std::find(fenster_.begin(), fenster_.end(), f) == fenster_.end()) fenster_.push_back(f);
}

void TTimetableModul::Abmelden(TEditorFenster *f) { std::erase(fenster_, f); }

QCursor TTimetableModul::Zeiger(TZeiger z) const { return zeiger_[int(z)]; }

void TTimetableModul::StatusZeile(const std::string &text) { ::StatusZeile1252(text); }

void TTimetableModul::ZugMarkieren(uint16_t zug, int zeit) {
  markiert_ = zug;
  // MarkierterZug compares this count with the current one: marked among 5 trains, the mark lapses
  // once there are 4.
  markiertBei_ = Plan.ZuegeGetAnzahl();
  std::vector<RHalt> halte;
  // A number out of range, such as 0, leaves halte empty: no window scrolls, but all repaint and
  // lose the old mark.
  if (zug >= 1 && zug <= Plan.ZuegeGetAnzahl()) Plan.GetHalte(zug, halte);
  for (TEditorFenster *f : fenster_) {
    const std::vector<PKnoten> &pfad = f->Pfad();
    const bool zeigt = std::any_of(halte.begin(), halte.end(), [&](const RHalt &h) {
      return std::find(pfad.begin(), pfad.end(), h.Ort.Knoten) != pfad.end();
    });
    if (zeigt) f->ZeitZeigen(zeit);
    f->NeuZeichnen();
  }
}

uint16_t TTimetableModul::MarkierterZug() const {
  return markiert_ != 0 && markiert_ <= Plan.ZuegeGetAnzahl() && markiertBei_ == Plan.ZuegeGetAnzahl() ? markiert_ : 0;
}

void TTimetableModul::GeisterZeigen(RGeisterzuege g) {
  if (g.Leer() && geister_.Leer()) return;
  geister_ = std::move(g);
  AlleNeuZeichnen();
}

void TTimetableModul::AlleNeuZeichnen() {
  for (TEditorFenster *f : fenster_) f->NeuZeichnen();
}

int TTimetableModul::MessageBox(TSheetDienste *ueber, const std::string &text, const std::string &caption,
                                unsigned style) {
  // The sheets of the windows are widgets: the box opens over the one asked.
  return platform::MessageBoxA(dynamic_cast<QWidget *>(ueber), text, caption, style);
}

void TTimetableModul::FehlerBeep() { platform::MessageBeep(platform::MB_ICONHAND); }

void TTimetableModul::CMZugStarten(QWidget *owner) {
  std::string name = InsertZug.NeuerZugName();
  int farbe = 0;
  if (!ZugStartenDialog || !ZugStartenDialog(owner, name, farbe)) return;
  // The colour is forced into 0 to 5, so a list position of 7 would start the train with 5.
  InsertZug.Start(static_cast<uint8_t>(std::clamp(farbe, 0, 5)), name);
}

void TTimetableModul::CMZugFertig(TEditorFenster *fenster) { InsertZug.Accept(fenster ? fenster->Sheet : nullptr); }
