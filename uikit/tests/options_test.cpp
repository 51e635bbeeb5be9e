/*
 * Tests options stored in an INI file and the dialogs that edit them. Each test gets a fresh
 * temporary directory, writes a starting file into it, builds option objects on that file and
 * compares the file's bytes afterwards. In a dialog, controls registered with TOptionDialog are
 * filled by Setup, asked by Test and written by OK, and the option objects then pass changes on to
 * the file. Dialogs run modally, so each test queues its clicks with a zero timer before it calls
 * Execute.
 */
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/tests/testregistry.h"
#include "uikit/options.h"

namespace {

// The index is the option's value and the text is the word in the INI file. The options below
// receive 3, the highest index, not the count of 4.
const char *const kToolBar[] = {"oben", "links", "rechts", "keine"};

// A dialog template built in code: radio buttons 110..113, check box 120,
// edit 130, numeric edit 140, OK 1, Cancel 2, help 998.
void optionTemplate(QDialog *d) {
  auto *l = new QVBoxLayout(d);
  const auto add = [&](QWidget *w, int id) {
    w->setProperty("id", id);
    l->addWidget(w);
  };
  // Button 110 + i stands for value i, so "links" is 111 and "keine" is 113. Sharing one parent
  // makes the radio buttons exclusive: checking one clears the others.
  for (int i = 0; i < 4; ++i) add(new QRadioButton(QString::fromLatin1(kToolBar[i]), d), 110 + i);
  add(new QCheckBox(QStringLiteral("Statuszeile"), d), 120);
  add(new QLineEdit(d), 130);
  add(new QLineEdit(d), 140);
  add(new QPushButton(QStringLiteral("OK"), d), 1);
  add(new QPushButton(QStringLiteral("Abbrechen"), d), 2);
  add(new QPushButton(QStringLiteral("&Hilfe"), d), 998);
}

// Records the calls it gets; its Test answers from a list.
struct Probe : TOptionControl {
  // Passing d to the base class adds the probe to the dialog's Options. The log is kept as a
  // pointer and must outlive the dialog.
  Probe(TOptionDialog *d, std::vector<std::string> *log, std::string name, std::vector<bool> answers)
      : TOptionControl(d), log(log), name(std::move(name)), answers(std::move(answers)) {}
  void Setup() override { log->push_back("Setup " + name); }
  bool Test() override {
    log->push_back("Test " + name);
    // Once the list is used up the probe accepts: {false} refuses the first OK and agrees to the
    // second.
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  void OK() override { log->push_back("OK " + name); }
  std::vector<std::string> *log;
  std::string name;
  std::vector<bool> answers;
};

}  // namespace

class OptionsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> dir_;

