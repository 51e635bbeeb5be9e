// The list window "Züge unterwegs": every train running at the model time with
// where the plan has it and its next stop.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "uikit/mdiwindow.h"
#include "unterwegs.h"

class QLabel;
class QTableView;
class TBetrieb;

class TUnterwegsModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TUnterwegsModell(TBetrieb &betrieb, QObject *parent = nullptr);
  // The trains at the current model minute; a reset of the rows only when they changed.
  void Erneuern(bool planNeu);
  const std::vector<betrieb::RUnterwegs> &Zeilen() const { return zeilen_; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  TBetrieb &betrieb_;
  std::vector<betrieb::RUnterwegs> zeilen_;
};

class TUnterwegsFenster : public TFahrplanMDIchild {
  Q_OBJECT
 public:
  TUnterwegsFenster(TNewMDIWindow *frame, TBetrieb &betrieb);
  // The one list of the session, made or brought to the front.
  static TUnterwegsFenster *Zeigen(TBetrieb &betrieb);

  TUnterwegsModell &Modell() { return modell_; }
  void Size(int w, int h) override;
  QString GetClassName() const override { return QStringLiteral("ZuegeUnterwegs"); }

 private:
  void kopf();
  TBetrieb &betrieb_;
  TUnterwegsModell modell_;
  QLabel *kopf_;
  QTableView *tabelle_;
};
