#include "batch.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cstdio>

#include "bildfahrplan.h"
#include "planzugriff.h"
#include "platform/text.h"

namespace {

constexpr int VektorDpi = 600;

void Meldung(const QString &text) {
  const QByteArray b = (QStringLiteral("druck: ") + text + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), stderr);
}

// The page in device pixels at dpi: A4, turned for "Querformat".
QSize SeitenGroesse(int dpi, bool quer) {
  const QPageLayout pl(QPageSize(QPageSize::A4), quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
  return pl.fullRectPixels(dpi).size();
}

// The name of page i of n: the name itself for one page, else "name-i.ext".
QString SeitenName(const QString &name, int i, int n) {
  if (n == 1) return name;
  const QFileInfo fi(name);
  const QString suffix = fi.suffix().isEmpty() ? QString() : QStringLiteral(".") + fi.suffix();
  const QString stamm = suffix.isEmpty() ? name : name.left(name.size() - suffix.size());
  return stamm + QStringLiteral("-%1").arg(i) + suffix;
}

bool Speichern(const QString &name, const QByteArray &daten) {
  QSaveFile f(name);
  if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit()) {
    Meldung(QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(name, f.errorString()));
    return false;
  }
  return true;
}

void SeiteMelden(const RDruckAuftrag &a) {
  Meldung(QStringLiteral("%1: %2").arg(platform::fromCp1252(a.Titel), DruckfehlerText()));
}

}  // namespace

bool IstBatchAufruf(const QStringList &argumente) {
  for (const QString &a : argumente)
    if (a == QLatin1String("--pdf") || a == QLatin1String("--svg") || a == QLatin1String("--png") ||
        a == QLatin1String("--linie") || a == QLatin1String("--dpi") || a == QLatin1String("--help") ||
        a == QLatin1String("-h") || a.startsWith(QLatin1String("--pdf=")) || a.startsWith(QLatin1String("--svg=")) ||
        a.startsWith(QLatin1String("--png=")) || a.startsWith(QLatin1String("--linie=")) ||
        a.startsWith(QLatin1String("--dpi=")))
      return true;
  return false;
}

QString BatchHilfe() {
  return QStringLiteral(
      "Aufruf: druck FAHRPLANDATEI\n"
      "        druck [--pdf AUS.pdf] [--svg AUS.svg] [--png AUS.png] [--dpi N]\n"
      "              [--linie FARBE[:gedreht]]... FAHRPLANDATEI\n"
      "        druck --help\n"
      "\n"
      "Ohne Schalter öffnet druck die Druckauftragsliste für den Fahrplan.\n"
      "Mit --pdf, --svg oder --png druckt es ohne Fenster als Datei:\n"
      "\n"
      "  --pdf DATEI     schreibt den Bildfahrplan als PDF (600 dpi, A4)\n"
      "  --svg DATEI     schreibt ihn als SVG (600 dpi, A4)\n"
      "  --png DATEI     schreibt ihn als PNG-Bild mit der Auflösung von --dpi\n"
      "  --dpi N         Auflösung des PNG-Bildes, 50 bis 1200 (Vorgabe 150); bei\n"
      "                  kleiner Auflösung passen breite Blätter nicht aufs Papier\n"
      "  --linie FARBE   setzt die Linie dieser Farbe auf das Blatt (rot, grün, blau,\n"
      "                  türkis, gelb, braun; mit \":gedreht\" in Gegenrichtung);\n"
      "                  mehrfach angegeben stehen die Linien nebeneinander auf\n"
      "                  einem Blatt. Ohne --linie wird jede Linie des Fahrplans auf\n"
      "                  eine eigene Seite gedruckt, in der Reihenfolge der Farben.\n"
      "  --help, -h      zeigt diese Hilfe\n"
      "\n"
      "Mehrere Seiten stehen in einer PDF-Datei; als SVG oder PNG bekommt jede Seite\n"
      "eine eigene Datei (AUS-1.png, AUS-2.png, ...). Die Druckoptionen kommen aus\n"
      "Druck.ini (Abschnitt Bildoption). Meldungen gehen auf die Standardfehlerausgabe.\n"
      "\n"
      "Rückgabewert: 0 gedruckt, 1 fehlerhafter Aufruf oder unerwartete Antwort der\n"
      "Fahrplan-Bibliothek, 2 Fahrplan nicht ladbar, 3 nichts zu drucken (keine Linie,\n"
      "keine Züge, oder das Blatt passt nicht aufs Papier), 4 Ausgabe nicht schreibbar.\n");
}

