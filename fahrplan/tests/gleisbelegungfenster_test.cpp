// The chart window on its own, over a plan of the test and an editor stand-in
// that records what the window asks of it.
#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include <cstring>

#include "fahrplandaten.h"
#include "gleisbelegungfenster.h"
#include "gleisbelegunghilfe.h"
#include "platform/tests/testregistry.h"
#include "uikit/mdiwindow.h"

namespace {

RZugDaten Daten(uint8_t regler, const char *name) {
  RZugDaten d{};
  d.Regler = regler;
  std::strncpy(d.name, name, sizeof d.name - 1);
  return d;
}

// Adorf (2 tracks) - Bstadt (3 tracks "1", "2", "Gl 3"); IC 1 stays in Bstadt on
// track 1 8:10..8:20, RB 2 on track 2 7:30..9:05.
void Plan(TFahrplanDaten &p) {
  p.KnotenDazu(RRelPunkt{0.2f, 0.5f}, 0);
  p.KnotenDazu(RRelPunkt{0.6f, 0.5f}, 1);
  RBahnhofsDaten b{};
  p.GetBahnhofsDaten(2, b);
  std::strcpy(b.Name, "Bstadt");
  p.SetBahnhofsDaten(2, b);
  p.KnotenAppendGleis(1, "1", 100);
  p.KnotenAppendGleis(1, "2", 100);
  p.KnotenAppendGleis(2, "1", 100);
  p.KnotenAppendGleis(2, "2", 100);
  p.KnotenAppendGleis(2, "Gl 3", 100);
  const RWaypoint ic[] = {{{1, 1}, 480, 480}, {{2, 1}, 490, 500}, {{1, 2}, 540, 540}};
  p.ZugHinzufuegen(ic, 3, Daten(1, "IC 1"));
  const RWaypoint rb[] = {{{1, 2}, 440, 440}, {{2, 2}, 450, 545}, {{1, 1}, 580, 580}};
  p.ZugHinzufuegen(rb, 3, Daten(2, "RB 2"));
}

class TTestUmgebung : public TBelegungsUmgebung {
 public:
  TFahrplanDaten P;
  std::vector<std::string> Schritte, Stati;
  std::vector<uint16_t> Markiert;
  int MarkiertUm = -1;
  int Proben = 0;
  std::function<void()> NachSchritt;
  const TFahrplanDaten *Plan() const override { return &P; }
  TZeitZoom ZeitZoom() const override { return Zoom_zwei; }
  std::string Probe(uint16_t zug, uint16_t datum, uint16_t gleis) override {
    ++Proben;
    RWaypoint alt{};
    P.GetZugWaypoint(zug, datum, alt);
    RWaypoint w = alt;
    w.Ort.Gleis = gleis;
    P.SetZugWaypoint(zug, datum, w);
    RDatenFehler f{};
    const bool da = P.ErsterFehlerInZug(zug, f) == 1;
    P.SetZugWaypoint(zug, datum, alt);
    return da ? std::string(f.Beschreibung) : std::string();
  }
  void ProbeEnde() override {}
  void GleisSetzen(uint16_t zug, uint16_t datum, uint16_t gleis, const std::string &name) override {
    RWaypoint w{};
    P.GetZugWaypoint(zug, datum, w);
    w.Ort.Gleis = gleis;
    P.SetZugWaypoint(zug, datum, w);
    Schritte.push_back(name);
    if (NachSchritt) NachSchritt();
  }
  void ZugMarkieren(uint16_t zug, int zeit) override {
    Markiert.push_back(zug);
    MarkiertUm = zeit;
  }
  void Status(const std::string &text) override { Stati.push_back(text); }
};

}  // namespace

class GleisbelegungFensterTest : public QObject {
  Q_OBJECT

  void ziehen(TGleisbelegungFenster &f, QPoint von, QPoint nach) {
    QTest::mousePress(f.Sheet, Qt::LeftButton, {}, von);
    QTest::mouseMove(f.Sheet, (von + nach) / 2);
    QTest::mouseMove(f.Sheet, nach);
    QTest::mouseRelease(f.Sheet, Qt::LeftButton, {}, nach);
  }

