// The main window "Bahnhofs-Browser": the stations of the open database sorted
// by name, the file text, the info group of the selected station, the menu
// "Gondrel", the button bar and the status line, and the commands on them.
#pragma once

#include <QStringList>

#include <functional>
#include <vector>

#include "bfzugang.h"
#include "platform/dateiwaechter.h"
#include "uikit/mdiwindow.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

// Command numbers of the menu, the bar and the accelerators.
namespace GCmd {
enum : uint16_t {
  CMNeu = 101,
  CMOeffnen = 102,
  CMAuffrischen = 103,
  CMHinzufuegen = 201,
  CMLoeschen = 202,
  CMEditieren = 203,
  CMInfo = 301,
  CMStatus = 302,
  CMHilfe = 401,
  CMHilfeIndex = 402,
  CMHoch = 501,
  CMRunter = 502,
  CMAltX = 23338,
};
}

const std::vector<RMenueEintrag> &GondrelMenue();
const RButtonZeileDef &GondrelButtonZeileDef();
// The status hint of a command; empty for none.
QString GondrelMenueBeschreibung(uint16_t cm);

class TBahnhofsBrowser : public TNewMDIWindow {
  Q_OBJECT
 public:
  // The station editor the add and edit commands run on a local station (the
  // tracks it must keep: 0 = at least one); true when confirmed.
  using TEditor = std::function<bool(QWidget *parent, bf::TBfBahnhof &station, uint16_t minGleise)>;

  TBahnhofsBrowser(TBfDatenbank &db, TEditor editor);
  ~TBahnhofsBrowser() override;

  TBfDatenbank &Datenbank;
  TEditor BahnhofsEditor;
  std::vector<uint16_t> BfNummern;

  QLabel *DateiTextFeld = nullptr;
  QListWidget *Liste = nullptr;  // id 42
  QGroupBox *InfoGruppe = nullptr;
  QLabel *ZusammenfassungFeld = nullptr;
  QPlainTextEdit *InfoFeld = nullptr;

  // The start after the window is shown, with the command-line arguments
  // (without the program name); false when the program must end.
  bool Start(const QStringList &argumente);

  // Rebuilds list, file text and info group from the database; selects s.
  void Refresh(uint16_t s = 0);
  // The enumeration's private message: appends a station number.
  void WMUserBahnhof(uint16_t nr);
  // Shows station nr in the info group (0 clears it).
  void InfoGroupDisplayData(uint16_t nr);
  // The station of the selected entry, 0 when none.
  uint16_t GewaehlterBahnhof() const;

  void CMNeu();
  void CMOeffnen();
  void CMHinzufuegen();
  void CMLoeschen();
  void CMEditieren();
  void CMInfo();
  void CMHoch();
  void CMRunter();

  // Closes the open database; false when the library could not write it.
  bool Schliessen();

  void SizeClient(int x, int y, int w, int h) override;
  QString GetMenueBeschreibung(uint16_t cm) override;
  bool CanClose() override;

  // The browser whose list the enumeration fills.
  static TBahnhofsBrowser *Instanz();

  // Watches the open database's file: another program's save shows at once.
  platform::DateiWaechter Waechter;
  // Rebuilds the list from the file as another program saved it, keeping the
  // selected station (by its name); answers the station that had the number nr
  // before, 0 when it is gone.
  uint16_t NachLesen(uint16_t nr);

 private:
  // The watcher's signal: the list follows another program's save.
  void FremdeSicherung();
  void InternerFehler(const QString &text);
  // Saves the database after a change; answers the station to select afterwards
  // (nr, or 0 when nr is no longer that station).
  uint16_t Sichern(uint16_t nr, const bf::TBfBahnhof *station);
  void Waehlen(int zeile);
  void KnoepfeZeigen(bool offen);
};

// The about dialog "InfoGondrel".
void InfoGondrel(QWidget *parent);
QString GondrelVersion();
