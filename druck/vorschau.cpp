/*
 * Turns the three values of --vorschau into a batch request and later renders the first sheet into
 * a PNG held in memory. VorschauLesen stores the size under the key Schalter; that entry marks the
 * request for IstVorschau and gives VorschauZeichnen its pixel size. The finished bytes are handed
 * to ausgabe.Dateien, so nothing here writes to disk.
 */
#include "vorschau.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "batchausgabe.h"

namespace {

const QString Schalter = QStringLiteral("--vorschau");

}  // namespace

// Needs three entries in werte. The request is changed only after the checks here have passed, so
// a refused switch leaves it as it was.
bool VorschauLesen(RBatchAuftrag &auftrag, const QStringList &werte, QString &fehler) {
  if (IstVorschau(auftrag)) {
    fehler = QStringLiteral("--vorschau ist mehrfach angegeben");
    return false;
  }
  if (!auftrag.Plan.isEmpty()) {
    fehler = QStringLiteral("mehr als eine Fahrplandatei angegeben");
    return false;
  }
  bool ok = false;
  const int groesse = werte.at(2).toInt(&ok);
  if (!ok || groesse < VorschauMin || groesse > VorschauMax) {
    fehler = QStringLiteral("--vorschau: die Größe ist eine Zahl von %1 bis %2 (Pixel), nicht \"%3\"")
                 .arg(VorschauMin)
                 .arg(VorschauMax)
                 .arg(werte.at(2));
    return false;
  }
  auftrag.Plan = werte.at(0);
  auftrag.Ziele.push_back({QStringLiteral("vorschau"), werte.at(1)});
  return WertMerken(auftrag, Schalter, {QString::number(groesse)});
}

bool IstVorschau(const RBatchAuftrag &auftrag) { return auftrag.Werte.count(Schalter) > 0; }

int VorschauZeichnen(TSeitenQuelle &seiten, const QString &datei, const RBatchAuftrag &auftrag, RBatchAusgabe &ausgabe,
                     QString &fehler) {
  const auto w = auftrag.Werte.find(Schalter);
  const int groesse = w == auftrag.Werte.end() ? 256 : w->second.first().toInt();
  const QPageLayout seite(QPageSize(QPageSize::A4),
                          seiten.Querformat(0) ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
  // Small pictures are drawn at a resolution the sheet's layout fits, then scaled.
  const QSizeF mm = seite.fullRect(QPageLayout::Millimeter).size();
  const double lang = std::max(mm.width(), mm.height()) / 25.4;
  // The long side of A4 is 297 mm, about 11.69 inches: 256 pixels would need 22 dpi and get 150,
  // while 2048 pixels need 175.2 and get 176.
  const int dpi = std::max(150, static_cast<int>(std::ceil(groesse / lang)));
  const QSize g = seite.fullRectPixels(dpi).size();
  QImage bild(g, QImage::Format_RGB32);
  bild.fill(Qt::white);
  {
    // The painter must be gone before bild is replaced below, hence the inner block.
    QPainter p(&bild);
    if (!seiten.Zeichnen(0, p, g, dpi, fehler)) return BatchNichtsZuDrucken;
  }
  bild = bild.scaled(QSize(groesse, groesse), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QByteArray daten;
  QBuffer puffer(&daten);
  puffer.open(QIODevice::WriteOnly);
  if (!bild.save(&puffer, "PNG")) {
    fehler = QStringLiteral("das Vorschaubild lässt sich nicht als PNG speichern");
    return BatchNichtSchreibbar;
  }
  ausgabe.Dateien.push_back({datei, std::move(daten)});
  return BatchOk;
}
