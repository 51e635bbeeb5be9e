/*
 * Follows the findings of the plan check from the raw TFehlerArray to the window that lists them.
 * The pure helpers for title, layout and line texts are tested with plain values, the rest through
 * a running frame: the check command opens a TListenFenster when there are findings and shows only
 * a message box when there are none. Tests that need a window with chosen findings skip the check
 * and call StartFehlerListenFenster directly.
 */
#include <QLabel>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "fehler.h"
#include "fehlerliste.h"
#include "platform/busycursor.h"
#include "platform/messagebox.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "testzuege.h"

using namespace platform;

namespace {
// The area also holds other windows, such as the network window; for these the cast gives null and
// they are skipped. The list follows subWindowList, whose default order is that of creation, so
// the oldest list window comes first.
QList<TListenFenster *> fehlerListen(TFenster &f) {
  QList<TListenFenster *> l;
  for (QMdiSubWindow *s : f.ClientWindow()->subWindowList())
    if (auto *w = qobject_cast<TListenFenster *>(s->widget())) l << w;
  return l;
}
}  // namespace

class FehlerListeTest : public EditorProgrammTest {
  Q_OBJECT
 private slots:
  // The frame has to be visible, because later tests wait for exposure and send mouse clicks to
  // its child windows.
  void init() {
    starten();
    fenster->show();
  }
  void cleanup() { beenden(); }

  void titel_data() {
    QTest::addColumn<QTime>("zeit");
    QTest::addColumn<QString>("titel");
    // The hour has no leading zero but the minutes keep two digits, so 9 and 5 become "9:05".
    // Seconds are dropped: 0:00:59 is still "0:00".
    QTest::newRow("fuenf nach neun") << QTime(9, 5) << "Fehlerliste von 9:05";
    QTest::newRow("mitternacht") << QTime(0, 0, 59) << "Fehlerliste von 0:00";
    QTest::newRow("abends") << QTime(23, 59) << "Fehlerliste von 23:59";
  }
  void titel() {
    QFETCH(QTime, zeit);
    QFETCH(QString, titel);
    QCOMPARE(FehlerListenTitel(zeit), titel);
  }

  void layout() {
    const RListenLayout l = ListenFensterLayout(400, 300);
    // Margins of 4 at each side leave 400 - 8 = 392. The reading field is 67 high and ends 3 above
    // the bottom, so it starts at 300 - 67 - 3 = 230. The list runs from 33 to 10 above that
    // field: 230 - 10 - 33 = 187.
    QCOMPARE(l.Anzahl, QRect(4, 3, 392, 20));
    QCOMPARE(l.Liste, QRect(4, 33, 392, 187));
    QCOMPARE(l.Lese, QRect(4, 230, 392, 67));
    // A tiny window: no negative sizes.
    const RListenLayout k = ListenFensterLayout(5, 50);
    // The width 5 - 8 and the list height 50 - 113 would be negative and are held at 0. Only sizes
    // are limited: the reading field's top, 50 - 70 = -20, stays negative.
    QCOMPARE(k.Liste, QRect(4, 33, 0, 0));
    QCOMPARE(k.Lese, QRect(4, -20, 0, 67));
  }

  // Counts by severity, lines in the order of the findings with their prefixes.
  void zeilenUndZusammenfassung() {
    TFehlerArray f;
    f.DazuString(TFehlerSchwere::warning, "eins");
    // The finding's text is in single bytes; FC is ü in Latin-1 and must arrive as that character
    // in the QString.
    f.DazuString(TFehlerSchwere::fatal, "zwei \xFC");
    f.DazuString(TFehlerSchwere::warning, "drei");
    const RFehlerListe l = FehlerListeAufbauen(f);
    QCOMPARE(l.Zeilen, (QStringList{"Warnung:  eins", "SCHWERER FEHLER:  zwei ü", "Warnung:  drei"}));
    QCOMPARE(l.Zusammenfassung(), QStringLiteral("2 Warnungen;  0 Fehler;  1 schwere Fehler:"));
    // Free empties the array, so the second summary starts counting from zero and the earlier
    // three findings no longer show.
    f.Free();
    f.DazuString(TFehlerSchwere::error, "x");
    QCOMPARE(FehlerListeAufbauen(f).Zusammenfassung(), QStringLiteral("0 Warnungen;  1 Fehler;  0 schwere Fehler:"));
  }

  void ohneBefundNurMeldung() {
    BahnhoefeDazu(*daten, {1, 1});
    ZugDazu(*daten, 1, "gut", {{1, 1, 480, 480}, {2, 1, 490, 490}});
    ScriptedMessageBoxes boxen;
    fenster->SendCommand(Cmd::CMDatenCheck);
    QCOMPARE(boxen.boxes().size(), size_t(1));
    QCOMPARE(boxen.last().caption, QStringLiteral("Fehlersuche beendet"));
    QCOMPARE(boxen.last().text, QStringLiteral("Alle Daten für gut befunden! :-)"));
    QCOMPARE(boxen.last().buttons(), unsigned(MB_OK));
    QVERIFY(fehlerListen(*fenster).isEmpty());
    // Depth 0 shows that a busy cursor set during the check has been given back by the time the
    // command returns.
    QCOMPARE(busyCursorDepth(), 0);
  }