bool BatchLesen(const QStringList &argumente, RBatchAuftrag &auftrag, QString &fehler) {
  for (int i = 0; i < argumente.size(); ++i) {
    QString a = argumente.at(i);
    QString wert;
    bool hatWert = false;
    if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
      wert = a.mid(a.indexOf(QLatin1Char('=')) + 1);
      a = a.left(a.indexOf(QLatin1Char('=')));
      hatWert = true;
    }
    auto naechster = [&](QString &ziel) {
      if (hatWert) {
        ziel = wert;
        return true;
      }
      if (i + 1 >= argumente.size()) {
        fehler = QStringLiteral("%1 braucht einen Wert").arg(a);
        return false;
      }
      ziel = argumente.at(++i);
      return true;
    };
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      auftrag.Hilfe = true;
    } else if (a == QLatin1String("--pdf")) {
      if (!naechster(auftrag.Pdf)) return false;
    } else if (a == QLatin1String("--svg")) {
      if (!naechster(auftrag.Svg)) return false;
    } else if (a == QLatin1String("--png")) {
      if (!naechster(auftrag.Png)) return false;
    } else if (a == QLatin1String("--dpi")) {
      QString d;
      if (!naechster(d)) return false;
      bool ok = false;
      auftrag.Dpi = d.toInt(&ok);
      if (!ok || auftrag.Dpi < 50 || auftrag.Dpi > 1200) {
        fehler = QStringLiteral("--dpi erwartet eine Zahl von 50 bis 1200, nicht \"%1\"").arg(d);
        return false;
      }
    } else if (a == QLatin1String("--linie")) {
      QString l;
      if (!naechster(l)) return false;
      RPapierLinie pl;
      QString wort = l;
      if (l.endsWith(QLatin1String(":gedreht"), Qt::CaseInsensitive)) {
        pl.Umgedreht = true;
        wort.chop(8);
      }
      const int f = LinienFarbeAusWort(wort);
      if (f < 0) {
        fehler = QStringLiteral("unbekannte Linienfarbe \"%1\" (rot, grün, blau, türkis, gelb, braun)").arg(wort);
        return false;
      }
      pl.Linie.Farbe = static_cast<uint8_t>(f);
      auftrag.Linien.push_back(pl);
    } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
      fehler = QStringLiteral("unbekannter Schalter \"%1\"").arg(a);
      return false;
    } else if (auftrag.Plan.isEmpty()) {
      auftrag.Plan = a;
    } else {
      fehler = QStringLiteral("mehr als eine Fahrplandatei angegeben");
      return false;
    }
  }
  if (auftrag.Hilfe) return true;
  if (auftrag.Plan.isEmpty()) {
    fehler = QStringLiteral("keine Fahrplandatei angegeben");
    return false;
  }
  if (auftrag.Pdf.isEmpty() && auftrag.Svg.isEmpty() && auftrag.Png.isEmpty()) {
    fehler = QStringLiteral("keine Ausgabe angegeben (--pdf, --svg oder --png)");
    return false;
  }
  return true;
}

