// Whole timetable windows in a frame: mouse interactions through QTest with
// scripted message boxes, the layout and the painted picture.
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QWheelEvent>
#include <QTest>

#include <memory>
#include <random>

#include "editorfenster.h"
#include "line.h"
#include "modul.h"
#include "platform/messagebox.h"
#include "platform/resources.h"
#include "platform/tests/testregistry.h"
#include "testplan.h"
#include "uikit/mdiwindow.h"
#include "uikit/statuszeile.h"

namespace {

// A frame with the red line A (2 tracks) - B (1 track) - C (3 tracks) and its
// window shown at 640 x 500.
struct Fenster {
  TTestPlan plan{{2, 1, 3}};
  TFesteEinstellungen einst;
  std::unique_ptr<TNewMDIWindow> frame;
  std::unique_ptr<TTimetableModul> modul;
  std::unique_ptr<TLineArray> lines;
  TEditorFenster *f = nullptr;
  QString dialogName;

  Fenster() {
    plan.Daten.LinieDazu(1, 3, "Hauptbahn", rot);
    frame = std::make_unique<TNewMDIWindow>(QStringLiteral("Fahrplan-Editor"), std::vector<RMenueEintrag>{},
                                            RButtonZeileDef{});
    frame->resize(1000, 800);
    frame->show();
    modul = std::make_unique<TTimetableModul>(plan.Zugriff, einst);
    modul->ZugStartenDialog = [this](QWidget *, std::string &name, int &farbe) {
      dialogName = U(name);
      farbe = 1;
      return true;
    };
    lines = std::make_unique<TLineArray>(*modul, frame.get());
    plan.Daten.BeiZuegen = [this] { lines->EditorenNeuZeichnen(); };
    lines->EditorenNeueDaten();
    f = lines->GetEditor(1);
  }
  ~Fenster() {
    lines.reset();
    modul.reset();
  }
  void zeigen(int w = 640, int h = 500) {
    f->SubWindow()->showNormal();
    f->SubWindow()->resize(w + 8, h + 30);
    QApplication::processEvents();
    // The child's own size is what the layout sees.
    f->resize(w, h);
    QApplication::processEvents();
  }
  QWidget *blatt() const { return f->Sheet->Client(); }
  QPoint punkt(uint16_t bf, uint16_t gleis, int zeit) const {
    return QPoint(f->Sheet->Ort2X(plan.Ort(bf, gleis)), f->Umrechner.Zeit2Y(zeit));
  }
  void klick(QPoint p) {
    QTest::mousePress(blatt(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(blatt(), Qt::LeftButton, {}, p);
  }
  QString status() const { return frame->StatusZeile->HintText; }
};

QColor farbe(const QImage &img, int x, int y) { return img.pixelColor(x, y); }

}  // namespace

class EditorFensterTest : public QObject {
  Q_OBJECT
 private slots:
  void aufbau() {
    Fenster w;
    QCOMPARE(w.f->windowTitle(), QStringLiteral("Fahrplan - Hauptbahn"));
    QCOMPARE(w.f->GetClassName(), QStringLiteral("Editor_rot"));
    QVERIFY(w.f->SubWindow()->isMinimized());
    QCOMPARE(w.f->Sheet->SpaltenArray.GetAnzahl(), uint16_t(0));  // no columns while minimised
    QCOMPARE(w.f->AnzahlBahnhoefe(), 3);
    QCOMPARE(w.f->SchriftFarbe, QColor(0, 0, 0));
    w.zeigen();
    // 640 wide, no trains: colour bar 2 wide; sheet 640 - 2 - 39 = 599
    QCOMPARE(w.f->Sheet->geometry(), QRect(19, 29, 599, 451));
    QCOMPARE(w.f->FarbBalken->geometry(), QRect(634, 29, 2, 451));
    QCOMPARE(w.f->Vertical->geometry(), QRect(640 - 2 - 21, 29, 18, 451));
    QCOMPARE(w.f->Sheet->SpaltenArray.GetAnzahl(), uint16_t(8));
    // Minimised and restored at the same size: the columns come back.
    w.f->SubWindow()->showMinimized();
    QApplication::processEvents();
    QCOMPARE(w.f->Sheet->SpaltenArray.GetAnzahl(), uint16_t(0));
    w.f->SubWindow()->showNormal();
    QApplication::processEvents();
    QCOMPARE(w.f->Sheet->SpaltenArray.GetAnzahl(), uint16_t(8));
    QCOMPARE(int(w.f->Horizontal->Gesammt), 599);
    QCOMPARE(int(w.f->Vertical->Seite), 7);  // 449 pixels at 1 per minute
    for (const char *zeiger : {"totenkopf", "start", "weiter", "ziel"}) {
      bool da = false;
      const QCursor c = platform::loadCursor(QString::fromLatin1(zeiger), &da);
      QVERIFY2(da && c.shape() == Qt::BitmapCursor, zeiger);
    }
    QMenu *m = w.f->LoadBearbeitenMenu();
    QCOMPARE(m->actions().size(), 8);  // after separators the train-path commands and the track occupancy
    QCOMPARE(m->actions()[0]->text(), QStringLiteral("Zug &starten"));
    QCOMPARE(m->actions()[2]->data().toInt(), 303);
    QVERIFY(m->actions()[3]->isSeparator() && m->actions()[6]->isSeparator());
    QCOMPARE(m->actions()[7]->text(), QStringLiteral("&Gleisbelegung"));
    QCOMPARE(m->actions()[7]->data().toInt(), 306);
    delete m;
  }

