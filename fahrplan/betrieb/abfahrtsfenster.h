// A station's departure board "Abfahrten – NAME": the next departures from the
// model time on (time, train, track, destination, "über") and the next
// arrivals, trains due within two model minutes highlighted. It follows every
// change of the plan; when the plan is replaced it follows the station of the
// same name, or closes when the new plan has none.
#pragma once

#include <string>

#include "abfahrtstafel.h"
#include "uikit/mdiwindow.h"

class TBetrieb;

class TAbfahrtsFenster : public TFahrplanMDIchild {
  Q_OBJECT
 public:
  TAbfahrtsFenster(TNewMDIWindow *frame, TBetrieb &betrieb, uint16_t bahnhof);

  // Opens a new board of the station (1-based) as a document window.
  static TAbfahrtsFenster *Oeffnen(TBetrieb &betrieb, uint16_t bahnhof);
  // "Abfahrten – NAME".
  static QString Titel(const std::string &name1252);

  uint16_t Bahnhof() const { return bahnhof_; }
  const betrieb::RTafelStand &Stand() const { return stand_; }
  // Rows that fit in the window (departures, arrivals).
  std::size_t AbfahrtsZeilen() const;
  std::size_t AnkunftsZeilen() const;

  void Size(int, int) override { neuerStand(); }
  QString GetClassName() const override { return QStringLiteral("Abfahrten"); }

 protected:
  void paintEvent(QPaintEvent *e) override;

 private:
  void neueTafel();
  void neuerStand();
  void planNeu();
  bool bahnhofSuchen();
  int zeilenHoehe() const;
  TBetrieb &betrieb_;
  uint16_t bahnhof_;
  std::string name_;  // Windows-1252
  betrieb::TAbfahrtstafel tafel_;
  betrieb::RTafelStand stand_;
  bool pruefen_ = false;
};
