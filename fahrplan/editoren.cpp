/*
 * Supplies the timetable windows with settings and the "Zug starten" dialog, and carries the plan
 * document's hooks to them. TEditorModul builds the module over plan and options; TEditorLinien
 * passes refresh calls on to the lines and reads the module's entry and drag state. After a full
 * refresh neueFenster looks for windows it has not connected yet, so that each gets a usable size
 * when first shown normally.
 */
#include "editoren.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "einstellungen.h"
#include "farben.h"
#include "interr.h"
#include "listdialoge.h"
#include "modul.h"
#include "platform/text.h"
#include "uikit/mdiwindow.h"

// Clamped so that the cast meets one of the values 0 to 3 whatever the option holds: 7 becomes 3.
TZeitZoom TEditorOptionen::ZeitZoom() const { return static_cast<TZeitZoom>(std::clamp(e_.ZeitZoom.GetValue(), 0, 3)); }

TZeitRaster TEditorOptionen::ZeitRaster() const {
  return static_cast<TZeitRaster>(std::clamp(e_.ZeitRaster.GetValue(), 0, 3));
}

bool TEditorOptionen::AutoCheck() const { return e_.AutoCheck.GetValue(); }

bool TEditorOptionen::FarbBalkenZeigen() const { return e_.FarbBalkenZeigen.GetValue(); }

bool ZugStartenDialog(QWidget *owner, std::string &name, int &farbe) {
  QStringList farben;
  for (int f = 0; f < AnzahlEditorReglerFarben; ++f) farben << ReglerFarbeName(static_cast<TReglerFarbe>(f));
  QString text = platform::fromCp1252(name.substr(0, 255));
  int auswahl = 1;
  if (!MachEditListboxDialog(owner, QStringLiteral("Zug starten"), QStringLiteral("Zugname:"), text, 255,
                             QStringLiteral("Reglerfarbe"), auswahl, farben, 0))
    return false;
  name = platform::toCp1252(text);
  // The list counts from 1, the colours from 0: the first entry gives 0. On cancel name and farbe
  // stay untouched.
  farbe = auswahl - 1;
  return true;
}

// The module is built from plan_ and optionen_, so modul_ must stay declared after them; it is
// then also destroyed before them.
TEditorModul::TEditorModul(TEditorFahrplanDaten &plan, const TEinstellungen &einstellungen)
    : plan_(plan), optionen_(einstellungen), modul_(std::make_unique<TTimetableModul>(plan_, optionen_)) {
  modul_->ZugStartenDialog = ZugStartenDialog;
}

// Defined here because unique_ptr needs the complete TTimetableModul to delete it.
TEditorModul::~TEditorModul() = default;

void TEditorLinien::EditorenNeueDaten() {
  Lines.EditorenNeueDaten();
  neueFenster();
}

void TEditorLinien::EditorenNeuZeichnen() {
  Lines.EditorenNeuZeichnen();
  neueFenster();
}

void TEditorLinien::EditorenZeitspanneNeuZeichnen(int von, int bis) {
  for (TEditorFenster *f : modul_.Fenster()) f->ZeitspanneNeuZeichnen(von, bis);
}

bool TEditorLinien::Beschaeftigt() const { return !modul_.InsertZug.Idle() || !modul_.DragZug.Idle(); }

void TEditorLinien::AuswahlVerwerfen() { modul_.DragZug.KillCursor(); }

// An area of 1000 x 800 and nr 2 give 750 x 600 at (48, 48). In a small area of 480 x 320 the
// minimum applies, 400 x 300, and nr 5 is held at (80, 20) instead of (120, 120) so that the
// window stays inside.
QRect TEditorLinien::NormalGroesse(QSize bereich, int nr) {
  const int w = std::max(bereich.width() * 3 / 4, std::min(bereich.width(), 400));
  const int h = std::max(bereich.height() * 3 / 4, std::min(bereich.height(), 300));
  const int versatz = 24 * std::max(0, nr);
  const int x = std::clamp(versatz, 0, std::max(0, bereich.width() - w));
  const int y = std::clamp(versatz, 0, std::max(0, bereich.height() - h));
  return QRect(x, y, w, h);
}

void TEditorLinien::neueFenster() {
  // The property has three states: unset means not connected, false connected but not yet sized,
  // true sized. The check below keeps repeated refreshes from connecting a window twice.
  static const char *const angeschlossen = "fpNormalGroesse";
  for (uint16_t nr = 1; nr <= Lines.GetAnzahl(); ++nr) {
    TEditorFenster *f = Lines.GetEditor(nr);
    QMdiSubWindow *sub = f ? f->SubWindow() : nullptr;
    if (!sub || f->property(angeschlossen).isValid()) continue;
    f->setProperty(angeschlossen, false);
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, f,
                     [this, f, sub](Qt::WindowStates alt, Qt::WindowStates neu) {
                       const bool normal = !(neu & (Qt::WindowMinimized | Qt::WindowMaximized));
                       if (normal && !f->property(angeschlossen).toBool()) {
                         // Set before the call is queued, so further state changes meanwhile do
                         // not queue a second one.
                         f->setProperty(angeschlossen, true);
                         // After the sub-window has put back the geometry it kept; one that
                         // tiling or cascading placed stays there.
                         QMetaObject::invokeMethod(
                             sub,
                             [this, f, sub] {
                               // The state may have changed again before the queued call runs.
                               if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) return;
                               if (sub->property(AngeordnetProperty).toBool()) return;
                               if (QMdiArea *mdi = frame_->ClientWindow())
                                 sub->setGeometry(NormalGroesse(mdi->viewport()->size(), int(f->Farbe)));
                             },
                             Qt::QueuedConnection);
                       }
                     });
  }
}