  void zugMitDreiHaltenZeichnen() {
    Fenster w;
    w.zeigen();
    QVERIFY(w.f->WMCommand(CM_ZUGSTARTEN));
    QCOMPARE(w.dialogName, QStringLiteral("Zug #1"));
    QCOMPARE(w.modul->InsertZug.Status, es_start);
    w.klick(w.punkt(1, 1, 60));
    QCOMPARE(w.status(), QStringLiteral("Start in A auf Gleis 1 um 1h 00min"));
    QTest::mouseMove(w.blatt(), w.punkt(2, 1, 75));  // hovering shows the position
    QCOMPARE(w.status(), QStringLiteral("B auf Gleis 1 um 1h 15min"));
    w.klick(w.punkt(2, 1, 75));
    QCOMPARE(w.status(), QStringLiteral("Ankunft in B auf Gleis 1 um 1h 15min"));
    // A double click's second press is the double click alone: it sets nothing.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, w.punkt(2, 1, 75), w.blatt()->mapToGlobal(w.punkt(2, 1, 75)),
                    Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w.blatt(), &dbl);
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, w.punkt(2, 1, 75));
    QCOMPARE(w.status(), QStringLiteral("Ankunft in B auf Gleis 1 um 1h 15min"));
    QCOMPARE(int(w.modul->InsertZug.EditierterZug.Halte.size()), 2);
    QTest::mousePress(w.blatt(), Qt::LeftButton, {}, w.punkt(2, 1, 75));
    QCOMPARE(w.status(), QStringLiteral("Durchfahrt in B auf Gleis 1 um 1h 15min"));
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, w.punkt(2, 1, 75));
    w.klick(w.punkt(3, 2, 90));
    QCOMPARE(w.modul->InsertZug.Status, es_weiter);
    QVERIFY(w.f->WMCommand(CM_ZUGFERTIG));
    QCOMPARE(w.modul->InsertZug.Status, es_nix);
    QCOMPARE(w.plan.Daten.ZuegeGetAnzahl(), uint16_t(1));
    const auto h = w.plan.Halte(1);
    QCOMPARE(int(h.size()), 3);
    QCOMPARE(h[0], (RHalt{w.plan.Ort(1, 1), 60, 60}));
    QCOMPARE(h[1], (RHalt{w.plan.Ort(2, 1), 75, 75}));
    QCOMPARE(h[2], (RHalt{w.plan.Ort(3, 2), 90, 90}));
    QCOMPARE(w.plan.Zugriff.GetZugRegler(1), uint8_t(rf_blau));
    QVERIFY(w.plan.Daten.GetVeraendert());
    // The colour bar had no colour: it makes room for the first one.
    QApplication::processEvents();
    QCOMPARE(w.f->FarbBalken->width(), 10);
  }

  void falschesZielWirdAbgelehnt() {
    Fenster w;
    w.zeigen();
    platform::ScriptedMessageBoxes boxen;
    w.f->WMCommand(CM_ZUGSTARTEN);
    w.klick(w.punkt(1, 1, 60));
    QTest::mousePress(w.blatt(), Qt::LeftButton, {}, w.punkt(3, 1, 80));
    QCOMPARE(w.status(), QStringLiteral("Zug muß in benachbartem Bahnhof zu späterer Zeit ankommen!!!"));
    boxen.answer(platform::IDRETRY);
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, w.punkt(3, 1, 80));
    QCOMPARE(int(boxen.boxes().size()), 1);
    QCOMPARE(boxen.last().caption, QStringLiteral("Letzten Klick wiederholen!!?"));
    QCOMPARE(boxen.last().text, QStringLiteral("Ungültige Zielposition (C auf Gleis 1 um 1h 20min)"));
    QCOMPARE(boxen.last().owner, static_cast<QWidget *>(w.f->SubWindow()));  // over the timetable window
    QCOMPARE(w.modul->InsertZug.Status, es_ziel);
    QCOMPARE(int(w.modul->InsertZug.EditierterZug.Halte.size()), 1);
    // Cancel in the question ends the entry with the error beep.
    QTest::mousePress(w.blatt(), Qt::LeftButton, {}, QPoint(w.punkt(1, 0, 0).x(), 100));
    boxen.answer(platform::IDCANCEL);
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, QPoint(w.punkt(1, 0, 0).x(), 100));
    QCOMPARE(w.modul->InsertZug.Status, es_nix);
    QCOMPARE(boxen.beeps().size(), size_t(1));
  }

  void klicksOhneZiel() {
    Fenster w;
    w.zeigen();
    platform::ScriptedMessageBoxes boxen;
    w.klick(QPoint(300, 200));  // no train anywhere
    QCOMPARE(w.status(), QStringLiteral("nichts angewählt..."));
    QTest::mousePress(w.blatt(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w.blatt(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(boxen.beeps().size(), size_t(1));
    // After 24:00 (the last page starts at 17:00) and in a minimised window.
    w.f->Vertical->SetPosition(17);
    w.f->WMCommand(CM_ZUGSTARTEN);
    boxen.answer({platform::IDRETRY, platform::IDRETRY});
    w.klick(QPoint(w.punkt(1, 1, 0).x(), 440));
    QCOMPARE(boxen.last().text, QStringLiteral("Ungültige Startposition (A auf Gleis 1 um [keine Zeit])"));
    w.f->SubWindow()->showMinimized();
    QApplication::processEvents();
    w.f->NeueDaten();  // new data while minimised: no columns
    QCOMPARE(w.f->Sheet->SpaltenArray.GetAnzahl(), uint16_t(0));
    w.f->Sheet->WMlButtonDown(QPoint(10, 10));
    w.f->Sheet->WMlButtonUp(QPoint(10, 10));
    QCOMPARE(boxen.last().text, QStringLiteral("Ungültige Startposition (nirgendwo um [keine Zeit])"));
    QCOMPARE(boxen.unscripted(), 0);
  }

  void fahrtZiehen() {
    Fenster w;
    w.plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 60}, {2, 1, 75, 80}, {3, 1, 95, 95}});
    w.zeigen();
    platform::ScriptedMessageBoxes boxen;
    const int xStrecke = w.punkt(1, 0, 0).x();
    QTest::mousePress(w.blatt(), Qt::LeftButton, {}, QPoint(xStrecke, 67));  // (75 + 60) / 2
    QCOMPARE(w.status(), QStringLiteral("Fahrt von RE 7 von A auf Gleis 1 nach B auf Gleis 1; Fahrzeit=15min"));
    QTest::mouseMove(w.blatt(), QPoint(xStrecke, 60));
    QTest::mouseMove(w.blatt(), QPoint(xStrecke, 80));  // beyond the next departure - run time
    QCOMPARE(w.status(), QStringLiteral("zu spät"));
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, QPoint(xStrecke, 80));
    QCOMPARE(boxen.boxes().size(), size_t(0));
    const auto h = w.plan.Halte(1);
    QCOMPARE(h[0].abZeit, TZeit(53));
    QCOMPARE(h[1].anZeit, TZeit(68));
    QCOMPARE(h[1].abZeit, TZeit(80));
    QVERIFY(w.plan.Daten.GetVeraendert());
    QVERIFY(w.modul->DragZug.Idle());
  }

  // While a train is dragged the screen shows what a whole repaint shows: no
  // piece of an old name box or label stays behind the moving segment.
  void ziehenLaesstNichtsStehen_data() {
    QTest::addColumn<int>("station");  // the stop whose arrival (or departure) is dragged
    QTest::addColumn<bool>("ankunft");
    QTest::addColumn<int>("bis");  // to this time
    QTest::newRow("arrival up") << 2 << true << 64;
    QTest::newRow("arrival down") << 2 << true << 98;
    QTest::newRow("last arrival down") << 3 << true << 200;
    QTest::newRow("departure down") << 2 << false << 118;
  }
  void ziehenLaesstNichtsStehen() {
    QFETCH(int, station);
    QFETCH(bool, ankunft);
    QFETCH(int, bis);
    Fenster w;
    w.plan.Zug(rf_blau, "Nachtzug 1234", {{1, 1, 60, 60}, {2, 1, 100, 110}, {3, 1, 120, 120}});
    w.zeigen(300, 400);  // narrow sections: the name is wider than a run
    platform::ScriptedMessageBoxes boxen;
    boxen.answer(platform::IDOK);
    const int x = w.punkt(uint16_t(station), 1, 0).x();
    const RHalt h = w.plan.Halte(1)[std::size_t(station - 1)];
    const int von = ankunft ? h.anZeit : h.abZeit, griff = ankunft ? -3 : 3;
    QTest::mousePress(w.blatt(), Qt::LeftButton, {}, QPoint(x, w.f->Umrechner.Zeit2Y(von + griff)));
    QVERIFY(w.status().startsWith(ankunft ? QStringLiteral("Ankunft von") : QStringLiteral("Abfahrt von")));
    for (int t = von; t != bis; t += bis > von ? 2 : -2) {
      QTest::mouseMove(w.blatt(), QPoint(x, w.f->Umrechner.Zeit2Y(t + griff)));
      QApplication::processEvents();
    }
    QWidget *blatt = w.blatt();
    // The screen: what the partial repaints left in the window's backing store.
    const QPoint o = blatt->mapTo(blatt->window(), QPoint(0, 0));
    const QImage schirm = blatt->screen()
                              ->grabWindow(blatt->window()->winId(), o.x(), o.y(), blatt->width(), blatt->height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    QTest::mouseRelease(w.blatt(), Qt::LeftButton, {}, QPoint(x, w.f->Umrechner.Zeit2Y(bis + griff)));
    const QImage ganz = blatt->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(schirm.size(), ganz.size());
    int anders = 0;
    for (int y = 0; y < ganz.height(); ++y)
      for (int x2 = 0; x2 < ganz.width(); ++x2) anders += schirm.pixel(x2, y) != ganz.pixel(x2, y);
    QCOMPARE(anders, 0);
  }

  // Random mouse, wheel, command, scroll, zoom and size input on a window
  // with trains: never an internal error, and every train keeps its times in
  // the day and in order.
  void zufallsEingaben() {
    Fenster w;
    w.plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 60}, {2, 1, 75, 80}, {3, 1, 95, 95}});
    w.plan.Zug(rf_gelb, "Gz", {{3, 2, 100, 110}, {2, 1, 130, 130}, {1, 2, 150, 160}});
    w.plan.Zug(rf_braun, "Kurz", {{1, 1, 0, 0}, {2, 1, 1440, 1440}});
    w.zeigen();
    platform::ScriptedMessageBoxes boxen;
    std::mt19937 zufall(4711);
    auto zahl = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
    const int antworten[] = {platform::IDOK, platform::IDCANCEL, platform::IDRETRY};
    for (int schritt = 0; schritt < 4000; ++schritt) {
      while (boxen.pendingAnswers() < 4) boxen.answer(antworten[zahl(0, 2)]);
      QWidget *b = w.blatt();
      const TSpaltenArray &sp = w.f->Sheet->SpaltenArray;
      // Mostly on a column, now and then anywhere, also outside the sheet.
      auto punkt = [&] {
        if (sp.GetAnzahl() == 0 || zahl(0, 4) == 0)
          return QPoint(zahl(-20, b->width() + 20), zahl(-20, b->height() + 20));
        return QPoint(sp.GetX(uint16_t(zahl(1, sp.GetAnzahl()))), zahl(0, b->height()));
      };
      const QPoint p = punkt();
      if (w.f->SubWindow()->isMinimized() && zahl(0, 1)) {
        w.zeigen(zahl(100, 900), zahl(100, 700));
        continue;
      }
      switch (zahl(0, 24)) {
        default: {
          const Qt::MouseButton knopf = zahl(0, 3) == 0 ? Qt::RightButton : Qt::LeftButton;
          QTest::mousePress(b, knopf, {}, p);
          for (int i = zahl(0, 3); i > 0; --i) QTest::mouseMove(b, punkt());
          QTest::mouseRelease(b, knopf, {}, zahl(0, 1) ? p : punkt());
          break;
        }
        case 3: {
          QMouseEvent dbl(QEvent::MouseButtonDblClick, p, b->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, {});
          QApplication::sendEvent(b, &dbl);
          QTest::mouseRelease(b, Qt::LeftButton, {}, p);
          break;
        }
        case 4: QTest::mouseMove(b, p); break;
        case 5:
        case 12:
        case 13: w.f->WMCommand(uint16_t(CM_ZUGSTARTEN + zahl(0, 2))); break;
        case 6: w.f->Vertical->SetPosition(uint16_t(zahl(0, 24))); break;
        case 7: w.f->Horizontal->SetPosition(uint16_t(zahl(0, 600))); break;
        case 8: {
          QWheelEvent rad(p, b->mapToGlobal(p), {}, QPoint(0, zahl(-2, 2) * 120), Qt::NoButton,
                          zahl(0, 1) ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
          QApplication::sendEvent(w.f, &rad);
          break;
        }
        case 9:
          w.einst.Zoom = static_cast<TZeitZoom>(zahl(0, 3));
          w.einst.Raster = static_cast<TZeitRaster>(zahl(0, 3));
          w.f->NeueDaten();
          break;
        case 10: w.f->resize(zahl(1, 900), zahl(1, 700)); break;
        case 11:
          if (zahl(0, 1))
            w.f->SubWindow()->showMinimized();
          else
            w.zeigen(zahl(100, 900), zahl(100, 700));
          QApplication::processEvents();
          break;
      }
      if (schritt % 50 == 0) w.f->grab();
    }
    for (uint16_t z = 1; z <= w.plan.Daten.ZuegeGetAnzahl(); ++z) {
      int vorher = 0;
      for (const RHalt &h : w.plan.Halte(z)) {
        QVERIFY2(vorher <= h.anZeit && h.anZeit <= h.abZeit && h.abZeit <= 1440, qPrintable(QString::number(z)));
        vorher = h.abZeit;
      }
    }
  }

  // The header's labels stay above the sheet: not beside the colour bar and,
  // scrolled sideways, not over the hour band.
  void kopfBleibtUeberDemBlatt_data() {
    QTest::addColumn<int>("schritte");  // sideways steps of 30 pixels
    QTest::newRow("not scrolled") << 0;
    QTest::newRow("scrolled") << 2;
  }
  void kopfBleibtUeberDemBlatt() {
    QFETCH(int, schritte);
    Fenster w;
    w.plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 60}, {2, 1, 100, 140}, {3, 3, 180, 180}});
    w.zeigen(200, 300);  // narrower than the line: it scrolls
    for (int i = 0; i < schritte; ++i) QTest::keyClick(w.f, Qt::Key_Right);
    QApplication::processEvents();
    QCOMPARE(w.f->Horizontal->Position > 0, schritte > 0);
    const QImage img = w.f->grab().toImage();
    const int rechts = w.f->FarbBalken->geometry().left() - 1;
    int links = 0, daneben = 0, drin = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < img.width(); ++x) {
        const bool text = farbe(img, x, y) != QColor(255, 0, 0);
        if (x < 19)
          links += text && y < 22;  // the hour band's first label begins at 22
        else if (x > rechts)
          daneben += text;
        else
          drin += text;
      }
    QCOMPARE(links, 0);
    QCOMPARE(daneben, 0);
    QVERIFY(drin > 0);
  }

  void bild() {
    Fenster w;
    w.plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 60}, {2, 1, 100, 140}, {3, 3, 180, 180}});
    w.zeigen();
    const QImage img = w.f->grab().toImage();
    auto sheet = [&](int x, int y) { return farbe(img, 20 + x, 30 + y); };
    QCOMPARE(farbe(img, 5, 5), QColor(255, 0, 0));                      // the line colour around the sheet
    QCOMPARE(sheet(w.punkt(1, 2, 0).x(), 310), QColor(0, 0, 0));        // a track line
    QCOMPARE(sheet(w.punkt(1, 0, 0).x(), 310), QColor(255, 255, 255));  // a section column has none
    QCOMPARE(sheet(w.punkt(2, 1, 0).x(), 120), QColor(0, 0, 255));      // the dwell in B, in blue
    int schwarz = 0;                                                    // the hour line at 1:00 is dotted
    for (int x = 100; x < 112; ++x) schwarz += sheet(x, 60) == QColor(0, 0, 0);
    QCOMPARE(schwarz, 6);
    // The colour bar: one column for blue, solid while the train runs.
    const QRect balken = w.f->FarbBalken->geometry();
    QCOMPARE(balken.width(), 10);
    QCOMPARE(farbe(img, balken.x() + 1 + 3, 30 + 100), QColor(0, 0, 255));
    QCOMPARE(farbe(img, balken.x() + 1 + 3, 30 + 200), QColor(255, 255, 255));
    // The selection mark of a right-click: black outline, white inside.
    QTest::mousePress(w.blatt(), Qt::RightButton, {}, w.punkt(2, 1, 120));
    QTest::mouseRelease(w.blatt(), Qt::RightButton, {}, w.punkt(2, 1, 120));
    const QImage mark = w.f->grab().toImage();
    const QPoint p = w.punkt(2, 1, 120);
    QCOMPARE(farbe(mark, 20 + p.x() - 3, 30 + p.y()), QColor(0, 0, 0));
    QCOMPARE(farbe(mark, 20 + p.x(), 30 + p.y()), QColor(255, 255, 255));
  }

  void bildRandfaelle() {
    Fenster w;
    // D hangs off B and is not on the line: the train's polyline breaks there.
    const uint16_t d = static_cast<uint16_t>(w.plan.Daten.KnotenDazu(RRelPunkt{0.5f, 0.9f}, 2));
    w.plan.Daten.KnotenAppendGleis(d, "1", 100);
    w.plan.Zug(rf_blau, "Ast", {{1, 1, 60, 60}, {2, 1, 75, 75}, {d, 1, 85, 85}, {2, 1, 95, 100}, {3, 1, 110, 110}});
    // Two stops in one column one after the other (no slope for the labels).
    w.plan.Zug(rf_braun, "Steht", {{1, 1, 200, 200}, {1, 1, 210, 210}, {2, 1, 230, 230}});
    w.zeigen();
    const QImage img = w.f->grab().toImage();
    auto sheet = [&](int x, int y) { return farbe(img, 20 + x, 30 + y); };
    const int xb = w.punkt(2, 1, 0).x();
    QCOMPARE(sheet(xb, 85), QColor(0, 0, 0));    // only B's track line between the two visits
    QCOMPARE(sheet(xb, 97), QColor(0, 0, 255));  // the dwell of the second visit
    // The name box stands at the stops' own height, over A's column.
    bool kasten = false;
    for (int y = 190; y <= 205; ++y) kasten = kasten || sheet(w.punkt(1, 1, 0).x(), y) == QColor(143, 64, 0);
    QVERIFY(kasten);
  }

  void planGeleert() {
    Fenster w;
    w.plan.Zug(rf_blau, "RE 7", {{1, 1, 60, 60}, {2, 1, 75, 80}, {3, 1, 95, 95}});
    w.zeigen();
    QPointer<TEditorFenster> f = w.f;
    w.lines->ZugEingabeBeenden();  // the document ends an entry, then empties the plan
    w.plan.Daten.ReInit();
    const QImage leer = f->grab().toImage();  // painted before the lines match again: nothing of the old plan
    QCOMPARE(leer.pixelColor(20 + 25, 30 + 200), QColor(255, 255, 255));
    w.klick(QPoint(25, 60));
    QCOMPARE(w.status(), QStringLiteral("nichts angewählt..."));
    QApplication::processEvents();
    QCOMPARE(w.lines->GetAnzahl(), uint16_t(0));
    QVERIFY(f.isNull());
  }

  void mausrad() {
    Fenster w;
    w.zeigen();
    QWheelEvent runter(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.blatt(), &runter);
    QCOMPARE(int(w.f->Vertical->Position), 2);
    QCOMPARE(w.f->Umrechner.FensterObenZeit, int16_t(120));
    w.zeigen(220, 500);  // sheet 179 wide for a line of 195: the bar scrolls sideways by 16
    QWheelEvent seitlich(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::ShiftModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.blatt(), &seitlich);
    QCOMPARE(int(w.f->Horizontal->Gesammt), 195);
    QCOMPARE(int(w.f->Horizontal->Position), 16);
    QCOMPARE(w.f->Sheet->SpaltenArray.Offset, int16_t(16));
  }

  // Strg+wheel and Strg+Plus/Minus step through the zoom setting, within its steps.
  void zoomMitStrg() {
    Fenster w;
    w.zeigen();
    std::vector<int> gesetzt;
    w.modul->ZoomSetzen = [&](TZeitZoom z) {
      gesetzt.push_back(z);
      w.einst.Zoom = z;
      w.lines->EditorenNeueDaten();
    };
    auto rad = [&](int notches) {
      QWheelEvent e(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(w.blatt(), &e);
    };
    rad(1);
    QCOMPARE(gesetzt, std::vector<int>{Zoom_drei_halbe});
    QCOMPARE(w.f->Umrechner.d_Pixel, int16_t(3));
    QCOMPARE(w.f->Umrechner.d_Zeit, int16_t(2));
    QCOMPARE(int(w.f->Vertical->Position), 0);  // no scrolling on the way
    rad(5);                                     // two steps left, then the end
    QCOMPARE(gesetzt, (std::vector<int>{Zoom_drei_halbe, Zoom_zwei, Zoom_drei}));
    QTest::keyClick(w.f, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(w.f, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(w.f, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(w.f, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w.einst.Zoom, Zoom_eins);
    QCOMPARE(gesetzt.size(), std::size_t(6));
    QTest::keyClick(w.f, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(w.einst.Zoom, Zoom_drei_halbe);
    QCOMPARE(w.f->Umrechner.d_Pixel, int16_t(3));
  }

  void linienFolgenDemPlan() {
    Fenster w;
    QCOMPARE(w.lines->GetAnzahl(), uint16_t(1));
    w.plan.Daten.LinieDazu(2, 3, "Zweite", blau);
    w.lines->EditorenNeueDaten();
    QCOMPARE(w.lines->GetAnzahl(), uint16_t(2));
    QCOMPARE(w.lines->GetEditor(2)->GetClassName(), QStringLiteral("Editor_blau"));
    QCOMPARE(w.lines->GetEditor(2)->SchriftFarbe, QColor(255, 255, 255));
    const PKnoten anfang = w.lines->GetEditor(1)->Pfad().front();
    w.lines->LineMitFarbe(rot)->Umdrehen();
    QVERIFY(w.lines->GetEditor(1)->Pfad().back() == anfang);
    w.plan.Daten.LinieLoeschen(rot);
    QPointer<TEditorFenster> weg = w.lines->LineMitFarbe(rot)->GetEditor();
    w.lines->EditorenNeueDaten();
    QCOMPARE(w.lines->GetAnzahl(), uint16_t(1));
    QVERIFY(weg.isNull());
  }
};

REGISTER_TEST(EditorFensterTest);
#include "editorfenster_test.moc"
