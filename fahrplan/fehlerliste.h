// List windows of the frame: a summary line, a list of text lines and, below
// it, the whole text of the selected line. The error list of the full data
// check is one of them; the data check command itself lives here too.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>

#include "records.h"
#include "uikit/mdiwindow.h"

class QLabel;
class QListView;
class QStringListModel;
class TFahrplanDaten;
class TFehlerArray;

// Where the three controls of a list window go in a drawing area of w by h
// pixels; heights that would be negative in a small window are 0.
struct RListenLayout {
  QRect Anzahl;  // the summary line
  QRect Liste;   // the list box
  QRect Lese;    // the reading text
};
RListenLayout ListenFensterLayout(int w, int h);

// A document window with a list of lines that the user may close. It copies
// what it shows; it is a snapshot and never changes afterwards.
class TListenFenster : public TFahrplanMDIchild {
  Q_OBJECT
 public:
  // klasse: the window class name, which also names its icon resource.
  TListenFenster(TNewMDIWindow *frame, QString klasse, const QString &titel, const QString &zusammenfassung,
                 QStringList zeilen);

  QString GetClassName() const override { return klasse_; }
  void Size(int width, int height) override;
  // The selection changed: the reading text shows the selected line whole.
  void IDListBox();

  QLabel *AnzahlStatic;
  QListView *ListBox;  // control 101
  QLabel *LeseStatic;  // control 102
  QStringList Eintraege;

 private:
  QString klasse_;
  QStringListModel *modell_;
};

// The prefix of a finding's line: "Warnung:  ", "Fehler:  ", "SCHWERER FEHLER:  ".
QString SchwerePraefix(TFehlerSchwere s);
// "Fehlerliste von " with the hour and the two-digit minute of the time.
QString FehlerListenTitel(const QTime &zeit);

// What an error list shows of a findings list.
struct RFehlerListe {
  QStringList Zeilen;  // prefix and description, in the order of the findings
  int Warnungen = 0, Fehler = 0, Schwere = 0;
  QString Zusammenfassung() const;  // "2 Warnungen;  0 Fehler;  1 schwere Fehler:"
};
RFehlerListe FehlerListeAufbauen(const TFehlerArray &fehler);

// Opens and shows an error list window "FehlerListe" for the findings (the
// caller keeps them); the title carries the given time.
TListenFenster *StartFehlerListenFenster(TNewMDIWindow *parent, const TFehlerArray &fehler,
                                         const QTime &zeit = QTime::currentTime());

// The full data check of the plan document (command 120): an error list window
// when there are findings, else the message "Fehlersuche beendet".
void DatenCheck(TNewMDIWindow *frame, TFahrplanDaten &plan);
