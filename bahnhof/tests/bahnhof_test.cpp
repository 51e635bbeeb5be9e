// libbahnhof as the programs use it: loaded with dlopen, bound by ordinal,
// dialogs driven offscreen, questions answered by the scripted services.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bahnhof.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"

namespace {

struct Bf {
  PBF_OPENDIRECT OPENDIRECT;
  PBF_OPENDIALOG OPENDIALOG;
  PBF_CREATEDIALOG CREATEDIALOG;
  PBF_CLOSE CLOSE;
  PBF_GETFILENAME GETFILENAME;
  PBF_GETSTATUS GETSTATUS;
  PBF_SICHERN SICHERN;
  PBF_BAHNHOFSAUSWAHLDIALOG BAHNHOFSAUSWAHLDIALOG;
  PBF_EXECUTESTATUSDIALOG EXECUTESTATUSDIALOG;
  PBF_AUFZAEHLUNG AUFZAEHLUNG;
  PBF_BAHNHOFDAZU BAHNHOFDAZU;
  PBF_BAHNHOFLOESCHEN BAHNHOFLOESCHEN;
  PBF_GETDATA GETDATA;
  PBF_SETDATA SETDATA;
  PBF_GETINFO GETINFO;
  PBF_SETINFO SETINFO;
  PBF_INFO2WINDOW INFO2WINDOW;
  PBF_WINDOW2INFO WINDOW2INFO;
  PBF_GETGLEISANZAHL GETGLEISANZAHL;
  PBF_GETGLEIS GETGLEIS;
  PBF_GLEISDAZU GLEISDAZU;
  PBF_GLEISELOESCHEN GLEISELOESCHEN;
};

const uint16_t kOrdinale[] = {10, 11, 12, 13, 14, 15, 16, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 45, 50, 51, 52, 53};
const char *const kNamen[] = {"BF_OPENDIRECT",
                              "BF_OPENDIALOG",
                              "BF_CREATEDIALOG",
                              "BF_CLOSE",
                              "BF_GETFILENAME",
                              "BF_GETSTATUS",
                              "BF_SICHERN",
                              "BF_BAHNHOFSAUSWAHLDIALOG",
                              "BF_EXECUTESTATUSDIALOG",
                              "BF_AUFZAEHLUNG",
                              "BF_BAHNHOFDAZU",
                              "BF_BAHNHOFLOESCHEN",
                              "BF_GETDATA",
                              "BF_SETDATA",
                              "BF_GETINFO",
                              "BF_SETINFO",
                              "BF_INFO2WINDOW",
                              "BF_WINDOW2INFO",
                              "BF_GETGLEISANZAHL",
                              "BF_GETGLEIS",
                              "BF_GLEISDAZU",
                              "BF_GLEISELOESCHEN"};
static_assert(sizeof(Bf) == sizeof(kOrdinale) / sizeof(kOrdinale[0]) * sizeof(void *));

Bf bf;

QByteArray Lies(const QString &pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void Schreib(const QString &pfad, const QByteArray &inhalt) {
  QFile f(pfad);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(inhalt);
}

QByteArray Cp(const char *utf8) { return QString::fromUtf8(utf8).toLatin1(); }

QString Dateiname(uint16_t h) {
  char puffer[4097];
  uint16_t n = bf.GETFILENAME(h, puffer, 4096);
  return QString::fromLatin1(puffer, n);
}

RBfBahnhofsDaten Daten(uint16_t h, uint16_t nr) {
  RBfBahnhofsDaten d;
  std::memset(&d, 0xEE, sizeof d);
  bf.GETDATA(h, nr, &d);
  return d;
}

QByteArray Name(const RBfBahnhofsDaten &d) { return QByteArray(reinterpret_cast<const char *>(d.Name + 1), d.Name[0]); }

RBfGleisDaten Gleis(const char *bez, uint16_t laenge) {
  RBfGleisDaten g;
  std::memset(&g, 0, sizeof g);
  g.Nutzlaenge = laenge;
  g.Bezeichnung[0] = static_cast<unsigned char>(std::strlen(bez));
  std::memcpy(g.Bezeichnung + 1, bez, std::strlen(bez));
  return g;
}

// Runs f on the dialog of that name as soon as it shows (it is modal, so the
// call that opened it is still running); gives up after about five seconds
// (the test then fails on what f did not do).
void BeiDialog(const QString &name, std::function<void(QDialog *)> f, int versuche = 500) {
  QTimer::singleShot(versuche == 500 ? 0 : 10, [name, f, versuche] {
    for (QWidget *w : QApplication::topLevelWidgets()) {
      auto *d = qobject_cast<QDialog *>(w);
      if (d && d->objectName() == name && d->isVisible()) {
        f(d);
        return;
      }
    }
    if (versuche > 0) BeiDialog(name, f, versuche - 1);
  });
}

template <class T>
T *Ctl(QWidget *dlg, int id) {
  for (QWidget *w : dlg->findChildren<QWidget *>())
    if (w->property("id").isValid() && w->property("id").toInt() == id) return qobject_cast<T *>(w);
  return nullptr;
}

void Doppelklick(QListWidget *liste, int zeile) {
  const QRect r = liste->visualItemRect(liste->item(zeile));
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList Eintraege(QListWidget *liste) {
  QStringList s;
  for (int i = 0; i < liste->count(); ++i) s << liste->item(i)->text();
  return s;
}

std::vector<uint16_t> g_besucht;
uint16_t g_handle = 0;

void Merken(uint16_t nr) { g_besucht.push_back(nr); }

void MerkenUndAendern(uint16_t nr) {
  g_besucht.push_back(nr);
  if (nr == 1) {
    bf.BAHNHOFDAZU(g_handle);         // fills the empty slot 2: visited
    bf.BAHNHOFDAZU(g_handle);         // slot 5, beyond the initial slots: not visited
    bf.BAHNHOFLOESCHEN(g_handle, 4);  // not yet visited: skipped
    RBfBahnhofsDaten d = Daten(g_handle, 2);
    d.Strecken = 7;
    bf.SETDATA(g_handle, 2, &d);
  }
}

void MerkenUndSchliessen(uint16_t nr) {
  g_besucht.push_back(nr);
  bf.CLOSE(g_handle);
}

}  // namespace

class BahnhofTest : public QObject {
  Q_OBJECT

  void *lib_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<platform::ScriptedMessageBoxes> boxen_;
  std::unique_ptr<platform::ScriptedFileDialogs> dateien_;
  std::vector<uint16_t> offen_;

  QString Pfad(const QString &name) const { return dir_->filePath(name); }

  uint16_t Oeffnen(const QString &pfad) {
    uint16_t h = bf.OPENDIRECT(nullptr, QFile::encodeName(pfad).constData());
    if (h) offen_.push_back(h);
    return h;
  }

  // A database with the stations of the given names, numbered 1..n.
  uint16_t Datenbank(const QString &datei, const QList<QByteArray> &namen) {
    QByteArray text;
    for (const QByteArray &n : namen) text += "BAHNHOF " + n + "\r\n";
    Schreib(Pfad(datei), text);
    return Oeffnen(Pfad(datei));
  }

 private slots:
  void initTestCase() {
    lib_ = dlopen(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so", RTLD_NOW | RTLD_LOCAL);
    QVERIFY2(lib_, dlerror());
    auto tabelle = reinterpret_cast<FpOrdinalTableFunc>(dlsym(lib_, "BAHNHOF_ORDINALS"));
    QVERIFY(tabelle);
    const int n = sizeof(kOrdinale) / sizeof(kOrdinale[0]);
    QCOMPARE(FpBindOrdinals(tabelle(), kOrdinale, reinterpret_cast<FpProc *>(&bf), n), 0);
    // Each ordinal carries its export's name, and that export is the same function.
    int eintraege = 0;
    for (const FpOrdinal *e = tabelle(); e->ordinal != 0; ++e) ++eintraege;
    QCOMPARE(eintraege, n);
    for (int i = 0; i < n; ++i) {
      const FpOrdinal *e = tabelle();
      while (e->ordinal != kOrdinale[i]) ++e;
      QCOMPARE(e->name, kNamen[i]);
      QCOMPARE(reinterpret_cast<void *>(e->function), dlsym(lib_, kNamen[i]));
    }
  }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    boxen_ = std::make_unique<platform::ScriptedMessageBoxes>();
    dateien_ = std::make_unique<platform::ScriptedFileDialogs>();
  }

  void cleanup() {
    for (uint16_t h : offen_) bf.CLOSE(h);
    offen_.clear();
    dateien_.reset();
    boxen_.reset();
    dir_.reset();
  }

  void ungueltigeHandles() {
    uint16_t h = Datenbank("a.bf", {"A"});
    QVERIFY(bf.CLOSE(h));
    RBfBahnhofsDaten d;
    std::memset(&d, 0x11, sizeof d);
    RBfGleisDaten g = Gleis("1", 1);
    char puffer[16] = "unberuehrt";
    for (uint16_t x : {uint16_t(0), h, uint16_t(h + 100), uint16_t(65535)}) {
      QCOMPARE(bf.CLOSE(x), 0);
      QCOMPARE(bf.GETFILENAME(x, puffer, 15), 0);
      QCOMPARE(bf.GETSTATUS(x), BF_Ungueltig);
      QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(nullptr, x, "Titel"), 0);
      QCOMPARE(bf.AUFZAEHLUNG(x, Merken), DatenbankUngueltig);
      QCOMPARE(bf.BAHNHOFDAZU(x), 0);
      QCOMPARE(bf.BAHNHOFLOESCHEN(x, 1), DatenbankUngueltig);
      QCOMPARE(bf.GETDATA(x, 1, &d), DatenbankUngueltig);
      QCOMPARE(bf.SETDATA(x, 1, &d), DatenbankUngueltig);
      QCOMPARE(bf.GETINFO(x, 1, puffer, 15), 0);
      QCOMPARE(bf.SETINFO(x, 1, "x"), DatenbankUngueltig);
      QCOMPARE(bf.INFO2WINDOW(x, 1, nullptr), DatenbankUngueltig);
      QCOMPARE(bf.WINDOW2INFO(x, 1, nullptr), DatenbankUngueltig);
      QCOMPARE(bf.GETGLEISANZAHL(x, 1), 0);
      QCOMPARE(bf.GETGLEIS(x, 1, 1, &g), DatenbankUngueltig);
      QCOMPARE(bf.GLEISDAZU(x, 1, &g), 0);
      QCOMPARE(bf.GLEISELOESCHEN(x, 1), DatenbankUngueltig);
    }
    QCOMPARE(QByteArray(puffer), QByteArray("unberuehrt"));
    QCOMPARE(d.Name[0], 0x11);
    QVERIFY(boxen_->boxes().empty());
  }

  void geteilteHandlesUndSchliessen() {
    const QString pfad = Pfad("ho.bf");
    Schreib(pfad, "BAHNHOF 7 Bergstadt\r\nBAHNHOF 3 Adorf Adf\r\n");
    const QString alt = QDir::currentPath();
    QDir::setCurrent(dir_->path());
    uint16_t h1 = Oeffnen("ho.bf");
    QDir::setCurrent(alt);
    uint16_t h2 = Oeffnen(pfad);
    QVERIFY(h1 != 0 && h2 != 0 && h1 != h2);
    QCOMPARE(bf.GETSTATUS(h1), BF_ok);
    const QString kanonisch = QFileInfo(pfad).canonicalFilePath();
    QCOMPARE(Dateiname(h1), kanonisch);
    QCOMPARE(bf.GETFILENAME(h2, nullptr, 0), kanonisch.size());
    QCOMPARE(Name(Daten(h1, 1)), QByteArray("Bergstadt"));

    RBfBahnhofsDaten d = Daten(h1, 2);
    d.ReglerFarben = 4;
    QCOMPARE(bf.SETDATA(h1, 2, &d), KeinFehler);
    QCOMPARE(Daten(h2, 2).ReglerFarben, 4);

    // The first close writes although the second handle is still open ...
    QCOMPARE(bf.CLOSE(h1), 1);
    QCOMPARE(Lies(pfad), QByteArray("BAHNHOF 1 Bergstadt Brgstd\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
                                    "BAHNHOF 2 Adorf Adf\r\nSTRECKEN 2\r\nREGLERFARBEN 4\r\n"));
    QCOMPARE(bf.GETSTATUS(h1), BF_Ungueltig);
    QCOMPARE(bf.GETGLEISANZAHL(h2, 1), 0);
    QCOMPARE(Name(Daten(h2, 1)), QByteArray("Bergstadt"));
    // ... the last one writes nothing when nothing changed since.
    Schreib(pfad, "BAHNHOF Fremd\r\n");
    QCOMPARE(bf.CLOSE(h2), 1);
    QCOMPARE(Lies(pfad), QByteArray("BAHNHOF Fremd\r\n"));
    QCOMPARE(bf.CLOSE(h2), 0);
    // Handles are never handed out again.
    uint16_t h3 = Oeffnen(pfad);
    QVERIFY(h3 > h2);
    QVERIFY(boxen_->boxes().empty());
  }

  // File names cross the interface as the system's own bytes, also where
  // Windows-1252 has no character; the conflict question shows "?" for those.
  void fremdeZeichenImPfad() {
    QVERIFY(QDir().mkpath(Pfad(QString::fromUtf8("Łódź 日本"))));
    const QString pfad = Pfad(QString::fromUtf8("Łódź 日本/Bahnhöfe Süd.bf"));
    Schreib(pfad, "BAHNHOF A\r\n");
    const QByteArray name = QFile::encodeName(pfad);
    const uint16_t h = bf.OPENDIRECT(nullptr, name.constData());
    QVERIFY(h);
    offen_.push_back(h);
    char puffer[4097];
    const uint16_t n = bf.GETFILENAME(h, puffer, 4096);
    QCOMPARE(QByteArray(puffer, n), QFile::encodeName(QFileInfo(pfad).canonicalFilePath()));
    QCOMPARE(bf.BAHNHOFDAZU(h), 2);
    QCOMPARE(bf.SICHERN(h), 1);
    QVERIFY(Lies(pfad).contains("BAHNHOF 2"));
    // Another program saved meanwhile: the question names the file in Windows-1252.
    Schreib(pfad, "BAHNHOF Fremd\r\nSTRECKEN 3\r\n");
    QCOMPARE(bf.BAHNHOFDAZU(h), 3);
    boxen_->answer(platform::IDCANCEL);
    QCOMPARE(bf.SICHERN(h), 0);
    QCOMPARE(boxen_->last().caption, QString::fromUtf8("Bahnhofsdatei geändert"));
    QVERIFY(boxen_->last().text.contains(QString::fromUtf8("?ód? ??/Bahnhöfe Süd.bf")));
    boxen_->answer(platform::IDNO);  // read the other program's file instead
    QCOMPARE(bf.SICHERN(h), 1);
    const uint16_t strecken = Daten(h, 1).Strecken;  // a packed field: copied, not bound
    QCOMPARE(strecken, uint16_t(3));
  }

  void getInfoPufferRegeln() {
    uint16_t h = Datenbank("i.bf", {"A", "B"});
    QCOMPARE(bf.SETINFO(h, 1, "Zeile 1\r\nZeile 2"), KeinFehler);
    const uint16_t len = 16;
    QCOMPARE(bf.GETINFO(h, 1, nullptr, 0), len);
    char puffer[32];
    std::memset(puffer, '#', sizeof puffer);
    QCOMPARE(bf.GETINFO(h, 1, puffer, len - 1), len);
    QCOMPARE(puffer[0], '#');
    QCOMPARE(bf.GETINFO(h, 1, puffer, len), len);
    QCOMPARE(QByteArray(puffer), QByteArray("Zeile 1\r\nZeile 2"));
    QCOMPARE(puffer[len + 1], '#');
    QCOMPARE(bf.GETINFO(h, 2, puffer, 31), 0);  // no info
    QCOMPARE(bf.GETINFO(h, 3, puffer, 31), 0);  // no station
    QCOMPARE(bf.SETINFO(h, 1, nullptr), KeinFehler);
    QCOMPARE(bf.GETINFO(h, 1, nullptr, 0), 0);
    QCOMPARE(bf.SETINFO(h, 3, "x"), BahnhofUngueltig);
  }

  void bahnhoefeUndGleise() {
    uint16_t h = Datenbank("b.bf", {"A", "B", "C", "D", "E"});
    QCOMPARE(bf.BAHNHOFLOESCHEN(h, 2), KeinFehler);
    QCOMPARE(bf.BAHNHOFLOESCHEN(h, 2), BahnhofUngueltig);
    QCOMPARE(bf.BAHNHOFDAZU(h), 2);
    QCOMPARE(bf.BAHNHOFDAZU(h), 6);
    RBfBahnhofsDaten neu = Daten(h, 2);
    RBfBahnhofsDaten erwartet;
    std::memset(&erwartet, 0, sizeof erwartet);
    erwartet.Strecken = 2;
    erwartet.ReglerFarben = 5;
    QCOMPARE(std::memcmp(&neu, &erwartet, sizeof neu), 0);

    RBfBahnhofsDaten d;
    std::memset(&d, 0x55, sizeof d);
    QCOMPARE(bf.GETDATA(h, 7, &d), BahnhofUngueltig);
    QCOMPARE(d.Name[0], 0x55);
    QCOMPARE(bf.GETDATA(h, 1, nullptr), BahnhofUngueltig);
    QCOMPARE(bf.SETDATA(h, 7, &erwartet), BahnhofUngueltig);
    QCOMPARE(bf.SETDATA(h, 1, nullptr), BahnhofUngueltig);

    QCOMPARE(bf.GLEISELOESCHEN(h, 1), KeinFehler);  // station without tracks
    QCOMPARE(bf.GLEISELOESCHEN(h, 7), BahnhofUngueltig);
    RBfGleisDaten g1 = Gleis("Gl 1", 120), g2 = Gleis("", 80);
    QCOMPARE(bf.GLEISDAZU(h, 1, &g1), 1);
    QCOMPARE(bf.GLEISDAZU(h, 1, &g2), 2);
    QCOMPARE(bf.GLEISDAZU(h, 7, &g1), 0);
    QCOMPARE(bf.GLEISDAZU(h, 1, nullptr), 0);
    QCOMPARE(bf.GETGLEISANZAHL(h, 1), 2);
    QCOMPARE(bf.GETGLEISANZAHL(h, 7), 0);
    RBfGleisDaten g;
    for (uint16_t falsch : {0, 3}) QCOMPARE(bf.GETGLEIS(h, 1, falsch, &g), BahnhofUngueltig);
    QCOMPARE(bf.GETGLEIS(h, 7, 1, &g), BahnhofUngueltig);
    QCOMPARE(bf.GETGLEIS(h, 1, 1, &g), KeinFehler);
    QCOMPARE(std::memcmp(&g, &g1, sizeof g), 0);

    // BF_SETDATA takes the record unchecked; the file still reads back.
    RBfBahnhofsDaten roh = Daten(h, 1);
    roh.ReglerFarben = 9;
    QCOMPARE(bf.SETDATA(h, 1, &roh), KeinFehler);
    QCOMPARE(Daten(h, 1).ReglerFarben, 9);
    QVERIFY(bf.CLOSE(h));
    offen_.clear();
    const QByteArray anfang(
        "BAHNHOF 1 A A\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\nGLEIS Gl_1 120\r\nGLEIS _ 80\r\nBAHNHOF 2 \r");
    QCOMPARE(Lies(Pfad("b.bf")).left(anfang.size()), anfang);
    uint16_t wieder = Oeffnen(Pfad("b.bf"));
    QVERIFY(wieder);
    QCOMPARE(bf.GETGLEISANZAHL(wieder, 1), 2);
    QVERIFY(boxen_->boxes().empty());
  }

  void aufzaehlung() {
    g_handle = Datenbank("e.bf", {"A", "B", "C", "D"});
    bf.BAHNHOFLOESCHEN(g_handle, 2);
    g_besucht.clear();
    QCOMPARE(bf.AUFZAEHLUNG(g_handle, Merken), KeinFehler);
    QCOMPARE(g_besucht, (std::vector<uint16_t>{1, 3, 4}));

    g_besucht.clear();
    QCOMPARE(bf.AUFZAEHLUNG(g_handle, MerkenUndAendern), KeinFehler);
    QCOMPARE(g_besucht, (std::vector<uint16_t>{1, 2, 3}));
    QCOMPARE(int(Daten(g_handle, 2).Strecken), 7);  // a copy: the record is packed
    QCOMPARE(bf.BAHNHOFDAZU(g_handle), 4);

    g_besucht.clear();
    QCOMPARE(bf.AUFZAEHLUNG(g_handle, MerkenUndSchliessen), KeinFehler);
    QCOMPARE(g_besucht, (std::vector<uint16_t>{1}));
    QCOMPARE(bf.GETSTATUS(g_handle), BF_Ungueltig);
    offen_.clear();
  }

  void infoUndFenster() {
    uint16_t h = Datenbank("f.bf", {"A", "B"});
    bf.SETINFO(h, 1, Cp("Güterschuppen\r\nLadestraße").constData());
    QPlainTextEdit plain;
    QTextEdit rich;
    QLineEdit zeile;
    QLabel label;
    QWidget *fenster[] = {&plain, &rich, &zeile, &label};
    auto text = [&](QWidget *w) -> QString {
      if (w == &plain) return plain.toPlainText();
      if (w == &rich) return rich.toPlainText();
      if (w == &zeile) return zeile.text();
      return label.text();
    };
    for (QWidget *w : fenster) {
      QCOMPARE(bf.INFO2WINDOW(h, 1, w), KeinFehler);
      QCOMPARE(text(w), QString::fromUtf8("Güterschuppen\nLadestraße"));
      // A deleted or unknown station empties the window.
      QCOMPARE(bf.INFO2WINDOW(h, 9, w), KeinFehler);
      QCOMPARE(text(w), QString());
    }
    plain.setPlainText(QString::fromUtf8("Neue Zeile\nmit Ümlaut <b>"));
    QCOMPARE(bf.WINDOW2INFO(h, 2, &plain), KeinFehler);
    char puffer[64];
    bf.GETINFO(h, 2, puffer, 63);
    QCOMPARE(QByteArray(puffer), Cp("Neue Zeile\r\nmit Ümlaut <b>"));
    QCOMPARE(bf.INFO2WINDOW(h, 2, &label), KeinFehler);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    zeile.setText("Einzeilig");
    QCOMPARE(bf.WINDOW2INFO(h, 1, &zeile), KeinFehler);
    QCOMPARE(bf.GETINFO(h, 1, nullptr, 0), 9);
    rich.clear();
    QCOMPARE(bf.WINDOW2INFO(h, 1, &rich), KeinFehler);
    QCOMPARE(bf.GETINFO(h, 1, nullptr, 0), 0);
    QCOMPARE(bf.WINDOW2INFO(h, 9, &rich), BahnhofUngueltig);
    // A pointer that is no live widget is left alone.
    int keinFenster = 0;
    QCOMPARE(bf.INFO2WINDOW(h, 2, &keinFenster), KeinFehler);
    QCOMPARE(bf.WINDOW2INFO(h, 2, &keinFenster), BahnhofUngueltig);
    QCOMPARE(bf.GETINFO(h, 2, nullptr, 0), 26);
  }

  void lese_und_schreibfehler_als_meldung() {
    QCOMPARE(Oeffnen(Pfad("fehlt.bf")), 0);
    QCOMPARE(boxen_->boxes().size(), size_t(1));
    QCOMPARE(boxen_->last().caption, QString("Dateizugriffsfehler bei Bahnhofsdatei"));
    QCOMPARE(boxen_->last().text, QString::fromUtf8("Öffnen der Datei; Fehlercode=2"));
    QCOMPARE(boxen_->last().style, unsigned(platform::MB_OK));
    QCOMPARE(boxen_->last().owner, nullptr);

    Schreib(Pfad("kaputt.bf"), "BAHNHOF A\r\nGLEIS A B C\r\n");
    QCOMPARE(Oeffnen(Pfad("kaputt.bf")), 0);
    QCOMPARE(boxen_->last().caption, QString("Syntaxfehler in Bahnhofsdatei"));
    QCOMPARE(boxen_->last().text, QString::fromUtf8("Fehlerhafte  Nutzlänge"));

    // A failed final write on close: the message, the answer failure, and the
    // handle stays open with the change; a second close once the folder is back
    // writes it.
    QDir(dir_->path()).mkdir("sub");
    uint16_t h = Datenbank("sub/w.bf", {"A"});
    bf.BAHNHOFDAZU(h);
    QDir(Pfad("sub")).removeRecursively();
    QCOMPARE(bf.CLOSE(h), 0);
    QCOMPARE(boxen_->boxes().size(), size_t(3));
    QCOMPARE(boxen_->last().text, QString("Erzeugen einer neuen Datei zum schreiben; Fehlercode=2"));
    QCOMPARE(bf.GETSTATUS(h), BF_ok);
    QCOMPARE(bf.GETGLEISANZAHL(h, 2), uint16_t(0));
    QVERIFY(QDir(dir_->path()).mkdir("sub"));
    QCOMPARE(bf.CLOSE(h), 1);
    QCOMPARE(boxen_->boxes().size(), size_t(3));
    QCOMPARE(bf.GETSTATUS(h), BF_Ungueltig);
    QVERIFY(Lies(Pfad("sub/w.bf")).contains("BAHNHOF 2"));
    offen_.clear();
  }

  void dateiDialoge() {
    Schreib(Pfad("da.bf"), "BAHNHOF Da\r\n");
    dateien_->cancel();
    QCOMPARE(bf.OPENDIALOG(nullptr), 0);
    const platform::FileDialogRequest &r = dateien_->last();
    QCOMPARE(r.title, QString("Bahnhofsdatenbank laden"));
    QCOMPARE(r.mode, platform::FileDialogRequest::Open);
    QCOMPARE(r.filters.size(), 3);
    QCOMPARE(r.filters[0].name, QString("Bahnhofsdatenbanken"));
    QCOMPARE(r.filters[0].patterns, QStringList{"*.bf"});
    QCOMPARE(r.filters[1].name, QString("alte Bahnhofsliste"));
    QCOMPARE(r.filters[1].patterns, QStringList{"bahnhof.lst"});
    QCOMPARE(r.filters[2].name, QString("alle Dateien"));
    QCOMPARE(r.filterIndex, 0);
    QCOMPARE(r.defaultExtension, QString("bf"));
    QVERIFY(r.fileName.isEmpty());
    QVERIFY(r.fileMustExist);
    QVERIFY(r.pathMustExist);

    // The default extension is added; a missing file keeps the dialog open.
    dateien_->answer(Pfad("fehlt"));
    dateien_->answer(Pfad("da"));
    uint16_t h = bf.OPENDIALOG(nullptr);
    QVERIFY(h);
    offen_.push_back(h);
    QCOMPARE(Dateiname(h), QFileInfo(Pfad("da.bf")).canonicalFilePath());

    dateien_->answer(Pfad("neu"));
    uint16_t n = bf.CREATEDIALOG(nullptr);
    QVERIFY(n);
    offen_.push_back(n);
    QCOMPARE(dateien_->last().title, QString("Bahnhofsdatenbank erzeugen"));
    QCOMPARE(dateien_->last().mode, platform::FileDialogRequest::Save);
    QVERIFY(dateien_->last().confirmOverwrite);
    QCOMPARE(dateien_->last().filters.size(), 3);
    QVERIFY(QFile::exists(Pfad("neu.bf")));
    QCOMPARE(Lies(Pfad("neu.bf")), QByteArray());

    // An existing file: overwrite asked; a database already open: 0 without a message.
    boxen_->clear();
    boxen_->answer(platform::IDYES);
    dateien_->answer(Pfad("da.bf"));
    QCOMPARE(bf.CREATEDIALOG(nullptr), 0);
    QCOMPARE(boxen_->boxes().size(), size_t(1));
    QCOMPARE(boxen_->last().style & platform::MB_TYPEMASK, unsigned(platform::MB_YESNO));
    QCOMPARE(Lies(Pfad("da.bf")), QByteArray("BAHNHOF Da\r\n"));

    Schreib(Pfad("alt.bf"), "BAHNHOF Alt\r\n");
    boxen_->answer(platform::IDYES);
    dateien_->answer(Pfad("alt.bf"));
    uint16_t e = bf.CREATEDIALOG(nullptr);
    QVERIFY(e);
    offen_.push_back(e);
    QCOMPARE(Lies(Pfad("alt.bf")), QByteArray());
    dateien_->cancel();
    QCOMPARE(bf.CREATEDIALOG(nullptr), 0);
  }

  void auswahlDialog_data() {
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<uint16_t>("ergebnis");
    QTest::newRow("Doppelklick adorf") << "dklick:adorf" << uint16_t(1);
    QTest::newRow("Adorf und OK") << "ok:Adorf" << uint16_t(1);
    QTest::newRow("Bergstadt mit Enter") << "enter:Bergstadt" << uint16_t(3);
    QTest::newRow("OK ohne Auswahl") << "ok:" << uint16_t(0);
    QTest::newRow("Abbrechen") << "abbruch:Bergstadt" << uint16_t(0);
    QTest::newRow("Name inzwischen geaendert") << "umbenennen:Bergstadt" << uint16_t(0);
  }

  void auswahlDialog() {
    QFETCH(QString, aktion);
    QFETCH(uint16_t, ergebnis);
    uint16_t h = Datenbank("s.bf", {"adorf", "Bad_Adorf", "Bergstadt", "Adorf", "Zeche"});
    bf.BAHNHOFLOESCHEN(h, 5);
    QWidget owner;
    owner.show();
    QStringList gezeigt;
    QString titel;
    const QString art = aktion.section(':', 0, 0), name = aktion.section(':', 1);
    BeiDialog("bahnhofsauswahl", [&](QDialog *d) {
      titel = d->windowTitle();
      QCOMPARE(d->parentWidget(), &owner);
      auto *liste = Ctl<QListWidget>(d, 42);
      gezeigt = Eintraege(liste);
      const int zeile = gezeigt.indexOf(name);
      if (art == "dklick") {
        Doppelklick(liste, zeile);
        return;
      }
      if (zeile >= 0)
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(zeile)).center());
      if (art == "umbenennen") {
        RBfBahnhofsDaten dd = Daten(h, 3);
        dd.Name[0] = 4;
        bf.SETDATA(h, 3, &dd);
      }
      if (art == "enter")
        QTest::keyClick(d, Qt::Key_Return);
      else if (art == "abbruch")
        QTest::mouseClick(Ctl<QPushButton>(d, 2), Qt::LeftButton);
      else
        QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton);
    });
    QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(&owner, h, Cp("Bahnhof wählen").constData()), ergebnis);
    QCOMPARE(titel, QString::fromUtf8("Bahnhof wählen"));
    QCOMPARE(gezeigt, (QStringList{"Adorf", "adorf", "Bad Adorf", "Bergstadt"}));
  }

  void auswahlDialogHilfeUndWaechter() {
    uint16_t h = Datenbank("w.bf", {"Adorf"});
    int zweiter = -1;
    BeiDialog("bahnhofsauswahl", [&](QDialog *d) {
      QTest::mouseClick(Ctl<QPushButton>(d, 998), Qt::LeftButton);
      // A second selection dialog while this one shows: 0 at once.
      zweiter = bf.BAHNHOFSAUSWAHLDIALOG(nullptr, h, "noch einer");
      QTest::keyClick(d, Qt::Key_Escape);
    });
    QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(nullptr, h, "Titel"), 0);
    QCOMPARE(zweiter, 0);
    QCOMPARE(boxen_->boxes().size(), size_t(1));
    QCOMPARE(boxen_->last().caption, QString("Hilfe"));
    QCOMPARE(boxen_->last().text, QString("Hilf dir selbst!"));
    // The guard is cleared again.
    BeiDialog("bahnhofsauswahl", [&](QDialog *d) { Doppelklick(Ctl<QListWidget>(d, 42), 0); });
    QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(nullptr, h, "Titel"), 1);
  }

  void statusDialog() {
    uint16_t a1 = Datenbank("editor.bf", {"A", "B", "C"});
    uint16_t b = Datenbank("andere.bf", {"X"});
    uint16_t a2 = Oeffnen(Pfad("editor.bf"));
    bf.BAHNHOFLOESCHEN(a1, 2);
    QVERIFY(a2 && b);
    QString titel, version, infoTitel;
    QStringList liste, info;
    bool zweiterOffen = false;
    BeiDialog("StatusBox", [&](QDialog *d) {
      titel = d->windowTitle();
      version = Ctl<QLabel>(d, 101)->text();
      auto *l = Ctl<QListWidget>(d, 103);
      liste = Eintraege(l);
      BeiDialog("DatabaseInfo", [&](QDialog *i) {
        infoTitel = i->windowTitle();
        info << Ctl<QLabel>(i, 100)->text() << Ctl<QLabel>(i, 101)->text() << Ctl<QLabel>(i, 102)->text();
        // A second status dialog while one shows returns at once.
        bf.EXECUTESTATUSDIALOG(nullptr);
        zweiterOffen = false;
        for (QWidget *w : QApplication::topLevelWidgets())
          zweiterOffen |= w->objectName() == "StatusBox" && w != d && w->isVisible();
        QTest::mouseClick(Ctl<QPushButton>(i, 1), Qt::LeftButton);
        QTimer::singleShot(0, [d] { QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton); });
      });
      Doppelklick(l, 0);
    });
    bf.EXECUTESTATUSDIALOG(nullptr);
    QCOMPARE(titel, QString("Status BAHNHOF.DLL"));
    QVERIFY(!version.isEmpty());
    const QString editor = QFileInfo(Pfad("editor.bf")).canonicalFilePath();
    QCOMPARE(liste, (QStringList{editor, QFileInfo(Pfad("andere.bf")).canonicalFilePath()}));
    QCOMPARE(infoTitel, editor);
    QCOMPARE(info, (QStringList{"2", "ja", "1"}));  // two handles, one program
    QVERIFY(!zweiterOffen);
  }

  // The selection dialog follows another program's save while it shows, and
  // keeps the selected name.
  void auswahlFolgtFremderSicherung() {
    const QString pfad = Pfad("geteilt.bf");
    const uint16_t h = Datenbank("geteilt.bf", {"Bergstadt", "Adorf"});
    QVERIFY(h);
    QStringList vorher, nachher;
    QString gewaehlt;
    BeiDialog("bahnhofsauswahl", [&](QDialog *d) {
      auto *l = Ctl<QListWidget>(d, 42);
      vorher = Eintraege(l);
      l->setCurrentRow(1);  // Bergstadt
      QProcess p;
      p.start(QStringLiteral(FAHRPLAN_BINARY_DIR "/bin/bahnhof_partner"),
              {QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so"), pfad, "umbenennen", "2", "Neudorf"});
      p.waitForFinished();
      QElapsedTimer t;
      t.start();
      while (Eintraege(l).contains("Adorf") && t.elapsed() < 5000) QTest::qWait(10);
      nachher = Eintraege(l);
      gewaehlt = l->currentItem() ? l->currentItem()->text() : QString();
      d->reject();
    });
    QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(nullptr, h, "Bahnhof"), uint16_t(0));
    QCOMPARE(vorher, (QStringList{"Adorf", "Bergstadt"}));
    QCOMPARE(nachher, (QStringList{"Bergstadt", "Neudorf"}));
    QCOMPARE(gewaehlt, QString("Bergstadt"));
  }

  // "Anzahl der Programme" counts the programs that have the database open,
  // across processes; a program that ended without closing counts no more.
  void programmeUeberProzesse() {
    const QString pfad = Pfad("geteilt.bf");
    const uint16_t h = Datenbank("geteilt.bf", {"Bergstadt"});
    QVERIFY(h);
    auto programme = [&] {
      QString n;
      BeiDialog("StatusBox", [&](QDialog *d) {
        BeiDialog("DatabaseInfo", [&](QDialog *i) {
          n = Ctl<QLabel>(i, 102)->text();
          QTest::mouseClick(Ctl<QPushButton>(i, 1), Qt::LeftButton);
          QTimer::singleShot(0, [d] { QTest::mouseClick(Ctl<QPushButton>(d, 1), Qt::LeftButton); });
        });
        Doppelklick(Ctl<QListWidget>(d, 103), 0);
      });
      bf.EXECUTESTATUSDIALOG(nullptr);
      return n;
    };
    std::vector<std::unique_ptr<QProcess>> andere;
    for (int i = 0; i < 2; ++i) {
      auto p = std::make_unique<QProcess>();
      p->start(QStringLiteral(FAHRPLAN_BINARY_DIR "/bin/bahnhof_partner"),
               {QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so"), pfad, "halten", "0", "-"});
      QVERIFY(p->waitForReadyRead());
      QCOMPARE(p->readLine(), QByteArray("bereit\n"));
      andere.push_back(std::move(p));
    }
    QCOMPARE(programme(), QString("3"));
    andere[0]->write("\n");  // closes and ends
    QVERIFY(andere[0]->waitForFinished());
    QCOMPARE(programme(), QString("2"));
    andere[1]->kill();  // ends without closing: its marker stays behind
    QVERIFY(andere[1]->waitForFinished());
    QCOMPARE(programme(), QString("1"));
  }

  // Two programs, each with its own copy of the library, meet in the file.
  void zweiProgramme() {
    const QString pfad = Pfad("geteilt.bf");
    const uint16_t h = Datenbank("geteilt.bf", {"Bergstadt", "Adorf"});
    QVERIFY(h);
    auto partner = [&](const char *art, int nr, const char *name) {
      auto p = std::make_unique<QProcess>();
      p->start(QStringLiteral(FAHRPLAN_BINARY_DIR "/bin/bahnhof_partner"),
               {QStringLiteral(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so"), pfad, QString::fromLatin1(art),
                QString::number(nr), QString::fromLatin1(name)});
      return p;
    };
    auto namen = [&] {
      g_besucht.clear();
      bf.AUFZAEHLUNG(h, Merken);
      QList<QByteArray> n;
      for (uint16_t nr : g_besucht) n << Name(Daten(h, nr));
      return n;
    };

    // A station renamed and saved by the other program is seen by the next
    // selection dialog and the next enumeration.
    auto p = partner("umbenennen", 2, "Neudorf");
    QVERIFY(p->waitForFinished());
    QCOMPARE(p->readAllStandardOutput(), QByteArray("gesichert\n"));
    QStringList gezeigt;
    BeiDialog("bahnhofsauswahl", [&](QDialog *d) {
      gezeigt = Eintraege(Ctl<QListWidget>(d, 42));
      d->reject();
    });
    QCOMPARE(bf.BAHNHOFSAUSWAHLDIALOG(nullptr, h, "Bahnhof"), uint16_t(0));
    QCOMPARE(gezeigt, (QStringList{"Bergstadt", "Neudorf"}));
    p = partner("umbenennen", 1, "Altdorf");
    QVERIFY(p->waitForFinished());
    QCOMPARE(namen(), (QList<QByteArray>{"Altdorf", "Neudorf"}));

    // Both change the file: the later save asks before it overwrites.
    RBfBahnhofsDaten d = Daten(h, 1);
    d.Name[0] = 5;
    std::memcpy(d.Name + 1, "Eigen", 5);
    bf.SETDATA(h, 1, &d);
    p = partner("umbenennen", 2, "Zweitdorf");
    QVERIFY(p->waitForFinished());
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(namen(), (QList<QByteArray>{"Eigen", "Neudorf"}));  // its own change keeps the memory copy
    boxen_->answer(platform::IDCANCEL);
    QCOMPARE(bf.SICHERN(h), BfBoolean(0));
    QCOMPARE(boxen_->last().caption, QString::fromUtf8("Bahnhofsdatei geändert"));
    QCOMPARE(boxen_->last().buttons(), unsigned(platform::MB_YESNOCANCEL));
    QVERIFY(Lies(pfad).contains("Zweitdorf"));
    boxen_->answer(platform::IDYES);
    QCOMPARE(bf.SICHERN(h), BfBoolean(1));
    QVERIFY(Lies(pfad).contains("BAHNHOF 1 Eigen"));
    QVERIFY(!Lies(pfad).contains("Zweitdorf"));

    // The other program has no window to ask: it refuses with a message.
    p = partner("spaeter", 2, "Spaetdorf");
    QVERIFY(p->waitForReadyRead());
    QCOMPARE(p->readLine(), QByteArray("bereit\n"));
    d.Name[0] = 4;
    std::memcpy(d.Name + 1, "Nahe", 4);
    bf.SETDATA(h, 1, &d);
    QCOMPARE(bf.SICHERN(h), BfBoolean(1));
    p->write("\n");
    p->closeWriteChannel();
    QVERIFY(p->waitForFinished());
    QCOMPARE(p->exitCode(), 1);
    QCOMPARE(p->readAllStandardOutput(), QByteArray("abgelehnt\n"));
    QVERIFY(QString::fromUtf8(p->readAllStandardError())
                .contains(QString::fromUtf8("wurde seit dem Lesen von einem anderen Programm geändert")));
    QVERIFY(Lies(pfad).contains("BAHNHOF 1 Nahe"));
    QVERIFY(!Lies(pfad).contains("Spaetdorf"));
    QCOMPARE(boxen_->unscripted(), 0);
  }

  void cleanupTestCase() {
    // Unloading writes every changed database that is still open.
    QTemporaryDir dir;
    const QString pfad = dir.filePath("offen.bf");
    Schreib(pfad, "BAHNHOF 1 Offen\r\n");
    uint16_t h = bf.OPENDIRECT(nullptr, QFile::encodeName(pfad).constData());
    QVERIFY(h);
    bf.BAHNHOFDAZU(h);
    QCOMPARE(dlclose(lib_), 0);
    QVERIFY(!dlopen(FAHRPLAN_BINARY_DIR "/lib/libbahnhof.so", RTLD_NOW | RTLD_NOLOAD));
    QCOMPARE(Lies(pfad), QByteArray("BAHNHOF 1 Offen Offn\r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"
                                    "BAHNHOF 2 \r\nSTRECKEN 2\r\nREGLERFARBEN 5\r\n"));
  }
};

QTEST_MAIN(BahnhofTest)
#include "bahnhof_test.moc"
