/*
 * Turns the words of the command line into a batch run and carries it out. Each switch is looked
 * up in a table whose handler fills one RBatchAuftrag, and checks on combinations follow once the
 * words are read. The run then loads the plan, lets the chosen page kind make its pages, has each
 * requested format draw them into one common RBatchAusgabe, writes the files and last runs the
 * follow-up steps. BatchLesen has to come before BatchMain, which does not repeat its checks.
 * Failures travel as a text and an exit code, the text ending on standard error.
 */
#include "batch.h"

#include <QFileInfo>

#include <cstdio>

#include "batchausgabe.h"
#include "batchdrucker.h"
#include "bildfahrplan.h"
#include "fpversion.h"
#include "optionen.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "trassikplan.h"

namespace {

void Ausgeben(std::FILE *f, const QString &text) {
  const QByteArray b = text.toUtf8();
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), f);
}

// The result points into the static table, so it stays valid for the whole run and must not be
// deleted. Kurz is tested for nullptr first, since only --help has a short form.
const RBatchSchalter *SchalterSuchen(const QString &name) {
  for (const RBatchSchalter &s : BatchSchalter())
    if (name == QLatin1String(s.Name) || (s.Kurz != nullptr && name == QLatin1String(s.Kurz))) return &s;
  return nullptr;
}

// "  --pdf DATEI     text", continuation lines indented to the text.
QString SchalterZeilen() {
  // The column where the descriptions start. A head of up to 17 characters is padded to it, which
  // leaves at least one blank: "  --pdf DATEI" has 13 characters and gets 5 blanks.
  constexpr int Spalte = 18;
  QString t;
  for (const RBatchSchalter &s : BatchSchalter()) {
    QString kopf = QStringLiteral("  ") + QLatin1String(s.Name);
    // Read as UTF-8, unlike the plain ASCII switch names, because a value word may hold an umlaut
    // (GRÖSSE).
    if (*s.Wertname != '\0') kopf += QLatin1Char(' ') + QString::fromUtf8(s.Wertname);
    if (s.Kurz != nullptr) kopf += QStringLiteral(", ") + QLatin1String(s.Kurz);
    const QStringList zeilen = QString::fromUtf8(s.Hilfe).split(QLatin1Char('\n'));
    // A head too wide for the column gets a line of its own. "  --drucker [NAME]" has 18
    // characters, and 18 + 1 > 18, so its description starts on the next line.
    if (kopf.size() + 1 > Spalte) {
      t += kopf + QLatin1Char('\n');
      kopf.clear();
    }
    for (const QString &z : zeilen) {
      t += kopf.leftJustified(Spalte) + z + QLatin1Char('\n');
      // Only the first line of a description carries the head; an emptied head is padded to 18
      // blanks and so indents the continuation lines.
      kopf.clear();
    }
  }
  return t;
}

// True when a word from position i on is a plan file (no switch, no switch's value).
bool PlanFolgt(const QStringList &argumente, int i) {
  // Walks the words as BatchLesen will, but without running handlers. For "--dpi 300 x" the 300 is
  // skipped as a value and x is found. An unknown switch skips nothing here; BatchLesen reports it
  // later.
  for (; i < argumente.size(); ++i) {
    const QString &a = argumente.at(i);
    if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) return true;
    // The value is part of the same word, so the next word must not be skipped.
    if (a.indexOf(QLatin1Char('=')) > 2) continue;
    // A switch with an optional value skips nothing, so a plain word after it already counts as
    // the plan.
    if (const RBatchSchalter *s = SchalterSuchen(a); s != nullptr && !s->WertFreigestellt) i += s->Werte;
  }
  return false;
}

}  // namespace

void BatchMeldung(const QString &text) { Ausgeben(stderr, QStringLiteral("druck: ") + text + QLatin1Char('\n')); }

bool IstBatchAufruf(const QStringList &argumente) {
  // A lone "-" is no switch here, in line with BatchLesen, which takes such a word as the plan
  // file.
  for (const QString &a : argumente)
    if (a.size() > 1 && a.startsWith(QLatin1Char('-'))) return true;
  return false;
}