 private slots:
  void ziehenAufAnderesGleisUndZurueck() {
    static const RButtonZeileDef keineKnoepfe{};
    TNewMDIWindow frame(QStringLiteral("Test"), {}, keineKnoepfe);
    frame.resize(900, 700);
    frame.show();
    TTestUmgebung u;
    Plan(u.P);
    auto *f = new TGleisbelegungFenster(&frame, u, 2);
    u.NachSchritt = [&] { QVERIFY(f->NeueDaten()); };
    f->SubWindow()->resize(700, 500);
    QApplication::processEvents();
    QCOMPARE(f->windowTitle(), QString::fromUtf8("Gleisbelegung – Bstadt"));
    QCOMPARE(BelegungsSpalten(f->Modell()), 3);
    // The view starts at the first stop's hour.
    QCOMPARE(f->Geometrie().ObenZeit, 420);

    // IC 1 from track 1 onto track 2, where RB 2 stands: the live check names
    // the overlap while the button is held; on release one step.
    const QPoint ic = Punkt(*f, 1, 497);
    QTest::mousePress(f->Sheet, Qt::LeftButton, {}, ic);
    QTest::mouseMove(f->Sheet, Punkt(*f, 2, 497));
    QVERIFY(f->ZiehtGerade());
    if (qEnvironmentVariableIsSet("FAHRPLAN_BILDER"))
      f->grab().save(qEnvironmentVariable("FAHRPLAN_BILDER") + "/gleisbelegung_ziehen.png");
    QCOMPARE(u.Stati.back(), std::string("Zug \x84IC 1\x93 in Bstadt auf Gleis 2 \x97 Z\xFCge IC 1 und RB 2 "
                                         "\xFC"
                                         "berschneiden sich in Bstadt in Gleis 2"));
    QVERIFY(f->Modell().Konflikt(0));
    QCOMPARE(GleisVon(u.P, 1, 2), uint16_t{1});  // the plan is untouched meanwhile
    QTest::mouseMove(f->Sheet, Punkt(*f, 3, 497));
    QCOMPARE(QString::fromLatin1(u.Stati.back()), QString::fromLatin1("Zug \x84IC 1\x93 in Bstadt auf Gleis Gl 3"));
    QTest::mouseRelease(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 3, 497));
    QCOMPARE(u.Schritte, std::vector<std::string>{"Zug \x84IC 1\x93 in Bstadt auf Gleis Gl 3"});
    QCOMPARE(GleisVon(u.P, 1, 2), uint16_t{3});
    QCOMPARE(f->Modell().HalteAufGleis(3).size(), std::size_t{1});

    // Onto the header, left of the columns, and back onto its own track: put back.
    const QPoint jetzt = Punkt(*f, 3, 497);
    ziehen(*f, jetzt, QPoint(jetzt.x() - 2 * f->Geometrie().Spaltenbreite, 5));
    ziehen(*f, jetzt, QPoint(3, jetzt.y()));
    ziehen(*f, jetzt, jetzt + QPoint(10, 0));
    QCOMPARE(u.Schritte.size(), std::size_t{1});
    QCOMPARE(GleisVon(u.P, 1, 2), uint16_t{3});

    // Escape while dragging puts it back as well.
    QTest::mousePress(f->Sheet, Qt::LeftButton, {}, jetzt);
    QTest::mouseMove(f->Sheet, Punkt(*f, 1, 497));
    QCOMPARE(f->Modell().HalteAufGleis(1).size(), std::size_t{1});
    QTest::keyClick(f, Qt::Key_Escape);
    QVERIFY(!f->ZiehtGerade());
    QCOMPARE(f->Modell().HalteAufGleis(3).size(), std::size_t{1});
    QTest::mouseRelease(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 1, 497));
    QCOMPARE(u.Schritte.size(), std::size_t{1});

    // Status under the mouse; a double click marks the train.
    QTest::mouseMove(f->Sheet, Punkt(*f, 2, 500));
    QCOMPARE(u.Stati.back(), std::string("Zug \x84RB 2\x93 auf Gleis 2, an 7h 30min, ab 9h 05min"));
    QTest::mouseDClick(f->Sheet, Qt::LeftButton, {}, Punkt(*f, 2, 500));
    QCOMPARE(u.Markiert, std::vector<uint16_t>{2});
    QCOMPARE(u.MarkiertUm, 450);
    QTest::mouseMove(f->Sheet, QPoint(Punkt(*f, 1, 0).x(), 5));
    QCOMPARE(u.Stati.back(), std::string("Gleis 1: 0 % belegt, 0 Halte"));

    // Tracks removed in the station: the stop on track 3 moves to the column of bad places.
    u.P.NetzGraph.GetKnoten(2)->Bahnhof.KillGleise();
    u.P.KnotenAppendGleis(2, "1", 100);
    u.P.KnotenAppendGleis(2, "2", 100);
    QVERIFY(f->NeueDaten());
    QCOMPARE(BelegungsSpalten(f->Modell()), 3);
    QVERIFY(f->Modell().HatFehlerhafte());
    QCOMPARE(f->Sheet->grab().isNull(), false);
    delete f;
  }
};

REGISTER_TEST(GleisbelegungFensterTest);
#include "gleisbelegungfenster_test.moc"