std::vector<RDruckAuftrag> BatchSeiten(const RBatchAuftrag &auftrag, TPlanZugriff &plan, QString &fehler) {
  RBildOptionen opt;
  OptionenLaden(opt);
  std::vector<RDruckAuftrag> seiten;
  const QString titel = QFileInfo(auftrag.Plan).completeBaseName();
  if (auftrag.Linien.empty()) {
    for (uint16_t f = 0; f < 6; ++f) {
      RLinie l{};
      if (!plan.GetLinie(f, l)) continue;
      RDruckAuftrag a;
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

int BatchAusgeben(const RBatchAuftrag &auftrag, const std::vector<RDruckAuftrag> &seiten, TPlanZugriff &plan) {
  const int n = static_cast<int>(seiten.size());
  // Every page is drawn into memory first; nothing is written when one does not fit.
  if (!auftrag.Pdf.isEmpty()) {
    QByteArray daten;
    {
      QBuffer puffer(&daten);
      puffer.open(QIODevice::WriteOnly);
      QPdfWriter pdf(&puffer);
      pdf.setResolution(VektorDpi);
      pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                    seiten.front().Optionen.Querformat ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
      pdf.setTitle(platform::fromCp1252(seiten.front().Titel));
      pdf.setCreator(QStringLiteral("druck"));
      QPainter p(&pdf);
      for (int i = 0; i < n; ++i) {
        if (i > 0) pdf.newPage();
        TBildfahrplanDruck druck(seiten[static_cast<std::size_t>(i)], plan);
        if (!druck.Zeichnen(p, pdf.width(), pdf.height())) {
          SeiteMelden(druck.Auftrag);
          return BatchNichtsZuDrucken;
        }
      }
    }
    if (!Speichern(auftrag.Pdf, daten)) return BatchNichtSchreibbar;
  }
  if (!auftrag.Svg.isEmpty()) {
    for (int i = 0; i < n; ++i) {
      const RDruckAuftrag &s = seiten[static_cast<std::size_t>(i)];
      const QSize g = SeitenGroesse(VektorDpi, s.Optionen.Querformat);
      QByteArray daten;
      {
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&puffer);
        svg.setResolution(VektorDpi);
        svg.setSize(g);
        svg.setViewBox(QRect(QPoint(0, 0), g));
        svg.setTitle(platform::fromCp1252(s.Titel));
        QPainter p(&svg);
        TBildfahrplanDruck druck(s, plan);
        if (!druck.Zeichnen(p, g.width(), g.height())) {
          SeiteMelden(druck.Auftrag);
          return BatchNichtsZuDrucken;
        }
      }
      if (!Speichern(SeitenName(auftrag.Svg, i + 1, n), daten)) return BatchNichtSchreibbar;
    }
  }
  if (!auftrag.Png.isEmpty()) {
    for (int i = 0; i < n; ++i) {
      const RDruckAuftrag &s = seiten[static_cast<std::size_t>(i)];
      const QSize g = SeitenGroesse(auftrag.Dpi, s.Optionen.Querformat);
      QImage bild(g, QImage::Format_RGB32);
      bild.fill(Qt::white);
      const int dpm = static_cast<int>(auftrag.Dpi / 0.0254 + 0.5);
      bild.setDotsPerMeterX(dpm);
      bild.setDotsPerMeterY(dpm);
      {
        QPainter p(&bild);
        TBildfahrplanDruck druck(s, plan);
        if (!druck.Zeichnen(p, g.width(), g.height())) {
          SeiteMelden(druck.Auftrag);
          return BatchNichtsZuDrucken;
        }
      }
      QByteArray daten;
      QBuffer puffer(&daten);
      puffer.open(QIODevice::WriteOnly);
      bild.save(&puffer, "PNG");
      if (!Speichern(SeitenName(auftrag.Png, i + 1, n), daten)) return BatchNichtSchreibbar;
    }
  }
  return BatchOk;
}

int BatchMain(const QStringList &argumente) {
  RBatchAuftrag auftrag;
  QString fehler;
  if (!BatchLesen(argumente, auftrag, fehler)) {
    Meldung(fehler + QStringLiteral("\nHilfe: druck --help"));
    return BatchAufruf;
  }
  if (auftrag.Hilfe) {
    const QByteArray b = BatchHilfe().toUtf8();
    std::fwrite(b.constData(), 1, static_cast<std::size_t>(b.size()), stdout);
    return BatchOk;
  }
  SetFatalerFehler([](const std::string &text) {
    Meldung(QString::fromStdString(text));
    std::fflush(stderr);
    std::_Exit(BatchAufruf);
  });
  TPlanZugriff plan;
  if (!plan.DateiLaden(QFile::encodeName(auftrag.Plan).toStdString())) {
    Meldung(QStringLiteral("%1 kann nicht geladen werden").arg(auftrag.Plan));
    return BatchLadefehler;
  }
  if (plan.ZuegeGetAnzahl() == 0) {
    Meldung(QStringLiteral("der Fahrplan hat keine Züge"));
    return BatchNichtsZuDrucken;
  }
  const std::vector<RDruckAuftrag> seiten = BatchSeiten(auftrag, plan, fehler);
  if (seiten.empty()) {
    Meldung(fehler);
    return BatchNichtsZuDrucken;
  }
  return BatchAusgeben(auftrag, seiten, plan);
}