  // Reads without text mode, so that line ends are compared as the \r\n they are on disk. A file
  // that cannot be opened gives an empty array.
  QByteArray ini() const {
    QFile f(dir_->filePath("FAHRPLAN.INI"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void setIni(const QByteArray &data) {
    // Opening for writing empties the old file, and the destructor closes it on return, so the
    // data is on disk before an option reads it.
    QFile f(dir_->filePath("FAHRPLAN.INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
  }
  static void click(QDialog *d, int id) {
    auto *b = qobject_cast<QAbstractButton *>(FindControl(d, id));
    QVERIFY(b);
    b->click();
  }

 private slots:
  void init() {
    // Replacing the pointer deletes the previous test's directory. The environment variable must
    // be set again each time, because the path changes.
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("FAHRPLAN_CONFIG_DIR", dir_->path().toLocal8Bit());
    INIFileName = QStringLiteral("FAHRPLAN.INI");
  }

  void enumAndBoolRules() {
    setIni("[Fahrplan]\r\nAutoCheck=JA\r\nStatusZeile=nein\r\nToolBar=links\r\nZeitZoom=\r\n");
    // An unknown word gives the default and is replaced in the file by the default's word, here
    // "ja".
    TBoolOption autoCheck("Fahrplan", "AutoCheck", true);  // "JA" is not "ja"
    QCOMPARE(autoCheck.GetValue(), true);
    TBoolOption status("Fahrplan", "StatusZeile", true);
    QCOMPARE(status.GetValue(), false);
    TEnumOption bar("Fahrplan", "toolbar", 0, kToolBar, 3);  // keys without regard to case
    QCOMPARE(bar.GetValue(), 1);
    const char *const zoom[] = {"1", "1,5", "2", "3"};
    TEnumOption z("Fahrplan", "ZeitZoom", 0, zoom, 3);  // empty value: rewritten
    QCOMPARE(z.GetValue(), 0);
    TBoolOption missing("Fahrplan", "FarbBalkenZeigen", true);  // missing key: not written
    QCOMPARE(missing.GetValue(), true);
    // The invalid and the empty value were rewritten, and the missing key was not added. ToolBar
    // keeps its spelling although it was read as "toolbar". This comparison has to come before
    // SetValue changes the file.
    QCOMPARE(ini(), QByteArray("[Fahrplan]\r\nAutoCheck=ja\r\nStatusZeile=nein\r\nToolBar=links\r\nZeitZoom=1\r\n"));
    bar.SetValue(3);  // every change reaches the profile at once
    QCOMPARE(platform::profileString("Fahrplan", "ToolBar", "", INIFileName), std::string("keine"));
    // Looks up any index, whatever the current value, which is 3 by now.
    QCOMPARE(bar.GetTabString(2), "rechts");
  }

  void stringOption() {
    setIni("[Fahrplan]\r\nDruckKommando=Ivrast %s --lang de\r\n");
    TStringOption cmd("Fahrplan", "DruckKommando", "Ivrast %s", 10);
    // The cut is made at exactly 10 characters, so the blank after %s stays.
    QCOMPARE(cmd.GetValue(), std::string("Ivrast %s "));  // at most 10 characters
    TStringOption db("Fahrplan", "DefaultDatenbank", "HO.BF", 200);
    QCOMPARE(db.GetValue(), std::string("HO.BF"));
    // The byte C4 must come back unchanged; strings are stored as raw bytes, not converted to
    // UTF-8. The lookup also shows that section names ignore case.
    db.SetValue("N\xC4.BF");
    QCOMPARE(platform::profileString("fahrplan", "defaultdatenbank", "", INIFileName), std::string("N\xC4.BF"));
    platform::writeProfileString("Fahrplan", "Zahl", std::string_view("12"), INIFileName);
    platform::writeProfileString("Fahrplan", "Anders", std::string_view("7"), INIFileName);
    TIntegerOption n("Fahrplan", "Zahl", 5, 1, 9);  // out of range: the default, written back
    QCOMPARE(n.GetValue(), int16_t(5));
    QCOMPARE(platform::profileString("Fahrplan", "Zahl", "", INIFileName), std::string("5"));
    // 7 lies within 1..9 and is taken from the file instead of the default 5.
    QCOMPARE(TIntegerOption("Fahrplan", "Anders", 5, 1, 9).GetValue(), int16_t(7));
  }

  // Setup, Test and OK in registration order; a failing Test writes nothing.
  void dialogWritesOnlyWhenAllAccept() {
    setIni("[Fahrplan]\r\nToolBar=links\r\nStatusZeile=ja\r\nDruckKommando=Ivrast %s\r\n");
    TEnumOption bar("Fahrplan", "ToolBar", 0, kToolBar, 3);
    TBoolOption status("Fahrplan", "StatusZeile", true);
    TStringOption cmd("Fahrplan", "DruckKommando", "Ivrast %s", 200);
    // Taken after the options are built, so that the comparison covers the dialog's doings alone.
    const QByteArray before = ini();

    // Declared before d and therefore destroyed after it, as the probes point to it.
    std::vector<std::string> log;
    TOptionDialog d(nullptr, optionTemplate, 7);
    new TEnumOptionControl(&d, 110, &bar);
    new Probe(&d, &log, "a", {});
    // Sits behind the tool bar control, so that one has already been asked when b refuses and must
    // still not write.
    new Probe(&d, &log, "b", {false});
    new TBoolOptionControl(&d, 120, &status);
    new TStringOptionControl(&d, 130, &cmd);
    QCOMPARE(d.Options.size(), size_t(5));

    QTimer::singleShot(0, &d, [&] {
      // Setup has run by now: "links" is index 1, hence button 111.
      QVERIFY(d.ControlAs<QRadioButton>(111)->isChecked());
      QVERIFY(d.ControlAs<QCheckBox>(120)->isChecked());
      QCOMPARE(d.ControlAs<QLineEdit>(130)->text(), QStringLiteral("Ivrast %s"));
      d.ControlAs<QRadioButton>(113)->setChecked(true);
      d.ControlAs<QCheckBox>(120)->setChecked(false);
      d.ControlAs<QLineEdit>(130)->setText(QStringLiteral("druck %s"));
      click(&d, 1);  // b refuses
      QVERIFY(d.isVisible());
      QCOMPARE(ini(), before);
      QCOMPARE(bar.GetValue(), 1);
      click(&d, 1);  // now all accept
    });
    QCOMPARE(d.Execute(), int(TDialog::IDOK));
    // Both Test calls come before the first OK. If each control were tested and written in turn, a
    // later refusal would leave the file half changed.
    QCOMPARE(log,
             (std::vector<std::string>{"Setup a", "Setup b", "Test a", "Test b", "Test a", "Test b", "OK a", "OK b"}));
    QCOMPARE(bar.GetValue(), 3);
    QVERIFY(!status.GetValue());
    QCOMPARE(ini(), QByteArray("[Fahrplan]\r\nToolBar=keine\r\nStatusZeile=nein\r\nDruckKommando=druck %s\r\n"));
  }

  void helpAndCancel() {
    platform::ScriptedMessageBoxes boxes;
    TBoolOption status("Fahrplan", "StatusZeile", true);
    TOptionDialog d(nullptr, optionTemplate, 0);
    new TBoolOptionControl(&d, 120, &status);
    QTimer::singleShot(0, &d, [&] {
      click(&d, 998);
      // The box is cleared but the dialog cancelled, so the option must keep its default, true.
      d.ControlAs<QCheckBox>(120)->setChecked(false);
      click(&d, 2);
    });
    QCOMPARE(d.Execute(), int(TDialog::IDCANCEL));
    QVERIFY(status.GetValue());
    QCOMPARE(boxes.boxes().size(), size_t(1));
    QCOMPARE(boxes.last().caption, QStringLiteral("Hilfe? Hihihi..."));
    QVERIFY(boxes.last().taskModal());
    QVERIFY(
        boxes.last().text.startsWith("Hier gibt es noch keine Hilfe, schreib doch selber 'ne Hilfedatei!\r\rDas ist"));
    QVERIFY(boxes.last().text.endsWith("(muß noch viele wichtige features einbau"));
  }

  void setupDialogCallsItsProcedure() {
    QDialog *seen = nullptr;
    // Starts as true, so the last check fails if the procedure is never called.
    bool visibleAtSetup = true;
    // seen is still null here. It is captured by reference and read when the dialog's event loop
    // fires the timer, after the procedure has set it.
    QTimer::singleShot(0, [&] { click(seen, 1); });
    const int r = ExecuteSetupDialog(nullptr, optionTemplate, [&](QDialog *d) {
      seen = d;
      visibleAtSetup = d->isVisible();
      qobject_cast<QLineEdit *>(FindControl(d, 130))->setText("x");
    });
    QCOMPARE(r, int(TDialog::IDOK));
    // Compared with null only, since the dialog may be gone once the call has returned.
    QVERIFY(seen);
    QVERIFY(!visibleAtSetup);
  }
};

REGISTER_TEST(OptionsTest);
#include "options_test.moc"
