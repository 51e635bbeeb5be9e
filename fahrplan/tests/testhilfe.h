// Small helpers of the editor's tests.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <memory>

#include "datenbank.h"
#include "editordaten.h"
#include "einstellungen.h"
#include "hauptfen.h"
#include "uikit/dialog.h"

// Clicks the button with the control id inside a dialog.
inline void KlickKnopf(QWidget *dlg, int id) {
  auto *b = qobject_cast<QAbstractButton *>(FindControl(dlg, id));
  QVERIFY2(b, qPrintable(QStringLiteral("no button %1").arg(id)));
  QTest::mouseClick(b, Qt::LeftButton);
}

// The program objects the start sequence makes (database link, settings, plan
// document, frame), for tests of whole windows; beenden() takes them down in
// the reverse order.
class EditorProgrammTest : public QObject {
 protected:
  std::unique_ptr<TBahnhofsDatenbank> db;
  std::unique_ptr<TEinstellungen> einst;
  std::unique_ptr<TEditorFahrplanDaten> daten;
  std::unique_ptr<TFenster> fenster;

  void starten() {
    db = std::make_unique<TBahnhofsDatenbank>();
    SetDatenbank(db.get());
    einst = std::make_unique<TEinstellungen>();
    daten = std::make_unique<TEditorFahrplanDaten>();
    SetFahrplanDaten(daten.get());
    fenster = std::make_unique<TFenster>();
  }
  void beenden() {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetFahrplanDaten(nullptr);
    daten.reset();
    einst.reset();
    SetDatenbank(nullptr);
    db.reset();
  }
};
