/*
 * Drives the options dialogs through the running editor window and checks what a confirmed or
 * cancelled choice leaves behind. Each test sends a frame command through imDialog(), clicks
 * controls by id inside the modal dialog, then compares the settings object, the open windows and
 * the text of the INI file. init() and cleanup() build and take down the whole program around each
 * test, so no test depends on another.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "editorfenster.h"
#include "optionen.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "testhilfe.h"
#include "uikit/buttonzeile.h"
#include "uikit/options.h"
#include "uikit/statuszeile.h"

using namespace platform;

namespace {
const QString NetzPlan = QStringLiteral(FAHRPLAN_TEST_DATA "/netz.pln");

// Reads the file anew on each call and without text translation, so the "\r\n" in the checks is
// matched as stored. If it can't be opened the result is empty and every contains() check fails.
QString iniText() {
  QFile f(profilePath(QStringLiteral("FAHRPLAN.INI")));
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromLatin1(f.readAll());
}

// Runs a frame command whose modal dialog the function drives.
bool imDialog(TFenster &f, uint16_t cm, const std::function<void(TDialog *)> &tun) {
  bool gesehen = false;
  // Queued before the command is sent, because SendCommand() returns only once the modal dialog
  // has closed; the timer fires inside the dialog's own event loop. So the function passed in must
  // end by closing the dialog.
  QTimer::singleShot(0, &f, [&] {
    if (auto *d = qobject_cast<TDialog *>(QApplication::activeModalWidget())) {
      gesehen = true;
      tun(d);
    }
  });
  f.SendCommand(cm);
  return gesehen;
}

// A radio button or check box takes clicks on its mark and label only.
void klick(TDialog *d, int id) {
  QWidget *w = d->Control(id);
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

bool an(TDialog *d, int id) { return qobject_cast<QAbstractButton *>(d->Control(id))->isChecked(); }
}  // namespace

class OptionenTest : public EditorProgrammTest {
  Q_OBJECT
 private slots:
  void init() {
    // Removed before starten() makes the settings, so each test begins without values stored by an
    // earlier one.
    QFile::remove(profilePath(QStringLiteral("FAHRPLAN.INI")));
    starten();
    fenster->show();
  }
  void cleanup() { beenden(); }

  // Zoom "1,5": stored as that word, every timetable window at 3 pixels per 2 minutes.
  void editorOptionen() {
    fenster->WMUserParamLaden(NetzPlan);
    QVERIFY(fenster->EditorFenster(1) && fenster->EditorFenster(2));
    QVERIFY(imDialog(*fenster, Cmd::CMFpEdOpt, [](TDialog *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Editorfenster-Optionen"));
      QVERIFY(an(d, 102) && an(d, 111) && an(d, 120) && an(d, 130));
      klick(d, 103);
      klick(d, 113);
      // 130 is on at this point, so the click turns it off, which gives "FarbBalkenZeigen=nein"
      // below.
      klick(d, 130);
      KlickKnopf(d, 1);
    }));
    QVERIFY2(iniText().contains("ZeitZoom=1,5\r\n"), qPrintable(iniText()));
    QVERIFY(iniText().contains("ZeitRaster=5\r\n"));
    QVERIFY(iniText().contains("FarbBalkenZeigen=nein\r\n"));
    QCOMPARE(einst->AutoCheck.GetValue(), true);
    for (uint16_t nr : {1, 2}) {
      TEditorFenster *e = fenster->EditorFenster(nr);
      QCOMPARE(e->Umrechner.d_Pixel, int16_t(3));
      QCOMPARE(e->Umrechner.d_Zeit, int16_t(2));
      // Asks about visibility relative to the window, so the state of the outer windows doesn't
      // matter.
      QVERIFY(!e->FarbBalken->isVisibleTo(e));
    }
    // Cancel changes nothing.
    QVERIFY(imDialog(*fenster, Cmd::CMFpEdOpt, [](TDialog *d) {
      QVERIFY(an(d, 103) && an(d, 113) && !an(d, 130));
      klick(d, 105);
      KlickKnopf(d, 2);
    }));
    // The setting holds the number of the choice, not the factor: 1 belongs to "1,5".
    QCOMPARE(einst->ZeitZoom.GetValue(), 1);
  }

  void allgemeineOptionen() {
    QVERIFY(imDialog(*fenster, Cmd::CMAllgOpt, [](TDialog *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Allgemeine Optionen"));
      QVERIFY(an(d, 102) && an(d, 107));
      klick(d, 104);
      klick(d, 107);
      KlickKnopf(d, 1);
    }));
    QCOMPARE(fenster->ButtonZeile->Position, rechts);
    QVERIFY(!fenster->StatusZeile->Sichtbar);
    QVERIFY(iniText().contains("ToolBar=rechts\r\n"));
    QVERIFY(iniText().contains("StatusZeile=nein\r\n"));
    // The second click on 107 turns the status line on again.
    QVERIFY(imDialog(*fenster, Cmd::CMAllgOpt, [](TDialog *d) {
      klick(d, 105);
      klick(d, 107);
      KlickKnopf(d, 1);
    }));
    QCOMPARE(fenster->ButtonZeile->Position, keine);
    QVERIFY(fenster->StatusZeile->Sichtbar);
    QVERIFY(iniText().contains("ToolBar=keine\r\n"));
  }

  // The command line: at most 200 characters; help shows the help message.
  void druckOptionen() {
    ScriptedMessageBoxes boxen;
    QVERIFY(imDialog(*fenster, Cmd::CMDruckOpt, [](TDialog *d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Druck-Optionen"));
      auto *e = d->ControlAs<QLineEdit>(101);
      QCOMPARE(e->text(), QStringLiteral("Ivrast %s"));
      QCOMPARE(e->maxLength(), 200);
      // Help leaves the dialog open, so typing can go on after it.
      KlickKnopf(d, 998);
      e->selectAll();
      QTest::keyClicks(e, "druck --plan %s");
      KlickKnopf(d, 1);
    }));
    QCOMPARE(boxen.last().caption, QStringLiteral("Hilfe? Hihihi..."));
    QCOMPARE(einst->DruckKommando.GetValue(), std::string("druck --plan %s"));
    QVERIFY(iniText().contains("DruckKommando=druck --plan %s\r\n"));
  }
};

REGISTER_TEST(OptionenTest);
#include "optionen_test.moc"