QString BatchAufrufText() {
  return QStringLiteral(
      "Aufruf: druck FAHRPLANDATEI\n"
      "        druck [--pdf AUS.pdf] [--svg AUS.svg] [--png AUS.png] [--dpi N]\n"
      "              [--linie FARBE[:gedreht]]... FAHRPLANDATEI\n"
      "        druck --gleisbelegung AUS [--bahnhof NAME]... [--von HH:MM] [--bis HH:MM]\n"
      "              [--dpi N] FAHRPLANDATEI\n"
      "        druck --buchfahrplan AUS [--zug NAME]... FAHRPLANDATEI\n"
      "        druck --aushang AUS [--bahnhof NAME]... FAHRPLANDATEI\n"
      "        druck --streckenfahrplan AUS [--linie FARBE[:gedreht]]... FAHRPLANDATEI\n"
      "        druck --drucker [NAME] [--kopien N] [--linie FARBE[:gedreht]]... FAHRPLANDATEI\n"
      "        druck --drucker-liste\n"
      "        druck --vorschau FAHRPLANDATEI AUS.png GRÖSSE\n"
      "        druck --help | --version\n");
}

QString BatchHilfe() {
  return BatchAufrufText() +
         QStringLiteral(
             "\n"
             "Ohne Schalter öffnet druck die Druckauftragsliste für den Fahrplan.\n"
             "Mit --pdf, --svg oder --png druckt es ohne Fenster als Datei, mit --drucker\n"
             "ohne Fenster auf einen Drucker. Mit --buchfahrplan, --aushang oder\n"
             "--streckenfahrplan druckt es Fahrpläne als Tabellen (A4 hoch); die Art der\n"
             "Ausgabe folgt der Endung von AUS: .pdf, .svg, .png oder .csv (die Tabelle als\n"
             "Daten: UTF-8, Felder durch \";\" getrennt, Zeiten HH:MM, eine Kopfzeile). Ohne\n"
             "--zug, --bahnhof oder --linie wird jeder Zug, jeder Bahnhof oder jede Linie\n"
             "gedruckt.\n"
             "\n") +
         SchalterZeilen() +
         QStringLiteral(
             "\n"
             "Mehrere Seiten stehen in einer PDF-Datei; als SVG oder PNG bekommt jede Seite\n"
             "eine eigene Datei (AUS-1.png, AUS-2.png, ...). Geschrieben wird erst, wenn alle\n"
             "Seiten gezeichnet sind; keine Ausgabe darf die Fahrplandatei oder Druck.ini sein.\n"
             "Die Druckoptionen kommen aus Druck.ini (Abschnitt Bildoption). Meldungen gehen\n"
             "auf die Standardfehlerausgabe.\n"
             "\n"
             "Rückgabewert: 0 gedruckt, 1 fehlerhafter Aufruf oder unerwartete Antwort der\n"
             "Fahrplan-Bibliothek, 2 Fahrplan nicht ladbar, 3 nichts zu drucken (keine Linie,\n"
             "keine Züge, oder das Blatt passt nicht aufs Papier), 4 Ausgabe nicht schreibbar\n"
             "(auch: die Ausgabe ist eine Eingabedatei oder keine gewöhnliche Datei) oder\n"
             "nicht gedruckt (unbekannter Drucker, der Drucker nimmt den Auftrag nicht an).\n"
             "Ein Zug, Bahnhof oder eine Linie, die der Fahrplan nicht hat, ist ein\n"
             "fehlerhafter Aufruf (1).\n");
}

bool ArtWaehlen(RBatchAuftrag &auftrag, const QString &schalter, QString &fehler) {
  // The same kind may be chosen again, which gives one run several outputs: "--aushang a.pdf
  // --aushang a.csv". Two different kinds are refused because a run has a single page source.
  if (!auftrag.Art.isEmpty() && auftrag.Art != schalter) {
    fehler = QStringLiteral("%1 und %2 lassen sich nicht in einem Aufruf drucken").arg(auftrag.Art, schalter);
    return false;
  }
  auftrag.Art = schalter;
  return true;
}

