// Small helpers of the print program's tests.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "platform/coreuihooks.h"
#include "platform/profile.h"
#include "ressourcen.h"
#include "trassikplan.h"
#include "uikit/dialog.h"

// What the tests' fatal handler throws.
struct FatalAbbruch {
  std::string text;
};

// What a test program of druck sets up once its application exists: the
// resources, the UI hooks and the library imports; a fatal plan failure throws.
// False when an import is missing.
inline bool DruckTestsEinrichten() {
  DruckRessourcenLaden();
  platform::installCoreUiHooks();
  if (const uint16_t fehlt = DruckImporteBinden()) {
    qCritical("ordinal %d missing", fehlt);
    return false;
  }
  SetFatalerFehler([](const std::string &text) { throw FatalAbbruch{text}; });
  return true;
}

inline QString Fixture(const char *name) { return QStringLiteral(FAHRPLAN_TEST_DATA "/") + QLatin1String(name); }

// Writes a plan text (lines joined with CR LF) to a file.
inline QString PlanSchreiben(const QString &pfad, const QStringList &zeilen) {
  QFile f(pfad);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  f.write((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  return pfad;
}

// The small fixture plan with other trains.
inline QStringList KleinerPlan(const QStringList &zuege) {
  QStringList z = {"Fahrplan-Dateiformat V0.2",
                   "",
                   "[Knoten]",
                   "BAHNHOF 0.10000/0.50000 Altdorf Ad",
                   "GLEIS 1 100",
                   "GLEIS 2 100",
                   "",
                   "BAHNHOF 0.50000/0.50000 Bergheim Bh",
                   "GLEIS Gl_3 100",
                   "GLEIS 12 100",
                   "GLEIS 2 100",
                   "",
                   "BAHNHOF 0.90000/0.50000 Cstadt Cs",
                   "GLEIS 1 100",
                   "",
                   "[Kanten]",
                   "LibEdge 2 1",
                   "LibEdge 3 2",
                   "",
                   "[Linien]",
                   "LINE rot Hauptbahn 1 3",
                   "LINE blau Kurzbahn 1 2",
                   "",
                   "[Zuege]"};
  z << zuege << "";
  return z;
}

// A crowded sheet of three stations: 300 trains within five hours, their
// labels lying on each other.
inline QStringList VollerPlan() {
  static const char *const regler[] = {"blau", "braun", "grau", "gelb", "violett"};
  QStringList z;
  for (int i = 0; i < 300; ++i) {
    const int t = 480 + i;
    z << QString("ZUG %1 Zug_%2").arg(regler[i % 5]).arg(i);
    if (i % 2)
      z << QString("START 3,1 %1").arg(t) << QString("MITTE 2,%1 %2 %3").arg(1 + i % 3).arg(t + 7).arg(t + 9)
        << QString("ENDE 1,%1 %2").arg(1 + i % 2).arg(t + 19);
    else
      z << QString("START 1,%1 %2").arg(1 + i % 2).arg(t)
        << QString("MITTE 2,%1 %2 %3").arg(1 + i % 3).arg(t + 9).arg(t + 9) << QString("ENDE 3,1 %1").arg(t + 17);
    z << "";
  }
  return KleinerPlan(z);
}

// Empties Druck.ini.
// The page count of a PDF file as pdfinfo reads it; -1 when it reads none.
inline int Seiten(const QString &pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished(30000);
  for (const QString &z : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
    if (z.startsWith(QLatin1String("Pages:"))) return z.mid(6).trimmed().toInt();
  return -1;
}

inline void DruckIniLeeren() { QFile::remove(platform::profilePath(QStringLiteral("Druck.ini"))); }

inline void KlickKnopf(QWidget *dlg, int id) {
  auto *b = qobject_cast<QAbstractButton *>(FindControl(dlg, id));
  QVERIFY2(b, qPrintable(QStringLiteral("no button %1").arg(id)));
  QTest::mouseClick(b, Qt::LeftButton);
}

// Runs f on the next modal dialog once it is shown (f gets the dialog).
inline void BeimNaechstenDialog(std::function<void(QWidget *)> f, QWidget *vorher = nullptr) {
  QTimer::singleShot(0, [f = std::move(f), vorher] {
    // The waiting step holds itself only weakly; each pending timer keeps it alive.
    auto warte = std::make_shared<std::function<void()>>();
    auto versuche = std::make_shared<int>(0);
    std::weak_ptr<std::function<void()>> selbst = warte;
    *warte = [f, vorher, selbst, versuche] {
      QWidget *d = QApplication::activeModalWidget();
      if (d == nullptr || d == vorher || !d->isVisible()) {
        if (++*versuche > 2000) {  // 10 s without the dialog: give up
          qWarning("BeimNaechstenDialog: no dialog appeared");
          return;
        }
        if (auto weiter = selbst.lock()) QTimer::singleShot(5, [weiter] { (*weiter)(); });
        return;
      }
      f(d);
    };
    (*warte)();
  });
}

// Drags the first icon of the stock onto the right end of the sheet.
template <class Dialog>
void LinieAufsPapier(Dialog *d) {
  const QPoint von = d->Lager->mapTo(d, QPoint(30, d->Lager->Icons[0].Mitte));
  const QPoint nach = d->Papier->mapTo(d, QPoint(d->Papier->width() - 5, 40));
  QTest::mousePress(d, Qt::LeftButton, {}, von);
  QTest::mouseMove(d, von + QPoint(15, 15));
  QTest::mouseMove(d, nach);
  QTest::mouseRelease(d, Qt::LeftButton, {}, nach);
}