  // From the menu: a window per check, each a snapshot the user can close.
  void befundeImFenster() {
    BahnhoefeDazu(*daten, {1, 1});
    // The two trains are built to give one finding of each severity: the single stop is the fatal
    // one, the empty name the warning. The summary and the row count below depend on exactly these
    // three.
    ZugDazu(*daten, 1, "kurz", {{1, 1, 480, 480}});
    ZugDazu(*daten, 0, "", {{1, 1, 480, 482}, {2, 1, 490, 490}});
    ScriptedMessageBoxes boxen;
    QVERIFY(fenster->MenuAction(Cmd::CMDatenCheck)->isEnabled());
    fenster->MenuAction(Cmd::CMDatenCheck)->trigger();
    QVERIFY(boxen.boxes().empty());
    QList<TListenFenster *> listen = fehlerListen(*fenster);
    QCOMPARE(listen.size(), 1);
    TListenFenster *w = listen.first();
    QCOMPARE(w->GetClassName(), QStringLiteral("FehlerListe"));
    QVERIFY(w->windowTitle().startsWith("Fehlerliste von "));
    QCOMPARE(w->AnzahlStatic->text(), QStringLiteral("1 Warnungen;  1 Fehler;  1 schwere Fehler:"));
    QCOMPARE(w->ListBox->model()->rowCount(), 3);
    QCOMPARE(w->ListBox->model()->index(0, 0).data().toString(),
             QStringLiteral("SCHWERER FEHLER:  Zug \"kurz\": Nur ein Datum vorhanden (Minimum ist zwei)"));
    QCOMPARE(w->ListBox->model()->index(1, 0).data().toString(),
             QStringLiteral("Warnung:  Zug mit interner Nummer #2 hat keinen Namen"));
    QVERIFY(w->LeseStatic->text().isEmpty());

    // The plan changes, a second check opens a second window; the first stays as it was.
    daten->ZugLoeschen(1);
    fenster->SendCommand(Cmd::CMDatenCheck);
    listen = fehlerListen(*fenster);
    QCOMPARE(listen.size(), 2);
    // Train 1 caused the fatal finding and is gone now, yet the first window keeps its three rows,
    // since it doesn't read the plan again.
    QCOMPARE(w->ListBox->model()->rowCount(), 3);

    // The user closes the first one.
    w->SubWindow()->close();
    // Closing only schedules the deletion. Without delivering the deferred deletes here the closed
    // window would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fehlerListen(*fenster).size(), 1);
  }

  // A new window lies wholly inside the frame's client area, beside the
  // network window or over it, and never larger than the area.
  void imSichtbarenBereich() {
    TFehlerArray f;
    f.DazuString(TFehlerSchwere::warning, "eins");
    // The second size shrinks the frame while the three windows of the first round are still open;
    // only each newly made window is measured, against the area as it is at that moment.
    for (const QSize groesse : {QSize(800, 600), QSize(400, 300)}) {
      fenster->resize(groesse);
      QVERIFY(QTest::qWaitForWindowExposed(fenster.get()));
      const QRect bereich = fenster->ClientWindow()->viewport()->rect();
      for (int i = 0; i < 3; ++i) {
        TListenFenster *w = StartFehlerListenFenster(fenster.get(), f, QTime(9, 5));
        QVERIFY2(bereich.contains(w->SubWindow()->geometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 outside %5x%6")
                                                                              .arg(w->SubWindow()->width())
                                                                              .arg(w->SubWindow()->height())
                                                                              .arg(w->SubWindow()->x())
                                                                              .arg(w->SubWindow()->y())
                                                                              .arg(bereich.width())
                                                                              .arg(bereich.height())));
      }
    }
  }

  // A selected line shows whole below the list, also at its longest (prefix and 255 characters).
  void leseText() {
    TFehlerArray f;
    // The text is cut to 255 of its 300 characters. With the prefix of 18 characters, both blanks
    // included, the longest line has 18 + 255 = 273.
    const std::string lang(300, 'x');
    f.DazuString(TFehlerSchwere::fatal, lang);
    f.DazuString(TFehlerSchwere::warning, "kurz");
    TListenFenster *w = StartFehlerListenFenster(fenster.get(), f, QTime(9, 5));
    QCOMPARE(w->windowTitle(), QStringLiteral("Fehlerliste von 9:05"));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // visualRect counts in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    const QRect r = w->ListBox->visualRect(w->ListBox->model()->index(0, 0));
    QTest::mouseClick(w->ListBox->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(w->LeseStatic->text(), "SCHWERER FEHLER:  " + QString(255, 'x'));
    QCOMPARE(w->LeseStatic->text().size(), 273);
    QTest::keyClick(w->ListBox, Qt::Key_Down);
    QCOMPARE(w->LeseStatic->text(), QStringLiteral("Warnung:  kurz"));
    // The layout follows the window.
    w->SubWindow()->resize(300, 260);
    QCOMPARE(w->ListBox->geometry(), ListenFensterLayout(w->width(), w->height()).Liste);
  }
};

REGISTER_TEST(FehlerListeTest);
#include "fehlerliste_test.moc"