bool ZielNachEndung(RBatchAuftrag &auftrag, const QString &datei, QString &fehler) {
  const RAusgabeFormat *f = FormatNachEndung(datei);
  if (f == nullptr) {
    QStringList endungen;
    // Formats without an extension can be reached only by name, so they are left out of the list
    // of possible endings.
    for (const RAusgabeFormat &a : AusgabeFormate())
      if (*a.Endung != '\0') endungen << QLatin1String(a.Endung);
    fehler = QStringLiteral("die Endung von \"%1\" ist keine der Ausgabearten (%2)").arg(datei, endungen.join(", "));
    return false;
  }
  // Stores the format's table name, not the extension; BatchAusgeben finds the format again by
  // that name.
  auftrag.Ziele.push_back({QLatin1String(f->Name), datei});
  return true;
}

bool WertMerken(RBatchAuftrag &auftrag, const QString &schalter, const QStringList &werte) {
  // The entry is created even when werte is empty. That is how --version, which has no value, can
  // be found later with count(). Repeated switches append their values in the order given.
  auftrag.Werte[schalter] << werte;
  return true;
}

// Fills auftrag step by step, so after a false result it may be partly filled and must not be run.
// The loop handles one switch or plan file per pass and moves i past the values it takes.
bool BatchLesen(const QStringList &argumente, RBatchAuftrag &auftrag, QString &fehler) {
  for (int i = 0; i < argumente.size(); ++i) {
    QString a = argumente.at(i);
    if (a.size() < 2 || !a.startsWith(QLatin1Char('-'))) {
      if (!auftrag.Plan.isEmpty()) {
        fehler = QStringLiteral("mehr als eine Fahrplandatei angegeben");
        return false;
      }
      auftrag.Plan = a;
      continue;
    }
    QStringList werte;
    bool gleich = false;
    // Splits at the first "=", so "--pdf=a=b.pdf" gives the value "a=b.pdf". The position must be
    // above 2, so that at least one character of a name stands between "--" and "=".
    if (a.startsWith(QLatin1String("--")) && a.indexOf(QLatin1Char('=')) > 2) {
      werte << a.mid(a.indexOf(QLatin1Char('=')) + 1);
      a = a.left(a.indexOf(QLatin1Char('=')));
      gleich = true;
    }
    const RBatchSchalter *s = SchalterSuchen(a);
    if (s == nullptr) {
      fehler = QStringLiteral("unbekannter Schalter \"%1\"").arg(argumente.at(i));
      return false;
    }
    // The "=" form carries exactly one value, so switches with none (--help) or with three
    // (--vorschau) refuse it.
    if (gleich && s->Werte != 1) {
      fehler = QStringLiteral("%1 nimmt keinen Wert mit \"=\"").arg(a);
      return false;
    }
    // Decides whether the word after an optional-value switch is its value or the plan file. In
    // "--drucker X plan" a plan follows, so X is the value. In "--drucker X --dpi 300" none
    // follows and none was read before, so X is left to become the plan.
    if (!gleich && s->WertFreigestellt && i + 1 < argumente.size()) {
      const QString &naechstes = argumente.at(i + 1);
      const bool schalter = naechstes.size() > 1 && naechstes.startsWith(QLatin1Char('-'));
      if (!schalter && (!auftrag.Plan.isEmpty() || PlanFolgt(argumente, i + 2))) werte << argumente.at(++i);
    }
    if (!gleich && !s->WertFreigestellt) {
      // With i on the switch, its last value would be at i + Werte. For "--dpi" as the last of 3
      // words, 2 + 1 >= 3 and the value is missing.
      if (i + s->Werte >= argumente.size()) {
        fehler = s->Werte == 1 ? QStringLiteral("%1 braucht einen Wert").arg(a)
                               : QStringLiteral("%1 braucht %2 Werte").arg(a).arg(s->Werte);
        return false;
      }
      // Required values are taken as they come, even when they begin with "-".
      for (int k = 0; k < s->Werte; ++k) werte << argumente.at(++i);
    }
    // An empty QString equals a null one, so this catches "--pdf=" as well as an empty word.
    // Switches with an optional value judge an empty one in their own handler.
    if (!s->WertFreigestellt && werte.contains(QString())) {
      fehler = QStringLiteral("%1 braucht einen Wert").arg(a);
      return false;
    }
    if (!s->Lesen(auftrag, werte, fehler)) return false;
  }
  // Help and version need neither plan nor output, so the checks below are skipped. Errors found
  // in the loop above still win: an unknown switch beside --help is reported.
  if (auftrag.Hilfe || auftrag.Werte.count(QStringLiteral("--version"))) return true;
  if (auftrag.DruckerListe) {
    if (!auftrag.Plan.isEmpty() || !auftrag.Ziele.empty()) {
      fehler = QStringLiteral("--drucker-liste steht allein, ohne Fahrplandatei und Ausgabe");
      return false;
    }
    return true;
  }
  // The graphical timetable's sheet takes a line once and names no train or station.
  if (auftrag.Art.isEmpty()) {
    for (const char *tabelle : {"--zug", "--bahnhof"})
      if (auftrag.Werte.count(QLatin1String(tabelle))) {
        fehler = QStringLiteral("%1 gilt nur für die Tabellen (--buchfahrplan, --aushang)").arg(QLatin1String(tabelle));
        return false;
      }
    // Compares colours only, so it also refuses "--linie rot --linie rot:gedreht", which
    // LinieLesen lets through for the line tables.
    for (std::size_t i = 0; i < auftrag.Linien.size(); ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (auftrag.Linien[i].Linie.Farbe == auftrag.Linien[j].Linie.Farbe) {
          fehler = QStringLiteral("die Linie %1 steht schon auf dem Blatt (--linie mehrfach)")
                       .arg(LinienFarbName(auftrag.Linien[i].Linie.Farbe));
          return false;
        }
  }
  if (auftrag.Plan.isEmpty()) {
    fehler = QStringLiteral("keine Fahrplandatei angegeben");
    return false;
  }
  if (auftrag.Ziele.empty()) {
    fehler = QStringLiteral("keine Ausgabe angegeben (--pdf, --svg, --png oder --drucker)");
    return false;
  }
  // A printer is an output with the format name "drucker"; it may stand beside file outputs, and
  // --kopien is then accepted.
  const bool drucker = std::any_of(auftrag.Ziele.begin(), auftrag.Ziele.end(),
                                   [](const RBatchZiel &z) { return z.Format == QLatin1String("drucker"); });
  if (!drucker && auftrag.Werte.count(QStringLiteral("--kopien"))) {
    fehler = QStringLiteral("--kopien gilt nur für den Druck mit --drucker");
    return false;
  }
  return true;
}

// Without requested lines, makes one job for each colour 0..5 the plan has; otherwise a single job
// with the requested lines side by side. An empty result means failure, with the reason in fehler.
std::vector<RDruckAuftrag> BatchSeiten(const RBatchAuftrag &auftrag, TTrassikPlan &plan, QString &fehler) {
  RBildOptionen opt;
  OptionenLaden(opt);
  std::vector<RDruckAuftrag> seiten;
  // completeBaseName drops the directory and only the last extension: "x/a.b.c" gives "a.b".
  const QString titel = QFileInfo(auftrag.Plan).completeBaseName();
  if (auftrag.Linien.empty()) {
    for (uint16_t f = 0; f < 6; ++f) {
      RLinie l{};
      if (!plan.GetLinie(f, l)) continue;
      RDruckAuftrag a;
      // Titel holds Windows-1252 bytes, so the file name is converted before the line's name is
      // appended.
      a.Titel = platform::toCp1252(titel) + " - " + l.name;
      a.Optionen = opt;
      a.Linien.push_back(RPapierLinie{l, false});
      seiten.push_back(std::move(a));
    }
    if (seiten.empty()) fehler = QStringLiteral("der Fahrplan hat keine Linie");
    return seiten;
  }
  RDruckAuftrag a;
  a.Titel = platform::toCp1252(titel);
  a.Optionen = opt;
  // The order of the switches becomes the order on the sheet. The request knows only colour and
  // direction; the full line record comes from the plan.
  for (const RPapierLinie &gewuenscht : auftrag.Linien) {
    RLinie l{};
    if (!plan.GetLinie(gewuenscht.Linie.Farbe, l)) {
      fehler = QStringLiteral("der Fahrplan hat keine Linie der Farbe %1").arg(LinienFarbName(gewuenscht.Linie.Farbe));
      return {};
    }
    a.Linien.push_back(RPapierLinie{l, gewuenscht.Umgedreht});
  }
  seiten.push_back(std::move(a));
  return seiten;
}

int BatchAusgeben(const RBatchAuftrag &auftrag, TSeitenQuelle &seiten) {
  // Every page of every format first; nothing is written when one fails.
  RBatchAusgabe ausgabe;
  // Outputs are drawn in the order given, and the first failure ends the run with the code that
  // format answered.
  for (const RBatchZiel &z : auftrag.Ziele) {
    const RAusgabeFormat *f = AusgabeFormat(z.Format);
    if (f == nullptr) {
      BatchMeldung(QStringLiteral("unbekannte Ausgabeart \"%1\"").arg(z.Format));
      return BatchAufruf;
    }
    QString fehler;
    if (const int code = f->Zeichnen(seiten, z.Datei, auftrag, ausgabe, fehler); code != BatchOk) {
      BatchMeldung(fehler);
      return code;
    }
  }
  QString fehler;
  // The inputs go along so that an output naming the plan or Druck.ini is refused.
  if (!BatchDateienSchreiben(ausgabe.Dateien, auftrag.Eingaben, fehler)) {
    BatchMeldung(fehler);
    return BatchNichtSchreibbar;
  }
  // These steps run only after the files were written. When one fails, the later ones are dropped,
  // but the files stay.
  for (const auto &schritt : ausgabe.Danach)
    if (const int code = schritt(fehler); code != BatchOk) {
      BatchMeldung(fehler);
      return code;
    }
  return BatchOk;
}

int BatchMain(const RBatchAuftrag &eingabe) {
  if (eingabe.Hilfe) {
    Ausgeben(stdout, BatchHilfe());
    return BatchOk;
  }
  if (eingabe.Werte.count(QStringLiteral("--version"))) {
    Ausgeben(stdout, QStringLiteral("druck (Fahrplan) " FAHRPLAN_SUITE_VERSION "\n"));
    return BatchOk;
  }
  if (eingabe.DruckerListe) {
    Ausgeben(stdout, DruckerListe());
    return BatchOk;
  }
  // A copy, since the request comes in const and the run adds its own input files to it.
  RBatchAuftrag auftrag = eingabe;
  auftrag.Eingaben << auftrag.Plan << platform::profilePath(QString::fromLatin1(DruckIni));
  // Installed before the plan is loaded, so that a fatal error there already ends the run with a
  // message and code 1. _Exit runs no destructors and need not flush streams, hence the fflush.
  SetFatalerFehler([](const std::string &text) {
    BatchMeldung(QString::fromStdString(text));
    std::fflush(stderr);
    std::_Exit(BatchAufruf);
  });
  const RSeitenArt *art = nullptr;
  // An empty Art matches the entry with the empty switch, the graphical timetable.
  for (const RSeitenArt &a : SeitenArten())
    if (auftrag.Art == QLatin1String(a.Schalter)) art = &a;
  if (art == nullptr) {
    BatchMeldung(QStringLiteral("unbekannte Seitenart \"%1\"").arg(auftrag.Art));
    return BatchAufruf;
  }
  TTrassikPlan plan;
  if (!plan.DateiLaden(QFile::encodeName(auftrag.Plan).toStdString())) {
    BatchMeldung(QStringLiteral("%1 kann nicht geladen werden").arg(auftrag.Plan));
    return BatchLadefehler;
  }
  if (plan.ZuegeGetAnzahl() == 0) {
    BatchMeldung(QStringLiteral("der Fahrplan hat keine Züge"));
    return BatchNichtsZuDrucken;
  }
  // The exit code if the maker fails without setting one.
  int code = BatchNichtsZuDrucken;
  QString fehler;
  // The pages may refer to the plan, so plan is declared before them and destroyed after them.
  const std::unique_ptr<TSeitenQuelle> seiten = art->Machen(auftrag, plan, code, fehler);
  if (!seiten) {
    BatchMeldung(fehler);
    return code;
  }
  return BatchAusgeben(auftrag, *seiten);
}

bool BatchAufrufLesen(const QStringList &argumente, RBatchAuftrag &auftrag) {
  QString fehler;
  if (BatchLesen(argumente, auftrag, fehler)) return true;
  BatchMeldung(fehler);
  Ausgeben(stderr, BatchAufrufText() + QStringLiteral("Hilfe: druck --help\n"));
  return false;
}
