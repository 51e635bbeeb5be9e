// Small helpers of the editor's tests.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <functional>
#include <memory>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editorfenster.h"
#include "hauptfen.h"
#include "modul.h"
#include "netzfenster.h"
#include "platform/filedialog.h"
#include "sitzung.h"
#include "uikit/dialog.h"

// The network window's dialogs answered by the test: the station chosen, the
// new line's name and colour entry (false: cancelled); the information dialogs do nothing.
struct TNetzDialogeSkript : TNetzDialoge {
  std::function<uint16_t()> Bahnhof = [] { return uint16_t(0); };
  std::function<bool(QString &name, int &auswahl, const QStringList &farben)> Linie =
      [](QString &, int &, const QStringList &) { return false; };
  uint16_t BahnhofWaehlen(QWidget *, const QString &) override { return Bahnhof(); }
  bool NeueLinie(QWidget *, QString &name, int &auswahl, const QStringList &farben) override {
    return Linie(name, auswahl, farben);
  }
  void BfInfo(QWidget *, uint16_t) override {}
  void LinienInfo(TNetzFenster *, uint16_t) override {}
};

// Clicks the button with the control id inside a dialog.
inline void KlickKnopf(QWidget *dlg, int id) {
  auto *b = qobject_cast<QAbstractButton *>(FindControl(dlg, id));
  QVERIFY2(b, qPrintable(QStringLiteral("no button %1").arg(id)));
  QTest::mouseClick(b, Qt::LeftButton);
}

// The program objects the start sequence makes (the session with its
// database link, settings and plan document; the frame), for tests of whole
// windows; beenden() takes them down in the reverse order.
class EditorProgrammTest : public QObject {
 protected:
  std::unique_ptr<TEditorSitzung> sitzung;
  TBahnhofsDatenbank *db = nullptr;
  TEinstellungen *einst = nullptr;
  TEditorFahrplanDaten *daten = nullptr;
  std::unique_ptr<TFenster> fenster;

  void starten() {
    sitzung = std::make_unique<TEditorSitzung>();
    db = &sitzung->Datenbank();
    einst = &sitzung->Einstellungen();
    daten = &sitzung->Plan();
    fenster = std::make_unique<TFenster>(*sitzung);
  }
  void beenden() {
    fenster.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    daten = nullptr;
    einst = nullptr;
    db = nullptr;
    sitzung.reset();
  }

  // Lets the event loop run and the windows handed to deleteLater go.
  void warten() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // Opens the plan file through the scripted open dialog.
  void oeffnen(const QString &datei) {
    platform::ScriptedFileDialogs dialoge;
    dialoge.answer(datei);
    fenster->SendCommand(Cmd::CMFileOpen);
    QApplication::processEvents();
  }
  TTimetableModul &modul() { return sitzung->Modul(); }
  // Restores the line's window at 640 x 500 and makes it the active one.
  TEditorFenster *aktivieren(uint16_t nr) {
    TEditorFenster *f = fenster->EditorFenster(nr);
    if (!f) return nullptr;
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(648, 530);
    fenster->ClientWindow()->setActiveSubWindow(f->SubWindow());
    QApplication::processEvents();
    f->resize(640, 500);
    QApplication::processEvents();
    return f;
  }
  // The pixel of a station's track at a time in a timetable window.
  static QPoint punkt(TEditorFenster *f, uint16_t station, uint16_t gleis, int zeit) {
    return QPoint(f->Sheet->Ort2X(ROrtRef{f->Pfad().at(station - 1), gleis}), f->Umrechner.Zeit2Y(zeit));
  }
};
